#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>

namespace stayvex {

// What PostAndWait returns in place of an answer when the request failed (no
// connection, refused, an answer cut short or above the size limit, an HTTP
// status of 400 or more, silence for the time limit) or was refused because another request was waiting.
// It holds no TAB and no "{" and is longer than 25 characters, so that a lookup finds no rows, a check-in
// opens no record and a check-out never reads as successful.
inline constexpr QLatin1String kTransportFailureReply("No answer from the portal. Please try again.");

// How the last PostAndWait call ended.
enum class RequestOutcome
{
    Answered, // the page answered; the reply is its decoded text
    NoQuery,  // the URL had no "?": nothing was sent, the reply is empty
    Refused,  // another request was waiting: nothing was sent
    Failed,   // no connection, refused, cut short, too large, HTTP status 400 or more
    TimedOut, // the portal fell silent for the time limit, or the overall limit passed
};

// The one request transport of the run. It posts the query part of a request
// URL as a form body, waits for the answer while window events go on (a
// nested event loop) and hands the text of the answering page back.
class PortalTransport final : public QObject
{
    Q_OBJECT

public:
    using MessageSink = std::function<void(const QString& text)>;

    static PortalTransport& instance();

    static constexpr qint64 kDefaultMaxAnswerBytes = 64LL * 1024 * 1024;

    // The longest silence of the portal while a request waits: before the
    // answer begins and between its parts (30 seconds unless set). An answer
    // that keeps arriving may take longer, up to a generous overall limit.
    void setTimeoutSeconds(int seconds);
    // The largest answer body accepted; a larger one fails the request
    // (kDefaultMaxAnswerBytes unless set).
    void setMaxAnswerBytes(qint64 bytes);

    // Shows the check-out outcome (mode 5) in a modal box with an OK button
    // and the application title. Without a sink nothing is shown.
    void setMessageSink(MessageSink sink);

    // The guest register receives the raw check-in answer (mode 3) while it
    // is maximised. Nothing is delivered without a receiver, once its owner
    // is destroyed, or while isMaximised answers false.
    void setCheckInReceiver(QObject* owner, std::function<bool()> isMaximised,
                            std::function<void(const QString& raw)> deliver);
    void clearCheckInReceiver();

    QString postAndWait(const QString& url);

    RequestOutcome lastOutcome() const { return m_lastOutcome; }
    bool lastRequestFailed() const;
    bool isWaiting() const { return m_waiting; }

private:
    explicit PortalTransport(QObject* parent);

    struct Answer
    {
        RequestOutcome outcome = RequestOutcome::Failed;
        QString text; // the page's text as a browser shows its body
    };
    Answer send(const QString& target, const QString& body);
    void deliverCheckInAnswer(const QString& raw);
    void judgeCheckOutAnswer(const QString& raw);

    std::chrono::milliseconds m_silence{std::chrono::seconds(30)};
    qint64 m_maxAnswerBytes = kDefaultMaxAnswerBytes;
    MessageSink m_messageSink;
    QPointer<QObject> m_receiverOwner;
    std::function<bool()> m_receiverIsMaximised;
    std::function<void(const QString&)> m_receiverDeliver;
    bool m_waiting = false;
    RequestOutcome m_lastOutcome = RequestOutcome::NoQuery;
};

// The synchronous portal request: splits url at its first "?", posts the part
// after it to the part before it and returns the answer hex-decoded (empty at
// once when there is no "?"; kTransportFailureReply when the request failed).
// Sets PostTarget, PostBody, PostBusy and PostReply of the session, handles the
// session's PostMode (3 check-in answer, 5 check-out answer) and sets it to 0.
QString PostAndWait(const QString& url);

// True when the last PostAndWait call failed or was refused.
bool lastRequestFailed();

// Start-up's settings for the transport: the time limit, the largest answer
// and where mode 5 shows its messages.
void configureTransport(int timeoutSeconds, qint64 maxAnswerBytes, PortalTransport::MessageSink messageSink);

} // namespace stayvex

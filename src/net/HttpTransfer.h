#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <memory>

using CURL = void;

namespace stayvex {

class ContentDecoder;

// One HTTP request through libcurl on the event loop (CurlDriver): start()
// returns at once, `received` tells of new bytes and `finished` of the end,
// both from the event loop and never from inside curl, so a handler may
// delete the transfer. One answer is read: redirects are the caller's.
//
// An answer counts as complete only when curl saw all of it (its length,
// its last chunk, or the close of a body framed by neither) and, for a
// compressed body, its compressed stream reached its end with nothing after
// it; a cut body is a failure, and so is a coding that cannot be told whole
// (a transfer coding other than chunked, a content coding not asked for).
// Silence is timed apart from the whole: no byte for `silence` ends the
// transfer, however long it has run.
class HttpTransfer final : public QObject
{
    Q_OBJECT

public:
    enum class End
    {
        Running,
        Complete, // a whole answer; see status(), head() and body()
        Failed,   // no connection, broken off, cut short or malformed
        TooLarge, // the body is above maxBodyBytes
        TimedOut, // silent for the silence limit, or past the deadline
    };

    struct Request
    {
        QUrl url;
        bool post = false;
        QByteArray body;
        QList<QByteArray> headers; // "Name: value", beside curl's own
        // Ask for gzip and deflate and decode them; else the body is asked
        // for, and handed on, as it lies.
        bool decode = false;
        bool keepCookies = false; // the run's one cookie store
        // The body runs until the server's close whatever length it names,
        // so that the caller can count it against that length.
        bool untilClose = false;
        // Accept an answer without a status line: its bytes are the body.
        bool headless = false;
        std::chrono::milliseconds silence{std::chrono::seconds(30)};
        std::chrono::milliseconds deadline{0}; // none when 0
        qint64 maxBodyBytes = -1;              // decoded bytes; none when negative
    };

    explicit HttpTransfer(QObject* parent = nullptr);
    ~HttpTransfer() override;

    void start(const Request& request);
    // Ends a running transfer as Failed, without `finished`.
    void abort();

    End end() const { return m_end; }
    int status() const { return m_status; }
    // The last answer's status line and header lines as they arrived, and
    // whether its blank line has.
    const QByteArray& head() const { return m_head; }
    bool headComplete() const { return m_headComplete; }
    // The first header of that name, continuation lines joined.
    QByteArray header(QByteArrayView name) const;
    // Every header of that name, in order, continuation lines joined.
    QList<QByteArray> headers(QByteArrayView name) const;
    const QByteArray& body() const { return m_body; }
    QByteArray takeBody() { return std::exchange(m_body, {}); }
    // How a failed transfer failed, as a person reads it; and whether it
    // failed before a connection was made.
    QString errorText() const { return m_errorText; }
    bool failedToConnect() const { return m_failedToConnect; }
    // The answer began as HTTP but its status line held no status code.
    bool unreadableStatusLine() const { return m_unreadableStatusLine; }

    // The certificate authorities to trust in place of the system's (a PEM
    // file); empty for the system's own.
    static void setCertificateAuthorities(const QString& file);
    // Names whose addresses are given in place of the resolver's, as
    // "name:port:address[,address...]"; empty for none.
    static void setResolvedNames(const QStringList& entries);

signals:
    void received();
    void finished();

private:
    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    static size_t onBody(char* data, size_t size, size_t count, void* self);
    bool lengthsAgree() const;
    bool readableCodings();
    void fault(const QString& why);
    void settle(int code);
    void stop(End end);
    void notifyLater();
    void notify();

    CURL* m_easy = nullptr;
    void* m_headerList = nullptr;
    void* m_resolveList = nullptr;
    Request m_request;
    End m_end = End::Running;
    int m_status = 0;
    QByteArray m_head;
    bool m_headComplete = false;
    QByteArray m_body;
    qint64 m_bodyBytes = 0;
    std::unique_ptr<ContentDecoder> m_decoder; // of the answer under way
    QString m_errorText;
    QString m_fault; // what the transfer itself found wrong with the answer
    bool m_failedToConnect = false;
    bool m_unreadableStatusLine = false;
    bool m_pendingReceived = false;
    bool m_pendingFinished = false;
    char m_error[256] = {};
    QTimer m_silence;
    QElapsedTimer m_lastByte;
    bool m_notifyPosted = false;
};

} // namespace stayvex

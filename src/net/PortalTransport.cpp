#include "net/PortalTransport.h"

#include "core/FormEncoding.h"
#include "core/HexCodec.h"
#include "core/SessionState.h"
#include "net/HttpExchange.h"
#include "net/PageText.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QUrl>

namespace stayvex {

namespace {

constexpr qsizetype kCheckOutJudgeLength = 25;

} // namespace

PortalTransport& PortalTransport::instance()
{
    // Owned by the application object, so that the network manager goes
    // before the application does.
    static QPointer<PortalTransport> transport;
    if (!transport)
        transport = new PortalTransport(QCoreApplication::instance());
    return *transport;
}

PortalTransport::PortalTransport(QObject* parent) : QObject(parent) {}

void PortalTransport::setTimeoutSeconds(int seconds)
{
    m_timeout = std::chrono::seconds(seconds > 0 ? seconds : 30);
}

void PortalTransport::setMaxAnswerBytes(qint64 bytes)
{
    m_maxAnswerBytes = bytes > 0 ? bytes : kDefaultMaxAnswerBytes;
}

void PortalTransport::setMessageSink(MessageSink sink)
{
    m_messageSink = std::move(sink);
}

void PortalTransport::setCheckInReceiver(QObject* owner, std::function<bool()> isMaximised,
                                         std::function<void(const QString&)> deliver)
{
    m_receiverOwner = owner;
    m_receiverIsMaximised = std::move(isMaximised);
    m_receiverDeliver = std::move(deliver);
}

void PortalTransport::clearCheckInReceiver()
{
    setCheckInReceiver(nullptr, {}, {});
}

bool PortalTransport::lastRequestFailed() const
{
    return m_lastOutcome == RequestOutcome::Refused || m_lastOutcome == RequestOutcome::Failed ||
           m_lastOutcome == RequestOutcome::TimedOut;
}

QString PortalTransport::postAndWait(const QString& url)
{
    const qsizetype question = url.indexOf(QLatin1Char('?'));
    if (question < 0) {
        m_lastOutcome = RequestOutcome::NoQuery;
        return {};
    }

    SessionState& state = session();
    if (m_waiting) {
        // One set of transport fields: the waiting request keeps them all.
        // The caller still learns of the failure as any failed request shows it.
        m_lastOutcome = RequestOutcome::Refused;
        if (state.PostMode == PostMode::CheckOut)
            judgeCheckOutAnswer(QString(kTransportFailureReply));
        return QString(kTransportFailureReply);
    }

    state.PostTarget = url.left(question);
    state.PostBody = url.mid(question + 1);
    state.PostBusy = true;
    m_waiting = true;
    // The mode belongs to this request, even if a handler that runs during
    // the wait sets PostMode for a request of its own.
    const PostMode mode = state.PostMode;

    const Answer answer = send(state.PostTarget, state.PostBody);
    const bool answered = answer.outcome == RequestOutcome::Answered;
    const QString raw = answered ? answer.text : QString(kTransportFailureReply);
    const QString reply = answered ? HexDecode(answer.text) : QString(kTransportFailureReply);

    state.PostReply = reply;
    if (mode == PostMode::CheckIn && answered)
        deliverCheckInAnswer(raw);
    if (mode == PostMode::CheckOut)
        judgeCheckOutAnswer(raw);
    state.PostBusy = false;
    state.PostMode = PostMode::None;
    m_waiting = false;
    m_lastOutcome = answer.outcome;
    return reply;
}

PortalTransport::Answer PortalTransport::send(const QString& target, const QString& body)
{
    // An empty query carries no post data, so the page is fetched as any
    // navigation without a body would fetch it.
    HttpExchange exchange(m_maxAnswerBytes);
    bool timedOut = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &exchange, [&timedOut, &exchange] {
        timedOut = true;
        exchange.abort();
    });
    QEventLoop loop;
    QObject::connect(&exchange, &HttpExchange::finished, &loop, &QEventLoop::quit);
    limit.start(m_timeout);
    exchange.start(QUrl(target), QByteArrayLiteral("application/x-www-form-urlencoded"), postBodyBytes(body));
    if (exchange.outcome() == HttpExchange::Outcome::Running)
        loop.exec();
    limit.stop();
    if (exchange.outcome() == HttpExchange::Outcome::Running) {
        // The loop was ended from outside (the application is quitting).
        exchange.abort();
        return {RequestOutcome::Failed, {}};
    }

    if (timedOut)
        return {RequestOutcome::TimedOut, {}};
    // Only a whole answer counts: one cut short by the portal's close, or
    // larger than the limit, fails like a refused connection.
    if (exchange.outcome() != HttpExchange::Outcome::Complete || exchange.status() >= 400)
        return {RequestOutcome::Failed, {}};
    return {RequestOutcome::Answered, renderedPageText(exchange.contentType(), exchange.body())};
}

void PortalTransport::deliverCheckInAnswer(const QString& raw)
{
    if (!m_receiverOwner || !m_receiverDeliver)
        return;
    const auto isMaximised = m_receiverIsMaximised;
    const auto deliver = m_receiverDeliver;
    if (isMaximised && isMaximised() && m_receiverOwner)
        deliver(raw);
}

void PortalTransport::judgeCheckOutAnswer(const QString& raw)
{
    if (!m_messageSink)
        return;
    const MessageSink sink = m_messageSink;
    if (raw.size() < kCheckOutJudgeLength)
        sink(QStringLiteral("Check Out Successful."));
    else if (raw.size() > kCheckOutJudgeLength)
        sink(QStringLiteral("Please Try Again...."));
}

QString PostAndWait(const QString& url)
{
    return PortalTransport::instance().postAndWait(url);
}

bool lastRequestFailed()
{
    return PortalTransport::instance().lastRequestFailed();
}

void configureTransport(int timeoutSeconds, qint64 maxAnswerBytes, PortalTransport::MessageSink messageSink)
{
    PortalTransport& transport = PortalTransport::instance();
    transport.setTimeoutSeconds(timeoutSeconds);
    transport.setMaxAnswerBytes(maxAnswerBytes);
    transport.setMessageSink(std::move(messageSink));
}

} // namespace stayvex

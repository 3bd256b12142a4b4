#include "net/PortalTransport.h"

#include "core/FormEncoding.h"
#include "core/HexCodec.h"
#include "core/SessionState.h"
#include "net/HttpTransfer.h"
#include "net/PageText.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QUrl>

namespace stayvex {

namespace {

constexpr qsizetype kCheckOutJudgeLength = 25;
constexpr int kMaxRedirects = 10;
// However steadily a large answer arrives, a request ends after this long.
constexpr std::chrono::milliseconds kOverallLimit = std::chrono::minutes(10);
// What a browser says it takes; firewalls refuse requests that say nothing.
constexpr const char* kBrowserAccept = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool isHttp(const QUrl& url)
{
    return url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0;
}

bool isHttps(const QUrl& url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

// Runs one transfer to its end while window events go on.
HttpTransfer::End runToEnd(HttpTransfer& transfer, const HttpTransfer::Request& request)
{
    QEventLoop loop;
    const QMetaObject::Connection quit =
        QObject::connect(&transfer, &HttpTransfer::finished, &loop, &QEventLoop::quit);
    transfer.start(request);
    loop.exec();
    QObject::disconnect(quit);
    // A loop ended from outside (the application is quitting) fails the request.
    transfer.abort();
    return transfer.end();
}

} // namespace

PortalTransport& PortalTransport::instance()
{
    // Owned by the application object, so that it goes before the
    // application does.
    static QPointer<PortalTransport> transport;
    if (!transport)
        transport = new PortalTransport(QCoreApplication::instance());
    return *transport;
}

PortalTransport::PortalTransport(QObject* parent) : QObject(parent) {}

void PortalTransport::setTimeoutSeconds(int seconds)
{
    m_silence = std::chrono::seconds(seconds > 0 ? seconds : 30);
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
    // navigation without a body would fetch it. The form's Content-Type goes
    // with every request, the fetch of a page without post data too.
    HttpTransfer::Request request;
    request.url = QUrl(target);
    request.body = postBodyBytes(body);
    request.post = !request.body.isEmpty();
    request.headers = {QByteArrayLiteral("Content-Type: application/x-www-form-urlencoded"),
                       QByteArrayLiteral("Accept: ") + kBrowserAccept, QByteArrayLiteral("Expect:")};
    request.decode = true;
    request.keepCookies = true;
    request.silence = m_silence;
    request.maxBodyBytes = m_maxAnswerBytes;
    // One overall limit for the request and all its redirects.
    const QDeadlineTimer overall(std::max(m_silence, kOverallLimit));

    HttpTransfer transfer;
    for (int redirects = 0;; ++redirects) {
        if (!request.url.isValid() || request.url.host().isEmpty())
            return {RequestOutcome::Failed, {}};
        request.deadline =
            std::chrono::duration_cast<std::chrono::milliseconds>(overall.remainingTimeAsDuration());
        if (request.deadline.count() <= 0)
            return {RequestOutcome::TimedOut, {}};
        const HttpTransfer::End end = runToEnd(transfer, request);
        if (end == HttpTransfer::End::TimedOut)
            return {RequestOutcome::TimedOut, {}};
        // Only a whole answer counts: one cut short by the portal's close, or
        // larger than the limit, fails like a refused connection.
        if (end != HttpTransfer::End::Complete || transfer.status() >= 400)
            return {RequestOutcome::Failed, {}};
        const int status = transfer.status();
        const QByteArray location = transfer.header("Location");
        if (!isRedirect(status) || location.isEmpty())
            return {RequestOutcome::Answered,
                    renderedPageText(transfer.header("Content-Type"), transfer.body())};
        if (redirects == kMaxRedirects)
            return {RequestOutcome::Failed, {}};
        const QUrl next = request.url.resolved(QUrl::fromEncoded(location));
        // Onward to HTTPS, never back from it to plain HTTP.
        if (!isHttp(next) && !isHttps(next))
            return {RequestOutcome::Failed, {}};
        if (isHttps(request.url) && !isHttps(next))
            return {RequestOutcome::Failed, {}};
        request.url = next;
        if (status != 307 && status != 308) {
            request.post = false;
            request.body.clear();
        }
    }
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

#include "net/HttpTransfer.h"

#include "net/ContentDecoder.h"
#include "net/CurlDriver.h"
#include "net/CurlLibrary.h"

#include <QPointer>

#include <algorithm>
#include <cstring>

namespace stayvex {

namespace {

// What a browser on this desktop says of itself; firewalls refuse requests
// that name no agent.
constexpr const char* kUserAgent = "Mozilla/5.0 (X11; Linux x86_64) Stayvex/1.0";

QByteArray& certificateAuthorities()
{
    static QByteArray file;
    return file;
}

QStringList& resolvedNames()
{
    static QStringList entries;
    return entries;
}

bool equalsNoCase(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool beforeConnection(int code)
{
    return code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_RESOLVE_PROXY ||
           code == CURLE_COULDNT_CONNECT || code == CURLE_URL_MALFORMAT;
}

} // namespace

HttpTransfer::HttpTransfer(QObject* parent) : QObject(parent)
{
    m_silence.setSingleShot(true);
    connect(&m_silence, &QTimer::timeout, this, [this] {
        // The timer is not moved on by every byte, which would cost more
        // than the bytes; it looks at the last byte's time when it fires.
        const qint64 quiet = m_lastByte.elapsed();
        if (m_end == End::Running && quiet < m_request.silence.count()) {
            m_silence.start(static_cast<int>(m_request.silence.count() - quiet));
            return;
        }
        if (m_end == End::Running) {
            m_errorText = QStringLiteral("Request timed out");
            m_failedToConnect = m_head.isEmpty() && m_bodyBytes == 0;
            stop(End::TimedOut);
        }
    });
}

HttpTransfer::~HttpTransfer()
{
    abort();
    // Nothing of curl's is held unless a start has loaded it.
    if (!m_easy)
        return;
    curl().easy_cleanup(m_easy);
    curl().slist_free_all(static_cast<curl_slist*>(m_headerList));
    curl().slist_free_all(static_cast<curl_slist*>(m_resolveList));
}

void HttpTransfer::setCertificateAuthorities(const QString& file)
{
    certificateAuthorities() = file.toLocal8Bit();
}

void HttpTransfer::setResolvedNames(const QStringList& entries)
{
    resolvedNames() = entries;
}

void HttpTransfer::start(const Request& request)
{
    abort();
    m_request = request;
    m_end = End::Running;
    m_status = 0;
    m_head.clear();
    m_headComplete = false;
    m_body.clear();
    m_bodyBytes = 0;
    m_decoder.reset();
    m_fault.clear();
    m_errorText.clear();
    m_failedToConnect = false;
    m_unreadableStatusLine = false;
    m_pendingReceived = false;
    m_pendingFinished = false;
    m_error[0] = '\0';

    if (!loadCurl()) {
        // Without curl no request can be made: it fails as one that found no
        // connection.
        m_errorText = curlLoadError();
        m_failedToConnect = true;
        return stop(End::Failed);
    }
    CurlDriver& driver = CurlDriver::instance();
    // A fresh handle for each request: a reset one keeps state of the last
    // (a pending cookie-file entry is never freed).
    if (m_easy)
        curl().easy_cleanup(m_easy);
    m_easy = curl().easy_init();
    curl().slist_free_all(static_cast<curl_slist*>(m_headerList));
    curl_slist* headers = nullptr;
    for (const QByteArray& line : request.headers)
        headers = curl().slist_append(headers, line.constData());
    // The transfer's own header, not curl's decoding, which takes a
    // compressed stream cut short for a whole one.
    if (request.decode)
        headers =
            curl().slist_append(headers, QByteArray("Accept-Encoding: ").append(ContentDecoder::kAccepted));
    m_headerList = headers;
    curl().slist_free_all(static_cast<curl_slist*>(m_resolveList));
    curl_slist* resolve = nullptr;
    for (const QString& entry : std::as_const(resolvedNames()))
        resolve = curl().slist_append(resolve, entry.toLatin1().constData());
    m_resolveList = resolve;

    CURL* e = m_easy;
    const QByteArray url = request.url.toEncoded();
    curl().easy_setopt(e, CURLOPT_URL, url.constData());
    // The library took them all at its load. The connect time is the silence
    // limit. The two address families are raced; within one, an address with
    // others after it has half of what is left before curl tries the next, so
    // a dead first address costs half the limit, not the whole request.
    setCurlGuards(curl(), e, CurlGuards{request.maxBodyBytes, static_cast<long>(request.silence.count())});
    curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl().easy_setopt(e, CURLOPT_ERRORBUFFER, m_error);
    curl().easy_setopt(e, CURLOPT_USERAGENT, kUserAgent);
    curl().easy_setopt(e, CURLOPT_HTTPHEADER, headers);
    curl().easy_setopt(e, CURLOPT_RESOLVE, resolve);
    curl().easy_setopt(e, CURLOPT_HEADERFUNCTION, &HttpTransfer::onHeader);
    curl().easy_setopt(e, CURLOPT_HEADERDATA, this);
    curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpTransfer::onBody);
    curl().easy_setopt(e, CURLOPT_WRITEDATA, this);
    if (request.post) {
        curl().easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl().easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body.constData());
    }
    if (request.keepCookies) {
        curl().easy_setopt(e, CURLOPT_SHARE, driver.cookieShare());
        curl().easy_setopt(e, CURLOPT_COOKIEFILE, "");
    }
    if (request.untilClose)
        curl().easy_setopt(e, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
    if (request.headless)
        curl().easy_setopt(e, CURLOPT_HTTP09_ALLOWED, 1L);
    if (request.deadline.count() > 0)
        curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.deadline.count()));
    if (!certificateAuthorities().isEmpty()) {
        curl().easy_setopt(e, CURLOPT_CAINFO, certificateAuthorities().constData());
        curl().easy_setopt(e, CURLOPT_CAPATH, nullptr);
    }

    m_lastByte.start();
    m_silence.start(request.silence);
    QPointer<HttpTransfer> self(this);
    driver.add(e, [self](int code) {
        if (self)
            self->settle(code);
    });
}

void HttpTransfer::abort()
{
    if (m_easy) {
        if (CurlDriver* driver = CurlDriver::existing())
            driver->remove(m_easy);
    }
    m_silence.stop();
    m_pendingFinished = false;
    if (m_end == End::Running)
        m_end = End::Failed;
}

void HttpTransfer::stop(End end)
{
    if (m_end != End::Running)
        return;
    m_end = end;
    m_silence.stop();
    if (CurlDriver* driver = CurlDriver::existing())
        driver->remove(m_easy);
    m_pendingFinished = true;
    notifyLater();
}

QByteArray HttpTransfer::header(QByteArrayView name) const
{
    return headers(name).value(0);
}

QList<QByteArray> HttpTransfer::headers(QByteArrayView name) const
{
    // Lines that begin with a blank continue the header above them.
    QList<QByteArray> values;
    bool inside = false;
    const QList<QByteArray> lines = m_head.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).endsWith('\r') ? lines.at(i).chopped(1) : lines.at(i);
        if (line.startsWith(' ') || line.startsWith('\t')) {
            if (inside) {
                QByteArray& value = values.last();
                value += (value.isEmpty() ? QByteArray() : QByteArray(" ")) + line.trimmed();
            }
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        inside = colon > 0 && equalsNoCase(QByteArrayView(line).first(colon).trimmed(), name);
        if (inside)
            values.append(line.mid(colon + 1).trimmed());
    }
    return values;
}

bool HttpTransfer::lengthsAgree() const
{
    if (!header("Transfer-Encoding").isEmpty())
        return true;
    QByteArray length;
    for (const QByteArray& line : m_head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0 || !equalsNoCase(QByteArrayView(line).first(colon).trimmed(), "Content-Length"))
            continue;
        const QByteArray value = line.mid(colon + 1).trimmed();
        const bool digits = !value.isEmpty() && std::all_of(value.begin(), value.end(),
                                                            [](char c) { return c >= '0' && c <= '9'; });
        if (!digits || (!length.isEmpty() && value != length))
            return false;
        length = value;
    }
    return true;
}

bool HttpTransfer::readableCodings()
{
    // curl undoes a transfer coding such as gzip by itself, and cannot tell
    // whether its stream ended; none is asked for, so only chunks are read.
    for (const QByteArray& value : headers("Transfer-Encoding")) {
        for (const QByteArray& coding : value.split(',')) {
            if (!coding.trimmed().isEmpty() && !equalsNoCase(coding.trimmed(), "chunked")) {
                fault(QStringLiteral("The answer has a transfer coding that was not asked for"));
                return false;
            }
        }
    }
    if (!m_request.decode)
        return true;
    const std::optional<ContentDecoder::Coding> coding =
        ContentDecoder::codingOf(headers("Content-Encoding").join(", "));
    if (!coding) {
        fault(QStringLiteral("The answer has a content coding that was not asked for"));
        return false;
    }
    m_decoder = std::make_unique<ContentDecoder>(*coding);
    return true;
}

void HttpTransfer::fault(const QString& why)
{
    if (m_fault.isEmpty())
        m_fault = why;
}

size_t HttpTransfer::onHeader(char* data, size_t size, size_t count, void* self)
{
    auto* t = static_cast<HttpTransfer*>(self);
    const QByteArrayView line(data, static_cast<qsizetype>(size * count));
    t->m_lastByte.start();
    if (line.startsWith("HTTP/")) {
        // Every answer starts afresh: an interim one or a proxy's own.
        t->m_head.clear();
        t->m_headComplete = false;
        t->m_decoder.reset();
    }
    const bool blank = line == "\r\n" || line == "\n";
    if (blank) {
        long status = 0;
        curl().easy_getinfo(t->m_easy, CURLINFO_RESPONSE_CODE, &status);
        t->m_status = static_cast<int>(status);
        t->m_headComplete = status >= 200;
        if (t->m_headComplete && !t->m_request.untilClose && !t->lengthsAgree())
            return 0; // a length that cannot be told: nothing of the body can be trusted
        if (t->m_headComplete && !t->readableCodings())
            return 0;
        if (t->m_headComplete) {
            t->m_pendingReceived = true;
            t->notifyLater();
        }
    } else {
        t->m_head.append(line);
    }
    return size * count;
}

size_t HttpTransfer::onBody(char* data, size_t size, size_t count, void* self)
{
    auto* t = static_cast<HttpTransfer*>(self);
    const qsizetype n = static_cast<qsizetype>(size * count);
    t->m_lastByte.start();
    // Without a decoder (an answer with no head) the bytes are taken as sent.
    if (!t->m_decoder)
        t->m_decoder = std::make_unique<ContentDecoder>(ContentDecoder::Coding::Identity);
    const qsizetype before = t->m_body.size();
    switch (t->m_decoder->feed(QByteArrayView(data, n), t->m_body, t->m_request.maxBodyBytes)) {
    case ContentDecoder::Result::Ok:
        break;
    case ContentDecoder::Result::TooLarge:
        t->m_end = End::TooLarge; // settled by curl's end of the transfer
        return 0;
    case ContentDecoder::Result::Malformed:
        t->fault(t->m_decoder->error());
        return 0;
    }
    t->m_bodyBytes += t->m_body.size() - before;
    t->m_pendingReceived = true;
    t->notifyLater();
    return size * count;
}

void HttpTransfer::settle(int code)
{
    // The driver has taken the handle out already.
    if (m_end == End::TooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        m_end = End::Running;
        m_body.clear();
        return stop(End::TooLarge);
    }
    if (m_end != End::Running)
        return;
    m_silence.stop();
    if (code == CURLE_OK && !m_headComplete && !m_request.headless) {
        // The connection ended inside the head.
        code = CURLE_PARTIAL_FILE;
    }
    if (code == CURLE_OK && m_decoder && !m_decoder->complete()) {
        fault(QStringLiteral("The compressed answer stops before the end of its stream"));
        code = CURLE_PARTIAL_FILE;
    }
    if (code == CURLE_OK) {
        long status = 0;
        curl().easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
        m_status = static_cast<int>(status);
        m_end = End::Complete;
    } else {
        long osError = 0;
        curl().easy_getinfo(m_easy, CURLINFO_OS_ERRNO, &osError);
        m_failedToConnect = beforeConnection(code);
        // The callers choose the scheme, so this is an answer curl could not
        // read as HTTP: "HTTP/" and no status code after it.
        m_unreadableStatusLine = code == CURLE_UNSUPPORTED_PROTOCOL && m_head.isEmpty();
        if (!m_fault.isEmpty())
            m_errorText = m_fault;
        else if (code == CURLE_COULDNT_CONNECT && osError != 0)
            m_errorText = QString::fromLocal8Bit(std::strerror(static_cast<int>(osError)));
        else if (m_error[0] != '\0')
            m_errorText = QString::fromLocal8Bit(m_error);
        else
            m_errorText = QString::fromLatin1(curl().easy_strerror(static_cast<CURLcode>(code)));
        if (code == CURLE_OPERATION_TIMEDOUT) {
            m_failedToConnect = m_head.isEmpty() && m_bodyBytes == 0;
            m_end = End::TimedOut;
        } else {
            m_end = End::Failed;
        }
        // Only a whole answer has a body.
        m_body.clear();
    }
    m_pendingFinished = true;
    notifyLater();
}

void HttpTransfer::notifyLater()
{
    // A posted call, which goes with the object if it is deleted first.
    if (!std::exchange(m_notifyPosted, true))
        QMetaObject::invokeMethod(this, &HttpTransfer::notify, Qt::QueuedConnection);
}

void HttpTransfer::notify()
{
    m_notifyPosted = false;
    QPointer<HttpTransfer> self(this);
    if (std::exchange(m_pendingReceived, false)) {
        emit received();
        if (!self)
            return;
    }
    if (m_end != End::Running && std::exchange(m_pendingFinished, false))
        emit finished();
}

} // namespace stayvex

/*
 * Sends one HTTP request over a socket and follows redirects until there is a final outcome.
 * start() stores the request and send() opens a connection with a new parser. onReadyRead() and
 * onClosed() feed that parser, and settle() acts on its state: wait, fail, send again to the new
 * place, or complete. All outcomes pass through end(), which emits finished() once per start().
 * The parser outlives the connection, so the status and body can still be read afterwards.
 */
#include "net/HttpExchange.h"

#include <QTimer>

namespace stayvex {

namespace {

// The eleventh redirect in a row fails the exchange, which also ends a loop of redirects.
constexpr int kMaxRedirects = 10;

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

} // namespace

HttpExchange::HttpExchange(qint64 maxBodyBytes, QObject* parent) : QObject(parent), m_maxBody(maxBodyBytes) {}

void HttpExchange::start(const QUrl& url, const QByteArray& contentType, const QByteArray& body)
{
    m_url = url;
    m_contentType = contentType;
    m_body = body;
    m_post = !body.isEmpty();
    m_redirects = 0;
    m_outcome = Outcome::Running;
    send();
}

void HttpExchange::abort()
{
    if (m_socket) {
        // Disconnected first, so that the signals abort() causes do not come back into this
        // object.
        m_socket->disconnect(this);
        m_socket->abort();
    }
    if (m_outcome == Outcome::Running)
        end(Outcome::Failed);
}

void HttpExchange::send()
{
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        // It may be the sender of the signal being handled.
        m_socket.release()->deleteLater();
    }
    // A new parser for each connection, so nothing of a redirect's answer mixes with the next one.
    m_parser = std::make_unique<HttpResponseParser>(m_maxBody);
    if (!m_url.isValid() || m_url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0 ||
        m_url.host().isEmpty()) {
        // Reported after the caller has started to wait, like every other end.
        QTimer::singleShot(0, this, [this] { end(Outcome::Failed); });
        return;
    }

    QByteArray target = m_url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (m_url.hasQuery())
        target += '?' + m_url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray host = m_url.host(QUrl::FullyEncoded).toLatin1();
    // QUrl gives an IPv6 address without its brackets, but the Host header needs them: "::1"
    // becomes "[::1]".
    if (host.contains(':'))
        host = '[' + host + ']';
    // port() is -1 when the URL names none. Host then carries no port, and the connection below
    // uses 80.
    if (m_url.port() > 0)
        host += ':' + QByteArray::number(m_url.port());

    // The form's Content-Type goes with every request, the fetch of a page
    // without post data too.
    QByteArray request =
        (m_post ? "POST " : "GET ") + target + " HTTP/1.1\r\nHost: " + host +
        "\r\nAccept-Encoding: identity\r\nConnection: close\r\nContent-Type: " + m_contentType + "\r\n";
    if (m_post)
        request += "Content-Length: " + QByteArray::number(m_body.size()) + "\r\n";
    request += "\r\n";
    if (m_post)
        request += m_body;

    m_socket = std::make_unique<QTcpSocket>();
    QTcpSocket* socket = m_socket.get();
    connect(socket, &QTcpSocket::connected, this, [socket, request] { socket->write(request); });
    connect(socket, &QTcpSocket::readyRead, this, &HttpExchange::onReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, &HttpExchange::onClosed);
    connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // The server's close ends a body that runs until it; any other error
        // ends the exchange.
        if (error == QAbstractSocket::RemoteHostClosedError)
            onClosed();
        else
            end(Outcome::Failed);
    });
    socket->connectToHost(m_url.host(), static_cast<quint16>(m_url.port(80)));
}

void HttpExchange::onReadyRead()
{
    if (m_outcome != Outcome::Running || !m_socket)
        return;
    m_parser->feed(m_socket->readAll());
    settle();
}

void HttpExchange::onClosed()
{
    // A close can be reported by both errorOccurred and disconnected; once the first has ended the
    // exchange, the second stops here.
    if (m_outcome != Outcome::Running || !m_socket)
        return;
    // Bytes that arrived together with the close are still in the socket's buffer. They must reach
    // the parser before finish(), or a whole answer would count as cut short.
    m_parser->feed(m_socket->readAll());
    m_parser->finish();
    settle();
}

void HttpExchange::settle()
{
    switch (m_parser->state()) {
    case HttpResponseParser::State::Head:
    case HttpResponseParser::State::Body:
        return;
    case HttpResponseParser::State::Failed:
        end(m_parser->tooLarge() ? Outcome::TooLarge : Outcome::Failed);
        return;
    case HttpResponseParser::State::Done:
        break;
    }
    const int status = m_parser->status();
    const QByteArray location = m_parser->header("Location");
    // A redirect status without a Location has nowhere to go and completes as an ordinary answer.
    if (isRedirect(status) && !location.isEmpty()) {
        if (++m_redirects > kMaxRedirects) {
            end(Outcome::Failed);
            return;
        }
        m_url = m_url.resolved(QUrl::fromEncoded(location));
        // Once the body has been dropped, a later 307 or 308 in the same chain is fetched with GET
        // too.
        if (status != 307 && status != 308) {
            m_post = false;
            m_body.clear();
        }
        send();
        return;
    }
    end(Outcome::Complete);
}

void HttpExchange::end(Outcome outcome)
{
    // The first outcome stands; later calls change nothing and emit nothing.
    if (m_outcome != Outcome::Running)
        return;
    m_outcome = outcome;
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
    // Emitted last, when the outcome is set and the socket is silent, so that a receiver sees the
    // final state.
    emit finished();
}

} // namespace stayvex

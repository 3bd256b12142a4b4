/*
 * A small HTTP server on the loopback address that gives tests well-formed, slow, cut or missing
 * answers. serve() collects a connection's bytes until parseRequest() finds a whole request,
 * records it and takes the answer from the responder or, without one, from the fixed answer. The
 * head and framed body then go out through timers, and send() may split the body into drips before
 * it closes the connection. listenTls() swaps the server object before listening, because the
 * connection handler is attached to whichever object is there at that moment.
 */
#include "support/LoopbackHttpServer.h"

#include "core/HexCodec.h"

#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>

namespace stayvex::test {

namespace {

// A request is complete once its headers and Content-Length bytes are in.
bool parseRequest(const QByteArray& data, LoopbackHttpServer::Request& request)
{
    const qsizetype headerEnd = data.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return false;
    const QList<QByteArray> lines = data.left(headerEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines.at(i).indexOf(':');
        // Names are stored in lower case, so the content-length lookup below works however the
        // client writes it.
        if (colon > 0)
            request.headers.insert(lines.at(i).left(colon).trimmed().toLower(),
                                   lines.at(i).mid(colon + 1).trimmed());
    }
    // Without a Content-Length the body counts as empty, and the request is complete at the blank
    // line.
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    // The 4 is the blank line's "\r\n\r\n". With headerEnd at 34 and a length of 5, the request
    // needs 43 bytes; at 40 only 2 body bytes are in, so it waits.
    if (data.size() - headerEnd - 4 < length)
        return false;
    request.body = data.mid(headerEnd + 4, length);
    return true;
}

QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

QByteArray framedBody(const LoopbackHttpServer::Answer& answer)
{
    if (answer.framing != LoopbackHttpServer::Answer::Framing::Chunked)
        return answer.body;
    QByteArray framed;
    // chunkBytes must be above zero, or the loop would not advance. A body of 10 bytes with
    // chunkBytes 4 gives chunks of 4, 4 and 2, each led by its size in hexadecimal, and then the
    // zero chunk that ends the body.
    for (qsizetype at = 0; at < answer.body.size(); at += answer.chunkBytes) {
        const QByteArray chunk = answer.body.mid(at, answer.chunkBytes);
        framed += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
    }
    return framed + "0\r\n\r\n";
}

QByteArray framingHeader(const LoopbackHttpServer::Answer& answer)
{
    switch (answer.framing) {
    case LoopbackHttpServer::Answer::Framing::Length:
        return "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    case LoopbackHttpServer::Answer::Framing::Chunked:
        return "Transfer-Encoding: chunked\r\n";
    // No header announces the length here; the client learns the end from the closing connection.
    case LoopbackHttpServer::Answer::Framing::UntilClose:
        break;
    }
    return {};
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer() : m_server(std::make_unique<QTcpServer>()) {}

bool LoopbackHttpServer::listen()
{
    // Port 0 lets the system pick a free port, so tests running side by side do not collide.
    return listenOn(QHostAddress::LocalHost, 0);
}

bool LoopbackHttpServer::listenOn(const QHostAddress& address, quint16 port)
{
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        // Takes every waiting connection, since several may have queued up by the time this runs.
        while (QTcpSocket* socket = m_server->nextPendingConnection())
            serve(socket);
    });
    return m_server->listen(address, port);
}

bool LoopbackHttpServer::makeCertificate(const QString& dir, QString& certificateFile, QString& keyFile)
{
    certificateFile = dir + QStringLiteral("/certificate.pem");
    keyFile = dir + QStringLiteral("/key.pem");
    QProcess openssl;
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
                   "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", keyFile, "-out", certificateFile});
    // Also false when openssl cannot be started or takes longer than a minute.
    return openssl.waitForFinished(60000) && openssl.exitStatus() == QProcess::NormalExit &&
           openssl.exitCode() == 0;
}

bool LoopbackHttpServer::listenTls(const QString& certificateFile, const QString& keyFile)
{
    QFile certificate(certificateFile);
    QFile key(keyFile);
    if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
        return false;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(certificate.readAll(), QSsl::Pem));
    configuration.setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa, QSsl::Pem));
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(configuration);
    m_server = std::move(server);
    m_tls = true;
    return listen();
}

void LoopbackHttpServer::answerReplyTable(const QString& table, int delayMs)
{
    Answer answer;
    answer.body = "<html><body>" + HexEncode(table).toLatin1() + "</body></html>";
    answer.delayMs = delayMs;
    setAnswer(answer);
}

void LoopbackHttpServer::serve(QTcpSocket* socket)
{
    // The socket would otherwise belong to the QTcpServer and be deleted along with it.
    socket->setParent(this);
    // A request may arrive in several pieces, so the bytes are kept between readyRead signals and
    // freed with the socket.
    auto* buffer = new QByteArray;
    connect(socket, &QObject::destroyed, socket, [buffer] { delete buffer; });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
        buffer->append(socket->readAll());
        Request request;
        if (!parseRequest(*buffer, request))
            return;
        buffer->clear();
        // Recorded before the silent check, so a test can also see requests that get no answer.
        requests.append(request);
        const Answer answer = m_responder ? m_responder(request) : m_answer;
        if (answer.silent)
            return;
        QByteArray body = framedBody(answer);
        // The cut comes after framing and leaves the header alone: a 100-byte body cut after 40
        // still announces Content-Length 100. For a chunked answer the count includes the chunk
        // size lines.
        if (answer.cutAfter >= 0)
            body.truncate(answer.cutAfter);
        const QByteArray head = answer.raw
                                    ? QByteArray()
                                    : "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' +
                                          reason(answer.status) + "\r\nContent-Type: " + answer.contentType +
                                          "\r\n" + framingHeader(answer) + "Connection: close\r\n\r\n";
        const QByteArray rest = answer.raw ? *answer.raw : body;
        // The client may disconnect during the delay, which deletes the socket; the guard is then
        // null and nothing is written.
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(answer.delayMs, this, [this, guard, head, rest, answer] {
            if (guard) {
                guard->write(head);
                send(guard, rest, answer);
            }
        });
    });
}

void LoopbackHttpServer::send(QPointer<QTcpSocket> socket, const QByteArray& rest, const Answer& answer)
{
    if (!socket)
        return;
    // With 10 bytes and dripBytes 4, two drips of 4 go out and the last 2 follow in the final
    // write. Each is flushed so that it leaves on its own.
    if (answer.dripBytes > 0 && rest.size() > answer.dripBytes) {
        socket->write(rest.left(answer.dripBytes));
        socket->flush();
        QTimer::singleShot(
            answer.dripIntervalMs, this,
            [this, socket, rest = rest.mid(answer.dripBytes), answer] { send(socket, rest, answer); });
        return;
    }
    socket->write(rest);
    socket->flush();
    if (answer.keepOpen)
        return;
    // The close is scheduled only after the last piece, so closeDelayMs counts from the end of the
    // drips.
    QTimer::singleShot(answer.closeDelayMs, this, [socket] {
        if (socket)
            socket->disconnectFromHost();
    });
}

} // namespace stayvex::test

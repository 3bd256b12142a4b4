#include "support/LoopbackHttpServer.h"

#include "core/HexCodec.h"

#include <QPointer>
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
        if (colon > 0)
            request.headers.insert(lines.at(i).left(colon).trimmed().toLower(),
                                   lines.at(i).mid(colon + 1).trimmed());
    }
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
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
    case LoopbackHttpServer::Answer::Framing::UntilClose:
        break;
    }
    return {};
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer()
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection())
            serve(socket);
    });
}

bool LoopbackHttpServer::listen()
{
    return m_server.listen(QHostAddress::LocalHost, 0);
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
    socket->setParent(this);
    auto* buffer = new QByteArray;
    connect(socket, &QObject::destroyed, socket, [buffer] { delete buffer; });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
        buffer->append(socket->readAll());
        Request request;
        if (!parseRequest(*buffer, request))
            return;
        buffer->clear();
        requests.append(request);
        const Answer answer = m_answer;
        if (answer.silent)
            return;
        QByteArray body = framedBody(answer);
        if (answer.cutAfter >= 0)
            body.truncate(answer.cutAfter);
        const QByteArray response =
            answer.raw ? *answer.raw
                       : "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reason(answer.status) +
                             "\r\nContent-Type: " + answer.contentType + "\r\n" + framingHeader(answer) +
                             "Connection: close\r\n\r\n" + body;
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(
            answer.delayMs, this,
            [this, guard, response, keepOpen = answer.keepOpen, closeDelay = answer.closeDelayMs] {
                if (!guard)
                    return;
                guard->write(response);
                guard->flush();
                if (keepOpen)
                    return;
                QTimer::singleShot(closeDelay, this, [guard] {
                    if (guard)
                        guard->disconnectFromHost();
                });
            });
    });
}

} // namespace stayvex::test

#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <memory>
#include <optional>

namespace stayvex::test {

// A tiny HTTP server on 127.0.0.1 (a free port) inside the test, for answers
// the portal never gives: odd reply tables, error statuses, silence. It
// records every request it received. It runs on the test's own event loop, so
// it answers while the transport's wait runs window events.
class LoopbackHttpServer : public QObject
{
    Q_OBJECT

public:
    struct Answer
    {
        int status = 200;
        QByteArray contentType = "text/html";
        QByteArray body = {};
        int delayMs = 0;     // answer after this long
        bool silent = false; // accept the request and never answer
        // Sent as it stands in place of the built answer (status line,
        // headers and body); empty closes the connection without a byte.
        std::optional<QByteArray> raw = std::nullopt;
        bool keepOpen = false; // leave the connection open after the answer

        // How the body is framed: by Content-Length, in chunks of chunkBytes
        // (with the last chunk "0" and the empty trailer), or by the close.
        enum class Framing
        {
            Length,
            Chunked,
            UntilClose,
        };
        Framing framing = Framing::Length;
        int chunkBytes = 1000;
        // Close the connection after this many bytes of what follows the
        // head (the framed body), -1 for all; wait closeDelayMs before the
        // close.
        qsizetype cutAfter = -1;
        int closeDelayMs = 0;
        // Send what follows the head in pieces of dripBytes, one every
        // dripIntervalMs (0: all at once).
        int dripBytes = 0;
        int dripIntervalMs = 0;
    };

    struct Request
    {
        QByteArray method;
        QByteArray path;
        QHash<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };

    LoopbackHttpServer();

    bool listen();
    // A self-signed certificate for 127.0.0.1 and its key, written into dir.
    static bool makeCertificate(const QString& dir, QString& certificateFile, QString& keyFile);
    // Listens for TLS connections with the certificate and key (PEM files).
    bool listenTls(const QString& certificateFile, const QString& keyFile);
    // Listens on this address and port (0: a free one).
    bool listenOn(const QHostAddress& address, quint16 port);
    quint16 port() const { return m_server->serverPort(); }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }
    QString url(const QString& path) const
    {
        return (m_tls ? QStringLiteral("https://") : QStringLiteral("http://")) + host() + path;
    }

    // Every request from now on gets this answer.
    void setAnswer(const Answer& answer) { m_answer = answer; }
    // Every request from now on gets what this says for it.
    void setResponder(std::function<Answer(const Request&)> responder) { m_responder = std::move(responder); }
    // An HTML page whose body is the hex form of a reply table, after
    // delayMs.
    void answerReplyTable(const QString& table, int delayMs = 0);

    QList<Request> requests;

private:
    void serve(QTcpSocket* socket);
    void send(QPointer<QTcpSocket> socket, const QByteArray& rest, const Answer& answer);

    std::unique_ptr<QTcpServer> m_server;
    Answer m_answer;
    std::function<Answer(const Request&)> m_responder;
    bool m_tls = false;
};

} // namespace stayvex::test

#pragma once

#include "net/HttpResponseParser.h"

#include <QByteArray>
#include <QObject>
#include <QTcpSocket>
#include <QUrl>

#include <memory>

namespace stayvex {

// One HTTP/1.1 request on a connection of its own ("Connection: close"), read
// back through HttpResponseParser, so that an answer counts only when it came
// whole. Redirects are followed as a browser follows them (301, 302 and 303
// fetch the new place, 307 and 308 post the body there again), at most ten.
// Only http: URLs are served.
class HttpExchange : public QObject
{
    Q_OBJECT

public:
    enum class Outcome
    {
        Running,
        Complete, // a whole answer; see status(), contentType() and body()
        Failed,   // no connection, broken off, cut short or malformed
        TooLarge, // the answer's body is above the limit
    };

    explicit HttpExchange(qint64 maxBodyBytes, QObject* parent = nullptr);

    // A POST of body, or a GET when body is empty; both name contentType.
    void start(const QUrl& url, const QByteArray& contentType, const QByteArray& body);
    void abort();

    Outcome outcome() const { return m_outcome; }
    int status() const { return m_parser ? m_parser->status() : 0; }
    QByteArray contentType() const { return m_parser ? m_parser->header("Content-Type") : QByteArray(); }
    QByteArray body() const { return m_parser ? m_parser->body() : QByteArray(); }

signals:
    void finished();

private:
    void send();
    void onReadyRead();
    void onClosed();
    void settle();
    void end(Outcome outcome);

    qint64 m_maxBody;
    QUrl m_url;
    QByteArray m_contentType;
    QByteArray m_body;
    bool m_post = false;
    int m_redirects = 0;
    std::unique_ptr<QTcpSocket> m_socket;
    std::unique_ptr<HttpResponseParser> m_parser;
    Outcome m_outcome = Outcome::Running;
};

} // namespace stayvex

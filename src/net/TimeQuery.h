#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

#include <chrono>

namespace stayvex {

// Where a time server listens: "host" or "host:port" (port 37 when none is
// given; an IPv6 address with a port is written "[addr]:port").
struct TimeServerAddress
{
    QString host;
    quint16 port = 37;
};
TimeServerAddress parseTimeServerHost(const QString& text);

// One RFC 868 query over TCP: connect, send nothing, collect the bytes the
// server sends until it closes the connection. The round trip is measured on
// a monotonic timer from the connection until the server's close, so a query
// across midnight or a clock change during it cannot give a negative delay.
// Starting a query drops the one before; destroying the object drops it too.
// A server cannot hold the query or fill the memory: a fifth byte already
// makes the answer malformed, so it ends the query there, and a query that
// has not ended within its time limit fails.
class TimeQuery : public QObject
{
    Q_OBJECT
public:
    // The most bytes ever read: one more than a valid answer has.
    static constexpr qsizetype kMaxAnswerBytes = 5;

    explicit TimeQuery(QObject* parent = nullptr);
    ~TimeQuery() override;

    // From the start to the answer, connecting included (15 seconds unless set).
    void setTimeLimit(std::chrono::milliseconds limit) { m_limit.setInterval(limit); }

    void start(const QString& hostText);
    void stop();
    bool isRunning() const { return m_socket.state() != QAbstractSocket::UnconnectedState; }

signals:
    // The server closed the connection: everything it sent, in order, and half
    // the time from connecting to the close.
    void answered(const QByteArray& answer, double halfRoundTripSeconds);
    // No answer to apply: the host was not found, the connection was refused
    // or broke off.
    void failed();

private:
    void onConnected();
    void onReadyRead();
    void onDisconnected();
    void onError(QAbstractSocket::SocketError error);
    void answer();

    QTcpSocket m_socket;
    QTimer m_limit;
    QByteArray m_answer;
    QElapsedTimer m_sinceConnected;
    bool m_connected = false;
    bool m_done = false;
};

} // namespace stayvex

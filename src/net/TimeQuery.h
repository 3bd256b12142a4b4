#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTcpSocket>

namespace stayvex {

// Where a time server listens: "host" or "host:port" (port 37 when none is
// given; an IPv6 address with a port is written "[addr]:port").
struct TimeServerAddress
{
    QString host;
    quint16 port = 37;
};
TimeServerAddress parseTimeServerHost(const QString& text);

// One RFC 868 query over TCP: connect, send nothing, collect every byte the
// server sends until it closes the connection. The round trip is measured on
// a monotonic timer from the connection until the server's close, so a query
// across midnight or a clock change during it cannot give a negative delay.
// Starting a query drops the one before; destroying the object drops it too.
class TimeQuery : public QObject
{
    Q_OBJECT
public:
    explicit TimeQuery(QObject* parent = nullptr);
    ~TimeQuery() override;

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

    QTcpSocket m_socket;
    QByteArray m_answer;
    QElapsedTimer m_sinceConnected;
    bool m_connected = false;
    bool m_done = false;
};

} // namespace stayvex

#include "net/TimeQuery.h"

namespace stayvex {

TimeServerAddress parseTimeServerHost(const QString& text)
{
    TimeServerAddress address;
    const QString trimmed = text.trimmed();
    address.host = trimmed;

    QString host;
    QString port;
    if (trimmed.startsWith(QLatin1Char('['))) {
        const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
        if (close < 0)
            return address;
        host = trimmed.mid(1, close - 1);
        const QString rest = trimmed.mid(close + 1);
        if (rest.isEmpty()) {
            address.host = host;
            return address;
        }
        if (!rest.startsWith(QLatin1Char(':')))
            return address;
        port = rest.mid(1);
    } else {
        // More than one colon without brackets is a bare IPv6 address.
        if (trimmed.count(QLatin1Char(':')) != 1)
            return address;
        const qsizetype colon = trimmed.indexOf(QLatin1Char(':'));
        host = trimmed.left(colon);
        port = trimmed.mid(colon + 1);
    }
    bool ok = false;
    const uint number = port.toUInt(&ok);
    if (ok && number > 0 && number <= 65535) {
        address.host = host;
        address.port = static_cast<quint16>(number);
    }
    return address;
}

TimeQuery::TimeQuery(QObject* parent) : QObject(parent), m_socket(this)
{
    // Qt keeps no more of the server's bytes than the query reads.
    m_socket.setReadBufferSize(kMaxAnswerBytes);
    m_limit.setSingleShot(true);
    m_limit.setInterval(std::chrono::seconds(15));
    connect(&m_limit, &QTimer::timeout, this, [this] {
        if (m_done)
            return;
        stop();
        emit failed();
    });
    connect(&m_socket, &QTcpSocket::connected, this, &TimeQuery::onConnected);
    connect(&m_socket, &QTcpSocket::readyRead, this, &TimeQuery::onReadyRead);
    connect(&m_socket, &QTcpSocket::disconnected, this, &TimeQuery::onDisconnected);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &TimeQuery::onError);
}

TimeQuery::~TimeQuery()
{
    // The socket reports its own abort; nothing of this object may hear it.
    m_socket.disconnect(this);
    stop();
}

void TimeQuery::start(const QString& hostText)
{
    stop();
    m_answer.clear();
    m_connected = false;
    m_done = false;
    const TimeServerAddress address = parseTimeServerHost(hostText);
    m_limit.start();
    m_socket.connectToHost(address.host, address.port);
}

void TimeQuery::stop()
{
    // Marked done first: aborting a connected socket reports its disconnection.
    m_done = true;
    m_limit.stop();
    m_socket.abort();
}

void TimeQuery::onConnected()
{
    m_connected = true;
    m_sinceConnected.start();
}

void TimeQuery::onReadyRead()
{
    if (m_done)
        return;
    m_answer += m_socket.read(kMaxAnswerBytes - m_answer.size());
    if (m_answer.size() >= kMaxAnswerBytes)
        answer(); // too long to be an answer: no need to wait for the close
}

void TimeQuery::onDisconnected()
{
    if (m_done || !m_connected)
        return;
    m_answer += m_socket.read(kMaxAnswerBytes - m_answer.size());
    answer();
}

void TimeQuery::answer()
{
    m_done = true;
    m_limit.stop();
    const double half = static_cast<double>(m_sinceConnected.elapsed()) / 2000.0;
    m_socket.abort();
    emit answered(m_answer, half);
}

void TimeQuery::onError(QAbstractSocket::SocketError error)
{
    // The server's close is the end of every answer, not a failure.
    if (error == QAbstractSocket::RemoteHostClosedError || m_done)
        return;
    m_done = true;
    m_limit.stop();
    m_socket.abort();
    emit failed();
}

} // namespace stayvex

#pragma once

#include <QByteArray>
#include <QObject>

namespace stayvex {

struct Services;
class TimeQuery;

// The clock synchronisation a form runs when it loads: one RFC 868 query to
// the configured time server (ProgramSettings::TimeServerHost), whose answer
// sets the PC clock in UTC through the services' clock setter. The form owns
// it, so closing the form drops a query still in flight. Failures to reach the
// server are silent; a malformed answer is reported only when asked for.
class ClockSync : public QObject
{
    Q_OBJECT
public:
    ClockSync(const Services& services, QObject* owner, bool reportMalformed);

    // Starts a query, dropping one still in flight. Returns at once.
    void start();
    bool isRunning() const;

    // The message a reporting form shows for an answer of other than four bytes.
    static QString malformedText() { return QStringLiteral("NTP Server returned an invalid response."); }
    static QString malformedTitle() { return QStringLiteral("Invalid Response"); }

signals:
    // The query has ended: the answer was applied or refused, or the server
    // could not be reached.
    void finished();

private:
    void apply(const QByteArray& answer, double halfRoundTripSeconds);

    const Services& m_services;
    TimeQuery* m_query;
    bool m_reportMalformed;
    quint64 m_started = 0; // counts the queries started, to drop stale answers
};

} // namespace stayvex

#include "forms/menu/ClockSync.h"

#include "core/TimeAnswer.h"
#include "net/TimeQuery.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ProgramSettings.h"
#include "platform/Services.h"

#include <QPointer>

namespace stayvex {

ClockSync::ClockSync(const Services& services, QObject* owner, bool reportMalformed)
    : QObject(owner), m_services(services), m_query(new TimeQuery(this)), m_reportMalformed(reportMalformed)
{
    setObjectName(QStringLiteral("TimeSoc"));
    // The answer is handled after the socket's own notification has returned,
    // so that a message box shown for it does not run inside the socket; an
    // answer of a query that a newer start dropped meanwhile is not applied.
    connect(m_query, &TimeQuery::answered, this, [this](const QByteArray& answer, double half) {
        QMetaObject::invokeMethod(
            this,
            [this, query = m_started, answer, half] {
                if (query == m_started)
                    apply(answer, half);
            },
            Qt::QueuedConnection);
    });
    connect(m_query, &TimeQuery::failed, this, [this] {
        QMetaObject::invokeMethod(
            this,
            [this, query = m_started] {
                if (query == m_started)
                    emit finished();
            },
            Qt::QueuedConnection);
    });
}

void ClockSync::start()
{
    ++m_started;
    m_query->start(m_services.settings->TimeServerHost());
}

bool ClockSync::isRunning() const
{
    return m_query->isRunning();
}

void ClockSync::apply(const QByteArray& answer, double halfRoundTripSeconds)
{
    const TimeAnswer result = ApplyTimeAnswer(answer, halfRoundTripSeconds);
    const QPointer<ClockSync> alive(this); // the form may close while its message is open
    switch (result.outcome) {
    case TimeAnswer::Outcome::Malformed:
        if (m_reportMalformed)
            m_services.dialogs->message(malformedText(), malformedTitle(), Dialogs::Icon::Critical);
        break;
    case TimeAnswer::Outcome::OutOfRange:
        break;
    case TimeAnswer::Outcome::Time:
        // Without the privilege to set the clock nothing is reported.
        (void)m_services.clockSetter->setSystemTime(result.utc);
        break;
    }
    if (alive)
        emit finished();
}

} // namespace stayvex

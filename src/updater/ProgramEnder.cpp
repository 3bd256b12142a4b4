/*
 * One repeating timer drives both stages: end() sends the request and starts the polling, then
 * check() counts, escalates once and reports the outcome.
 */
#include "updater/ProgramEnder.h"

#include "platform/Shell.h"

namespace stayvex {

namespace {
constexpr int kPollMs = 50;
}

ProgramEnder::ProgramEnder(Shell& shell, QObject* parent, int askWaitMs, int killWaitMs)
    : QObject(parent), m_shell(shell), m_askWaitMs(askWaitMs), m_killWaitMs(killWaitMs)
{
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &ProgramEnder::check);
}

void ProgramEnder::end(const QString& programName)
{
    m_name = programName;
    m_killed = false;
    m_shell.endProcessesNamed(m_name);
    m_since.start();
    m_poll.start();
}

void ProgramEnder::check()
{
    if (m_shell.countProcessesNamed(m_name) == 0) {
        // Stopped before the signal, so that a slot may call end() again.
        m_poll.stop();
        emit done(true);
        return;
    }
    if (!m_killed && m_since.hasExpired(m_askWaitMs)) {
        m_shell.killProcessesNamed(m_name);
        m_killed = true;
        // The second wait counts from the kill: by default, failure is told over 5 s after end().
        m_since.start();
    } else if (m_killed && m_since.hasExpired(m_killWaitMs)) {
        m_poll.stop();
        emit done(false);
    }
}

} // namespace stayvex

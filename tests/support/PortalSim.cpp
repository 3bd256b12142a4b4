/*
 * Runs the portal as a child process and learns its ports from the lines it prints. start() blocks
 * until the address is printed or a limit passes, and the ports are 0 until then. stop() ends the
 * process and may be called again, as the destructor does. execute() and column() bypass the
 * process and open its SQLite file through short-lived connections of their own.
 */
#include "support/PortalSim.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace stayvex::test {

namespace {

// A connection of its own for each use, closed before it returns.
template <typename Work> bool withPortalDatabase(const QString& path, Work work)
{
    // A fresh name keeps nested or repeated uses apart, since addDatabase() replaces a connection
    // of the same name. The inner block ends the handle before removeDatabase(), which needs the
    // connection to be unused.
    const QString name = QStringLiteral("portal-sim-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open())
            ok = work(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace

QString PortalSim::program()
{
#ifdef PORTAL_SIM_PATH
    return QStringLiteral(PORTAL_SIM_PATH);
#else
    return {};
#endif
}

PortalSim::~PortalSim()
{
    stop();
}

QString PortalSim::databasePath() const
{
    return QDir(m_data.path()).filePath(QStringLiteral("portal.sqlite"));
}

bool PortalSim::start(const QStringList& extraArguments)
{
    if (program().isEmpty()) {
        m_error = QStringLiteral("portal-sim was not built");
        return false;
    }
    // Error output passes through to the test's own, while standard output stays here to be
    // parsed.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(program(),
                    QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"),
                                m_data.path(), QStringLiteral("--stop-with-parent")} +
                        extraArguments);
    if (!m_process.waitForStarted(10000)) {
        m_error = m_process.errorString();
        return false;
    }
    static const QRegularExpression listening(QStringLiteral(R"(^listening on http://127\.0\.0\.1:(\d+)$)"));
    static const QRegularExpression time(QStringLiteral(R"(^time on 127\.0\.0\.1:(\d+)$)"));
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        // Lines already buffered are taken first, because waitForReadyRead() waits for new data. A
        // failed wait ends the loop if the process has exited; otherwise the shared deadline
        // decides.
        if (!m_process.canReadLine() &&
            !m_process.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            if (m_process.state() != QProcess::Running)
                break;
            continue;
        }
        while (m_process.canReadLine()) {
            const QString line = QString::fromLocal8Bit(m_process.readLine()).trimmed();
            if (const auto match = time.match(line); match.hasMatch())
                m_timePort = match.captured(1).toInt();
            if (const auto match = listening.match(line); match.hasMatch()) {
                m_port = match.captured(1).toInt();
                return true;
            }
        }
    }
    m_error = QStringLiteral("portal-sim did not say where it listens");
    stop();
    return false;
}

// A process that has already ended reports its exit code again, or -1 after a crash.
int PortalSim::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
        return -1;
    }
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

// Stops at the first failure. There is no transaction around the list, so earlier statements keep
// their effect.
bool PortalSim::execute(const QStringList& statements) const
{
    return withPortalDatabase(databasePath(), [&statements](QSqlDatabase& db) {
        for (const QString& statement : statements) {
            QSqlQuery query(db);
            if (!query.exec(statement)) {
                qWarning("portal-sim database: %s: %s", qPrintable(statement),
                         qPrintable(query.lastError().text()));
                return false;
            }
        }
        return true;
    });
}

QStringList PortalSim::column(const QString& text) const
{
    QStringList values;
    // The outcome is dropped: an empty list means no rows or a failed query.
    withPortalDatabase(databasePath(), [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        if (!query.exec(text))
            return false;
        while (query.next())
            values << query.value(0).toString();
        return true;
    });
    return values;
}

} // namespace stayvex::test

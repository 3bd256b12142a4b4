#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace stayvex::test {

// The substitute portal (tools/portal-sim) for one test: started on a free
// loopback port with a temporary data folder, stopped when the fixture ends.
class PortalSim
{
public:
    PortalSim() = default;
    ~PortalSim();
    PortalSim(const PortalSim&) = delete;
    PortalSim& operator=(const PortalSim&) = delete;

    // Starts the server; false (with error()) when it did not come up.
    bool start(const QStringList& extraArguments = {});
    // Sends SIGTERM and waits; the exit code, or -1 when it had to be killed.
    int stop();

    // "127.0.0.1:PORT", as a host of a request URL.
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    int port() const { return m_port; }
    int timePort() const { return m_timePort; }
    QString dataFolder() const { return m_data.path(); }
    QString databasePath() const;
    QString error() const { return m_error; }

    // Runs statements on the portal's database directly (setting up a test's
    // rows); false when one failed.
    bool execute(const QStringList& statements) const;
    // The first column of every row of a query on the portal's database.
    QStringList column(const QString& query) const;

    static QString program();

private:
    QProcess m_process;
    QTemporaryDir m_data;
    int m_port = 0;
    int m_timePort = 0;
    QString m_error;
};

} // namespace stayvex::test

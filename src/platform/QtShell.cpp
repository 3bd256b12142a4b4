#include "platform/QtShell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace stayvex {

namespace {

QString firstArgument(const QString& procDir)
{
    QFile f(procDir + QStringLiteral("/cmdline"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = f.read(4096);
    return QString::fromLocal8Bit(data.left(data.indexOf('\0')));
}

bool ownedByUs(const QString& procDir)
{
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(procDir).constData(), &st) == 0 && st.st_uid == ::getuid();
}

} // namespace

bool QtShell::openUrl(const QString& url)
{
    const QUrl target = QUrl::fromUserInput(url);
    return target.isValid() && QDesktopServices::openUrl(target);
}

bool QtShell::startProgram(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments, QFileInfo(program).absolutePath());
}

bool QtShell::runScript(const QString& script)
{
    QProcess process;
    process.setProgram(QStringLiteral("/bin/sh"));
    process.setArguments({script});
    process.setWorkingDirectory(QFileInfo(script).absolutePath());
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

QList<qint64> QtShell::processesNamed(const QString& name)
{
    QList<qint64> found;
    const qint64 self = ::getpid();
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric || pid == self)
            continue;
        const QString dir = proc.filePath(entry);
        if (!ownedByUs(dir))
            continue;
        const QString exe = QFileInfo(QFile::symLinkTarget(dir + QStringLiteral("/exe"))).fileName();
        const QString arg0 = QFileInfo(firstArgument(dir)).fileName();
        if (exe.compare(name, Qt::CaseInsensitive) == 0 || arg0.compare(name, Qt::CaseInsensitive) == 0)
            found << pid;
    }
    return found;
}

namespace {

int signalProcessesNamed(const QString& name, int signal)
{
    int sent = 0;
    for (const qint64 pid : QtShell::processesNamed(name)) {
        if (::kill(static_cast<pid_t>(pid), signal) == 0)
            ++sent;
    }
    return sent;
}

} // namespace

int QtShell::endProcessesNamed(const QString& name)
{
    return signalProcessesNamed(name, SIGTERM);
}

int QtShell::killProcessesNamed(const QString& name)
{
    return signalProcessesNamed(name, SIGKILL);
}

int QtShell::countProcessesNamed(const QString& name)
{
    return static_cast<int>(processesNamed(name).size());
}

} // namespace stayvex

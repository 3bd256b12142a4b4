/*
 * Opens addresses through the desktop, starts detached programs and scripts, and counts or signals
 * this user's processes by name. Counting and signalling share one walk of /proc, which checks the
 * owner before it reads a process's names. The list is taken afresh for each call, and a
 * signalling call returns how many signals were sent, not how many processes have ended.
 */
#include "platform/QtShell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace stayvex {

namespace {

// The file name (no folder) of a process's program and of its first
// argument, read with plain system calls: a login looks at every process of
// the user, so this runs once per process at each start.
QString baseName(const char* path, qsizetype length)
{
    // Without a slash lastIndexOf() gives -1, so mid(0) keeps the whole name; "/usr/bin/tool"
    // gives "tool".
    const QByteArray bytes(path, length);
    return QString::fromLocal8Bit(bytes.mid(bytes.lastIndexOf('/') + 1));
}

QString programName(const std::string& procDir)
{
    char target[4096];
    // readlink() adds no closing zero, so the length must come from its result.
    const ssize_t n = ::readlink((procDir + "/exe").c_str(), target, sizeof target);
    return n > 0 ? baseName(target, n) : QString();
}

QString firstArgumentName(const std::string& procDir)
{
    const int fd = ::open((procDir + "/cmdline").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (n <= 0)
        return {};
    // The arguments in cmdline are separated by zero bytes, so the first one ends at the first
    // zero. The bound keeps the search inside what was read when no zero is there.
    return baseName(buffer, static_cast<qsizetype>(::strnlen(buffer, static_cast<size_t>(n))));
}

bool ownedByUs(const std::string& procDir)
{
    struct stat st
    {
    };
    // A process that has ended since it was listed fails stat() and is passed over.
    return ::stat(procDir.c_str(), &st) == 0 && st.st_uid == ::getuid();
}

} // namespace

bool QtShell::openUrl(const QString& url)
{
    // Completes what a person would type, such as a host name without a scheme.
    const QUrl target = QUrl::fromUserInput(url);
    return target.isValid() && QDesktopServices::openUrl(target);
}

bool QtShell::startProgram(const QString& program, const QStringList& arguments)
{
    // The program starts in its own folder, not in this program's working directory.
    return QProcess::startDetached(program, arguments, QFileInfo(program).absolutePath());
}

bool QtShell::runScript(const QString& script)
{
    QProcess process;
    process.setProgram(QStringLiteral("/bin/sh"));
    // The path is a single argument that sh reads as a script file, so spaces need no quoting and
    // the file needs no execute permission.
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
    const pid_t self = ::getpid();
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return found;
    while (const dirent* entry = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        // Keeps only the entries that are whole numbers: "1234" passes, while "self" and "12a" do
        // not. This process is left out here, so no caller can signal it.
        if (end == entry->d_name || *end != '\0' || pid <= 0 || pid == self)
            continue;
        const std::string dir = std::string("/proc/") + entry->d_name;
        if (!ownedByUs(dir))
            continue;
        // Either name is enough, so a script run by an interpreter can match by its first argument
        // when the program link names the interpreter.
        if (programName(dir).compare(name, Qt::CaseInsensitive) == 0 ||
            firstArgumentName(dir).compare(name, Qt::CaseInsensitive) == 0)
            found << pid;
    }
    ::closedir(proc);
    return found;
}

namespace {

int signalProcessesNamed(const QString& name, int signal)
{
    int sent = 0;
    for (const qint64 pid : QtShell::processesNamed(name)) {
        // A process may end between the listing and the signal; kill() then fails and it is not
        // counted.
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

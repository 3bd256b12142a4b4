#pragma once

#include <QString>
#include <QStringList>

namespace stayvex {

// Opening pages and programs through the desktop, starting programs, and
// ending processes by name.
class Shell
{
public:
    virtual ~Shell() = default;

    // Opens a web address or a file with the desktop's handler.
    virtual bool openUrl(const QString& url) = 0;
    // Starts a program with arguments, detached; it is not waited for.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
    // Runs a shell script without a window, detached; it is not waited for.
    virtual bool runScript(const QString& script) = 0;
    // Ends every process of this user whose program is named so; never this
    // process. Returns how many were sent the signal.
    virtual int endProcessesNamed(const QString& name) = 0;
    // Ends them without asking (a process cannot refuse it). Returns how many
    // were sent the signal.
    virtual int killProcessesNamed(const QString& name) = 0;
    // How many processes of this user, other than this one, are named so.
    virtual int countProcessesNamed(const QString& name) = 0;
};

} // namespace stayvex

/*
 * Notes requests in public lists and answers them from fields that the test sets, without starting
 * or ending a real process.
 */
#include "fakes/FakeShell.h"

namespace stayvex::test {

bool FakeShell::openUrl(const QString& url)
{
    openedUrls << url;
    return succeed;
}

bool FakeShell::startProgram(const QString& program, const QStringList& arguments)
{
    started.append({program, arguments});
    return succeed;
}

bool FakeShell::runScript(const QString& script)
{
    scripts << script;
    return succeed;
}

int FakeShell::endProcessesNamed(const QString& name)
{
    ended << name;
    const int count = running.value(name);
    // Refusing processes stay in the table, yet the count of those asked is still returned.
    if (!processesRefuseToEnd)
        running.remove(name);
    return count;
}

int FakeShell::killProcessesNamed(const QString& name)
{
    killed << name;
    return static_cast<int>(running.take(name));
}

int FakeShell::countProcessesNamed(const QString& name)
{
    return running.value(name);
}

} // namespace stayvex::test

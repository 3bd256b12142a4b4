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
    return 0;
}

} // namespace stayvex::test

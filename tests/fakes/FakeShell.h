#pragma once

#include "platform/Shell.h"

#include <QHash>
#include <QList>
#include <QSet>

namespace stayvex::test {

// Records what the program asked the desktop to open, start or end.
class FakeShell final : public Shell
{
public:
    struct Started
    {
        QString program;
        QStringList arguments;
    };

    bool openUrl(const QString& url) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    bool runScript(const QString& script) override;
    int endProcessesNamed(const QString& name) override;
    int killProcessesNamed(const QString& name) override;
    int countProcessesNamed(const QString& name) override;

    QStringList openedUrls;
    QList<Started> started;
    QStringList scripts;
    QStringList ended;
    QStringList killed;
    // Processes "running" by name: asking ends them unless they refuse, a kill always does.
    QHash<QString, int> running;
    bool processesRefuseToEnd = false;
    bool succeed = true;
};

} // namespace stayvex::test

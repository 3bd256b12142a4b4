#pragma once

#include "platform/Shell.h"

#include <QList>

namespace stayvex {

class QtShell final : public Shell
{
public:
    bool openUrl(const QString& url) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    bool runScript(const QString& script) override;
    int endProcessesNamed(const QString& name) override;
    int killProcessesNamed(const QString& name) override;
    int countProcessesNamed(const QString& name) override;

    // The processes of this user, other than this one, whose program is named
    // so: by the base name of the program file or of the first argument.
    static QList<qint64> processesNamed(const QString& name);
};

} // namespace stayvex

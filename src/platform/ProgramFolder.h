#pragma once

#include <QString>
#include <QStringList>

namespace stayvex {

// The folder that holds the program and its database files, with the scratch
// folder "temp" and the photo folder "Pic" under it.
class ProgramFolder
{
public:
    explicit ProgramFolder(QString path);

    // The folder named by "--program-folder DIR" on the command line, else the
    // folder of the running executable.
    static ProgramFolder fromArguments(const QStringList& arguments, const QString& executableFolder);

    const QString& path() const { return m_path; }
    QString file(const QString& name) const;
    QString temp() const;
    QString pic() const;

private:
    QString m_path;
};

} // namespace stayvex

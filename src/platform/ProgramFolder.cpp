/*
 * Turns the given folder into an absolute path once, so a later change of working directory does
 * not move the files named from it.
 */
#include "platform/ProgramFolder.h"

#include <QDir>

namespace stayvex {

ProgramFolder::ProgramFolder(QString path) : m_path(QDir(path).absolutePath()) {}

ProgramFolder ProgramFolder::fromArguments(const QStringList& arguments, const QString& executableFolder)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--program-folder"));
    // With the option as the last of two arguments, 1 + 1 < 2 fails and the executable's folder is
    // used.
    if (at >= 0 && at + 1 < arguments.size())
        return ProgramFolder(arguments.at(at + 1));
    return ProgramFolder(executableFolder);
}

QString ProgramFolder::file(const QString& name) const
{
    return QDir(m_path).filePath(name);
}

QString ProgramFolder::temp() const
{
    return file(QStringLiteral("temp"));
}

QString ProgramFolder::pic() const
{
    return file(QStringLiteral("Pic"));
}

} // namespace stayvex

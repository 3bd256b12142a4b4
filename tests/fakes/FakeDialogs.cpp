/*
 * Logs message boxes and file dialogs without opening a window, and takes replies from queues the
 * test fills beforehand, with a fallback once they are empty.
 */
#include "fakes/FakeDialogs.h"

namespace stayvex::test {

void FakeDialogs::message(const QString& text, const QString& title, Icon icon)
{
    m_shown.append({text, title.isEmpty() ? applicationTitle() : title, icon, false});
    if (m_hook)
        m_hook(m_shown.last());
}

bool FakeDialogs::question(const QString& text, const QString& title, Icon icon)
{
    m_shown.append({text, title.isEmpty() ? applicationTitle() : title, icon, true});
    // The hook runs before the answer is taken, so it can still queue one.
    if (m_hook)
        m_hook(m_shown.last());
    return m_answers.isEmpty() ? m_default : m_answers.takeFirst();
}

QString FakeDialogs::openFile(const QList<FileType>& types, const QString&)
{
    m_fileDialogs.append(types);
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

QStringList FakeDialogs::texts() const
{
    QStringList out;
    for (const auto& s : m_shown)
        out << s.text;
    return out;
}

} // namespace stayvex::test

#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace stayvex::test {

// Records every message box and answers questions from a script (Yes when the
// script has run out, unless told otherwise).
class FakeDialogs final : public Dialogs
{
public:
    struct Shown
    {
        QString text;
        QString title;
        Icon icon;
        bool isQuestion;
    };

    void message(const QString& text, const QString& title, Icon icon) override;
    bool question(const QString& text, const QString& title, Icon icon) override;
    // Answers Open dialogs from a script of file names (empty: none chosen),
    // then with none; each dialog's list of types is kept.
    QString openFile(const QList<FileType>& types, const QString& title) override;
    void chooseFiles(std::initializer_list<QString> names) { m_files.append(names); }
    const QList<QList<FileType>>& fileDialogs() const { return m_fileDialogs; }

    void answer(std::initializer_list<bool> answers) { m_answers.append(answers); }
    void setDefaultAnswer(bool yes) { m_default = yes; }
    // Runs while a box is "open", as a modal box lets window events run.
    void onShow(std::function<void(const Shown&)> hook) { m_hook = std::move(hook); }

    QStringList texts() const;
    const QList<Shown>& shown() const { return m_shown; }
    QString last() const { return m_shown.isEmpty() ? QString() : m_shown.last().text; }
    void clear() { m_shown.clear(); }

private:
    QList<Shown> m_shown;
    QList<bool> m_answers;
    QStringList m_files;
    QList<QList<FileType>> m_fileDialogs;
    bool m_default = true;
    std::function<void(const Shown&)> m_hook;
};

} // namespace stayvex::test

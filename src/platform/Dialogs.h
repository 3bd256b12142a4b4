#pragma once

#include <QList>
#include <QString>

namespace stayvex {

// Message boxes. A box without a title of its own carries the application
// title. Each call is modal: the caller goes on once the box is closed.
class Dialogs
{
public:
    enum class Icon
    {
        None,
        Information,
        Warning,
        Critical,
        Question
    };

    virtual ~Dialogs() = default;

    // A box with an OK button.
    virtual void message(const QString& text, const QString& title = {}, Icon icon = Icon::None) = 0;
    // A box with Yes and No; true for Yes.
    virtual bool question(const QString& text, const QString& title = {}, Icon icon = Icon::None) = 0;

    // One entry of an Open dialog's list of file types: the text the operator
    // reads and the pattern it stands for.
    struct FileType
    {
        QString description;
        QString pattern;
    };
    // An Open dialog offering the types in this order, the first chosen; the
    // full path of the chosen existing file, or empty when none was chosen.
    virtual QString openFile(const QList<FileType>& types, const QString& title = {}) = 0;

    static QString applicationTitle() { return QStringLiteral("Stayvex"); }
};

} // namespace stayvex

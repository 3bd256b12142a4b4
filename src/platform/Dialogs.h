#pragma once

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

    static QString applicationTitle() { return QStringLiteral("Stayvex"); }
};

} // namespace stayvex

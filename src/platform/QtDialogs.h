/*
 * Declares the Dialogs implementation that asks and tells the operator through Qt's widgets.
 */
#pragma once

#include "platform/Dialogs.h"

namespace stayvex {

class QtDialogs final : public Dialogs
{
public:
    void message(const QString& text, const QString& title, Icon icon) override;
    bool question(const QString& text, const QString& title, Icon icon) override;
    // Gives an empty string when the operator cancels.
    QString openFile(const QList<FileType>& types, const QString& title) override;
};

} // namespace stayvex

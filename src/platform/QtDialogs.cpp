/*
 * Shows messages, questions and the file chooser as modal Qt dialogs over the active window. Each
 * call blocks in exec() until the operator answers, and the dialog is gone when the call returns.
 * Messages and questions go through one helper and differ in their buttons and in how the answer
 * is read.
 */
#include "platform/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace stayvex {

namespace {

QMessageBox::Icon toQt(Dialogs::Icon icon)
{
    switch (icon) {
    case Dialogs::Icon::Information:
        return QMessageBox::Information;
    case Dialogs::Icon::Warning:
        return QMessageBox::Warning;
    case Dialogs::Icon::Critical:
        return QMessageBox::Critical;
    case Dialogs::Icon::Question:
        return QMessageBox::Question;
    // There is no default case, so a compiler can warn when a new icon is left out.
    case Dialogs::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

int run(const QString& text, const QString& title, Dialogs::Icon icon, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(toQt(icon), title.isEmpty() ? Dialogs::applicationTitle() : title, text, buttons,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MessageBox"));
    return box.exec();
}

} // namespace

void QtDialogs::message(const QString& text, const QString& title, Icon icon)
{
    run(text, title, icon, QMessageBox::Ok);
}

bool QtDialogs::question(const QString& text, const QString& title, Icon icon)
{
    // Escape counts as No, the only rejecting button of the box.
    return run(text, title, icon, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

QString QtDialogs::openFile(const QList<FileType>& types, const QString& title)
{
    QStringList filters;
    // Builds Qt's filter form: "Pictures" with the pattern "*.png" becomes "Pictures (*.png)".
    for (const FileType& type : types)
        filters << type.description + QStringLiteral(" (") + type.pattern + QLatin1Char(')');
    QFileDialog dialog(QApplication::activeWindow(), title.isEmpty() ? QStringLiteral("Open") : title);
    dialog.setObjectName(QStringLiteral("FileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(filters);
    // An empty result tells the caller that no file was chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace stayvex

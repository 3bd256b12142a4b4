/*
 * Lists a form's controls by filtering its widget tree on window status, name and marked
 * ancestors.
 */
#include "ui/FormControls.h"

#include <QWidget>

namespace stayvex {

namespace {

bool insidePartsOwner(const QWidget* w, const QWidget* form)
{
    // The walk starts at the parent, so a marked control is still listed itself while everything
    // below it, at whatever depth, is left out.
    for (const QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget()) {
        if (p->property(kOwnsItsParts).toBool())
            return true;
    }
    return false;
}

} // namespace

QList<QWidget*> formControls(QWidget* form)
{
    QList<QWidget*> controls;
    if (!form)
        return controls;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (w->isWindow() || name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        if (insidePartsOwner(w, form))
            continue;
        controls << w;
    }
    return controls;
}

} // namespace stayvex

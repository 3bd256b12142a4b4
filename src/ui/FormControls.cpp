#include "ui/FormControls.h"

#include <QWidget>

namespace stayvex {

QList<QWidget*> formControls(QWidget* form)
{
    QList<QWidget*> controls;
    if (!form)
        return controls;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (w->isWindow() || name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        controls << w;
    }
    return controls;
}

} // namespace stayvex

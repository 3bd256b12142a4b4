/*
 * Applies a form's opening settings and then builds its controls, so that name, colours, font and
 * size are already in place when buildControls() runs.
 */
#include "ui/FormOpening.h"

#include "ui/FormWindows.h"
#include "ui/Twips.h"
#include "ui/WidgetColours.h"

#include <QWidget>

namespace stayvex {

ControlSet openForm(QWidget* form, const FormOpening& opening, std::span<const ControlDef> controls,
                    const PagePaneFactory& makePagePane)
{
    if (!opening.name.isEmpty())
        form->setObjectName(opening.name);
    form->setWindowTitle(opening.title);
    if (opening.back != kNoColour)
        setFormBackground(form, opening.back);
    if (opening.fore != kNoColour) {
        // Starting from the form's current palette keeps the background set just above.
        QPalette pal = form->palette();
        pal.setColor(QPalette::WindowText, oleColour(opening.fore));
        form->setPalette(pal);
    }
    if (opening.font) {
        QFont base(QString::fromLatin1(opening.font));
        // QFont accepts only point sizes above 0, so an opening that names a font has to give its
        // size too.
        base.setPointSizeF(opening.pointSize);
        form->setFont(base);
    }
    const QSize size(twipsToPixels(opening.width), twipsToPixels(opening.height));
    if (opening.fixedSize)
        form->setFixedSize(size);
    else
        form->resize(size);
    return buildControls(form, controls, makePagePane);
}

} // namespace stayvex

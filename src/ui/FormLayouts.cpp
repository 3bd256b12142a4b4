/*
 * Keeps one shared list of form snapshots, in twips, and uses it to re-centre controls.
 * RegisterFormLayout() must run before CenterFormControls() has something to work from, and the
 * form must keep its objectName in between, since that is the only link to its snapshot.
 */
#include "ui/FormLayouts.h"

#include "core/LayoutMath.h"
#include "ui/FormControls.h"
#include "ui/Twips.h"

#include <QWidget>

namespace stayvex {

namespace {

QList<FormLayout>& registry()
{
    static QList<FormLayout> layouts;
    return layouts;
}

qsizetype FindFormLayout(const QString& name)
{
    const QList<FormLayout>& layouts = registry();
    for (qsizetype i = 0; i < layouts.size(); ++i) {
        if (layouts.at(i).name == name)
            return i;
    }
    return -1;
}

bool IsFormLayoutRegistered(const QString& name)
{
    return FindFormLayout(name) >= 0;
}

const ControlPosition* savedPosition(const FormLayout& layout, const QString& control)
{
    // If two controls share a name, both get the position saved first.
    for (const ControlPosition& p : layout.positions) {
        if (p.control == control)
            return &p;
    }
    return nullptr;
}

} // namespace

const QList<FormLayout>& FormLayouts()
{
    return registry();
}

void RegisterFormLayout(QWidget* form)
{
    if (!form || IsFormLayoutRegistered(form->objectName()))
        return;
    FormLayout layout;
    layout.name = form->objectName();
    layout.height = pixelsToTwips(form->height());
    layout.width = pixelsToTwips(form->width());
    for (QWidget* control : formControls(form)) {
        // x() and y() are relative to the parent widget, so a control inside a container is saved
        // with its offset in that container.
        layout.positions.append({control->objectName(), toSavedPosition(pixelsToTwips(control->x())),
                                 toSavedPosition(pixelsToTwips(control->y()))});
    }
    registry().append(std::move(layout));
}

void CenterFormControls(QWidget* form)
{
    if (!form)
        return;
    const qsizetype k = FindFormLayout(form->objectName());
    if (k < 0)
        return;
    const FormLayout& layout = registry().at(k);
    // A form saved at 6000 twips high and now 7000 high gives a shift of 500; one that has shrunk
    // gives 0.
    const qint32 dy = centringShift(pixelsToTwips(form->height()), layout.height);
    const qint32 dx = centringShift(pixelsToTwips(form->width()), layout.width);
    for (QWidget* control : formControls(form)) {
        if (control->parentWidget() != form)
            continue; // moves with its container
        const ControlPosition* saved = savedPosition(layout, control->objectName());
        if (!saved)
            continue;
        // The target comes from the saved position, not the current one, so repeated resizes do
        // not add up their shifts.
        control->move(twipsToPixels(dx + saved->Left), twipsToPixels(dy + saved->Top));
    }
}

void UnregisterFormLayout(QWidget* form)
{
    // A form without a snapshot returns here, before the removal below can touch nameless records.
    if (!form || !IsFormLayoutRegistered(form->objectName()))
        return;
    const QString name = form->objectName();
    QList<FormLayout>& layouts = registry();
    // Records without a name never belong to a form; they go with it.
    layouts.removeIf([&](const FormLayout& l) { return l.name.isEmpty() || l.name == name; });
}

} // namespace stayvex

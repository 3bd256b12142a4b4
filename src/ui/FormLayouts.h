#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace stayvex {

// Keeps the controls of a form together as a centred block when the form is
// made larger than it was when it loaded. A form snapshots its size and its
// controls' positions at load, asks for its controls to be re-placed on every
// resize, and drops the snapshot when it goes away. One registry serves every
// form; a form is known by its objectName.

// The position of one control at registration, relative to its container.
struct ControlPosition
{
    QString control; // the control's objectName
    qint16 Left = 0; // twips
    qint16 Top = 0;  // twips
};

// One form's snapshot.
struct FormLayout
{
    QList<ControlPosition> positions; // every named control, containers' contents included
    double height = 0;                // twips
    double width = 0;                 // twips
    QString name;                     // the form's objectName
};

// The snapshots of all registered forms, in the order they registered.
const QList<FormLayout>& FormLayouts();

// Takes a snapshot of the form unless one with its name exists already (a
// second registration keeps the first snapshot, whatever has changed since).
void RegisterFormLayout(QWidget* form);

// Places the form's top-level controls at their saved positions, shifted right
// and down by half of what the form has grown beyond its snapshot (each
// direction on its own, never by less than 0). Controls inside containers move
// with their container. A form without a snapshot is left as it is, and so is
// a control that has no saved position.
void CenterFormControls(QWidget* form);

// Drops the form's snapshot; the others stay, in their order. A form that has
// none changes nothing.
void UnregisterFormLayout(QWidget* form);

} // namespace stayvex

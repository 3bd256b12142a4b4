#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QtPlugin>

class QWidget;

namespace stayvex {

// The stored settings of one control instance: keys and values in stored
// order, as the form keeps them.
using StoredProperties = QList<QPair<QString, QVariant>>;

// A control library: a plugin file beside the program that creates controls
// by class name. Its metadata lists the classes it holds under "Classes", so
// that a form finds the file by class name without loading the others.
class ControlLibrary
{
public:
    virtual ~ControlLibrary() = default;
    // A new control of the class on the parent, set up from its stored
    // settings (the parent's font stands for the container's font); nullptr
    // for a class the library does not hold.
    virtual QWidget* createControl(const QString& className, const StoredProperties& stored,
                                   QWidget* parent) = 0;
};

} // namespace stayvex

#define StayvexControlLibrary_iid "org.stayvex.ControlLibrary/1.0"
Q_DECLARE_INTERFACE(stayvex::ControlLibrary, StayvexControlLibrary_iid)

#pragma once

#include <QAccessible>
#include <QString>

namespace stayvex::test {

// What the desktop's accessibility interface reports for the object: its
// name, or its value.
inline QString spokenName(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

inline QString spokenValue(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Value) : QStringLiteral("<no interface>");
}

} // namespace stayvex::test

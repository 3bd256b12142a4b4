#pragma once

#include <QString>
#include <QStringList>

namespace stayvex::data {

// The identity-card types (table INDID of svrchk.mdb), in the order they
// were written.

// The type names, each trimmed of leading and trailing blanks.
QStringList idTypes(bool* ok = nullptr);

// Replaces every stored type by the given names, in this order, all or
// nothing: a failure leaves the table as it was.
bool replaceIdTypes(const QStringList& names, QString* error = nullptr);

} // namespace stayvex::data

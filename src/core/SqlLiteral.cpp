/*
 * Quotes values for SQL: it's becomes 'it''s', and empty text becomes ''.
 */
#include "core/SqlLiteral.h"

namespace stayvex {

QString sqlLiteral(const QString& value)
{
    QString doubled = value;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

} // namespace stayvex

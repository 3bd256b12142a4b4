#include "data/OldRowCopy.h"

#include "data/Sql.h"
#include "data/StoredOldValue.h"

#include <QSqlError>
#include <QSqlQuery>

namespace stayvex::data {

bool appendOldRows(const QSqlDatabase& db, const TableDef& table, const OldTable& old,
                   const QList<int>& positions, const QLocale& regional, QString* error)
{
    QStringList names, marks;
    QList<qsizetype> filled;
    for (qsizetype c = 0; c < positions.size() && c < qsizetype(table.columns.size()); ++c) {
        if (positions.at(c) < 0)
            continue;
        names << sqlIdentifier(table.columns[c].name);
        marks << QStringLiteral("?");
        filled << c;
    }
    const QString insert =
        names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(sqlIdentifier(table.name))
                        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(sqlIdentifier(table.name), names.join(QStringLiteral(", ")),
                                   marks.join(QLatin1Char(',')));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(insert)) {
        *error = q.lastError().text();
        return false;
    }
    for (qsizetype r = 0; r < old.rows.size(); ++r) {
        const QVariantList& row = old.rows.at(r);
        for (qsizetype i = 0; i < filled.size(); ++i) {
            const ColumnDef& column = table.columns[filled.at(i)];
            const QVariant value = row.value(positions.at(filled.at(i)));
            const std::optional<QVariant> stored = storedValue(value, column, regional);
            if (!stored) {
                *error = QStringLiteral("row %1 of table %2: \"%3\" in %4 is not a date")
                             .arg(r + 1)
                             .arg(old.name, value.toString(), column.name);
                return false;
            }
            q.bindValue(static_cast<int>(i), *stored);
        }
        if (!q.exec()) {
            *error = q.lastError().text();
            return false;
        }
    }
    return true;
}

} // namespace stayvex::data

#include "data/ScratchTables.h"

namespace stayvex::data {

bool refillScratchTable(const QString& table, const QStringList& columns, const QList<QStringList>& rows,
                        QString* error)
{
    // Table and column names come from the program's own tables, never from
    // input; they are quoted as identifiers all the same.
    QStringList names;
    QStringList marks;
    for (const QString& c : columns) {
        names << sqlIdentifier(c);
        marks << QStringLiteral("?");
    }
    const QString insert =
        QStringLiteral("insert into %1 (%2) values (%3)")
            .arg(sqlIdentifier(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    QList<QVariantList> valueSets;
    valueSets.reserve(rows.size());
    for (const QStringList& row : rows) {
        QVariantList values;
        for (qsizetype i = 0; i < columns.size(); ++i)
            values << (i < row.size() ? row.at(i) : QString());
        valueSets.append(values);
    }
    return runForEach(DatabaseId::Svrchk, QStringLiteral("delete from %1").arg(sqlIdentifier(table)), insert,
                      valueSets, error);
}

SqlRows readScratchTable(const QString& table)
{
    // rowid follows the order of the inserts into an emptied table.
    return runSql(DatabaseId::Svrchk,
                  QStringLiteral("select * from %1 order by rowid").arg(sqlIdentifier(table)));
}

} // namespace stayvex::data

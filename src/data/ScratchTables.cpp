#include "data/ScratchTables.h"

namespace stayvex::data {

namespace {

// Table and column names come from the program's own tables, never from
// input; they are quoted as identifiers all the same.
QString identifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

bool refillScratchTable(const QString& table, const QStringList& columns, const QList<QStringList>& rows,
                        QString* error)
{
    QStringList names;
    QStringList marks;
    for (const QString& c : columns) {
        names << identifier(c);
        marks << QStringLiteral("?");
    }
    const QString insert =
        QStringLiteral("insert into %1 (%2) values (%3)")
            .arg(identifier(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    QList<QVariantList> valueSets;
    valueSets.reserve(rows.size());
    for (const QStringList& row : rows) {
        QVariantList values;
        for (qsizetype i = 0; i < columns.size(); ++i)
            values << (i < row.size() ? row.at(i) : QString());
        valueSets.append(values);
    }
    return runForEach(DatabaseId::Svrchk, QStringLiteral("delete from %1").arg(identifier(table)), insert,
                      valueSets, error);
}

SqlRows readScratchTable(const QString& table)
{
    // rowid follows the order of the inserts into an emptied table.
    return runSql(DatabaseId::Svrchk,
                  QStringLiteral("select * from %1 order by rowid").arg(identifier(table)));
}

} // namespace stayvex::data

/*
 * Loads the identity-card types in ascending id and rewrites them as a whole, in both cases
 * through the SQL helpers.
 */
#include "data/IdTypeStore.h"

#include "data/Sql.h"

namespace stayvex::data {

QStringList idTypes(bool* ok)
{
    const SqlRows r = runSql(DatabaseId::Svrchk, QStringLiteral("SELECT ID_Type FROM INDID ORDER BY id"));
    // An empty list alone does not show whether the query failed or the table is empty.
    if (ok)
        *ok = r.ok;
    QStringList names;
    for (const QVariantList& row : r.rows)
        names << row.value(0).toString().trimmed();
    return names;
}

bool replaceIdTypes(const QStringList& names, QString* error)
{
    QList<QVariantList> valueSets;
    valueSets.reserve(names.size());
    for (const QString& name : names)
        valueSets.append({name});
    return runForEach(DatabaseId::Svrchk, QStringLiteral("DELETE FROM INDID"),
                      QStringLiteral("INSERT INTO INDID (ID_Type) VALUES (?)"), valueSets, error);
}

} // namespace stayvex::data

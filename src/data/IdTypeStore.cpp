#include "data/IdTypeStore.h"

#include "data/Sql.h"

namespace stayvex::data {

QStringList idTypes(bool* ok)
{
    const SqlRows r = runSql(DatabaseId::Svrchk, QStringLiteral("SELECT ID_Type FROM INDID ORDER BY id"));
    if (ok)
        *ok = r.ok;
    QStringList names;
    for (const QVariantList& row : r.rows)
        names << row.value(0).toString().trimmed();
    return names;
}

bool replaceIdTypes(const QStringList& names, QString* error)
{
    QList<QPair<QString, QVariantList>> statements;
    statements.append({QStringLiteral("DELETE FROM INDID"), {}});
    for (const QString& name : names)
        statements.append({QStringLiteral("INSERT INTO INDID (ID_Type) VALUES (?)"), {name}});
    return runInTransaction(DatabaseId::Svrchk, statements, error);
}

} // namespace stayvex::data

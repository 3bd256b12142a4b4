/*
 * Builds the database files of a new installation from the table layouts and the caller's rows.
 * After making the folder it checks, before any database is written, that no target file exists
 * and that each given table belongs to some layout. Then it fills one file after another, each
 * over a connection of its own and in a single transaction. When one file fails, those already
 * made are removed as well.
 */
#include "data/Installation.h"

#include "core/PrivateFiles.h"
#include "data/Schema.h"
#include "data/Sql.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUuid>

namespace stayvex::data {

namespace {

bool fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

bool fillFile(const QString& path, const DatabaseFileDef& layout, const InstalledRows& rows, QString* error)
{
    // A fresh name keeps this connection from replacing one already registered with Qt.
    const QString name = QStringLiteral("install-") + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = true;
    {
        // The handle lives in a block of its own because removeDatabase below requires that no
        // QSqlDatabase for that connection is left.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!createPrivateFile(path) || !db.open()) {
            ok = fail(error, db.lastError().text());
        } else {
            db.transaction();
            for (const auto& table : layout.tables) {
                SqlRows r = runSql(db, table.createSql());
                if (!r.ok) {
                    ok = fail(error, r.error);
                    break;
                }
                for (const QVariantMap& row : rows.byTable.value(table.name)) {
                    QStringList cols, marks;
                    QVariantList values;
                    for (auto it = row.begin(); it != row.end(); ++it) {
                        // Column names go into the SQL text, so only names from the layout pass;
                        // the values are bound.
                        if (!table.columnNames().contains(it.key())) {
                            ok = fail(error,
                                      QStringLiteral("table %1 has no column %2").arg(table.name, it.key()));
                            break;
                        }
                        cols << QStringLiteral("\"%1\"").arg(it.key());
                        marks << QStringLiteral("?");
                        values << it.value();
                    }
                    // The break above leaves only the column loop; these checks of ok carry the
                    // failure out through the row and table loops.
                    if (!ok)
                        break;
                    r = runSql(db,
                               QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                   .arg(table.name, cols.join(','), marks.join(',')),
                               values);
                    if (!r.ok) {
                        ok = fail(error, r.error);
                        break;
                    }
                }
                if (!ok)
                    break;
            }
            if (ok && !db.commit())
                ok = fail(error, db.lastError().text());
            if (!ok)
                db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace

bool createInstallation(const QString& folder, const InstalledRows& rows, QString* error)
{
    QDir dir(folder);
    if (!makePrivateFolder(folder))
        return fail(error, QStringLiteral("cannot create folder %1").arg(folder));
    for (const auto& file : databaseFiles()) {
        if (QFile::exists(dir.filePath(file.fileName)))
            return fail(error, QStringLiteral("%1 already exists").arg(dir.filePath(file.fileName)));
    }
    // Table names compare without regard to case, as in SQL; the rows are
    // filed under each table's own spelling so that none is left out.
    InstalledRows byTableName;
    for (auto it = rows.byTable.begin(); it != rows.byTable.end(); ++it) {
        const TableDef* table = nullptr;
        for (const auto& file : databaseFiles())
            table = table ? table : file.table(it.key());
        if (!table)
            return fail(error, QStringLiteral("no table %1 in any database file").arg(it.key()));
        // Appending joins the rows of two keys that differ only in case, such as info with 2 rows
        // and INFO with 3, into one list of 5.
        byTableName.byTable[table->name] += it.value();
    }
    for (const auto& file : databaseFiles()) {
        const QString path = dir.filePath(file.fileName);
        if (!fillFile(path, file, byTableName, error)) {
            // Deleting by layout name, including files not yet made, is right only because the
            // check above found none of them beforehand.
            for (const auto& created : databaseFiles())
                QFile::remove(dir.filePath(created.fileName));
            return false;
        }
    }
    return true;
}

} // namespace stayvex::data

/*
 * Copies database files through SQLite's backup interface into staging files and lets the swap
 * functions put them in place as one set. Backup and restore take the same path in opposite
 * directions: mend an interrupted swap in the backup folder, stage every copy beside its target,
 * then swap. Restore also checks each source against the layout and closes the shared connections
 * around the swap. Until the swap starts, the files being replaced are untouched, so errors before
 * it need only staging files removed.
 */
#include "data/DatabaseBackup.h"

#include "data/Databases.h"
#include "data/DurableFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sqlite3.h>

namespace stayvex::data {

namespace {

// Owns one raw SQLite connection, separate from the shared Qt ones, and closes it on every way out
// of a scope. Not copyable, since two owners would close the same connection twice.
class SqliteHandle
{
public:
    SqliteHandle() = default;
    ~SqliteHandle()
    {
        if (m_db)
            sqlite3_close_v2(m_db);
    }
    SqliteHandle(const SqliteHandle&) = delete;
    SqliteHandle& operator=(const SqliteHandle&) = delete;

    bool open(const QString& path, int flags)
    {
        const QByteArray name = QFile::encodeName(path);
        // A failed open usually still leaves a handle in m_db. It is kept so that error() can read
        // the message, and the destructor frees it.
        const int rc = sqlite3_open_v2(name.constData(), &m_db, flags, nullptr);
        if (rc == SQLITE_OK)
            sqlite3_busy_timeout(m_db, 5000);
        return rc == SQLITE_OK;
    }
    // Unlike the destructor, this reports whether the connection really closed. On failure m_db
    // stays set and the destructor closes it later.
    bool close()
    {
        const int rc = sqlite3_close(m_db);
        if (rc == SQLITE_OK)
            m_db = nullptr;
        return rc == SQLITE_OK;
    }
    sqlite3* get() const { return m_db; }
    QString error() const
    {
        // SQLite leaves the handle null only when it could not allocate one, hence the fixed text.
        return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
    }

private:
    sqlite3* m_db = nullptr;
};

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

// Columns of a table as the file holds them, lower-cased.
QSet<QString> columnsOf(sqlite3* db, const QString& table)
{
    QSet<QString> names;
    sqlite3_stmt* stmt = nullptr;
    // The name comes from the schema definition, never from outside; quoted as
    // an identifier all the same.
    QString quoted = table;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    const QByteArray sql = QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted).toUtf8();
    // An error gives an empty set, which the caller then reports as a missing column.
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        return names;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        names.insert(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))).toLower());
    sqlite3_finalize(stmt);
    return names;
}

} // namespace

// The order here is the order of copying and of the names in the outcomes. The list is built once
// and lives to the end of the program, so the reference stays valid.
const std::vector<DatabaseId>& backedUpDatabases()
{
    static const std::vector<DatabaseId> ids{DatabaseId::Lodge, DatabaseId::Winsyst, DatabaseId::Offlinedata};
    return ids;
}

QStringList backedUpFileNames()
{
    QStringList names;
    for (const DatabaseId id : backedUpDatabases())
        names << databaseFile(id).fileName;
    return names;
}

// Names are compared in lower case on both sides, as SQLite ignores case in them. Additional
// tables and columns are accepted; column types are not looked at.
bool isDatabaseOfLayout(const QString& path, const DatabaseFileDef& layout, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("the file is missing"));
    SqliteHandle db;
    if (!db.open(path, SQLITE_OPEN_READONLY))
        return fail(db.error());

    QSet<QString> tables;
    sqlite3_stmt* stmt = nullptr;
    // Opening does not read the content, so a text file with a database's name gets this far and
    // fails here, when SQLite first has to read the schema.
    if (sqlite3_prepare_v2(db.get(), "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &stmt,
                           nullptr) != SQLITE_OK)
        return fail(QStringLiteral("not a database file"));
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        tables.insert(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))).toLower());
    sqlite3_finalize(stmt);
    // The loop also ends on a read error. Without this check a damaged file would be reported as
    // lacking a table.
    if (rc != SQLITE_DONE)
        return fail(QStringLiteral("not a database file"));

    for (const TableDef& table : layout.tables) {
        if (!tables.contains(table.name.toLower()))
            return fail(QStringLiteral("the table %1 is missing").arg(table.name));
        const QSet<QString> columns = columnsOf(db.get(), table.name);
        for (const ColumnDef& column : table.columns) {
            if (!columns.contains(column.name.toLower()))
                return fail(QStringLiteral("the column %1 of %2 is missing").arg(column.name, table.name));
        }
    }
    return true;
}

bool copyDatabaseFile(const QString& source, const QString& target, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QString staging = stagingPathFor(target);
    // Opening with the create flag would reuse a staging file left by an earlier run, so it is
    // removed first.
    QFile::remove(staging);

    {
        SqliteHandle from;
        if (!QFileInfo(source).isFile() || !from.open(source, SQLITE_OPEN_READONLY))
            return fail(QStringLiteral("the file cannot be read"));
        SqliteHandle to;
        if (!to.open(staging, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
            // The message belongs to the connection, so it is copied before the connection goes
            // away. The same holds after a failed backup start below.
            const QString why = to.error();
            QFile::remove(staging);
            return fail(why);
        }
        sqlite3_backup* backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
        if (!backup) {
            const QString why = to.error();
            to.close();
            QFile::remove(staging);
            return fail(why);
        }
        // -1 copies all pages in one step, so no change by another connection can fall between two
        // parts of the copy. Finish must run even after a failed step, as it frees the backup
        // object.
        const int step = sqlite3_backup_step(backup, -1);
        const int finish = sqlite3_backup_finish(backup);
        if (step != SQLITE_DONE || finish != SQLITE_OK) {
            // The step's code goes first because finish can return SQLITE_OK after a step that
            // only found the database busy.
            const QString why = QString::fromUtf8(sqlite3_errstr(step != SQLITE_DONE ? step : finish));
            to.close();
            QFile::remove(staging);
            return fail(why);
        }
        // The copy must be closed before it is flushed and renamed; Windows does not rename a file
        // that SQLite still holds open. The enclosing block ends the source connection here too.
        if (!to.close()) {
            QFile::remove(staging);
            return fail(QStringLiteral("the copy could not be closed"));
        }
    }
    // Nothing takes the place of the target before it is wholly on the disk.
    if (!flushFile(staging)) {
        const QString why = systemError("flushing the copy");
        QFile::remove(staging);
        return fail(why);
    }
    if (!renameOver(staging, target)) {
        const QString why = systemError("replacing the file");
        QFile::remove(staging);
        return fail(why);
    }
    flushFolder(folderOf(target));
    return true;
}

SwapRecovery mendInterruptedCopy(const QString& folder, QString* reason)
{
    return finishInterruptedSwap(folder, backedUpFileNames(), reason);
}

BackupOutcome backupDatabases(const QString& programFolder, const QString& destination,
                              const SwapStepHook& afterRename)
{
    BackupOutcome outcome;
    const QDir from(programFolder);
    const QDir to(destination);
    // Adds a name and a reason together, which keeps both lists the same length. It appends, so
    // failures noted earlier stay in the outcome.
    auto failAll = [&outcome](const QStringList& names, const QString& why) {
        for (const QString& name : names) {
            outcome.failed << name;
            outcome.reasons << why;
        }
        return outcome;
    };
    // A backup that a crash stopped half-way is ended first, so the files
    // this one leaves alone belong to the same set as before.
    QString why;
    if (mendInterruptedCopy(destination, &why) == SwapRecovery::Failed)
        return failAll(backedUpFileNames(), why);

    QStringList staged;
    for (const QString& name : backedUpFileNames()) {
        // The target passed here is itself a staging name, so copyDatabaseFile works under a
        // second staging name derived from it, and the real backup file is not touched. One
        // failure does not stop the loop: with offlinedata.mdb missing, the other two are still
        // replaced, yet succeeded() is false.
        if (copyDatabaseFile(from.filePath(name), stagingPathFor(to.filePath(name)), &why)) {
            staged << name;
        } else {
            outcome.failed << name;
            outcome.reasons << why;
        }
    }
    if (staged.isEmpty())
        return outcome;
    const SwapOutcome swapped = swapInStagedFiles(destination, staged, afterRename);
    // No staged file counts as copied when the swap fails. If lodge.dll had failed earlier and two
    // files were staged, all three are now listed as failed.
    if (!swapped.succeeded)
        return failAll(staged, swapped.reason);
    outcome.copied = staged;
    return outcome;
}

RestoreOutcome restoreDatabases(const QString& programFolder, const QString& source,
                                const std::function<void()>& releaseOthers, const SwapStepHook& afterRename)
{
    RestoreOutcome outcome;
    const QDir live(programFolder);
    const QDir from(source);
    auto fail = [&outcome](const QString& file, const QString& why) {
        outcome.failedFile = file;
        outcome.reason = why;
        return outcome;
    };

    QString why;
    // The source is mended before it is read, since a backup cut short there could otherwise
    // supply files from two different sets.
    if (mendInterruptedCopy(source, &why) == SwapRecovery::Failed)
        return fail({}, why);

    QStringList names;
    for (const DatabaseId id : backedUpDatabases()) {
        const DatabaseFileDef& def = databaseFile(id);
        const QString sourcePath = from.filePath(def.fileName);
        // Only absence is tolerated. An offlinedata.mdb that is present but fails the layout check
        // stops the restore like the other files.
        if (id == DatabaseId::Offlinedata && !QFileInfo::exists(sourcePath))
            continue; // the live off-line queue stays as it is
        if (!isDatabaseOfLayout(sourcePath, def, &why))
            return fail(def.fileName, QStringLiteral("not a database file of this system (%1)").arg(why));
        names << def.fileName;
    }

    // Copies first, beside the live files: nothing live is touched yet.
    for (const QString& name : std::as_const(names)) {
        // copyDatabaseFile renames its own staging file into place; here the
        // staging name is the target, and it stays until the swap below.
        if (!copyDatabaseFile(from.filePath(name), stagingPathFor(live.filePath(name)), &why)) {
            // Runs over all names, including those not staged yet; removing a file that does not
            // exist does no harm.
            for (const QString& staged : std::as_const(names))
                QFile::remove(stagingPathFor(live.filePath(staged)));
            return fail(name, why);
        }
    }

    // Runs after all checks and copies, so a restore refused earlier has not disturbed a single
    // connection.
    if (releaseOthers)
        releaseOthers();
    // Query objects and connection copies made from the shared connections must be gone by now, as
    // their connections are removed here.
    CloseDatabases();
    const SwapOutcome swapped = swapInStagedFiles(programFolder, names, afterRename);
    // Runs whether or not the swap succeeded, so that the program has its connections back either
    // way.
    OpenDatabases(programFolder);
    // Each file is asked for separately because opening stops at the first failure: if svrchk.mdb
    // fails, winsyst.dll and offlinedata.mdb are listed as well.
    for (const DatabaseFileDef& def : databaseFiles()) {
        if (!isOpen(def.id))
            outcome.unopened << def.fileName;
    }
    if (!swapped.succeeded)
        return fail(swapped.failedFile, swapped.reason);
    outcome.restored = names;
    // Success means the files were replaced. It can go together with a filled unopened list, so
    // callers must look at both.
    outcome.succeeded = true;
    return outcome;
}

} // namespace stayvex::data

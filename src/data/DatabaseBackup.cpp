#include "data/DatabaseBackup.h"

#include "core/PrivateFiles.h"
#include "data/Databases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace stayvex::data {

namespace {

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
        const int rc = sqlite3_open_v2(name.constData(), &m_db, flags, nullptr);
        if (rc == SQLITE_OK)
            sqlite3_busy_timeout(m_db, 5000);
        return rc == SQLITE_OK;
    }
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
        return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
    }

private:
    sqlite3* m_db = nullptr;
};

QString systemError(const char* what)
{
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}

bool fsyncPath(const QString& path, bool directory)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), directory ? O_RDONLY | O_DIRECTORY : O_RDWR);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool renameOver(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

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
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        return names;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        names.insert(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))).toLower());
    sqlite3_finalize(stmt);
    return names;
}

} // namespace

const std::vector<DatabaseId>& backedUpDatabases()
{
    static const std::vector<DatabaseId> ids{DatabaseId::Lodge, DatabaseId::Winsyst, DatabaseId::Offlinedata};
    return ids;
}

QString stagingPathFor(const QString& path)
{
    return path + QStringLiteral(".copying");
}

QString previousPathFor(const QString& path)
{
    return path + QStringLiteral(".previous");
}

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
    if (sqlite3_prepare_v2(db.get(), "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &stmt,
                           nullptr) != SQLITE_OK)
        return fail(QStringLiteral("not a database file"));
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        tables.insert(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))).toLower());
    sqlite3_finalize(stmt);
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
    QFile::remove(staging);

    {
        SqliteHandle from;
        if (!QFileInfo(source).isFile() || !from.open(source, SQLITE_OPEN_READONLY))
            return fail(QStringLiteral("the file cannot be read"));
        SqliteHandle to;
        createPrivateFile(staging); // SQLite keeps the file's mode
        if (!to.open(staging, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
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
        const int step = sqlite3_backup_step(backup, -1);
        const int finish = sqlite3_backup_finish(backup);
        if (step != SQLITE_DONE || finish != SQLITE_OK) {
            const QString why = QString::fromUtf8(sqlite3_errstr(step != SQLITE_DONE ? step : finish));
            to.close();
            QFile::remove(staging);
            return fail(why);
        }
        if (!to.close()) {
            QFile::remove(staging);
            return fail(QStringLiteral("the copy could not be closed"));
        }
    }
    // Nothing takes the place of the target before it is wholly on the disk.
    if (!fsyncPath(staging, false)) {
        const QString why = systemError("flushing the copy");
        QFile::remove(staging);
        return fail(why);
    }
    if (!renameOver(staging, target)) {
        const QString why = systemError("replacing the file");
        QFile::remove(staging);
        return fail(why);
    }
    fsyncPath(folderOf(target), true);
    return true;
}

BackupOutcome backupDatabases(const QString& programFolder, const QString& destination)
{
    BackupOutcome outcome;
    const QDir from(programFolder);
    const QDir to(destination);
    makePrivateFolder(destination);
    // Every file is first copied beside its target; the targets are replaced
    // only when all of them are there, so a failed backup leaves the folder
    // with the files of the previous backup, never with a mixed set that a
    // restore would take for one backup.
    QStringList staged;
    for (const DatabaseId id : backedUpDatabases()) {
        const QString name = databaseFile(id).fileName;
        QString why;
        if (copyDatabaseFile(from.filePath(name), stagingPathFor(to.filePath(name)), &why)) {
            staged << name;
        } else {
            outcome.failed << name;
            outcome.reasons << why;
        }
    }
    if (!outcome.failed.isEmpty()) {
        for (const QString& name : std::as_const(staged))
            QFile::remove(stagingPathFor(to.filePath(name)));
        return outcome;
    }
    for (const QString& name : std::as_const(staged)) {
        if (renameOver(stagingPathFor(to.filePath(name)), to.filePath(name))) {
            outcome.copied << name;
        } else {
            outcome.failed << name;
            outcome.reasons << systemError("replacing the file");
            QFile::remove(stagingPathFor(to.filePath(name)));
        }
    }
    fsyncPath(destination, true);
    return outcome;
}

namespace {

// Keeps the live file under its previous name while it is replaced. A hard
// link keeps the live name in place the whole time; where links are not
// possible, a plain copy does (the connections are closed by now).
bool keepPrevious(const QString& live, QString* error)
{
    const QString previous = previousPathFor(live);
    QFile::remove(previous);
    if (::link(QFile::encodeName(live).constData(), QFile::encodeName(previous).constData()) == 0)
        return true;
    if (QFile::copy(live, previous) && fsyncPath(previous, false))
        return true;
    if (error)
        *error = QStringLiteral("the live file could not be kept aside");
    return false;
}

} // namespace

RestoreOutcome restoreDatabases(const QString& programFolder, const QString& source,
                                const std::function<void()>& releaseOthers)
{
    RestoreOutcome outcome;
    const QDir live(programFolder);
    const QDir from(source);

    struct Step
    {
        QString name;
        QString livePath;
        QString sourcePath;
        bool hadLive = false;
        bool replaced = false;
    };
    std::vector<Step> steps;
    for (const DatabaseId id : backedUpDatabases()) {
        const DatabaseFileDef& def = databaseFile(id);
        const QString sourcePath = from.filePath(def.fileName);
        if (id == DatabaseId::Offlinedata && !QFileInfo::exists(sourcePath))
            continue; // the live off-line queue stays as it is
        steps.push_back({def.fileName, live.filePath(def.fileName), sourcePath});
        QString why;
        if (!isDatabaseOfLayout(sourcePath, def, &why)) {
            outcome.failedFile = def.fileName;
            outcome.reason = QStringLiteral("not a database file of this system (%1)").arg(why);
            return outcome;
        }
    }

    auto dropStaging = [&steps] {
        for (const Step& s : steps)
            QFile::remove(stagingPathFor(s.livePath));
    };
    auto dropPrevious = [&steps] {
        for (const Step& s : steps)
            QFile::remove(previousPathFor(s.livePath));
    };

    // Copies first, beside the live files: nothing live is touched yet.
    for (const Step& s : steps) {
        const QString staging = stagingPathFor(s.livePath);
        QString why;
        // copyDatabaseFile renames its own staging file into place; here the
        // staging name is the target, and it stays until the swap below.
        if (!copyDatabaseFile(s.sourcePath, staging, &why)) {
            dropStaging();
            outcome.failedFile = s.name;
            outcome.reason = why;
            return outcome;
        }
    }

    if (releaseOthers)
        releaseOthers();
    CloseDatabases();

    auto rollBack = [&] {
        CloseDatabases();
        for (Step& s : steps) {
            const QString previous = previousPathFor(s.livePath);
            if (s.replaced && s.hadLive) {
                // Should the old file not go back, its kept name is the only
                // copy left of it: it stays for the operator to find.
                if (!renameOver(previous, s.livePath))
                    continue;
            } else if (s.replaced) {
                QFile::remove(s.livePath); // there was no such file before
            } else {
                QFile::remove(previous); // a second name of the untouched live file
            }
            s.replaced = false;
        }
        fsyncPath(programFolder, true);
        dropStaging();
        OpenDatabases(programFolder);
    };

    for (Step& s : steps) {
        QString why;
        s.hadLive = QFileInfo::exists(s.livePath);
        if (s.hadLive && !keepPrevious(s.livePath, &why)) {
            rollBack();
            outcome.failedFile = s.name;
            outcome.reason = why;
            return outcome;
        }
        if (!renameOver(stagingPathFor(s.livePath), s.livePath)) {
            outcome.failedFile = s.name;
            outcome.reason = systemError("replacing the file");
            rollBack();
            return outcome;
        }
        s.replaced = true;
    }
    fsyncPath(programFolder, true);

    const OpenOutcome reopened = OpenDatabases(programFolder);
    if (!reopened.allOpen) {
        outcome.failedFile = reopened.failedFile;
        outcome.reason = QStringLiteral("the restored file could not be opened");
        rollBack();
        return outcome;
    }
    dropPrevious();
    for (const Step& s : steps)
        outcome.restored << s.name;
    outcome.succeeded = true;
    return outcome;
}

} // namespace stayvex::data

#include "data/CarryOver.h"

#include "data/Databases.h"
#include "data/Installation.h"
#include "data/OldDatabase.h"
#include "data/OldRowCopy.h"
#include "data/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUuid>

namespace stayvex::data {

namespace {

// Ignores case and returns the first match, so of two old columns with the same name only the
// first is ever carried.
int indexOf(const QStringList& names, const QString& name)
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

CarryOverOutcome refusal(const QString& error, OldFileFailure readFailure = OldFileFailure::None)
{
    CarryOverOutcome o;
    o.error = error;
    o.readFailure = readFailure;
    return o;
}

// A table of an old file as read, and where its columns go in the layout.
struct ReadTable
{
    QString file; // the name of its file in the layout
    const TableDef* table;
    OldTable source;
    QList<int> positions;
};

// Reads one old file's tables of the layout. What was read is held until the
// new files are written: it takes its cost from budget, what is left of the
// memory that all four reads may hold.
bool readOldFile(const QString& path, const DatabaseFileDef& layout, const OldFileLimits& limits,
                 qint64& budget, QList<ReadTable>& read, CarryOverOutcome& outcome)
{
    QStringList wanted;
    for (const TableDef& table : layout.tables)
        wanted << table.name;
    OldDatabase old(path, wanted, limits);
    old.limitHeldBytes(budget);
    if (!old.read()) {
        outcome.error = old.error();
        outcome.readFailure = old.failure();
        return false;
    }
    budget -= old.heldBytes();
    const QStringList present = old.tables();
    for (const QString& name : present) {
        if (!layout.table(name))
            outcome.notCarried << QStringLiteral("%1: %2").arg(layout.fileName, name);
    }
    for (const TableDef& table : layout.tables) {
        CarriedTable carried{layout.fileName, table.name, 0, indexOf(present, table.name) >= 0, {}};
        if (carried.inOldFile) {
            std::optional<OldTable> source = old.readTable(table.name);
            if (!source) {
                outcome.error = QStringLiteral("%1: %2").arg(path, old.error());
                return false;
            }
            const QList<int> positions = carriedPositions(table.columnNames(), source->columns);
            for (qsizetype i = 0; i < source->columns.size(); ++i) {
                if (!positions.contains(static_cast<int>(i)))
                    carried.droppedColumns << source->columns.at(i);
            }
            carried.rows = static_cast<int>(source->rows.size());
            read.append(ReadTable{layout.fileName, &table, std::move(*source), positions});
        }
        outcome.tables.append(carried);
    }
    return true;
}

// Writes the rows read into one new file, all or none.
bool fillNewFile(const QString& path, const DatabaseFileDef& layout, const QList<ReadTable>& read,
                 const QLocale& regional, QString* error)
{
    const QString name = QStringLiteral("carry-over-") + QUuid::createUuid().toString(QUuid::Id128);
    if (!openDatabaseFile(path, name, layout)) {
        *error = QStringLiteral("%1 cannot be opened").arg(path);
        return false;
    }
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::database(name);
        ok = db.transaction();
        for (const ReadTable& t : read) {
            if (ok && t.file == layout.fileName)
                ok = appendOldRows(db, *t.table, t.source, t.positions, regional, error);
        }
        ok = ok && db.commit();
        if (!ok) {
            if (error->isEmpty())
                *error = db.lastError().text();
            db.rollback();
        }
    }
    closeConnection(name);
    return ok;
}

} // namespace

// Names are matched first over the whole layout, and only the gaps are then filled by position.
// With layout A, B, C and old columns A, X, C the names give 0, -1, 2; X is no layout name, so B
// takes position 1. With old columns C, A the names give 1, -1, 0, and B stays -1 because position
// 1 holds A.
QList<int> carriedPositions(const QStringList& layoutColumns, const QStringList& oldColumns)
{
    QList<int> positions;
    for (const QString& name : layoutColumns)
        positions << indexOf(oldColumns, name);
    for (qsizetype c = 0; c < positions.size(); ++c) {
        if (positions.at(c) >= 0 || c >= oldColumns.size())
            continue;
        const QString& oldName = oldColumns.at(c);
        if (indexOf(layoutColumns, oldName) < 0 && !positions.contains(static_cast<int>(c)))
            positions[c] = static_cast<int>(c);
    }
    return positions;
}

CarryOverOutcome carryOver(const QString& oldFolder, const QString& newFolder, const OldFileLimits& limits,
                           const QLocale& regional)
{
    const QDir from(oldFolder);
    const QDir to(newFolder);
    if (QFileInfo(oldFolder).canonicalFilePath() == QFileInfo(newFolder).canonicalFilePath())
        return refusal(
            QStringLiteral("the new installation must go into another folder than the existing one"));
    for (const DatabaseFileDef& file : databaseFiles()) {
        if (QFile::exists(to.filePath(file.fileName)))
            return refusal(QStringLiteral("%1 already exists: an installation is never overwritten")
                               .arg(to.filePath(file.fileName)));
        if (!QFileInfo(from.filePath(file.fileName)).isFile())
            return refusal(QStringLiteral("%1 does not exist").arg(from.filePath(file.fileName)));
    }

    CarryOverOutcome outcome;
    qint64 budget = static_cast<qint64>(limits.megabytes) << 20;
    QList<ReadTable> read;
    for (const DatabaseFileDef& file : databaseFiles()) {
        if (!readOldFile(from.filePath(file.fileName), file, limits, budget, read, outcome))
            return refusal(outcome.error, outcome.readFailure);
    }
    if (!createInstallation(newFolder, {}, &outcome.error))
        return refusal(outcome.error);
    for (const DatabaseFileDef& file : databaseFiles()) {
        const QString path = to.filePath(file.fileName);
        QString error;
        if (!fillNewFile(path, file, read, regional, &error)) {
            for (const DatabaseFileDef& created : databaseFiles())
                QFile::remove(to.filePath(created.fileName));
            return refusal(QStringLiteral("%1: %2").arg(from.filePath(file.fileName), error));
        }
    }
    outcome.ok = true;
    return outcome;
}

} // namespace stayvex::data

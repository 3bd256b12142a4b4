/*
 * Reads the old database files completely into memory and only then creates the new installation
 * from the collected rows. carryOver checks both folders first, then has readOldFile go through
 * one file after another; all of them add to the same InstalledRows and the same outcome. Because
 * createInstallation comes last, an unreadable fourth file still leaves the new folder untouched.
 */
#include "data/CarryOver.h"

#include "data/Installation.h"
#include "data/OldDatabase.h"
#include "data/Schema.h"
#include "data/StoredOldValue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

// Starts from a fresh outcome, so a refused carry-over reports its error and no tables, even if
// some files had already been read.
CarryOverOutcome refusal(const QString& error)
{
    CarryOverOutcome o;
    o.error = error;
    return o;
}

// Reads one old file's tables of the layout into the rows to install.
bool readOldFile(const QString& path, const DatabaseFileDef& layout, const OldFileLimits& limits,
                 InstalledRows& rows, CarryOverOutcome& outcome)
{
    QStringList wanted;
    for (const TableDef& table : layout.tables)
        wanted << table.name;
    OldDatabase old(path, wanted, limits);
    if (!old.read()) {
        outcome.error = old.error();
        return false;
    }
    const QStringList present = old.tables();
    for (const QString& name : present) {
        if (!layout.table(name))
            outcome.notCarried << QStringLiteral("%1: %2").arg(layout.fileName, name);
    }
    // Goes by the layout, not by the old file: a table the old file lacks still gets its entry,
    // with inOldFile false and no rows.
    for (const TableDef& table : layout.tables) {
        CarriedTable carried{layout.fileName, table.name, 0, indexOf(present, table.name) >= 0, {}};
        if (carried.inOldFile) {
            const std::optional<OldTable> source = old.readTable(table.name);
            if (!source) {
                outcome.error = QStringLiteral("%1: %2").arg(path, old.error());
                return false;
            }
            const QList<int> positions = carriedPositions(table.columnNames(), source->columns);
            // Old columns that no layout column draws from are reported by name, so the loss of
            // their values is visible to the caller.
            for (qsizetype i = 0; i < source->columns.size(); ++i) {
                if (!positions.contains(static_cast<int>(i)))
                    carried.droppedColumns << source->columns.at(i);
            }
            for (const QVariantList& oldRow : source->rows) {
                QVariantMap row;
                for (qsizetype c = 0; c < positions.size(); ++c) {
                    // Index c means the same column in positions and in table.columns, so
                    // columnNames() must keep the order of columns. A layout column with position
                    // -1 gets no key in the row at all, rather than an empty value.
                    if (positions.at(c) >= 0)
                        row.insert(table.columns[c].name,
                                   storedValue(oldRow.value(positions.at(c)), table.columns[c]));
                }
                rows.add(table.name, row);
            }
            carried.rows = static_cast<int>(source->rows.size());
        }
        outcome.tables.append(carried);
    }
    return true;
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

CarryOverOutcome carryOver(const QString& oldFolder, const QString& newFolder, const OldFileLimits& limits)
{
    const QDir from(oldFolder);
    const QDir to(newFolder);
    // Canonical paths resolve links and relative parts, so two spellings of one folder count as
    // the same. A new folder that does not exist yet gives an empty path, which differs from that
    // of an existing old folder.
    if (QFileInfo(oldFolder).canonicalFilePath() == QFileInfo(newFolder).canonicalFilePath())
        return refusal(
            QStringLiteral("the new installation must go into another folder than the existing one"));
    // All files are checked on both sides before the first is read, so a simple mistake in the
    // folders is reported without the long reading.
    for (const DatabaseFileDef& file : databaseFiles()) {
        if (QFile::exists(to.filePath(file.fileName)))
            return refusal(QStringLiteral("%1 already exists: an installation is never overwritten")
                               .arg(to.filePath(file.fileName)));
        if (!QFileInfo(from.filePath(file.fileName)).isFile())
            return refusal(QStringLiteral("%1 does not exist").arg(from.filePath(file.fileName)));
    }

    CarryOverOutcome outcome;
    InstalledRows rows;
    for (const DatabaseFileDef& file : databaseFiles()) {
        if (!readOldFile(from.filePath(file.fileName), file, limits, rows, outcome))
            return refusal(outcome.error);
    }
    if (!createInstallation(newFolder, rows, &outcome.error)) {
        // Nothing was installed, so the tables read so far must not appear as carried.
        outcome.tables.clear();
        return outcome;
    }
    outcome.ok = true;
    return outcome;
}

} // namespace stayvex::data

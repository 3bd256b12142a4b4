#include "data/OldGuestTransfer.h"

#include "data/Databases.h"
#include "data/OldDatabase.h"
#include "data/OldRowCopy.h"

#include <QFile>
#include <QSqlError>

namespace stayvex::data {

namespace {

// The columns copied, by position in both tables: name to company.
constexpr int kFirstCopied = 1;
// Thirteen columns, 1 to 13; position 0 is not copied, so the database fills that column in the
// new row.
constexpr int kLastCopied = 13;

GuestTransferOutcome failure(const QString& error, OldFileFailure readFailure = OldFileFailure::None)
{
    GuestTransferOutcome o;
    o.error = error;
    o.readFailure = readFailure;
    return o;
}

// The old rows, once the read has ended.
std::optional<OldTable> oldGuests(OldDatabase& old, QString* error)
{
    if (!old.isOpen()) {
        *error = old.error();
        return std::nullopt;
    }
    std::optional<OldTable> table = old.readTable(QStringLiteral("info"));
    if (!table) {
        *error = old.error();
        return std::nullopt;
    }
    // Position 13 must exist, so 13 columns are too few and 14 enough; further ones are ignored.
    if (table->columns.size() <= kLastCopied) {
        *error = QStringLiteral("the old table info has %1 columns, not the %2 of a guest store")
                     .arg(table->columns.size())
                     .arg(kLastCopied + 1);
        return std::nullopt;
    }
    return table;
}

GuestTransferOutcome copyOldGuests(OldDatabase& read, const QString& oldFile, const QLocale& regional)
{
    QString error;
    const std::optional<OldTable> old = oldGuests(read, &error);
    if (!old)
        return failure(error, read.failure());
    const TableDef& info = *databaseFile(DatabaseId::Winsyst).table(QStringLiteral("info"));
    QList<int> positions(qsizetype(info.columns.size()), -1);
    for (int i = kFirstCopied; i <= kLastCopied; ++i)
        positions[i] = i;

    QSqlDatabase db = connection(DatabaseId::Winsyst);
    if (!db.isValid() || !db.isOpen())
        return failure(QStringLiteral("database connection is not open"));
    if (!db.transaction())
        return failure(db.lastError().text());
    if (!appendOldRows(db, info, *old, positions, regional, &error)) {
        db.rollback();
        return failure(QStringLiteral("%1: %2").arg(oldFile, error));
    }

    // Once committed, the rows must never be copied again: the old file is
    // out of the way before the commit and comes back if the commit fails.
    const QString aside = oldFile + QStringLiteral(".transferred");
    QFile::remove(aside);
    if (!QFile::rename(oldFile, aside)) {
        db.rollback();
        return failure(QStringLiteral("%1 cannot be moved aside").arg(oldFile));
    }
    if (!db.commit()) {
        const QString reason = db.lastError().text();
        db.rollback();
        QFile::rename(aside, oldFile);
        return failure(reason);
    }
    QFile::remove(aside);

    GuestTransferOutcome done;
    done.ok = true;
    done.rows = static_cast<int>(old->rows.size());
    return done;
}

} // namespace

OldGuestTransfer::OldGuestTransfer(const QString& oldFile, const OldFileLimits& limits, QObject* parent)
    : QObject(parent), m_oldFile(oldFile), m_old(oldFile, {QStringLiteral("info")}, limits)
{
    connect(&m_old, &OldDatabase::finished, this, [this] {
        m_outcome = copyOldGuests(m_old, m_oldFile, QLocale());
        emit finished();
    });
}

void OldGuestTransfer::start()
{
    m_old.start();
}

} // namespace stayvex::data

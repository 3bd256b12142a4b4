#include "data/FileSwap.h"

#include "data/DurableFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <vector>

namespace stayvex::data {

namespace {

// The journal's first line tells which way the swap was going; each further
// line names one file and whether it had a file to replace.
const QByteArray kForward = "forward";
const QByteArray kUndo = "undo";

struct Entry
{
    QString name;
    bool hadLive = false;
};

struct Journal
{
    bool undo = false;
    std::vector<Entry> entries;
};

QByteArray encode(const Journal& journal)
{
    QByteArray out = (journal.undo ? kUndo : kForward) + '\n';
    for (const Entry& e : journal.entries)
        out += e.name.toUtf8() + '\t' + (e.hadLive ? '1' : '0') + '\n';
    return out;
}

// A plain file name of the folder: nothing the journal names may reach out of it.
bool isPlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

bool decode(const QByteArray& text, Journal* journal)
{
    const QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || (lines.first() != kForward && lines.first() != kUndo))
        return false;
    journal->undo = lines.first() == kUndo;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines.at(i).isEmpty())
            continue;
        const QList<QByteArray> fields = lines.at(i).split('\t');
        const QString name = QString::fromUtf8(fields.first());
        if (fields.size() != 2 || !isPlainName(name) || (fields.at(1) != "0" && fields.at(1) != "1"))
            return false;
        journal->entries.push_back({name, fields.at(1) == "1"});
    }
    return true;
}

// Keeps the file under its second name while it is replaced. A hard link
// keeps the file's own name in place the whole time; where links are not
// possible (some removable drives), a copy does.
bool keepPrevious(const QString& path)
{
    const QString previous = previousPathFor(path);
    QFile::remove(previous);
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(previous).constData()) == 0)
        return true;
    return QFile::copy(path, previous) && flushFile(previous);
}

// Puts the kept files back over the files of the set; true when every file
// is back as it was.
bool putBack(const QDir& dir, const Journal& journal, QString* reason)
{
    bool whole = true;
    for (const Entry& e : journal.entries) {
        const QString path = dir.filePath(e.name);
        const QString previous = previousPathFor(path);
        if (QFileInfo::exists(previous)) {
            if (!renameOver(previous, path)) {
                // The kept name may be the only copy left of the old file: it
                // stays, and so does the journal, for the next run to retry.
                whole = false;
                if (reason)
                    *reason = systemError("putting a file back");
            } else {
                // A file never replaced still shares its data with its kept
                // name, and renaming one link over another leaves both.
                QFile::remove(previous);
            }
        } else if (!e.hadLive) {
            QFile::remove(path); // there was no such file before
        }
        QFile::remove(stagingPathFor(path));
    }
    flushFolder(dir.absolutePath());
    return whole;
}

bool carryThrough(const QDir& dir, const Journal& journal, QString* reason)
{
    for (const Entry& e : journal.entries) {
        const QString path = dir.filePath(e.name);
        // A staged copy still there was not renamed yet; one that is gone is
        // in place already.
        if (QFileInfo::exists(stagingPathFor(path)) && !renameOver(stagingPathFor(path), path)) {
            if (reason)
                *reason = systemError("replacing a file");
            return false;
        }
    }
    return flushFolder(dir.absolutePath());
}

void removeCopies(const QDir& dir, const QStringList& names)
{
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        QFile::remove(stagingPathFor(path));
        QFile::remove(stagingPathFor(stagingPathFor(path))); // a staged copy cut short while written
        QFile::remove(previousPathFor(path));
    }
}

QStringList namesOf(const Journal& journal)
{
    QStringList names;
    for (const Entry& e : journal.entries)
        names << e.name;
    return names;
}

} // namespace

QString stagingPathFor(const QString& path)
{
    return path + QStringLiteral(".copying");
}

QString previousPathFor(const QString& path)
{
    return path + QStringLiteral(".previous");
}

QString swapJournalPath(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("files.swapping"));
}

SwapOutcome swapInStagedFiles(const QString& folder, const QStringList& names,
                              const SwapStepHook& afterRename)
{
    SwapOutcome outcome;
    const QDir dir(folder);
    const QString journalPath = swapJournalPath(folder);
    Journal journal;
    auto fail = [&](const QString& name, const QString& why) {
        outcome.failedFile = name;
        outcome.reason = why;
        QFile::remove(journalPath); // nothing was renamed yet
        removeCopies(dir, names);
        return outcome;
    };

    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        const bool hadLive = QFileInfo::exists(path);
        if (hadLive && !keepPrevious(path))
            return fail(name, QStringLiteral("the file in place could not be kept aside"));
        journal.entries.push_back({name, hadLive});
    }
    // From the journal on, a run that stops here is ended by the next start.
    if (!flushFolder(folder) || !writeFileDurably(journalPath, encode(journal)))
        return fail({}, systemError("recording the swap"));

    for (const Entry& e : journal.entries) {
        const QString path = dir.filePath(e.name);
        if (!renameOver(stagingPathFor(path), path)) {
            outcome.failedFile = e.name;
            outcome.reason = systemError("replacing the file");
            journal.undo = true;
            writeFileDurably(journalPath, encode(journal));
            if (putBack(dir, journal, nullptr))
                QFile::remove(journalPath);
            flushFolder(folder);
            return outcome;
        }
        if (afterRename)
            afterRename(e.name);
    }
    flushFolder(folder);
    // The swap is done once the journal is gone; the kept files are then spare.
    QFile::remove(journalPath);
    flushFolder(folder);
    removeCopies(dir, names);
    outcome.succeeded = true;
    return outcome;
}

SwapRecovery finishInterruptedSwap(const QString& folder, const QStringList& names, QString* reason)
{
    const QDir dir(folder);
    const QString journalPath = swapJournalPath(folder);
    QFile file(journalPath);
    if (!file.exists()) {
        // Copies from a run that stopped before its swap began, or after it
        // ended: the files in place are one set either way.
        removeCopies(dir, names);
        return SwapRecovery::NothingToDo;
    }
    Journal journal;
    if (!file.open(QIODevice::ReadOnly) || !decode(file.readAll(), &journal)) {
        if (reason)
            *reason =
                QStringLiteral("the record of an interrupted copy (%1) cannot be read").arg(journalPath);
        return SwapRecovery::Failed;
    }
    file.close();

    if (journal.undo) {
        if (!putBack(dir, journal, reason))
            return SwapRecovery::Failed;
    } else if (!carryThrough(dir, journal, reason)) {
        return SwapRecovery::Failed;
    }
    QFile::remove(journalPath);
    flushFolder(folder);
    removeCopies(dir, namesOf(journal) + names);
    return journal.undo ? SwapRecovery::Undone : SwapRecovery::Finished;
}

} // namespace stayvex::data

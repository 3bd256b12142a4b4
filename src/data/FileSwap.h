#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace stayvex::data {

// Replacing several files of one folder as one set. Each new file is first
// staged beside its target (stagingPathFor), whole and on the disk; the swap
// then keeps every file it replaces under a second name (previousPathFor),
// writes a journal that names the files (swapJournalPath), renames the staged
// files over the targets and removes the journal and the kept files. A swap
// that fails half-way puts the kept files back. A swap that a crash or a kill
// stopped half-way is ended by finishInterruptedSwap, which the program runs
// before it opens or reads the files: the folder then holds either the whole
// new set or the whole old one, never a mixture.

QString stagingPathFor(const QString& path);
QString previousPathFor(const QString& path);
QString swapJournalPath(const QString& folder);

// Runs after each staged file has been renamed over its target, with the
// file's name; tests stop the program there.
using SwapStepHook = std::function<void(const QString& fileName)>;

struct SwapOutcome
{
    bool succeeded = false;
    QString failedFile; // the file the failure concerns, when known
    QString reason;
};

// Renames the staged copies of the named files over the files of the folder
// as one set. The staged copies must be complete and flushed. On failure the
// folder holds its old files again; the staged copies are removed either way.
SwapOutcome swapInStagedFiles(const QString& folder, const QStringList& names,
                              const SwapStepHook& afterRename = {});

enum class SwapRecovery
{
    NothingToDo, // no interrupted swap; stray staged or kept copies removed
    Finished,    // the interrupted swap was carried through: the new set is in place
    Undone,      // the interrupted undo was carried through: the old set is back
    Failed,      // the journal stays, to be tried again; reason says why
};

// Ends a swap of the folder that an earlier run left unfinished, and removes
// the staged and kept copies of the named files that such a run left behind.
SwapRecovery finishInterruptedSwap(const QString& folder, const QStringList& names,
                                   QString* reason = nullptr);

} // namespace stayvex::data

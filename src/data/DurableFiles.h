#pragma once

#include <QString>

namespace stayvex::data {

// Small file operations that say when their result is on the disk, for the
// copies and swaps of the database files.

// Flushes a file, or a folder's entries (a rename or a new name in it), to
// the disk. False when that failed.
bool flushFile(const QString& path);
bool flushFolder(const QString& path);

// Renames in one step, replacing a file of the new name.
bool renameOver(const QString& from, const QString& to);

// Writes the bytes to the file as one step: a reader finds the old content or
// the whole new one, never a part, also after a crash.
bool writeFileDurably(const QString& path, const QByteArray& content);

// "what: the system's reason" for the last failed call.
QString systemError(const char* what);

} // namespace stayvex::data

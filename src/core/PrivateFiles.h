#pragma once

#include <QFileDevice>
#include <QString>

namespace stayvex {

// Files that hold guest data or passwords (the databases and their backups,
// photos, scratch files) are for the program's own user alone: the files are
// made 0600 and their folders 0700 before anything is written to them.
inline constexpr QFileDevice::Permissions kPrivateFilePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;
inline constexpr QFileDevice::Permissions kPrivateFolderPermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Makes the folder (with any missing parents) and narrows it to 0700; false
// when it cannot be made. A folder whose mode cannot be changed (not the
// user's own, a file system without modes) is used as it is.
bool makePrivateFolder(const QString& path);

// Creates the file empty and 0600 where none is, or narrows the one there,
// for a writer that keeps the mode of the file it opens (SQLite, which gives
// its journals the mode of their database too). False when it cannot.
bool createPrivateFile(const QString& path);

// Narrows an open file to 0600, for a writer that creates its own file (QFile,
// QSaveFile); called before the first byte is written.
bool keepPrivate(QFileDevice& file);

} // namespace stayvex

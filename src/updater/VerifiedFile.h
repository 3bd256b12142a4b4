#pragma once

#include <QString>

#include <sys/stat.h>

namespace stayvex {

// Keeps a file that has just been verified open for reading, so that it can
// be told at the moment it is started whether its name still leads to that
// very file, unchanged. While it is held the file cannot be deleted and its
// place taken by another with the same inode number.
class VerifiedFile
{
public:
    VerifiedFile() = default;
    ~VerifiedFile();
    VerifiedFile(const VerifiedFile&) = delete;
    VerifiedFile& operator=(const VerifiedFile&) = delete;

    // Takes hold of the verified file open as `fd` (which stays the caller's)
    // and makes it executable by its owner alone. False when that failed.
    bool hold(int fd);
    // True when `path` is the held file itself (not a link to it), a regular
    // file with the size and modification time it had when it was verified.
    bool isAt(const QString& path) const;
    // True when the held file is a program that can be started from `folder`
    // (see isStartableProgram).
    bool isStartable(const QString& folder) const;
    void release();

private:
    int m_fd = -1;
    struct stat m_verified
    {
    };
};

} // namespace stayvex

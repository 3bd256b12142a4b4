#pragma once

#include <QByteArray>
#include <QString>

namespace stayvex {

// Makes `path` a new file that only this user can read and write, open for
// reading and writing. Whatever has the name is removed first (a file, a
// link, a FIFO, an empty folder), then the file is made exclusively: a link
// planted at the name is never followed and nothing planted is ever opened.
// Returns the descriptor, or -1 with errno telling why.
int createPartialFile(const QString& path);

// Writes all of `bytes` at the descriptor's position: 0 when they are all
// written, else the errno of the write that stopped (ENOSPC for a disk that
// filled), never a count that came short without a cause.
int writeWhole(int fd, const QByteArray& bytes);

} // namespace stayvex

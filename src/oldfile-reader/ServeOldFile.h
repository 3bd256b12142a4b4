#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace stayvex::oldfiles {

// Reads the file (a Jet or an SQLite database) and writes its hand-over
// (data/OldFileHandOver.h) piece by piece: the names of its tables and the
// wanted ones that it holds, whole. Returns the reader's exit code: 0 for a
// whole hand-over, handover::kRefusedExit for a refused file.
int serveOldFile(const QString& path, const QStringList& wanted,
                 const std::function<void(const QByteArray&)>& write);

} // namespace stayvex::oldfiles

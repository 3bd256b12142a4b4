#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace stayvex {

struct Services;

// The steps a snapshot of either capture form begins with: the photo folder
// made private, a frame to save, and the guest's photo file named by the
// trimmed key (the name under which check-in looks). Where a step fails the
// operator is told why and no file comes back.
std::optional<QString> snapshotFile(const Services& services, const QImage& frame, const QString& key);

} // namespace stayvex

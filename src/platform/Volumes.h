#pragma once

#include <QList>
#include <QString>

namespace stayvex {

// The mounted volumes of this machine, for choosing where files go.
struct Volume
{
    QString rootPath;    // where it is mounted, e.g. "/" or "/media/usb"
    QString displayName; // what a person calls it
    bool ready = true;   // false for a drive that cannot be read now
};

class Volumes
{
public:
    virtual ~Volumes() = default;
    virtual QList<Volume> mounted() const = 0;
    // The bytes this user may still write on the volume that holds the path
    // (a file or folder, which need not exist yet); 0 when it cannot be told.
    virtual qint64 freeBytes(const QString& path) const = 0;
};

class QtVolumes final : public Volumes
{
public:
    QList<Volume> mounted() const override;
    qint64 freeBytes(const QString& path) const override;
};

} // namespace stayvex

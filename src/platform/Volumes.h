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
};

class QtVolumes final : public Volumes
{
public:
    QList<Volume> mounted() const override;
};

} // namespace stayvex

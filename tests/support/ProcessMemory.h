#pragma once

#include <QByteArray>
#include <QFile>

namespace stayvex::test {

// A figure of this process's memory from /proc/self/status, in kB: "VmRSS"
// what is resident now, "VmHWM" its peak. -1 where it cannot be read.
inline qint64 processMemoryKb(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Starts the peak ("VmHWM") anew from the memory held now; false where the
// system does not let it.
inline bool resetProcessMemoryPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

} // namespace stayvex::test

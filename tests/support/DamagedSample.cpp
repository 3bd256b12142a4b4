/*
 * Makes damaged copies of the Jet sample in memory and, on request, writes them to a file. The
 * sample itself is only read.
 */
#include "support/DamagedSample.h"

#include <QFile>

namespace stayvex::test {

namespace {

QByteArray sample()
{
    QFile f(QStringLiteral(JET_SAMPLE_PATH));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

bool sampleExists()
{
    return QFile::exists(QStringLiteral(JET_SAMPLE_PATH));
}

QByteArray damagedSample(Damage damage)
{
    QByteArray bytes = sample();
    // The offsets below fit one exact file of 27 pages, 110592 bytes. A missing, unreadable or
    // different sample yields an empty array.
    if (bytes.size() != 27 * 4096)
        return {};
    constexpr qsizetype kPage = 4096;
    switch (damage) {
    case Damage::CatalogByte:
        // The row number of the catalog's own page map in its definition.
        bytes[2 * kPage + 55] = static_cast<char>(bytes[2 * kPage + 55] ^ 0xff);
        break;
    case Damage::PropertyBlockCrash:
        bytes[26 * kPage + 3331] = static_cast<char>(48);
        break;
    case Damage::PropertyBlockRunaway:
        bytes[26 * kPage + 2683] = static_cast<char>(132);
        break;
    case Damage::CatalogRowByte:
        bytes[14 * kPage + 2554] = static_cast<char>(170);
        break;
    case Damage::CutShort:
        // Leaves 109973 bytes, so the last page is incomplete.
        bytes.chop(619);
        break;
    }
    return bytes;
}

bool writeDamagedSample(Damage damage, const QString& path)
{
    const QByteArray bytes = damagedSample(damage);
    QFile f(path);
    // The empty check comes first, so no file is created or overwritten when there is no damaged
    // copy to write.
    return !bytes.isEmpty() && f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace stayvex::test

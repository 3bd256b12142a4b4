#pragma once

#include <QByteArray>
#include <QString>

namespace stayvex::test {

// Copies of the Jet sample (JET_SAMPLE_PATH) damaged as a hotel's old files
// are found damaged, made at test time: one byte changed in the catalog's
// table definition (the Jet library crashes in its page-map walk), one in a
// column's property block (it crashes, or it loops without end while its
// memory grows), or the file cut short as an interrupted copy leaves it.
enum class Damage
{
    CatalogByte,
    PropertyBlockCrash,
    PropertyBlockRunaway,
    CutShort,
    CatalogRowByte // the library reads it, printing its findings on the standard output
};

bool sampleExists();
QByteArray damagedSample(Damage damage);
bool writeDamagedSample(Damage damage, const QString& path);

} // namespace stayvex::test

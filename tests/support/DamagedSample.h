#pragma once

#include <QByteArray>
#include <QString>

namespace stayvex::test {

// Copies of the Jet sample (JET_SAMPLE_PATH) damaged as a hotel's old files
// are found damaged, made at test time: one byte changed in the catalog's
// table definition, one in a table's page map, one in a column's property
// block, or the file cut short as an interrupted copy leaves it.
enum class Damage
{
    CatalogByte,
    PageMapByte,
    PropertyByte,
    CutShort
};

bool sampleExists();
QByteArray damagedSample(Damage damage);
bool writeDamagedSample(Damage damage, const QString& path);

} // namespace stayvex::test

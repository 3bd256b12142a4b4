/*
 * Reads cells by row and column name: value() gets the position from column(), and an unknown
 * name, a bad row or a short row gives empty text.
 */
#include "report/ReportData.h"

namespace stayvex::report {

int ReportData::column(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString ReportData::value(int row, const QString& name) const
{
    const int c = column(name);
    if (row < 0 || row >= rows.size() || c < 0)
        return {};
    const QStringList& values = rows.at(row);
    return c < values.size() ? values.at(c) : QString();
}

} // namespace stayvex::report

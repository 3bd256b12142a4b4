#pragma once

#include "report/ReportLayout.h"

#include <QFont>

namespace stayvex::report {

// The machine's font for a design font name: the metric-compatible
// Liberation fonts stand in for the fonts the layouts name (Arial, MS Sans
// Serif, Verdana, Times New Roman, Courier New).
QString machineFamily(const QString& designName);

// The font an item prints in (its own, or the report's where it names none),
// sized in twips (a point is 20 twips) for a painter that measures in twips.
QFont reportFont(const ReportFont& own, const ReportFont& reportDefault);

} // namespace stayvex::report

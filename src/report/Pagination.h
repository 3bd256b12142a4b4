#pragma once

#include "report/ReportLayout.h"

#include <vector>

namespace stayvex::report {

// One section printed on a page: which section of the layout, for which data
// row (detail sections only, else -1), and where its top lies in twips from
// the top of the page's printable area.
struct PlacedBand
{
    int section = -1;
    int row = -1;
    int top = 0;

    friend bool operator==(const PlacedBand&, const PlacedBand&) = default;
};

struct PageBands
{
    std::vector<PlacedBand> bands;
};

// Lays the report out on pages whose printable area is `bodyHeight` twips
// high. The report header opens the first page; every page starts with the
// page header and ends with the page footer, placed at the foot of the area;
// detail sections follow one another, one per row, and a row that would run
// into the page footer starts a new page; the report footer follows the last
// row, on a new page when it does not fit. A page always takes at least one
// row, so a section taller than the page still gets printed (cut) and the
// layout always ends. There is always at least one page.
std::vector<PageBands> paginate(const ReportLayout& layout, int rowCount, int bodyHeight);

} // namespace stayvex::report

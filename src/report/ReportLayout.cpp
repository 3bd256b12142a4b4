/*
 * Finds the first section of a kind; the pointer lasts while sections is unchanged.
 */
#include "report/ReportLayout.h"

namespace stayvex::report {

const ReportSection* ReportLayout::section(SectionKind kind) const
{
    for (const auto& s : sections) {
        if (s.kind == kind)
            return &s;
    }
    return nullptr;
}

} // namespace stayvex::report

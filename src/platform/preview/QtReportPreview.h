#pragma once

#include "platform/ReportPreview.h"

namespace stayvex {

// A modeless print preview dialog with a "Save as PDF" button beside its
// print button.
class QtReportPreview final : public ReportPreview
{
public:
    void show(std::shared_ptr<const PagedDocument> document) override;
};

} // namespace stayvex

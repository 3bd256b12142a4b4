#pragma once

#include <memory>

namespace stayvex {

class PagedDocument;

// The print preview of a report: a window of its own beside the forms, from
// which the operator prints the document or saves it as PDF. It blocks no
// form and belongs to none: closing the form that asked for it leaves it
// open, with its document, until the operator closes it.
class ReportPreview
{
public:
    virtual ~ReportPreview() = default;
    virtual void show(std::shared_ptr<const PagedDocument> document) = 0;
};

} // namespace stayvex

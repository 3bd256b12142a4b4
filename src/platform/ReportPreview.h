#pragma once

#include <memory>

class QWidget;

namespace stayvex {

class PagedDocument;

// The print preview of a report: a window beside the form that does not
// block it, from which the operator prints the document or saves it as PDF.
// The window keeps the document until it is closed.
class ReportPreview
{
public:
    virtual ~ReportPreview() = default;
    virtual void show(std::shared_ptr<const PagedDocument> document, QWidget* parent) = 0;
};

} // namespace stayvex

#pragma once

#include <QPageSize>
#include <QString>

class QPainter;
class QPagedPaintDevice;

namespace stayvex {

// A document laid out in pages, painted one page at a time. The painter given
// to paintPage() measures in twips (1440 to the inch) from the top left corner
// of the paper.
class PagedDocument
{
public:
    static constexpr double kTwipsPerInch = 1440.0;

    virtual ~PagedDocument() = default;

    virtual QString title() const = 0;
    virtual QPageSize pageSize() const = 0;
    virtual int pageCount() const = 0;
    virtual void paintPage(int index, QPainter& painter) const = 0;
};

// Sets a printer or PDF writer to the document's paper, the whole sheet
// being the document's to paint.
void setUpForDocument(const PagedDocument& document, QPagedPaintDevice& device);

// Paints every page of the document on a device that setUpForDocument()
// prepared. False when the device could not be painted on.
bool paintDocument(const PagedDocument& document, QPagedPaintDevice& device);

// Writes the document as a PDF file; false when it could not be written.
bool writePdf(const PagedDocument& document, const QString& path);

} // namespace stayvex

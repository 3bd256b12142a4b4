/*
 * Paints a paged document on a Qt paged device, and writes it as PDF by way of the same painting:
 * the page setup comes first, then one painter covers the whole run.
 */
#include "platform/PagedDocument.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace stayvex {

void setUpForDocument(const PagedDocument& document, QPagedPaintDevice& device)
{
    device.setPageLayout(QPageLayout(document.pageSize(), QPageLayout::Portrait, QMarginsF()));
}

bool paintDocument(const PagedDocument& document, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The paper's size in twips, set against the device's pixels. Letter paper is 8.5 inches or
    // 12,240 twips wide, so a device 10,200 pixels wide gives a scale of 0.83.
    const QSizeF paper = document.pageSize().size(QPageSize::Inch) * PagedDocument::kTwipsPerInch;
    const double sx = device.width() / paper.width();
    const double sy = device.height() / paper.height();
    for (int i = 0; i < document.pageCount(); ++i) {
        if (i > 0 && !device.newPage())
            return false;
        painter.save();
        painter.scale(sx, sy);
        document.paintPage(i, painter);
        painter.restore();
    }
    return painter.end();
}

bool writePdf(const PagedDocument& document, const QString& path)
{
    // The writer lives in a block of its own, so that the file is finished and closed before its
    // size is read.
    bool painted = false;
    {
        QPdfWriter writer(path);
        writer.setTitle(document.title());
        writer.setCreator(QStringLiteral("Stayvex"));
        setUpForDocument(document, writer);
        painted = paintDocument(document, writer);
    }
    return painted && QFile(path).size() > 0;
}

} // namespace stayvex

/*
 * Binds a layout to its data, splits it into pages and draws them in twips. The constructor fixes
 * the margins and the body height and stores the bands that paginate() returns; the page methods
 * then walk those bands, each naming a section by index and a data row. Painting and the text
 * queries both take their texts from itemText(). Page indexes start at 0 and must stay below
 * pageCount().
 */
#include "report/ReportDocument.h"

#include "report/FontMap.h"

#include <QPainter>

#include <cmath>

namespace stayvex::report {

namespace {

// A shape's outline: one pixel of the 96 dpi screen the layouts were drawn on.
constexpr double kPenTwips = 15.0;

// Rounds to the nearest twip: A4's 8.27 inches are 11908.8 twips and become 11909.
int twipsOf(double inches)
{
    return static_cast<int>(std::lround(inches * PagedDocument::kTwipsPerInch));
}

Qt::Alignment alignmentOf(Align align)
{
    switch (align) {
    case Align::Centre:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

} // namespace

ReportDocument::ReportDocument(ReportLayout layout, ReportData data, Paper paper)
    : m_layout(std::move(layout)), m_data(std::move(data)), m_paper(std::move(paper))
{
    const QSizeF inches = m_paper.size.size(QPageSize::Inch);
    m_bodyHeight = twipsOf(inches.height()) - m_paper.topMargin - m_paper.bottomMargin;
    // Centres the report but keeps the side margin: a layout 11400 wide on A4 leaves (11909 -
    // 11400) / 2 = 254, so the default of 360 is used.
    m_leftMargin = std::max(m_paper.minSideMargin, (twipsOf(inches.width()) - m_layout.width) / 2);
    // Reads the members, as the parameters have been moved from, and needs m_bodyHeight set first.
    m_pages = paginate(m_layout, static_cast<int>(m_data.rows.size()), m_bodyHeight);
}

QString ReportDocument::itemText(const ReportItem& item, int page, int row) const
{
    // In a band without a data row the row is negative, and value() gives empty text.
    if (item.kind == ItemKind::Field)
        return m_data.value(row, item.text);
    if (item.kind != ItemKind::Label)
        return {};
    // A print-time text wins even when it is empty. The marks are replaced after the lookup, so
    // they work in print-time texts too; on the first of three pages "%p" gives 1 and "%P" gives
    // 3.
    QString text = m_data.texts.value(item.name, item.text);
    text.replace(QLatin1String("%p"), QString::number(page + 1));
    text.replace(QLatin1String("%P"), QString::number(pageCount()));
    return text;
}

QStringList ReportDocument::pageTexts(int page) const
{
    QStringList texts;
    for (const PlacedBand& band : m_pages.at(page).bands) {
        for (const ReportItem& item : m_layout.sections[band.section].items) {
            if (item.kind == ItemKind::Label || item.kind == ItemKind::Field)
                texts << itemText(item, page, band.row);
        }
    }
    return texts;
}

QString ReportDocument::textOn(int page, const QString& itemName) const
{
    for (const PlacedBand& band : m_pages.at(page).bands) {
        for (const ReportItem& item : m_layout.sections[band.section].items) {
            if (item.name == itemName)
                return itemText(item, page, band.row);
        }
    }
    return {};
}

QStringList ReportDocument::bandNames(int page) const
{
    QStringList names;
    for (const PlacedBand& band : m_pages.at(page).bands) {
        const QString& name = m_layout.sections[band.section].name;
        names << (band.row >= 0 ? name + QLatin1Char('#') + QString::number(band.row) : name);
    }
    return names;
}

void ReportDocument::paintPage(int index, QPainter& painter) const
{
    for (const PlacedBand& band : m_pages.at(index).bands) {
        const ReportSection& section = m_layout.sections[band.section];
        painter.save();
        painter.translate(m_leftMargin, m_paper.topMargin + band.top);
        // Set after the translation, so the clip is in the band's own coordinates: an item taller
        // than its section is cut instead of running into the next band.
        painter.setClipRect(QRect(0, 0, m_layout.width, section.height));
        for (const ReportItem& item : section.items)
            paintItem(painter, item, itemText(item, index, band.row));
        painter.restore();
    }
}

void ReportDocument::paintItem(QPainter& painter, const ReportItem& item, const QString& text) const
{
    const QRectF rect(item.left, item.top, item.width, item.height);
    const QColor colour = oleColour(item.colour);
    switch (item.kind) {
    case ItemKind::Line:
        painter.setPen(QPen(colour, kPenTwips));
        painter.drawLine(QPointF(item.left, item.top),
                         QPointF(item.left + item.width, item.top + item.height));
        return;
    case ItemKind::Box:
        painter.setPen(QPen(colour, kPenTwips));
        // Set for each box, since the painter keeps the brush of an earlier box in the band.
        painter.setBrush(item.fill == kNoColour ? QBrush(Qt::NoBrush) : QBrush(oleColour(item.fill)));
        painter.drawRect(rect);
        return;
    case ItemKind::Image: {
        const QImage picture = m_data.pictures.value(item.text);
        if (!picture.isNull())
            painter.drawImage(rect, picture);
        return;
    }
    case ItemKind::Label:
    case ItemKind::Field:
        break;
    }
    if (item.fill != kNoColour)
        painter.fillRect(rect, oleColour(item.fill));
    painter.setFont(reportFont(item.font, m_layout.font));
    painter.setPen(colour);
    const int flags =
        static_cast<int>(alignmentOf(item.align) | Qt::AlignTop) | (item.wordWrap ? Qt::TextWordWrap : 0);
    painter.drawText(rect, flags, text); // cut at the rectangle's edges
}

} // namespace stayvex::report

#pragma once

#include "platform/PagedDocument.h"
#include "report/Pagination.h"
#include "report/ReportData.h"
#include "report/ReportLayout.h"

#include <QStringList>

namespace stayvex::report {

// The paper a report prints on; the report is centred across the sheet,
// keeping at least the side margin.
struct Paper
{
    QPageSize size = QPageSize(QPageSize::A4);
    int topMargin = 720; // twips
    int bottomMargin = 720;
    int minSideMargin = 360;
};

// A layout bound to its data and laid out on pages. Pagination is done once,
// when the document is made; painting only reads the page model.
class ReportDocument final : public PagedDocument
{
public:
    ReportDocument(ReportLayout layout, ReportData data, Paper paper = {});

    QString title() const override { return m_layout.caption; }
    QPageSize pageSize() const override { return m_paper.size; }
    int pageCount() const override { return static_cast<int>(m_pages.size()); }
    void paintPage(int index, QPainter& painter) const override;

    const ReportLayout& layout() const { return m_layout; }
    const ReportData& data() const { return m_data; }
    const std::vector<PageBands>& pages() const { return m_pages; }
    int bodyHeight() const { return m_bodyHeight; }
    int leftMargin() const { return m_leftMargin; }

    // What a label or field shows in a band of a page: a label its run-time
    // text or its own, with "%p" and "%P" replaced; a field its row's value.
    QString itemText(const ReportItem& item, int page, int row) const;
    // The texts of a page's labels and fields, band by band, item by item.
    QStringList pageTexts(int page) const;
    // The text of the named item in the first band of the page holding it.
    QString textOn(int page, const QString& itemName) const;
    // The sections placed on a page, by name, with the row of each detail
    // ("Section1#0"), in order.
    QStringList bandNames(int page) const;

private:
    void paintItem(QPainter& painter, const ReportItem& item, const QString& text) const;

    ReportLayout m_layout;
    ReportData m_data;
    Paper m_paper;
    int m_bodyHeight = 0;
    int m_leftMargin = 0;
    std::vector<PageBands> m_pages;
};

} // namespace stayvex::report

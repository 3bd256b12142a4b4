#include "report/Pagination.h"

namespace stayvex::report {

namespace {

int indexOf(const ReportLayout& layout, SectionKind kind)
{
    for (size_t i = 0; i < layout.sections.size(); ++i) {
        if (layout.sections[i].kind == kind)
            return static_cast<int>(i);
    }
    return -1;
}

class Paginator
{
public:
    Paginator(const ReportLayout& layout, int bodyHeight)
        : m_layout(layout), m_pageHeader(indexOf(layout, SectionKind::PageHeader)),
          m_pageFooter(indexOf(layout, SectionKind::PageFooter)),
          m_footerTop(bodyHeight - heightOf(m_pageFooter))
    {
    }

    // Opens a page; the first one starts with the report header.
    void startPage(int reportHeader = -1)
    {
        if (!m_pages.empty())
            closePage();
        m_pages.emplace_back();
        m_cursor = 0;
        place(reportHeader, -1);
        place(m_pageHeader, -1);
        m_content = 0; // headers alone never force a page of their own
    }

    // Places a section at the cursor, on a new page when it would run into
    // the page footer and this page already holds a row or the footer.
    void placeFlowing(int section, int row)
    {
        if (section < 0)
            return;
        if (m_content > 0 && m_cursor + heightOf(section) > m_footerTop)
            startPage();
        place(section, row);
        ++m_content;
    }

    std::vector<PageBands> finish()
    {
        closePage();
        return std::move(m_pages);
    }

private:
    int heightOf(int section) const { return section < 0 ? 0 : m_layout.sections[section].height; }

    void place(int section, int row)
    {
        if (section < 0)
            return;
        m_pages.back().bands.push_back({section, row, m_cursor});
        m_cursor += heightOf(section);
    }

    void closePage()
    {
        if (m_pageFooter >= 0)
            m_pages.back().bands.push_back({m_pageFooter, -1, m_footerTop});
    }

    const ReportLayout& m_layout;
    const int m_pageHeader;
    const int m_pageFooter;
    const int m_footerTop;
    std::vector<PageBands> m_pages;
    int m_cursor = 0;
    int m_content = 0;
};

} // namespace

std::vector<PageBands> paginate(const ReportLayout& layout, int rowCount, int bodyHeight)
{
    Paginator p(layout, bodyHeight);
    p.startPage(indexOf(layout, SectionKind::ReportHeader));
    const int detail = indexOf(layout, SectionKind::Detail);
    for (int row = 0; row < rowCount; ++row)
        p.placeFlowing(detail, row);
    p.placeFlowing(indexOf(layout, SectionKind::ReportFooter), -1);
    return p.finish();
}

} // namespace stayvex::report

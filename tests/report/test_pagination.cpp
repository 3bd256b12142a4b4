/*
 * Checks how report sections are spread over pages. A small layout with round heights goes through
 * paginate(), and describe() turns the resulting bands into short strings that can be compared
 * with positions worked out by hand. The cases sit on the boundaries where one more row changes
 * the page count, and one has a section that cannot fit at all. The last test goes through
 * ReportDocument to check the page numbers on A4 paper.
 */
#include "report/Pagination.h"
#include "report/ReportDocument.h"

#include <QtTest>

using namespace stayvex::report;

namespace {

// Report header 5, page header 95, detail 10, page footer 20, report footer
// 30: on a 200-twip page the rows run from 100 (95 after the first page) to
// the page footer at 180, so the first page holds 8 rows exactly.
ReportLayout smallLayout()
{
    ReportLayout layout;
    layout.width = 1000;
    layout.sections = {
        {.name = "RH", .kind = SectionKind::ReportHeader, .height = 5},
        {.name = "PH", .kind = SectionKind::PageHeader, .height = 95},
        {.name = "D", .kind = SectionKind::Detail, .height = 10},
        {.name = "PF",
         .kind = SectionKind::PageFooter,
         .height = 20,
         .items = {{.name = "Page", .text = "Page %p of %P", .width = 1000, .height = 20}}},
        {.name = "RF", .kind = SectionKind::ReportFooter, .height = 30},
    };
    return layout;
}

// Each page as its sections in order with their tops, "D3@130" for row 3.
QStringList describe(const ReportLayout& layout, const std::vector<PageBands>& pages)
{
    QStringList out;
    for (const PageBands& page : pages) {
        QStringList bands;
        for (const PlacedBand& b : page.bands) {
            QString name = layout.sections[b.section].name;
            // A negative row marks a band that prints no data row, so its name stands without a
            // number.
            if (b.row >= 0)
                name += QString::number(b.row);
            bands << name + QLatin1Char('@') + QString::number(b.top);
        }
        out << bands.join(QLatin1Char(' '));
    }
    return out;
}

// Builds the expected text for a run of detail rows: rows(0, 1, 100) gives "D0@100 D1@110". The
// step of 10 is the detail height in smallLayout() and must change with it.
QString rows(int first, int last, int top)
{
    QStringList out;
    for (int r = first; r <= last; ++r, top += 10)
        out << QStringLiteral("D%1@%2").arg(r).arg(top);
    return out.join(QLatin1Char(' '));
}

} // namespace

class TestPagination : public QObject
{
    Q_OBJECT
private slots:
    void pages_data()
    {
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<QStringList>("expected");

        // The page footer stands at the bottom whatever the content: 200 - 20 = 180.
        QTest::newRow("no rows: headers, report footer, page footer")
            << 0 << QStringList{"RH@0 PH@5 RF@100 PF@180"};
        // Five rows end at 150, and 150 + 30 = 180 just meets the page footer.
        QTest::newRow("report footer ends exactly at the page footer")
            << 5 << QStringList{"RH@0 PH@5 " + rows(0, 4, 100) + " RF@150 PF@180"};
        // Six rows end at 160, and 160 + 30 = 190 would run into the page footer. The new page has
        // no report header, so its page header starts at 0 and the report footer at 95.
        QTest::newRow("one row more: the report footer moves to a new page")
            << 6 << QStringList{"RH@0 PH@5 " + rows(0, 5, 100) + " PF@180", "PH@0 RF@95 PF@180"};
        QTest::newRow("rows fill the first page exactly")
            << 8 << QStringList{"RH@0 PH@5 " + rows(0, 7, 100) + " PF@180", "PH@0 RF@95 PF@180"};
        QTest::newRow("one row more than a page")
            << 9 << QStringList{"RH@0 PH@5 " + rows(0, 7, 100) + " PF@180", "PH@0 D8@95 RF@105 PF@180"};
        // Later pages also hold 8 rows: 95 + 80 = 175, and a ninth would end at 185. Twenty rows
        // split into 8, 8 and 4, and the report footer follows at 95 + 40 = 135.
        QTest::newRow("three pages, the page header on each")
            << 20
            << QStringList{"RH@0 PH@5 " + rows(0, 7, 100) + " PF@180", "PH@0 " + rows(8, 15, 95) + " PF@180",
                           "PH@0 " + rows(16, 19, 95) + " RF@135 PF@180"};
    }
    void pages()
    {
        QFETCH(int, rowCount);
        QFETCH(QStringList, expected);
        const ReportLayout layout = smallLayout();
        QCOMPARE(describe(layout, paginate(layout, rowCount, 200)), expected);
    }

    void aSectionTallerThanThePageStillEnds()
    {
        ReportLayout layout = smallLayout();
        // Index 2 is the detail section, so this relies on the order in smallLayout(). Each
        // oversized row is placed once on a page of its own; moving it on until it fits would
        // never end.
        layout.sections[2].height = 500; // a detail that can never fit
        const auto pages = paginate(layout, 3, 200);
        QCOMPARE(describe(layout, pages), (QStringList{"RH@0 PH@5 D0@100 PF@180", "PH@0 D1@95 PF@180",
                                                       "PH@0 D2@95 PF@180", "PH@0 RF@95 PF@180"}));
    }

    void pageNumbersCountThePages()
    {
        ReportLayout layout = smallLayout();
        // An A4 page of 15398 twips within its margins holds some 1528 rows.
        ReportDocument document(layout,
                                ReportData{.columns = {"c"}, .rows = QList<QStringList>(3200, {"x"})});
        // The first page holds 1527 rows, (15398 - 100 - 20) / 10 rounded down, and the second
        // 1528. That leaves 145 of the 3200 for the third.
        QCOMPARE(document.pageCount(), 3);
        QCOMPARE(document.textOn(0, "Page"), QStringLiteral("Page 1 of 3"));
        QCOMPARE(document.textOn(1, "Page"), QStringLiteral("Page 2 of 3"));
        QCOMPARE(document.textOn(2, "Page"), QStringLiteral("Page 3 of 3"));
    }
};

QTEST_MAIN(TestPagination)
#include "test_pagination.moc"

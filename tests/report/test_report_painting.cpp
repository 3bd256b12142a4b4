// Painting a report page: sections land where pagination placed them within
// the paper's margins, items are placed in twips, and text stays inside its
// item's rectangle.

#include "report/ReportDocument.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace stayvex;
using namespace stayvex::report;

namespace {

constexpr quint32 kBlackFill = 0x00000000;

// A4 at 1 pixel per 20 twips (72 dpi): 595 x 842 pixels.
constexpr double kTwipsPerPixel = 20.0;

QImage render(const ReportDocument& document, int page)
{
    QImage image(595, 842, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(1 / kTwipsPerPixel, 1 / kTwipsPerPixel);
    document.paintPage(page, painter);
    return image;
}

bool isDark(const QImage& image, double xTwips, double yTwips)
{
    return qGray(image.pixel(static_cast<int>(xTwips / kTwipsPerPixel),
                             static_cast<int>(yTwips / kTwipsPerPixel))) < 128;
}

// Any dark pixel within a rectangle given in twips.
bool anyDark(const QImage& image, const QRectF& twips)
{
    const QRect px(
        static_cast<int>(twips.left() / kTwipsPerPixel), static_cast<int>(twips.top() / kTwipsPerPixel),
        static_cast<int>(twips.width() / kTwipsPerPixel), static_cast<int>(twips.height() / kTwipsPerPixel));
    for (int y = px.top(); y <= px.bottom(); ++y) {
        for (int x = px.left(); x <= px.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                return true;
        }
    }
    return false;
}

ReportLayout layout()
{
    ReportLayout l;
    l.width = 9906; // 1000 twips of margin each side on A4 (11906)
    l.font = {.name = "Arial", .points = 10};
    l.sections = {
        {.name = "PH",
         .kind = SectionKind::PageHeader,
         .height = 1000,
         .items = {{.name = "Mark",
                    .kind = ItemKind::Box,
                    .left = 500,
                    .top = 200,
                    .width = 600,
                    .height = 400,
                    .fill = kBlackFill}}},
        {.name = "D",
         .kind = SectionKind::Detail,
         .height = 600,
         .items = {{.name = "RowMark",
                    .kind = ItemKind::Box,
                    .left = 2000,
                    .top = 100,
                    .width = 400,
                    .height = 400,
                    .fill = kBlackFill},
                   {.name = "Name",
                    .kind = ItemKind::Field,
                    .text = "name",
                    .left = 4000,
                    .top = 0,
                    .width = 600,
                    .height = 400,
                    .font = {.points = 24, .bold = true}}}},
    };
    return l;
}

} // namespace

class TestReportPainting : public QObject
{
    Q_OBJECT

private slots:
    void sectionsAndItemsLandWherePlaced()
    {
        const ReportDocument doc(layout(), {.columns = {"name"}, .rows = {{"A"}, {"B"}, {"WWWWWWWWWWWW"}}});
        const double left = doc.leftMargin(); // the report centred across the sheet
        QVERIFY(qAbs(left - 1000) <= 2);
        const QImage page = render(doc, 0);
        const double top = 720; // the paper's top margin

        // The page header's box, inside the margins.
        QVERIFY(isDark(page, left + 800, top + 400));
        QVERIFY(!isDark(page, left + 300, top + 400));
        // The third row's box, below the header and two rows.
        const double row3 = top + 1000 + 2 * 600;
        QVERIFY(isDark(page, left + 2200, row3 + 300));
        QVERIFY(!isDark(page, left + 2200, row3 + 600 + 50)); // no fourth row
        // A field's text is painted within its rectangle and cut at its edge.
        QVERIFY(anyDark(page, QRectF(left + 4000, row3, 600, 400)));
        QVERIFY(!anyDark(page, QRectF(left + 4600 + 40, row3, 1500, 400)));
    }
};

QTEST_MAIN(TestReportPainting)
#include "test_report_painting.moc"

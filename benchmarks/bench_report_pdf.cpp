// Prints the time to paginate and render a visitor report of 2,000 rows to
// PDF, beside a reference measured in the same run: the same rows written as
// plain text lines to PDF through QTextDocument.
//
// bench_report_pdf [--rounds N] [--rows N]

#include "platform/PagedDocument.h"
#include "report/Layouts.h"
#include "report/Pictures.h"
#include "report/ReportDocument.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace stayvex;

namespace {

// Every row holds twelve texts in the same order as the twelve names in columns, so a field added
// to one must be added to the other at the same place. All values derive from i alone, which gives
// each run the same rows. The pictures are loaded here too, so that cost stays off the benchmark's
// clock.
report::ReportData visitorRows(int count)
{
    report::ReportData data{.columns = {"id", "Visitor_Name", "Phone_No", "ID_Type", "ID_Card_No",
                                        "Arrival_Date", "Arrival_Time", "Room_No", "Accompanied_By",
                                        "Departure_Date", "Departure_Time", "Hotel_Code"},
                            .texts = {{"Label1", "HOTEL SAGAR "},
                                      {"Label11", "Checked In Records from 12/01/2026 To 12/31/2026"}},
                            .pictures = report::pictures::all()};
    // The widths and remainders keep the values in a fixed form. With i = 5 the phone is
    // 9847000005, the arrival 12/06/2026, the departure 12/08/2026 and the room R105. The
    // remainder by 28 keeps the day between 01 and 28, which exists in every month.
    for (int i = 0; i < count; ++i) {
        data.rows << QStringList{QString::number(i + 1),
                                 QStringLiteral("GUEST NUMBER %1 ").arg(i),
                                 QStringLiteral("98470%1 ").arg(i, 5, 10, QChar('0')),
                                 QStringLiteral("AADHAR CARD "),
                                 QStringLiteral("%1 ").arg(400000000000LL + i),
                                 QStringLiteral("12/%1/2026 ").arg(1 + i % 28, 2, 10, QChar('0')),
                                 QStringLiteral("10:15:00 "),
                                 QStringLiteral("R%1 ").arg(100 + i % 300),
                                 QStringLiteral("%1 ").arg(i % 4),
                                 QStringLiteral("12/%1/2026 ").arg(1 + (i + 2) % 28, 2, 10, QChar('0')),
                                 QStringLiteral("09:00:00 "),
                                 QStringLiteral("HS01 ")};
    }
    return data;
}

// The same rows as lines of text, one page flow, to PDF.
void writePlainText(const report::ReportData& data, const QString& path)
{
    QString text;
    // Takes fields 1 to 10, from Visitor_Name to Departure_Time, and so leaves out id and
    // Hotel_Code at the two ends.
    for (const QStringList& row : data.rows)
        text += row.mid(1, 10).join(QLatin1Char('\t')) + QLatin1Char('\n');
    // The document gets no page size of its own, so print breaks the text into pages to suit the
    // writer. The writer's A4 size therefore has to be set before print is called.
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 8));
    document.setPlainText(text);
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    document.print(&writer);
}

// Takes its own copy because sorting reorders the values. With an even count it returns the upper
// of the two middle values: for six values, index 3, the fourth smallest. The list must not be
// empty, which holds because rounds is at least 1.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // The platform plugin is chosen when QGuiApplication is built, so this has to come first. A
    // value already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int rounds = 7;
    int rowCount = 2000;
    const QStringList args = app.arguments();
    // Text that is not a number converts to 0 and is raised to 1, so at least one round is
    // measured. An option without a value after it leaves the default.
    if (const qsizetype at = args.indexOf("--rounds"); at >= 0 && at + 1 < args.size())
        rounds = std::max(1, args.at(at + 1).toInt());
    if (const qsizetype at = args.indexOf("--rows"); at >= 0 && at + 1 < args.size())
        rowCount = std::max(1, args.at(at + 1).toInt());

    // Both PDFs go into this folder, which is removed with its contents when main returns, also
    // after a failed write.
    QTemporaryDir dir;
    const report::ReportData data = visitorRows(rowCount);
    std::vector<double> paginateMs, renderMs, totalMs, referenceMs;
    int pages = 0;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        // Building the document is what counts as pagination, and that includes making the layout.
        // The clock keeps running through writePdf, so rendering is the difference: 120 ms here
        // and 500 ms in total give 380 ms.
        const report::ReportDocument document(report::layouts::visitorReport(), data);
        const double paginated = timer.nsecsElapsed() / 1e6;
        if (!writePdf(document, dir.filePath(QStringLiteral("report.pdf")))) {
            std::fprintf(stderr, "bench_report_pdf: the PDF could not be written\n");
            return 1;
        }
        const double total = timer.nsecsElapsed() / 1e6;
        pages = document.pageCount();
        paginateMs.push_back(paginated);
        renderMs.push_back(total - paginated);
        totalMs.push_back(total);

        timer.restart();
        writePlainText(data, dir.filePath(QStringLiteral("plain.pdf")));
        referenceMs.push_back(timer.nsecsElapsed() / 1e6);
    }

    // Each median is taken by itself, so the paginate and render figures need not add up to the
    // total. Rounds of 1+9, 2+2 and 3+4 ms give medians of 2 and 4, but a total of 7.
    const double total = median(totalMs);
    const double reference = median(referenceMs);
    std::printf("visitor report, %d rows, %d pages, median of %d rounds\n", rowCount, pages, rounds);
    std::printf("  paginate:                 %9.2f ms\n", median(paginateMs));
    std::printf("  render to PDF:            %9.2f ms\n", median(renderMs));
    std::printf("  paginate + render:        %9.2f ms\n", total);
    std::printf("  reference (QTextDocument plain text to PDF, same rows): %9.2f ms\n", reference);
    std::printf("  ratio report / reference: %9.2f\n", total / reference);
    return 0;
}

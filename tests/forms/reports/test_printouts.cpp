// The visitor report's and the bill's printouts: what reaches the scratch
// tables, in list order, what the documents print, and the bill as a PDF.

#include "data/ScratchTables.h"
#include "forms/reports/BillPrint.h"
#include "forms/reports/VisitorReportPrint.h"
#include "report/ReportDocument.h"
#include "support/PrintSamples.h"
#include "support/TestEnvironment.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

using namespace stayvex;

namespace {

// The order counts: cell i of a listRow() row belongs under heading i, so a heading moved here
// needs its cell moved there as well.
const QStringList kHeadings{"ID",
                            "Name",
                            "Phone No.",
                            "Type of ID Card",
                            "ID Card No.",
                            "Date of Arrival in Hotel",
                            "Time of Arrival in Hotel",
                            "Room No.",
                            "Accompanied by",
                            "Departure Date",
                            "Departure Time",
                            "HCode"};

// Builds one visitor row of twelve cells, each ending in a blank as the report form's list holds
// them. The card number is made from the id, so id "9" gives "AB9 ", and an empty room gives " ",
// which turns out empty only once it is trimmed.
QStringList listRow(const QString& id, const QString& name, const QString& room)
{
    return {id + " ",    name + " ", "98470 ", "AADHAR CARD ", "AB" + id + " ", "3/05/2026 ",
            "10:15:00 ", room + " ", "2 ",     "3/07/2026 ",   "09:00:00 ",     "HS01 "};
}

// The trimmed values of a scratch table's columns, row by row.
QStringList stored(const QString& table, const QStringList& columns)
{
    // Trimming cuts just the ends of a value, so the blank after a cell is gone here, while the
    // double blanks inside the amount in words stay and have to match.
    QStringList out;
    const data::SqlRows rows = data::readScratchTable(table);
    for (int r = 0; r < rows.size(); ++r) {
        QStringList cells;
        for (const QString& c : columns)
            cells << rows.value(r, c).toString().trimmed();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Returns what the program wrote to standard output within 30 seconds. The exit code and standard
// error are not looked at: a program that cannot start gives an empty string, and the caller's
// search for an expected text then fails.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Amount (590.40) and net amount (590) differ, so a check on a printed figure can tell them apart.
// Several texts end in a blank, which the bill's labels keep and stored() cuts off.
BillPrintout sampleBill()
{
    return {.hotelCode = "HS01",
            .hotelName = "HOTEL SAGAR ",
            .hotelAddress = "12 MARINE ROAD ",
            .dueMonths = "Apr-2024 to Jun-2024 ",
            .amount = "590.40 ",
            .serviceTax = "0",
            .netAmount = "590",
            .amountInWords = "Rupees  Five Hundred Ninety  Only.",
            .mn = "x "};
}

} // namespace

// Each test installs its own TestEnvironment and calls printVisitorReport() or printBill()
// directly, with no form open. The environment records message texts and previews, so a refusal
// with a message can be told from a silent one.
class TestPrintouts : public QObject
{
    Q_OBJECT

private slots:
    // Two of the five rows have a blank room, one empty and one made of blanks, and both must drop
    // out. The ids left are 7, 9 and 1, neither rising nor falling, so sorting by id would break
    // the comparison.
    void visitorReportPrintsTheCompleteRowsInListOrder()
    {
        test::TestEnvironment env;
        QVERIFY(env.installAndOpen());
        const VisitorReportPrintout printout{
            .hotelCode = "HS01",
            .searchHeading = "Checked In Records from 3/05/2026 To 3/12/2026",
            .headings = kHeadings,
            .rows = {listRow("7", "ZARA", "301"), listRow("3", "ANIL", ""), listRow("9", "MEERA", "205"),
                     listRow("4", "RAVI", "  "), listRow("1", "BINU", "110")},
        };
        QVERIFY(printVisitorReport(env.services(), printout));
        QCOMPARE(env.dialogs.texts(), QStringList{});
        // Phone and hotel code are stored too; rows without a room are not.
        QCOMPARE(stored("detrepo", {"Visitor_Name", "Phone_No", "Room_No", "Hotel_Code"}),
                 (QStringList{"ZARA|98470|301|HS01", "MEERA|98470|205|HS01", "BINU|98470|110|HS01"}));

        const auto* doc = env.reportPreview.last<report::ReportDocument>();
        QVERIFY(doc);
        QCOMPARE(doc->pageCount(), 1);
        // The printout carries just the code HS01, so this name, with its blank at the end, has to
        // be looked up from the code.
        QCOMPARE(doc->textOn(0, "Label1"), QStringLiteral("HOTEL SAGAR "));
        QCOMPARE(doc->textOn(0, "Label11"), printout.searchHeading);
        // Label numbers do not follow the column index: Label7 holds heading 3 and Label10 holds
        // heading 10.
        QCOMPARE(doc->textOn(0, "Label7"), QStringLiteral("Type of ID Card"));
        QCOMPARE(doc->textOn(0, "Label10"), QStringLiteral("Departure Time"));
        const QStringList texts = doc->pageTexts(0);
        QVERIFY(texts.contains("ZARA ") && texts.contains("AB9 ") && texts.contains("3/07/2026 "));
        QVERIFY(!texts.contains("98470 ")); // the phone is not printed
        QVERIFY(!texts.contains("ANIL "));
        test::keepPrintSample(*doc, "visitor-report");
    }

    // Both lists are refused, but only the empty one gives a message; a list whose rows all lack a
    // room is refused silently.
    void visitorReportWithoutPrintableRows_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("empty list") << QList<QStringList>{} << QStringList{"Record Not Available"};
        QTest::newRow("no row with a room") << QList<QStringList>{listRow("3", "ANIL", "")} << QStringList{};
    }
    void visitorReportWithoutPrintableRows()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QStringList, messages);
        test::TestEnvironment env;
        QVERIFY(env.installAndOpen());
        // The earlier row makes the two outcomes visible: it is still there if the table was left
        // alone and gone if the table was emptied.
        QVERIFY(data::refillScratchTable("detrepo", {"Visitor_Name"}, {{"EARLIER"}}));
        QVERIFY(
            !printVisitorReport(env.services(), {.hotelCode = "HS01", .headings = kHeadings, .rows = rows}));
        QCOMPARE(env.dialogs.texts(), messages);
        QVERIFY(env.reportPreview.shown.isEmpty());
        // An empty list leaves the table alone; a list without rooms empties it.
        QCOMPARE(stored("detrepo", {"Visitor_Name"}),
                 rows.isEmpty() ? QStringList{"EARLIER"} : QStringList{});
    }

    // A code that matches no hotel must not stop the printing. The apostrophe in it would end a
    // quoted SQL text early if it were pasted in unescaped. QString compares null and empty as
    // equal, so the check does not tell an empty label from an absent one.
    void visitorReportOfAnUnknownHotelHasNoHotelLine()
    {
        test::TestEnvironment env;
        QVERIFY(env.installAndOpen());
        QVERIFY(printVisitorReport(
            env.services(),
            {.hotelCode = "XX'9", .headings = kHeadings, .rows = {listRow("7", "ZARA", "301")}}));
        QCOMPARE(env.reportPreview.last<report::ReportDocument>()->textOn(0, "Label1"), QString());
    }

    // The refusal has to ignore both letter case and the blank at the end, since "nil " and "NIL"
    // count the same as no months at all.
    void billRefusedWithoutDueMonths_data()
    {
        QTest::addColumn<QString>("dueMonths");
        QTest::newRow("empty") << QString();
        QTest::newRow("nil with the parse's blank") << QStringLiteral("nil ");
        QTest::newRow("NIL") << QStringLiteral("NIL");
    }
    void billRefusedWithoutDueMonths()
    {
        QFETCH(QString, dueMonths);
        test::TestEnvironment env;
        QVERIFY(env.installAndOpen());
        // Starting from a bill that prints and changing one field leaves the due months as the
        // sole reason for the refusal.
        BillPrintout bill = sampleBill();
        bill.dueMonths = dueMonths;
        QVERIFY(!printBill(env.services(), bill));
        QCOMPARE(env.dialogs.texts(), QStringList{"Print Not Available"});
        QVERIFY(env.reportPreview.shown.isEmpty());
    }

    void billPrintsOnePageWithItsNumberAndWords()
    {
        test::TestEnvironment env;
        QVERIFY(env.installAndOpen());
        // The clock is set before printing because the bill takes its date from it: 21 December
        // 2026 comes out as 21/12/2026 in Ld, whatever day the test runs.
        env.clock.set(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
        QVERIFY(printBill(env.services(), sampleBill()));
        QVERIFY(printBill(env.services(), sampleBill())); // a second print replaces the row
        QCOMPARE(
            stored("bill", {"Due_Months", "Amount", "Service_Tax", "Net_Amount", "Amount_In_Words", "MN"}),
            QStringList{"Apr-2024 to Jun-2024|590.40|0|590|Rupees  Five Hundred Ninety  Only.|x"});

        const auto* doc = env.reportPreview.last<report::ReportDocument>();
        QVERIFY(doc);
        QCOMPARE(doc->pageCount(), 1);
        // The bill number joins TEMP, the hotel code and the last of the due months: "Apr-2024 to
        // Jun-2024 " gives "Jun-2024 ", with the blank kept.
        QCOMPARE(doc->textOn(0, "lb"), QStringLiteral("TEMP_HS01_Jun-2024 "));
        QCOMPARE(doc->textOn(0, "Ld"), QStringLiteral("21/12/2026"));
        QCOMPARE(doc->textOn(0, "Ln"), QStringLiteral("HOTEL SAGAR "));
        QCOMPARE(doc->textOn(0, "Lw"), QStringLiteral("In Words : Rupees  Five Hundred Ninety  Only."));
        // The amount cell shows the rounded figure that the words spell.
        QCOMPARE(doc->textOn(0, "Text3"), QStringLiteral("590"));
        QCOMPARE(doc->textOn(0, "Text1"), QStringLiteral("Apr-2024 to Jun-2024 "));

        test::keepPrintSample(*doc, "bill");
        const QString pdf = env.path("bill.pdf");
        QVERIFY(writePdf(*doc, pdf));
        const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        // The skip comes after the checks on the table, the document and writePdf(), so these
        // still run on a machine without the two tools.
        if (pdfinfo.isEmpty() || pdftotext.isEmpty())
            QSKIP("poppler-utils is not installed (scripts/setup.sh installs it)");
        // The line break in the pattern pins the count to exactly one page; without it "Pages: 12"
        // would match too.
        QVERIFY(run(pdfinfo, {pdf}).contains(QRegularExpression("Pages:\\s+1\\n")));
        // The "-" sends the text to standard output, where run() picks it up. simplified() folds
        // each run of white space into one blank, which is why the words are expected below with
        // single blanks although the bill has double ones.
        const QString text = run(pdftotext, {"-layout", pdf, "-"}).simplified();
        QVERIFY2(text.contains("TEMP_HS01_Jun-2024"), qPrintable(text));
        QVERIFY2(text.contains("In Words : Rupees Five Hundred Ninety Only."), qPrintable(text));
        QVERIFY2(text.contains("Bill of Supply"), qPrintable(text));
    }
};

// The test class is declared in a .cpp file, so the moc output has to be included here, after the
// class, for its meta-object to be built.
QTEST_MAIN(TestPrintouts)
#include "test_printouts.moc"

// Print Preview of Checked-In List: the list as the last refresh left it goes
// to the scratch table repo in list order and the report shows it with the
// hotel's name; the page header repeats on every page of a long list.

#include "data/Databases.h"
#include "data/ScratchTables.h"
#include "data/Sql.h"
#include "forms/register/frmInd.h"
#include "report/ReportDocument.h"
#include "support/PortalRegister.h"
#include "support/PrintSamples.h"

#include <QAbstractButton>
#include <QFile>
#include <QTreeWidget>
#include <QtTest>

using namespace stayvex;

namespace {

void click(frmInd* f, const char* name)
{
    f->control<QAbstractButton>(name)->click();
}

// The rows of repo as written, trimmed cells joined by "|".
QStringList repoRows()
{
    QStringList out;
    const data::SqlRows rows = data::readScratchTable(QStringLiteral("repo"));
    for (const QVariantList& row : rows.rows) {
        QStringList cells;
        for (const QVariant& v : row)
            cells << v.toString().trimmed();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// The cells of listview1 that the print copies: name, type, card, date,
// time, an empty unwritten column, room.
QStringList listedAsRepo(const frmInd* f)
{
    QStringList out;
    QTreeWidget* list = f->listview1();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list->topLevelItem(i);
        QStringList cells;
        for (int c : {1, 2, 3, 4, 5})
            cells << row->text(c).trimmed();
        cells << QString() << row->text(6).trimmed();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

class TestRegisterPrint : public QObject
{
    Q_OBJECT

private slots:
    void aDatabaseThatCannotBeWrittenIsReported()
    {
        test::PortalRegister r;
        QVERIFY2(r.ready(), qPrintable(r.error()));
        QVERIFY(r.addPortalStay("ZARA", "3333", "301"));
        frmInd* f = r.openRegister();
        click(f, "lvButtons_H3");
        r.env.dialogs.clear();
        data::CloseDatabases();
        click(f, "lvButtons_H7");
        QCOMPARE(r.env.dialogs.texts(), QStringList{"Cannot open Indian Database!!"});
        QCOMPARE(r.env.dialogs.shown().last().icon, Dialogs::Icon::Warning);
        QVERIFY(r.env.reportPreview.shown.isEmpty());
    }

    void emptyListOrMissingDatabaseIsRefusedBeforeAnythingIsWritten()
    {
        test::PortalRegister r;
        QVERIFY2(r.ready(), qPrintable(r.error()));
        frmInd* f = r.openRegister();
        QVERIFY(data::refillScratchTable("repo", {"Visitor_Name"}, {{"EARLIER "}}));

        click(f, "lvButtons_H7"); // before any refresh the list is empty
        QCOMPARE(r.env.dialogs.texts(), QStringList{"Check In List is Empty"});
        QCOMPARE(repoRows(), QStringList{"EARLIER||||||"});
        QVERIFY(r.env.reportPreview.shown.isEmpty());

        r.env.dialogs.clear();
        QVERIFY(QFile::remove(r.env.path("svrchk.mdb")));
        click(f, "lvButtons_H7");
        QCOMPARE(r.env.dialogs.texts(), QStringList{"Database Not Found"});
        QVERIFY(r.env.reportPreview.shown.isEmpty());
    }

    void printsTheListInListOrderWithTheHotelName()
    {
        test::PortalRegister r;
        QVERIFY2(r.ready(), qPrintable(r.error()));
        QVERIFY(r.addPortalStay("ZARA", "3333", "301"));
        QVERIFY(r.addPortalStay("ANIL", "1111", "")); // marked: no room yet
        QVERIFY(r.addPortalStay("MEERA", "2222", "205"));
        frmInd* f = r.openRegister();
        click(f, "lvButtons_H3");
        QCOMPARE(f->listview1()->topLevelItemCount(), 3);
        r.env.dialogs.clear();

        click(f, "lvButtons_H7");
        QCOMPARE(r.env.dialogs.texts(), QStringList{});
        const QStringList expected = listedAsRepo(f);
        QCOMPARE(repoRows(), expected);
        QVERIFY(expected.join(',').contains("ANIL|AADHAR CARD|1111|")); // the marked row, its room empty

        const auto* doc = r.env.reportPreview.last<report::ReportDocument>();
        QVERIFY(doc);
        QCOMPARE(doc->title(), QStringLiteral("Check In Report"));
        QCOMPARE(doc->pageCount(), 1);
        QCOMPARE(doc->textOn(0, "Label1").trimmed(), QStringLiteral("HOTEL SAGAR"));
        QStringList printedNames;
        for (const QStringList& row : doc->data().rows)
            printedNames << row.value(doc->data().column("Visitor_Name")).trimmed();
        QStringList listedNames;
        for (int i = 0; i < 3; ++i)
            listedNames << f->listview1()->topLevelItem(i)->text(1).trimmed();
        QCOMPARE(printedNames, listedNames);

        // A second print, after a check-out elsewhere, holds only the new list.
        QVERIFY(r.portal.execute({"UPDATE gdata SET status = 'OUT' WHERE ICard_No = '3333'"}));
        click(f, "lvButtons_H3");
        click(f, "lvButtons_H7");
        QCOMPARE(repoRows(), listedAsRepo(f));
        QCOMPARE(repoRows().size(), 2);
        QCOMPARE(r.env.reportPreview.shown.size(), 2);
    }

    void aLongListRepeatsThePageHeaderAndCountsPages()
    {
        test::PortalRegister r;
        QVERIFY2(r.ready(), qPrintable(r.error()));
        for (int i = 0; i < 70; ++i)
            QVERIFY(r.addPortalStay(QStringLiteral("GUEST %1").arg(i),
                                    QStringLiteral("9%1").arg(i, 4, 10, QChar('0')),
                                    QString::number(100 + i)));
        frmInd* f = r.openRegister();
        click(f, "lvButtons_H3");
        QCOMPARE(f->listview1()->topLevelItemCount(), 70);
        click(f, "lvButtons_H7");

        const auto* doc = r.env.reportPreview.last<report::ReportDocument>();
        QVERIFY(doc);
        // 404 twips a row under a 3570-twip header on A4: 28 rows a page.
        QCOMPARE(doc->pageCount(), 3);
        for (int p = 0; p < doc->pageCount(); ++p) {
            const QStringList bands = doc->bandNames(p);
            QCOMPARE(bands.value(p == 0 ? 1 : 0), QStringLiteral("Section2"));
            QCOMPARE(doc->textOn(p, "Label1").trimmed(), QStringLiteral("HOTEL SAGAR"));
            QCOMPARE(doc->textOn(p, "Label11"), QString::number(p + 1));
            QCOMPARE(doc->textOn(p, "Label13"), QStringLiteral("3"));
        }
        test::keepPrintSample(*doc, "checked-in-list");
    }
};

QTEST_MAIN(TestRegisterPrint)
#include "test_register_print.moc"

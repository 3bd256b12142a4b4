// The SQL texts of the visitor report: both servers, date and text searches,
// quotes in the values, and dates that keep their form in any locale.

#include "core/VisitorReportSql.h"

#include <QtTest>

using namespace stayvex;

// Checks whole SQL strings and headings built for the visitor report against expected text; no
// database is opened, so only wording, quoting and date form are under test. Each search has a
// data slot that lists rows and a slot of the same name that runs once per row. The date rows also
// switch the process-wide default locale, which cleanup puts back afterwards. The enums are
// declared as metatypes because Qt Test stores column values in its data table by type.
Q_DECLARE_METATYPE(ReportServer)
Q_DECLARE_METATYPE(ReportDateColumn)
Q_DECLARE_METATYPE(ReportTextColumn)

namespace {
// Day and month are both below 13, so a swap would still be a valid date and show up only in the
// text: 3/05/2024 against 5/03/2024. The single digits also show the padding, none for the month
// and two places for the day.
const QDate kFifthOfMarch(2024, 3, 5);
const QDate kTwelfthOfMarch(2024, 3, 12);
} // namespace

class TestVisitorReportSql : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after every data row, even one that failed, so a locale set for German or
    // Arabic never reaches the next row.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void dateSearches_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<ReportServer>("server");
        QTest::addColumn<ReportDateColumn>("column");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QString>("hotel");
        QTest::addColumn<QString>("sql");

        // The blanks around HS01 are expected to be gone from the SQL. Main rows read gdata and
        // put dates in single quotes; the backup rows below read info and put them between #
        // signs.
        QTest::newRow("main, checked in, one day")
            << "C" << ReportServer::Main << ReportDateColumn::CheckIn << kFifthOfMarch << " HS01 "
            << "Select * From gdata Where Check_In_Date between '3/05/2024' and '3/05/2024' and hcode='HS01'";
        QTest::newRow("main, checked out")
            << "C" << ReportServer::Main << ReportDateColumn::CheckOut << kFifthOfMarch << "HS01"
            << "Select * From gdata Where Check_Out_Date between '3/05/2024' and '3/05/2024' and "
               "hcode='HS01'";
        QTest::newRow("backup, checked in")
            << "C" << ReportServer::Backup << ReportDateColumn::CheckIn << kFifthOfMarch << "HS01"
            << "Select * From info Where Check_In_Date between #3/05/2024# and #3/05/2024# and hcode='HS01'";
        QTest::newRow("backup, checked out")
            << "C" << ReportServer::Backup << ReportDateColumn::CheckOut << kFifthOfMarch << "HS01"
            << "Select * From info Where Check_Out_Date between #3/05/2024# and #3/05/2024# and hcode='HS01'";
        QTest::newRow("a quote in the hotel code")
            << "C" << ReportServer::Main << ReportDateColumn::CheckIn << kFifthOfMarch << "H'S"
            << "Select * From gdata Where Check_In_Date between '3/05/2024' and '3/05/2024' and hcode='H''S'";
        QTest::newRow("day first German locale")
            << "de_DE" << ReportServer::Main << ReportDateColumn::CheckIn << kFifthOfMarch << "HS01"
            << "Select * From gdata Where Check_In_Date between '3/05/2024' and '3/05/2024' and hcode='HS01'";
        // The 25th cannot be a month, and November takes two digits, so this row covers the form
        // that the March dates leave out.
        QTest::newRow("Arabic digits locale")
            << "ar_EG" << ReportServer::Backup << ReportDateColumn::CheckIn << QDate(2024, 11, 25) << "HS01"
            << "Select * From info Where Check_In_Date between #11/25/2024# and #11/25/2024# and "
               "hcode='HS01'";
    }

    void dateSearches()
    {
        QFETCH(QString, locale);
        QFETCH(ReportServer, server);
        QFETCH(ReportDateColumn, column);
        QFETCH(QDate, from);
        QFETCH(QString, hotel);
        QFETCH(QString, sql);
        // The SQL functions take no locale argument, so the default is where a row's locale could
        // leak into the text.
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(visitorReportDateSql(server, column, from, from, hotel), sql);
    }

    void rangeAndHeading()
    {
        QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
        QCOMPARE(visitorReportDateSql(ReportServer::Main, ReportDateColumn::CheckIn, kFifthOfMarch,
                                      kTwelfthOfMarch, "HS01"),
                 QString("Select * From gdata Where Check_In_Date between '3/05/2024' and '3/12/2024' "
                         "and hcode='HS01'"));
        QCOMPARE(visitorReportHeading(ReportDateColumn::CheckIn, kFifthOfMarch, kTwelfthOfMarch),
                 QString("Checked In Records from 3/05/2024 To 3/12/2024"));
        // The range crosses a year end: both years must be written, and January 2 becomes
        // 1/02/2025.
        QCOMPARE(visitorReportHeading(ReportDateColumn::CheckOut, QDate(2024, 12, 30), QDate(2025, 1, 2)),
                 QString("Checked Out Records from 12/30/2024 To 1/02/2025"));
    }

    void textSearches_data()
    {
        QTest::addColumn<ReportServer>("server");
        QTest::addColumn<ReportTextColumn>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sql");

        QTest::newRow("main, name") << ReportServer::Main << ReportTextColumn::Name << " ANIL "
                                    << "Select * From gdata Where name like 'ANIL%' and hcode='HS01'";
        QTest::newRow("main, ID card") << ReportServer::Main << ReportTextColumn::IdCard << "1234"
                                       << "Select * From gdata Where ICard_No like '1234%' and hcode='HS01'";
        QTest::newRow("backup, name") << ReportServer::Backup << ReportTextColumn::Name << "ANIL"
                                      << "Select * From info Where name like 'ANIL%' and hcode='HS01'";
        QTest::newRow("backup, ID card") << ReportServer::Backup << ReportTextColumn::IdCard << "KL07"
                                         << "Select * From info Where ICard_No like 'KL07%' and hcode='HS01'";
        // A pattern of % alone accepts a name of any length, also an empty one; the hotel code
        // still narrows the search.
        QTest::newRow("an empty text matches every guest")
            << ReportServer::Main << ReportTextColumn::Name << ""
            << "Select * From gdata Where name like '%' and hcode='HS01'";
        QTest::newRow("an apostrophe stays in the value")
            << ReportServer::Main << ReportTextColumn::Name << "D'SOUZA"
            << "Select * From gdata Where name like 'D''SOUZA%' and hcode='HS01'";
        // All four quotes are doubled, so the or stays inside the one literal instead of becoming
        // part of the condition.
        QTest::newRow("a quote cannot end the value")
            << ReportServer::Backup << ReportTextColumn::Name << "x' or '1'='1"
            << "Select * From info Where name like 'x'' or ''1''=''1%' and hcode='HS01'";
    }

    void textSearches()
    {
        QFETCH(ReportServer, server);
        QFETCH(ReportTextColumn, column);
        QFETCH(QString, text);
        QFETCH(QString, sql);
        QCOMPARE(visitorReportTextSql(server, column, text, " HS01 "), sql);
    }
};

QTEST_APPLESS_MAIN(TestVisitorReportSql)
#include "test_visitor_report_sql.moc"

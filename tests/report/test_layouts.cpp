// The declared layouts of the printouts: every item lies within its section
// and the report's width, names are unique, and every field is bound to a
// column of the scratch table the layout prints (a misspelt column would
// print blank without a word).

#include "data/Schema.h"
#include "report/Layouts.h"

#include <QSet>
#include <QtTest>

using namespace stayvex;
using namespace stayvex::report;

// Lets a layout pointer serve as a test data column. The macro specialises a Qt template and so
// has to stand outside any other namespace, ahead of its first use.
Q_DECLARE_METATYPE(const ReportLayout*)

class TestLayouts : public QObject
{
    Q_OBJECT

private slots:
    void layouts_data()
    {
        QTest::addColumn<const ReportLayout*>("layout");
        QTest::addColumn<QString>("table");
        // Names of items that must exist in the layout under exactly these names; a renamed item
        // fails the last checks of layouts().
        QTest::addColumn<QStringList>("runTimeTexts");
        QTest::newRow("srepoI") << &layouts::checkInReport() << "repo" << QStringList{"Label1"};
        QStringList visitor{"Label1", "Label11"};
        for (const char* name : layouts::kVisitorReportHeadings)
            visitor << name;
        QTest::newRow("srepo5new") << &layouts::visitorReport() << "detrepo" << visitor;
        QTest::newRow("BILL") << &layouts::bill() << "bill"
                              << QStringList{"Ln", "La1", "Lc", "lb", "Ld", "Lw"};
    }
    void layouts()
    {
        QFETCH(const ReportLayout*, layout);
        QFETCH(QString, table);
        QFETCH(QStringList, runTimeTexts);
        const QStringList columns = data::databaseFile(data::DatabaseId::Svrchk).table(table)->columnNames();
        // One set serves the whole layout, so a name used in two different sections fails as well
        // as one repeated within a section.
        QSet<QString> names;
        for (const ReportSection& section : layout->sections) {
            for (const ReportItem& item : section.items) {
                const QString where = section.name + "." + item.name;
                QVERIFY2(!names.contains(item.name), qPrintable("twice: " + where));
                names.insert(item.name);
                // Touching the edge is allowed: in a layout 1000 wide, an item at 900 may be 100
                // wide (900 + 100 = 1000) but not 101.
                QVERIFY2(item.left >= 0 && item.left + item.width <= layout->width, qPrintable(where));
                QVERIFY2(item.top >= 0 && item.top + item.height <= section.height, qPrintable(where));
                // For a field, text holds a column name and not words to print. Fields belong in
                // the detail section, the one repeated for each row.
                if (item.kind == ItemKind::Field) {
                    QVERIFY2(section.kind == SectionKind::Detail, qPrintable(where));
                    // The comparison is case-sensitive, so a column must be spelt exactly as the
                    // schema has it.
                    QVERIFY2(columns.contains(item.text), qPrintable(where + " -> " + item.text));
                }
            }
        }
        for (const QString& name : runTimeTexts)
            QVERIFY2(names.contains(name), qPrintable(name));
        // Each of the five kinds must be present, even if its section holds no items.
        for (SectionKind kind : {SectionKind::ReportHeader, SectionKind::PageHeader, SectionKind::Detail,
                                 SectionKind::PageFooter, SectionKind::ReportFooter})
            QVERIFY(layout->section(kind));
    }

    void visitorReportHeadingsStandAsDesigned()
    {
        // Left and top of the nine column headings, in heading order.
        const QList<QPoint> designed{{28, 3592},   {1120, 3592}, {2705, 3592}, {4001, 3592}, {5384, 3592},
                                     {6334, 3592}, {7371, 3592}, {8782, 3592}, {10165, 3589}};
        QList<QPoint> placed;
        // The headings drive the outer loop, so the points come out in heading order whatever the
        // order of the items. A missing heading makes the list shorter and a doubled one makes it
        // longer, and either fails the comparison.
        for (const char* name : layouts::kVisitorReportHeadings) {
            for (const ReportItem& item : layouts::visitorReport().section(SectionKind::PageHeader)->items) {
                if (item.name == QLatin1String(name))
                    placed << QPoint(item.left, item.top);
            }
        }
        QCOMPARE(placed, designed);
    }
};

QTEST_MAIN(TestLayouts)
#include "test_layouts.moc"

// The marking of list rows whose record has no room number yet.

#include "ui/IncompleteRows.h"

#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

using namespace stayvex;

class TestIncompleteRows : public QObject
{
    Q_OBJECT

private slots:
    // Both kinds of item go through the same checks, so the marking may not depend on the row
    // being a ListedRow.
    void markedCellsAreBoldAndDarkRed_data()
    {
        QTest::addColumn<bool>("listedRow");
        QTest::newRow("a row of a portal list") << true;
        QTest::newRow("any other row") << false;
    }

    void markedCellsAreBoldAndDarkRed()
    {
        QFETCH(bool, listedRow);
        QTreeWidget list;
        list.setColumnCount(4);
        QTreeWidgetItem* row = listedRow ? new ListedRow : new QTreeWidgetItem;
        for (int column = 0; column < 4; ++column)
            row->setText(column, QString::number(column));
        // Column 2 gets its own font before the marking and lies inside the marked range, so the
        // last two checks can tell a changed weight from a replaced font.
        row->setFont(2, QFont("Courier New", 14));
        list.addTopLevelItem(row);
        QSignalSpy changed(list.model(), &QAbstractItemModel::dataChanged);

        // Both ends of the range count: columns 1 and 2 are marked, while 0 and 3 on either side
        // stay plain.
        markIncompleteRow(row, 1, 2);
        QVERIFY(!changed.isEmpty()); // a shown list draws the row again
        QVERIFY(!row->font(0).bold());
        QVERIFY(!row->font(3).bold());
        // A cell without a foreground of its own returns a default brush, so equal colours mean
        // that column 3 was left alone.
        QCOMPARE(row->foreground(3).color(), QBrush().color());
        for (int column = 1; column <= 2; ++column) {
            QVERIFY(row->font(column).bold());
            QCOMPARE(row->foreground(column).color(), QColor(192, 0, 0));
            QCOMPARE(row->text(column), QString::number(column));
        }
        // A cell's own font stays but for its weight.
        QCOMPARE(row->font(2).family(), QString("Courier New"));
        QCOMPARE(row->font(2).pointSize(), 14);
    }
};

QTEST_MAIN(TestIncompleteRows)
#include "test_incomplete_rows.moc"

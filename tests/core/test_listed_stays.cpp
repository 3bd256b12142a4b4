// The rows of the checked-in list: record ids as keys, twins, and which
// action a double-click runs on a row.

#include "core/ListedStays.h"

#include <QtTest>

using namespace stayvex;

// Checks how rows of the checked-in list are matched and what a double-click on them does. Two
// rows are twins when name and card number agree and the record ids differ as numbers; a row is
// complete when its room is not blank. rowActionFor() combines these two facts with the chosen
// option, and twinCount() and hasCompleteTwin() are also tested directly. The declaration here
// lets QVariant hold the list, which a test column needs, and it has to stand outside any
// namespace.
Q_DECLARE_METATYPE(QList<ListedStay>)

namespace {

// Builds a row whose cells end in a blank, so the tests also show that this blank does not matter.
// An empty room stays empty, while a room of blanks is passed on as blanks for the test of that
// case.
ListedStay stay(const QString& id, const QString& name, const QString& card, const QString& room)
{
    return {id + " ", name + " ", "AADHAR CARD ", card + " ", room.isEmpty() ? QString() : room + " ", "2 "};
}

} // namespace

class TestListedStays : public QObject
{
    Q_OBJECT

private slots:
    void recordIds_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("key");
        QTest::newRow("leading zeros and the blank") << "00123 "
                                                     << "123";
        // Cells without a number share the key 0, whether they hold letters or nothing.
        QTest::newRow("no number") << "abc "
                                   << "0";
        QTest::newRow("empty") << ""
                               << "0";
        QTest::newRow("blanks around") << "  7 "
                                       << "7";
    }
    void recordIds()
    {
        QFETCH(QString, cell);
        QFETCH(QString, key);
        QCOMPARE(recordIdKey(cell), key);
    }

    void rowActions_data()
    {
        QTest::addColumn<QList<ListedStay>>("rows");
        QTest::addColumn<int>("picked");
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("action");
        using O = RowOption;
        using A = RowAction;
        const ListedStay complete = stay("1", "RAM", "1111", "101");
        // Differs from the complete row in record id and room, which makes the two twins.
        const ListedStay incomplete = stay("2", "RAM", "1111", "");
        const ListedStay incompleteTwin = stay("3", "RAM", "1111", "");
        const ListedStay alone = stay("4", "SITA", "2222", "");
        const ListedStay sameId = stay("004", "SITA", "2222", "");
        const ListedStay otherCase = stay("5", "ram", "1111", "102");
        // Takes the enums by type, so a row with option and action swapped does not compile, and
        // turns them into the ints that the columns hold.
        auto row = [](QList<ListedStay> rows, int picked, O option, A action) {
            return std::make_tuple(rows, picked, int(option), int(action));
        };
        const auto add = [](const char* name, const std::tuple<QList<ListedStay>, int, int, int>& t) {
            QTest::newRow(name) << std::get<0>(t) << std::get<1>(t) << std::get<2>(t) << std::get<3>(t);
        };
        // A complete row is refused under this option even though it has a twin; the incomplete
        // one of the pair is the one that may be deleted.
        add("duplicate option on a complete row",
            row({complete, incomplete}, 0, O::DeleteDuplicate, A::PermissionDenied));
        add("duplicate option, twin complete",
            row({complete, incomplete}, 1, O::DeleteDuplicate, A::DeleteDuplicate));
        add("duplicate option, twin incomplete",
            row({incomplete, incompleteTwin}, 0, O::DeleteDuplicate, A::DeleteDuplicate));
        add("duplicate option, no twin", row({complete, alone}, 1, O::DeleteDuplicate, A::OpenEditPage));
        // The ids "4" and "004" are the same number, so both rows stand for one record and do not
        // count as duplicates.
        add("same record id is no twin", row({alone, sameId}, 0, O::DeleteDuplicate, A::OpenEditPage));
        add("incomplete, twins incomplete",
            row({incomplete, incompleteTwin}, 0, O::CheckOut, A::OpenEditPage));
        // Outside the duplicate option, an incomplete row is reported as a duplicate if a twin is
        // complete; otherwise its edit page opens. The chosen option makes no difference, as the
        // view report row below shows.
        add("incomplete, a complete twin", row({complete, incomplete}, 1, O::CheckOut, A::DuplicateDeleteIt));
        add("incomplete, no option", row({alone}, 0, O::None, A::OpenEditPage));
        add("incomplete, view report", row({complete, incomplete}, 1, O::ViewReport, A::DuplicateDeleteIt));
        // The other row is complete, so ignoring case would make it a complete twin and change the
        // result to DuplicateDeleteIt.
        add("names differ in case: no twin",
            row({otherCase, incomplete}, 1, O::EditDuration, A::OpenEditPage));
        add("complete, check out", row({complete}, 0, O::CheckOut, A::CheckOutPick));
        add("complete, edit duration", row({complete}, 0, O::EditDuration, A::EditDurationPanel));
        add("complete, transfer room", row({complete}, 0, O::TransferRoom, A::TransferRoomPanel));
        add("complete, view report", row({complete}, 0, O::ViewReport, A::OpenViewPage));
        add("complete, no list action", row({complete}, 0, O::None, A::Nothing));
        add("a room of blanks is incomplete",
            row({stay("6", "A", "9", "  ")}, 0, O::CheckOut, A::OpenEditPage));
        // An index of -1 stands for no picked row and must be caught before the list is read.
        add("no row picked", row({complete}, -1, O::CheckOut, A::Nothing));
    }
    void rowActions()
    {
        QFETCH(QList<ListedStay>, rows);
        QFETCH(int, picked);
        QFETCH(int, option);
        QFETCH(int, action);
        QCOMPARE(int(rowActionFor(RowOption(option), rows, picked)), action);
    }

    void twinsAreCounted()
    {
        // The first three rows are twins of one another and just the second is complete. The
        // fourth has another card number.
        const QList<ListedStay> rows = {stay("1", "RAM", "1111", ""), stay("2", "RAM", "1111", "101"),
                                        stay("3", "RAM", "1111", ""), stay("4", "RAM", "1112", "")};
        // The row itself is not counted: three rows match, which leaves two twins.
        QCOMPARE(twinCount(rows, 0), 2);
        QVERIFY(hasCompleteTwin(rows, 0));
        // The row's own room does not count: it is complete, but its two twins are not.
        QVERIFY(!hasCompleteTwin(rows, 1));
        QCOMPARE(twinCount(rows, 3), 0);
    }
};

QTEST_APPLESS_MAIN(TestListedStays)
#include "test_listed_stays.moc"

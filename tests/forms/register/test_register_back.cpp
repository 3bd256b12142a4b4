// Leaving the register with its two notices (incomplete records, stays that
// have expired with one grace day), and Delete: one stored guest, or in the
// maintenance mode every stored and queued guest with a card number or name.

#include "data/GuestStore.h"
#include "data/Sql.h"
#include "forms/menu/MainForm.h"
#include "forms/register/frmInd.h"
#include "support/PortalRegister.h"
#include "support/SampleGuests.h"
#include "ui/FormNames.h"

#include <QAbstractButton>
#include <QTreeWidget>
#include <QtTest>

using namespace stayvex;

namespace {

// click() runs the connected slots before it returns, so results can be checked on the next line.
// It does nothing on a disabled button.
void click(frmInd* f, const char* name)
{
    f->control<QAbstractButton>(name)->click();
}

// Reads the first cell of the first row. value() gives a default where there is none, so a query
// without rows counts as 0.
int count(data::DatabaseId db, const QString& sql)
{
    return data::runSql(db, sql).rows.value(0).value(0).toInt();
}

// A company makes the guest CORPORATE, otherwise the type is AADHAR CARD. The default check-in of
// 1 December 2026 is what the dates in expiredWithOneGraceDay are reckoned from.
bool addStored(const QString& name, const QString& card, const QString& company = {},
               QDate checkIn = QDate(2026, 12, 1))
{
    return data::addGuest(test::sampleGuest(name, company.isEmpty() ? "AADHAR CARD" : "CORPORATE", card,
                                            company, checkIn, 2),
                          std::nullopt)
        .ok;
}

} // namespace

// Qt Test pairs a slot ending in _data with the test of the same name and runs that test once per
// row. Each run builds a new PortalRegister and checks ready() first, since a portal that did not
// start would make the later failures misleading.
class TestRegisterBack : public QObject
{
    Q_OBJECT

private slots:
    void leavesAtOnceWhenAllIsWell()
    {
        test::PortalRegister r;
        QVERIFY2(r.ready(), qPrintable(r.error()));
        QVERIFY(r.addPortalStay("RAM", "1111", "101"));
        QVERIFY(addStored("RAM", "1111", {}, QDate(2026, 12, 20)));
        frmInd* f = r.openRegister();
        click(f, "lvButtons_H3");
        click(f, "lvButtons_H12");
        QVERIFY(r.env.dialogs.texts().isEmpty());
        QVERIFY(r.nav.find<MainForm>(forms::kMainMenu));
        // The main menu is there as soon as the click returns, but the register goes away later,
        // through the event loop. QTRY_VERIFY keeps processing events until it has gone or the
        // time runs out.
        QTRY_VERIFY(!r.form());
    }

    void incompleteRecords()
    {
        test::PortalRegister r;
        QVERIFY2(r.ready(), qPrintable(r.error()));
        QVERIFY(r.addPortalStay("RAM", "1111", "101"));
        // The empty last value is what makes this record incomplete; RAM has "101" there and must
        // not appear in the notice.
        QVERIFY(r.addPortalStay("SITA", "2222", ""));
        frmInd* f = r.openRegister();
        click(f, "lvButtons_H3");
        // The answer has to be queued before the click, because the question is asked and answered
        // while the click is still running. Here it is No, so the register stays open and the
        // notice frame remains visible.
        r.env.dialogs.answer({false});
        click(f, "lvButtons_H12");
        QCOMPARE(r.env.dialogs.texts(), QStringList{"Do You Want To Still Exit?"});
        QVERIFY(r.form());
        QVERIFY(!f->control("F9")->isHidden());
        QCOMPARE(f->text("L3"), QString("Following Checked In Records Not Properly Updated"));
        QCOMPARE(f->text("Tdue"), QString("\n2222 \nPlease Update Records")); // the box keeps "\n"
        QVERIFY(!r.nav.find(forms::kMainMenu));
    }

    void expiredWithOneGraceDay_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("warns");
        // Check-in on 1 December plus 2 days gives the 3rd, and the grace day makes it the 4th, so
        // that day still passes. The 5th is the first day that warns.
        QTest::newRow("the 4th") << QDate(2026, 12, 4) << false;
        QTest::newRow("the 5th") << QDate(2026, 12, 5) << true;
    }
    void expiredWithOneGraceDay()
    {
        QFETCH(QDate, today);
        QFETCH(bool, warns);
        test::PortalRegister r;
        QVERIFY2(r.ready(), qPrintable(r.error()));
        // Set before the register is opened, so the form sees this date from the start.
        r.env.clock.setToday(today);
        QVERIFY(r.addPortalStay("RAM", "1111", "101", "2"));
        // The portal stay has the company where RAM's has a card number, and the stored guest has
        // no card either. The notice therefore names this guest as ASHA, while RAM is listed by
        // his card, 1111.
        QVERIFY(r.addPortalStay("ASHA", "ACME LTD", "102", "2"));
        QVERIFY(addStored("RAM", "1111"));
        QVERIFY(addStored("ASHA", {}, "ACME LTD"));
        frmInd* f = r.openRegister();
        click(f, "lvButtons_H3");
        r.env.dialogs.answer({false});
        click(f, "lvButtons_H12");
        if (!warns) {
            QVERIFY(r.env.dialogs.texts().isEmpty());
            QTRY_VERIFY(!r.form());
            return;
        }
        QCOMPARE(r.env.dialogs.texts(), QStringList{"Do You Want To Still Exit?"});
        QVERIFY(r.form());
        QVERIFY(!f->control("F9")->isHidden());
        QCOMPARE(f->text("L3"), QString("Duration of Stay for The Following Record(s) has Expired"));
        QCOMPARE(f->text("Tdue"), QString("\n1111 \nASHA \nPlease Check Out OR Edit Duration of Stay"));
    }

    // SITA's record is incomplete and RAM's stay has expired, so both notices are due. Yes to the
    // first leads on to the second instead of leaving at once; No there keeps the register open,
    // and Tdue then holds the text of the second notice alone.
    void yesToTheFirstNoToTheSecond()
    {
        test::PortalRegister r;
        QVERIFY2(r.ready(), qPrintable(r.error()));
        QVERIFY(r.addPortalStay("SITA", "2222", ""));
        QVERIFY(r.addPortalStay("RAM", "1111", "101", "2"));
        QVERIFY(addStored("RAM", "1111"));
        frmInd* f = r.openRegister();
        click(f, "lvButtons_H3");
        r.env.dialogs.answer({true, false});
        click(f, "lvButtons_H12");
        QCOMPARE(r.env.dialogs.texts(),
                 QStringList({"Do You Want To Still Exit?", "Do You Want To Still Exit?"}));
        QVERIFY(r.form());
        QCOMPARE(f->text("Tdue"), QString("\n1111 \nPlease Check Out OR Edit Duration of Stay"));
    }

    // Goes through a delete with nothing loaded, one refused by the operator, one carried out and
    // one repeated. A second guest whose name begins with the same letters shows that the delete,
    // unlike the search, takes the exact guest.
    void singleDelete()
    {
        test::PortalRegister r;
        QVERIFY2(r.ready(), qPrintable(r.error()));
        QVERIFY(addStored("RAM", "1111"));
        QVERIFY(addStored("RAMESH", "3333"));
        QVERIFY(data::queueGuest("1111", "RAM", "HS01").ok);
        frmInd* f = r.openRegister();
        click(f, "Op2");
        f->setText("Tsh", "RAM");
        click(f, "lvButtons_H8");
        auto* results = f->control<QTreeWidget>("ListView2");
        QCOMPARE(results->topLevelItemCount(), 2);

        click(f, "lvButtons_H9"); // nothing loaded yet
        QCOMPARE(r.env.dialogs.texts(), QStringList{"Select Proper Record"});

        // The row is made current first because the double-click handler is called directly,
        // without a mouse position that would select it. It loads the guest into the fields, which
        // Delete depends on.
        results->setCurrentItem(results->topLevelItem(0));
        f->ListView2_DblClick();
        r.env.dialogs.clear();
        r.env.dialogs.answer({false});
        click(f, "lvButtons_H9");
        QCOMPARE(r.env.dialogs.texts(), QStringList{"Do You Want To Delete RAM ?"});
        QCOMPARE(count(data::DatabaseId::Winsyst, "SELECT count(*) FROM info"), 2);

        // No answer is queued this time, and the question then counts as Yes. The guest leaves
        // both the store and the off-line queue, while RAMESH stays as the one remaining record.
        r.env.dialogs.clear();
        click(f, "lvButtons_H9");
        QCOMPARE(r.env.dialogs.texts(), QStringList({"Do You Want To Delete RAM ?", "Record Deleted"}));
        QCOMPARE(count(data::DatabaseId::Winsyst, "SELECT count(*) FROM info WHERE name = 'RAM'"), 0);
        QCOMPARE(count(data::DatabaseId::Winsyst, "SELECT count(*) FROM info"), 1);
        QVERIFY(data::queuedGuests("HS01").isEmpty());
        QCOMPARE(f->text(frmInd::txt1(0)), QString("RAM")); // the fields keep the guest

        // Because the fields still hold RAM, Delete can be pressed again. It asks and reports as
        // before, although no row is left to match, and RAMESH is not touched.
        r.env.dialogs.clear();
        click(f, "lvButtons_H9");
        QCOMPARE(r.env.dialogs.texts(), QStringList({"Do You Want To Delete RAM ?", "Record Deleted"}));
        QCOMPARE(count(data::DatabaseId::Winsyst, "SELECT count(*) FROM info"), 1);
    }

    // A delete that one of the two files refuses (a trigger stands in for a
    // locked or damaged file) is reported as what it did.
    void deletionsReportWhatHappened_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<QString>("refusing"); // the table whose deletes fail
        QTest::addColumn<QString>("message");  // how the last message begins
        QTest::addColumn<int>("storedLeft");
        // In the single delete the store has already let the guest go when the queue refuses, and
        // that is not undone: 0 are left. In the maintenance mode a refusal by either file keeps
        // the stored guest, so 1 is left.
        QTest::newRow("single, queue refuses")
            << true << "offline"
            << "The guest was deleted, but not from the off-line list: " << 0;
        QTest::newRow("maintenance, queue refuses") << false << "offline"
                                                    << "The guests could not be deleted: " << 1;
        QTest::newRow("maintenance, store refuses") << false << "info"
                                                    << "The guests could not be deleted: " << 1;
    }
    void deletionsReportWhatHappened()
    {
        QFETCH(bool, single);
        QFETCH(QString, refusing);
        QFETCH(QString, message);
        QFETCH(int, storedLeft);
        test::PortalRegister r;
        QVERIFY2(r.ready(), qPrintable(r.error()));
        QVERIFY(addStored("RAM", "1111"));
        QVERIFY(data::queueGuest("1111", "RAM", "HS01").ok);
        const data::DatabaseId db =
            refusing == "info" ? data::DatabaseId::Winsyst : data::DatabaseId::Offlinedata;
        // The table name is joined into the text because SQL cannot bind an identifier as a
        // parameter. The trigger fires for a row about to be deleted, so a guest has to be stored
        // and queued beforehand; ABORT then makes the DELETE fail.
        QVERIFY(data::runSql(db, "CREATE TRIGGER refuse BEFORE DELETE ON " + refusing +
                                     " BEGIN SELECT RAISE(ABORT, 'refused'); END")
                    .ok);
        frmInd* f = r.openRegister();
        if (single) {
            click(f, "Op1");
            f->setText("Tsh", "1111");
            click(f, "lvButtons_H8");
            auto* results = f->control<QTreeWidget>("ListView2");
            results->setCurrentItem(results->topLevelItem(0));
            f->ListView2_DblClick();
        } else {
            // The maintenance mode needs no loaded guest: the option, the key in Tsh and the code
            // in the remarks box are enough.
            click(f, "Op1");
            f->setText("Tsh", "1111");
            f->setText(frmInd::txt1(7), "6071");
        }
        r.env.dialogs.clear();
        click(f, "lvButtons_H9");
        QCOMPARE(r.env.dialogs.texts().size(), 2);
        QVERIFY2(r.env.dialogs.last().startsWith(message), qPrintable(r.env.dialogs.last()));
        QCOMPARE(count(data::DatabaseId::Winsyst, "SELECT count(*) FROM info"), storedLeft);
        // One queued guest is left in all three cases. When the store is the one refusing, this
        // shows that the queue was not emptied on its own.
        QCOMPARE(data::queuedGuests("HS01").size(), 1);
        if (!single)
            QCOMPARE(f->text(frmInd::txt1(7)), QString("6071"));
    }

    void maintenanceDeletion_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("remarks");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("storedLeft");
        QTest::addColumn<QStringList>("queuedLeft");
        const QStringList all = {"RAM 1111", "RAM 2222", "SITA 1111"};
        const QStringList queued = {"1111 RAM HS01 ind", "1111 RAM SAGRV ind", "2222 RAM HS01 bng",
                                    "1111 SITA HS01 ind"};
        const QStringList asked = {"Do You Want To Delete RAM ?", "Record Deleted"};
        // The code is recognised with a blank before it and words after it. By name, both stored
        // RAMs go, and so do the three queued ones, whatever their hcode or nationality.
        QTest::newRow("by name") << "Op2"
                                 << " 6071 please"
                                 << "RAM" << asked << QStringList{"SITA 1111"}
                                 << QStringList{"1111 SITA HS01 ind"};
        // By card, 1111 takes RAM and SITA together, leaving RAM 2222 in the store and in the
        // queue.
        QTest::newRow("by card") << "Op1"
                                 << "6071"
                                 << "1111" << QStringList({"Do You Want To Delete 1111 ?", "Record Deleted"})
                                 << QStringList{"RAM 2222"} << QStringList{"2222 RAM HS01 bng"};
        // The mobile option is not accepted for this kind of delete, so it is answered as if none
        // had been chosen and nothing is removed.
        QTest::newRow("by mobile") << "OpMob"
                                   << "6071"
                                   << "9847" << QStringList{"Select Option First"} << all << queued;
        // With 6072 the maintenance mode does not start and Delete behaves as for a single guest;
        // no search has been made, so the list is empty.
        QTest::newRow("no code") << "Op2"
                                 << "6072"
                                 << "RAM" << QStringList{"List is Empty"} << all << queued;
    }
    void maintenanceDeletion()
    {
        QFETCH(QString, option);
        QFETCH(QString, remarks);
        QFETCH(QString, key);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, storedLeft);
        QFETCH(QStringList, queuedLeft);
        test::PortalRegister r;
        QVERIFY2(r.ready(), qPrintable(r.error()));
        QVERIFY(addStored("RAM", "1111"));
        QVERIFY(addStored("RAM", "2222"));
        QVERIFY(addStored("SITA", "1111"));
        for (const char* row :
             {"1111 RAM HS01 ind", "1111 RAM SAGRV ind", "2222 RAM HS01 bng", "1111 SITA HS01 ind"}) {
            // The words are card, name, hcode and nationality, while the INSERT names nationality
            // before hcode; hence v[3] comes before v[2]. A value with a blank in it would shift
            // the words.
            const QStringList v = QString(row).split(' ');
            QVERIFY(
                data::runSql(data::DatabaseId::Offlinedata,
                             "INSERT INTO offline (ppnoorid, name, nationality, hcode) VALUES (?, ?, ?, ?)",
                             {v[0], v[1], v[3], v[2]})
                    .ok);
        }
        frmInd* f = r.openRegister();
        click(f, option.toLatin1().constData());
        f->setText("Tsh", key);
        f->setText(frmInd::txt1(7), remarks);
        click(f, "lvButtons_H9");
        QCOMPARE(r.env.dialogs.texts(), messages);

        QStringList stored;
        // The loop keeps the temporary result alive, as it refers to a member of it. ORDER BY
        // gives a fixed order, without which comparing whole lists would not be reliable.
        for (const QVariantList& v :
             data::runSql(data::DatabaseId::Winsyst, "SELECT name, Icard_No FROM info ORDER BY id").rows)
            stored << v[0].toString() + " " + v[1].toString();
        QCOMPARE(stored, storedLeft);
        QStringList queue;
        for (const QVariantList& v :
             data::runSql(data::DatabaseId::Offlinedata,
                          "SELECT ppnoorid, name, hcode, nationality FROM offline ORDER BY rowid")
                 .rows)
            queue << v[0].toString() + " " + v[1].toString() + " " + v[2].toString() + " " + v[3].toString();
        QCOMPARE(queue, queuedLeft);
        // Every row fills the remarks box, so finding it empty means the delete cleared it. That
        // happens exactly when the last message is "Record Deleted"; otherwise the code stays for
        // another try.
        QCOMPARE(f->text(frmInd::txt1(7)).isEmpty(), messages.endsWith("Record Deleted"));
    }
};

QTEST_MAIN(TestRegisterBack)
#include "test_register_back.moc"

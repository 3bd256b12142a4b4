// Check-in against the substitute portal: the refusals before the local save,
// the date window after it, the block by expired stays, an open stay at
// another hotel, corporate guests, a stored guest updated in place, and a
// portal that does not answer. Days come from the fake clock (21 Dec 2026).

#include "core/SessionState.h"
#include "data/GuestStore.h"
#include "data/Sql.h"
#include "forms/register/frmInd.h"
#include "support/PortalRegister.h"
#include "support/SampleGuests.h"
#include "support/TestPictures.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QtTest>

using namespace stayvex;

namespace {

// Has to be the same day as the fake clock, because the form compares typed dates with the clock
// while the tests count their offsets from here. An offset of 1 gives 22 Dec, and -2 gives 19 Dec.
const QDate kToday(2026, 12, 21);

// The fields of a guest as the operator leaves them before Check-In.
void fillGuest(frmInd* f, const QString& card, const QString& name = "RAM KUMAR",
               const QString& type = "AADHAR CARD")
{
    f->setText(frmInd::txt1(0), name);
    f->setText(frmInd::txt1(1), "shyam");
    f->setText(frmInd::txt1(2), "5 lake view");
    f->setText(frmInd::txt1(3), "9847000001");
    // findText() returns -1 for a type that is not in the box, and setCurrentIndex(-1) then leaves
    // nothing selected, so the type must match an entry exactly, upper case included.
    f->C1()->setCurrentIndex(f->C1()->findText(type));
    f->setText(frmInd::txt1(4), card);
    // dateWindow reads this 1 and the 2 below back from the portal as Accompanied_By and Duration.
    // A changed value here has to be changed there as well.
    f->setText(frmInd::txt1(5), "1");
    f->setText(frmInd::txt1(6), "2");
    // Typed in lower case so that the two copies can be told apart: dateWindow expects FIRST VISIT
    // in the box and on the portal, while storedGuestIsUpdatedInPlace expects the local row to
    // hold the text as typed.
    f->setText(frmInd::txt1(7), "first visit");
}

// click() runs the connected handler before it returns, so a test can compare results on the next
// line. Dialog answers and the photo must therefore be in place beforehand. A disabled button
// ignores click() without a word.
void checkIn(frmInd* f)
{
    f->control<QAbstractButton>("lvButtons_H2")->click();
}

// value(0) falls back to a default on an empty list, so a query that yields no row counts as 0
// just like an empty table.
int infoRows()
{
    return data::runSql(data::DatabaseId::Winsyst, "SELECT count(*) FROM info")
        .rows.value(0)
        .value(0)
        .toInt();
}

// Searches all the addresses the fake pane has collected, not just the current one, so an edit
// page still counts when another page was opened after it.
bool openedEditPage(const frmInd* f)
{
    for (const QString& url : f->control<test::FakePagePane>("wb1")->urls)
        if (url.contains("gdata_edit.asp"))
            return true;
    return false;
}

} // namespace

// Each test builds its own PortalRegister, stops if it is not ready, opens the form, types a
// guest, writes the photo and clicks Check-In. The outcome is then read from up to four places:
// the dialogs in order, the local info table, the queue for HS01 and the portal's own rows. Stays
// that the form must know about go into the portal before openRegister(), or are followed by a
// click on lvButtons_H3, which lists them.
class TestRegisterCheckIn : public QObject
{
    Q_OBJECT

private slots:
    // A row spoils one condition and leaves the others good, so the message names the rule that
    // refused it. A duration of "two" or of blanks is refused like 0.
    void refusalsBeforeTheSave_data()
    {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<int>("daysFromToday");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("photo");
        QTest::addColumn<QString>("message");
        QTest::newRow("duration 0") << "0" << 0 << "RAM" << true << "Enter Duration properly";
        QTest::newRow("duration of blanks") << "  " << 0 << "RAM" << true << "Enter Duration properly";
        QTest::newRow("duration in letters") << "two" << 0 << "RAM" << true << "Enter Duration properly";
        QTest::newRow("check-in tomorrow") << "2" << 1 << "RAM" << true << "Invalid Check In Date";
        QTest::newRow("no name") << "2" << 0 << "" << true << "Enter Data properly";
        QTest::newRow("no photograph") << "2" << 0 << "RAM" << false << "Photograph/ID Card Picture Missing";
        QTest::newRow("already listed") << "2" << 0 << "RAM" << true << "GUEST ALREADY CHECKED IN ";
    }
    // A refused check-in must leave no trace: one message, no info row, no queue row, no new
    // portal stay and no refresh.
    void refusalsBeforeTheSave()
    {
        QFETCH(QString, duration);
        QFETCH(int, daysFromToday);
        QFETCH(QString, name);
        QFETCH(bool, photo);
        QFETCH(QString, message);
        test::PortalRegister r;
        QVERIFY2(r.ready(), qPrintable(r.error()));
        frmInd* f = r.openRegister();
        // The text of the message selects the extra setup. The listed stay has the same card 1111
        // under another name, so the refusal rests on the card and not on the name. Without the
        // click the form would not yet have the new stay in its list.
        if (message.startsWith("GUEST")) {
            QVERIFY(r.addPortalStay("SOMEONE ELSE", "1111", "101"));
            f->control<QAbstractButton>("lvButtons_H3")->click();
        }
        // Read after the optional list refresh above, so a difference found later can only come
        // from the check-in itself.
        const QString tpay = f->text("tpay");
        fillGuest(f, "1111", name);
        f->setText(frmInd::txt1(6), duration);
        f->control<QDateEdit>("D2")->setDate(kToday.addDays(daysFromToday));
        if (photo)
            QVERIFY(test::writePhoto(r.photoPath("1111")));

        checkIn(f);
        QCOMPARE(r.env.dialogs.texts(), QStringList{message});
        QCOMPARE(infoRows(), 0);
        QVERIFY(data::queuedGuests("HS01").isEmpty());
        QCOMPARE(f->text("tpay"), tpay); // no refresh
        QVERIFY(!f->control("cmdoff")->isEnabled());
        // The one stay in the "already listed" case is the one added above. A 2 would mean that
        // the guest was sent in spite of the refusal.
        QCOMPARE(r.portalStays("1111").size(), message.startsWith("GUEST") ? 1 : 0);
    }

    // The two rows stand on either side of the limit: 21 Dec less 2 days is 19 Dec and is
    // recorded, less 3 days is 18 Dec and is not.
    void dateWindow_data()
    {
        QTest::addColumn<int>("daysBack");
        QTest::addColumn<bool>("recorded");
        QTest::newRow("the day before yesterday") << 2 << true;
        QTest::newRow("three days back") << 3 << false;
    }
    // A date in the past gets through the checks before the save, unlike tomorrow's date in
    // refusalsBeforeTheSave. The window is tested later and decides only whether the portal gets
    // the stay.
    void dateWindow()
    {
        QFETCH(int, daysBack);
        QFETCH(bool, recorded);
        test::PortalRegister r;
        QVERIFY2(r.ready(), qPrintable(r.error()));
        frmInd* f = r.openRegister();
        fillGuest(f, "1111");
        f->control<QDateEdit>("D2")->setDate(kToday.addDays(-daysBack));
        QVERIFY(test::writePhoto(r.photoPath("1111")));
        checkIn(f);

        QCOMPARE(infoRows(), 1); // saved before the window is tested, and kept
        QCOMPARE(data::queuedGuests("HS01").size(), 1);
        QCOMPARE(f->text("tpay"), QString("ok ")); // refreshed
        QCOMPARE(f->text(frmInd::txt1(7)), QString("FIRST VISIT"));
        // The expected day does not follow daysBack: it is 19 Dec in both rows, also when 18 Dec
        // was typed.
        QCOMPARE(f->control<QDateEdit>("DC")->date(), kToday.addDays(-2));
        if (recorded) {
            QCOMPARE(r.env.dialogs.texts(), QStringList{"Record Added"});
            // portalStays() gives the stay's id and then the asked columns, joined by "|". The
            // portal assigns the id, so it is taken from a second query and the known values are
            // appended, as in "<id>|19/Dec/2026|FIRST VISIT|2|1". With no stay the id is empty and
            // the comparison fails.
            QCOMPARE(r.portalStays("1111", "Check_In_Date, Remarks, Duration, Accompanied_By"),
                     QStringList{r.portalStays("1111", "status").value(0).section('|', 0, 0) +
                                 "|19/Dec/2026|FIRST VISIT|2|1"});
            QVERIFY(openedEditPage(f));
        } else {
            // The refusal comes second, after the local save has been reported, and does not undo
            // it.
            QCOMPARE(r.env.dialogs.texts(), QStringList({"Record Added", "Invalid Checked_in Date"}));
            QVERIFY(r.portalStays("1111").isEmpty());
            QVERIFY(!openedEditPage(f));
        }
    }

    // A stay blocks when it is listed on the portal and its local row shows that it ran out beyond
    // the grace days. The block stops the portal record but not the local save, which has already
    // happened.
    void expiredStaysBlock()
    {
        test::PortalRegister r;
        QVERIFY2(r.ready(), qPrintable(r.error()));
        // Listed: an expired guest by card, an expired company guest, a guest
        // still within the grace days, and one without a local row.
        QVERIFY(r.addPortalStay("OLD GUEST", "5555", "101", "2"));
        QVERIFY(r.addPortalStay("ASHA", "ACME LTD", "102", "2"));
        QVERIFY(r.addPortalStay("RECENT", "6666", "103", "2"));
        QVERIFY(r.addPortalStay("NOT HERE", "7777", "104", "1"));
        // Checked in on 1 Dec for 2 days, the stay ended on 3 Dec, long before 21 Dec.
        QVERIFY(
            data::addGuest(test::sampleGuest("OLD GUEST", "AADHAR CARD", "5555", {}, QDate(2026, 12, 1), 2),
                           std::nullopt)
                .ok);
        // A corporate guest has no card of their own; the company name stands in the card's place
        // on the portal. That is why the notice lists this guest by name, ASHA, and the other by
        // card, 5555.
        QVERIFY(data::addGuest(test::sampleGuest("ASHA", "CORPORATE", {}, "ACME LTD", QDate(2026, 12, 1), 2),
                               std::nullopt)
                    .ok);
        // 16 Dec and 2 days end on 18 Dec, three days before today, and still do not block.
        QVERIFY(data::addGuest(test::sampleGuest("RECENT", "AADHAR CARD", "6666", {}, QDate(2026, 12, 16), 2),
                               std::nullopt)
                    .ok);

        frmInd* f = r.openRegister();
        fillGuest(f, "1111");
        QVERIFY(test::writePhoto(r.photoPath("1111")));
        checkIn(f);
        QCOMPARE(r.env.dialogs.texts(), QStringList{"Record Added"});
        QVERIFY(r.portalStays("1111").isEmpty());
        QCOMPARE(data::queuedGuests("HS01").size(), 1); // saved and queued all the same
        QCOMPARE(registerModule().GuestStoredLocally, qint16(0));
        QVERIFY(!f->control("F9")->isHidden());
        QVERIFY(!f->control("Command5")->isHidden());
        QCOMPARE(f->text("L3"),
                 QString("Duration of Stay for The Following Record(s) has Expired.     Please "
                         "Check-Out or Edit Duration of Stay first."));
        // One entry a line after an empty first line (the box keeps the line
        // breaks as "\n").
        QCOMPARE(f->text("Tdue"), QString("\n5555 \nASHA "));

        // The block button lists them again, with its closing line.
        f->control<QAbstractButton>("Command5")->click();
        QCOMPARE(f->text("L3"), QString("Duration of Stay for The Following Record(s) has Expired"));
        QCOMPARE(f->text("Tdue"), QString("\n5555 \nASHA \nPlease Check Out OR Edit Duration of Stay"));
        QVERIFY(!f->control("Command5")->isHidden());

        // Once none has expired, it hides itself.
        QVERIFY(data::runSql(data::DatabaseId::Winsyst, "UPDATE info SET Check_In_Date = '2026-12-20'").ok);
        // The update has no WHERE, so every local row now starts on 20 Dec. Two days run to 22
        // Dec, which is after today, and the new count finds nothing expired.
        f->control<QAbstractButton>("Command5")->click();
        QVERIFY(f->control("Command5")->isHidden());
        // The text is built even when there is nothing to list: the empty first line and the
        // closing line remain. The notice itself stays open until Command4 is clicked.
        QCOMPARE(f->text("Tdue"), QString("\nPlease Check Out OR Edit Duration of Stay"));
        f->control<QAbstractButton>("Command4")->click();
        QVERIFY(f->control("F9")->isHidden());
        QVERIFY(f->text("L3").isEmpty());
    }

    void openStayAtAnotherHotel_data()
    {
        QTest::addColumn<bool>("goOn");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    // The open stay elsewhere is found after the local save, so "Record Added" comes before the
    // question. The answer decides only whether the portal gets a second stay; the other hotel's
    // row remains in both cases.
    void openStayAtAnotherHotel()
    {
        QFETCH(bool, goOn);
        test::PortalRegister r;
        QVERIFY2(r.ready(), qPrintable(r.error()));
        // Inserted by SQL so that the row can carry another hotel's hcode and hname. The hname is
        // the text that Label21 shows during the question.
        QVERIFY(r.portal.execute({"INSERT INTO gdata (name, ICard_No, status, hcode, hname) VALUES "
                                  "('RAM KUMAR', '1111', 'IN', 'SAGRV', 'HOTEL SAGAR RESIDENCY')"}));
        frmInd* f = r.openRegister();
        fillGuest(f, "1111");
        // Filled beforehand so that the later check for an empty box proves that the check-in
        // cleared it.
        f->setText("Text2", "S");
        QVERIFY(test::writePhoto(r.photoPath("1111")));
        QString duringQuestion;
        // Label21 is visible only while the question is open and hidden again when the click
        // returns, so its text has to be caught from inside the dialog.
        r.env.dialogs.onShow([&](const test::FakeDialogs::Shown& shown) {
            if (shown.isQuestion && !f->control("Label21")->isHidden())
                duringQuestion = f->text("Label21");
        });
        r.env.dialogs.answer({goOn});
        checkIn(f);
        QCOMPARE(r.env.dialogs.texts(),
                 QStringList({"Record Added", "Do you want to Check in the Visitor in this Hotel?"}));
        QCOMPARE(duringQuestion, QString("Already Checked-In at HOTEL SAGAR RESIDENCY "));
        QVERIFY(f->control("Label21")->isHidden());
        QVERIFY(f->text("Text2").isEmpty());
        // The ids come from the same rows that are being compared, so this really tests the hotel
        // codes and their number: SAGRV alone after No, SAGRV and then HS01 after Yes.
        QCOMPARE(r.portalStays("1111", "hcode"),
                 goOn ? QStringList({r.portalStays("1111").value(0).section('|', 0, 0) + "|SAGRV",
                                     r.portalStays("1111").value(1).section('|', 0, 0) + "|HS01"})
                      : QStringList{r.portalStays("1111").value(0).section('|', 0, 0) + "|SAGRV"});
        QCOMPARE(openedEditPage(f), goOn);
    }

    // The same kind of open stay as in openStayAtAnotherHotel, but under a company name and with
    // the type CORPORATE. It must not raise the question, and the stay is recorded at once.
    void corporateGuestIsNotLookedUp()
    {
        test::PortalRegister r;
        QVERIFY2(r.ready(), qPrintable(r.error()));
        QVERIFY(r.portal.execute({"INSERT INTO gdata (name, ICard_No, status, hcode, hname) VALUES "
                                  "('RAM KUMAR', 'ACME LTD', 'IN', 'SAGRV', 'HOTEL SAGAR RESIDENCY')"}));
        frmInd* f = r.openRegister();
        fillGuest(f, "ACME LTD", "RAM KUMAR", "CORPORATE");
        // For a corporate guest the picture's name joins company and guest with an underscore.
        // Under the company name alone it would not be found, and the check-in would stop at the
        // missing photograph.
        QVERIFY(test::writePhoto(r.photoPath("ACME LTD_RAM KUMAR")));
        checkIn(f);
        QCOMPARE(r.env.dialogs.texts(), QStringList{"Record Added"}); // no question about the other hotel
        // One row is the stay at the other hotel, the second the new one, which comes last. Its id
        // is not known beforehand, hence endsWith().
        QCOMPARE(r.portalStays("ACME LTD", "hcode, ID_Type").size(), 2);
        QVERIFY(r.portalStays("ACME LTD", "hcode, ID_Type").last().endsWith("|HS01|CORPORATE"));
        QVERIFY(openedEditPage(f));
    }

    void storedGuestIsUpdatedInPlace_data()
    {
        QTest::addColumn<bool>("rowStillThere");
        QTest::newRow("stored row") << true;
        QTest::newRow("stored row deleted meanwhile") << false;
    }
    // With GuestStoredLocally at 1 the check-in updates the local row instead of adding one, and
    // sends the stay to the portal either way. If the row has gone, the update changes nothing and
    // no row is added in its place.
    void storedGuestIsUpdatedInPlace()
    {
        QFETCH(bool, rowStillThere);
        test::PortalRegister r;
        QVERIFY2(r.ready(), qPrintable(r.error()));
        if (rowStillThere)
            QVERIFY(
                data::addGuest(test::sampleGuest("RAM KUMAR", "AADHAR CARD", "1111"), QByteArray("old photo"))
                    .ok);
        frmInd* f = r.openRegister();
        // Set by hand, after the form is open, to put it in the state of a guest already found in
        // the local store. The check-in puts it back to 0.
        registerModule().GuestStoredLocally = 1;
        fillGuest(f, "1111", "ram kumar");
        QVERIFY(test::writePhoto(r.photoPath("1111")));
        checkIn(f);
        QVERIFY(r.env.dialogs.texts().isEmpty()); // no save message, no queue row
        QVERIFY(data::queuedGuests("HS01").isEmpty());
        QCOMPARE(registerModule().GuestStoredLocally, qint16(0));
        QCOMPARE(r.portalStays("1111", "name"),
                 QStringList{r.portalStays("1111").value(0).section('|', 0, 0) + "|RAM KUMAR"});
        // Name and remarks are overwritten as typed, while the portal received the name in upper
        // case. The stored photo stays "old photo" although a new picture was written for this
        // check-in.
        const data::SqlRows rows =
            data::runSql(data::DatabaseId::Winsyst, "SELECT name, Visit_Count, photo, Remarks FROM info");
        QCOMPARE(rows.size(), rowStillThere ? 1 : 0);
        if (rowStillThere)
            QCOMPARE(rows.rows.first(),
                     QVariantList({"ram kumar", 2, QByteArray("old photo"), "first visit"}));
    }

    void portalThatDoesNotAnswer()
    {
        test::PortalRegister r;
        QVERIFY2(r.ready(), qPrintable(r.error()));
        frmInd* f = r.openRegister();
        fillGuest(f, "1111");
        QVERIFY(test::writePhoto(r.photoPath("1111")));
        // Stopped only after the form has opened and the guest is typed, so the failure falls on
        // the check-in's own requests.
        QCOMPARE(r.portal.stop(), 0);
        checkIn(f);
        QCOMPARE(r.env.dialogs.texts(), QStringList({"Record Added", "Please Try Again...."}));
        QCOMPARE(infoRows(), 1);
        QCOMPARE(data::queuedGuests("HS01").size(), 1); // nothing typed is lost
        QVERIFY(!openedEditPage(f));
    }

    void notMaximisedOpensNothing()
    {
        test::PortalRegister r;
        QVERIFY2(r.ready(), qPrintable(r.error()));
        frmInd* f = r.openRegister();
        // Taking the window out of its maximised state affects only the opening of the edit page:
        // the stay is still saved locally and recorded on the portal.
        f->showNormal();
        fillGuest(f, "1111");
        QVERIFY(test::writePhoto(r.photoPath("1111")));
        checkIn(f);
        QCOMPARE(r.env.dialogs.texts(), QStringList{"Record Added"});
        QCOMPARE(r.portalStays("1111").size(), 1);
        QVERIFY(f->text("Ta").isEmpty());
        QVERIFY(!openedEditPage(f));
    }
};

// Supplies main() and runs the private slots, with a _data slot feeding the test of the same name.
// The include below brings in the generated meta-object code, which a Q_OBJECT class defined in a
// .cpp file needs in order to link.
QTEST_MAIN(TestRegisterCheckIn)
#include "test_register_checkin.moc"

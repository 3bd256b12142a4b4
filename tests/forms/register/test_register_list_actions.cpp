// The actions on the checked-in list against the substitute portal: duplicate
// deletion, incomplete records, the check-out pick and the check-out with its
// answer lengths, the Edit Duration and Transfer Room panels, and the view
// page. Each panel and the check-out act on the stay they were opened for.

#include "core/SessionState.h"
#include "data/GuestStore.h"
#include "data/Sql.h"
#include "forms/register/frmInd.h"
#include "support/LoopbackHttpServer.h"
#include "support/PortalRegister.h"
#include "support/SampleGuests.h"
#include "support/TestPictures.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QFile>
#include <QTreeWidget>
#include <QtTest>

using namespace stayvex;

namespace {

// Picks a listed row and presses Enter in the list, which acts as a
// double-click does.
void act(test::PortalRegister& r, const char* option, const QString& idCard, int nth = 0)
{
    // The form must have been opened with openRegister() before.
    frmInd* f = r.form();
    // The option has to be chosen before the key is sent, since it decides what Enter does with
    // the row.
    f->control<QAbstractButton>(option)->click();
    QTreeWidget* list = f->listview1();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        // nth counts down only on rows whose card matches, because && skips the right side
        // otherwise. With nth = 1 the first match compares 1 with 0 and lowers it, and the second
        // compares 0 with 0 and is picked.
        if (list->topLevelItem(i)->text(3).trimmed() == idCard && nth-- == 0) {
            list->setCurrentItem(list->topLevelItem(i));
            break;
        }
    }
    // If no row matched, the current row is unchanged and Enter acts on that one, so a wrong card
    // does not show up here but in the test's later comparisons.
    QTest::keyClick(list, Qt::Key_Return);
}

void click(frmInd* f, const char* name)
{
    f->control<QAbstractButton>(name)->click();
}

// Takes the id in front of the first "|", as in "<id>|IN|101". The portal is asked anew on each
// call, so after a deletion the same nth can mean another stay. Past the last row the result is an
// empty string.
QString idOf(const test::PortalRegister& r, const QString& card, int nth = 0)
{
    return r.portalStays(card).value(nth).section('|', 0, 0);
}

} // namespace

// The tests put stays into the portal, open the form, list them with lvButtons_H3 and use act() to
// choose an option and a row. Text7 holds the id of the latest pick and is shared by the actions,
// while the check-out and the panels must keep to the stay they were opened for; several tests
// therefore pick a second guest in between. Dialog texts pile up until clear() is called, so it
// separates one step from the next.
class TestRegisterListActions : public QObject
{
    Q_OBJECT

private slots:
    // Two rows with one card are twins, and a row without a room is incomplete. Only the
    // incomplete twin may be deleted: RAM's first row has room 101 and is refused, the second has
    // none and goes.
    void duplicates()
    {
        test::PortalRegister r;
        QVERIFY2(r.ready(), qPrintable(r.error()));
        QVERIFY(r.addPortalStay("RAM", "1111", "101"));
        QVERIFY(r.addPortalStay("RAM", "1111", ""));
        QVERIFY(r.addPortalStay("SITA", "2222", ""));
        frmInd* f = r.openRegister();
        click(f, "lvButtons_H3");

        act(r, "Op5", "1111", 0);
        QCOMPARE(r.env.dialogs.texts(), QStringList{"Permission Denied"});
        r.env.dialogs.clear();
        act(r, "Op4", "1111", 1); // incomplete with a complete twin
        QCOMPARE(r.env.dialogs.texts(), QStringList{"Duplicate Record,Delete it"});
        // The check-out option only reports the duplicate; deleting it is left to Op5.
        QCOMPARE(r.portalStays("1111").size(), 2);

        r.env.dialogs.clear();
        act(r, "Op5", "1111", 1); // the picked, incomplete twin goes
        QCOMPARE(r.env.dialogs.texts(), QStringList{"Duplicate Record Deleted"});
        // idOf() runs after the deletion and so gives the surviving row. The room 101 behind it
        // shows that the complete one was kept.
        QCOMPARE(r.portalStays("1111"), QStringList{idOf(r, "1111") + "|IN|101"});
        QCOMPARE(r.listed().size(), 2); // refreshed

        // Without a twin the incomplete record opens its edit page.
        r.env.dialogs.clear();
        // Shown by hand so that the isHidden() check below proves that this action hid it.
        f->control("F9")->show();
        act(r, "Op5", "2222");
        QCOMPARE(r.env.dialogs.texts(), QStringList{"Please Update Checked In Record Properly"});
        QVERIFY(f->control("F9")->isHidden());
        // The address carries both keys of the record: the portal's id as editid1 and the card
        // number as editid2.
        QCOMPARE(f->control<test::FakePagePane>("wb1")->currentUrl(),
                 "http://" + r.portal.host() + "/ruvquelt/gdata_edit.asp?editid1=" + idOf(r, "2222") +
                     "&editid2=2222");

        // A deletion that never reached the portal is not reported as done.
        QVERIFY(r.addPortalStay("SITA", "2222", ""));
        // The second SITA row makes 2222 a pair, so Op5 now tries a deletion instead of opening
        // the edit page. The list has to be loaded while the portal still answers.
        click(f, "lvButtons_H3");
        QCOMPARE(r.portal.stop(), 0);
        r.env.dialogs.clear();
        act(r, "Op5", "2222");
        QCOMPARE(r.env.dialogs.texts(), QStringList{"Please Try Again...."});
        // RAM and both SITA rows are still listed.
        QCOMPARE(r.listed().size(), 3);
    }

    void emptyListAndOtherOptions()
    {
        test::PortalRegister r;
        QVERIFY2(r.ready(), qPrintable(r.error()));
        frmInd* f = r.openRegister();
        // Called directly, because an empty list has no row on which act() could press Enter.
        f->listview1_DblClick();
        QCOMPARE(r.env.dialogs.texts(), QStringList{"List is Empty"});

        QVERIFY(r.addPortalStay("RAM", "1111", "101"));
        click(f, "lvButtons_H3");
        r.env.dialogs.clear();
        f->control("F9")->show();
        act(r, "OP7", "1111");
        QCOMPARE(f->control<test::FakePagePane>("wb1")->currentUrl(),
                 "http://" + r.portal.host() + "/ruvquelt/gdata_viewsw.asp?editid1=" + idOf(r, "1111") +
                     "&editid2=1111");
        QVERIFY(!f->control("F9")->isHidden()); // the view page leaves the notice as it is
        // Counted after the view page has opened, so any page opened by the next action would
        // raise the number.
        const qsizetype pages = f->control<test::FakePagePane>("wb1")->urls.size();
        act(r, "Op1", "1111"); // a search mode: nothing happens
        QVERIFY(r.env.dialogs.texts().isEmpty());
        QCOMPARE(f->control<test::FakePagePane>("wb1")->urls.size(), pages);
    }

    void checkOutKeepsTheConfirmedStay()
    {
        test::PortalRegister r;
        QVERIFY2(r.ready(), qPrintable(r.error()));
        QVERIFY(r.addPortalStay("RAM", "1111", "101"));
        QVERIFY(r.addPortalStay("SITA", "2222", "102"));
        QVERIFY(test::writePhoto(r.photoPath("2222")));
        frmInd* f = r.openRegister();
        click(f, "lvButtons_H3");
        QVERIFY(test::writePhoto(r.photoPath("2222"))); // the refresh removed the first

        // No answer is prepared for this question, and the pick goes on as after Yes: a second
        // message, the frame enabled and the heading filled.
        act(r, "Op4", "1111");
        QCOMPARE(r.env.dialogs.texts(),
                 QStringList({"Do You Want To Check-Out RAM \r\n (ICard No. 1111 )?", "Click on Check Out"}));
        QVERIFY(f->control("F1")->isEnabled());
        // The frame's heading names the stay that Check-Out closes.
        QCOMPARE(f->text("Label22"), QString("Check Out: RAM (ICard No. 1111)"));

        // A later pick answered No leaves no stay picked: the Check-Out then
        // goes without one, the portal refuses it and says so.
        r.env.dialogs.answer({false});
        act(r, "Op4", "2222");
        QVERIFY(f->text("Text7").isEmpty());
        QCOMPARE(f->text("Label22"), QString("Check Out"));
        QVERIFY(!QFile::exists(r.photoPath("2222"))); // the photo goes whatever the answer
        // The frame is still enabled from the first pick, since the No does not disable it. That
        // is how the button can be clicked below with no stay chosen.
        QVERIFY(f->control("F1")->isEnabled());
        r.env.dialogs.clear();
        click(f, "lvButtons_H1");
        QCOMPARE(r.env.dialogs.texts(), QStringList{"Please Try Again...."});
        QCOMPARE(r.portalStays("1111", "status"), QStringList{idOf(r, "1111") + "|IN"});
        QCOMPARE(r.portalStays("2222", "status"), QStringList{idOf(r, "2222") + "|IN"});
        // A check-out refused by the portal closes the frame too, so the guest has to be picked
        // again. A wrong date does not, as checkOutDateBeforeTheLocalCheckIn shows.
        QVERIFY(!f->control("F1")->isEnabled());

        // A confirmed pick keeps its stay, whatever other panel is opened after.
        act(r, "Op4", "1111");
        act(r, "Op6", "2222");
        // Text7 has moved on to SITA while RAM's check-out is still open. Were the button to read
        // its stay from here, it would close hers.
        QCOMPARE(f->text("Text7"), idOf(r, "2222"));
        r.env.dialogs.clear();
        f->setText(frmInd::txt1(8), " Left Early ");
        click(f, "lvButtons_H1");
        QCOMPARE(r.env.dialogs.texts(), QStringList{"Check Out Successful."});
        // The blanks typed around the remark are gone by the time it reaches the portal.
        QCOMPARE(r.portalStays("1111", "status, Check_Out_Remarks"),
                 QStringList{idOf(r, "1111") + "|OUT|Left Early"});
        QCOMPARE(r.portalStays("2222", "status"), QStringList{idOf(r, "2222") + "|IN"});
        QCOMPARE(r.listed().size(), 1);
        QVERIFY(!f->control("F1")->isEnabled());
        QCOMPARE(f->text("Label22"), QString("Check Out"));
    }

    // The typed date is compared with the check-in date in the local row, here 21 Dec against 20
    // Dec. The refusal comes without closing the stay on the portal.
    void checkOutDateBeforeTheLocalCheckIn()
    {
        test::PortalRegister r;
        QVERIFY2(r.ready(), qPrintable(r.error()));
        QVERIFY(r.addPortalStay("RAM", "1111", "101"));
        QVERIFY(data::addGuest(test::sampleGuest("RAM", "AADHAR CARD", "1111", {}, QDate(2026, 12, 21)),
                               std::nullopt)
                    .ok);
        frmInd* f = r.openRegister();
        click(f, "lvButtons_H3");
        act(r, "Op4", "1111");
        r.env.dialogs.clear();
        f->control<QDateEdit>("D3")->setDate(QDate(2026, 12, 20));
        click(f, "lvButtons_H1");
        QCOMPARE(r.env.dialogs.texts(),
                 QStringList{"Checked_out Date should be Greater Than Checked_in Date"});
        // Still enabled, so the date can be corrected and the button clicked again without a new
        // pick.
        QVERIFY(f->control("F1")->isEnabled());
        QCOMPARE(r.portalStays("1111", "status"), QStringList{idOf(r, "1111") + "|IN"});
    }

    void checkOutAnswerLengths_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("24") << 24 << QStringList{"Check Out Successful."};
        QTest::newRow("25") << 25 << QStringList();
        QTest::newRow("26") << 26 << QStringList{"Please Try Again...."};
    }
    // The answer body is nothing but x's, so its length alone must choose the message: 24 reports
    // success, 25 shows nothing and 26 asks to try again.
    void checkOutAnswerLengths()
    {
        QFETCH(int, length);
        QFETCH(QStringList, messages);
        test::PortalRegister r;
        QVERIFY2(r.ready(), qPrintable(r.error()));
        QVERIFY(r.addPortalStay("RAM", "1111", "101"));
        frmInd* f = r.openRegister();
        click(f, "lvButtons_H3");
        act(r, "Op4", "1111");

        // The loopback server takes over only after the pick, because the list and the pick need
        // the real rows of the substitute portal. Setting ServerHost is enough, as the check-out
        // uses the host in force when it is clicked.
        test::LoopbackHttpServer server;
        QVERIFY(server.listen());
        server.setAnswer({200, "text/plain", QByteArray(length, 'x')});
        session().ServerHost = server.host();
        r.env.dialogs.clear();
        f->setText(frmInd::txt1(8), "Left Early");
        click(f, "lvButtons_H1");
        QCOMPARE(r.env.dialogs.texts(), messages);
        // Has to come before first(), which must not be called on an empty list.
        QVERIFY(!server.requests.isEmpty());
        // The first request is the check-out itself; others may follow it.
        const QByteArray body = server.requests.first().body;
        QCOMPARE(server.requests.first().path, QByteArray("/ruvquelt/AddCheckedoutind.asp"));
        // Form encoding turns "/" into %2F and a blank into "+", so 21/Dec/2026 arrives as
        // 21%2FDec%2F2026. The comparison ends at tm=, leaving the time itself open.
        QVERIFY2(body.startsWith("sid=" + idOf(r, "1111").toLatin1() + "&dt=21%2FDec%2F2026&tm="),
                 body.constData());
        // The "+" before "&" is a blank at the end of the hotel code, which is sent along and not
        // trimmed.
        QVERIFY(body.contains("&hcode=HS01+&uchk=RAVI+KUMAR%2C+"));
        QVERIFY(body.endsWith("&remk=Left+Early"));
    }

    // Both panels are open together, Edit Duration for RAM and Transfer Room for SITA. Each OK
    // must change its own guest, although Text7 names only the one picked last.
    void durationAndRoomPanels()
    {
        test::PortalRegister r;
        QVERIFY2(r.ready(), qPrintable(r.error()));
        QVERIFY(r.addPortalStay("RAM", "1111", "101", "2"));
        QVERIFY(r.addPortalStay("SITA", "2222", "102", "3"));
        QVERIFY(data::addGuest(test::sampleGuest("RAM", "AADHAR CARD", "1111", {}, QDate(2026, 12, 1)),
                               std::nullopt)
                    .ok);
        frmInd* f = r.openRegister();
        click(f, "lvButtons_H3");

        act(r, "Op6", "1111");
        QVERIFY(!f->control("Fr1")->isHidden());
        QCOMPARE(f->text("Lp"), QString("1111 "));
        QCOMPARE(f->text("Lr"), QString("101 "));
        QCOMPARE(f->text("Td"), QString("2 "));
        QCOMPARE(f->text("Tnam"), QString("RAM "));
        act(r, "Opr", "2222"); // both panels open; the last pick is SITA's
        QVERIFY(!f->control("Fr9")->isHidden());
        QCOMPARE(f->text("Text7"), idOf(r, "2222"));

        // Refusals send nothing and keep the panels open.
        f->setText("Td", "0");
        click(f, "Command2");
        f->setText("Trn", "");
        click(f, "Command10");
        f->setText("Trn", "123456");
        // Twenty letters, a blank and the six digits of the new room make 27 characters in the two
        // boxes, which is refused. Later "102 " and " 305 " go through.
        f->setText("Lrn", QString(20, 'R') + " ");
        click(f, "Command10");
        // One message for each of the three clicks, in their order.
        QCOMPARE(r.env.dialogs.texts(),
                 QStringList({"Enter Duration of Stay Properly", "Enter New Room No.", "Limit Exceeded"}));
        QVERIFY(!f->control("Fr1")->isHidden());
        QVERIFY(!f->control("Fr9")->isHidden());

        // Esc in the duration box shows the local check-in date; OK writes it.
        f->setText("Td", "2.50");
        QTest::keyClick(f->control("Td"), Qt::Key_Escape);
        QVERIFY(!f->control("Dl")->isHidden());
        QCOMPARE(f->control<QDateEdit>("Dl")->date(), QDate(2026, 12, 1));
        f->control<QDateEdit>("Dl")->setDate(QDate(2026, 12, 15));
        r.env.dialogs.clear();
        // One click writes to two places: the duration goes to the portal and the date to the
        // local row. The typed 2.50 is stored on the portal as 2.5.
        click(f, "Command2");
        QCOMPARE(r.env.dialogs.texts(), QStringList{"Please Refresh Checked_In List"});
        QCOMPARE(r.portalStays("1111", "Duration"),
                 QStringList{idOf(r, "1111") + "|2.5"}); // RAM's, not SITA's
        QCOMPARE(r.portalStays("2222", "Duration"), QStringList{idOf(r, "2222") + "|3"});
        QCOMPARE(data::findLocalGuest("1111", "RAM")->row.checkInDate, QDate(2026, 12, 15));
        QVERIFY(f->control("Fr1")->isHidden());
        QVERIFY(f->control("Dl")->isHidden());
        QVERIFY(f->text("Tnam").isEmpty());

        // Puts a short text back in place of the twenty letters, which would otherwise refuse this
        // transfer as well.
        f->setText("Lrn", "102 ");
        f->setText("Trn", " 305 ");
        r.env.dialogs.clear();
        click(f, "Command10");
        QCOMPARE(r.env.dialogs.texts(), QStringList{"Please Refresh Checked-In List."});
        // The blanks around 305 are dropped. The duration change made in between has not turned
        // the transfer away from SITA.
        QCOMPARE(r.portalStays("2222", "Room_No"), QStringList{idOf(r, "2222") + "|305"});
        QCOMPARE(r.portalStays("1111", "Room_No"), QStringList{idOf(r, "1111") + "|101"});
        QVERIFY(f->text("Text7").isEmpty());
        QVERIFY(f->control("Fr9")->isHidden());
    }

    // When the portal cannot be reached, both panels stay open and the typed duration is kept, so
    // the operator can try again without a new pick.
    void panelRequestThatFails()
    {
        test::PortalRegister r;
        QVERIFY2(r.ready(), qPrintable(r.error()));
        QVERIFY(r.addPortalStay("RAM", "1111", "101", "2"));
        frmInd* f = r.openRegister();
        click(f, "lvButtons_H3");
        act(r, "Op6", "1111");
        act(r, "Opr", "1111");
        // Stopped after both picks, so that only the two OK buttons meet the failure.
        QCOMPARE(r.portal.stop(), 0);
        f->setText("Td", "4");
        click(f, "Command2");
        f->setText("Trn", "9");
        click(f, "Command10");
        QCOMPARE(r.env.dialogs.texts(), QStringList({"Please Try Again....", "Please Try Again...."}));
        QVERIFY(!f->control("Fr1")->isHidden());
        QVERIFY(!f->control("Fr9")->isHidden());
        QCOMPARE(f->text("Td"), QString("4"));
    }
};

// As a separate main(), this makes the file a test program of its own, apart from the check-in
// tests.
QTEST_MAIN(TestRegisterListActions)
#include "test_register_list_actions.moc"

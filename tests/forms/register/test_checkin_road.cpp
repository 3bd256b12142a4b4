// The whole road of a guest against the substitute portal, as an operator
// walks it: log in, open the register, enter a new guest with a photo, check
// in, complete the record on the portal's edit page, refresh, check out. And
// the two ways it must not go wrong: a second check-in of the same card at
// this hotel, and a check-out while the portal is down.

#include "core/SessionState.h"
#include "data/GuestStore.h"
#include "ui/FormNames.h"
#include "forms/menu/MainForm.h"
#include "forms/register/frmInd.h"
#include "forms/menu/frmLogin.h"
#include "support/PortalRegister.h"
#include "support/TestPictures.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>

using namespace stayvex;

namespace {

QAbstractButton* button(const QWidget* form, const char* name)
{
    return form->findChild<QAbstractButton*>(name);
}

void type(QWidget* box, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->selectAll();
    QTest::keyClicks(box, text);
}

// Enters a guest who is not stored yet, as the operator does: search the card
// number, agree to create the guest, fill the fields, put the photo in Pic.
void enterNewGuest(test::PortalRegister& r, const QString& card, const QString& name)
{
    frmInd* f = r.form();
    button(f, "Op1")->click();
    type(f->control("Tsh"), card);
    button(f, "lvButtons_H8")->click(); // "Record Not Found Do You Want To Create?": Yes
    QCOMPARE(f->text(frmInd::txt1(4)), card);
    type(f->control(frmInd::txt1(0)), name);
    type(f->control(frmInd::txt1(1)), "SHYAM LAL");
    type(f->control(frmInd::txt1(2)), "5 LAKE VIEW KOCHI");
    type(f->control(frmInd::txt1(3)), "9847000001");
    f->C1()->setCurrentIndex(f->C1()->findText("AADHAR CARD"));
    type(f->control(frmInd::txt1(5)), "1");
    type(f->control(frmInd::txt1(6)), "2");
    QVERIFY(test::writePhoto(r.photoPath(card)));
}

void pickRow(QTreeWidget* list, QTreeWidgetItem* row)
{
    QVERIFY(row);
    list->scrollToItem(row);
    // A double-click as the mouse makes it: a click, then the second press.
    const QRect cells = list->visualItemRect(row);
    const QPoint at(cells.left() + 10, cells.center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

QString lastUrl(const frmInd* f, const char* pane)
{
    return f->control<test::FakePagePane>(pane)->currentUrl();
}

} // namespace

class TestCheckInRoad : public QObject
{
    Q_OBJECT

private slots:
    void wholeRoad();
    void portalDownDuringCheckOut();
};

void TestCheckInRoad::wholeRoad()
{
    test::PortalRegister r;
    QVERIFY2(r.ready(), qPrintable(r.error()));

    // Log in and open the register from the main menu (the only hotel is
    // chosen by itself).
    auto* login = qobject_cast<frmLogin*>(r.nav.show(forms::kLogin));
    QVERIFY(login);
    type(login->controls().widget("Text1"), "RAVI KUMAR");
    type(login->controls().widget("txtUserName"), test::PortalRegister::account());
    type(login->controls().widget("txtPassword"), test::PortalRegister::password());
    button(login, "cmdOK")->click();
    auto* menu = r.nav.find<MainForm>(forms::kMainMenu);
    QVERIFY(menu);
    QVERIFY(menu->isHotelSelected());
    button(menu, "lvButtons_H6")->click();
    frmInd* f = r.form();
    QVERIFY(f);
    QVERIFY(f->isMaximized());
    r.env.dialogs.clear();

    const QString card = "123456789012";
    enterNewGuest(r, card, "RAM KUMAR");
    r.env.dialogs.clear();
    button(f, "lvButtons_H2")->click();
    QCOMPARE(r.env.dialogs.texts(), QStringList{"Record Added"});

    // The portal holds the open stay, without a room, and the register shows
    // its edit page.
    const QStringList stays = r.portalStays(card, "status, Room_No, hcode, name, Entered_By");
    QCOMPARE(stays.size(), 1);
    const QString id = stays.first().section('|', 0, 0);
    QCOMPARE(stays.first().section('|', 1),
             QString("IN||HS01|RAM KUMAR|RAVI KUMAR, ") +
                 QLocale().toString(QDate(2026, 12, 21), QLocale::ShortFormat) + " " +
                 stays.first().section(' ', -1));
    const QString editPage =
        "http://" + r.portal.host() + "/ruvquelt/gdata_edit.asp?editid1=" + id + "&editid2=" + card;
    QVERIFY(f->control<test::FakePagePane>("wb1")->urls.contains(editPage));
    QCOMPARE(data::queuedGuests("HS01").size(), 1);

    // A second check-in of the same card at this hotel is refused.
    r.env.dialogs.clear();
    button(f, "lvButtons_H2")->click();
    QCOMPARE(
        r.env.dialogs.texts(),
        QStringList({"Record Updated",
                     "Record Exists. Double Click Checked In Visitor List To Update Data(If Required)."}));
    QCOMPARE(r.portalStays(card).size(), 1);
    QVERIFY(f->control("Label21")->isHidden());
    QVERIFY(r.listedRow(card)); // the refresh after the refusal lists the incomplete stay
    QVERIFY(r.listedRow(card)->font(1).bold());

    // The record is completed on the portal's own page; a refresh shows it
    // complete, removes the queued guest and the photo.
    QVERIFY(r.completeRecord(id, card, "204").contains("Record Updated"));
    r.env.dialogs.clear();
    button(f, "lvButtons_H3")->click();
    QVERIFY(r.env.dialogs.texts().isEmpty());
    QCOMPARE(r.listed(), QStringList{id + "|RAM KUMAR|AADHAR CARD|" + card + "|21/Dec/2026|" +
                                     r.listedRow(card)->text(5).trimmed() + "|204|2|" +
                                     r.listedRow(card)->text(8).trimmed()});
    QVERIFY(!r.listedRow(card)->font(1).bold());
    QVERIFY(!QFile::exists(r.photoPath(card)));
    QVERIFY(data::queuedGuests("HS01").isEmpty());
    QCOMPARE(lastUrl(f, "wb1"), "https://" + r.portal.host() + "/ruvinfo.html");

    // Check out through the list and the check-out frame.
    button(f, "Op4")->click();
    pickRow(f->listview1(), r.listedRow(card));
    QCOMPARE(r.env.dialogs.texts(),
             QStringList({"Do You Want To Check-Out RAM KUMAR \r\n (ICard No. " + card + " )?",
                          "Click on Check Out"}));
    QVERIFY(f->control("F1")->isEnabled());
    r.env.dialogs.clear();
    button(f, "lvButtons_H1")->click();
    QCOMPARE(r.env.dialogs.texts(), QStringList{"Check Out Successful."});
    QVERIFY(r.listed().isEmpty());
    QCOMPARE(r.portalStays(card, "status, Check_Out_Date"), QStringList{id + "|OUT|21/Dec/2026"});
    QVERIFY(!f->control("F1")->isEnabled());
}

void TestCheckInRoad::portalDownDuringCheckOut()
{
    test::PortalRegister r;
    QVERIFY2(r.ready(), qPrintable(r.error()));
    frmInd* f = r.openRegister();
    QVERIFY(f);
    const QString card = "998877665544";
    enterNewGuest(r, card, "SITA DEVI");
    button(f, "lvButtons_H2")->click();
    const QString id = r.portalStays(card).value(0).section('|', 0, 0);
    QVERIFY(!id.isEmpty());
    QVERIFY(r.completeRecord(id, card, "12").contains("Record Updated"));
    button(f, "lvButtons_H3")->click();
    QVERIFY(r.listedRow(card));

    button(f, "Op4")->click();
    pickRow(f->listview1(), r.listedRow(card));
    QVERIFY(f->control("F1")->isEnabled());
    r.env.dialogs.clear();
    QCOMPARE(r.portal.stop(), 0);
    button(f, "lvButtons_H1")->click();
    QCOMPARE(r.env.dialogs.texts(), QStringList{"Please Try Again...."});
    QVERIFY(r.listedRow(card)); // the list still shows the guest
    QCOMPARE(r.listed().size(), 1);
}

QTEST_MAIN(TestCheckInRoad)
#include "test_checkin_road.moc"

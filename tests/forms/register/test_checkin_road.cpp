// The whole road of a guest against the substitute portal, as an operator
// walks it: log in, open the register, enter a new guest with a photo, check
// in, complete the record on the portal's edit page, refresh, check out. And
// the two ways it must not go wrong: a second check-in of the same card at
// this hotel, and a check-out while the portal is down. And the photo taken in
// the program, by webcam (the fake camera) or from a scanned picture, as the
// file that check-in finds.

#include "core/SessionState.h"
#include "data/GuestStore.h"
#include "forms/imaging/Form11.h"
#include "forms/imaging/frmPic.h"
#include "forms/menu/MainForm.h"
#include "forms/menu/frmLogin.h"
#include "forms/register/frmInd.h"
#include "support/PortalRegister.h"
#include "support/TestPictures.h"
#include "ui/FormNames.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QTemporaryDir>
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
// number, agree to create the guest, fill the fields, put a photo in Pic
// unless the test takes one in the program.
void enterNewGuest(test::PortalRegister& r, const QString& card, const QString& name, bool withPhoto = true)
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
    if (withPhoto)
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

// Post-processing runs on its own timer after the click has returned.
void waitForPostProcessing(test::PortalRegister& r, frmInd* f, const QString& card)
{
    QVERIFY(f->findChild<frmPic*>());
    QTRY_VERIFY_WITH_TIMEOUT(!f->findChild<frmPic*>(), 5000);
    const QString photo = r.photoPath(card);
    QCOMPARE(r.env.dialogs.last(), "Image saved as '" + QDir::toNativeSeparators(photo));
    QCOMPARE(QImageReader(photo).size(), QSize(160, 120));
    QVERIFY(test::redStampPixels(QImage(photo)) > 10);
}

// Check-In finds the photo and stores its bytes with the new guest.
void checkIn(test::PortalRegister& r, frmInd* f, const QString& card)
{
    r.env.dialogs.clear();
    button(f, "lvButtons_H2")->click();
    QCOMPARE(r.env.dialogs.texts(), QStringList{"Record Added"});
    QCOMPARE(r.portalStays(card).size(), 1);
    const QList<data::GuestListing> rows = data::guestsWithIcardNo(card);
    QCOMPARE(rows.size(), 1);
    const std::optional<data::StoredGuest> stored = data::guestById(rows.first().id);
    QVERIFY(stored);
    QCOMPARE(stored->photoFlag, 1);
    QCOMPARE(stored->photo, test::fileBytes(r.photoPath(card)));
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
    void webcamPhotoThenCheckIn();
    void scannedPhotoThenCheckIn();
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

void TestCheckInRoad::webcamPhotoThenCheckIn()
{
    test::PortalRegister r;
    QVERIFY2(r.ready(), qPrintable(r.error()));
    frmInd* f = r.openRegister();
    QVERIFY(f);
    r.env.camera.frame = test::silhouette({640, 480});
    const QString card = "123456789012";
    enterNewGuest(r, card, "RAM KUMAR", false);

    button(f, "lvButtons_H4")->click();
    auto* capture = f->findChild<Form11*>();
    QVERIFY(capture);
    QTRY_VERIFY(!capture->liveFrame().isNull()); // the grab timer's frames
    r.env.dialogs.clear();
    button(capture, "lvButtons_H9")->click();
    QCOMPARE(QImageReader(r.photoPath(card)).size(), QSize(640, 480));
    QTRY_VERIFY(!f->findChild<Form11*>());
    QVERIFY(!r.env.camera.running);

    waitForPostProcessing(r, f, card);
    checkIn(r, f, card);
}

void TestCheckInRoad::scannedPhotoThenCheckIn()
{
    test::PortalRegister r;
    QVERIFY2(r.ready(), qPrintable(r.error()));
    frmInd* f = r.openRegister();
    QVERIFY(f);
    const QString card = "998877665544";
    enterNewGuest(r, card, "RAM KUMAR", false);
    QTemporaryDir scans;
    const QString scan = scans.filePath("guest.jpg");
    QVERIFY(test::writePhoto(scan, {640, 480}));
    r.env.dialogs.chooseFiles({scan});

    r.env.dialogs.clear();
    button(f, "lvButtons_H6")->click();
    waitForPostProcessing(r, f, card);
    // The copy beside the scan takes its name: the scan is the processed picture now.
    QCOMPARE(test::fileBytes(scan), test::fileBytes(r.photoPath(card)));
    checkIn(r, f, card);
}

QTEST_MAIN(TestCheckInRoad)
#include "test_checkin_road.moc"

// The register's photo buttons: their checks in order, the photo key (the one
// check-in looks for), the "already taken" question, the choice of capture
// form, the file dialog, and a picked path that belongs to its own run.

#include "core/PhotoKey.h"
#include "forms/imaging/Form11.h"
#include "forms/imaging/FrmVcx.h"
#include "forms/imaging/frmPic.h"
#include "forms/register/frmInd.h"
#include "support/PortalRegister.h"
#include "support/TestPictures.h"

#include <QAbstractButton>
#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using namespace stayvex;

namespace {

QLabel* image1(const frmInd* f)
{
    return f->control<QLabel>("Image1");
}

void press(frmInd* f, const QString& button)
{
    f->control<QAbstractButton>(button)->click();
}

// The guest on the form: the search box and the fields the buttons read.
void enter(frmInd* f, const QString& search, const QString& card, const QString& type = "AADHAR CARD",
           const QString& name = "RAM KUMAR")
{
    // Op1 goes first because the photo buttons refuse to work in the mode of Op2.
    press(f, "Op1");
    f->setText("Tsh", search);
    // findText gives -1 for a type that is not in the list, and the box would then have no
    // selection.
    f->C1()->setCurrentIndex(f->C1()->findText(type));
    f->setText(frmInd::txt1(4), card);
    f->setText(frmInd::txt1(0), name);
}

// A deferred deletion normally waits for the event loop, which a test function does not return to
// by itself. Sending these events here removes closed forms at once, so that a later findChild
// cannot return one that is only waiting to go.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The register opened with the guest of card 1234 on the form; null when it
// did not open.
frmInd* openWithCard1234(test::PortalRegister& r)
{
    // Callers print r.error() when they get null, so a portal that is not ready is reported with
    // its reason.
    frmInd* f = r.ready() ? r.openRegister() : nullptr;
    if (f)
        enter(f, "1234", "1234");
    return f;
}

// Writes the bytes as a picture file and picks it through "Scanned Image":
// the post-processing started, or null.
frmPic* pickScan(test::PortalRegister& r, frmInd* f, const QString& path, const QByteArray& bytes)
{
    // Null has two causes, a file that could not be written and a picture that was refused; a test
    // that expects the refusal also checks that the file exists.
    if (!test::writeBytes(path, bytes))
        return nullptr;
    // The answer has to be in place before the click, because the file dialog is asked for during
    // it.
    r.env.dialogs.chooseFiles({path});
    press(f, "lvButtons_H6");
    return f->findChild<frmPic*>();
}

QByteArray cardPhoto()
{
    return test::jpegBytes(test::silhouette({640, 480}), 90);
}

} // namespace

// Each test builds its own PortalRegister, so photos, recorded dialogs and camera counts do not
// pass from one to the next.
class TestRegisterPhoto : public QObject
{
    Q_OBJECT

private slots:
    void refusals_data();
    void refusals();
    void corporateKey();
    void keyOfTheSearchBeforeTheCard();
    void existingPhotoAnsweredNo();
    void captureFormByFindBox_data();
    void captureFormByFindBox();
    void noCameraForTakePicture();
    void scannedImageDialog();
    void scannedPictures_data();
    void scannedPictures();
    void pickedPathBelongsToItsRun();
    void postProcessingBeforeTheRegisterCloses_data();
    void postProcessingBeforeTheRegisterCloses();
};

void TestRegisterPhoto::refusals_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("empty search") << ""
                                  << "Op1"
                                  << "AADHAR CARD"
                                  << "RAM"
                                  << "Enter ICard No";
    // Blanks count as no search text: the refusal is the same as for the empty box.
    QTest::newRow("blanks only") << "   "
                                 << "Op1"
                                 << "AADHAR CARD"
                                 << "RAM"
                                 << "Enter ICard No";
    QTest::newRow("name mode") << "RAM"
                               << "Op2"
                               << "AADHAR CARD"
                               << "RAM"
                               << "Search By ID Card No. / Company Name";
    // The name is two blanks, which count as no name; a corporate key needs one.
    QTest::newRow("corporate without name") << "ACME"
                                            << "Op1"
                                            << "CORPORATE"
                                            << "  "
                                            << "Please Enter Name First";
    // As part of a file path this key would climb out of the photo folder, so it is refused before
    // any camera or file dialog starts.
    QTest::newRow("key leaving Pic") << "../1234"
                                     << "Op1"
                                     << "AADHAR CARD"
                                     << "RAM" << QString(kPhotoKeyNotAllowed);
}

void TestRegisterPhoto::refusals()
{
    QFETCH(QString, search);
    QFETCH(QString, mode);
    QFETCH(QString, type);
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    test::PortalRegister r;
    QVERIFY2(r.ready(), qPrintable(r.error()));
    frmInd* f = r.openRegister();
    QVERIFY(f);
    // Both photo buttons must make the same checks, so each gets the whole input anew, the mode
    // first.
    for (const QString button : {"lvButtons_H4", "lvButtons_H6"}) {
        press(f, mode);
        f->setText("Tsh", search);
        f->C1()->setCurrentIndex(f->C1()->findText(type));
        f->setText(frmInd::txt1(0), name);
        // Cleared after the fields are filled in, so that only messages of the click itself are
        // compared.
        r.env.dialogs.clear();
        press(f, button);
        // The whole list is compared, so a refusal must be the single message: the first failing
        // check ends the click.
        QCOMPARE(r.env.dialogs.texts(), QStringList{refusal});
    }
    // A refused click has opened no file dialog and no capture form and has not touched the
    // camera.
    QVERIFY(r.env.dialogs.fileDialogs().isEmpty());
    QVERIFY(!f->findChild<Form11*>());
    QCOMPARE(r.env.camera.starts, 0);
}

void TestRegisterPhoto::corporateKey()
{
    test::PortalRegister r;
    QVERIFY2(r.ready(), qPrintable(r.error()));
    frmInd* f = r.openRegister();
    QVERIFY(f);
    r.env.camera.frame = test::silhouette({320, 240});
    // The key joins company and name with an underscore after trimming both: "ACME " and "RAM  "
    // become ACME_RAM.
    enter(f, "ACME", "ACME ", "CORPORATE", "RAM  ");
    press(f, "lvButtons_H4");
    auto* capture = f->findChild<Form11*>();
    QVERIFY(capture);
    QCOMPARE(capture->windowModality(), Qt::ApplicationModal);
    QVERIFY(!capture->control("lvButtons_H9")->isHidden());
    // The tick is called directly, which brings the 320 x 240 frame into the form without waiting
    // for the timer; only then is there a picture to save.
    capture->Timer1_Timer();
    capture->lvButtons_H9_Click();
    settle();
    QVERIFY(QFile::exists(r.photoPath("ACME_RAM")));
    QCOMPARE(f->text("Tsh"), QString("ACME")); // the search text stays
    QCOMPARE(image1(f)->pixmap().size(), QSize(320, 240));
    // The post-processing receives the same key that named the photo file, so both work on one
    // picture.
    QCOMPARE(f->findChild<frmPic*>()->text("Text2"), QString("ACME_RAM"));
}

void TestRegisterPhoto::keyOfTheSearchBeforeTheCard()
{
    test::PortalRegister r;
    QVERIFY2(r.ready(), qPrintable(r.error()));
    frmInd* f = r.openRegister();
    QVERIFY(f);
    // With the card box empty, the search text names the photo, trimmed from " 5555 " to 5555.
    enter(f, " 5555 ", "");
    f->setText("Text2", " s ");
    press(f, "lvButtons_H4");
    auto* take = f->findChild<FrmVcx*>();
    QVERIFY(take);
    QCOMPARE(take->text("Tsh"), QString("5555"));
    take->close();
    // Without this the next findChild could return the form just closed, and its old key would be
    // compared.
    settle();

    // A corporate guest's key holds the name, with the company still empty:
    // the name check-in looks for.
    enter(f, "ACME", "", "CORPORATE", "RAM  ");
    f->setText("Text2", "S");
    press(f, "lvButtons_H4");
    take = f->findChild<FrmVcx*>();
    QVERIFY(take);
    // Compared first with what photoKey makes of the form's own fields, then with the literal
    // text, so the two tests together catch a change in the button or in the key rule.
    QCOMPARE(take->text("Tsh"), photoKey("CORPORATE", f->text(frmInd::txt1(4)), f->text(frmInd::txt1(0))));
    // The empty company leaves nothing before the underscore, and "RAM  " is trimmed behind it.
    QCOMPARE(take->text("Tsh"), QString("_RAM"));
    take->close();
    settle();

    // Once the card is on the form, its number names the photo.
    enter(f, "5555", " 777 ");
    f->setText("Text2", "S");
    press(f, "lvButtons_H4");
    take = f->findChild<FrmVcx*>();
    QVERIFY(take);
    QCOMPARE(take->text("Tsh"), QString("777"));
    QCOMPARE(take->text("Text1"), QString("I"));
    take->close();
}

void TestRegisterPhoto::existingPhotoAnsweredNo()
{
    test::PortalRegister r;
    QVERIFY2(r.ready(), qPrintable(r.error()));
    frmInd* f = r.openRegister();
    QVERIFY(f);
    // The unusual size of 200 x 100 identifies the stored photo when it turns up in the image box.
    QVERIFY(test::writePhoto(r.photoPath("1234"), {200, 100}));
    enter(f, "1234", "1234");
    r.env.dialogs.clear();
    r.env.dialogs.answer({false});
    press(f, "lvButtons_H4");
    QCOMPARE(r.env.dialogs.texts(), QStringList{"Photograph Already Taken,Do You Want To Modify?"});
    QVERIFY(r.env.dialogs.shown().first().isQuestion);
    // No keeps the photo and shows it on the form; no capture form opens and the camera stays off.
    QCOMPARE(image1(f)->pixmap().size(), QSize(200, 100));
    QVERIFY(!f->findChild<Form11*>());
    QCOMPARE(r.env.camera.starts, 0);

    // The same click answered with Yes goes on to the capture form.
    r.env.dialogs.answer({true});
    press(f, "lvButtons_H4");
    QVERIFY(f->findChild<Form11*>());
}

void TestRegisterPhoto::captureFormByFindBox_data()
{
    QTest::addColumn<QString>("findBox");
    QTest::addColumn<bool>("takePicture");
    // The find box is trimmed and compared without regard to case, and only the single letter S
    // chooses FrmVcx. "SS" and the empty box lead to Form11.
    QTest::newRow("lower-case s between blanks") << " s " << true;
    QTest::newRow("S") << "S" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("other text") << "SS" << false;
}

void TestRegisterPhoto::captureFormByFindBox()
{
    QFETCH(QString, findBox);
    QFETCH(bool, takePicture);
    test::PortalRegister r;
    QVERIFY2(r.ready(), qPrintable(r.error()));
    frmInd* f = r.openRegister();
    QVERIFY(f);
    enter(f, "1234", "1234");
    f->setText("Text2", findBox);
    press(f, "lvButtons_H4");
    QCOMPARE(f->findChild<FrmVcx*>() != nullptr, takePicture);
    QCOMPARE(f->findChild<Form11*>() != nullptr, !takePicture);
    // Either form must have started the camera by the time the click returns.
    QVERIFY(r.env.camera.running);
}

void TestRegisterPhoto::noCameraForTakePicture()
{
    test::PortalRegister r;
    QVERIFY2(r.ready(), qPrintable(r.error()));
    frmInd* f = r.openRegister();
    QVERIFY(f);
    r.env.camera.present = false;
    enter(f, "1234", "1234");
    f->setText("Text2", "S");
    r.env.dialogs.clear();
    press(f, "lvButtons_H4");
    QCOMPARE(r.env.dialogs.texts(), QStringList{"No Camera Detected"});
    // The form must not stay behind after the message, or a later click could find it.
    QVERIFY(!f->findChild<FrmVcx*>());
    QVERIFY(image1(f)->pixmap().isNull());
}

void TestRegisterPhoto::scannedImageDialog()
{
    test::PortalRegister r;
    QVERIFY2(r.ready(), qPrintable(r.error()));
    frmInd* f = r.openRegister();
    QVERIFY(f);
    enter(f, "1234", "1234");
    // Puts a picture into the box first, so that its emptying can be seen.
    image1(f)->setPixmap(QPixmap(10, 10));

    // Closed without a file: the box is emptied and nothing starts.
    press(f, "lvButtons_H6");
    QCOMPARE(r.env.dialogs.fileDialogs().size(), 1);
    const QList<Dialogs::FileType> types = r.env.dialogs.fileDialogs().first();
    QCOMPARE(types.size(), 2);
    QCOMPARE(types.at(0).description, QString("Image Files [*.jpg"));
    QCOMPARE(types.at(0).pattern, QString("*.jpg"));
    QCOMPARE(types.at(1).description, QString("Image Files [*.jpeg]"));
    QCOMPARE(types.at(1).pattern, QString("*.jpeg"));
    QVERIFY(image1(f)->pixmap().isNull());
    QVERIFY(!f->findChild<frmPic*>());

    // A file that is no picture is reported and not handed on.
    QTemporaryDir scans;
    const QString broken = scans.filePath("broken.jpg");
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    r.env.dialogs.chooseFiles({broken});
    r.env.dialogs.clear();
    press(f, "lvButtons_H6");
    // The path in the message is the picked one, in single quotes.
    QCOMPARE(r.env.dialogs.texts(), QStringList{"Picture could not be loaded: '" + broken + "'"});
    QVERIFY(!f->findChild<frmPic*>());

    // A ".jpeg" is taken, shown as picked and handed on with its path.
    const QString scan = scans.filePath("card.jpeg");
    QVERIFY(test::writePhoto(scan, {640, 480}));
    r.env.dialogs.chooseFiles({scan});
    press(f, "lvButtons_H6");
    // The image box gets the picture in its full size; the reduction belongs to the
    // post-processing, which has not run yet.
    QCOMPARE(image1(f)->pixmap().size(), QSize(640, 480));
    frmPic* worker = f->findChild<frmPic*>();
    QVERIFY(worker);
    QCOMPARE(worker->text("Text2"), QString("1234"));
    QCOMPARE(worker->PickedPicturePath(), scan);
    // The running timer shows that the work is scheduled and still to be done when the click
    // returns.
    QVERIFY(worker->Timer1()->isActive());
}

void TestRegisterPhoto::scannedPictures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("allocationLimitMegabytes");
    QTest::addColumn<QSize>("photo"); // empty: refused as not loaded
    const QByteArray page = test::jpegBytes(test::silhouette({1200, 1600}), 90);
    const QByteArray card = cardPhoto();
    // The stored photo has a longer side of 160 pixels and keeps its proportions: 640 x 480 is
    // divided by 4 and gives 160 x 120, while 1200 x 1600 is divided by 10 and gives 120 x 160.
    QTest::newRow("whole") << card << 0 << QSize(160, 120);
    // 1200 x 1600 pixels take 7.3 MB decoded; with a limit of 4 MB, as an A4
    // page at 600 dpi goes beyond Qt's own limit.
    QTest::newRow("beyond the allocation limit") << page << 4 << QSize(120, 160);
    // Keeps the first 70 percent of the bytes: the header with the picture's size is intact and
    // the end of the pixels is missing.
    QTest::newRow("cut short") << card.left(card.size() * 7 / 10) << 0 << QSize();
    // A JPEG ends with a marker of two bytes. Only that is cut off here, and the file still counts
    // as not loaded.
    QTest::newRow("end marker missing") << card.chopped(2) << 0 << QSize();
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    QVERIFY(buffer.open(QIODevice::WriteOnly) && test::silhouette({640, 480}).save(&buffer, "BMP"));
    // Half a bitmap, which the test then writes under the name scan.jpg: a truncated file has to
    // be noticed in this format too.
    QTest::newRow("bitmap cut short") << bitmap.left(bitmap.size() / 2) << 0 << QSize();
}

void TestRegisterPhoto::scannedPictures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, allocationLimitMegabytes);
    QFETCH(QSize, photo);
    const int limit = QImageReader::allocationLimit();
    // The limit holds for the whole process. A failed check returns from the function early, so a
    // guard restores it on every way out and later rows start from the old value.
    const auto restore = qScopeGuard([limit] { QImageReader::setAllocationLimit(limit); });
    if (allocationLimitMegabytes > 0)
        QImageReader::setAllocationLimit(allocationLimitMegabytes);

    test::PortalRegister r;
    frmInd* f = openWithCard1234(r);
    QVERIFY2(f, qPrintable(r.error()));
    QTemporaryDir scans;
    const QString scan = scans.filePath("scan.jpg");
    r.env.dialogs.clear();
    frmPic* worker = pickScan(r, f, scan, bytes);
    // The operator's own file must survive, whether the picture is taken or refused.
    QVERIFY(QFile::exists(scan));
    // A default QSize is empty, which marks the rows that expect a refusal.
    if (photo.isEmpty()) {
        QCOMPARE(r.env.dialogs.texts(), QStringList{"Picture could not be loaded: '" + scan + "'"});
        QVERIFY(!worker);
        // A refused scan must not leave a photo under the guest's key, since check-in would find
        // it there.
        QVERIFY(!QFile::exists(r.photoPath("1234")));
        return;
    }
    QVERIFY(r.env.dialogs.texts().isEmpty());
    QVERIFY(worker);
    // Runs the post-processing now instead of waiting for the timer.
    worker->Timer1_Timer();
    QCOMPARE(QImageReader(r.photoPath("1234")).size(), photo);
    QVERIFY(r.env.dialogs.last().startsWith("Image saved as '"));
}

void TestRegisterPhoto::pickedPathBelongsToItsRun()
{
    test::PortalRegister r;
    frmInd* f = openWithCard1234(r);
    QVERIFY2(f, qPrintable(r.error()));
    QTemporaryDir scans;
    const QString scan = scans.filePath("card.jpeg");
    frmPic* scanned = pickScan(r, f, scan, cardPhoto());
    QVERIFY(scanned);
    // Besides the guest's photo, this run writes a copy next to the picked file. For card.jpeg
    // that is card..jpg, the name with its last four characters replaced by ".jpg".
    scanned->Timer1_Timer();
    settle();
    const QString copy = scans.filePath("card..jpg");
    QVERIFY(QFile::exists(copy));
    // The copy is removed so that a second one, written by the webcam run, would show.
    QVERIFY(QFile::remove(copy));

    // A later webcam photo of the same guest writes nothing beside the scan.
    r.env.camera.frame = test::silhouette({320, 240});
    r.env.dialogs.setDefaultAnswer(true); // the photo is there already: modify
    press(f, "lvButtons_H4");
    auto* capture = f->findChild<Form11*>();
    QVERIFY(capture);
    capture->Timer1_Timer();
    capture->lvButtons_H9_Click();
    // Form11 closes after saving; its post-processing is then looked up anew, as the one of the
    // scan is gone since the settle above.
    settle();
    frmPic* worker = f->findChild<frmPic*>();
    QVERIFY(worker);
    // The path belongs to one frmPic and not to the register, so a run that began with the camera
    // has none and writes no copy.
    QVERIFY(worker->PickedPicturePath().isEmpty());
    worker->Timer1_Timer();
    settle();
    QVERIFY(!QFile::exists(copy));
    QVERIFY(QFile::exists(scan));
    QCOMPARE(QImageReader(r.photoPath("1234")).size(), QSize(160, 120));
}

void TestRegisterPhoto::postProcessingBeforeTheRegisterCloses_data()
{
    QTest::addColumn<bool>("fromTheTray");
    QTest::newRow("Back") << false;
    QTest::newRow("Exit from the tray") << true;
}

void TestRegisterPhoto::postProcessingBeforeTheRegisterCloses()
{
    QFETCH(bool, fromTheTray);
    test::PortalRegister r;
    // An empty hook keeps the tray's Exit from ending the test process; programEnded() still tells
    // that it was asked for.
    r.nav.setExitHook([] {});
    frmInd* f = openWithCard1234(r);
    QVERIFY2(f, qPrintable(r.error()));
    QTemporaryDir scans;
    // A QPointer turns null when its object is deleted, so the checks after the close can look at
    // it without touching freed memory.
    QPointer<frmPic> worker = pickScan(r, f, scans.filePath("card.jpg"), cardPhoto());
    QVERIFY(worker && worker->Timer1()->isActive());

    // Within the second before the post-processing's tick.
    r.env.dialogs.clear();
    QPointer<frmInd> alive(f);
    if (fromTheTray) {
        // The register goes to the tray first, and its menu then offers the exit.
        press(f, "lvButtons_H5");
        f->mnuOP()->findChild<QAction*>("mnuExit")->trigger();
        QVERIFY(r.nav.programEnded());
    } else {
        press(f, "lvButtons_H12");
    }
    settle();
    // Both forms are gone, so the timer's tick can no longer come; the reduced photo below must
    // have been made during the closing.
    QVERIFY(!alive);
    QVERIFY(!worker);
    QCOMPARE(QImageReader(r.photoPath("1234")).size(), QSize(160, 120));
    // One message: the closing ran the post-processing once.
    QCOMPARE(r.env.dialogs.texts().size(), 1);
    QVERIFY(r.env.dialogs.last().startsWith("Image saved as '"));
}

QTEST_MAIN(TestRegisterPhoto)
#include "test_register_photo.moc"

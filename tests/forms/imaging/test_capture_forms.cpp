// The two webcam forms with the fake camera: Form11's grab and Snapshot (file,
// register, stored row, post-processing), FrmVcx's camera test and Snapshot,
// the snapshot that has no frame or cannot be saved, and both forms without
// the camera module.

#include "data/GuestStore.h"
#include "forms/imaging/Form11.h"
#include "forms/imaging/FrmVcx.h"
#include "forms/imaging/PhotoMessages.h"
#include "forms/imaging/frmPic.h"
#include "platform/FileCamera.h"
#include "platform/ModuleCamera.h"
#include "platform/ProgramFolder.h"
#include "support/SampleGuests.h"
#include "support/TestEnvironment.h"
#include "support/TestPictures.h"

#include <QAction>
#include <QFile>
#include <QImageReader>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

using namespace stayvex;

namespace {

// The register's side of a capture: the owner of the forms and what its photo
// box was given.
struct Desk
{
    Desk()
    {
        // The result is kept, not checked here, so that each test can verify it in its own body,
        // where a failure ends that test.
        installed = env.installAndOpen();
        // The size matters to form11Snapshot(), which expects post-processing to halve it to 160
        // by 120.
        env.camera.frame = test::silhouette({320, 240});
    }

    // The callback writes into this Desk, so the Desk has to outlive the form that is given it.
    PhotoHandOver handOver(const QString& key)
    {
        return {key, &owner, [this](const QImage& picture) { shown << picture; }};
    }

    QString photo(const QString& key) const { return env.folder().pic() + "/" + key + ".jpg"; }
    // Null until a snapshot has started post-processing; the tests use this to tell whether it
    // did.
    frmPic* worker() const { return owner.findChild<frmPic*>(); }

    // Closed forms are deleted through a deferred delete, which waits for an event loop that a
    // test body does not return to. This delivers it at once, so that a QPointer to the form turns
    // null.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // A file where the photo folder belongs: nothing can be written in Pic.
    void blockPic() const
    {
        // Opening for writing creates a plain file under the folder's name. That works only while
        // no Pic folder exists, so call this before anything has saved a photo.
        QFile blocker(env.folder().pic());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }

    // Members are destroyed in reverse order: owner, with any forms still its children, goes
    // before env, whose camera and dialogs those forms use.
    test::TestEnvironment env;
    QWidget owner;
    QList<QImage> shown;
    bool installed = false;
};

qint64 storeGuest(const QString& card)
{
    // The card number is the link between row and photo: the tests pass the same number to
    // handOver(), and the snapshot finds this row by it.
    return data::addGuest(test::sampleGuest("RAM KUMAR", "AADHAR CARD", card, {}, QDate(2026, 12, 1), 2, ""),
                          std::nullopt)
        .id;
}

} // namespace

class TestCaptureForms : public QObject
{
    Q_OBJECT

private slots:
    void form11Snapshot()
    {
        Desk d;
        QVERIFY(d.installed);
        const qint64 row = storeGuest("1234");
        // A QPointer, because the form deletes itself after a good snapshot; a plain pointer could
        // not show that it is gone.
        QPointer<Form11> f = new Form11(d.env.services(), d.handOver("1234"), &d.owner);
        QVERIFY(d.env.camera.running);
        QCOMPARE(f->Timer1()->interval(), 100);
        QVERIFY(f->control("lvButtons_H1")->isEnabled());
        // The snapshot button starts hidden. The tests call its click handler directly, and
        // screenshots() makes it visible by hand.
        QVERIFY(f->control("lvButtons_H9")->isHidden());
        // The tick is called by hand, so the test need not wait for the 100 ms timer.
        f->Timer1_Timer();
        QCOMPARE(f->liveFrame(), d.env.camera.frame);
        QVERIFY(f->Timer1()->isActive());

        f->lvButtons_H9_Click();
        Desk::settle();
        QVERIFY(!f);
        QVERIFY(!d.env.camera.running);
        QVERIFY(d.env.dialogs.texts().isEmpty());
        // The frame at its own size and quality 75, in the register, in the row.
        const QByteArray written = test::fileBytes(d.photo("1234"));
        QCOMPARE(written, test::jpegBytes(d.env.camera.frame, 75));
        QCOMPARE(d.shown.size(), 1);
        QCOMPARE(d.shown.first().size(), QSize(320, 240));
        const std::optional<data::StoredGuest> stored = data::guestById(row);
        QVERIFY(stored);
        QCOMPARE(stored->photo, written);
        QCOMPARE(stored->photoFlag, 1);

        // Post-processing replaces the file a tick later; the row keeps the frame.
        frmPic* worker = d.worker();
        QVERIFY(worker);
        QCOMPARE(worker->text("Text2"), QString("1234"));
        QVERIFY(worker->PickedPicturePath().isEmpty());
        worker->Timer1_Timer();
        // Half of 320 by 240. Only the file in Pic has shrunk; the row was stored from the bytes
        // written before this tick.
        QCOMPARE(QImageReader(d.photo("1234")).size(), QSize(160, 120));
        QCOMPARE(data::guestById(row)->photo, written);
    }

    void form11SnapshotTwiceAtOnce()
    {
        Desk d;
        QVERIFY(d.installed);
        const qint64 row = storeGuest("1234");
        QPointer<Form11> f = new Form11(d.env.services(), d.handOver("1234"), &d.owner);
        f->Timer1_Timer();
        // A double-click: the second click arrives while the first one saves.
        QMetaObject::invokeMethod(
            f, [f] { f->lvButtons_H9_Click(); }, Qt::QueuedConnection);
        // If saving lets events run, the queued click enters the handler a second time. If not, it
        // is dropped with the form, as posted events go with their receiver. Either way one click
        // may count.
        f->lvButtons_H9_Click();
        Desk::settle();
        QVERIFY(!f);
        // One worker and one picture handed over show that the second click had no effect of its
        // own.
        QCOMPARE(d.owner.findChildren<frmPic*>().size(), 1);
        QCOMPARE(d.shown.size(), 1);
        QVERIFY(d.env.dialogs.texts().isEmpty());
        QCOMPARE(data::guestById(row)->photo, test::fileBytes(d.photo("1234")));
    }

    void form11WithoutFrame_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no camera") << false << "No Camera Detected";
        QTest::newRow("no picture yet") << true << noPictureYetText();
    }

    void form11WithoutFrame()
    {
        QFETCH(bool, present);
        QFETCH(QString, refusal);
        Desk d;
        d.env.camera.present = present;
        // The frame is empty in both rows; they differ in whether a camera is present, and that
        // alone decides which refusal is shown.
        d.env.camera.frame = QImage(); // none has come
        // On the stack, so the form must not delete itself: a refused snapshot has to leave it
        // open. It goes out of scope before d and so leaves owner's children first.
        Form11 f(d.env.services(), d.handOver("1234"), &d.owner);
        f.Timer1_Timer();
        QVERIFY(f.liveFrame().isNull());
        f.lvButtons_H9_Click();
        QCOMPARE(d.env.dialogs.texts(), QStringList{refusal});
        QVERIFY(!QFile::exists(d.photo("1234")));
        QVERIFY(d.shown.isEmpty());
        QVERIFY(!d.worker());
    }

    void form11UnwritablePic()
    {
        Desk d;
        QVERIFY(d.installed);
        const qint64 row = storeGuest("1234");
        d.blockPic();
        QPointer<Form11> f = new Form11(d.env.services(), d.handOver("1234"), &d.owner);
        f->Timer1_Timer();
        f->lvButtons_H9_Click();
        Desk::settle();
        QVERIFY(f); // the operator can close it or try again
        QCOMPARE(d.env.dialogs.texts().size(), 1);
        QVERIFY(d.env.dialogs.last().startsWith("Image not saved as '"));
        QVERIFY(d.shown.isEmpty());
        QVERIFY(!d.worker());
        // With no file written the row must not be marked as having a photo either.
        QCOMPARE(data::guestById(row)->photoFlag, 0);
        delete f;
    }

    void form11VideoInputs()
    {
        Desk d;
        d.env.camera.inputs = {"Desk camera", "Document camera"};
        QPointer<Form11> f = new Form11(d.env.services(), d.handOver("1234"), &d.owner);
        // The click has to return while the menu is still open, or the test would hang here; the
        // menu is hidden again further down.
        f->lvButtons_H1_Click();
        const QList<QAction*> inputs = f->videoInputsMenu()->actions();
        QCOMPARE(inputs.size(), 2);
        QCOMPARE(inputs.at(1)->text(), QString("Document camera"));
        QVERIFY(inputs.at(0)->isChecked());
        // The position in the menu is the index given to the camera: the second entry selects
        // input 1.
        inputs.at(1)->trigger();
        QCOMPARE(d.env.camera.input, 1);
        f->videoInputsMenu()->hide();

        // Closing without a snapshot stops the camera and leaves no file.
        f->close();
        Desk::settle();
        QVERIFY(!f);
        QVERIFY(!d.env.camera.running);
        QVERIFY(!QFile::exists(d.photo("1234")));
    }

    void frmVcxWithoutCamera()
    {
        Desk d;
        d.env.camera.present = false;
        // open() gives no form at all without a camera, while Form11 opens and refuses at the
        // snapshot.
        QVERIFY(!FrmVcx::open(d.env.services(), d.handOver("1234"), &d.owner));
        QCOMPARE(d.env.dialogs.texts(), QStringList{"No Camera Detected"});
        // The camera is asked whether it is present before it is started, so not even one start
        // may be counted.
        QCOMPARE(d.env.camera.starts, 0);
        QVERIFY(!d.owner.findChild<FrmVcx*>());
    }

    // Without the camera module both forms open as without a camera and say
    // why; nothing is written.
    void withoutTheCameraModule()
    {
        Desk d;
        QTemporaryDir dir;
        // The folder is new and empty, so there is no module to load.
        ModuleCamera camera(dir.filePath("camera.so"));
        // A copy, in which only the camera is exchanged; the dialogs are still the fake ones that
        // d reads from.
        Services services = d.env.services();
        services.camera = &camera;
        QVERIFY(!FrmVcx::open(services, d.handOver("1234"), &d.owner));
        {
            Form11 f(services, d.handOver("1234"), &d.owner);
            f.Timer1_Timer();
            QVERIFY(f.liveFrame().isNull());
            f.lvButtons_H9_Click();
        }
        const QStringList told = d.env.dialogs.texts();
        // One message comes from FrmVcx::open(), the other from the snapshot click in Form11.
        // Opening Form11 and its timer tick add none.
        QCOMPARE(told.size(), 2);
        for (const QString& text : told)
            QVERIFY2(text.startsWith("No Camera Detected\nThe camera module could not be loaded."),
                     qPrintable(text));
        QVERIFY(!QFile::exists(d.photo("1234")));
        QVERIFY(d.shown.isEmpty());
    }

    void frmVcxSnapshot()
    {
        Desk d;
        QPointer<FrmVcx> f = FrmVcx::open(d.env.services(), d.handOver("1234"), &d.owner);
        QVERIFY(f);
        QVERIFY(d.env.camera.running);
        f->setText("Text1", "I");
        f->setText("Tsh", "1234");
        f->cmdsnap_Click();
        Desk::settle();
        QVERIFY(!f);
        QVERIFY(!d.env.camera.running);
        // This form reports success in a box, while form11Snapshot() expects none.
        QCOMPARE(d.env.dialogs.texts(), QStringList{"Picture Saved"});
        // Quality 50 here against 75 in Form11. The bytes can be compared because the same picture
        // and quality encode to the same file.
        QCOMPARE(test::fileBytes(d.photo("1234")), test::jpegBytes(d.env.camera.frame, 50));
        QCOMPARE(d.shown, QList<QImage>{d.env.camera.frame});
        QVERIFY(!d.worker()); // this road does not post-process
    }

    void frmVcxUnwritablePic()
    {
        Desk d;
        d.blockPic();
        QPointer<FrmVcx> f = FrmVcx::open(d.env.services(), d.handOver("1234"), &d.owner);
        QVERIFY(f);
        f->setText("Text1", "I");
        f->setText("Tsh", "1234");
        f->cmdsnap_Click();
        Desk::settle();
        // A failed save must leave the form alive even after deferred deletes have been delivered.
        QVERIFY(f);
        QCOMPARE(d.env.dialogs.texts().size(), 1);
        QVERIFY(d.env.dialogs.last().startsWith("Image not saved as '"));
        QVERIFY(d.shown.isEmpty());
        QVERIFY(d.env.camera.running); // the live picture goes on
        delete f;
    }

    void frmVcxNoFrameOrClosed()
    {
        Desk d;
        d.env.camera.frame = QImage(); // started, but no frame has come
        QPointer<FrmVcx> f = FrmVcx::open(d.env.services(), d.handOver("1234"), &d.owner);
        QVERIFY(f);
        f->setText("Text1", "I");
        f->setText("Tsh", "1234");
        f->cmdsnap_Click();
        QCOMPARE(d.env.dialogs.texts(), QStringList{noPictureYetText()});
        QVERIFY(f); // still open: the operator may try again
        QVERIFY(!QFile::exists(d.photo("1234")));

        f->close();
        Desk::settle();
        QVERIFY(!f);
        QVERIFY(!d.env.camera.running);
        QVERIFY(d.shown.isEmpty());
        QVERIFY(!QFile::exists(d.photo("1234")));
    }

    // The two forms as the operator sees them, fed by the demonstration's
    // file camera.
    void screenshots()
    {
        const QByteArray folder = qgetenv("STAYVEX_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("set STAYVEX_SCREENSHOT_DIR to write the capture forms' pictures");
        Desk d;
        // The source folder is a string literal, which the compiler joins with the rest of the
        // path.
        FileCamera camera(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../scripts/demo-camera.jpg"));
        QVERIFY(camera.isPresent());
        Services services = d.env.services();
        services.camera = &camera;

        auto* capture = new Form11(services, d.handOver("987654321098"), &d.owner);
        capture->control("lvButtons_H9")->setVisible(true);
        capture->show();
        QVERIFY(QTest::qWaitForWindowExposed(capture));
        // The timer runs by itself here, so the check is repeated until a frame has arrived; the
        // wait after it leaves time for painting.
        QTRY_VERIFY(!capture->liveFrame().isNull());
        QTest::qWait(200);
        // save() does not create folders, so the one named in the variable has to exist.
        QVERIFY(capture->grab().save(QString::fromLocal8Bit(folder) + "/Form11.png"));
        capture->close();
        // Form11 is gone before FrmVcx opens: both use the one camera, and closing a form stops
        // it.
        Desk::settle();

        FrmVcx* take = FrmVcx::open(services, d.handOver("987654321098"), &d.owner);
        QVERIFY(take);
        take->setText("Text1", "I");
        take->setText("Tsh", "987654321098");
        take->show();
        QVERIFY(QTest::qWaitForWindowExposed(take));
        QTest::qWait(300);
        QVERIFY(take->grab().save(QString::fromLocal8Bit(folder) + "/FrmVcx.png"));
        take->close();
        Desk::settle();
    }
};

// The forms are widgets, which need a QApplication; the main without a GUI used for plain data
// tests would abort at the first one.
QTEST_MAIN(TestCaptureForms)
#include "test_capture_forms.moc"

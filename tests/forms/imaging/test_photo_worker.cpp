// Photo post-processing: the scale to 2400 twips, the red date stamp, the
// quality-80 save under the key, the copy beside a picked picture file, and
// what a failed save must not do.

#include "forms/imaging/PhotoProcessing.h"
#include "forms/imaging/frmPic.h"
#include "platform/ProgramFolder.h"
#include "support/TestEnvironment.h"
#include "support/TestPictures.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

using namespace stayvex;

namespace {

// A worker under an owner of its own, as the register owns it.
struct Worker
{
    // The worker is a child of owner, so one that never finishes is still deleted with this
    // struct. The QPointer turns null once the worker has deleted itself, which is how the tests
    // see that it is done.
    QPointer<frmPic> start(const QImage& picture, const QString& key, const QString& picked = {})
    {
        auto* worker = new frmPic(env.services(), &owner);
        worker->handOver(picture, key, picked);
        return worker;
    }

    // One tick, and the deletion the worker asks for afterwards.
    static void tick(frmPic* worker)
    {
        // Calling the timer's slot directly spares the tests the wait of a real interval.
        worker->Timer1_Timer();
        // deleteLater() only posts an event, and no event loop is running here to deliver it.
        // Without this line the worker would still exist when the test looks at its QPointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The key goes into the name as it stands, so callers pass it without surrounding blanks.
    QString photo(const QString& key) const { return env.folder().pic() + "/" + key + ".jpg"; }

    // Members are destroyed in reverse order: owner and any worker left under it go first, while
    // the services they were given still exist.
    test::TestEnvironment env;
    QWidget owner;
};

bool writePicture(const QString& path, const char* format)
{
    return test::silhouette({320, 240}).save(path, format);
}

} // namespace

// Most tests follow one path: Worker::start() hands over a picture, Worker::tick() runs one round,
// then the files on disk and the recorded dialogs are compared.
class TestPhotoWorker : public QObject
{
    Q_OBJECT

private slots:
    void scaledSize_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("scaled");
        // The longer side becomes 160 pixels, which is 2400 twips at 15 twips a pixel. The other
        // side keeps the proportion: 480 * 160 / 640 = 120.
        QTest::newRow("wider") << QSize(640, 480) << QSize(160, 120);
        QTest::newRow("higher") << QSize(480, 640) << QSize(120, 160);
        QTest::newRow("square") << QSize(300, 300) << QSize(160, 160);
        // Small pictures are enlarged too, here by four.
        QTest::newRow("small") << QSize(40, 30) << QSize(160, 120);
        // In proportion the height would be 1 * 160 / 4000 = 0.04, which would round to nothing;
        // it is held at 1.
        QTest::newRow("a sliver keeps a pixel") << QSize(4000, 1) << QSize(160, 1);
        // QSize() is the invalid size, -1 by -1, so it differs from the 0 by 0 that goes in.
        QTest::newRow("no pixels") << QSize(0, 0) << QSize();
    }

    void scaledSize()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, scaled);
        QCOMPARE(scaledPhotoSize(picture), scaled);
    }

    void scaleStampSave()
    {
        Worker w;
        w.env.clock.set(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
        // The blanks around the key are deliberate: the photo is looked up below as 1234.jpg, so
        // the worker has to trim them.
        QPointer<frmPic> worker = w.start(test::silhouette({640, 480}), " 1234 ");
        QCOMPARE(worker->text("Text1"), QString("1"));
        Worker::tick(worker);

        QVERIFY(!worker);
        const QString path = w.photo("1234");
        QCOMPARE(QImageReader(path).size(), QSize(160, 120));
        QCOMPARE(QImageReader(path).format(), QByteArray("jpeg"));
        // A count well below a full stamp is enough, as fonts differ between machines and JPEG
        // smears thin red strokes.
        QVERIFY(test::redStampPixels(QImage(path)) > 10);
        QCOMPARE(w.env.dialogs.texts(), QStringList{"Image saved as '" + QDir::toNativeSeparators(path)});
    }

    void idleUntilHandedOver()
    {
        Worker w;
        QPointer<frmPic> worker = new frmPic(w.env.services(), &w.owner);
        QVERIFY(worker->Timer1()->isActive());
        QCOMPARE(worker->Timer1()->interval(), 1000);
        // A tick before any hand-over must neither save nor delete the worker, since the timer
        // already runs from construction.
        Worker::tick(worker);
        QVERIFY(worker);
        QVERIFY(w.env.dialogs.texts().isEmpty());

        // The form's own timer runs the hand-over within about a second.
        worker->handOver(test::silhouette({480, 640}), "5678");
        // This waits in the event loop, so the real timer fires and the deferred deletion is
        // delivered without tick(). Three seconds leave slack for the interval of 1000 ms.
        QTRY_VERIFY_WITH_TIMEOUT(!worker, 3000);
        QCOMPARE(QImageReader(w.photo("5678")).size(), QSize(120, 160));
    }

    void copyBesidePickedFile_data()
    {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("copy");
        QTest::addColumn<bool>("pickedStays");
        QTest::newRow(".bmp goes once copied") << "scan.bmp"
                                               << "scan.jpg" << false;
        QTest::newRow(".BMP goes once copied") << "scan.BMP"
                                               << "scan.jpg" << false;
        // Of the three spellings, all lower case and all upper case lead to deletion; mixed case
        // does not.
        QTest::newRow(".BmP stays") << "scan.BmP"
                                    << "scan.jpg" << true;
        // The last four characters give way to ".jpg": "scan.jpeg" loses "jpeg" and keeps its dot,
        // hence "scan..jpg".
        QTest::newRow(".jpeg gets two dots") << "scan.jpeg"
                                             << "scan..jpg" << true;
        QTest::newRow(".jpg is overwritten") << "scan.jpg"
                                             << "scan.jpg" << true;
        // Where file names are case-sensitive, scan.jpg is a second file and scan.JPG stays beside
        // it.
        QTest::newRow(".JPG is overwritten") << "scan.JPG"
                                             << "scan.jpg" << true;
    }

    void copyBesidePickedFile()
    {
        QFETCH(QString, picked);
        QFETCH(QString, copy);
        QFETCH(bool, pickedStays);
        Worker w;
        QTemporaryDir scans;
        const QString pickedPath = scans.filePath(picked);
        const bool bitmap = picked.endsWith("bmp", Qt::CaseInsensitive);
        QVERIFY(writePicture(pickedPath, bitmap ? "BMP" : "JPEG"));
        QPointer<frmPic> worker = w.start(QImage(pickedPath), "1234", pickedPath);
        QCOMPARE(worker->PickedPicturePath(), pickedPath);
        Worker::tick(worker);

        QCOMPARE(QImageReader(w.photo("1234")).size(), QSize(160, 120));
        const QString copyPath = scans.filePath(copy);
        QCOMPARE(QImageReader(copyPath).size(), QSize(160, 120));
        QCOMPARE(test::fileBytes(copyPath), test::fileBytes(w.photo("1234")));
        // When both paths are equal the picked file is the copy itself, so pickedStays has nothing
        // to say.
        if (copyPath != pickedPath)
            QCOMPARE(QFile::exists(pickedPath), pickedStays);
        QCOMPARE(w.env.dialogs.texts().size(), 1);
        QVERIFY(w.env.dialogs.last().startsWith("Image saved as '"));
    }

    void shortPickedPathWritesNoCopy()
    {
        Worker w;
        QTemporaryDir cwd;
        const QString before = QDir::currentPath();
        // A copy named without a folder would land in the current one, so that is made an empty
        // folder first.
        QDir::setCurrent(cwd.path());
        QPointer<frmPic> worker = w.start(test::silhouette({320, 240}), "1234", "a.jp");
        Worker::tick(worker);
        // Restored before the checks, because a failing check returns at once and would leave the
        // process in a folder about to be removed.
        QDir::setCurrent(before);
        QVERIFY(QFile::exists(w.photo("1234")));
        // Cutting four characters from "a.jp" leaves nothing, so a copy would be called ".jpg".
        // That is a hidden file, which the listing shows only with QDir::Hidden.
        QCOMPARE(QDir(cwd.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void failedCopyKeepsTheBitmap()
    {
        Worker w;
        QTemporaryDir scans;
        const QString pickedPath = scans.filePath("scan.bmp");
        QVERIFY(writePicture(pickedPath, "BMP"));
        QVERIFY(QDir(scans.path()).mkdir("scan.jpg")); // the copy's name is taken by a folder
        QPointer<frmPic> worker = w.start(QImage(pickedPath), "1234", pickedPath);
        Worker::tick(worker);
        // The bitmap is deleted only after its copy is written; otherwise a failed copy would cost
        // the user the original.
        QVERIFY(QFile::exists(pickedPath));
        QVERIFY(QFile::exists(w.photo("1234")));
        QVERIFY(w.env.dialogs.last().startsWith("Image saved as '"));
    }

    void unwritablePic()
    {
        Worker w;
        QFile blocker(w.env.folder().pic()); // a file where the folder belongs
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QTemporaryDir scans;
        const QString pickedPath = scans.filePath("scan.bmp");
        QVERIFY(writePicture(pickedPath, "BMP"));
        QPointer<frmPic> worker = w.start(QImage(pickedPath), "1234", pickedPath);
        Worker::tick(worker);

        // The worker deletes itself after a failed save as well, so it does not try again on the
        // next tick.
        QVERIFY(!worker);
        QCOMPARE(w.env.dialogs.texts().size(), 1);
        QVERIFY2(w.env.dialogs.last().startsWith("Image not saved as '" +
                                                 QDir::toNativeSeparators(w.photo("1234")) + "'"),
                 qPrintable(w.env.dialogs.last()));
        // Without a saved photo the later steps are skipped: no copy beside the bitmap and no
        // deletion of it.
        QVERIFY(!QFile::exists(scans.filePath("scan.jpg")));
        QVERIFY(QFile::exists(pickedPath));
    }
};

QTEST_MAIN(TestPhotoWorker)
#include "test_photo_worker.moc"

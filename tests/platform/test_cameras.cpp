// The file camera that stands in for a webcam, and the Qt camera on a machine
// without one.

#include "platform/FileCamera.h"
#include "platform/ModuleCamera.h"
#include "support/TestPictures.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace stayvex;

// Runs both cameras through the same calls: presence, inputs, start, current frame, stop. A frame
// is expected only between start and stop of a camera that has a source; otherwise start() leaves
// it inactive and the frame null. The file camera gets its picture from a temporary folder, while
// the module camera is tried with its real module and with a path where none exists.
class TestCameras : public QObject
{
    Q_OBJECT

private slots:
    void option_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("image");
        QTest::newRow("given") << QStringList{"client", "--program-folder", "demo", "--camera-image", "a.jpg"}
                               << "a.jpg";
        QTest::newRow("absent") << QStringList{"client", "--program-folder", "demo"} << QString();
        // The option is the last argument, so no value follows it; the result is empty, as if the
        // option were absent.
        QTest::newRow("without its file") << QStringList{"client", "--camera-image"} << QString();
    }

    void option()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, image);
        QCOMPARE(FileCamera::imageFromArguments(arguments), image);
    }

    void fileCameraServesItsPicture()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("guest.jpg");
        QVERIFY(test::writePhoto(path, {640, 480}));
        FileCamera camera(path);
        QVERIFY(camera.isPresent());
        // The input is named after the file alone, without its folder.
        QCOMPARE(camera.videoInputs(), QStringList{"Picture file guest.jpg"});
        QVERIFY(camera.currentFrame().isNull()); // not started
        camera.start();
        QVERIFY(camera.isActive());
        // The frame has the size the photo was written with, so it is not scaled.
        QCOMPARE(camera.currentFrame().size(), QSize(640, 480));
        camera.stop();
        QVERIFY(camera.currentFrame().isNull());
    }

    void fileCameraWithoutPicture()
    {
        QTemporaryDir dir;
        FileCamera camera(dir.filePath("missing.jpg"));
        QVERIFY(!camera.isPresent());
        QVERIFY(camera.videoInputs().isEmpty());
        camera.start();
        QVERIFY(!camera.isActive());
        QVERIFY(camera.currentFrame().isNull());
    }

    void machineCameraGivesNoFrameWithoutInput()
    {
        ModuleCamera camera(QStringLiteral(CAMERA_MODULE_PATH));
        // The checks below hold only where no camera is attached, so a machine with one skips
        // them.
        if (camera.isPresent())
            QSKIP("this machine has a camera");
        QVERIFY(camera.unavailableReason().isEmpty()); // the module is there
        QVERIFY(camera.videoInputs().isEmpty());
        camera.start();
        QVERIFY(!camera.isActive());
        QVERIFY(camera.currentFrame().isNull());
        // With no inputs, index 3 is out of range and the selection stays at 0.
        camera.selectInput(3);
        QCOMPARE(camera.currentInput(), 0);
        camera.stop();
    }

    // Without its module there is no camera, and the reason says why.
    void missingCameraModule()
    {
        QTemporaryDir dir;
        ModuleCamera camera(dir.filePath("camera.so"));
        camera.stop(); // nothing loaded yet, nothing to stop
        QVERIFY(!camera.isPresent());
        QVERIFY(camera.videoInputs().isEmpty());
        camera.start();
        QVERIFY(!camera.isActive());
        QVERIFY(camera.currentFrame().isNull());
        // Only the start of the reason is compared, so text after it may vary.
        QVERIFY(camera.unavailableReason().startsWith("The camera module could not be loaded."));
    }
};

QTEST_MAIN(TestCameras)
#include "test_cameras.moc"

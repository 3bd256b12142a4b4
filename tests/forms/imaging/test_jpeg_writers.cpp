// The two JPEG writers and the hidden picture host.

#include "forms/imaging/Form1.h"
#include "forms/imaging/JpegWriters.h"
#include "forms/imaging/PictureBox.h"
#include "support/TestEnvironment.h"
#include "support/TestPictures.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

using namespace stayvex;

namespace {

// The shape is inset from the edges, so the picture has both a plain white border and a curved
// dark edge. For 160 by 120 the ellipse spans x 10 to 149 and y 5 to 114.
QImage drawnPicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setBrush(Qt::darkBlue);
    p.drawEllipse(QRect(QPoint(0, 0), size).adjusted(10, 5, -10, -5));
    return image;
}

using test::fileBytes;
using test::jpegBytes;

} // namespace

// Good saves are compared byte for byte with jpegBytes(). Failures are read from the return value:
// false from one writer, a filled optional from the other.
class TestJpegWriters : public QObject
{
    Q_OBJECT

private slots:
    void pictureBoxAtItsPictureSizeAndQuality_data()
    {
        QTest::addColumn<int>("quality");
        QTest::newRow("re-export") << 50;
        QTest::newRow("snapshot") << 75;
    }

    void pictureBoxAtItsPictureSizeAndQuality()
    {
        QFETCH(int, quality);
        test::TestEnvironment env;
        QTemporaryDir dir;
        const QString path = dir.filePath("guest.jpg");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The path exists before the save, so the checks below also prove that an older file is
        // replaced.
        old.write("an older file of the same name");
        old.close();

        Form1 host;
        const QImage picture = drawnPicture({160, 120});
        host.Picture1()->setPicture(picture);
        QVERIFY(SavePictureBoxAsJpeg(path, quality, *host.Picture1(), env.dialogs));

        QCOMPARE(QImageReader(path).size(), QSize(160, 120));
        QCOMPARE(QImageReader(path).format(), QByteArray("jpeg"));
        // The same encoder at the same quality gives the same bytes.
        QCOMPARE(fileBytes(path), jpegBytes(picture, quality));
        // This compares 50 with 70 and 75 with 95. Without it, a picture whose bytes did not
        // depend on the quality would pass the comparison above.
        QVERIFY(fileBytes(path) != jpegBytes(picture, quality + 20));
        // isHidden() asks for the box's own state; isVisible() would be false anyway, because the
        // host is never shown.
        QVERIFY(host.Picture1()->isHidden());
        QVERIFY(env.dialogs.texts().isEmpty());
    }

    void emptyBoxGivesItsBackground()
    {
        test::TestEnvironment env;
        QTemporaryDir dir;
        const QString path = dir.filePath("empty.jpg");
        Form1 host;
        QVERIFY(SavePictureBoxAsJpeg(path, 90, *host.Picture1(), env.dialogs));
        const QImage written(path);
        QCOMPARE(written.size(), QSize(57, 25));
        // The middle of 57 by 25, rounded down: 57 / 2 = 28 and 25 / 2 = 12.
        const QColor centre = written.pixelColor(28, 12);
        // &H000080FF: red 255, green 128, blue 0, give or take the encoding.
        QVERIFY(qAbs(centre.red() - 255) < 8 && qAbs(centre.green() - 128) < 8 && centre.blue() < 8);
    }

    void missingFolder()
    {
        test::TestEnvironment env;
        QTemporaryDir dir;
        const QString path = dir.filePath("no-such-folder/guest.jpg");
        Form1 host;
        host.Picture1()->setPicture(drawnPicture({40, 30}));
        QVERIFY(!SavePictureBoxAsJpeg(path, 50, *host.Picture1(), env.dialogs));
        QVERIFY(!QFile::exists(path));
        QVERIFY(env.dialogs.texts().isEmpty());

        // This writer reports through an optional: empty means saved, a value carries the number
        // and text of the error. That is why pictureWriter() tests success with a negation.
        const std::optional<JpegSaveError> error = SavePictureAsJpeg(drawnPicture({40, 30}), path, 80);
        QVERIFY(error);
        QCOMPARE(error->number, 5);
        QVERIFY(error->description.startsWith("Cannot save the image. GDI+ Error:"));
        const QString status = error->description.mid(QString("Cannot save the image. GDI+ Error:").size());
        bool numeric = false;
        // toInt() skips blanks around the digits, and && evaluates it before numeric is read.
        QVERIFY(status.toInt(&numeric) != 0 && numeric);
    }

    void pictureWriter()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("processed.jpg");
        const QImage picture = drawnPicture({200, 150});
        QVERIFY(!SavePictureAsJpeg(picture, path, 80));
        QCOMPARE(QImageReader(path).size(), QSize(200, 150));
        QCOMPARE(fileBytes(path), jpegBytes(picture, 80));
        // A null picture is answered with an error, as an unwritable path is.
        QVERIFY(SavePictureAsJpeg(QImage(), dir.filePath("none.jpg"), 80));
    }
};

QTEST_MAIN(TestJpegWriters)
#include "test_jpeg_writers.moc"

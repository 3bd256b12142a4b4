// Telling a JPEG stream that runs whole to its end marker from one cut short,
// which the image reader decodes all the same with its missing part grey.

#include "core/JpegStream.h"
#include "support/TestPictures.h"

#include <QtTest>

using namespace stayvex;

namespace {

// A segment of the given marker code holding the payload.
QByteArray segment(char code, const QByteArray& payload)
{
    const int length = int(payload.size()) + 2;
    return QByteArray("\xFF") + code + char(length >> 8) + char(length & 0xFF) + payload;
}

// The stream with a segment put right after its start marker.
QByteArray withSegment(const QByteArray& jpeg, const QByteArray& inserted)
{
    return jpeg.left(2) + inserted + jpeg.mid(2);
}

} // namespace

class TestJpegStream : public QObject
{
    Q_OBJECT

private slots:
    void wholeOrCutShort_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("whole");
        const QImage picture = test::silhouette({320, 240});
        const QByteArray baseline = test::jpegBytes(picture, 90);
        const QByteArray progressive = test::jpegBytes(picture, 90, true);
        QVERIFY(progressive != baseline);
        // A thumbnail in a header segment brings end markers of its own.
        const QByteArray thumbnail =
            segment('\xE1', QByteArray("Exif\0\0", 6) + test::jpegBytes(picture.scaled(40, 30), 50));

        QTest::newRow("one scan") << baseline << true;
        QTest::newRow("several scans") << progressive << true;
        QTest::newRow("bytes after the end") << baseline + "trailing data" << true;
        QTest::newRow("fill before a marker") << withSegment(baseline, "\xFF\xFF") << true;
        QTest::newRow("thumbnail, whole") << withSegment(baseline, thumbnail) << true;
        QTest::newRow("cut in the coded data") << baseline.left(baseline.size() * 6 / 10) << false;
        QTest::newRow("cut in a later scan") << progressive.left(progressive.size() * 9 / 10) << false;
        QTest::newRow("end marker missing") << baseline.chopped(2) << false;
        QTest::newRow("cut in the headers") << baseline.left(100) << false;
        QTest::newRow("thumbnail, cut short")
            << withSegment(baseline, thumbnail).left(thumbnail.size() + baseline.size() / 2) << false;
        QTest::newRow("segment longer than the file")
            << baseline.left(2) + segment('\xE0', "JFIF").chopped(1) << false;
        QTest::newRow("only the start marker") << QByteArray("\xFF\xD8") << false;
        QTest::newRow("no JPEG") << QByteArray("\x89PNG\r\n\x1a\n") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }

    void wholeOrCutShort()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, whole);
        QCOMPARE(jpegStreamIsWhole(bytes), whole);
    }
};

QTEST_MAIN(TestJpegStream)
#include "test_jpeg_stream.moc"

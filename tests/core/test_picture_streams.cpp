// Telling a JPEG stream that runs whole to its end marker, or a bitmap that
// holds all its rows, from one cut short, which the image reader decodes all
// the same with its missing part grey or black.

#include "core/PictureStreams.h"
#include "support/TestPictures.h"

#include <QBuffer>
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

QByteArray bitmapBytes(const QImage& image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return buffer.data();
}

// A bitmap of 2 x 2 pixels at 24 bits with the old 12-byte header: 26 bytes
// of headers, then two rows of 8 bytes.
QByteArray oldStyleBitmap()
{
    QByteArray bytes("BM", 2);
    const auto add = [&bytes](quint32 value, int size) {
        for (int b = 0; b < size; ++b)
            bytes += char((value >> (8 * b)) & 0xFF);
    };
    add(42, 4);
    add(0, 4);
    add(26, 4);
    add(12, 4);
    add(2, 2);
    add(2, 2);
    add(1, 2);
    add(24, 2);
    return bytes + QByteArray(16, '\x7F');
}

} // namespace

class TestPictureStreams : public QObject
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

        const QByteArray bitmap = bitmapBytes(picture);
        QTest::newRow("bitmap") << bitmap << true;
        QTest::newRow("bitmap, bytes after the pixels") << bitmap + "trailing" << true;
        QTest::newRow("bitmap cut short") << bitmap.chopped(1) << false;
        QTest::newRow("bitmap, headers only") << bitmap.left(54) << false;
        QTest::newRow("bitmap, cut in its header") << bitmap.left(20) << false;
        QTest::newRow("bitmap, old header") << oldStyleBitmap() << true;
        QTest::newRow("bitmap, old header, cut short") << oldStyleBitmap().chopped(8) << false;

        // Other formats are the reader's to refuse.
        QTest::newRow("PNG") << QByteArray("\x89PNG\r\n\x1a\n") << true;
        QTest::newRow("empty") << QByteArray() << true;
    }

    void wholeOrCutShort()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, whole);
        QCOMPARE(pictureStreamIsWhole(bytes), whole);
    }
};

QTEST_MAIN(TestPictureStreams)
#include "test_picture_streams.moc"

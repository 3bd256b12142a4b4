// Turning a guest's PhotoKey into the photo file's path.

#include "core/PhotoKey.h"

#include <QDir>
#include <QtTest>

using namespace stayvex;

class TestPhotoKey : public QObject
{
    Q_OBJECT

private slots:
    void keyOfAGuest()
    {
        QCOMPARE(photoKey("AADHAR CARD", " 1234 ", "RAM"), QString("1234"));
        QCOMPARE(photoKey("CORPORATE", " ACME LTD ", " RAM KUMAR "), QString("ACME LTD_RAM KUMAR"));
        // The comparison with the type is exact.
        QCOMPARE(photoKey("corporate", "ACME", "RAM"), QString("ACME"));
    }

    void refusedKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("slash") << "../evil";
        QTest::newRow("slash inside") << "AB/12";
        QTest::newRow("backslash") << "AB\\12";
        QTest::newRow("dot dot") << "..";
        QTest::newRow("dot dot inside") << "A..B";
        QTest::newRow("NUL") << QString("AB") + QChar(0) + "12";
        QTest::newRow("absolute") << "/etc/passwd";
    }

    void refusedKeys()
    {
        QFETCH(QString, key);
        const PhotoPath p = photoFilePath("/srv/stayvex/Pic", key);
        QVERIFY(!p.ok());
        QVERIFY(p.path.isEmpty());
        QCOMPARE(p.refusal, QString(kPhotoKeyNotAllowed));
    }

    void pathsInsideThePhotoFolder()
    {
        const PhotoPath p = photoFilePath("/srv/stayvex/Pic/", "ACME LTD_J. RAM");
        QVERIFY(p.ok());
        QCOMPARE(p.path, QString("/srv/stayvex/Pic/ACME LTD_J. RAM.jpg"));
        QCOMPARE(photoFilePath("/srv/stayvex/Pic", ".").path, QString("/srv/stayvex/Pic/..jpg"));
        QCOMPARE(photoFilePath("/srv/stayvex/Pic", "A:B").path, QString("/srv/stayvex/Pic/A:B.jpg"));
    }
};

QTEST_APPLESS_MAIN(TestPhotoKey)
#include "test_photo_key.moc"

// Turning a guest's PhotoKey into the photo file's path.

#include "core/PhotoKey.h"

#include <QtTest>

using namespace stayvex;

// Covers the way from a guest's details to a photo file: photoKey builds the key, photoFilePath
// turns a key into a path in the photo folder or refuses it, and isPhotoLeftover recognises
// temporary copies by name. The refused keys are those that could lead out of the folder or name
// no proper file.
class TestPhotoKey : public QObject
{
    Q_OBJECT

private slots:
    void keyOfAGuest()
    {
        // For a type other than CORPORATE the key is the trimmed card number alone, and the
        // guest's name plays no part.
        QCOMPARE(photoKey("AADHAR CARD", " 1234 ", "RAM"), QString("1234"));
        // Both parts are trimmed before the underscore joins them; blanks inside a part remain.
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
        QTest::newRow("dot dot with blanks") << " .. ";
        QTest::newRow("dot") << ".";
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   ";
        // Joined from pieces because a string literal turned into a QString would end at the NUL
        // and leave just AB.
        QTest::newRow("NUL") << QString("AB") + QChar(0) + "12";
        QTest::newRow("absolute") << "/etc/passwd";
    }

    void refusedKeys()
    {
        QFETCH(QString, key);
        const PhotoPath p = photoFilePath("/srv/stayvex/Pic", key);
        // A refusal comes with an empty path, so a caller has nothing to open by mistake.
        QVERIFY(!p.ok());
        QVERIFY(p.path.isEmpty());
        QCOMPARE(p.refusal, QString(kPhotoKeyNotAllowed));
    }

    void pathsInsideThePhotoFolder()
    {
        // The folder's closing slash is not doubled in the path.
        const PhotoPath p = photoFilePath("/srv/stayvex/Pic/", "ACME LTD_J. RAM");
        QVERIFY(p.ok());
        QCOMPARE(p.path, QString("/srv/stayvex/Pic/ACME LTD_J. RAM.jpg"));
        QCOMPARE(photoFilePath("/srv/stayvex/Pic", "A:B").path, QString("/srv/stayvex/Pic/A:B.jpg"));
        // Dots inside a card number name a plain file of the folder.
        QCOMPARE(photoFilePath("/srv/stayvex/Pic", "12..34").path, QString("/srv/stayvex/Pic/12..34.jpg"));
        // Three dots plus .jpg make a file name of four dots and jpg; only the exact keys . and ..
        // are special.
        QCOMPARE(photoFilePath("/srv/stayvex/Pic", "...").path, QString("/srv/stayvex/Pic/....jpg"));
    }

    void leftoversOfInterruptedWrites_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("leftover");
        // A leftover has some text, then .jpg., then exactly six characters; the rows below break
        // one of these conditions at a time.
        QTest::newRow("temporary copy") << "1234.jpg.Ab3dE9" << true;
        QTest::newRow("of a corporate guest") << "ACME LTD_RAM.jpg.000000" << true;
        QTest::newRow("photo") << "1234.jpg" << false;
        QTest::newRow("five characters") << "1234.jpg.Ab3dE" << false;
        QTest::newRow("seven characters") << "1234.jpg.Ab3dE90" << false;
        QTest::newRow("other file") << "notes.txt.Ab3dE9" << false;
        QTest::newRow("nothing before") << ".jpg.Ab3dE9" << false;
    }
    void leftoversOfInterruptedWrites()
    {
        QFETCH(QString, name);
        QFETCH(bool, leftover);
        QCOMPARE(isPhotoLeftover(name), leftover);
    }
};

QTEST_APPLESS_MAIN(TestPhotoKey)
#include "test_photo_key.moc"

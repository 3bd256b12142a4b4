// The byte form of text for the portal, the codec and the scratch files.

#include "core/Windows1252.h"

#include <QtTest>

using namespace stayvex;

class TestWindows1252 : public QObject
{
    Q_OBJECT

private slots:
    void bytesOfCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << QString("RAM'S") << QByteArray("RAM'S");
        QTest::newRow("euro and quotes")
            << QString::fromUtf8("\u20AC\u2018\u201D") << QByteArray("\x80\x91\x94");
        QTest::newRow("latin-1 range") << QString::fromUtf8("\u00E9\u00FF") << QByteArray("\xE9\xFF");
        // U+0927 has no byte: it must not become its low byte 0x27 (an apostrophe).
        QTest::newRow("devanagari") << QString::fromUtf8("\u0927") << QByteArray("?");
        QTest::newRow("outside the BMP") << QString::fromUtf8("\U0001F600") << QByteArray("??");
    }

    void bytesOfCharacters()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(toWindows1252(text), bytes);
    }

    void everyByteSurvivesARoundTrip()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(static_cast<char>(b));
        const QString text = fromWindows1252(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(toWindows1252(text), all);
        QVERIFY(!hasWindows1252Byte(QChar(0x0927)));
        QVERIFY(hasWindows1252Byte(QChar(0x20AC)));
    }

    // Runs of ASCII go several characters at a time: a character that is not
    // ASCII is found at every place in and across such a run.
    void oneCharacterAmongAscii_data()
    {
        QTest::addColumn<QChar>("character");
        QTest::addColumn<char>("byte");
        QTest::newRow("euro") << QChar(0x20AC) << '\x80';
        QTest::newRow("e acute") << QChar(0x00E9) << '\xE9';
        QTest::newRow("devanagari") << QChar(0x0927) << '?';
        QTest::newRow("C1 control without a byte") << QChar(0x0080) << '?';
    }

    void oneCharacterAmongAscii()
    {
        QFETCH(QChar, character);
        QFETCH(char, byte);
        for (qsizetype at = 0; at < 19; ++at) {
            QString text(19, QLatin1Char('a'));
            QByteArray bytes(19, 'a');
            text[at] = character;
            bytes[at] = byte;
            QCOMPARE(toWindows1252(text), bytes);
            if (byte != '?')
                QCOMPARE(fromWindows1252(bytes), text);
        }
    }
};

QTEST_GUILESS_MAIN(TestWindows1252)
#include "test_windows1252.moc"

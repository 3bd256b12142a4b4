// The hex codec of the lookup pages, the form-encoding of query values, the
// bytes the transport posts and the SQL literal helper.

#include "core/FormEncoding.h"
#include "core/HexCodec.h"
#include "core/SqlLiteral.h"
#include "core/Windows1252.h"

#include <QtTest>

using namespace stayvex;

// Checks the conversions that text goes through on its way out: hex digits, form-encoded values,
// the body of a post and SQL text literals. The first three work on Windows-1252, one byte for a
// character, and a character without such a byte becomes a question mark. formEncode() takes a
// single value, while postBodyBytes() takes a query already put together from encoded values, so
// it must leave their escapes alone.
class TestHexCodec : public QObject
{
    Q_OBJECT

private slots:
    void encode_data();
    void encode();
    void decode_data();
    void decode();
    void everyByteSurvivesARoundTrip();
    void formEncode_data();
    void formEncode();
    void postBody_data();
    void postBody();
    void sqlLiteral_data();
    void sqlLiteral();
};

void TestHexCodec::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hex");
    QTest::newRow("abc") << "abc"
                         << "616263";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("line feed") << "\n"
                               << "0A";
    // Built from a QChar, because a string literal would end at the zero character and give an
    // empty text.
    QTest::newRow("code 0") << QString(QChar(0)) << "00";
    QTest::newRow("upper-case digits") << QString(QChar(0xFF)) + QChar(0xAB) << "FFAB";
    QTest::newRow("euro sign is byte 80") << QString(QChar(0x20AC)) << "80";
    QTest::newRow("quote inside SQL") << "a='x'"
                                      << "613D277827";
    // A character without a byte becomes '?', never its low byte 0x27 (a quote).
    QTest::newRow("U+0927 is a question mark") << QString(QChar(0x0927)) << "3F";
    QTest::newRow("emoji is one question mark per unit") << QString::fromUtf8("\xF0\x9F\x98\x80") << "3F3F";
}

void TestHexCodec::encode()
{
    QFETCH(QString, text);
    QFETCH(QString, hex);
    QCOMPARE(HexEncode(text), hex);
}

void TestHexCodec::decode_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("text");
    QTest::newRow("616263") << "616263"
                            << "abc";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("lower-case digits") << "6a6B"
                                       << "jk";
    // A pair that is not hex takes the value of the pair before it, or 0 when none came before, as
    // here.
    QTest::newRow("first pair not hex gives code 0") << "6g62" << QString(QChar(0)) + "b";
    // A digit left over at the end is read by itself: B is 11, not 0xB0.
    QTest::newRow("last single digit alone") << "41B" << QString("A") + QChar(11);
    QTest::newRow("bad pair repeats the one before") << "41zz42"
                                                     << "AAB";
    QTest::newRow("byte 80 is the euro sign") << "80" << QString(QChar(0x20AC));
    // "<b" has no pair before it and gives code 0, then the single ">" repeats that 0, so three
    // characters become two.
    QTest::newRow("text that is not hex at all") << "<b>" << QString(2, QChar(0));
}

void TestHexCodec::decode()
{
    QFETCH(QString, hex);
    QFETCH(QString, text);
    QCOMPARE(HexDecode(hex), text);
}

void TestHexCodec::everyByteSurvivesARoundTrip()
{
    QByteArray all;
    // The counter is an int, because an 8-bit one would wrap before it reached 256.
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    // Windows-1252 assigns no character to a few bytes such as 0x81. fromWindows1252() still has
    // to give these a character that encodes back to the same byte, or the comparisons below fail.
    const QString text = fromWindows1252(all);
    const QString hex = HexEncode(text);
    // toHex() supplies the expected digits independently of HexEncode(). It writes lower case,
    // hence toUpper().
    QCOMPARE(hex, QString::fromLatin1(all.toHex().toUpper()));
    QCOMPARE(HexDecode(hex), text);
    QCOMPARE(toWindows1252(HexDecode(hex.toLower())), all);
}

void TestHexCodec::formEncode_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("encoded");
    QTest::newRow("letters, digits, - _ . * stay") << "AZaz09-_.*"
                                                   << "AZaz09-_.*";
    QTest::newRow("blank is plus") << "RAM KUMAR"
                                   << "RAM+KUMAR";
    // Left as they are, & and = would end this value and start a second key, idno.
    QTest::newRow("keys cannot be added") << "x&idno=1"
                                          << "x%26idno%3D1";
    QTest::newRow("plus, percent, slash, comma") << "+%/,"
                                                 << "%2B%25%2F%2C";
    // Form encoding escapes the tilde, which URL percent-encoding leaves alone.
    QTest::newRow("tilde and quote are escaped") << "~'"
                                                 << "%7E%27";
    QTest::newRow("Windows-1252 byte of e acute") << QString(QChar(0xE9)) << "%E9";
    QTest::newRow("euro sign is byte 80") << QString(QChar(0x20AC)) << "%80";
    // The replacement comes before the escaping, so the question mark ends up as %3F. In a post
    // body, below, it stays a bare question mark.
    QTest::newRow("U+0927 is a question mark") << QString(QChar(0x0927)) << "%3F";
    QTest::newRow("line end") << "a\r\nb"
                              << "a%0D%0Ab";
    QTest::newRow("empty") << ""
                           << "";
}

void TestHexCodec::formEncode()
{
    QFETCH(QString, value);
    QFETCH(QString, encoded);
    // The namespace is needed because the slot of the same name hides the function.
    QCOMPARE(stayvex::formEncode(value), encoded);
}

void TestHexCodec::postBody_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("blank as plus") << "a=b c" << QByteArray("a=b+c");
    // Encoding again would turn %26 into %2526, and the server would read the text %26 instead of
    // an ampersand.
    QTest::newRow("encoded values unchanged") << "x=%26&y=A+B" << QByteArray("x=%26&y=A+B");
    QTest::newRow("second question mark stays") << "a=1?b=2" << QByteArray("a=1?b=2");
    QTest::newRow("one byte per character")
        << QString("n=") + QChar(0xE9) + QChar(0x20AC) << QByteArray("n=\xE9\x80");
    QTest::newRow("no Windows-1252 byte") << QString("n=") + QChar(0x0927) << QByteArray("n=?");
    QTest::newRow("empty") << "" << QByteArray();
}

void TestHexCodec::postBody()
{
    QFETCH(QString, query);
    QFETCH(QByteArray, bytes);
    QCOMPARE(postBodyBytes(query), bytes);
}

void TestHexCodec::sqlLiteral_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("literal");
    QTest::newRow("plain") << "HS01"
                           << "'HS01'";
    // An empty value still gets its two quotes, so the statement around it has a text there and
    // not a gap.
    QTest::newRow("empty") << ""
                           << "''";
    QTest::newRow("quote doubled") << "O'NEIL"
                                   << "'O''NEIL'";
    QTest::newRow("value that tries to end the text") << "x' or '1'='1"
                                                      << "'x'' or ''1''=''1'";
    // Two inner quotes doubled make four, and the outer pair makes six.
    QTest::newRow("only quotes") << "''"
                                 << "''''''";
}

void TestHexCodec::sqlLiteral()
{
    QFETCH(QString, value);
    QFETCH(QString, literal);
    QCOMPARE(stayvex::sqlLiteral(value), literal);
}

QTEST_APPLESS_MAIN(TestHexCodec)
#include "test_hexcodec.moc"

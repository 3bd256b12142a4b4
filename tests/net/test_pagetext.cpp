// The text of an answering page as a browser shows its body.

#include "core/HexCodec.h"
#include "core/ReplyTable.h"
#include "net/PageText.h"

#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>

using namespace stayvex;

// Feeds content types and bodies to renderedPageText and compares the text it returns, then times
// that call together with the decoding and table parsing that follow it. The first test takes its
// cases from a table, so each row is a rule of its own: what is dropped, decoded, collapsed or
// kept, and which charset reads the bytes. The second test repeats one awkward unit to two page
// sizes and compares the times. The tests share no state, so they can run in any order.
class TestPageText : public QObject
{
    Q_OBJECT

private slots:
    void rendered_data();
    void rendered();
    void readingGrowsWithTheSizeAlone_data();
    void readingGrowsWithTheSizeAlone();
};

void TestPageText::rendered_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");

    // The hex digits stand for "a", TAB, "b", TAB, CR, LF. The line breaks around them in the
    // markup must not reach the text, since the result is decoded as hex later on.
    QTest::newRow("hex answer in a body") << QByteArray("text/html")
                                          << QByteArray("<html><head><title>x</title></head><body>\r\n"
                                                        "610962090D0A\r\n</body></html>")
                                          << "610962090D0A";
    // Under text/plain nothing is parsed or trimmed: the outer spaces, the CR LF and the tags all
    // come back unchanged.
    QTest::newRow("plain text as it stands")
        << QByteArray("text/plain") << QByteArray("  12{ok}\r\n<b>x</b> ") << "  12{ok}\r\n<b>x</b> ";
    QTest::newRow("no content type reads as a page") << QByteArray() << QByteArray("<p>41</p>") << "41";
    QTest::newRow("scripts, styles and comments dropped")
        << QByteArray("text/html")
        << QByteArray("<body><script>document.write('<b>1</b>')</script><style>p{}</style>"
                      "<!-- <p>no</p> -->4142</body>")
        << "4142";
    // Decimal 65 and hex 42 give "A" and "B". The no-break space stays as U+00A0 instead of
    // collapsing, and a name that is not known keeps its "&" and ";".
    QTest::newRow("entities decoded")
        << QByteArray("text/html")
        << QByteArray("<body>a &amp; b &lt;c&gt; &#65;&#x42; &quot;&nbsp;&bogus;</body>")
        << QString("a & b <c> AB \"") + QChar(0xA0) + "&bogus;";
    // 128 is 0x80, a control character in Unicode but the euro sign in Windows-1252, hence U+20AC.
    QTest::newRow("numeric reference in 80..9F is Windows-1252")
        << QByteArray("text/html") << QByteArray("<body>&#128;</body>") << QString(QChar(0x20AC));
    QTest::newRow("white space collapses")
        << QByteArray("text/html") << QByteArray("<body>  12 \t\r\n  {\n ok }  </body>") << "12 { ok }";
    // A div boundary gives one line feed, however many blocks meet there, while a p gets a blank
    // line on both sides: "d", two line feeds, "e", two line feeds, "f".
    QTest::newRow("blocks give line breaks, br a line feed")
        << QByteArray("text/html") << QByteArray("<body><div>a</div><div>b<br>c</div>d<p>e</p>f</body>")
        << "a\nb\nc\nd\n\ne\n\nf";
    // The TAB stands between cells only, so a row does not end with one, and rows are split by a
    // line feed.
    QTest::newRow("table cells separated by a TAB")
        << QByteArray("text/html")
        << QByteArray("<table><tr><td>1</td><td>x</td></tr><tr><td>2</td></tr></table>") << "1\tx\n2";
    QTest::newRow("pre keeps its white space")
        << QByteArray("text/html") << QByteArray("<body><pre>a  b\n c</pre></body>") << "a  b\n c";
    QTest::newRow("attribute holding >")
        << QByteArray("text/html") << QByteArray("<body><a title=\"x>y\">41</a></body>") << "41";
    QTest::newRow("a lone < is text")
        << QByteArray("text/html") << QByteArray("<body>1 < 2</body>") << "1 < 2";
    QTest::newRow("Windows-1252 when no charset is named")
        << QByteArray("text/html") << QByteArray("<body>\x80\xE9</body>")
        << QString(QChar(0x20AC)) + QChar(0xE9);
    QTest::newRow("charset of the content type")
        << QByteArray("text/html; charset=UTF-8") << QByteArray("<body>\xE2\x82\xAC</body>")
        << QString(QChar(0x20AC));
    QTest::newRow("charset of a meta element")
        << QByteArray("text/html") << QByteArray("<head><meta charset=\"utf-8\"></head><body>\xC3\xA9</body>")
        << QString(QChar(0xE9));
    QTest::newRow("plain text in UTF-8")
        << QByteArray("text/plain;charset=\"utf-8\"") << QByteArray("\xC3\xA9") << QString(QChar(0xE9));
    QTest::newRow("unknown charset falls back") << QByteArray("text/html; charset=x-nothing")
                                                << QByteArray("<body>\xE9</body>") << QString(QChar(0xE9));
    QTest::newRow("empty body") << QByteArray("text/html") << QByteArray() << "";
    QTest::newRow("no body element") << QByteArray("text/html") << QByteArray("<html></html>") << "";
}

void TestPageText::rendered()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    QCOMPARE(renderedPageText(contentType, body), text);
}

void TestPageText::readingGrowsWithTheSizeAlone_data()
{
    QTest::addColumn<QByteArray>("unit");
    QTest::newRow("lone &") << QByteArray("&");
    QTest::newRow("& before a far ;") << QByteArray("&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&;");
    QTest::newRow("lone <") << QByteArray("< ");
    QTest::newRow("tags that never close") << QByteArray("<a");
    QTest::newRow("comments that never end") << QByteArray("<!--");
    QTest::newRow("hex of a table of CRs") << QByteArray("0D");
    QTest::newRow("hex of a table of TABs") << QByteArray("09");
}

// Reading an answer eight times as long takes about eight times as long: a
// parse that goes back over what it has read would take sixty-four times as
// long. The ratio allowed is generous, the difference it looks for is not.
void TestPageText::readingGrowsWithTheSizeAlone()
{
    QFETCH(QByteArray, unit);
    // Gives the shortest of seven runs, in nanoseconds, because a pause of the machine can only
    // make a run longer.
    const auto best = [&unit](qsizetype bytes) {
        // The unit's length is divided out so that pages of different units have the same size:
        // 32768 bytes hold 16384 times "0D" but 8192 times "<!--".
        const QByteArray page = "<html><body>" + unit.repeated(bytes / unit.size()) + "</body></html>";
        qint64 fastest = std::numeric_limits<qint64>::max();
        for (int round = 0; round < 7; ++round) {
            QElapsedTimer clock;
            clock.start();
            // Rendering, decoding and table parsing are timed as one, so a slow step in whichever
            // of them shows in the ratio.
            const QString reply = HexDecode(renderedPageText("text/html", page));
            int fields = 0;
            parseReplyTable(reply, 9, ShortLineRule::Skip, [&fields](int, const QString&) { ++fields; });
            // A reading of 0 is raised to 1, which keeps the later division by the small time
            // defined.
            fastest = std::min(fastest, std::max<qint64>(clock.nsecsElapsed(), 1));
        }
        return fastest;
    };
    const qint64 small = best(32 * 1024);
    const qint64 large = best(256 * 1024);
    const double ratio = static_cast<double>(large) / static_cast<double>(small);
    // The limit lies between the 8 of linear work and the 64 of quadratic work, leaving a factor
    // of four for noise.
    QVERIFY2(ratio < 32.0, qPrintable(QString("8 times the size took %1 times as long").arg(ratio)));
}

QTEST_APPLESS_MAIN(TestPageText)
#include "test_pagetext.moc"

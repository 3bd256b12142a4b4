// The text of an answering page as a browser shows its body.

#include "net/PageText.h"

#include <QtTest>

using namespace stayvex;

class TestPageText : public QObject
{
    Q_OBJECT

private slots:
    void rendered_data();
    void rendered();
};

void TestPageText::rendered_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");

    QTest::newRow("hex answer in a body") << QByteArray("text/html")
                                          << QByteArray("<html><head><title>x</title></head><body>\r\n"
                                                        "610962090D0A\r\n</body></html>")
                                          << "610962090D0A";
    QTest::newRow("plain text as it stands")
        << QByteArray("text/plain") << QByteArray("  12{ok}\r\n<b>x</b> ") << "  12{ok}\r\n<b>x</b> ";
    QTest::newRow("no content type reads as a page") << QByteArray() << QByteArray("<p>41</p>") << "41";
    QTest::newRow("scripts, styles and comments dropped")
        << QByteArray("text/html")
        << QByteArray("<body><script>document.write('<b>1</b>')</script><style>p{}</style>"
                      "<!-- <p>no</p> -->4142</body>")
        << "4142";
    QTest::newRow("entities decoded")
        << QByteArray("text/html")
        << QByteArray("<body>a &amp; b &lt;c&gt; &#65;&#x42; &quot;&nbsp;&bogus;</body>")
        << QString("a & b <c> AB \"") + QChar(0xA0) + "&bogus;";
    QTest::newRow("numeric reference in 80..9F is Windows-1252")
        << QByteArray("text/html") << QByteArray("<body>&#128;</body>") << QString(QChar(0x20AC));
    QTest::newRow("white space collapses")
        << QByteArray("text/html") << QByteArray("<body>  12 \t\r\n  {\n ok }  </body>") << "12 { ok }";
    QTest::newRow("blocks give line breaks, br a line feed")
        << QByteArray("text/html") << QByteArray("<body><div>a</div><div>b<br>c</div>d<p>e</p>f</body>")
        << "a\nb\nc\nd\n\ne\n\nf";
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

QTEST_APPLESS_MAIN(TestPageText)
#include "test_pagetext.moc"

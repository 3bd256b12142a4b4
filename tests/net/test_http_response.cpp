// Reading an HTTP answer from its connection's bytes: complete only as its
// framing says, whether the bytes come at once or one at a time.

#include "net/HttpResponseParser.h"

#include <QtTest>

using namespace stayvex;
using State = HttpResponseParser::State;

// The data rows carry the expected state as a column value, and addColumn and QFETCH can do that
// only for a type the meta-type system knows.
Q_DECLARE_METATYPE(HttpResponseParser::State)

namespace {

// The rows above the limit pass it by one byte: a length of 1001, a chunk size of 3E9 in hex
// (1001), and 1001 bytes ended by the close.
constexpr qint64 kLimit = 1000;

// Feeds the bytes whole or one at a time, then ends the connection when asked.
HttpResponseParser parsed(const QByteArray& bytes, bool byteByByte, bool closed)
{
    HttpResponseParser parser(kLimit);
    if (byteByByte) {
        // The view points at the loop variable, so it is valid only while that call to feed runs.
        for (const char c : bytes)
            parser.feed(QByteArrayView(&c, 1));
    } else {
        parser.feed(bytes);
    }
    // Without finish the parser stays where the last byte left it, so a row that expects Done with
    // closed false must get there by its framing alone.
    if (closed)
        parser.finish();
    return parser;
}

} // namespace

class TestHttpResponse : public QObject
{
    Q_OBJECT

private slots:
    void framing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("closed"); // the connection ended after the bytes
        QTest::addColumn<State>("state");
        QTest::addColumn<QByteArray>("body");

        // The blank line that ends the head is left out here, so a row can add its own framing
        // headers before it.
        const QByteArray ok = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n";
        QTest::newRow("length, whole")
            << ok + "Content-Length: 5\r\n\r\nhello" << false << State::Done << QByteArray("hello");
        QTest::newRow("length, bytes after it ignored")
            << ok + "Content-Length: 2\r\n\r\nhello" << true << State::Done << QByteArray("he");
        // Three of five bytes came before the close. A failed answer gives an empty body, not the
        // part that arrived.
        QTest::newRow("length, cut by the close")
            << ok + "Content-Length: 5\r\n\r\nhel" << true << State::Failed << QByteArray();
        // The same bytes on an open connection are no error: the state stays Body and the part
        // read so far can be seen.
        QTest::newRow("length, still coming")
            << ok + "Content-Length: 5\r\n\r\nhel" << false << State::Body << QByteArray("hel");
        QTest::newRow("two lengths that differ") << ok + "Content-Length: 5\r\nContent-Length: 6\r\n\r\nhello"
                                                 << false << State::Failed << QByteArray();
        QTest::newRow("length not a number")
            << ok + "Content-Length: 5x\r\n\r\nhello" << false << State::Failed << QByteArray();
        // No body byte is sent, so the refusal has to come from the header alone.
        QTest::newRow("length above the limit") << ok + "Content-Length: 1001\r\n\r\n"
                                                << false << State::Failed << QByteArray();
        // The text after the semicolon and the trailer line add nothing to the body: chunks of 3
        // and 2 bytes give "hello".
        QTest::newRow("chunked, whole with extension and trailer")
            << ok + "Transfer-Encoding: chunked\r\n\r\n3;x=1\r\nhel\r\n2\r\nlo\r\n0\r\nX-T: 1\r\n\r\n"
            << false << State::Done << QByteArray("hello");
        // All five bytes are there, but only a chunk of size 0 says that no more follow.
        QTest::newRow("chunked, without the last chunk")
            << ok + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n"
            << true << State::Failed << QByteArray();
        QTest::newRow("chunked, without the empty trailer line")
            << ok + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n"
            << true << State::Failed << QByteArray();
        QTest::newRow("chunked, size not hex") << ok + "Transfer-Encoding: chunked\r\n\r\nzz\r\n"
                                               << false << State::Failed << QByteArray();
        // Twenty F digits make an 80-bit number, more than a 64-bit size can hold.
        QTest::newRow("chunked, size that does not fit")
            << ok + "Transfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFFFFFFFFFF\r\n"
            << false << State::Failed << QByteArray();
        QTest::newRow("chunked, above the limit") << ok + "Transfer-Encoding: chunked\r\n\r\n3E9\r\n"
                                                  << false << State::Failed << QByteArray();
        // Had the length of 1 been used, the body would be "2", the first byte of the chunk size
        // line.
        QTest::newRow("chunked wins over a length")
            << ok + "Transfer-Encoding: chunked\r\nContent-Length: 1\r\n\r\n2\r\nab\r\n0\r\n\r\n"
            << false << State::Done << QByteArray("ab");
        QTest::newRow("until the close") << ok + "\r\nhello" << true << State::Done << QByteArray("hello");
        QTest::newRow("until the close, above the limit")
            << ok + "\r\n" + QByteArray(1001, 'x') << true << State::Failed << QByteArray();
        // The 100 answer has a head and no body, so the parser must begin again with the next head
        // and take its length from there.
        QTest::newRow("interim answer before the real one")
            << QByteArray("HTTP/1.1 100 Continue\r\n\r\n") + ok + "Content-Length: 2\r\n\r\nok" << false
            << State::Done << QByteArray("ok");
        // A 204 has no body, so it is complete at the blank line, although it names no length and
        // the connection stays open.
        QTest::newRow("no content") << QByteArray("HTTP/1.1 204 No Content\r\n\r\n") << false << State::Done
                                    << QByteArray();
        QTest::newRow("head cut by the close")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-") << true << State::Failed << QByteArray();
        QTest::newRow("not HTTP") << QByteArray("SSH-2.0-OpenSSH\r\n\r\n") << false << State::Failed
                                  << QByteArray();
        // The repeated line is 8 bytes long, so these lines alone pass kMaxHeadBytes, and no blank
        // line ends them.
        QTest::newRow("head without end above its limit")
            << ok + QByteArray("X-A: b\r\n").repeated(HttpResponseParser::kMaxHeadBytes / 8 + 1) << false
            << State::Failed << QByteArray();
        QTest::newRow("compressed body") << ok + "Content-Encoding: gzip\r\nContent-Length: 2\r\n\r\nab"
                                         << false << State::Failed << QByteArray();
    }

    void framing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, closed);
        QFETCH(State, state);
        QFETCH(QByteArray, body);
        // Feeding single bytes splits line ends, chunk sizes and header names across calls, and
        // the outcome must be the same as for one piece.
        for (const bool byteByByte : {false, true}) {
            const HttpResponseParser parser = parsed(bytes, byteByByte, closed);
            QCOMPARE(parser.state(), state);
            QCOMPARE(parser.body(), body);
        }
    }

    // Names match in any letter case, the blanks around a value are cut, and an absent header
    // reads as empty. The length of 0 completes the answer without a body byte.
    void headersAndStatus()
    {
        const HttpResponseParser parser = parsed("HTTP/1.0 404 Not Found\r\ncontent-type:  text/plain "
                                                 "\r\nLocation: /x\r\nContent-Length: 0\r\n\r\n",
                                                 false, false);
        QCOMPARE(parser.state(), State::Done);
        QCOMPARE(parser.status(), 404);
        QCOMPARE(parser.header("Content-Type"), QByteArray("text/plain"));
        QCOMPARE(parser.header("LOCATION"), QByteArray("/x"));
        QVERIFY(parser.header("Set-Cookie").isEmpty());
    }
};

// The parser works on bytes handed to it and needs no event loop, so no application object is
// made.
QTEST_APPLESS_MAIN(TestHttpResponse)
#include "test_http_response.moc"

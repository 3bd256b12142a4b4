// Answers as they come from the wire: every framing whole and cut short,
// compressed answers, the limit on an answer's size and an answer that
// arrives slowly, each against a loopback server that sends exactly the
// bytes under test.

#include "core/HexCodec.h"
#include "core/SessionState.h"
#include "net/PortalTransport.h"
#include "support/LoopbackHttpServer.h"
#include "support/TransportTestCase.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

using namespace stayvex;
using test::LoopbackHttpServer;
using test::plainAnswer;
using test::transport;

// Posts to a loopback server through the shared transport and compares the decoded reply and the
// recorded outcome with what the bytes sent should give. Each test starts its own server, sets the
// answer or a responder before posting, then waits for the reply. A long hex-encoded table is the
// usual body, so a lost piece shows up as a different text. A refused answer has to give the
// failure text and count as a failed request; an empty reply can still be a good one.
class TestTransportWire : public test::TransportTestCase
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its rows by name: the slot plus "_data". Renaming one of the two
    // alone leaves the test without its rows.
    void wholeAnswersOfEveryFramingAccepted_data();
    void wholeAnswersOfEveryFramingAccepted();
    void answersCutShortNeverAccepted_data();
    void answersCutShortNeverAccepted();
    void answerAboveTheLimitFails_data();
    void answerAboveTheLimitFails();
    void answersAsTheyComeFromTheWire_data();
    void answersAsTheyComeFromTheWire();
    void answerArrivingSteadilyOutlastsTheSilenceLimit();
};

namespace {

using Framing = LoopbackHttpServer::Answer::Framing;

// The bytes as the gzip program compresses them.
QByteArray gzipCompressed(const QByteArray& data)
{
    // Closing the write channel gives gzip the end of its input; without it gzip would go on
    // reading and waitForFinished would run into its timeout. With -n no name or time goes into
    // the header, so equal data gives equal bytes.
    QProcess gzip;
    gzip.start("gzip", {"-c", "-n"});
    gzip.write(data);
    gzip.closeWriteChannel();
    gzip.waitForFinished();
    return gzip.readAllStandardOutput();
}

// A checked-in list of many rows, as the portal answers it.
QString longReplyTable()
{
    // Every row carries its own number, so a table that lost rows can't equal the whole one. For i
    // = 1 the row begins "1", "GUEST 1" and has 100000000001 as its fourth field; that number
    // needs 64 bits, hence the LL.
    QString table;
    for (int i = 1; i <= 200; ++i)
        table += QString("%1\tGUEST %1\tAADHAR CARD\t%2\t05/Mar/2024\t10:15:00\t101\t2\tDESK\t\r\n")
                     .arg(i)
                     .arg(100000000000LL + i);
    return table;
}

LoopbackHttpServer::Answer replyTableAnswer(Framing framing)
{
    LoopbackHttpServer::Answer answer;
    // The opening tags take 12 bytes, and the slow-answer test relies on that when it cuts the hex
    // digits out of the body again.
    answer.body = "<html><body>" + HexEncode(longReplyTable()).toLatin1() + "</body></html>";
    answer.framing = framing;
    return answer;
}

// Bytes the body takes on the wire, without the head. The count has to match the way the server
// writes its chunks, because the cut positions are reckoned back from it.
qsizetype framedSize(const LoopbackHttpServer::Answer& answer)
{
    if (answer.framing != Framing::Chunked)
        return answer.body.size();
    qsizetype size = 5; // "0\r\n\r\n"
    // Each chunk costs its size in hex, a CRLF, its data and another CRLF. A body of 10 bytes in
    // chunks of 4 gives 9 + 9 + 7, and with the 5 of the last chunk 30. chunkBytes must be above
    // zero or the loop never ends.
    for (qsizetype at = 0; at < answer.body.size(); at += answer.chunkBytes) {
        const qsizetype chunk = std::min<qsizetype>(answer.chunkBytes, answer.body.size() - at);
        size += QByteArray::number(chunk, 16).size() + 2 + chunk + 2;
    }
    return size;
}

} // namespace

void TestTransportWire::wholeAnswersOfEveryFramingAccepted_data()
{
    QTest::addColumn<int>("framing");
    QTest::newRow("Content-Length") << int(Framing::Length);
    QTest::newRow("chunked") << int(Framing::Chunked);
    QTest::newRow("until the close") << int(Framing::UntilClose);
}

void TestTransportWire::wholeAnswersOfEveryFramingAccepted()
{
    QFETCH(int, framing);
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.setAnswer(replyTableAnswer(Framing(framing)));
    // The whole text is compared, not just its start, and the outcome is checked apart from it.
    QCOMPARE(PostAndWait(server.url("/ruvquelt/insh.asp?SQL=41")), longReplyTable());
    QCOMPARE(transport().lastOutcome(), RequestOutcome::Answered);
}

void TestTransportWire::answersCutShortNeverAccepted_data()
{
    QTest::addColumn<int>("framing");
    // Negative values are markers, not counts: -1 sends the head only, -2 cuts a little past the
    // middle. A body that runs until the close has no rows here, since nothing in its framing
    // tells a cut from the end.
    QTest::addColumn<int>("cutFromEnd"); // bytes of the framed body left unsent
    QTest::newRow("Content-Length, half the body") << int(Framing::Length) << -2;
    QTest::newRow("Content-Length, all but the last byte") << int(Framing::Length) << 1;
    QTest::newRow("Content-Length, head only") << int(Framing::Length) << -1;
    // The last 5 bytes are "0\r\n\r\n", so all the data arrives and just the end mark is missing.
    // The next row drops 2 bytes and leaves "0\r\n" without the empty line.
    QTest::newRow("chunked, without the last chunk") << int(Framing::Chunked) << 5;
    QTest::newRow("chunked, without the trailer's end") << int(Framing::Chunked) << 2;
    QTest::newRow("chunked, in the middle of a chunk") << int(Framing::Chunked) << -2;
    QTest::newRow("chunked, head only") << int(Framing::Chunked) << -1;
}

// The portal's close in the middle of an answer, many times in a row, with
// and without a pause before the close: not one answer may pass as whole.
void TestTransportWire::answersCutShortNeverAccepted()
{
    QFETCH(int, framing);
    QFETCH(int, cutFromEnd);
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    LoopbackHttpServer::Answer answer = replyTableAnswer(Framing(framing));
    const qsizetype size = framedSize(answer);
    // With a framed size of 1000, -1 gives 0, -2 gives 507 and 5 gives 995.
    answer.cutAfter = cutFromEnd == -1 ? 0 : cutFromEnd == -2 ? size / 2 + 7 : size - cutFromEnd;
    QStringList delivered;
    QObject owner;
    // Catches a cut answer that is handed to the check-in receiver even though the reply and the
    // outcome report a failure.
    transport().setCheckInReceiver(
        &owner, [] { return true; }, [&delivered](const QString& raw) { delivered << raw; });

    constexpr int kRounds = 40;
    int accepted = 0;
    for (int round = 0; round < kRounds; ++round) {
        // The pause alternates by twos and the mode goes by threes, so both modes meet both kinds
        // of close: round 0 is a check-in without a pause, round 3 a check-in with one.
        answer.closeDelayMs = round % 2 == 0 ? 0 : 15;
        server.setAnswer(answer);
        session().PostMode = round % 3 == 0 ? PostMode::CheckIn : PostMode::CheckOut;
        const QString reply = PostAndWait(server.url("/ruvquelt/insh.asp?SQL=41"));
        // Either sign of success counts as accepted: a request not marked failed, or a reply other
        // than the failure text.
        if (!lastRequestFailed() || reply != QString(kTransportFailureReply))
            ++accepted;
    }
    // One request per round: a failed post must not be sent a second time.
    QCOMPARE(server.requests.size(), kRounds);
    QCOMPARE(accepted, 0);
    QVERIFY(delivered.isEmpty());
    QVERIFY(!m_messages.contains("Check Out Successful."));
}

void TestTransportWire::answerAboveTheLimitFails_data()
{
    QTest::addColumn<int>("framing");
    QTest::addColumn<bool>("compressed"); // the limit is on the decoded bytes
    QTest::newRow("Content-Length") << int(Framing::Length) << false;
    QTest::newRow("chunked") << int(Framing::Chunked) << false;
    QTest::newRow("until the close") << int(Framing::UntilClose) << false;
    QTest::newRow("gzip, Content-Length") << int(Framing::Length) << true;
}

void TestTransportWire::answerAboveTheLimitFails()
{
    QFETCH(int, framing);
    QFETCH(bool, compressed);
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    LoopbackHttpServer::Answer answer = replyTableAnswer(Framing(framing));
    // The raw answer carries its own head, with the compressed size as its Content-Length, while
    // answer.body stays uncompressed for the limits below.
    if (compressed) {
        const QByteArray gzipped = gzipCompressed(answer.body);
        answer.raw =
            "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Encoding: gzip\r\nContent-Length: " +
            QByteArray::number(gzipped.size()) + "\r\n\r\n" + gzipped;
    }
    server.setAnswer(answer);

    // The limit is inclusive: exactly the body's size passes and one byte less fails. Chunk sizes
    // and line ends don't count towards it, and the gzip row fails on its decoded size although
    // far fewer bytes arrive.
    transport().setMaxAnswerBytes(answer.body.size());
    QCOMPARE(PostAndWait(server.url("/ruvquelt/insh.asp?SQL=41")), longReplyTable());
    transport().setMaxAnswerBytes(answer.body.size() - 1);
    QCOMPARE(PostAndWait(server.url("/ruvquelt/insh.asp?SQL=41")), QString(kTransportFailureReply));
    QCOMPARE(transport().lastOutcome(), RequestOutcome::Failed);
}

void TestTransportWire::answersAsTheyComeFromTheWire_data()
{
    QTest::addColumn<QByteArray>("raw"); // the whole answer; the connection closes after it
    QTest::addColumn<QString>("reply");  // the decoded reply, or the failure text

    const QString failed = kTransportFailureReply;
    // The head is left open after its last field, so each row adds its own fields and the empty
    // line that ends it.
    const QByteArray ok = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n";
    const QByteArray chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";
    const QByteArray gzipped = QByteArray::fromHex("1f8b08000000000002033331343132310600c7b934ee06000000");
    const QByteArray length = "Content-Length: " + QByteArray::number(gzipped.size()) + "\r\n";
    // Bodies are hex text: "414243" reads as "ABC". A length of 4 therefore leaves "4142", which
    // is "AB".
    QTest::newRow("length, whole") << ok + "Content-Length: 6\r\n\r\n414243"
                                   << "ABC";
    QTest::newRow("length, bytes after it ignored") << ok + "Content-Length: 4\r\n\r\n414243"
                                                    << "AB";
    QTest::newRow("length, cut by the close") << ok + "Content-Length: 8\r\n\r\n414243" << failed;
    QTest::newRow("length not a number") << ok + "Content-Length: 6x\r\n\r\n414243" << failed;
    QTest::newRow("two lengths that differ")
        << ok + "Content-Length: 6\r\nContent-Length: 4\r\n\r\n414243" << failed;
    QTest::newRow("chunked, whole with extension and trailer")
        << chunked + "2;x=1\r\n41\r\n4\r\n4243\r\n0\r\nX-T: 1\r\n\r\n"
        << "ABC";
    QTest::newRow("chunked, without the last chunk") << chunked + "6\r\n414243\r\n" << failed;
    QTest::newRow("chunked, without the empty trailer line") << chunked + "6\r\n414243\r\n0\r\n" << failed;
    QTest::newRow("chunked, size not hex") << chunked + "zz\r\n414243\r\n0\r\n\r\n" << failed;
    // Twenty F digits make 80 bits, more than a 64-bit size can hold.
    QTest::newRow("chunked, size that does not fit") << chunked + "FFFFFFFFFFFFFFFFFFFF\r\n41\r\n" << failed;
    QTest::newRow("chunked wins over a length")
        << ok + "Transfer-Encoding: chunked\r\nContent-Length: 1\r\n\r\n2\r\n41\r\n0\r\n\r\n"
        << "A";
    QTest::newRow("until the close") << ok + "\r\n414243"
                                     << "ABC";
    QTest::newRow("interim answer before the real one")
        << "HTTP/1.1 100 Continue\r\n\r\n" + ok + "Content-Length: 2\r\n\r\n41"
        << "A";
    // An empty reply here is a success, so the request must not be marked failed.
    QTest::newRow("no content") << QByteArray("HTTP/1.1 204 No Content\r\n\r\n") << "";
    QTest::newRow("head cut by the close") << QByteArray("HTTP/1.1 200 OK\r\nContent-") << failed;
    // 9000 fields of 8 bytes make 72000 bytes of head without the empty line that would end it.
    QTest::newRow("head without its end") << ok + QByteArray("X-A: b\r\n").repeated(9000) << failed;
    QTest::newRow("not HTTP") << QByteArray("SSH-2.0-OpenSSH\r\n\r\n") << failed;
    QTest::newRow("head lines ending in a bare LF")
        << QByteArray("HTTP/1.1 200 OK\nContent-Type: text/plain\nContent-Length: 6\n\n414243") << "ABC";
    // The address stands on a continuation line. The redirect's own body would read as "11", so
    // "NEXT" shows that the folded address was read and followed.
    QTest::newRow("folded Location of a redirect")
        << QByteArray("HTTP/1.1 302 Found\r\nLocation:\r\n /next\r\nContent-Length: 4\r\n\r\n3131") << "NEXT";
    QTest::newRow("gzip content") << ok + "Content-Encoding: gzip\r\n" + length + "\r\n" + gzipped << "ABC";
    QTest::newRow("gzip content that is not gzip") << ok + "Content-Encoding: gzip\r\n\r\n414243" << failed;
    // curl would undo it without telling whether its stream ended.
    QTest::newRow("gzip transfer coding, never asked for")
        << chunked.chopped(2).replace("chunked", "gzip, chunked") + "\r\n" +
               QByteArray::number(gzipped.size(), 16) + "\r\n" + gzipped + "\r\n0\r\n\r\n"
        << failed;

    // A long reply table compressed, whole and cut at half of its compressed
    // bytes in every framing: cut, it must never read as a shorter table.
    const QString table = longReplyTable();
    const QByteArray hex = HexEncode(table).toLatin1();
    // The framing always fits the body handed in, even one cut at half. HTTP itself then sees a
    // complete answer, and only the missing end of the compressed stream can give the cut away.
    const auto coded = [&ok](const QByteArray& coding, const QByteArray& framing, const QByteArray& body) {
        const QByteArray head = ok + "Content-Encoding: " + coding + "\r\n";
        if (framing == "length")
            return head + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        if (framing == "last chunk")
            return head + "Transfer-Encoding: chunked\r\n\r\n" + QByteArray::number(body.size(), 16) +
                   "\r\n" + body + "\r\n0\r\n\r\n";
        if (framing == "close, HTTP/1.0")
            return QByteArray(head).replace("HTTP/1.1", "HTTP/1.0") + "\r\n" + body;
        return head + "\r\n" + body; // by the close
    };
    const QByteArray gzipBody = gzipCompressed(hex);
    const QByteArray zlibBody = qCompress(hex).mid(4);     // past qCompress's own length
    const QByteArray rawBody = zlibBody.mid(2).chopped(4); // without zlib's header and sum
    for (const QByteArray framing : {"length", "last chunk", "by the close", "close, HTTP/1.0"}) {
        QTest::addRow("gzip, whole, %s", framing.constData()) << coded("gzip", framing, gzipBody) << table;
        QTest::addRow("gzip, cut at half, %s", framing.constData())
            << coded("gzip", framing, gzipBody.left(gzipBody.size() / 2)) << failed;
    }
    QTest::newRow("deflate, whole") << coded("deflate", "length", zlibBody) << table;
    QTest::newRow("deflate, cut at half")
        << coded("deflate", "length", zlibBody.left(zlibBody.size() / 2)) << failed;
    // The deflate coding is defined as a zlib stream, but some servers send the bare one, so both
    // forms have to read.
    QTest::newRow("deflate without its zlib header, whole") << coded("deflate", "length", rawBody) << table;
    QTest::newRow("deflate without its zlib header, cut at half")
        << coded("deflate", "last chunk", rawBody.left(rawBody.size() / 2)) << failed;
    // The compressed data is all there; only the last 4 of gzip's 8 trailer bytes are missing, and
    // that must be enough to refuse the answer.
    QTest::newRow("gzip, cut before its checksum") << coded("gzip", "length", gzipBody.chopped(4)) << failed;
    QTest::newRow("gzip, bytes after its end") << coded("gzip", "length", gzipBody + "4142") << failed;
    // The gzip format allows several members in a row, yet an answer may hold just one.
    QTest::newRow("gzip, a second member after the first")
        << coded("gzip", "length", gzipBody + gzipped) << failed;
    QTest::newRow("gzip, empty body") << coded("gzip", "length", {}) << "";
    QTest::newRow("brotli, never asked for") << coded("br", "length", hex) << failed;
    // Undoing the zlib layer alone would yield the good table, so the refusal has to come from the
    // list of two codings.
    QTest::newRow("deflate over gzip, never asked for")
        << coded("gzip, deflate", "length", zlibBody) << failed;
}

// Each answer several times, with and without a pause before the close: a
// whole answer reads the same every time, a broken one never reads at all.
void TestTransportWire::answersAsTheyComeFromTheWire()
{
    QFETCH(QByteArray, raw);
    QFETCH(QString, reply);
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    // Declared outside the loop because the responder reads it by reference to choose the pause
    // for each request.
    int round = 0;
    server.setResponder([&raw, &round](const LoopbackHttpServer::Request& request) {
        LoopbackHttpServer::Answer answer;
        answer.closeDelayMs = round % 2 == 0 ? 0 : 15;
        // Serves the target of the redirect row; "4E455854" reads as "NEXT". The assignment
        // replaces the pause set above as well.
        if (request.path == "/next")
            answer = plainAnswer("4E455854");
        else
            answer.raw = raw;
        return answer;
    });
    for (round = 0; round < 6; ++round) {
        session().PostMode = PostMode::CheckOut;
        QCOMPARE(PostAndWait(server.url("/ruvquelt/insh.asp?SQL=41")), reply);
        // The failure mark and the reply must agree, so a row expecting an empty reply also checks
        // that the request counts as answered.
        QCOMPARE(lastRequestFailed(), reply == QString(kTransportFailureReply));
    }
    if (reply == QString(kTransportFailureReply))
        QVERIFY(!m_messages.contains("Check Out Successful."));
}

void TestTransportWire::answerArrivingSteadilyOutlastsTheSilenceLimit()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    LoopbackHttpServer::Answer answer = replyTableAnswer(Framing::Length);
    // 614 bytes in pieces of 40 make 16 pieces, the last one short.
    answer.body = answer.body.left(600) + "</body></html>";
    answer.dripBytes = 40;
    answer.dripIntervalMs = 150; // some 2.4 s in all, never 1 s without a byte
    server.setAnswer(answer);
    // One second is less than the whole answer takes but well above the 150 ms between pieces, so
    // a limit on the total time would fail here.
    transport().setTimeoutSeconds(1);
    QElapsedTimer clock;
    clock.start();
    const QString reply = PostAndWait(server.url("/ruvquelt/insh.asp?SQL=41"));
    QCOMPARE(transport().lastOutcome(), RequestOutcome::Answered);
    QVERIFY(clock.elapsed() > 1500);
    // Skips the 12 bytes of opening tags and takes the 588 hex digits before the closing ones; the
    // count is even, so no pair is split.
    QCOMPARE(reply, HexDecode(QString::fromLatin1(answer.body.mid(12, 600 - 12))));
}

// Runs with a core application only, so no display is needed. The moc include after it has to
// stay, as the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestTransportWire)
#include "test_transport_wire.moc"

// The request transport: what it posts, what it returns, its two reply modes
// and every way a request can fail, against real loopback servers.

#include "core/HexCodec.h"
#include "core/SessionState.h"
#include "net/HttpTransfer.h"
#include "net/PortalTransport.h"
#include "support/LoopbackHttpServer.h"
#include "support/PortalSim.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <memory>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace stayvex;
using test::LoopbackHttpServer;

namespace {

// The transport is a single instance for the whole process, so limits, sink and receiver set by
// one test stay in force until something resets them.
PortalTransport& transport()
{
    return PortalTransport::instance();
}

// The transport decodes the page text from hex, so tests pass bodies such as 4F4B and expect OK
// back. The text given here goes out as it stands.
LoopbackHttpServer::Answer plainAnswer(const QByteArray& text)
{
    LoopbackHttpServer::Answer answer;
    answer.contentType = "text/plain";
    answer.body = text;
    return answer;
}

} // namespace

class TestTransport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void urlWithoutQuestionMarkSendsNothing();
    void postsTheQueryAsItsBody_data();
    void postsTheQueryAsItsBody();
    void returnsThePageTextDecoded();
    void checkOutAnswerJudgedByLength_data();
    void checkOutAnswerJudgedByLength();
    void checkInAnswerGoesToAMaximisedRegister_data();
    void checkInAnswerGoesToAMaximisedRegister();
    void failedRequestsNeverReadAsAnswers_data();
    void failedRequestsNeverReadAsAnswers();
    void wholeAnswersOfEveryFramingAccepted_data();
    void wholeAnswersOfEveryFramingAccepted();
    void answersCutShortNeverAccepted_data();
    void answersCutShortNeverAccepted();
    void answerAboveTheLimitFails_data();
    void answerAboveTheLimitFails();
    void answersAsTheyComeFromTheWire_data();
    void answersAsTheyComeFromTheWire();
    void deadFirstAddressOfTheNameIsPassedOver_data();
    void deadFirstAddressOfTheNameIsPassedOver();
    void answerArrivingSteadilyOutlastsTheSilenceLimit();
    void cookiesAreKeptForTheRun();
    void redirectsAcrossSchemes_data();
    void redirectsAcrossSchemes();
    void plainHttpThroughTheProxyInAbsoluteForm_data();
    void plainHttpThroughTheProxyInAbsoluteForm();
    void secondRequestWhileOneWaitsIsRefused();
    void roundTripWithThePortal();

private:
    // Texts the transport hands to its message sink, in order. Tests compare the whole list, so an
    // extra message fails them as well.
    QStringList m_messages;
};

// Limits are restored here and not at the end of the tests that lower them, because a failing
// QCOMPARE returns early and would skip such a reset.
void TestTransport::init()
{
    session().reset();
    m_messages.clear();
    transport().setTimeoutSeconds(30);
    transport().setMaxAnswerBytes(PortalTransport::kDefaultMaxAnswerBytes);
    transport().clearCheckInReceiver();
    transport().setMessageSink([this](const QString& text) { m_messages << text; });
}

// The sink captures this object and the transport outlives it, so the sink is taken out again. A
// check-in receiver refers to local variables of the test function, which are already gone at this
// point.
void TestTransport::cleanup()
{
    transport().setMessageSink({});
    transport().clearCheckInReceiver();
    session().reset();
}

void TestTransport::urlWithoutQuestionMarkSendsNothing()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    // Values that differ from the reset state, so the checks below would notice if the call
    // cleared or replaced them.
    session().PostMode = PostMode::CheckOut;
    session().PostTarget = "earlier target";

    QCOMPARE(PostAndWait(server.url("/ruvquelt/insh.asp")), QString());
    // Lets the server's events run once, so a request that was sent after all can show up in its
    // list.
    QCoreApplication::processEvents();
    QVERIFY(server.requests.isEmpty());
    QCOMPARE(transport().lastOutcome(), RequestOutcome::NoQuery);
    // Sending nothing for want of a query is an outcome of its own and does not count as a
    // failure, although the returned text is empty.
    QVERIFY(!lastRequestFailed());
    // Nothing of the session changes, not even the mode.
    QCOMPARE(session().PostMode, PostMode::CheckOut);
    QCOMPARE(session().PostTarget, QString("earlier target"));
    QVERIFY(m_messages.isEmpty());
}

// The first question mark splits address from body, and later ones are data. Blanks become plus
// signs. Characters are sent as Windows-1252 bytes: U+00E9 becomes E9, while U+0927 has no place
// in that code page and becomes a question mark. An empty query turns the request into a GET.
void TestTransport::postsTheQueryAsItsBody_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("blank as plus") << "a=b c" << QByteArray("POST") << QByteArray("a=b+c");
    QTest::newRow("hex SQL unchanged")
        << "SQL=53656C656374" << QByteArray("POST") << QByteArray("SQL=53656C656374");
    QTest::newRow("second question mark belongs to the body")
        << "a=1?b=2" << QByteArray("POST") << QByteArray("a=1?b=2");
    QTest::newRow("Windows-1252 bytes")
        << QString("n=") + QChar(0xE9) + QChar(0x0927) << QByteArray("POST") << QByteArray("n=\xE9?");
    QTest::newRow("empty query carries no post data") << "" << QByteArray("GET") << QByteArray();
}

void TestTransport::postsTheQueryAsItsBody()
{
    QFETCH(QString, query);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, body);
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.setAnswer(plainAnswer("4F4B"));

    const QString target = server.url("/ruvquelt/addindzim2018may.asp");
    QCOMPARE(PostAndWait(target + "?" + query), QString("OK"));

    QCOMPARE(server.requests.size(), 1);
    const LoopbackHttpServer::Request& request = server.requests.first();
    QCOMPARE(request.method, method);
    QCOMPARE(request.path, QByteArray("/ruvquelt/addindzim2018may.asp"));
    QCOMPARE(request.body, body);
    QCOMPARE(request.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
    // Asked as a browser asks: firewalls refuse requests that name no agent.
    QVERIFY(request.headers.value("user-agent").startsWith("Mozilla/5.0"));
    QVERIFY(request.headers.value("accept").startsWith("text/html"));
    QCOMPARE(request.headers.value("accept-encoding"), QByteArray("gzip, deflate"));
    // Nothing that a browser does not send: some fronts refuse a request with TE.
    QVERIFY(!request.headers.contains("te"));
    QVERIFY(!request.headers.value("connection").contains("TE"));
    QCOMPARE(session().PostTarget, target);
    QCOMPARE(session().PostBody, query);
}

void TestTransport::returnsThePageTextDecoded()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.answerReplyTable("a\tb\t\r\n");
    // With no mode set the reply is just returned and kept in PostReply, and the mode remains None
    // afterwards.
    session().PostMode = PostMode::None;

    const QString reply = PostAndWait(server.url("/ruvquelt/insh.asp?SQL=41"));
    QCOMPARE(reply, QString("a\tb\t\r\n"));
    QCOMPARE(session().PostReply, reply);
    QVERIFY(!session().PostBusy);
    QCOMPARE(session().PostMode, PostMode::None);
    QCOMPARE(transport().lastOutcome(), RequestOutcome::Answered);
    QVERIFY(!lastRequestFailed());
}

// The check-out verdict rests on length alone: below 25 characters is success, above is a request
// to try again, and exactly 25 gives no message. An empty page therefore counts as success, which
// is why a failed request needs a reply text longer than 25 characters.
void TestTransport::checkOutAnswerJudgedByLength_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("24 characters") << 24 << QStringList{"Check Out Successful."};
    QTest::newRow("25 characters") << 25 << QStringList{};
    QTest::newRow("26 characters") << 26 << QStringList{"Please Try Again...."};
    QTest::newRow("empty page") << 0 << QStringList{"Check Out Successful."};
}

void TestTransport::checkOutAnswerJudgedByLength()
{
    QFETCH(int, length);
    QFETCH(QStringList, messages);
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.setAnswer(plainAnswer(QByteArray(length, 'x')));
    session().PostMode = PostMode::CheckOut;

    PostAndWait(server.url("/ruvquelt/AddCheckedoutind.asp?sid=1"));
    QCOMPARE(m_messages, messages);
    // The mode holds for a single request. Left in place, it would make the next ordinary query
    // report a check-out.
    QCOMPARE(session().PostMode, PostMode::None);
}

void TestTransport::checkInAnswerGoesToAMaximisedRegister_data()
{
    QTest::addColumn<QString>("receiver"); // none, maximised, minimised, destroyed
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("delivered");
    QTest::newRow("maximised register gets the raw answer") << "maximised" << 200 << QStringList{"57{ok}"};
    QTest::newRow("minimised register keeps its text") << "minimised" << 200 << QStringList{};
    QTest::newRow("no register") << "none" << 200 << QStringList{};
    QTest::newRow("register closed") << "destroyed" << 200 << QStringList{};
    QTest::newRow("failed request delivers nothing") << "maximised" << 500 << QStringList{};
}

void TestTransport::checkInAnswerGoesToAMaximisedRegister()
{
    QFETCH(QString, receiver);
    QFETCH(int, status);
    QFETCH(QStringList, delivered);
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    LoopbackHttpServer::Answer answer = plainAnswer("57{ok}");
    answer.status = status;
    server.setAnswer(answer);

    QStringList got;
    auto owner = std::make_unique<QObject>();
    // The destroyed case registers like the maximised one and its predicate also returns true, so
    // the death of the owner is what stops the delivery. For "none" nothing is registered, as init
    // has cleared the receiver.
    if (receiver != "none")
        transport().setCheckInReceiver(
            owner.get(), [receiver] { return receiver != "minimised"; },
            [&got](const QString& raw) { got << raw; });
    if (receiver == "destroyed")
        owner.reset();
    session().PostMode = PostMode::CheckIn;

    const QString reply = PostAndWait(server.url("/ruvquelt/addindzim2018may.asp?hname=X"));
    QCOMPARE(got, delivered);
    // The mode is used up even when nothing was delivered, be it for a minimised register or a
    // failed request.
    QCOMPARE(session().PostMode, PostMode::None);
    if (status == 200)
        QCOMPARE(reply, HexDecode("57{ok}")); // the caller gets the decoded form, the register the raw one
}

// Outcomes travel through the table as int, which QVariant knows without a meta-type declaration
// for the enum.
void TestTransport::failedRequestsNeverReadAsAnswers_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("outcome");
    QTest::newRow("connection refused") << "refused" << int(RequestOutcome::Failed);
    QTest::newRow("HTTP 500 with a short body") << "500" << int(RequestOutcome::Failed);
    QTest::newRow("HTTP 404 whose body holds a reply table") << "404" << int(RequestOutcome::Failed);
    QTest::newRow("URL without a host") << "no host" << int(RequestOutcome::Failed);
    QTest::newRow("server that never answers") << "silent" << int(RequestOutcome::TimedOut);
}

void TestTransport::failedRequestsNeverReadAsAnswers()
{
    QFETCH(QString, kind);
    QFETCH(int, outcome);
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    QString url = server.url("/ruvquelt/insh.asp?SQL=41");
    LoopbackHttpServer::Answer answer;
    if (kind == "refused") {
        // Takes a free port and releases it again, so the address is well formed but nobody
        // listens there.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        url = QStringLiteral("http://127.0.0.1:%1/ruvquelt/insh.asp?SQL=41").arg(closed.serverPort());
        closed.close();
    } else if (kind == "500") {
        answer = plainAnswer("err");
        answer.status = 500;
    } else if (kind == "404") {
        // The body would decode to a proper table row. The row fails if the transport looks at the
        // content before the status.
        answer.status = 404;
        answer.body = "<body>" + HexEncode("a\tb\t\r\n").toLatin1() + "</body>";
    } else if (kind == "no host") {
        url = "http:///ruvquelt/insh.asp?SQL=41";
    } else {
        // The server accepts the request but sends no answer, so the limit of one second has to
        // end the wait. This kind alone expects TimedOut instead of Failed.
        answer.silent = true;
        transport().setTimeoutSeconds(1);
    }
    server.setAnswer(answer);

    // A check-out that failed must never read as successful.
    session().PostMode = PostMode::CheckOut;
    QElapsedTimer clock;
    clock.start();
    const QString reply = PostAndWait(url);

    QCOMPARE(reply, QString(kTransportFailureReply));
    // Two properties keep the failure text from being mistaken for data: without a tab it cannot
    // be split into table columns, and with more than 25 characters it falls on the "Please Try
    // Again...." side of the check-out rule.
    QVERIFY(!reply.contains('\t'));
    QVERIFY(reply.size() > 25);
    QCOMPARE(int(transport().lastOutcome()), outcome);
    QVERIFY(lastRequestFailed());
    QCOMPARE(session().PostReply, reply);
    QVERIFY(!session().PostBusy);
    QCOMPARE(session().PostMode, PostMode::None);
    QCOMPARE(m_messages, QStringList{"Please Try Again...."});
    if (kind == "silent")
        QVERIFY2(clock.elapsed() < 10000, "the wait ends at its limit");
}

namespace {

using Framing = LoopbackHttpServer::Answer::Framing;

// The bytes as the gzip program compresses them.
QByteArray gzipCompressed(const QByteArray& data)
{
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
    // Comes to some 14,000 characters, and twice that in hex, so a cut can fall well inside the
    // body. The first arg fills both places marked %1, the second the twelve-digit number, and
    // rows end in a tab before the line break.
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
    answer.body = "<html><body>" + HexEncode(longReplyTable()).toLatin1() + "</body></html>";
    answer.framing = framing;
    return answer;
}

// Counts the bytes the body takes up on the wire, which is what cutAfter is measured in. A chunk
// costs its size in hex digits, two line breaks and its data: 16 bytes go out as 2 + 2 + 16 + 2 =
// 22. The sum has to match the server's own chunking, and chunkBytes must be above zero or the
// loop does not advance.
qsizetype framedSize(const LoopbackHttpServer::Answer& answer)
{
    if (answer.framing != Framing::Chunked)
        return answer.body.size();
    qsizetype size = 5; // "0\r\n\r\n"
    for (qsizetype at = 0; at < answer.body.size(); at += answer.chunkBytes) {
        // The last chunk holds what is left and may be shorter, which can also shorten its size
        // line.
        const qsizetype chunk = std::min<qsizetype>(answer.chunkBytes, answer.body.size() - at);
        size += QByteArray::number(chunk, 16).size() + 2 + chunk + 2;
    }
    return size;
}

} // namespace

void TestTransport::wholeAnswersOfEveryFramingAccepted_data()
{
    QTest::addColumn<int>("framing");
    QTest::newRow("Content-Length") << int(Framing::Length);
    QTest::newRow("chunked") << int(Framing::Chunked);
    QTest::newRow("until the close") << int(Framing::UntilClose);
}

// The three framings mark the end of the body differently, by a length, by a zero chunk or by the
// close, and must give the same text.
void TestTransport::wholeAnswersOfEveryFramingAccepted()
{
    QFETCH(int, framing);
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.setAnswer(replyTableAnswer(Framing(framing)));
    QCOMPARE(PostAndWait(server.url("/ruvquelt/insh.asp?SQL=41")), longReplyTable());
    QCOMPARE(transport().lastOutcome(), RequestOutcome::Answered);
}

// In cutFromEnd, -1 stands for no body at all and -2 for a cut around the middle; positive values
// are bytes held back. For chunked bodies 5 drops the whole final "0\r\n\r\n" and 2 just its last
// line break. There is no row for a body that ends with the close, because there a cut looks the
// same as the end.
void TestTransport::answersCutShortNeverAccepted_data()
{
    QTest::addColumn<int>("framing");
    QTest::addColumn<int>("cutFromEnd"); // bytes of the framed body left unsent
    QTest::newRow("Content-Length, half the body") << int(Framing::Length) << -2;
    QTest::newRow("Content-Length, all but the last byte") << int(Framing::Length) << 1;
    QTest::newRow("Content-Length, head only") << int(Framing::Length) << -1;
    QTest::newRow("chunked, without the last chunk") << int(Framing::Chunked) << 5;
    QTest::newRow("chunked, without the trailer's end") << int(Framing::Chunked) << 2;
    QTest::newRow("chunked, in the middle of a chunk") << int(Framing::Chunked) << -2;
    QTest::newRow("chunked, head only") << int(Framing::Chunked) << -1;
}

// The portal's close in the middle of an answer, many times in a row, with
// and without a pause before the close: not one answer may pass as whole.
void TestTransport::answersCutShortNeverAccepted()
{
    QFETCH(int, framing);
    QFETCH(int, cutFromEnd);
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    LoopbackHttpServer::Answer answer = replyTableAnswer(Framing(framing));
    const qsizetype size = framedSize(answer);
    // Turns the code into a number of bytes to send. For a framed size of 28794, -1 gives 0, -2
    // gives 14397 + 7 = 14404, and 1 gives 28793.
    answer.cutAfter = cutFromEnd == -1 ? 0 : cutFromEnd == -2 ? size / 2 + 7 : size - cutFromEnd;
    QStringList delivered;
    QObject owner;
    transport().setCheckInReceiver(
        &owner, [] { return true; }, [&delivered](const QString& raw) { delivered << raw; });

    constexpr int kRounds = 40;
    int accepted = 0;
    for (int round = 0; round < kRounds; ++round) {
        answer.closeDelayMs = round % 2 == 0 ? 0 : 15;
        server.setAnswer(answer);
        // The pause alternates by two and the mode by three, so six rounds in a row cover each
        // pairing of pause and mode. The mode is set anew in each round because a request uses it
        // up.
        session().PostMode = round % 3 == 0 ? PostMode::CheckIn : PostMode::CheckOut;
        const QString reply = PostAndWait(server.url("/ruvquelt/insh.asp?SQL=41"));
        // A round counts as accepted if either sign of failure is lacking, the flag or the text,
        // since callers may rely on just one of them.
        if (!lastRequestFailed() || reply != QString(kTransportFailureReply))
            ++accepted;
    }
    // One request per round: a broken answer is not silently asked for again. Repeating a post
    // could carry out the same change on the portal twice.
    QCOMPARE(server.requests.size(), kRounds);
    QCOMPARE(accepted, 0);
    QVERIFY(delivered.isEmpty());
    QVERIFY(!m_messages.contains("Check Out Successful."));
}

void TestTransport::answerAboveTheLimitFails_data()
{
    QTest::addColumn<int>("framing");
    QTest::addColumn<bool>("compressed"); // the limit is on the decoded bytes
    QTest::newRow("Content-Length") << int(Framing::Length) << false;
    QTest::newRow("chunked") << int(Framing::Chunked) << false;
    QTest::newRow("until the close") << int(Framing::UntilClose) << false;
    QTest::newRow("gzip, Content-Length") << int(Framing::Length) << true;
}

void TestTransport::answerAboveTheLimitFails()
{
    QFETCH(int, framing);
    QFETCH(bool, compressed);
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    LoopbackHttpServer::Answer answer = replyTableAnswer(Framing(framing));
    if (compressed) {
        const QByteArray gzipped = gzipCompressed(answer.body);
        answer.raw =
            "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Encoding: gzip\r\nContent-Length: " +
            QByteArray::number(gzipped.size()) + "\r\n\r\n" + gzipped;
    }
    server.setAnswer(answer);

    transport().setMaxAnswerBytes(answer.body.size());
    QCOMPARE(PostAndWait(server.url("/ruvquelt/insh.asp?SQL=41")), longReplyTable());
    transport().setMaxAnswerBytes(answer.body.size() - 1);
    QCOMPARE(PostAndWait(server.url("/ruvquelt/insh.asp?SQL=41")), QString(kTransportFailureReply));
    QCOMPARE(transport().lastOutcome(), RequestOutcome::Failed);
}

void TestTransport::answersAsTheyComeFromTheWire_data()
{
    QTest::addColumn<QByteArray>("raw"); // the whole answer; the connection closes after it
    QTest::addColumn<QString>("reply");  // the decoded reply, or the failure text

    const QString failed = kTransportFailureReply;
    const QByteArray ok = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n";
    const QByteArray chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";
    const QByteArray gzipped = QByteArray::fromHex("1f8b08000000000002033331343132310600c7b934ee06000000");
    const QByteArray length = "Content-Length: " + QByteArray::number(gzipped.size()) + "\r\n";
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
    QTest::newRow("chunked, size that does not fit") << chunked + "FFFFFFFFFFFFFFFFFFFF\r\n41\r\n" << failed;
    QTest::newRow("chunked wins over a length")
        << ok + "Transfer-Encoding: chunked\r\nContent-Length: 1\r\n\r\n2\r\n41\r\n0\r\n\r\n"
        << "A";
    QTest::newRow("until the close") << ok + "\r\n414243"
                                     << "ABC";
    QTest::newRow("interim answer before the real one")
        << "HTTP/1.1 100 Continue\r\n\r\n" + ok + "Content-Length: 2\r\n\r\n41"
        << "A";
    QTest::newRow("no content") << QByteArray("HTTP/1.1 204 No Content\r\n\r\n") << "";
    QTest::newRow("head cut by the close") << QByteArray("HTTP/1.1 200 OK\r\nContent-") << failed;
    QTest::newRow("head without its end") << ok + QByteArray("X-A: b\r\n").repeated(9000) << failed;
    QTest::newRow("not HTTP") << QByteArray("SSH-2.0-OpenSSH\r\n\r\n") << failed;
    QTest::newRow("head lines ending in a bare LF")
        << QByteArray("HTTP/1.1 200 OK\nContent-Type: text/plain\nContent-Length: 6\n\n414243") << "ABC";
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
    QTest::newRow("deflate without its zlib header, whole") << coded("deflate", "length", rawBody) << table;
    QTest::newRow("deflate without its zlib header, cut at half")
        << coded("deflate", "last chunk", rawBody.left(rawBody.size() / 2)) << failed;
    QTest::newRow("gzip, cut before its checksum") << coded("gzip", "length", gzipBody.chopped(4)) << failed;
    QTest::newRow("gzip, bytes after its end") << coded("gzip", "length", gzipBody + "4142") << failed;
    QTest::newRow("gzip, a second member after the first")
        << coded("gzip", "length", gzipBody + gzipped) << failed;
    QTest::newRow("gzip, empty body") << coded("gzip", "length", {}) << "";
    QTest::newRow("brotli, never asked for") << coded("br", "length", hex) << failed;
    QTest::newRow("deflate over gzip, never asked for")
        << coded("gzip, deflate", "length", zlibBody) << failed;
}

// Each answer several times, with and without a pause before the close: a
// whole answer reads the same every time, a broken one never reads at all.
void TestTransport::answersAsTheyComeFromTheWire()
{
    QFETCH(QByteArray, raw);
    QFETCH(QString, reply);
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    int round = 0;
    // The round counter is captured by reference, so the answer follows the loop below and three
    // of the six rounds close after a pause. A request for /next replaces the whole answer, pause
    // included.
    server.setResponder([&raw, &round](const LoopbackHttpServer::Request& request) {
        LoopbackHttpServer::Answer answer;
        answer.closeDelayMs = round % 2 == 0 ? 0 : 15;
        if (request.path == "/next")
            answer = plainAnswer("4E455854");
        else
            answer.raw = raw;
        return answer;
    });
    for (round = 0; round < 6; ++round) {
        session().PostMode = PostMode::CheckOut;
        QCOMPARE(PostAndWait(server.url("/ruvquelt/insh.asp?SQL=41")), reply);
        // The flag and the failure text must agree in both directions: set for the broken answers
        // and clear for the whole ones.
        QCOMPARE(lastRequestFailed(), reply == QString(kTransportFailureReply));
    }
    if (reply == QString(kTransportFailureReply))
        QVERIFY(!m_messages.contains("Check Out Successful."));
}

namespace {

// An address that never answers a connection attempt: its listening
// socket's backlog is full, so every further attempt is dropped unanswered,
// as on a line whose route to that address is dead.
class DeadAddress
{
public:
    // Closing the listener ends the silence, since the system then refuses connections to the
    // port. The object therefore has to live as long as the address is meant to stay dead.
    ~DeadAddress()
    {
        for (const int fd : m_sockets)
            ::close(fd);
    }

    bool open(const QHostAddress& host, quint16 port)
    {
        sockaddr_storage address{};
        socklen_t size = 0;
        if (host.protocol() == QAbstractSocket::IPv6Protocol) {
            auto& in6 = reinterpret_cast<sockaddr_in6&>(address);
            in6.sin6_family = AF_INET6;
            const Q_IPV6ADDR bytes = host.toIPv6Address();
            std::memcpy(&in6.sin6_addr, &bytes, sizeof bytes);
            in6.sin6_port = htons(port);
            size = sizeof in6;
        } else {
            auto& in4 = reinterpret_cast<sockaddr_in&>(address);
            in4.sin_family = AF_INET;
            in4.sin_addr.s_addr = htonl(host.toIPv4Address());
            in4.sin_port = htons(port);
            size = sizeof in4;
        }
        const int listener = ::socket(address.ss_family, SOCK_STREAM, 0);
        m_sockets.push_back(listener);
        const int one = 1;
        if (address.ss_family == AF_INET6)
            ::setsockopt(listener, IPPROTO_IPV6, IPV6_V6ONLY, &one, sizeof one);
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(listener, 0) != 0)
            return false;
        for (int i = 0; i < 2; ++i) {
            const int filler = ::socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK, 0);
            m_sockets.push_back(filler);
            ::connect(filler, reinterpret_cast<sockaddr*>(&address), size);
        }
        return true;
    }

private:
    std::vector<int> m_sockets;
};

// Names resolved as given for the rest of a test.
struct ResolvedNames
{
    // The names are a static setting of HttpTransfer, so the destructor clears them for the tests
    // that follow. The object needs a name of its own: a temporary would undo the setting at the
    // end of its statement.
    explicit ResolvedNames(const QStringList& entries) { HttpTransfer::setResolvedNames(entries); }
    ~ResolvedNames() { HttpTransfer::setResolvedNames({}); }
};

} // namespace

void TestTransport::deadFirstAddressOfTheNameIsPassedOver_data()
{
    QTest::addColumn<QString>("deadAddress");
    QTest::addColumn<QString>("liveAddress");
    // Addresses of two families are raced; within one family the next is
    // tried only once the first has had its share of the connect time.
    QTest::newRow("IPv6 before IPv4") << "::1"
                                      << "127.0.0.1";
    QTest::newRow("IPv4 before IPv4") << "127.0.0.2"
                                      << "127.0.0.1";
}

void TestTransport::deadFirstAddressOfTheNameIsPassedOver()
{
    QFETCH(QString, deadAddress);
    QFETCH(QString, liveAddress);
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.setAnswer(plainAnswer("4F4B"));
    const QHostAddress dead(deadAddress);
    DeadAddress deadListener;
    if (!deadListener.open(dead, server.port()))
        QSKIP("no such loopback address here");
    QTcpSocket probe;
    probe.connectToHost(dead, server.port());
    QVERIFY2(!probe.waitForConnected(300), "the dead address must not answer");

    const QString entry =
        dead.protocol() == QAbstractSocket::IPv6Protocol ? "[" + deadAddress + "]" : deadAddress;
    const ResolvedNames names({QString("portal.test:%1:%2,%3").arg(server.port()).arg(entry, liveAddress)});
    transport().setTimeoutSeconds(4);
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(PostAndWait(QString("http://portal.test:%1/ruvquelt/insh.asp?SQL=41").arg(server.port())),
                 QString("OK"));
        QCOMPARE(transport().lastOutcome(), RequestOutcome::Answered);
        QVERIFY2(clock.elapsed() < 4000, "answered within the limit on silence");
    }
}

void TestTransport::answerArrivingSteadilyOutlastsTheSilenceLimit()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    LoopbackHttpServer::Answer answer = replyTableAnswer(Framing::Length);
    // Keeps 600 bytes and closes the page again, which makes 614. At 40 bytes a step that is 16
    // steps of 150 ms.
    answer.body = answer.body.left(600) + "</body></html>";
    answer.dripBytes = 40;
    answer.dripIntervalMs = 150; // some 2.4 s in all, never 1 s without a byte
    server.setAnswer(answer);
    transport().setTimeoutSeconds(1);
    QElapsedTimer clock;
    clock.start();
    const QString reply = PostAndWait(server.url("/ruvquelt/insh.asp?SQL=41"));
    QCOMPARE(transport().lastOutcome(), RequestOutcome::Answered);
    // The answer took longer than the limit of one second and still counts, so the limit measures
    // the silence between bytes and not the length of the whole request.
    QVERIFY(clock.elapsed() > 1500);
    // Skips the 12 characters of "<html><body>". The 588 that remain are an even number, so the
    // shortened body does not end in the middle of a hex pair.
    QCOMPARE(reply, HexDecode(QString::fromLatin1(answer.body.mid(12, 600 - 12))));
}

void TestTransport::cookiesAreKeptForTheRun()
{
    // A gate in front of the portal that sends every request without its
    // cookie back to the same address with one.
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    // A request without the cookie is redirected to its own path, so a transport that dropped the
    // cookie would be sent round again and not reach OK.
    server.setResponder([](const LoopbackHttpServer::Request& request) {
        if (request.headers.value("cookie").contains("gate=open"))
            return plainAnswer("4F4B");
        LoopbackHttpServer::Answer gate;
        gate.raw = "HTTP/1.1 302 Found\r\nSet-Cookie: gate=open; Path=/\r\nLocation: " + request.path +
                   "\r\nContent-Length: 0\r\n\r\n";
        return gate;
    });
    QCOMPARE(PostAndWait(server.url("/ruvquelt/insh.asp?SQL=41")), QString("OK"));
    // One call made two requests, the redirected one and its repetition with the cookie. The
    // second call adds just one, which shows that cookies outlive the single PostAndWait.
    QCOMPARE(server.requests.size(), 2);
    QCOMPARE(PostAndWait(server.url("/ruvquelt/csearch.asp?SQL=41")), QString("OK"));
    QCOMPARE(server.requests.size(), 3); // the next request carries the cookie at once
}

// A 301 or 302 turns the post into a GET without a body, while a 307 repeats method and body at
// the new address. Going from http to https is followed; going from https back to http is not, and
// the request fails.
void TestTransport::redirectsAcrossSchemes_data()
{
    QTest::addColumn<QString>("from"); // "http" or "https"
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("method"); // asked of the new place; empty when it is never asked
    QTest::newRow("302 fetches the new page") << "http"
                                              << "http" << 302 << QByteArray("GET");
    QTest::newRow("307 posts again") << "http"
                                     << "http" << 307 << QByteArray("POST");
    QTest::newRow("307 to https posts there") << "http"
                                              << "https" << 307 << QByteArray("POST");
    QTest::newRow("301 to https fetches there") << "http"
                                                << "https" << 301 << QByteArray("GET");
    QTest::newRow("https never back to http") << "https"
                                              << "http" << 302 << QByteArray();
}

void TestTransport::redirectsAcrossSchemes()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, status);
    QFETCH(QByteArray, method);
    QTemporaryDir dir;
    QString certificate;
    QString key;
    QVERIFY(LoopbackHttpServer::makeCertificate(dir.path(), certificate, key));
    // The certificate is made for this test and known to no authority, so it is trusted for the
    // test's duration. The guard takes that back even when a QCOMPARE returns early.
    HttpTransfer::setCertificateAuthorities(certificate);
    const auto untrust = qScopeGuard([] { HttpTransfer::setCertificateAuthorities({}); });

    LoopbackHttpServer plain;
    LoopbackHttpServer secure;
    QVERIFY(plain.listen());
    QVERIFY(secure.listenTls(certificate, key));
    // When both schemes are the same, first and second are one server, which then records both
    // requests. That is why the redirected one is read with last() further down.
    LoopbackHttpServer& first = from == "https" ? secure : plain;
    LoopbackHttpServer& second = to == "https" ? secure : plain;
    const QString next = second.url("/ruvquelt/moved.asp");
    // Both servers share one responder and the path decides: the new address gets the page, other
    // paths the redirect. The Location is a full URL because scheme and port may change.
    const auto answer = [next, status](const LoopbackHttpServer::Request& request) {
        if (request.path == "/ruvquelt/moved.asp")
            return plainAnswer("4D4F564544");
        LoopbackHttpServer::Answer moved;
        moved.raw = "HTTP/1.1 " + QByteArray::number(status) + " Moved\r\nLocation: " + next.toLatin1() +
                    "\r\nContent-Length: 0\r\n\r\n";
        return moved;
    };
    plain.setResponder(answer);
    secure.setResponder(answer);

    const QString reply = PostAndWait(first.url("/ruvquelt/insh.asp?SQL=41"));
    if (method.isEmpty()) {
        QCOMPARE(reply, QString(kTransportFailureReply));
        // The one request is the original over https. The plain server must not be contacted at
        // all, not even to be turned down afterwards.
        QCOMPARE(plain.requests.size() + secure.requests.size(), 1);
        return;
    }
    QCOMPARE(reply, QString("MOVED"));
    const LoopbackHttpServer::Request& asked = second.requests.last();
    QCOMPARE(asked.path, QByteArray("/ruvquelt/moved.asp"));
    QCOMPARE(asked.method, method);
    QCOMPARE(asked.body, method == "POST" ? QByteArray("SQL=41") : QByteArray());
}

void TestTransport::plainHttpThroughTheProxyInAbsoluteForm_data()
{
    QTest::addColumn<bool>("bypassed"); // the portal is named in no_proxy
    QTest::newRow("through the proxy") << false;
    QTest::newRow("named in no_proxy") << true;
}

void TestTransport::plainHttpThroughTheProxyInAbsoluteForm()
{
    QFETCH(bool, bypassed);
    // An office proxy: plain HTTP in absolute form, no tunnel but to port 443.
    LoopbackHttpServer proxy;
    QVERIFY(proxy.listen());
    proxy.setResponder([](const LoopbackHttpServer::Request& request) {
        // The reply text tells who answered: this body decodes to PROXY, the portal's to PORTAL.
        LoopbackHttpServer::Answer answer = plainAnswer("50524F5859");
        if (request.method == "CONNECT")
            answer.status = 403;
        return answer;
    });
    LoopbackHttpServer portal;
    QVERIFY(portal.listen());
    portal.setAnswer(plainAnswer("504F5254414C"));

    // The variables hold for the whole process. Without the guard, later tests would be sent to a
    // proxy that has stopped listening. The value elsewhere.test keeps no_proxy set but matching
    // nothing used here.
    qputenv("http_proxy", proxy.url("/").toLatin1());
    qputenv("no_proxy", bypassed ? "127.0.0.1" : "elsewhere.test");
    const auto unset = qScopeGuard([] {
        qunsetenv("http_proxy");
        qunsetenv("no_proxy");
    });
    const QString url = portal.url("/ruvquelt/insh.asp?SQL=41");
    QCOMPARE(PostAndWait(url), bypassed ? QString("PORTAL") : QString("PROXY"));
    if (bypassed) {
        QVERIFY(proxy.requests.isEmpty());
        return;
    }
    QCOMPARE(proxy.requests.size(), 1);
    QCOMPARE(proxy.requests.first().method, QByteArray("POST"));
    // Absolute form puts the full URL, scheme and host included, where a direct request has just
    // the path. The query is cut off because it travels in the body.
    QCOMPARE(proxy.requests.first().path, url.left(url.indexOf('?')).toLatin1());
    QCOMPARE(proxy.requests.first().body, QByteArray("SQL=41"));
}

void TestTransport::secondRequestWhileOneWaitsIsRefused()
{
    LoopbackHttpServer first;
    LoopbackHttpServer second;
    QVERIFY(first.listen());
    QVERIFY(second.listen());
    LoopbackHttpServer::Answer slow;
    slow.body = "<body>" + HexEncode("first\t\r\n").toLatin1() + "</body>";
    // Leaves ample time for the handler at 50 ms to run inside the wait of the first request.
    slow.delayMs = 400;
    first.setAnswer(slow);

    QStringList delivered;
    QObject owner;
    transport().setCheckInReceiver(
        &owner, [] { return true; }, [&delivered](const QString& raw) { delivered << raw; });

    QString secondReply;
    bool secondSawFailure = false;
    QString targetDuringWait;
    // PostAndWait runs the event loop while it waits, so this timer fires in the middle of the
    // first call. The lambda may refer to local variables because the first call returns after the
    // lambda has run.
    QTimer::singleShot(50, this, [&] {
        // Another handler runs during the wait and tries a check-in of its own.
        session().PostMode = PostMode::CheckIn;
        secondReply = PostAndWait(second.url("/ruvquelt/addindzim2018may.asp?hname=X"));
        // Read inside the handler, because the end of the first request overwrites the outcome
        // with its own.
        secondSawFailure = lastRequestFailed();
        targetDuringWait = session().PostTarget;
    });
    session().PostMode = PostMode::None;
    const QString firstReply = PostAndWait(first.url("/ruvquelt/insh.asp?SQL=41"));

    QCOMPARE(secondReply, QString(kTransportFailureReply));
    QVERIFY(secondSawFailure);
    QVERIFY(second.requests.isEmpty());
    // The refused call must not touch the session fields of the one that waits, so the target is
    // still the first address.
    QCOMPARE(targetDuringWait, first.url("/ruvquelt/insh.asp"));
    // The waiting request is undisturbed: its own answer, its own mode.
    QCOMPARE(firstReply, QString("first\t\r\n"));
    QVERIFY(!lastRequestFailed());
    // The handler set the mode to CheckIn while the first request was waiting. Had that request
    // taken it over, its raw answer would have gone to the receiver.
    QVERIFY(delivered.isEmpty());
    QCOMPARE(session().PostMode, PostMode::None);
    QVERIFY(!session().PostBusy);
}

// Runs the full path against the simulated portal: SQL goes out in hex and the decoded table comes
// back. The start and end of the reply are compared, a first column of 1 and the closing tab and
// line break, so what lies between may vary.
void TestTransport::roundTripWithThePortal()
{
    test::PortalSim portal;
    QVERIFY2(portal.start(), qPrintable(portal.error()));
    const QString url =
        "http://" + portal.host() + "/ruvquelt/ver/verchkjuly15.asp?SQL=" + HexEncode("Select * From vers");
    const QString reply = PostAndWait(url);
    QVERIFY(!lastRequestFailed());
    QVERIFY2(reply.startsWith("1\t") && reply.endsWith("\t\r\n"), qPrintable(reply));
}

// PostAndWait needs an application object for its event loop but no windows, since messages go to
// the sink and not to dialogs.
QTEST_GUILESS_MAIN(TestTransport)
#include "test_transport.moc"

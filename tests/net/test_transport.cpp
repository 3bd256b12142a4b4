// The request transport: what it posts, what it returns, its two reply modes
// and every way a request can fail, against real loopback servers.

#include "core/HexCodec.h"
#include "core/SessionState.h"
#include "net/PortalTransport.h"
#include "support/LoopbackHttpServer.h"
#include "support/PortalSim.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QtTest>

#include <memory>

using namespace stayvex;
using test::LoopbackHttpServer;

namespace {

PortalTransport& transport()
{
    return PortalTransport::instance();
}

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
    void secondRequestWhileOneWaitsIsRefused();
    void roundTripWithThePortal();

private:
    QStringList m_messages;
};

void TestTransport::init()
{
    session().reset();
    m_messages.clear();
    transport().setTimeoutSeconds(30);
    transport().setMaxAnswerBytes(PortalTransport::kDefaultMaxAnswerBytes);
    transport().clearCheckInReceiver();
    transport().setMessageSink([this](const QString& text) { m_messages << text; });
}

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
    session().PostMode = PostMode::CheckOut;
    session().PostTarget = "earlier target";

    QCOMPARE(PostAndWait(server.url("/ruvquelt/insh.asp")), QString());
    QCoreApplication::processEvents();
    QVERIFY(server.requests.isEmpty());
    QCOMPARE(transport().lastOutcome(), RequestOutcome::NoQuery);
    QVERIFY(!lastRequestFailed());
    // Nothing of the session changes, not even the mode.
    QCOMPARE(session().PostMode, PostMode::CheckOut);
    QCOMPARE(session().PostTarget, QString("earlier target"));
    QVERIFY(m_messages.isEmpty());
}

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
    QCOMPARE(session().PostTarget, target);
    QCOMPARE(session().PostBody, query);
}

void TestTransport::returnsThePageTextDecoded()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.answerReplyTable("a\tb\t\r\n");
    session().PostMode = PostMode::None;

    const QString reply = PostAndWait(server.url("/ruvquelt/insh.asp?SQL=41"));
    QCOMPARE(reply, QString("a\tb\t\r\n"));
    QCOMPARE(session().PostReply, reply);
    QVERIFY(!session().PostBusy);
    QCOMPARE(session().PostMode, PostMode::None);
    QCOMPARE(transport().lastOutcome(), RequestOutcome::Answered);
    QVERIFY(!lastRequestFailed());
}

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
    if (receiver != "none")
        transport().setCheckInReceiver(
            owner.get(), [receiver] { return receiver != "minimised"; },
            [&got](const QString& raw) { got << raw; });
    if (receiver == "destroyed")
        owner.reset();
    session().PostMode = PostMode::CheckIn;

    const QString reply = PostAndWait(server.url("/ruvquelt/addindzim2018may.asp?hname=X"));
    QCOMPARE(got, delivered);
    QCOMPARE(session().PostMode, PostMode::None);
    if (status == 200)
        QCOMPARE(reply, HexDecode("57{ok}")); // the caller gets the decoded form, the register the raw one
}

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
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        url = QStringLiteral("http://127.0.0.1:%1/ruvquelt/insh.asp?SQL=41").arg(closed.serverPort());
        closed.close();
    } else if (kind == "500") {
        answer = plainAnswer("err");
        answer.status = 500;
    } else if (kind == "404") {
        answer.status = 404;
        answer.body = "<body>" + HexEncode("a\tb\t\r\n").toLatin1() + "</body>";
    } else if (kind == "no host") {
        url = "http:///ruvquelt/insh.asp?SQL=41";
    } else {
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

// A checked-in list of many rows, as the portal answers it.
QString longReplyTable()
{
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

qsizetype framedSize(const LoopbackHttpServer::Answer& answer)
{
    if (answer.framing != Framing::Chunked)
        return answer.body.size();
    qsizetype size = 5; // "0\r\n\r\n"
    for (qsizetype at = 0; at < answer.body.size(); at += answer.chunkBytes) {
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

void TestTransport::wholeAnswersOfEveryFramingAccepted()
{
    QFETCH(int, framing);
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.setAnswer(replyTableAnswer(Framing(framing)));
    QCOMPARE(PostAndWait(server.url("/ruvquelt/insh.asp?SQL=41")), longReplyTable());
    QCOMPARE(transport().lastOutcome(), RequestOutcome::Answered);
}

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
        session().PostMode = round % 3 == 0 ? PostMode::CheckIn : PostMode::CheckOut;
        const QString reply = PostAndWait(server.url("/ruvquelt/insh.asp?SQL=41"));
        if (!lastRequestFailed() || reply != QString(kTransportFailureReply))
            ++accepted;
    }
    QCOMPARE(server.requests.size(), kRounds);
    QCOMPARE(accepted, 0);
    QVERIFY(delivered.isEmpty());
    QVERIFY(!m_messages.contains("Check Out Successful."));
}

void TestTransport::answerAboveTheLimitFails_data()
{
    QTest::addColumn<int>("framing");
    QTest::newRow("Content-Length") << int(Framing::Length);
    QTest::newRow("chunked") << int(Framing::Chunked);
    QTest::newRow("until the close") << int(Framing::UntilClose);
}

void TestTransport::answerAboveTheLimitFails()
{
    QFETCH(int, framing);
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    const LoopbackHttpServer::Answer answer = replyTableAnswer(Framing(framing));
    server.setAnswer(answer);

    transport().setMaxAnswerBytes(answer.body.size());
    QCOMPARE(PostAndWait(server.url("/ruvquelt/insh.asp?SQL=41")), longReplyTable());
    transport().setMaxAnswerBytes(answer.body.size() - 1);
    QCOMPARE(PostAndWait(server.url("/ruvquelt/insh.asp?SQL=41")), QString(kTransportFailureReply));
    QCOMPARE(transport().lastOutcome(), RequestOutcome::Failed);
}

void TestTransport::secondRequestWhileOneWaitsIsRefused()
{
    LoopbackHttpServer first;
    LoopbackHttpServer second;
    QVERIFY(first.listen());
    QVERIFY(second.listen());
    LoopbackHttpServer::Answer slow;
    slow.body = "<body>" + HexEncode("first\t\r\n").toLatin1() + "</body>";
    slow.delayMs = 400;
    first.setAnswer(slow);

    QStringList delivered;
    QObject owner;
    transport().setCheckInReceiver(
        &owner, [] { return true; }, [&delivered](const QString& raw) { delivered << raw; });

    QString secondReply;
    bool secondSawFailure = false;
    QString targetDuringWait;
    QTimer::singleShot(50, this, [&] {
        // Another handler runs during the wait and tries a check-in of its own.
        session().PostMode = PostMode::CheckIn;
        secondReply = PostAndWait(second.url("/ruvquelt/addindzim2018may.asp?hname=X"));
        secondSawFailure = lastRequestFailed();
        targetDuringWait = session().PostTarget;
    });
    session().PostMode = PostMode::None;
    const QString firstReply = PostAndWait(first.url("/ruvquelt/insh.asp?SQL=41"));

    QCOMPARE(secondReply, QString(kTransportFailureReply));
    QVERIFY(secondSawFailure);
    QVERIFY(second.requests.isEmpty());
    QCOMPARE(targetDuringWait, first.url("/ruvquelt/insh.asp"));
    // The waiting request is undisturbed: its own answer, its own mode.
    QCOMPARE(firstReply, QString("first\t\r\n"));
    QVERIFY(!lastRequestFailed());
    QVERIFY(delivered.isEmpty());
    QCOMPARE(session().PostMode, PostMode::None);
    QVERIFY(!session().PostBusy);
}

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

QTEST_GUILESS_MAIN(TestTransport)
#include "test_transport.moc"

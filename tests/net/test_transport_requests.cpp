// The request transport: what it posts, what it returns, its two reply modes
// and every way a request can fail, against real loopback servers.

#include "core/HexCodec.h"
#include "core/SessionState.h"
#include "net/PortalTransport.h"
#include "support/LoopbackHttpServer.h"
#include "support/PortalSim.h"
#include "support/TransportTestCase.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QtTest>

#include <memory>

using namespace stayvex;
using test::LoopbackHttpServer;
using test::plainAnswer;
using test::transport;

class TestTransportRequests : public test::TransportTestCase
{
    Q_OBJECT

private slots:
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
    void secondRequestWhileOneWaitsIsRefused();
    void roundTripWithThePortal();
};

void TestTransportRequests::urlWithoutQuestionMarkSendsNothing()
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

void TestTransportRequests::postsTheQueryAsItsBody_data()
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

void TestTransportRequests::postsTheQueryAsItsBody()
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

void TestTransportRequests::returnsThePageTextDecoded()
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

void TestTransportRequests::checkOutAnswerJudgedByLength_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("24 characters") << 24 << QStringList{"Check Out Successful."};
    QTest::newRow("25 characters") << 25 << QStringList{};
    QTest::newRow("26 characters") << 26 << QStringList{"Please Try Again...."};
    QTest::newRow("empty page") << 0 << QStringList{"Check Out Successful."};
}

void TestTransportRequests::checkOutAnswerJudgedByLength()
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

void TestTransportRequests::checkInAnswerGoesToAMaximisedRegister_data()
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

void TestTransportRequests::checkInAnswerGoesToAMaximisedRegister()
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

void TestTransportRequests::failedRequestsNeverReadAsAnswers_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("outcome");
    QTest::newRow("connection refused") << "refused" << int(RequestOutcome::Failed);
    QTest::newRow("HTTP 500 with a short body") << "500" << int(RequestOutcome::Failed);
    QTest::newRow("HTTP 404 whose body holds a reply table") << "404" << int(RequestOutcome::Failed);
    QTest::newRow("URL without a host") << "no host" << int(RequestOutcome::Failed);
    QTest::newRow("server that never answers") << "silent" << int(RequestOutcome::TimedOut);
}

void TestTransportRequests::failedRequestsNeverReadAsAnswers()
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

void TestTransportRequests::secondRequestWhileOneWaitsIsRefused()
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

void TestTransportRequests::roundTripWithThePortal()
{
    test::PortalSim portal;
    QVERIFY2(portal.start(), qPrintable(portal.error()));
    const QString url =
        "http://" + portal.host() + "/ruvquelt/ver/verchkjuly15.asp?SQL=" + HexEncode("Select * From vers");
    const QString reply = PostAndWait(url);
    QVERIFY(!lastRequestFailed());
    QVERIFY2(reply.startsWith("1\t") && reply.endsWith("\t\r\n"), qPrintable(reply));
}

QTEST_GUILESS_MAIN(TestTransportRequests)
#include "test_transport_requests.moc"

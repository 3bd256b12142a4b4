// How the transport reaches the portal: past a dead address of its name,
// through a gate that sets a cookie, across redirects between plain HTTP and
// TLS, and through an office proxy.

#include "net/HttpTransfer.h"
#include "net/PortalTransport.h"
#include "support/LoopbackHttpServer.h"
#include "support/TransportTestCase.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace stayvex;
using test::LoopbackHttpServer;
using test::plainAnswer;
using test::transport;

class TestTransportConnection : public test::TransportTestCase
{
    Q_OBJECT

private slots:
    void deadFirstAddressOfTheNameIsPassedOver_data();
    void deadFirstAddressOfTheNameIsPassedOver();
    void cookiesAreKeptForTheRun();
    void redirectsAcrossSchemes_data();
    void redirectsAcrossSchemes();
    void plainHttpThroughTheProxyInAbsoluteForm_data();
    void plainHttpThroughTheProxyInAbsoluteForm();
};

namespace {

// An address that never answers a connection attempt: its listening
// socket's backlog is full, so every further attempt is dropped unanswered,
// as on a line whose route to that address is dead.
class DeadAddress
{
public:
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
    explicit ResolvedNames(const QStringList& entries) { HttpTransfer::setResolvedNames(entries); }
    ~ResolvedNames() { HttpTransfer::setResolvedNames({}); }
};

} // namespace

void TestTransportConnection::deadFirstAddressOfTheNameIsPassedOver_data()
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

void TestTransportConnection::deadFirstAddressOfTheNameIsPassedOver()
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

void TestTransportConnection::cookiesAreKeptForTheRun()
{
    // A gate in front of the portal that sends every request without its
    // cookie back to the same address with one.
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.setResponder([](const LoopbackHttpServer::Request& request) {
        if (request.headers.value("cookie").contains("gate=open"))
            return plainAnswer("4F4B");
        LoopbackHttpServer::Answer gate;
        gate.raw = "HTTP/1.1 302 Found\r\nSet-Cookie: gate=open; Path=/\r\nLocation: " + request.path +
                   "\r\nContent-Length: 0\r\n\r\n";
        return gate;
    });
    QCOMPARE(PostAndWait(server.url("/ruvquelt/insh.asp?SQL=41")), QString("OK"));
    QCOMPARE(server.requests.size(), 2);
    QCOMPARE(PostAndWait(server.url("/ruvquelt/csearch.asp?SQL=41")), QString("OK"));
    QCOMPARE(server.requests.size(), 3); // the next request carries the cookie at once
}

void TestTransportConnection::redirectsAcrossSchemes_data()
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

void TestTransportConnection::redirectsAcrossSchemes()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, status);
    QFETCH(QByteArray, method);
    QTemporaryDir dir;
    QString certificate;
    QString key;
    QVERIFY(LoopbackHttpServer::makeCertificate(dir.path(), certificate, key));
    HttpTransfer::setCertificateAuthorities(certificate);
    const auto untrust = qScopeGuard([] { HttpTransfer::setCertificateAuthorities({}); });

    LoopbackHttpServer plain;
    LoopbackHttpServer secure;
    QVERIFY(plain.listen());
    QVERIFY(secure.listenTls(certificate, key));
    LoopbackHttpServer& first = from == "https" ? secure : plain;
    LoopbackHttpServer& second = to == "https" ? secure : plain;
    const QString next = second.url("/ruvquelt/moved.asp");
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
        QCOMPARE(plain.requests.size() + secure.requests.size(), 1);
        return;
    }
    QCOMPARE(reply, QString("MOVED"));
    const LoopbackHttpServer::Request& asked = second.requests.last();
    QCOMPARE(asked.path, QByteArray("/ruvquelt/moved.asp"));
    QCOMPARE(asked.method, method);
    QCOMPARE(asked.body, method == "POST" ? QByteArray("SQL=41") : QByteArray());
}

void TestTransportConnection::plainHttpThroughTheProxyInAbsoluteForm_data()
{
    QTest::addColumn<bool>("bypassed"); // the portal is named in no_proxy
    QTest::newRow("through the proxy") << false;
    QTest::newRow("named in no_proxy") << true;
}

void TestTransportConnection::plainHttpThroughTheProxyInAbsoluteForm()
{
    QFETCH(bool, bypassed);
    // An office proxy: plain HTTP in absolute form, no tunnel but to port 443.
    LoopbackHttpServer proxy;
    QVERIFY(proxy.listen());
    proxy.setResponder([](const LoopbackHttpServer::Request& request) {
        LoopbackHttpServer::Answer answer = plainAnswer("50524F5859");
        if (request.method == "CONNECT")
            answer.status = 403;
        return answer;
    });
    LoopbackHttpServer portal;
    QVERIFY(portal.listen());
    portal.setAnswer(plainAnswer("504F5254414C"));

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
    QCOMPARE(proxy.requests.first().path, url.left(url.indexOf('?')).toLatin1());
    QCOMPARE(proxy.requests.first().body, QByteArray("SQL=41"));
}

QTEST_GUILESS_MAIN(TestTransportConnection)
#include "test_transport_connection.moc"

// libcurl is loaded by the first request, not linked: without a library
// that loads, or with one that refuses an option guarding every request,
// every request fails as one that found no connection, and the run maps curl
// only once a request has loaded it. The cases run in order:
// the last one loads the real library, which then stays.

#include "core/SessionState.h"
#include "net/CurlLibrary.h"
#include "net/HttpTransfer.h"
#include "net/PortalTransport.h"
#include "support/LoopbackHttpServer.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <QtTest>

#include <cstdio>

#include <unistd.h>

using namespace stayvex;
using test::LoopbackHttpServer;

namespace {

bool curlMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/libcurl");
}

// What is written to standard error while it lives.
class StandardError
{
public:
    StandardError()
    {
        m_file.open();
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        ::dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StandardError() { restore(); }

    QByteArray text()
    {
        restore();
        m_file.seek(0);
        return m_file.readAll();
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved = -1;
};

} // namespace

class TestTransportCurlLoading : public QObject
{
    Q_OBJECT

private slots:
    void init() { session().reset(); }

    void requestsFailWithoutALoadableLibrary_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("no such file") << QStringLiteral("/nonexistent/libcurl.so.4");
        // Loads, but holds none of curl's functions.
        QTest::newRow("not curl") << QStringLiteral("libQt6Core.so.6");
    }

    void requestsFailWithoutALoadableLibrary()
    {
        QFETCH(QString, file);
        setCurlLibraryForTests(file);
        LoopbackHttpServer server;
        QVERIFY(server.listen());

        HttpTransfer transfer;
        int finished = 0;
        connect(&transfer, &HttpTransfer::finished, this, [&finished] { ++finished; });
        HttpTransfer::Request request;
        request.url = QUrl(server.url("/ruvoup.exe"));
        transfer.start(request);
        // Told from the event loop, as every end is, never from inside start().
        QCOMPARE(finished, 0);
        QTRY_COMPARE(finished, 1);
        QCOMPARE(transfer.end(), HttpTransfer::End::Failed);
        QVERIFY(transfer.failedToConnect());
        QVERIFY2(transfer.errorText().contains(QFileInfo(file).fileName()), qPrintable(transfer.errorText()));

        const QString reply = PostAndWait(server.url("/ruvquelt/insh.asp?SQL=41"));
        QCOMPARE(reply, QString(kTransportFailureReply));
        QCOMPARE(transport().lastOutcome(), RequestOutcome::Failed);
        QCOMPARE(session().PostReply, reply);
        QVERIFY(!session().PostBusy);
        QCoreApplication::processEvents();
        QVERIFY(server.requests.isEmpty());
        QVERIFY(!curlMapped());
    }

    void requestsFailWhenTheLibraryRefusesAGuard_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("name");
        QTest::newRow("schemes (before 7.85)") << int(CURLOPT_PROTOCOLS_STR) << "CURLOPT_PROTOCOLS_STR";
        QTest::newRow("content coding left alone")
            << int(CURLOPT_HTTP_CONTENT_DECODING) << "CURLOPT_HTTP_CONTENT_DECODING";
        QTest::newRow("size cap") << int(CURLOPT_MAXFILESIZE_LARGE) << "CURLOPT_MAXFILESIZE_LARGE";
        QTest::newRow("connect time") << int(CURLOPT_CONNECTTIMEOUT_MS) << "CURLOPT_CONNECTTIMEOUT_MS";
    }

    void requestsFailWhenTheLibraryRefusesAGuard()
    {
        QFETCH(int, option);
        QFETCH(QString, name);
        qputenv("STAYVEX_REFUSED_CURLOPT", QByteArray::number(option));
        const auto unset = qScopeGuard([] { qunsetenv("STAYVEX_REFUSED_CURLOPT"); });
        setCurlLibraryForTests(QStringLiteral(REFUSING_CURL_STUB_PATH));
        LoopbackHttpServer server;
        QVERIFY(server.listen());

        StandardError standardError;
        const QString reply = PostAndWait(server.url("/ruvquelt/insh.asp?SQL=41"));
        const QByteArray said = standardError.text();
        QCOMPARE(reply, QString(kTransportFailureReply));
        QCOMPARE(transport().lastOutcome(), RequestOutcome::Failed);
        QVERIFY2(said.contains(name.toLatin1()), said.constData());
        QVERIFY2(curlLoadError().contains(name), qPrintable(curlLoadError()));
        // Every request after it fails the same, without asking the library again.
        QCOMPARE(PostAndWait(server.url("/ruvquelt/insh.asp?SQL=42")), QString(kTransportFailureReply));
        QCoreApplication::processEvents();
        QVERIFY(server.requests.isEmpty());
        QVERIFY(!curlMapped());
    }

    void curlIsMappedFromTheFirstRequest()
    {
        setCurlLibraryForTests(QStringLiteral("libcurl.so.4"));
        LoopbackHttpServer server;
        QVERIFY(server.listen());
        server.answerReplyTable("answered");
        QVERIFY(!curlMapped());

        QCOMPARE(PostAndWait(server.url("/ruvquelt/insh.asp?SQL=41")), QStringLiteral("answered"));
        QCOMPARE(transport().lastOutcome(), RequestOutcome::Answered);
        QVERIFY(curlMapped());
        // A loaded library stays for the handles made from it.
        setCurlLibraryForTests(QStringLiteral("/nonexistent/libcurl.so.4"));
        QCOMPARE(PostAndWait(server.url("/ruvquelt/insh.asp?SQL=42")), QStringLiteral("answered"));
        QCOMPARE(server.requests.size(), 2);
    }

private:
    static PortalTransport& transport() { return PortalTransport::instance(); }
};

QTEST_MAIN(TestTransportCurlLoading)
#include "test_transport_curl_loading.moc"

// libcurl is loaded by the first request, not linked: without a library
// that loads, every request fails as one that found no connection, and the
// run maps curl only once a request has loaded it. The cases run in order:
// the last one loads the real library, which then stays.

#include "core/SessionState.h"
#include "net/CurlLibrary.h"
#include "net/HttpTransfer.h"
#include "net/PortalTransport.h"
#include "support/LoopbackHttpServer.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>

using namespace stayvex;
using test::LoopbackHttpServer;

namespace {

bool curlMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/libcurl");
}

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

// A download without a libcurl that loads fails at once with the text of a
// download that found no connection, and leaves the destination alone.

#include "fakes/FakeVolumes.h"
#include "net/CurlLibrary.h"
#include "support/LoopbackHttpServer.h"
#include "updater/FileDownloader.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace stayvex;

// Points the curl loader at a path that does not exist, then runs one download and collects what
// the downloader's two signals bring. The loopback server is up and reachable, so an empty request
// list shows that the library stopped the download and not the network. The library path has to be
// set before the download starts.
class TestFileDownloaderCurlLoading : public QObject
{
    Q_OBJECT

private slots:
    void failsAsWithoutAConnection()
    {
        setCurlLibraryForTests(QStringLiteral("/nonexistent/libcurl.so.4"));
        test::LoopbackHttpServer server;
        QVERIFY(server.listen());
        QTemporaryDir dir;
        const QString destination = dir.filePath("ruvoup.exe");
        const QByteArray old = "an older package";
        QFile file(destination);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
        file.close();

        test::FakeVolumes volumes;
        FileDownloader downloader(volumes);
        QStringList errors;
        // Stays empty until finished arrives, so the wait can tell a result of false from no
        // result yet.
        std::optional<bool> completed;
        connect(&downloader, &FileDownloader::DownloadErrors, this,
                [&errors](const QString& t) { errors << t; });
        connect(&downloader, &FileDownloader::finished, this, [&completed](bool c) { completed = c; });
        downloader.DownloadFile(server.url("/autoupvane/ruvoup.exe"), destination);
        QTRY_VERIFY(completed.has_value());

        QCOMPARE(*completed, false);
        QCOMPARE(errors.size(), 1);
        // The text has to name the library inside the usual frame, which tells this failure from a
        // refused connection.
        QVERIFY2(errors.first().startsWith("Error: ") && errors.first().endsWith(" occurred.") &&
                     errors.first().contains("libcurl.so.4"),
                 qPrintable(errors.first()));
        QVERIFY(server.requests.isEmpty());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
        // A partial file left behind would show that the download had got as far as writing.
        QVERIFY(!QFile::exists(FileDownloader::partialPath(destination)));
    }
};

QTEST_MAIN(TestFileDownloaderCurlLoading)
#include "test_file_downloader_curl_loading.moc"

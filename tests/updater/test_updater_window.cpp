// The updater's window: how it loads (its controls, their texts, the package
// address and file name, the start timer), the boxes it shows when nothing can
// be fetched, closing it during the download, and its picture.

#include "UpdaterFixture.h"
#include "core/PackageSignature.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestEnvironment.h"
#include "updater/FileDownloader.h"
#include "updater/Form1.h"
#include "updater/UpdateTexts.h"
#include "updater/UrlFileName.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

using namespace stayvex;
using stayvex::test::LoopbackHttpServer;
using stayvex::test::TestEnvironment;
using stayvex::test::Window;
using stayvex::updater::Form1;

class TestUpdaterWindow : public QObject
{
    Q_OBJECT

private slots:
    void urlFileName_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("name");
        QTest::newRow("package") << "http://www.stayvex.in/autoupvane/ruvoup.exe"
                                 << "ruvoup.exe";
        QTest::newRow("with port") << "http://127.0.0.1:8080/a/b.c"
                                   << "b.c";
        QTest::newRow("host alone") << "http://www.stayvex.in"
                                    << "www.stayvex.in";
        QTest::newRow("host without dot") << "http://localhost"
                                          << "";
        QTest::newRow("folder") << "http://a.b/dir/"
                                << "";
        QTest::newRow("last character never examined") << "http://a.b/x/y."
                                                       << "";
        QTest::newRow("dot before the last character") << "http://a.b/x/.y"
                                                       << ".y";
        QTest::newRow("no dot") << "http://a.b/file"
                                << "";
        QTest::newRow("scheme only") << "http://"
                                     << "";
        QTest::newRow("other case of scheme") << "HTTP://a.b/c.d"
                                              << "";
        QTest::newRow("secure") << "https://a.b/c.d"
                                << "";
        QTest::newRow("one character") << "h"
                                       << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void urlFileName()
    {
        QFETCH(QString, url);
        QFETCH(QString, name);
        QCOMPARE(UrlFileName(url), name);
    }

    void windowAsItLoads()
    {
        TestEnvironment env;
        env.programStore.values.insert("VendorWebHost", "updates.example:8080");
        Window w(env.services());
        Form1& f = w.form;
        QCOMPARE(f.windowTitle(), QString("RUVO Auto Update"));
        QCOMPARE(f.pos(), QPoint(0, 0));
        QCOMPARE(f.size(), QSize(337, 67)); // 5055 x 1005 twips
        QVERIFY(f.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(f.windowFlags() & Qt::Tool); // kept off the taskbar
        QVERIFY(!(f.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(!f.windowIcon().isNull());

        QCOMPARE(w.get<QGroupBox>("Frame")->title(), QString("Progress"));
        QCOMPARE(w.get<QProgressBar>("ProgressBar")->parentWidget(), w.get<QWidget>("Frame"));
        QCOMPARE(w.get<QProgressBar>("ProgressBar")->maximum(), 100);
        QCOMPARE(w.get<QProgressBar>("ProgressBar")->value(), 0);
        QCOMPARE(w.get<QLabel>("Label1")->text(),
                 QString("Auto-Updating Files. Program will Restart when Download completes."));
        QCOMPARE(w.get<QLineEdit>("Text")->text(),
                 QString("http://updates.example:8080/autoupvane/ruvoup.exe"));
        QCOMPARE(f.packagePath(), env.path("ruvoup.exe"));
        // Only the frame, its bar and the text lie in the window's client area.
        for (const char* below : {"Label", "Text"})
            QVERIFY(w.get<QWidget>(below)->y() >= f.height());
        QVERIFY(w.get<QPushButton>("Command")->isHidden());
        QVERIFY(w.get<QLabel>("Label1")->geometry().bottom() < f.height());
        QVERIFY(w.get<QLabel>("Label1")->geometry().right() < f.width()); // its line fits

        auto* timer = f.findChild<QTimer*>("Timer1");
        QVERIFY(timer && timer->isActive());
        QCOMPARE(timer->interval(), 1000);
    }

    void noSignerConfiguredFetchesNothing()
    {
        LoopbackHttpServer server;
        QVERIFY(server.listen());
        TestEnvironment env;
        env.programStore.values.insert("VendorWebHost", server.host());
        Window w(env.services());
        QVERIFY(w.waitEnded());
        QCOMPARE(env.dialogs.shown().size(), 1);
        QCOMPARE(env.dialogs.shown().first().text, update::kNoSigner);
        QCOMPARE(env.dialogs.shown().first().title, QString("Download Error"));
        QVERIFY(server.requests.isEmpty());
        QVERIFY(env.shell.ended.isEmpty() && env.shell.started.isEmpty());
    }

    void downloadErrorIsOneBoxAndTheMainProgramRunsOn()
    {
        LoopbackHttpServer server;
        QVERIFY(server.listen());
        server.setAnswer({.raw = QByteArray()}); // no header at all
        TestEnvironment env;
        env.programStore.values.insert("VendorWebHost", server.host());
        env.programStore.values.insert("UpdateSignerKey", QString(newSigningKeys().publicKey.toHex()));
        Window w(env.services());
        QVERIFY(w.waitEnded());
        QCOMPARE(env.dialogs.shown().size(), 1);
        const auto& box = env.dialogs.shown().first();
        QCOMPARE(box.text, QString("The server returned the following response:\n\n<nothing>"));
        QCOMPARE(box.title, QString("Download Error"));
        QCOMPARE(box.icon, Dialogs::Icon::Critical);
        QVERIFY(env.shell.ended.isEmpty() && env.shell.killed.isEmpty() && env.shell.started.isEmpty());
        QVERIFY(!QFile::exists(env.path("ruvoup.exe")));
    }

    void closingTheWindowGivesTheUpdateUp()
    {
        LoopbackHttpServer server;
        QVERIFY(server.listen());
        server.setAnswer(
            {.raw = QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n") + QByteArray(2000, 'x'),
             .keepOpen = true});
        TestEnvironment env;
        env.programStore.values.insert("VendorWebHost", server.host());
        env.programStore.values.insert("UpdateSignerKey", QString(newSigningKeys().publicKey.toHex()));
        Window w(env.services());
        QVERIFY(QTest::qWaitFor(
            [&] { return QFile::exists(FileDownloader::partialPath(env.path("ruvoup.exe"))); }, 10000));
        w.form.close();
        QCOMPARE(w.ended.count(), 1);
        QVERIFY(QTest::qWaitFor([&] { return !w.form.fileDownloader().isRunning(); }, 5000));
        QVERIFY(!QFile::exists(FileDownloader::partialPath(env.path("ruvoup.exe"))));
        QVERIFY(env.dialogs.shown().isEmpty() && env.shell.started.isEmpty());
    }

    void screenshot()
    {
        const QByteArray folder = qgetenv("STAYVEX_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("set STAYVEX_SCREENSHOT_DIR to write the updater's picture");
        LoopbackHttpServer server;
        QVERIFY(server.listen());
        server.setAnswer({.silent = true});
        TestEnvironment env;
        env.programStore.values.insert("VendorWebHost", server.host());
        env.programStore.values.insert("UpdateSignerKey", QString(newSigningKeys().publicKey.toHex()));
        Window w(env.services());
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        emit w.form.fileDownloader().DownloadProgress("57");
        QTest::qWait(300);
        QVERIFY(w.form.grab().save(QString::fromLocal8Bit(folder) + "/UpdaterForm1.png"));
    }
};

QTEST_MAIN(TestUpdaterWindow)
#include "test_updater_window.moc"

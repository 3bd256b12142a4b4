// The updater program: its window, the start timer, the package address and
// file name, the handling of the downloader's outcome, the ending of the main
// program, and the whole road against the substitute portal with a signed
// package, a stand-in for the main program and the real process service.

#include "core/PackageSignature.h"
#include "platform/QtShell.h"
#include "support/LoopbackHttpServer.h"
#include "support/PortalSim.h"
#include "support/TestEnvironment.h"
#include "updater/FileDownloader.h"
#include "updater/Form1.h"
#include "updater/InstalledVersion.h"
#include "updater/ProgramEnder.h"
#include "updater/UpdateLock.h"
#include "updater/UpdateTexts.h"
#include "updater/UrlFileName.h"

#include <QBuffer>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QUuid>
#include <QtTest>

#include <optional>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace stayvex;
using stayvex::test::LoopbackHttpServer;
using stayvex::test::TestEnvironment;
using stayvex::updater::Form1;

namespace {

// Runs the updater's window through whole updates and checks what it shows, starts, ends and
// leaves on disk. Window builds a Form1 on the services of a TestEnvironment, whose store gives
// the host and the signer's public key; a test waits for ended and then reads the recorded dialogs
// and shell calls. The store is filled before the Window is made, because the form shows the
// package address as soon as it is built. Packages are signed in memory for the loopback server,
// or by the signing tool for the portal. Further tests cover the program ender, the lock and the
// portal on their own.
const QByteArray kProgram = "#!/bin/sh\necho updated > \"$(dirname \"$0\")/updated.txt\"\n";

// Takes twelve hex digits of a random UUID, because processes are looked up by name and one left
// by another run must not be counted or ended here.
QString uniqueName()
{
    return "standin-" + QUuid::createUuid().toString(QUuid::Id128).left(12) + ".exe";
}

// A process that stands in for the main program: a copy of sleep under a
// name no other process has. One that refuses to be asked ignores SIGTERM.
class StandIn
{
public:
    StandIn(const QString& folder, const QString& name, bool refusesToEnd = false)
        : m_path(QDir(folder).filePath(name))
    {
        QFile::copy("/bin/sleep", m_path);
        // With refusesToEnd the line reads: trap '' TERM; exec '/folder/name.exe' 300. The single
        // quotes keep a folder with spaces in one word, and 300 seconds outlast the waits of the
        // tests.
        const QString start = (refusesToEnd ? "trap '' TERM; " : "") + QString("exec '%1' 300").arg(m_path);
        m_process.start("/bin/sh", {"-c", start});
        m_process.waitForStarted();
        (void)QTest::qWaitFor([this] { return running(); }, 5000); // until the exec has happened
    }
    ~StandIn()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool running() const
    {
        return QtShell::processesNamed(QFileInfo(m_path).fileName()).contains(m_process.processId());
    }

private:
    QString m_path;
    QProcess m_process;
};

PackageVersion nextRelease()
{
    PackageVersion next = update::installedVersion();
    ++next.revision;
    return next;
}

// Writes the three numbers with dots between them, the form the signing tool takes; a text of two
// numbers such as 4.7 is refused by it.
QString versionText(const PackageVersion& v)
{
    return QString("%1.%2.%3").arg(v.majorNumber).arg(v.minorNumber).arg(v.revision);
}

// Signs in memory, with open buffers as source and target. The default version is worked out at
// each call and is newer than the installed one, so a caller that names no version gets a package
// the updater accepts.
QByteArray signedPackage(const QByteArray& program, const QByteArray& secretKey,
                         const PackageVersion& version = nextRelease())
{
    QBuffer in;
    in.setData(program);
    in.open(QIODevice::ReadOnly);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    signPackage(in, out, secretKey, version);
    return out.data();
}

// Replaces whatever the file held and reports a short write as false. The file is flushed and
// closed when f goes out of scope, so a caller can read it or hand it to another process straight
// away.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file left by a run that ended an hour ago.
bool leftLongAgo(const QString& path)
{
    // ReadWrite opens the file without emptying it, so its content survives the change of time.
    // The time can only be set while the file is open.
    QFile f(path);
    return f.open(QIODevice::ReadWrite) &&
           f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
}

#ifdef UPDATER_PATH
// Starts a copy of rv1.exe in a folder of its own, which is then its program
// folder (the one its lock lies in).
bool startUpdaterIn(const QTemporaryDir& folder, QProcess& updater)
{
    const QString program = folder.filePath("rv1.exe");
    // QFile::copy does not overwrite, so a copy that is already there is used again and a second
    // start in the same folder works.
    if (!QFile::exists(program) && !QFile::copy(UPDATER_PATH, program))
        return false;
    updater.start(program, {"0"});
    // True says only that the process runs, not that it has made its lock yet. A test that depends
    // on the lock has to wait for the file.
    return updater.waitForStarted();
}
#endif

// A missing file and an empty one both come back as an empty array, so a test for absence has to
// ask QFile::exists instead.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs sign-package; its standard output, trimmed, or nothing when it failed.
std::optional<QByteArray> signTool(const QStringList& arguments)
{
#ifdef SIGN_PACKAGE_PATH
    QProcess tool;
    tool.start(SIGN_PACKAGE_PATH, arguments);
    // A tool that does not start, runs past ten seconds, crashes or returns a nonzero code gives
    // nothing in each case. The tests use this both to demand success and to demand a refusal.
    if (!tool.waitForFinished(10000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return std::nullopt;
    return tool.readAllStandardOutput().trimmed();
#else
    Q_UNUSED(arguments);
    return std::nullopt;
#endif
}

// A window with the test's services; ended() is recorded.
struct Window
{
    explicit Window(const Services& services, const QString& mainProgram = "ruvo_ZEzed.exe")
        : form(services, mainProgram), ended(&form, &Form1::ended)
    {
    }
    // Gives null when the named control is not of type T, so the type asked for has to fit the
    // control.
    template <typename T> T* get(const char* name) const { return qobject_cast<T*>(form.control(name)); }
    bool waitEnded()
    {
        // Looks at the count instead of waiting for the next signal, so an ended that came before
        // the call is seen too. The wait keeps the event loop turning, which the start timer and
        // the download need.
        return QTest::qWaitFor([this] { return ended.count() > 0; }, 20000);
    }

    // Must stay declared before ended: members are built in this order, and the spy connects to a
    // form that already exists. On the way out the spy goes first.
    Form1 form;
    QSignalSpy ended;
};

} // namespace

class TestUpdater : public QObject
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
        // With no path the last slash is the one of the scheme, so the host itself comes out as
        // the file name. The dots in it make it pass.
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
        // The dot in the host does not help here: only the part after the last slash is searched
        // for one.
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
        // At 15 twips to the pixel, 5055 / 15 gives 337 and 1005 / 15 gives 67.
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
        // The host comes from the store together with its port, and the path is added to it. The
        // last part of this address is also the name the package gets in the program folder.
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
        // This test never turns the event loop itself, so the one-second timer is still waiting
        // and the bar above still stands at 0.
        QVERIFY(timer && timer->isActive());
        QCOMPARE(timer->interval(), 1000);
    }

    void noSignerConfiguredFetchesNothing()
    {
        // The server listens and its address is configured, so an empty request list can only come
        // from the missing signer key and not from an unreachable host.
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
        // The client gets no status line and no header, so the box shows <nothing> in the place
        // where the server's response would stand.
        server.setAnswer({.raw = QByteArray()}); // no header at all
        TestEnvironment env;
        env.programStore.values.insert("VendorWebHost", server.host());
        // A well-formed key takes the update past the check for a configured signer, so that the
        // error box comes from the download. The store holds the key as hex text.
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

    // Both rows have to end with the package started. They differ in whether the processes go when
    // asked or have to be killed.
    void completionEndsTheMainProgramThenStartsThePackage_data()
    {
        QTest::addColumn<bool>("refusesToEnd");
        QTest::newRow("ends when asked") << false;
        QTest::newRow("ended without asking") << true;
    }

    void completionEndsTheMainProgramThenStartsThePackage()
    {
        QFETCH(bool, refusesToEnd);
        const SigningKeys signer = newSigningKeys();
        LoopbackHttpServer server;
        QVERIFY(server.listen());
        // Slower than the start timer: the download still runs to its end, once.
        server.setAnswer({.body = signedPackage(kProgram, signer.secretKey), .delayMs = 1500});
        TestEnvironment env;
        env.programStore.values.insert("VendorWebHost", server.host());
        env.programStore.values.insert("UpdateSignerKey", QString(signer.publicKey.toHex()));
        // Two processes run under the name, yet the name is expected only once in the list of
        // ended programs: the shell is asked by name and not for each process.
        env.shell.running.insert("main.exe", 2);
        env.shell.processesRefuseToEnd = refusesToEnd;
        Window w(env.services(), "main.exe");
        QVERIFY(w.waitEnded());

        QVERIFY2(env.dialogs.shown().isEmpty(), qPrintable(env.dialogs.last()));
        QCOMPARE(server.requests.size(), 1);
        QCOMPARE(env.shell.ended, QStringList{"main.exe"});
        // Killing is the second step and may show up only when asking was not enough.
        QCOMPARE(env.shell.killed, refusesToEnd ? QStringList{"main.exe"} : QStringList());
        QCOMPARE(env.shell.started.size(), 1);
        QCOMPARE(env.shell.started.first().program, env.path("ruvoup.exe"));
        QVERIFY(env.shell.started.first().arguments.isEmpty());
        QCOMPARE(readFile(env.path("ruvoup.exe")), kProgram); // the signature is cut off
        // The package is started directly as a program, so the downloaded file needs its execute
        // permission by then.
        QVERIFY(QFileInfo(env.path("ruvoup.exe")).isExecutable());
        QCOMPARE(w.get<QProgressBar>("ProgressBar")->value(), 100);
    }

    void closingTheWindowGivesTheUpdateUp()
    {
        LoopbackHttpServer server;
        QVERIFY(server.listen());
        // The header promises 5000 bytes, 2000 arrive and the connection stays open. The download
        // can neither complete nor fail by itself, which keeps the partial file there while the
        // window is closed.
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
        // Counted right after close() with no turn of the event loop between, so ended has to come
        // from within the close. The downloader may take longer to stop, which is why the next
        // check waits.
        QCOMPARE(w.ended.count(), 1);
        QVERIFY(QTest::qWaitFor([&] { return !w.form.fileDownloader().isRunning(); }, 5000));
        QVERIFY(!QFile::exists(FileDownloader::partialPath(env.path("ruvoup.exe"))));
        QVERIFY(env.dialogs.shown().isEmpty() && env.shell.started.isEmpty());
    }

    void enderAsksThenEndsEveryProcessOfTheName()
    {
        QTemporaryDir one;
        QTemporaryDir two;
        const QString name = uniqueName();
        StandIn polite(one.path(), name);
        StandIn stubborn(two.path(), name, true); // same name, ignores being asked
        // Lies in the same folder as the polite one but under another name, which shows that the
        // ender goes by name and spares the neighbours.
        StandIn other(one.path(), uniqueName());
        QVERIFY(polite.running() && stubborn.running() && other.running());

        QtShell shell;
        ProgramEnder ender(shell, nullptr, 300, 2000);
        QSignalSpy done(&ender, &ProgramEnder::done);
        ender.end(name);
        QVERIFY(done.wait(10000));
        QCOMPARE(done.first().first().toBool(), true);
        QVERIFY(!polite.running());
        // Ignores SIGTERM, so its end shows that the ender went on from asking to killing.
        QVERIFY(!stubborn.running());
        QVERIFY(other.running());
        QCOMPARE(shell.countProcessesNamed(name), 0);
    }

    void portalServesThePackageByLengthAndRange_data()
    {
        QTest::addColumn<QByteArray>("range");
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("content");
        const QByteArray package(3000, 'k');
        QTest::newRow("whole file") << QByteArray() << QByteArray("200") << package;
        QTest::newRow("from the first byte") << QByteArray("bytes=0-") << QByteArray("206") << package;
        QTest::newRow("from byte 1000")
            << QByteArray("bytes=1000-") << QByteArray("206") << package.mid(1000);
        // Here none is not a range but a mark for the test: the portal is then started without a
        // package folder and no Range header is sent.
        QTest::newRow("no package served") << QByteArray("none") << QByteArray("404") << QByteArray();
    }

    void portalServesThePackageByLengthAndRange()
    {
        QFETCH(QByteArray, range);
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, content);
        QTemporaryDir served;
        QVERIFY(writeFile(QDir(served.path()).filePath("ruvoup.exe"), QByteArray(3000, 'k')));
        test::PortalSim portal;
        QVERIFY2(portal.start(range == "none" ? QStringList() : QStringList{"--packages", served.path()}),
                 qPrintable(portal.error()));

        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(portal.port()));
        QVERIFY(socket.waitForConnected(5000));
        // Connection: close makes the portal hang up after its answer, and the read loop relies on
        // that to know the answer is complete. The identity encoding keeps the body comparable
        // byte by byte.
        QByteArray request = "GET /autoupvane/ruvoup.exe HTTP/1.1\r\nHost: " + portal.host().toLatin1() +
                             "\r\nAccept-Encoding: identity\r\nConnection: close\r\n";
        if (range.startsWith("bytes"))
            request += "Range: " + range + "\r\n";
        socket.write(request + "\r\n");
        QByteArray answer;
        while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(5000))
            answer += socket.readAll();
        // Takes the bytes that arrived together with the disconnect, after which the loop no
        // longer runs.
        answer += socket.readAll();

        const qsizetype end = answer.indexOf("\r\n\r\n");
        QVERIFY(end > 0);
        // Keeps the line break of the last header line, so a search for a header with its closing
        // \r\n also finds the last one. The body starts at end + 4, behind the empty line.
        const QByteArray header = answer.left(end + 2);
        // "HTTP/1.1 " fills positions 0 to 8, so the three digits of the status start at 9.
        QCOMPARE(header.mid(9, 3), status);
        if (status == "404")
            return;
        QCOMPARE(answer.mid(end + 4), content);
        QVERIFY2(header.contains("Content-Length: " + QByteArray::number(content.size()) + "\r\n"),
                 header.constData());
        // The first byte sent follows from the length of the rest: for 2000 bytes it is 3000 -
        // 2000 = 1000, giving bytes 1000-2999/3000. The whole file gives 0-2999/3000.
        if (status == "206")
            QVERIFY(header.contains("Content-Range: bytes " + QByteArray::number(3000 - content.size()) +
                                    "-2999/3000"));
    }

    // Only the first row may install. The others each break one condition: the content, the key,
    // the release or the configured signer.
    void wholeRoadAgainstTheSubstitutePortal_data()
    {
        QTest::addColumn<QString>("package");
        QTest::newRow("signed") << "signed";
        QTest::newRow("one byte changed") << "changed";
        QTest::newRow("signed by another key") << "other";
        QTest::newRow("signed, of the installed release") << "older";
        QTest::newRow("no signer configured") << "none";
    }

    void wholeRoadAgainstTheSubstitutePortal()
    {
        QFETCH(QString, package);
        QTemporaryDir served;
        QTemporaryDir keys;
        const QString secret = keys.filePath("signer.key");
        const QString otherSecret = keys.filePath("other.key");
        // The tool prints the public key as 64 hex digits, which stand for 32 bytes. When it
        // fails, the empty fallback makes the size check below report it.
        const QByteArray publicKey = signTool({"--new-key", secret}).value_or("");
        QCOMPARE(publicKey.size(), 64);
        QVERIFY(signTool({"--new-key", otherSecret}));
        QVERIFY(!signTool({"--new-key", otherSecret})); // a key is never overwritten
        // The public key worked out again from the secret key file has to match the one printed
        // when the pair was made.
        QCOMPARE(signTool({"--key", secret, "--public"}), publicKey);
        QVERIFY(writeFile(keys.filePath("program"), kProgram));
        const QString out = QDir(served.path()).filePath("ruvoup.exe");
        // Signing has to fail without a version and with one of only two numbers, as the updater
        // compares the signed version with the installed one.
        QVERIFY(!signTool({"--key", secret, "--sign", keys.filePath("program"), "--out", out})); // no version
        QVERIFY(!signTool(
            {"--key", secret, "--sign", keys.filePath("program"), "--version", "4.7", "--out", out}));
        // Here older means the installed release itself and not a lower one: an equal version must
        // already be refused.
        const PackageVersion version = package == "older" ? update::installedVersion() : nextRelease();
        // For the other key the signature is valid in itself, but it does not belong to the public
        // key in the store.
        QVERIFY(signTool({"--key", package == "other" ? otherSecret : secret, "--sign",
                          keys.filePath("program"), "--version", versionText(version), "--out", out}));
        if (package == "changed") {
            QByteArray bytes = readFile(out);
            // Flipping one bit changes the byte whatever it was and leaves the length alone, so
            // only the check of the content can notice.
            bytes[12] = static_cast<char>(bytes[12] ^ 0x20);
            QVERIFY(writeFile(out, bytes));
        }

        test::PortalSim portal;
        QVERIFY2(portal.start({"--packages", served.path()}), qPrintable(portal.error()));
        TestEnvironment env;
        env.programStore.values.insert("VendorWebHost", portal.host());
        if (package != "none")
            env.programStore.values.insert("UpdateSignerKey", QString(publicKey));
        // The real shell and volumes replace those of the test environment. The services hold
        // plain pointers to them, so both are declared before the Window and outlive it.
        QtShell shell;
        QtVolumes volumes;
        Services services = env.services();
        services.shell = &shell;
        services.volumes = &volumes;
        const QString mainProgram = uniqueName();
        // Lies in the program folder like the real main program. The unique name matters because
        // the shell is the real one here and ends processes by name.
        StandIn main(env.folder().path(), mainProgram);
        QVERIFY(main.running());

        Window w(services, mainProgram);
        QVERIFY(w.waitEnded());
        const QString marker = env.path("updated.txt");
        if (package == "signed") {
            QVERIFY2(env.dialogs.shown().isEmpty(), qPrintable(env.dialogs.last()));
            // The package writes this file next to itself when it runs, which proves that it was
            // really executed. It runs as a process of its own, so the file may appear only after
            // ended.
            QVERIFY(QTest::qWaitFor([&] { return QFile::exists(marker); }, 10000));
            QVERIFY(!main.running());
            QCOMPARE(readFile(env.path("ruvoup.exe")), kProgram);
        } else {
            QCOMPARE(env.dialogs.shown().size(), 1);
            QCOMPARE(env.dialogs.shown().first().title, QString("Download Error"));
            // Gives a package started by mistake, or a main program asked to end by mistake, time
            // to show before the checks that nothing happened.
            QTest::qWait(300);
            QVERIFY(main.running());
            QVERIFY(!QFile::exists(marker));
            QVERIFY(!QFile::exists(env.path("ruvoup.exe")));
        }
        QVERIFY(!QFile::exists(FileDownloader::partialPath(env.path("ruvoup.exe"))));
    }

    // What lies around the signature check: the package that runs is the one
    // verified, only a newer release installs, nothing is written through a
    // planted link, whatever can keep the package from running is found while
    // the main program still runs, and once that is asked to end the package
    // runs.
    void attacksAroundTheCheck_data()
    {
        QTest::addColumn<QString>("attack");
        QTest::addColumn<QString>("box");   // "" for none: the package starts
        QTest::addColumn<bool>("endsMain"); // the main program was asked to end
        const QString notNewer = update::refusal(PackageCheck::NotNewer);
        QTest::newRow("link at the partial name to a file outside") << "part-link"
                                                                    << "" << true;
        QTest::newRow("FIFO at the partial name") << "part-fifo"
                                                  << "" << true;
        QTest::newRow("folder at the final name") << "final-folder"
                                                  << "Cannot write file to disk." << false;
        QTest::newRow("partial file replaced during the download")
            << "part-replaced" << update::kPackageChanged << false;
        QTest::newRow("file swapped after verification") << "swapped" << update::kPackageChanged << true;
        QTest::newRow("file rewritten after verification") << "rewritten" << update::kPackageChanged << true;
        QTest::newRow("file made a link after verification") << "relinked" << update::kPackageChanged << true;
        QTest::newRow("older signed package replayed") << "older" << notNewer << false;
        QTest::newRow("the installed release again") << "equal" << notNewer << false;
        QTest::newRow("window closed while the program ends") << "close"
                                                              << "" << true;
        QTest::newRow("a program of this machine") << "elf"
                                                   << "" << true;
        QTest::newRow("a program of another machine") << "elf-other" << update::kNotAProgram << false;
        QTest::newRow("neither a program nor a script") << "text" << update::kNotAProgram << false;
        QTest::newRow("script whose interpreter does not exist")
            << "no-interpreter" << update::kNotAProgram << false;
        QTest::newRow("script whose interpreter cannot be run")
            << "interpreter-not-executable" << update::kNotAProgram << false;
    }

    void attacksAroundTheCheck()
    {
        QFETCH(QString, attack);
        QFETCH(QString, box);
        QFETCH(bool, endsMain);
        const SigningKeys signer = newSigningKeys();
        PackageVersion version = nextRelease();
        if (attack == "older")
            version = {version.majorNumber, version.minorNumber - 1, 99};
        if (attack == "equal")
            version = update::installedVersion();
        QByteArray program = kProgram;
        if (attack.startsWith("elf"))
            program = readFile("/bin/true");
        if (attack == "elf-other")
            program[18] = static_cast<char>(program[18] ^ 0x40); // e_machine
        if (attack == "text")
            program = "echo updated\n";
        if (attack == "no-interpreter")
            program = "#!/nonexistent/sh\necho updated\n";
        if (attack == "interpreter-not-executable")
            program = "#! /etc/passwd -x\necho updated\n";
        LoopbackHttpServer server;
        QVERIFY(server.listen());
        server.setAnswer({.body = signedPackage(program, signer.secretKey, version)});
        TestEnvironment env;
        env.programStore.values.insert("VendorWebHost", server.host());
        env.programStore.values.insert("UpdateSignerKey", QString(signer.publicKey.toHex()));
        env.shell.running.insert("main.exe", 1);

        QTemporaryDir outside;
        const QString target = outside.filePath("target");
        QVERIFY(writeFile(target, "someone else's file"));
        const QString package = env.path("ruvoup.exe");
        const QString partial = FileDownloader::partialPath(package);
        if (attack == "part-link")
            QVERIFY(QFile::link(target, partial));
        if (attack == "part-fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(partial).constData(), 0666), 0);
        if (attack == "final-folder")
            QVERIFY(QDir().mkdir(package));

        const QByteArray intruder = "#!/bin/sh\necho not verified\n";
        const auto putInPlace = [&intruder](const QString& name) {
            return writeFile(name + ".new", intruder) &&
                   ::rename(QFile::encodeName(name + ".new").constData(),
                            QFile::encodeName(name).constData()) == 0;
        };
        Window w(env.services(), "main.exe");
        int endedWhenClosed = -1;
        // While the body is written, the downloader writes on into the file it
        // made, whatever now has its name.
        connect(&w.form.fileDownloader(), &FileDownloader::DownloadProgress, this, [&] {
            if (attack == "part-replaced" && !QFileInfo(partial).isSymLink())
                QVERIFY(putInPlace(partial));
        });
        // Runs once the package is verified and the main program is asked to end.
        connect(&w.form.fileDownloader(), &FileDownloader::DowloadComplete, this, [&] {
            if (attack == "swapped")
                QVERIFY(putInPlace(package));
            if (attack == "rewritten") {
                QFile f(package);
                QVERIFY(f.open(QIODevice::ReadWrite));
                f.seek(10);
                f.write("x");
            }
            if (attack == "relinked") {
                QVERIFY(writeFile(target, intruder));
                QVERIFY(QFile::remove(package) && QFile::link(target, package));
            }
            if (attack == "close") {
                w.form.close();
                endedWhenClosed = w.ended.count();
            }
        });
        QVERIFY(w.waitEnded());
        QCOMPARE(w.ended.count(), 1);

        if (box.isEmpty()) {
            QVERIFY2(env.dialogs.shown().isEmpty(), qPrintable(env.dialogs.last()));
            QCOMPARE(env.shell.started.size(), 1);
            QCOMPARE(env.shell.started.first().program, package);
            QCOMPARE(readFile(package), program);
            QVERIFY(!QFileInfo(package).isSymLink());
        } else {
            QCOMPARE(env.dialogs.shown().size(), 1);
            QCOMPARE(env.dialogs.shown().first().title, QString("Download Error"));
            QVERIFY2(env.dialogs.shown().first().text.startsWith(box), qPrintable(env.dialogs.last()));
            QVERIFY(env.shell.started.isEmpty());
        }
        QCOMPARE(env.shell.ended.isEmpty(), !endsMain);
        if (attack == "close")
            QCOMPARE(endedWhenClosed, 0); // the close was not taken while the program ended
        if (!endsMain && attack != "part-replaced")
            QVERIFY(!QFileInfo(package).isFile()); // nothing is left that was not started
        QVERIFY(!QFileInfo::exists(partial) && !QFileInfo(partial).isSymLink());
        if (attack != "relinked")
            QCOMPARE(readFile(target), QByteArray("someone else's file"));
    }

    // A lock that no running updater can have left is taken over; a lock held
    // by a running one is left alone; one that cannot be made is said.
    void updateLock_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<int>("outcome");
        const int taken = int(UpdateLock::Outcome::Taken);
        QTest::newRow("nothing") << "" << taken;
        QTest::newRow("garbage") << "garbage" << taken;
        QTest::newRow("empty file") << "empty" << taken;
        // Differs from the row before only in its age: a fresh empty file may belong to an updater
        // that is just writing its lock.
        QTest::newRow("empty file being written") << "empty-now" << int(UpdateLock::Outcome::HeldByAnother);
        QTest::newRow("empty folder") << "folder" << taken;
        QTest::newRow("FIFO") << "fifo" << taken;
        QTest::newRow("link to a file outside") << "link" << taken;
        QTest::newRow("lock of an updater that is gone") << "gone" << taken;
        QTest::newRow("held by a running updater") << "held" << int(UpdateLock::Outcome::HeldByAnother);
        // An empty folder can be cleared away, but one with content would mean deleting somebody's
        // files, so the lock is refused.
        QTest::newRow("folder with files in it") << "full-folder" << int(UpdateLock::Outcome::Refused);
    }

    void updateLock()
    {
        QFETCH(QString, left);
        QFETCH(int, outcome);
        QTemporaryDir folder;
        QTemporaryDir outside;
        const QString path = folder.filePath("rv1.lock");
        const QString target = outside.filePath("target");
        QVERIFY(writeFile(target, "someone else's file"));
        if (left == "garbage")
            QVERIFY(writeFile(path, "\x01\x02 not a lock"));
        if (left == "empty" || left == "empty-now")
            QVERIFY(writeFile(path, ""));
        // The file of empty-now is left out on purpose and keeps its fresh time, which is all that
        // sets it apart from empty.
        if (left == "garbage" || left == "empty")
            QVERIFY(leftLongAgo(path));
        if (left == "folder" || left == "full-folder")
            QVERIFY(QDir().mkdir(path));
        if (left == "full-folder")
            QVERIFY(writeFile(path + "/inside", "x"));
        if (left == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0666), 0);
        if (left == "link")
            QVERIFY(QFile::link(target, path));
        // QLockFile keeps the process id, program name and host name on separate lines. The id
        // lies above the highest one Linux gives out, 4194304, so no process can have it, and the
        // host name has to be this machine's for the id to be looked up here.
        if (left == "gone")
            QVERIFY(writeFile(path, "999999999\nrv1.exe\n" + QSysInfo::machineHostName().toUtf8() + "\n"));
        // Creating the object takes no lock yet. Only the held row locks it, and the holder is
        // then this test process, which is certainly running.
        QLockFile other(path);
        if (left == "held")
            QVERIFY(other.tryLock(0));

        UpdateLock lock(path);
        QCOMPARE(int(lock.take()), outcome);
        // The text of refusal() is filled exactly when the outcome is Refused; a lock held by
        // another updater leaves it empty.
        QCOMPARE(lock.refusal().isEmpty(), outcome != int(UpdateLock::Outcome::Refused));
        if (outcome == int(UpdateLock::Outcome::Refused))
            QVERIFY2(lock.refusal().contains("rv1.lock"), qPrintable(lock.refusal()));
        if (outcome == int(UpdateLock::Outcome::Taken)) {
            const QFileInfo taken(path);
            QVERIFY(taken.isFile() && !taken.isSymLink());
            // An attempt that does not wait has to fail, which shows that the path now holds a
            // lock QLockFile recognises and whose owner is alive.
            QLockFile second(path);
            QVERIFY(!second.tryLock(0)); // it is a real lock now
        }
        // In the link row this shows that the link was replaced and not followed.
        QCOMPARE(readFile(target), QByteArray("someone else's file"));
    }

    void secondUpdaterEndsAtOnce()
    {
#ifndef UPDATER_PATH
        QSKIP("rv1.exe was not built");
#else
        // A copy in a folder of its own: that folder is its program folder.
        // With no signer configured the first one waits at its error box.
        QTemporaryDir folder;
        QProcess first;
        QVERIFY(startUpdaterIn(folder, first));
        // The second updater may start only once the lock exists; otherwise the two would race for
        // it and either could win.
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(folder.filePath("rv1.lock")); }, 10000));
        QProcess second;
        // Starts the same copy, so both have one program folder and with it one lock.
        second.start(folder.filePath("rv1.exe"), {"0"});
        QVERIFY(second.waitForFinished(5000));
        // Finding another updater at work counts as a normal end and not as an error.
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);
        // It waits at its box and would not end by itself, and it has to be gone before the
        // temporary folder is removed.
        first.kill();
        first.waitForFinished(5000);
#endif
    }

    void lockLeftAsGarbageDoesNotStopTheUpdater()
    {
#ifndef UPDATER_PATH
        QSKIP("rv1.exe was not built");
#else
        // With no signer configured it waits at its error box: still running.
        QTemporaryDir folder;
        QVERIFY(writeFile(folder.filePath("rv1.lock"), ""));
        // Without the older time the empty file would count as a lock just being written, and the
        // updater would give way to it.
        QVERIFY(leftLongAgo(folder.filePath("rv1.lock")));
        QProcess updater;
        QVERIFY(startUpdaterIn(folder, updater));
        // Running out of time is the success here: an updater stopped by the lock would have ended
        // within the 1.5 seconds.
        QVERIFY(!updater.waitForFinished(1500));
        QVERIFY(QFileInfo(folder.filePath("rv1.lock")).size() > 0); // its own lock now
        updater.kill();
        updater.waitForFinished(5000);
#endif
    }

    // Front-desk PCs often give each operator an account: a lock that another
    // user's updater left behind is judged as any other, as far as the
    // folder's permissions allow.
    void lockOfAnotherUser_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("outcome"); // "taken", "silent" (ends at once) or "box"
        QTest::newRow("its updater is gone") << "gone"
                                             << "taken";
        QTest::newRow("a day old, from another host") << "old"
                                                      << "taken";
        QTest::newRow("its updater still runs") << "live"
                                                << "silent";
        QTest::newRow("gone, in a folder that keeps it") << "sticky"
                                                         << "box";
    }

    void lockOfAnotherUser()
    {
#ifndef UPDATER_PATH
        QSKIP("rv1.exe was not built");
#else
        QFETCH(QString, left);
        QFETCH(QString, outcome);
        if (::geteuid() != 0)
            QSKIP("the updater can be run as another user only by root");
        constexpr uid_t kOtherUser = 65534;
        // The lock is root's, 0644, in a folder anyone may write to (the
        // sticky bit keeps each user's files their own).
        QTemporaryDir folder;
        QVERIFY(QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7777)));
        if (left == "sticky")
            QCOMPARE(::chmod(QFile::encodeName(folder.path()).constData(), 01777), 0);
        const QString path = folder.filePath("rv1.lock");
        QLockFile live(path);
        if (left == "live") {
            QVERIFY(live.tryLock(0));
        } else {
            const QByteArray host = left == "old" ? "elsewhere" : QSysInfo::machineHostName().toUtf8();
            QVERIFY(writeFile(path, "999999999\nrv1.exe\n" + host + "\n"));
            QFile lock(path);
            QVERIFY(lock.open(QIODevice::ReadWrite) &&
                    lock.setFileTime(QDateTime::currentDateTime().addDays(-2),
                                     QFileDevice::FileModificationTime));
        }
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0644), 0);
        const QByteArray before = readFile(path);

        QVERIFY(QFile::copy(UPDATER_PATH, folder.filePath("rv1.exe")));
        QProcess updater;
        updater.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0)
                ::_exit(126);
        });
        QVERIFY(startUpdaterIn(folder, updater));
        const auto stop = qScopeGuard([&updater] {
            updater.kill();
            updater.waitForFinished(5000);
        });
        if (outcome == "silent") {
            QVERIFY(updater.waitForFinished(5000));
            QCOMPARE(updater.exitCode(), 0);
            QCOMPARE(readFile(path), before);
            return;
        }
        // Either way it waits at a box: its refusal, or, with its lock taken,
        // the one that says no signer is configured.
        QVERIFY(!updater.waitForFinished(1500));
        if (outcome == "taken") {
            QVERIFY(QTest::qWaitFor([&] { return QFileInfo(path).ownerId() == kOtherUser; }, 5000));
            QVERIFY(readFile(path) != before);
        } else {
            QCOMPARE(QFileInfo(path).ownerId(), uint(0));
            QCOMPARE(readFile(path), before);
        }
#endif
    }

    void screenshot()
    {
        const QByteArray folder = qgetenv("STAYVEX_SCREENSHOT_DIR");
        // Writes a picture for people to look at, so it runs only when a folder has been named.
        if (folder.isEmpty())
            QSKIP("set STAYVEX_SCREENSHOT_DIR to write the updater's picture");
        LoopbackHttpServer server;
        QVERIFY(server.listen());
        // The server accepts the request and never answers, so no error box or end of the update
        // comes before the picture is taken.
        server.setAnswer({.silent = true});
        TestEnvironment env;
        env.programStore.values.insert("VendorWebHost", server.host());
        env.programStore.values.insert("UpdateSignerKey", QString(newSigningKeys().publicKey.toHex()));
        Window w(env.services());
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        // Sends the downloader's own signal by hand, so the bar stands at 57 percent without any
        // byte being transferred. The wait after it leaves time for painting.
        emit w.form.fileDownloader().DownloadProgress("57");
        QTest::qWait(300);
        QVERIFY(w.form.grab().save(QString::fromLocal8Bit(folder) + "/UpdaterForm1.png"));
    }
};

QTEST_MAIN(TestUpdater)
#include "test_updater.moc"

// The road from download to start: a completed download ends the main
// program and starts the package, the ending of every process of the main
// program's name, the substitute portal serving the package, the whole road
// against it with a signed package, a stand-in for the main program and the
// real process service, and the attacks around the signature check.

#include "UpdaterFixture.h"
#include "core/PackageSignature.h"
#include "platform/QtShell.h"
#include "support/LoopbackHttpServer.h"
#include "support/PortalSim.h"
#include "support/TestEnvironment.h"
#include "updater/FileDownloader.h"
#include "updater/InstalledVersion.h"
#include "updater/ProgramEnder.h"
#include "updater/UpdateTexts.h"

#include <QBuffer>
#include <QProcess>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QUuid>
#include <QtTest>

#include <optional>

#include <sys/stat.h>

using namespace stayvex;
using stayvex::test::LoopbackHttpServer;
using stayvex::test::readFile;
using stayvex::test::TestEnvironment;
using stayvex::test::Window;
using stayvex::test::writeFile;

namespace {

// The script writes updated.txt into its own folder, found through $0, so the file's existence
// proves that the package really ran. Tests that use the recording shell from TestEnvironment only
// compare these bytes.
const QByteArray kProgram = "#!/bin/sh\necho updated > \"$(dirname \"$0\")/updated.txt\"\n";

QString uniqueName()
{
    return "standin-" + QUuid::createUuid().toString(QUuid::Id128).left(12) + ".exe";
}

// A process that stands in for the main program: a copy of sleep under a
// name no other process has. One that refuses to be asked ignores SIGTERM.
class StandIn
{
public:
    // The executable is copied because the process has to carry the given name, which comes from
    // the file it runs. When the constructor returns, running() has normally turned true, or five
    // seconds have passed.
    StandIn(const QString& folder, const QString& name, bool refusesToEnd = false)
        : m_path(QDir(folder).filePath(name))
    {
        QFile::copy("/bin/sleep", m_path);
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

// The smallest step up from the installed release: if 1.4.2 were installed, this would give 1.4.3.
// It is computed, so the tests keep working when the installed version moves on.
PackageVersion nextRelease()
{
    PackageVersion next = update::installedVersion();
    ++next.revision;
    return next;
}

// Builds the three-part text that the signing tool takes after --version, such as 1.4.3.
QString versionText(const PackageVersion& v)
{
    return QString("%1.%2.%3").arg(v.majorNumber).arg(v.minorNumber).arg(v.revision);
}

// Signs in memory through two buffers, giving a body a test server can send as it is. The default
// version is worked out at each call and counts as newer than the installed one, so a test about
// something else is not stopped by the version check.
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

// Runs sign-package; its standard output, trimmed, or nothing when it failed.
std::optional<QByteArray> signTool(const QStringList& arguments)
{
#ifdef SIGN_PACKAGE_PATH
    QProcess tool;
    tool.start(SIGN_PACKAGE_PATH, arguments);
    // waitForFinished() is false both on a timeout and when the tool could not be started. The
    // exit code means something only after a normal exit, so the exit status is asked first.
    if (!tool.waitForFinished(10000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return std::nullopt;
    return tool.readAllStandardOutput().trimmed();
#else
    // Without a path to the tool every call yields nothing. The whole-road test then stops at its
    // first key comparison, where an empty key has size 0 and not 64.
    Q_UNUSED(arguments);
    return std::nullopt;
#endif
}

} // namespace

// Qt Test runs each private slot as a test, once per row that the slot of the same name ending in
// _data sets up. The class has no fields: every run builds its own server, environment and window.
class TestUpdaterDownloadToStart : public QObject
{
    Q_OBJECT

private slots:
    void completionEndsTheMainProgramThenStartsThePackage_data()
    {
        QTest::addColumn<bool>("refusesToEnd");
        QTest::newRow("ends when asked") << false;
        QTest::newRow("ended without asking") << true;
    }

    // Runs the window against a local server and a shell that records calls, so the steps can be
    // checked without ending or starting real processes.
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
        // Two processes of the name are running, yet one entry is expected in the list of ended
        // names below, because ending is requested by name and not per process.
        env.shell.running.insert("main.exe", 2);
        env.shell.processesRefuseToEnd = refusesToEnd;
        Window w(env.services(), "main.exe");
        QVERIFY(w.waitEnded());

        QVERIFY2(env.dialogs.shown().isEmpty(), qPrintable(env.dialogs.last()));
        QCOMPARE(server.requests.size(), 1);
        QCOMPARE(env.shell.ended, QStringList{"main.exe"});
        // Force is the second step: the name appears among the killed only in the row where the
        // processes refuse to end, and among the ended in both rows.
        QCOMPARE(env.shell.killed, refusesToEnd ? QStringList{"main.exe"} : QStringList());
        QCOMPARE(env.shell.started.size(), 1);
        QCOMPARE(env.shell.started.first().program, env.path("ruvoup.exe"));
        QVERIFY(env.shell.started.first().arguments.isEmpty());
        QCOMPARE(readFile(env.path("ruvoup.exe")), kProgram); // the signature is cut off
        QVERIFY(QFileInfo(env.path("ruvoup.exe")).isExecutable());
        QCOMPARE(w.get<QProgressBar>("ProgressBar")->value(), 100);
    }

    void enderAsksThenEndsEveryProcessOfTheName()
    {
        QTemporaryDir one;
        QTemporaryDir two;
        const QString name = uniqueName();
        StandIn polite(one.path(), name);
        // The second folder is needed because two copies with one name cannot lie in the same
        // folder.
        StandIn stubborn(two.path(), name, true); // same name, ignores being asked
        StandIn other(one.path(), uniqueName());
        QVERIFY(polite.running() && stubborn.running() && other.running());

        QtShell shell;
        ProgramEnder ender(shell, nullptr, 300, 2000);
        // The spy is connected before end() is called so that no emission is missed. wait() then
        // runs the event loop, in which the ender can work.
        QSignalSpy done(&ender, &ProgramEnder::done);
        ender.end(name);
        QVERIFY(done.wait(10000));
        QCOMPARE(done.first().first().toBool(), true);
        QVERIFY(!polite.running());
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
        // The word "none" in the range column is not a range: it makes the test start the portal
        // without a package folder and send no Range header.
        QTest::newRow("no package served") << QByteArray("none") << QByteArray("404") << QByteArray();
    }

    void portalServesThePackageByLengthAndRange()
    {
        QFETCH(QByteArray, range);
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, content);
        QTemporaryDir served;
        // Every byte is the same, so comparing the content shows only how much was sent. Where a
        // part begins is checked through Content-Range.
        QVERIFY(writeFile(QDir(served.path()).filePath("ruvoup.exe"), QByteArray(3000, 'k')));
        test::PortalSim portal;
        QVERIFY2(portal.start(range == "none" ? QStringList() : QStringList{"--packages", served.path()}),
                 qPrintable(portal.error()));

        // A plain socket shows the status line and headers exactly as the portal sends them, with
        // no client library following, decoding or merging anything.
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(portal.port()));
        QVERIFY(socket.waitForConnected(5000));
        // Connection: close asks the portal to hang up after its answer, which is what ends the
        // read loop. The blank line that closes the request is added after the optional Range
        // header.
        QByteArray request = "GET /autoupvane/ruvoup.exe HTTP/1.1\r\nHost: " + portal.host().toLatin1() +
                             "\r\nAccept-Encoding: identity\r\nConnection: close\r\n";
        if (range.startsWith("bytes"))
            request += "Range: " + range + "\r\n";
        socket.write(request + "\r\n");
        QByteArray answer;
        // Ends when the portal closes the connection or after five seconds without data. The read
        // after the loop collects bytes that arrived together with the close.
        while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(5000))
            answer += socket.readAll();
        answer += socket.readAll();

        const qsizetype end = answer.indexOf("\r\n\r\n");
        QVERIFY(end > 0);
        // The two extra bytes keep the line break of the last header, so a search for a header
        // followed by "\r\n" also matches when that header comes last.
        const QByteArray header = answer.left(end + 2);
        // "HTTP/1.1 " takes nine characters, so the three-digit status starts at index 9.
        QCOMPARE(header.mid(9, 3), status);
        if (status == "404")
            return;
        QCOMPARE(answer.mid(end + 4), content);
        QVERIFY2(header.contains("Content-Length: " + QByteArray::number(content.size()) + "\r\n"),
                 header.constData());
        // The start follows from the length: for "bytes=1000-" the content has 2000 bytes, 3000 -
        // 2000 = 1000, and the header must read "bytes 1000-2999/3000". For "bytes=0-" the start
        // is 0.
        if (status == "206")
            QVERIFY(header.contains("Content-Range: bytes " + QByteArray::number(3000 - content.size()) +
                                    "-2999/3000"));
    }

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
        const QByteArray publicKey = signTool({"--new-key", secret}).value_or("");
        // Also shows that the tool works at all. The checks with !signTool() below would pass just
        // as well if it could not be started.
        QCOMPARE(publicKey.size(), 64);
        QVERIFY(signTool({"--new-key", otherSecret}));
        QVERIFY(!signTool({"--new-key", otherSecret})); // a key is never overwritten
        QCOMPARE(signTool({"--key", secret, "--public"}), publicKey);
        QVERIFY(writeFile(keys.filePath("program"), kProgram));
        const QString out = QDir(served.path()).filePath("ruvoup.exe");
        QVERIFY(!signTool({"--key", secret, "--sign", keys.filePath("program"), "--out", out})); // no version
        // Two parts are not enough: the tool must refuse "4.7" as it refuses a missing version.
        QVERIFY(!signTool(
            {"--key", secret, "--sign", keys.filePath("program"), "--version", "4.7", "--out", out}));
        const PackageVersion version = package == "older" ? update::installedVersion() : nextRelease();
        QVERIFY(signTool({"--key", package == "other" ? otherSecret : secret, "--sign",
                          keys.filePath("program"), "--version", versionText(version), "--out", out}));
        if (package == "changed") {
            QByteArray bytes = readFile(out);
            // XOR with 0x20 flips one bit, so the byte is certain to differ while the file keeps
            // its length. The change comes after signing, so the signature no longer fits.
            bytes[12] = static_cast<char>(bytes[12] ^ 0x20);
            QVERIFY(writeFile(out, bytes));
        }

        test::PortalSim portal;
        QVERIFY2(portal.start({"--packages", served.path()}), qPrintable(portal.error()));
        TestEnvironment env;
        env.programStore.values.insert("VendorWebHost", portal.host());
        if (package != "none")
            env.programStore.values.insert("UpdateSignerKey", QString(publicKey));
        QtShell shell;
        QtVolumes volumes;
        Services services = env.services();
        // The real services replace those of the test environment. Services holds plain pointers,
        // so shell and volumes are declared before the window and outlive it.
        services.shell = &shell;
        services.volumes = &volumes;
        const QString mainProgram = uniqueName();
        StandIn main(env.folder().path(), mainProgram);
        QVERIFY(main.running());

        Window w(services, mainProgram);
        QVERIFY(w.waitEnded());
        const QString marker = env.path("updated.txt");
        if (package == "signed") {
            QVERIFY2(env.dialogs.shown().isEmpty(), qPrintable(env.dialogs.last()));
            // The script runs as a process of its own and may still be at work when the window has
            // ended, so its marker is waited for.
            QVERIFY(QTest::qWaitFor([&] { return QFile::exists(marker); }, 10000));
            QVERIFY(!main.running());
            QCOMPARE(readFile(env.path("ruvoup.exe")), kProgram);
        } else {
            QCOMPARE(env.dialogs.shown().size(), 1);
            QCOMPARE(env.dialogs.shown().first().title, QString("Download Error"));
            // Gives a process ended or started by mistake a moment to show itself before the
            // checks that nothing happened.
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
        // Found before the main program is asked to end, unlike the three rows after it, which
        // change the file once it is verified. Those end the main program but still must not start
        // the package.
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

    // Each row prepares the package, puts something in the way or changes files from a signal
    // handler, then compares three outcomes: the message box, whether the package started and
    // whether the main program was asked to end.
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
        // Every change to the program above comes before signing, so the signature fits and a
        // refusal in those rows comes from the version or program check.
        server.setAnswer({.body = signedPackage(program, signer.secretKey, version)});
        TestEnvironment env;
        env.programStore.values.insert("VendorWebHost", server.host());
        env.programStore.values.insert("UpdateSignerKey", QString(signer.publicKey.toHex()));
        env.shell.running.insert("main.exe", 1);

        QTemporaryDir outside;
        const QString target = outside.filePath("target");
        // This file lies outside the program's folder. Its content is compared at the end to show
        // that nothing was written through a link.
        QVERIFY(writeFile(target, "someone else's file"));
        const QString package = env.path("ruvoup.exe");
        const QString partial = FileDownloader::partialPath(package);
        if (attack == "part-link")
            QVERIFY(QFile::link(target, partial));
        // Opening a FIFO for writing normally blocks until a reader opens it, so a downloader that
        // simply opened the name could hang here.
        if (attack == "part-fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(partial).constData(), 0666), 0);
        if (attack == "final-folder")
            QVERIFY(QDir().mkdir(package));

        const QByteArray intruder = "#!/bin/sh\necho not verified\n";
        // Writes the new file beside the old one and renames it over the name. The name then leads
        // to a different file, while a handle already open still refers to the old one, which
        // overwriting in place would not achieve.
        const auto putInPlace = [&intruder](const QString& name) {
            return writeFile(name + ".new", intruder) &&
                   ::rename(QFile::encodeName(name + ".new").constData(),
                            QFile::encodeName(name).constData()) == 0;
        };
        Window w(env.services(), "main.exe");
        // Starts at -1 so that the final comparison with 0 also proves that the handler ran and
        // closed the window.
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
                // Opened for reading and writing, the file is not truncated and stays the same
                // file with the same size. Only byte 10 changes, turning "echo" into "xcho", so
                // looking at size or identity alone would not reveal it.
                QFile f(package);
                QVERIFY(f.open(QIODevice::ReadWrite));
                f.seek(10);
                f.write("x");
            }
            if (attack == "relinked") {
                // The target gets the other script on purpose, which is why the check of its old
                // content at the end leaves this row out.
                QVERIFY(writeFile(target, intruder));
                QVERIFY(QFile::remove(package) && QFile::link(target, package));
            }
            if (attack == "close") {
                w.form.close();
                endedWhenClosed = w.ended.count();
            }
        });
        QVERIFY(w.waitEnded());
        // Asking to close during the wait must not lead to a second end signal, so the count is
        // exact.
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
            // Compares only the beginning, so the box may add further text after the expected
            // message.
            QVERIFY2(env.dialogs.shown().first().text.startsWith(box), qPrintable(env.dialogs.last()));
            QVERIFY(env.shell.started.isEmpty());
        }
        QCOMPARE(env.shell.ended.isEmpty(), !endsMain);
        if (attack == "close")
            QCOMPARE(endedWhenClosed, 0); // the close was not taken while the program ended
        // isFile() is false for a folder, so the row with a folder at the final name passes
        // although that folder is still there.
        if (!endsMain && attack != "part-replaced")
            QVERIFY(!QFileInfo(package).isFile()); // nothing is left that was not started
        // exists() follows links and is false for a dangling one, so isSymLink() is asked as well
        // to be sure that the name itself is gone.
        QVERIFY(!QFileInfo::exists(partial) && !QFileInfo(partial).isSymLink());
        if (attack != "relinked")
            QCOMPARE(readFile(target), QByteArray("someone else's file"));
    }
};

// Supplies main() with the application object and event loop that the window, timers and signals
// need. The moc file is included below because the Q_OBJECT class is defined in a source file and
// not in a header.
QTEST_MAIN(TestUpdaterDownloadToStart)
#include "test_updater_download_to_start.moc"

// The file downloader against a loopback server that answers as each case
// tells it: statuses, missing and wrong lengths, bodies cut short or too
// long, no answer at all, a closed port, too little space and cancelling.

#include "fakes/FakeVolumes.h"
#include "support/LoopbackHttpServer.h"
#include "updater/DownloadTexts.h"
#include "updater/FileDownloader.h"
#include "updater/PartialFile.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace stayvex;
using stayvex::test::LoopbackHttpServer;

namespace {

// The text differs from what body() produces, so a destination that was kept cannot be mistaken
// for one that was downloaded.
const QByteArray kOldFile = "an older package that a failed download must leave alone";

// The letters repeat every 26 bytes, which does not divide the chunk size of 1024: the second
// chunk starts at 1024 % 26 = 10, the letter k. A chunk lost, doubled or swapped therefore shows
// when the bytes are compared.
QByteArray body(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

// Only the blank line that ends the head is added here, so each header passed in must bring its
// own CR LF. Empty headers give a status line followed directly by the blank line.
QByteArray reply(const QByteArray& statusLine, const QByteArray& headers, const QByteArray& content)
{
    return statusLine + "\r\n" + headers + "\r\n" + content;
}

QByteArray ok(const QByteArray& content, const QByteArray& status = "HTTP/1.1 200 OK")
{
    return reply(status, "Content-Length: " + QByteArray::number(content.size()) + "\r\n", content);
}

// What one download raised, in order, and how it ended.
struct Outcome
{
    QStringList log; // "events:..", "progress:..", "error:..", "complete"
    bool finished = false;
    bool result = false;

    // Picks the progress values out of the log in the order raised; "progress:" is 9 characters
    // long, so mid(9) leaves just the number.
    QStringList progress() const
    {
        QStringList values;
        for (const QString& line : log)
            if (line.startsWith("progress:"))
                values << line.mid(9);
        return values;
    }
    QStringList errors() const { return log.filter(QRegularExpression("^error:")); }
};

// Joins a loopback server, a temporary folder and a downloader, and writes the downloader's
// signals into one log, so that a test can check their order across kinds. Call start() before
// run(): it makes the server listen and puts the old file in place.
class Fixture
{
public:
    Fixture() : downloader(volumes)
    {
        QObject::connect(&downloader, &FileDownloader::DownloadEvents,
                         [this](const QString& t) { outcome.log << "events:" + t; });
        QObject::connect(&downloader, &FileDownloader::DownloadProgress, [this](const QString& t) {
            outcome.log << "progress:" + t;
            if (onProgress)
                onProgress();
        });
        QObject::connect(&downloader, &FileDownloader::DownloadErrors,
                         [this](const QString& t) { outcome.log << "error:" + t; });
        QObject::connect(&downloader, &FileDownloader::DowloadComplete,
                         [this] { outcome.log << "complete"; });
        // The end is kept in flags and not in the log, so the last log entry remains "complete" or
        // the error, as the tests expect.
        QObject::connect(&downloader, &FileDownloader::finished, [this](bool completed) {
            outcome.finished = true;
            outcome.result = completed;
        });
    }

    // Puts the old file at the destination, so that a failed download can be checked to have left
    // it untouched. A short write counts as a failed start.
    bool start()
    {
        if (!server.listen())
            return false;
        QFile old(destination());
        return old.open(QIODevice::WriteOnly) && old.write(kOldFile) == kOldFile.size();
    }

    QString url() const { return server.url("/autoupvane/ruvoup.exe"); }
    QString destination() const { return dir.filePath("ruvoup.exe"); }
    QByteArray destinationBytes() const
    {
        QFile f(destination());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool partialLeft() const { return QFile::exists(FileDownloader::partialPath(destination())); }

    // The outcome is cleared before the call, so signals raised during DownloadFile itself are
    // kept. The wait runs the event loop for up to 20 seconds; running out of time only adds a log
    // line, and finished stays false.
    Outcome run(const QString& address)
    {
        outcome = {};
        downloader.DownloadFile(address, destination());
        if (!QTest::qWaitFor([this] { return outcome.finished; }, 20000))
            outcome.log << "timed out";
        return outcome;
    }
    Outcome run() { return run(url()); }

    LoopbackHttpServer server;
    // Declared before the downloader, which is constructed with it, so it exists first and is
    // destroyed later.
    test::FakeVolumes volumes;
    QTemporaryDir dir;
    FileDownloader downloader;
    Outcome outcome;
    // Lets a test act in the middle of a download, on each progress signal. It may stay empty,
    // which the handler checks before calling.
    std::function<void()> onProgress;
};

} // namespace

class TestFileDownloader : public QObject
{
    Q_OBJECT

private slots:
    void answers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("error");   // "%URL%" stands for the address asked for
        QTest::addColumn<QByteArray>("kept"); // what the destination holds afterwards

        // The unexpected status line and one more CR follow this text, or "<nothing>" where no
        // status line could be read.
        const QString server = "The server returned the following response:\r\r";
        const QByteArray b3000 = body(3000);
        QTest::newRow("200") << ok(b3000) << "" << b3000;
        // A 206 is taken as the whole file only when its range says so: bytes 0-2999 of 3000 leave
        // nothing out.
        QTest::newRow("206") << reply("HTTP/1.1 206 Partial Content",
                                      "Content-Range: bytes 0-2999/3000\r\nContent-Length: 3000\r\n", b3000)
                             << "" << b3000;
        // The body agrees with its own Content-Length of 1000, yet the range covers only the first
        // 1000 of 3000 bytes, so the length alone must not decide.
        QTest::newRow("206 for part of the file")
            << reply("HTTP/1.1 206 Partial Content",
                     "Content-Range: bytes 0-999/3000\r\nContent-Length: 1000\r\n", body(1000))
            << server + "HTTP/1.1 206 Partial Content\r" << kOldFile;
        // All 3000 announced bytes arrive, but they start at byte 1 of 3001, so the first byte of
        // the file would be missing.
        QTest::newRow("206 from a later byte")
            << reply("HTTP/1.1 206 Partial Content",
                     "Content-Range: bytes 1-3000/3001\r\nContent-Length: 3000\r\n", b3000)
            << server + "HTTP/1.1 206 Partial Content\r" << kOldFile;
        QTest::newRow("206 without its range")
            << reply("HTTP/1.1 206 Partial Content", "Content-Length: 3000\r\n", b3000)
            << server + "HTTP/1.1 206 Partial Content\r" << kOldFile;
        // 2048 is two full chunks of 1024, so no shorter chunk marks the end of the body.
        QTest::newRow("exact multiple of 1024") << ok(body(2048)) << "" << body(2048);
        QTest::newRow("length in odd case and blanks")
            << reply("HTTP/1.1 200 OK", "content-length:   10  \r\n", body(10)) << "" << body(10);
        QTest::newRow("204") << reply("HTTP/1.1 204 No Content", "", "") << "Nothing to download!"
                             << kOldFile;
        QTest::newRow("401") << reply("HTTP/1.1 401 Unauthorized", "Content-Length: 5\r\n", "nope!")
                             << "Authorization failed!" << kOldFile;
        QTest::newRow("404") << reply("HTTP/1.1 404 Not Found", "Content-Length: 9\r\n", "Not Found")
                             << "The file, \"%URL%\" was not found!" << kOldFile;
        QTest::newRow("302 is not followed")
            << reply("HTTP/1.1 302 Found",
                     "Location: http://127.0.0.1:1/elsewhere.exe\r\nContent-Length: 0\r\n", "")
            << server + "HTTP/1.1 302 Found\r" << kOldFile;
        QTest::newRow("500") << ok("oops", "HTTP/1.1 500 Internal Server Error")
                             << server + "HTTP/1.1 500 Internal Server Error\r" << kOldFile;
        QTest::newRow("no header at all") << QByteArray() << server + "<nothing>" << kOldFile;
        QTest::newRow("not HTTP") << QByteArray("hello") << server + "<nothing>" << kOldFile;
        // The line has a version but no status code, and gets a different error from an answer
        // that is not HTTP at all.
        QTest::newRow("status of CR LF")
            << QByteArray("HTTP/1.0 \r\n\r\n") << "Cannot establish connection." << kOldFile;
        // Ten bytes do arrive, but without a stated length there is nothing to measure the body
        // against, so the answer is refused like an empty one.
        QTest::newRow("no Content-Length")
            << reply("HTTP/1.1 200 OK", "", body(10)) << "Nothing to download!" << kOldFile;
        QTest::newRow("Content-Length 0") << ok("") << "Nothing to download!" << kOldFile;
        QTest::newRow("Content-Length not a number")
            << reply("HTTP/1.1 200 OK", "Content-Length: many\r\n", body(10)) << "Nothing to download!"
            << kOldFile;
        // 4294967296 is 2 to the power 32, one more than an unsigned 32-bit number holds. Cut to
        // 32 bits it would read as 0 and give "Nothing to download!" instead.
        QTest::newRow("Content-Length beyond 32 bits")
            << reply("HTTP/1.1 200 OK", "Content-Length: 4294967296\r\n", body(10))
            << "Error: Overflow occurred." << kOldFile;
        QTest::newRow("short body") << reply("HTTP/1.1 200 OK", "Content-Length: 3000\r\n", body(2999))
                                    << "The connection with the server was reset." << kOldFile;
        // A surplus byte fails the download just as a missing one does; the body is not trimmed to
        // the announced 3000 bytes.
        QTest::newRow("one byte too many") << reply("HTTP/1.1 200 OK", "Content-Length: 3000\r\n", body(3001))
                                           << "The connection with the server was reset." << kOldFile;
        // These bytes stop before the blank line that ends a head. As a status line was received,
        // the error is the reset connection and not "<nothing>".
        QTest::newRow("header without body") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n")
                                             << "The connection with the server was reset." << kOldFile;
    }

    void answers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, error);
        QFETCH(QByteArray, kept);
        Fixture f;
        QVERIFY(f.start());
        f.server.setAnswer({.raw = answer});
        const Outcome o = f.run();

        QVERIFY2(o.finished, qPrintable(o.log.join('|')));
        QCOMPARE(o.log.first(), QString("events:Getting file information"));
        if (error.isEmpty()) {
            QVERIFY(o.result);
            QCOMPARE(o.log.last(), QString("complete"));
            QVERIFY(o.errors().isEmpty());
        } else {
            QVERIFY(!o.result);
            // Comparing the whole list also requires that there is exactly one error. The address
            // is filled in only here because it comes from the fixture's running server, which the
            // data rows do not have.
            QCOMPARE(o.errors(), QStringList{"error:" + QString(error).replace("%URL%", f.url())});
            QCOMPARE(o.log.last(), o.errors().first()); // after any progress, and nothing after it
            QVERIFY(!o.log.contains("complete"));
        }
        // Progress never passes 100 and never goes back.
        int previous = 0;
        for (const QString& p : o.progress()) {
            QVERIFY(p.toInt() >= previous && p.toInt() <= 100);
            previous = p.toInt();
        }
        // Holds for both outcomes: the new body after success, the old file after any failure.
        QCOMPARE(f.destinationBytes(), kept);
        QVERIFY(!f.partialLeft());
        QCOMPARE(f.server.requests.size(), 1); // a redirect is not followed
    }

    void progressPerChunkAndTheEmptyLastOne()
    {
        Fixture f;
        QVERIFY(f.start());
        f.server.setAnswer({.raw = ok(body(3 * 1024))});
        const Outcome o = f.run();
        QVERIFY(o.result);
        const QStringList progress = o.progress();
        // The network may deliver the body in more pieces than three, so only the lower bound is
        // certain.
        QVERIFY2(progress.size() >= 4,
                 qPrintable(progress.join(','))); // three full chunks, then the empty one
        QCOMPARE(progress.mid(progress.size() - 2), QStringList({"100", "100"}));
        // After 1024 of 3072 bytes the value is 33.3, shown as 33, then 66.7, shown as 67, then
        // 100; the empty chunk at the end reports 100 again.
        if (progress.size() == 4) // the body came in one piece: chunks of 1024
            QCOMPARE(progress, QStringList({"33", "67", "100", "100"}));
    }

    void requestAsksFromTheFirstByteUncompressed()
    {
        Fixture f;
        QVERIFY(f.start());
        f.server.setAnswer({.raw = ok("x.")});
        QVERIFY(f.run().result);
        const LoopbackHttpServer::Request& r = f.server.requests.first();
        QCOMPARE(r.method, QByteArray("GET"));
        QCOMPARE(r.path, QByteArray("/autoupvane/ruvoup.exe"));
        // An open range from byte 0 asks for the whole file, and a server may answer it with 206,
        // which is why such answers have rows of their own above.
        QCOMPARE(r.headers.value("range"), QByteArray("bytes=0-"));
        // With a compressed body, Content-Length would count the compressed bytes and not those of
        // the file.
        QCOMPARE(r.headers.value("accept-encoding"), QByteArray("identity"));
        QCOMPARE(r.headers.value("connection"), QByteArray("close"));
        QVERIFY(!r.headers.contains("authorization"));
    }

    void silenceAndOverallLimits_data()
    {
        QTest::addColumn<int>("silenceMs");
        QTest::addColumn<int>("overallMs");
        QTest::addColumn<bool>("completes");
        // The body drips for some 2 s, never 0.5 s without a byte.
        QTest::newRow("steady drip past the silence limit") << 500 << 20000 << true;
        // The silence limit of 60 seconds is out of reach here, so only the overall limit can end
        // it: after 800 ms about 8 of the 20 pieces have been sent.
        QTest::newRow("drip past the overall limit") << 60000 << 800 << false;
    }

    void silenceAndOverallLimits()
    {
        QFETCH(int, silenceMs);
        QFETCH(int, overallMs);
        QFETCH(bool, completes);
        Fixture f;
        QVERIFY(f.start());
        // 400 bytes in pieces of 20 make 20 pieces, one every 100 ms, which gives the 2 seconds.
        f.server.setAnswer({.raw = ok(body(400)), .dripBytes = 20, .dripIntervalMs = 100});
        f.downloader.setTimeLimits(std::chrono::milliseconds(silenceMs),
                                   std::chrono::milliseconds(overallMs));
        const Outcome o = f.run();
        QCOMPARE(o.result, completes);
        QCOMPARE(o.errors(),
                 completes ? QStringList() : QStringList{"error:The connection with the server was reset."});
        QCOMPARE(f.destinationBytes(), completes ? body(400) : kOldFile);
        QVERIFY(!f.partialLeft());
    }

    // A server on the path that streams bytes without a status line and never
    // closes: the downloader gives up at once instead of keeping it all.
    void endlessAnswerWithoutAHead()
    {
        Fixture f;
        QVERIFY(f.start());
        f.server.setAnswer({.raw = QByteArray(4 * 1024 * 1024, 'x'), .keepOpen = true});
        // Both limits are longer than the 20 seconds run() waits, so a downloader that relied on
        // them to stop would show up as "timed out".
        f.downloader.setTimeLimits(std::chrono::seconds(60), std::chrono::seconds(60));
        const Outcome o = f.run();
        QVERIFY(!o.log.contains("timed out"));
        QCOMPARE(o.result, false);
        QCOMPARE(o.errors().size(), 1);
        QVERIFY2(o.errors().first().startsWith("error:The server returned the following response:"),
                 qPrintable(o.errors().first().left(200)));
        QCOMPARE(f.destinationBytes(), kOldFile);
        QVERIFY(!f.partialLeft());
    }

    void closedPort()
    {
        // Port 0 lets the system choose a free port. Closing the probe again leaves a number on
        // which the connection is refused at once.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        Fixture f;
        QVERIFY(f.start());
        const Outcome o = f.run(QString("http://127.0.0.1:%1/autoupvane/ruvoup.exe").arg(port));
        QCOMPARE(o.errors().size(), 1);
        QVERIFY2(o.errors().first().startsWith("error:Error: ") && o.errors().first().endsWith(" occurred."),
                 qPrintable(o.errors().first()));
        QVERIFY(o.errors().first().contains("refused", Qt::CaseInsensitive));
        QCOMPARE(f.destinationBytes(), kOldFile);
    }

    void freeSpace_data()
    {
        QTest::addColumn<qint64>("free");
        QTest::addColumn<bool>("completes");
        // The body is 100 bytes long: 99 free bytes are too few and 100 are enough, so the limit
        // itself is allowed.
        QTest::newRow("one byte too little") << qint64(99) << false;
        QTest::newRow("exactly enough") << qint64(100) << true;
        QTest::newRow("volume cannot be told") << qint64(0) << false;
    }

    void freeSpace()
    {
        QFETCH(qint64, free);
        QFETCH(bool, completes);
        Fixture f;
        QVERIFY(f.start());
        f.volumes.free = free;
        f.server.setAnswer({.raw = ok(body(100))});
        const Outcome o = f.run();
        QCOMPARE(o.result, completes);
        QCOMPARE(o.errors(),
                 completes ? QStringList()
                           : QStringList{"error:There is not enough free space on disk for this file."});
        QCOMPARE(f.destinationBytes(), completes ? body(100) : kOldFile);
        // When space is lacking no progress may have been raised, so the check has to come before
        // the first chunk.
        QVERIFY(o.progress().isEmpty() || completes);
    }

    // The free-space check passes, then the disk fills while the body is
    // written: the box says why, and nothing of the file is left.
    void diskThatFillsDuringTheDownload()
    {
        Fixture f;
        QVERIFY(f.server.listen());
        const QByteArray folder = QFile::encodeName(f.dir.path());
        if (::geteuid() != 0 || ::mount("tmpfs", folder.constData(), "tmpfs", 0, "size=16k") != 0)
            QSKIP("a small disk can be mounted only by root");
        const auto unmount = qScopeGuard([&folder] { ::umount2(folder.constData(), MNT_DETACH); });
        f.server.setAnswer({.raw = ok(body(64 * 1024))});
        const Outcome o = f.run();
        QVERIFY(!o.result);
        QCOMPARE(o.errors(),
                 QStringList{"error:Cannot write file to disk.\r\rError " + QString::number(ENOSPC) + ": " +
                             QString::fromLocal8Bit(std::strerror(ENOSPC))});
        QVERIFY(!f.partialLeft());
        QVERIFY(!QFile::exists(f.destination()));

        // A write that the filling disk takes only part of names the cause too.
        const int fd = createPartialFile(f.dir.filePath("filler"));
        QVERIFY(fd >= 0);
        const auto close = qScopeGuard([fd] { ::close(fd); });
        QCOMPARE(writeWhole(fd, QByteArray(1000, 'x')), 0);
        QCOMPARE(writeWhole(fd, QByteArray(64 * 1024, 'x')), ENOSPC);
    }

    void cancelWhileRequesting()
    {
        Fixture f;
        QVERIFY(f.start());
        f.server.setAnswer({.silent = true});
        // The timer fires inside the wait of run(), while the request is still unanswered.
        QTimer::singleShot(200, &f.downloader, &FileDownloader::Cancel);
        const Outcome o = f.run();
        QVERIFY(o.finished);
        QVERIFY(!o.result);
        // Cancelling raises neither an error nor "complete"; only finished(false) tells that the
        // download is over.
        QCOMPARE(o.log, QStringList{"events:Getting file information"});
        QCOMPARE(f.destinationBytes(), kOldFile);
        QVERIFY(!f.partialLeft());
    }

    void cancelWhileWriting()
    {
        Fixture f;
        QVERIFY(f.start());
        // Half the body, then the server waits.
        f.server.setAnswer(
            {.raw = reply("HTTP/1.1 200 OK", "Content-Length: 8192\r\n", body(4096)), .keepOpen = true});
        bool sawPartial = false;
        // Cancel is called from within the downloader's own progress signal, so the download must
        // stand being stopped in the middle of handling a chunk. The partial file is looked for
        // first, since it is gone once the run has ended.
        f.onProgress = [&f, &sawPartial] {
            sawPartial = f.partialLeft();
            f.downloader.Cancel();
        };
        const Outcome o = f.run();
        QVERIFY(o.finished);
        QVERIFY(!o.result);
        QVERIFY(sawPartial);
        QCOMPARE(o.progress().size(), 1); // the chunk in hand, then nothing
        QVERIFY(o.errors().isEmpty());
        QVERIFY(!o.log.contains("complete"));
        QVERIFY(!f.partialLeft());
        QCOMPARE(f.destinationBytes(), kOldFile);
    }

    void refusedByTheAcceptanceCheck()
    {
        Fixture f;
        QVERIFY(f.start());
        f.server.setAnswer({.raw = ok(body(100))});
        QByteArray seen;
        // The check is handed the partial file after the whole body was written and before it
        // takes the final name. The text it returns becomes the error as it stands.
        f.downloader.setAcceptance([&seen](QFile& partial) {
            // The file may still be positioned behind the last byte written, so it is rewound
            // before reading.
            seen = partial.seek(0) ? partial.readAll() : QByteArray();
            return QString("not signed");
        });
        const Outcome o = f.run();
        QCOMPARE(seen, body(100));
        QCOMPARE(o.errors(), QStringList{"error:not signed"});
        QVERIFY(!o.result);
        QCOMPARE(f.destinationBytes(), kOldFile);
        QVERIFY(!f.partialLeft());
    }

    // Whatever lies at the partial or the final name beforehand: no link is
    // followed, nothing planted is opened, and the body is written only into
    // a new file of this user's own.
    void plantedAtTheNames_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<bool>("completes");
        QTest::newRow("link at the partial name to a file outside") << "part-link" << true;
        QTest::newRow("link at the partial name to nothing") << "part-dangling" << true;
        // Opening a FIFO for writing normally blocks until someone reads from it, so a downloader
        // that opened this name could hang.
        QTest::newRow("FIFO at the partial name") << "part-fifo" << true;
        QTest::newRow("empty folder at the partial name") << "part-folder" << true;
        QTest::newRow("link at the final name to a file outside") << "final-link" << true;
        QTest::newRow("folder at the final name") << "final-folder" << false;
    }

    void plantedAtTheNames()
    {
        QFETCH(QString, planted);
        QFETCH(bool, completes);
        Fixture f;
        // Only the server is started: start() would write the old file at the final name, where
        // some rows plant a link or a folder.
        QVERIFY(f.server.listen());
        QTemporaryDir outside;
        // For the dangling link the target is not created, so a file found there afterwards could
        // only have been written through the link.
        const QString target = outside.filePath(planted == "part-dangling" ? "absent" : "target");
        const QByteArray targetBytes = "a file of someone else's";
        if (planted != "part-dangling") {
            QFile t(target);
            QVERIFY(t.open(QIODevice::WriteOnly) && t.write(targetBytes) == targetBytes.size());
        }
        const QString partial = FileDownloader::partialPath(f.destination());
        if (planted == "part-link" || planted == "part-dangling")
            QVERIFY(QFile::link(target, partial));
        if (planted == "part-fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(partial).constData(), 0666), 0);
        if (planted == "part-folder")
            QVERIFY(QDir().mkdir(partial));
        if (planted == "final-link")
            QVERIFY(QFile::link(target, f.destination()));
        if (planted == "final-folder")
            QVERIFY(QDir().mkdir(f.destination()));

        f.server.setAnswer({.raw = ok(body(3000))});
        QStringList partialSeen;
        f.onProgress = [&] {
            const QFileInfo p(partial);
            // The mask keeps the four permission digits of Qt: owner, current user, group, others.
            // 6600 is read and write for the first two and nothing for the rest, which is mode
            // 0600 on disk.
            partialSeen
                << QString("%1 %2").arg(p.isFile() && !p.isSymLink()).arg(p.permissions() & 0x7777, 0, 16);
        };
        const Outcome o = f.run();
        QVERIFY2(o.finished, qPrintable(o.log.join('|')));
        QCOMPARE(o.result, completes);
        QVERIFY(!partialSeen.isEmpty());
        QCOMPARE(partialSeen.first(), QString("1 6600")); // a regular file of this user's alone
        if (completes) {
            QVERIFY(o.errors().isEmpty());
            // isFile follows links, so a link to a regular file would pass it; the second
            // condition shows that the link itself was replaced.
            QVERIFY(QFileInfo(f.destination()).isFile() && !QFileInfo(f.destination()).isSymLink());
            QCOMPARE(f.destinationBytes(), body(3000));
        } else {
            QCOMPARE(o.errors().size(), 1);
            QVERIFY2(o.errors().first().startsWith("error:Cannot write file to disk.\r\rError "),
                     qPrintable(o.errors().first()));
            QVERIFY(QFileInfo(f.destination()).isDir());
        }
        // exists follows links too and is false for a dangling one, so a leftover link has to be
        // asked for separately.
        QVERIFY(!QFileInfo::exists(partial) && !QFileInfo(partial).isSymLink());
        if (planted == "part-dangling")
            QVERIFY(!QFileInfo::exists(target));
        else
            QCOMPARE(QFileInfo(target).size(), targetBytes.size());
        QFile t(target);
        QCOMPARE(t.open(QIODevice::ReadOnly) ? t.readAll() : QByteArray(),
                 planted == "part-dangling" ? QByteArray() : targetBytes);
    }

    // An owner may delete the downloader in a handler of any of its signals:
    // nothing of it is used afterwards (the sanitizer build shows it), and
    // the partial file goes with it.
    void handlerMayDeleteTheDownloader_data()
    {
        QTest::addColumn<QString>("signal");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("kept"); // the destination holds the body afterwards
        QTest::newRow("DownloadEvents") << "events" << ok(body(3000)) << false;
        QTest::newRow("DownloadProgress") << "progress" << ok(body(3000)) << false;
        QTest::newRow("DownloadErrors")
            << "errors" << reply("HTTP/1.1 404 Not Found", "Content-Length: 0\r\n", "") << false;
        QTest::newRow("DowloadComplete") << "complete" << ok(body(3000)) << true;
        QTest::newRow("finished") << "finished" << ok(body(3000)) << true;
    }

    void handlerMayDeleteTheDownloader()
    {
        QFETCH(QString, signal);
        QFETCH(QByteArray, answer);
        QFETCH(bool, kept);
        LoopbackHttpServer server;
        QVERIFY(server.listen());
        server.setAnswer({.raw = answer});
        test::FakeVolumes volumes;
        QTemporaryDir dir;
        const QString destination = dir.filePath("ruvoup.exe");
        auto* downloader = new FileDownloader(volumes);
        const QPointer<FileDownloader> alive(downloader);
        const auto remove = [downloader] { delete downloader; };
        if (signal == "events")
            connect(downloader, &FileDownloader::DownloadEvents, remove);
        if (signal == "progress")
            connect(downloader, &FileDownloader::DownloadProgress, remove);
        if (signal == "errors")
            connect(downloader, &FileDownloader::DownloadErrors, remove);
        if (signal == "complete")
            connect(downloader, &FileDownloader::DowloadComplete, remove);
        if (signal == "finished")
            connect(downloader, &FileDownloader::finished, remove);
        downloader->DownloadFile(server.url("/autoupvane/ruvoup.exe"), destination);
        QVERIFY(QTest::qWaitFor([&alive] { return alive.isNull(); }, 20000));
        QTest::qWait(200); // a step the deleted downloader had left waiting would run now
        QVERIFY(!QFile::exists(FileDownloader::partialPath(destination)));
        QCOMPARE(QFileInfo(destination).size(), kept ? 3000 : 0);
    }

    void missingFolderIsMadeOneLevelDeep()
    {
        Fixture f;
        QVERIFY(f.start());
        f.server.setAnswer({.raw = ok(body(10))});
        // Only the folder "new" is missing here, and it is created. DownloadFile is called
        // directly because run() always writes to destination().
        const QString nested = f.dir.filePath("new/ruvoup.exe");
        f.downloader.DownloadFile(f.url(), nested);
        QVERIFY(QTest::qWaitFor([&f] { return f.outcome.finished; }, 20000));
        QVERIFY(f.outcome.result);
        QCOMPARE(QFileInfo(nested).size(), 10);

        const QString tooDeep = f.dir.filePath("a/b/ruvoup.exe");
        // Without this reset, finished would still be true from the first download and the wait
        // below would return at once.
        f.outcome = {};
        f.downloader.DownloadFile(f.url(), tooDeep);
        QVERIFY(QTest::qWaitFor([&f] { return f.outcome.finished; }, 20000));
        QCOMPARE(f.outcome.errors().size(), 1);
        QVERIFY2(f.outcome.errors().first().startsWith("error:Cannot write file to disk.\r\rError "),
                 qPrintable(f.outcome.errors().first()));
        QVERIFY(!QFile::exists(tooDeep));
    }
};

QTEST_MAIN(TestFileDownloader)
#include "test_file_downloader.moc"

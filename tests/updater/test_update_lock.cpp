// One updater at a time: the lock it takes and what it finds left there, a
// second updater started beside a running one, and the lock another user's
// updater left behind.

#include "UpdaterFixture.h"
#include "updater/UpdateLock.h"

#include <QDateTime>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace stayvex;
using stayvex::test::readFile;
using stayvex::test::writeFile;

namespace {

// A file left by a run that ended an hour ago.
bool leftLongAgo(const QString& path)
{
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
    if (!QFile::exists(program) && !QFile::copy(UPDATER_PATH, program))
        return false;
    updater.start(program, {"0"});
    return updater.waitForStarted();
}
#endif

} // namespace

class TestUpdateLock : public QObject
{
    Q_OBJECT

private slots:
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
        QTest::newRow("empty file being written") << "empty-now" << int(UpdateLock::Outcome::HeldByAnother);
        QTest::newRow("empty folder") << "folder" << taken;
        QTest::newRow("FIFO") << "fifo" << taken;
        QTest::newRow("link to a file outside") << "link" << taken;
        QTest::newRow("lock of an updater that is gone") << "gone" << taken;
        QTest::newRow("held by a running updater") << "held" << int(UpdateLock::Outcome::HeldByAnother);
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
        if (left == "gone")
            QVERIFY(writeFile(path, "999999999\nrv1.exe\n" + QSysInfo::machineHostName().toUtf8() + "\n"));
        QLockFile other(path);
        if (left == "held")
            QVERIFY(other.tryLock(0));

        UpdateLock lock(path);
        QCOMPARE(int(lock.take()), outcome);
        QCOMPARE(lock.refusal().isEmpty(), outcome != int(UpdateLock::Outcome::Refused));
        if (outcome == int(UpdateLock::Outcome::Refused))
            QVERIFY2(lock.refusal().contains("rv1.lock"), qPrintable(lock.refusal()));
        if (outcome == int(UpdateLock::Outcome::Taken)) {
            const QFileInfo taken(path);
            QVERIFY(taken.isFile() && !taken.isSymLink());
            QLockFile second(path);
            QVERIFY(!second.tryLock(0)); // it is a real lock now
        }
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
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(folder.filePath("rv1.lock")); }, 10000));
        QProcess second;
        second.start(folder.filePath("rv1.exe"), {"0"});
        QVERIFY(second.waitForFinished(5000));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);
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
        QVERIFY(leftLongAgo(folder.filePath("rv1.lock")));
        QProcess updater;
        QVERIFY(startUpdaterIn(folder, updater));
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
};

QTEST_MAIN(TestUpdateLock)
#include "test_update_lock.moc"

// The real platform services that can be tried without touching the machine:
// the program folder, the settings files, finding processes by name and free space.

#include "platform/ProgramFolder.h"
#include "platform/ProgramSettings.h"
#include "platform/QtSettingsStore.h"
#include "platform/QtShell.h"
#include "platform/UserSettings.h"
#include "platform/Volumes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace stayvex;

namespace {

bool writeFile(const char* path, const QByteArray& bytes)
{
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && written;
}

constexpr qint64 kNoNamespaces = -2;

// The free bytes for the path as a process sees them whose mount table lists
// nothing of this machine, as in a chroot: a child in a user and mount
// namespace of its own, its /proc listing one other folder only.
// kNoNamespaces when this machine lets no process make such namespaces.
qint64 freeBytesWithoutMountTable(const QString& path)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return -1;
    const QByteArray uidMap = "0 " + QByteArray::number(::getuid()) + " 1";
    const QByteArray gidMap = "0 " + QByteArray::number(::getgid()) + " 1";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        qint64 result = kNoNamespaces;
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && writeFile("/proc/self/setgroups", "deny") &&
            writeFile("/proc/self/uid_map", uidMap) && writeFile("/proc/self/gid_map", gidMap) &&
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
            ::mount("none", "/proc", "tmpfs", 0, nullptr) == 0 && ::mkdir("/proc/self", 0755) == 0 &&
            writeFile("/proc/self/mountinfo", "36 35 98:0 / /nowhere rw - ext4 /dev/x rw\n") &&
            writeFile("/proc/self/mounts", "/dev/x /nowhere ext4 rw 0 0\n") &&
            writeFile("/proc/mounts", "/dev/x /nowhere ext4 rw 0 0\n"))
            result = QtVolumes().freeBytes(path);
        const bool sent = ::write(fds[1], &result, sizeof result) == sizeof result;
        ::_exit(sent ? 0 : 1);
    }
    ::close(fds[1]);
    qint64 result = -1;
    if (child < 0 || ::read(fds[0], &result, sizeof result) != sizeof result)
        result = -1;
    ::close(fds[0]);
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    return result;
}

} // namespace

class TestPlatformServices : public QObject
{
    Q_OBJECT

private slots:
    void programFolderFromArguments()
    {
        const ProgramFolder given =
            ProgramFolder::fromArguments({"prog", "--program-folder", "/opt/hotel"}, "/usr/bin");
        QCOMPARE(given.path(), QString("/opt/hotel"));
        QCOMPARE(given.temp(), QString("/opt/hotel/temp"));
        QCOMPARE(given.pic(), QString("/opt/hotel/Pic"));
        QCOMPARE(given.file("lodge.dll"), QString("/opt/hotel/lodge.dll"));
        QCOMPARE(ProgramFolder::fromArguments({"prog"}, "/usr/bin").path(), QString("/usr/bin"));
        QCOMPARE(ProgramFolder::fromArguments({"prog", "--program-folder"}, "/usr/bin").path(),
                 QString("/usr/bin"));
    }

    void programSettingsShippedAndConfigured()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(ProgramSettings::fileName());
        {
            auto store = QtSettingsStore::iniFile(path, ProgramSettings::group());
            const ProgramSettings shipped(*store);
            QCOMPARE(shipped.MaintenanceCode(), QString("6071"));
            QCOMPARE(shipped.RequestTimeoutSeconds(), 30);
            QCOMPARE(shipped.MaxPortalAnswerMegabytes(), 64);
            QVERIFY(!shipped.TimeServerHost().isEmpty());
            store->setValue("TimeServerHost", "127.0.0.1:3737");
            store->setValue("ScrambleKey", 300); // out of range: the shipped key stays
            store->setValue("RequestTimeoutSeconds", "abc");
            store->setValue("MaxPortalAnswerMegabytes", 0); // no cap at all is not a choice
            QVERIFY(store->sync());
        }
        auto reread = QtSettingsStore::iniFile(path, ProgramSettings::group());
        const ProgramSettings configured(*reread);
        QCOMPARE(configured.TimeServerHost(), QString("127.0.0.1:3737"));
        QCOMPARE(
            configured.ScrambleKey(),
            ProgramSettings(*QtSettingsStore::iniFile(dir.filePath("none.ini"), "Program")).ScrambleKey());
        QCOMPARE(configured.RequestTimeoutSeconds(), 30);
        QCOMPARE(configured.MaxPortalAnswerMegabytes(), 64);
    }

    void userSettingsRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("user.ini");
        {
            auto store = QtSettingsStore::iniFile(path, UserSettings::section());
            UserSettings user(*store);
            user.setBackupPath("/media/usb/backup");
            user.setBackupDate("21/12/2026");
            user.setBackupTime("10:15:00");
            QVERIFY(user.save());
        }
        auto store = QtSettingsStore::iniFile(path, UserSettings::section());
        UserSettings user(*store);
        QCOMPARE(user.BackupPath(), QString("/media/usb/backup"));
        QCOMPARE(user.BackupDate(), QString("21/12/2026"));
        QCOMPARE(user.BackupTime(), QString("10:15:00"));
    }

    void processesByNameSkipOwnProcess()
    {
        // A child running "sleep" is found by name; this process never is.
        QProcess child;
        child.start("sleep", {"30"});
        QVERIFY(child.waitForStarted());
        const QList<qint64> found = QtShell::processesNamed("sleep");
        QVERIFY(found.contains(child.processId()));
        const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        QVERIFY(!QtShell::processesNamed(self).contains(::getpid()));
        QtShell shell;
        QVERIFY(shell.endProcessesNamed("no-such-program.exe") == 0);
        child.kill();
        child.waitForFinished();
    }

    void freeSpaceOfAPathNotYetWritten()
    {
        // The folders still to be made count as the volume that would hold them.
        QTemporaryDir dir;
        const QtVolumes volumes;
        const qint64 free = volumes.freeBytes(dir.filePath("new/folder/ruvoup.exe"));
        QVERIFY(free > 0);
        // Others write to the disk meanwhile: the same volume, give or take.
        QVERIFY(qAbs(free - QStorageInfo(dir.path()).bytesAvailable()) < (qint64(256) << 20));
    }

    void freeSpaceWhereTheMountTableDoesNotListTheFolder()
    {
        QTemporaryDir dir;
        const qint64 free = freeBytesWithoutMountTable(dir.filePath("new/ruvoup.exe"));
        if (free == kNoNamespaces)
            QSKIP("this machine makes no user namespaces");
        QVERIFY(qAbs(free - QStorageInfo(dir.path()).bytesAvailable()) < (qint64(256) << 20));
    }
};

QTEST_GUILESS_MAIN(TestPlatformServices)
#include "test_platform_services.moc"

// The real platform services that can be tried without touching the machine:
// the program folder, the settings files and finding processes by name.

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

#include <unistd.h>

using namespace stayvex;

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
            QVERIFY(!shipped.TimeServerHost().isEmpty());
            store->setValue("TimeServerHost", "127.0.0.1:3737");
            store->setValue("ScrambleKey", 300); // out of range: the shipped key stays
            store->setValue("RequestTimeoutSeconds", "abc");
            QVERIFY(store->sync());
        }
        auto reread = QtSettingsStore::iniFile(path, ProgramSettings::group());
        const ProgramSettings configured(*reread);
        QCOMPARE(configured.TimeServerHost(), QString("127.0.0.1:3737"));
        QCOMPARE(
            configured.ScrambleKey(),
            ProgramSettings(*QtSettingsStore::iniFile(dir.filePath("none.ini"), "Program")).ScrambleKey());
        QCOMPARE(configured.RequestTimeoutSeconds(), 30);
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
};

QTEST_GUILESS_MAIN(TestPlatformServices)
#include "test_platform_services.moc"

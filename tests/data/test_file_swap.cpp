// Backups and restores that a crash stops half-way: the program is killed
// between the renames of a real restore or backup, and the next start-up
// finds one whole set of database files; the recovery of each state a swap
// can be left in, on plain files.

#include "data/DatabaseBackup.h"
#include "data/Databases.h"
#include "data/FileSwap.h"
#include "data/Sql.h"
#include "forms/menu/Main.h"
#include "support/TestEnvironment.h"
#include "ui/Navigator.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using namespace stayvex;
using data::DatabaseId;

namespace {

// Set in the environment of a child run of this program: "restore" or
// "backup", the program folder, the other folder and the number of renames
// after which the child kills itself.
constexpr char kChildTask[] = "STAYVEX_SWAP_CHILD";

int runChild()
{
    const QStringList task = qEnvironmentVariable(kChildTask).split(QLatin1Char('\n'));
    if (task.size() != 4)
        return 2;
    const QString program = task.at(1);
    const QString other = task.at(2);
    const int killAfter = task.at(3).toInt();
    int renamed = 0;
    const data::SwapStepHook hook = [&](const QString&) {
        if (++renamed == killAfter)
            std::raise(SIGKILL);
    };
    data::OpenDatabases(program);
    if (task.at(0) == QLatin1String("restore"))
        data::restoreDatabases(program, other, {}, hook);
    else
        data::backupDatabases(program, other, hook);
    return 3; // the kill did not come
}

// The first value of a query in a database file, read through a private
// connection.
QString firstValueInFile(const QString& path, DatabaseId layout, const QString& sql)
{
    if (!data::openDatabaseFile(path, "peek", data::databaseFile(layout)))
        return QStringLiteral("<cannot be opened>");
    const QString value = data::runSql(QSqlDatabase::database("peek"), sql).rows.value(0).value(0).toString();
    data::closeConnection("peek");
    return value;
}

// What marks each set: the hotel's name, the stored guest, the queued guest.
QStringList setIn(const QString& folder)
{
    const QDir dir(folder);
    return {firstValueInFile(dir.filePath("lodge.dll"), DatabaseId::Lodge,
                             "select name_of_hotels from hotelName"),
            firstValueInFile(dir.filePath("winsyst.dll"), DatabaseId::Winsyst, "select name from info"),
            firstValueInFile(dir.filePath("offlinedata.mdb"), DatabaseId::Offlinedata,
                             "select ppnoorid from offline")};
}

const QStringList kLiveSet{"HOTEL SAGAR ", "", ""};
const QStringList kOtherSet{"RESTORED ", "ASHA", "P9"};

// Files of the folder other than the database files themselves.
QStringList leftovers(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const char* name : {"lodge.dll", "svrchk.mdb", "winsyst.dll", "offlinedata.mdb"})
        names.removeAll(QString::fromLatin1(name));
    return names;
}

bool killedChild(const QString& task)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildTask), task);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    if (!child.waitForFinished(60000))
        return false;
    return child.exitStatus() == QProcess::CrashExit;
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestFileSwap : public QObject
{
    Q_OBJECT

private slots:
    void restoreKilledBetweenRenames_data()
    {
        QTest::addColumn<int>("killAfter");
        QTest::newRow("after lodge.dll") << 1;
        QTest::newRow("after winsyst.dll") << 2;
        QTest::newRow("after the last file") << 3;
    }
    void restoreKilledBetweenRenames()
    {
        QFETCH(int, killAfter);
        test::TestEnvironment env;
        QVERIFY(env.install());
        QTemporaryDir source;
        data::InstalledRows rows = test::TestEnvironment::standardRows();
        rows.byTable["hotelName"].first()["name_of_hotels"] = "RESTORED ";
        rows.add("info", {{"name", "ASHA"}, {"Icard_No", "A1"}});
        rows.add("offline", {{"ppnoorid", "P9"}, {"name", "ASHA"}});
        QVERIFY(data::createInstallation(source.path(), rows));

        QVERIFY(killedChild(
            QStringList{"restore", env.folder().path(), source.path(), QString::number(killAfter)}.join(
                '\n')));
        // The kill left the files half swapped...
        if (killAfter < 3)
            QVERIFY(setIn(env.folder().path()) != kOtherSet && setIn(env.folder().path()) != kLiveSet);

        // ...and the next start-up carries the restore through before it
        // opens them.
        Navigator navigator(env.services());
        Main(env.services(), navigator);
        QVERIFY(env.dialogs.shown().isEmpty());
        QVERIFY(data::isOpen(DatabaseId::Offlinedata));
        data::CloseDatabases();
        QCOMPARE(setIn(env.folder().path()), kOtherSet);
        QCOMPARE(leftovers(env.folder().path()), QStringList{});
        QCOMPARE(setIn(source.path()), kOtherSet);
    }

    void backupKilledBetweenRenames()
    {
        test::TestEnvironment env;
        QVERIFY(env.install());
        QTemporaryDir target; // holds an older backup of another set
        data::InstalledRows rows = test::TestEnvironment::standardRows();
        rows.byTable["hotelName"].first()["name_of_hotels"] = "RESTORED ";
        rows.add("info", {{"name", "ASHA"}, {"Icard_No", "A1"}});
        rows.add("offline", {{"ppnoorid", "P9"}, {"name", "ASHA"}});
        QVERIFY(data::createInstallation(target.path(), rows));
        QFile::remove(QDir(target.path()).filePath("svrchk.mdb"));

        QVERIFY(killedChild(QStringList{"backup", env.folder().path(), target.path(), "1"}.join('\n')));
        QCOMPARE(setIn(target.path()).first(), kLiveSet.first());
        QCOMPARE(setIn(target.path()).last(), kOtherSet.last());

        // The start-up mends the folder of the last backup, and a restore
        // from it then takes one set.
        env.userStore.values["BackupPath"] = QDir(target.path()).filePath("lodge.dll");
        Navigator navigator(env.services());
        Main(env.services(), navigator);
        QCOMPARE(setIn(target.path()), kLiveSet);
        QCOMPARE(leftovers(target.path()), QStringList{});
    }

    // Each state a swap of three plain files can be left in, and what the
    // recovery makes of it: "new" is the whole new set, "old" the whole old one.
    void recoveryOfEveryState_data()
    {
        QTest::addColumn<QByteArray>("journal"); // empty: none
        QTest::addColumn<QStringList>("files");  // name=content, as the crash left them
        QTest::addColumn<int>("recovery");
        QTest::addColumn<QString>("result");

        const QByteArray forward = "forward\na\t1\nb\t1\nc\t0\n";
        const QByteArray undo = "undo\na\t1\nb\t1\nc\t0\n";
        QTest::newRow("journal written, nothing renamed")
            << forward << QStringList{"a=old",          "a.previous=old", "a.copying=new", "b=old",
                                      "b.previous=old", "b.copying=new",  "c.copying=new"}
            << int(data::SwapRecovery::Finished) << "new";
        QTest::newRow("one file renamed")
            << forward << QStringList{"a=new",          "a.previous=old", "b=old",
                                      "b.previous=old", "b.copying=new",  "c.copying=new"}
            << int(data::SwapRecovery::Finished) << "new";
        QTest::newRow("all renamed, journal left")
            << forward << QStringList{"a=new", "a.previous=old", "b=new", "b.previous=old", "c=new"}
            << int(data::SwapRecovery::Finished) << "new";
        QTest::newRow("undo begun, one file back")
            << undo << QStringList{"a=old", "b=new", "b.previous=old", "c=new"}
            << int(data::SwapRecovery::Undone) << "old";
        QTest::newRow("undo of a file never renamed")
            << undo << QStringList{"a=new", "a.previous=old", "b=old", "b.previous=old", "b.copying=new"}
            << int(data::SwapRecovery::Undone) << "old";
        QTest::newRow("no journal: copies of a swap not begun")
            << QByteArray()
            << QStringList{"a=old", "a.copying=ne", "b=old", "b.previous=old", "b.copying.copying=n"}
            << int(data::SwapRecovery::NothingToDo) << "old";
        QTest::newRow("unreadable journal") << QByteArray("forward\n../x\t1\n") << QStringList{"a=old"}
                                            << int(data::SwapRecovery::Failed) << "failed";
    }
    void recoveryOfEveryState()
    {
        QFETCH(QByteArray, journal);
        QFETCH(QStringList, files);
        QFETCH(int, recovery);
        QFETCH(QString, result);
        QTemporaryDir dir;
        const QDir folder(dir.path());
        if (!journal.isEmpty())
            writeFile(data::swapJournalPath(dir.path()), journal);
        for (const QString& file : std::as_const(files))
            writeFile(folder.filePath(file.section('=', 0, 0)), file.section('=', 1).toUtf8());

        QString reason;
        QCOMPARE(int(data::finishInterruptedSwap(dir.path(), {"a", "b", "c"}, &reason)), recovery);
        if (result == "failed") {
            QVERIFY(!reason.isEmpty());
            QVERIFY(QFile::exists(data::swapJournalPath(dir.path()))); // kept for the next try
            return;
        }
        const QStringList remaining = folder.entryList(QDir::Files | QDir::Hidden);
        if (result == "new") {
            QCOMPARE(remaining, (QStringList{"a", "b", "c"}));
            for (const char* name : {"a", "b", "c"})
                QCOMPARE(readFile(folder.filePath(name)), QByteArray("new"));
        } else {
            QCOMPARE(remaining, (QStringList{"a", "b"}));
            for (const char* name : {"a", "b"})
                QCOMPARE(readFile(folder.filePath(name)), QByteArray("old"));
        }
    }

    void failedRenamePutsTheOldFilesBack()
    {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        for (const char* name : {"a", "b"}) {
            writeFile(folder.filePath(name), "old");
            writeFile(data::stagingPathFor(folder.filePath(name)), "new");
        }
        // b's staged copy vanishes after a is in place: b cannot be renamed.
        const data::SwapOutcome outcome =
            data::swapInStagedFiles(dir.path(), {"a", "b"}, [&](const QString& name) {
                if (name == "a")
                    QFile::remove(data::stagingPathFor(folder.filePath("b")));
            });
        QVERIFY(!outcome.succeeded);
        QCOMPARE(outcome.failedFile, QString("b"));
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), (QStringList{"a", "b"}));
        QCOMPARE(readFile(folder.filePath("a")), QByteArray("old"));
        QCOMPARE(readFile(folder.filePath("b")), QByteArray("old"));
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(kChildTask)) {
        QCoreApplication app(argc, argv);
        return runChild();
    }
    QApplication app(argc, argv);
    TestFileSwap test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_file_swap.moc"

// Backup and restore of the database files: the folder choice, the last
// backup on record, consistent copies, and restores that never leave the
// program with a broken or foreign database.

#include "data/DatabaseBackup.h"
#include "data/Databases.h"
#include "data/Sql.h"
#include "forms/menu/frmBackup.h"
#include "forms/menu/frmUm.h"
#include "support/TestEnvironment.h"
#include "ui/FormNames.h"
#include "ui/Navigator.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace stayvex;
using data::DatabaseId;

namespace {

// Reads through the program's own connection. A failed query gives an empty text, so a match with
// a hotel name also proves that the database is open. The blank at the end of the expected names
// is part of the stored value.
QString hotelNameIn(DatabaseId id = DatabaseId::Lodge)
{
    const data::SqlRows rows = data::runSql(id, "select name_of_hotels from hotelName");
    return rows.ok && !rows.isEmpty() ? rows.rows.first().first().toString() : QString();
}

// Gives an empty text both when there is no guest and when the query fails. An empty answer
// therefore means "no guests" only together with a check that Winsyst is open.
QString guestIn()
{
    const data::SqlRows rows = data::runSql(DatabaseId::Winsyst, "select name from info");
    return rows.ok && !rows.isEmpty() ? rows.rows.first().first().toString() : QString();
}

// The first value a query finds in a database file outside the program
// folder, read through a private connection.
QVariant firstValueInFile(const QString& path, DatabaseId layout, const QString& sql)
{
    // The marker text equals no value the tests expect, so a file that cannot be opened shows up
    // in the failed comparison.
    if (!data::openDatabaseFile(path, "copy", data::databaseFile(layout)))
        return QStringLiteral("<cannot be opened>");
    // value(0) gives a default instead of reading past the end when no row was found. The
    // connection handle and the result live only within this statement, so neither is in use when
    // the connection is closed.
    const QVariant value = data::runSql(QSqlDatabase::database("copy"), sql).rows.value(0).value(0);
    // Every call uses the connection name "copy", so it has to be free again for the next one.
    data::closeConnection("copy");
    return value;
}

// A folder holding the files of another installation: hotel "RESTORED", one
// guest "ASHA".
struct BackupFolder
{
    // The folder and everything in it are removed with the struct, so each test can delete or
    // spoil files in it freely.
    QTemporaryDir dir;

    BackupFolder()
    {
        data::InstalledRows rows = test::TestEnvironment::standardRows();
        // This relies on the standard rows holding at least one hotelName row, as first() must not
        // be called on an empty list. The name differs from the live "HOTEL SAGAR ", which lets
        // hotelNameIn() tell which file is in use.
        rows.byTable["hotelName"].first()["name_of_hotels"] = "RESTORED ";
        rows.add("info", {{"name", "ASHA"}, {"Icard_No", "A1"}});
        rows.add("offline", {{"ppnoorid", "P9"}, {"name", "ASHA"}});
        data::createInstallation(dir.path(), rows);
    }
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
};

// An installed program with its databases open and the backup form loaded. Members are built in
// this order because the navigator and the form take env's services, and the form takes the
// navigator; destruction runs the other way.
struct Fixture
{
    test::TestEnvironment env;
    Navigator navigator{env.services()};
    frmBackup form{env.services(), navigator};

    Fixture()
    {
        // The recorded backup time comes from this clock: 14:05:09 on 3 September 2018 is expected
        // as "09 - 03 - 18" and "02:05:09 PM".
        env.clock.set(QDateTime(QDate(2018, 9, 3), QTime(14, 5, 9)));
        // A failed QVERIFY would only leave the constructor and let the test run on without
        // databases, so this stops the whole run.
        if (!env.installAndOpen())
            qFatal("installation failed");
        form.load();
    }
    QString label(const char* name) const { return form.controls().get<QLabel>(name)->text(); }
    // click() does nothing on a disabled button, so a test that clicks twice depends on the form
    // enabling it again.
    void click(const char* name) { form.controls().get<QAbstractButton>(name)->click(); }
};

} // namespace

// The form is driven as an operator would: openFolder() chooses the folder, a click on cmdSave or
// cmdres does the work. Results are then read from the dialogs, the labels, the user store and the
// files themselves.
class TestBackup : public QObject
{
    Q_OBJECT

private slots:
    void lastBackupShownWhenOpening()
    {
        Fixture f;
        QCOMPARE(f.label("lblLastPath"), QString("No Backup made previously"));
        // With nothing on record the date and time labels hold a single blank, not an empty text.
        QCOMPARE(f.label("lblLastDate"), QString(" "));
        QCOMPARE(f.label("lblLastTime"), QString(" "));
        QCOMPARE(f.form.pos(), QPoint(0, 0));

        f.env.userStore.values = {{"BackupPath", "/media/usb/lodge.dll"},
                                  {"BackupDate", "09 - 03 - 18"},
                                  {"BackupTime", "02:05:09 PM"}};
        // The labels are filled while loading, so the stored values appear only after a second
        // load().
        f.form.load();
        QCOMPARE(f.label("lblLastPath"), QString("/media/usb/lodge.dll"));
        // The hint about the order of the parts is added for display; the stored text does not
        // contain it.
        QCOMPARE(f.label("lblLastDate"), QString("09 - 03 - 18  (mm-dd-yy)"));
        QCOMPARE(f.label("lblLastTime"), QString("02:05:09 PM"));
    }

    void stampTexts_data()
    {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        // Month, day and two-digit year, then a twelve-hour clock: 14 becomes 02 PM.
        QTest::newRow("afternoon") << QDateTime(QDate(2018, 9, 3), QTime(14, 5, 9)) << "09 - 03 - 18"
                                   << "02:05:09 PM";
        // Hour 0 has to be written as 12 AM, and in the next row hour 12 stays 12 but becomes PM.
        QTest::newRow("half past midnight") << QDateTime(QDate(2026, 12, 21), QTime(0, 30)) << "12 - 21 - 26"
                                            << "12:30:00 AM";
        QTest::newRow("noon") << QDateTime(QDate(2026, 1, 5), QTime(12, 0)) << "01 - 05 - 26"
                              << "12:00:00 PM";
    }
    void stampTexts()
    {
        QFETCH(QDateTime, at);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QCOMPARE(frmBackup::backupDateText(at), date);
        QCOMPARE(frmBackup::backupTimeText(at), time);
    }

    void backupCopiesLiveFilesAndRecordsItself()
    {
        Fixture f;
        QTemporaryDir target;
        // A row written just before the backup is in the copy: the live file
        // is copied as one consistent snapshot.
        QVERIFY(data::runSql(DatabaseId::Winsyst, "insert into info (name) values (?)", {"LATEST"}).ok);
        f.form.openFolder(target.path());
        f.click("cmdSave");

        QCOMPARE(f.env.dialogs.last(), QString("Backup Process Completed Successfully!"));
        QCOMPARE(f.env.dialogs.shown().last().title, QString("Backup"));
        QCOMPARE(f.label("Label1"), QString("Backup Process Completed Successfully..."));
        QVERIFY(f.form.controls().widget("cmdSave")->isEnabled());
        const QDir out(target.path());
        // svrchk.mdb takes no part in a backup, so three of the four database files are expected.
        QVERIFY(!out.exists("svrchk.mdb"));
        // Each copy is checked against its own layout, since a readable database under the wrong
        // name would be of no use to a restore.
        for (const char* name : {"lodge.dll", "winsyst.dll", "offlinedata.mdb"})
            QVERIFY2(data::isDatabaseOfLayout(
                         out.filePath(name),
                         data::databaseFile(name == QString("lodge.dll")     ? DatabaseId::Lodge
                                            : name == QString("winsyst.dll") ? DatabaseId::Winsyst
                                                                             : DatabaseId::Offlinedata)),
                     name);
        // The value is read from the copy, not through the live connection, which would find the
        // row in any case.
        QCOMPARE(firstValueInFile(out.filePath("winsyst.dll"), DatabaseId::Winsyst, "select name from info"),
                 QVariant("LATEST"));

        // The record names the copied lodge.dll, not just the folder that was chosen.
        QCOMPARE(f.env.userStore.values.value("BackupPath").toString(), out.filePath("lodge.dll"));
        QCOMPARE(f.env.userStore.values.value("BackupDate").toString(), QString("09 - 03 - 18"));
        QCOMPARE(f.env.userStore.values.value("BackupTime").toString(), QString("02:05:09 PM"));
        // The labels keep what the opening showed.
        QCOMPARE(f.label("lblLastPath"), QString("No Backup made previously"));

        // A second backup into the same folder replaces the files unasked.
        QVERIFY(data::runSql(DatabaseId::Lodge, "update hotelName set name_of_hotels = ?", {"SECOND "}).ok);
        f.click("cmdSave");
        // The dialogs were not cleared in between, so both runs are counted; a question about
        // replacing files would not add to this number.
        QCOMPARE(f.env.dialogs.texts().count("Backup Process Completed Successfully!"), 2);
        QCOMPARE(firstValueInFile(out.filePath("lodge.dll"), DatabaseId::Lodge,
                                  "select name_of_hotels from hotelName"),
                 QVariant("SECOND "));
        // Copies are staged under the ending ".copying", and a finished backup leaves none behind.
        QVERIFY(!out.exists("lodge.dll.copying"));
    }

    void programFolderIsRefusedUnderAnySpelling_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("backup") << "cmdSave";
        QTest::newRow("restore") << "cmdres";
    }
    void programFolderIsRefusedUnderAnySpelling()
    {
        QFETCH(QString, button);
        Fixture f;
        // "sub" has to exist for "sub/.." to lead back to the program folder. The path then
        // differs as text but names the same place, so comparing the strings alone would not catch
        // it.
        QDir(f.env.folder().path()).mkdir("sub");
        f.form.openFolder(f.env.folder().path() + "/sub/..");
        f.form.controls().get<QAbstractButton>(button)->click();
        // Both buttons give this one text. Going on would make the program's files source and
        // target at once.
        QCOMPARE(f.env.dialogs.texts(), QStringList{"Please Choose another Destination Path for Backup!"});
        QCOMPARE(f.env.dialogs.shown().last().icon, Dialogs::Icon::Information);
        // A refused backup must not replace the record of the last real one.
        QVERIFY(f.env.userStore.values.isEmpty());
        QCOMPARE(f.label("Label1"), QString("Backup Information"));
    }

    void missingFileIsNamedAndTheOthersAreCopied()
    {
        Fixture f;
        QTemporaryDir target;
        f.form.openFolder(target.path());
        // This puts all three files into the target, so an older winsyst.dll is there when the
        // live one goes missing.
        f.click("cmdSave"); // the previous backup, made whole
        f.env.dialogs.clear();
        // Dialogs and records are emptied so that whatever is found below comes from the second
        // run alone.
        f.env.userStore.values.clear();
        QVERIFY(data::runSql(DatabaseId::Lodge, "update hotelName set name_of_hotels = ?", {"NEWER "}).ok);
        QVERIFY(
            data::runSql(DatabaseId::Offlinedata, "insert into offline (ppnoorid) values (?)", {"Q1"}).ok);
        // The connections are closed first, so that no open handle still refers to winsyst.dll
        // when it is removed.
        data::CloseDatabases();
        QVERIFY(QFile::remove(f.env.path("winsyst.dll")));
        f.click("cmdSave");

        // The operator learns which file is missing instead of a success.
        QCOMPARE(f.env.dialogs.shown().size(), 1);
        QVERIFY(f.env.dialogs.last().startsWith("Backup Not Complete!"));
        QVERIFY(f.env.dialogs.last().contains("winsyst.dll"));
        QVERIFY(!f.env.dialogs.last().contains("lodge.dll"));
        QCOMPARE(f.label("Label1"), QString("Backup Not Complete..."));
        QVERIFY(f.form.controls().widget("cmdSave")->isEnabled());
        // The files that exist are backed up all the same, and so is the record.
        const QDir out(target.path());
        QCOMPARE(firstValueInFile(out.filePath("lodge.dll"), DatabaseId::Lodge,
                                  "select name_of_hotels from hotelName"),
                 QVariant("NEWER "));
        QCOMPARE(firstValueInFile(out.filePath("offlinedata.mdb"), DatabaseId::Offlinedata,
                                  "select ppnoorid from offline"),
                 QVariant("Q1"));
        // The copy from the previous run is left alone: a missing live file must not cost the
        // operator the last good copy.
        QVERIFY(
            data::isDatabaseOfLayout(out.filePath("winsyst.dll"), data::databaseFile(DatabaseId::Winsyst)));
        // The store was cleared above, so this proves that an incomplete backup is recorded as
        // well.
        QCOMPARE(f.env.userStore.values.value("BackupPath").toString(), out.filePath("lodge.dll"));
        QCOMPARE(f.env.userStore.values.value("BackupTime").toString(), QString("02:05:09 PM"));
        // Nothing staged is left beside them.
        QCOMPARE(out.entryList(QDir::Files | QDir::Hidden).size(), 3);
    }

    void restoreReplacesTheFilesAndCloses()
    {
        Fixture f;
        BackupFolder backup;
        // offlinedata.mdb may be absent from a backup, unlike the two files that
        // restoreNeedsBothMainFiles() deals with.
        QFile::remove(backup.path("offlinedata.mdb"));
        QVERIFY(
            data::runSql(DatabaseId::Offlinedata, "insert into offline (ppnoorid) values (?)", {"KEEP"}).ok);

        // The user administration's own connection to lodge.dll is released
        // before the file is replaced.
        f.navigator.define(forms::kUserAdmin, &frmUm::open);
        // Closing the window may or may not delete it; the QPointer lets the check below accept
        // both.
        QPointer<QWidget> userAdmin = f.navigator.show(forms::kUserAdmin);
        // The connection has to exist now, or finding it gone after the restore would show
        // nothing.
        QVERIFY(QSqlDatabase::contains(frmUm::connectionName()));
        // The form is shown first so that being invisible later means that the restore closed it.
        f.form.show();
        f.form.openFolder(backup.dir.path());
        f.click("cmdres");

        QCOMPARE(f.env.dialogs.texts(), QStringList{"Restore Process Completed Successfully!"});
        QCOMPARE(f.env.dialogs.shown().last().title, QString("Restore"));
        QVERIFY(!f.form.isVisible());
        QVERIFY(!userAdmin || !userAdmin->isVisible());
        QVERIFY(!QSqlDatabase::contains(frmUm::connectionName()));
        // All four have to be open again, including svrchk.mdb, which is not replaced.
        for (DatabaseId id :
             {DatabaseId::Lodge, DatabaseId::Svrchk, DatabaseId::Winsyst, DatabaseId::Offlinedata})
            QVERIFY(data::isOpen(id));
        // These reads use the program's own connections, which shows that they were reopened on
        // the new files and do not still hold the old ones.
        QCOMPARE(hotelNameIn(), QString("RESTORED "));
        QCOMPARE(guestIn(), QString("ASHA"));
        // No offlinedata.mdb in the folder: the program's own stays.
        QCOMPARE(data::runSql(DatabaseId::Offlinedata, "select ppnoorid from offline").rows.value(0).value(0),
                 QVariant("KEEP"));
        QVERIFY(f.env.userStore.values.isEmpty()); // a restore records nothing
        // The old file waits under ".previous" until the restore is complete, and the new one is
        // staged under ".copying". Neither may stay behind after success.
        QVERIFY(!QFileInfo::exists(f.env.path("lodge.dll.previous")));
        QVERIFY(!QFileInfo::exists(f.env.path("lodge.dll.copying")));
    }

    void restoreStaysWhenAnotherFileWillNotOpen()
    {
        Fixture f;
        BackupFolder backup;
        QFile::remove(backup.path("offlinedata.mdb"));
        // svrchk.mdb is never restored; damaged, it keeps the files after it
        // closed, but the restore itself went well and stays.
        data::CloseDatabases();
        // The connections are closed above, so the file can be overwritten; seven bytes of text
        // are no database and cannot be opened.
        QFile svrchk(f.env.path("svrchk.mdb"));
        QVERIFY(svrchk.open(QIODevice::WriteOnly | QIODevice::Truncate));
        svrchk.write("damaged");
        svrchk.close();
        data::OpenDatabases(f.env.folder().path());
        f.form.show();
        f.form.openFolder(backup.dir.path());
        f.click("cmdres");

        QCOMPARE(f.env.dialogs.shown().size(), 1);
        const QString message = f.env.dialogs.last();
        QVERIFY2(message.startsWith("Restore Process Completed Successfully!"), qPrintable(message));
        // Files are opened in a fixed order, lodge.dll first. Opening stops at svrchk.mdb, so the
        // two after it are listed as well although they are sound.
        QVERIFY(message.contains("svrchk.mdb, winsyst.dll, offlinedata.mdb"));
        QVERIFY(!message.contains("lodge.dll"));
        QVERIFY(!f.form.isVisible());
        QVERIFY(data::isOpen(DatabaseId::Lodge));
        QVERIFY(!data::isOpen(DatabaseId::Svrchk));
        QCOMPARE(hotelNameIn(), QString("RESTORED "));
        // Winsyst is not open in the program here, so the restored guest is read straight from the
        // file.
        QCOMPARE(firstValueInFile(f.env.path("winsyst.dll"), DatabaseId::Winsyst, "select name from info"),
                 QVariant("ASHA"));
    }

    void restoreNeedsBothMainFiles()
    {
        Fixture f;
        BackupFolder backup;
        QFile::remove(backup.path("winsyst.dll"));
        f.form.openFolder(backup.dir.path());
        f.click("cmdres");
        QCOMPARE(f.env.dialogs.texts(), QStringList{"File Not Found"});
        QCOMPARE(f.env.dialogs.shown().last().icon, Dialogs::Icon::None);
        // The backup did hold a good lodge.dll. It must not be used alone, or hotel and guest data
        // would come from different installations.
        QCOMPARE(hotelNameIn(), QString("HOTEL SAGAR "));
    }

    void restoreRefusesFilesOfAnotherKind_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content"); // empty: another database of this system
        QTest::newRow("text file as lodge.dll") << "lodge.dll" << QByteArray("not a database");
        // This one is a proper database with the wrong tables, so it is not enough to test whether
        // the file opens.
        QTest::newRow("guest store as lodge.dll") << "lodge.dll" << QByteArray();
        // offlinedata.mdb may be missing, but if it is there it has to be right.
        QTest::newRow("text file as offlinedata.mdb") << "offlinedata.mdb" << QByteArray("junk");
    }
    void restoreRefusesFilesOfAnotherKind()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        Fixture f;
        BackupFolder backup;
        // QFile::copy() does not overwrite, so the good file has to go before the other takes its
        // name.
        QFile::remove(backup.path(file));
        if (content.isEmpty()) {
            QVERIFY(QFile::copy(backup.path("winsyst.dll"), backup.path(file)));
        } else {
            QFile junk(backup.path(file));
            QVERIFY(junk.open(QIODevice::WriteOnly));
            junk.write(content);
        }
        f.form.show();
        f.form.openFolder(backup.dir.path());
        f.click("cmdres");

        QCOMPARE(f.env.dialogs.shown().size(), 1);
        // The message names the file at fault, so that the operator knows which one to look for.
        QVERIFY(f.env.dialogs.last().startsWith("Restore Failed! " + file));
        QVERIFY(f.form.isVisible());
        QVERIFY(data::isOpen(DatabaseId::Offlinedata));
        // Neither main file was replaced, even in the row where both are good and only
        // offlinedata.mdb is junk: all files are checked before the first is touched.
        QCOMPARE(hotelNameIn(), QString("HOTEL SAGAR "));
        QCOMPARE(guestIn(), QString());
    }

    // The obstacle is a folder with another folder inside, standing under the name to which
    // winsyst.dll would be moved. Since it is not empty, renaming a file onto it or simply
    // removing it does not work.
    void restoreFailingHalfWayLeavesLiveFilesIntactAndOpen()
    {
        Fixture f;
        BackupFolder backup;
        // lodge.dll is replaced first; winsyst.dll then cannot be set aside,
        // so the restore must undo lodge.dll.
        QDir(f.env.folder().path()).mkpath("winsyst.dll.previous/blocked");
        f.form.openFolder(backup.dir.path());
        f.click("cmdres");

        QCOMPARE(f.env.dialogs.shown().size(), 1);
        QVERIFY(f.env.dialogs.last().startsWith("Restore Failed! winsyst.dll"));
        QCOMPARE(f.label("Label1"), QString("Restore Failed..."));
        QVERIFY(f.form.controls().widget("cmdres")->isEnabled());
        // A restore has to close the databases to replace them; after the undo every one must be
        // open again, or the program could not go on.
        for (DatabaseId id :
             {DatabaseId::Lodge, DatabaseId::Svrchk, DatabaseId::Winsyst, DatabaseId::Offlinedata})
            QVERIFY(data::isOpen(id));
        QCOMPARE(hotelNameIn(), QString("HOTEL SAGAR "));
        // This would be "ASHA" had the backup's winsyst.dll come in. The loop above showed that
        // the database is open, so empty really means no guest.
        QCOMPARE(guestIn(), QString());
        QVERIFY(data::runSql(DatabaseId::Lodge, "select count(*) from Users").ok);
        QVERIFY(!QFileInfo::exists(f.env.path("lodge.dll.copying")));
        // lodge.dll had been set aside under this name, and the undo moved it back. The folder at
        // winsyst.dll.previous is the test's own and is not looked at.
        QVERIFY(!QFileInfo::exists(f.env.path("lodge.dll.previous")));
    }

    void folderAndDriveLists()
    {
        Fixture f;
        QTemporaryDir drive;
        QDir(drive.path()).mkpath("backups/daily");
        QTemporaryDir empty;
        // The flag at the end says whether the drive is ready: the first is, the second is not.
        f.env.volumes.volumes = {{drive.path(), "USB", true}, {empty.path(), "CARD", false}};
        // Loading again fills the drive list from the volumes that were just set.
        f.form.load();
        auto* drives = f.form.controls().get<QComboBox>("Drive1");
        auto* folders = f.form.controls().get<QListWidget>("Dir1");
        QCOMPARE(drives->count(), 2);

        f.form.chooseDrive(drive.path());
        QCOMPARE(f.form.chosenFolder(), QDir::cleanPath(drive.path()));
        // The open folder's sub-folders follow its path; opening one chooses it.
        QListWidgetItem* backups = folders->item(folders->count() - 1);
        QCOMPARE(backups->text().trimmed(), QString("backups"));
        // Emitting the signal stands in for the operator opening the row with Enter or a double
        // click.
        emit folders->itemActivated(backups);
        QCOMPARE(f.form.chosenFolder(), QDir(drive.path()).filePath("backups"));
        // Only highlighting a folder does not choose it.
        folders->setCurrentRow(folders->count() - 1);
        // The last row has changed to "daily" by now, as the list was rebuilt for "backups"; the
        // choice stays one level above it.
        QCOMPARE(f.form.chosenFolder(), QDir(drive.path()).filePath("backups"));

        // A drive that is not ready leaves the lists where they were.
        f.form.chooseDrive(empty.path());
        QVERIFY(f.env.dialogs.last().startsWith("Drive not ready"));
        // The drive box has to go back too, or it would show one drive while the folder list
        // belongs to another.
        QCOMPARE(drives->currentData().toString(), drive.path());
        QCOMPARE(f.form.chosenFolder(), QDir(drive.path()).filePath("backups"));
    }
};

QTEST_MAIN(TestBackup)
#include "test_backup.moc"

// Carrying an existing installation's database files over into a new one: the
// tables and their rows, the columns matched, the refusals, the tool's report,
// and a login on the carried files with a scrambled password. SQLite files of
// the old layout stand in for the Jet files here. With the transfer of an
// older release's guest store: the memory that what is read may take, and old
// date texts.

#include "core/PasswordForms.h"
#include "core/SessionState.h"
#include "data/CarryOver.h"
#include "data/Databases.h"
#include "data/Installation.h"
#include "data/OldDatabase.h"
#include "data/OldFileHandOver.h"
#include "data/OldGuestTransfer.h"
#include "data/Sql.h"
#include "forms/menu/frmLogin.h"
#include "support/DamagedSample.h"
#include "support/ProcessMemory.h"
#include "support/TestEnvironment.h"
#include "ui/FormNames.h"
#include "ui/Navigator.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

using namespace stayvex;

namespace {

// Builds old installations in temporary folders, carries them over by function call or by the
// command-line tool, and reads the new databases back. The same old data also feeds the transfer
// of a guest store into an installation that is already open. For the memory limits a shell script
// takes the place of the reader program and hands over as many rows as a test wants. The reader
// program, the default locale and the open databases are shared by the whole process, so init()
// and cleanup() put the first two back and tests close the databases they opened themselves.
const QByteArray kPhoto("\xff\xd8\xff\xe0 photo bytes \x00\x01", 19);

// An existing installation: the standard rows, an account with a scrambled
// password, a guest with a photo, a queued guest; winsyst.dll's info with its
// spare column under another name, one column and one table more than this
// system knows.
bool makeOldInstallation(const QString& folder, quint8 key)
{
    // The files are first made in the current layout and then altered, so every difference from it
    // is one of the statements below.
    data::InstalledRows rows = test::TestEnvironment::standardRows();
    // The passwords are scrambled with the caller's key. A login succeeds later only if the
    // program unscrambles with the same one.
    rows.add("Users", {{"username", "USER"}, {"Password", Encrypt("Pass1", key)}});
    rows.add("admin", {{"username", "ADMIN"}, {"Password", Encrypt("Adm1n", key)}});
    // The id 7 is not what a first row would be numbered, so a carry-over that renumbers rows
    // shows up. The photo holds a zero byte near its end, and its explicit length of 19 keeps that
    // byte and the one after it.
    rows.add("info", {{"id", 7},
                      {"name", "RAM KUMAR"},
                      {"Spare_Field", "spare"},
                      {"Icard_No", "A123"},
                      {"Check_In_Date", "2025-11-02"},
                      {"Photo_Flag", 1},
                      {"Visit_Count", 3},
                      {"photo", kPhoto}});
    rows.add("offline",
             {{"ppnoorid", "A123"}, {"name", "RAM KUMAR"}, {"nationality", "ind"}, {"hcode", "HS01"}});
    if (!data::createInstallation(folder, rows))
        return false;
    bool ok = false;
    {
        // The inner block ends the life of the query and the connection object before
        // removeDatabase(), which Qt requires; otherwise it warns that the connection is still in
        // use.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "old-winsyst");
        db.setDatabaseName(folder + "/winsyst.dll");
        QSqlQuery q(db);
        // Renaming leaves the column at its place in the table, which is what lets it be matched
        // by position. Legacy is given a value, so leaving it out drops real content.
        ok = db.open() && q.exec("ALTER TABLE info RENAME COLUMN Spare_Field TO Field2") &&
             q.exec("ALTER TABLE info ADD COLUMN Legacy TEXT") && q.exec("UPDATE info SET Legacy = 'x'") &&
             q.exec("CREATE TABLE tmpImport (x TEXT)");
        db.close();
    }
    QSqlDatabase::removeDatabase("old-winsyst");
    return ok;
}

// Points into the outcome passed in, so that outcome must outlive the result. Gives null for a
// table that was not reported; the name has to match in case.
const data::CarriedTable* carried(const data::CarryOverOutcome& o, const QString& table)
{
    for (const auto& t : o.tables) {
        if (t.table == table)
            return &t;
    }
    return nullptr;
}

// An older release's guest store "mod.dll": an info table of the layout
// with these check-in dates.
bool makeOldGuestStore(const QString& path, const QStringList& checkInDates)
{
    // Only winsyst.dll of a complete installation is kept; the rest goes with the temporary
    // folder. QFile::copy() does not overwrite, so the path must not exist yet.
    QTemporaryDir dir;
    data::InstalledRows rows;
    for (const QString& date : checkInDates)
        rows.add("info", {{"name", "RAM KUMAR"}, {"Icard_No", "A123"}, {"Check_In_Date", date}});
    return data::createInstallation(dir.path(), rows) && QFile::copy(dir.filePath("winsyst.dll"), path);
}

// Turns the transfer, which reports its end by a signal, into a plain call. wait() runs the event
// loop for up to 60 seconds; if the time runs out the caller gets a failed outcome whose text says
// so, instead of a test that hangs.
data::GuestTransferOutcome transferOldGuests(const QString& oldFile, const OldFileLimits& limits)
{
    data::OldGuestTransfer transfer(oldFile, limits);
    QSignalSpy finished(&transfer, &data::OldGuestTransfer::finished);
    transfer.start();
    if (!finished.wait(60000))
        return {false, "the transfer did not end", data::OldFileFailure::None, 0};
    return transfer.outcome();
}

// Folders are listed as well as files, so a leftover working folder would also count as something
// created.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
}

// A stand-in reader that hands over the table "x" of one text column: the
// head, then rows of one letter (the block, as often as told; 0: without
// end), then the end.
QString rowsReader(const QTemporaryDir& dir, int rows, int blocks)
{
    // The same table is encoded without rows and with them. Cutting the length of the first off
    // the second leaves the bytes of the rows alone, which can then be repeated after a single
    // head. This holds as long as the head is equally long in both.
    const data::OldTable empty{"x", {"a"}, {}};
    data::OldTable full = empty;
    full.rows.fill({"y"}, rows);
    const QByteArray head =
        data::handover::fileKind(false) + data::handover::tableName("x") + data::handover::table(empty);
    const QByteArray block = data::handover::table(full).mid(data::handover::table(empty).size());
    const auto write = [&dir](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    if (!write("head", head) || !write("block", block) || !write("end", data::handover::end()))
        return {};
    // The script looks at no arguments, so whichever old file is asked for, the answer is the same
    // table x.
    const QString cat = QStringLiteral("cat '%1'").arg(dir.filePath("block"));
    // With 0 blocks the loop never ends and the end piece is never sent; the caller has to stop
    // the reader itself.
    const QString body = blocks == 0 ? QStringLiteral("while :; do %1; done").arg(cat)
                                     : QStringLiteral("for i in $(seq %1); do %2; done").arg(blocks).arg(cat);
    const QString path = dir.filePath("rows-reader");
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    script.write(QStringLiteral("#!/bin/sh\ncat '%1'\n%2\ncat '%3'\n")
                     .arg(dir.filePath("head"), body, dir.filePath("end"))
                     .toUtf8());
    // The script has to be closed before it is run: closing writes it out, and Linux refuses to
    // execute a file that is still open for writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Port 0 lets the system pick a free port, and the server closes when the function returns. A
// connection to that port is then refused at once, with no wait for a time-out and no need of a
// network.
QString closedLoopbackHost()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
}

} // namespace

// Each test builds its own folders, so the tests can run alone or in any order.
class TestCarryOver : public QObject
{
    Q_OBJECT

private slots:
    // Two tests set a script in a temporary folder as the reader. That folder is gone afterwards,
    // so the real reader is set again before each test and data row.
    void init() { data::OldDatabase::setReaderProgram(OLDFILE_READER_PATH); }
    // Runs even when a check has failed and left the test early, so the locale that oldDateTexts()
    // sets does not reach the tests after it.
    void cleanup() { QLocale::setDefault(QLocale::system()); }
    void carriesEveryTable();
    void refuses_data();
    void refuses();
    void positions_data();
    void positions();
    void toolReportsPerTable();
    void loginOnCarriedFiles();
    void readsJetFiles();
    void damagedJetFileCreatesNothing_data();
    void damagedJetFileCreatesNothing();
    void endlessRowsStayWithinTheMemoryLimit_data();
    void endlessRowsStayWithinTheMemoryLimit();
    void theFourFilesShareOneMemoryLimit();
    void oldDateTexts_data();
    void oldDateTexts();
};

Q_DECLARE_METATYPE(stayvex::test::Damage)

void TestCarryOver::carriesEveryTable()
{
    QTemporaryDir oldDir, newDir;
    QVERIFY(makeOldInstallation(oldDir.path(), 0x5a));
    const data::CarryOverOutcome o = data::carryOver(oldDir.path(), newDir.path());
    QVERIFY2(o.ok, qPrintable(o.error));

    // Every table of the layout must be reported, empty ones too, so the expected number is taken
    // from the layout itself and not written down here.
    int layoutTables = 0;
    for (const auto& f : data::databaseFiles())
        layoutTables += static_cast<int>(f.tables.size());
    QCOMPARE(o.tables.size(), layoutTables);
    QCOMPARE(carried(o, "hotelName")->rows, 1);
    QCOMPARE(carried(o, "INDID")->rows, 4);
    QCOMPARE(carried(o, "info")->rows, 1);
    // Only Legacy is dropped. Field2 is not in the list because it was taken as Spare_Field by its
    // position.
    QCOMPARE(carried(o, "info")->droppedColumns, QStringList{"Legacy"});
    QCOMPARE(carried(o, "repo")->rows, 0);
    // No rows can mean an empty old table or one the old file does not have; inOldFile tells them
    // apart. readsJetFiles() checks the other case.
    QVERIFY(carried(o, "repo")->inOldFile);
    QCOMPARE(o.notCarried, QStringList{"winsyst.dll: tmpImport"});

    QVERIFY(data::OpenDatabases(newDir.path()).allOpen);
    const data::SqlRows info = data::runSql(
        data::DatabaseId::Winsyst,
        "SELECT id, name, Spare_Field, Icard_No, Check_In_Date, Photo_Flag, Visit_Count, photo FROM info");
    QCOMPARE(info.size(), 1);
    // The key, the spare column by its position, the photo: all as they were.
    QCOMPARE(info.rows[0],
             (QVariantList{7, "RAM KUMAR", "spare", "A123", "2025-11-02", 1, 3, QVariant(kPhoto)}));
    const data::SqlRows users = data::runSql(data::DatabaseId::Lodge, "SELECT username, Password FROM Users");
    // The password arrives still scrambled, exactly as stored, not unscrambled or scrambled a
    // second time.
    QCOMPARE(users.rows, (QList<QVariantList>{{"USER", Encrypt("Pass1", 0x5a)}}));
    QCOMPARE(data::runSql(data::DatabaseId::Offlinedata, "SELECT count(*) FROM offline").rows[0][0].toInt(),
             1);
    data::CloseDatabases();
    // The old files are read only.
    QVERIFY(QFile::exists(oldDir.filePath("winsyst.dll")));
}

void TestCarryOver::refuses_data()
{
    // A row changes the two folders before the call: "present" puts a file into the new one,
    // "missing" removes one from the old one or, with "broken:" in front, overwrites it.
    QTest::addColumn<QString>("present"); // a file already in the new folder
    QTest::addColumn<QString>("missing"); // a file taken from the old folder
    QTest::addColumn<bool>("sameFolder");
    QTest::addColumn<QString>("error");
    // One file of the four is enough for the new folder to count as an installation.
    QTest::newRow("live installation") << "svrchk.mdb"
                                       << "" << false << "already exists";
    QTest::newRow("same folder") << ""
                                 << "" << true << "another folder";
    QTest::newRow("old file missing") << ""
                                      << "offlinedata.mdb" << false << "does not exist";
    QTest::newRow("old file broken") << ""
                                     << "broken:winsyst.dll" << false << "neither a Jet nor an SQLite";
}

void TestCarryOver::refuses()
{
    QFETCH(QString, present);
    QFETCH(QString, missing);
    QFETCH(bool, sameFolder);
    QFETCH(QString, error);
    QTemporaryDir oldDir, newDir;
    QVERIFY(makeOldInstallation(oldDir.path(), 0x5a));
    if (!present.isEmpty()) {
        QFile f(newDir.filePath(present));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("live");
    }
    if (missing.startsWith("broken:")) {
        // The seven characters of "broken:" are cut off to get the file name.
        QFile f(oldDir.filePath(missing.mid(7)));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("garbage");
    } else if (!missing.isEmpty()) {
        QVERIFY(QFile::remove(oldDir.filePath(missing)));
    }
    const QString target = sameFolder ? oldDir.path() : newDir.path();
    const data::CarryOverOutcome o = data::carryOver(oldDir.path(), target);
    QVERIFY(!o.ok);
    QVERIFY2(o.error.contains(error), qPrintable(o.error));
    // Nothing was written, and a file that was there is untouched.
    for (const auto& f : data::databaseFiles()) {
        // The file put there beforehand is skipped here; its content is compared below. In the row
        // with the same folder nothing is passed over, as newDir was never the target.
        if (f.fileName != present)
            QVERIFY(!QFile::exists(newDir.filePath(f.fileName)));
    }
    if (!present.isEmpty()) {
        QFile f(newDir.filePath(present));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("live"));
    }
}

void TestCarryOver::positions_data()
{
    QTest::addColumn<QStringList>("layout");
    QTest::addColumn<QStringList>("old");
    // One entry for each layout column: the index of the old column its values come from, or -1
    // when there is none.
    QTest::addColumn<QList<int>>("positions");
    const QStringList info{"id", "name", "Spare_Field", "Father_Name"};
    QTest::newRow("same names") << info << info << QList<int>{0, 1, 2, 3};
    // The third old column is ID, so the layout's first column gets 2; name is found at 0,
    // Spare_Field at 3 and Father_Name at 1.
    QTest::newRow("names in any case and order")
        << info << QStringList{"NAME", "father_name", "ID", "Spare_Field"} << QList<int>{2, 0, 3, 1};
    // F2 is no name of the layout and stands at index 2, the place of Spare_Field, so it is taken
    // for it.
    QTest::newRow("spare column by position")
        << info << QStringList{"id", "name", "F2", "Father_Name"} << QList<int>{0, 1, 2, 3};
    // Index 2 is again the place of Spare_Field, but Father_Name stands there and belongs to its
    // own column. Spare_Field gets -1, or the father's name would be stored twice.
    QTest::newRow("a named column is never taken by position")
        << info << QStringList{"id", "name", "Father_Name"} << QList<int>{0, 1, -1, 2};
    QTest::newRow("old table shorter") << info << QStringList{"id", "name"} << QList<int>{0, 1, -1, -1};
    // The extra ID moves both columns one place on. Matching by name first keeps the key from
    // being read as the user name.
    QTest::newRow("accounts with a key in front")
        << QStringList{"username", "Password"} << QStringList{"ID", "UserName", "password"}
        << QList<int>{1, 2};
}

void TestCarryOver::positions()
{
    QFETCH(QStringList, layout);
    QFETCH(QStringList, old);
    QFETCH(QList<int>, positions);
    QCOMPARE(data::carriedPositions(layout, old), positions);
}

// Checks the tool as a user meets it: exit code 0 when done, 1 when the carry-over is refused, 2
// when an argument is missing.
void TestCarryOver::toolReportsPerTable()
{
    QTemporaryDir oldDir, newDir;
    QVERIFY(makeOldInstallation(oldDir.path(), 0x5a));
    QProcess tool;
    tool.start(CARRY_OVER_PATH, {oldDir.path(), newDir.path()});
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(tool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // The list is searched for whole lines, so "1 row" here and "4 rows" below also check the
    // singular and the plural.
    QVERIFY(lines.contains("lodge.dll hotelName: 1 row"));
    QVERIFY(lines.contains("svrchk.mdb INDID: 4 rows"));
    QVERIFY(lines.contains("winsyst.dll info: 1 row (columns not carried: Legacy)"));
    QVERIFY(lines.contains("offlinedata.mdb offline: 1 row"));
    QVERIFY(lines.contains("winsyst.dll: tmpImport: not carried (no such table in this system)"));
    QVERIFY(QFile::exists(newDir.filePath("lodge.dll")));

    // Run again onto the installation it made: refused, nothing touched.
    const QByteArray before = [&] {
        QFile f(newDir.filePath("lodge.dll"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    tool.start(CARRY_OVER_PATH, {oldDir.path(), newDir.path()});
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), 1);
    QVERIFY(tool.readAllStandardError().contains("already exists"));
    QFile f(newDir.filePath("lodge.dll"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);

    tool.start(CARRY_OVER_PATH, {oldDir.path()});
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), 2);
}

void TestCarryOver::loginOnCarriedFiles()
{
    test::TestEnvironment env;
    // The time server is set to a port that refuses connections, so the login does not depend on a
    // network.
    env.programStore.values.insert("TimeServerHost", closedLoopbackHost());
    QTemporaryDir oldDir;
    // The old passwords are scrambled with the key of this environment's settings; with any other
    // the login below could not match them.
    QVERIFY(makeOldInstallation(oldDir.path(), env.services().settings->ScrambleKey()));
    const data::CarryOverOutcome o = data::carryOver(oldDir.path(), env.folder().path());
    QVERIFY2(o.ok, qPrintable(o.error));
    QVERIFY(data::OpenDatabases(env.folder().path()).allOpen);

    Navigator nav(env.services());
    nav.define(forms::kLogin, &frmLogin::open);
    // The cast gives null if another form or none was shown, and the next check stops before it is
    // used.
    auto* form = qobject_cast<frmLogin*>(nav.show(forms::kLogin));
    QVERIFY(form);
    form->controls().get<QLineEdit>("Text1")->setText("ravi kumar");
    form->controls().get<QLineEdit>("txtUserName")->setText("USER");
    form->controls().get<QLineEdit>("txtPassword")->setText("Pass1");
    form->controls().get<QAbstractButton>("cmdOK")->click();
    // A refused login would show a dialog; its text becomes the failure message.
    QVERIFY2(env.dialogs.shown().isEmpty(), qPrintable(env.dialogs.texts().join('|')));
    // The operator's name was typed in small letters and is kept in capitals.
    QCOMPARE(session().OperatorName, QString("RAVI KUMAR"));
    // The main menu is not part of this test's program: the run ends.
    QVERIFY(nav.programEnded());
}

void TestCarryOver::readsJetFiles()
{
    const QString sample = QStringLiteral(JET_SAMPLE_PATH);
    if (!QFile::exists(sample))
        QSKIP("the sample Jet file is absent; scripts/setup.sh takes it out of mrtg-contrib");
    // A Jet file in the place of svrchk.mdb: none of its tables is one of this
    // system's, so its tables are created empty and the file's own is named.
    QTemporaryDir oldDir, newDir;
    QVERIFY(makeOldInstallation(oldDir.path(), 0x5a));
    QVERIFY(QFile::remove(oldDir.filePath("svrchk.mdb")));
    QVERIFY(QFile::copy(sample, oldDir.filePath("svrchk.mdb")));
    const data::CarryOverOutcome o = data::carryOver(oldDir.path(), newDir.path());
    QVERIFY2(o.ok, qPrintable(o.error));
    // CHK is missing from the Jet file, so it is reported with no rows and marked as not found
    // there, yet it is still created.
    QVERIFY(!carried(o, "CHK")->inOldFile);
    QCOMPARE(carried(o, "CHK")->rows, 0);
    // The other three files are still SQLite, so one installation may mix both kinds.
    QVERIFY(carried(o, "hotelName")->inOldFile);
    QCOMPARE(o.notCarried, (QStringList{"svrchk.mdb: Monitor_Authenticate", "winsyst.dll: tmpImport"}));
    QVERIFY(data::OpenDatabases(newDir.path()).allOpen);
    data::CloseDatabases();
}

void TestCarryOver::damagedJetFileCreatesNothing_data()
{
    // "cause" is the part of the message that tells the kinds of damage apart; what stands before
    // it is the same for all.
    QTest::addColumn<test::Damage>("damage");
    QTest::addColumn<QString>("cause");
    QTest::newRow("catalog byte") << test::Damage::CatalogByte << "crashed the reader";
    QTest::newRow("property block byte, a crash") << test::Damage::PropertyBlockCrash << "crashed the reader";
    QTest::newRow("cut short by 619 bytes")
        << test::Damage::CutShort << "not a whole number of 4096-byte pages";
}

void TestCarryOver::damagedJetFileCreatesNothing()
{
    QFETCH(test::Damage, damage);
    QFETCH(QString, cause);
    if (!test::sampleExists())
        QSKIP("the sample Jet file is absent; scripts/setup.sh takes it out of mrtg-contrib");
    QTemporaryDir oldDir, newDir;
    QVERIFY(makeOldInstallation(oldDir.path(), 0x5a));
    QVERIFY(QFile::remove(oldDir.filePath("winsyst.dll")));
    // The other old files stay readable, so an empty new folder at the end shows that nothing is
    // written while one of the files fails.
    QVERIFY(test::writeDamagedSample(damage, oldDir.filePath("winsyst.dll")));
    QProcess tool;
    tool.start(CARRY_OVER_PATH, {oldDir.path(), newDir.path()});
    QVERIFY(tool.waitForFinished(60000));
    // The damage may crash the reader program, but the tool itself has to end normally and report
    // it.
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool.exitCode(), 1);
    const QString error = QString::fromUtf8(tool.readAllStandardError());
    QVERIFY2(error.startsWith("carry-over: " + oldDir.filePath("winsyst.dll") + " is damaged: "),
             qPrintable(error));
    QVERIFY2(error.contains(cause), qPrintable(error));
    QCOMPARE(QDir(newDir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void TestCarryOver::endlessRowsStayWithinTheMemoryLimit_data()
{
    QTest::addColumn<bool>("carryOver"); // else the register's transfer of old data
    QTest::newRow("carry-over") << true;
    QTest::newRow("transfer of old data") << false;
}

void TestCarryOver::endlessRowsStayWithinTheMemoryLimit()
{
    // A damaged file whose pages loop, or a broken reader: valid rows of one
    // letter without end. Each costs the caller many times its bytes.
    QFETCH(bool, carryOver);
    // The limit is for what is read, while the peak covers the whole process; the margin leaves
    // room for the rest.
    constexpr int kLimitMb = 64;
    constexpr int kMarginMb = 32;
    QTemporaryDir readerDir, oldDir, newDir;
    test::TestEnvironment env;
    // No real file could end this input, so the read stops only through a limit.
    const QString reader = rowsReader(readerDir, 65536, 0);
    QVERIFY(!reader.isEmpty());
    data::OldDatabase::setReaderProgram(reader);
    QString error;
    data::OldFileFailure failure = data::OldFileFailure::None;
    const OldFileLimits limits{kLimitMb, 60};
    if (carryOver) {
        QVERIFY(makeOldInstallation(oldDir.path(), 0x5a));
    } else {
        // The transfer writes into the installation that is open, so this road needs one, while
        // the carry-over makes its own.
        QVERIFY(env.installAndOpen());
        QVERIFY(makeOldGuestStore(env.path("mod.dll"), {"25/12/2020"}));
    }

    // The peak is reset after the set-up, so memory used for building the old files does not
    // count. The result tells whether the reset worked.
    const bool measured = test::resetProcessMemoryPeak();
    const qint64 before = test::processMemoryKb("VmRSS");
    if (carryOver) {
        const data::CarryOverOutcome o = data::carryOver(oldDir.path(), newDir.path(), limits);
        QVERIFY(!o.ok);
        error = o.error;
        failure = o.readFailure;
    } else {
        const data::GuestTransferOutcome o = transferOldGuests(env.path("mod.dll"), limits);
        QVERIFY(!o.ok);
        error = o.error;
        failure = o.readFailure;
    }
    // Taken right after the read, before the checks below use memory of their own.
    const qint64 peak = test::processMemoryKb("VmHWM");

    QCOMPARE(failure, data::OldFileFailure::MemoryLimit);
    QVERIFY2(error.endsWith("is damaged: reading it needs more than 64 MB"), qPrintable(error));
    if (carryOver) {
        QVERIFY(entries(newDir.path()).isEmpty());
    } else {
        // A failed transfer keeps the old file and adds no guest, not even from the rows read
        // before the limit.
        QVERIFY(QFile::exists(env.path("mod.dll")));
        QCOMPARE(data::runSql(data::DatabaseId::Winsyst, "SELECT count(*) FROM info").rows[0][0].toInt(), 0);
    }
    qInfo("memory: %lld kB before the read, a peak of %lld kB", before, peak);
    // The sanitizers keep freed memory aside and add their own to every
    // block: the figure says nothing there.
    if (!measured || !data::OldDatabase::limitsAddressSpace())
        QSKIP("the peak of this process's memory cannot be measured here");
    // The figures are in kB: 64 and 32 MB allow 98304 kB above the level before the read.
    QVERIFY2(peak - before <= (kLimitMb + kMarginMb) * 1024,
             qPrintable(QString("%1 kB more at the peak").arg(peak - before)));
}

void TestCarryOver::theFourFilesShareOneMemoryLimit()
{
    // Every old file hands over rows that cost a little more than a third of
    // the limit: each fits, the first two together too, but not the third
    // beside them, since all are held until the new files are written.
    QTemporaryDir readerDir, oldDir, newDir;
    // Five blocks of 8000 make 40000 rows a file. For the third file to be the one over 16 MB, a
    // row must count for about 140 to 210 bytes: less and three files would fit, more and two
    // would not.
    data::OldDatabase::setReaderProgram(rowsReader(readerDir, 8000, 5));
    QVERIFY(makeOldInstallation(oldDir.path(), 0x5a));
    const data::CarryOverOutcome o = data::carryOver(oldDir.path(), newDir.path(), OldFileLimits{16, 60});
    QVERIFY(!o.ok);
    QCOMPARE(o.readFailure, data::OldFileFailure::MemoryLimit);
    // The error names the file being read when the sum went over the limit, though it is no larger
    // than the others.
    QVERIFY2(
        o.error.startsWith(oldDir.filePath("winsyst.dll") + " is damaged: reading it needs more than 16 MB"),
        qPrintable(o.error));
    QVERIFY(entries(newDir.path()).isEmpty());
}

void TestCarryOver::oldDateTexts_data()
{
    // An old guest store of two guests, the second with this check-in date
    // text, read under this regional setting; "" when it is no date.
    QTest::addColumn<bool>("carryOver"); // else the register's transfer of old data
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    // Both roads get the same four texts, so they have to agree on how a date is read.
    for (const bool carryOver : {true, false}) {
        const char* road = carryOver ? "carry-over" : "transfer";
        QTest::addRow("%s, both ways, day first", road) << carryOver << "en_GB"
                                                        << "3/05/2020 14:30:00"
                                                        << "2020-05-03";
        // The same text as in the row above, with only the locale changed: 3 May turns into 5
        // March. The time of day is dropped in both.
        QTest::addRow("%s, both ways, month first", road) << carryOver << "en_US"
                                                          << "3/05/2020 14:30:00"
                                                          << "2020-03-05";
        // The locale puts the month first, but there is no month 25, so the text is read the other
        // way round.
        QTest::addRow("%s, one way only", road) << carryOver << "en_US"
                                                << "25/12/2020 10:30:00"
                                                << "2020-12-25";
        // February has no day 31 and there is no month 31, so neither order gives a date.
        QTest::addRow("%s, no date", road) << carryOver << "en_GB"
                                           << "31/02/2020"
                                           << "";
    }
}

void TestCarryOver::oldDateTexts()
{
    QFETCH(bool, carryOver);
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QLocale::setDefault(QLocale(locale));
    // The first guest has a date that is already in the stored form and must come through
    // unchanged. It also makes the doubtful text row 2, the number the error has to name.
    const QStringList dates{"2020-01-15", text};
    const QString noDate = "row 2 of table info: \"" + text + "\" in Check_In_Date is not a date";
    // Reads from whichever installation is open at the time of the call. Ordering by id gives the
    // guests in the order they were added.
    const auto storedDates = [] {
        QStringList out;
        for (const QVariantList& row :
             data::runSql(data::DatabaseId::Winsyst, "SELECT Check_In_Date FROM info ORDER BY id").rows)
            out << row.value(0).toString();
        return out;
    };

    if (carryOver) {
        QTemporaryDir oldDir, newDir;
        data::InstalledRows rows = test::TestEnvironment::standardRows();
        for (const QString& date : dates)
            rows.add("info", {{"name", "RAM KUMAR"}, {"Check_In_Date", date}});
        QVERIFY(data::createInstallation(oldDir.path(), rows));
        const data::CarryOverOutcome o = data::carryOver(oldDir.path(), newDir.path());
        if (stored.isEmpty()) {
            QVERIFY(!o.ok);
            QCOMPARE(o.error, oldDir.filePath("winsyst.dll") + ": " + noDate);
            // The first guest's date is good, but one bad date refuses the whole carry-over, not
            // just its row.
            QVERIFY(entries(newDir.path()).isEmpty());
            return;
        }
        QVERIFY2(o.ok, qPrintable(o.error));
        QVERIFY(data::OpenDatabases(newDir.path()).allOpen);
        QCOMPARE(storedDates(), (QStringList{"2020-01-15", stored}));
        // Closed while the temporary folder still exists, and so that no later test finds these
        // databases open.
        data::CloseDatabases();
        return;
    }

    test::TestEnvironment env;
    QVERIFY(env.installAndOpen());
    const QString oldFile = env.path("mod.dll");
    QVERIFY(makeOldGuestStore(oldFile, dates));
    const data::GuestTransferOutcome o = transferOldGuests(oldFile, OldFileLimits{});
    if (stored.isEmpty()) {
        QVERIFY(!o.ok);
        QCOMPARE(o.error, oldFile + ": " + noDate);
        // Here the new database exists already, so the refusal shows in its having no guest at
        // all, the good first row included.
        QVERIFY(storedDates().isEmpty());
        QVERIFY(QFile::exists(oldFile));
        return;
    }
    QVERIFY2(o.ok, qPrintable(o.error));
    QCOMPARE(storedDates(), (QStringList{"2020-01-15", stored}));
    // The old store is removed once its guests are in, unlike the folder of a carry-over, which is
    // left as it is.
    QVERIFY(!QFile::exists(oldFile));
}

// The login test uses real input fields, so the program needs the application object for widgets
// that this macro creates.
QTEST_MAIN(TestCarryOver)
#include "test_carry_over.moc"

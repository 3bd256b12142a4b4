// Carrying an existing installation's database files over into a new one: the
// tables and their rows, the columns matched, the refusals, the tool's report,
// and a login on the carried files with a scrambled password. SQLite files of
// the old layout stand in for the Jet files here.

#include "core/PasswordForms.h"
#include "core/SessionState.h"
#include "data/CarryOver.h"
#include "data/Databases.h"
#include "data/Installation.h"
#include "data/OldDatabase.h"
#include "data/Sql.h"
#include "forms/menu/frmLogin.h"
#include "support/DamagedSample.h"
#include "support/TestEnvironment.h"
#include "ui/FormNames.h"
#include "ui/Navigator.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

using namespace stayvex;

namespace {

// Builds a small old installation in a temporary folder, carries it over into another one and
// compares what arrives: through the library call, through the command line tool in its own
// process, and through a login on the result. makeOldInstallation feeds the tests that work on
// files, and some of them then damage, remove or replace one file to provoke a refusal. A refusal
// must leave the new folder as it was. Databases are read back through connections shared by the
// whole process, so they have to be opened on the new folder first.
const QByteArray kPhoto("\xff\xd8\xff\xe0 photo bytes \x00\x01", 19);

// An existing installation: the standard rows, an account with a scrambled
// password, a guest with a photo, a queued guest; winsyst.dll's info with its
// spare column under another name, one column and one table more than this
// system knows.
bool makeOldInstallation(const QString& folder, quint8 key)
{
    data::InstalledRows rows = test::TestEnvironment::standardRows();
    rows.add("Users", {{"username", "USER"}, {"Password", Encrypt("Pass1", key)}});
    rows.add("admin", {{"username", "ADMIN"}, {"Password", Encrypt("Adm1n", key)}});
    // The id, the flag and the count are numbers, the date is text and the photo is raw bytes, so
    // one row covers several value types. The photo holds a zero byte near its end, which is why
    // its length of 19 is given: read as a C string it would stop after 17 bytes.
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
        // The handle and the query live in this inner block so that both are gone before
        // removeDatabase, which Qt requires of a connection that is to be removed.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "old-winsyst");
        db.setDatabaseName(folder + "/winsyst.dll");
        QSqlQuery q(db);
        // The rename keeps the column in its place, third after id and name, so only its position
        // can still identify it. Legacy gets a value so that a column with data in it is dropped,
        // and tmpImport is a table the layout lacks. The first statement that fails ends the chain
        // and makes the result false.
        ok = db.open() && q.exec("ALTER TABLE info RENAME COLUMN Spare_Field TO Field2") &&
             q.exec("ALTER TABLE info ADD COLUMN Legacy TEXT") && q.exec("UPDATE info SET Legacy = 'x'") &&
             q.exec("CREATE TABLE tmpImport (x TEXT)");
        db.close();
    }
    QSqlDatabase::removeDatabase("old-winsyst");
    return ok;
}

// Names are compared with case. The result points into the outcome passed in, so it is valid only
// while that outcome lives, and it is null when no entry has that name.
const data::CarriedTable* carried(const data::CarryOverOutcome& o, const QString& table)
{
    for (const auto& t : o.tables) {
        if (t.table == table)
            return &t;
    }
    return nullptr;
}

// Port 0 lets the system pick a free port. The probe is destroyed on return, which closes that
// port, so the text names a loopback address where nothing listens any more.
QString closedLoopbackHost()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
}

} // namespace

class TestCarryOver : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. The setting holds for this process only, not for the tool that
    // some tests start with QProcess.
    void initTestCase() { data::OldDatabase::setReaderProgram(OLDFILE_READER_PATH); }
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
};

Q_DECLARE_METATYPE(stayvex::test::Damage)

void TestCarryOver::carriesEveryTable()
{
    QTemporaryDir oldDir, newDir;
    QVERIFY(makeOldInstallation(oldDir.path(), 0x5a));
    const data::CarryOverOutcome o = data::carryOver(oldDir.path(), newDir.path());
    QVERIFY2(o.ok, qPrintable(o.error));

    int layoutTables = 0;
    // The expected count is summed from the layout itself, so the outcome must hold an entry for a
    // table even when nothing was copied into it, as with repo below.
    for (const auto& f : data::databaseFiles())
        layoutTables += static_cast<int>(f.tables.size());
    QCOMPARE(o.tables.size(), layoutTables);
    QCOMPARE(carried(o, "hotelName")->rows, 1);
    QCOMPARE(carried(o, "INDID")->rows, 4);
    QCOMPARE(carried(o, "info")->rows, 1);
    QCOMPARE(carried(o, "info")->droppedColumns, QStringList{"Legacy"});
    QCOMPARE(carried(o, "repo")->rows, 0);
    // Zero rows can mean an empty table or one the old file lacks; inOldFile tells them apart.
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
    // The password must arrive as the same scrambled text: carrying over neither unscrambles it
    // nor applies another key.
    const data::SqlRows users = data::runSql(data::DatabaseId::Lodge, "SELECT username, Password FROM Users");
    QCOMPARE(users.rows, (QList<QVariantList>{{"USER", Encrypt("Pass1", 0x5a)}}));
    QCOMPARE(data::runSql(data::DatabaseId::Offlinedata, "SELECT count(*) FROM offline").rows[0][0].toInt(),
             1);
    // The connections outlive this function while the temporary folder is deleted at its end, so
    // they are closed first.
    data::CloseDatabases();
    // The old files are read only.
    QVERIFY(QFile::exists(oldDir.filePath("winsyst.dll")));
}

void TestCarryOver::refuses_data()
{
    QTest::addColumn<QString>("present"); // a file already in the new folder
    QTest::addColumn<QString>("missing"); // a file taken from the old folder
    QTest::addColumn<bool>("sameFolder");
    QTest::addColumn<QString>("error");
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
    // mid(7) cuts off the seven characters of the prefix, leaving winsyst.dll. Truncate discards
    // the old content, so the SQLite header is gone too.
    if (missing.startsWith("broken:")) {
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
        if (f.fileName != present)
            QVERIFY(!QFile::exists(newDir.filePath(f.fileName)));
    }
    if (!present.isEmpty()) {
        QFile f(newDir.filePath(present));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("live"));
    }
}

// The expected list has one number for each layout column: the index of the old column it takes
// its values from, or -1 when there is none.
void TestCarryOver::positions_data()
{
    QTest::addColumn<QStringList>("layout");
    QTest::addColumn<QStringList>("old");
    QTest::addColumn<QList<int>>("positions");
    const QStringList info{"id", "name", "Spare_Field", "Father_Name"};
    QTest::newRow("same names") << info << info << QList<int>{0, 1, 2, 3};
    // id is found at 2, name at 0, Spare_Field at 3 and Father_Name at 1, listed in the order of
    // the layout.
    QTest::newRow("names in any case and order")
        << info << QStringList{"NAME", "father_name", "ID", "Spare_Field"} << QList<int>{2, 0, 3, 1};
    // No old column is called Spare_Field, so it takes index 2, its own place, where F2 matches no
    // layout name.
    QTest::newRow("spare column by position")
        << info << QStringList{"id", "name", "F2", "Father_Name"} << QList<int>{0, 1, 2, 3};
    // Index 2 now holds Father_Name, which the layout claims by name. Spare_Field gets -1 rather
    // than the father's name.
    QTest::newRow("a named column is never taken by position")
        << info << QStringList{"id", "name", "Father_Name"} << QList<int>{0, 1, -1, 2};
    QTest::newRow("old table shorter") << info << QStringList{"id", "name"} << QList<int>{0, 1, -1, -1};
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

void TestCarryOver::toolReportsPerTable()
{
    QTemporaryDir oldDir, newDir;
    QVERIFY(makeOldInstallation(oldDir.path(), 0x5a));
    QProcess tool;
    tool.start(CARRY_OVER_PATH, {oldDir.path(), newDir.path()});
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), 0);
    // contains on a list compares whole lines, so the texts are exact: 1 row but 4 rows, and the
    // dropped columns in brackets.
    const QStringList lines = QString::fromUtf8(tool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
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

    // One argument is too few. Exit code 2 keeps a wrong call apart from a refused carry-over,
    // which gives 1.
    tool.start(CARRY_OVER_PATH, {oldDir.path()});
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), 2);
}

void TestCarryOver::loginOnCarriedFiles()
{
    test::TestEnvironment env;
    // Nothing answers at this host, and the login is expected to succeed without a message all the
    // same.
    env.programStore.values.insert("TimeServerHost", closedLoopbackHost());
    QTemporaryDir oldDir;
    // The passwords are scrambled with the key that the login form finds in the same services, so
    // that the carried text fits what is typed.
    QVERIFY(makeOldInstallation(oldDir.path(), env.services().settings->ScrambleKey()));
    // The environment is not installed first, because a target folder that already has database
    // files is refused.
    const data::CarryOverOutcome o = data::carryOver(oldDir.path(), env.folder().path());
    QVERIFY2(o.ok, qPrintable(o.error));
    QVERIFY(data::OpenDatabases(env.folder().path()).allOpen);

    Navigator nav(env.services());
    nav.define(forms::kLogin, &frmLogin::open);
    auto* form = qobject_cast<frmLogin*>(nav.show(forms::kLogin));
    QVERIFY(form);
    form->controls().get<QLineEdit>("Text1")->setText("ravi kumar");
    form->controls().get<QLineEdit>("txtUserName")->setText("USER");
    form->controls().get<QLineEdit>("txtPassword")->setText("Pass1");
    form->controls().get<QAbstractButton>("cmdOK")->click();
    QVERIFY2(env.dialogs.shown().isEmpty(), qPrintable(env.dialogs.texts().join('|')));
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
    QVERIFY(!carried(o, "CHK")->inOldFile);
    QCOMPARE(carried(o, "CHK")->rows, 0);
    QVERIFY(carried(o, "hotelName")->inOldFile);
    QCOMPARE(o.notCarried, (QStringList{"svrchk.mdb: Monitor_Authenticate", "winsyst.dll: tmpImport"}));
    QVERIFY(data::OpenDatabases(newDir.path()).allOpen);
    data::CloseDatabases();
}

void TestCarryOver::damagedJetFileCreatesNothing_data()
{
    QTest::addColumn<test::Damage>("damage");
    QTest::addColumn<QString>("cause");
    QTest::newRow("catalog byte") << test::Damage::CatalogByte << "crashed the reader";
    QTest::newRow("property block byte, a crash") << test::Damage::PropertyBlockCrash << "crashed the reader";
    // 619 is no multiple of 4096, so a file of whole pages cut by that much ends inside a page.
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
    QVERIFY(test::writeDamagedSample(damage, oldDir.filePath("winsyst.dll")));
    QProcess tool;
    tool.start(CARRY_OVER_PATH, {oldDir.path(), newDir.path()});
    QVERIFY(tool.waitForFinished(60000));
    // A crash may happen in the reader but must not take the tool with it; an exit code means
    // something only after a normal exit.
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool.exitCode(), 1);
    const QString error = QString::fromUtf8(tool.readAllStandardError());
    QVERIFY2(error.startsWith("carry-over: " + oldDir.filePath("winsyst.dll") + " is damaged: "),
             qPrintable(error));
    QVERIFY2(error.contains(cause), qPrintable(error));
    // The other three old files are intact, and still not one new file may be left behind.
    QCOMPARE(QDir(newDir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

QTEST_MAIN(TestCarryOver)
#include "test_carry_over.moc"

// Opening the four database files, the shared connections and the layout of
// every table.

#include "core/SessionState.h"
#include "data/Databases.h"
#include "data/PortalHosts.h"
#include "data/Sql.h"
#include "forms/menu/Main.h"
#include "support/TestEnvironment.h"
#include "ui/Navigator.h"

#include <QFile>
#include <QSqlQuery>
#include <QtTest>

using namespace stayvex;
using namespace stayvex::data;

// Exercises the layer that creates the database files, opens them through connections shared by
// the whole process, and runs statements on them. Many tests have TestEnvironment install a set of
// files, change or remove one, then call OpenDatabases and look at its outcome and at isOpen.
// Files open in a fixed order, lodge.dll, svrchk.mdb, winsyst.dll, offlinedata.mdb, and opening
// stops at the first that fails, so earlier ones stay usable and later ones stay closed. Further
// tests cover the column layout, refilling a table in one transaction, the start of the program
// and the session object.
class TestDatabases : public QObject
{
    Q_OBJECT

private slots:
    void openFailures_data();
    void openFailures();
    void nonDatabaseFileNamedLodge();
    void otherExtensionOpensByName();
    void fileWithoutTheTablesIsNotOpened();
    void firstChkRowGivesTheHosts();
    void portalHostsFromTheLowestId_data();
    void portalHostsFromTheLowestId();
    void columnOrder_data();
    void columnOrder();
    void freshInstallationReopens();
    void installationIsNeverOverwritten();
    void namesIgnoreCase();
    void unopenedConnectionFailsQuietly();
    void refillIsAllOrNothing();
    void mainTellsOnceWhichFileFailed();
    void sessionStartsEmpty();
};

// The four flags follow the order of opening. A missing svrchk.mdb gives true, false, false,
// false: lodge.dll was opened before it, and the two after it stay closed.
void TestDatabases::openFailures_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QList<bool>>("open"); // lodge, svrchk, winsyst, offlinedata
    QTest::newRow("lodge.dll missing") << "lodge.dll" << QList<bool>{false, false, false, false};
    QTest::newRow("svrchk.mdb missing") << "svrchk.mdb" << QList<bool>{true, false, false, false};
    QTest::newRow("winsyst.dll missing") << "winsyst.dll" << QList<bool>{true, true, false, false};
    QTest::newRow("only offlinedata.mdb missing")
        << "offlinedata.mdb" << QList<bool>{true, true, true, false};
    QTest::newRow("nothing missing") << "" << QList<bool>{true, true, true, true};
}

void TestDatabases::openFailures()
{
    QFETCH(QString, missing);
    QFETCH(QList<bool>, open);
    test::TestEnvironment env;
    QVERIFY(env.install());
    if (!missing.isEmpty())
        QVERIFY(QFile::remove(env.path(missing)));

    const OpenOutcome outcome = OpenDatabases(env.folder().path());
    QCOMPARE(outcome.allOpen, missing.isEmpty());
    // With nothing missing both sides are empty text, so this line also checks that no file is
    // named on success.
    QCOMPARE(outcome.failedFile, missing);
    const QList<bool> actual{isOpen(DatabaseId::Lodge), isOpen(DatabaseId::Svrchk),
                             isOpen(DatabaseId::Winsyst), isOpen(DatabaseId::Offlinedata)};
    QCOMPARE(actual, open);
    // A file that was missing is still missing: opening never creates one.
    if (!missing.isEmpty())
        QVERIFY(!QFile::exists(env.path(missing)));
}

void TestDatabases::nonDatabaseFileNamedLodge()
{
    test::TestEnvironment env;
    QVERIFY(env.install());
    QVERIFY(QFile::remove(env.path("lodge.dll")));
    QFile fake(env.path("lodge.dll"));
    QVERIFY(fake.open(QIODevice::WriteOnly));
    // The length is given because of the zero byte: without it, writing would stop after three
    // bytes. Forty bytes are written, and the size check at the end expects the same 40.
    fake.write("MZ\x90\x00 this is a program library, not a database", 40);
    fake.close();

    // SQLite does not read a file's header when it is opened but at the first access, so telling a
    // wrong file apart takes a read as well.
    const OpenOutcome outcome = OpenDatabases(env.folder().path());
    QCOMPARE(outcome.failedFile, QString("lodge.dll"));
    QVERIFY(!isOpen(DatabaseId::Lodge));
    QVERIFY(!isOpen(DatabaseId::Offlinedata));
    QCOMPARE(QFileInfo(env.path("lodge.dll")).size(), 40);
}

void TestDatabases::otherExtensionOpensByName()
{
    // The files are found by their names alone: a database called lodge.dll
    // opens, and a database of the right layout under another name is ignored.
    test::TestEnvironment env;
    QVERIFY(env.install());
    QVERIFY(QFile::rename(env.path("lodge.dll"), env.path("lodge.mdb")));
    QCOMPARE(OpenDatabases(env.folder().path()).failedFile, QString("lodge.dll"));
    CloseDatabases();
    QVERIFY(QFile::rename(env.path("lodge.mdb"), env.path("lodge.dll")));
    QVERIFY(OpenDatabases(env.folder().path()).allOpen);
    QVERIFY(isOpen(DatabaseId::Lodge));
}

void TestDatabases::fileWithoutTheTablesIsNotOpened()
{
    test::TestEnvironment env;
    QVERIFY(env.install());
    // Swap two files: each is a database, but not the one its name promises.
    QVERIFY(QFile::rename(env.path("winsyst.dll"), env.path("swap")));
    // This name is free by now: QFile::rename refuses a target that exists, hence the detour over
    // a third name.
    QVERIFY(QFile::rename(env.path("offlinedata.mdb"), env.path("winsyst.dll")));
    QVERIFY(QFile::rename(env.path("swap"), env.path("offlinedata.mdb")));
    const OpenOutcome outcome = OpenDatabases(env.folder().path());
    // offlinedata.mdb has the wrong content too, but opening has stopped before it, so only
    // winsyst.dll is reported.
    QCOMPARE(outcome.failedFile, QString("winsyst.dll"));
    QVERIFY(isOpen(DatabaseId::Svrchk));
    QVERIFY(!isOpen(DatabaseId::Winsyst));
}

void TestDatabases::firstChkRowGivesTheHosts()
{
    test::TestEnvironment env;
    InstalledRows rows = test::TestEnvironment::standardRows();
    // Without this, standard CHK rows could mix with the two added below and the count of 2 would
    // not hold.
    rows.byTable["CHK"].clear();
    rows.add("CHK",
             {{"MenuServerHost", "menu1"}, {"ServerHost", "server1"}, {"SearchServerHost", "search1"}});
    rows.add("CHK",
             {{"MenuServerHost", "menu2"}, {"ServerHost", "server2"}, {"SearchServerHost", "search2"}});
    QVERIFY(env.installAndOpen(rows));
    const SqlRows chk = runSql(DatabaseId::Svrchk, "SELECT * FROM CHK");
    QVERIFY(chk.ok);
    QCOMPARE(chk.size(), 2);
    // Index 0 is the id column, so the hosts begin at 1.
    QCOMPARE(chk.rows.first().value(1).toString(), QString("menu1"));
    QCOMPARE(chk.rows.first().value(2).toString(), QString("server1"));
    QCOMPARE(chk.rows.first().value(3).toString(), QString("search1"));
}

// The main menu, the guest register and the report form all take their hosts
// from this one reader: the row with the lowest id, by column name, whatever
// order the rows were stored in.
void TestDatabases::portalHostsFromTheLowestId_data()
{
    QTest::addColumn<QList<int>>("ids"); // in the order the rows are stored
    QTest::addColumn<int>("winner");     // 0: no row
    QTest::newRow("one row") << QList<int>{5} << 5;
    QTest::newRow("two rows in key order") << QList<int>{1, 2} << 1;
    // 9 is stored first and 4 second; the answer is 4, so being stored first does not decide.
    QTest::newRow("two rows stored out of key order") << QList<int>{9, 4} << 4;
    QTest::newRow("no row") << QList<int>{} << 0;
}

void TestDatabases::portalHostsFromTheLowestId()
{
    QFETCH(QList<int>, ids);
    QFETCH(int, winner);
    test::TestEnvironment env;
    InstalledRows rows = test::TestEnvironment::standardRows();
    rows.byTable["CHK"].clear();
    for (int id : ids)
        rows.add("CHK", {{"id", id},
                         {"MenuServerHost", QString("menu%1").arg(id)},
                         {"ServerHost", QString("server%1").arg(id)},
                         {"SearchServerHost", QString("search%1 ").arg(id)}});
    QVERIFY(env.installAndOpen(rows));
    SessionState& s = session();
    // A marker instead of empty text: with no CHK row it must still be there afterwards, which
    // shows that the reader leaves the session alone.
    s.MenuServerHost = s.ServerHost = s.SearchServerHost = "before";

    // One form returns the hosts, or nothing when the table is empty; the other writes them into
    // the session and returns whether there was a row. Both are called so that they can be held
    // against each other at the end.
    const std::optional<PortalHosts> hosts = readPortalHosts();
    QCOMPARE(readPortalHosts(s), winner != 0);
    if (winner == 0) {
        QVERIFY(!hosts);
        QCOMPARE(s.MenuServerHost, QString("before"));
        QCOMPARE(s.ServerHost, QString("before"));
        QCOMPARE(s.SearchServerHost, QString("before"));
        return;
    }
    QVERIFY(hosts);
    QCOMPARE(hosts->MenuServerHost, QString("menu%1").arg(winner));
    QCOMPARE(hosts->ServerHost, QString("server%1").arg(winner));
    QCOMPARE(hosts->SearchServerHost, QString("search%1 ").arg(winner)); // as stored, untrimmed
    QCOMPARE(s.MenuServerHost, hosts->MenuServerHost);
    QCOMPARE(s.ServerHost, hosts->ServerHost);
    QCOMPARE(s.SearchServerHost, hosts->SearchServerHost);
}

void TestDatabases::columnOrder_data()
{
    QTest::addColumn<int>("file");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    const auto add = [](DatabaseId id, const char* table, const QStringList& columns) {
        QTest::newRow(table) << static_cast<int>(id) << QString(table) << columns;
    };
    // Order matters as well as names: other tests here read columns by index or insert values
    // without naming columns.
    add(DatabaseId::Lodge, "hotelName",
        {"id", "name_of_hotels", "code", "Hotel_Address", "Phone_No", "Mobile_No", "Email", "Police_Station",
         "Owner"});
    add(DatabaseId::Lodge, "admin", {"username", "Password"});
    add(DatabaseId::Lodge, "Users", {"username", "Password"});
    add(DatabaseId::Svrchk, "CHK", {"id", "MenuServerHost", "ServerHost", "SearchServerHost"});
    add(DatabaseId::Svrchk, "bCHK", {"id", "MenuServerHost", "ServerHost", "SearchServerHost"});
    add(DatabaseId::Svrchk, "INDID", {"id", "ID_Type"});
    add(DatabaseId::Svrchk, "repo",
        {"Visitor_Name", "ID_Type", "ID_Card_No", "Arrival_Date", "Arrival_Time", "Spare_Field", "Room_No"});
    add(DatabaseId::Svrchk, "detrepo",
        {"id", "Visitor_Name", "Phone_No", "ID_Type", "ID_Card_No", "Arrival_Date", "Arrival_Time", "Room_No",
         "Accompanied_By", "Departure_Date", "Departure_Time", "Hotel_Code"});
    add(DatabaseId::Svrchk, "bill",
        {"id", "Due_Months", "Amount", "Service_Tax", "Net_Amount", "Amount_In_Words", "MN"});
    add(DatabaseId::Winsyst, "info",
        {"id", "name", "Spare_Field", "Father_Name", "Address", "Phone_Mobile_No", "ID_Type", "Icard_No",
         "Check_In_Date", "Check_In_Time", "Photo_Flag", "Accompanied_By", "Visit_Count", "company",
         "Duration", "Remarks", "photo"});
    add(DatabaseId::Offlinedata, "offline", {"ppnoorid", "name", "nationality", "hcode"});
}

void TestDatabases::columnOrder()
{
    QFETCH(int, file);
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    test::TestEnvironment env;
    QVERIFY(env.installAndOpen());
    // SELECT * gives the columns in the order the table was created with; a table name cannot be a
    // bound value, so it is put into the text.
    const SqlRows r = runSql(static_cast<DatabaseId>(file), QStringLiteral("SELECT * FROM %1").arg(table));
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.columns, columns);
}

void TestDatabases::freshInstallationReopens()
{
    test::TestEnvironment env;
    QVERIFY(env.installAndOpen());
    // No column list is given, so the four values land by position: ppnoorid, name, nationality,
    // hcode.
    QVERIFY(runSql(DatabaseId::Offlinedata, "INSERT INTO offline VALUES (?, ?, ?, ?)",
                   {"A1", "RAM", "ind", "HS01"})
                .ok);
    // Closing first makes sure that the rows read below come from the files and not from a
    // connection that was still open.
    CloseDatabases();
    QVERIFY(!isOpen(DatabaseId::Lodge));
    QVERIFY(OpenDatabases(env.folder().path()).allOpen);
    const SqlRows hotels = runSql(DatabaseId::Lodge, "SELECT name_of_hotels FROM hotelName");
    QCOMPARE(hotels.size(), 1);
    QCOMPARE(hotels.rows.first().first().toString(), QString("HOTEL SAGAR "));
    QCOMPARE(runSql(DatabaseId::Offlinedata, "SELECT * FROM offline").size(), 1);
    // Searched text compares without regard to case, as the statements expect.
    QCOMPARE(runSql(DatabaseId::Offlinedata, "SELECT * FROM offline WHERE name = ?", {"ram"}).size(), 1);
}

void TestDatabases::installationIsNeverOverwritten()
{
    test::TestEnvironment env;
    QVERIFY(env.install());
    QString error;
    QVERIFY(!createInstallation(env.folder().path(), {}, &error));
    QVERIFY(error.contains("already exists"));
    InstalledRows bad;
    // The unknown table has to be noticed before writing starts: lodge.dll must not exist
    // afterwards.
    bad.add("noSuchTable", {{"x", 1}});
    test::TestEnvironment other;
    QVERIFY(!createInstallation(other.folder().path(), bad, &error));
    QVERIFY(!QFile::exists(other.path("lodge.dll")));
}

void TestDatabases::namesIgnoreCase()
{
    // A table named in another case is the same table: its rows are installed,
    // not dropped while the installation reports success.
    InstalledRows rows = test::TestEnvironment::standardRows();
    // The rows under users and Users go into one table, so two rows are expected: neither spelling
    // replaces the other.
    rows.add("users", {{"username", "RAVI"}, {"Password", "x"}});
    rows.add("Users", {{"username", "USER"}, {"Password", "y"}});
    test::TestEnvironment env;
    QVERIFY(env.installAndOpen(rows));
    const SqlRows users = runSql(DatabaseId::Lodge, "SELECT username FROM Users ORDER BY username");
    QVERIFY2(users.ok, qPrintable(users.error));
    QCOMPARE(users.size(), 2);
    QCOMPARE(users.rows.at(0).first().toString(), QString("RAVI"));
    QCOMPARE(users.rows.at(1).first().toString(), QString("USER"));
    // So is a column named in another case.
    QCOMPARE(users.value(0, "Username").toString(), QString("RAVI"));
    // user is only the beginning of username: the whole name has to match, and an unknown column
    // gives an invalid value.
    QVERIFY(!users.value(0, "user").isValid());
}

void TestDatabases::unopenedConnectionFailsQuietly()
{
    test::TestEnvironment env;
    QVERIFY(env.install());
    QVERIFY(QFile::remove(env.path("winsyst.dll")));
    // The outcome is not looked at, since it is known to fail at winsyst.dll; svrchk.mdb comes
    // earlier in the order and stays open for the last check.
    OpenDatabases(env.folder().path());
    const SqlRows r = runSql(DatabaseId::Winsyst, "SELECT * FROM info WHERE Icard_No = ?", {"X"});
    QVERIFY(!r.ok);
    QVERIFY(r.isEmpty());
    QVERIFY(runSql(DatabaseId::Svrchk, "SELECT * FROM CHK").ok);
}

void TestDatabases::refillIsAllOrNothing()
{
    test::TestEnvironment env;
    QVERIFY(env.installAndOpen());
    const QString insert = QStringLiteral("INSERT INTO INDID (ID_Type) VALUES (?)");
    QString error;
    // runForEach runs the emptying statement once, then the insert for each inner list of values,
    // in one transaction. The standard rows are replaced by these two.
    QVERIFY2(
        runForEach(DatabaseId::Svrchk, "DELETE FROM INDID", insert, {{"PASSPORT"}, {"VOTER ID"}}, &error),
        qPrintable(error));
    const SqlRows kept = runSql(DatabaseId::Svrchk, "SELECT ID_Type FROM INDID ORDER BY id");
    QCOMPARE(kept.size(), 2);
    QCOMPARE(kept.rows.at(1).first().toString(), QString("VOTER ID"));

    // A failing row takes the emptying and the rows before it back with it.
    QVERIFY(!runForEach(DatabaseId::Svrchk, "DELETE FROM INDID", "INSERT INTO INDID (no_such) VALUES (?)",
                        {{"X"}}, &error));
    QVERIFY(!error.isEmpty());
    // The first 1000 goes in, the second breaks the key, so there is both a deletion and an
    // inserted row to undo.
    QVERIFY(!runForEach(DatabaseId::Svrchk, "DELETE FROM INDID", "INSERT INTO INDID (id) VALUES (?)",
                        {{1000}, {1000}}, &error));
    QCOMPARE(runSql(DatabaseId::Svrchk, "SELECT ID_Type FROM INDID ORDER BY id").rows, kept.rows);
    // A name is quoted whole, a quote inside it doubled.
    QCOMPARE(sqlIdentifier("Owner \"x\""), QString("\"Owner \"\"x\"\"\""));
    // The connection is usable afterwards: no transaction was left open.
    QVERIFY(runForEach(DatabaseId::Svrchk, insert, {{"DRIVING LICENCE"}}, &error));
    // Two rows kept from the refill and one added: this form of runForEach takes no emptying
    // statement.
    QCOMPARE(runSql(DatabaseId::Svrchk, "SELECT ID_Type FROM INDID").size(), 3);
}

void TestDatabases::mainTellsOnceWhichFileFailed()
{
    test::TestEnvironment env;
    QVERIFY(env.install());
    QVERIFY(QFile::remove(env.path("svrchk.mdb")));
    Navigator nav(env.services());
    // Main opens the files itself; the test only provides a folder in which svrchk.mdb is missing.
    Main(env.services(), nav);
    // winsyst.dll and offlinedata.mdb are not opened either, yet there is one message, for the
    // file that failed first.
    QCOMPARE(env.dialogs.shown().size(), 1);
    QVERIFY(env.dialogs.last().contains("svrchk.mdb"));
    QVERIFY(isOpen(DatabaseId::Lodge));
    QVERIFY(!isOpen(DatabaseId::Svrchk));

    // A second, complete folder in the same process: lodge.dll of the first one is still open, and
    // the shared connections have to move over without a message.
    test::TestEnvironment whole;
    QVERIFY(whole.install());
    Navigator nav2(whole.services());
    Main(whole.services(), nav2);
    QVERIFY(whole.dialogs.shown().isEmpty());
}

void TestDatabases::sessionStartsEmpty()
{
    SessionState& s = session();
    // Fields of three kinds, a text, an enum and a flag, are given values that differ from the
    // ones reset should leave.
    s.SelectedHotelCode = "X";
    s.PostMode = PostMode::CheckOut;
    s.PostBusy = true;
    s.reset();
    QVERIFY(s.SelectedHotelCode.isEmpty());
    QVERIFY(s.ServerHost.isEmpty());
    QVERIFY(s.OperatorName.isEmpty());
    QVERIFY(s.ReplyText.isEmpty());
    QCOMPARE(s.PostMode, PostMode::None);
    QCOMPARE(s.PostBusy, false);
    // reset works on the object in place, so references taken earlier remain good.
    QVERIFY(&s == &session());
}

QTEST_MAIN(TestDatabases)
#include "test_databases.moc"

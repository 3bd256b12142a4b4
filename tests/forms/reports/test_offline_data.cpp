// The off-line data form: emptying the off-line queue, removing the test
// entries, wiping the photo folder, what the operator is told when a step
// fails, and the way back to the main menu.

#include "data/Databases.h"
#include "data/Sql.h"
#include "forms/reports/frmoffline.h"
#include "support/TestEnvironment.h"
#include "ui/FormNames.h"
#include "ui/Navigator.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QtTest>

using namespace stayvex;
using data::DatabaseId;

namespace {

// Checks the clean-up buttons of the off-line data form by what remains afterwards in the
// databases and the photo folder, and by the messages shown. Each test makes a Fixture, which
// installs a fresh environment and gives the navigator the form and a small replacement for the
// main menu. Rows go in through queue and store, a button or its handler is run, and column reads
// back the first column of a query as text. Tests of failures break the databases only after the
// set-up is complete.
QStringList column(DatabaseId db, const QString& sql)
{
    QStringList values;
    for (const QVariantList& row : data::runSql(db, sql).rows)
        values << row.value(0).toString();
    return values;
}

// The order of the members matters: the navigator is built from the environment's services, so env
// has to come first and is destroyed last.
struct Fixture
{
    test::TestEnvironment env;
    Navigator navigator{env.services()};
    int menuShown = 0;

    Fixture()
    {
        // Stops the whole run. A failed QVERIFY would only leave the constructor, and the test
        // would go on without databases.
        if (!env.installAndOpen())
            qFatal("installation failed");
        navigator.define(forms::kOfflineData, &frmoffline::open);
        // Counts each time the menu is built, which is how a test sees that the form led back to
        // it.
        navigator.define(forms::kMainMenu, [this](Navigator&) -> QWidget* {
            ++menuShown;
            auto* menu = new QWidget;
            menu->show();
            return menu;
        });
    }

    // Shows the form through the navigator, as the program does. The cast gives null if the
    // navigator returns nothing or another kind of window.
    frmoffline* form() { return qobject_cast<frmoffline*>(navigator.show(forms::kOfflineData)); }

    // Derives the id from the name, so "RAVI" becomes "RAVI-ID" and entries with different names
    // do not share one. A failing QVERIFY marks the test as failed but returns only from this
    // helper, not from the test.
    void queue(const QString& name, const QString& nationality)
    {
        QVERIFY(
            data::runSql(DatabaseId::Offlinedata,
                         "insert into offline (ppnoorid, name, nationality, hcode) values (?, ?, ?, 'HS01')",
                         {name + "-ID", name, nationality})
                .ok);
    }
    // Gives every guest the same card number, since the removal of test entries goes by name.
    void store(const QString& name)
    {
        QVERIFY(data::runSql(DatabaseId::Winsyst, "insert into info (name, Icard_No) values (?, '1')", {name})
                    .ok);
    }
};

} // namespace

class TestOfflineData : public QObject
{
    Q_OBJECT

private slots:
    void formAsDrawn()
    {
        Fixture f;
        frmoffline* form = f.form();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QString("Visitors Report"));
        QCOMPARE(form->size(), QSize(364, 272));
        QStringList captions;
        // The order of the control names has to match the order of the expected captions.
        for (const char* name : {"lvButtons_H3", "lvButtons_H4", "lvButtons_H6", "Command3"})
            captions << form->controls().text(name);
        QCOMPARE(captions, (QStringList{"Delete all Offline Data", "Delete Test From Indian",
                                        "Delete all Picture From Pic", "Close"}));
    }

    void deletesTheWholeQueue()
    {
        Fixture f;
        f.queue("RAVI", "ind");
        f.queue("JOHN", "fr");
        f.form()->lvButtons_H3_Click();
        // A count yields one row even for an empty table, so "0" also shows that the table itself
        // was kept.
        QCOMPARE(column(DatabaseId::Offlinedata, "select count(*) from offline"), QStringList{"0"});
        QCOMPARE(f.env.dialogs.texts(), QStringList{"All Offline Data Deleted"});
        // An empty queue says so too.
        f.form()->lvButtons_H3_Click();
        QCOMPARE(f.env.dialogs.last(), QString("All Offline Data Deleted"));
    }

    // Names count as test entries when they begin with "test" in any letter case, so RAVI TEST
    // stays. In the queue the nationality must be "ind" as well: test1 goes, while TEST1 with "fr"
    // stays.
    void deletesTestEntries()
    {
        Fixture f;
        f.store("TESTER");
        f.store("Testa");
        f.store("RAVI TEST");
        f.queue("test1", "ind");
        f.queue("TEST1", "fr");
        f.queue("RAVI", "ind");
        f.form()->lvButtons_H4_Click();
        QCOMPARE(f.env.dialogs.texts(), QStringList{"TEST DELETED"});
        QCOMPARE(column(DatabaseId::Winsyst, "select name from info order by name"),
                 QStringList{"RAVI TEST"});
        QCOMPARE(column(DatabaseId::Offlinedata, "select name from offline order by name"),
                 (QStringList{"RAVI", "TEST1"}));
    }

    void testEntriesOfIndiansInAnyLetterCase()
    {
        // A queue whose columns compare with case, as a file of another make may
        // declare them: the nationality is still compared without.
        Fixture f;
        QVERIFY(data::runSql(DatabaseId::Offlinedata, "drop table offline").ok);
        // SQLite compares plain TEXT columns with regard to case, so "IND" and "Ind" equal "ind"
        // only if the statement itself ignores case.
        QVERIFY(data::runSql(DatabaseId::Offlinedata,
                             "create table offline (ppnoorid TEXT, name TEXT, nationality TEXT, hcode TEXT)")
                    .ok);
        f.queue("TEST1", "IND");
        f.queue("Test2", "Ind");
        f.queue("TEST3", "fr");
        f.form()->lvButtons_H4_Click();
        QCOMPARE(f.env.dialogs.texts(), QStringList{"TEST DELETED"});
        QCOMPARE(column(DatabaseId::Offlinedata, "select name from offline"), QStringList{"TEST3"});
    }

    // Pairs each button with its success message, which must not appear when its statement fails.
    void aFailedStatementIsReported_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("success");
        QTest::newRow("queue") << "lvButtons_H3"
                               << "All Offline Data Deleted";
        QTest::newRow("test entries") << "lvButtons_H4"
                                      << "TEST DELETED";
    }

    void aFailedStatementIsReported()
    {
        QFETCH(QString, button);
        QFETCH(QString, success);
        Fixture f;
        frmoffline* form = f.form();
        // Closed after the form is up, so that the failure meets the button's statements and not
        // the loading of the form.
        data::CloseDatabases();
        form->controls().get<QAbstractButton>(button)->click();
        // Exactly one message: a failure must not be followed by the word of success, nor reported
        // once per statement.
        QCOMPARE(f.env.dialogs.texts().size(), 1);
        QVERIFY(f.env.dialogs.last() != success);
        QVERIFY2(f.env.dialogs.last().endsWith("Please Try Again...."), qPrintable(f.env.dialogs.last()));
    }

    // One of the two deletions succeeds and the other cannot. The operator has to learn which half
    // is done, and the finished half is not taken back.
    void onlyTheGuestStoreFailing()
    {
        Fixture f;
        f.queue("TEST2", "ind");
        // Removes only the table of stored guests; the queue lives in another database and still
        // works.
        QVERIFY(data::runSql(DatabaseId::Winsyst, "drop table info").ok);
        f.form()->lvButtons_H4_Click();
        QVERIFY(f.env.dialogs.last().startsWith("TEST entries of the Offline Data deleted;"));
        QCOMPARE(column(DatabaseId::Offlinedata, "select count(*) from offline"), QStringList{"0"});
    }

    void wipesThePhotoFolder()
    {
        Fixture f;
        const QString pic = f.env.folder().pic();
        // Two levels of folders, so that a wipe that looks only at the top level or one below it
        // would leave something behind.
        QVERIFY(QDir().mkpath(pic + "/old/deeper"));
        for (const QString& file : {pic + "/1234.jpg", pic + "/old/5678.jpg", pic + "/old/deeper/x.jpg"}) {
            QFile photo(file);
            QVERIFY(photo.open(QIODevice::WriteOnly));
            photo.write("jpeg");
        }
        // A read-only file and, below, a folder without write permission. On Unix-like systems
        // nothing can be deleted from such a folder until the permission is given back, so a plain
        // recursive delete would stop at x.jpg.
        QFile::setPermissions(pic + "/1234.jpg", QFileDevice::ReadOwner);
        QFile::setPermissions(pic + "/old/deeper", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        f.form()->lvButtons_H6_Click();
        QCOMPARE(f.env.dialogs.texts(), QStringList{"Deleted"});
        // The folder itself must survive; only its contents go.
        QVERIFY(QFileInfo(pic).isDir());
        // Hidden entries are included, as they would otherwise escape the check.
        QCOMPARE(QDir(pic).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
        QCOMPARE(QFileInfo(pic).fileName(), QString("Pic"));
    }

    // Without a folder the button says nothing and does not create one. The first check makes sure
    // that the installation has not made it already.
    void noPhotoFolderDoesNothing()
    {
        Fixture f;
        QVERIFY(!QFileInfo::exists(f.env.folder().pic()));
        f.form()->lvButtons_H6_Click();
        QVERIFY(f.env.dialogs.texts().isEmpty());
        QVERIFY(!QFileInfo::exists(f.env.folder().pic()));
    }

    void closeBringsTheMenuBack()
    {
        Fixture f;
        // The guarded pointer turns null when the form is deleted, so the test can watch for that
        // without touching freed memory.
        QPointer<frmoffline> form = f.form();
        form->controls().get<QAbstractButton>("Command3")->click();
        QCOMPARE(f.menuShown, 1);
        // Keeps events running for a while, because a form closed from its own button may be
        // deleted only later from the event loop.
        QTRY_VERIFY(!form);
    }
};

QTEST_MAIN(TestOfflineData)
#include "test_offline_data.moc"

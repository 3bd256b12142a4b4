// The register's tray icon with and without a notification area on the
// desktop, and the transfer of an older release's guests ("mod.dll").

#include "core/SessionState.h"
#include "data/Databases.h"
#include "data/Schema.h"
#include "data/Sql.h"
#include "forms/register/frmInd.h"
#include "net/PortalTransport.h"
#include "support/LocalRegister.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestEnvironment.h"
#include "ui/FormNames.h"
#include "ui/Navigator.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QtTest>

using namespace stayvex;

namespace {

// Runs the register on a local store with a fake tray and recorded dialogs, and checks hiding,
// restoring, leaving and the one-time transfer from "mod.dll". Register adds to LocalRegister a
// counter for the program's end and a lookup for the tray menu's actions. The transfer tests write
// the old store and prepare the current one before they open the form, then press the transfer
// button and read the table info back. searchByCard also shows whether the register still refuses
// searches while a transfer is outstanding.
struct Register : test::LocalRegister
{
    // The hook only counts, so the test process survives the end of the program and can check that
    // it came exactly once. It holds this, so the object must stay where it was built.
    Register()
    {
        nav.setExitHook([this] { ++exits; });
    }

    // Finds an action by its object name among the children of the tray menu. An unknown name
    // gives null, and the callers use the result without a check.
    QAction* action(frmInd* f, const char* name) const { return f->mnuOP()->findChild<QAction*>(name); }

    int exits = 0;
};

// Posts a check-in and tells whether its answer reached the register.
bool checkInAnswerArrives(frmInd* f)
{
    test::LoopbackHttpServer server;
    if (!server.listen())
        return false;
    server.setAnswer({.contentType = "text/plain", .body = "4711{\"ok\"}"});
    // Emptied first, so that an answer left by an earlier call cannot pass for this one.
    f->setText("Ta", {});
    // Must be set before the post, since it tells the register what kind of answer is coming.
    session().PostMode = PostMode::CheckIn;
    // Returns after the wait for the answer, so the text can be compared directly afterwards. The
    // server is a local object and has to live until then.
    PostAndWait(server.url("/ruvquelt/addindzim2018may.asp?hname=X"));
    return f->text("Ta") == "4711{\"ok\"}";
}

// A guest store of an older release: the file of the given name with the
// table info in today's column order, holding these guests (name, Icard_No,
// Photo_Flag). Optionally a trigger refuses one name on insert.
bool writeOldStore(const QString& path, const QList<QStringList>& guests)
{
    bool ok = false;
    {
        // A connection of its own name keeps the old file apart from the program's open databases.
        // The inner block ends the life of db and q before removeDatabase runs, as Qt requires
        // that no handle or query still uses the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "old-store");
        db.setDatabaseName(path);
        QSqlQuery q(db);
        // Uses the column definitions of today's schema, so the old file follows later changes of
        // the table info. If opening or creating fails, ok stays false and the inserts below are
        // skipped.
        ok = db.open() && q.exec(data::databaseFile(data::DatabaseId::Winsyst).table("info")->createSql());
        for (const QStringList& g : guests) {
            // The literal values are the same for each guest and differ from what the current
            // store holds: visit count 4 against 1, and a duration and a remark that the transfer
            // is expected to drop.
            q.prepare(
                "INSERT INTO info (name, Spare_Field, Father_Name, Address, Phone_Mobile_No, ID_Type, "
                "Icard_No, Check_In_Date, Check_In_Time, Photo_Flag, Accompanied_By, Visit_Count, company, "
                "Duration, Remarks) VALUES (?, 'S', 'FATHER', 'ADDR', '98470', 'AADHAR CARD', ?, "
                "'2024-05-06', '10:11:12', ?, '1', 4, '', 2.5, 'OLD REMARK')");
            q.addBindValue(g[0]);
            q.addBindValue(g[1]);
            q.addBindValue(g[2].toInt());
            ok = ok && q.exec();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("old-store");
    return ok;
}

// Callers address these columns by position: 0 to 7 are compared as a block, and 8 to 10 are
// Duration, Remarks and photo. Adding or moving a column here shifts those checks. Ordering by id
// gives the order of insertion.
data::SqlRows storedGuests()
{
    return data::runSql(data::DatabaseId::Winsyst,
                        "SELECT id, name, Spare_Field, Icard_No, Check_In_Date, Check_In_Time, Photo_Flag, "
                        "Visit_Count, Duration, Remarks, photo FROM info ORDER BY id");
}

// Fills three columns and leaves the rest to their defaults. The visit count of 1 tells these rows
// from transferred ones, which have 4.
void addStoredGuest(const QString& name, const QString& card)
{
    data::runSql(data::DatabaseId::Winsyst, "INSERT INTO info (name, Icard_No, Visit_Count) VALUES (?, ?, 1)",
                 {name, card});
}

// Chooses the search by card with Op1, fills in the number and calls the search handler directly.
// The names come from column 1 of the result list. An empty result can mean no match or a refused
// search, so callers also look at the last dialog.
QStringList searchByCard(frmInd* f, const QString& card)
{
    f->control<QAbstractButton>("Op1")->click();
    f->setText("Tsh", card);
    f->lvButtons_H8_Click();
    auto* results = f->control<QTreeWidget>("ListView2");
    QStringList names;
    for (int i = 0; i < results->topLevelItemCount(); ++i)
        names << results->topLevelItem(i)->text(1);
    return names;
}

} // namespace

// Qt Test runs the private slots one after the other, and a slot ending in _data supplies the rows
// for the one with the same name before it.
class TestRegisterTray : public QObject
{
    Q_OBJECT

private slots:
    void minimizeToTrayAndBack();
    void minimizeWithoutTray();
    void exitFromTheTrayMenu();
    void transferOldGuests();
    void transferOfAnEmptyStore();
    void failedTransferCopiesNothing_data();
    void failedTransferCopiesNothing();
};

// Goes through two full rounds, the first by button and tray click, the second by the menu alone.
// After each step the window, the tray icon and the InTray flag have to agree.
void TestRegisterTray::minimizeToTrayAndBack()
{
    Register r;
    QVERIFY(r.installed);
    frmInd* f = r.open();
    QVERIFY(f && f->isVisible() && f->isMaximized());

    QMenu* menu = f->mnuOP();
    const QList<QAction*> items = menu->actions();
    // The separator counts as an action, hence three entries for two commands.
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[0]->objectName(), QString("mnuCTRL"));
    QCOMPARE(items[0]->text(), QString("Minimize App to System Tray"));
    QVERIFY(items[1]->isSeparator());
    QCOMPARE(items[2]->objectName(), QString("mnuExit"));
    QCOMPARE(items[2]->text(), QString("&Exit"));
    QCOMPARE(menu->defaultAction(), items[0]); // shown in bold

    f->control<QAbstractButton>("lvButtons_H5")->click();
    QVERIFY(f->isHidden());
    QVERIFY(registerModule().InTray);
    QVERIFY(r.env.tray.shown);
    QCOMPARE(r.env.tray.tip, QString("Lodgiva"));
    QVERIFY(!r.env.tray.icon.isNull());
    QCOMPARE(r.env.tray.menu.data(), menu);
    QCOMPARE(items[0]->text(), QString("E&xpand Application"));
    // Hidden, the register keeps its window state and still takes the
    // check-in answer.
    QVERIFY(f->isMaximized());
    // Hiding must not destroy or disconnect the form, as an answer may come in while it sits in
    // the tray.
    QVERIFY(checkInAnswerArrives(f));

    r.env.tray.click();
    QVERIFY(f->isVisible());
    QVERIFY(f->isMaximized());
    QVERIFY(!r.env.tray.shown);
    QVERIFY(!registerModule().InTray);
    QCOMPARE(items[0]->text(), QString("Minimize App to System Tray"));

    // The menu's first item hides and restores by turns.
    r.action(f, "mnuCTRL")->trigger();
    QVERIFY(f->isHidden() && r.env.tray.shown && registerModule().InTray);
    r.action(f, "mnuCTRL")->trigger();
    QVERIFY(f->isVisible() && f->isMaximized() && !r.env.tray.shown && !registerModule().InTray);
    // One showing for the button and one for the menu item; the restores add none.
    QCOMPARE(r.env.tray.timesShown, 2);
    QVERIFY(r.env.dialogs.shown().isEmpty());
}

void TestRegisterTray::minimizeWithoutTray()
{
    Register r;
    // Switched off before the form opens, so no part of the register can have seen a tray.
    r.env.tray.available = false;
    frmInd* f = r.open();
    QVERIFY(f);

    f->control<QAbstractButton>("lvButtons_H5")->click();
    // Minimised, never hidden: without a tray it could not come back.
    QVERIFY(!f->isHidden());
    // Qt keeps window states as flags that can be combined, so the form can be minimised here and
    // still report maximised below.
    QVERIFY(f->isMinimized());
    QVERIFY(!r.env.tray.shown);
    QCOMPARE(r.env.tray.timesShown, 0);
    QVERIFY(!registerModule().InTray);
    QCOMPARE(r.action(f, "mnuCTRL")->text(), QString("Minimize App to System Tray"));
    // The maximised state is kept for the restore, and the check-in answer
    // still reaches the register.
    QVERIFY(f->isMaximized());
    QVERIFY(checkInAnswerArrives(f));
}

void TestRegisterTray::exitFromTheTrayMenu()
{
    Register r;
    frmInd* f = r.open();
    QVERIFY(f);
    f->control<QAbstractButton>("lvButtons_H5")->click();
    QVERIFY(r.env.tray.shown);

    // Leaves straight from the hidden state, without restoring the window first.
    r.action(f, "mnuExit")->trigger();
    QVERIFY(!r.env.tray.shown);
    QVERIFY(!registerModule().InTray);
    // Checks every file of the program's database list, so a file added to that list later is
    // covered as well.
    for (const auto& file : data::databaseFiles())
        QVERIFY2(!data::isOpen(file.id), qPrintable(file.fileName));
    QVERIFY(r.nav.programEnded());
    QCOMPARE(r.exits, 1);
    QVERIFY(r.env.dialogs.shown().isEmpty()); // no exit question
}

void TestRegisterTray::transferOldGuests()
{
    Register r;
    addStoredGuest("RAM KUMAR", "A1"); // present in both stores
    // The same name and card in both stores must not be merged. One stored row and two old ones
    // give three rows, with RAM KUMAR in there twice.
    QVERIFY(writeOldStore(r.env.path("mod.dll"), {{"RAM KUMAR", "A1", "0"}, {"SITA DEVI", "B2", "1"}}));
    frmInd* f = r.open();
    QVERIFY(f);
    QVERIFY(!f->control("told")->isHidden());
    // The form holds back the search until the transfer is done, since a guest who exists only in
    // the old store would otherwise seem unknown.
    QVERIFY(searchByCard(f, "B2").isEmpty());
    QCOMPARE(r.env.dialogs.last(), QString("First Click Transfer Old Data"));

    f->control<QAbstractButton>("told")->click();
    QCOMPARE(r.env.dialogs.last(), QString("Data Transfer Completed"));
    QVERIFY(f->control("told")->isHidden());
    QVERIFY(!QFile::exists(r.env.path("mod.dll")));
    // Neither the old file nor a renamed copy of it may be left behind.
    QVERIFY(!QFile::exists(r.env.path("mod.dll.transferred")));

    const data::SqlRows rows = storedGuests();
    QCOMPARE(rows.size(), 3);
    // New ids after the store's own; columns 1 to 13 as they were; Duration,
    // Remarks and photo left empty; the photo flag kept without a photo.
    QCOMPARE(rows.rows[1].mid(0, 8),
             (QVariantList{2, "RAM KUMAR", "S", "A1", "2024-05-06", "10:11:12", 0, 4}));
    QCOMPARE(rows.rows[2].mid(0, 8),
             (QVariantList{3, "SITA DEVI", "S", "B2", "2024-05-06", "10:11:12", 1, 4}));
    // The old store had 2.5 and a remark in every row, so the null values show that these columns
    // were left out on purpose and not merely empty at the source.
    for (int i : {1, 2}) {
        for (int c : {8, 9, 10})
            QVERIFY(rows.rows[i][c].isNull());
    }

    QCOMPARE(searchByCard(f, "B2"), QStringList{"SITA DEVI"});
    QCOMPARE(searchByCard(f, "A1"), (QStringList{"RAM KUMAR", "RAM KUMAR"}));

    delete f;
    // With the first form deleted, this one is built anew. Its hidden button therefore follows
    // from what is on disk, not from the state of the earlier form.
    frmInd* again = r.open();
    QVERIFY(again);
    QVERIFY(again->control("told")->isHidden());
}

// A store without guests is a success, not a fault: the operator gets the usual message, the file
// goes, and the button does not come back.
void TestRegisterTray::transferOfAnEmptyStore()
{
    Register r;
    QVERIFY(writeOldStore(r.env.path("mod.dll"), {}));
    frmInd* f = r.open();
    QVERIFY(f);
    f->told_Click();
    QCOMPARE(r.env.dialogs.texts(), QStringList{"Data Transfer Completed"});
    QVERIFY(!QFile::exists(r.env.path("mod.dll")));
    QVERIFY(f->control("told")->isHidden());
    QCOMPARE(storedGuests().size(), 0);
}

void TestRegisterTray::failedTransferCopiesNothing_data()
{
    // The test picks its set-up by this text. Anything other than "garbage" and "no table" ends in
    // the branch with the refused insert.
    QTest::addColumn<QString>("fault");
    QTest::newRow("not a database") << "garbage";
    QTest::newRow("no table info") << "no table";
    QTest::newRow("an insert fails") << "refused insert";
}

// Whatever the fault, the current store keeps its one row, the old file keeps its bytes, and the
// button stays for another try.
void TestRegisterTray::failedTransferCopiesNothing()
{
    QFETCH(QString, fault);
    Register r;
    addStoredGuest("RAM KUMAR", "A1");
    const QString oldFile = r.env.path("mod.dll");
    if (fault == "garbage") {
        QFile file(oldFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // SQLite recognises its files by their header, so this text cannot be read as a database.
        file.write("MZ this is not a database");
    } else if (fault == "no table") {
        // Creating the table and dropping it again leaves a valid database that merely lacks info,
        // which is a different fault from an unreadable file.
        QVERIFY(writeOldStore(oldFile, {}));
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "old-edit");
        db.setDatabaseName(oldFile);
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec("DROP TABLE info"));
        db.close();
        // Lets go of the last handle, so that the connection can be removed and the file is free
        // for the form.
        db = {};
        QSqlDatabase::removeDatabase("old-edit");
    } else {
        // The refused guest stands in the middle, so one row has already been inserted when the
        // fault occurs and one is still to come.
        QVERIFY(
            writeOldStore(oldFile, {{"GOOD ONE", "G1", "0"}, {"REFUSED", "R1", "0"}, {"LAST", "L1", "0"}}));
        // The trigger sits in the current store, where the copies arrive. ABORT undoes only the
        // failing statement, so GOOD ONE would stay behind unless the transfer rolls back as a
        // whole.
        QVERIFY(data::runSql(data::DatabaseId::Winsyst,
                             "CREATE TRIGGER refuse BEFORE INSERT ON info WHEN NEW.name = 'REFUSED' "
                             "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")
                    .ok);
    }
    // Taken before the form opens, so that opening the register is covered by the later comparison
    // too.
    const QByteArray before = [&] {
        QFile file(oldFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    frmInd* f = r.open();
    QVERIFY(f);
    f->control<QAbstractButton>("told")->click();
    // Only the fixed beginning is compared, because the rest depends on the fault.
    QVERIFY2(r.env.dialogs.last().startsWith("The old data could not be transferred: "),
             qPrintable(r.env.dialogs.last()));
    QVERIFY(!f->control("told")->isHidden());
    // Only RAM KUMAR, who was stored before. A second row would be the remains of a half-done
    // transfer.
    QCOMPARE(storedGuests().size(), 1);
    QFile file(oldFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QVERIFY(searchByCard(f, "A1").isEmpty()); // still refused
    QCOMPARE(r.env.dialogs.last(), QString("First Click Transfer Old Data"));

    if (fault == "refused insert") {
        // Once the cause is gone, a retry copies every row exactly once.
        QVERIFY(data::runSql(data::DatabaseId::Winsyst, "DROP TRIGGER refuse").ok);
        f->told_Click();
        QCOMPARE(r.env.dialogs.last(), QString("Data Transfer Completed"));
        const data::SqlRows rows = storedGuests();
        QStringList names;
        for (const QVariantList& row : rows.rows)
            names << row[1].toString();
        // The old guests follow in their old order. A second GOOD ONE here would mean that the
        // failed attempt had left its row.
        QCOMPARE(names, (QStringList{"RAM KUMAR", "GOOD ONE", "REFUSED", "LAST"}));
    }
}

QTEST_MAIN(TestRegisterTray)
#include "test_register_tray.moc"

// The guest register: its load, the local save, the search for repeat
// visitors, the fill-in with the stored photo and the off-line list.

#include "core/PhotoKey.h"
#include "core/ProgramVersion.h"
#include "core/SessionState.h"
#include "data/GuestStore.h"
#include "data/Sql.h"
#include "forms/menu/MainForm.h"
#include "forms/register/frmInd.h"
#include "support/LocalRegister.h"
#include "support/SampleGuests.h"
#include "support/SpokenNames.h"
#include "support/TestEnvironment.h"
#include "support/TestPictures.h"
#include "ui/FormLayouts.h"
#include "ui/FormNames.h"
#include "ui/Navigator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>

#include <functional>

using namespace stayvex;

namespace {

using test::fileBytes;
using test::jpegBytes;
using test::silhouette;

// Builds the stored guest that the tests search for. The fixed 2 and "REPEAT" come back in fillIn
// as the duration and the remark, so changing them here breaks the checks there.
data::GuestDetails guest(const QString& name, const QString& idType, const QString& icard,
                         const QString& company = {})
{
    return test::sampleGuest(name, idType, icard, company, QDate(2026, 12, 1), 2, "REPEAT");
}

// A register opened through the navigator for the hotel HS01.
struct Register : test::LocalRegister
{
    // The base runs first and builds the environment with the edited rows. The two host names set
    // afterwards are markers: a test can tell a host read from the CHK table from one that the
    // load left alone.
    explicit Register(const std::function<void(data::InstalledRows&)>& edit = {}) : LocalRegister(edit)
    {
        session().MenuServerHost = "menu.before";
        session().ServerHost = "server.before";
    }
};

QTreeWidget* list(frmInd* f, const char* name)
{
    return f->control<QTreeWidget>(name);
}

// Reads the top-level rows from top to bottom, so a comparison with the result checks the order of
// the rows as well as their texts.
QStringList column(QTreeWidget* list, int column)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(column);
    return out;
}

// Uses click() rather than setting the checked state, so that the form's own handler for the
// option runs. On a disabled button click() does nothing.
void choose(frmInd* f, const char* option)
{
    f->control<QAbstractButton>(option)->click();
}

// Fills the guest fields as an operator does after "create".
void enterNewGuest(frmInd* f, const QString& card)
{
    // The mode has to come before the search text, because choosing a mode empties Tsh
    // (searchModes shows it for Op2).
    choose(f, "Op1");
    f->setText("Tsh", card);
    f->lvButtons_H8_Click(); // not found; the script answers Yes
    // The texts are in lower case on purpose. The save turns them to capitals, and saveRefusals
    // uses that to tell how far a refused save has got. The card number is not typed here:
    // answering Yes has copied it from Tsh to txt1(4).
    f->setText(frmInd::txt1(0), "ram kumar");
    f->setText(frmInd::txt1(1), "shyam");
    f->setText(frmInd::txt1(2), "5 lake view");
    f->setText(frmInd::txt1(3), "9847000001");
    f->C1()->setCurrentText("AADHAR CARD");
    f->setText(frmInd::txt1(5), "1");
    f->setText(frmInd::txt1(6), "2.5");
    f->setText(frmInd::txt1(7), "first visit");
}

// Ordering by id puts the newest guest last, which the tests rely on. They also read the default
// columns by position: 2 is the card number, 3 the visit count, 4 the photo flag and 5 the
// picture. A new column therefore belongs at the end.
data::SqlRows infoRows(const QString& columns = "id, name, Icard_No, Visit_Count, Photo_Flag, photo")
{
    return data::runSql(data::DatabaseId::Winsyst, "SELECT " + columns + " FROM info ORDER BY id");
}

} // namespace

// Each test builds its own Register and stores the guests it needs before it opens the form or
// while it is open. Most checks compare what the form shows with what the tables and the Pic
// folder hold, and with the messages that the scripted dialogs have recorded.
class TestGuestRegister : public QObject
{
    Q_OBJECT

private slots:
    void loadFillsTheForm();
    void loadWithoutPortalHost();
    void loadTakesTheFirstOfTwoHostRows();
    void openedFromTheMainMenu();
    void typesInTheirStoredOrder();
    void saveNewThenOver();
    void saveRefusals();
    void savedPhotoKeysAreChecked();
    void searchModes();
    void searchCreateOrNot();
    void fillIn();
    // Qt Test calls this one first to build the table, then runs fillInTypes once for each row of
    // it.
    void fillInTypes_data();
    void fillInTypes();
    void fillInKeepsPhotoOn3();
    void offlineList();
    void screenshot();
};

void TestGuestRegister::loadFillsTheForm()
{
    Register r;
    QVERIFY(r.installed);
    // Both values are set to something other than zero before the opening, so that the last checks
    // of this test would notice a load that resets them.
    registerModule().GuestStoredLocally = 1;
    registerModule().UpdateRunning = 1;
    // An empty mod.dll is enough to make the load show "told". It must exist before open(), and
    // while "told" is shown the searches are refused, so the tests that search do without this
    // file.
    QFile old(r.env.path("mod.dll"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();

    frmInd* f = r.open();
    QVERIFY(f);
    QVERIFY(f->isMaximized());
    // The label keeps a blank after the code, while hotelCode() gives the code without it.
    QCOMPARE(f->text("Label2(0)"), QString("HS01 "));
    QCOMPARE(f->hotelCode(), QString("HS01"));
    QCOMPARE(f->text("Label2(2)"), QString("HOTEL SAGAR "));
    QCOMPARE(f->text("Label2(1)"), QString("CENTRAL "));
    QCOMPARE(f->text("cv"), "Ver. " + programVersionText());
    QCOMPARE(f->text("Label29"), QString("Server-127.0.0.1:1"));
    QCOMPARE(session().MenuServerHost, QString("127.0.0.1:1"));
    QCOMPARE(session().PostMode, PostMode::None);
    // No ID type is chosen after the load. Choosing Op1 later moves the box to its first entry.
    QCOMPARE(f->C1()->currentIndex(), -1);
    // The dates count from the environment's clock, not the computer's, so the result does not
    // depend on the day of the run. Here DC starts four days back; openedFromTheMainMenu expects
    // two.
    QCOMPARE(f->control<QDateEdit>("DC")->date(), r.env.clock.today().addDays(-4));
    QCOMPARE(f->control<QDateEdit>("D2")->date(), r.env.clock.today());
    QVERIFY(!f->control("told")->isHidden());
    QCOMPARE(f->text(frmInd::txt1(5)), QString("0"));
    // isHidden() reads the widget's own state. isVisible() would also be false for a widget that
    // merely sits in a hidden frame, so it would prove less. The name is passed on so that a
    // failure says which control it was.
    for (const char* hidden : {"Fr1", "Fr9", "F9", "Frame5", "Frame7", "Frame8", "LF", "Label21", "Command5",
                               "Dl", "Label1(4)", "Tespe", "Ta", "Text6"})
        QVERIFY2(f->control(hidden)->isHidden(), hidden);
    QVERIFY(!f->control("F1")->isEnabled());

    // The register's pages, and its panes made silent a moment after the load.
    QCOMPARE(f->pane("wb1")->currentUrl(), QString("https://www.stayvex.in/ruvinfo.html"));
    QCOMPARE(f->pane("Wb2")->currentUrl(), QString("https://www.stayvex.in/"));
    QVERIFY(f->pane("Wb2")->isSilent());
    // Wb2 is silent as soon as open() returns, but the other two panes follow later, so the event
    // loop has to run before they can be checked.
    QTRY_VERIFY(f->pane("wb1")->isSilent() && f->pane("wb3")->isSilent());

    const QString photoPath = "Photograph Path :- " + QDir::toNativeSeparators(r.env.folder().pic() + "/");
    QCOMPARE(f->text("Label27"), photoPath);
    QCOMPARE(test::spokenName(f->control("Label27")), photoPath);
    QCOMPARE(test::spokenName(f->control("Label2(2)")), QString("HOTEL SAGAR "));
    // An entry is selected first to show that the spoken name stays the heading of the box and
    // does not turn into the chosen value.
    f->C1()->setCurrentIndex(0);
    QCOMPARE(test::spokenName(f->C1()), QString("Type of ID Card"));
    // The version text is itself a button, and a click on it shows the photograph path in a
    // message.
    f->control<QAbstractButton>("cv")->click();
    QCOMPARE(r.env.dialogs.last(), photoPath);

    // The run's module values outlive the opening.
    QCOMPARE(registerModule().GuestStoredLocally, qint16(1));
    QCOMPARE(registerModule().UpdateRunning, 1);
}

void TestGuestRegister::loadWithoutPortalHost()
{
    // Without a CHK row the load has no portal host to read, and open() then has to give back no
    // form.
    Register r([](data::InstalledRows& rows) { rows.byTable.remove("CHK"); });
    QVERIFY(r.installed);
    QVERIFY(!r.open());
    QCOMPARE(r.env.dialogs.texts(), QStringList({"ERROR:Proper Server Not Found"}));
    QVERIFY(!r.nav.find(forms::kGuestRegister));
    // A form that the navigator does not know could still be alive as a window of its own, so the
    // top-level widgets are searched too.
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<frmInd*>(w));
    // The marker is still there, so the failed load has not overwritten the host of the session.
    QCOMPARE(session().ServerHost, QString("server.before"));
}

void TestGuestRegister::loadTakesTheFirstOfTwoHostRows()
{
    // Stored out of key order: the row with the lower id is the first the
    // table returns, as the main menu and the report form read it too.
    Register r([](data::InstalledRows& rows) {
        // The ports tell the rows apart: id 9 with port 3 is inserted first, id 4 with port 2
        // second. The expected port 2 shows that the lower id wins and not the earlier insert.
        rows.byTable["CHK"] = {
            {{"id", 9},
             {"MenuServerHost", "127.0.0.1:3"},
             {"ServerHost", "127.0.0.1:3"},
             {"SearchServerHost", "x"}},
            {{"id", 4},
             {"MenuServerHost", "127.0.0.1:2"},
             {"ServerHost", "127.0.0.1:2"},
             {"SearchServerHost", "y"}},
        };
    });
    QVERIFY(r.installed);
    session().SearchServerHost = "search.before";
    frmInd* f = r.open();
    QVERIFY(f);
    QCOMPARE(f->text("Label29"), QString("Server-127.0.0.1:2"));
    QCOMPARE(session().MenuServerHost, QString("127.0.0.1:2"));
    QCOMPARE(session().ServerHost, QString("127.0.0.1:2"));
    QCOMPARE(session().SearchServerHost, QString("search.before")); // the register reads two hosts only
}

void TestGuestRegister::openedFromTheMainMenu()
{
    Register r;
    QVERIFY(r.installed);
    r.env.programStore.values.insert("TimeServerHost", "127.0.0.1:1");
    // The navigator can show a form after it has been told how to open it, so this comes before
    // show().
    r.nav.define(forms::kMainMenu, &MainForm::open);
    auto* menu = qobject_cast<MainForm*>(r.nav.show(forms::kMainMenu));
    QVERIFY(menu);
    QCOMPARE(session().SelectedHotelCode.trimmed(), QString("HS01")); // the one hotel is chosen

    // Without a portal host the register closes itself and the menu stays.
    data::runSql(data::DatabaseId::Svrchk, "DELETE FROM CHK");
    // The host row was deleted after the menu had opened, so this click proves that the register
    // reads the table at its own opening.
    menu->controls().get<QAbstractButton>("lvButtons_H6")->click();
    QCOMPARE(r.env.dialogs.last(), QString("ERROR:Proper Server Not Found"));
    QVERIFY(!r.nav.find(forms::kGuestRegister));
    // Comparing the pointers shows that the same menu is still there, not one that was closed and
    // opened again.
    QCOMPARE(r.nav.find<MainForm>(forms::kMainMenu), menu);
    QVERIFY(menu->isVisible());

    // Puts a host row back, so that the same button now leads to an open register.
    data::runSql(data::DatabaseId::Svrchk, "INSERT INTO CHK (MenuServerHost, ServerHost, SearchServerHost) "
                                           "VALUES ('127.0.0.1:1', '127.0.0.1:1', '127.0.0.1:1')");
    UnregisterFormLayout(menu);
    menu->controls().get<QAbstractButton>("lvButtons_H6")->click();
    auto* reg = r.nav.find<frmInd>(forms::kGuestRegister);
    QVERIFY(reg);
    QVERIFY(reg->isMaximized());
    // Two days back on this way in, against the four that loadFillsTheForm expects.
    QCOMPARE(reg->control<QDateEdit>("DC")->date(), r.env.clock.today().addDays(-2));
    QCOMPARE(reg->text("Label2(2)").trimmed(), QString("HOTEL SAGAR"));
    // The menu may outlive the click for a moment, so its closing is waited for instead of being
    // checked at once.
    QTRY_VERIFY(!r.nav.find(forms::kMainMenu));
}

void TestGuestRegister::typesInTheirStoredOrder()
{
    // The order is deliberately not alphabetical: sorted, BANK PASSBOOK would come first. The
    // blanks around VOTER ID check that the entries are trimmed when they are loaded.
    Register r([](data::InstalledRows& rows) {
        rows.byTable.remove("INDID");
        for (const char* type : {" VOTER ID ", "AADHAR CARD", "CORPORATE", "BANK PASSBOOK"})
            rows.add("INDID", {{"ID_Type", type}});
    });
    frmInd* f = r.open();
    QVERIFY(f);
    QStringList items;
    for (int i = 0; i < f->C1()->count(); ++i)
        items << f->C1()->itemText(i);
    QCOMPARE(items, QStringList({"VOTER ID", "AADHAR CARD", "CORPORATE", "BANK PASSBOOK"}));
    QCOMPARE(f->C1()->currentText(), QString());
}

void TestGuestRegister::saveNewThenOver()
{
    Register r;
    frmInd* f = r.open();
    QVERIFY(f);
    // The blanks and the small letters must be gone from the ID box, which gives AB'12. The
    // apostrophe stays and has to survive both the SQL and the name of the photo file.
    enterNewGuest(f, " ab'12 ");
    QCOMPARE(f->text(frmInd::txt1(4)), QString("AB'12"));
    QDir().mkpath(r.env.folder().pic());
    // The bytes are kept for the comparison below: the save must store the file exactly as it is,
    // without encoding the picture again.
    const QByteArray photo = jpegBytes(silhouette({120, 160}), 80);
    QFile file(r.env.folder().pic() + "/AB'12.jpg");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(photo);
    file.close();
    // Drops the question that enterNewGuest has answered, so that the list below holds the
    // messages of the save alone.
    r.env.dialogs.clear();

    f->cmdoff_Click();
    QCOMPARE(r.env.dialogs.texts(), QStringList({"Record Added"}));
    QVERIFY(!f->control("cmdoff")->isEnabled());
    // 0 after a save that added the guest; the second save below finds the row and leaves 1.
    QCOMPARE(registerModule().GuestStoredLocally, qint16(0));
    QCOMPARE(f->text(frmInd::txt1(0)), QString("RAM KUMAR"));
    QCOMPARE(f->text(frmInd::txt1(7)), QString("FIRST VISIT"));
    data::SqlRows rows = infoRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.rows[0].value(1).toString(), QString("RAM KUMAR"));
    QCOMPARE(rows.rows[0].value(2).toString(), QString("AB'12"));
    QCOMPARE(rows.rows[0].value(3).toInt(), 1);
    QCOMPARE(rows.rows[0].value(4).toInt(), 1);
    QCOMPARE(rows.rows[0].value(5).toByteArray(), photo);
    // The optional can be read without a test because the single row has just been counted and its
    // own id is used.
    const data::StoredGuest stored = *data::guestById(rows.rows[0].value(0).toLongLong());
    QCOMPARE(stored.checkInDate, r.env.clock.today());
    QCOMPARE(*stored.duration, 2.5);
    QCOMPARE(stored.company, QString());
    QCOMPARE(data::queuedGuests("HS01").size(), 1);
    QCOMPARE(data::queuedGuests("HS01").first().ppnoorid, QString("AB'12"));
    QCOMPARE(data::queuedGuests("HS01").first().name, QString("RAM KUMAR"));

    // The check-in runs the same save again: the row is found and updated,
    // nothing more is queued; without the photo file the picture stays.
    QFile::remove(r.env.folder().pic() + "/AB'12.jpg");
    // Text that is not a plain number: "1/2" is stored as 1.0, not as 0.5, so the part before the
    // slash is what counts.
    f->setText(frmInd::txt1(6), "1/2");
    r.env.dialogs.clear();
    // Calls the handler directly. The first save has disabled the button, so a click() on it would
    // do nothing.
    f->cmdoff_Click();
    QCOMPARE(r.env.dialogs.texts(), QStringList({"Record Updated"}));
    QCOMPARE(registerModule().GuestStoredLocally, qint16(1));
    rows = infoRows();
    QCOMPARE(rows.size(), 1);
    // The second save counts as another visit of the same guest: 1 becomes 2.
    QCOMPARE(rows.rows[0].value(3).toInt(), 2);
    QCOMPARE(rows.rows[0].value(5).toByteArray(), photo);
    QCOMPARE(*data::guestById(rows.rows[0].value(0).toLongLong())->duration, 1.0);
    QCOMPARE(data::queuedGuests("HS01").size(), 1);
}

void TestGuestRegister::saveRefusals()
{
    // Adds SELECT to the installed types, so that the box has such an entry to choose.
    Register r([](data::InstalledRows& rows) { rows.add("INDID", {{"ID_Type", "SELECT"}}); });
    frmInd* f = r.open();
    QVERIFY(f);
    enterNewGuest(f, "X1");
    r.env.dialogs.clear();

    f->setText(frmInd::txt1(6), "");
    f->cmdoff_Click();
    QCOMPARE(r.env.dialogs.last(), QString("Enter Data properly"));
    QCOMPARE(f->text(frmInd::txt1(0)), QString("ram kumar")); // refused before the upper-casing

    f->setText(frmInd::txt1(6), "2");
    f->C1()->setCurrentText("SELECT");
    f->cmdoff_Click();
    QCOMPARE(r.env.dialogs.last(), QString("SELECT ID TYPE PROPERLY"));
    // The name is in capitals now, which places the check of the ID type after the check for empty
    // fields and after the upper-casing.
    QCOMPARE(f->text(frmInd::txt1(0)), QString("RAM KUMAR"));

    f->C1()->setCurrentText("CORPORATE"); // while "Search by ID Card No" is chosen
    f->cmdoff_Click();
    QCOMPARE(r.env.dialogs.last(), QString("INVALID ID TYPE"));
    // None of the three refusals has stored anything, and the button stays enabled so that the
    // operator can correct the entry and save.
    QCOMPARE(infoRows().size(), 0);
    QVERIFY(f->control("cmdoff")->isEnabled());

    // A corporate guest without a loaded row is added anew at each save.
    choose(f, "Op2");
    // The type is set after the mode because choosing a mode can move this box, as Op1 does in
    // searchModes.
    f->C1()->setCurrentText("CORPORATE");
    // For a corporate guest the ID box carries the company name. The save puts it into the company
    // column and leaves Icard_No empty, as the rows below show.
    f->setText(frmInd::txt1(4), "ACME LTD");
    f->cmdoff_Click();
    f->cmdoff_Click();
    // The messages were not cleared after the refusals, so just the last two are compared.
    QCOMPARE(r.env.dialogs.texts().mid(r.env.dialogs.texts().size() - 2),
             QStringList({"Record Added", "Record Added"}));
    const data::SqlRows rows = infoRows("company, Icard_No, ID_Type");
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.rows[0].value(0).toString(), QString("ACME LTD"));
    QCOMPARE(rows.rows[0].value(1).toString(), QString());
    QCOMPARE(data::queuedGuests("HS01").size(), 2);
}

void TestGuestRegister::savedPhotoKeysAreChecked()
{
    Register r;
    frmInd* f = r.open();
    QVERIFY(f);
    enterNewGuest(f, "..");
    r.env.dialogs.clear();
    f->cmdoff_Click();
    // No photo file can carry such a name, but the typed guest is kept.
    QCOMPARE(r.env.dialogs.texts(), QStringList({QString(kPhotoKeyNotAllowed), "Record Added"}));
    data::SqlRows rows = infoRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.rows[0].value(2).toString(), QString(".."));
    QCOMPARE(rows.rows[0].value(4).toInt(), 0); // no picture
    QCOMPARE(data::queuedGuests("HS01").size(), 1);

    // Dots inside a card number are a card number like any other.
    enterNewGuest(f, "12..34");
    // The file is written after the guest was entered and before the save, which is when the photo
    // is looked for.
    QVERIFY(test::writePhoto(r.env.folder().pic() + "/12..34.jpg"));
    r.env.dialogs.clear();
    f->cmdoff_Click();
    QCOMPARE(r.env.dialogs.texts(), QStringList{"Record Added"});
    rows = infoRows();
    QCOMPARE(rows.rows.last().value(2).toString(), QString("12..34"));
    QCOMPARE(rows.rows.last().value(4).toInt(), 1);
    // Removing a file that does not exist fails, so this also checks that the save has left the
    // photo in its folder.
    QVERIFY(QFile::remove(r.env.folder().pic() + "/12..34.jpg"));

    // A photo that cannot be read (a folder in its place) is reported, and the
    // guest is kept too.
    enterNewGuest(f, "C1");
    // A folder with the name of the photo exists but cannot be opened as a file, so the read fails
    // without any change of access rights.
    QVERIFY(QDir().mkpath(r.env.folder().pic() + "/C1.jpg"));
    r.env.dialogs.clear();
    f->cmdoff_Click();
    QCOMPARE(r.env.dialogs.texts().size(), 2);
    // Just the start of the message is fixed here; the text after the colon is left open.
    QVERIFY(r.env.dialogs.texts().first().startsWith("The photograph file could not be read: "));
    QCOMPARE(r.env.dialogs.texts().last(), QString("Record Added"));
    rows = infoRows();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.rows[2].value(2).toString(), QString("C1"));
    QCOMPARE(rows.rows[2].value(4).toInt(), 0);
    QCOMPARE(data::queuedGuests("HS01").size(), 3);
}

void TestGuestRegister::searchModes()
{
    Register r;
    QVERIFY(r.installed);
    // The four guests are chosen for the searches below. Two share the card AB12 with different ID
    // types, SURAJ has RA inside the name but not at its start, and RAJ has a company in place of
    // a card number.
    data::addGuest(guest("RAM", "AADHAR CARD", "AB12"), std::nullopt);
    data::addGuest(guest("SURAJ", "AADHAR CARD", "C1"), std::nullopt);
    data::addGuest(guest("RAJ", "CORPORATE", "", "ACME LTD"), std::nullopt);
    data::addGuest(guest("RAM", "VOTER ID", "AB12"), std::nullopt);
    frmInd* f = r.open();
    QVERIFY(f);
    QTreeWidget* results = list(f, "ListView2");

    // No mode: the fields are emptied before the refusal.
    f->setText(frmInd::txt1(5), "0");
    f->setText("Tsh", "AB12");
    f->lvButtons_H8_Click();
    QCOMPARE(r.env.dialogs.last(), QString("Select Option First"));
    QCOMPARE(f->text(frmInd::txt1(5)), QString());
    // The Pic folder is there although this search was refused.
    QVERIFY(QDir(r.env.folder().pic()).exists());

    choose(f, "Op1");
    QCOMPARE(f->text("Lc"), QString("ID Card No."));
    QCOMPARE(f->C1()->currentIndex(), 0);
    // Tsh held AB12 a moment ago and is blank by now, so this search is refused.
    f->lvButtons_H8_Click();
    QCOMPARE(r.env.dialogs.last(), QString("Search Field cannot be blank"));

    // The search trims the text, turns it to capitals and writes it back to the box. Both guests
    // with the card AB12 are then listed.
    f->setText("Tsh", "  ab12 ");
    f->lvButtons_H8_Click();
    QCOMPARE(f->text("Tsh"), QString("AB12"));
    QCOMPARE(column(results, 1), QStringList({"RAM", "RAM"}));
    QCOMPARE(column(results, 2), QStringList({"AADHAR CARD", "VOTER ID"}));
    QCOMPARE(registerModule().GuestStoredLocally, qint16(1));
    QVERIFY(f->isC1Locked());
    QCOMPARE(f->text("Label15"), QString("ICard No."));

    choose(f, "Op2");
    QCOMPARE(f->text("Tsh"), QString());
    QCOMPARE(f->text("Lc"), QString("Guest Name"));
    QCOMPARE(test::spokenName(f->control("Tsh")), QString("Guest Name")); // the box is named by its heading
    f->setText("Tsh", "RA");
    f->lvButtons_H8_Click();
    // SURAJ is missing although the name contains RA: the search compares the start of the name.
    // The rows come in the order in which they were stored.
    QCOMPARE(column(results, 1), QStringList({"RAM", "RAJ", "RAM"}));
    // This column shows the card number, or the company for a corporate guest.
    QCOMPARE(column(results, 3), QStringList({"AB12", "ACME LTD", "AB12"}));
    // Rows were found, yet the value is 0. A hit by card number set it to 1 above; a search by
    // name does not.
    QCOMPARE(registerModule().GuestStoredLocally, qint16(0));

    choose(f, "OpMob");
    QCOMPARE(f->text("Lc"), QString("Mobile No."));
    f->setText("Tsh", "98");
    f->lvButtons_H8_Click();
    // The sample guests have a mobile number that begins with 98, so the four are found.
    QCOMPARE(results->topLevelItemCount(), 4);
    f->setText("Tsh", "77");
    f->lvButtons_H8_Click();
    // In this mode a miss gives a plain message and empties the list. The question whether to
    // create the guest belongs to the search by card number.
    QCOMPARE(r.env.dialogs.last(), QString("Record Not Found"));
    QCOMPARE(results->topLevelItemCount(), 0);

    // A list action clears the search mode.
    choose(f, "Op4");
    QVERIFY(!f->isSearchModeChosen());
    f->setText("Tsh", "RA");
    f->lvButtons_H8_Click();
    QCOMPARE(r.env.dialogs.last(), QString("Select Option First"));

    // A waiting old guest file stops every search.
    f->control("told")->show();
    // Filled so that the last check can show that the fields are emptied before this refusal too.
    f->setText(frmInd::txt1(0), "X");
    f->lvButtons_H8_Click();
    QCOMPARE(r.env.dialogs.last(), QString("First Click Transfer Old Data"));
    QCOMPARE(f->text(frmInd::txt1(0)), QString());
}

void TestGuestRegister::searchCreateOrNot()
{
    Register r;
    frmInd* f = r.open();
    QVERIFY(f);
    choose(f, "Op1");
    f->setText("Tsh", "NEW1");
    // Sets the next answer to No. The other tests rely on the script's Yes.
    r.env.dialogs.answer({false});
    f->lvButtons_H8_Click();
    QCOMPARE(r.env.dialogs.last(), QString("Record Not Found Do You Want To Create?"));
    QVERIFY(r.env.dialogs.shown().last().isQuestion);
    QCOMPARE(f->text(frmInd::txt1(4)), QString());
    // After a No nothing can be entered: the ID box stays empty and the type stays locked.
    QVERIFY(f->isC1Locked());

    r.env.dialogs.answer({true});
    // Tsh was not set again, so the refused creation has left NEW1 in it.
    f->lvButtons_H8_Click();
    QCOMPARE(f->text(frmInd::txt1(4)), QString("NEW1"));
    // The number is the one that was searched for, so it cannot be edited here, while the ID type
    // is unlocked for the new guest.
    QVERIFY(f->control<QLineEdit>(frmInd::txt1(4))->isReadOnly());
    QVERIFY(!f->isC1Locked());
    QVERIFY(f->control("cmdoff")->isEnabled());
    QCOMPARE(registerModule().GuestStoredLocally, qint16(0));
}

void TestGuestRegister::fillIn()
{
    Register r;
    QVERIFY(r.installed);
    const QImage picture = silhouette({150, 200});
    const data::StoreOutcome stored =
        data::addGuest(guest("RAM", "VOTER ID", "AB12"), jpegBytes(picture, 90));
    frmInd* f = r.open();
    QVERIFY(f);
    // No search has run yet, so the list has no row to fill in from.
    f->ListView2_DblClick();
    QCOMPARE(r.env.dialogs.last(), QString("List is Empty"));

    choose(f, "Op1");
    f->setText("Tsh", "AB12");
    f->lvButtons_H8_Click();
    QTreeWidget* results = list(f, "ListView2");
    results->setCurrentItem(results->topLevelItem(0));
    // The search by card number has already set this to 1. Without the reset, the check below
    // could not show that the fill-in sets it too.
    registerModule().GuestStoredLocally = 0;
    // Enter in the list fills in as a double-click does.
    QTest::keyClick(results, Qt::Key_Return);

    QCOMPARE(registerModule().GuestStoredLocally, qint16(1));
    // Text6 is hidden from the operator and holds the id of the loaded row.
    QCOMPARE(f->text("Text6"), QString::number(stored.id));
    QCOMPARE(f->text(frmInd::txt1(0)), QString("RAM"));
    QCOMPARE(f->text(frmInd::txt1(1)), QString("SHYAM"));
    QCOMPARE(f->text(frmInd::txt1(3)), QString("9847000001"));
    QCOMPARE(f->text(frmInd::txt1(4)), QString("AB12"));
    QCOMPARE(f->text(frmInd::txt1(5)), QString("1"));
    QCOMPARE(f->text(frmInd::txt1(6)), QString("2"));
    QCOMPARE(f->text(frmInd::txt1(7)), QString("REPEAT"));
    QCOMPARE(f->C1()->currentText(), QString("VOTER ID"));
    QVERIFY(!f->isC1Locked());
    QVERIFY(!f->control<QLabel>("Image1")->pixmap().isNull());

    // The stored picture is written again, at its size, at quality 50.
    const QString file = r.env.folder().pic() + "/AB12.jpg";
    QCOMPARE(QImageReader(file).size(), QSize(150, 200));
    // JPEG loses detail, so the expected bytes are made from the stored picture after decoding.
    // Encoding the original drawing at quality 50 would give other bytes.
    const QImage decoded =
        QImage::fromData(data::guestById(stored.id)->photo).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(fileBytes(file), jpegBytes(decoded, 50));

    // A row deleted meanwhile fills nothing and says nothing.
    data::runSql(data::DatabaseId::Winsyst, "DELETE FROM info");
    f->setText(frmInd::txt1(0), "KEPT");
    r.env.dialogs.clear();
    f->ListView2_DblClick();
    QCOMPARE(f->text(frmInd::txt1(0)), QString("KEPT"));
    QVERIFY(r.env.dialogs.texts().isEmpty());
}

// The cases show that the type shown in the box decides, not the stored one. RATION CARD is not
// listed, so the first entry is taken. If that is AADHAR CARD, the ID box gets C9 and the file is
// C9.jpg; if it is CORPORATE, the box gets ACME LTD and the file is ACME LTD_RAM.jpg.
void TestGuestRegister::fillInTypes_data()
{
    QTest::addColumn<QString>("storedType");
    QTest::addColumn<int>("photoFlag");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QString>("shownType");
    QTest::addColumn<QString>("idBox");
    QTest::addColumn<QString>("photoFile"); // empty: none written
    const QStringList standard{"AADHAR CARD", "DRIVING LICENCE", "VOTER ID", "CORPORATE"};
    const QStringList corporateFirst{"CORPORATE", "AADHAR CARD"};
    QTest::newRow("not listed") << "RATION CARD" << 1 << standard << "AADHAR CARD"
                                << "C9"
                                << "C9.jpg";
    QTest::newRow("not listed, corporate first") << "RATION CARD" << 1 << corporateFirst << "CORPORATE"
                                                 << "ACME LTD"
                                                 << "ACME LTD_RAM.jpg";
    QTest::newRow("corporate") << " CORPORATE " << 1 << standard << "CORPORATE"
                               << "ACME LTD"
                               << "ACME LTD_RAM.jpg";
    // With flag 0 no file is written, although the guest has a stored picture and the form shows
    // it.
    QTest::newRow("flag 0") << "VOTER ID" << 0 << standard << "VOTER ID"
                            << "C9"
                            << "";
}

void TestGuestRegister::fillInTypes()
{
    // Fetched before the register is built, because its constructor needs the list of types for
    // the installed rows.
    QFETCH(QStringList, types);
    Register r([&](data::InstalledRows& rows) {
        rows.byTable.remove("INDID");
        for (const QString& type : types)
            rows.add("INDID", {{"ID_Type", type}});
    });
    QFETCH(QString, storedType);
    QFETCH(int, photoFlag);
    // The blanks after the name and the company must not reach the file name: the expected file is
    // ACME LTD_RAM.jpg.
    data::GuestDetails g = guest("RAM ", storedType, "C9", "ACME LTD ");
    const data::StoreOutcome stored = data::addGuest(g, jpegBytes(silhouette({90, 120}), 90));
    // Sets the flag by hand, so that a guest can have a picture and flag 0 together. The table
    // holds this one guest, so no condition is needed.
    data::runSql(data::DatabaseId::Winsyst, "UPDATE info SET Photo_Flag = ?", {photoFlag});
    frmInd* f = r.open();
    QVERIFY(f);
    // No search is run. A row with nothing but the id in its first column is enough, because the
    // fill-in reads the guest from the database. The tree owns the row.
    auto* row = new QTreeWidgetItem(list(f, "ListView2"), QStringList{QString::number(stored.id)});
    list(f, "ListView2")->setCurrentItem(row);
    f->ListView2_DblClick();

    QTEST(f->C1()->currentText(), "shownType");
    QFETCH(QString, idBox);
    QCOMPARE(f->text(frmInd::txt1(4)).trimmed(), idBox);
    QVERIFY(!f->control<QLabel>("Image1")->pixmap().isNull()); // shown whatever the flag
    QFETCH(QString, photoFile);
    const QStringList written = QDir(r.env.folder().pic()).entryList(QDir::Files);
    // Compares the whole folder, so that a second file under another name would fail the test as
    // well.
    QCOMPARE(written, photoFile.isEmpty() ? QStringList() : QStringList{photoFile});
}

void TestGuestRegister::fillInKeepsPhotoOn3()
{
    Register r;
    QVERIFY(r.installed);
    const data::StoreOutcome stored =
        data::addGuest(guest("RAM", "VOTER ID", "AB12"), jpegBytes(silhouette({90, 120}), 90));
    frmInd* f = r.open();
    QVERIFY(f);
    // The size is the mark: 10 by 10 for the picture already shown, 90 by 120 for the stored one.
    const QPixmap previous = QPixmap::fromImage(silhouette({10, 10}));
    f->control<QLabel>("Image1")->setPixmap(previous);
    // The three spellings must all count as the number 3, so the text is not compared letter by
    // letter.
    for (const char* three : {"3", "3.0", "3 "}) {
        f->setText("Text2", three);
        auto* row = new QTreeWidgetItem(list(f, "ListView2"), QStringList{QString::number(stored.id)});
        list(f, "ListView2")->setCurrentItem(row);
        // Set back on each pass, since the pass before has left 1 in it.
        registerModule().GuestStoredLocally = 0;
        f->ListView2_DblClick();
        QCOMPARE(f->text(frmInd::txt1(0)), QString("RAM"));
        QCOMPARE(registerModule().GuestStoredLocally, qint16(1));
        // The guest's fields were filled, but the picture on the form was not replaced, and the
        // next check shows that no file was written.
        QCOMPARE(f->control<QLabel>("Image1")->pixmap().size(), QSize(10, 10));
        QVERIFY(QDir(r.env.folder().pic()).entryList(QDir::Files).isEmpty());
    }
}

void TestGuestRegister::offlineList()
{
    Register r;
    QVERIFY(r.installed);
    data::addGuest(guest("D'SOUZA", "AADHAR CARD", "Q1"), std::nullopt);
    data::addGuest(guest("D'SOUZA JR", "AADHAR CARD", "Q2"), std::nullopt);
    data::queueGuest("Q1", "D'SOUZA", "HS01");
    // Belongs to another hotel and must stay out of the list of HS01.
    data::queueGuest("Q9", "OTHER HOTEL", "XX01");
    // This row has the right hotel code but the nationality usa. It must stay out of the list too,
    // which is why just Q1 is expected below.
    data::runSql(
        data::DatabaseId::Offlinedata,
        "INSERT INTO offline (ppnoorid, name, nationality, hcode) VALUES ('P1', 'JOHN', 'usa', 'HS01')");
    frmInd* f = r.open();
    QVERIFY(f);
    QTreeWidget* queued = list(f, "ListView3");

    // The load hides Fr1, so it is shown first; otherwise the check that the click hides it would
    // prove nothing.
    f->control("Fr1")->show();
    f->cmdOL_Click();
    QVERIFY(!f->control("Frame7")->isHidden());
    QVERIFY(f->control("Fr1")->isHidden());
    QCOMPARE(column(queued, 0), QStringList({"Q1"}));
    QCOMPARE(column(queued, 1), QStringList({"D'SOUZA"}));

    // A guest queued while the list is shown appears after the next click.
    data::queueGuest("Q2", "D'SOUZA JR", "HS01");
    QCOMPARE(queued->topLevelItemCount(), 1);
    f->cmdOL_Click(); // hides, re-reads all the same
    QVERIFY(f->control("Frame7")->isHidden());
    QCOMPARE(queued->topLevelItemCount(), 2);

    // Takes Q2 off the queue but leaves the guest in the info table, where the search at the end
    // of this test still finds it.
    f->offlineDel("Q2", "D'SOUZA JR", "ind");
    f->cmdOL_Click();
    QCOMPARE(column(queued, 0), QStringList({"Q1"}));

    queued->setCurrentItem(queued->topLevelItem(0));
    // A queued guest is listed with a card number and a name. Neither fits a search by mobile
    // number, so the double-click is refused and Tsh keeps its text.
    choose(f, "OpMob");
    f->setText("Tsh", "98");
    f->ListView3_DblClick();
    QCOMPARE(r.env.dialogs.last(), QString("Select Option Properly"));
    QCOMPARE(f->text("Tsh"), QString("98"));

    choose(f, "Op2");
    // Puts the queued name into Tsh, runs the search at once and hides the list. D'SOUZA JR is
    // found as well, because the name is compared by its start.
    f->ListView3_DblClick();
    QCOMPARE(f->text("Tsh"), QString("D'SOUZA"));
    QCOMPARE(column(list(f, "ListView2"), 1), QStringList({"D'SOUZA", "D'SOUZA JR"}));
    QVERIFY(f->control("Frame7")->isHidden());
}

void TestGuestRegister::screenshot()
{
    const QByteArray folder = qgetenv("STAYVEX_SCREENSHOT_DIR");
    // Without the variable the test counts as skipped, not as failed, so an ordinary run writes no
    // picture.
    if (folder.isEmpty())
        QSKIP("set STAYVEX_SCREENSHOT_DIR to write the register's picture");
    Register r;
    QVERIFY(r.installed);
    data::GuestDetails visitor = guest("RAM KUMAR", "AADHAR CARD", "123412341234");
    visitor.address = "5 LAKE VIEW, KOCHI";
    visitor.fatherName = "SHYAM KUMAR";
    data::addGuest(visitor, jpegBytes(silhouette({240, 180}), 90));
    data::addGuest(guest("RAM PRASAD", "VOTER ID", "KL0912345"), std::nullopt);
    data::addGuest(guest("RAMESH", "CORPORATE", "", "ACME LTD"), std::nullopt);
    frmInd* f = r.open();
    QVERIFY(f);
    // Waits until the window is really on the screen, so that the picture is not taken of a form
    // that has yet to be laid out.
    QVERIFY(QTest::qWaitForWindowExposed(f));
    choose(f, "Op2");
    f->setText("Tsh", "ram");
    f->lvButtons_H8_Click();
    QTreeWidget* results = list(f, "ListView2");
    for (int c = 0; c < results->columnCount(); ++c)
        results->resizeColumnToContents(c);
    // The first hit is RAM KUMAR, stored first and the one guest here with a photograph, so the
    // picture shows a filled form with an image.
    results->setCurrentItem(results->topLevelItem(0));
    f->ListView2_DblClick();
    QTest::qWait(300);
    // save() does not create folders and gives false when it cannot write, so the folder named in
    // the variable has to exist.
    QVERIFY(f->grab().save(QString::fromLocal8Bit(folder) + "/frmInd.png"));
}

// Creates the QApplication that the widgets need and runs the slots in the order of their
// declaration.
QTEST_MAIN(TestGuestRegister)
#include "test_guest_register.moc"

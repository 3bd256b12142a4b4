// The main menu: its load, the hotel list and selection, every button's
// guards and action, the exit with its clean-up and the hidden gestures.

#include "core/SessionState.h"
#include "data/Databases.h"
#include "data/Sql.h"
#include "forms/menu/MainForm.h"
#include "support/SpokenNames.h"
#include "support/TestEnvironment.h"
#include "ui/Dravin.h"
#include "ui/FormLayouts.h"
#include "ui/FormNames.h"
#include "ui/Navigator.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QTreeWidget>
#include <QtTest>

using namespace stayvex;
using data::DatabaseId;

namespace {

// Builds one row of the hotelName table, keyed by column name. The stray spaces in the values are
// needed: they let the tests tell stored text from trimmed text, as when the list shows "HS01 "
// while the session holds "HS01".
QVariantMap hotel(const QString& name, const QString& code, const QString& email = {})
{
    return {{"name_of_hotels", name},        {"code", code},       {"Hotel_Address", "1 ROAD "},
            {"Phone_No", "0471 "},           {"Mobile_No", "98 "}, {"Email", email},
            {"Police_Station", " CENTRAL "}, {"Owner", "R MENON "}};
}

// Starts from the standard rows and assigns hotelName instead of adding to it, so an empty list
// really means an installation with no hotel. The verchk rows are appended one by one because the
// live support rule depends on how many there are.
data::InstalledRows rowsWith(const QList<QVariantMap>& hotels, int verchkRows = 0, bool chkind = true)
{
    data::InstalledRows rows = test::TestEnvironment::standardRows();
    rows.byTable["hotelName"] = hotels;
    for (int i = 0; i < verchkRows; ++i)
        rows.add("verchk", {{"code", "V"}});
    // Dropping the CHKIND entry takes away the switch without which the guest register button does
    // nothing.
    if (!chkind)
        rows.byTable.remove("CHKIND");
    return rows;
}

// The menu with every form it opens stood in for by a plain window that
// records its opening.
struct Fixture
{
    // Must be declared before the navigator, which is initialised from env.services(). Members are
    // destroyed in reverse order, so the navigator also goes before the environment it works with.
    test::TestEnvironment env;
    Navigator navigator{env.services()};
    QStringList opened;
    // Read each time the off-line opener runs, not when it is defined, so a test can still change
    // it after the fixture is built.
    bool offlineOpens = true;
    QDate registerDateAtLoad{2000, 1, 1};

    explicit Fixture(const data::InstalledRows& rows = rowsWith({hotel("HOTEL SAGAR ", "HS01 ")}))
    {
        // Has to be in the store before the menu loads; the load test expects this same text in
        // session().ServerHost. The loopback address keeps the time server on this machine.
        env.programStore.values.insert("TimeServerHost", "127.0.0.1:1");
        // A QVERIFY here would only leave the constructor and let the test carry on with a
        // half-built fixture, so a failed installation ends the whole run.
        if (!env.installAndOpen(rows))
            qFatal("installation failed");
        // Set before show(), because the menu builds its welcome caption from it while loading.
        session().OperatorName = "RAVI KUMAR";
        navigator.define(forms::kMainMenu, &MainForm::open);
        for (const QString& name :
             {forms::kReports, forms::kPayment, forms::kBackup, forms::kUserAdmin, forms::kOfflineData})
            navigator.define(name, [this, name](Navigator&) -> QWidget* {
                // Recorded before the refusal below, so a form that was asked for but did not open
                // still appears in the list.
                opened << name;
                if (name == forms::kOfflineData && !offlineOpens)
                    return nullptr;
                auto* w = new QWidget;
                w->show();
                return w;
            });
        navigator.define(forms::kGuestRegister, [this](Navigator&) -> QWidget* {
            opened << forms::kGuestRegister;
            auto* w = new QWidget;
            auto* dc = new QDateEdit(w);
            dc->setObjectName("DC");
            dc->setDate(registerDateAtLoad);
            w->show();
            return w;
        });
    }
    // Takes the menu out of the list of form layouts, which outlives the fixture, so that the next
    // test does not meet a leftover entry. The body runs before the members are destroyed, so
    // menu() can still ask the navigator; it yields null where the menu has already closed.
    ~Fixture() { UnregisterFormLayout(menu()); }

    // Gives null when the menu did not open, because qobject_cast passes a null pointer through.
    // The test without portal hosts relies on this.
    MainForm* show() { return qobject_cast<MainForm*>(navigator.show(forms::kMainMenu)); }
    // Asks the navigator afresh on every call instead of keeping a pointer, since several tests
    // close the menu and one opens a second one.
    MainForm* menu() const { return navigator.find<MainForm>(forms::kMainMenu); }
    QWidget* control(const char* name) const { return menu()->controls().widget(name); }
    QString caption(const char* name) const { return menu()->controls().get<QLabel>(name)->text(); }
    // QAbstractButton::click() ignores a disabled button but works on a hidden one, so a passing
    // click does not prove that the button could be seen.
    void click(const char* name) { menu()->controls().get<QAbstractButton>(name)->click(); }
    // Stands for a double click on a row. The row is made current first, so the list's current
    // item and the signal's argument agree, as they would after a real double click.
    void pick(int row)
    {
        QTreeWidget* list = menu()->hotelList();
        list->setCurrentItem(list->topLevelItem(row));
        emit list->itemDoubleClicked(list->topLevelItem(row), 0);
    }
    // Creates a file in the environment's own folder and returns its full path. The content is
    // flushed and the file closed when the QFile goes out of scope on return, so the menu finds it
    // complete.
    QString file(const QString& name, const QByteArray& content = "#!/bin/sh\n")
    {
        QFile f(env.path(name));
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return env.path(name);
    }
    // True only while all four databases are open. The exit tests use it to tell an exit that
    // closes them from one that leaves them alone.
    bool allOpen() const
    {
        for (DatabaseId id :
             {DatabaseId::Lodge, DatabaseId::Svrchk, DatabaseId::Winsyst, DatabaseId::Offlinedata})
            if (!data::isOpen(id))
                return false;
        return true;
    }
};

} // namespace

// Every slot that needs the menu builds its own Fixture, and with it a new installation, so no
// test depends on the order of the slots. A slot ending in _data supplies the rows with which
// QtTest repeats the slot of the same name.
class TestMainMenu : public QObject
{
    Q_OBJECT

private slots:
    // With a single hotel the load selects it without a pick. The caption keeps the name as
    // stored, "HOTEL SAGAR ", while the session fields are trimmed, for example " CENTRAL " to
    // "CENTRAL".
    void oneHotelIsSelectedOnLoad()
    {
        Fixture f;
        MainForm* menu = f.show();
        QVERIFY(menu);
        QVERIFY(menu->isMaximized());
        QCOMPARE(f.caption("Label3"), QString("HOTEL SAGAR "));
        QCOMPARE(f.caption("Label22"), QString("Welcome  :  RAVI KUMAR"));
        // The spoken name has to follow the caption set during load, not the text from the form's
        // design.
        QCOMPARE(test::spokenName(menu->controls().widget("Label22")), QString("Welcome  :  RAVI KUMAR"));
        QCOMPARE(test::spokenName(menu->controls().widget("cv")), menu->controls().text("cv"));
        QCOMPARE(session().SelectedHotelCode, QString("HS01"));
        QCOMPARE(session().SelectedHotelName, QString("HOTEL SAGAR"));
        QCOMPARE(session().SelectedHotelAddress, QString("1 ROAD"));
        QCOMPARE(session().SelectedHotelPS, QString("CENTRAL"));
        QCOMPARE(session().ServerHost, QString("127.0.0.1:1"));
        // The restore frame belongs to an installation without hotels, so it stays hidden here.
        QVERIFY(f.control("Fr3")->isHidden());
        QVERIFY(menu->background()->isActive());
        QVERIFY(FormLayouts().size() >= 1);

        f.click("lvButtons_H12");
        QCOMPARE(f.opened, QStringList{forms::kReports});
        QVERIFY(menu->isVisible()); // reports open beside the menu
        f.click("lvButtons_H17");
        f.click("lvButtons_H2");
        f.click("lvButtons_H1");
        // The list also fixes the order, and the empty dialog list below shows that none of the
        // four buttons was stopped by a guard.
        QCOMPARE(f.opened,
                 (QStringList{forms::kReports, forms::kPayment, forms::kBackup, forms::kUserAdmin}));
        QVERIFY(f.env.dialogs.shown().isEmpty());
    }

    // Each part of the version is read as a number, so leading zeros go: "4.07.0001" gives 4, 7
    // and 1. The function is static and needs no form, hence the check before the fixture is
    // built.
    void versionCaption()
    {
        QCOMPARE(MainForm::versionCaption("4.07.0001"), QString("Ver. 4.7.1"));
        Fixture f;
        f.show();
        QVERIFY(f.menu()->controls().get<QAbstractButton>("cv")->text().startsWith("Ver. "));
    }

    void hotelListColumns_data()
    {
        QTest::addColumn<QString>("email");
        // Columns 11, 12 and 13 hold the first, second and last character of the e-mail. "AB"
        // gives A, B, B. With "x" the first and last are the same character and the second is
        // missing, so column 12 is empty; an empty e-mail leaves all three empty.
        QTest::addColumn<QStringList>("marks"); // columns 11, 12, 13
        QTest::newRow("AB") << "AB" << QStringList{"A", "B", "B"};
        QTest::newRow("empty") << "" << QStringList{"", "", ""};
        QTest::newRow("one character") << "x" << QStringList{"x", "", "x"};
        QTest::newRow("address") << "sagar@example.in" << QStringList{"s", "a", "n"};
    }
    void hotelListColumns()
    {
        QFETCH(QString, email);
        QFETCH(QStringList, marks);
        Fixture f(rowsWith({hotel("HOTEL SAGAR ", "HS01 ", email)}));
        f.show();
        QTreeWidget* list = f.menu()->hotelList();
        QCOMPARE(list->columnCount(), 18);
        QCOMPARE(list->headerItem()->text(8), QString("Owner "));
        QCOMPARE(list->headerItem()->text(11), QString("ind"));
        QCOMPARE(list->headerItem()->text(13), QString("ind"));
        // Hidden columns are still filled: column 6 carries the whole e-mail and is checked below.
        for (int hidden : {0, 6, 9, 10})
            QVERIFY(list->isColumnHidden(hidden));
        const QTreeWidgetItem* row = list->topLevelItem(0);
        QCOMPARE(row->text(1), QString("HS01 ")); // as stored, untrimmed
        QCOMPARE(row->text(2), QString("HOTEL SAGAR "));
        QCOMPARE(row->text(6), email);
        QCOMPARE(row->text(7), QString(" CENTRAL "));
        QCOMPARE((QStringList{row->text(11), row->text(12), row->text(13)}), marks);
        for (int empty : {9, 10, 14, 15, 16, 17})
            QVERIFY(row->text(empty).isEmpty());
    }

    // With two hotels nothing is selected on load, and the caption stays at its placeholder
    // "Hotel". The guards follow that caption and not the session: they refuse although a hotel
    // code from earlier is still set, and neither the load nor the refusals clear that code.
    void twoHotelsNeedAPick()
    {
        Fixture f(rowsWith({hotel("HOTEL SAGAR ", "HS01 "), hotel("SEA VIEW ", "SV02 ")}));
        session().SelectedHotelCode = "HS01"; // chosen before the register took the menu's place
        f.show();
        QCOMPARE(f.caption("Label3"), QString("Hotel"));
        for (const char* needsHotel : {"lvButtons_H12", "lvButtons_H17", "lvButtons_H2", "lvButtons_H3"}) {
            f.click(needsHotel);
            QCOMPARE(f.env.dialogs.last(), QString("Select Hotel First"));
        }
        QVERIFY(f.opened.isEmpty());
        QCOMPARE(session().SelectedHotelCode, QString("HS01"));

        // Rows count from 0, so this picks the second hotel, and the session must move from HS01
        // to SV02.
        f.pick(1);
        QCOMPARE(f.caption("Label3"), QString("SEA VIEW "));
        QCOMPARE(session().SelectedHotelCode, QString("SV02"));
        // Enter in the list selects as well.
        QTreeWidget* list = f.menu()->hotelList();
        // The key press carries no row of its own, so the row has to be made current first.
        list->setCurrentItem(list->topLevelItem(0));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(session().SelectedHotelName, QString("HOTEL SAGAR"));
        f.click("lvButtons_H12");
        QCOMPARE(f.opened, QStringList{forms::kReports});
    }

    // The placeholder caption is also a possible hotel name. Here the hotel is selected and its
    // code is in the session, yet the guard sees the caption "Hotel" and refuses. This pins the
    // guard to the caption, so a change to the placeholder text changes which name is refused.
    void aHotelNamedHotelCountsAsNotSelected()
    {
        Fixture f(rowsWith({hotel("Hotel", "HT01 ")}));
        f.show();
        QCOMPARE(session().SelectedHotelCode, QString("HT01"));
        f.click("lvButtons_H12");
        QCOMPARE(f.env.dialogs.last(), QString("Select Hotel First"));
        QVERIFY(f.opened.isEmpty());
    }

    // The live support button is hidden when verchk has as many rows as there are hotels, and
    // shown when the counts differ either way: 2 and 2 hide it, 1 hotel with 2 rows or 2 hotels
    // with 1 row show it.
    void liveSupportAndTheVerchkRule_data()
    {
        QTest::addColumn<int>("hotels");
        QTest::addColumn<int>("verchk");
        QTest::addColumn<bool>("shown");
        QTest::newRow("verchk empty") << 1 << 0 << true;
        QTest::newRow("as many rows as hotels") << 2 << 2 << false;
        QTest::newRow("one row more") << 1 << 2 << true;
        QTest::newRow("one row less") << 2 << 1 << true;
        QTest::newRow("no hotel at all") << 0 << 1 << true;
    }
    void liveSupportAndTheVerchkRule()
    {
        QFETCH(int, hotels);
        QFETCH(int, verchk);
        QFETCH(bool, shown);
        QList<QVariantMap> list;
        for (int i = 0; i < hotels; ++i)
            list << hotel(QString("HOTEL %1 ").arg(i), QString("H%1 ").arg(i));
        Fixture f(rowsWith(list, verchk));
        f.show();
        // isHidden() tells whether the button itself was hidden, whatever the state of its
        // parents, which isVisible() would mix in.
        QCOMPARE(!f.control("cmdver")->isHidden(), shown);
    }

    // Without a hotel the load asks for the company details once and shows the restore frame, but
    // the menu still opens.
    void firstRunShowsTheRestoreFrame()
    {
        Fixture f(rowsWith({}));
        f.show();
        QCOMPARE(f.env.dialogs.texts(), QStringList{"Please Fillup Company Details for the First time"});
        QVERIFY(!f.control("Fr3")->isHidden());
        QVERIFY(f.control("cmdUP")->isHidden());
        // A double click on the empty list does nothing.
        emit f.menu()->hotelList()->itemDoubleClicked(nullptr, 0);
        QCOMPARE(f.caption("Label3"), QString("Hotel"));

        // The register button has its own wording for a missing hotel, unlike the reports button
        // after it. User administration has no hotel guard, so it opens even now.
        f.click("lvButtons_H6");
        QCOMPARE(f.env.dialogs.last(), QString("RESTORE HOTEL FIRST"));
        f.click("lvButtons_H12");
        QCOMPARE(f.env.dialogs.last(), QString("Select Hotel First"));
        f.click("lvButtons_H1");
        QCOMPARE(f.opened, QStringList{forms::kUserAdmin});

        f.click("lvButtons_H11");
        QVERIFY(f.control("Fr3")->isHidden());
    }

    // Without rows in CHK the load fails after one message and show() returns null. The menu
    // closing itself this way must not count as the end of the program.
    void withoutPortalHostsTheMenuClosesItself()
    {
        data::InstalledRows rows = rowsWith({hotel("HOTEL SAGAR ", "HS01 ")});
        rows.byTable.remove("CHK");
        Fixture f(rows);
        QVERIFY(!f.show());
        QCOMPARE(f.env.dialogs.texts(), QStringList{"ERROR:Proper Server Not Found"});
        QVERIFY(!f.navigator.programEnded());
    }

    // The two codes differ only in letter case, so the guard must compare the code as stored;
    // folding the case would shut out "is01 " as well.
    void offLineDataGuards_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("opens");
        QTest::newRow("capital I") << "IS01 " << false;
        QTest::newRow("small i") << "is01 " << true;
    }
    void offLineDataGuards()
    {
        QFETCH(QString, code);
        QFETCH(bool, opens);
        Fixture f(rowsWith({hotel("HOTEL SAGAR ", code)}));
        f.show();
        f.click("lvButtons_H3");
        if (opens) {
            QCOMPARE(f.opened, QStringList{forms::kOfflineData});
            QVERIFY(f.env.dialogs.shown().isEmpty());
            // The menu may disappear only after events have been processed, so the check is
            // repeated while the event loop runs.
            QTRY_VERIFY(!f.menu());
        } else {
            QCOMPARE(f.env.dialogs.last(), QString("NOT APPLICABLE FOR THIS HOTEL"));
            QVERIFY(f.opened.isEmpty());
        }
        QVERIFY(!f.navigator.programEnded());
    }

    // The opener returns null after recording the request. The menu must therefore wait for the
    // outcome before closing, or the user would be left without a window.
    void menuStaysWhenTheOffLineFormDoesNotOpen()
    {
        Fixture f;
        f.offlineOpens = false;
        f.show();
        f.click("lvButtons_H3");
        QCOMPARE(f.opened, QStringList{forms::kOfflineData});
        QVERIFY(f.menu() && f.menu()->isVisible());
    }

    void guestRegisterOpensTwoDaysBack()
    {
        Fixture f;
        f.env.clock.setToday(QDate(2026, 3, 1));
        f.show();
        f.click("lvButtons_H6");
        QCOMPARE(f.opened, QStringList{forms::kGuestRegister});
        QWidget* reg = f.navigator.find(forms::kGuestRegister);
        QCOMPARE(reg->findChild<QDateEdit*>("DC")->date(), QDate(2026, 2, 27));
        QTRY_VERIFY(!f.menu());
        // The register's window is still open, so the menu's closing does not end the program.
        QVERIFY(!f.navigator.programEnded());

        // Back from the register: a fresh menu, the single hotel picked again.
        reg->close();
        QVERIFY(f.show());
        QCOMPARE(f.caption("Label3"), QString("HOTEL SAGAR "));
    }

    // Without the CHKIND rows the button is silent: no form and no message, unlike the other
    // guards, which say why they refuse.
    void guestRegisterStaysShutWithoutTheSwitch()
    {
        Fixture f(rowsWith({hotel("HOTEL SAGAR ", "HS01 ")}, 0, false));
        f.show();
        f.click("lvButtons_H6");
        QVERIFY(f.env.dialogs.shown().isEmpty());
        QVERIFY(f.opened.isEmpty());
        QVERIFY(f.menu()->isVisible());
    }

    void exitAnsweredNoChangesNothing()
    {
        Fixture f;
        f.file("rvb.exe");
        f.show();
        // The answer is queued before the click, because the question is asked and answered within
        // the click itself.
        f.env.dialogs.answer({false});
        f.click("lvButtons_H4");
        QCOMPARE(f.env.dialogs.shown().last().title, QString("Exit"));
        // After a "no", each step of the clean-up must be absent: no program ended, the file kept,
        // the databases open.
        QVERIFY(f.env.shell.ended.isEmpty());
        QVERIFY(QFile::exists(f.env.path("rvb.exe")));
        QVERIFY(f.allOpen());
        QVERIFY(!f.navigator.programEnded());
        QVERIFY(f.menu()->isVisible());
    }

    void exitAnsweredYes_data()
    {
        QTest::addColumn<bool>("withHelpers");
        QTest::newRow("without rvb.exe and del.bat") << false;
        QTest::newRow("with rvb.exe and del.bat") << true;
    }
    void exitAnsweredYes()
    {
        QFETCH(bool, withHelpers);
        Fixture f;
        QString script;
        if (withHelpers) {
            f.file("rvb.exe");
            // The full path is kept because the shell is expected to receive the script by that
            // path.
            script = f.file("del.bat");
        }
        f.show();
        f.env.dialogs.answer({true});
        f.click("lvButtons_H4");
        // Both programs are ended whether or not the files exist; only the running of del.bat
        // depends on its presence.
        QCOMPARE(f.env.shell.ended, (QStringList{"rvb.exe", "Stayvex.exe"}));
        QVERIFY(!QFile::exists(f.env.path("rvb.exe")));
        QCOMPARE(f.env.shell.scripts, withHelpers ? QStringList{script} : QStringList{});
        QVERIFY(!data::isOpen(DatabaseId::Lodge));
        QVERIFY(!data::isOpen(DatabaseId::Offlinedata));
        QVERIFY(f.navigator.programEnded());
        // The menu must take itself out of the layout list as it exits. The fixture's destructor,
        // which would also remove it, has not run yet.
        for (const FormLayout& layout : FormLayouts())
            QVERIFY(layout.name != forms::kMainMenu);
    }

    // Shift with a left click on Label23 ends the program without a question. The databases stay
    // open and del.bat is not run although it is there, so anything added to the normal exit does
    // not happen on this way out.
    void hiddenExitSkipsTheCleanUp()
    {
        Fixture f;
        f.file("del.bat");
        f.show();
        QTest::mouseClick(f.control("Label23"), Qt::LeftButton, Qt::ShiftModifier);
        QVERIFY(f.navigator.programEnded());
        QVERIFY(f.allOpen());
        QVERIFY(f.env.shell.scripts.isEmpty());
        QVERIFY(f.env.shell.ended.isEmpty());
        QVERIFY(f.env.dialogs.shown().isEmpty());
    }

    void hiddenGesturesNeedShiftAlone()
    {
        Fixture f;
        f.show();
        // Control held together with Shift must block both gestures, so the modifiers are compared
        // as a whole and not tested for Shift alone.
        QTest::mouseClick(f.control("Label23"), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
        QTest::mouseClick(f.control("Label3"), Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
        QVERIFY(!f.navigator.programEnded());
        QVERIFY(!f.menu()->isMinimized());
        // The same click with Shift alone does minimise the menu, which shows that the refusal
        // above came from the extra key.
        QTest::mouseClick(f.control("Label3"), Qt::RightButton, Qt::ShiftModifier);
        QVERIFY(f.menu()->isMinimized());
    }

    // The update starts only when the answer is yes and anew.dll is in the program folder. The
    // question comes in every case, even when the file is missing.
    void updateGesture_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("starts");
        QTest::newRow("yes, present") << true << true << true;
        QTest::newRow("yes, missing") << true << false << false;
        QTest::newRow("no") << false << true << false;
    }
    void updateGesture()
    {
        QFETCH(bool, answer);
        QFETCH(bool, present);
        QFETCH(bool, starts);
        Fixture f;
        if (present)
            f.file("anew.dll");
        f.show();
        f.env.dialogs.answer({answer});
        QTest::mouseDClick(f.control("Label5"), Qt::LeftButton);
        QCOMPARE(f.env.dialogs.last(), QString("Do you want to update the program?"));
        QCOMPARE(f.env.shell.started.size(), starts ? 1 : 0);
        if (starts)
            QCOMPARE(f.env.shell.started.first().program, f.env.path("anew.dll"));
    }

    void liveSupport_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("installed");
        QTest::newRow("no") << false << true;
        QTest::newRow("yes, installed") << true << true;
        QTest::newRow("yes, to download") << true << false;
    }
    // A "yes" has two outcomes: the installed program is started, or its download page is opened
    // when the file is missing. A "no" does neither, even with the program installed.
    void liveSupport()
    {
        QFETCH(bool, answer);
        QFETCH(bool, installed);
        Fixture f;
        // Stored before the menu is shown; the download address is built from this host.
        f.env.programStore.values.insert("PaymentServerHost", "pay.example");
        if (installed)
            f.file("alpemix.exe");
        f.show();
        f.env.dialogs.answer({answer});
        f.click("cmdver");
        QCOMPARE(f.env.dialogs.shown().last().title, QString("Live Support"));
        QCOMPARE(f.env.shell.started.size(), answer && installed ? 1 : 0);
        QCOMPARE(f.env.shell.openedUrls, answer && !installed
                                             ? QStringList{"http://pay.example/updates/alpemix.exe"}
                                             : QStringList{});
    }

    void pagesOpenThroughTheShell()
    {
        Fixture f;
        // Only the host names come from the store; the paths in the expected addresses are the
        // menu's own.
        f.env.programStore.values.insert("VendorWebHost", "vendor.example");
        f.env.programStore.values.insert("ForeignersPortalHost", "frro.example");
        f.show();
        f.click("lvButtons_H10");
        QCOMPARE(f.env.shell.openedUrls, QStringList{"https://vendor.example/payhotelzim.html"});
        QVERIFY(f.menu()->isVisible());
        // The foreigners' portal takes the place of the menu; with no other
        // window open the program ends.
        f.click("btn7");
        QCOMPARE(f.env.shell.openedUrls.last(), QString("https://frro.example/frro/FormC/login.jsp"));
        QVERIFY(f.navigator.programEnded());
    }

    // Controls keep their distance from the centre, so each moves by half the growth: 200 wider
    // and 100 higher shift the button by 100 and 50.
    void controlsStayCentredWhenTheWindowGrows()
    {
        Fixture f;
        MainForm* menu = f.show();
        // The menu opens maximised, so it has to return to a normal window before a size can be
        // given to it.
        menu->showNormal();
        menu->resize(781, 505); // the design size
        // Lets the resize take effect before the position is read; otherwise the starting point
        // could be that of the earlier size.
        QCoreApplication::processEvents();
        const QPoint atDesign = f.control("lvButtons_H6")->pos();
        menu->resize(781 + 200, 505 + 100);
        QCoreApplication::processEvents();
        QCOMPARE(f.control("lvButtons_H6")->pos(), atDesign + QPoint(100, 50));
    }

    // Runs only when the folder is named in the environment; otherwise it is reported as skipped,
    // not as passed.
    void screenshot()
    {
        const QByteArray folder = qgetenv("STAYVEX_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("set STAYVEX_SCREENSHOT_DIR to write the main menu's picture");
        Fixture f(test::TestEnvironment::standardRows()); // the demo hotel
        MainForm* menu = f.show();
        // The picture is taken only once the window is on screen and has had a further 300 ms to
        // process events and paint.
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QTest::qWait(300);
        QVERIFY(menu->grab().save(QString::fromLocal8Bit(folder) + "/MainForm.png"));
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMainMenu)
#include "test_main_menu.moc"

// The first-run restore of the hotel record: the code rules, the hotel search
// against the substitute portal, and storing the found rows.

#include "core/HexCodec.h"
#include "core/SessionState.h"
#include "data/Databases.h"
#include "data/Sql.h"
#include "forms/menu/HotelRestore.h"
#include "forms/menu/MainForm.h"
#include "support/PortalSim.h"
#include "support/TestEnvironment.h"
#include "ui/FormLayouts.h"
#include "ui/FormNames.h"
#include "ui/Navigator.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>

using namespace stayvex;
using data::DatabaseId;

namespace {

// An installation without hotels whose hotel search goes to searchHost.
struct Fixture
{
    // Declared before navigator on purpose: navigator is built from env.services(), and members
    // are destroyed in reverse order, so the environment outlives it.
    test::TestEnvironment env;
    std::unique_ptr<Navigator> navigator = std::make_unique<Navigator>(env.services());
    MainForm* menu = nullptr;

    // The default host is a loopback port where the tests expect no answer. Tests that need rows
    // from a search pass the running portal's host instead.
    explicit Fixture(const QString& searchHost = "127.0.0.1:1")
    {
        env.programStore.values.insert("TimeServerHost", "127.0.0.1:1");
        data::InstalledRows rows = test::TestEnvironment::standardRows();
        // With no hotelName rows the main menu opens with Fr3 on view, the starting point for
        // every test here.
        rows.byTable.remove("hotelName");
        // The assignment replaces the standard CHK rows instead of adding to them, so the three
        // host names have one source and all lead to searchHost.
        rows.byTable["CHK"] = {
            {{"MenuServerHost", searchHost}, {"ServerHost", searchHost}, {"SearchServerHost", searchHost}}};
        // A failed QVERIFY would only return from this constructor and let the test go on with a
        // half-built fixture, so the whole run is aborted instead.
        if (!env.installAndOpen(rows))
            qFatal("installation failed");
        navigator->define(forms::kMainMenu, &MainForm::open);
        menu = qobject_cast<MainForm*>(navigator->show(forms::kMainMenu));
    }
    // Runs before the members are destroyed. It unregisters only the form that menu points to at
    // that moment, so a test that replaces the menu must unregister the earlier one itself.
    ~Fixture() { UnregisterFormLayout(menu); }

    QLineEdit* codeBox() const { return menu->controls().get<QLineEdit>("cText(8)"); }
    QTreeWidget* list() const { return menu->hotelList(); }
    QWidget* updateButton() const { return menu->controls().widget("cmdUP"); }
    // click() runs the handler before it returns, so callers can check the list, the dialogs and
    // the session straight after this call.
    void search(const QString& code)
    {
        codeBox()->setText(code);
        menu->controls().get<QAbstractButton>("cmdRS")->click();
    }
    void update() { menu->controls().get<QAbstractButton>("cmdUP")->click(); }
    // The column order fixes the indexes used by the callers: 0 is the name, 1 the code, 2 the
    // address. Sorting by id lets them rely on the row order.
    QList<QVariantList> storedHotels() const
    {
        return data::runSql(DatabaseId::Lodge,
                            "select name_of_hotels, code, Hotel_Address, Phone_No, Mobile_No, "
                            "Email, Police_Station, Owner from hotelName order by id")
            .rows;
    }
};

} // namespace

class TestHotelRestore : public QObject
{
    Q_OBJECT

private slots:
    void codeRules_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");   // the code box afterwards
        QTest::addColumn<QString>("message"); // empty: the search ran
        QTest::newRow("empty") << ""
                               << ""
                               << "Enter Hotel Code Properly";
        QTest::newRow("lower case") << "xyzrv"
                                    << "XYZRV"
                                    << "";
        // Accepted although nothing precedes the two letters: the rule looks at how the code ends
        // and asks for no hotel part.
        QTest::newRow("RV alone") << "RV"
                                  << "RV"
                                  << "";
        // The blank is not trimmed before the ending is checked, so "RV " is refused while "RV"
        // passes.
        QTest::newRow("blank after RV") << "RV "
                                        << "RV "
                                        << "Enter Hotel Code For TARVELL OSTRUN CITY POLICE";
        // Shorter than the two-letter ending. The box still changes from "v" to "V", so
        // upper-casing comes before the refusal.
        QTest::newRow("one character") << "v"
                                       << "V"
                                       << "Enter Hotel Code For TARVELL OSTRUN CITY POLICE";
        QTest::newRow("other city") << "HS01"
                                    << "HS01"
                                    << "Enter Hotel Code For TARVELL OSTRUN CITY POLICE";
    }
    void codeRules()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        Fixture f;
        f.env.dialogs.clear();
        // A marker row that shows whether the search began: a refused code leaves it in place
        // (count 1), an accepted one clears the list (count 0).
        new QTreeWidgetItem(f.list(), QStringList{"untouched"});
        // The session outlives a single data row, so an address left by an earlier search would
        // spoil the check for an empty one.
        session().RequestUrl.clear();
        f.search(typed);
        QCOMPARE(f.codeBox()->text(), shown);
        if (message.isEmpty()) {
            QVERIFY(f.env.dialogs.shown().isEmpty());
            // The statement travels hex-encoded and is built from the upper-cased code, so "xyzrv"
            // must give the same request as "XYZRV".
            QCOMPARE(session().RequestUrl, "http://127.0.0.1:1/ruvquelt/ballhotelsearch.asp?SQL=" +
                                               HexEncode(HotelRestore::searchSql(shown)));
            QCOMPARE(f.list()->topLevelItemCount(), 0); // emptied; the portal did not answer
        } else {
            QCOMPARE(f.env.dialogs.texts(), QStringList{message});
            QVERIFY(session().RequestUrl.isEmpty());
            QCOMPARE(f.list()->topLevelItemCount(), 1);
        }
    }

    void searchSqlQuotesTheCode()
    {
        // The outer blanks are trimmed first, giving O'RV; the quote is then doubled to O''RV so
        // that it cannot end the SQL literal early.
        QCOMPARE(HotelRestore::searchSql(" O'RV "),
                 QString("Select * From Hotel_Name where sameas='O''RV' order by id"));
    }

    void updateWithoutRowsStoresNothing()
    {
        Fixture f;
        f.env.dialogs.clear();
        f.update();
        QCOMPARE(f.env.dialogs.texts(), QStringList{"Record Not Available"});
        QVERIFY(f.storedHotels().isEmpty());
        QVERIFY(!f.navigator->programEnded());
    }

    void restoreFromThePortal()
    {
        test::PortalSim portal;
        QVERIFY2(portal.start(), qPrintable(portal.error()));
        // A leading blank in the portal's text is kept, like the trailing one
        // that every looked-up value carries.
        QVERIFY(portal.execute({"UPDATE Hotel_Name SET Hotel_Address = ' 16 MARINE ROAD' WHERE id = 3"}));
        Fixture f(portal.host());
        QVERIFY(!f.menu->controls().widget("Fr3")->isHidden());

        f.search("sagrv");
        QCOMPARE(f.list()->topLevelItemCount(), 2);
        // Rows follow the query's order by id, so the annexe, changed above as id 3, comes second.
        // Each looked-up text ends in one added blank, hence "2 ".
        QCOMPARE(f.list()->topLevelItem(0)->text(0), QString("2 "));
        QCOMPARE(f.list()->topLevelItem(0)->text(2), QString("HOTEL SAGAR RESIDENCY "));
        QCOMPARE(f.list()->topLevelItem(0)->text(6), QString("residency@example.in "));
        QCOMPARE(f.list()->topLevelItem(1)->text(2), QString("HOTEL SAGAR RESIDENCY ANNEXE "));
        QVERIFY(!f.updateButton()->isHidden());
        QVERIFY(f.updateButton()->isEnabled());

        // A search that finds nothing empties the list; Update stays.
        f.search("NONERV");
        QCOMPARE(f.list()->topLevelItemCount(), 0);
        QVERIFY(!f.updateButton()->isHidden());

        // Update stores what the list holds, and the search before this one emptied it, so the two
        // rows have to be fetched again.
        f.search("SAGRV");
        f.env.dialogs.clear();
        f.update();
        QCOMPARE(f.env.dialogs.texts(), QStringList{"Records Updated"});
        // A successful restore ends the program, unlike an empty or failed one; the hotels are
        // used from the next start on.
        QVERIFY(f.navigator->programEnded());
        const QList<QVariantList> stored = f.storedHotels();
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored.at(0), (QVariantList{"HOTEL SAGAR RESIDENCY ", "SAGRV ", "14 MARINE ROAD ",
                                             "0471 2233 ", "9800000011 ", "", "CENTRAL ", "R MENON "}));
        QCOMPARE(stored.at(1).value(0), QVariant("HOTEL SAGAR RESIDENCY ANNEXE "));
        QCOMPARE(stored.at(1).value(2), QVariant(" 16 MARINE ROAD "));

        // The next start lists the restored hotels; the selection trims.
        UnregisterFormLayout(f.menu);
        f.navigator = std::make_unique<Navigator>(f.env.services());
        f.navigator->define(forms::kMainMenu, &MainForm::open);
        f.menu = qobject_cast<MainForm*>(f.navigator->show(forms::kMainMenu));
        QCOMPARE(f.list()->topLevelItemCount(), 2);
        QVERIFY(f.menu->controls().widget("Fr3")->isHidden());
        // Emitting the signal by hand does not move the current item as a real double click would,
        // so it is set first.
        f.list()->setCurrentItem(f.list()->topLevelItem(1));
        emit f.list()->itemDoubleClicked(f.list()->topLevelItem(1), 0);
        QCOMPARE(session().SelectedHotelCode, QString("SAGRV"));
        // The stored " 16 MARINE ROAD " loses its blanks on both sides here, and "SAGRV " becomes
        // "SAGRV"; the table itself keeps them.
        QCOMPARE(session().SelectedHotelAddress, QString("16 MARINE ROAD"));
    }

    void failedStoreKeepsTheProgramRunning()
    {
        Fixture f;
        // The rows are put into the list directly, so Update has something to store without a
        // portal or a search.
        for (const char* code : {"1 ", "2 "}) {
            auto* row = new QTreeWidgetItem(f.list());
            row->setText(0, code);
            row->setText(2, "HOTEL ");
        }
        // Closed only after the menu has loaded, so that the load succeeds and just the store
        // fails.
        data::closeConnection("LodgeConnection");
        f.env.dialogs.clear();
        f.update();
        QCOMPARE(f.env.dialogs.texts(), QStringList{"Records Not Updated, Please Try Again...."});
        QVERIFY(!f.navigator->programEnded());
        // Fr3 stays on view and the program keeps running, so the operator can press Update again.
        QVERIFY(!f.menu->controls().widget("Fr3")->isHidden());
    }
};

QTEST_MAIN(TestHotelRestore)
#include "test_hotel_restore.moc"

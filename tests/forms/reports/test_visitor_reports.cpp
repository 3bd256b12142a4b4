// The visitor report form against the substitute portal: its load, the date
// and text searches on the main and the backup report server, the marking of
// rows without a room number, the record pages, and what a failed, refused or
// abandoned request leaves behind.

#include "core/HexCodec.h"
#include "core/SessionState.h"
#include "forms/reports/frmrepo.h"
#include "support/LoopbackHttpServer.h"
#include "support/PortalRegister.h"
#include "ui/FormNames.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using namespace stayvex;

namespace {

const QDate kToday(2026, 12, 21); // the fake clock's day

// A page as a browser pane would load it.
QString fetch(const QString& url)
{
    // Requests are asynchronous, so a local event loop runs until the reply is finished. That
    // signal also comes after an error; the page is then whatever body arrived, perhaps none, and
    // the caller's search in it fails.
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest{QUrl(url)});
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QString page = QString::fromUtf8(reply->readAll());
    delete reply;
    return page;
}

// Opens the report form directly through the register's navigator, without a main menu. The hotel
// code is put into the session beforehand, since the form takes its own code from there when it
// loads.
struct Reports
{
    test::PortalRegister r;

    Reports()
    {
        r.nav.define(forms::kReports, &frmrepo::open);
        session().SelectedHotelCode = "HS01";
    }

    frmrepo* open() { return qobject_cast<frmrepo*>(r.nav.show(forms::kReports)); }

    // A guest on the portal: id, name, card, room, check-in and check-out
    // days (dd/MMM/yyyy, as the register writes them), hotel.
    bool guest(int id, const QString& name, const QString& card, const QString& room, const QString& in,
               const QString& out = {}, const QString& hotel = "HS01")
    {
        // Doubles each apostrophe, as an SQL text needs: D'SOUZA becomes 'D''SOUZA'. The value is
        // taken by copy because replace() changes it in place.
        auto q = [](QString v) { return "'" + v.replace("'", "''") + "'"; };
        // The check-out day decides the rest: without one the guest is IN with an empty check-out
        // time, with one the guest is OUT at 09:00:00. Only the id goes through arg(); the texts
        // are joined on, so a percent sign in them does no harm.
        return r.portal.execute({QString("INSERT INTO gdata (id, name, Phone_Mobile_No, ID_Type, ICard_No, "
                                         "Check_In_Date, Check_In_Time, Room_No, Accompanied_By, "
                                         "Check_Out_Date, Check_Out_Time, hcode, status) VALUES (%1, ")
                                     .arg(id) +
                                 q(name) + ", '98470', 'AADHAR CARD', " + q(card) + ", " + q(in) +
                                 ", '10:00:00', " + q(room) + ", '1', " + q(out) + ", " +
                                 q(out.isEmpty() ? "" : "09:00:00") + ", " + q(hotel) + ", " +
                                 q(out.isEmpty() ? "IN" : "OUT") + ")"});
    }

    // For 20 to 21 December at HS01 a check-in search finds just 123 and 124, and 124 has no room.
    // Guest 125 arrived too early but left on the 20th, so a check-out search finds him; 126
    // belongs to another hotel and 127 came long before. The chain stops at the first insert that
    // fails.
    bool standardGuests()
    {
        return guest(123, "ANIL KUMAR", "AB12", "101", "20/Dec/2026") &&
               guest(124, "MEERA NAIR", "KLV01", "", "21/Dec/2026") &&
               guest(125, "JOHN MATHEW", "KL07", "204", "18/Dec/2026", "20/Dec/2026") &&
               guest(126, "OTHER HOTEL", "X1", "5", "21/Dec/2026", {}, "SAGRV") &&
               guest(127, "LONG AGO", "X2", "7", "01/Dec/2026");
    }
};

void setDates(frmrepo* form, const QDate& from, const QDate& to)
{
    form->controls().get<QDateEdit>("Dt1")->setDate(from);
    form->controls().get<QDateEdit>("Dt2")->setDate(to);
}

// Column 1 holds the name only after a search; the headings shown at load have the passport number
// there. The texts are not trimmed, so expected names end in a blank.
QStringList names(const frmrepo* form)
{
    QStringList out;
    for (int i = 0; i < form->ListView2()->topLevelItemCount(); ++i)
        out << form->ListView2()->topLevelItem(i)->text(1);
    return out;
}

QStringList headings(const frmrepo* form)
{
    QStringList out;
    for (int c = 0; c < form->ListView2()->columnCount(); ++c)
        out << form->ListView2()->headerItem()->text(c);
    return out;
}

// A cell counts as marked when it is both bold and dark red; one of the two is not enough.
bool marked(const QTreeWidgetItem* row, int column)
{
    return row->font(column).bold() && row->foreground(column).color() == QColor(192, 0, 0);
}

// Decodes the query from the last request address kept in the session. section() from field 1 on
// gives all that follows the first "?SQL=".
QString sentSql()
{
    return HexDecode(session().RequestUrl.section("?SQL=", 1));
}

// Works with the fake panes alone, which list the addresses they were sent to. The first entry is
// the menu page loaded with the form.
QStringList paneUrls(const frmrepo* form)
{
    return qobject_cast<test::FakePagePane*>(form->Wb2())->urls;
}

} // namespace

// Each test builds its own fixture. Most call the form's handlers directly or click its buttons
// and then read the list, the text boxes, the recorded messages and the session's last request.
class TestVisitorReports : public QObject
{
    Q_OBJECT

private slots:
    // Qt runs this after each test function and data row, also after a failed one, so the German
    // locale set in one test cannot leak into the next.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void load()
    {
        Reports f;
        QVERIFY2(f.r.ready(), qPrintable(f.r.error()));
        frmrepo* form = f.open();
        QVERIFY(form);
        QVERIFY(form->isVisible());
        QCOMPARE(form->windowTitle(), QString("Visitors Report"));
        QCOMPARE(form->controls().get<QDateEdit>("Dt1")->date(), kToday);
        QCOMPARE(form->controls().get<QDateEdit>("Dt2")->text(), QString("21/Dec/2026"));
        QCOMPARE(form->controls().text("text1"), QString("HS01"));
        const QString menuPage = "http://" + f.r.portal.host() + "/ruvquelt/amenuN_new.html";
        // The whole list is compared, so loading the form must open the menu page and nothing
        // else.
        QCOMPARE(paneUrls(form), QStringList{menuPage});
        QVERIFY(fetch(menuPage).contains("Visitors Reports"));
        // These are the headings before a search; a search replaces them with its own set. The
        // comparison starts at column 1 because column 0 is hidden.
        QCOMPARE(headings(form).mid(1, 6),
                 (QStringList{"Passport No.", "Name", "Date of Arrival in Hotel", "Time of Arrival in Hotel",
                              "Arrived from", "Puppose of Visit"}));
        QVERIFY(form->ListView2()->isColumnHidden(0));
        QCOMPARE(form->controls().text("Ln"), QString("Enter Name"));
        form->controls().get<QAbstractButton>("Oi")->click();
        QCOMPARE(form->controls().text("Ln"), QString("Enter ID Card / Passport No."));

        // "Refresh Menu" shows the menu page again after a record page.
        form->Wb2()->navigate("about:blank");
        // The page is compared as the last one, since the menu page is already in the list from
        // the load.
        form->controls().get<QAbstractButton>("lvButtons_H5")->click();
        QCOMPARE(paneUrls(form).last(), menuPage);
    }

    // Each case names the installed table that is emptied and the message the form must then give.
    void loadWithoutHotelOrHost_data()
    {
        QTest::addColumn<QString>("emptyTable");
        QTest::addColumn<QString>("message");
        QTest::newRow("no hotel") << "hotelName"
                                  << "Hotel Code Not Found";
        QTest::newRow("no portal host") << "CHK"
                                        << "ERROR:Proper Server Not Found";
    }

    // Builds the environment by hand instead of using Reports, because the table has to be emptied
    // before the data is installed. The form must refuse to open and leave nothing behind in the
    // navigator.
    void loadWithoutHotelOrHost()
    {
        QFETCH(QString, emptyTable);
        QFETCH(QString, message);
        test::TestEnvironment env;
        data::InstalledRows rows = test::TestEnvironment::standardRows();
        rows.byTable[emptyTable].clear();
        QVERIFY(env.installAndOpen(rows));
        Navigator nav(env.services());
        nav.define(forms::kReports, &frmrepo::open);
        QVERIFY(!nav.show(forms::kReports));
        QCOMPARE(env.dialogs.texts(), QStringList{message});
        QVERIFY(!nav.find(forms::kReports));
    }

    void checkedInOnTheMainServer()
    {
        Reports f;
        QVERIFY2(f.r.ready(), qPrintable(f.r.error()));
        QVERIFY(f.standardGuests());
        frmrepo* form = f.open();
        setDates(form, QDate(2026, 12, 20), kToday);
        form->Command1_Click();

        // The query writes days as month/day/year, although the portal's rows and the form's date
        // boxes use forms like 20/Dec/2026.
        QCOMPARE(sentSql(),
                 QString("Select * From gdata Where Check_In_Date between '12/20/2026' and '12/21/2026' "
                         "and hcode='HS01'"));
        QVERIFY(
            session().RequestUrl.startsWith("http://" + f.r.portal.host() + "/ruvquelt/indrepo.asp?SQL="));
        QCOMPARE(names(form), (QStringList{"ANIL KUMAR ", "MEERA NAIR "}));
        QCOMPARE(form->controls().text("Text2"), QString("Checked In Records from 12/20/2026 To 12/21/2026"));
        QCOMPARE(form->controls().text("Text3"), QString("2"));
        // The searched code is kept apart from the code box, so a later printout can name the
        // hotel the rows belong to.
        QCOMPARE(form->searchedHotelCode(), QString("HS01"));
        QCOMPARE(headings(form),
                 (QStringList{"ID", "Name", "Phone No.", "Type of ID Card", "ID Card No.",
                              "Date of Arrival in Hotel", "Time of Arrival in Hotel", "Room No.",
                              "Accompanied by", "Departure Date", "Departure Time", "HCode"}));
        QTreeWidgetItem* complete = form->ListView2()->topLevelItem(0);
        QTreeWidgetItem* incomplete = form->ListView2()->topLevelItem(1);
        QCOMPARE(complete->text(0), QString("123 "));
        // An empty room arrives as a single blank, so a test for a missing room has to trim the
        // cell first.
        QCOMPARE(incomplete->text(7), QString(" "));
        QCOMPARE(incomplete->text(11), QString("HS01 "));
        // The marking covers columns 1 to 11; the id in column 0 stays plain, as the check after
        // the loop shows.
        for (int c = 1; c <= 11; ++c) {
            QVERIFY(marked(incomplete, c));
            QVERIFY(!marked(complete, c));
        }
        QVERIFY(!marked(incomplete, 0));
        // The search button is disabled while a request waits, so it must be enabled again at the
        // end.
        QVERIFY(form->controls().widget("Command1")->isEnabled());
        QVERIFY(f.r.env.dialogs.texts().isEmpty());
        // The answer passes through this scratch file, which must be gone after the search.
        QVERIFY(!QFile::exists(f.r.env.folder().temp() + "/Temp.txt"));
    }

    // The search goes by the check-out day: JOHN MATHEW arrived on the 18th, outside the range,
    // but left on the 20th. A guest who has left without a room on record is listed unmarked,
    // unlike in a check-in search.
    void checkedOutMarksNoRow()
    {
        Reports f;
        QVERIFY2(f.r.ready(), qPrintable(f.r.error()));
        QVERIFY(f.standardGuests());
        QVERIFY(f.guest(128, "LEFT NO ROOM", "X3", "", "19/Dec/2026", "21/Dec/2026"));
        frmrepo* form = f.open();
        setDates(form, QDate(2026, 12, 19), kToday);
        form->Command2_Click();
        QCOMPARE(names(form), (QStringList{"JOHN MATHEW ", "LEFT NO ROOM "}));
        QCOMPARE(form->controls().text("Text2"),
                 QString("Checked Out Records from 12/19/2026 To 12/21/2026"));
        QCOMPARE(form->controls().text("Text3"), QString("2"));
        QVERIFY(!marked(form->ListView2()->topLevelItem(1), 1));
    }

    void backupServerInAnotherLocale()
    {
        // Set before the form is opened, so its date boxes are built under the German locale too,
        // where December is shortened to Dez. The query must come out in the same numeric form all
        // the same.
        QLocale::setDefault(QLocale("de_DE"));
        Reports f;
        QVERIFY2(f.r.ready(), qPrintable(f.r.error()));
        QVERIFY(f.standardGuests());
        frmrepo* form = f.open();
        form->controls().get<QAbstractButton>("Ck1")->click();
        setDates(form, QDate(2026, 12, 20), kToday);
        form->Command1_Click();
        // The backup server differs in three ways: the table is info, the days stand between #
        // signs instead of quotes, and the page lies in another folder.
        QCOMPARE(sentSql(),
                 QString("Select * From info Where Check_In_Date between #12/20/2026# and #12/21/2026# "
                         "and hcode='HS01'"));
        QVERIFY(
            session().RequestUrl.startsWith("http://" + f.r.portal.host() + "/ruvo/qelm/indrepon.asp?SQL="));
        QCOMPARE(names(form), (QStringList{"ANIL KUMAR ", "MEERA NAIR "}));
    }

    // The cases show that blanks before the text are dropped, that the match is on the beginning,
    // and that an apostrophe is searched as written. An empty text matches everybody at HS01,
    // whatever the date or status, but not the guest of the other hotel.
    void textSearches_data()
    {
        QTest::addColumn<bool>("byCard");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("name prefix") << false << " ANIL" << QStringList{"ANIL KUMAR "};
        QTest::newRow("an apostrophe") << false << "D'SOUZA" << QStringList{"D'SOUZA MARIA "};
        QTest::newRow("card prefix") << true << "KL" << QStringList{"MEERA NAIR ", "JOHN MATHEW "};
        QTest::newRow("empty text lists the hotel")
            << false << ""
            << QStringList{"ANIL KUMAR ", "MEERA NAIR ", "JOHN MATHEW ", "LONG AGO ", "D'SOUZA MARIA "};
        QTest::newRow("nobody") << false << "ZZZ" << QStringList{};
    }

    void textSearches()
    {
        QFETCH(bool, byCard);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        Reports f;
        QVERIFY2(f.r.ready(), qPrintable(f.r.error()));
        QVERIFY(f.standardGuests());
        QVERIFY(f.guest(129, "D'SOUZA MARIA", "P9", "", "21/Dec/2026"));
        frmrepo* form = f.open();
        if (byCard)
            form->controls().get<QAbstractButton>("Oi")->click();
        form->controls().setText("Tnam", text);
        form->controls().get<QAbstractButton>("lvButtons_H2")->click();
        QCOMPARE(names(form), found);
        // A text search covers no period, so the heading box stays empty. Finding nobody is no
        // error: the count shows 0 and no message appears.
        QCOMPARE(form->controls().text("Text2"), QString());
        QCOMPARE(form->controls().text("Text3"), QString::number(found.size()));
        QVERIFY(f.r.env.dialogs.texts().isEmpty());
        for (int i = 0; i < form->ListView2()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = form->ListView2()->topLevelItem(i);
            // Here the marking follows the room alone: MEERA NAIR and D'SOUZA MARIA are marked,
            // the others are not.
            QCOMPARE(marked(row, 1), row->text(7).trimmed().isEmpty());
        }
    }

    void aFailedRequest_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("unreachable"); // else the answer cannot go through the scratch file
        QTest::newRow("checked in, unreachable") << "Command1" << true;
        QTest::newRow("checked out, unreachable") << "Command2" << true;
        QTest::newRow("text search, unreachable") << "lvButtons_H2" << true;
        QTest::newRow("checked in, no scratch file") << "Command1" << false;
        QTest::newRow("text search, no scratch file") << "lvButtons_H2" << false;
    }

    void aFailedRequest()
    {
        QFETCH(QString, button);
        QFETCH(bool, unreachable);
        Reports f;
        QVERIFY2(f.r.ready(), qPrintable(f.r.error()));
        QVERIFY(f.standardGuests());
        frmrepo* form = f.open();
        // A good search first gives the failure something to clear. Both dates still stand at 21
        // December, so MEERA NAIR is the one row.
        form->Command1_Click();
        QCOMPARE(form->ListView2()->topLevelItemCount(), 1);
        // The fault is set up only now, because the first search needs both the server and the
        // scratch file. Nothing is expected to listen on port 1, so that connection is refused; a
        // folder under the file's name keeps the file from being written.
        if (unreachable)
            session().ServerHost = "127.0.0.1:1";
        else // a folder where the scratch file goes
            QVERIFY(QDir().mkpath(f.r.env.folder().temp() + "/Temp.txt"));
        form->controls().get<QAbstractButton>(button)->click();
        // One message, not several, and no trace of the earlier result: were the old rows or hotel
        // code kept, they could be printed as if they answered the failed search.
        QCOMPARE(f.r.env.dialogs.texts(), QStringList{"Please Try Again...."});
        QCOMPARE(form->controls().text("Text3"), QString());
        QCOMPARE(form->controls().text("Text2"), QString());
        QCOMPARE(form->ListView2()->topLevelItemCount(), 0);
        QCOMPARE(form->searchedHotelCode(), QString());
        QVERIFY(form->controls().widget(button)->isEnabled());
    }

    // A search waits in an event loop, so timers and clicks still reach the form meanwhile. The
    // second search must be turned away with a message, without sending a request or disturbing
    // the first one's result.
    void aSecondSearchWhileOneWaits()
    {
        Reports f;
        QVERIFY2(f.r.ready(), qPrintable(f.r.error()));
        test::LoopbackHttpServer slow;
        QVERIFY(slow.listen());
        slow.answerReplyTable("57\tANIL\t1\tAADHAR CARD\tAB12\t21/Dec/2026\t10:00\t101\t0\t\t\tHS01\t\r\n",
                              1500);
        frmrepo* form = f.open();
        // The slow server is put in after the form has loaded, so the menu page still comes from
        // the portal.
        session().ServerHost = slow.host();
        // Fires after 100 ms, well within the 1500 ms the answer takes. The handler is called
        // directly because click() does nothing on a disabled button, and the refusal itself has
        // to be reached.
        QTimer::singleShot(100, form, [form] {
            QVERIFY(!form->controls().widget("Command1")->isEnabled());
            form->controls().setText("Tnam", "X");
            form->lvButtons_H2_Click();
        });
        form->Command1_Click();
        QCOMPARE(f.r.env.dialogs.texts(), QStringList{"Please Try Again...."});
        QCOMPARE(slow.requests.size(), 1);
        QCOMPARE(names(form), QStringList{"ANIL "});
        QCOMPARE(form->controls().text("Text3"), QString("1"));
        QVERIFY(form->controls().text("Text2").startsWith("Checked In Records"));
    }

    // The form is closed from inside its own search. Once the wait ends, the handler must notice
    // that the form is gone and return without touching its members or showing a message.
    void closedWhileTheRequestWaits()
    {
        Reports f;
        QVERIFY2(f.r.ready(), qPrintable(f.r.error()));
        test::LoopbackHttpServer slow;
        QVERIFY(slow.listen());
        slow.answerReplyTable("1\tA\t\t\t\t\t\t1\t\t\t\tHS01\t\r\n", 1500);
        QPointer<frmrepo> form = f.open();
        session().ServerHost = slow.host();
        QTimer::singleShot(100, form, [form] { form->controls().get<QAbstractButton>("Command3")->click(); });
        form->Command1_Click();
        // Checked at once and not polled: the form must already be destroyed when the call
        // returns, so a plain pointer would dangle here.
        QVERIFY(!form);
        QVERIFY(f.r.env.dialogs.texts().isEmpty());
    }

    // A double click builds the address from the cells of the current row, the id in column 0 and
    // the card in column 4, and picks the server by the check box.
    void recordPages()
    {
        Reports f;
        QVERIFY2(f.r.ready(), qPrintable(f.r.error()));
        QVERIFY(f.standardGuests());
        frmrepo* form = f.open();
        QTreeWidget* list = form->ListView2();
        form->ListView2_DblClick(); // an empty list
        // The one address is the menu page from the load, so the double click opened nothing.
        QCOMPARE(paneUrls(form).size(), 1);

        setDates(form, QDate(2026, 12, 20), kToday);
        form->Command1_Click();
        // Row 1 is MEERA NAIR, who has no room: a message appears and the pane keeps its page.
        list->setCurrentItem(list->topLevelItem(1));
        form->ListView2_DblClick();
        QCOMPARE(f.r.env.dialogs.texts(), QStringList{"Incomplete Record"});
        QCOMPARE(paneUrls(form).size(), 1);

        list->setCurrentItem(list->topLevelItem(0));
        form->ListView2_DblClick();
        const QString mainPage =
            "http://" + f.r.portal.host() + "/ruvquelt/gdata_viewsw.asp?editid1=123&editid2=AB12";
        QCOMPARE(paneUrls(form).last(), mainPage);
        // The box shows the address without host and folder.
        QCOMPARE(form->controls().text("Tp"), QString("gdata_viewsw.asp?editid1=123&editid2=AB12"));
        const QString page = fetch(mainPage);
        QVERIFY(page.contains("Checked In Record"));
        QVERIFY(page.contains("ANIL KUMAR"));

        // The check box counts at the double click, not at the search.
        form->controls().get<QAbstractButton>("Ck1")->click();
        form->ListView2_DblClick();
        const QString backupPage =
            "http://" + f.r.portal.host() + "/ruvo/qelm/info_viewP.asp?editid1=123&editid2=AB12";
        QCOMPARE(paneUrls(form).last(), backupPage);
        QVERIFY(fetch(backupPage).contains("ANIL KUMAR"));

        // Values are trimmed, the id read as a number and the card
        // form-encoded.
        list->topLevelItem(0)->setText(0, "00123 ");
        list->topLevelItem(0)->setText(4, "AB 1&2 ");
        form->ListView2_DblClick();
        // The id "00123 " gives 123. In the card the blank becomes + and the & becomes %26; left
        // as it is, the & would start a new parameter and cut the card short.
        QVERIFY(paneUrls(form).last().endsWith("info_viewP.asp?editid1=123&editid2=AB+1%262"));

        // No row chosen: nothing happens.
        list->clearSelection();
        // Clearing the selection does not clear the current row, which the double click goes by,
        // so it is set to null as well.
        list->setCurrentItem(nullptr);
        const qsizetype shown = paneUrls(form).size();
        form->ListView2_DblClick();
        QCOMPARE(paneUrls(form).size(), shown);
    }
};

// As the class sits in a .cpp file, its moc output is included after it.
QTEST_MAIN(TestVisitorReports)
#include "test_visitor_reports.moc"

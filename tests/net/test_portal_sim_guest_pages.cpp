// The substitute portal's guest pages: check-in and check-out, duplicate
// deletion, duration and room, the record pages with their room form, and the
// pages shown for reading. Every key is checked and bound, never spliced.

#include "core/PortalRequests.h"
#include "net/PageText.h"
#include "support/PortalSim.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

using namespace stayvex;
using test::PortalSim;

namespace {

// Acts as a browser and as the client towards the substitute portal's guest pages, then reads the
// database directly to see what a request changed. The request URLs come from the same builders
// the client uses; fetch sends them and keeps status, markup and rendered text, and answer turns a
// URL into a form post. Checks use the page for what the user is told and the row helper for what
// was stored. All tests share one portal and their records stay in it, so each test uses card
// numbers of its own.
struct Page
{
    int status = 0;
    QString body; // the markup
    QString text; // as a browser shows it
};

// A browser's request: GET, or POST of a form body.
Page fetch(const QString& url, const QByteArray& formBody = {})
{
    QNetworkAccessManager network;
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    // Null, not empty, selects GET: a body that is empty but not null is still posted.
    QNetworkReply* reply = formBody.isNull() ? network.get(request) : network.post(request, formBody);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The finished signal also comes after a network error, so the loop ends then too. The status
    // is then 0, as there is no HTTP code to convert.
    loop.exec();
    const QByteArray bytes = reply->readAll();
    Page page{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), QString::fromLatin1(bytes),
              renderedPageText(reply->rawHeader("Content-Type"), bytes)};
    reply->deleteLater();
    return page;
}

// An action page's answer to a request URL, as the client posts it.
QString answer(const QString& url)
{
    // Only the first question mark splits the URL, and it must have one. What follows is already
    // encoded and goes out unchanged as the form body.
    const qsizetype question = url.indexOf('?');
    return fetch(url.left(question), url.mid(question + 1).toLatin1()).text;
}

// Some values test the encoding on the way: the apostrophe and ampersand in the name must survive,
// and the trailing blanks of hotel name and code must not be stored.
CheckInKeys guestKeys(const QString& card)
{
    return {"HOTEL SAGAR ",
            "RAM O'NEIL & CO",
            "SHYAM",
            "5 LAKE VIEW",
            "9847000001",
            "AADHAR CARD",
            card,
            "05/Sep/2018",
            "10:15:00",
            "1",
            "HS01 ",
            "RAVI, 5/9/18 10:15:00",
            "2",
            "FIRST"};
}

} // namespace

class TestPortalSimGuestPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(m_portal.start(), qPrintable(m_portal.error())); }

    void checkInStoresAnOpenStay()
    {
        const QString reply = answer(checkInRequestUrl(m_portal.host(), guestKeys("1111 2222")));
        const std::optional<QString> id = checkInRecordId(reply);
        QVERIFY2(id && *id != "0", qPrintable(reply));
        // An open stay has status IN and an empty room. The name comes back with its apostrophe
        // and ampersand, while "HS01 " has become "HS01".
        QCOMPARE(row(*id, "name, ICard_No, status, Room_No, hcode, hname, Duration, Remarks, Check_In_Date"),
                 QStringList({"RAM O'NEIL & CO", "1111 2222", "IN", "", "HS01", "HOTEL SAGAR", "2", "FIRST",
                              "05/Sep/2018"}));
    }

    void checkInRefusals_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("no name") << "vname"
                                 << "";
        QTest::newRow("no card") << "idno"
                                 << "  ";
        QTest::newRow("no hotel") << "hcode"
                                  << "";
        QTest::newRow("not a date") << "chkindate"
                                    << "2018-13-45x";
        QTest::newRow("not a duration") << "dura"
                                        << "two";
        QTest::newRow("too long") << "adrs" << QString(300, 'A');
    }
    void checkInRefusals()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        CheckInKeys keys = guestKeys("3333");
        // Maps the row's field name to the key to spoil, leaving the others valid so that only one
        // thing can cause the refusal. Names not listed fall through to the date, so a case for a
        // new field needs a branch here.
        QString* target = field == "vname"   ? &keys.vname
                          : field == "idno"  ? &keys.idno
                          : field == "hcode" ? &keys.hcode
                          : field == "dura"  ? &keys.dura
                          : field == "adrs"  ? &keys.adrs
                                             : &keys.chkindate;
        *target = value;
        // Taken before the request, since the number of records depends on the tests that ran
        // earlier.
        const QString count = m_portal.column("Select count(*) From gdata").value(0);
        const QString reply = answer(checkInRequestUrl(m_portal.host(), keys));
        QVERIFY2(!checkInRecordId(reply), qPrintable(reply));
        QCOMPARE(m_portal.column("Select count(*) From gdata").value(0), count);
    }

    // The length of the answer is the signal: under 25 characters the check-out was done, above 25
    // it was refused.
    void checkOutAnswersByLength()
    {
        const QString id = checkIn(guestKeys("4444"));
        QVERIFY(!id.isEmpty());
        const auto checkOut = [&](const QString& sid, const QString& hotel) {
            return answer(checkOutRequestUrl(m_portal.host(),
                                             {sid, "06/Sep/2018", "11:00:00", hotel, "RAVI, x", "bye"}));
        };
        // An id with SQL appended must be refused as a whole, not cut down to its leading number.
        const QString injected = checkOut(id + " OR 1=1", "HS01 ");
        QVERIFY(injected.size() > 25);
        const QString otherHotel = checkOut(id, "SAGRV");
        QVERIFY(otherHotel.size() > 25);
        // Checked before the valid request, to show that neither refusal closed the stay.
        QCOMPARE(row(id, "status"), QStringList{"IN"});

        const QString done = checkOut(id, "HS01 ");
        QVERIFY2(done.size() < 25, qPrintable(done));
        QCOMPARE(row(id, "status, Check_Out_Date, Check_Out_Time, Check_Out_Remarks, Checked_Out_By"),
                 QStringList({"OUT", "06/Sep/2018", "11:00:00", "bye", "RAVI, x"}));
        QVERIFY(checkOut(id, "HS01 ").size() > 25); // no open stay any more
        // This counts across the whole hotel, so another test that checks out a guest of HS01
        // before this one would change the number.
        QCOMPARE(m_portal.column("Select count(*) From gdata Where status='OUT' and hcode='HS01'").value(0),
                 QString("2")); // the demo's own and this one
    }

    void editPageSavesTheRoom()
    {
        CheckInKeys keys = guestKeys("5555");
        // Markup as a name shows whether the page escapes what it displays.
        keys.vname = "<b>X</b>";
        const QString id = checkIn(keys);
        QVERIFY(!id.isEmpty());
        const QString page =
            "http://" + m_portal.host() + "/ruvquelt/" + recordPagePath("gdata_edit.asp", id, "5555");

        const Page form = fetch(page);
        QCOMPARE(form.status, 200);
        QVERIFY(form.body.contains("<form method=post"));
        QVERIFY(form.body.contains("name=room"));
        QVERIFY(form.body.contains("&lt;b&gt;X&lt;/b&gt;"));
        QVERIFY(!form.body.contains("<b>X</b>"));

        const QString edit = "http://" + m_portal.host() + "/ruvquelt/gdata_edit.asp";
        // The id is right but the card is not, and both must match for the record to be found.
        QVERIFY(fetch(edit, "editid1=" + id.toLatin1() + "&editid2=5556&room=204")
                    .body.contains("Record Not Found"));
        // Eleven characters are too long for a room, and the page reports it in its error style.
        QVERIFY(fetch(edit, "editid1=" + id.toLatin1() + "&editid2=5555&room=12345678901")
                    .body.contains("class=err"));
        QCOMPARE(row(id, "Room_No"), QStringList{""});
        // In a form body "+" is a space, so " 204 " arrives and is stored trimmed.
        QVERIFY(fetch(edit, "editid1=" + id.toLatin1() + "&editid2=5555&room=+204+")
                    .body.contains("Record Updated"));
        QCOMPARE(row(id, "Room_No"), QStringList{"204"});

        // The viewing page shows the saved room but offers no form to change it.
        const Page view = fetch("http://" + m_portal.host() + "/ruvquelt/" +
                                recordPagePath("gdata_viewsw.asp", id, "5555"));
        QVERIFY(view.body.contains("204"));
        QVERIFY(!view.body.contains("<form"));
    }

    void duplicatesDurationAndRoom()
    {
        const QString incomplete = checkIn(guestKeys("6666"));
        const QString complete = checkIn(guestKeys("6666"));
        QVERIFY(!incomplete.isEmpty() && !complete.isEmpty());
        // The room number is what makes a record complete here; the two records are otherwise
        // alike, down to the card.
        QVERIFY(m_portal.execute({"UPDATE gdata SET Room_No='301' WHERE id=" + complete}));
        const auto page = [&](const QString& name, const RequestKeys& keys) {
            return answer(guestPageUrl(m_portal.host(), name, keys));
        };

        page("delUNWANTEDIND.asp", {{"memid", complete}});
        QCOMPARE(row(complete, "status"), QStringList{"IN"}); // a completed record stays
        page("delUNWANTEDIND.asp", {{"memid", incomplete}});
        // An empty list means that the record is gone. A record with an empty status would give a
        // list holding one empty string.
        QCOMPARE(row(incomplete, "status"), QStringList());

        page("editduraind.asp", {{"sid", complete}, {"dura", "5"}, {"hcode", "SAGRV"}});
        QCOMPARE(row(complete, "Duration"), QStringList{"2"}); // another hotel's key changes nothing
        // The hotel now matches apart from its trailing blank, and a negative fraction is accepted
        // as a duration.
        page("editduraind.asp", {{"sid", complete}, {"dura", "-1.5"}, {"hcode", "HS01 "}});
        QCOMPARE(row(complete, "Duration"), QStringList{"-1.5"});

        // An empty room is ignored, so the earlier number stays.
        page("chngroomIND.asp", {{"sid", complete}, {"rmn", ""}, {"hcode", "HS01"}});
        QCOMPARE(row(complete, "Room_No"), QStringList{"301"});
        // The apostrophe is stored as part of the room, which works because the value is bound and
        // not put into the SQL text.
        page("chngroomIND.asp", {{"sid", complete}, {"rmn", "302'"}, {"hcode", "HS01"}});
        QCOMPARE(row(complete, "Room_No"), QStringList{"302'"});
    }

    void pagesForReading_data()
    {
        QTest::addColumn<QString>("path");
        for (const char* path : {"/", "/ruvinfo.html", "/winfo.html", "/payhotel.html", "/note1.html",
                                 "/note2.html", "/note3.html"})
            QTest::newRow(path) << QString(path);
    }
    void pagesForReading()
    {
        QFETCH(QString, path);
        const Page page = fetch("http://" + m_portal.host() + path);
        QCOMPARE(page.status, 200);
        QVERIFY(page.body.contains("<h2"));
    }

private:
    // The new record's id, or empty when the check-in was not stored.
    QString checkIn(const CheckInKeys& keys) const
    {
        // A refused check-in gives no id; callers test for the empty string before they put it
        // into a query.
        return checkInRecordId(answer(checkInRequestUrl(m_portal.host(), keys))).value_or(QString());
    }

    QStringList row(const QString& id, const QString& columns) const
    {
        QStringList values;
        // Runs one query for each column and joins the results in the order asked. The names must
        // be separated by exactly a comma and a space; a record that doesn't exist adds nothing.
        for (const QString& column : columns.split(", "))
            values << m_portal.column("Select " + column + " From gdata Where id=" + id);
        return values;
    }

    PortalSim m_portal;
};

QTEST_GUILESS_MAIN(TestPortalSimGuestPages)
#include "test_portal_sim_guest_pages.moc"

// The addresses of the register's portal pages: keys in their order, every
// value form-encoded, and the record id read from the check-in answer.

#include "core/PortalRequests.h"

#include <QUrlQuery>
#include <QtTest>

using namespace stayvex;

// Compares the portal addresses built for check-in, check-out and the record pages with their
// exact text, and reads the record id out of a check-in answer. Values are form-encoded one by one
// before they are joined, so neither the order of the keys nor their number depends on what a
// guest typed. No request is sent: the tests work on strings alone.
class TestPortalRequests : public QObject
{
    Q_OBJECT

private slots:
    void checkInKeysInOrder()
    {
        // The fields are filled by position, so this list has to follow the order of CheckInKeys.
        // The trailing blanks in the hotel's name and code are deliberate input: they must arrive
        // as a plus sign and not be trimmed.
        const CheckInKeys keys{"HOTEL SAGAR ",
                               "RAM & SONS",
                               "SHYAM",
                               "5 LAKE VIEW",
                               "9847000001",
                               "AADHAR CARD",
                               "1234 5678",
                               "05/Sep/2018",
                               "10:15:00",
                               "0",
                               "HS01 ",
                               "RAVI, 9/5/18 10:15:00",
                               "2",
                               ""};
        const QString url = checkInRequestUrl("127.0.0.1:8080", keys);
        QCOMPARE(
            url,
            QString(
                "http://127.0.0.1:8080/ruvquelt/addindzim2018may.asp?hname=HOTEL+SAGAR+&vname=RAM+%26+SONS"
                "&fname=SHYAM&adrs=5+LAKE+VIEW&phno=9847000001&idtype=AADHAR+CARD&idno=1234+5678"
                "&chkindate=05%2FSep%2F2018&chkintime=10%3A15%3A00&acby=0&hcode=HS01+"
                "&entrby=RAVI%2C+9%2F5%2F18+10%3A15%3A00&dura=2&remk="));
        // Splits the address again to check the order of the keys apart from their encoding. The
        // empty remk still has to be listed.
        const QUrlQuery query(url.mid(url.indexOf('?') + 1));
        QStringList names;
        for (const auto& item : query.queryItems())
            names << item.first;
        QCOMPARE(names, QStringList({"hname", "vname", "fname", "adrs", "phno", "idtype", "idno", "chkindate",
                                     "chkintime", "acby", "hcode", "entrby", "dura", "remk"}));
    }

    void aValueCannotAddAKey()
    {
        // The other fields stay empty; their keys are sent all the same.
        CheckInKeys keys;
        keys.vname = "X&hcode=OTHER";
        keys.remk = "a=b";
        const QString url = checkInRequestUrl("h", keys);
        QVERIFY(url.contains("&vname=X%26hcode%3DOTHER&"));
        QVERIFY(url.endsWith("&remk=a%3Db"));
        // The hcode typed into vname now reads hcode%3D, so only the real key matches.
        QCOMPARE(url.count("hcode="), 1);
    }

    void checkOutKeysInOrder()
    {
        const QString url =
            checkOutRequestUrl("h:1", {"12", "05/Sep/2018", "18:30:00", "HS01 ", "RAVI, x", "Left early"});
        QCOMPARE(url,
                 QString("http://h:1/ruvquelt/AddCheckedoutind.asp?sid=12&dt=05%2FSep%2F2018&tm=18%3A30%3A00"
                         "&hcode=HS01+&uchk=RAVI%2C+x&remk=Left+early"));
    }

    void recordIdFromTheAnswer_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("id"); // "-" for none
        QTest::newRow("id then brace") << "57{Record Saved}"
                                       << "57";
        // A brace with no number before it gives the id 0, whereas an answer without a brace gives
        // no id.
        QTest::newRow("only a brace") << "{"
                                      << "0";
        // The id is read as a number, so 0057 becomes 57.
        QTest::newRow("leading zeros and blanks") << "  0057 {x"
                                                  << "57";
        QTest::newRow("no brace") << "Check-In Not Saved"
                                  << "-";
        QTest::newRow("empty") << ""
                               << "-";
        // Reading starts at the first character, so digits after other text are not found and the
        // id is 0.
        QTest::newRow("text before the brace") << "saved 57{"
                                               << "0";
    }
    void recordIdFromTheAnswer()
    {
        QFETCH(QString, answer);
        QFETCH(QString, id);
        const std::optional<QString> found = checkInRecordId(answer);
        // The dash stands in for an empty optional and keeps it apart from the id 0.
        QCOMPARE(found.value_or("-"), id);
    }

    void recordPages()
    {
        // This path carries no host or folder, and the second id is trimmed before it is encoded;
        // guestPageUrl below puts both host and folder in front.
        QCOMPARE(recordPagePath("gdata_edit.asp", "57", " AB 12/3 "),
                 QString("gdata_edit.asp?editid1=57&editid2=AB+12%2F3"));
        QCOMPARE(guestPageUrl("h", "delUNWANTEDIND.asp", {{"memid", "9"}}),
                 QString("http://h/ruvquelt/delUNWANTEDIND.asp?memid=9"));
    }
};

QTEST_APPLESS_MAIN(TestPortalRequests)
#include "test_portal_requests.moc"

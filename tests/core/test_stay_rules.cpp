// The register's rules on stays: the expired-stay rule with its grace days,
// the duration and date windows on fixed days, the room length rule, the
// version rule, the payment notice pages and the portal's date text.

#include "core/StayRules.h"

#include <QtTest>

using namespace stayvex;

namespace {

// The days of the tables: the 1st of a month and the days after it.
QDate day(int d)
{
    // December 2026, so d has to be from 1 to 31; outside that range QDate is invalid.
    return QDate(2026, 12, d);
}

} // namespace

// Runs the stay rules on fixed dates, with today passed in as an argument, so the results do not
// depend on the day the tests run. Most slots come in pairs: a _data slot fills a table and its
// partner compares one row at a time. The refusal functions return the message to show, and an
// empty text means the input is accepted, which is why so many expected values are empty.
class TestStayRules : public QObject
{
    Q_OBJECT

private slots:
    // A stay has expired once today is later than check-in plus duration plus grace. From the 1st
    // with 2 days and a grace of 3 the sum is the 6th: the 6th itself is still allowed, the 7th is
    // not. With a grace of 1 the limit is the 4th.
    void expiredStay_data()
    {
        QTest::addColumn<QDate>("checkIn");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("grace");
        QTest::addColumn<bool>("expired");
        QTest::newRow("check-in grace: 1st + 2 days on the 6th") << day(1) << "2 " << day(6) << 3 << false;
        QTest::newRow("check-in grace: 1st + 2 days on the 7th") << day(1) << "2 " << day(7) << 3 << true;
        // 1 + 1.5 + 3 gives 5.5, which the 6th has passed. Rounded up to 2 days the stay would
        // still be open.
        QTest::newRow("check-in grace: a fraction counts") << day(1) << "1.5 " << day(6) << 3 << true;
        QTest::newRow("check-in grace: 1 day blocks from the 6th") << day(1) << "1 " << day(6) << 3 << true;
        QTest::newRow("check-in grace: 1 day not on the 5th") << day(1) << "1 " << day(5) << 3 << false;
        QTest::newRow("leaving: 1st + 2 days on the 4th") << day(1) << "2 " << day(4) << 1 << false;
        QTest::newRow("leaving: 1st + 2 days on the 5th") << day(1) << "2 " << day(5) << 1 << true;
        // With a duration of 0 the limit is the 4th, so the 5th is too late.
        QTest::newRow("a cell without a number counts 0") << day(1) << "two" << day(5) << 3 << true;
        // The leading 3 is used and the letters are ignored: 1 + 3 + 3 is the 7th, not yet passed.
        // Read as 0 the stay would have expired.
        QTest::newRow("digits then letters") << day(1) << "3days" << day(7) << 3 << false;
        // A null check-in date leaves nothing to count from, so the answer is false however late
        // today is.
        QTest::newRow("no local date never expires") << QDate() << "1 " << day(30) << 1 << false;
        QTest::newRow("across a month end") << QDate(2026, 11, 29) << "2 " << day(5) << 3 << true;
    }
    void expiredStay()
    {
        QFETCH(QDate, checkIn);
        QFETCH(QString, duration);
        QFETCH(QDate, today);
        QFETCH(int, grace);
        QFETCH(bool, expired);
        QCOMPARE(stayHasExpired(checkIn, duration, today, grace), expired);
    }

    void durationBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("refused");
        // These all read as zero, whether typed as such or for want of a leading number.
        for (const char* refused : {"0", "0.0", "", "abc", "   ", "-0"})
            QTest::newRow(refused[0] ? refused : "empty") << QString(refused) << true;
        // Only zero is refused: a negative number passes, and so does a number with text after it.
        for (const char* passes : {"-2", "0.5", "02", " 3", "3 days"})
            QTest::newRow(passes) << QString(passes) << false;
    }
    void durationBoxes()
    {
        QFETCH(QString, box);
        QFETCH(bool, refused);
        // Both functions share one verdict and differ in the wording, so each message is compared
        // in full.
        QCOMPARE(durationRefusal(box), refused ? QString("Enter Duration properly") : QString());
        QCOMPARE(editedDurationRefusal(box),
                 refused ? QString("Enter Duration of Stay Properly") : QString());
    }

    // Two checks look at the same date with different limits: both refuse the future, each with
    // its own message, but only the window check has a limit in the past.
    void checkInDates_data()
    {
        QTest::addColumn<int>("daysFromToday");
        QTest::addColumn<QString>("first");  // the check before the local save
        QTest::addColumn<QString>("window"); // the check before the request
        QTest::newRow("tomorrow") << 1 << "Invalid Check In Date"
                                  << "Invalid Checked_in Date";
        QTest::newRow("today") << 0 << ""
                               << "";
        QTest::newRow("yesterday") << -1 << ""
                                   << "";
        QTest::newRow("the day before yesterday") << -2 << ""
                                                  << "";
        // The one row where the checks disagree. With today on the 21st this is the 18th, a day
        // before the earliest date the window allows.
        QTest::newRow("three days back") << -3 << ""
                                         << "Invalid Checked_in Date";
    }
    void checkInDates()
    {
        QFETCH(int, daysFromToday);
        QFETCH(QString, first);
        QFETCH(QString, window);
        // Leaves room in the month on both sides, from the 18th to the 22nd. The earliest stay
        // date is two days back, the 19th.
        const QDate today = day(21);
        QCOMPARE(checkInDateRefusal(today.addDays(daysFromToday), today), first);
        QCOMPARE(checkInWindowRefusal(today.addDays(daysFromToday), today), window);
        QCOMPARE(earliestStayDate(today), day(19));
    }

    void checkOutDates_data()
    {
        QTest::addColumn<QDate>("checkOut");
        QTest::addColumn<QDate>("localCheckIn");
        QTest::addColumn<QString>("refusal");
        // A null local check-in date switches off the comparison with the check-in day, so this
        // row and the next two test the window around today alone.
        QTest::newRow("tomorrow") << day(22) << QDate() << "Invalid Check Out Date";
        QTest::newRow("three days back") << day(18) << QDate() << "Invalid Checked_out Date";
        QTest::newRow("the day before yesterday") << day(19) << QDate() << "";
        // Two days back is the last date accepted, the same limit as for check-in.
        QTest::newRow("on the check-in day") << day(20) << day(20) << "";
        QTest::newRow("before the check-in day")
            << day(20) << day(21) << "Checked_out Date should be Greater Than Checked_in Date";
        // The 22nd is both after today and before the check-in on the 23rd. The message shows that
        // the test against today comes first.
        QTest::newRow("tomorrow wins over the check-in day")
            << day(22) << day(23) << "Invalid Check Out Date";
    }
    void checkOutDates()
    {
        QFETCH(QDate, checkOut);
        QFETCH(QDate, localCheckIn);
        QFETCH(QString, refusal);
        QCOMPARE(checkOutDateRefusal(checkOut, day(21), localCheckIn), refusal);
    }

    // The trimmed lengths of the two room texts may add up to 25 at most: 20 and 5 pass, 20 and 6
    // are refused.
    void roomLength_data()
    {
        QTest::addColumn<QString>("oldRoom");
        QTest::addColumn<QString>("newRoom");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("nothing typed") << "101 "
                                       << ""
                                       << "Enter New Room No.";
        // The test for nothing typed looks at the text before trimming, so blanks count as typed
        // and then add no length.
        QTest::newRow("blanks pass") << "101 "
                                     << "   "
                                     << "";
        QTest::newRow("20 and 5") << QString(20, 'A') + " "
                                  << "12345"
                                  << "";
        QTest::newRow("20 and 6") << QString(20, 'A') + " "
                                  << "123456"
                                  << "Limit Exceeded";
        QTest::newRow("blanks do not count") << QString(20, 'A') + " "
                                             << " 12345 "
                                             << "";
    }
    void roomLength()
    {
        QFETCH(QString, oldRoom);
        QFETCH(QString, newRoom);
        QFETCH(QString, refusal);
        QCOMPARE(roomTransferRefusal(oldRoom, newRoom), refusal);
    }

    // The portal's version is trimmed and compared with the end of the program's own version text,
    // here 0.190. An empty one asks for a look-up, a different one forces an update, and a text of
    // 18 characters or more counts as current whatever it says.
    void versionRule_data()
    {
        QTest::addColumn<QString>("portal");
        QTest::addColumn<int>("verdict");
        const int lookUp = int(VersionVerdict::LookUp);
        const int current = int(VersionVerdict::Current);
        const int update = int(VersionVerdict::ForceUpdate);
        QTest::newRow("not known yet") << "" << lookUp;
        QTest::newRow("blanks only") << "  " << lookUp;
        QTest::newRow("equal") << "0.190 " << current;
        QTest::newRow("different") << "0.191 " << update;
        QTest::newRow("17 characters, different") << QString(17, 'x') << update;
        // The boundary: 17 differing characters still force an update, one more does not.
        QTest::newRow("18 characters") << QString(18, 'x') << current;
        QTest::newRow("longer") << QString(40, 'x') << current;
        // This ends in the letter O, not in a zero, so a single differing character is enough.
        QTest::newRow("case counts") << "0.19O" << update;
    }
    void versionRule()
    {
        QFETCH(QString, portal);
        QFETCH(int, verdict);
        QCOMPARE(int(versionVerdict(portal, "Ver. 1.0.190")), verdict);
    }

    // The word is trimmed but has to match in small letters. Anything else, including a known word
    // with a capital, gives an empty page, which means no notice.
    void paymentNotices_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("page");
        QTest::newRow("due") << "due "
                             << "/payhotel.html";
        QTest::newRow("n1") << "n1 "
                            << "/note1.html";
        QTest::newRow("n2") << "n2"
                            << "/note2.html";
        QTest::newRow("n3") << " n3 "
                            << "/note3.html";
        QTest::newRow("ok") << "ok "
                            << "";
        QTest::newRow("OK in capitals") << "OK "
                                        << "";
        QTest::newRow("Due with a capital") << "Due "
                                            << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("a long word") << QString(25, 'd') << "";
    }
    void paymentNotices()
    {
        QFETCH(QString, word);
        QFETCH(QString, page);
        QCOMPARE(paymentNoticePage(word), page);
    }

    void portalDatesAreEnglish()
    {
        // Keeps the default locale, which is shared by the whole process, so that it can be put
        // back at the end.
        const QLocale before;
        // A text built with the default locale would now have German month names; March shows the
        // difference, as its German name does not begin with Mar.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(portalDateText(QDate(2018, 9, 5)), QString("05/Sep/2018"));
        QCOMPARE(portalDateText(QDate(2026, 3, 1)), QString("01/Mar/2026"));
        QLocale::setDefault(before);
    }

    void entryStamp()
    {
        const QLocale c = QLocale::c();
        const QDateTime at(QDate(2026, 12, 21), QTime(14, 5, 9));
        // The stayvex:: is needed because this slot has the same name and would hide the function.
        // The date is taken from the locale's short format, while the time always has two digits
        // per part, so 14, 5 and 9 give 14:05:09.
        QCOMPARE(stayvex::entryStamp("RAVI KUMAR", at, c),
                 "RAVI KUMAR, " + c.toString(at.date(), QLocale::ShortFormat) + " 14:05:09");
    }
};

QTEST_APPLESS_MAIN(TestStayRules)
#include "test_stay_rules.moc"

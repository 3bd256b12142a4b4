// The local guest store, the off-line queue and the identity-card types.

#include "data/GuestStore.h"
#include "data/IdTypeStore.h"
#include "data/Sql.h"
#include "support/SampleGuests.h"
#include "support/TestEnvironment.h"

#include <QtTest>

using namespace stayvex;
using namespace stayvex::data;

namespace {

// The check-in date stays at sampleGuest's default, which addAndUpdateKeepTheColumns expects to be
// 20 December 2026. Tests that tell rows apart by date call sampleGuest directly.
GuestDetails guest(const QString& name, const QString& idType, const QString& icard,
                   const QString& company = {})
{
    return test::sampleGuest(name, idType, icard, company);
}

// Gives one line per queued row, in rowid order. The condition is pasted into the SQL as it
// stands, so pass complete SQL text. In SQLite, joining with || yields NULL as soon as one part is
// NULL, so a row without a ppnoorid comes back as an empty string and can be counted but not
// recognised.
QStringList queued(const QString& where = "1 = 1")
{
    QStringList out;
    const SqlRows r =
        runSql(DatabaseId::Offlinedata,
               "SELECT ppnoorid || '|' || name || '|' || nationality || '|' || hcode FROM offline "
               "WHERE " +
                   where + " ORDER BY rowid");
    for (const auto& row : r.rows)
        out << row.value(0).toString();
    return out;
}

} // namespace

// Each test creates its own TestEnvironment and calls installAndOpen before it uses a store,
// because the stores work on the program's open databases. The expected counts and orders
// therefore cover just what that test added, apart from the identity-card types, which the
// installation brings along.
class TestGuestStore : public QObject
{
    Q_OBJECT

private slots:
    void addAndUpdateKeepTheColumns()
    {
        test::TestEnvironment env;
        QVERIFY(env.installAndOpen());

        // The length of 20 takes in the 19 bytes written out and the literal's closing zero. The
        // comparison below thus covers bytes that are no valid text as well as a zero byte, which
        // a detour through a text value would damage.
        const QByteArray jpeg("\xFF\xD8\xFF\xE0 photo bytes \xFF\xD9", 20);
        const StoreOutcome added = addGuest(guest("RAM", "AADHAR CARD", "1234"), jpeg);
        QVERIFY2(added.ok, qPrintable(added.error));
        std::optional<StoredGuest> row = guestById(added.id);
        QVERIFY(row);
        QCOMPARE(row->name, QString("RAM"));
        QCOMPARE(row->checkInDate, QDate(2026, 12, 20));
        QCOMPARE(row->visitCount, 1);
        QCOMPARE(row->photoFlag, 1);
        QCOMPARE(row->photo, jpeg);
        QCOMPARE(*row->duration, 2.5);
        // Dates are stored as ISO text.
        QCOMPARE(
            runSql(DatabaseId::Winsyst, "SELECT Check_In_Date FROM info").rows.first().value(0).toString(),
            QString("2026-12-20"));

        // Without a photo the stored picture and flag stay.
        GuestDetails changed = guest("RAM K", "VOTER ID", "1234");
        changed.checkInDate = QDate(2026, 12, 21);
        QVERIFY(updateGuest(added.id, changed, std::nullopt).ok);
        row = guestById(added.id);
        QCOMPARE(row->name, QString("RAM K"));
        QCOMPARE(row->idType, QString("VOTER ID"));
        // Adding the guest set the count to 1, and this update raises it to 2, although the caller
        // passes no count.
        QCOMPARE(row->visitCount, 2);
        QCOMPARE(row->photo, jpeg);
        QCOMPARE(row->photoFlag, 1);

        const QByteArray other("second picture");
        // The check-in date is the same as in the update before, yet the count goes from 2 to 3: a
        // visit is counted per update, not per new date.
        QVERIFY(updateGuest(added.id, changed, other).ok);
        QCOMPARE(guestById(added.id)->photo, other);
        QCOMPARE(guestById(added.id)->visitCount, 3);

        // A new row without a photo leaves the flag unwritten: no picture.
        const StoreOutcome bare = addGuest(guest("SITA", "AADHAR CARD", "5678"), std::nullopt);
        QCOMPARE(guestById(bare.id)->photoFlag, 0);
        QVERIFY(guestById(bare.id)->photo.isEmpty());

        // To SQL, an UPDATE that matches no row is a success, so updateGuest has to report the
        // unknown id by itself.
        QVERIFY(!updateGuest(9999, changed, std::nullopt).ok);
    }

    void searches()
    {
        test::TestEnvironment env;
        QVERIFY(env.installAndOpen());
        // The apostrophe would end an SQL text literal early, so this card number can be found
        // only if the key reaches the query bound or escaped.
        addGuest(guest("RAM", "AADHAR CARD", "AB'12"), std::nullopt);
        addGuest(guest("SURAJ", "AADHAR CARD", "C1"), std::nullopt);
        addGuest(guest("RAJ", "CORPORATE", "", "ACME LTD"), std::nullopt);
        addGuest(guest("RAM", "VOTER ID", "AB'12"), std::nullopt);
        GuestDetails percent = guest("R%X", "VOTER ID", "P1");
        percent.phone = "1234";
        addGuest(percent, std::nullopt);

        const QList<GuestListing> byCard = guestsWithIcardNo("AB'12");
        QCOMPARE(byCard.size(), 2);
        QCOMPARE(byCard.at(0).idType, QString("AADHAR CARD"));

        QStringList names;
        for (const GuestListing& g : guestsWithNameStarting("RA"))
            names << g.name;
        // SURAJ contains RA but does not start with it. The rest come in the order they were
        // added, not by name, and both rows of RAM are listed.
        QCOMPARE(names, QStringList({"RAM", "RAJ", "RAM"}));
        // The key's "%" is a plain character, not a wild card.
        QCOMPARE(guestsWithNameStarting("R%").size(), 1);
        // Read as a wild card, the underscore would match the second letter of RAM, RAJ, RAM and
        // R%X and give four rows instead of none.
        QCOMPARE(guestsWithNameStarting("R_").size(), 0);

        // Five guests are stored, but R%X had its phone changed to 1234, which leaves four with
        // the sample number.
        QCOMPARE(guestsWithMobileStarting("98").size(), 4);
        QCOMPARE(guestsWithMobileStarting("12").first().name, QString("R%X"));
    }

    void localGuestByCardThenByCompany()
    {
        test::TestEnvironment env;
        QVERIFY(env.installAndOpen());
        // The same text is the company of RAJ and the card number of RAM, so the name decides
        // which row fits, and foundByCompany tells which column matched.
        addGuest(guest("RAJ", "CORPORATE", "", "ACME LTD"), std::nullopt);
        addGuest(guest("RAM", "AADHAR CARD", "ACME LTD"), std::nullopt);

        std::optional<LocalGuest> found = findLocalGuest("ACME LTD", "RAJ");
        QVERIFY(found);
        QVERIFY(found->foundByCompany);
        found = findLocalGuest("ACME LTD", "RAM");
        QVERIFY(found && !found->foundByCompany);
        QVERIFY(!findLocalGuest("ACME LTD", "SITA"));
    }

    // Many guests at once are found as one by one: card before company, the
    // first row by id, A-Z without regard to case, nothing else folded.
    void checkInsOfManyGuestsAsOneByOne()
    {
        test::TestEnvironment env;
        QVERIFY(env.installAndOpen());
        // Each row gets a date of its own, so the date that comes back shows which row was picked.
        addGuest(test::sampleGuest("RAJ", "CORPORATE", "", "ACME LTD", QDate(2026, 12, 1)), std::nullopt);
        addGuest(test::sampleGuest("RAM", "AADHAR CARD", "ACME LTD", {}, QDate(2026, 12, 2)), std::nullopt);
        addGuest(test::sampleGuest("RAM", "AADHAR CARD", "1111", {}, QDate(2026, 12, 3)), std::nullopt);
        addGuest(test::sampleGuest("RAM", "AADHAR CARD", "1111", {}, QDate(2026, 12, 4)), std::nullopt);
        addGuest(test::sampleGuest("ÉLAN", "AADHAR CARD", "2222", {}, QDate(2026, 12, 5)), std::nullopt);

        // The keys stand for, in order: a company match, a card match in other case, two rows with
        // the same card, a trailing blank, an exact accented name, the same name with a small
        // accented letter, and a name that is not stored.
        const QList<GuestKey> keys{{"ACME LTD", "RAJ"}, {"acme ltd", "ram"}, {"1111", "Ram"},
                                   {"1111 ", "RAM"},    {"2222", "ÉLAN"},    {"2222", "élan"},
                                   {"ACME LTD", "SITA"}};
        // The answers stand in the order of the keys, one for each, with an empty optional where
        // no guest was found.
        const QList<std::optional<LocalCheckIn>> found = findLocalCheckIns(keys);
        QCOMPARE(found.size(), keys.size());
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const std::optional<LocalGuest> one = findLocalGuest(keys.at(i).idOrCompany, keys.at(i).name);
            // A failed QCOMPARE leaves the test, so inside the branch below found.at(i) is known
            // to hold a value.
            QCOMPARE(found.at(i).has_value(), one.has_value());
            if (one) {
                QCOMPARE(found.at(i)->checkInDate, one->row.checkInDate);
                QCOMPARE(found.at(i)->foundByCompany, one->foundByCompany);
            }
        }
        // The loop shows only that both ways agree. These two checks pin the answers themselves:
        // of the rows dated 3 and 4 December the first is taken, and É does not match é.
        QCOMPARE(found.at(2)->checkInDate, QDate(2026, 12, 3));
        QVERIFY(found.at(4) && !found.at(5));
    }

    void queueTouchesOnlyItsOwnRows()
    {
        test::TestEnvironment env;
        QVERIFY(env.installAndOpen());
        QVERIFY(queueGuest("1234", "D'SOUZA", "HS01").ok);
        QVERIFY(queueGuest("1234", "D'SOUZA", "HS01").ok); // twice: both listed, one delete takes both
        QVERIFY(queueGuest("1234", "D SOUZA", "HS01").ok);
        QVERIFY(queueGuest("1234", "D'SOUZA", "OTHER").ok);
        // Written with plain SQL because queueGuest takes no nationality; the rows it writes carry
        // 'ind'.
        QVERIFY(runSql(DatabaseId::Offlinedata, "INSERT INTO offline (ppnoorid, name, nationality, hcode) "
                                                "VALUES ('P99', 'JOHN', 'usa', 'HS01')")
                    .ok);

        // Four rows carry HS01, but JOHN's has the nationality 'usa' and is not listed. The two
        // equal rows count separately.
        QCOMPARE(queuedGuests("HS01").size(), 3);
        QCOMPARE(queuedGuests("HS01").first().name, QString("D'SOUZA"));

        QVERIFY(dequeueGuest("1234", "D'SOUZA", "ind", "HS01").ok);
        QCOMPARE(queued(),
                 QStringList({"1234|D SOUZA|ind|HS01", "1234|D'SOUZA|ind|OTHER", "P99|JOHN|usa|HS01"}));

        // A match needs all four values.
        dequeueGuest("P99", "JOHN", "ind", "HS01");
        // Each of the two calls misses by a single value: 'ind' against the stored 'usa', then
        // HS02 against HS01. Their outcome is not looked at, only that three rows remain.
        dequeueGuest("1234", "D SOUZA", "ind", "HS02");
        QCOMPARE(queued().size(), 3);
    }

    // Many guests at once leave the queue as one delete each would take them:
    // the texts compared as the columns compare (A-Z as a-z, nothing else
    // folded), NULL equal to nothing, the hotel and the nationality kept apart.
    void manyGuestsLeaveTheQueue()
    {
        test::TestEnvironment env;
        QVERIFY(env.installAndOpen());
        QVERIFY(dequeueGuests({{"1234", "D'SOUZA"}}, "ind", "HS01").ok); // an empty queue
        // Nine rows go in. The first three fit the key 1234 and D'SOUZA, the third through its
        // case alone, and leave together. The other six each differ in one respect and must stay:
        // five are compared by content below, the NULL row by count.
        for (const char* values : {"'1234', 'D''SOUZA', 'ind', 'HS01'", "'1234', 'D''SOUZA', 'ind', 'HS01'",
                                   "'1234', 'd''Souza', 'IND', 'HS01'", "'1234', 'D SOUZA', 'ind', 'HS01'",
                                   "'1234', 'D''SOUZA', 'ind', 'OTHER'", "'1234', 'D''SOUZA', 'usa', 'HS01'",
                                   "NULL, '', 'ind', 'HS01'", "'5678', '\u00C9MILE', 'ind', 'HS01'",
                                   "'777', 'RAM', 'ind', 'HS01'"}) {
            QVERIFY(runSql(DatabaseId::Offlinedata,
                           QString("INSERT INTO offline (ppnoorid, name, nationality, hcode) VALUES (%1)")
                               .arg(QString::fromUtf8(values)))
                        .ok);
        }
        // Keys without a matching row do not make the call fail. The pair of empty texts is there
        // for the row with a NULL ppnoorid, which it must not take.
        QVERIFY(dequeueGuests(
                    {{"1234", "D'SOUZA"}, {"", ""}, {"5678", "\u00E9mile"}, {"777", "RAM "}, {"9", "X"}},
                    "ind", "HS01")
                    .ok);
        QCOMPARE(queued("ppnoorid IS NOT NULL"),
                 QStringList({"1234|D SOUZA|ind|HS01", "1234|D'SOUZA|ind|OTHER", "1234|D'SOUZA|usa|HS01",
                              QString::fromUtf8("5678|\u00C9MILE|ind|HS01"), "777|RAM|ind|HS01"}));
        QCOMPARE(queued("ppnoorid IS NULL").size(), 1);
    }

    void idTypesAreReplacedWhole()
    {
        test::TestEnvironment env;
        QVERIFY(env.installAndOpen());
        QCOMPARE(idTypes(), QStringList({"AADHAR CARD", "DRIVING LICENCE", "VOTER ID", "CORPORATE"}));
        // CORPORATE is in the old list and the new one, yet appears once and in its new place, so
        // the given order is kept and nothing is merged with the old rows.
        QVERIFY(replaceIdTypes({"PASSPORT", "CORPORATE", "PAN CARD"}));
        QCOMPARE(idTypes(), QStringList({"PASSPORT", "CORPORATE", "PAN CARD"}));

        // A failing replacement leaves the table as it was.
        QVERIFY(runSql(DatabaseId::Svrchk,
                       "CREATE TRIGGER refuse BEFORE INSERT ON INDID WHEN NEW.ID_Type = 'BAD' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                    .ok);
        QString error;
        // RATION CARD passes the trigger and BAD is refused after it. RAISE(ABORT) takes back only
        // the failing statement, so replaceIdTypes must itself undo what it did before that.
        QVERIFY(!replaceIdTypes({"RATION CARD", "BAD"}, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(idTypes(), QStringList({"PASSPORT", "CORPORATE", "PAN CARD"}));
    }
};

// Runs the tests under a QCoreApplication, so no test here may create a widget.
QTEST_GUILESS_MAIN(TestGuestStore)
#include "test_guest_store.moc"

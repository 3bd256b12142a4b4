// The refresh of the checked-in list against the substitute portal: the
// information and payment pages, the version check and the forced update,
// the marking of incomplete rows, the clean-up of the queue and the photos,
// and a portal that cannot be reached.

#include "core/ProgramVersion.h"
#include "data/GuestStore.h"
#include "forms/register/frmInd.h"
#include "support/PortalRegister.h"
#include "support/SampleGuests.h"
#include "support/TestPictures.h"

#include <QAbstractButton>
#include <QFile>
#include <QTreeWidget>
#include <QtTest>

using namespace stayvex;

namespace {

// Plays through the register's refresh button and checks what each press leaves in the guest list,
// the page panes, the queue, the photo folder and the started programs. Each test builds its own
// PortalRegister, seeds portal rows and local files, opens the register and then calls refresh,
// which clicks the button and returns when the results can be read. The order of presses matters:
// the first refresh learns the payment word and the portal's version, and later ones act on what
// was learned. For that reason several tests refresh twice and compare the two states.
void refresh(frmInd* f)
{
    f->control<QAbstractButton>("lvButtons_H3")->click();
}

// Gives the addresses a page pane was sent to, oldest first, so last() is the newest page. The
// list is returned by value, so a size taken before a refresh can be compared with one taken after
// it.
QStringList urls(const frmInd* f, const char* pane)
{
    return f->control<test::FakePagePane>(pane)->urls;
}

} // namespace

class TestRegisterRefresh : public QObject
{
    Q_OBJECT

private slots:
    void firstRefresh()
    {
        test::PortalRegister r;
        QVERIFY2(r.ready(), qPrintable(r.error()));
        QVERIFY(r.addPortalStay("ANIL KUMAR", "1111", "101"));
        // A stay under another hotel's code. The single row expected below proves that the refresh
        // lists the own hotel's guests only.
        QVERIFY(r.addPortalStay("OTHER HOTEL GUEST", "2222", "5", "1", "SAGRV"));
        frmInd* f = r.openRegister();
        QVERIFY(f->listview1()->topLevelItemCount() == 0); // the load does not refresh
        QVERIFY(f->text("tpay").isEmpty());
        QVERIFY(f->text("Tsver").isEmpty());

        refresh(f);
        QCOMPARE(f->text("tpay"), QString("ok "));
        // The form shows the last five characters of the prefixed version. A version of five
        // characters such as 1.2.3 comes out whole, while 1.2 would bring part of the prefix along
        // and give ". 1.2". The blank at the end follows the portal's value, as it does in "ok ".
        QCOMPARE(f->text("Tsver"), (QString("Ver. ") + programVersionText()).right(5) + " ");
        QCOMPARE(r.listed().size(), 1);
        // Field 0 is left out of the comparison; fields 1 to 7 are pinned with their order and the
        // date format.
        QCOMPARE(r.listed().first().section('|', 1, 7),
                 QString("ANIL KUMAR|AADHAR CARD|1111|01/Dec/2026|10:00:00|101|2"));
        QCOMPARE(urls(f, "wb1").last(), "https://" + r.portal.host() + "/ruvinfo.html");
        QCOMPARE(urls(f, "Wb2").last(), "https://" + r.portal.host() + "/");
        QVERIFY(f->control<test::FakePagePane>("Wb2")->isSilent());
        QVERIFY(r.env.dialogs.texts().isEmpty());
        QVERIFY(r.env.shell.started.isEmpty());
    }

    // The column updates tells whether the second refresh must stop for an update. It stays true
    // without an updater file, because the missing file only decides whether a program is started,
    // not whether the register blocks itself.
    void forcedUpdate_data()
    {
        QTest::addColumn<QString>("portalVersion");
        QTest::addColumn<bool>("updaterFile");
        QTest::addColumn<bool>("updates");
        // Cut to five characters in the same way as the version the register shows, so that this
        // row is equal to it and leads to no update.
        const QString own = (QString("Ver. ") + programVersionText()).right(5);
        QTest::newRow("same version") << own << true << false;
        QTest::newRow("another version") << "9.9.9" << true << true;
        QTest::newRow("another version, no updater") << "9.9.9" << false << true;
        // Differs from the own version and still must not start an update: a reply of this length
        // is not acted on as a version.
        QTest::newRow("18 characters") << QString(18, '9') << true << false;
    }
    void forcedUpdate()
    {
        QFETCH(QString, portalVersion);
        QFETCH(bool, updaterFile);
        QFETCH(bool, updates);
        test::PortalRegister r;
        QVERIFY2(r.ready(), qPrintable(r.error()));
        // Set before the register opens, so that the first refresh already learns this version.
        // The value goes between the quotes unescaped, which works as long as no data row contains
        // a quote.
        QVERIFY(r.portal.execute({"UPDATE vers SET version='" + portalVersion + "'"}));
        QVERIFY(r.addPortalStay("ANIL KUMAR", "1111", "101"));
        if (updaterFile) {
            // Opening for writing creates an empty file, and leaving the block closes it before
            // the register is opened.
            QFile updater(r.env.path("rv1.exe"));
            QVERIFY(updater.open(QIODevice::WriteOnly));
        }
        frmInd* f = r.openRegister();
        refresh(f); // learns the portal's version, lists the guests
        QCOMPARE(r.listed().size(), 1);
        QVERIFY(r.env.shell.started.isEmpty());

        // The second guest shows whether the next refresh got as far as the list: two rows if it
        // did, still one if the update stopped it first.
        QVERIFY(r.addPortalStay("MEERA NAIR", "3333", "102"));
        refresh(f); // compares now
        QCOMPARE(registerModule().UpdateRunning, updates ? 1 : 0);
        QCOMPARE(r.listed().size(), updates ? 1 : 2);
        // The updater is started once, from the program's own folder and with the single argument
        // 0. In the other cases nothing may start, also when an update is due but its file is
        // absent.
        if (updates && updaterFile) {
            QCOMPARE(r.env.shell.started.size(), 1);
            QCOMPARE(r.env.shell.started.first().program, r.env.path("rv1.exe"));
            QCOMPARE(r.env.shell.started.first().arguments, QStringList{"0"});
        } else {
            QVERIFY(r.env.shell.started.isEmpty());
        }
        if (!updates)
            return;

        // While the update runs, refresh and Back refuse; the pages still load.
        const qsizetype pagesBefore = urls(f, "wb1").size();
        // MEERA NAIR is still waiting at the portal, so the one row expected after this press
        // proves that the list was not fetched again.
        refresh(f);
        QCOMPARE(r.env.dialogs.texts(), QStringList{"Updating Files, please wait for few minutes."});
        QCOMPARE(urls(f, "wb1").size(), pagesBefore + 1);
        QCOMPARE(r.listed().size(), 1);
        // Back adds the second message and leaves the form in place, which the check of r.form()
        // confirms.
        f->control<QAbstractButton>("lvButtons_H12")->click();
        QCOMPARE(r.env.dialogs.texts().size(), 2);
        QVERIFY(r.form());
        // The refused presses must not start the updater a second time.
        QCOMPARE(r.env.shell.started.size(), updaterFile ? 1 : 0);
    }

    void paymentNotice()
    {
        test::PortalRegister r;
        QVERIFY2(r.ready(), qPrintable(r.error()));
        // Three words for the own hotel and one for another. The row with the highest id of the
        // own hotel counts, so the result is "due" from row 3, neither "ok" from row 1 nor "n3"
        // from row 4.
        QVERIFY(r.portal.execute({"DELETE FROM PAYST",
                                  "INSERT INTO PAYST (id, code, status) VALUES (1, 'HS01', 'ok')",
                                  "INSERT INTO PAYST (id, code, status) VALUES (2, 'HS01', 'n1')",
                                  "INSERT INTO PAYST (id, code, status) VALUES (3, 'HS01', 'due')",
                                  "INSERT INTO PAYST (id, code, status) VALUES (4, 'SAGRV', 'n3')"}));
        frmInd* f = r.openRegister();
        refresh(f);
        QCOMPARE(f->text("tpay"), QString("due "));
        const QString reminder = "http://" + r.portal.host() + "/payhotel.html";
        // Takes the last two pages to pin their order: the information page loads first and the
        // reminder replaces it. In the opposite order the operator would not be left with the
        // reminder on screen.
        QCOMPARE(urls(f, "wb1").mid(urls(f, "wb1").size() - 2),
                 QStringList({"https://" + r.portal.host() + "/ruvinfo.html", reminder}));

        // Later refreshes open the notice from the word they have, without asking.
        QVERIFY(r.portal.execute({"DELETE FROM PAYST"}));
        // The portal has no payment row any more, so "due " can only come from the first refresh.
        refresh(f);
        QCOMPARE(f->text("tpay"), QString("due "));
        QCOMPARE(urls(f, "wb1").last(), reminder);
    }

    void rowsMarkedAndCleanedUp()
    {
        test::PortalRegister r;
        QVERIFY2(r.ready(), qPrintable(r.error()));
        QVERIFY(r.addPortalStay("RAM", "1111", "101"));
        // Three blanks where RAM has 101 make this row incomplete: blanks count as no value.
        QVERIFY(r.addPortalStay("SITA", "2222", "   "));
        for (const char* key : {"1111", "1111_RAM", "2222", "ACME_SITA"})
            QVERIFY(test::writePhoto(r.photoPath(key)));
        // What a crash in the middle of writing a photo leaves beside it.
        const QString leftover = r.photoPath("2222") + ".Ab3dE9";
        const QString other = r.photoPath("2222") + ".txt";
        // Both files are copies of the same photo, so only their names can decide which one is
        // removed.
        for (const QString& path : {leftover, other})
            QVERIFY(QFile::copy(r.photoPath("2222"), path));
        // Of these four entries the refresh removes the first two, whose card, name and hotel
        // match a listed row. SITA's entry goes although her row is incomplete, whereas her photo
        // stays. The third belongs to another hotel and the fourth has another name for the same
        // card, so both remain.
        QVERIFY(data::queueGuest("1111", "RAM", "HS01").ok);
        QVERIFY(data::queueGuest("2222", "SITA", "HS01").ok);
        QVERIFY(data::queueGuest("1111", "RAM", "SAGRV").ok);
        QVERIFY(data::queueGuest("1111", "RAM KUMAR", "HS01").ok);

        frmInd* f = r.openRegister();
        refresh(f);
        QCOMPARE(r.listed().size(), 2);
        QTreeWidgetItem* complete = r.listedRow("1111");
        QTreeWidgetItem* incomplete = r.listedRow("2222");
        // Columns 1 to 8 carry the mark, and column 0 keeps its plain font even in an incomplete
        // row.
        for (int column = 1; column <= 8; ++column) {
            QVERIFY(!complete->font(column).bold());
            QVERIFY(incomplete->font(column).bold());
            QCOMPARE(incomplete->foreground(column).color(), QColor(192, 0, 0));
        }
        QVERIFY(!incomplete->font(0).bold());
        QVERIFY(!QFile::exists(r.photoPath("1111")));    // named by the card alone
        QVERIFY(QFile::exists(r.photoPath("1111_RAM"))); // at most one per row
        QVERIFY(QFile::exists(r.photoPath("2222")));     // incomplete: kept
        QVERIFY(!QFile::exists(leftover));               // a photo write's leftover goes
        QVERIFY(QFile::exists(other));
        QCOMPARE(data::queuedGuests("HS01").size(), 1); // only the other spelling of the name stays
        QCOMPARE(data::queuedGuests("HS01").first().name, QString("RAM KUMAR"));
        QCOMPARE(data::queuedGuests("SAGRV").size(), 1);

        refresh(f); // the second photo goes with the next refresh
        QVERIFY(!QFile::exists(r.photoPath("1111_RAM")));
    }

    void aPortalThatCannotBeReached()
    {
        test::PortalRegister r;
        QVERIFY2(r.ready(), qPrintable(r.error()));
        QVERIFY(r.addPortalStay("RAM", "1111", "101"));
        frmInd* f = r.openRegister();
        refresh(f);
        QCOMPARE(r.listed().size(), 1);
        // Stopped only after a good refresh, so that there is a list and a payment word that a
        // failed one could wrongly clear.
        QCOMPARE(r.portal.stop(), 0);
        refresh(f);
        QCOMPARE(r.listed().size(), 1); // nobody seems checked out who is not
        // ...and the operator learns that the list is the old one.
        QCOMPARE(r.env.dialogs.texts(), QStringList{"Please Try Again...."});
        QCOMPARE(f->text("tpay"), QString("ok "));
    }
};

QTEST_MAIN(TestRegisterRefresh)
#include "test_register_refresh.moc"

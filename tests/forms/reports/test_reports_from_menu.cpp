// The reports subsystem as the operator reaches it, against the substitute
// portal: from the main menu to the visitor report (a date search, the marked
// rows, a record page, the printout of the searched hotel), to the off-line
// data form and back, and to the payment form with its bill.
//
// With STAYVEX_SCREENSHOTS set to a folder, the forms are drawn with real
// browser panes and saved there as PNG pictures (run under a display).

#include "core/SessionState.h"
#include "data/Sql.h"
#include "forms/menu/MainForm.h"
#include "forms/reports/FRMPAY.h"
#include "forms/reports/frmoffline.h"
#include "forms/reports/frmrepo.h"
#include "platform/ModulePagePane.h"
#include "platform/ModuleReportPreview.h"
#include "report/ReportDocument.h"
#include "support/BrowserTestMain.h"
#include "support/PortalRegister.h"
#include "ui/FormNames.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QScreen>
#include <QTreeWidget>
#include <QtTest>

using namespace stayvex;
using data::DatabaseId;

namespace {

// An unset or empty variable gives an empty string, which switches off both the pictures and the
// real browser panes.
QString screenshotFolder()
{
    return qEnvironmentVariable("STAYVEX_SCREENSHOTS");
}

// Saves the window as the screen shows it, when pictures are asked for.
void keepScreenshot(QWidget* window, const QString& name, int settleMs = 300)
{
    // A failed QVERIFY in this helper marks the test as failed but returns only from the helper,
    // so the calling test goes on.
    if (screenshotFolder().isEmpty())
        return;
    // The picture is taken from the screen, so a window in front would be in it. The wait keeps
    // the event loop running, which lets the form, and a web page inside it, finish painting.
    window->raise();
    window->activateWindow();
    QTest::qWait(settleMs);
    const QPixmap picture = window->screen()->grabWindow(window->winId());
    QVERIFY(picture.save(QDir(screenshotFolder()).filePath(name + ".png")));
}

// The fake's record of every printout, and the real preview window too.
class RecordedAndShown final : public ReportPreview
{
public:
    // Keeps a reference, so the recording preview must outlive this object.
    explicit RecordedAndShown(ReportPreview& record) : m_record(record) {}
    void show(std::shared_ptr<const PagedDocument> document) override
    {
        // The record gets its share of the document first, because the move in the next call
        // leaves this pointer empty.
        m_record.show(document);
        m_window.show(std::move(document));
    }

private:
    ReportPreview& m_record;
    // A text reported by the preview module fails the running test. QFAIL returns from the lambda
    // only, not from the test.
    ModuleReportPreview m_window{QStringLiteral(PREVIEW_MODULE_PATH),
                                 [](const QString& text) { QFAIL(qPrintable(text)); }};
};

// Searches the application's top-level windows, since neither the navigator nor RecordedAndShown
// hands the dialog out. Gives null when no preview is visible, and the first one found if there
// are several.
QPrintPreviewDialog* openPreview()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* d = qobject_cast<QPrintPreviewDialog*>(w); d && d->isVisible())
            return d;
    }
    return nullptr;
}

// The member order matters: services and previews are built from the register's environment, so r
// has to come first. services also points at the previews member, so a FromMenu must stay where it
// was built.
struct FromMenu
{
    test::PortalRegister r;
    Services services = r.env.services();
    RecordedAndShown previews{r.env.reportPreview};
    std::unique_ptr<Navigator> nav;

    FromMenu()
    {
        // Both replacements are made before the Navigator is built from services, so that the
        // forms it opens get the visible preview and, when pictures are wanted, the real browser
        // panes.
        services.reportPreview = &previews;
        if (!screenshotFolder().isEmpty())
            services.makePagePane = modulePagePanes(QStringLiteral(BROWSER_MODULE_PATH));
        nav = std::make_unique<Navigator>(services);
        nav->define(forms::kMainMenu, &MainForm::open);
        nav->define(forms::kReports, &frmrepo::open);
        nav->define(forms::kOfflineData, &frmoffline::open);
        nav->define(forms::kPayment, &FRMPAY::open);
        session().OperatorName = "RAVI KUMAR";
    }
    // The navigator goes first, while the services, the preview and the register that its forms
    // use still exist.
    ~FromMenu() { nav.reset(); }

    // Looked up anew on each call, because the off-line data form destroys the menu and a new one
    // is opened later; a plain pointer kept across that would dangle.
    MainForm* menu() const { return nav->find<MainForm>(forms::kMainMenu); }
    // Finds the button by object name at any depth of the form. The name must belong to a
    // QAbstractButton. A failed check here ends just this helper, not the test.
    void click(QWidget* form, const char* button)
    {
        QWidget* w = form->findChild<QWidget*>(QString::fromLatin1(button));
        QVERIFY2(w, button);
        qobject_cast<QAbstractButton*>(w)->click();
    }
    // The id fills %1 first; the second arg() then fills %2 to %5 in one pass with name, card, day
    // and room, which is not the parameter order. The texts go between the quotes as they are, so
    // they must not hold an apostrophe.
    bool guest(int id, const QString& name, const QString& card, const QString& room, const QString& day)
    {
        return r.portal.execute(
            {QString("INSERT INTO gdata (id, name, Phone_Mobile_No, ID_Type, ICard_No, "
                     "Check_In_Date, Check_In_Time, Room_No, Accompanied_By, hcode, status) "
                     "VALUES (%1, '%2', '98470', 'AADHAR CARD', '%3', '%4', '10:00:00', '%5', "
                     "'1', 'HS01', 'IN')")
                 .arg(id)
                 .arg(name, card, day, room)});
    }
};

} // namespace

// Each test builds a FromMenu, starts at the main menu and works the forms by pressing their
// buttons. Forms and previews are watched through QPointer, which turns null when the window is
// destroyed.
class TestReportsFromMenu : public QObject
{
    Q_OBJECT

private slots:
    void visitorReport()
    {
        FromMenu f;
        QVERIFY2(f.r.ready(), qPrintable(f.r.error()));
        QVERIFY(f.guest(41, "ANIL KUMAR", "AB12", "101", "20/Dec/2026"));
        QVERIFY(f.guest(42, "MEERA NAIR", "KLV01", "", "21/Dec/2026"));
        QVERIFY(f.guest(43, "JOHN MATHEW", "KL07", "204", "21/Dec/2026"));
        QVERIFY(f.nav->show(forms::kMainMenu));
        QCOMPARE(f.menu()->controls().text("Label3"), QString("HOTEL SAGAR "));

        f.click(f.menu(), "lvButtons_H12");
        auto* form = f.nav->find<frmrepo>(forms::kReports);
        QVERIFY(form && form->isVisible());
        QVERIFY(f.menu() && f.menu()->isVisible()); // the menu stays behind it

        // Only the first date is set. The second keeps the clock's day, 21 December 2026, so the
        // search covers both arrival days and finds all three guests.
        form->controls().get<QDateEdit>("Dt1")->setDate(QDate(2026, 12, 20));
        f.click(form, "Command1");
        QTreeWidget* list = form->ListView2();
        QCOMPARE(list->topLevelItemCount(), 3);
        QCOMPARE(form->controls().text("Text3"), QString("3"));
        // The guest without a room is listed but marked bold and dark red. The same row is missing
        // from the printout further down.
        QTreeWidgetItem* incomplete = list->topLevelItem(1);
        QCOMPARE(incomplete->text(1), QString("MEERA NAIR "));
        QVERIFY(incomplete->font(1).bold());
        QCOMPARE(incomplete->foreground(9).color(), QColor(192, 0, 0));
        QVERIFY(!list->topLevelItem(0)->font(1).bold());

        // A double click on a complete row shows its record page.
        QTreeWidgetItem* anil = list->topLevelItem(0);
        // The row has to be scrolled into view before its rectangle is of use. That rectangle is
        // in viewport coordinates, so the mouse events go to the viewport and not to the list. The
        // single click first makes the row the current one.
        list->scrollToItem(anil);
        const QPoint at = list->visualItemRect(anil).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        // Id and card are expected without the blank that the list cells carry at their end.
        const QString recordPage =
            "http://" + f.r.portal.host() + "/ruvquelt/gdata_viewsw.asp?editid1=41&editid2=AB12";
        // Polled rather than compared once, because a real browser pane needs time to reach the
        // page.
        QTRY_COMPARE(form->Wb2()->currentUrl(), recordPage);
        // The longer wait gives the record page time to load and paint.
        keepScreenshot(form, "frmrepo", 2500);

        // The printout names the hotel that was searched, also after the
        // operator picked another code.
        QVERIFY(data::runSql(DatabaseId::Lodge, "insert into hotelName (name_of_hotels, code) values (?, ?)",
                             {"HOTEL SAGAR RESIDENCY", "SAGRV"})
                    .ok);
        auto* codes = form->controls().get<QComboBox>("text1");
        codes->addItem("SAGRV");
        codes->setCurrentText("SAGRV");
        f.click(form, "lvButtons_H1");
        const auto* doc = f.r.env.reportPreview.last<report::ReportDocument>();
        QVERIFY(doc);
        QCOMPARE(doc->textOn(0, "Label1"), QString("HOTEL SAGAR "));
        QCOMPARE(doc->textOn(0, "Label11"), QString("Checked In Records from 12/20/2026 To 12/21/2026"));
        QVERIFY(doc->pageTexts(0).contains("JOHN MATHEW "));
        QVERIFY(!doc->pageTexts(0).contains("MEERA NAIR "));
        QPointer<QPrintPreviewDialog> preview = openPreview();
        QVERIFY(preview);

        // Close leaves the menu as it was, and the preview open.
        QPointer<frmrepo> closing = form;
        f.click(form, "Command3");
        QTRY_VERIFY(!closing);
        QVERIFY(f.menu() && f.menu()->isVisible());
        QVERIFY(preview && preview->isVisible());
        preview->close();
        QTRY_VERIFY(!preview);
    }

    // Unlike the reports and payment forms, this one replaces the menu: the menu is destroyed when
    // it opens, and a new menu appears when it closes.
    void offlineDataTakesTheMenusPlace()
    {
        FromMenu f;
        QVERIFY2(f.r.ready(), qPrintable(f.r.error()));
        QVERIFY(data::runSql(DatabaseId::Winsyst, "insert into info (name, Icard_No) values ('TESTER', '1'), "
                                                  "('RAVI', '2')")
                    .ok);
        // Two of the three rows carry the test name in different letter case, and just one row is
        // expected to go. Whichever stays, RAVI comes first in name order, so the checks do not
        // settle which test row was deleted.
        QVERIFY(
            data::runSql(
                DatabaseId::Offlinedata,
                "insert into offline (ppnoorid, name, nationality, hcode) values "
                "('1', 'test1', 'ind', 'HS01'), ('2', 'TEST1', 'fr', 'HS01'), ('3', 'RAVI', 'ind', 'HS01')")
                .ok);
        const QString pic = f.r.env.folder().pic();
        QVERIFY(QDir().mkpath(pic + "/old"));
        // One photo lies in the folder and one in a subfolder. Later the folder itself must still
        // exist but be empty, so the subfolder has to go along with the files.
        for (const QString& file : {pic + "/AB12.jpg", pic + "/old/KL07.jpg"}) {
            QFile photo(file);
            QVERIFY(photo.open(QIODevice::WriteOnly));
        }
        QVERIFY(f.nav->show(forms::kMainMenu));
        QPointer<MainForm> menu = f.menu();
        f.click(menu, "lvButtons_H3");
        auto* form = f.nav->find<frmoffline>(forms::kOfflineData);
        QVERIFY(form && form->isVisible());
        // Polled, since the old menu may be deleted from the event loop some time after the click.
        QTRY_VERIFY(!menu);
        keepScreenshot(form, "frmoffline");

        f.click(form, "lvButtons_H4");
        f.click(form, "lvButtons_H6");
        // The list is compared as a whole, so the two presses must give these two messages in this
        // order and no others.
        QCOMPARE(f.r.env.dialogs.texts(), (QStringList{"TEST DELETED", "Deleted"}));
        QCOMPARE(data::runSql(DatabaseId::Winsyst, "select name from info").rows.size(), 1);
        QCOMPARE(data::runSql(DatabaseId::Offlinedata, "select name from offline order by name")
                     .rows.value(0)
                     .value(0)
                     .toString(),
                 QString("RAVI"));
        QCOMPARE(data::runSql(DatabaseId::Offlinedata, "select count(*) from offline").rows.value(0).value(0),
                 QVariant(2));
        QVERIFY(QDir(pic).exists());
        QVERIFY(QDir(pic).isEmpty());

        QPointer<frmoffline> closing = form;
        f.click(form, "Command3");
        QTRY_VERIFY(!closing);
        QVERIFY(f.menu() && f.menu()->isVisible());
    }

    void paymentAndBill()
    {
        FromMenu f;
        QVERIFY2(f.r.ready(), qPrintable(f.r.error()));
        // The table is emptied first, so the inserted payment is the one row the form can get for
        // this hotel.
        QVERIFY(f.r.portal.execute(
            {"DELETE FROM PAYST", "INSERT INTO PAYST (id, code, status, Last_Payment, Due_Months, Amount, "
                                  "Service_Tax, MN) VALUES (7, 'HS01', 'ok', 'Rs. 590 paid on 05/Mar/2024 by "
                                  "cheque', 'Apr-2024 to Jun-2024', '946.5', '106.20', 'x')"}));
        QVERIFY(f.nav->show(forms::kMainMenu));
        f.click(f.menu(), "lvButtons_H17");
        auto* form = f.nav->find<FRMPAY>(forms::kPayment);
        QVERIFY(form && form->isVisible());
        QVERIFY(f.menu()->isVisible());
        QCOMPARE(form->text("lhc"), QString("HS01"));
        QCOMPARE(form->text("Lha"), QString("HOTEL SAGAR"));

        f.click(form, "lvButtons_H1");
        // The fields taken from the portal's row end in a blank; the computed ones below do not.
        QCOMPARE(form->text("Text1"), QString("Rs. 590 paid on 05/Mar/2024 by cheque "));
        QCOMPARE(form->text("Text2"), QString("Apr-2024 to Jun-2024 "));
        QCOMPARE(form->text("Text3"), QString("946.5 "));
        // The amount 946.5 becomes 946: the half is not rounded up, and the service tax of 106.20
        // is not added. The words and the bill's amount cell must show the same 946.
        QCOMPARE(form->text("Text5"), QString("946"));
        QCOMPARE(form->text("Text7"), QString("Rupees  Nine Hundred Forty Six Only."));
        keepScreenshot(form, "FRMPAY");

        f.click(form, "lvButtons_H2");
        const auto* bill = f.r.env.reportPreview.last<report::ReportDocument>();
        QVERIFY(bill);
        QCOMPARE(bill->pageCount(), 1);
        // The number on the bill comes from the last due month, as in a bill printed without the
        // form.
        QCOMPARE(bill->textOn(0, "lb"), QString("TEMP_HS01_Jun-2024 "));
        QCOMPARE(bill->textOn(0, "Lw"), QString("In Words : Rupees  Nine Hundred Forty Six Only."));
        QCOMPARE(bill->textOn(0, "Text3"), QString("946"));
        QVERIFY(f.r.env.dialogs.texts().isEmpty());
        QPointer<QPrintPreviewDialog> preview = openPreview();
        QVERIFY(preview);

        // The bill's preview must not depend on the payment form, which is destroyed here while
        // the preview stays open.
        QPointer<FRMPAY> closing = form;
        f.click(form, "Command3");
        QTRY_VERIFY(!closing);
        QVERIFY(f.menu() && f.menu()->isVisible());
        QVERIFY(preview && preview->isVisible()); // the bill stays until the operator closes it
        preview->close();
        QTRY_VERIFY(!preview);
    }
};

STAYVEX_BROWSER_TEST_MAIN(TestReportsFromMenu)

#include "test_reports_from_menu.moc"

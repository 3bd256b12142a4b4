// The payment form against the substitute portal: the hotel it shows, the
// payment status with its fields and words, the rounding of the net amount,
// failed and abandoned requests, Pay Online and Close.

#include "core/HexCodec.h"
#include "core/SessionState.h"
#include "forms/reports/FRMPAY.h"
#include "support/LoopbackHttpServer.h"
#include "support/PortalRegister.h"
#include "ui/FormNames.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QtTest>

using namespace stayvex;

namespace {

// The order follows the fields of a payment row, not the box numbers: id, details, due months,
// amount, tax, MN, then the computed net amount and its words. The expected lists below rely on
// it.
const char* const kBoxes[] = {"Text6", "Text1", "Text2", "Text3", "Text4", "Text8", "Text5", "Text7"};

// The setting of each payment test. The register member is built before the constructor's body
// runs, so the session values set there are the ones in force when the form opens.
struct Payment
{
    test::PortalRegister r;

    Payment()
    {
        r.nav.define(forms::kPayment, &FRMPAY::open);
        SessionState& s = session();
        s.SelectedHotelCode = "HS01";
        s.SelectedHotelName = "HOTEL SAGAR";
        s.SelectedHotelAddress = "12 MARINE ROAD";
        s.SelectedHotelPS = "CENTRAL";
        s.OperatorName = "RAVI KUMAR";
        // Leaves the payment table empty, so that a test sees just the rows it adds itself.
        r.portal.execute({"DELETE FROM PAYST"});
    }

    // The form is opened by its name through the navigator, as in the program; the cast gives null
    // when nothing or another kind of form comes back.
    FRMPAY* open() { return qobject_cast<FRMPAY*>(r.nav.show(forms::kPayment)); }

    // A payment row of the portal: id, details, due months, amount, tax, MN.
    bool row(int id, const QString& details, const QString& due, const QString& amount,
             const QString& code = "HS01")
    {
        // Doubles each single quote, as SQL text needs, so that a value with an apostrophe does
        // not end the literal early.
        auto q = [](QString v) { return "'" + v.replace("'", "''") + "'"; };
        return r.portal.execute(
            {QString("INSERT INTO PAYST (id, code, status, Last_Payment, Due_Months, Amount, "
                     "Service_Tax, MN) VALUES (%1, ")
                 .arg(id) +
             q(code) + ", 'ok', " + q(details) + ", " + q(due) + ", " + q(amount) + ", '106.20', 'x')"});
    }
};

QStringList boxes(const FRMPAY* form)
{
    QStringList out;
    for (const char* name : kBoxes)
        out << form->text(name);
    return out;
}

// The click returns only when the request is over, so callers can compare the boxes straight away.
void status(FRMPAY* form)
{
    form->controls().get<QAbstractButton>("lvButtons_H1")->click();
}

} // namespace

class TestPaymentForm : public QObject
{
    Q_OBJECT

private slots:
    void load()
    {
        Payment f;
        QVERIFY2(f.r.ready(), qPrintable(f.r.error()));
        FRMPAY* form = f.open();
        QVERIFY(form && form->isVisible());
        QCOMPARE(form->windowTitle(), QString("PAYMENT DETAILS(LAST MONTH)"));
        QCOMPARE(QStringList({form->text("lhc"), form->text("Lha"), form->text("la"), form->text("lp")}),
                 (QStringList{"HS01", "HOTEL SAGAR", "12 MARINE ROAD", "CENTRAL"}));
        // Before the first request some boxes hold placeholder texts such as "id" and "MN"; they
        // stay until a row arrives.
        QCOMPARE(boxes(form), (QStringList{"id", "", "", "", "old service tax", "MN", "", ""}));
        // The title is underlined, not bold; the in-words caption stands at 5400 twips.
        const QFont title = form->controls().widget("Label2")->font();
        QVERIFY(title.underline() && !title.bold());
        // At 15 twips to a pixel, 5400 twips are 360 pixels from the top.
        QCOMPARE(form->controls().widget("Label4(9)")->pos(), QPoint(152, 360));
    }

    void paymentStatus()
    {
        Payment f;
        QVERIFY2(f.r.ready(), qPrintable(f.r.error()));
        QVERIFY(f.row(7, "paid on 05/03", "Apr-2024 to Jun-2024", "590"));
        // This row has the higher id and would win if the request did not filter by hotel code.
        QVERIFY(f.row(8, "other hotel", "May-2024", "100", "SAGRV"));
        FRMPAY* form = f.open();
        status(form);
        // The statement travels hex-encoded behind "?SQL=", so it is decoded before the
        // comparison.
        QCOMPARE(HexDecode(session().RequestUrl.section("?SQL=", 1)),
                 QString("Select * From PAYST where code='HS01' order by id"));
        QVERIFY(session().RequestUrl.startsWith("http://" + f.r.portal.host() +
                                                "/payment/payallsearchNov12.asp?SQL="));
        // The fields from the portal keep one blank at their end, while the computed net amount
        // and words do not. The double blanks in the words stand where a part is empty: 590 has no
        // thousands and no units after Ninety.
        QCOMPARE(boxes(form), (QStringList{"7 ", "paid on 05/03 ", "Apr-2024 to Jun-2024 ", "590 ", "0", "x ",
                                           "590", "Rupees  Five Hundred Ninety  Only."}));
        QVERIFY(f.r.env.dialogs.texts().isEmpty());
        // The payment lookups keep their scratch file.
        QVERIFY(QFile::exists(f.r.env.folder().temp() + "/Temp51.txt"));

        // A later row of the hotel wins.
        QVERIFY(f.row(9, "paid on 05/06", "Jul-2024 to Dec-2024", "1180"));
        status(form);
        QCOMPARE(boxes(form), (QStringList{"9 ", "paid on 05/06 ", "Jul-2024 to Dec-2024 ", "1180 ", "0",
                                           "x ", "1180", "Rupees One Thousand One Hundred Eighty  Only."}));
    }

    void netAmountAndWords_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("net"); // empty: the bill cannot be printed
        QTest::addColumn<QString>("words");
        // A half goes to the even neighbour: 946.5 falls to 946, while 947.5 in the next row rises
        // to 948.
        QTest::newRow("half to even, down") << "946.5"
                                            << "946"
                                            << "Rupees  Nine Hundred Forty Six Only.";
        QTest::newRow("half to even, up") << "947.5"
                                          << "948"
                                          << "Rupees  Nine Hundred Forty Eight Only.";
        // The number at the start, blanks ignored, what follows it ignored.
        QTest::newRow("rupee dash") << "590/-"
                                    << "590"
                                    << "Rupees  Five Hundred Ninety  Only.";
        QTest::newRow("paise and currency") << "590.00 Rs"
                                            << "590"
                                            << "Rupees  Five Hundred Ninety  Only.";
        // Blanks are dropped before the number is read, so " 1 180" is 1180 and not 1.
        QTest::newRow("blanks inside") << " 1 180"
                                       << "1180"
                                       << "Rupees One Thousand One Hundred Eighty  Only.";
        // The comma is harmless here because no digit follows it; "12,000" further down is
        // refused, as reading 12 would bill a fraction of the sum.
        QTest::newRow("a comma after the number") << "590,-"
                                                  << "590"
                                                  << "Rupees  Five Hundred Ninety  Only.";
        QTest::newRow("a word after the number") << "590 each"
                                                 << "590"
                                                 << "Rupees  Five Hundred Ninety  Only.";
        // No number at the start reads as 0: no words, and the bill prints.
        QTest::newRow("not a number") << "abc"
                                      << "0"
                                      << "";
        QTest::newRow("no amount") << ""
                                   << "0"
                                   << "";
        // Refused where the number at the start is only a part of the amount.
        QTest::newRow("digit grouping") << "12,000"
                                        << ""
                                        << "";
        // Blanks do not hide the grouping: a digit still follows the comma once they are dropped.
        QTest::newRow("digit grouping with blanks") << "1, 180.50"
                                                    << ""
                                                    << "";
        // Reading only the 1.18 before the exponent would give a wrong amount, so the whole text
        // is refused.
        QTest::newRow("exponent") << "1.18e3"
                                  << ""
                                  << "";
        QTest::newRow("largest exponent") << "1e308"
                                          << ""
                                          << "";
        QTest::newRow("smallest exponent") << "1e-308"
                                           << ""
                                           << "";
        // 400 nines are beyond the range of a double, which ends near 1.8e308.
        QTest::newRow("too many digits to hold") << QString(400, '9') << ""
                                                 << "";
        QTest::newRow("nothing due") << "0"
                                     << "0"
                                     << "";
        // A negative amount is kept and can be printed, but has no words.
        QTest::newRow("a credit") << "-250"
                                  << "-250"
                                  << "";
        // The words reach up to one below a crore, 9999999. At 12000000 the net amount stays empty
        // as well, which blocks the print.
        QTest::newRow("a crore and more") << "12000000"
                                          << ""
                                          << "";
        QTest::newRow("the largest with words")
            << "9999999"
            << "9999999"
            << "Rupees Ninety Nine Lakhs  Ninety Nine Thousand Nine Hundred Ninety Nine Only.";
    }

    void netAmountAndWords()
    {
        QFETCH(QString, amount);
        QFETCH(QString, net);
        QFETCH(QString, words);
        Payment f;
        QVERIFY2(f.r.ready(), qPrintable(f.r.error()));
        // The earlier row has an amount with words. Were they not cleared, they would still stand
        // in Text7 after a second row that has none.
        QVERIFY(f.row(1, "earlier", "Jan-2024", "590"));
        QVERIFY(f.row(2, "now", "Feb-2024", amount));
        FRMPAY* form = f.open();
        status(form);
        QCOMPARE(form->text("Text5"), net);
        // Words that no longer fit the amount are cleared, not kept.
        QCOMPARE(form->text("Text7"), words);

        // The print depends on the net amount alone: an empty Text5 is refused with a message,
        // while 0 and -250 print without words.
        form->controls().get<QAbstractButton>("lvButtons_H2")->click();
        QCOMPARE(f.r.env.reportPreview.shown.size(), net.isEmpty() ? 0 : 1);
        QCOMPARE(f.r.env.dialogs.texts(), net.isEmpty() ? QStringList{"Print Not Available"} : QStringList{});
    }

    void aFailedRequestChangesNothing_data()
    {
        QTest::addColumn<bool>("unreachable"); // else the answer cannot go through the scratch file
        QTest::newRow("unreachable") << true;
        QTest::newRow("no scratch file") << false;
    }

    void aFailedRequestChangesNothing()
    {
        QFETCH(bool, unreachable);
        Payment f;
        QVERIFY2(f.r.ready(), qPrintable(f.r.error()));
        QVERIFY(f.row(7, "paid on 05/03", "Apr-2024 to Jun-2024", "590"));
        FRMPAY* form = f.open();
        status(form);
        // Boxes that a recomputation from them would change.
        QVERIFY(f.row(8, "paid on 05/06", "Jul-2024", "1180"));
        // Text5 still shows 590 from the first request. A recalculation from the edited 25 would
        // change it, and the comparison would fail.
        form->controls().setText("Text3", "25 ");
        form->controls().setText("Text4", "old service tax");
        const QStringList before = boxes(form);
        if (unreachable) {
            // Port 1 on the local machine, where normally nothing listens, so the connection is
            // refused at once.
            f.r.env.programStore.values.insert("PaymentServerHost", "127.0.0.1:1");
        } else {
            const QString scratch = f.r.env.folder().temp() + "/Temp51.txt";
            // A folder now has the scratch file's name, so the file cannot be opened for writing
            // although the portal answers.
            QVERIFY(QFile::remove(scratch) && QDir().mkpath(scratch));
        }
        status(form);
        QCOMPARE(f.r.env.dialogs.texts(), QStringList{"Please Try Again...."});
        // The operator sees the message, and the boxes keep both the earlier result and the edits.
        QCOMPARE(boxes(form), before);
    }

    void noRowForTheHotelChangesNothing()
    {
        Payment f;
        QVERIFY2(f.r.ready(), qPrintable(f.r.error()));
        FRMPAY* form = f.open();
        status(form);
        // An answer without rows is not a failure: the initial texts stay and no message appears.
        QCOMPARE(boxes(form), (QStringList{"id", "", "", "", "old service tax", "MN", "", ""}));
        QVERIFY(f.r.env.dialogs.texts().isEmpty());
    }

    void closedWhileTheRequestWaits()
    {
        Payment f;
        QVERIFY2(f.r.ready(), qPrintable(f.r.error()));
        test::LoopbackHttpServer slow;
        QVERIFY(slow.listen());
        // One complete row, its fields separated by tabs, held back for 1.5 seconds so that the
        // form can be closed in the meantime.
        slow.answerReplyTable("1\ta\tb\t5\t0\tx\t\r\n", 1500);
        f.r.env.programStore.values.insert("PaymentServerHost", slow.host());
        QPointer<FRMPAY> form = f.open();
        // Set up before the click, which does not return until the request is over. It fires after
        // 100 ms of the 1500, from the event loop that turns while the request waits.
        QTimer::singleShot(100, form, [form] { form->close(); });
        status(form);
        // The form is already deleted when the click returns, so the code after the wait must not
        // touch it.
        QVERIFY(!form);
        // Closing abandons the request quietly, without the message of a failed one.
        QVERIFY(f.r.env.dialogs.texts().isEmpty());
    }

    void payOnlineAndClose()
    {
        Payment f;
        QVERIFY2(f.r.ready(), qPrintable(f.r.error()));
        f.r.env.programStore.values.insert("PayOnlineUrl", "https://pay.example.in/now.html");
        QPointer<FRMPAY> form = f.open();
        form->controls().get<QAbstractButton>("lvButtons_H3")->click();
        // The test environment records the address instead of starting a browser.
        QCOMPARE(f.r.env.shell.openedUrls, QStringList{"https://pay.example.in/now.html"});

        form->controls().get<QAbstractButton>("Command3")->click();
        QWidget* menu = f.r.nav.find(forms::kMainMenu);
        QVERIFY(menu && menu->isVisible());
        // The deletion comes later than the click, so the check is repeated while events are
        // handled.
        QTRY_VERIFY(!form);
    }
};

QTEST_MAIN(TestPaymentForm)
#include "test_payment_form.moc"

// The guest register's keyboard: the character filter and the boxes' own
// rules as the operator types, the find box and its maintenance sequence, and
// the identity-card types with their fetch from the portal.

#include "core/CharFilter.h"
#include "core/ProgramVersion.h"
#include "core/RegisterKeyRules.h"
#include "core/SessionState.h"
#include "data/GuestStore.h"
#include "data/IdTypeStore.h"
#include "forms/register/frmInd.h"
#include "net/PortalTransport.h"
#include "support/LocalRegister.h"
#include "support/LoopbackHttpServer.h"
#include "support/PortalSim.h"
#include "support/TestEnvironment.h"
#include "ui/FormNames.h"
#include "ui/Navigator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QtTest>

using namespace stayvex;

namespace {

// Every test builds its own Register and checks form with QVERIFY before touching it, because the
// constructor has no way to report a failed open. The base part is constructed before form, so
// open() can already be called in the initialiser.
struct Register : test::LocalRegister
{
    Register() : form(open()) {}

    // For single-line boxes. The remarks box, index 7, is a QPlainTextEdit and has to be fetched
    // with control<QPlainTextEdit> instead.
    QLineEdit* box(const QString& name) const { return form->control<QLineEdit>(name); }
    // Types the text key by key, as the operator does.
    void type(const QString& name, const QString& keys) const { QTest::keyClicks(form->control(name), keys); }
    // Sends press and release without a modifier. The key goes straight to the named control, so a
    // test need not move the focus there first.
    void press(const QString& name, Qt::Key key) const { QTest::keyClick(form->control(name), key); }

    frmInd* form = nullptr;
};

// The item appends itself to the list in its constructor and the list owns it from then on, so the
// pointer is not kept. Callers end the filled cells with a blank, and a search for "AB12" still
// has to find "AB12 ".
void addListed(QTreeWidget* list, const QStringList& cells)
{
    new QTreeWidgetItem(list, cells);
}

} // namespace

class TestGuestRegisterInput : public QObject
{
    Q_OBJECT

private slots:
    void refusedCharactersNeverReachABox();
    void fullRemarksBoxRefusesKeysAndCutsPastes();
    void noticeTitleWrapsInItsFrame();
    void guestFieldRules();
    void searchBoxRules();
    void findBoxFindsAndTogglesRowSearch();
    void maintenanceSequence();
    void rowSearchBox();
    void durationBoxEscShowsLocalDate();
    void fetchLabelToggles();
    void corporateSwitch();
    void fetchAndUpdateTypes();
    void fetchStopsAtAShortLine();
    void lockedTypeListKeepsItsEntry();
    void checkInAnswerReachesTaWhileMaximised();
};

// Types six refused characters into each box and counts six messages, so a character that slipped
// through or was reported twice would show up. The messages and Tsh are cleared for each round to
// keep one box's result out of the next.
void TestGuestRegisterInput::refusedCharactersNeverReachABox()
{
    Register r;
    QVERIFY(r.form);
    for (const QString& name :
         {frmInd::txt1(0), QString("Tsh"), QString("Text2"), QString("Td"), QString("Trn")}) {
        r.env.dialogs.clear();
        r.form->setText("Tsh", {});
        r.type(name, "'%@\\^|");
        QCOMPARE(r.env.dialogs.texts().count(QString(kCharacterNotAllowed)), 6);
        if (name != "Tsh") // Tsh also empties itself without a search mode
            QCOMPARE(r.form->text(name), QString());
    }
    // A character without a Windows-1252 byte is refused the same way.
    r.env.dialogs.clear();
    // The event is built by hand with key code 0, so the character is carried by its text alone.
    // sendEvent delivers it before returning, which is why the event can live on the stack.
    QKeyEvent devanagari(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(0x0927)));
    QApplication::sendEvent(r.box(frmInd::txt1(2)), &devanagari);
    QCOMPARE(r.env.dialogs.texts(), QStringList({QString(kCharacterNotAllowed)}));
    QCOMPARE(r.form->text(frmInd::txt1(2)), QString());
    // The multi-line remarks box is filtered too; Enter makes a new line.
    r.type(frmInd::txt1(7), "A#B");
    r.press(frmInd::txt1(7), Qt::Key_Return);
    QCOMPARE(r.form->text(frmInd::txt1(7)), QString("AB\n"));
    // The remarks boxes hold at most 49 and 100 characters.
    r.form->setText(frmInd::txt1(7), QString(60, 'R'));
    QCOMPARE(r.form->text(frmInd::txt1(7)).size(), 49);
    r.form->setText(frmInd::txt1(8), QString(120, 'R'));
    QCOMPARE(r.form->text(frmInd::txt1(8)).size(), 100);
}

// Covers the three ways into the limited remarks box: a key when it is full, a paste that fits in
// part, and a key with room to spare. The caret is checked as well as the text in the first two,
// since a correction of the text could easily move it.
void TestGuestRegisterInput::fullRemarksBoxRefusesKeysAndCutsPastes()
{
    Register r;
    QVERIFY(r.form);
    auto* remarks = r.form->control<QPlainTextEdit>(frmInd::txt1(7));
    // 24 + 25 = 49, exactly the limit. The change from A to B at position 24 makes a character
    // dropped from either half visible in the comparison.
    const QString full = QString(24, 'A') + QString(25, 'B');
    remarks->setPlainText(full);
    // textCursor() hands out a copy, so moving it has no effect on the box until setTextCursor
    // puts it back.
    QTextCursor caret = remarks->textCursor();
    caret.setPosition(24);
    remarks->setTextCursor(caret);
    // A key typed into the middle of a full box is refused; nothing of the
    // box's own text is dropped.
    r.type(frmInd::txt1(7), "X");
    QCOMPARE(remarks->toPlainText(), full);
    QCOMPARE(remarks->textCursor().position(), 24);

    // A paste is cut to what still fits, at the place it goes.
    remarks->setPlainText(QString(40, 'A'));
    // setPlainText sends the box's own caret back to the start, so it must be placed again. With
    // 40 characters held, 49 - 40 = 9 of the 13 pasted ones fit: "012345678" goes in at 10 and the
    // caret ends at 10 + 9 = 19.
    caret.setPosition(10);
    remarks->setTextCursor(caret);
    QGuiApplication::clipboard()->setText("0123456789XYZ");
    remarks->paste();
    QCOMPARE(remarks->toPlainText(), QString(10, 'A') + "012345678" + QString(30, 'A'));
    QCOMPARE(remarks->textCursor().position(), 19);

    // With room left, typing goes in where the caret is.
    remarks->setPlainText("AB");
    caret.setPosition(1);
    remarks->setTextCursor(caret);
    r.type(frmInd::txt1(7), "x");
    QCOMPARE(remarks->toPlainText(), QString("AxB"));
}

void TestGuestRegisterInput::noticeTitleWrapsInItsFrame()
{
    Register r;
    QVERIFY(r.form);
    r.form->setText("L3", "Duration of Stay for The Following Record(s) has Expired.     Please Check-Out or "
                          "Edit Duration of Stay first.");
    auto* title = r.form->control<QLabel>("L3");
    QVERIFY(title->wordWrap());
    // heightForWidth gives the height the wrapped text needs at the label's present width; if it
    // were more than the label's height, the last lines would be cut off. The geometry compared
    // below is in the coordinates of the parent, so the parent must be F9 for that check to mean
    // anything.
    QVERIFY(title->heightForWidth(title->width()) <= title->height());
    QCOMPARE(title->parentWidget(), r.form->control("F9"));
    QVERIFY(title->geometry().right() < title->parentWidget()->width());
}

void TestGuestRegisterInput::guestFieldRules()
{
    Register r;
    QVERIFY(r.form);
    // The hyphen is refused as the first character but accepted after the 5, so the rule depends
    // on where it is typed. The result "5-A" also shows that the refused one left nothing behind.
    r.type(frmInd::txt1(2), "-");
    QCOMPARE(r.env.dialogs.last(), QString(kInvalidCharacter));
    r.type(frmInd::txt1(2), "5-A");
    QCOMPARE(r.form->text(frmInd::txt1(2)), QString("5-A"));

    r.env.dialogs.clear();
    // Emptied first so that the result holds nothing but the typed keys. The letter is dropped
    // without a message here, unlike the characters of the common filter, and Return is silent
    // too.
    r.form->setText(frmInd::txt1(5), {});
    r.type(frmInd::txt1(5), "1a");
    r.press(frmInd::txt1(5), Qt::Key_Return);
    QCOMPARE(r.form->text(frmInd::txt1(5)), QString("1"));
    QVERIFY(r.env.dialogs.texts().isEmpty());
    // The decimal point is accepted in this box, and Backspace must get past the digit rule or a
    // wrong entry could not be corrected: "2.5" becomes "2.".
    r.type(frmInd::txt1(6), "2.5");
    r.press(frmInd::txt1(6), Qt::Key_Backspace);
    QCOMPARE(r.form->text(frmInd::txt1(6)), QString("2."));
    r.type(frmInd::txt1(3), "98&");
    QCOMPARE(r.env.dialogs.last(), QString(kCharacterNotAllowed));
    QCOMPARE(r.form->text(frmInd::txt1(3)), QString("98"));

    // A name typed before an identity-card number is searched for.
    r.env.dialogs.clear();
    // Two keys give one message and leave just the A. Once box 4 holds a card number, the M is
    // added without any search getting in the way, which gives "AM".
    r.type(frmInd::txt1(0), "RA");
    QCOMPARE(r.env.dialogs.texts(), QStringList({QString(kSearchByIdFirst)}));
    QCOMPARE(r.form->text(frmInd::txt1(0)), QString("A"));
    r.form->setText(frmInd::txt1(4), "AB12");
    r.type(frmInd::txt1(0), "M");
    QCOMPARE(r.form->text(frmInd::txt1(0)), QString("AM"));
}

// Without a search option every key brings the message and empties what stood there, so "AB" ends
// as "B" with two messages. With Op1 chosen the text stays, and Return searches for it.
void TestGuestRegisterInput::searchBoxRules()
{
    Register r;
    QVERIFY(r.form);
    r.type("Tsh", "AB");
    QCOMPARE(r.env.dialogs.texts(), QStringList({"Select Option First", "Select Option First"}));
    QCOMPARE(r.form->text("Tsh"), QString("B"));

    data::GuestDetails ram;
    ram.name = "RAM";
    ram.idType = "VOTER ID";
    ram.icardNo = "AB12";
    data::addGuest(ram, std::nullopt);
    r.form->control<QAbstractButton>("Op1")->click();
    r.env.dialogs.clear();
    // & and : are answered with this box's own short message, one for each, and the other four
    // characters stay. Return then turns "ab12" into capitals before searching, which finds the
    // one guest stored above.
    r.type("Tsh", "ab&:12");
    QCOMPARE(r.env.dialogs.texts(), QStringList({"Not Allowed", "Not Allowed"}));
    QCOMPARE(r.form->text("Tsh"), QString("ab12"));
    r.press("Tsh", Qt::Key_Return);
    QCOMPARE(r.form->text("Tsh"), QString("AB12"));
    QCOMPARE(r.form->control<QTreeWidget>("ListView2")->topLevelItemCount(), 1);
}

void TestGuestRegisterInput::findBoxFindsAndTogglesRowSearch()
{
    Register r;
    QVERIFY(r.form);
    QTreeWidget* list = r.form->listview1();
    // Both rows carry the same card number, so the check below also settles which of them becomes
    // current: the first.
    addListed(list, {"7 ", "RAM ", "VOTER ID ", "AB12 ", "", "", "101 "});
    addListed(list, {"8 ", "RAJ ", "VOTER ID ", "AB12 ", "", "", " "});

    r.press("Text2", Qt::Key_Return);
    QCOMPARE(r.env.dialogs.last(), QString(kEnterIcardNo));
    r.type("Text2", "ab12");
    r.press("Text2", Qt::Key_Return);
    QCOMPARE(r.form->text("Text2"), QString("AB12"));
    QCOMPARE(list->currentItem(), list->topLevelItem(0));
    r.form->setText("Text2", "ZZ9");
    r.press("Text2", Qt::Key_Return);
    QCOMPARE(r.env.dialogs.last(), QString(kRecordNotFound));

    // The word "out" is a command to this box, not a card number. The first Return shows Tespe and
    // empties it, so "OLD" is gone; the second, with no new entry in between, hides it again.
    r.form->setText("Text2", "out");
    r.form->setText("Tespe", "OLD");
    r.press("Text2", Qt::Key_Return);
    QVERIFY(!r.form->control("Tespe")->isHidden());
    QCOMPARE(r.form->text("Tespe"), QString());
    r.press("Text2", Qt::Key_Return);
    QVERIFY(r.form->control("Tespe")->isHidden());
}

void TestGuestRegisterInput::maintenanceSequence()
{
    Register r;
    QVERIFY(r.form);
    registerModule().UpdateRunning = 1;
    // Four characters of the code change nothing. The fifth completes it and is answered at once,
    // without Return, which also sets UpdateRunning back to 0.
    r.type("Text2", "6071");
    QCOMPARE(r.env.dialogs.texts(), QStringList());
    r.type("Text2", "5");
    QCOMPARE(r.env.dialogs.texts(), QStringList({"OK"}));
    QCOMPARE(r.form->text("Text2"), QString("60715"));
    QCOMPARE(registerModule().UpdateRunning, 0);
    // Tsver takes the last five characters of the whole text, prefix included, so a version
    // shorter than five characters would bring the end of "Ver. " with it.
    QCOMPARE(r.form->text("Tsver"), ("Ver. " + programVersionText()).right(5));

    // The code is a setting of the program.
    r.env.programStore.values.insert("MaintenanceCode", "1234");
    registerModule().UpdateRunning = 1;
    r.form->setText("Text2", "6071");
    r.press("Text2", Qt::Key_Escape);
    QCOMPARE(registerModule().UpdateRunning, 1);
    r.form->setText("Text2", "1234");
    r.press("Text2", Qt::Key_Escape);
    QCOMPARE(registerModule().UpdateRunning, 0);
}

void TestGuestRegisterInput::rowSearchBox()
{
    Register r;
    QVERIFY(r.form);
    QTreeWidget* list = r.form->listview1();
    addListed(list, {"7 ", "RAM ", "VOTER ID ", "AB12 "});
    addListed(list, {"8 ", "RAJ ", "VOTER ID ", "CD34 "});
    // Shown directly instead of through the command in Text2, so this test does not depend on that
    // box. Tespe follows the same course as Text2 on Return: a message when empty, then capitals,
    // then the search.
    r.form->control("Tespe")->show();
    r.press("Tespe", Qt::Key_Return);
    QCOMPARE(r.env.dialogs.last(), QString(kEnterIcardNo));
    r.type("Tespe", "cd34");
    r.press("Tespe", Qt::Key_Return);
    QCOMPARE(r.form->text("Tespe"), QString("CD34"));
    QCOMPARE(list->currentItem(), list->topLevelItem(1));
    r.form->setText("Tespe", "EF56");
    r.press("Tespe", Qt::Key_Return);
    QCOMPARE(r.env.dialogs.last(), QString(kRecordNotFound));
    // No common filter here.
    r.env.dialogs.clear();
    r.type("Tespe", "'");
    QVERIFY(r.env.dialogs.texts().isEmpty());
}

// Escape looks up the stored guest by the name in Tnam and the company in Lp. With "NOBODY "
// nothing matches and the date stays hidden; with "ACME LTD " the blank at the end must not spoil
// the match, and the stored check-in date appears.
void TestGuestRegisterInput::durationBoxEscShowsLocalDate()
{
    Register r;
    QVERIFY(r.form);
    data::GuestDetails g;
    g.name = "RAJ";
    g.idType = "CORPORATE";
    g.company = "ACME LTD";
    g.checkInDate = QDate(2026, 12, 3);
    data::addGuest(g, std::nullopt);

    r.form->setText("Lp", "NOBODY ");
    r.form->setText("Tnam", "RAJ ");
    r.press("Td", Qt::Key_Escape);
    QVERIFY(r.form->control("Dl")->isHidden());

    r.form->setText("Lp", "ACME LTD ");
    r.press("Td", Qt::Key_Escape);
    QVERIFY(!r.form->control("Dl")->isHidden());
    QVERIFY(!r.form->control("Label1(4)")->isHidden());
    QCOMPARE(r.form->control<QDateEdit>("Dl")->date(), QDate(2026, 12, 3));
}

// Escape on the type list shows the label and a second Escape hides it. The A in between proves
// that other keys leave it as it is.
void TestGuestRegisterInput::fetchLabelToggles()
{
    Register r;
    QVERIFY(r.form);
    r.press("C1", Qt::Key_Escape);
    QVERIFY(!r.form->control("LF")->isHidden());
    r.press("C1", Qt::Key_A);
    QVERIFY(!r.form->control("LF")->isHidden());
    r.press("C1", Qt::Key_Escape);
    QVERIFY(r.form->control("LF")->isHidden());
}

// C1_LostFocus applies the choice, and it is called directly because setCurrentText does not move
// the focus. A refused CORPORATE goes back to entry 0 and keeps the persons; an accepted choice
// sets them to 0, and they are read-only for as long as CORPORATE stands.
void TestGuestRegisterInput::corporateSwitch()
{
    Register r;
    QVERIFY(r.form);
    QLineEdit* persons = r.box(frmInd::txt1(5));
    r.form->control<QAbstractButton>("Op1")->click();
    r.form->C1()->setCurrentText("CORPORATE");
    persons->setText("2");
    r.form->C1_LostFocus();
    QCOMPARE(r.env.dialogs.last(), QString("FOR SELECTED OPTION CORPORATE ID NOT ALLOWED"));
    QCOMPARE(r.form->C1()->currentIndex(), 0);
    QCOMPARE(persons->text(), QString("2"));

    r.form->control<QAbstractButton>("Op2")->click();
    r.form->C1()->setCurrentText("CORPORATE");
    r.form->C1_LostFocus();
    QCOMPARE(r.form->text("Label15"), QString("Company Name"));
    QCOMPARE(persons->text(), QString("0"));
    QVERIFY(persons->isReadOnly());

    r.form->C1()->setCurrentText("VOTER ID");
    persons->setText("3");
    r.form->C1_LostFocus();
    QCOMPARE(r.form->text("Label15"), QString("ID Card No"));
    QCOMPARE(persons->text(), QString("0"));
    QVERIFY(!persons->isReadOnly());

    // Switching to another program while the list has the focus is no lost
    // focus of the form's: the persons typed stay.
    persons->setText("3");
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(r.form->C1(), &away);
    QCOMPARE(persons->text(), QString("3"));
    // The same event with the Tab reason does count as leaving the list, so the persons go back to
    // 0. The reason is the sole difference between the two events.
    QFocusEvent onward(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(r.form->C1(), &onward);
    QCOMPARE(persons->text(), QString("0"));
}

void TestGuestRegisterInput::fetchAndUpdateTypes()
{
    // Declared before the Register so that it is destroyed after it; the form never outlives the
    // server it fetches from.
    test::PortalSim portal;
    QVERIFY2(portal.start(), qPrintable(portal.error()));
    QVERIFY(portal.execute({"DELETE FROM inDID",
                            "INSERT INTO inDID (ID, ID_Type) VALUES (1, 'PASSPORT'), (2, ' RATION CARD '), "
                            "(3, 'CORPORATE')"}));
    Register r;
    QVERIFY(r.form);
    session().ServerHost = portal.host();

    r.form->LF_DblClick();
    QVERIFY(!r.form->control("Frame5")->isHidden());
    QTreeWidget* fetched = r.form->control<QTreeWidget>("ListView4");
    QCOMPARE(fetched->topLevelItemCount(), 3);
    QCOMPARE(fetched->topLevelItem(0)->text(0), QString("1 "));
    // The list shows the name as fetched plus one blank: " RATION CARD " gets a second blank at
    // its end. The surrounding blanks are removed by Update, which stores "RATION CARD".
    QCOMPARE(fetched->topLevelItem(1)->text(1), QString(" RATION CARD  "));
    QVERIFY(!QFile::exists(r.env.folder().temp() + "/Temp.txt"));

    // Shown by hand, because otherwise the check that Update hides it would prove nothing. Update
    // replaces the stored types with the fetched ones, refills C1 from them and leaves no entry
    // selected.
    r.form->control("LF")->show();
    r.form->Label16_Click();
    const QStringList expected{"PASSPORT", "RATION CARD", "CORPORATE"};
    QCOMPARE(data::idTypes(), expected);
    QStringList items;
    for (int i = 0; i < r.form->C1()->count(); ++i)
        items << r.form->C1()->itemText(i);
    QCOMPARE(items, expected);
    QCOMPARE(r.form->C1()->currentIndex(), -1);
    QVERIFY(r.form->control("Frame5")->isHidden());
    QVERIFY(r.form->control("LF")->isHidden());

    // Close keeps the fetched rows; an empty fetch makes Update do nothing.
    r.form->control("Frame5")->show();
    r.form->Label25_Click();
    QVERIFY(r.form->control("Frame5")->isHidden());
    QCOMPARE(fetched->topLevelItemCount(), 3);
    // With no types on the portal the next fetch empties the list. Update must then leave the
    // stored types alone, or the operator would be left without any.
    QVERIFY(portal.execute({"DELETE FROM inDID"}));
    r.form->LF_DblClick();
    QCOMPARE(fetched->topLevelItemCount(), 0);
    r.form->Label16_Click();
    QCOMPARE(data::idTypes(), expected);
}

void TestGuestRegisterInput::fetchStopsAtAShortLine()
{
    test::LoopbackHttpServer server;
    QVERIFY(server.listen());
    // A line without a tab is skipped and reading goes on, but "3" followed by a single tab ends
    // it: that row keeps its number with an empty name, and "4 LATER" is not reached. That makes
    // three rows: 1, 2 and 3.
    server.answerReplyTable("1\tPASSPORT\t\r\nno tab here\r\n2\tVOTER ID\t\r\n3\t\r\n4\tLATER\t\r\n");
    Register r;
    QVERIFY(r.form);
    session().ServerHost = server.host();
    r.form->LF_DblClick();
    QTreeWidget* fetched = r.form->control<QTreeWidget>("ListView4");
    QCOMPARE(fetched->topLevelItemCount(), 3);
    QCOMPARE(fetched->topLevelItem(1)->text(1), QString("VOTER ID "));
    QCOMPARE(fetched->topLevelItem(2)->text(0), QString("3 "));
    QCOMPARE(fetched->topLevelItem(2)->text(1), QString());
    // Reading that stops early leaves the temporary file behind, whereas the complete fetch in
    // fetchAndUpdateTypes ends with the file removed.
    QVERIFY(QFile::exists(r.env.folder().temp() + "/Temp.txt"));
    QVERIFY(server.requests.first().path.startsWith("/ruvquelt/idtypesearch.asp"));
}

// Starts at entry 0 so that Down has somewhere to go; the same key then moves to entry 1 once the
// lock is off, which shows that the lock was what held it.
void TestGuestRegisterInput::lockedTypeListKeepsItsEntry()
{
    Register r;
    QVERIFY(r.form);
    r.form->C1()->setCurrentIndex(0);
    r.form->setC1Locked(true);
    r.press("C1", Qt::Key_Down);
    QCOMPARE(r.form->C1()->currentIndex(), 0);
    r.press("C1", Qt::Key_Escape); // the fetch label still answers
    QVERIFY(!r.form->control("LF")->isHidden());
    r.form->setC1Locked(false);
    r.press("C1", Qt::Key_Down);
    QCOMPARE(r.form->C1()->currentIndex(), 1);
}

void TestGuestRegisterInput::checkInAnswerReachesTaWhileMaximised()
{
    test::LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.setAnswer({.contentType = "text/plain", .body = "4711{\"ok\"}"});
    Register r;
    QVERIFY(r.form);
    // The first half rests on the form opening maximised, so this is checked before posting.
    QVERIFY(r.form->isMaximized());
    session().PostMode = PostMode::CheckIn;
    PostAndWait(server.url("/ruvquelt/addindzim2018may.asp?hname=X"));
    QCOMPARE(r.form->text("Ta"), QString("4711{\"ok\"}"));

    // Ta is emptied and the mode set again, so both posts start alike and the window state is what
    // differs. Any text in Ta afterwards would have come from the second answer.
    r.form->setText("Ta", {});
    r.form->showNormal();
    session().PostMode = PostMode::CheckIn;
    PostAndWait(server.url("/ruvquelt/addindzim2018may.asp?hname=X"));
    QCOMPARE(r.form->text("Ta"), QString());
}

QTEST_MAIN(TestGuestRegisterInput)
#include "test_guest_register_input.moc"

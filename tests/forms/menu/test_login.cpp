// The login form: its load, the screen-size refusal, the operator-name rules
// and the account check as the operator meets them, and its other buttons.

#include "core/PasswordForms.h"
#include "core/SessionState.h"
#include "forms/menu/ClockSync.h"
#include "forms/menu/frmLogin.h"
#include "support/OffscreenScreen.h"
#include "support/SpokenNames.h"
#include "support/TestEnvironment.h"
#include "ui/FormLayouts.h"
#include "ui/FormNames.h"
#include "ui/Navigator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace stayvex;

namespace {

QString closedLoopbackHost()
{
    // Listening on port 0 lets the system pick a free port. The probe is destroyed on return,
    // which closes that port again, so a later connection to it is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
}

// The standard installation with these accounts: USER with a scrambled
// password, ADMIN with a hashed one, and two rows named TWIN.
data::InstalledRows rowsWithUsers(quint8 key)
{
    // The key must be the one the opened form will use, otherwise the scrambled passwords below
    // would not match what the operator types.
    data::InstalledRows rows = test::TestEnvironment::standardRows();
    rows.add("Users", {{"username", "USER"}, {"Password", Encrypt("Pass1", key)}});
    rows.add("Users", {{"username", "ADMIN"}, {"Password", hashPassword("Adm!n 2")}});
    // The two TWIN rows differ both in password and in the way it is stored, so a check that
    // stopped at the first row, or knew one storage form, would fail the attempts below.
    rows.add("Users", {{"username", "TWIN"}, {"Password", Encrypt("first", key)}});
    rows.add("Users", {{"username", "TWIN"}, {"Password", hashPassword("second")}});
    // A null password, which must admit nobody.
    rows.add("Users", {{"username", "NOPASS"}, {"Password", QVariant()}});
    return rows;
}

// A login form opened the way start-up opens it, with a time server that
// refuses the connection.
struct Login
{
    // The edit callback runs after the accounts are added and before anything is installed, so a
    // test can change or remove any row that the form will load.
    explicit Login(const std::function<void(data::InstalledRows&)>& edit = {})
    {
        // Must be set before the form is shown, because the load starts the clock synchronisation
        // with this host.
        env.programStore.values.insert("TimeServerHost", closedLoopbackHost());
        data::InstalledRows rows = rowsWithUsers(env.services().settings->ScrambleKey());
        if (edit)
            edit(rows);
        // Kept as a flag because a failed QVERIFY in a constructor would not stop the test; the
        // tests check it, or the form, themselves.
        installed = env.installAndOpen(rows);
        nav.define(forms::kLogin, &frmLogin::open);
        // Stays null when the load refuses to show a form, so tests check it before they use the
        // helpers below, which dereference it.
        form = qobject_cast<frmLogin*>(nav.show(forms::kLogin));
    }

    QLineEdit* box(const char* name) const { return form->controls().get<QLineEdit>(name); }
    QLabel* label(const char* name) const { return form->controls().get<QLabel>(name); }
    // Sets the text directly without key events, so the Enter handling of the boxes is not
    // involved.
    void type(const QString& name, const QString& account, const QString& password) const
    {
        box("Text1")->setText(name);
        box("txtUserName")->setText(account);
        box("txtPassword")->setText(password);
    }
    void click(const char* name) const { form->controls().get<QAbstractButton>(name)->click(); }

    // env comes before nav because nav is built from its services and has to be destroyed first.
    test::TestEnvironment env;
    Navigator nav{env.services()};
    bool installed = false;
    frmLogin* form = nullptr;
};

// Runs the load of a login form in a child process of this test whose
// offscreen screen has the given size, and reports what happened.
int screenProbe()
{
    test::TestEnvironment env;
    env.programStore.values.insert("TimeServerHost", closedLoopbackHost());
    // Exit code 2 tells the parent test that the installation failed, apart from any result of the
    // screen check.
    if (!env.installAndOpen())
        return 2;
    Navigator nav(env.services());
    nav.define(forms::kLogin, &frmLogin::open);
    auto* form = qobject_cast<frmLogin*>(nav.show(forms::kLogin));
    // The report is one key=value pair a line. The stream is flushed when it goes out of scope at
    // the return, before the process exits.
    QTextStream out(stdout);
    out << "res=" << frmLogin::GetRes() << "\n";
    out << "shown=" << (form ? 1 : 0) << "\n";
    out << "ended=" << (nav.programEnded() ? 1 : 0) << "\n";
    out << "ended-processes=" << env.shell.ended.join(',') << "\n";
    // A refused load leaves no form to ask, so the banner line is missing from the report in that
    // case.
    if (form)
        out << "banner=" << form->controls().get<QLabel>("Lht")->text() << "\n";
    // Hex keeps each message on one line: the refusal text contains line breaks that would
    // otherwise split it when the parent reads the report.
    for (const QString& text : env.dialogs.texts())
        out << "message=" << text.toUtf8().toHex() << "\n";
    return 0;
}

} // namespace

class TestLogin : public QObject
{
    Q_OBJECT

private slots:
    void loadFillsTheForm()
    {
        Login login;
        QVERIFY(login.installed);
        QVERIFY(login.form);
        QVERIFY(login.form->isVisible());
        QCOMPARE(login.form->size(), QSize(550, 455));
        QCOMPARE(login.form->windowTitle(), QString("Login"));
        QVERIFY(login.form->windowFlags() & Qt::FramelessWindowHint);

        // The trailing blank is part of the expected text: the banner shows the hotel name
        // untrimmed.
        QCOMPARE(login.label("Lht")->text(), QString("HOTEL SAGAR "));
        QCOMPARE(login.label("Label4")->text(), QString("Version : 4.7.1"));
        // A screen reader hears what the labels show now.
        QCOMPARE(test::spokenName(login.label("Lht")), QString("HOTEL SAGAR "));
        QCOMPARE(test::spokenName(login.label("Label4")), QString("Version : 4.7.1"));
        // The load asks for this process to be ended exactly once; the test shell only records the
        // request.
        QCOMPARE(login.env.shell.ended, QStringList{"varweb.dll"});
        auto* hosts = login.form->controls().get<QComboBox>("cmb1");
        QCOMPARE(hosts->count(), 1);
        QCOMPARE(hosts->currentText(), login.env.services().settings->TimeServerHost());
        QCOMPARE(login.label("lblRes")->text(), frmLogin::GetRes());

        // Every caption the operator reads, and the names screen readers give
        // the boxes.
        const QList<QPair<const char*, QString>> captions = {
            {"cmdOK", "Login"},
            {"cmdcancel", "Exit"},
            {"lvButtons_H2", "Manual Update"},
            {"lvButtons_H3", "Live Support"},
            {"Label6", "Tarvell Ostrun City Police Area"},
            {"Label5", "Web-based Link:-"},
            {"Label7", "ANDROID Version:-"},
            {"Label8", "https://www.stayvex.in/quelt"},
            {"Label10", "Download \" KORVALE \" from Google Play Store"},
            {"Label1", "Your Name"},
            {"Label2", "Username"},
            {"Label3", "Password"},
        };
        for (const auto& [name, caption] : captions) {
            QWidget* w = login.form->controls().widget(name);
            QVERIFY2(w && w->isVisible(), name);
            // Each name in the list must belong to a label or a button. A widget that is no label
            // is taken as a button, and its text is read without a further check.
            const QString text = qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text()
                                                          : qobject_cast<QAbstractButton*>(w)->text();
            QCOMPARE(text, caption);
        }
        QCOMPARE(test::spokenName(login.box("Text1")), QString("Your Name"));
        QCOMPARE(test::spokenName(login.box("txtUserName")), QString("Username"));
        QCOMPARE(test::spokenName(login.box("txtPassword")), QString("Password"));
        QCOMPARE(login.box("txtPassword")->echoMode(), QLineEdit::Password);
        QVERIFY(login.form->controls().widget("cmdSync")->isHidden());

        // The layout registry holds the form while it is open.
        const auto registered = [] {
            for (const FormLayout& l : FormLayouts())
                if (l.name == forms::kLogin)
                    return true;
            return false;
        };
        QVERIFY(registered());

        // No time server at login: nothing is shown.
        QSignalSpy finished(login.form->clockSync(), &ClockSync::finished);
        QVERIFY(finished.wait(5000));
        QVERIFY(login.env.dialogs.shown().isEmpty());
        // A failed synchronisation must leave the computer's clock alone as well as stay silent.
        QVERIFY(login.env.clockSetter.set.isEmpty());

        // Destroying the form is what takes it out of the registry, with no separate call as the
        // main menu tests make.
        delete login.form;
        QVERIFY(!registered());
    }

    void noHotelLeavesTheBannerEmpty()
    {
        Login login([](data::InstalledRows& rows) { rows.byTable.remove("hotelName"); });
        QVERIFY(login.form);
        QCOMPARE(login.label("Lht")->text(), QString());
        // With an empty banner a name of blanks is refused.
        login.type("   ", "USER", "Pass1");
        login.click("cmdOK");
        QCOMPARE(login.env.dialogs.last(), frmLogin::ownNameText());
        QCOMPARE(login.box("Text1")->text(), QString());
        QVERIFY(!login.nav.programEnded());
    }

    void attempts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message"); // empty: admitted
        // Shows how far the attempt got: unchanged when a box was empty, cleared when the name was
        // refused, upper-cased when the account check was reached.
        QTest::addColumn<QString>("nameAfter");

        const QString invalid = frmLogin::invalidPasswordText();
        const QString empty = frmLogin::enterDataText();
        const QString own = frmLogin::ownNameText();
        QTest::newRow("scrambled password") << "ravi kumar"
                                            << "USER"
                                            << "Pass1"
                                            << ""
                                            << "RAVI KUMAR";
        // The account is matched without regard to case, while the password cases below are exact.
        QTest::newRow("account in lower case") << "ravi"
                                               << "user"
                                               << "Pass1"
                                               << ""
                                               << "RAVI";
        // The leading blank is not trimmed, so " USER" matches no account.
        QTest::newRow("account with a leading blank") << "ravi"
                                                      << " USER"
                                                      << "Pass1" << invalid << "RAVI";
        QTest::newRow("password case matters") << "ravi"
                                               << "USER"
                                               << "pass1" << invalid << "RAVI";
        QTest::newRow("password not trimmed") << "ravi"
                                              << "USER"
                                              << "Pass1 " << invalid << "RAVI";
        QTest::newRow("hashed password") << "ravi"
                                         << "admin"
                                         << "Adm!n 2"
                                         << ""
                                         << "RAVI";
        QTest::newRow("hashed, wrong") << "ravi"
                                       << "ADMIN"
                                       << "Adm!n" << invalid << "RAVI";
        QTest::newRow("two rows: the first's") << "ravi"
                                               << "twin"
                                               << "first"
                                               << ""
                                               << "RAVI";
        // The first TWIN row does not match "second", so admission depends on the check going on
        // to the next row.
        QTest::newRow("two rows: the second's") << "ravi"
                                                << "twin"
                                                << "second"
                                                << ""
                                                << "RAVI";
        QTest::newRow("two rows: neither") << "ravi"
                                           << "twin"
                                           << "third" << invalid << "RAVI";
        QTest::newRow("no stored password") << "ravi"
                                            << "NOPASS"
                                            << "x" << invalid << "RAVI";
        // An unknown account gets the same message as a wrong password, so the operator is not
        // told which of the two was wrong.
        QTest::newRow("unknown account") << "ravi"
                                         << "GUEST"
                                         << "Pass1" << invalid << "RAVI";
        QTest::newRow("blanks kept in the name") << "  ram  "
                                                 << "USER"
                                                 << "Pass1"
                                                 << ""
                                                 << "  RAM  ";
        // Blanks count as an entered name here: the box is not empty, and upper-casing leaves it
        // as it was.
        QTest::newRow("blanks only, with a banner") << "   "
                                                    << "USER"
                                                    << "Pass1"
                                                    << ""
                                                    << "   ";
        QTest::newRow("no name") << ""
                                 << "USER"
                                 << "Pass1" << empty << "";
        // The name keeps its lower case: empty boxes are refused before the name is upper-cased or
        // judged.
        QTest::newRow("no account") << "ravi"
                                    << ""
                                    << "Pass1" << empty << "ravi";
        QTest::newRow("no password") << "ravi"
                                     << "USER"
                                     << "" << empty << "ravi";
        // Account and password would be admitted, so this row and the next show that the name
        // rules refuse on their own and clear the name box.
        QTest::newRow("a role, not a name") << "theo"
                                            << "USER"
                                            << "Pass1" << own << "";
        QTest::newRow("a company") << "shah ltd."
                                   << "USER"
                                   << "Pass1" << own << "";
    }

    void attempts()
    {
        QFETCH(QString, name);
        QFETCH(QString, account);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(QString, nameAfter);

        Login login;
        QVERIFY(login.form);
        login.type(name, account, password);
        login.click("cmdOK");

        // Checked for both outcomes, because the name box changes on an admission as well as on
        // some refusals.
        QCOMPARE(login.box("Text1")->text(), nameAfter);
        if (message.isEmpty()) {
            QVERIFY(login.env.dialogs.shown().isEmpty());
            // The session takes the name exactly as the box shows it, so "  ram  " is kept as "
            // RAM  " with its blanks.
            QCOMPARE(session().OperatorName, nameAfter);
            QVERIFY(!login.form->isVisible());
            // The main menu is not part of this test's program: the run ends.
            QVERIFY(login.nav.programEnded());
            return;
        }
        QCOMPARE(login.env.dialogs.texts(), QStringList{message});
        // A box without a title of its own carries the application's.
        QCOMPARE(login.env.dialogs.shown().first().title,
                 message == frmLogin::invalidPasswordText() ? QString("Login") : Dialogs::applicationTitle());
        QVERIFY(session().OperatorName.isEmpty());
        QVERIFY(!login.nav.programEnded());
        QVERIFY(login.form->isVisible());
        // A refusal touches the name box at most; account and password stay as typed, so the
        // operator need not enter them again.
        QCOMPARE(login.box("txtUserName")->text(), account);
        QCOMPARE(login.box("txtPassword")->text(), password);
        // After a wrong password the focus goes back to the account, not to the password. Asking
        // the form for its focus widget works even when the window is not the active one.
        if (message == frmLogin::invalidPasswordText())
            QCOMPARE(login.form->focusWidget(), login.box("txtUserName"));
    }

    // The banner is compared upper-cased, and shown so from the first attempt on.
    void bannerRule()
    {
        Login login([](data::InstalledRows& rows) {
            rows.byTable["hotelName"].first()["name_of_hotels"] = "shree palace";
        });
        // The load shows the name as stored; only the first press of Login turns it to upper case.
        QCOMPARE(login.label("Lht")->text(), QString("shree palace"));
        // The name becomes SHREEDHAR, which shares SHREE with SHREE PALACE and is refused. The
        // later "shre" stops one letter short of that and is admitted.
        login.type("shreedhar", "USER", "Pass1");
        login.click("cmdOK");
        QCOMPARE(login.env.dialogs.texts(), QStringList{frmLogin::ownNameText()});
        QCOMPARE(login.label("Lht")->text(), QString("SHREE PALACE"));
        QCOMPARE(login.box("Text1")->text(), QString());
        // Only the name is typed again, since the refusal left account and password in their
        // boxes.
        login.box("Text1")->setText("shre");
        login.click("cmdOK");
        QCOMPARE(session().OperatorName, QString("SHRE"));
    }

    void loginCreatesTheTempFolder()
    {
        Login login;
        // Removed after the form has loaded, so if the folder exists at the end, the click must
        // have created it.
        QVERIFY(QDir(login.env.path("temp")).removeRecursively());
        login.click("cmdOK"); // empty boxes: refused, but the folder is there
        QCOMPARE(login.env.dialogs.last(), frmLogin::enterDataText());
        QVERIFY(QFileInfo(login.env.path("temp")).isDir());
    }

    void admittedShowsTheMainMenu()
    {
        Login login;
        int built = 0;
        QString operatorWhenBuilt;
        // This builder takes the place of the real menu. It notes the operator name at the moment
        // it runs, which a check after the click could not tell apart from a later assignment.
        login.nav.define(forms::kMainMenu, [&](Navigator&) -> QWidget* {
            ++built;
            operatorWhenBuilt = session().OperatorName;
            auto* menu = new QWidget;
            menu->show();
            return menu;
        });
        login.type("ravi", "USER", "Pass1");
        login.click("cmdOK");
        QCOMPARE(built, 1);
        QCOMPARE(operatorWhenBuilt, QString("RAVI")); // set before the menu loads
        QVERIFY(login.nav.find(forms::kMainMenu));
        QVERIFY(!login.form->isVisible());
        // Hiding the login form does not end the run once another form is on show; compare the
        // next test, where none is.
        QVERIFY(!login.nav.programEnded());
    }

    void mainMenuThatClosesItselfEndsTheRun()
    {
        Login login;
        // A builder that returns null acts like a menu that closes itself while loading. Nothing
        // is left on show, so the run ends.
        login.nav.define(forms::kMainMenu, [](Navigator&) -> QWidget* { return nullptr; });
        login.type("ravi", "USER", "Pass1");
        login.click("cmdOK");
        QVERIFY(login.nav.programEnded());
        // The operator name is set before the menu is built and is not taken back when the menu
        // fails to appear.
        QCOMPARE(session().OperatorName, QString("RAVI"));
    }

    void enterMovesThroughTheBoxes()
    {
        Login login;
        // The key goes straight to the box, so the test does not depend on which window is active.
        // Return moves from name to account, then to password.
        QTest::keyClick(login.box("Text1"), Qt::Key_Return);
        QCOMPARE(login.form->focusWidget(), login.box("txtUserName"));
        QTest::keyClick(login.box("txtUserName"), Qt::Key_Return);
        QCOMPARE(login.form->focusWidget(), login.box("txtPassword"));
        // Enter in the password box runs Login, here with empty boxes.
        QTest::keyClick(login.box("txtPassword"), Qt::Key_Return);
        QCOMPARE(login.env.dialogs.texts(), QStringList{frmLogin::enterDataText()});

        login.env.dialogs.clear();
        login.type("ravi", "USER", "Pass1");
        // With the boxes filled, Return in the password box does the whole login, just like a
        // click on the button.
        QTest::keyClick(login.box("txtPassword"), Qt::Key_Return);
        QCOMPARE(session().OperatorName, QString("RAVI"));
    }

    void exitAnsweredNoRunsLogin()
    {
        Login login;
        // Answers are used up in order, one for each question. No to the exit question goes on to
        // the login check, which finds empty boxes and adds the second message.
        login.env.dialogs.answer({false});
        login.click("cmdcancel");
        QCOMPARE(login.env.dialogs.texts(),
                 (QStringList{frmLogin::exitQuestion(), frmLogin::enterDataText()}));
        QVERIFY(login.env.dialogs.shown().first().isQuestion);
        QVERIFY(!login.nav.programEnded());

        login.env.dialogs.clear();
        // With the boxes filled, the same No admits the operator. The program then ends because no
        // main menu is defined here, not because of the Exit button.
        login.type("ravi", "USER", "Pass1");
        login.env.dialogs.answer({false});
        login.click("cmdcancel");
        QCOMPARE(session().OperatorName, QString("RAVI"));
        QVERIFY(login.nav.programEnded());
    }

    void exitAnsweredYesEndsTheProgram()
    {
        Login login;
        login.env.dialogs.answer({true});
        login.click("cmdcancel");
        QVERIFY(login.nav.programEnded());
        QVERIFY(!login.form->isVisible());
        QVERIFY(session().OperatorName.isEmpty());
    }

    void manualUpdate()
    {
        Login login;
        // One answer for each of the three clicks: Yes without an updater, No with one, then Yes
        // with one. Only the last may start anything.
        login.env.dialogs.answer({true, false, true});
        login.click("lvButtons_H2"); // no updater: nothing happens
        QVERIFY(login.env.shell.started.isEmpty());

        const QString updater = login.env.path("rv1.exe");
        QFile file(updater);
        // An empty file is enough, because the form looks only for its presence and the test shell
        // records the start without running it.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        login.click("lvButtons_H2"); // answered No
        QVERIFY(login.env.shell.started.isEmpty());
        login.click("lvButtons_H2");
        QCOMPARE(login.env.shell.started.size(), 1);
        QCOMPARE(login.env.shell.started.first().program, updater);
        QCOMPARE(login.env.shell.started.first().arguments, QStringList{"0"});
        // The question comes up on each click, even the first, so the updater is looked for only
        // after a Yes.
        QCOMPARE(login.env.dialogs.texts(), QStringList(3, frmLogin::updateQuestion()));
        QVERIFY(login.form->isVisible());
        QVERIFY(!login.nav.programEnded());
    }

    void liveSupport()
    {
        Login login;
        // Set after the form has loaded and still honoured, so the host is looked up at the click,
        // not during the load.
        login.env.programStore.values.insert("PaymentServerHost", "127.0.0.1:8081");
        // The first click is declined and must open nothing; the other two are accepted and differ
        // only in whether the program file is there.
        login.env.dialogs.answer({false, true, true});
        login.click("lvButtons_H3");
        QVERIFY(login.env.shell.openedUrls.isEmpty());
        login.click("lvButtons_H3"); // no support program: the browser fetches it
        QCOMPARE(login.env.shell.openedUrls, QStringList{"http://127.0.0.1:8081/updates/alpemix.exe"});

        QFile file(login.env.path("alpemix.exe"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Now that the file exists beside the program, it is started directly instead of being
        // fetched through the browser.
        login.click("lvButtons_H3");
        QCOMPARE(login.env.shell.started.size(), 1);
        QCOMPARE(login.env.shell.started.first().program, login.env.path("alpemix.exe"));
        QCOMPARE(login.env.dialogs.shown().first().title, QString("Live Support"));
        QCOMPARE(login.env.dialogs.last(), frmLogin::supportQuestion());
    }

    void linksOpenTheirPages()
    {
        Login login;
        // Both values are set after the load, so the labels look up their targets when clicked.
        // The page shown in the caption of Label8 is fixed text and does not follow the host.
        login.env.programStore.values.insert("VendorWebHost", "127.0.0.1:8082");
        login.env.programStore.values.insert("AppStoreUrl", "https://127.0.0.1:8083/store/korvale");
        QTest::mouseClick(login.label("Label8"), Qt::LeftButton);
        QTest::mouseClick(login.label("Label10"), Qt::LeftButton);
        // The vendor host gets its scheme and path added, while the store address is opened
        // exactly as configured.
        QCOMPARE(login.env.shell.openedUrls,
                 (QStringList{"https://127.0.0.1:8082/quelt/", "https://127.0.0.1:8083/store/korvale"}));
        QVERIFY(login.env.dialogs.shown().isEmpty());
    }

    // The screen is read from the platform: each size runs in a child process
    // of this test on an offscreen screen of that size.
    void screenSize_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("refused");
        // Only this exact size is refused. It is no lower limit: 640x480 is smaller both ways and
        // still loads, and so does 1024x600, which shares its height.
        QTest::newRow("800x600") << QSize(800, 600) << true;
        QTest::newRow("1024x600") << QSize(1024, 600) << false;
        QTest::newRow("640x480") << QSize(640, 480) << false;
        QTest::newRow("1024x768") << QSize(1024, 768) << false;
    }

    void screenSize()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, refused);

        const test::OffscreenScreen config("s", screen.width(), screen.height());

        QProcess child;
        // The child inherits the whole environment and only the platform choice is replaced, so it
        // still finds its libraries and folders.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", QString::fromLocal8Bit(config.platform()));
        child.setProcessEnvironment(environment);
        // Starts this same executable; the switch makes main() run screenProbe() instead of the
        // tests.
        child.start(QCoreApplication::applicationFilePath(), {"--screen-probe"});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);

        // Each key holds a list, so repeated message lines are all kept, and comparing with a
        // one-element list also proves that the line came just once.
        QMap<QString, QStringList> report;
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            const qsizetype eq = line.indexOf('=');
            // Skips the empty piece after the last line break and any line without a key. Only the
            // first equals sign splits, so a value may contain more of them.
            if (eq > 0)
                report[QString::fromUtf8(line.left(eq))] << QString::fromUtf8(line.mid(eq + 1));
        }
        QCOMPARE(report.value("res"),
                 QStringList{QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height())});
        // Expected for all sizes, so the process is ended even when the screen is then refused.
        QCOMPARE(report.value("ended-processes"), QStringList{"varweb.dll"});
        QStringList messages;
        for (const QString& hex : report.value("message"))
            messages << QString::fromUtf8(QByteArray::fromHex(hex.toLatin1()));
        if (refused) {
            QCOMPARE(messages, QStringList{frmLogin::resolutionRefusal()});
            // Refusal means that no form came back from show() and that the navigator has ended
            // the program.
            QCOMPARE(report.value("shown"), QStringList{"0"});
            QCOMPARE(report.value("ended"), QStringList{"1"});
        } else {
            QVERIFY(messages.isEmpty());
            QCOMPARE(report.value("shown"), QStringList{"1"});
            QCOMPARE(report.value("ended"), QStringList{"0"});
            QCOMPARE(report.value("banner"), QStringList{"HOTEL SAGAR "});
        }
    }

    void refusalText()
    {
        // The message uses CR LF breaks, and the padding is part of it: ten blanks before the
        // first line and 26 before the last.
        const QStringList lines = frmLogin::resolutionRefusal().split("\r\n");
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0), QString(10, ' ') + "Your Screen Resolution is 800x600.");
        QCOMPARE(lines.at(1), QString("It should be at leat 1024x768. Please change it"));
        QCOMPARE(lines.at(2), QString(26, ' ') + "and try again.");
    }
};

int main(int argc, char** argv)
{
    // Created before the switch is looked at, because the probe builds widgets too and needs an
    // application object.
    QApplication app(argc, argv);
    // Handled before qExec(), which would treat the switch as a test option of its own. This
    // branch is why the file has its own main() instead of QTEST_MAIN.
    if (argc > 1 && qstrcmp(argv[1], "--screen-probe") == 0)
        return screenProbe();
    TestLogin test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_login.moc"

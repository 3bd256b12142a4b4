// User administration: the administrator's login, the accounts it creates
// and deletes, the two password changes, and that every password it stores
// is a hash that the login accepts.

#include "core/PasswordForms.h"
#include "data/Databases.h"
#include "data/Sql.h"
#include "forms/menu/frmUm.h"
#include "support/SpokenNames.h"
#include "support/TestEnvironment.h"
#include "ui/FormNames.h"
#include "ui/Navigator.h"
#include "ui/Twips.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

using namespace stayvex;
using data::DatabaseId;

namespace {

// Mixed case, a digit and a space, so that the login test can change one letter's case and expect
// a refusal.
const QString kAdminPassword = QStringLiteral("Adm1n pass");

// Fills the databases with accounts whose passwords are in the scrambled form and opens the form,
// so every test starts with a visible form and nobody logged in.
struct Fixture
{
    // Declared first because the navigator is initialised from its services, and destroyed last
    // for the same reason.
    test::TestEnvironment env;
    Navigator navigator{env.services()};
    frmUm* form = nullptr;
    quint8 key = 0;

    Fixture()
    {
        // Read before the rows are built, since they are scrambled with it. The tests pass the
        // same key to passwordMatches later.
        key = env.services().settings->ScrambleKey();
        data::InstalledRows rows = test::TestEnvironment::standardRows();
        // Existing databases hold the scrambled form.
        rows.add("admin", {{"username", "ADMIN"}, {"Password", Encrypt(kAdminPassword, key)}});
        // ADMIN exists in both tables with different passwords. The login accepts the one from the
        // admin table, not the "a" stored here.
        rows.add("Users", {{"username", "ADMIN"}, {"Password", Encrypt("a", key)}});
        rows.add("Users", {{"username", "USER"}, {"Password", Encrypt("u", key)}});
        rows.add("Users", {{"username", "BOB"}, {"Password", Encrypt("old", key)}});
        if (!env.installAndOpen(rows))
            qFatal("installation failed");
        // The form is loaded before it is shown. The opener runs again on each later show(), which
        // the administrator's password test uses to get a second form.
        navigator.define(forms::kUserAdmin, [this](Navigator& nav) -> QWidget* {
            auto* f = new frmUm(env.services(), nav);
            f->load();
            f->show();
            return f;
        });
        form = qobject_cast<frmUm*>(navigator.show(forms::kUserAdmin));
    }

    void type(const char* box, const QString& text) { form->controls().get<QLineEdit>(box)->setText(text); }
    void click(const char* button) { form->controls().get<QAbstractButton>(button)->click(); }
    // The default name is in small letters because the login admits only that spelling, although
    // the table holds "ADMIN".
    void login(const QString& name = "admin", const QString& password = kAdminPassword)
    {
        type("txtUserName", name);
        type("txtPassword", password);
        click("cmdOK");
    }
    QStringList listed() const
    {
        QStringList names;
        auto* list = form->controls().get<QListWidget>("List1");
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }
    // Clicks Command4 first because that button fills the list, which is empty until then.
    // value(0) gives null for a name that is not listed, where indexing would read past the end.
    void select(const QString& name)
    {
        click("Command4");
        auto* list = form->controls().get<QListWidget>("List1");
        list->setCurrentItem(list->findItems(name, Qt::MatchExactly).value(0));
    }
    // The stored passwords of the accounts of that name, in table order.
    QVariantList stored(const QString& table, const QString& name) const
    {
        // The table name is put into the text because a placeholder cannot stand for a table; the
        // user name is bound as a value. Ordering by rowid makes the result predictable when two
        // accounts share a name.
        QVariantList out;
        for (const QVariantList& row :
             data::runSql(DatabaseId::Lodge,
                          QString("select Password from %1 where username = ? order by rowid").arg(table),
                          {name})
                 .rows)
            out << row.value(0);
        return out;
    }
};

} // namespace

// Each slot works on its own Fixture, so an account created or deleted in one test is not seen by
// the next.
class TestUserAdmin : public QObject
{
    Q_OBJECT

private slots:
    // The name is compared with its case: "Admin" and "ADMIN" are refused even with the right
    // password. An empty message stands for a login that succeeds.
    void adminLogin_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("Admin") << "Admin" << kAdminPassword << "Access Denied";
        QTest::newRow("ADMIN") << "ADMIN" << kAdminPassword << "Access Denied";
        QTest::newRow("wrong password") << "admin"
                                        << "adm1n pass"
                                        << "Invalid Password, try again!";
        QTest::newRow("admin") << "admin" << kAdminPassword << "";
    }
    void adminLogin()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, message);
        Fixture f;
        QVERIFY(!f.form->controls().widget("Command8")->isEnabled());
        QVERIFY(!f.form->controls().widget("Command3")->isEnabled());
        f.login(name, password);
        // On success no dialog appears, and last() is then expected to be empty.
        QCOMPARE(f.env.dialogs.last(), message);
        const bool admitted = message.isEmpty();
        QCOMPARE(f.form->controls().widget("Command8")->isEnabled(), admitted);
        // The panel takes no input before the login, wherever it is shown.
        for (const char* control : {"Text1", "List1", "Command3", "Command2", "Command1", "Command6"})
            QCOMPARE(f.form->controls().widget(control)->isEnabled(), admitted);
        if (message == "Invalid Password, try again!")
            QCOMPARE(f.env.dialogs.shown().last().title, QString("Login"));
    }

    // The closed height after a toggle differs from the one at the start: 1485 twips on opening,
    // 4650 with the panel open, 1500 once closed again. At 15 twips to the pixel, which is 96 dpi,
    // that is 99, 310 and 100 pixels.
    void panelOpensAndClosesAfterLogin()
    {
        Fixture f;
        QCOMPARE(f.form->height(), twipsToPixels(1485));
        // The boxes are heard by their captions, without the access-key mark.
        QCOMPARE(test::spokenName(f.form->controls().widget("txtUserName")), QString("User Name:"));
        QCOMPARE(test::spokenName(f.form->controls().widget("txtPassword")), QString("Password:"));
        f.login();
        f.click("Command8");
        QVERIFY(f.form->isExpanded());
        QCOMPARE(f.form->height(), twipsToPixels(4650));
        QVERIFY(f.form->controls().widget("Command3")->isVisible());
        f.click("Command8");
        QCOMPARE(f.form->height(), twipsToPixels(1500));
        QVERIFY(!f.form->controls().widget("Command3")->isVisible());
        // A later failed login leaves the panel unlocked.
        f.login("admin", "nope");
        QVERIFY(f.form->controls().widget("Command8")->isEnabled());
    }

    // Follows the checks in order: an empty name, two different passwords, then a name already
    // taken. Each failing step stops before anything is stored.
    void createUser()
    {
        Fixture f;
        f.login();
        f.type("Text1", "");
        f.click("Command3");
        QCOMPARE(f.env.dialogs.last(), QString("User Name??"));

        f.type("Text1", "carl");
        f.type("Text2", "one");
        f.type("Text3", "two");
        f.click("Command3");
        QCOMPARE(f.env.dialogs.last(), QString("Password do not match"));

        // "bob" meets the stored "BOB", so the name is upper-cased before the lookup. After this
        // refusal the name box is emptied.
        f.type("Text1", "bob");
        f.type("Text2", "x");
        f.type("Text3", "x");
        f.click("Command3");
        QCOMPARE(f.env.dialogs.last(), QString("Username Already Exist"));
        QCOMPARE(f.form->controls().get<QLineEdit>("Text1")->text(), QString());

        // Looked up trimmed, stored as typed and upper-cased.
        f.env.dialogs.clear();
        f.type("Text1", " carl");
        f.type("Text2", "s3cret");
        f.type("Text3", "s3cret");
        f.click("Command3");
        QVERIFY(f.env.dialogs.shown().isEmpty());
        // The leading space survives: " carl" is looked up as "CARL" but stored as " CARL", so the
        // query has to include the space.
        const QVariantList carl = f.stored("Users", " CARL");
        QCOMPARE(carl.size(), 1);
        QVERIFY(isHashedForm(carl.first().toString()));
        QVERIFY(!carl.first().toString().contains("s3cret"));
        // The stored hash must accept the password as typed and refuse it in capitals; only the
        // user name is upper-cased.
        QVERIFY(passwordMatches(carl.first(), "s3cret", f.key));
        QVERIFY(!passwordMatches(carl.first(), "S3CRET", f.key));
        for (const char* box : {"Text1", "Text2", "Text3", "Text4"})
            QCOMPARE(f.form->controls().get<QLineEdit>(box)->text(), QString());
        QVERIFY(f.listed().isEmpty()); // the list is not refreshed

        f.click("Command4");
        QCOMPARE(f.listed(), (QStringList{"ADMIN", "USER", "BOB", " CARL"}));
    }

    // The list has not been filled yet, so the first click finds nothing selected. ADMIN and USER
    // are refused by name even when selected.
    void deleteUser()
    {
        Fixture f;
        f.login();
        f.click("Command2");
        QCOMPARE(f.env.dialogs.last(), QString("Select User!!"));
        for (const char* kept : {"ADMIN", "USER"}) {
            f.select(kept);
            f.click("Command2");
            QCOMPARE(f.env.dialogs.last(), QString("You cannot Delete this default User"));
        }
        // Two accounts of one name: one goes at a time.
        QVERIFY(
            data::runSql(DatabaseId::Lodge, "insert into Users (username, Password) values ('BOB', 'x')").ok);
        f.select("BOB");
        f.click("Command2");
        // Read without another click on Command4, so deleting refreshes the list by itself, unlike
        // creating an account.
        QCOMPARE(f.listed(), (QStringList{"ADMIN", "USER", "BOB"}));
        // The remaining row is the one inserted last, with password "x"; the older BOB was
        // removed. A delete by name alone would have taken both.
        QCOMPARE(f.stored("Users", "BOB"), QVariantList{"x"});
    }

    // The checks come in this order: a missing old password, new passwords that differ, then a
    // wrong old password.
    void changeUserPassword()
    {
        Fixture f;
        f.login();
        f.type("Text1", "bob");
        f.click("Command1");
        QCOMPARE(f.env.dialogs.last(), QString("Old Password??"));

        f.type("Text4", "old");
        f.type("Text2", "new1");
        f.type("Text3", "new2");
        f.click("Command1");
        QCOMPARE(f.env.dialogs.last(), QString("Password do not match!"));

        // The new passwords now agree, so only the old one can be the reason for the refusal.
        f.type("Text4", "wrong");
        f.type("Text3", "new1");
        f.click("Command1");
        QCOMPARE(f.env.dialogs.last(), QString("Old Password do not match!"));

        // No such account: nothing done, nothing said.
        f.env.dialogs.clear();
        f.type("Text1", "nobody");
        f.click("Command1");
        QVERIFY(f.env.dialogs.shown().isEmpty());

        // The new password boxes still hold "new1" from the earlier attempts; only the name and
        // the old password are typed again.
        f.type("Text1", "bob");
        f.type("Text4", "old"); // the scrambled form still matches
        f.click("Command1");
        QCOMPARE(f.env.dialogs.last(), QString("Password successfully changed!!!"));
        const QVariant bob = f.stored("Users", "BOB").value(0);
        // The change replaces the scrambled form with a hash, so an old account is converted the
        // first time its password changes.
        QVERIFY(isHashedForm(bob.toString()));
        QVERIFY(passwordMatches(bob, "new1", f.key));
        // Changing a user's password leaves the form open, while changing the administrator's
        // closes it.
        QVERIFY(f.form->isVisible());
    }

    void changeAdminPasswordClosesTheForm()
    {
        Fixture f;
        f.login();
        // The login refuses this spelling, yet the change goes through with it in the name box.
        f.type("Text1", "Admin");
        f.type("Text4", kAdminPassword);
        f.type("Text2", "fresh");
        f.type("Text3", "fresh");
        f.click("Command6");
        QCOMPARE(f.env.dialogs.last(), QString("Password successfully changed!!!"));
        // Retried while events are processed, as the form may go only after the click has
        // returned.
        QTRY_VERIFY(!f.navigator.find(forms::kUserAdmin));
        const QVariant admin = f.stored("admin", "ADMIN").value(0);
        QVERIFY(isHashedForm(admin.toString()));
        // The form's own database connection must be gone along with it, since the next opening
        // uses the same connection name.
        QVERIFY(!QSqlDatabase::contains(frmUm::connectionName()));

        // The next opening admits with the new password only.
        f.form = qobject_cast<frmUm*>(f.navigator.show(forms::kUserAdmin));
        f.login("admin", kAdminPassword);
        QCOMPARE(f.env.dialogs.last(), QString("Invalid Password, try again!"));
        f.login("admin", "fresh");
        QVERIFY(f.form->isUnlocked());
    }

    // Works without a login: Command7 shows the menu once and hides this form although the panel
    // is still locked.
    void mainShowsTheMenuAndCloses()
    {
        Fixture f;
        int menus = 0;
        f.navigator.define(forms::kMainMenu, [&](Navigator&) -> QWidget* {
            ++menus;
            return new QWidget;
        });
        f.click("Command7");
        QCOMPARE(menus, 1);
        QVERIFY(!f.form->isVisible());
    }
};

// The moc file is included below because the test class with Q_OBJECT is defined in this source
// file.
QTEST_MAIN(TestUserAdmin)
#include "test_user_admin.moc"

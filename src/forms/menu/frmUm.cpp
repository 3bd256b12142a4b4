/*
 * Lets an administrator log in and then look after the accounts kept in lodge.dll. Two flags drive
 * the form: m_unlocked, set by a good login, and m_expanded, flipped by Command8; showPanel turns
 * both into the state of the panel's controls and has to run after either changes. The statements
 * run on one named connection, which load opens, adminLogin opens again and closeEvent releases,
 * so nothing may query once the form is closed. Text1 to Text4 are shared by the create and change
 * actions. Names are put in capitals before they are stored or looked up.
 */
#include "forms/menu/frmUm.h"

#include "core/PasswordForms.h"
#include "data/Databases.h"
#include "data/Sql.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramSettings.h"
#include "platform/Services.h"
#include "ui/FormNames.h"
#include "ui/FormOpening.h"
#include "ui/FormWindows.h"
#include "ui/Navigator.h"
#include "ui/Twips.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>

namespace stayvex {

namespace {

// Captions of the boxes, right-aligned against the box they name.
constexpr ControlStyle kCaption{.align = Qt::AlignRight | Qt::AlignVCenter};

// clang-format off
const ControlDef kControls[] = {
    {.name = "lblUserName", .kind = ControlKind::Label, .caption = "&User Name:", .left = 30, .top = 270,
     .width = 1050, .height = 345, .style = kCaption},
    {.name = "txtUserName", .kind = ControlKind::TextBox, .left = 1140, .top = 270, .width = 2325, .height = 345,
     .labelledBy = "lblUserName"},
    {.name = "lblPassword", .kind = ControlKind::Label, .caption = "&Password:", .left = 30, .top = 660,
     .width = 1050, .height = 345, .style = kCaption},
    {.name = "txtPassword", .kind = ControlKind::PasswordBox, .left = 1140, .top = 660, .width = 2325,
     .height = 345, .labelledBy = "lblPassword"},
    {.name = "cmdOK", .kind = ControlKind::Button, .caption = "OK", .left = 1350, .top = 1050, .width = 960,
     .height = 330},
    {.name = "CmdCancel", .kind = ControlKind::Button, .caption = "Cancel", .left = 2310, .top = 1050,
     .width = 960, .height = 330},
    {.name = "Command8", .kind = ControlKind::Button, .caption = "User Management", .left = 3525, .top = 450,
     .width = 1530, .height = 360, .style = {.disabled = true}},

    // The user-management panel, below the compact height.
    {.name = "Label1", .kind = ControlKind::Label, .caption = "User Name", .left = 30, .top = 1845, .width = 1440,
     .height = 285, .style = kCaption},
    {.name = "Text1", .kind = ControlKind::TextBox, .left = 1530, .top = 1845, .width = 1935, .height = 285,
     .labelledBy = "Label1"},
    {.name = "Command4", .kind = ControlKind::Button, .caption = "->>", .left = 3570, .top = 1875, .width = 375,
     .height = 255, .style = {.tip = "List the users"}},
    {.name = "Label5", .kind = ControlKind::Label, .caption = "User List", .left = 4095, .top = 1890},
    {.name = "List1", .kind = ControlKind::ListBox, .left = 3555, .top = 2145, .width = 1605, .height = 1425,
     .labelledBy = "Label5"},
    {.name = "Label4", .kind = ControlKind::Label, .caption = "Old Password", .left = 30, .top = 2325, .width = 1440,
     .height = 285, .style = kCaption},
    {.name = "Text4", .kind = ControlKind::PasswordBox, .left = 1530, .top = 2325, .width = 1935, .height = 285,
     .labelledBy = "Label4"},
    {.name = "Label2", .kind = ControlKind::Label, .caption = "New Password", .left = 30, .top = 2805, .width = 1440,
     .height = 285, .style = kCaption},
    {.name = "Text2", .kind = ControlKind::PasswordBox, .left = 1530, .top = 2805, .width = 1935, .height = 285,
     .labelledBy = "Label2"},
    {.name = "Label3", .kind = ControlKind::Label, .caption = "Confirm Password", .left = 30, .top = 3285,
     .width = 1440, .height = 285, .style = kCaption},
    {.name = "Text3", .kind = ControlKind::PasswordBox, .left = 1530, .top = 3285, .width = 1935, .height = 285,
     .labelledBy = "Label3"},
    {.name = "Command3", .kind = ControlKind::Button, .caption = "Create User", .left = 1365, .top = 3645,
     .width = 1035, .height = 315},
    {.name = "Command2", .kind = ControlKind::Button, .caption = "Delete User", .left = 2430, .top = 3645,
     .width = 1035, .height = 315},
    {.name = "Command1", .kind = ControlKind::Button, .caption = "Change User Password", .left = 780,
     .top = 4020, .width = 1620, .height = 495},
    {.name = "Command6", .kind = ControlKind::Button, .caption = "Change Admin Password", .left = 2385,
     .top = 4020, .width = 1620, .height = 495},

    // Below the expanded height, so never in view.
    {.name = "Command7", .kind = ControlKind::Button, .caption = "Main", .left = 180, .top = 5265, .width = 1320,
     .height = 345},
};
// clang-format on

const char* const kPanel[] = {"Label1", "Text1",    "Command4", "Label5",   "List1",
                              "Label4", "Text4",    "Label2",   "Text2",    "Label3",
                              "Text3",  "Command3", "Command2", "Command1", "Command6"};

// Sizes are in twips, 1440 to the inch, as in the control table.
constexpr int kWidth = 5145;
// The form opens at 1485 and goes to 1500 when it is first folded back. Both heights hold the
// login row, which ends at 1050 + 330 = 1380, and stop short of the panel, which starts at 1845.
constexpr int kOpeningHeight = 1485;
constexpr int kCompactHeight = 1500;
// Has to clear the lowest panel buttons, which end at 4020 + 495 = 4515, and stay above Command7
// at 5265.
constexpr int kExpandedHeight = 4650;

// Accounts that deleteUser refuses to remove. They are compared exactly, so the spelling in
// capitals matters.
const QString kDefaultAdmin = QStringLiteral("ADMIN");
const QString kDefaultUser = QStringLiteral("USER");

// Passing false makes Qt hand back the connection as it stands instead of opening it on the side.
// The name is registered by openConnection, so that has to come first.
QSqlDatabase formConnection()
{
    return QSqlDatabase::database(frmUm::connectionName(), false);
}

} // namespace

// The order matters: openForm fills m_controls, and every lookup and click connection after it
// depends on that. The services and the navigator are held by reference and must outlive the form.
frmUm::frmUm(const Services& services, Navigator& navigator, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_services(services), m_navigator(navigator)
{
    // The layout was drawn for a small dialog font.
    QFont small = font();
    // Set on the form before openForm creates the controls, so they are built under this font and
    // inherit it.
    small.setFamily(QStringLiteral("Arial"));
    small.setPointSize(8);
    setFont(small);
    m_controls = openForm(this,
                          {.name = forms::kUserAdmin,
                           .title = QStringLiteral("Admin Login"),
                           .width = kWidth,
                           .height = kOpeningHeight},
                          kControls);
    // 42 is the character code of the asterisk, which replaces the style's own password dot in all
    // four password boxes.
    for (const char* box : {"txtPassword", "Text2", "Text3", "Text4"})
        m_controls.get<QLineEdit>(box)->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    // Works on a copy of the label's font, so size and family stay and the underline alone is
    // added.
    if (auto* label5 = m_controls.widget(QStringLiteral("Label5"))) {
        QFont f = label5->font();
        f.setUnderline(true);
        label5->setFont(f);
    }

    m_controls.onClick(QStringLiteral("cmdOK"), this, [this] { adminLogin(); });
    m_controls.onClick(QStringLiteral("CmdCancel"), this, [this] { close(); });
    m_controls.onClick(QStringLiteral("Command8"), this, [this] { toggleSize(); });
    m_controls.onClick(QStringLiteral("Command4"), this, [this] { listUsers(); });
    m_controls.onClick(QStringLiteral("Command3"), this, [this] { createUser(); });
    m_controls.onClick(QStringLiteral("Command2"), this, [this] { deleteUser(); });
    // Command1 and Command6 share one routine. They differ in the table that is updated and in
    // whether the form closes after a success.
    m_controls.onClick(QStringLiteral("Command1"), this,
                       [this] { changePassword(QStringLiteral("Users"), false); });
    m_controls.onClick(QStringLiteral("Command6"), this,
                       [this] { changePassword(QStringLiteral("admin"), true); });
    m_controls.onClick(QStringLiteral("Command7"), this, [this] {
        m_navigator.show(forms::kMainMenu);
        close();
    });
    // Both flags are still false here, so this hides and disables the panel before the form is
    // first shown.
    showPanel();
}

// Covers a form that is destroyed without having received a close event. After an ordinary close
// the same name is passed a second time.
frmUm::~frmUm()
{
    data::closeConnection(connectionName());
}

// Reached from Cancel, from Command7 and after a change of the administrator's password, as each
// of them calls close.
void frmUm::closeEvent(QCloseEvent* event)
{
    // Released at once: a restore of lodge.dll may be waiting for it.
    data::closeConnection(connectionName());
    QWidget::closeEvent(event);
}

// The form gets no parent, so no parent widget will delete it. It is loaded before it is shown.
QWidget* frmUm::open(Navigator& navigator)
{
    auto* form = new frmUm(navigator.services(), navigator);
    form->load();
    showCentred(form);
    return form;
}

// A failure to open is not reported here; adminLogin tries again and tells the user then.
void frmUm::load()
{
    openConnection();
}

// Run at load and again at every login attempt, so a file that could not be opened at first gets
// another chance. The path is joined from the program folder and the file name in the database
// definition.
bool frmUm::openConnection()
{
    const data::DatabaseFileDef& lodge = data::databaseFile(data::DatabaseId::Lodge);
    return data::openDatabaseFile(m_services.folder->file(lodge.fileName), connectionName(), lodge);
}

// The name must be that of a line edit in kControls, since the result of the lookup is used
// without a check.
QString frmUm::text(const char* box) const
{
    return m_controls.get<QLineEdit>(QString::fromLatin1(box))->text();
}

void frmUm::setText(const char* box, const QString& value)
{
    m_controls.get<QLineEdit>(QString::fromLatin1(box))->setText(value);
}

// Hands the result straight back, so a caller can report and branch in one step. createUser also
// passes a plain false when its lookup failed, to show the same warning.
bool frmUm::written(bool ok)
{
    if (!ok)
        m_services.dialogs->message(
            QStringLiteral("The change could not be saved in lodge.dll. Please Try Again...."), {},
            Dialogs::Icon::Warning);
    return ok;
}

// Enabled follows m_unlocked alone, while visible needs both flags. Right after a login on the
// compact form the panel is therefore enabled but still hidden, and the next press of Command8
// brings it into view.
void frmUm::showPanel()
{
    // Out of view and out of reach until the administrator has logged in.
    for (const char* name : kPanel) {
        QWidget* w = m_controls.widget(QString::fromLatin1(name));
        w->setEnabled(m_unlocked);
        w->setVisible(m_unlocked && m_expanded);
    }
}

// Checks run from the file to the name to the password, and each failure ends with its own message
// and leaves the flags as they were.
void frmUm::adminLogin()
{
    if (!openConnection()) {
        m_services.dialogs->message(QStringLiteral("The file lodge.dll could not be opened."), {},
                                    Dialogs::Icon::Warning);
        return;
    }
    const data::SqlRows rows = data::runSql(formConnection(), QStringLiteral("Select * from admin"));
    const QString typed = text("txtUserName");
    // The typed name must be exactly admin in small letters; Admin or ADMIN ends here before the
    // password is looked at.
    if (typed != QStringLiteral("admin")) {
        m_services.dialogs->message(QStringLiteral("Access Denied"));
        return;
    }
    const quint8 key = m_services.settings->ScrambleKey();
    bool admitted = false;
    for (int i = 0; i < rows.size(); ++i) {
        // The typed name is raised to ADMIN for the comparison, so the stored name has to be in
        // capitals. One matching row is enough, and with no rows admitted stays false.
        if (rows.value(i, QStringLiteral("username")).toString() == typed.toUpper() &&
            passwordMatches(rows.value(i, QStringLiteral("Password")), text("txtPassword"), key))
            admitted = true;
    }
    if (!admitted) {
        m_services.dialogs->message(QStringLiteral("Invalid Password, try again!"), QStringLiteral("Login"));
        return;
    }
    m_unlocked = true;
    // Command8 is disabled in the control table, so the panel cannot be unfolded before this
    // point.
    m_controls.widget(QStringLiteral("Command8"))->setEnabled(true);
    m_controls.widget(QStringLiteral("Command7"))->setEnabled(true);
    showPanel();
}

// The flag is flipped first because both the height and showPanel read it. The height is fixed
// each time, so the user cannot drag the form to uncover the lower part.
void frmUm::toggleSize()
{
    m_expanded = !m_expanded;
    setFixedHeight(twipsToPixels(m_expanded ? kExpandedHeight : kCompactHeight));
    showPanel();
}

// Clearing first keeps a repeated call from listing every name twice. The rowid order is also the
// order in which deleteUser picks among rows of the same name.
void frmUm::listUsers()
{
    auto* list = m_controls.get<QListWidget>(QStringLiteral("List1"));
    list->clear();
    const data::SqlRows rows =
        data::runSql(formConnection(), QStringLiteral("Select Username from Users order by rowid"));
    for (const QVariantList& row : rows.rows)
        list->addItem(row.value(0).toString());
}

// The checks go from the empty name to the passwords to the lookup's outcome, and the first that
// fails ends the call with nothing written.
void frmUm::createUser()
{
    const QString name = text("Text1");
    if (name.isEmpty()) {
        m_services.dialogs->message(QStringLiteral("User Name??"));
        m_controls.widget(QStringLiteral("Text1"))->setFocus();
        return;
    }
    // Bob and BOB count as the same account because the name is looked up in capitals. It is bound
    // as a value, so a quote in it cannot break the statement.
    const data::SqlRows existing =
        data::runSql(formConnection(), QStringLiteral("Select * from Users where Username = ?"),
                     {name.trimmed().toUpper()});
    if (text("Text2") != text("Text3")) {
        m_services.dialogs->message(QStringLiteral("Password do not match"));
        return;
    }
    // A failed lookup also brings no usable rows, so without this test it could pass for a name
    // that is still free.
    if (!existing.ok) {
        written(false);
        return;
    }
    if (!existing.isEmpty()) {
        m_services.dialogs->message(QStringLiteral("Username Already Exist"));
        // The passwords stay in their boxes, so another name can be tried at once.
        setText("Text1", {});
        return;
    }
    const bool ok =
        data::runSql(formConnection(), QStringLiteral("Insert into Users (Username, Password) values (?, ?)"),
                     {name.toUpper(), hashPassword(text("Text3"))})
            .ok;
    // After a failed insert the boxes keep their contents for a second try.
    if (!written(ok))
        return;
    // The list is not refilled here; the new account appears when Command4 is pressed.
    for (const char* box : {"Text1", "Text2", "Text3", "Text4"})
        setText(box, {});
}

// Takes the name from the list and not from Text1, so the users must have been listed first.
void frmUm::deleteUser()
{
    auto* list = m_controls.get<QListWidget>(QStringLiteral("List1"));
    // There is no current item while the list is empty or nothing is chosen; the empty string then
    // leads to the message below.
    const QString selected = list->currentItem() ? list->currentItem()->text() : QString();
    if (selected.isEmpty()) {
        m_services.dialogs->message(QStringLiteral("Select User!!"));
        return;
    }
    if (selected == kDefaultAdmin || selected == kDefaultUser) {
        m_services.dialogs->message(QStringLiteral("You cannot Delete this default User"));
        return;
    }
    // Removes at most one row. If rows 3 and 7 carried the same name, the subquery would give 3
    // and row 7 would stay. When no row matches, it gives null and nothing is deleted.
    const bool ok = data::runSql(formConnection(),
                                 QStringLiteral("Delete from Users where rowid = (Select rowid from Users "
                                                "where username = ? order by rowid limit 1)"),
                                 {selected})
                        .ok;
    // The result is not needed further, as the list is read afresh after a failure too.
    written(ok);
    listUsers();
}

// The account is the one named in Text1, for the admin table as well; the name typed at login
// plays no part. Text4 must hold the old password, and Text2 and Text3 the new one twice.
void frmUm::changePassword(const QString& table, bool closeAfter)
{
    const QString oldPassword = text("Text4");
    if (oldPassword.isEmpty()) {
        m_services.dialogs->message(QStringLiteral("Old Password??"));
        m_controls.widget(QStringLiteral("Text4"))->setFocus();
        return;
    }
    // The table name is one of two fixed names, never typed.
    const data::SqlRows rows = data::runSql(
        formConnection(),
        QStringLiteral("Select rowid, Password from %1 where username = ? order by rowid").arg(table),
        {text("Text1").toUpper()});
    if (text("Text2") != text("Text3")) {
        m_services.dialogs->message(QStringLiteral("Password do not match!"));
        return;
    }
    // An unknown name ends here without a message. Taking the first row of an empty list below
    // would be undefined.
    if (rows.isEmpty())
        return;
    // Column 1 is Password and column 0 the rowid, by their order in the Select. With several rows
    // of one name, the lowest rowid is both checked and updated.
    if (!passwordMatches(rows.rows.first().value(1), oldPassword, m_services.settings->ScrambleKey())) {
        m_services.dialogs->message(QStringLiteral("Old Password do not match!"));
        return;
    }
    // SQL cannot bind a table name, hence the text replacement for it; the hash and the rowid are
    // bound as values.
    const bool ok = data::runSql(formConnection(),
                                 QStringLiteral("Update %1 set Password = ? where rowid = ?").arg(table),
                                 {hashPassword(text("Text3")), rows.rows.first().value(0)})
                        .ok;
    if (!written(ok))
        return;
    m_services.dialogs->message(QStringLiteral("Password successfully changed!!!"));
    // Closing goes through closeEvent and so releases lodge.dll.
    if (closeAfter)
        close();
}

} // namespace stayvex

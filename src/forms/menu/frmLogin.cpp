/*
 * Admits an operator to the program: checks the typed name, account and password, stores the name
 * in the session and opens the main menu. open() builds the form, runs load() and shows it, or
 * deletes it when load() refuses the screen. Enter leads from one box to the next and finally into
 * login(), which the Login button calls too. The hotel banner is more than decoration, since
 * load() fills it from the database and login() passes its text to the operator name check. The
 * remaining buttons and links start programs or web pages through the shell service.
 */
#include "forms/menu/frmLogin.h"

#include "core/OperatorNameRules.h"
#include "core/PageUrl.h"
#include "core/PasswordForms.h"
#include "core/PrivateFiles.h"
#include "core/ProgramVersion.h"
#include "core/SessionState.h"
#include "data/Sql.h"
#include "forms/menu/ClockSync.h"
#include "forms/menu/LoginPictures.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramSettings.h"
#include "platform/Services.h"
#include "platform/Shell.h"
#include "ui/FormLayouts.h"
#include "ui/FormNames.h"
#include "ui/FormOpening.h"
#include "ui/Navigator.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>

namespace stayvex {

namespace {

using ole::kWhite;
// These are OLE colours, with the bytes in the order blue, green, red: 0x005AC8F0 means red F0,
// green C8, blue 5A. Painting code has to convert them with oleColour(), as paintEvent does.
constexpr quint32 kGoldInk = 0x005AC8F0;
constexpr quint32 kPaleBlueInk = 0x00E6CDBE;
constexpr quint32 kNavyInk = 0x004A240C;
constexpr quint32 kLinkInk = 0x00AA4600;
constexpr quint32 kBannerInk = 0x00A0EBFF;
constexpr quint32 kBannerBack = 0x00181078;
constexpr quint32 kBandBack = 0x00E6F2F6;
constexpr quint32 kLoginBack = 0x00467814;
constexpr quint32 kLoginHover = 0x005A961E;
constexpr quint32 kToolBack = 0x00A06034;
constexpr quint32 kToolHover = 0x001E8CC8;
constexpr quint32 kExitBack = 0x001E1E96;
constexpr quint32 kExitHover = 0x002828C8;

constexpr Qt::Alignment kCentred = Qt::AlignCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// The prompts are aligned to the right so that they end beside their boxes: they reach to 2640 +
// 1650 = 4290 and the boxes begin at 4410.
const ControlStyle kPromptStyle = {
    .fore = kWhite, .font = "Arial", .pointSize = 10, .bold = true, .align = kRight};
const ControlStyle kBoxStyle = {.font = "Arial", .pointSize = 10, .align = kCentred};
const ControlStyle kToolButtonStyle = {.fore = kWhite,
                                       .back = kToolBack,
                                       .hoverFore = kWhite,
                                       .hoverBack = kToolHover,
                                       .font = "Arial",
                                       .pointSize = 9,
                                       .bold = true};
const ControlStyle kBandHeadingStyle = {.fore = kNavyInk, .font = "Arial", .pointSize = 12, .bold = true};
// The underline of the links is not part of this style; the constructor adds it with underline().
const ControlStyle kLinkStyle = {
    .fore = kLinkInk, .font = "Arial", .pointSize = 11, .bold = true, .align = kCentred};

// Geometry in twips; positions inside Frame1 count from its corner. Kept one
// control to a row, as the form is read.
// clang-format off
const ControlDef kControls[] = {
    {.name = "imgBackground", .kind = ControlKind::Image, .left = 15, .top = 0, .width = 8250, .height = 4410},
    {.name = "imgEmblem", .kind = ControlKind::Image, .left = 690, .top = 1575, .width = 1455, .height = 1665},
    {.name = "Label4", .kind = ControlKind::Label, .caption = "Version : ", .left = 285, .top = 675,
     .style = {.fore = kPaleBlueInk, .font = "Arial", .pointSize = 8, .bold = true}},
    {.name = "Label6", .kind = ControlKind::Label, .caption = "Tarvell Ostrun City Police Area", .left = 4575,
     .top = 585, .style = {.fore = kGoldInk, .font = "Arial", .pointSize = 10, .bold = true}},
    {.name = "Label1", .kind = ControlKind::Label, .caption = "Your Name", .left = 2640, .top = 1890,
     .width = 1650, .height = 360, .style = kPromptStyle},
    {.name = "Label2", .kind = ControlKind::Label, .caption = "Username", .left = 2640, .top = 2280,
     .width = 1650, .height = 360, .style = kPromptStyle},
    {.name = "Label3", .kind = ControlKind::Label, .caption = "Password", .left = 2640, .top = 2670,
     .width = 1650, .height = 360, .style = kPromptStyle},
    {.name = "Text1", .kind = ControlKind::TextBox, .left = 4410, .top = 1890, .width = 1995, .height = 360,
     .labelledBy = "Label1", .style = kBoxStyle},
    {.name = "txtUserName", .kind = ControlKind::TextBox, .left = 4410, .top = 2280, .width = 1995,
     .height = 360, .labelledBy = "Label2", .style = kBoxStyle},
    {.name = "txtPassword", .kind = ControlKind::PasswordBox, .left = 4410, .top = 2670, .width = 1995,
     .height = 360, .labelledBy = "Label3", .style = kBoxStyle},
    {.name = "cmdOK", .kind = ControlKind::Button, .caption = "Login", .left = 6465, .top = 2220, .width = 1560,
     .height = 465, .style = {.fore = kWhite, .back = kLoginBack, .hoverFore = kWhite, .hoverBack = kLoginHover,
                              .font = "Arial", .pointSize = 11, .bold = true}},
    {.name = "lvButtons_H2", .kind = ControlKind::Button, .caption = "Manual Update", .left = 3390, .top = 3615,
     .width = 1635, .height = 405, .style = kToolButtonStyle},
    {.name = "lvButtons_H3", .kind = ControlKind::Button, .caption = "Live Support", .left = 5070, .top = 3615,
     .width = 1350, .height = 405, .style = kToolButtonStyle},
    {.name = "cmdcancel", .kind = ControlKind::Button, .caption = "Exit", .left = 6465, .top = 3615,
     .width = 1350, .height = 405,
     .style = {.fore = kWhite, .back = kExitBack, .hoverFore = kWhite, .hoverBack = kExitHover,
               .font = "Arial", .pointSize = 9, .bold = true}},
    {.name = "Lht", .kind = ControlKind::Label, .caption = "Hotel Name", .left = 15, .top = 4230, .width = 8250,
     .height = 330, .style = {.fore = kBannerInk, .back = kBannerBack, .font = "Arial", .pointSize = 12,
                              .bold = true, .align = kCentred}},
    {.name = "Frame1", .kind = ControlKind::Panel, .left = 15, .top = 4590, .width = 8250, .height = 2250,
     .style = {.back = kBandBack}},
    {.name = "Label5", .kind = ControlKind::Label, .caption = "Web-based Link:-", .left = 2865, .top = 30,
     .parent = "Frame1", .style = kBandHeadingStyle},
    {.name = "Label8", .kind = ControlKind::LinkLabel, .left = 795, .top = 435, .width = 6795, .height = 480,
     .parent = "Frame1", .style = kLinkStyle},
    {.name = "Label7", .kind = ControlKind::Label, .caption = "ANDROID Version:-", .left = 2745, .top = 1050,
     .parent = "Frame1", .style = kBandHeadingStyle},
    {.name = "Label10", .kind = ControlKind::LinkLabel, .caption = "Download \" KORVALE \" from Google Play Store",
     .left = 750, .top = 1470, .width = 6855, .height = 735, .parent = "Frame1", .style = kLinkStyle},
    {.name = "lblRes", .kind = ControlKind::Label, .style = {.hidden = true}},
    {.name = "cmb1", .kind = ControlKind::DropDownList, .width = 1200, .height = 315, .style = {.hidden = true}},
    {.name = "cmdSync", .kind = ControlKind::PlainButton, .caption = "Synch", .width = 900, .height = 375,
     .style = {.hidden = true}},
};
// clang-format on

const QString kUpdaterFile = QStringLiteral("rv1.exe");
// Looked for in the program folder under this name; liveSupport() turns to a download when it is
// absent.
const QString kSupportFile = QStringLiteral("alpemix.exe");

// A widget hands out its font read-only, so a copy is changed and set back. Family, size and
// weight from the control's style are kept, which is why this runs after the controls are built.
void underline(QWidget* w)
{
    QFont font = w->font();
    font.setUnderline(true);
    w->setFont(font);
}

} // namespace

// Builds the form and connects its controls. Database, clock and process work is left to load(),
// which can fail and has a way to say so.
frmLogin::frmLogin(const Services& services, Navigator& navigator, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool), m_services(services),
      m_navigator(navigator), m_clock(new ClockSync(services, this, true))
{
    // A tool window keeps the login off the taskbar; it still ends the program
    // when it is the last window to close.
    setAttribute(Qt::WA_QuitOnClose, true);
    // The layout registry knows forms by name, so the name is set before the load.
    m_controls = openForm(
        this, {.name = forms::kLogin, .title = QStringLiteral("Login"), .width = 8250, .height = 6825},
        kControls, services.makePagePane);

    for (const char* name : {"imgBackground", "imgEmblem"})
        m_controls.get<QLabel>(QString::fromLatin1(name))->setFrameShape(QFrame::NoFrame);
    auto* background = m_controls.get<QLabel>(QStringLiteral("imgBackground"));
    // The picture is made to the label's size, so openForm must have laid out the control before
    // this. paintEvent draws the same pixmap again from the label.
    background->setPixmap(loginBackground(background->size()));
    auto* emblem = m_controls.get<QLabel>(QStringLiteral("imgEmblem"));
    emblem->setPixmap(policeEmblem(emblem->size()));

    auto* web = m_controls.get<QLabel>(QStringLiteral("Label8"));
    web->setText(webFormAddress().chopped(1)); // shown without its trailing "/"
    underline(web);
    underline(m_controls.widget(QStringLiteral("Label10")));

    auto* name = m_controls.get<QLineEdit>(QStringLiteral("Text1"));
    auto* account = m_controls.get<QLineEdit>(QStringLiteral("txtUserName"));
    auto* password = m_controls.get<QLineEdit>(QStringLiteral("txtPassword"));
    // Enter moves the focus on from the name to the account to the password, and from there it
    // logs in.
    connect(name, &QLineEdit::returnPressed, account, [account] { account->setFocus(); });
    connect(account, &QLineEdit::returnPressed, password, [password] { password->setFocus(); });
    // The focus goes to the button before login() runs. A refusal can then put it back in the name
    // or account box, which the opposite order would undo.
    connect(password, &QLineEdit::returnPressed, this, [this] {
        m_controls.widget(QStringLiteral("cmdOK"))->setFocus();
        login();
    });

    m_controls.onClick(QStringLiteral("cmdOK"), this, [this] { login(); });
    m_controls.onClick(QStringLiteral("cmdcancel"), this, [this] { exitSystem(); });
    m_controls.onClick(QStringLiteral("lvButtons_H2"), this, [this] { manualUpdate(); });
    m_controls.onClick(QStringLiteral("lvButtons_H3"), this, [this] { liveSupport(); });
    // The hidden button starts the same clock query that load() starts on its own.
    m_controls.onClick(QStringLiteral("cmdSync"), this, [this] { m_clock->start(); });
    // Opens the full address, including the final "/" that the label leaves out.
    m_controls.onClick(QStringLiteral("Label8"), this,
                       [this] { m_services.shell->openUrl(webFormAddress()); });
    m_controls.onClick(QStringLiteral("Label10"), this,
                       [this] { m_services.shell->openUrl(m_services.settings->AppStoreUrl()); });
    // Each call links one pair, and the second control of a pair is the first of the next, which
    // gives the order name, account, password, Login.
    setTabOrder(name, account);
    setTabOrder(account, password);
    setTabOrder(password, m_controls.widget(QStringLiteral("cmdOK")));
}

frmLogin::~frmLogin()
{
    // Balances the registration that load() makes as its first step. It therefore also covers a
    // form that open() deletes because load() returned false.
    UnregisterFormLayout(this);
}

// Returns nullptr when load() refused; the form is then already deleted and was never shown.
QWidget* frmLogin::open(Navigator& navigator)
{
    auto* form = new frmLogin(navigator.services(), navigator);
    if (!form->load()) {
        delete form;
        return nullptr;
    }
    // Centres on the area that task bars leave free. With 1920 by 1040 pixels available and a form
    // of 550 by 455, the centres are (959, 519) and (274, 227), so the form moves to (685, 292).
    // Without a screen it stays where it is.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        form->move(screen->availableGeometry().center() - form->rect().center());
    form->show();
    form->activateWindow();
    // Set after the window is shown and activated, so that typing goes straight to the name box.
    form->m_controls.widget(QStringLiteral("Text1"))->setFocus();
    return form;
}

// Gives width and height as text, such as "1920x1080", or an empty string without a screen. Qt
// reports the size in device-independent pixels, so display scaling counts: 1600 by 1200 at 200 %
// reads "800x600".
QString frmLogin::GetRes()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QSize pixels = screen->size();
    return QStringLiteral("%1x%2").arg(pixels.width()).arg(pixels.height());
}

QString frmLogin::resolutionRefusal()
{
    return QStringLiteral("          Your Screen Resolution is 800x600.\r\n"
                          "It should be at leat 1024x768. Please change it\r\n"
                          "                          and try again.");
}

// Prepares the form before it is shown. It returns false solely for the refused screen size; an
// unanswered clock query or a failed hotel query does not stop the login.
bool frmLogin::load()
{
    RegisterFormLayout(this);

    auto* banner = m_controls.get<QLabel>(QStringLiteral("Lht"));
    // Removes the design caption "Hotel Name". If the query below finds nothing, the banner stays
    // blank and login() does not take the caption for a hotel's name.
    banner->clear();
    auto* version = m_controls.get<QLabel>(QStringLiteral("Label4"));
    version->setText(QStringLiteral("Version : ") + programVersionText());
    // The label is defined without a width, so it is resized to fit the text it has just been
    // given.
    version->adjustSize();

    auto* hosts = m_controls.get<QComboBox>(QStringLiteral("cmb1"));
    hosts->clear();
    hosts->addItem(m_services.settings->TimeServerHost());
    hosts->setCurrentIndex(0);

    // Comes before the clock query and the database access, so programs of this name are told to
    // end before the login does its own work.
    m_services.shell->endProcessesNamed(QStringLiteral("varweb.dll"));

    // The answer is handled whenever it arrives; the load goes on at once.
    m_clock->start();

    auto* resolution = m_controls.get<QLabel>(QStringLiteral("lblRes"));
    resolution->setText(GetRes());
    // The comparison is with this one text. The empty string that GetRes returns without a screen
    // passes.
    if (resolution->text() == QLatin1String("800x600")) {
        m_services.dialogs->message(resolutionRefusal());
        // Asks for the end of the program and then returns false, upon which open() deletes the
        // form instead of showing it.
        m_navigator.endProgram();
        return false;
    }

    const data::SqlRows hotels =
        data::runSql(data::DatabaseId::Lodge, QStringLiteral("select * from hotelname"));
    // The first row supplies the banner. A failed query and an empty table are treated alike: the
    // banner stays blank and the load still succeeds.
    if (hotels.ok && !hotels.isEmpty())
        banner->setText(hotels.value(0, QStringLiteral("name_of_hotels")).toString());
    return true;
}

void frmLogin::paintEvent(QPaintEvent*)
{
    // The pictures and the banner start one pixel in from the left edge; the
    // form's own face continues them, so that no seam shows there.
    QPainter painter(this);
    // The order matters: the band colour covers the whole face, the picture goes over it, and the
    // banner strip comes last because the picture reaches to 4410 twips while the banner begins at
    // 4230. The child controls are painted on top afterwards.
    painter.fillRect(rect(), oleColour(kBandBack));
    painter.drawPixmap(0, 0, m_controls.get<QLabel>(QStringLiteral("imgBackground"))->pixmap());
    // Taken from the label at each paint, so the strip stays level with the banner when the
    // controls have been moved.
    const QRect banner = m_controls.widget(QStringLiteral("Lht"))->geometry();
    painter.fillRect(QRect(0, banner.top(), width(), banner.height()), oleColour(kBannerBack));
}

void frmLogin::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    CenterFormControls(this);
}

// Runs the checks from the simplest to the database query, each with its own message and return,
// so the session and the menu are not touched until the last one has passed. It is reached from
// the Login button, from Enter in the password box and from exitSystem().
void frmLogin::login()
{
    // The reply-table lookups keep their scratch files there.
    makePrivateFolder(m_services.folder->temp());

    auto* name = m_controls.get<QLineEdit>(QStringLiteral("Text1"));
    auto* account = m_controls.get<QLineEdit>(QStringLiteral("txtUserName"));
    auto* password = m_controls.get<QLineEdit>(QStringLiteral("txtPassword"));
    auto* banner = m_controls.get<QLabel>(QStringLiteral("Lht"));

    // The texts are tested as typed, without trimming, so a single space counts as filled in.
    if (name->text().isEmpty() || account->text().isEmpty() || password->text().isEmpty()) {
        m_services.dialogs->message(enterDataText());
        return;
    }

    // The name is put in capitals before it is checked and stays so, which makes the checked text
    // the same one the session receives below.
    name->setText(name->text().toUpper());
    // The banner is changed likewise, so that the name check gets both texts in capitals.
    banner->setText(banner->text().toUpper());

    if (operatorNameRefused(name->text(), banner->text())) {
        m_services.dialogs->message(ownNameText());
        // The refused name is removed and the cursor put in its box; account and password remain
        // for the next try.
        name->clear();
        name->setFocus();
        return;
    }

    // The same message covers an unknown account, a wrong password and a failed query, since
    // accountMatches returns false for each of them.
    if (!accountMatches(account->text(), password->text())) {
        m_services.dialogs->message(invalidPasswordText(), QStringLiteral("Login"));
        account->setFocus();
        return;
    }

    // Stored before the menu is built, so the operator's name is already in the session while the
    // menu loads.
    session().OperatorName = name->text();
    // A main menu that closes itself while loading (no portal host) leaves no
    // window open once the login has closed, so the run ends.
    QWidget* menu = m_navigator.show(forms::kMainMenu);
    // The menu is opened before the login closes. This window counts towards quitting on the last
    // close, so closing it first could end the program with no menu up yet.
    close();
    if (!menu)
        m_navigator.endProgram();
}

// Reads the user table and compares in code rather than in the SQL text, so what the operator
// typed never becomes part of a statement.
bool frmLogin::accountMatches(const QString& account, const QString& password) const
{
    const data::SqlRows users = data::runSql(data::DatabaseId::Lodge, QStringLiteral("Select * from Users"));
    // A failed query admits nobody.
    if (!users.ok)
        return false;
    // The typed account is put in capitals and the stored one is compared as it stands: "desk1"
    // finds a row "DESK1" but not "Desk1". The password is passed on exactly as typed.
    const QString wanted = account.toUpper();
    // One key serves the whole table, so it is read once before the loop.
    const quint8 key = m_services.settings->ScrambleKey();
    bool matched = false;
    // Every row is read; any row with this account name and password admits.
    for (int row = 0; row < users.size(); ++row) {
        if (users.value(row, QStringLiteral("username")).toString() != wanted)
            continue;
        // A match does not end the loop, and a later row that fails does not take it back. With
        // two rows of the same account name, either password is accepted.
        if (passwordMatches(users.value(row, QStringLiteral("Password")), password, key))
            matched = true;
    }
    return matched;
}

void frmLogin::exitSystem()
{
    if (!m_services.dialogs->question(exitQuestion())) {
        login();
        return;
    }
    close();
    m_navigator.endProgram();
}

// Asks first, then starts the updater from the program folder. This form stays open and does not
// wait for the started program.
void frmLogin::manualUpdate()
{
    if (!m_services.dialogs->question(updateQuestion()))
        return;
    const QString updater = m_services.folder->file(kUpdaterFile);
    // The program is started if the file is there; otherwise the method ends without a message.
    if (QFileInfo::exists(updater))
        m_services.shell->startProgram(updater, {QStringLiteral("0")});
}

// Prefers the support program in the program folder. If that is absent, the browser is sent to a
// download address built from the payment server's host, so the operator can fetch it.
void frmLogin::liveSupport()
{
    if (!m_services.dialogs->question(supportQuestion(), QStringLiteral("Live Support")))
        return;
    const QString support = m_services.folder->file(kSupportFile);
    if (QFileInfo::exists(support))
        m_services.shell->startProgram(support, {});
    else
        m_services.shell->openUrl(
            pageUrl(m_services.settings->PaymentServerHost(), QStringLiteral("/updates/alpemix.exe")));
}

// The path has to keep its final "/", because the constructor cuts one character from the end for
// display. Without the slash, the label would lose a letter of the address.
QString frmLogin::webFormAddress() const
{
    return securePageUrl(m_services.settings->VendorWebHost(), QStringLiteral("/quelt/"));
}

} // namespace stayvex

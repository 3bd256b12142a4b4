#include "forms/menu/MainForm.h"

#include "core/PageUrl.h"
#include "core/ProgramVersion.h"
#include "core/SessionState.h"
#include "data/Databases.h"
#include "data/PortalHosts.h"
#include "data/Sql.h"
#include "forms/menu/ClockSync.h"
#include "forms/menu/HotelRestore.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramSettings.h"
#include "platform/Services.h"
#include "platform/Shell.h"
#include "ui/Dravin.h"
#include "ui/FormLayouts.h"
#include "ui/FormNames.h"
#include "ui/FormOpening.h"
#include "ui/FormWindows.h"
#include "ui/Navigator.h"
#include "ui/Twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTreeWidget>

namespace stayvex {

namespace {

using ole::kBlack;
using ole::kCyan;
using ole::kMaroon;
using ole::kPurple;
using ole::kRed;
using ole::kWhite;
using ole::kYellow;
using K = ControlKind;

constexpr quint32 kTopBar = 0x00E88409;
constexpr quint32 kRestoreBack = 0x00000040;

constexpr ControlStyle kMenuButton{.fore = kYellow, .hoverFore = kWhite, .hoverBack = kRed, .bold = true};
constexpr ControlStyle kLargeButton{
    .fore = kCyan, .back = kBlack, .hoverFore = kWhite, .hoverBack = kRed, .pointSize = 12, .bold = true};

const char* const kHotelColumns =
    "ID|Hotel Code|Hotel Name|Address|Phone No|Mobile No|Email|PS|Owner |no|same|ind|"
    "fr|ind|vertab|Lic No.|Issue Date|Valid Till";
// Twips; 0 hides the column.
constexpr int kHotelColumnWidths[] = {0, 1500, 3000, 3000, 2000, 2000, 0,    2000, 1650,
                                      0, 0,    211,  211,  211,  240,  1440, 1440, 1440};

// clang-format off
const ControlDef kControls[] = {
    {.name = "Frame1", .kind = K::Panel, .left = 165, .top = 120, .width = 11490, .height = 285,
     .style = {.back = kTopBar}},
    {.name = "Label3", .kind = K::Label, .caption = "Hotel", .left = 0, .top = 0, .width = 11490, .height = 285,
     .parent = "Frame1", .style = {.fore = kWhite, .bold = true, .align = Qt::AlignCenter}},
    {.name = "Label22", .kind = K::Label, .caption = "Welcome  :  ", .left = 30, .top = 585,
     .style = {.fore = kWhite, .bold = true}},
    {.name = "listview1", .kind = K::ListView, .caption = kHotelColumns, .left = -15, .top = 900, .width = 11625,
     .height = 1155, .style = {.tip = "Double Click to Select Proper Hotel"}},
    {.name = "Label5", .kind = K::Label, .caption = "Developed && Maintained by :-", .left = 75, .top = 2460,
     .style = {.fore = kBlack}},
    {.name = "Label23", .kind = K::Label, .caption = "Safe Guests, Safe City", .left = 3465, .top = 2805,
     .width = 5925, .height = 435, .style = {.fore = kBlack, .pointSize = 18, .bold = true,
                                             .align = Qt::AlignCenter}},
    {.name = "lvButtons_H10", .kind = K::Button, .caption = "Click to Pay Server usage charges ONLINE",
     .left = 930, .top = 3900, .width = 9615, .height = 465,
     .style = {.fore = kYellow, .back = kPurple, .hoverFore = kWhite, .hoverBack = kRed, .bold = true}},
    {.name = "cmdver", .kind = K::Button, .caption = "Live Support", .left = 945, .top = 4455, .width = 2490,
     .height = 465, .style = kMenuButton},
    {.name = "lvButtons_H12", .kind = K::Button, .caption = "Detailed Reports", .left = 3495, .top = 4470,
     .width = 2490, .height = 465, .style = kMenuButton},
    {.name = "lvButtons_H6", .kind = K::Button, .caption = "Indian Nationals Data", .left = 6480, .top = 4530,
     .width = 4050, .height = 945, .style = kLargeButton},
    {.name = "lvButtons_H1", .kind = K::Button, .caption = "User Management", .left = 945, .top = 4980,
     .width = 2490, .height = 465, .style = kMenuButton},
    {.name = "lvButtons_H3", .kind = K::Button, .caption = "Off-Line Data", .left = 3495, .top = 4980,
     .width = 2490, .height = 465, .style = kMenuButton},
    {.name = "lvButtons_H17", .kind = K::Button, .caption = "Payment Details", .left = 945, .top = 5505,
     .width = 2490, .height = 465, .style = kMenuButton},
    {.name = "lvButtons_H2", .kind = K::Button, .caption = "Backup Restore", .left = 3495, .top = 5505,
     .width = 2490, .height = 465, .style = kMenuButton},
    {.name = "btn7", .kind = K::Button, .caption = "Foreign Nationals Data", .left = 6480, .top = 5505,
     .width = 4050, .height = 885, .style = kLargeButton},
    {.name = "lvButtons_H4", .kind = K::Button, .caption = "Exit System", .left = 930, .top = 6030,
     .width = 5055, .height = 465,
     .style = {.fore = kYellow, .back = kMaroon, .hoverFore = kWhite, .hoverBack = kRed, .bold = true}},
    {.name = "Label1", .kind = K::Label, .caption = "Centralized OnLine quelt submission system", .left = 3450,
     .top = 6705, .style = {.fore = kWhite, .pointSize = 11, .bold = true}},
    {.name = "cv", .kind = K::Button, .caption = "Ver. ", .left = 75, .top = 7065, .width = 1230, .height = 405,
     .style = {.fore = kWhite, .back = kRed, .hoverFore = kWhite, .hoverBack = kRed, .bold = true}},
    {.name = "lblHelp", .kind = K::Label,
     .caption = "Help line: 10 AM to 6 PM, Monday to Saturday. Contact your police station for support.",
     .left = 1830, .top = 7140, .style = {.fore = kWhite}},

    // Hidden: the clock query's host and the register's date.
    {.name = "Frame2", .kind = K::Frame, .caption = "Time", .left = 0, .top = 0, .width = 1500, .height = 900,
     .style = {.hidden = true}},
    {.name = "cmb1", .kind = K::ComboBox, .left = 60, .top = 240, .width = 1300, .height = 315,
     .parent = "Frame2"},
    {.name = "cmdSync", .kind = K::PlainButton, .caption = "Synch", .left = 60, .top = 570, .width = 900,
     .height = 285, .parent = "Frame2"},
    {.name = "DT1", .kind = K::DatePicker, .left = 0, .top = 0, .width = 1500, .height = 315,
     .style = {.hidden = true}},

    // The first-run restore, over the buttons.
    {.name = "Fr3", .kind = K::Frame, .caption = "Restore Registration", .left = 0, .top = 3750, .width = 11700,
     .height = 3795, .style = {.fore = kWhite, .back = kRestoreBack}},
    {.name = "Label21", .kind = K::Label, .caption = "Hotel Code", .left = 2835, .top = 765, .parent = "Fr3",
     .style = {.fore = kWhite}},
    {.name = "cText(8)", .kind = K::TextBox, .left = 3855, .top = 720, .width = 930, .height = 360,
     .parent = "Fr3", .labelledBy = "Label21", .style = {.align = Qt::AlignCenter, .maxLength = 6}},
    {.name = "cmdRS", .kind = K::Button, .caption = "Restore from Server", .left = 4605, .top = 1290,
     .width = 2445, .height = 570, .parent = "Fr3", .style = kMenuButton},
    {.name = "cmdUP", .kind = K::Button, .caption = "Update", .left = 4545, .top = 1965, .width = 2445,
     .height = 870, .parent = "Fr3", .style = {.fore = kYellow, .hoverFore = kWhite, .hoverBack = kRed,
                                               .pointSize = 12, .bold = true, .hidden = true}},
    {.name = "lvButtons_H11", .kind = K::Button, .caption = "Close", .left = 5130, .top = 2925, .width = 1185,
     .height = 465, .parent = "Fr3", .style = kMenuButton},
    {.name = "Command1", .kind = K::PlainButton, .caption = "X", .left = 11400, .top = 30, .width = 300,
     .height = 330, .parent = "Fr3", .style = {.fore = kWhite, .back = kRed, .bold = true, .tip = "Close"}},
};
// clang-format on

constexpr int kDesignWidth = 11715;
constexpr int kDesignHeight = 7575;

// The saved colours of the background: dark blue to light blue.
const QVariantMap kBackgroundColours{{QStringLiteral("colourtop"), 4194304},
                                     {QStringLiteral("colourbottom"), 16761024}};

const QString kNoHotel = QStringLiteral("Hotel");

QString character(const QString& text, qsizetype at)
{
    return at >= 0 && at < text.size() ? QString(text.at(at)) : QString();
}

} // namespace

QString MainForm::versionCaption(const QString& version)
{
    QStringList numbers;
    for (const QString& part : version.split(QLatin1Char('.')))
        numbers << QString::number(part.toInt());
    return QStringLiteral("Ver. ") + numbers.join(QLatin1Char('.'));
}

MainForm::MainForm(const Services& services, Navigator& navigator, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_services(services), m_navigator(navigator)
{
    // The background lies beneath every control.
    m_background = new Dravin(this);
    m_controls = openForm(this,
                          {.name = forms::kMainMenu,
                           .title = QStringLiteral("Stayvex"),
                           .width = kDesignWidth,
                           .height = kDesignHeight,
                           .fixedSize = false},
                          kControls);
    m_background->load(kBackgroundColours);

    QTreeWidget* list = hotelList();
    for (int column = 0; column < list->columnCount(); ++column) {
        const int width = kHotelColumnWidths[column];
        if (width == 0)
            list->setColumnHidden(column, true);
        else
            list->header()->resizeSection(column, twipsToPixels(width));
    }
    list->installEventFilter(this);
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { selectCurrentHotel(); });

    for (const char* gesture : {"Label3", "Label23", "Label5"})
        m_controls.widget(QString::fromLatin1(gesture))->installEventFilter(this);
    // The version badge is a button without an action; it takes no focus.
    m_controls.widget(QStringLiteral("cv"))->setFocusPolicy(Qt::NoFocus);

    m_clockSync = new ClockSync(m_services, this, false);
    m_restore = new HotelRestore(m_services, m_navigator,
                                 {m_controls.widget(QStringLiteral("Fr3")),
                                  m_controls.get<QLineEdit>(QStringLiteral("cText(8)")),
                                  m_controls.widget(QStringLiteral("cmdUP")), list},
                                 this);

    m_controls.onClick(QStringLiteral("lvButtons_H6"), this, [this] { openGuestRegister(); });
    m_controls.onClick(QStringLiteral("lvButtons_H3"), this, [this] { openOfflineData(); });
    m_controls.onClick(QStringLiteral("lvButtons_H12"), this, [this] { openBesideMenu(forms::kReports); });
    m_controls.onClick(QStringLiteral("lvButtons_H17"), this, [this] { openBesideMenu(forms::kPayment); });
    m_controls.onClick(QStringLiteral("lvButtons_H2"), this, [this] { openBesideMenu(forms::kBackup); });
    m_controls.onClick(QStringLiteral("lvButtons_H1"), this, [this] { m_navigator.show(forms::kUserAdmin); });
    m_controls.onClick(QStringLiteral("btn7"), this, [this] { openForeignersPortal(); });
    m_controls.onClick(QStringLiteral("cmdver"), this, [this] { liveSupport(); });
    m_controls.onClick(QStringLiteral("lvButtons_H10"), this, [this] { openPaymentPage(); });
    m_controls.onClick(QStringLiteral("lvButtons_H4"), this, [this] { exitSystem(); });
    m_controls.onClick(QStringLiteral("cmdSync"), this, [this] { m_clockSync->start(); });
    m_controls.onClick(QStringLiteral("cmdRS"), this, [this] { m_restore->restoreFromServer(); });
    m_controls.onClick(QStringLiteral("cmdUP"), this, [this] { m_restore->update(); });
    for (const char* hide : {"lvButtons_H11", "Command1"})
        m_controls.onClick(QString::fromLatin1(hide), this,
                           [this] { m_controls.widget(QStringLiteral("Fr3"))->hide(); });
}

MainForm::~MainForm() = default;

QWidget* MainForm::open(Navigator& navigator)
{
    auto* form = new MainForm(navigator.services(), navigator);
    if (!form->load()) {
        delete form;
        return nullptr;
    }
    showFillingScreen(form);
    return form;
}

QTreeWidget* MainForm::hotelList() const
{
    return m_controls.get<QTreeWidget>(QStringLiteral("listview1"));
}

bool MainForm::isHotelSelected() const
{
    return m_controls.get<QLabel>(QStringLiteral("Label3"))->text() != kNoHotel;
}

bool MainForm::load()
{
    auto* badge = m_controls.get<QAbstractButton>(QStringLiteral("cv"));
    badge->setText(versionCaption(programVersionText()));
    m_controls.get<QDateEdit>(QStringLiteral("DT1"))->setDate(m_services.clock->today());

    auto* hostBox = m_controls.get<QComboBox>(QStringLiteral("cmb1"));
    hostBox->clear();
    hostBox->addItem(m_services.settings->TimeServerHost());
    hostBox->setCurrentIndex(0);
    m_clockSync->start();

    RegisterFormLayout(this);

    auto* welcome = m_controls.get<QLabel>(QStringLiteral("Label22"));
    welcome->setText(QStringLiteral("Welcome  :  ") + session().OperatorName);
    welcome->adjustSize();

    if (!data::readPortalHosts(session())) {
        m_services.dialogs->message(QStringLiteral("ERROR:Proper Server Not Found"));
        return false;
    }

    const data::SqlRows hotels =
        data::runSql(data::DatabaseId::Lodge, QStringLiteral("select * from hotelName"));
    if (hotels.isEmpty()) {
        m_services.dialogs->message(QStringLiteral("Please Fillup Company Details for the First time"));
        m_controls.widget(QStringLiteral("Fr3"))->show();
        return true;
    }
    fillHotelList(hotels.rows);
    QTreeWidget* list = hotelList();
    if (list->topLevelItemCount() == 1) {
        list->setCurrentItem(list->topLevelItem(0));
        selectCurrentHotel();
    }
    m_controls.widget(QStringLiteral("Fr3"))->hide();

    const data::SqlRows switches =
        data::runSql(data::DatabaseId::Svrchk, QStringLiteral("select * from verchk"));
    if (!switches.isEmpty() && switches.size() == list->topLevelItemCount())
        m_controls.widget(QStringLiteral("cmdver"))->hide();
    return true;
}

void MainForm::fillHotelList(const QList<QVariantList>& rows)
{
    QTreeWidget* list = hotelList();
    list->clear();
    for (const QVariantList& row : rows) {
        auto* item = new QTreeWidgetItem(list);
        item->setText(0, row.value(0).toString());
        item->setText(1, row.value(2).toString());
        item->setText(2, row.value(1).toString());
        for (int column = 3; column <= 8; ++column)
            item->setText(column, row.value(column).toString());
        const QString email = row.value(6).toString();
        item->setText(11, character(email, 0));
        item->setText(12, character(email, 1));
        item->setText(13, character(email, email.size() - 1));
    }
}

void MainForm::selectCurrentHotel()
{
    const QTreeWidgetItem* row = hotelList()->currentItem();
    if (!row)
        return;
    SessionState& state = session();
    state.SelectedHotelCode = row->text(1).trimmed();
    state.SelectedHotelName = row->text(2).trimmed();
    state.SelectedHotelAddress = row->text(3).trimmed();
    state.SelectedHotelPS = row->text(7).trimmed();
    m_controls.get<QLabel>(QStringLiteral("Label3"))->setText(row->text(2));
}

bool MainForm::guardHotelSelected()
{
    if (isHotelSelected())
        return true;
    m_services.dialogs->message(QStringLiteral("Select Hotel First"));
    return false;
}

void MainForm::openGuestRegister()
{
    if (hotelList()->topLevelItemCount() == 0) {
        m_services.dialogs->message(QStringLiteral("RESTORE HOTEL FIRST"));
        return;
    }
    if (!guardHotelSelected())
        return;
    // Without the installation switch the register stays shut, silently.
    if (data::runSql(data::DatabaseId::Winsyst, QStringLiteral("select * from CHKIND")).isEmpty())
        return;
    QWidget* reg = m_navigator.show(forms::kGuestRegister);
    if (!reg)
        return;
    // The register's check-in date starts two days back from the menu's today.
    if (auto* date = reg->findChild<QDateEdit*>(QStringLiteral("DC")))
        date->setDate(m_controls.get<QDateEdit>(QStringLiteral("DT1"))->date().addDays(-2));
    close();
}

void MainForm::openOfflineData()
{
    if (!guardHotelSelected())
        return;
    if (session().SelectedHotelCode.startsWith(QLatin1Char('I'))) {
        m_services.dialogs->message(QStringLiteral("NOT APPLICABLE FOR THIS HOTEL"));
        return;
    }
    if (m_navigator.show(forms::kOfflineData))
        close();
}

void MainForm::openBesideMenu(const QString& formName)
{
    if (guardHotelSelected())
        m_navigator.show(formName);
}

void MainForm::openForeignersPortal()
{
    m_services.shell->openUrl(
        securePageUrl(m_services.settings->ForeignersPortalHost(), QStringLiteral("/frro/FormC/login.jsp")));
    close();
}

void MainForm::openPaymentPage()
{
    m_services.shell->openUrl(
        securePageUrl(m_services.settings->VendorWebHost(), QStringLiteral("/payhotelzim.html")));
}

bool MainForm::programFile(const QString& name, QString* path) const
{
    *path = m_services.folder->file(name);
    return QFileInfo(*path).isFile();
}

void MainForm::liveSupport()
{
    if (!m_services.dialogs->question(QStringLiteral("Do you want Live Support from Varnex Zoviz?"),
                                      QStringLiteral("Live Support")))
        return;
    QString program;
    if (programFile(QStringLiteral("alpemix.exe"), &program))
        m_services.shell->startProgram(program, {});
    else
        m_services.shell->openUrl(
            pageUrl(m_services.settings->PaymentServerHost(), QStringLiteral("/updates/alpemix.exe")));
}

void MainForm::exitSystem()
{
    if (!m_services.dialogs->question(QStringLiteral("Are you sure you want to exit?"),
                                      QStringLiteral("Exit")))
        return;
    // Helper programs of this installation; the platform never ends this
    // process itself.
    m_services.shell->endProcessesNamed(QStringLiteral("rvb.exe"));
    m_services.shell->endProcessesNamed(QStringLiteral("Stayvex.exe"));
    QString path;
    if (programFile(QStringLiteral("rvb.exe"), &path))
        QFile::remove(path); // may still be held by the ended process; the program ends all the same
    UnregisterFormLayout(this);
    data::CloseDatabases();
    if (programFile(QStringLiteral("del.bat"), &path))
        m_services.shell->runScript(path);
    m_navigator.endProgram();
}

void MainForm::askToUpdate()
{
    if (!m_services.dialogs->question(QStringLiteral("Do you want to update the program?")))
        return;
    QString program;
    if (programFile(QStringLiteral("anew.dll"), &program))
        m_services.shell->startProgram(program, {});
}

bool MainForm::eventFilter(QObject* watched, QEvent* event)
{
    const QString name = watched->objectName();
    if (watched == hotelList() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            selectCurrentHotel();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool shiftAlone =
            (mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
            Qt::ShiftModifier;
        if (name == QStringLiteral("Label3") && mouse->button() == Qt::RightButton && shiftAlone) {
            showMinimized();
            return true;
        }
        if (name == QStringLiteral("Label23") && mouse->button() == Qt::LeftButton && shiftAlone) {
            // A quiet way out: no clean-up beyond the layout record.
            UnregisterFormLayout(this);
            close();
            m_navigator.endProgram();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick && name == QStringLiteral("Label5")) {
        askToUpdate();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MainForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    CenterFormControls(this);
}

void MainForm::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (!event->isAccepted() || m_navigator.programEnded())
        return;
    // The program ends with the menu unless another of its windows is open
    // (the register or the off-line form that took the menu's place).
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool otherOpen = std::any_of(windows.cbegin(), windows.cend(), [this](const QWidget* w) {
        return w != this && w->isVisible() && w->isWindow() && w->windowType() != Qt::ToolTip &&
               w->windowType() != Qt::Popup;
    });
    if (!otherOpen)
        m_navigator.endProgram();
}

} // namespace stayvex

/*
 * Searches the portal for a hotel's visitors by date, name or card number, lists them, and opens
 * or prints what was found. A search button builds the SQL and passes it to runSearch, which sets
 * the result columns, lets ProcessLookupRequest6i fill the list, then marks and counts the rows.
 * The list itself is the store: the double click and the printout read their data back from its
 * cells by column position. m_searchedHotel and Text2 remember which search filled it. The form
 * has to pass load() before it is shown, and it may be closed while a request is waiting.
 */
#include "forms/reports/frmrepo.h"

#include "core/ListedStays.h"
#include "core/PageUrl.h"
#include "core/PortalRequests.h"
#include "core/SessionState.h"
#include "data/PortalHosts.h"
#include "data/Sql.h"
#include "forms/reports/VisitorReportPrint.h"
#include "net/Lookup.h"
#include "net/PortalTransport.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/PagePane.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramSettings.h"
#include "platform/Services.h"
#include "ui/FormNames.h"
#include "ui/FormWindows.h"
#include "ui/IncompleteRows.h"
#include "ui/LookupTargets.h"
#include "ui/Navigator.h"
#include "ui/ScreenScaling.h"
#include "ui/Twips.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTreeWidget>

#include <array>

namespace stayvex {

namespace {

using K = ControlKind;
using ole::kWhite;
using ole::kYellow;

// Colour values of this kind hold blue in the highest of the three bytes, then green, then red:
// 0x80 of blue alone. Read as RGB it would be a dark red.
constexpr quint32 kNavy = 0x00800000;
constexpr ControlStyle kCaption{.fore = kWhite, .bold = true};
// For boxes that show results: the user can't type into them, but the code still sets their text.
constexpr ControlStyle kLocked{.align = Qt::AlignCenter, .readOnly = true};

// clang-format off
const ControlDef kControls[] = {
    // The frames of the top band and of the button block, under everything.
    {.name = "Shape3", .kind = K::Panel, .left = 0, .top = 0, .width = 15405, .height = 2880},
    {.name = "Shape2", .kind = K::Panel, .left = 120, .top = 1500, .width = 5400, .height = 1185},

    {.name = "Label4", .kind = K::Label, .caption = "Hotel Code", .left = 240, .top = 300, .style = kCaption},
    {.name = "text1", .kind = K::DropDownList, .left = 1500, .top = 240, .width = 1700, .height = 345,
     .labelledBy = "Label4"},
    {.name = "Label1", .kind = K::Label, .caption = "Select Date", .left = 240, .top = 720,
     .style = {.fore = kYellow, .bold = true, .align = {}}},
    {.name = "Label2", .kind = K::Label, .caption = "From", .left = 240, .top = 1080, .style = kCaption},
    {.name = "Dt1", .kind = K::DatePicker, .caption = "dd/MMM/yyyy", .left = 1500, .top = 1020, .width = 1700,
     .height = 345, .labelledBy = "Label2"},
    {.name = "Label3", .kind = K::Label, .caption = "To", .left = 3360, .top = 1080, .style = kCaption},
    {.name = "Dt2", .kind = K::DatePicker, .caption = "dd/MMM/yyyy", .left = 3720, .top = 1020, .width = 1700,
     .height = 345, .labelledBy = "Label3"},

    {.name = "Command1", .kind = K::Button, .caption = "Visitors Checked In", .left = 240, .top = 1620,
     .width = 2500, .height = 465, .style = {.bold = true}},
    {.name = "Command2", .kind = K::Button, .caption = "Visitors Checked Out", .left = 2880, .top = 1620,
     .width = 2500, .height = 465, .style = {.bold = true}},
    {.name = "lvButtons_H1", .kind = K::Button, .caption = "Print Preview", .left = 240, .top = 2160,
     .width = 2500, .height = 465, .style = {.bold = true}},
    {.name = "Command3", .kind = K::Button, .caption = "Close", .left = 2880, .top = 2160, .width = 2500,
     .height = 465, .style = {.bold = true}},

    {.name = "Frame1", .kind = K::Frame, .caption = "Search By", .left = 5760, .top = 120, .width = 4200,
     .height = 2610, .style = {.fore = kWhite, .bold = true}},
    {.name = "Ona", .kind = K::OptionButton, .caption = "Name", .left = 360, .top = 360, .width = 1300,
     .height = 300, .parent = "Frame1", .style = {.fore = kWhite}},
    {.name = "Oi", .kind = K::OptionButton, .caption = "ID No.", .left = 2100, .top = 360, .width = 1500,
     .height = 300, .parent = "Frame1", .style = {.fore = kWhite}},
    {.name = "Ln", .kind = K::Label, .caption = "Enter Name", .left = 240, .top = 840, .width = 3700,
     .height = 285, .parent = "Frame1", .style = {.fore = kYellow, .align = Qt::AlignCenter}},
    {.name = "Tnam", .kind = K::TextBox, .left = 240, .top = 1170, .width = 3700, .height = 345, .parent = "Frame1",
     .labelledBy = "Ln", .style = {.align = Qt::AlignCenter}},
    {.name = "lvButtons_H2", .kind = K::Button, .caption = "Search", .left = 1200, .top = 1740, .width = 1800,
     .height = 465, .parent = "Frame1", .style = {.bold = true}},

    {.name = "Ck1", .kind = K::CheckBox, .caption = "Search From Backup Server", .left = 10200, .top = 180,
     .width = 4900, .height = 300, .style = {.fore = kYellow, .bold = true}},
    {.name = "Label5", .kind = K::Label,
     .caption = "Check OR Uncheck above Option to Toggle between Main Server && Backup Server", .left = 10200,
     .top = 500, .width = 5000, .height = 480, .style = {.fore = kWhite}},
    {.name = "Text2", .kind = K::TextBox, .left = 10200, .top = 1080, .width = 5000, .height = 345,
     .style = kLocked},
    {.name = "Label6", .kind = K::Label, .caption = "Total Found", .left = 10200, .top = 1620, .style = kCaption},
    {.name = "Text3", .kind = K::TextBox, .left = 11600, .top = 1560, .width = 1400, .height = 345,
     .labelledBy = "Label6", .style = kLocked},
    {.name = "lvButtons_H5", .kind = K::Button, .caption = "Refresh Menu", .left = 12960, .top = 2340,
     .width = 2200, .height = 465, .style = {.bold = true}},

    {.name = "Label7", .kind = K::Label, .caption = "Double Click a name on the List To Get Printable Report",
     .left = 240, .top = 2700, .style = {.fore = kYellow, .bold = true}},
    {.name = "ListView2", .kind = K::ListView, .caption = "ID", .left = 15, .top = 2955, .width = 8970,
     .height = 8430, .labelledBy = "Label7"},
    {.name = "Wb2", .kind = K::BrowserPane, .left = 9000, .top = 2970, .width = 6360, .height = 8400},

    {.name = "Tp", .kind = K::TextBox, .left = 0, .top = 0, .width = 900, .height = 285, .style = {.hidden = true}},
};
// clang-format on

constexpr int kDesignWidth = 15405;
// Design size in twips. The lowest controls end just inside it: ListView2 at 2955 + 8430 = 11385
// and Wb2 at 2970 + 8400 = 11370.
constexpr int kDesignHeight = 11400;

// The list's two sets of columns: before the first search, and for the rows
// of the report page. A width of 0 stands for a column one twip wide, there
// but not seen.
struct Column
{
    const char* heading;
    double widthShare; // of the list's width
};
using Columns = std::array<Column, 12>;
// Here "Room No." is column 8, not 7, so the result column numbers below don't fit this layout. It
// is replaced before the first request can bring rows.
constexpr Columns kLoadColumns{{{"ID", 0},
                                {"Passport No.", 0.1},
                                {"Name", 0.2},
                                {"Date of Arrival in Hotel", 0.1},
                                {"Time of Arrival in Hotel", 0.1},
                                {"Arrived from", 0.1},
                                {"Puppose of Visit", 0.1},
                                {"Duration", 0.1},
                                {"Room No.", 0.1},
                                {"Visa No.", 0.1},
                                {"Departure Date", 0.1},
                                {"Departure Time", 0.1}}};
// The order is a contract: the column constants below and the printout's own column numbers count
// on it. The visible shares add up to 1.1 (0.2 for the name and nine times 0.1), so the columns
// together are a little wider than the list.
constexpr Columns kResultColumns{{{"ID", 0},
                                  {"Name", 0.2},
                                  {"Phone No.", 0.1},
                                  {"Type of ID Card", 0.1},
                                  {"ID Card No.", 0.1},
                                  {"Date of Arrival in Hotel", 0.1},
                                  {"Time of Arrival in Hotel", 0.1},
                                  {"Room No.", 0.1},
                                  {"Accompanied by", 0.1},
                                  {"Departure Date", 0.1},
                                  {"Departure Time", 0.1},
                                  {"HCode", 0}}};

// Result columns the form reads.
constexpr int kIdColumn = 0;
constexpr int kIdCardColumn = 4;
constexpr int kRoomColumn = 7;
// Also the end of the range that checklist2 marks; it has to move with the last entry of
// kResultColumns.
constexpr int kLastColumn = 11;

const QString kTryAgain = QStringLiteral("Please Try Again....");

// Decides whether a record is complete. Spaces alone count as no room, the same test the printout
// applies, so a row marked as incomplete is also one that isn't printed.
bool hasRoom(const QTreeWidgetItem* row)
{
    return !row->text(kRoomColumn).trimmed().isEmpty();
}

} // namespace

// Only builds and connects the controls. Whatever can fail, such as reading the hotels or the
// hosts, is left to load(), which can report it through its result.
frmrepo::frmrepo(Navigator& navigator, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_navigator(navigator),
      m_services(navigator.services())
{
    setObjectName(forms::kReports);
    setWindowTitle(QStringLiteral("Visitors Report"));
    setFormBackground(this, kNavy);
    QFont base(QStringLiteral("Arial"));
    base.setPointSizeF(8);
    setFont(base);
    resize(twipsToPixels(kDesignWidth), twipsToPixels(kDesignHeight));

    // Every lookup by name further down needs this table built first. The page pane factory is
    // handed in for the BrowserPane entry, Wb2.
    m_controls = buildControls(this, kControls, m_services.makePagePane);
    for (const char* shape : {"Shape2", "Shape3"})
        drawAsRectangle(m_controls.get<QFrame>(QString::fromLatin1(shape)), kWhite);
    m_controls.get<QLabel>(QStringLiteral("Label5"))->setWordWrap(true);
    // A search column is thus chosen from the start, and it agrees with the "Enter Name" caption
    // that Ln has in the table.
    m_controls.get<QAbstractButton>(QStringLiteral("Ona"))->setChecked(true);
    // White captions on the navy form; the marks in the white boxes stay dark.
    for (const char* choice : {"Ona", "Oi", "Ck1"}) {
        QWidget* w = m_controls.widget(QString::fromLatin1(choice));
        QPalette marks = w->palette();
        marks.setColor(QPalette::Text, Qt::black);
        w->setPalette(marks);
    }
    // The pickers show 05/Mar/2024 whatever the desktop's language.
    for (const char* picker : {"Dt1", "Dt2"})
        m_controls.get<QDateEdit>(QString::fromLatin1(picker))->setLocale(QLocale::c());

    m_controls.onClick(QStringLiteral("Command1"), this, [this] { Command1_Click(); });
    m_controls.onClick(QStringLiteral("Command2"), this, [this] { Command2_Click(); });
    m_controls.onClick(QStringLiteral("lvButtons_H2"), this, [this] { lvButtons_H2_Click(); });
    m_controls.onClick(QStringLiteral("lvButtons_H1"), this, [this] { lvButtons_H1_Click(); });
    m_controls.onClick(QStringLiteral("lvButtons_H5"), this, [this] { lvButtons_H5_Click(); });
    m_controls.onClick(QStringLiteral("Command3"), this, [this] { close(); });
    // Switching the choice changes only the prompt; what was typed in Tnam stays and is searched
    // in the other column.
    m_controls.onClick(QStringLiteral("Oi"), this, [this] {
        setText(QStringLiteral("Ln"), QStringLiteral("Enter ID Card / Passport No."));
    });
    m_controls.onClick(QStringLiteral("Ona"), this,
                       [this] { setText(QStringLiteral("Ln"), QStringLiteral("Enter Name")); });
    m_controls.onDoubleClick(QStringLiteral("ListView2"), this, [this] { ListView2_DblClick(); });
}

frmrepo::~frmrepo() = default;

// Returns null when load() fails. The form was never shown by then, so it is deleted at once, and
// load() has already told the user why.
QWidget* frmrepo::open(Navigator& navigator)
{
    auto* form = new frmrepo(navigator);
    if (!form->load()) {
        delete form;
        return nullptr;
    }
    showFillingScreen(form);
    return form;
}

QTreeWidget* frmrepo::ListView2() const
{
    return m_controls.get<QTreeWidget>(QStringLiteral("ListView2"));
}

PagePane* frmrepo::Wb2() const
{
    return m_controls.get<PagePane>(QStringLiteral("Wb2"));
}

void frmrepo::message(const QString& text)
{
    m_services.dialogs->message(text);
}

// Fills the form and returns false, after a message, when there is no hotel to choose or no portal
// host to ask.
bool frmrepo::load()
{
    // Comes before the first resize event: Qt holds back the event for the constructor's resize()
    // until the form is shown, so RescaleOnResize finds this set-up done.
    InitResolution(this);
    const QDate today = m_services.clock->today();
    // Both ends start on the same day, so an untouched form searches today only.
    for (const char* picker : {"Dt1", "Dt2"})
        m_controls.get<QDateEdit>(QString::fromLatin1(picker))->setDate(today);

    const data::SqlRows hotels =
        data::runSql(data::DatabaseId::Lodge, QStringLiteral("select * from hotelName"));
    if (hotels.isEmpty()) {
        message(QStringLiteral("Hotel Code Not Found"));
        return false;
    }
    auto* codes = m_controls.get<QComboBox>(QStringLiteral("text1"));
    // Codes are trimmed here and again wherever one is read, so padding in the table can't make
    // two spellings of the same hotel.
    for (int row = 0; row < hotels.size(); ++row)
        codes->addItem(hotels.value(row, QStringLiteral("code")).toString().trimmed());
    SessionState& s = session();
    // Follows the filling of the combo, because a drop-down list can only select an entry it
    // already has.
    setText(QStringLiteral("text1"), s.SelectedHotelCode.trimmed());

    // The menu page, the main server's searches and its record pages take their hosts from this
    // session, so the check stands before the first navigation.
    if (!data::readPortalHosts(s)) {
        message(QStringLiteral("ERROR:Proper Server Not Found"));
        return false;
    }

    lvButtons_H5_Click();
    setColumns(false);
    return true;
}

void frmrepo::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    RescaleOnResize(this);
}

// Rebuilds the header for one of the two layouts. Widths are worked out from the list's present
// width, so each call also adapts them to a resized form: at 600 pixels a share of 0.2 gives 120
// and one of 0.1 gives 60.
void frmrepo::setColumns(bool resultLayout)
{
    const Columns& columns = resultLayout ? kResultColumns : kLoadColumns;
    QTreeWidget* list = ListView2();
    const int width = list->width();
    QStringList headings;
    for (const Column& c : columns)
        headings << QString::fromLatin1(c.heading);
    // Going down to zero columns first makes the header drop its old sections, so no width or
    // hidden state is carried over from the other layout.
    list->setColumnCount(0);
    list->setColumnCount(static_cast<int>(headings.size()));
    list->setHeaderLabels(headings);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const double share = columns[static_cast<size_t>(i)].widthShare;
        list->setColumnHidden(i, share == 0);
        if (share > 0)
            list->header()->resizeSection(i, static_cast<int>(width * share));
    }
}

// Reads the check box afresh on each call. The search SQL is built for one server and
// ProcessLookupRequest6i picks the host by a second call, so nothing that handles user input may
// be put between the two, or the statement could go to the other server.
ReportServer frmrepo::server() const
{
    return m_controls.get<QAbstractButton>(QStringLiteral("Ck1"))->isChecked() ? ReportServer::Backup
                                                                               : ReportServer::Main;
}

// Has to be the first step of a search, before a button is disabled or a box is changed; on false
// the caller just returns, as the message has been shown.
bool frmrepo::searchMayStart()
{
    // One request at a time: a search while another request waits would be
    // refused by the transport after the form had already changed.
    if (!PortalTransport::instance().isWaiting())
        return true;
    message(kTryAgain);
    return false;
}

// Clears the three things that describe a finished search together, so that no hotel, heading or
// count is left standing for one that failed.
void frmrepo::searchFailed()
{
    m_searchedHotel.clear();
    setText(QStringLiteral("Text2"), {});
    setText(QStringLiteral("Text3"), {});
    message(kTryAgain);
}

// Counts all rows, including those without a room. With five rows of which two have no room, Text3
// shows 5 while the printout has 3.
void frmrepo::showCount()
{
    setText(QStringLiteral("Text3"), QString::number(ListView2()->topLevelItemCount()));
}

void frmrepo::Command1_Click()
{
    dateSearch(ReportDateColumn::CheckIn, QStringLiteral("Command1"));
}

void frmrepo::Command2_Click()
{
    dateSearch(ReportDateColumn::CheckOut, QStringLiteral("Command2"));
}

// Shared path of the two date buttons. Dates, hotel and heading are taken before the request, so
// changes made on the form during the wait don't affect this search.
void frmrepo::dateSearch(ReportDateColumn column, const QString& buttonName)
{
    if (!searchMayStart())
        return;
    QWidget* button = m_controls.widget(buttonName);
    // Stays disabled until runSearch has its answer, which keeps a second click from starting the
    // same search during the wait.
    button->setEnabled(false);
    const QDate from = m_controls.get<QDateEdit>(QStringLiteral("Dt1"))->date();
    const QDate to = m_controls.get<QDateEdit>(QStringLiteral("Dt2"))->date();
    const QString hotel = text(QStringLiteral("text1")).trimmed();
    setText(QStringLiteral("Text2"), visitorReportHeading(column, from, to));
    // Rows without a room are marked only in the check-in list; the check-out list is shown
    // unmarked.
    runSearch(button, visitorReportDateSql(server(), column, from, to, hotel), hotel,
              column == ReportDateColumn::CheckIn);
}

void frmrepo::lvButtons_H2_Click()
{
    if (!searchMayStart())
        return;
    QWidget* button = m_controls.widget(QStringLiteral("lvButtons_H2"));
    button->setEnabled(false);
    // A text search has no date heading, and the old one would otherwise be printed above the new
    // rows.
    setText(QStringLiteral("Text2"), {});
    setText(QStringLiteral("Text3"), QStringLiteral("0"));
    const bool byName = m_controls.get<QAbstractButton>(QStringLiteral("Ona"))->isChecked();
    const bool byCard = m_controls.get<QAbstractButton>(QStringLiteral("Oi"))->isChecked();
    // With neither option chosen there is no column to search. The button has to be enabled again
    // here, since runSearch, which normally does it, isn't reached.
    if (!byName && !byCard) {
        button->setEnabled(true);
        return;
    }
    const QString hotel = text(QStringLiteral("text1")).trimmed();
    runSearch(button,
              visitorReportTextSql(server(), byName ? ReportTextColumn::Name : ReportTextColumn::IdCard,
                                   text(QStringLiteral("Tnam")), hotel),
              hotel, true);
}

// Common end of all searches. The caller has already disabled the button and passes the hotel it
// put into the SQL; this method enables the button again on success and failure alike.
void frmrepo::runSearch(QWidget* button, const QString& sql, const QString& hotel, bool markIncomplete)
{
    // The request lets the user close the form in the meantime. If that destroyed it, the pointer
    // is null and no member, nor the button, may be touched any more.
    const QPointer<frmrepo> alive(this);
    // Set before the request, because the answer's rows go straight into the list and need the
    // result columns.
    setColumns(true);
    const bool answered = ProcessLookupRequest6i(sql);
    if (!alive)
        return;
    button->setEnabled(true);
    if (!answered) {
        searchFailed();
        return;
    }
    // Stored only once the answer is in, so it names the hotel of the listed rows even if the
    // combo is changed later.
    m_searchedHotel = hotel;
    if (markIncomplete)
        checklist2();
    showCount();
}

bool frmrepo::ProcessLookupRequest6i(const QString& sql)
{
    // Copies: the form may be closed while the request waits.
    const bool backup = server() == ReportServer::Backup;
    // The member and the host are chosen by the same flag, so a request for one server can't go
    // out to the other's address.
    const LookupMember& member = backup ? lookups::VisitorReportBackup : lookups::VisitorReport;
    const QString host = backup ? m_services.settings->BackupReportHost() : session().ServerHost;
    const QString temp = m_services.folder->temp();
    ListLookupTarget target(ListView2());
    const bool readBack = ProcessLookupRequest(member, host, sql, target, temp);
    // Counts as answered only when the rows were read back and the request itself didn't fail;
    // runSearch treats anything else as a failed search.
    return readBack && !lastRequestFailed();
}

void frmrepo::checklist2()
{
    QTreeWidget* list = ListView2();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list->topLevelItem(i);
        // Marking starts at column 1, leaving out the hidden ID. The row stays in the list and in
        // the count.
        if (!hasRoom(row))
            markIncompleteRow(row, 1, kLastColumn);
    }
}

void frmrepo::ListView2_DblClick()
{
    QTreeWidget* list = ListView2();
    QTreeWidgetItem* row = list->currentItem();
    // A current item may exist without being selected, so both are checked; otherwise a double
    // click could open a record that isn't highlighted.
    if (list->topLevelItemCount() == 0 || !row || !row->isSelected())
        return;
    if (!hasRoom(row)) {
        message(QStringLiteral("Incomplete Record"));
        return;
    }
    const QString id = recordIdKey(row->text(kIdColumn));
    const QString idCard = row->text(kIdCardColumn);
    // Each server has its own page and folder. Tp receives only the page part of the path, and the
    // folder is put in front when the address is built.
    if (server() == ReportServer::Main) {
        setText(QStringLiteral("Tp"), recordPagePath(QStringLiteral("gdata_viewsw.asp"), id, idCard));
        Wb2()->navigate(
            pageUrl(session().ServerHost, QStringLiteral("/ruvquelt/") + text(QStringLiteral("Tp"))));
    } else {
        setText(QStringLiteral("Tp"), recordPagePath(QStringLiteral("info_viewP.asp"), id, idCard));
        Wb2()->navigate(pageUrl(m_services.settings->BackupReportHost(),
                                QStringLiteral("/ruvo/qelm/") + text(QStringLiteral("Tp"))));
    }
}

void frmrepo::lvButtons_H5_Click()
{
    // Replaces whatever record page the pane shows and leaves the list and its search untouched.
    // load() uses it too, for the pane's first page.
    Wb2()->navigate(pageUrl(session().MenuServerHost, QStringLiteral("/ruvquelt/amenuN_new.html")));
}

// Copies the form's state into a plain structure, so the printing code needs no access to the
// controls.
void frmrepo::lvButtons_H1_Click()
{
    VisitorReportPrintout printout;
    // Taken from the finished search and not from the combo, which may show another hotel by now.
    printout.hotelCode = m_searchedHotel;
    printout.searchHeading = text(QStringLiteral("Text2"));
    QTreeWidget* list = ListView2();
    for (int c = 0; c < list->columnCount(); ++c)
        printout.headings << list->headerItem()->text(c);
    // Rows without a room are handed over as well; printVisitorReport leaves them out. An empty
    // list also goes through and ends there in "Record Not Available".
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << list->topLevelItem(i)->text(c);
        printout.rows << cells;
    }
    // The result isn't needed, since the function itself tells the user about an empty list or a
    // failed report.
    printVisitorReport(m_services, printout);
}

} // namespace stayvex

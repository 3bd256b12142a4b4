#include "forms/reports/FRMPAY.h"

#include "core/AmountInWords.h"
#include "core/PaymentAmount.h"
#include "core/SessionState.h"
#include "core/SqlLiteral.h"
#include "forms/reports/BillPrint.h"
#include "net/Lookup.h"
#include "net/PortalTransport.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramSettings.h"
#include "platform/Services.h"
#include "platform/Shell.h"
#include "ui/FormNames.h"
#include "ui/FormOpening.h"
#include "ui/FormWindows.h"
#include "ui/LookupTargets.h"
#include "ui/Navigator.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>

namespace stayvex {

namespace {

using K = ControlKind;
using ole::kMaroon;
using ole::kMidnightBlue;
using ole::kOrange;
using ole::kRed;
using ole::kWhite;
using ole::kYellow;

// The design's MS Sans Serif is not on this desktop; Arial (or its metric
// twin) keeps the captions within the widths they were placed for.
constexpr const char* kCaptionFont = "Arial";
constexpr ControlStyle kCaption{.fore = kWhite, .font = kCaptionFont, .pointSize = 9.75};
constexpr ControlStyle kHotelValue{.fore = kYellow, .font = kCaptionFont, .pointSize = 9.75};
constexpr ControlStyle kValueBox{.fore = kMaroon, .font = "Arial", .pointSize = 11.25, .readOnly = true};
// Sets colours for hovering only; the "Pay Online" button spells out its own style because it also
// needs resting colours and a larger font.
constexpr ControlStyle kButton{.hoverFore = kWhite, .hoverBack = kRed, .bold = true};

// clang-format off
const ControlDef kControls[] = {
    // Thin frames: the window, the hotel and payment fields, the buttons.
    {.name = "Shape1", .kind = K::Panel, .left = 0, .top = 0, .width = 12780, .height = 8205},
    {.name = "Shape2", .kind = K::Panel, .left = 675, .top = 705, .width = 11415, .height = 5490},
    {.name = "Shape3", .kind = K::Panel, .left = 3585, .top = 6450, .width = 5595, .height = 1185},

    {.name = "Label2", .kind = K::Label, .caption = "Server Usage Charges Payment Status", .left = 3855, .top = 120,
     .style = {.fore = kWhite, .font = "Arial", .pointSize = 14.25}},
    {.name = "Label4(8)", .kind = K::Label, .caption = "Hotel Code", .left = 2280, .top = 810, .style = kCaption},
    {.name = "lhc", .kind = K::Label, .left = 4080, .top = 810, .labelledBy = "Label4(8)", .style = kHotelValue},
    {.name = "Label4(0)", .kind = K::Label, .caption = "Hotel Name", .left = 2280, .top = 1125, .style = kCaption},
    {.name = "Lha", .kind = K::Label, .left = 4080, .top = 1125, .labelledBy = "Label4(0)", .style = kHotelValue},
    {.name = "Label4(1)", .kind = K::Label, .caption = "Hotel Address", .left = 2280, .top = 1440,
     .style = kCaption},
    {.name = "la", .kind = K::Label, .left = 4080, .top = 1440, .labelledBy = "Label4(1)", .style = kHotelValue},
    {.name = "Label4(2)", .kind = K::Label, .caption = "Hotel PS", .left = 2280, .top = 1785, .style = kCaption},
    {.name = "lp", .kind = K::Label, .left = 4080, .top = 1800, .labelledBy = "Label4(2)", .style = kHotelValue},
    {.name = "Label3", .kind = K::Label, .caption = "Cheque may be drawn in the name of VARNEX INDIA", .left = 2400,
     .top = 2160, .style = {.fore = kRed, .font = kCaptionFont, .pointSize = 9.75, .bold = true}},

    {.name = "Label4(3)", .kind = K::Label, .caption = "Last Payment Details", .left = 2280, .top = 2790,
     .style = kCaption},
    {.name = "Text1", .kind = K::MultiLineBox, .left = 4485, .top = 2625, .width = 5910, .height = 1230,
     .labelledBy = "Label4(3)", .style = kValueBox},
    {.name = "Label4(4)", .kind = K::Label, .caption = "Due Months", .left = 2280, .top = 4155, .style = kCaption},
    {.name = "Text2", .kind = K::TextBox, .left = 4500, .top = 4125, .width = 5910, .height = 375,
     .labelledBy = "Label4(4)", .style = kValueBox},
    {.name = "Label4(5)", .kind = K::Label, .caption = "Amount ", .left = 2280, .top = 4800, .style = kCaption},
    {.name = "Text3", .kind = K::TextBox, .left = 4515, .top = 4680, .width = 2550, .height = 390,
     .labelledBy = "Label4(5)", .style = kValueBox},
    {.name = "Label4(9)", .kind = K::Label, .caption = "Payable Amount  In Words", .left = 2280, .top = 5400,
     .width = 2160, .height = 450, .style = kCaption},
    {.name = "Text7", .kind = K::TextBox, .left = 4515, .top = 5280, .width = 5910, .height = 375,
     .labelledBy = "Label4(9)", .style = kValueBox},

    {.name = "lvButtons_H1", .kind = K::Button, .caption = "Payment Status", .left = 3675, .top = 6840,
     .width = 1785, .height = 465, .style = kButton},
    {.name = "lvButtons_H2", .kind = K::Button, .caption = "Print Bill", .left = 5475, .top = 6840, .width = 1785,
     .height = 465, .style = kButton},
    {.name = "Command3", .kind = K::Button, .caption = "Close", .left = 7275, .top = 6840, .width = 1785,
     .height = 465, .style = kButton},
    {.name = "lvButtons_H3", .kind = K::Button, .caption = "Pay Online", .left = 9525, .top = 6600, .width = 2430,
     .height = 900, .style = {.fore = ole::kBlack, .back = kOrange, .hoverFore = kWhite, .hoverBack = kRed,
                              .pointSize = 14, .bold = true}},
    {.name = "Label1", .kind = K::Label,
     .caption = "Payment Status as on Date. If you have already Paid the Bill please ignore this and contact our "
                "System Administrator immediately.",
     .left = 90, .top = 7815, .style = {.fore = kRed, .pointSize = 8}},

    // The payment row's other fields.
    {.name = "Text6", .kind = K::TextBox, .caption = "id", .width = 900, .height = 285, .style = {.hidden = true}},
    {.name = "Text4", .kind = K::TextBox, .caption = "old service tax", .width = 900, .height = 285,
     .style = {.hidden = true}},
    {.name = "Text8", .kind = K::TextBox, .caption = "MN", .width = 900, .height = 285, .style = {.hidden = true}},
    {.name = "Text5", .kind = K::TextBox, .width = 900, .height = 285, .style = {.hidden = true}},
};
// clang-format on

constexpr int kWidth = 12780;
// Sizes are in twips, 1440 to the inch. At 96 dots per inch 15 twips make one pixel, so 12780 by
// 8205 is 852 by 547 pixels. Both values equal the size of the frame Shape1, which outlines the
// window, and should change together with it.
constexpr int kHeight = 8205;

} // namespace

FRMPAY::FRMPAY(Navigator& navigator, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_navigator(navigator),
      m_services(navigator.services())
{
    m_controls = openForm(this,
                          {.name = forms::kPayment,
                           .title = QStringLiteral("PAYMENT DETAILS(LAST MONTH)"),
                           .width = kWidth,
                           .height = kHeight,
                           .back = kMidnightBlue},
                          kControls);

    for (const char* name : {"Shape1", "Shape2", "Shape3"})
        drawAsRectangle(m_controls.get<QFrame>(QString::fromLatin1(name)), kWhite);
    auto* title = m_controls.get<QLabel>(QStringLiteral("Label2"));
    QFont underlined = title->font();
    underlined.setUnderline(true);
    title->setFont(underlined);
    title->adjustSize();
    m_controls.get<QLabel>(QStringLiteral("Label4(9)"))->setWordWrap(true);
    auto* details = m_controls.get<QPlainTextEdit>(QStringLiteral("Text1"));
    details->setLineWrapMode(QPlainTextEdit::NoWrap);
    details->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    details->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_controls.onClick(QStringLiteral("lvButtons_H1"), this, [this] { lvButtons_H1_Click(); });
    m_controls.onClick(QStringLiteral("lvButtons_H2"), this, [this] { lvButtons_H2_Click(); });
    m_controls.onClick(QStringLiteral("lvButtons_H3"), this, [this] { lvButtons_H3_Click(); });
    m_controls.onClick(QStringLiteral("Command3"), this, [this] { Command3_Click(); });
}

FRMPAY::~FRMPAY() = default;

// The form is created without a parent, so no other widget owns or deletes it. It is loaded before
// it is shown, so the hotel labels are already filled when the window appears.
QWidget* FRMPAY::open(Navigator& navigator)
{
    auto* form = new FRMPAY(navigator);
    form->load();
    showCentred(form);
    return form;
}

// Takes a copy of the selection as it is at opening. The status request and the bill both read
// these labels rather than the session, so they keep to the hotel on display even if another one
// is selected later.
void FRMPAY::load()
{
    const SessionState& s = session();
    setText(QStringLiteral("lhc"), s.SelectedHotelCode);
    setText(QStringLiteral("Lha"), s.SelectedHotelName);
    setText(QStringLiteral("la"), s.SelectedHotelAddress);
    setText(QStringLiteral("lp"), s.SelectedHotelPS);
}

// The code goes through sqlLiteral instead of being joined to the query as plain text, and is
// trimmed first so that blanks around the label's text do not spoil the match.
void FRMPAY::lvButtons_H1_Click()
{
    ProcessLookupRequest51(QStringLiteral("Select * From PAYST where code=") +
                           sqlLiteral(text(QStringLiteral("lhc")).trimmed()) +
                           QStringLiteral(" order by id"));
}

// Sends the query, lets the reply fill the boxes and then completes the figures. Every failure
// ends before showNetAmount, so net amount and words are recalculated only after a reply that
// holds fields.
void FRMPAY::ProcessLookupRequest51(const QString& sql)
{
    const QString tryAgain = QStringLiteral("Please Try Again....");
    // One request at a time: another one waiting would refuse this one.
    if (PortalTransport::instance().isWaiting()) {
        m_services.dialogs->message(tryAgain);
        return;
    }
    // Turns null if the form is destroyed while the request waits. It has to be tested before any
    // member is touched after the call, since "this" may no longer exist by then.
    const QPointer<FRMPAY> alive(this);
    TextBoxLookupTarget target;
    // Maps reply fields to boxes by number. The box names do not follow the field numbers: field 1
    // goes to Text6 and field 6 to Text8. Text5 and Text7 are absent because showNetAmount works
    // them out.
    target.field(1, m_controls.widget(QStringLiteral("Text6")))
        .field(2, m_controls.widget(QStringLiteral("Text1")))
        .field(3, m_controls.widget(QStringLiteral("Text2")))
        .field(4, m_controls.widget(QStringLiteral("Text3")))
        .field(5, m_controls.widget(QStringLiteral("Text4")))
        .field(6, m_controls.widget(QStringLiteral("Text8")));
    // Copies: the form may be closed while the request waits.
    const QString host = m_services.settings->PaymentServerHost();
    const QString temp = m_services.folder->temp();
    Dialogs* dialogs = m_services.dialogs;
    // The boxes are already filled when this returns, so the code below only checks the outcome
    // and adds the derived values.
    const bool readBack = ProcessLookupRequest(lookups::PaymentDetails, host, sql, target, temp);
    if (!alive)
        return;
    // A failure reply holds no TAB, and an answer that could not go through
    // the scratch file reached no box: nothing has changed.
    if (!readBack || lastRequestFailed()) {
        dialogs->message(tryAgain);
        return;
    }
    // A reply without fields ends quietly, and the net amount and words on the form stay as they
    // were.
    if (!session().ReplyText.contains(QLatin1Char('\t')))
        return;
    // The server's service tax is not charged.
    setText(QStringLiteral("Text4"), QStringLiteral("0"));
    // Has to follow the line that sets Text4 to 0, because the net amount is calculated from Text3
    // and Text4 as they stand in the boxes.
    showNetAmount();
}

// Derives Text5 and Text7 from Text3 and Text4. Both are rewritten on each call, so a figure from
// an earlier reply cannot remain beside a new amount.
void FRMPAY::showNetAmount()
{
    // A misread amount gives no net and no words, and the bill cannot be
    // printed.
    const QString netText = netAmountText(text(QStringLiteral("Text3")), text(QStringLiteral("Text4")));
    // Written even when empty: printBill takes an empty net amount as the sign that there is
    // nothing to print.
    setText(QStringLiteral("Text5"), netText);
    // No words for nothing due: an earlier bill's words must not print with it.
    const QString words = netText.toDouble() > 0 ? InWords(netText) : QString();
    // An empty net amount converts to 0 and so gets no words. The box is then left empty rather
    // than showing "Rupees" and "Only." with nothing between them. With the words "Five Hundred"
    // it would read "Rupees Five Hundred Only."
    setText(QStringLiteral("Text7"),
            words.isEmpty() ? QString() : QStringLiteral("Rupees ") + words + QStringLiteral(" Only."));
}

// Hands over the boxes as they stand and makes no request of its own. Before the first successful
// status request the due months are empty and printBill refuses. Its result is not needed here, as
// it shows its own messages.
void FRMPAY::lvButtons_H2_Click()
{
    BillPrintout bill;
    bill.hotelCode = text(QStringLiteral("lhc"));
    bill.hotelName = text(QStringLiteral("Lha"));
    bill.hotelAddress = text(QStringLiteral("la"));
    bill.dueMonths = text(QStringLiteral("Text2"));
    bill.amount = text(QStringLiteral("Text3"));
    bill.serviceTax = text(QStringLiteral("Text4"));
    bill.netAmount = text(QStringLiteral("Text5"));
    bill.amountInWords = text(QStringLiteral("Text7"));
    bill.mn = text(QStringLiteral("Text8"));
    printBill(m_services, bill);
}

// The address comes from the settings alone; neither the hotel code nor the amount is passed
// along, so this works without a status request.
void FRMPAY::lvButtons_H3_Click()
{
    m_services.shell->openUrl(m_services.settings->PayOnlineUrl());
}

void FRMPAY::Command3_Click()
{
    // The menu is shown before this window closes. By default Qt ends a program when its last
    // visible window closes, which the other order could bring about.
    m_navigator.show(forms::kMainMenu);
    close();
}

} // namespace stayvex

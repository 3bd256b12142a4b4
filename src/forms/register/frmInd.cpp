// The guest register: its controls, its load and resize, and the wiring of the
// handlers that the other frmInd_*.cpp files hold.

#include "forms/register/frmInd.h"

#include "core/PageUrl.h"
#include "core/ProgramVersion.h"
#include "core/SessionState.h"
#include "data/IdTypeStore.h"
#include "data/PortalHosts.h"
#include "forms/register/TitelBar1Settings.h"
#include "net/PortalTransport.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramSettings.h"
#include "platform/Services.h"
#include "ui/EventHook.h"
#include "ui/KeyPressHook.h"
#include "ui/Navigator.h"
#include "ui/ScreenScaling.h"
#include "ui/Twips.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>

#include <optional>
#include <utility>

namespace stayvex {

namespace {

using ole::kBlack;
using ole::kRed;
using ole::kWhite;
using ole::kYellow;

// Colours of this form, OLE values &H00BBGGRR.
constexpr quint32 kFormBlue = 0x00C00000;
// The highest of the three colour bytes is blue, so 0x80 there means blue 128 with no red or
// green.
constexpr quint32 kNavy = 0x00800000;
// Red sits in the lowest byte, here 0xC0 or 192. Read in the usual web order this value would be a
// blue.
constexpr quint32 kDarkRed = 0x000000C0;
constexpr quint32 kMaroon = 0x00000080;
// Blue 0x80, green 0xFF and red 0xFF, which mix to a light yellow.
constexpr quint32 kPaleYellow = 0x0080FFFF;
constexpr quint32 kGreen = 0x00008000;
constexpr quint32 kBrightGreen = 0x0000C000;
constexpr quint32 kBlue = 0x00FF0000;
// The same value as kFormBlue under a name of its own, so changing one leaves the other alone.
constexpr quint32 kLinkBlue = 0x00C00000;

// Used for captions that stand left of their box. A caption from 2760 with width 2130 ends at
// 4890, so its text stops 60 twips before the box at 4950.
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
// Centres in both directions, unlike kRight, which is centred vertically only.
constexpr Qt::Alignment kCentre = Qt::AlignCenter;

using K = ControlKind;

// Geometry in twips inside the holding panel; autosized labels give left and
// top only. TitelBar1 is the caption bar of the control library beside the
// program, at its stored extent (wider than the form); without the library
// a plain panel in the form's colour holds its place.
// clang-format off
const ControlDef kControls[] = {
    {.name = "Frame1", .kind = K::Panel, .left = 0, .top = 0, .width = 15225, .height = 11475,
     .style = {.back = kNavy}},
    {.name = "TitelBar1", .kind = K::LibraryControl, .caption = "QUELT - Indian Nationals", .left = 0, .top = 0,
     .width = 15330, .height = 420, .parent = "Frame1", .style = {.back = kFormBlue},
     .libraryClass = "Bar.TitelBar", .storedProperties = &titelBar1Settings},
    {.name = "cv", .kind = K::Button, .caption = "Ver. 1.0.190", .left = 15, .top = 30, .width = 1875,
     .height = 375, .parent = "Frame1", .style = {.fore = kWhite, .back = kRed, .bold = true}},
    {.name = "Label12", .kind = K::Label, .caption = "Registered User : ", .left = 60, .top = 570,
     .parent = "Frame1", .style = {.fore = kWhite, .bold = true}},
    {.name = "Label2(2)", .kind = K::Label, .left = 1725, .top = 570, .width = 6795, .height = 240,
     .parent = "Frame1", .style = {.fore = kYellow, .bold = true}},
    {.name = "lvButtons_H5", .kind = K::Button, .caption = "Minimize", .left = 13275, .top = 495,
     .width = 975, .height = 345, .parent = "Frame1"},
    {.name = "lvButtons_H12", .kind = K::Button, .caption = "Back", .left = 14250, .top = 495, .width = 975,
     .height = 345, .parent = "Frame1"},

    // Search for repeat visitors.
    {.name = "lblType", .kind = K::Label, .caption = "Indian National", .left = 75, .top = 990, .width = 2475,
     .height = 300, .parent = "Frame1",
     .style = {.fore = kWhite, .back = kBlue, .bold = true, .align = kCentre}},
    {.name = "Op1", .kind = K::OptionButton, .caption = "Search by ID Card No", .left = 150, .top = 1590,
     .width = 2265, .height = 255, .parent = "Frame1", .style = {.fore = kWhite}},
    {.name = "Label26", .kind = K::Label, .caption = "For Repeat Visitors", .left = 75, .top = 2055,
     .width = 2475, .height = 300, .parent = "Frame1",
     .style = {.fore = kWhite, .back = kGreen, .bold = true, .align = kCentre}},
    {.name = "Op2", .kind = K::OptionButton, .caption = "Search by Guest Name  ", .left = 150, .top = 2385,
     .width = 2250, .height = 420, .parent = "Frame1", .style = {.fore = kWhite}},
    {.name = "OpMob", .kind = K::OptionButton, .caption = "Search by Mobile No.", .left = 150, .top = 2685,
     .width = 2310, .height = 420, .parent = "Frame1", .style = {.fore = kWhite}},
    {.name = "Lc", .kind = K::Label, .caption = "ID Card No.", .left = 210, .top = 3180, .parent = "Frame1",
     .style = {.fore = kYellow, .bold = true}},
    {.name = "Tsh", .kind = K::TextBox, .left = 150, .top = 3525, .width = 2340, .height = 360,
     .parent = "Frame1", .labelledBy = "Lc", .style = {.bold = true, .align = kCentre}},
    {.name = "lvButtons_H8", .kind = K::Button, .caption = "Search", .left = 390, .top = 4005, .width = 1875,
     .height = 465, .parent = "Frame1"},
    {.name = "Image1", .kind = K::Image, .left = 105, .top = 4530, .width = 2430, .height = 1800,
     .parent = "Frame1", .style = {.back = kWhite, .tip = "Photograph"}},
    {.name = "Label5", .kind = K::Label, .caption = "Photograph", .left = 870, .top = 6375,
     .parent = "Frame1", .style = {.fore = kWhite}},
    {.name = "lvButtons_H4", .kind = K::Button, .caption = "Webcam", .left = 390, .top = 6780, .width = 1875,
     .height = 435, .parent = "Frame1"},
    {.name = "lvButtons_H6", .kind = K::Button, .caption = "Scanned Image", .left = 390, .top = 7245,
     .width = 1875, .height = 405, .parent = "Frame1"},
    {.name = "Tespe", .kind = K::TextBox, .left = 75, .top = 6765, .width = 2490, .height = 930,
     .parent = "Frame1",
     .style = {.back = kPaleYellow, .pointSize = 14, .bold = true, .align = kCentre, .hidden = true,
               .tip = "Type ICard No. and Press Enter"}},

    // Search result and off-line list.
    {.name = "Label14", .kind = K::Label,
     .caption = " Search Result :: Double Click Guest Name to Populate Fields", .left = 2655, .top = 1035,
     .parent = "Frame1", .style = {.fore = kWhite, .bold = true}},
    {.name = "ListView2", .kind = K::ListView,
     .caption = "ID|Guest Name|ID Card Type|ID Card No/Company Name", .left = 2715, .top = 1335,
     .width = 5805, .height = 2250, .parent = "Frame1", .style = {.tip = "Double Click to Populate Fields"}},
    {.name = "Frame7", .kind = K::Frame, .caption = "Off-Line Data", .left = 2730, .top = 1365, .width = 5775,
     .height = 2220, .parent = "Frame1", .style = {.fore = kWhite, .back = kNavy, .hidden = true}},
    {.name = "ListView3", .kind = K::ListView, .caption = "ID / COMPANY|Name", .left = 60, .top = 240,
     .width = 5655, .height = 1920, .parent = "Frame7",
     .style = {.tip = "Double Click to Search The Record"}},

    // Guest fields.
    {.name = "Label1(0)", .kind = K::Label, .caption = "Name", .left = 2760, .top = 3765, .width = 2130,
     .height = 270, .parent = "Frame1", .style = {.fore = kWhite, .align = kRight}},
    {.name = "txt1(0)", .kind = K::TextBox, .left = 4950, .top = 3765, .width = 3570, .height = 270,
     .parent = "Frame1", .labelledBy = "Label1(0)"},
    {.name = "Label3", .kind = K::Label, .caption = "Father/Husband's Name", .left = 2760, .top = 4080,
     .width = 2130, .height = 270, .parent = "Frame1", .style = {.fore = kWhite, .align = kRight}},
    {.name = "txt1(1)", .kind = K::TextBox, .left = 4950, .top = 4080, .width = 3570, .height = 270,
     .parent = "Frame1", .labelledBy = "Label3"},
    {.name = "Label4", .kind = K::Label, .caption = "Address", .left = 2760, .top = 4395, .width = 2130,
     .height = 270, .parent = "Frame1", .style = {.fore = kWhite, .align = kRight}},
    {.name = "txt1(2)", .kind = K::TextBox, .left = 4950, .top = 4395, .width = 3570, .height = 270,
     .parent = "Frame1", .labelledBy = "Label4"},
    {.name = "Label6", .kind = K::Label, .caption = "Phone/Mobile No", .left = 2760, .top = 4710,
     .width = 2130, .height = 270, .parent = "Frame1", .style = {.fore = kWhite, .align = kRight}},
    {.name = "txt1(3)", .kind = K::TextBox, .left = 4950, .top = 4710, .width = 3570, .height = 270,
     .parent = "Frame1", .labelledBy = "Label6", .style = {.maxLength = 26}},
    {.name = "Label7", .kind = K::Label, .caption = "Type of ID Card", .left = 2760, .top = 5085,
     .width = 2130, .height = 270, .parent = "Frame1", .style = {.fore = kWhite, .align = kRight}},
    {.name = "C1", .kind = K::DropDownList, .left = 4950, .top = 5040, .width = 3555, .height = 360,
     .parent = "Frame1", .labelledBy = "Label7"},
    {.name = "LF", .kind = K::LinkLabel, .caption = "FETCH", .left = 2745, .top = 5085, .parent = "Frame1",
     .style = {.fore = kRed, .bold = true, .hidden = true, .tip = "Double Click to Fetch the ID Card Types"}},
    {.name = "Label15", .kind = K::Label, .caption = "ID Card No", .left = 2760, .top = 5445, .width = 2130,
     .height = 270, .parent = "Frame1", .style = {.fore = kWhite, .align = kRight}},
    {.name = "txt1(4)", .kind = K::TextBox, .left = 4950, .top = 5445, .width = 3570, .height = 270,
     .parent = "Frame1", .labelledBy = "Label15", .style = {.readOnly = true}},
    {.name = "Label9", .kind = K::Label, .caption = "Accompanied by", .left = 2760, .top = 5775,
     .width = 2130, .height = 270, .parent = "Frame1", .style = {.fore = kWhite, .align = kRight}},
    {.name = "txt1(5)", .kind = K::TextBox, .caption = "0", .left = 4950, .top = 5775, .width = 495,
     .height = 270, .parent = "Frame1", .labelledBy = "Label9", .style = {.align = kCentre}},
    {.name = "Label10", .kind = K::Label, .caption = "Person(s)", .left = 5505, .top = 5805,
     .parent = "Frame1", .style = {.fore = kWhite}},
    {.name = "Label17", .kind = K::Label, .caption = "Duration", .left = 6705, .top = 5805,
     .parent = "Frame1", .style = {.fore = kWhite}},
    {.name = "txt1(6)", .kind = K::TextBox, .left = 7440, .top = 5775, .width = 495, .height = 270,
     .parent = "Frame1", .labelledBy = "Label17", .style = {.align = kCentre}},
    {.name = "Label23", .kind = K::Label, .caption = "Days", .left = 8010, .top = 5805, .parent = "Frame1",
     .style = {.fore = kWhite}},
    {.name = "Label24(0)", .kind = K::Label, .caption = "Remarks [optional]", .left = 2760, .top = 6135,
     .width = 2130, .height = 270, .parent = "Frame1", .style = {.fore = kWhite, .align = kRight}},
    {.name = "txt1(7)", .kind = K::MultiLineBox, .left = 4950, .top = 6135, .width = 3570, .height = 975,
     .parent = "Frame1", .labelledBy = "Label24(0)", .style = {.align = kCentre, .maxLength = 49}},

    // The identity-card types fetched from the portal.
    {.name = "Frame5", .kind = K::Panel, .left = 2655, .top = 4905, .width = 2235, .height = 2235,
     .parent = "Frame1", .style = {.back = kWhite, .hidden = true}},
    {.name = "ListView4", .kind = K::ListView, .caption = "ID|ID TYPE", .left = 45, .top = 45, .width = 2145,
     .height = 1815, .parent = "Frame5", .style = {.tip = "Double Click to Search The Record"}},
    {.name = "Label16", .kind = K::LinkLabel, .caption = "Update", .left = 240, .top = 1920,
     .parent = "Frame5", .style = {.fore = kLinkBlue, .bold = true}},
    {.name = "Label25", .kind = K::LinkLabel, .caption = "Close", .left = 1440, .top = 1920,
     .parent = "Frame5", .style = {.fore = kLinkBlue, .bold = true}},

    {.name = "lvButtons_H9", .kind = K::Button, .caption = " Delete", .left = 2760, .top = 7185,
     .width = 1470, .height = 360, .parent = "Frame1"},
    {.name = "cmdOL", .kind = K::Button, .caption = "View Off-Line Data (True/False)", .left = 4230,
     .top = 7185, .width = 2805, .height = 360, .parent = "Frame1"},
    {.name = "cmdoff", .kind = K::Button, .caption = "Off-Line Update", .left = 7035, .top = 7185,
     .width = 1455, .height = 360, .parent = "Frame1"},

    // The checked-in list and its actions.
    {.name = "Label20", .kind = K::Label,
     .caption = "Type ICard No. and Press Enter to Search Record from the List", .left = 405, .top = 7875,
     .parent = "Frame1", .style = {.fore = kWhite}},
    {.name = "Label21", .kind = K::Label, .caption = "Duplicate Check-In ", .left = 90, .top = 7815,
     .parent = "Frame1", .style = {.fore = kRed, .bold = true, .hidden = true}},
    {.name = "Text2", .kind = K::TextBox, .left = 6285, .top = 7800, .width = 2265, .height = 360,
     .parent = "Frame1", .labelledBy = "Label20",
     .style = {.fore = kBlack, .back = kBrightGreen, .bold = true, .align = kCentre}},
    {.name = "Op4", .kind = K::OptionButton, .caption = "Check Out", .left = 180, .top = 8280, .width = 1365,
     .height = 360, .parent = "Frame1", .style = {.fore = kWhite, .back = kRed, .bold = true}},
    {.name = "Op6", .kind = K::OptionButton, .caption = "Edit Duration", .left = 1545, .top = 8340,
     .width = 1455, .height = 240, .parent = "Frame1", .style = {.fore = kWhite}},
    {.name = "Opr", .kind = K::OptionButton, .caption = "Transfer Room", .left = 3075, .top = 8340,
     .width = 1560, .height = 240, .parent = "Frame1", .style = {.fore = kWhite}},
    {.name = "Op5", .kind = K::OptionButton, .caption = "Delete Duplicate Record", .left = 4740, .top = 8340,
     .width = 2310, .height = 225, .parent = "Frame1", .style = {.fore = kWhite}},
    {.name = "OP7", .kind = K::OptionButton, .caption = "View Report", .left = 7140, .top = 8340,
     .width = 1335, .height = 225, .parent = "Frame1", .style = {.fore = kWhite}},
    {.name = "told", .kind = K::Button, .caption = "Transfer Old Data", .left = 75, .top = 8445,
     .width = 2070, .height = 435, .parent = "Frame1", .style = {.hidden = true}},
    {.name = "listview1", .kind = K::ListView,
     .caption = "ID|Visitor Name|ID Card Type|ID Card No|Arrival Date|Arrival Time|Room No.|Duration|Entered By|hcode",
     .left = 105, .top = 8745, .width = 8445, .height = 2670, .parent = "Frame1",
     .style = {.tip = "Double Click to Check Out"}},

    // Edit Duration panel.
    {.name = "Fr1", .kind = K::Frame, .caption = "Edit Duration", .left = 5250, .top = 8580, .width = 2835,
     .height = 2445, .parent = "Frame1", .style = {.fore = kWhite, .back = kMaroon, .hidden = true}},
    {.name = "lblFr1Heading", .kind = K::Label, .caption = "Edit Duration of Stay", .left = 120, .top = 270,
     .parent = "Fr1", .style = {.fore = kYellow, .bold = true}},
    {.name = "lblFr1Room", .kind = K::Label, .caption = "Room No.", .left = 120, .top = 600, .parent = "Fr1",
     .style = {.fore = kWhite}},
    {.name = "Lr", .kind = K::Label, .left = 1320, .top = 600, .width = 1395, .height = 240, .parent = "Fr1",
     .style = {.fore = kYellow, .bold = true}},
    {.name = "lblFr1Card", .kind = K::Label, .caption = "ICard No.", .left = 120, .top = 885, .parent = "Fr1",
     .style = {.fore = kWhite}},
    {.name = "Lp", .kind = K::Label, .left = 1320, .top = 885, .width = 1395, .height = 240, .parent = "Fr1",
     .style = {.fore = kYellow, .bold = true}},
    {.name = "lblFr1Duration", .kind = K::Label, .caption = "Duration of Stay", .left = 120, .top = 1200,
     .parent = "Fr1", .style = {.fore = kWhite}},
    {.name = "Td", .kind = K::TextBox, .left = 1320, .top = 1170, .width = 1395, .height = 300,
     .parent = "Fr1", .labelledBy = "lblFr1Duration", .style = {.align = kCentre}},
    {.name = "Tnam", .kind = K::TextBox, .left = 120, .top = 1170, .width = 1000, .height = 300,
     .parent = "Fr1", .style = {.hidden = true}},
    {.name = "Label1(4)", .kind = K::Label, .caption = "Local Checked In Date", .left = 120, .top = 1545,
     .parent = "Fr1", .style = {.fore = kWhite, .hidden = true}},
    {.name = "Dl", .kind = K::DatePicker, .caption = "dd/MM/yyyy", .left = 1560, .top = 1500, .width = 1155,
     .height = 300, .parent = "Fr1", .labelledBy = "Label1(4)", .style = {.hidden = true}},
    {.name = "Command2", .kind = K::Button, .caption = "OK", .left = 240, .top = 1905, .width = 1080,
     .height = 405, .parent = "Fr1"},
    {.name = "Command3", .kind = K::Button, .caption = "Close", .left = 1515, .top = 1905, .width = 1080,
     .height = 405, .parent = "Fr1"},

    // Transfer Room panel.
    {.name = "Fr9", .kind = K::Panel, .left = 2400, .top = 8580, .width = 2835, .height = 2130,
     .parent = "Frame1", .style = {.back = kFormBlue, .hidden = true}},
    {.name = "lblFr9Heading", .kind = K::Label, .caption = "Transfer Room", .left = 120, .top = 90,
     .parent = "Fr9", .style = {.fore = kYellow, .bold = true}},
    {.name = "lblFr9Room", .kind = K::Label, .caption = "Room No.", .left = 120, .top = 450, .parent = "Fr9",
     .style = {.fore = kWhite}},
    {.name = "Lrn", .kind = K::Label, .left = 1320, .top = 450, .width = 1395, .height = 240, .parent = "Fr9",
     .style = {.fore = kYellow, .bold = true}},
    {.name = "lblFr9Card", .kind = K::Label, .caption = "ICard No.", .left = 120, .top = 750, .parent = "Fr9",
     .style = {.fore = kWhite}},
    {.name = "Lrp", .kind = K::Label, .left = 1320, .top = 750, .width = 1395, .height = 240, .parent = "Fr9",
     .style = {.fore = kYellow, .bold = true}},
    {.name = "lblFr9NewRoom", .kind = K::Label, .caption = "New Room No.", .left = 120, .top = 1080,
     .parent = "Fr9", .style = {.fore = kWhite}},
    {.name = "Trn", .kind = K::TextBox, .left = 1320, .top = 1050, .width = 1395, .height = 300,
     .parent = "Fr9", .labelledBy = "lblFr9NewRoom", .style = {.align = kCentre, .maxLength = 6}},
    {.name = "Command10", .kind = K::Button, .caption = "OK", .left = 240, .top = 1560, .width = 1080,
     .height = 405, .parent = "Fr9"},
    {.name = "Command9", .kind = K::Button, .caption = "Close", .left = 1515, .top = 1560, .width = 1080,
     .height = 405, .parent = "Fr9"},

    // Check-in panel.
    {.name = "Label13", .kind = K::Label, .caption = "Check In", .left = 8700, .top = 975, .width = 3375,
     .height = 255, .parent = "Frame1",
     .style = {.fore = kWhite, .back = kGreen, .bold = true, .align = kCentre}},
    {.name = "Frame2", .kind = K::Panel, .left = 8760, .top = 1230, .width = 3330, .height = 2295,
     .parent = "Frame1", .style = {.back = kNavy}},
    {.name = "Label8", .kind = K::Label, .caption = "Check-In Date", .left = 225, .top = 150,
     .parent = "Frame2", .style = {.fore = kWhite}},
    {.name = "D2", .kind = K::DatePicker, .caption = "dd/MM/yyyy", .left = 225, .top = 420, .width = 1335,
     .height = 315, .parent = "Frame2", .labelledBy = "Label8"},
    {.name = "Label11", .kind = K::Label, .caption = "Check-In Time", .left = 1710, .top = 150,
     .parent = "Frame2", .style = {.fore = kWhite}},
    {.name = "D1", .kind = K::TimePicker, .left = 1710, .top = 420, .width = 1350, .height = 315,
     .parent = "Frame2", .labelledBy = "Label11"},
    {.name = "lvButtons_H2", .kind = K::Button, .caption = "Check-In", .left = 165, .top = 795, .width = 2970,
     .height = 450, .parent = "Frame2"},
    {.name = "lvButtons_H3", .kind = K::Button, .caption = "Refresh Checked-In List", .left = 165,
     .top = 1290, .width = 2970, .height = 450, .parent = "Frame2"},
    {.name = "lvButtons_H7", .kind = K::Button, .caption = "Print Preview of Checked-In List", .left = 165,
     .top = 1785, .width = 2970, .height = 450, .parent = "Frame2"},
    {.name = "Command5", .kind = K::Button,
     .caption = "Check In Process Blocked due to Non Completion of Check Out Operation", .left = 30,
     .top = 135, .width = 3255, .height = 1140, .parent = "Frame2",
     .style = {.fore = kWhite, .back = kRed, .bold = true, .hidden = true}},

    // Check-out panel.
    {.name = "Label22", .kind = K::Label, .caption = "Check Out", .left = 12165, .top = 975, .width = 3105,
     .height = 255, .parent = "Frame1",
     .style = {.fore = kWhite, .back = kRed, .bold = true, .align = kCentre}},
    {.name = "F1", .kind = K::Panel, .left = 12165, .top = 1230, .width = 3030, .height = 2295,
     .parent = "Frame1", .style = {.back = kNavy, .disabled = true}},
    {.name = "Label18", .kind = K::Label, .caption = "Check-Out Date", .left = 75, .top = 150, .parent = "F1",
     .style = {.fore = kWhite}},
    {.name = "D3", .kind = K::DatePicker, .caption = "dd/MM/yyyy", .left = 75, .top = 420, .width = 1335,
     .height = 315, .parent = "F1", .labelledBy = "Label18"},
    {.name = "Label19", .kind = K::Label, .caption = "Check-Out Time", .left = 1590, .top = 150,
     .parent = "F1", .style = {.fore = kWhite}},
    {.name = "D4", .kind = K::TimePicker, .left = 1590, .top = 420, .width = 1350, .height = 315,
     .parent = "F1", .labelledBy = "Label19"},
    {.name = "Label24(1)", .kind = K::Label, .caption = "Remarks [optional]", .left = 60, .top = 900,
     .parent = "F1", .style = {.fore = kWhite}},
    {.name = "txt1(8)", .kind = K::MultiLineBox, .left = 60, .top = 1170, .width = 2925, .height = 600,
     .parent = "F1", .labelledBy = "Label24(1)", .style = {.align = kCentre, .maxLength = 100}},
    {.name = "lvButtons_H1", .kind = K::Button, .caption = "Check-Out", .left = 75, .top = 1830,
     .width = 2895, .height = 405, .parent = "F1"},
    {.name = "Text9", .kind = K::TextBox, .left = 75, .top = 780, .width = 900, .height = 285, .parent = "F1",
     .style = {.hidden = true}},
    {.name = "Text10", .kind = K::TextBox, .left = 1050, .top = 780, .width = 900, .height = 285,
     .parent = "F1", .style = {.hidden = true}},
    {.name = "Text11", .kind = K::TextBox, .left = 2025, .top = 780, .width = 900, .height = 285,
     .parent = "F1", .style = {.hidden = true}},

    // The page pane and the notice frame in its place.
    {.name = "wb1", .kind = K::BrowserPane, .left = 8715, .top = 3750, .width = 6510, .height = 7275,
     .parent = "Frame1"},
    {.name = "F9", .kind = K::Panel, .left = 8715, .top = 3750, .width = 6525, .height = 7290,
     .parent = "Frame1", .style = {.back = kDarkRed, .hidden = true}},
    {.name = "lblF9Title", .kind = K::Label, .caption = "INFORMATION", .left = 120, .top = 90, .parent = "F9",
     .style = {.fore = kWhite, .pointSize = 12, .bold = true}},
    {.name = "Label30", .kind = K::Label, .caption = "Important Message", .left = 120, .top = 480,
     .width = 6285, .height = 330, .parent = "F9",
     .style = {.fore = kYellow, .pointSize = 11, .bold = true, .align = kCentre}},
    {.name = "L3", .kind = K::Label, .left = 120, .top = 900, .width = 6285, .height = 720, .parent = "F9",
     .style = {.fore = kWhite, .bold = true, .align = Qt::AlignLeft | Qt::AlignTop, .wordWrap = true}},
    {.name = "Tdue", .kind = K::MultiLineBox, .left = 120, .top = 1680, .width = 6285, .height = 4800,
     .parent = "F9", .labelledBy = "L3", .style = {.readOnly = true}},
    {.name = "Command4", .kind = K::Button, .caption = "Close", .left = 2550, .top = 6615, .width = 1425,
     .height = 450, .parent = "F9"},

    {.name = "Label27", .kind = K::Label, .left = 8730, .top = 11085, .width = 6495, .height = 330,
     .parent = "Frame1", .style = {.fore = kYellow, .back = kRed, .bold = true, .align = kCentre}},

    // Hidden panels.
    {.name = "Frame3", .kind = K::Panel, .left = 165, .top = 9990, .width = 1965, .height = 1020,
     .parent = "Frame1", .style = {.hidden = true}},
    {.name = "TrayIcon", .kind = K::Image, .left = 60, .top = 60, .width = 480, .height = 480,
     .parent = "Frame3"},
    {.name = "cmdMenu", .kind = K::PlainButton, .caption = "Options", .left = 600, .top = 60, .width = 1200,
     .height = 360, .parent = "Frame3"},
    {.name = "Label2(0)", .kind = K::Label, .left = 60, .top = 600, .width = 900, .height = 240,
     .parent = "Frame3"},
    {.name = "Label2(1)", .kind = K::Label, .left = 1000, .top = 600, .width = 900, .height = 240,
     .parent = "Frame3"},
    {.name = "Frame8", .kind = K::Panel, .left = 2670, .top = 6435, .width = 1935, .height = 645,
     .parent = "Frame1", .style = {.hidden = true}},
    {.name = "tpay", .kind = K::TextBox, .left = 30, .top = 30, .width = 600, .height = 285,
     .parent = "Frame8"},
    {.name = "Command7", .kind = K::PlainButton, .caption = "Pay", .left = 660, .top = 30, .width = 600,
     .height = 285, .parent = "Frame8", .style = {.hidden = true}},
    {.name = "act", .kind = K::PlainButton, .caption = "act", .left = 1290, .top = 30, .width = 600,
     .height = 285, .parent = "Frame8"},
    {.name = "day", .kind = K::TextBox, .left = 30, .top = 330, .width = 600, .height = 285,
     .parent = "Frame8"},
    {.name = "mon", .kind = K::TextBox, .left = 660, .top = 330, .width = 600, .height = 285,
     .parent = "Frame8"},
    {.name = "yr", .kind = K::TextBox, .left = 1290, .top = 330, .width = 600, .height = 285,
     .parent = "Frame8"},
    {.name = "Frame4", .kind = K::Panel, .left = 0, .top = 11700, .width = 15225, .height = 1500,
     .parent = "Frame1", .style = {.hidden = true}},
    {.name = "Wb2", .kind = K::BrowserPane, .left = 0, .top = 0, .width = 3000, .height = 1500,
     .parent = "Frame4"},
    {.name = "wb3", .kind = K::BrowserPane, .left = 3000, .top = 0, .width = 3000, .height = 1500,
     .parent = "Frame4"},
    {.name = "wb4", .kind = K::BrowserPane, .left = 6000, .top = 0, .width = 3000, .height = 1500,
     .parent = "Frame4"},
    {.name = "wb5", .kind = K::BrowserPane, .left = 9000, .top = 0, .width = 3000, .height = 1500,
     .parent = "Frame4"},

    // The register's state boxes.
    {.name = "Ta", .kind = K::TextBox, .width = 900, .height = 285, .parent = "Frame1",
     .style = {.hidden = true}},
    {.name = "Text1", .kind = K::TextBox, .width = 900, .height = 285, .parent = "Frame1",
     .style = {.hidden = true}},
    {.name = "Text3", .kind = K::TextBox, .width = 900, .height = 285, .parent = "Frame1",
     .style = {.hidden = true}},
    {.name = "Text4", .kind = K::TextBox, .width = 900, .height = 285, .parent = "Frame1",
     .style = {.hidden = true}},
    {.name = "Text5", .kind = K::TextBox, .width = 900, .height = 285, .parent = "Frame1",
     .style = {.hidden = true}},
    {.name = "Text6", .kind = K::TextBox, .width = 900, .height = 285, .parent = "Frame1",
     .style = {.hidden = true}},
    {.name = "Text7", .kind = K::TextBox, .width = 900, .height = 285, .parent = "Frame1",
     .style = {.hidden = true}},
    {.name = "Text8", .kind = K::TextBox, .width = 900, .height = 285, .parent = "Frame1",
     .style = {.hidden = true}},
    {.name = "Tsver", .kind = K::TextBox, .width = 900, .height = 285, .parent = "Frame1",
     .style = {.hidden = true}},
    {.name = "DC", .kind = K::DatePicker, .caption = "dd/MM/yyyy", .width = 1335, .height = 315,
     .parent = "Frame1", .style = {.hidden = true}},
    {.name = "Label29", .kind = K::Label, .width = 3000, .height = 240, .parent = "Frame1",
     .style = {.hidden = true}},
};
// clang-format on

// Double clicks anywhere in a list, also where it holds no row.
void onListDoubleClick(QTreeWidget* list, std::function<void()> handler)
{
    // Item views receive their mouse events on the viewport, so a hook on the list itself would
    // miss them. The view's own signal for a double-clicked item would stay silent on the empty
    // area. The handler is moved into the hook, which then keeps it alive.
    onEvent(list->viewport(), QEvent::MouseButtonDblClick, [handler = std::move(handler)](QEvent*) {
        handler();
        return false;
    });
}

// QPlainTextEdit has no alignment setting of its own, so the alignment goes through the default
// text option of its document.
void centreLines(QPlainTextEdit* box)
{
    // Changes a copy and writes it back, which keeps the other options, such as the wrapping, as
    // they were.
    QTextOption option = box->document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    box->document()->setDefaultTextOption(option);
}

} // namespace

// One object for the whole program, created at the first call and alive until the program ends.
// What is kept in it, such as InTray, therefore outlasts any single register form.
RegisterModule& registerModule()
{
    static RegisterModule module;
    return module;
}

// Sets the look and the design size, builds the controls and then connects the handlers. Nothing
// here reads the session or the hosts; that is left to load, which can fail and report it, as a
// constructor without exceptions cannot.
frmInd::frmInd(Navigator& navigator, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_navigator(navigator),
      m_services(navigator.services())
{
    setWindowTitle(QStringLiteral("QUELT - Indian Nationals"));
    QPalette pal = palette();
    // The constant has its bytes in OLE order and has to pass through oleColor; given to QColor
    // directly, red and blue would change places.
    pal.setColor(QPalette::Window, oleColor(kFormBlue));
    setPalette(pal);
    setAutoFillBackground(true);
    QFont base(QStringLiteral("Arial"));
    // The base size for the controls created below. Entries with a pointSize of their own, such as
    // Tespe with 14, depart from it.
    base.setPointSizeF(8);
    setFont(base);
    // The same extent as Frame1, which holds the other controls, so the panel fills the form
    // exactly at design size. At 15 twips to the pixel this would be 1015 by 765 pixels. The form
    // is maximised later, in open.
    resize(twipsToPixels(15225), twipsToPixels(11475));

    // Has to come before any lookup by name and before the connect calls below. The factory from
    // the services supplies the panes for the BrowserPane entries, so the form does not decide
    // which kind of browser is used.
    m_controls = buildControls(this, kControls, m_services.makePagePane);
    // The two remarks boxes are the multi-line boxes whose table entries ask for centred text.
    for (const char* name : {"txt1(7)", "txt1(8)"})
        centreLines(control<QPlainTextEdit>(QString::fromLatin1(name)));
    control<QLineEdit>(txt1(0))->setFrame(false);

    // The form is the parent and deletes the menu with itself. No pointer to the menu or its
    // actions is kept here, so the object names are the way to find them later.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnuOP"));
    menu->addAction(QString())->setObjectName(QStringLiteral("mnuCTRL"));
    menu->addSeparator();
    menu->addAction(QStringLiteral("&Exit"))->setObjectName(QStringLiteral("mnuExit"));

    // Created but not started: the intervals are in milliseconds, and startTimers finds both
    // timers by these names once the load has gone through.
    for (const auto& [name, interval] : {std::pair{"Timer1", 5}, std::pair{"Timer2", 10}}) {
        auto* timer = new QTimer(this);
        timer->setObjectName(QString::fromLatin1(name));
        timer->setInterval(interval);
        // Each start gives one timeout only, so the timers do not keep running while the form is
        // open.
        timer->setSingleShot(true);
    }

    // All five calls look controls up by name and therefore need m_controls filled. Each may run
    // only once for a form, or one click would be handled twice.
    connectHandlers();
    connectKeyHandlers();
    connectStayHandlers();
    connectPhotoHandlers();
    connectTrayHandlers();

    // The transport hands the raw check-in answer to the register while it is
    // maximised.
    PortalTransport::instance().setCheckInReceiver(
        this, [this] { return isMaximized(); },
        [this](const QString& raw) { setText(QStringLiteral("Ta"), raw); });
}

// The flag lives in the shared module and not in the form. An icon left in the tray after its form
// is gone would have nothing behind it.
frmInd::~frmInd()
{
    if (registerModule().InTray)
        RemoveProgramFromTray();
}

// Returns either a loaded, visible form or nullptr, so a caller has to be ready for the null. The
// form gets no parent, so no parent widget will delete it.
QWidget* frmInd::open(Navigator& navigator)
{
    auto* form = new frmInd(navigator);
    if (!form->load()) {
        // After a failed load the form has not been handed to anyone, so it is deleted here. Its
        // timers have not been started at that point.
        delete form;
        return nullptr;
    }
    // Maximising comes after the load, so the first resize finds the controls filled and
    // InitResolution already done.
    form->showMaximized();
    return form;
}

// Fills the form from the session, the stored identity-card types, the clock and the host list.
// The host list is the one step that makes it return false. It is read near the end, so by then
// the pages have been requested and the session's PostMode has been reset.
bool frmInd::load()
{
    // The pages are asked for first, ahead of the local reads, and do not depend on the portal
    // hosts read further down.
    openVendorPages();

    setText(QStringLiteral("Label27"), photographPathText());
    // Replaces the caption from the control table, so the version shown comes from
    // programVersionText and not from the number written there.
    setText(QStringLiteral("cv"), QStringLiteral("Ver. ") + programVersionText());

    // Called while the form still has the size given in the constructor, as open maximises it only
    // after the load. Moving it behind the maximising would show it other measures.
    InitResolution(this);
    // A reference, so the assignments below change the session itself and not a copy.
    SessionState& s = session();
    // Drops a mode that earlier work may have left in the session, so the register starts without
    // one.
    s.PostMode = PostMode::None;
    // The label serves as storage: it sits in the hidden Frame3, and hotelCode reads the code back
    // from it. Label2(1) is hidden in the same way, while Label2(2) shows the name at the top of
    // the form.
    setText(QStringLiteral("Label2(0)"), s.SelectedHotelCode);
    setText(QStringLiteral("Label2(2)"), s.SelectedHotelName);
    setText(QStringLiteral("Label2(1)"), s.SelectedHotelPS);

    QComboBox* types = C1();
    // Empties the list first, so that a further load would not append the types a second time.
    types->clear();
    types->addItems(data::idTypes());
    // Filling an empty combo box makes Qt select its first entry. Setting -1 takes that back, so
    // no card type counts as chosen until somebody picks one.
    types->setCurrentIndex(-1);

    // Read once and used for every field, so dates and times agree even when midnight passes
    // during the load.
    const QDateTime now = m_services.clock->now();
    auto* dl = control<QDateEdit>(QStringLiteral("Dl"));
    // The date and its label in the Edit Duration panel belong together, and both are kept out of
    // view at the start.
    dl->hide();
    dl->setDate(now.date());
    control(QStringLiteral("Label1(4)"))->hide();
    control<QTimeEdit>(QStringLiteral("D1"))->setTime(now.time());
    control<QDateEdit>(QStringLiteral("D2"))->setDate(now.date());
    control<QDateEdit>(QStringLiteral("D3"))->setDate(now.date());
    control<QTimeEdit>(QStringLiteral("D4"))->setTime(now.time());
    // Four days before today, counted across month ends: on the 3rd of March it holds the 27th of
    // February, or the 28th in a leap year. The picker itself is hidden.
    control<QDateEdit>(QStringLiteral("DC"))->setDate(now.date().addDays(-4));

    // The button for old data appears only when mod.dll lies in the program folder. This is looked
    // up once, so a file that arrives later shows after the register is opened again.
    control(QStringLiteral("told"))
        ->setVisible(QFileInfo::exists(m_services.folder->file(QStringLiteral("mod.dll"))));

    // The register takes the menu and guest-page hosts; the search host stays
    // as the main menu set it.
    const std::optional<data::PortalHosts> hosts = data::readPortalHosts();
    // An empty optional means the hosts could not be had. The message comes before the close, and
    // the false result makes open delete the form.
    if (!hosts) {
        message(QStringLiteral("ERROR:Proper Server Not Found"));
        close();
        return false;
    }
    // Assigned only after the check, so a failed load leaves the hosts that the session had
    // before.
    s.MenuServerHost = hosts->MenuServerHost;
    s.ServerHost = hosts->ServerHost;
    setText(QStringLiteral("Label29"), QStringLiteral("Server-") + s.ServerHost);

    // Last on purpose of order: a load that fails has returned by now, and no timeout can reach a
    // form that is about to be deleted.
    startTimers();
    return true;
}

// Connects and starts in one go, so it must run once per form; a second call would add the same
// handlers again.
void frmInd::startTimers()
{
    auto* timer1 = findChild<QTimer*>(QStringLiteral("Timer1"));
    auto* timer2 = findChild<QTimer*>(QStringLiteral("Timer2"));
    // Waits for the event loop, so it runs after the load has returned. For wb1 this is the first
    // silencing, as openVendorPages does that for Wb2 alone.
    connect(timer1, &QTimer::timeout, this, [this] {
        for (const char* name : {"wb1", "Wb2"})
            pane(QString::fromLatin1(name))->setSilent(true);
    });
    // Runs at 10 milliseconds against 5 for the first timer, repeats the call for the same two
    // panes and adds wb3.
    connect(timer2, &QTimer::timeout, this, [this] {
        for (const char* name : {"wb1", "Wb2", "wb3"})
            pane(QString::fromLatin1(name))->setSilent(true);
    });
    timer1->start();
    timer2->start();
}

// Comes with the maximising in open and again with every later change of size, so what it calls
// must bear being repeated.
void frmInd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Works from the form's present size, which Qt has already updated when this event arrives.
    RescaleOnResize(this);
}

// Built in one place because load puts it in Label27 and cv_Click shows it in a message, and the
// two should read alike.
QString frmInd::photographPathText() const
{
    // The slash is added before the conversion, so it is turned into the system's own separator
    // too. On Windows a folder D:/hotel/pic ends up with backslashes throughout and one at its
    // end.
    return QStringLiteral("Photograph Path :- ") +
           QDir::toNativeSeparators(m_services.folder->pic() + QLatin1Char('/'));
}

// The version button answers with the photograph folder. The text is built afresh, so it does not
// depend on what Label27 holds at the moment.
void frmInd::cv_Click()
{
    message(photographPathText());
}

// Goes through the dialogs of the services and not through a message box created here, so
// replacing that service changes how the register speaks.
void frmInd::message(const QString& text)
{
    m_services.dialogs->message(text);
}

// Names are those of the control table. An index such as the one in Label2(0) is part of the name
// and has to be written with its brackets.
QString frmInd::text(const QString& name) const
{
    return m_controls.text(name);
}

// Counterpart of text, with the same rule for names. The register also uses it to keep values in
// hidden boxes, such as the raw check-in answer in Ta.
void frmInd::setText(const QString& name, const QString& value)
{
    m_controls.setText(name, value);
}

// Reads the label that load filled and not the session, so a different hotel chosen in the session
// later does not by itself change the code used here. Blanks around the code are removed.
QString frmInd::hotelCode() const
{
    return text(QStringLiteral("Label2(0)")).trimmed();
}

// Looked up by name at each call, so it gives a usable result only after buildControls has run.
// eventFilter compares against it for every event it sees.
QComboBox* frmInd::C1() const
{
    return control<QComboBox>(QStringLiteral("C1"));
}

QTreeWidget* frmInd::listview1() const
{
    return control<QTreeWidget>(QStringLiteral("listview1"));
}

// For the names of BrowserPane entries only. The table writes wb1 and wb3 but Wb2, and callers
// keep to that spelling.
PagePane* frmInd::pane(const QString& name) const
{
    return control<PagePane>(name);
}

// Looks at the three search options alone. The buttons for the checked-in list, such as Op4 or
// Op5, do not count even though they are option buttons too.
bool frmInd::isSearchModeChosen() const
{
    for (const char* name : {"Op1", "Op2", "OpMob"}) {
        if (control<QAbstractButton>(QString::fromLatin1(name))->isChecked())
            return true;
    }
    return false;
}

// Connects the clicks and double clicks of the search, the off-line data, the card types and the
// checked-in list. The handlers take no arguments and read what they need from the controls when
// they run.
void frmInd::connectHandlers()
{
    const ControlSet& c = m_controls;
    c.onClick(QStringLiteral("cv"), this, [this] { cv_Click(); });

    c.onClick(QStringLiteral("lvButtons_H8"), this, [this] { lvButtons_H8_Click(); });
    c.onClick(QStringLiteral("Op1"), this, [this] { Op1_Click(); });
    c.onClick(QStringLiteral("Op2"), this, [this] { Op2_Click(); });
    c.onClick(QStringLiteral("OpMob"), this, [this] { OpMob_Click(); });
    // The same handler is tied to Enter in connectKeyHandlers, so it has to work without a mouse
    // position.
    onListDoubleClick(control<QTreeWidget>(QStringLiteral("ListView2")), [this] { ListView2_DblClick(); });

    c.onClick(QStringLiteral("cmdoff"), this, [this] { cmdoff_Click(); });
    c.onClick(QStringLiteral("cmdOL"), this, [this] { cmdOL_Click(); });
    // For this list connectKeyHandlers sets no Enter key, unlike the other two.
    onListDoubleClick(control<QTreeWidget>(QStringLiteral("ListView3")), [this] { ListView3_DblClick(); });

    // A double click, as the tip of the label says; the two links inside the card-type panel
    // answer to a single one.
    c.onDoubleClick(QStringLiteral("LF"), this, [this] { LF_DblClick(); });
    c.onClick(QStringLiteral("Label16"), this, [this] { Label16_Click(); });
    c.onClick(QStringLiteral("Label25"), this, [this] { Label25_Click(); });
    C1()->installEventFilter(this); // lost focus, and the lock against changes

    // Goes through the viewport hook, so the handler can also be called when the list is empty and
    // must cope with having no row.
    onListDoubleClick(listview1(), [this] { listview1_DblClick(); });
    c.onClick(QStringLiteral("lvButtons_H7"), this, [this] { lvButtons_H7_Click(); });

    // Connected with their own work (connectStayHandlers and the others):
    // Check-In (lvButtons_H2), Check-Out (lvButtons_H1), Refresh
    // (lvButtons_H3), Print Preview (lvButtons_H7), Back (lvButtons_H12),
    // Delete (lvButtons_H9), the panels' buttons (Command2 ... Command10),
    // Pay (Command7), Minimize and the tray menu (lvButtons_H5, mnuCTRL,
    // mnuExit) and Transfer Old Data (told).
}

// The handlers receive the character code by reference, which lets them change it and not merely
// look at it. Controls without an entry here keep their ordinary keyboard behaviour.
void frmInd::connectKeyHandlers()
{
    // Covers the nine boxes txt1(0) to txt1(8), the last of which lies in the check-out panel. The
    // index is captured by value, since the loop variable no longer exists when a key is pressed.
    for (int i = 0; i <= 8; ++i)
        onKeyPress(control(txt1(i)), [this, i](int& code) { txt1_KeyPress(i, code); });
    onKeyPress(control(QStringLiteral("Tsh")), [this](int& code) { Tsh_KeyPress(code); });
    onKeyPress(control(QStringLiteral("Text2")), [this](int& code) { Text2_KeyPress(code); });
    onKeyPress(control(QStringLiteral("Tespe")), [this](int& code) { Tespe_KeyPress(code); });
    onKeyPress(control(QStringLiteral("Td")), [this](int& code) { Td_KeyPress(code); });
    onKeyPress(control(QStringLiteral("Trn")), [this](int& code) { Trn_KeyPress(code); });
    // C1 is watched twice: here for its characters, and in eventFilter for the lock and the loss
    // of focus.
    onKeyPress(C1(), [this](int& code) { C1_KeyPress(code); });
    // Code 13 is the carriage return, so Enter does what a double click does. Other keys are left
    // as they are.
    onKeyPress(control(QStringLiteral("ListView2")), [this](int& code) {
        if (code == 13)
            ListView2_DblClick();
    });
    // Enter on the checked-in list starts the same work as a double click on it.
    onKeyPress(listview1(), [this](int& code) {
        if (code == 13)
            listview1_DblClick();
    });
}

// Returning true swallows the event before the combo box sees it. The lock works on user input
// alone, so code can still set the entry with setCurrentIndex while m_c1Locked is true.
bool frmInd::eventFilter(QObject* watched, QEvent* event)
{
    // Events of any other watched object skip the switch and go to the base class.
    if (watched == C1()) {
        switch (event->type()) {
        case QEvent::FocusOut:
            // Only focus that moves on inside the form: not the list's own
            // popup, nor another window becoming active.
            if (const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                C1_LostFocus();
            // Leaves the switch without swallowing the event, as the combo box needs its own focus
            // handling as well.
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            // A press would open the list and the wheel would step to another entry without
            // opening it, so a locked list has to stop both.
            if (m_c1Locked)
                return true;
            break;
        // The braces give key a scope of its own; without them the jump to default would cross its
        // initialisation and not compile.
        case QEvent::KeyPress: {
            // A locked list keeps its entry; Tab and Esc still work.
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Shift+Tab arrives as Backtab, hence the separate test. An arrow key or a letter
            // would select another entry, so with the lock set such keys are swallowed.
            if (m_c1Locked && key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Escape)
                return true;
            break;
        }
        default:
            break;
        }
    }
    // Reached for everything that was not swallowed above, including all events while the list is
    // unlocked.
    return QWidget::eventFilter(watched, event);
}

// Both pages come from the one host in the settings, which is read once so that they cannot
// differ.
void frmInd::openVendorPages()
{
    const QString vendorHost = m_services.settings->VendorWebHost();
    // wb1 is the pane in view on the right of the form. It is silenced by Timer1 shortly after the
    // load and not before it navigates.
    pane(QStringLiteral("wb1"))->navigate(securePageUrl(vendorHost, QStringLiteral("/ruvinfo.html")));
    PagePane* wb2 = pane(QStringLiteral("Wb2"));
    // Silenced before it navigates, so the setting is in place when the page begins to load. Wb2
    // lies in the hidden Frame4, where anything it put up would have no visible page to belong to.
    wb2->setSilent(true);
    wb2->navigate(securePageUrl(vendorHost, QStringLiteral("/")));
}

} // namespace stayvex

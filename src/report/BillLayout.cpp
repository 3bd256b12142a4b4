/*
 * Declares the bill as a constant table of sections and placed items, with its fonts, colours and
 * fixed texts named above it. Positions are in twips from the top left of the section. Nothing is
 * computed here: paginate takes the first section of each kind, so the order of sections in the
 * table does not decide where they print, and a second one of the same kind would be ignored.
 * Label items carry fixed text or get theirs at print time, while field items name the data column
 * they show.
 */
#include "report/Layouts.h"
#include "report/Pictures.h"

namespace stayvex::report::layouts {

namespace {

using K = ItemKind;
using S = SectionKind;
// C and R are constants because they name single enumerators, while K and S can be aliases because
// they name types.
constexpr Align C = Align::Centre;
constexpr Align R = Align::Right;

using ole::kDarkRed;
using ole::kRed;
// The three low bytes are equal, so the grey comes out the same whichever end of the number holds
// red. It fills the two heading boxes, Shape1 and Shape4.
constexpr quint32 kBand = 0x00E0E0E0; // light grey heading bands

// Sized for the six lines of the letterhead: its label is 1260 twips high, which gives 210 a line,
// and 8.25 points is 165 twips. A seventh line would leave only 180 each, so the label should then
// grow as well.
const ReportFont kAddress{.name = "Verdana", .points = 8.25};
const ReportFont kTitle{.name = "Arial", .points = 14.25, .bold = true};
// The digits in these names are the size in hundredths of a point. At 11.25 points, or 225 twips,
// the wrapped notice in Label3 has room for two lines in its 555 twips but not for three, so a
// longer text needs a taller label and a taller Shape2 around it.
const ReportFont k1125{.name = "Arial", .points = 11.25};
// Bold sets off the tax line and some of the labels filled in at print time; the bill number, the
// date and the amount in words use the plain k975.
const ReportFont k975Bold{.name = "Arial", .points = 9.75, .bold = true};
const ReportFont k975{.name = "Arial", .points = 9.75};
const ReportFont kCheque{.name = "Verdana", .points = 12};
// machineFamily turns both Verdana and Arial into Liberation Sans, so through reportFont this
// gives the same result as k1125. The two differ only in the design name.
const ReportFont kVerdana1125{.name = "Verdana", .points = 11.25};

// The issuer's letterhead.
const char* const kIssuerAddress = "VARNEX INDIA\n"
                                   "TC 14/1180, Vellayambalam Road\n"
                                   "Tarvell Ostrun - 695 010\n"
                                   "Ph: 0471 2318 400, 2318 401\n"
                                   "E-mail: accounts@varnex.example\n"
                                   "www.varnex.example";
// Sits just below the address: that label ends at 173 + 1260 = 1433 twips and this one starts at
// 1570, so the address can grow by 137 at most before they meet.
const char* const kIssuerTaxLine = "GSTIN: 32AAKFV4312M1ZP";
// Printed as the single numbered line of the bill, in a label that runs from 990 to 6525 twips and
// does not ask for word wrap. A longer text has to fit that width, or the label can be widened up
// to the amount column's line at 8113.
const char* const kServiceLine = "Web Hosting and Server Usage Charges (SAC 998315)";

// clang-format off
const ReportLayout kLayout{
    .name = "BILL", .caption = "Bill of Supply", .width = 9720, .font = {.name = "Arial", .points = 8.25},
    .sections = {
        {.name = "Section4", .kind = S::ReportHeader, .height = 15},
        {.name = "Section2", .kind = S::PageHeader, .height = 5145, .items = {
            {.name = "Image1", .kind = K::Image, .text = pictures::kLogo, .left = 29, .top = 29, .width = 3081,
             .height = 662},
            {.name = "Label2", .kind = K::Label, .text = kIssuerAddress, .left = 6509, .top = 173, .width = 3045,
             .height = 1260, .font = kAddress, .align = R, .wordWrap = true},
            {.name = "Label10", .kind = K::Label, .text = "Bill of Supply", .left = 3660, .top = 810, .width = 2040,
             .height = 435, .font = kTitle, .align = C},
            {.name = "Shape2", .kind = K::Box, .left = 86, .top = 1382, .width = 4435, .height = 692},
            {.name = "Label3", .kind = K::Label,
             .text = "Composition Taxable Person, not eligible to collect Tax on supplies.", .left = 149, .top = 1439,
             .width = 4275, .height = 555, .font = k1125, .colour = kRed, .align = C, .wordWrap = true},
            {.name = "Label4", .kind = K::Label, .text = kIssuerTaxLine, .left = 6013, .top = 1570, .width = 3510,
             .height = 344, .font = k975Bold, .align = R},
            {.name = "Shape1", .kind = K::Box, .top = 2275, .width = 9515, .height = 555, .fill = kBand},
            {.name = "Label7", .kind = K::Label, .text = "Customer Details", .left = 434, .top = 2419, .width = 5009,
             .height = 330, .font = k975, .align = C},
            {.name = "Label8", .kind = K::Label, .text = "Invoice No.", .left = 6485, .top = 2447, .width = 1275,
             .height = 315, .font = k975, .align = C},
            {.name = "Label9", .kind = K::Label, .text = " Date", .left = 8157, .top = 2448, .width = 1300,
             .height = 345, .font = k975, .align = C},
            {.name = "Line1", .kind = K::Line, .left = 5821, .top = 2276, .width = 0, .height = 570},
            {.name = "Line2", .kind = K::Line, .left = 8109, .top = 2276, .width = 0, .height = 576},
            {.name = "Shape3", .kind = K::Box, .top = 2880, .width = 9510, .height = 1635},
            {.name = "Line3", .kind = K::Line, .left = 5821, .top = 2885, .width = 0, .height = 1650},
            {.name = "Line4", .kind = K::Line, .left = 8109, .top = 2885, .width = 0, .height = 1649},
            {.name = "Ln", .kind = K::Label, .left = 86, .top = 2966, .width = 5674, .height = 375, .font = k975Bold},
            {.name = "La1", .kind = K::Label, .left = 86, .top = 3456, .width = 5670, .height = 375,
             .font = k975Bold},
            {.name = "lb", .kind = K::Label, .left = 5846, .top = 3053, .width = 2205, .height = 555, .font = k975,
             .align = C, .wordWrap = true},
            {.name = "Ld", .kind = K::Label, .left = 8213, .top = 3051, .width = 1215, .height = 315, .font = k975,
             .align = C},
            {.name = "Shape6", .kind = K::Box, .left = 5875, .top = 3917, .width = 2160, .height = 390},
            {.name = "Label11", .kind = K::Label, .text = "Hotel Code  ::", .left = 5933, .top = 3945, .width = 1260,
             .height = 315, .font = k975},
            {.name = "Lc", .kind = K::Label, .left = 7211, .top = 3945, .width = 795, .height = 315,
             .font = k975Bold},
            {.name = "Shape4", .kind = K::Box, .top = 4566, .width = 9509, .height = 555, .fill = kBand},
            {.name = "Label13", .kind = K::Label, .text = "SL.", .left = 230, .top = 4666, .width = 510,
             .height = 315, .font = k975, .align = C},
            {.name = "Line5", .kind = K::Line, .left = 946, .top = 4567, .width = 0, .height = 547},
            {.name = "Label14", .kind = K::Label, .text = "Description", .left = 1094, .top = 4694, .width = 2103,
             .height = 315, .font = k975},
            {.name = "Line7", .kind = K::Line, .left = 8126, .top = 4579, .width = 0, .height = 555},
            {.name = "Label17", .kind = K::Label, .text = "Amount", .left = 8184, .top = 4666, .width = 1275,
             .height = 315, .font = k975, .align = C},
        }},
        {.name = "Section1", .kind = S::Detail, .height = 3165, .items = {
            {.name = "Shape5", .kind = K::Box, .width = 9510, .height = 835},
            {.name = "Line6", .kind = K::Line, .left = 950, .width = 0, .height = 838},
            {.name = "Line8", .kind = K::Line, .left = 8113, .width = 0, .height = 838},
            {.name = "Label15", .kind = K::Label, .text = "1.", .left = 203, .top = 34, .width = 510, .height = 315,
             .font = k975, .align = C},
            {.name = "Label1", .kind = K::Label, .text = kServiceLine, .left = 990, .top = 79, .width = 5535,
             .height = 315, .font = k1125},
            {.name = "Label16", .kind = K::Label, .text = "For the period :", .left = 980, .top = 409, .width = 1413,
             .height = 315, .font = k975},
            {.name = "Text1", .kind = K::Field, .text = "Due_Months", .left = 2416, .top = 409, .width = 5623,
             .height = 313, .font = k1125, .align = C},
            {.name = "Image4", .kind = K::Image, .text = pictures::kRupee, .left = 8126, .top = 409, .width = 315,
             .height = 315},
            // The amount cell prints the rounded net amount, the figure that the words spell.
            {.name = "Text3", .kind = K::Field, .text = "Net_Amount", .left = 8472, .top = 409, .width = 975,
             .height = 315, .font = k1125, .align = R},
            {.name = "Lw", .kind = K::Label, .text = "In Words : ", .left = 1637, .top = 975, .width = 7855,
             .height = 315, .font = k975, .align = R},
            {.name = "Label6", .kind = K::Label, .text = "Cheque may be drawn in the name of VARNEX INDIA",
             .left = 932, .top = 1395, .width = 7845, .height = 370, .font = kCheque, .colour = kDarkRed, .align = C},
            {.name = "Label21", .kind = K::Label,
             .text = "Note : This is a computer generated printout, does not require any signature.", .left = 112,
             .top = 1842, .width = 9363, .height = 375, .font = kVerdana1125, .align = C},
            {.name = "Label5", .kind = K::Label,
             .text = "Hard Copy of Bill/Receipt will be issued while receiving payment.", .left = 112, .top = 2274,
             .width = 9363, .height = 375, .font = kVerdana1125, .align = C},
        }},
        {.name = "Section3", .kind = S::PageFooter, .height = 90},
        {.name = "Section5", .kind = S::ReportFooter, .height = 251},
    },
};
// clang-format on

} // namespace

// Returns the one table, which lives as long as the program, so a caller may keep the reference,
// as the paginator does. With one data row the flowing sections add up to 15 + 5145 + 3165 + 251 =
// 8576 twips, and the page footer takes 90 more. The bill therefore stays on one page when the
// printable area is at least 8666 twips high; below that the report footer moves to a second page,
// under a repeated page header.
const ReportLayout& bill()
{
    return kLayout;
}

} // namespace stayvex::report::layouts

/*
 * Holds the visitor list as one constant table of sections and items, measured in twips. The page
 * header repeats the emblem, the titles and the framed headings, the detail section prints nine
 * columns for one data row, and the page footer shows the page number and count. Labels without a
 * text of their own stay blank until the print supplies one under the item's name, while fields
 * are matched by column name. Renaming an item or a column here therefore breaks its link to the
 * data.
 */
#include "report/Layouts.h"
#include "report/Pictures.h"

namespace stayvex::report::layouts {

namespace {

using K = ItemKind;
using S = SectionKind;
// Items that leave the alignment out print flush left, the default of ReportItem; the headings and
// row fields do so, and the three title lines are centred.
constexpr Align C = Align::Centre;

// These fonts are copied into kLayout when it is initialised. Objects of one file are initialised
// in the order of their definitions, so the fonts must stay above the table.
const ReportFont kTitle{.name = "Arial", .points = 12};
// Used by Label1, whose text comes at print time. At 20 twips to the point, 14.25 points are 285
// twips, inside the label's height of 331.
const ReportFont kHotel{.name = "Arial", .points = 14.25, .bold = true};
// The numbers of the heading labels do not follow the columns: from left to right they are Label3,
// 7, 5, 6, 9, 8, 2, 4 and 10, above Text1 to Text9. A print must key its texts accordingly, so
// Label7 heads ID_Type. Label3 ends at 3592 + 720 = 4312, above the frame's lower edge at 3303 +
// 1064 = 4367.
const ReportFont kHeading{.name = "MS Sans Serif", .points = 8.25, .bold = true};
// The row fields do not wrap, so a long value is cut at its field's right edge. A field is 255
// high in a section of 329, which leaves 74 twips between rows.
const ReportFont kRow{.name = "MS Sans Serif", .points = 9.75, .bold = true};

// clang-format off
const ReportLayout kLayout{
    .name = "srepo5new", .caption = "Visitors Report", .width = 11400, .font = {.name = "Arial", .points = 8.25},
    .sections = {
        {.name = "Section4", .kind = S::ReportHeader, .height = 15},
        {.name = "Section2", .kind = S::PageHeader, .height = 4575, .items = {
            {.name = "Image1", .kind = K::Image, .text = pictures::kEmblem, .left = 4818, .top = 29, .width = 1530,
             .height = 1620},
            {.name = "Label12", .kind = K::Label, .text = "Extracts of the Submitted Reports by the following Hotel",
             .left = 1731, .top = 1993, .width = 7451, .height = 300, .font = kTitle, .align = C},
            {.name = "Label1", .kind = K::Label, .left = 86, .top = 2378, .width = 10728, .height = 331,
             .font = kHotel, .align = C},
            {.name = "Label11", .kind = K::Label, .left = 80, .top = 2839, .width = 10741, .height = 302,
             .font = kTitle, .align = C},
            {.name = "Shape1", .kind = K::Box, .top = 3303, .width = 11397, .height = 1064},
            // The headings take their texts from the list at print time; they wrap within
            // the frame of the heading row, as long headings did on the designer's page.
            {.name = "Label3", .kind = K::Label, .left = 28, .top = 3592, .width = 1042, .height = 720,
             .font = kHeading, .wordWrap = true},
            {.name = "Label7", .kind = K::Label, .left = 1120, .top = 3592, .width = 1534, .height = 720,
             .font = kHeading, .wordWrap = true},
            {.name = "Label5", .kind = K::Label, .left = 2705, .top = 3592, .width = 1275, .height = 720,
             .font = kHeading, .wordWrap = true},
            {.name = "Label6", .kind = K::Label, .left = 4001, .top = 3592, .width = 1290, .height = 720,
             .font = kHeading, .wordWrap = true},
            {.name = "Label9", .kind = K::Label, .left = 5384, .top = 3592, .width = 917, .height = 720,
             .font = kHeading, .wordWrap = true},
            {.name = "Label8", .kind = K::Label, .left = 6334, .top = 3592, .width = 990, .height = 720,
             .font = kHeading, .wordWrap = true},
            {.name = "Label2", .kind = K::Label, .left = 7371, .top = 3592, .width = 1383, .height = 720,
             .font = kHeading, .wordWrap = true},
            {.name = "Label4", .kind = K::Label, .left = 8782, .top = 3592, .width = 1355, .height = 720,
             .font = kHeading, .wordWrap = true},
            {.name = "Label10", .kind = K::Label, .left = 10165, .top = 3589, .width = 1201, .height = 720,
             .font = kHeading, .wordWrap = true},
        }},
        {.name = "Section1", .kind = S::Detail, .height = 329, .items = {
            {.name = "Text1", .kind = K::Field, .text = "Visitor_Name", .left = 25, .width = 1237, .height = 255,
             .font = kRow},
            {.name = "Text2", .kind = K::Field, .text = "ID_Type", .left = 1320, .width = 1469, .height = 255,
             .font = kRow},
            {.name = "Text3", .kind = K::Field, .text = "ID_Card_No", .left = 2819, .width = 1183, .height = 255,
             .font = kRow},
            {.name = "Text4", .kind = K::Field, .text = "Arrival_Date", .left = 4086, .width = 1332, .height = 255,
             .font = kRow},
            {.name = "Text5", .kind = K::Field, .text = "Arrival_Time", .left = 5471, .width = 900, .height = 255,
             .font = kRow},
            {.name = "Text6", .kind = K::Field, .text = "Room_No", .left = 6392, .width = 1157, .height = 255,
             .font = kRow},
            {.name = "Text7", .kind = K::Field, .text = "Accompanied_By", .left = 7572, .width = 1198, .height = 255,
             .font = kRow},
            {.name = "Text8", .kind = K::Field, .text = "Departure_Date", .left = 8810, .width = 1158, .height = 255,
             .font = kRow},
            {.name = "Text9", .kind = K::Field, .text = "Departure_Time", .left = 9990, .width = 1332, .height = 255,
             .font = kRow},
        }},
        {.name = "Section3", .kind = S::PageFooter, .height = 270, .items = {
            {.name = "Label14", .kind = K::Label, .text = "Page", .left = 9658, .top = 29, .width = 450,
             .height = 240},
            {.name = "Label15", .kind = K::Label, .text = "%p", .left = 10126, .top = 27, .width = 345,
             .height = 240},
            {.name = "Label16", .kind = K::Label, .text = "of", .left = 10475, .top = 27, .width = 259,
             .height = 240},
            {.name = "Label17", .kind = K::Label, .text = "%P", .left = 10736, .top = 27, .width = 490,
             .height = 240},
        }},
        {.name = "Section5", .kind = S::ReportFooter, .height = 288},
    },
};
// clang-format on

} // namespace

// Hands out the one table, which lives until the program ends, so a print job may keep a pointer
// to it.
const ReportLayout& visitorReport()
{
    return kLayout;
}

} // namespace stayvex::report::layouts

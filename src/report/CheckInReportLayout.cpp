/*
 * Declares the check-in list as a constant table: a page header with emblem, acknowledgement and
 * column headings, one detail section repeated for each row, and a page footer with the page
 * numbering. The headings and the detail fields are separate items in separate sections, tied
 * together only by their left positions, so a column has to be moved in both. Each field's text is
 * the name of the data column it prints, and must match the data bound to the report.
 */
#include "report/Layouts.h"
#include "report/Pictures.h"

namespace stayvex::report::layouts {

namespace {

using K = ItemKind;
using S = SectionKind;

// At 240 twips a line, the wrapped acknowledgement has room for two lines in its 604 twips, not
// three. Tops are fixed, so a taller label means moving everything below it and raising the
// section's height.
const ReportFont kTitle{.name = "Arial", .points = 12};
// For the hotel name, which is set at print time through the item name Label1; renaming that item
// would break the link.
const ReportFont kHotel{.name = "Arial", .points = 11.25, .bold = true};
const ReportFont kHeading{.name = "Arial", .points = 9.75};
// Each field is 285 twips high and starts at 60, so it ends at 345, inside the 404 of a row.
const ReportFont kRow{.name = "MS Sans Serif", .points = 9.75, .bold = true};

// clang-format off
const ReportLayout kLayout{
    .name = "srepoI", .caption = "Check In Report", .width = 8400, .font = {.name = "Arial", .points = 8.25},
    .sections = {
        {.name = "Section4", .kind = S::ReportHeader, .height = 15},
        {.name = "Section2", .kind = S::PageHeader, .height = 3570, .items = {
            {.name = "Image1", .kind = K::Image, .text = pictures::kEmblem, .left = 3542, .top = 116, .width = 1530,
             .height = 1620},
            {.name = "Label3", .kind = K::Label,
             .text = "Tarvell Ostrun City Police,SB acknowledges the receipt of Check In Reports in respect of the following Indian Nationals from the following Hotel:",
             .left = 86, .top = 1813, .width = 8205, .height = 604, .font = kTitle, .wordWrap = true},
            {.name = "Label1", .kind = K::Label, .text = "Label1", .left = 110, .top = 2494, .width = 8191,
             .height = 302, .font = kHotel},
            {.name = "Shape1", .kind = K::Box, .left = 15, .top = 2850, .width = 8370, .height = 580},
            {.name = "Label7", .kind = K::Label, .text = "Name", .left = 53, .top = 2896, .width = 1418,
             .height = 329, .font = kHeading, .wordWrap = true},
            {.name = "Label8", .kind = K::Label, .text = "IDCard Type", .left = 1553, .top = 2897, .width = 1280,
             .height = 319, .font = kHeading, .wordWrap = true},
            {.name = "Label9", .kind = K::Label, .text = "ID Card No / Company Name", .left = 2879, .top = 2896,
             .width = 1587, .height = 502, .font = kHeading, .wordWrap = true},
            {.name = "Label5", .kind = K::Label, .text = "Arrival Date", .left = 4668, .top = 2925, .width = 1180,
             .height = 300, .font = kHeading, .wordWrap = true},
            {.name = "Label6", .kind = K::Label, .text = "Arrival Time", .left = 5905, .top = 2925, .width = 1177,
             .height = 300, .font = kHeading, .wordWrap = true},
            {.name = "Label2", .kind = K::Label, .text = "Room No.", .left = 7143, .top = 2925, .width = 1152,
             .height = 301, .font = kHeading, .wordWrap = true},
            {.name = "Shape2", .kind = K::Line, .left = 15, .top = 3510, .width = 8370, .height = 0},
        }},
        {.name = "Section1", .kind = S::Detail, .height = 404, .items = {
            {.name = "Text1", .kind = K::Field, .text = "Visitor_Name", .left = 25, .top = 60, .width = 1614,
             .height = 285, .font = kRow},
            {.name = "Text2", .kind = K::Field, .text = "ID_Type", .left = 1668, .top = 60, .width = 1382,
             .height = 285, .font = kRow},
            {.name = "Text3", .kind = K::Field, .text = "ID_Card_No", .left = 3109, .top = 60, .width = 1500,
             .height = 285, .font = kRow},
            {.name = "Text4", .kind = K::Field, .text = "Arrival_Date", .left = 4666, .top = 60, .width = 1361,
             .height = 285, .font = kRow},
            {.name = "Text5", .kind = K::Field, .text = "Arrival_Time", .left = 6107, .top = 60, .width = 1245,
             .height = 285, .font = kRow},
            {.name = "Text6", .kind = K::Field, .text = "Room_No", .left = 7432, .top = 60, .width = 926,
             .height = 285, .font = kRow},
        }},
        {.name = "Section3", .kind = S::PageFooter, .height = 270, .items = {
            {.name = "Label10", .kind = K::Label, .text = "Page", .left = 6874, .top = 15, .width = 450,
             .height = 240},
            {.name = "Label11", .kind = K::Label, .text = "%p", .left = 7342, .top = 15, .width = 345, .height = 240},
            {.name = "Label12", .kind = K::Label, .text = "of", .left = 7691, .top = 15, .width = 259, .height = 240},
            {.name = "Label13", .kind = K::Label, .text = "%P", .left = 7952, .top = 15, .width = 440, .height = 240},
        }},
        {.name = "Section5", .kind = S::ReportFooter, .height = 288},
    },
};
// clang-format on

} // namespace

// The heights decide how many rows a page takes. With a printable area of 15000 twips the page
// footer starts at 14730, the first row at 15 + 3570 = 3585, and 27 rows of 404 end at 14493. A
// 28th would reach 14897 and opens a new page. With exactly 27 rows the report footer, 288 high,
// would end at 14781, so it too moves to a second page.
const ReportLayout& checkInReport()
{
    return kLayout;
}

} // namespace stayvex::report::layouts

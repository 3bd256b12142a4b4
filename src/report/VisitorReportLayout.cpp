#include "report/Layouts.h"
#include "report/Pictures.h"

namespace stayvex::report::layouts {

namespace {

using K = ItemKind;
using S = SectionKind;

const ReportFont kHeading{.name = "MS Sans Serif", .points = 8.25, .bold = true};
const ReportFont kRow{.name = "MS Sans Serif", .points = 9.75, .bold = true};

// The headings take their texts from the list at print time; they wrap within
// the frame of the heading row, as long headings did on the designer's page.
ReportItem heading(const char* name, int left, int width)
{
    return {.name = name,
            .kind = K::Label,
            .left = left,
            .top = 3592,
            .width = width,
            .height = 720,
            .font = kHeading,
            .wordWrap = true};
}

ReportItem field(const char* name, const char* column, int left, int width)
{
    return {.name = name,
            .kind = K::Field,
            .text = column,
            .left = left,
            .top = 0,
            .width = width,
            .height = 255,
            .font = kRow};
}

ReportItem footer(const char* name, const char* text, int left, int top, int width)
{
    return {.name = name,
            .kind = K::Label,
            .text = text,
            .left = left,
            .top = top,
            .width = width,
            .height = 240};
}

ReportLayout make()
{
    return {
        .name = "srepo5new",
        .caption = "Visitors Report",
        .width = 11400,
        .font = {.name = "Arial", .points = 8.25},
        .sections =
            {
                {.name = "Section4", .kind = S::ReportHeader, .height = 15},
                {.name = "Section2",
                 .kind = S::PageHeader,
                 .height = 4575,
                 .items =
                     {
                         {.name = "Image1",
                          .kind = K::Image,
                          .text = pictures::kEmblem,
                          .left = 4818,
                          .top = 29,
                          .width = 1530,
                          .height = 1620},
                         {.name = "Label12",
                          .kind = K::Label,
                          .text = "Extracts of the Submitted Reports by the following Hotel",
                          .left = 1731,
                          .top = 1993,
                          .width = 7451,
                          .height = 300,
                          .font = {.name = "Arial", .points = 12},
                          .align = Align::Centre},
                         {.name = "Label1",
                          .kind = K::Label,
                          .left = 86,
                          .top = 2378,
                          .width = 10728,
                          .height = 331,
                          .font = {.name = "Arial", .points = 14.25, .bold = true},
                          .align = Align::Centre},
                         {.name = "Label11",
                          .kind = K::Label,
                          .left = 80,
                          .top = 2839,
                          .width = 10741,
                          .height = 302,
                          .font = {.name = "Arial", .points = 12},
                          .align = Align::Centre},
                         {.name = "Shape1",
                          .kind = K::Box,
                          .left = 0,
                          .top = 3303,
                          .width = 11397,
                          .height = 1064},
                         heading("Label3", 28, 1042),
                         heading("Label7", 1120, 1534),
                         heading("Label5", 2705, 1275),
                         heading("Label6", 4001, 1290),
                         heading("Label9", 5384, 917),
                         heading("Label8", 6334, 990),
                         heading("Label2", 7371, 1383),
                         heading("Label4", 8782, 1355),
                         heading("Label10", 10165, 1201),
                     }},
                {.name = "Section1",
                 .kind = S::Detail,
                 .height = 329,
                 .items =
                     {
                         field("Text1", "Visitor_Name", 25, 1237),
                         field("Text2", "ID_Type", 1320, 1469),
                         field("Text3", "ID_Card_No", 2819, 1183),
                         field("Text4", "Arrival_Date", 4086, 1332),
                         field("Text5", "Arrival_Time", 5471, 900),
                         field("Text6", "Room_No", 6392, 1157),
                         field("Text7", "Accompanied_By", 7572, 1198),
                         field("Text8", "Departure_Date", 8810, 1158),
                         field("Text9", "Departure_Time", 9990, 1332),
                     }},
                {.name = "Section3",
                 .kind = S::PageFooter,
                 .height = 270,
                 .items = {footer("Label14", "Page", 9658, 29, 450), footer("Label15", "%p", 10126, 27, 345),
                           footer("Label16", "of", 10475, 27, 259), footer("Label17", "%P", 10736, 27, 490)}},
                {.name = "Section5", .kind = S::ReportFooter, .height = 288},
            },
    };
}

} // namespace

const ReportLayout& visitorReport()
{
    static const ReportLayout layout = make();
    return layout;
}

} // namespace stayvex::report::layouts

#include "report/Layouts.h"
#include "report/Pictures.h"

namespace stayvex::report::layouts {

namespace {

using K = ItemKind;
using S = SectionKind;

const ReportFont kHeading{.name = "Arial", .points = 9.75};
const ReportFont kRow{.name = "MS Sans Serif", .points = 9.75, .bold = true};

ReportItem field(const char* name, const char* column, int left, int width)
{
    return {.name = name,
            .kind = K::Field,
            .text = column,
            .left = left,
            .top = 60,
            .width = width,
            .height = 285,
            .font = kRow};
}

ReportItem heading(const char* name, const char* text, int left, int top, int width, int height)
{
    return {.name = name,
            .kind = K::Label,
            .text = text,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .font = kHeading,
            .wordWrap = true};
}

ReportItem footer(const char* name, const char* text, int left, int width)
{
    return {
        .name = name, .kind = K::Label, .text = text, .left = left, .top = 15, .width = width, .height = 240};
}

ReportLayout make()
{
    return {
        .name = "srepoI",
        .caption = "Check In Report",
        .width = 8400,
        .font = {.name = "Arial", .points = 8.25},
        .sections =
            {
                {.name = "Section4", .kind = S::ReportHeader, .height = 15},
                {.name = "Section2",
                 .kind = S::PageHeader,
                 .height = 3570,
                 .items =
                     {
                         {.name = "Image1",
                          .kind = K::Image,
                          .text = pictures::kEmblem,
                          .left = 3542,
                          .top = 116,
                          .width = 1530,
                          .height = 1620},
                         {.name = "Label3",
                          .kind = K::Label,
                          .text = "Tarvell Ostrun City Police,SB acknowledges the receipt of Check In "
                                  "Reports in respect "
                                  "of the following Indian Nationals from the following Hotel:",
                          .left = 86,
                          .top = 1813,
                          .width = 8205,
                          .height = 604,
                          .font = {.name = "Arial", .points = 12},
                          .wordWrap = true},
                         {.name = "Label1",
                          .kind = K::Label,
                          .text = "Label1",
                          .left = 110,
                          .top = 2494,
                          .width = 8191,
                          .height = 302,
                          .font = {.name = "Arial", .points = 11.25, .bold = true}},
                         {.name = "Shape1",
                          .kind = K::Box,
                          .left = 15,
                          .top = 2850,
                          .width = 8370,
                          .height = 580},
                         heading("Label7", "Name", 53, 2896, 1418, 329),
                         heading("Label8", "IDCard Type", 1553, 2897, 1280, 319),
                         heading("Label9", "ID Card No / Company Name", 2879, 2896, 1587, 502),
                         heading("Label5", "Arrival Date", 4668, 2925, 1180, 300),
                         heading("Label6", "Arrival Time", 5905, 2925, 1177, 300),
                         heading("Label2", "Room No.", 7143, 2925, 1152, 301),
                         {.name = "Shape2",
                          .kind = K::Line,
                          .left = 15,
                          .top = 3510,
                          .width = 8370,
                          .height = 0},
                     }},
                {.name = "Section1",
                 .kind = S::Detail,
                 .height = 404,
                 .items =
                     {
                         field("Text1", "Visitor_Name", 25, 1614),
                         field("Text2", "ID_Type", 1668, 1382),
                         field("Text3", "ID_Card_No", 3109, 1500),
                         field("Text4", "Arrival_Date", 4666, 1361),
                         field("Text5", "Arrival_Time", 6107, 1245),
                         field("Text6", "Room_No", 7432, 926),
                     }},
                {.name = "Section3",
                 .kind = S::PageFooter,
                 .height = 270,
                 .items = {footer("Label10", "Page", 6874, 450), footer("Label11", "%p", 7342, 345),
                           footer("Label12", "of", 7691, 259), footer("Label13", "%P", 7952, 440)}},
                {.name = "Section5", .kind = S::ReportFooter, .height = 288},
            },
    };
}

} // namespace

const ReportLayout& checkInReport()
{
    static const ReportLayout layout = make();
    return layout;
}

} // namespace stayvex::report::layouts

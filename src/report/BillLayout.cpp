#include "report/Layouts.h"
#include "report/Pictures.h"

namespace stayvex::report::layouts {

namespace {

using K = ItemKind;
using S = SectionKind;

constexpr quint32 kRed = 0x000000FF;
constexpr quint32 kDarkRed = 0x000000C0;
constexpr quint32 kBand = 0x00E0E0E0; // light grey heading bands

const ReportFont k975{.name = "Arial", .points = 9.75};
const ReportFont k975Bold{.name = "Arial", .points = 9.75, .bold = true};
const ReportFont k1125{.name = "Arial", .points = 11.25};
const ReportFont kVerdana1125{.name = "Verdana", .points = 11.25};

// The issuer's letterhead.
const char* const kIssuerAddress = "VARNEX INDIA\n"
                                   "TC 14/1180, Vellayambalam Road\n"
                                   "Tarvell Ostrun - 695 010\n"
                                   "Ph: 0471 2318 400, 2318 401\n"
                                   "E-mail: accounts@varnex.example\n"
                                   "www.varnex.example";
const char* const kIssuerTaxLine = "GSTIN: 32AAKFV4312M1ZP";
const char* const kServiceLine = "Web Hosting and Server Usage Charges (SAC 998315)";

ReportItem label(const char* name, const char* text, int left, int top, int width, int height,
                 const ReportFont& font, Align align = Align::Left)
{
    return {.name = name,
            .kind = K::Label,
            .text = text,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .font = font,
            .align = align};
}

ReportItem box(const char* name, int left, int top, int width, int height, quint32 fill = kNoColor)
{
    return {.name = name,
            .kind = K::Box,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .fill = fill};
}

ReportItem rule(const char* name, int x, int top, int length)
{
    return {.name = name, .kind = K::Line, .left = x, .top = top, .width = 0, .height = length};
}

ReportLayout make()
{
    const Align C = Align::Centre;
    const Align R = Align::Right;
    ReportItem address =
        label("Label2", kIssuerAddress, 6509, 173, 3045, 1260, {.name = "Verdana", .points = 8.25}, R);
    address.wordWrap = true;
    ReportItem composition =
        label("Label3", "Composition Taxable Person, not eligible to collect Tax on supplies.", 149, 1439,
              4275, 555, k1125, C);
    composition.color = kRed;
    composition.wordWrap = true;
    ReportItem billNumber = label("lb", "", 5846, 3053, 2205, 555, k975, C);
    billNumber.wordWrap = true;
    ReportItem cheque = label("Label6", "Cheque may be drawn in the name of VARNEX INDIA", 932, 1395, 7845,
                              370, {.name = "Verdana", .points = 12}, C);
    cheque.color = kDarkRed;

    return {
        .name = "BILL",
        .caption = "Bill of Supply",
        .width = 9720,
        .font = {.name = "Arial", .points = 8.25},
        .sections =
            {
                {.name = "Section4", .kind = S::ReportHeader, .height = 15},
                {.name = "Section2",
                 .kind = S::PageHeader,
                 .height = 5145,
                 .items =
                     {
                         {.name = "Image1",
                          .kind = K::Image,
                          .text = pictures::kLogo,
                          .left = 29,
                          .top = 29,
                          .width = 3081,
                          .height = 662},
                         address,
                         label("Label10", "Bill of Supply", 3660, 810, 2040, 435,
                               {.name = "Arial", .points = 14.25, .bold = true}, C),
                         box("Shape2", 86, 1382, 4435, 692),
                         composition,
                         label("Label4", kIssuerTaxLine, 6013, 1570, 3510, 344, k975Bold, R),
                         box("Shape1", 0, 2275, 9515, 555, kBand),
                         label("Label7", "Customer Details", 434, 2419, 5009, 330, k975, C),
                         label("Label8", "Invoice No.", 6485, 2447, 1275, 315, k975, C),
                         label("Label9", " Date", 8157, 2448, 1300, 345, k975, C),
                         rule("Line1", 5821, 2276, 570),
                         rule("Line2", 8109, 2276, 576),
                         box("Shape3", 0, 2880, 9510, 1635),
                         rule("Line3", 5821, 2885, 1650),
                         rule("Line4", 8109, 2885, 1649),
                         label("Ln", "", 86, 2966, 5674, 375, k975Bold),
                         label("La1", "", 86, 3456, 5670, 375, k975Bold),
                         billNumber,
                         label("Ld", "", 8213, 3051, 1215, 315, k975, C),
                         box("Shape6", 5875, 3917, 2160, 390),
                         label("Label11", "Hotel Code  ::", 5933, 3945, 1260, 315, k975),
                         label("Lc", "", 7211, 3945, 795, 315, k975Bold),
                         box("Shape4", 0, 4566, 9509, 555, kBand),
                         label("Label13", "SL.", 230, 4666, 510, 315, k975, C),
                         rule("Line5", 946, 4567, 547),
                         label("Label14", "Description", 1094, 4694, 2103, 315, k975),
                         rule("Line7", 8126, 4579, 555),
                         label("Label17", "Amount", 8184, 4666, 1275, 315, k975, C),
                     }},
                {.name = "Section1",
                 .kind = S::Detail,
                 .height = 3165,
                 .items =
                     {
                         box("Shape5", 0, 0, 9510, 835),
                         rule("Line6", 950, 0, 838),
                         rule("Line8", 8113, 0, 838),
                         label("Label15", "1.", 203, 34, 510, 315, k975, C),
                         label("Label1", kServiceLine, 990, 79, 5535, 315, k1125),
                         label("Label16", "For the period :", 980, 409, 1413, 315, k975),
                         {.name = "Text1",
                          .kind = K::Field,
                          .text = "Due_Months",
                          .left = 2416,
                          .top = 409,
                          .width = 5623,
                          .height = 313,
                          .font = k1125,
                          .align = C},
                         {.name = "Image4",
                          .kind = K::Image,
                          .text = pictures::kRupee,
                          .left = 8126,
                          .top = 409,
                          .width = 315,
                          .height = 315},
                         // The amount cell prints the rounded net amount, the figure
                         // that the words spell.
                         {.name = "Text3",
                          .kind = K::Field,
                          .text = "Net_Amount",
                          .left = 8472,
                          .top = 409,
                          .width = 975,
                          .height = 315,
                          .font = k1125,
                          .align = R},
                         label("Lw", "In Words : ", 1637, 975, 7855, 315, k975, R),
                         cheque,
                         label(
                             "Label21",
                             "Note : This is a computer generated printout, does not require any signature.",
                             112, 1842, 9363, 375, kVerdana1125, C),
                         label("Label5", "Hard Copy of Bill/Receipt will be issued while receiving payment.",
                               112, 2274, 9363, 375, kVerdana1125, C),
                     }},
                {.name = "Section3", .kind = S::PageFooter, .height = 90},
                {.name = "Section5", .kind = S::ReportFooter, .height = 251},
            },
    };
}

} // namespace

const ReportLayout& bill()
{
    static const ReportLayout layout = make();
    return layout;
}

} // namespace stayvex::report::layouts

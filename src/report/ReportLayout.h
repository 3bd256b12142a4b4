#pragma once

#include "ui/WidgetColours.h"

#include <QString>

#include <vector>

namespace stayvex::report {

// A report layout as its designer gave it: sections of fixed height, each
// holding items placed in twips within the section. Layouts are declared as
// tables (see Layouts.h), as the forms' controls are.

enum class ItemKind
{
    Label, // fixed text, or a run-time text set by the item's name
    Field, // the value of a data column, named in `text`, of the current row
    Image, // a picture, named in `text`, stretched into the rectangle
    Box,   // a rectangle: its outline, and its fill when one is given
    Line,  // from (left, top) to (left + width, top + height)
};

enum class Align
{
    Left,
    Centre,
    Right,
};

// A font by its design name and size; the machine's metric-compatible font
// stands in for it (FontMap.h). An empty name or a zero size takes the
// report's own font.
struct ReportFont
{
    QString name = {};
    double points = 0;
    bool bold = false;
    bool underline = false;
};

struct ReportItem
{
    QString name = {};
    ItemKind kind = ItemKind::Label;
    // Label: its text ("%p" and "%P" become the page number and the page
    // count); Field: the column; Image: the picture.
    QString text = {};
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    ReportFont font = {};
    quint32 colour = ole::kBlack; // text or outline colour
    quint32 fill = kNoColour;     // a box's or label's back colour
    Align align = Align::Left;
    bool wordWrap = false;
};

enum class SectionKind
{
    ReportHeader, // once, before everything
    PageHeader,   // at the top of every page
    Detail,       // once per data row
    PageFooter,   // at the foot of every page
    ReportFooter, // once, after the last row
};

struct ReportSection
{
    QString name = {};
    SectionKind kind = SectionKind::Detail;
    int height = 0;
    std::vector<ReportItem> items = {};
};

struct ReportLayout
{
    QString name = {};
    QString caption = {}; // the preview window's title
    int width = 0;        // twips
    ReportFont font = {}; // the report's own font
    std::vector<ReportSection> sections = {};

    const ReportSection* section(SectionKind kind) const;
};

} // namespace stayvex::report

/*
 * Holds one table that describes each stored value of the caption bar: its key, where it lives,
 * its three defaults and what a change sets off. A row reaches its value through a pointer to
 * member of TitelBarMembers or FaceSettings, so the same row can serve reading, writing, creating
 * and assigning, and the code that handles the rows needs no case per name. titelBarProperties
 * hands out the rows in storing order, stored-only ones included, while findProperty looks up just
 * those that can be assigned. The table is built once and not changed afterwards, so the spans and
 * pointers given out stay valid.
 */
#include "captionbar/face/TitelBarProperties.h"

#include <vector>

namespace stayvex::captionbar {

namespace {

using M = TitelBarMembers;
using F = FaceSettings;
using R = Redraw;

// Wraps a colour so that the variant holds OleColour's own type. A bare 0 in the table would make
// an int variant; colour(0) converts it to an OleColour first.
QVariant colour(OleColour c)
{
    return QVariant(c);
}

// An invalid variant, which no real value can be confused with. The Font row also has it in both
// default columns, where it stands for the container's font, so test for it before converting a
// default.
const QVariant kKeeps;                                     // a new instance keeps its value
// A valid variant around a null image, and so different from kKeeps: PictureButton has it as its
// fresh value and starts without a picture, while Picture has kKeeps there and retains what it
// holds.
const QVariant kNoPicture = QVariant::fromValue(QImage()); // a new instance has none

// Built on the first call, from copies of kKeeps and kNoPicture, so that call must not come from
// another file's static initialiser. Row order is the storing order; PictureButton is read last
// through its Load value, not its position. Trailing columns left out mean Refresh, AsConverted,
// Direct and not stored-only. Where the fresh value differs from the write default, a new
// instance's value gets stored: BorderNormal starts at 2 against a write default of 0. Small
// numbers are listed as int, and the type of the place decides what they become, here quint8.
const std::vector<PropertyDef>& table()
{
    // clang-format off
    static const std::vector<PropertyDef> rows = {
        // name                  place                       read default               write default              new instance               a change redraws
        {"BackColor",            &F::backColour,             colour(fixed::kV1Begin),   colour(kSystemFace),       colour(fixed::kV2End)},
        {"AutoRedraw",           &M::AutoRedraw,             false,                     false,                     kKeeps,                    R::None},
        {"DashBack",             &M::DashBack,               false,                     false,                     kKeeps},
        {"Style",                &M::Style,                  int(RightStripesRidge),    int(RightStripesRidge),    int(RightStripesRidge)},
        {"BackColorCover",       &M::BackColorCover,         0.0f,                      0.0f,                      3.0f,                      R::Refresh, Take::CoverRange},
        {"BackColorV2Begin",     &M::BackColorV2Begin,       colour(fixed::kV2Begin),   colour(fixed::kV2Begin),   colour(fixed::kV2Begin)},
        {"BackColorV2End",       &M::BackColorV2End,         colour(fixed::kV2End),     colour(fixed::kV2End),     colour(fixed::kV2End)},
        {"BackColorV1Begin",     &M::BackColorV1Begin,       colour(fixed::kV1Begin),   colour(fixed::kV1Begin),   colour(fixed::kV1Begin)},
        {"BackColorV1End",       &M::BackColorV1End,         colour(fixed::kV1End),     colour(fixed::kV1End),     colour(fixed::kV1End)},
        {"ForeColor",            &F::textColour,             colour(kSystemButtonText), colour(kSystemButtonText), colour(fixed::kCaption)},
        {"CaptionColorBack",     &M::CaptionColorBack,       colour(fixed::kCaptionBack), colour(fixed::kCaptionBack), colour(fixed::kCaptionBack)},
        {"CaptionColor",         &M::CaptionColor,           colour(fixed::kCaption),   colour(fixed::kCaption),   colour(fixed::kCaption),   R::Refresh, Take::AlsoFaceText},
        {"ShowClose",            &M::ShowClose,              true,                      true,                      true,                      R::Buttons},
        {"ShowMinimized",        &M::ShowMinimized,          true,                      true,                      true,                      R::Buttons},
        {"ShowMaximized",        &M::ShowMaximized,          false,                     false,                     false,                     R::Buttons},
        {"ShowCloseEnabled",     &M::ShowCloseEnabled,       true,                      true,                      true,                      R::Buttons},
        {"ShowMinimizedEnabled", &M::ShowMinimizedEnabled,   true,                      true,                      true,                      R::Buttons},
        {"ShowMaximizedEnabled", &M::ShowMaximizedEnabled,   false,                     false,                     true,                      R::Buttons},
        {"Font",                 &F::font,                   kKeeps,                    kKeeps,                    kKeeps},
        {"Picture",              &F::picture,                kNoPicture,                kNoPicture,                kKeeps,                    R::SmallPicture, Take::AsConverted, Load::ThroughProperty},
        // Saved again from the face: persistent drawing, off outside a repaint.
        {"AutoRedraw",           &F::persistent,             false,                     false,                     kKeeps,                    R::None, Take::AsConverted, Load::Direct, true},
        {"ToolTipText",          &M::ToolTipText,            QString(),                 QString(),                 kKeeps,                    R::None},
        {"Caption",              &M::Caption,                faceName(),                faceName(),                faceName()},
        {"PicturePosMode",       &M::PicturePosMode,         int(pManual),              int(pManual),              int(pManual)},
        {"PicturePosX",          &M::PicturePosX,            6,                         6,                         6},
        {"PicturePosY",          &M::PicturePosY,            4,                         4,                         4},
        {"CaptionPosX",          &M::CaptionPosX,            int(tbbsAuto),             int(tbbsAuto),             int(tbbsAuto)},
        {"CaptionPosY",          &M::CaptionPosY,            int(tbbsMiddle),           int(tbbsMiddle),           int(tbbsMiddle)},
        {"PictureButton",        &M::PictureButton,          kNoPicture,                kNoPicture,                kNoPicture,                R::Refresh, Take::AsConverted, Load::Last},
        {"BorderNormal",         &M::BorderNormal,           0,                         0,                         2},
        // As stored; the button layout uses a value above 2 as 2.
        {"IconStyle",            &M::IconStyle,              0,                         0,                         0,                         R::Refresh, Take::IconSet},
        {"BorderColorHighLight", &M::BorderColorHighLight,   colour(fixed::kHighLight), colour(fixed::kHighLight), colour(fixed::kHighLight)},
        {"BorderColorDarkLight", &M::BorderColorDarkLight,   colour(fixed::kDarkLight), colour(fixed::kDarkLight), colour(fixed::kDarkLight)},
        {"Caption3DWidth",       &M::Caption3DWidth,         2,                         2,                         2},
        {"Caption3DTop",         &M::Caption3DTop,           false,                     false,                     false},
        {"Caption3DLeft",        &M::Caption3DLeft,          false,                     false,                     false},
        {"Caption3DRight",       &M::Caption3DRight,         true,                      true,                      true},
        {"Caption3DBottom",      &M::Caption3DBottom,        true,                      true,                      true},
        {"CaptionBorder",        &M::CaptionBorder,          false,                     false,                     false},
        {"CaptionBorderColor",   &M::CaptionBorderColor,     colour(0),                 colour(0),                 colour(0)},
        {"CaptionShadowColor",   &M::CaptionShadowColor,     colour(fixed::kShadow),    colour(fixed::kShadow),    colour(fixed::kShadow)},
    };
    // clang-format on
    return rows;
}

} // namespace

// The span owns nothing and views the static table. The key AutoRedraw occurs in two rows, one for
// the member and one for the face's persistent flag, so code that needs unique or assignable names
// has to skip the storedOnly rows.
std::span<const PropertyDef> titelBarProperties()
{
    return table();
}

// Scans the rows in order and returns the address of the first match, which stays the same for the
// whole run. "autoredraw" finds the row of the AutoRedraw member.
const PropertyDef* findProperty(const QString& name)
{
    for (const PropertyDef& p : table()) {
        // Leaving out stored-only rows keeps an assignment to AutoRedraw from ever landing in
        // FaceSettings::persistent, even if the two rows changed places.
        if (!p.storedOnly && name.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

} // namespace stayvex::captionbar

#pragma once

#include "captionbar/face/TitelBarMembers.h"

#include <QVariant>

#include <span>
#include <variant>

namespace stayvex::captionbar {

// What a property's change repaints once the value is in.
enum class Redraw
{
    None,
    Refresh,      // the whole repaint
    Buttons,      // the button step alone
    SmallPicture, // the small picture's step alone
};

// What an assignment does with a value beyond converting it to the type.
enum class Take
{
    AsConverted,
    CoverRange,   // 10 or more becomes 10, 0 or less 1
    IconSet,      // above 1 becomes 2
    AlsoFaceText, // the face's text colour takes it too
};

// How reading the bag takes a value.
enum class Load
{
    Direct,          // straight into its place: no notice, no repaint
    ThroughProperty, // as an assignment: the container hears of it, its step runs
    Last,            // straight, after every other key
};

// Where a value is held: a member of the control or a setting of its face.
// The member's type is the value's type.
using PropertyPlace =
    std::variant<bool TitelBarMembers::*, qint16 TitelBarMembers::*, qint32 TitelBarMembers::*,
                 quint8 TitelBarMembers::*, float TitelBarMembers::*, OleColour TitelBarMembers::*,
                 QString TitelBarMembers::*, QImage TitelBarMembers::*, bool FaceSettings::*,
                 OleColour FaceSettings::*, QFont FaceSettings::*, QImage FaceSettings::*>;

// One value of the control: its key in the bag and, unless it is stored only,
// the property of the same name.
struct PropertyDef
{
    const char* name;
    PropertyPlace place;
    QVariant readDefault;  // what a bag without the key gives; the font: the container's
    QVariant writeDefault; // nothing is stored when the value equals it; the font: the container's
    QVariant fresh;        // a new instance's value; none: it keeps the value it was created with
    Redraw redraw = Redraw::Refresh;
    Take take = Take::AsConverted;
    Load load = Load::Direct;
    bool storedOnly = false;
};

// Every value of the control, in the order the bag stores them.
std::span<const PropertyDef> titelBarProperties();

// The property of that name, in any letter case; nullptr when there is none.
const PropertyDef* findProperty(const QString& name);

} // namespace stayvex::captionbar

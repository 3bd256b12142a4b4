#pragma once

#include "captionbar/face/OleColour.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <QVariant>

#include <optional>

namespace stayvex::captionbar {

// A stored or assigned value converted to a member's type; nothing when it
// does not convert (a text under a number, a number out of the type's range).
// Numbers also convert from their text; a fraction going to a whole number
// rounds half to even.
std::optional<OleColour> toColour(const QVariant& v); // signed 32-bit, or its unsigned bit pattern
std::optional<bool> toBoolean(const QVariant& v);     // a number (not 0 is True) or "True"/"False"
std::optional<qint16> toInt16(const QVariant& v);
std::optional<qint32> toInt32(const QVariant& v);
std::optional<quint8> toByte(const QVariant& v);
std::optional<float> toSingle(const QVariant& v);
std::optional<QString> toText(const QVariant& v);
std::optional<QFont> toFont(const QVariant& v);
std::optional<QImage> toPicture(const QVariant& v); // a null image is "no picture"

// Whether the value is held as a number (a Boolean counts as one: True is -1).
bool isNumberValue(const QVariant& v);

} // namespace stayvex::captionbar

/*
 * Returns a fixed list of key and value pairs that the register's control table hands to its
 * caption bar, with a new copy built on every call.
 */
#include "forms/register/TitelBar1Settings.h"

#include <QFont>

namespace stayvex {

// Colours are decimal numbers with red in the lowest byte, then green, then blue: 14124570 is 215
// * 65536 + 134 * 256 + 26, which gives red 26, green 134 and blue 215.
StoredProperties titelBar1Settings()
{
    // Built beforehand because the size and weight need calls of their own before the font can go
    // into the list.
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(12);
    font.setWeight(QFont::Normal);
    return {
        {QStringLiteral("backcolor"), 16776960}, // RGB(0, 255, 255)
        {QStringLiteral("style"), 6},            // RightStripes
        {QStringLiteral("backcolorcover"), 3},
        {QStringLiteral("backcolorv2begin"), 14124570}, // RGB(26, 134, 215)
        {QStringLiteral("backcolorv2end"), 8421376},    // RGB(0, 128, 128)
        {QStringLiteral("backcolorv1begin"), 16777215}, // RGB(255, 255, 255)
        {QStringLiteral("backcolorv1end"), 16711680},   // RGB(0, 0, 255)
        {QStringLiteral("forecolor"), 16777215},
        {QStringLiteral("showclose"), false},
        {QStringLiteral("showminimized"), false},
        {QStringLiteral("showcloseenabled"), false},
        {QStringLiteral("showminimizedenabled"), false},
        {QStringLiteral("font"), font},
        {QStringLiteral("caption"), QStringLiteral("QUELT - Indian Nationals")},
        {QStringLiteral("captionposx"), 2}, // tbbsCenter
        {QStringLiteral("bordernormal"), 2},
        {QStringLiteral("bordercolorhighlight"), 16777152}, // RGB(192, 255, 255)
        {QStringLiteral("bordercolordarklight"), 16777152},
        {QStringLiteral("caption3dleft"), true},
        {QStringLiteral("captionshadowcolor"), 255}, // RGB(255, 0, 0)
    };
}

} // namespace stayvex

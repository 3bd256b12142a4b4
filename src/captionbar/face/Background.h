#pragma once

#include "captionbar/face/ButtonLayout.h"
#include "captionbar/face/FaceImage.h"
#include "captionbar/face/TitelBarMembers.h"

namespace stayvex::captionbar {

// One vertical gradient: its begin colour and its per-row steps. The colour
// of row k is, per channel, begin - k x step rounded half to even and held
// to 0..255; k runs on past the row count without limit.
struct Gradient
{
    ColourParts begin;
    float stepRed = 0;
    float stepGreen = 0;
    float stepBlue = 0;

    // The steps from begin to end over this many rows, each quotient in
    // double precision kept as a single-precision number.
    static Gradient between(OleColour beginRgb, OleColour endRgb, int rows);
    OleColour at(int k) const;
};

// The rows of a background: the face height rounded half to even (for Vista
// then halved the same way), 25 where that is below 1.
qint16 backgroundRowCount(qint16 style, float faceHeight);
// The rows of the two-colour part: the row count less the ridge of the style.
qint16 cutRowCount(qint16 style, qint16 rows, quint8 borderNormal);
// The column where the gradients meet: face width x cover / 10, truncated.
int splitColumn(float faceWidth, float backColourCover);
// The rows of the sweep's curve, counted as the curve draws them (0 when the
// cut row count is 0 or less).
int curveRowCount(qint16 cutRows);

// What the background reads besides the members.
struct BackgroundInput
{
    float faceWidth = 0;
    float faceHeight = 0;
    OleColour begin = 0; // the first gradient, top to bottom
    OleColour end = 0;
    OleColour begin2 = 0; // the second gradient
    OleColour end2 = 0;
    const FaceButtons* buttons = nullptr;
    int captionWidth = 0; // the caption measured in the control's font, for the plate
    const SystemColours* system = nullptr;
};

// The 1-pixel raised frame of a face of this size: its bottom and right
// lines dark, then its top and left lines light (RGB values).
void paintFrame(FaceImage& face, float faceWidth, float faceHeight, OleColour high, OleColour dark);

// Paints the background of the style, then the plate behind the caption when
// DashBack is set. Areas the style leaves alone keep what the image holds.
void paintBackground(FaceImage& face, const TitelBarMembers& m, const BackgroundInput& in);

} // namespace stayvex::captionbar

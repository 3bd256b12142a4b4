#pragma once

#include "captionbar/face/FaceImage.h"
#include "captionbar/face/TitelBarMembers.h"

#include <QFont>
#include <QList>
#include <QPoint>

namespace stayvex::captionbar {

// The cell height of both caption fonts: round(s x 1.5), s being the font's
// point size rounded to a whole number first, both halves to even.
int captionFontHeight(const QFont& font);
// A caption font of the face: the font's family (at most 31 characters) at the
// cell height above; the layer font is not antialiased and never bold.
QFont captionFont(const QFont& font, bool antialiased, bool bold);
// The control's font at its size in pixels on a face of 96 dots per inch.
QFont facePixelFont(const QFont& font);

// The number of 3-D layers: Caption3DWidth, one more with the outline on,
// at most 255.
quint8 captionLayerCount(const TitelBarMembers& m);
// The caption's top-left corner by its placement rules.
int captionTop(qint32 posY, float faceHeight, int textHeight, quint8 borderNormal);
int captionLeft(qint32 posX, float faceWidth, int textWidth, quint8 borderNormal, int layers, int autoLeft);
// The automatic left edge: 6, or after the small picture when one is held.
int captionAutoLeft(const TitelBarMembers& m, int pictureWidth);
// The colour of layer i of n: per channel back / n x i + shadow / n x (n - i),
// in double precision, rounded half to even.
OleColour layerColour(const ColourParts& back, const ColourParts& shadow, int n, int i);
// Where the copies of layer i go, relative to the caption, in drawing order.
QList<QPoint> layerOffsets(const TitelBarMembers& m, int i);

struct CaptionInput
{
    float faceWidth = 0;
    float faceHeight = 0;
    OleColour textColour = 0; // the face's text colour
    int pictureWidth = -1;    // the small picture's width, -1 when none is held
    const SystemColours* system = nullptr;
};

// Writes the caption: its 3-D layers outermost first, the outline, the text.
void paintCaption(FaceImage& face, const TitelBarMembers& m, const QFont& font, const CaptionInput& in);

} // namespace stayvex::captionbar

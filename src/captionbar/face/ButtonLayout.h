#pragma once

#include "captionbar/face/TitelBarMembers.h"

#include <QSize>

#include <optional>

namespace stayvex::captionbar {

// The three window buttons at the right end of the bar.
enum class FaceButton
{
    Close,    // TBARX
    Maximise, // TBARMax
    Minimise, // TBAR_
};

// The states of a button picture: index 10 x set + state.
enum PictureState
{
    HoverPicture = 1,
    NormalPicture = 2,
    DisabledPicture = 3,
};

// One button image: where it stands, whether it shows and which picture
// (0 none yet); it always takes the size of its picture.
struct ButtonImage
{
    int left = 0;
    int top = 0;
    int width = 16;
    int height = 16;
    bool visible = true;
    int picture = 0;
    bool operator==(const ButtonImage&) const = default;
};

// The button images as a new face holds them.
struct FaceButtons
{
    ButtonImage close{246, 6};
    ButtonImage maximise{267, 6};
    ButtonImage minimise{225, 6};

    ButtonImage& operator[](FaceButton b);
    const ButtonImage& operator[](FaceButton b) const;
};

// The picture set of an IconStyle (a value above 2 is set 2), and the index
// of a picture in the tables.
int pictureSet(quint8 iconStyle);
int pictureIndex(quint8 iconStyle, PictureState state);
// The size of the pictures of a set: 16 x 16, 26 x 18, 20 x 14.
QSize pictureSize(int index);
// The button's enabled flag.
bool buttonEnabled(const TitelBarMembers& m, FaceButton b);

// Gives a button a picture; the image takes its size.
void setButtonPicture(ButtonImage& image, int index);

// Shows or hides, pictures and places the buttons, from the right edge of a
// face of this size leftward.
void layoutButtons(FaceButtons& buttons, const TitelBarMembers& m, float faceWidth, float faceHeight);

// The button whose rectangle holds the point, strictly inside, in the order
// close, minimise, maximise; hidden buttons count too.
std::optional<FaceButton> buttonAt(const FaceButtons& buttons, float x, float y);

} // namespace stayvex::captionbar

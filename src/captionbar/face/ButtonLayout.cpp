/*
 * Places the three window buttons, picks their pictures and finds the one under a point.
 * layoutButtons works from the right edge leftward, each visible button starting from the left
 * edge of the one before it. Pictures are set before positions, because a picture fixes the size
 * of its button. buttonAt tests the rectangles the last layout left, so it must run after
 * layoutButtons whenever the face or the members change.
 */
#include "captionbar/face/ButtonLayout.h"

#include "core/RoundHalfEven.h"

#include <algorithm>

namespace stayvex::captionbar {

ButtonImage& FaceButtons::operator[](FaceButton b)
{
    switch (b) {
    case FaceButton::Close:
        return close;
    case FaceButton::Maximise:
        return maximise;
    case FaceButton::Minimise:
        break;
    }
    return minimise;
}

const ButtonImage& FaceButtons::operator[](FaceButton b) const
{
    return const_cast<FaceButtons&>(*this)[b];
}

int pictureSet(quint8 iconStyle)
{
    return std::min<int>(iconStyle, 2);
}

int pictureIndex(quint8 iconStyle, PictureState state)
{
    return 10 * pictureSet(iconStyle) + state;
}

QSize pictureSize(int index)
{
    // Undoes pictureIndex: 23 is set 2, disabled, and gives 20 x 14.
    switch (index / 10) {
    case 1:
        return {26, 18};
    case 2:
        return {20, 14};
    default:
        return {16, 16};
    }
}

bool buttonEnabled(const TitelBarMembers& m, FaceButton b)
{
    switch (b) {
    case FaceButton::Close:
        return m.ShowCloseEnabled;
    case FaceButton::Maximise:
        return m.ShowMaximizedEnabled;
    case FaceButton::Minimise:
        break;
    }
    return m.ShowMinimizedEnabled;
}

void setButtonPicture(ButtonImage& image, int index)
{
    if (image.picture == index)
        return;
    image.picture = index;
    const QSize size = pictureSize(index);
    image.width = size.width();
    image.height = size.height();
}

void layoutButtons(FaceButtons& buttons, const TitelBarMembers& m, float faceWidth, float faceHeight)
{
    // The gap right of the rightmost button and the drop below the middle.
    int gap = 3;
    int drop = 0;
    if (m.Style == ModernRight) {
        // Has to be read before the loop below changes the pictures and with them the width.
        gap = buttons.close.width; // the close picture of the previous pass
        drop = 2;
    } else if (m.Style == Vista) {
        gap = 6;
        drop = 2;
    }

    buttons.close.visible = m.ShowClose;
    buttons.minimise.visible = m.ShowMinimized;
    buttons.maximise.visible = m.ShowMaximized;

    for (FaceButton b : {FaceButton::Close, FaceButton::Maximise, FaceButton::Minimise}) {
        const PictureState state = buttonEnabled(m, b) ? NormalPicture : DisabledPicture;
        // Also ends a hover: a button showing its hover picture goes back to the normal or
        // disabled one.
        setButtonPicture(buttons[b], pictureIndex(m.IconStyle, state));
    }

    // A top on a half pixel goes to the even neighbour.
    const auto topOf = [&](const ButtonImage& image) {
        // On a face 25 high an 18 high picture would start at 3.5 and goes to 4; with a drop of 2,
        // 5.5 becomes 6.
        return static_cast<int>(roundHalfEven((static_cast<double>(faceHeight) - image.height) / 2.0 + drop));
    };
    int x = static_cast<int>(roundHalfEven(static_cast<double>(faceWidth)));
    // With a width of 300, 16 wide pictures and a gap of 3, the lefts are 278, 256 and 234. A
    // hidden button takes no room and keeps its old position.
    if (buttons.close.visible) {
        ButtonImage& close = buttons.close;
        close.left = x - close.width - 3 - gap;
        close.top = topOf(close);
        x = close.left;
        gap = 3;
    }
    // Without a close button this one is the rightmost and takes the gap of the style.
    if (buttons.maximise.visible) {
        ButtonImage& maximise = buttons.maximise;
        maximise.left = x - maximise.width - 3 - gap;
        maximise.top = topOf(maximise);
        x = maximise.left;
    }
    if (buttons.minimise.visible) {
        ButtonImage& minimise = buttons.minimise;
        minimise.left = x - minimise.width - 6;
        minimise.top = topOf(minimise);
    }
}

std::optional<FaceButton> buttonAt(const FaceButtons& buttons, float x, float y)
{
    for (FaceButton b : {FaceButton::Close, FaceButton::Minimise, FaceButton::Maximise}) {
        const ButtonImage& r = buttons[b];
        // The edges don't count: a left of 246 and a width of 16 accept whole x from 247 to 261.
        if (r.left < x && x < r.left + r.width && r.top < y && y < r.top + r.height)
            return b;
    }
    return std::nullopt;
}

} // namespace stayvex::captionbar

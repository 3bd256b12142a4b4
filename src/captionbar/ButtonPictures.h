#pragma once

#include "captionbar/face/ButtonLayout.h"

#include <QImage>

namespace stayvex::captionbar {

// The 27 button pictures: for each button the index 10 x set + state (set 0
// to 2; state 1 hover, 2 normal, 3 disabled), drawn once and shared. Each is
// a 24-bit picture with a transparency mask; an unknown index gives a null
// picture.
const QImage& buttonPicture(FaceButton button, int index);

} // namespace stayvex::captionbar

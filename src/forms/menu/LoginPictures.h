#pragma once

#include <QPixmap>
#include <QSize>

namespace stayvex {

// The login form's two pictures, drawn for the size they are shown at: the
// shaded background of the upper part and the police emblem.
QPixmap loginBackground(const QSize& size);
QPixmap policeEmblem(const QSize& size);

} // namespace stayvex

#pragma once

#include <QByteArrayView>

namespace stayvex {

// True when the bytes begin as a JPEG stream does (the start-of-image marker).
bool startsAsJpeg(QByteArrayView bytes);

// True when the JPEG stream runs whole to its end-of-image marker: every
// marker segment is there at its stated length, and the coded data after each
// start of scan reaches the next marker. A file cut short ends before that
// marker; the image reader would decode it all the same, with the missing
// part grey. Bytes after the end marker do not matter.
bool jpegStreamIsWhole(QByteArrayView bytes);

} // namespace stayvex

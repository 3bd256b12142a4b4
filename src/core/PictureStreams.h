#pragma once

#include <QByteArrayView>

namespace stayvex {

// False when the bytes are a JPEG stream or a bitmap file that ends before
// its picture does; an image reader would decode either all the same, with
// the missing part grey or black. Other formats are left to the reader,
// which refuses them cut short.
bool pictureStreamIsWhole(QByteArrayView bytes);

// True when the bytes begin as a JPEG stream does (the start-of-image marker).
bool startsAsJpeg(QByteArrayView bytes);

// True when the JPEG stream runs whole to its end-of-image marker: every
// marker segment is there at its stated length, and the coded data after each
// start of scan reaches the next marker. A file cut short ends before that
// marker; the image reader would decode it all the same, with the missing
// part grey. Bytes after the end marker do not matter.
bool jpegStreamIsWhole(QByteArrayView bytes);

// True when the bitmap file ("BM") holds every row of its pixels that its
// header announces. A compressed bitmap, whose length its header does not
// tell, counts as whole.
bool bitmapIsWhole(QByteArrayView bytes);

} // namespace stayvex

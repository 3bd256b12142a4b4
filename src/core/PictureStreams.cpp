/*
 * Judges from structure alone whether picture bytes run to their end, decoding no pixel. The first
 * two bytes choose the check: a JPEG stream is walked marker by marker, a bitmap is measured
 * against the fields of its header, and anything else passes. The byte helpers do no bounds test
 * of their own, so their callers compare the size first.
 */
#include "core/PictureStreams.h"

namespace stayvex {

namespace {

constexpr unsigned char kMarker = 0xFF;
constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kEndOfImage = 0xD9;
constexpr unsigned char kStartOfScan = 0xDA;
constexpr unsigned char kTem = 0x01;

// The cast matters where char is signed: a byte FF would read as -1 and never equal kMarker.
unsigned char at(QByteArrayView bytes, qsizetype i)
{
    return static_cast<unsigned char>(bytes[i]);
}

bool isRestart(unsigned char code)
{
    return code >= 0xD0 && code <= 0xD7;
}

// The position of the marker that ends the coded data from pos on, or -1.
// In coded data FF 00 is a data byte FF, FF D0 to FF D7 restart markers and
// FF FF fill.
qsizetype endOfCodedData(QByteArrayView bytes, qsizetype pos)
{
    while (pos + 1 < bytes.size()) {
        if (at(bytes, pos) != kMarker) {
            ++pos;
            continue;
        }
        const unsigned char next = at(bytes, pos + 1);
        // Passes one byte only, because the second FF may itself open the marker: in FF FF D9 the
        // next round finds FF D9.
        if (next == kMarker)
            ++pos;
        else if (next == 0x00 || isRestart(next))
            pos += 2;
        else
            return pos;
    }
    return -1;
}

quint32 littleEndian(QByteArrayView bytes, qsizetype i, int size)
{
    quint32 value = 0;
    // Goes from the highest byte down, so 36 00 00 00 gives 0x36, which is 54.
    for (int b = size - 1; b >= 0; --b)
        value = (value << 8) | at(bytes, i + b);
    return value;
}

bool startsAsBitmap(QByteArrayView bytes)
{
    return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

} // namespace

bool pictureStreamIsWhole(QByteArrayView bytes)
{
    if (startsAsJpeg(bytes))
        return jpegStreamIsWhole(bytes);
    if (startsAsBitmap(bytes))
        return bitmapIsWhole(bytes);
    return true;
}

bool bitmapIsWhole(QByteArrayView bytes)
{
    constexpr qsizetype kFileHeader = 14;
    constexpr quint32 kCoreHeader = 12; // the old header of 16-bit sizes
    constexpr quint32 kUncompressed = 0;
    constexpr quint32 kBitFields = 3;
    if (!startsAsBitmap(bytes) || bytes.size() < kFileHeader + 4)
        return false;
    const quint32 pixelsAt = littleEndian(bytes, 10, 4);
    const quint32 headerSize = littleEndian(bytes, kFileHeader, 4);
    const bool core = headerSize == kCoreHeader;
    // Covers the reads below: the core fields end at byte 26 (14 + 12), the others at byte 34 (14
    // + 20).
    if (headerSize < kCoreHeader || bytes.size() < kFileHeader + (core ? 12 : 20))
        return false;
    qint64 width = 0;
    qint64 height = 0;
    quint32 bitsPerPixel = 0;
    if (core) {
        width = littleEndian(bytes, 18, 2);
        height = littleEndian(bytes, 20, 2);
        bitsPerPixel = littleEndian(bytes, 24, 2);
    } else {
        // The conversion to qint32 restores the sign, so a stored height of FFFFFFFE counts as -2:
        // two rows, top-down.
        width = qint32(littleEndian(bytes, 18, 4));
        height = qint32(littleEndian(bytes, 22, 4));
        bitsPerPixel = littleEndian(bytes, 28, 2);
        const quint32 compression = littleEndian(bytes, 30, 4);
        if (compression != kUncompressed && compression != kBitFields)
            return true;
    }
    if (width <= 0 || height == 0 || bitsPerPixel == 0 || bitsPerPixel > 32)
        return false;
    // Every row is padded to whole 32-bit words; a negative height stores
    // the rows top-down.
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    return qint64(pixelsAt) + rowBytes * qAbs(height) <= bytes.size();
}

bool startsAsJpeg(QByteArrayView bytes)
{
    return bytes.size() >= 2 && at(bytes, 0) == kMarker && at(bytes, 1) == kStartOfImage;
}

bool jpegStreamIsWhole(QByteArrayView bytes)
{
    if (!startsAsJpeg(bytes))
        return false;
    qsizetype pos = 2;
    while (pos + 1 < bytes.size()) {
        if (at(bytes, pos) != kMarker)
            return false;
        const unsigned char code = at(bytes, pos + 1);
        pos += 2;
        if (code == kMarker) {
            --pos; // fill before a marker
            continue;
        }
        if (code == kEndOfImage)
            return true;
        // These markers stand alone; reading a length after them would take the next marker for
        // one.
        if (code == kTem || isRestart(code))
            continue;
        if (pos + 2 > bytes.size())
            return false;
        // The length is big-endian and counts its own two bytes, so less than 2 is malformed; 00
        // 10 moves pos on by 16.
        const qsizetype length = (qsizetype(at(bytes, pos)) << 8) | at(bytes, pos + 1);
        if (length < 2 || pos + length > bytes.size())
            return false;
        pos += length;
        if (code == kStartOfScan) {
            // Coded data carries no length and has to be scanned. pos comes back on the FF of the
            // next marker, so the loop goes on as usual and further scans are walked too.
            pos = endOfCodedData(bytes, pos);
            if (pos < 0)
                return false;
        }
    }
    return false;
}

} // namespace stayvex

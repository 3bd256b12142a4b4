#include "core/JpegStream.h"

namespace stayvex {

namespace {

constexpr unsigned char kMarker = 0xFF;
constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kEndOfImage = 0xD9;
constexpr unsigned char kStartOfScan = 0xDA;
constexpr unsigned char kTem = 0x01;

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
        if (next == kMarker)
            ++pos;
        else if (next == 0x00 || isRestart(next))
            pos += 2;
        else
            return pos;
    }
    return -1;
}

} // namespace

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
        if (code == kTem || isRestart(code))
            continue;
        if (pos + 2 > bytes.size())
            return false;
        const qsizetype length = (qsizetype(at(bytes, pos)) << 8) | at(bytes, pos + 1);
        if (length < 2 || pos + length > bytes.size())
            return false;
        pos += length;
        if (code == kStartOfScan) {
            pos = endOfCodedData(bytes, pos);
            if (pos < 0)
                return false;
        }
    }
    return false;
}

} // namespace stayvex

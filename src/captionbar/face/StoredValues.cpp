/*
 * Converts loosely typed values to the types the settings are held in, answering nullopt instead
 * of a substitute when a value does not fit. The numeric conversions share toNumber, which reads a
 * value as a double, and the whole-number ones go on through toWhole for rounding and the range
 * check.
 */
#include "captionbar/face/StoredValues.h"

#include "core/RoundHalfEven.h"

#include <QPixmap>

#include <cmath>
#include <limits>

namespace stayvex::captionbar {

namespace {

std::optional<double> toNumber(const QVariant& v)
{
    // The text must be a number as a whole, written with a decimal point whatever the locale:
    // "12px" and "1,5" do not convert.
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
        return d;
    }
    // True becomes -1, so toInt16 gives -1 while toByte refuses it as below 0.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1.0 : 0.0;
    if (isNumberValue(v))
        return v.toDouble();
    return std::nullopt;
}

std::optional<qint64> toWhole(const QVariant& v, double low, double high)
{
    const std::optional<double> d = toNumber(v);
    // Text such as "nan" or "inf" parses as a double, so it is stopped here before the cast to an
    // integer.
    if (!d || !std::isfinite(*d))
        return std::nullopt;
    const double whole = roundHalfEven(*d);
    // The range is checked after rounding: for toByte, 255.4 becomes 255 and passes, 255.5 becomes
    // 256 and does not.
    if (whole < low || whole > high)
        return std::nullopt;
    return static_cast<qint64>(whole);
}

} // namespace

bool isNumberValue(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

std::optional<OleColour> toColour(const QVariant& v)
{
    const auto whole = toWhole(v, std::numeric_limits<qint32>::min(), std::numeric_limits<quint32>::max());
    if (!whole)
        return std::nullopt;
    // -2147483633 and 2147483663 both end as 0x8000000F, so a colour stored as a signed number
    // comes back unchanged.
    return static_cast<OleColour>(static_cast<quint64>(*whole) & 0xFFFFFFFFu);
}

std::optional<bool> toBoolean(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString().trimmed();
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
    }
    const std::optional<double> d = toNumber(v);
    if (!d || std::isnan(*d))
        return std::nullopt;
    return *d != 0.0;
}

std::optional<qint16> toInt16(const QVariant& v)
{
    const auto whole = toWhole(v, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
    if (!whole)
        return std::nullopt;
    return static_cast<qint16>(*whole);
}

std::optional<qint32> toInt32(const QVariant& v)
{
    const auto whole = toWhole(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    if (!whole)
        return std::nullopt;
    return static_cast<qint32>(*whole);
}

std::optional<quint8> toByte(const QVariant& v)
{
    const auto whole = toWhole(v, 0, 255);
    if (!whole)
        return std::nullopt;
    return static_cast<quint8>(*whole);
}

std::optional<float> toSingle(const QVariant& v)
{
    const std::optional<double> d = toNumber(v);
    // The limit is tested before narrowing, because casting a double beyond float's range is
    // undefined.
    if (!d || !std::isfinite(*d) || std::fabs(*d) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(*d);
}

std::optional<QString> toText(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    if (toNumber(v) && v.typeId() != QMetaType::QByteArray)
        return v.toString();
    return std::nullopt;
}

std::optional<QFont> toFont(const QVariant& v)
{
    if (v.typeId() == QMetaType::QFont)
        return v.value<QFont>();
    return std::nullopt;
}

std::optional<QImage> toPicture(const QVariant& v)
{
    if (v.typeId() == QMetaType::QImage)
        return v.value<QImage>();
    if (v.typeId() == QMetaType::QPixmap)
        return v.value<QPixmap>().toImage();
    // An invalid value is a successful conversion, which lets an assignment clear the picture.
    if (!v.isValid())
        return QImage();
    return std::nullopt;
}

} // namespace stayvex::captionbar

/*
 * Turns a four-byte count of seconds since 1900 into a UTC time, moved on by half the round trip.
 * Each step that fails returns early, and utc is set only once all have passed.
 */
#include "core/TimeAnswer.h"

#include "core/RoundHalfEven.h"

#include <limits>

namespace stayvex {

namespace {

bool fitsInt32(qint64 v)
{
    return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
}

} // namespace

TimeAnswer ApplyTimeAnswer(const QByteArray& answer, double halfRoundTripSeconds)
{
    TimeAnswer result;
    if (answer.size() != 4)
        return result;

    // Set ahead so that every later early return reports it; a wrong size keeps the default
    // outcome.
    result.outcome = TimeAnswer::Outcome::OutOfRange;
    qint64 v = 0;
    // Most significant byte first: 00 00 01 02 gives 258.
    for (const char byte : answer)
        v = v * 256 + static_cast<unsigned char>(byte);

    const qint64 sinceEpoch = v - kSeconds1900To1990;
    if (!fitsInt32(sinceEpoch))
        return result;

    const double rounded = roundHalfEven(halfRoundTripSeconds);
    // NaN fails both comparisons, so the negated form stops it before the cast.
    if (!(rounded >= std::numeric_limits<qint32>::min() && rounded <= std::numeric_limits<qint32>::max()))
        return result; // also NaN
    const qint64 delay = static_cast<qint64>(rounded);

    const qint64 total = sinceEpoch + delay;
    if (!fitsInt32(total))
        return result;

    static const QDateTime kEpoch(QDate(1990, 1, 1), QTime(0, 0), Qt::UTC);
    result.outcome = TimeAnswer::Outcome::Time;
    result.utc = kEpoch.addSecs(total);
    return result;
}

} // namespace stayvex

#pragma once

#include <QByteArray>
#include <QDateTime>

namespace stayvex {

// What a time server's answer (RFC 868: four bytes, seconds since
// 1900-01-01 00:00:00 UTC, most significant byte first) sets the clock to.
struct TimeAnswer
{
    enum class Outcome
    {
        Time,       // set the clock to utc
        Malformed,  // not exactly four bytes
        OutOfRange, // before 1921-12-13 20:45:52 UTC, or the delay does not fit
    };
    Outcome outcome = Outcome::Malformed;
    QDateTime utc; // whole seconds, UTC; valid only for Outcome::Time
};

// The seconds from 1900-01-01 to 1990-01-01 (32,872 days), the epoch the
// arithmetic counts from so that it fits signed 32-bit seconds.
inline constexpr qint64 kSeconds1900To1990 = 2840140800LL;

// The time to set from the answer and half the round trip of the query in
// seconds (rounded to whole seconds, a half to the even neighbour). Bytes are
// taken exactly as they came: a blank (32) is an ordinary byte.
TimeAnswer ApplyTimeAnswer(const QByteArray& answer, double halfRoundTripSeconds);

} // namespace stayvex

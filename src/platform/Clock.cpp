/*
 * Sets the system clock from a date and time, giving false when it is invalid or the system
 * refuses.
 */
#include "platform/Clock.h"

#include <ctime>

namespace stayvex {

bool PosixClockSetter::setSystemTime(const QDateTime& utc)
{
    if (!utc.isValid())
        return false;
    const qint64 ms = utc.toMSecsSinceEpoch();
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(ms / 1000);
    // 1500 ms becomes 1 s and 500000000 ns.
    ts.tv_nsec = static_cast<long>((ms % 1000) * 1000000);
    return clock_settime(CLOCK_REALTIME, &ts) == 0;
}

} // namespace stayvex

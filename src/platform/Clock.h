#pragma once

#include <QDate>
#include <QDateTime>

namespace stayvex {

// Today and now, so that every date rule can be tried on fixed days.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0; // local time
    QDate today() const { return now().date(); }
};

class SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// Sets the PC clock. Without the privilege to do so it fails quietly.
class ClockSetter
{
public:
    virtual ~ClockSetter() = default;
    virtual bool setSystemTime(const QDateTime& utc) = 0;
};

class PosixClockSetter final : public ClockSetter
{
public:
    bool setSystemTime(const QDateTime& utc) override;
};

} // namespace stayvex

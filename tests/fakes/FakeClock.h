#pragma once

#include "platform/Clock.h"

#include <QList>

namespace stayvex::test {

// A clock that stands where the test puts it.
class FakeClock final : public Clock
{
public:
    explicit FakeClock(QDateTime at = QDateTime(QDate(2026, 12, 21), QTime(10, 0))) : m_now(std::move(at)) {}
    QDateTime now() const override { return m_now; }
    void set(const QDateTime& at) { m_now = at; }
    void setToday(const QDate& day) { m_now.setDate(day); }

private:
    QDateTime m_now;
};

// Records the times the program tried to set; never touches the machine.
class FakeClockSetter final : public ClockSetter
{
public:
    bool setSystemTime(const QDateTime& utc) override
    {
        set << utc;
        return succeed;
    }
    QList<QDateTime> set;
    bool succeed = true;
};

} // namespace stayvex::test

#pragma once

#include <QLocale>
#include <QString>
#include <QTime>

namespace stayvex {

// The number a text begins with: leading blanks skipped, an optional sign,
// digits with an optional decimal point; 0 when the text begins with none.
// "1/2" gives 1, "2.5" 2.5, "3 " 3, "abc" 0.
double numberAtStart(const QString& text);

// A number as the register writes it into a box or a key: plain decimal,
// no leading blank, no trailing zeros (2, 2.5, -1.25).
QString plainNumberText(double value);

// A time in the locale's long time format, without a time-zone name (the
// register stores and sends the check-in time this way).
QString longTimeText(const QTime& time, const QLocale& locale = QLocale::system());

} // namespace stayvex

#include "data/StoredOldValue.h"

#include "core/GuestFields.h"

#include <QDateTime>
#include <QRegularExpression>

namespace stayvex::data {

namespace {

// A whole text of the date's pattern and a time of day after it (hours,
// minutes, seconds, AM or PM), blanks around.
QRegularExpression dateAndTime(const QString& date)
{
    return QRegularExpression(
        QStringLiteral(R"(^\s*)") + date +
        QStringLiteral(
            R"((?:(?:\s+|T)(?<h>\d{1,2}):(?<m>\d{2})(?::(?<s>\d{2}))?\s*(?<ap>[AaPp][Mm])?)?\s*$)"));
}

bool validTime(const QRegularExpressionMatch& m)
{
    if (m.captured(QStringLiteral("h")).isEmpty())
        return true;
    const bool twelveHour = !m.captured(QStringLiteral("ap")).isEmpty();
    const int h = m.captured(QStringLiteral("h")).toInt();
    const int min = m.captured(QStringLiteral("m")).toInt();
    const int s = m.captured(QStringLiteral("s")).toInt();
    return min <= 59 && s <= 59 && (twelveHour ? h >= 1 && h <= 12 : h <= 23);
}

// 1 to 12 for an English month name, whole or cut to three letters; 0 else.
int monthOfName(const QString& name)
{
    const QLocale english = QLocale::c();
    for (int month = 1; month <= 12; ++month) {
        if (name.compare(english.monthName(month, QLocale::LongFormat), Qt::CaseInsensitive) == 0 ||
            name.compare(english.monthName(month, QLocale::ShortFormat), Qt::CaseInsensitive) == 0)
            return month;
    }
    return 0;
}

int fourDigitYear(const QString& year)
{
    const int y = year.toInt();
    if (year.size() != 2)
        return y;
    return y < 30 ? 2000 + y : 1900 + y;
}

QDate dayMonthYear(const QRegularExpressionMatch& m, DateOrder order)
{
    const QString a = m.captured(QStringLiteral("a"));
    const QString b = m.captured(QStringLiteral("b"));
    const int year = fourDigitYear(m.captured(QStringLiteral("y")));
    const bool aNumber = a.front().isDigit();
    const bool bNumber = b.front().isDigit();
    if (!aNumber && !bNumber)
        return {};
    if (!aNumber)
        return QDate(year, monthOfName(a), b.toInt());
    if (!bNumber)
        return QDate(year, monthOfName(b), a.toInt());
    const QDate dayFirst(year, b.toInt(), a.toInt());
    const QDate monthFirst(year, a.toInt(), b.toInt());
    if (dayFirst.isValid() && monthFirst.isValid())
        return order == DateOrder::DayFirst ? dayFirst : monthFirst;
    return dayFirst.isValid() ? dayFirst : monthFirst;
}

} // namespace

DateOrder shortDateOrder(const QLocale& regional)
{
    // Quoted words of the format are no fields of it.
    static const QRegularExpression quoted(QStringLiteral("'[^']*'"));
    const QString format = regional.dateFormat(QLocale::ShortFormat).remove(quoted);
    const qsizetype day = format.indexOf(QLatin1Char('d'));
    const qsizetype month = format.indexOf(QLatin1Char('M'));
    return day >= 0 && (month < 0 || day < month) ? DateOrder::DayFirst : DateOrder::MonthFirst;
}

QDate oldDateText(const QString& text, DateOrder order)
{
    static const QRegularExpression yearFirst =
        dateAndTime(QStringLiteral(R"((?<y>\d{4})(?<sep>[/.-])(?<a>\d{1,2})\k<sep>(?<b>\d{1,2}))"));
    static const QRegularExpression yearLast = dateAndTime(QStringLiteral(
        R"((?<a>\d{1,2}|[A-Za-z]{3,9})(?<sep>[/.-])(?<b>\d{1,2}|[A-Za-z]{3,9})\k<sep>(?<y>\d{4}|\d{2}))"));
    if (const QRegularExpressionMatch m = yearFirst.match(text); m.hasMatch()) {
        if (!validTime(m))
            return {};
        return QDate(m.captured(QStringLiteral("y")).toInt(), m.captured(QStringLiteral("a")).toInt(),
                     m.captured(QStringLiteral("b")).toInt());
    }
    const QRegularExpressionMatch m = yearLast.match(text);
    if (!m.hasMatch() || !validTime(m))
        return {};
    return dayMonthYear(m, order);
}

std::optional<QVariant> storedValue(const QVariant& value, const ColumnDef& target, const QLocale& regional)
{
    if (target.isDate && value.typeId() == QMetaType::QString) {
        if (value.toString().trimmed().isEmpty())
            return value;
        const QDate date = oldDateText(value.toString(), shortDateOrder(regional));
        if (!date.isValid())
            return std::nullopt;
        return QVariant(date.toString(Qt::ISODate));
    }
    if (value.typeId() != QMetaType::QDateTime)
        return value;
    const QDateTime at = value.toDateTime();
    if (target.isDate)
        return at.date().toString(Qt::ISODate);
    if (at.date() == QDate(1899, 12, 30))
        return longTimeText(at.time(), regional);
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace stayvex::data

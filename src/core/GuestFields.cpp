/*
 * Converts between the register's box texts and numbers, and writes times without their zone.
 */
#include "core/GuestFields.h"

#include <QRegularExpression>

namespace stayvex {

double numberAtStart(const QString& text)
{
    static const QRegularExpression leading(QStringLiteral("^ *([+-]?(?:\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch m = leading.match(text);
    if (!m.hasMatch())
        return 0;
    return m.captured(1).toDouble();
}

QString plainNumberText(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // also for -0
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 gives "0.3".
    return QString::number(value, 'g', 15);
}

QString longTimeText(const QTime& time, const QLocale& locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    // Drop the time-zone field and the blanks around it.
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b\\s*"));
    // One blank stays in place of the zone so that fields on either side don't run together;
    // trimming removes it at an end.
    format.replace(zone, QStringLiteral(" "));
    format = format.trimmed();
    if (format.isEmpty())
        format = QStringLiteral("HH:mm:ss");
    return locale.toString(time, format);
}

} // namespace stayvex

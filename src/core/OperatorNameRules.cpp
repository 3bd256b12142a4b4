#include "core/OperatorNameRules.h"

#include <QStringList>

namespace stayvex {

QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

bool operatorNameRefused(const QString& name, const QString& banner)
{
    const QString n = trimBlanks(name.toUpper());

    // Role and account words, and names that start like a business.
    static const QStringList kRoleStarts = {QStringLiteral("VARNEX"), QStringLiteral("USER"),
                                            QStringLiteral("ADMIN"), QStringLiteral("HOTEL"),
                                            QStringLiteral("THE")};
    for (const QString& start : kRoleStarts) {
        if (n.startsWith(start))
            return true;
    }

    // The hotel's own name: its first five characters (a shorter name whole).
    // An empty banner therefore refuses only a name that is empty once trimmed.
    if (n.left(5) == trimBlanks(banner.toUpper()).left(5))
        return true;

    static const QStringList kBusinessEnds = {QStringLiteral("HOUSE"), QStringLiteral("LTD"),
                                              QStringLiteral("LTD.")};
    for (const QString& end : kBusinessEnds) {
        if (n.endsWith(end))
            return true;
    }
    return false;
}

} // namespace stayvex

/*
 * Cuts a reply into lines and then into TAB-terminated fields, handing each field over as soon as
 * it is found. Fields stored before an early stop therefore stay stored.
 */
#include "core/ReplyTable.h"

namespace stayvex {

QStringList replyTableLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('\r'))
            continue;
        lines.append(text.mid(start, i - start));
        // Skips the LF of a CR LF pair, which would otherwise begin the next line.
        if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

bool parseReplyTable(const QString& text, int fieldCount, ShortLineRule rule, const StoreField& store)
{
    static const QString kBlank = QStringLiteral(" ");
    for (const QString& line : replyTableLines(text)) {
        if (!line.contains(QLatin1Char('\t')))
            continue;
        qsizetype rest = 0;
        for (int field = 1; field <= fieldCount; ++field) {
            const qsizetype tab = line.indexOf(QLatin1Char('\t'), rest);
            if (tab < 0) {
                if (rule == ShortLineRule::Stop)
                    return false;
                break;
            }
            // Text after the last TAB is no field: "a", TAB, "b" stores only "a" and its blank.
            store(field, line.mid(rest, tab - rest) + kBlank);
            rest = tab + 1;
        }
    }
    return true;
}

} // namespace stayvex

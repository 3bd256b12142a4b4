/*
 * Checks the text against a pattern, rounds the number and cuts it into digit groups, each the
 * difference of two lastDigits results divided by the group's weight. Thousands and lakhs are
 * pairs of digits and go through TwoDigitWords; the last two digits are worded separately, because
 * their blanks differ.
 */
#include "core/AmountInWords.h"

#include <QRegularExpression>

#include <array>
#include <cmath>

namespace stayvex {

namespace {

constexpr std::array<const char*, 10> kDigits = {"",     "One", "Two",   "Three", "Four",
                                                 "Five", "Six", "Seven", "Eight", "Nine"};
// 10 to 20.
constexpr std::array<const char*, 11> kTeens = {"Ten",      "Elevan",  "Twelve",  "Thirteen",
                                                "Fourteen", "fifteen", "Sixteen", "Seventeen",
                                                "Eighteen", "Ninteen", "Twenty"};
// 2 to 9 tens.
constexpr std::array<const char*, 10> kTens = {"",      "",      "Twenty",  "Thirty", "Forty",
                                               "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};

// The lakhs pair ends at the seventh digit, so this is the first number with a digit left over.
constexpr qint64 kNoWordsFrom = 10'000'000; // one crore

// The number formed by the last k decimal digits of a whole number.
qint64 lastDigits(qint64 n, int k)
{
    qint64 power = 1;
    for (int i = 0; i < k; ++i)
        power *= 10;
    return n % power;
}

// 20 counts as a teen, so "Twenty" from kTens serves only 21 to 29.
bool isTeen(qint64 x)
{
    return x > 9 && x < 21;
}

QString teenWord(qint64 x)
{
    return QLatin1String(kTeens[static_cast<size_t>(x - 10)]);
}

// The word of the last digit; "" for 0.
QString DigitWord(qint64 x)
{
    return QLatin1String(kDigits[static_cast<size_t>(lastDigits(x, 1))]);
}

// "Twenty" to "Ninety" for 2 to 9; "" otherwise.
QString TensWord(qint64 x)
{
    return x >= 2 && x <= 9 ? QLatin1String(kTens[static_cast<size_t>(x)]) : QString();
}

// 0 to 99: "" for 0, "Thirty " for 30 (the ones' place stays, empty).
QString TwoDigitWords(qint64 x)
{
    if (isTeen(x))
        return teenWord(x);
    if (x == 0)
        return {};
    const QString ones = DigitWord(lastDigits(x, 1));
    const qint64 tens = lastDigits(x, 2) - lastDigits(x, 1);
    return tens == 0 ? ones : TensWord(tens / 10) + QLatin1Char(' ') + ones;
}

QString withSuffix(const QString& words, const char* suffix)
{
    // An empty group loses its suffix too, so 5 gets no " Thousand".
    return words.isEmpty() ? QString() : words + QLatin1String(suffix);
}

} // namespace

QString InWords(const QString& value)
{
    if (value.isEmpty())
        return {};
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*(?:[+-]\s*)?(\d+\.?\d*|\.\d+)(?:\s*[+-])?\s*$)"));
    const QRegularExpressionMatch match = number.match(value);
    // One sign only, before or after the digits.
    const QString trimmed = value.trimmed();
    // The pattern tests each end separately and would accept "+5-". The size check also keeps
    // front() and back() off an empty text.
    const bool twoSigns = trimmed.size() > 1 && QStringLiteral("+-").contains(trimmed.front()) &&
                          QStringLiteral("+-").contains(trimmed.back());
    if (!match.hasMatch() || twoSigns)
        return QStringLiteral("Non Numeric text");

    const double amount = std::round(match.captured(1).toDouble()); // halves away from zero
    // Compared after rounding, so 9999999.5 is already too large, and before the cast, so a huge
    // value never reaches qint64.
    if (amount >= static_cast<double>(kNoWordsFrom))
        return {};
    const auto n = static_cast<qint64>(amount);

    const qint64 t = lastDigits(n, 2);
    QString units;
    QString tens;
    // For 15 the whole word goes into units and tens stays empty; its separating blank remains.
    if (isTeen(t)) {
        units = teenWord(t);
    } else {
        units = DigitWord(lastDigits(n, 1));
        tens = TensWord((t - lastDigits(n, 1)) / 10);
    }
    const QString hundreds = withSuffix(DigitWord((lastDigits(n, 3) - t) / 100), " Hundred");
    const QString thousands =
        withSuffix(TwoDigitWords((lastDigits(n, 5) - lastDigits(n, 3)) / 1000), " Thousand");
    const QString sp = QStringLiteral(" ");
    QString result = thousands + sp + hundreds + sp + tens + sp + units;
    // 1234567 gives (1234567 - 34567) / 100000 = 12, "Twelve Lakhs ", ahead of "Thirty Four
    // Thousand".
    if (n > 99999)
        result = withSuffix(TwoDigitWords((lastDigits(n, 7) - lastDigits(n, 5)) / 100000), " Lakhs ") + sp +
                 result;
    return result;
}

} // namespace stayvex

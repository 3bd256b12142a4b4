#include "core/PaymentAmount.h"

#include "core/AmountInWords.h"
#include "core/RoundHalfEven.h"

#include <QRegularExpression>

#include <cmath>

namespace stayvex {

std::optional<double> paymentAmount(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(?:\d+\.?\d*|\.\d+))"));
    // What would make the number at the start a part of the amount only.
    static const QRegularExpression misread(QStringLiteral(R"(^(?:,\d|[eE][+-]?\d))"));
    QString digits = text;
    digits.remove(blanks);
    const QRegularExpressionMatch match = number.match(digits);
    if (!match.hasMatch())
        return 0.0;
    if (misread.match(QStringView(digits).mid(match.capturedEnd())).hasMatch())
        return std::nullopt;
    const double value = match.captured().toDouble();
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

QString netAmountText(const QString& amount, const QString& tax)
{
    const std::optional<double> a = paymentAmount(amount);
    const std::optional<double> t = paymentAmount(tax);
    if (!a || !t || !std::isfinite(*a + *t))
        return {};
    const double net = roundHalfEven(*a + *t) + 0.0; // no "-0"
    const QString text = QString::number(net, 'f', 0);
    // The words have no crores: they are empty for such a net, whatever its sign.
    if (InWords(text).isEmpty())
        return {};
    return text;
}

} // namespace stayvex

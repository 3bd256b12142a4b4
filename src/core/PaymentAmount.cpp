/*
 * Turns amount texts into numbers and sums two of them to a whole figure; one unreadable operand
 * leaves the sum empty.
 */
#include "core/PaymentAmount.h"

#include "core/RoundHalfEven.h"

#include <QRegularExpression>

#include <cmath>

namespace stayvex {

std::optional<double> paymentAmount(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?$)"));
    QString digits = text;
    digits.remove(blanks);
    if (!number.match(digits).hasMatch())
        return std::nullopt;
    const double value = digits.toDouble(); // 0 when too small to hold
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

QString netAmountText(const QString& amount, const QString& tax)
{
    const std::optional<double> a = paymentAmount(amount);
    const std::optional<double> t = paymentAmount(tax);
    // Two finite amounts can still overflow when added.
    if (!a || !t || !std::isfinite(*a + *t))
        return {};
    // 590 plus 0.5 gives "590"; -0.4 plus 0 rounds to -0, which adding 0.0 turns into 0.
    const double net = roundHalfEven(*a + *t) + 0.0; // no "-0"
    return QString::number(net, 'f', 0);
}

} // namespace stayvex

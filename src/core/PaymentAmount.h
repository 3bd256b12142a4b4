#pragma once

#include <QString>

#include <optional>

namespace stayvex {

// An amount of the payment reply as a number. Blanks anywhere are ignored
// ("1 180" is 1180); what remains must be one decimal number with a point as
// its separator and an optional sign and exponent ("590", "-2.5", "1e3").
// Nothing when anything else remains ("12,000", "abc", an empty box) or the
// number is too large to hold; a number too small to hold reads as 0.
std::optional<double> paymentAmount(const QString& text);

// The net amount of a bill: amount plus tax rounded to a whole number, a
// half to the even neighbour, as text without decimals. Empty when either
// does not read as an amount, so that no figure stands for a text the bill
// cannot spell.
QString netAmountText(const QString& amount, const QString& tax);

} // namespace stayvex

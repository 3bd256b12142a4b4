#pragma once

#include <QString>

#include <optional>

namespace stayvex {

// The amount a box of the payment reply begins with. Blanks anywhere are
// ignored (" 1 180" is 1180) and a point is the decimal separator; what
// follows the number is not read ("590/-" and "590.00 Rs" are 590), and a
// text that does not begin with a number is 0 ("abc", an empty box).
//
// Nothing where reading the number at the start would misread the amount: a
// digit-group comma followed by digits ("12,000" is not 12), an exponent
// ("1e308", "1.18e3"), or a number too long to hold.
std::optional<double> paymentAmount(const QString& text);

// The net amount of a bill: amount plus tax rounded to a whole number, a
// half to the even neighbour, as text without decimals. Empty when either is
// misread or the net is too long for the amount in words (a crore or more),
// so that no figure stands for a text the bill cannot spell.
QString netAmountText(const QString& amount, const QString& tax);

} // namespace stayvex

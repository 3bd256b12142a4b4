#pragma once

#include <QString>

namespace stayvex {

// An amount of rupees in English words with Indian grouping (lakhs,
// thousands, hundreds, tens, ones), as the bill prints it between "Rupees "
// and " Only.". The words are the bill's own, spellings included ("Elevan",
// "fifteen", "Ninteen", " Lakhs "), and the parts keep their separating blanks
// when they are empty: 590 gives " Five Hundred Ninety ".
//
// An empty value gives "", a value that is not a plain decimal number (blanks
// around it and one leading or trailing sign allowed) "Non Numeric text". The
// sign is dropped and the number rounded to a whole one, halves away from
// zero. There are no words for crores, so an amount of 10,000,000 or more
// gives "" rather than the words of its last seven digits.
QString InWords(const QString& value);

} // namespace stayvex

#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace stayvex {

// What a lookup does with a line that has fewer TAB-terminated fields than it
// reads: take the fields it has and go on with the next line, or end the
// whole parse there.
enum class ShortLineRule
{
    Skip,
    Stop
};

// The lines of a reply table as its scratch file holds them: a line ends at
// CR LF or at a lone CR; a lone LF stays part of the line. The last line ends
// at the end of the text (an empty last line is not returned).
QStringList replyTableLines(const QString& text);

// Parses a reply table: every line without a TAB is skipped; from every other
// line the first fieldCount TAB-terminated fields are handed to store, in
// order, each with one trailing blank. Returns false when a short line under
// ShortLineRule::Stop ended the parse early.
using StoreField = std::function<void(int fieldNumber, const QString& value)>;
bool parseReplyTable(const QString& text, int fieldCount, ShortLineRule rule, const StoreField& store);

} // namespace stayvex

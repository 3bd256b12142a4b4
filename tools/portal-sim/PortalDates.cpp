/*
 * Reads the client's date spellings, orders texts by them and writes one of them.
 * portalDateOrdinal() is the core: the collation compares its results, and quoteHashDates() uses
 * it to decide what counts as a date literal. A literal keeps its spelling when quoted, because
 * the collation understands it in the column it is compared with.
 */
#include "PortalDates.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace portalsim {

namespace {

// The position gives the month number less one, for reading and writing alike.
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Reads 1..maxDigits digits; false when there are none or more. Only the
// digits that may count are added up, so no number overflows.
bool readNumber(std::string_view& text, size_t maxDigits, int& value)
{
    size_t n = 0;
    value = 0;
    // Goes one digit past the limit so that a longer number is noticed: "12345" with a limit of 4
    // stops at n = 5 and is refused, not read as 1234.
    while (n < text.size() && n <= maxDigits && std::isdigit(static_cast<unsigned char>(text[n]))) {
        if (n < maxDigits)
            value = value * 10 + (text[n] - '0');
        ++n;
    }
    if (n == 0 || n > maxDigits)
        return false;
    // The view moves on only after success; after a failure it still stands before the digits.
    text.remove_prefix(n);
    return true;
}

bool readChar(std::string_view& text, char c)
{
    if (text.empty() || text.front() != c)
        return false;
    text.remove_prefix(1);
    return true;
}

// Ignores case, and answers 0 for a name that is no month.
int monthOf(std::string_view name)
{
    if (name.size() != 3)
        return 0;
    for (size_t i = 0; i < kMonths.size(); ++i) {
        bool same = true;
        for (size_t k = 0; k < 3; ++k)
            same = same && std::tolower(static_cast<unsigned char>(name[k])) ==
                               std::tolower(static_cast<unsigned char>(kMonths[i][k]));
        if (same)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

std::optional<int> ordinal(int year, int month, int day)
{
    static constexpr std::array<int, 12> kDays = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1000 || month < 1 || month > 12 || day < 1 || day > kDays[static_cast<size_t>(month - 1)])
        return std::nullopt;
    // Year, month and day side by side order like the calendar: 5 March 2024 becomes 20240305.
    // Four-digit years keep this well inside an int.
    return year * 10000 + month * 100 + day;
}

} // namespace

// The separators decide the form: "2024-03-05", "05/Mar/2024" and "3/05/2024" all give 20240305.
// With a numeric month the first number is the month, so "13/05/2024" is no date. Blanks around
// the text are ignored, but other trailing text, such as a time, makes it no date.
std::optional<int> portalDateOrdinal(std::string_view text)
{
    text = trimmed(text);
    int a = 0;
    int b = 0;
    int year = 0;
    std::string_view rest = text;
    if (readNumber(rest, 4, year) && readChar(rest, '-')) {
        // yyyy-MM-dd
        if (readNumber(rest, 2, a) && readChar(rest, '-') && readNumber(rest, 2, b) && rest.empty())
            return ordinal(year, a, b);
        return std::nullopt;
    }
    // The first attempt may have consumed digits, as the "05" of "05/Mar/2024", so reading starts
    // again from the beginning.
    rest = text;
    if (!readNumber(rest, 2, a) || !readChar(rest, '/'))
        return std::nullopt;
    if (!rest.empty() && std::isalpha(static_cast<unsigned char>(rest.front()))) {
        // dd/MMM/yyyy
        const int month = monthOf(rest.substr(0, 3));
        // Fewer than three characters may be left, and remove_prefix() must not go past the end.
        rest.remove_prefix(std::min<size_t>(3, rest.size()));
        if (month == 0 || !readChar(rest, '/') || !readNumber(rest, 4, year) || !rest.empty())
            return std::nullopt;
        return ordinal(year, month, a);
    }
    // M/dd/yyyy
    if (!readNumber(rest, 2, b) || !readChar(rest, '/') || !readNumber(rest, 4, year) || !rest.empty())
        return std::nullopt;
    return ordinal(year, a, b);
}

int comparePortalTexts(std::string_view left, std::string_view right)
{
    const std::optional<int> l = portalDateOrdinal(left);
    const std::optional<int> r = portalDateOrdinal(right);
    // Two spellings of one day compare as equal, so under the collation "=" matches them too.
    if (l && r)
        return *l < *r ? -1 : (*l > *r ? 1 : 0);
    // A date goes before any other text whatever its bytes; comparing mixed pairs by bytes would
    // give sorting no consistent order.
    if (l || r)
        return l ? -1 : 1;
    const int c = std::memcmp(left.data(), right.data(), std::min(left.size(), right.size()));
    if (c != 0)
        return c;
    return left.size() < right.size() ? -1 : (left.size() > right.size() ? 1 : 0);
}

// The month indexes the table unchecked, so it must be 1..12.
std::string portalDateText(int year, int month, int day)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%s/%04d", day, kMonths[static_cast<size_t>(month - 1)], year);
    return text;
}

std::string quoteHashDates(const std::string& sql)
{
    std::string out;
    out.reserve(sql.size());
    // Holds the character that ends the current quoted part, or 0 outside one. An unclosed quote
    // leaves the rest of the text unchanged.
    char quote = 0;
    for (size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (quote) {
            out += c;
            if (c == quote)
                quote = 0; // a doubled quote closes and reopens: same result
            continue;
        }
        if (c == '\'' || c == '"' || c == '`') {
            quote = c;
            out += c;
            continue;
        }
        if (c == '[') {
            quote = ']';
            out += c;
            continue;
        }
        if (c == '#') {
            const size_t close = sql.find('#', i + 1);
            if (close != std::string::npos) {
                const std::string inner = sql.substr(i + 1, close - i - 1);
                // "#3/05/2024#" becomes "'3/05/2024'". If the text between is no date, only this
                // "#" is copied, and the next one may still open a literal. A text accepted as a
                // date cannot contain a quote, so it needs no escaping.
                if (portalDateOrdinal(inner)) {
                    out += '\'' + inner + '\'';
                    // The loop's own increment then steps past the closing "#".
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

} // namespace portalsim

/*
 * Turns a URL-encoded form body into request parameters. A caller can ask isFormBody() about the
 * Content-Type first, since addFormFields() does not check it and splits whatever text it is
 * given. Splitting comes before decoding, so an encoded "&" or "=" stays part of its field.
 */
#include "FormBody.h"

#include <cctype>

namespace portalsim {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Works byte by byte: "a%2Bb+c" becomes "a+b c". The bytes are not converted to another character
// set here.
std::string decoded(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += c; // a "%" without two hex digits stands for itself
        }
    }
    return out;
}

} // namespace

bool isFormBody(const std::string& contentType)
{
    // Parameters such as "; charset=..." are cut off; without a semicolon find() gives npos and
    // the whole text stays.
    std::string type = contentType.substr(0, contentType.find(';'));
    while (!type.empty() && std::isspace(static_cast<unsigned char>(type.back())))
        type.pop_back();
    for (char& c : type)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return type == "application/x-www-form-urlencoded";
}

void addFormFields(const std::string& body, httplib::Params& params)
{
    const std::string_view text(body);
    size_t start = 0;
    // An empty body or a trailing "&" yields an empty last field, which is skipped.
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view field = text.substr(start, end - start);
        if (!field.empty()) {
            const size_t equals = field.find('=');
            const std::string_view key = field.substr(0, equals);
            // A field without "=" becomes a key with an empty value. Only the first "=" separates,
            // so "a=b=c" gives "a" the value "b=c".
            const std::string_view value =
                equals == std::string_view::npos ? std::string_view() : field.substr(equals + 1);
            // Params is a multimap, so a repeated key keeps all its values.
            params.emplace(decoded(key), decoded(value));
        }
        start = end + 1;
    }
}

} // namespace portalsim

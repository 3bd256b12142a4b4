/*
 * Reads form values from requests and writes the HTML answers of the page handlers. Text is
 * QString inside and Windows-1252 bytes on the wire, converted here in both directions. The answer
 * functions differ in what they escape, so the choice between them decides who is responsible for
 * the markup.
 */
#include "Page.h"

#include "PortalText.h"
#include "core/HexCodec.h"

namespace portalsim {

namespace {

// The look of the portal's own HTML pages.
const QString kStyle =
    QStringLiteral("<style>body{font-family:Arial,sans-serif;font-size:10pt;margin:12px;background:#f4f8ff}"
                   "h2{color:#003080;font-size:13pt}table{border-collapse:collapse}"
                   "td{border:1px solid #99a;padding:3px 8px}td.k{background:#dde6f7;font-weight:bold}"
                   ".ok{color:#060;font-weight:bold}.err{color:#b00;font-weight:bold}"
                   "input[type=submit]{margin-top:8px;padding:4px 18px}</style>");

// A plain page around a body that is HTML already.
void answerPlainPage(httplib::Response& response, const QString& bodyHtml)
{
    const QString page = QStringLiteral("<html><head><title>portal</title></head><body>") + bodyHtml +
                         QStringLiteral("</body></html>");
    // The charset named here must match the bytes that toClientBytes() writes, or a browser shows
    // accented letters wrongly.
    response.set_content(toClientBytes(page), "text/html; charset=windows-1252");
}

} // namespace

QString formValue(const httplib::Request& request, const char* key)
{
    // A missing key gives a null QString, for which isEmpty() is true just as for a key sent
    // without a value.
    return request.has_param(key) ? fromClientBytes(request.get_param_value(key)) : QString();
}

void answerPage(httplib::Response& response, const QString& bodyText)
{
    answerPlainPage(response, htmlEscaped(bodyText));
}

// Only the title is escaped; bodyHtml goes in unchanged, so values placed in it must have passed
// through htmlEscaped().
void answerHtml(httplib::Response& response, const QString& title, const QString& bodyHtml)
{
    const QString page = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"windows-1252\"><title>") +
                         htmlEscaped(title) + QStringLiteral("</title>") + kStyle +
                         QStringLiteral("</head><body>") + bodyHtml + QStringLiteral("</body></html>");
    response.set_content(toClientBytes(page), "text/html; charset=windows-1252");
}

void answerReplyTable(httplib::Response& response, const QString& table)
{
    // Hex digits need no escaping.
    answerPlainPage(response, stayvex::HexEncode(table));
}

} // namespace portalsim

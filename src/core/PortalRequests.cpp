/*
 * Builds the portal's request addresses and takes the new record's number out of the check-in
 * answer. Both request builders only turn their struct into an ordered key list; guestPageUrl does
 * the joining and encoding for them.
 */
#include "core/PortalRequests.h"

#include "core/FormEncoding.h"
#include "core/GuestFields.h"
#include "core/PageUrl.h"

namespace stayvex {

QString guestPageUrl(const QString& serverHost, const QString& page, const RequestKeys& keys)
{
    QString url = pageUrl(serverHost, QStringLiteral("/ruvquelt/") + page);
    QChar separator = QLatin1Char('?');
    for (const auto& [key, value] : keys) {
        // Only the value is encoded; page and key go in as they are. The separator turns from "?"
        // to "&" after the first pair, so an empty list leaves the address without a "?".
        url += separator + key + QLatin1Char('=') + formEncode(value);
        separator = QLatin1Char('&');
    }
    return url;
}

QString checkInRequestUrl(const QString& serverHost, const CheckInKeys& k)
{
    return guestPageUrl(serverHost, QStringLiteral("addindzim2018may.asp"),
                        {{QStringLiteral("hname"), k.hname},
                         {QStringLiteral("vname"), k.vname},
                         {QStringLiteral("fname"), k.fname},
                         {QStringLiteral("adrs"), k.adrs},
                         {QStringLiteral("phno"), k.phno},
                         {QStringLiteral("idtype"), k.idtype},
                         {QStringLiteral("idno"), k.idno},
                         {QStringLiteral("chkindate"), k.chkindate},
                         {QStringLiteral("chkintime"), k.chkintime},
                         {QStringLiteral("acby"), k.acby},
                         {QStringLiteral("hcode"), k.hcode},
                         {QStringLiteral("entrby"), k.entrby},
                         {QStringLiteral("dura"), k.dura},
                         {QStringLiteral("remk"), k.remk}});
}

QString checkOutRequestUrl(const QString& serverHost, const CheckOutKeys& k)
{
    return guestPageUrl(serverHost, QStringLiteral("AddCheckedoutind.asp"),
                        {{QStringLiteral("sid"), k.sid},
                         {QStringLiteral("dt"), k.dt},
                         {QStringLiteral("tm"), k.tm},
                         {QStringLiteral("hcode"), k.hcode},
                         {QStringLiteral("uchk"), k.uchk},
                         {QStringLiteral("remk"), k.remk}});
}

std::optional<QString> checkInRecordId(const QString& rawAnswer)
{
    const qsizetype brace = rawAnswer.indexOf(QLatin1Char('{'));
    if (brace < 0)
        return std::nullopt;
    // For "57{..." only "57" is read. With the brace in first place the text is empty, yet a value
    // still comes back, so a caller has to tell "0" from a real id.
    return plainNumberText(numberAtStart(rawAnswer.left(brace)));
}

QString recordPagePath(const QString& page, const QString& recordId, const QString& idCard)
{
    // The record id is joined in unencoded, which suits the plain number text checkInRecordId
    // gives; the card number is trimmed before it is encoded.
    return page + QStringLiteral("?editid1=") + recordId + QStringLiteral("&editid2=") +
           formEncode(idCard.trimmed());
}

} // namespace stayvex

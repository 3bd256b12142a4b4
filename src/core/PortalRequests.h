#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace stayvex {

// The addresses of the guest register's portal pages. Every value is
// form-encoded before it is joined in, so that no value can add or change a
// key; the keys keep the order given.

using RequestKeys = QList<QPair<QString, QString>>;

// "http://" + host + "/ruvquelt/" + page + "?" + key=value pairs joined by "&".
QString guestPageUrl(const QString& serverHost, const QString& page, const RequestKeys& keys);

// The check-in page's fourteen keys, as the register stages them.
struct CheckInKeys
{
    QString hname;
    QString vname;
    QString fname;
    QString adrs;
    QString phno;
    QString idtype;
    QString idno;
    QString chkindate;
    QString chkintime;
    QString acby;
    QString hcode;
    QString entrby;
    QString dura;
    QString remk;
};
QString checkInRequestUrl(const QString& serverHost, const CheckInKeys& keys);

// The check-out page's six keys in their order.
struct CheckOutKeys
{
    QString sid;
    QString dt;
    QString tm;
    QString hcode;
    QString uchk;
    QString remk;
};
QString checkOutRequestUrl(const QString& serverHost, const CheckOutKeys& keys);

// The new record's id from the check-in page's raw answer: the number that the
// text before the first "{" begins with, written as plain text ("0" when it
// begins with none); nothing when the answer holds no "{".
std::optional<QString> checkInRecordId(const QString& rawAnswer);

// A record page relative to the guest pages' folder:
// page + "?editid1=" + id + "&editid2=" + the trimmed ID card number.
QString recordPagePath(const QString& page, const QString& recordId, const QString& idCard);

} // namespace stayvex

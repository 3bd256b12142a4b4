#pragma once

#include "data/GuestStore.h"

#include <QDate>

namespace stayvex::test {

// A guest as the register would save it, for the tests of the guest store
// and the register.
inline data::GuestDetails sampleGuest(const QString& name, const QString& idType, const QString& icard,
                                      const QString& company = {}, QDate checkIn = QDate(2026, 12, 20),
                                      double duration = 2.5, const QString& remarks = "NONE")
{
    data::GuestDetails g;
    g.name = name;
    g.fatherName = "SHYAM";
    g.address = "5 LAKE VIEW";
    g.phone = "9847000001";
    g.idType = idType;
    g.icardNo = icard;
    g.company = company;
    g.checkInDate = checkIn;
    g.checkInTime = "10:15:00";
    g.accompaniedBy = "1";
    g.duration = duration;
    g.remarks = remarks;
    return g;
}

} // namespace stayvex::test

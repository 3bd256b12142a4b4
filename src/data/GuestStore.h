#pragma once

#include <QByteArray>
#include <QDate>
#include <QLatin1String>
#include <QList>
#include <QString>

#include <optional>

namespace stayvex::data {

// The local guest store (table info of winsyst.dll): one row per guest ever
// saved at this PC, the register of repeat visitors. And the off-line queue
// (table offline of offlinedata.mdb): guests saved here whom the portal's
// checked-in list of the hotel does not show yet. Every value is bound.

// What a save writes into a guest's row, the texts as the form holds them.
struct GuestDetails
{
    QString name;
    QString fatherName;
    QString address;
    QString phone;
    QString idType;
    QString icardNo; // "" for a corporate guest
    QString company; // "" for every other guest
    QDate checkInDate;
    QString checkInTime;
    QString accompaniedBy;
    double duration = 0;
    QString remarks;
};

// A stored row. Columns without a value (rows copied from an older store)
// read as empty texts, 0 and no duration.
struct StoredGuest
{
    qint64 id = 0;
    QString name;
    QString fatherName;
    QString address;
    QString phone;
    QString idType;
    QString icardNo;
    QDate checkInDate;
    QString checkInTime;
    int photoFlag = 0; // 1 once photo holds a picture
    QString accompaniedBy;
    int visitCount = 0;
    QString company;
    std::optional<double> duration;
    QString remarks;
    QByteArray photo; // the bytes of the guest's JPEG file
};

// One line of a search result.
struct GuestListing
{
    qint64 id = 0;
    QString name;
    QString idType;
    QString icardNo;
    QString company;
};

struct StoreOutcome
{
    bool ok = false;
    QString error;
    qint64 id = 0; // the new row's id after addGuest
};

struct SqlRows;
// Whether one statement took effect, and its error when not.
StoreOutcome outcomeOf(const SqlRows& r);

// Adds a row: Visit_Count 1; photo and Photo_Flag 1 only when a photo is given.
StoreOutcome addGuest(const GuestDetails& guest, const std::optional<QByteArray>& photo);
// Writes the details over row id and raises its Visit_Count by one; a given
// photo replaces the stored one (Photo_Flag 1), without one both stay.
StoreOutcome updateGuest(qint64 id, const GuestDetails& guest, const std::optional<QByteArray>& photo);

std::optional<StoredGuest> guestById(qint64 id);

// Rows whose Icard_No equals the key, in the store's order.
QList<GuestListing> guestsWithIcardNo(const QString& key, bool* ok = nullptr);
// Rows whose name, or Phone_Mobile_No, begins with the key ("RA" finds RAM,
// not SURAJ); "%" and "_" in the key are plain characters.
QList<GuestListing> guestsWithNameStarting(const QString& key, bool* ok = nullptr);
QList<GuestListing> guestsWithMobileStarting(const QString& key, bool* ok = nullptr);

// The local row of a checked-in guest: the first row with Icard_No = id and
// name = name, else the first with company = id and the same name.
struct LocalGuest
{
    StoredGuest row;
    bool foundByCompany = false;
};
std::optional<LocalGuest> findLocalGuest(const QString& idOrCompany, const QString& name);

// The check-in dates of many checked-in guests at once, found as
// findLocalGuest finds them (the stored texts compared without regard to the
// case of A-Z, as the columns do), in one pass over the store.
struct LocalCheckIn
{
    QDate checkInDate;
    bool foundByCompany = false;
};
struct GuestKey
{
    QString idOrCompany;
    QString name;
};
QList<std::optional<LocalCheckIn>> findLocalCheckIns(const QList<GuestKey>& guests);

// The off-line queue. The register writes only rows of Indian nationals.
inline constexpr QLatin1String kIndianNationality("ind");

struct QueuedGuest
{
    QString ppnoorid; // identity-card number, or the company of a corporate guest
    QString name;
};

// The queued Indian nationals of the hotel, in the table's order.
QList<QueuedGuest> queuedGuests(const QString& hotelCode, bool* ok = nullptr);
StoreOutcome queueGuest(const QString& ppnoorid, const QString& name, const QString& hotelCode);
// Removes every row with exactly these four values.
StoreOutcome dequeueGuest(const QString& ppnoorid, const QString& name, const QString& nationality,
                          const QString& hotelCode);
// The same for many guests (ppnoorid and name of each) in one transaction.
struct QueueKey
{
    QString ppnoorid;
    QString name;
};
StoreOutcome dequeueGuests(const QList<QueueKey>& guests, const QString& nationality,
                           const QString& hotelCode);

} // namespace stayvex::data

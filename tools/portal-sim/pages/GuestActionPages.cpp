/*
 * Changes stays in the gdata table for check-in, check-out, deletion, duration and room requests.
 * Each handler reads its form keys through key, checks them, runs one write statement through
 * runWrite and turns the result into a line of plain text. A stay starts with status IN and an
 * empty room, and check-out turns it to OUT. The writes to an existing stay name status 'IN' in
 * their WHERE clause, so a closed stay is left as it is.
 */
#include "pages/GuestActionPages.h"

#include "PortalDates.h"
#include "PortalText.h"
#include "pages/StayStatements.h"

namespace portalsim {

namespace {

// Longest value a key may carry; the columns hold no more.
constexpr int kTextLimit = 255;

// A short answer: the client takes fewer than 25 characters for success.
const QString kCheckedOut = QStringLiteral("Checked Out");

// The form keys of a request, trimmed as the portal stores them.
QString key(const httplib::Request& request, const char* name)
{
    // Trimming comes before the checks, so a value of spaces alone counts as empty in the isEmpty
    // tests below.
    return formValue(request, name).trimmed();
}

// Tests the whole list against one limit, so that an overlong value is refused before it reaches a
// statement.
bool allFit(const QStringList& values)
{
    for (const QString& v : values) {
        if (!fits(v, kTextLimit))
            return false;
    }
    return true;
}

bool isDate(const QString& text)
{
    // Only whether the text converts matters here: the ordinal is dropped and the statements store
    // the trimmed text itself.
    return portalDateOrdinal(toUtf8(text)).has_value();
}

bool isNumber(const QString& text)
{
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}

// addindzim2018may.asp: records a stay with status IN and no room yet; answers
// the new record's id followed by "{".
void checkIn(const httplib::Request& request, httplib::Response& response, Portal& portal)
{
    // The order of this list is the order of the fourteen placeholders in the INSERT below, so a
    // key added or moved here must move there too. Room_No and status are literals in the
    // statement and have no entry.
    const QStringList values = {key(request, "vname"),     key(request, "idtype"),    key(request, "idno"),
                                key(request, "chkindate"), key(request, "chkintime"), key(request, "dura"),
                                key(request, "entrby"),    key(request, "hcode"),     key(request, "hname"),
                                key(request, "fname"),     key(request, "adrs"),      key(request, "phno"),
                                key(request, "acby"),      key(request, "remk")};
    // Names for the entries checked below; the indexes follow the list, such as 5 for dura and 7
    // for hcode.
    const QString& name = values.at(0);
    const QString& idType = values.at(1);
    const QString& idNo = values.at(2);
    const QString& date = values.at(3);
    const QString& duration = values.at(5);
    const QString& hotel = values.at(7);
    if (name.isEmpty() || idType.isEmpty() || idNo.isEmpty() || hotel.isEmpty()) {
        answerPage(response, QStringLiteral("Check-In Not Saved: guest name, ID card type, ID card number "
                                            "and hotel code are required."));
        return;
    }
    // An empty duration fails here through isNumber, so it gets this message and not the one about
    // required fields. The check-in time is tested for length only.
    if (!isDate(date) || !isNumber(duration) || !allFit(values)) {
        answerPage(response,
                   QStringLiteral("Check-In Not Saved: check-in date, duration or a value too long."));
        return;
    }
    const StatementResult r = runWrite(
        portal.database,
        "INSERT INTO gdata (name, ID_Type, ICard_No, Check_In_Date, Check_In_Time, Room_No, Duration, "
        "Entered_By, hcode, status, hname, Father_Name, Address, Phone_Mobile_No, Accompanied_By, "
        "Remarks) VALUES (?, ?, ?, ?, ?, '', ?, ?, ?, 'IN', ?, ?, ?, ?, ?, ?)",
        values);
    if (!r.ok) {
        answerPage(response, QStringLiteral("Check-In Not Saved: the portal could not store the record."));
        return;
    }
    // With id 57 the answer is "57{Record Saved}"; the brace marks where the number ends.
    answerPage(response, QString::number(r.lastInsertId) + QStringLiteral("{Record Saved}"));
}

// AddCheckedoutind.asp: closes an open stay of the hotel; a short answer on
// success, a long one when there is no such open stay.
void checkOut(const httplib::Request& request, httplib::Response& response, Portal& portal)
{
    const std::optional<long long> id = recordId(key(request, "sid"));
    // hcode comes last because its placeholder follows those of the SET clause; the id is appended
    // behind it when the statement runs.
    const QStringList values = {key(request, "dt"), key(request, "tm"), key(request, "uchk"),
                                key(request, "remk"), key(request, "hcode")};
    if (!id || !isDate(values.at(0)) || !allFit(values)) {
        answerPage(response, QStringLiteral("Check-Out Not Saved: record id or check-out date not valid."));
        return;
    }
    // Hotel, id and status are tested in the UPDATE itself, so no earlier read can go stale before
    // the write. A second check-out of the same stay finds OUT, changes no row and gets the long
    // answer.
    const StatementResult r = runWrite(
        portal.database,
        "UPDATE gdata SET status = 'OUT', Check_Out_Date = ?, Check_Out_Time = ?, Checked_Out_By = ?, "
        "Check_Out_Remarks = ? WHERE hcode = ? AND id = ? AND status = 'IN'",
        values + QStringList{QString::number(*id)});
    if (!r.ok || r.changes != 1) {
        answerPage(response, QStringLiteral("Check-Out Not Saved: no open stay with this id at this hotel."));
        return;
    }
    answerPage(response, kCheckedOut);
}

// delUNWANTEDIND.asp: removes a duplicate stay, which has no room yet.
void deleteDuplicate(const httplib::Request& request, httplib::Response& response, Portal& portal)
{
    const std::optional<long long> id = recordId(key(request, "memid"));
    if (!id) {
        answerPage(response, QStringLiteral("Not Deleted: record id not valid."));
        return;
    }
    // trim makes a room of spaces count as none. With the conditions inside the DELETE, a stay
    // that has got a room or been checked out meanwhile stays in the table, and changes is 0.
    const StatementResult r =
        runWrite(portal.database, "DELETE FROM gdata WHERE id = ? AND status = 'IN' AND trim(Room_No) = ''",
                 {QString::number(*id)});
    answerPage(response, r.ok && r.changes == 1
                             ? QStringLiteral("Deleted")
                             : QStringLiteral("Not Deleted: no open stay without a room."));
}

// editduraind.asp: a new duration of an open stay of the hotel.
void editDuration(const httplib::Request& request, httplib::Response& response, Portal& portal)
{
    const std::optional<long long> id = recordId(key(request, "sid"));
    const QString duration = key(request, "dura");
    const QString hotel = key(request, "hcode");
    if (!id || !isNumber(duration) || !fits(hotel, kTextLimit)) {
        answerPage(response, QStringLiteral("Duration Not Saved: record id or duration not valid."));
        return;
    }
    // A closed stay, an unknown id and another hotel's code each leave changes at 0, so the answer
    // cannot tell them apart.
    const StatementResult r = runWrite(
        portal.database, "UPDATE gdata SET Duration = ? WHERE hcode = ? AND id = ? AND status = 'IN'",
        {duration, hotel, QString::number(*id)});
    answerPage(response, r.ok && r.changes == 1 ? QStringLiteral("Duration Updated")
                                                : QStringLiteral("Duration Not Saved: no such open stay."));
}

// chngroomIND.asp: moves an open stay of the hotel to another room.
void changeRoom(const httplib::Request& request, httplib::Response& response, Portal& portal)
{
    const std::optional<long long> id = recordId(key(request, "sid"));
    const QString room = key(request, "rmn");
    const QString hotel = key(request, "hcode");
    // The room has a limit of its own: a transfer may carry the old and the new room together, so
    // 25 is allowed here against 10 in the edit form of RecordPages.cpp. An empty room is refused,
    // since the stay would then meet the condition of deleteDuplicate.
    if (!id || room.isEmpty() || !fits(room, 25) || !fits(hotel, kTextLimit)) {
        answerPage(response, QStringLiteral("Room Not Changed: record id or room number not valid."));
        return;
    }
    const StatementResult r =
        runWrite(portal.database, "UPDATE gdata SET Room_No = ? WHERE hcode = ? AND id = ? AND status = 'IN'",
                 {room, hotel, QString::number(*id)});
    answerPage(response, r.ok && r.changes == 1 ? QStringLiteral("Room Changed")
                                                : QStringLiteral("Room Not Changed: no such open stay."));
}

} // namespace

// The client must request these paths in the same mixed case, as the patterns main builds from
// them are case-sensitive.
std::vector<Page> guestActionPages()
{
    return {
        {"/ruvquelt/addindzim2018may.asp", checkIn},       {"/ruvquelt/AddCheckedoutind.asp", checkOut},
        {"/ruvquelt/delUNWANTEDIND.asp", deleteDuplicate}, {"/ruvquelt/editduraind.asp", editDuration},
        {"/ruvquelt/chngroomIND.asp", changeRoom},
    };
}

} // namespace portalsim

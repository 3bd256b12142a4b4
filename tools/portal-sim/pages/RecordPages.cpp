/*
 * Shows one stay of the gdata table as an HTML page and lets its room number be set. The handlers
 * find the stay through findRecord, which needs both the record id (editid1) and the ID card
 * number (editid2), and print it with recordTable. editPage adds a form that posts back to itself,
 * writes the room while the stay is open and then reads the record again. The two reading pages
 * share answerRecord and differ in their title.
 */
#include "pages/RecordPages.h"

#include "PortalText.h"
#include "pages/StayStatements.h"

namespace portalsim {

namespace {

// The room column holds at most this many characters: the register adds the
// old and the new room of a transfer up to 25.
constexpr int kRoomLimit = 10;

// The column order is a contract: recordTable pairs columns with kLabels by position, and editPage
// reads Room_No at index 6 and status at index 15. A new column needs a label at the same place
// and a check of those two indexes.
const char* const kRecordSelect =
    "SELECT id, name, ID_Type, ICard_No, Check_In_Date, Check_In_Time, Room_No, Duration, Entered_By, hname, "
    "Father_Name, Address, Phone_Mobile_No, Accompanied_By, Remarks, status FROM gdata "
    "WHERE id = ? AND ICard_No = ?";

const char* const kLabels[] = {"Record ID",       "Visitor Name",   "ID Card Type",   "ID Card No",
                               "Arrival Date",    "Arrival Time",   "Room No.",       "Duration",
                               "Entered By",      "Hotel",          "Father/Husband", "Address",
                               "Phone/Mobile No", "Accompanied By", "Remarks",        "Status"};

QString esc(const QString& text)
{
    return htmlEscaped(text);
}

QString recordTable(const QStringList& row)
{
    QString html = QStringLiteral("<table>");
    // Stops at the shorter of row and labels, so a column without a label is left out instead of
    // reading past the array. Stored values are escaped because guests' details may hold
    // characters such as "<".
    for (int i = 0; i < row.size() && i < static_cast<int>(std::size(kLabels)); ++i)
        html += QStringLiteral("<tr><td class=k>") + QString::fromLatin1(kLabels[i]) +
                QStringLiteral("</td><td>") + esc(row.at(i)) + QStringLiteral("</td></tr>");
    return html + QStringLiteral("</table>");
}

struct Record
{
    // Has a value whenever row is filled, since findRecord returns before the query without one.
    std::optional<long long> id;
    QString idCard;
    QStringList row; // empty when there is no such record
};

Record findRecord(const httplib::Request& request, const PortalDatabase& database)
{
    Record r;
    r.id = recordId(formValue(request, "editid1"));
    r.idCard = formValue(request, "editid2").trimmed();
    if (!r.id)
        return r;
    const StatementResult found = runRead(database, kRecordSelect, {QString::number(*r.id), r.idCard});
    // A failed query and a query without a match both leave row empty, and the callers answer
    // "Record Not Found" for either.
    if (found.ok && !found.rows.empty())
        r.row = found.rows.front();
    return r;
}

// gdata_edit.asp: the record with a form for its room number. Posting the form
// with "room" saves the room of the open stay.
void editPage(const httplib::Request& request, httplib::Response& response, Portal& portal)
{
    Record record = findRecord(request, portal.database);
    if (record.row.isEmpty()) {
        answerHtml(response, QStringLiteral("Record Not Found"), QStringLiteral("<h2>Record Not Found</h2>"));
        return;
    }
    QString notice;
    // The presence of room decides, not the request method; a request without it just shows the
    // form.
    if (request.has_param("room")) {
        const QString room = formValue(request, "room").trimmed();
        // Taken from the row read above, to give a closed stay its own message. The UPDATE tests
        // the status again, as the stay may be checked out in between.
        const bool open = record.row.at(15) == QLatin1String("IN");
        if (room.isEmpty() || !fits(room, kRoomLimit)) {
            notice =
                QStringLiteral("<p class=err>Enter the Room No. (at most %1 characters)</p>").arg(kRoomLimit);
        } else if (!open) {
            notice =
                QStringLiteral("<p class=err>The guest has checked out: the record cannot be changed</p>");
        } else {
            // The id alone picks the row here, because findRecord has already matched it with the
            // card number.
            const StatementResult saved =
                runWrite(portal.database, "UPDATE gdata SET Room_No = ? WHERE id = ? AND status = 'IN'",
                         {room, QString::number(*record.id)});
            notice = saved.ok && saved.changes == 1 ? QStringLiteral("<p class=ok>Record Updated</p>")
                                                    : QStringLiteral("<p class=err>Record Not Updated</p>");
            // Without this second read the table and the form would show the room from before the
            // update.
            record = findRecord(request, portal.database);
        }
    }
    const QString id = QString::number(*record.id);
    // The hidden fields send both keys back, so that findRecord finds the same stay when the form
    // is posted. notice goes in unescaped because it is markup built from constants. maxlength
    // only guides the browser; the limit is enforced by the fits test above.
    const QString html =
        QStringLiteral("<h2>Update Checked In Record</h2>") + notice + recordTable(record.row) +
        QStringLiteral("<form method=post action=\"gdata_edit.asp\" id=\"editform\">"
                       "<input type=hidden name=editid1 value=\"") +
        esc(id) + QStringLiteral("\"><input type=hidden name=editid2 value=\"") + esc(record.idCard) +
        QStringLiteral("\"><p><label for=room>Room No. </label><input id=room name=room maxlength=") +
        QString::number(kRoomLimit) + QStringLiteral(" value=\"") + esc(record.row.at(6)) +
        QStringLiteral("\"></p><input type=submit id=save value=\"Save\"></form>");
    answerHtml(response, QStringLiteral("Update Checked In Record"), html);
}

// A record for reading under its title.
void answerRecord(const httplib::Request& request, httplib::Response& response, Portal& portal,
                  const QString& title)
{
    const Record record = findRecord(request, portal.database);
    if (record.row.isEmpty()) {
        answerHtml(response, QStringLiteral("Record Not Found"), QStringLiteral("<h2>Record Not Found</h2>"));
        return;
    }
    answerHtml(response, title,
               QStringLiteral("<h2>") + esc(title) + QStringLiteral("</h2>") + recordTable(record.row));
}

// gdata_viewsw.asp: the record, for reading.
void viewPage(const httplib::Request& request, httplib::Response& response, Portal& portal)
{
    answerRecord(request, response, portal, QStringLiteral("Checked In Record"));
}

// info_viewP.asp on the backup report host: the same record from its copy of
// the guest table.
void backupViewPage(const httplib::Request& request, httplib::Response& response, Portal& portal)
{
    // Reads the same gdata table through the same database as viewPage; only the path and the
    // title differ.
    answerRecord(request, response, portal, QStringLiteral("Visitor Record (Backup Server)"));
}

} // namespace

// The form in editPage posts to the relative name "gdata_edit.asp", so renaming the first path
// means changing that action too.
std::vector<Page> recordPages()
{
    return {{"/ruvquelt/gdata_edit.asp", editPage},
            {"/ruvquelt/gdata_viewsw.asp", viewPage},
            {"/ruvo/qelm/info_viewP.asp", backupViewPage}};
}

} // namespace portalsim

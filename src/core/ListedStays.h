#pragma once

#include <QList>
#include <QString>

namespace stayvex {

// One row of the checked-in list, its cells as the list holds them (each
// filled cell with the one trailing blank of the reply table).
struct ListedStay
{
    QString id;       // "ID": the portal record id
    QString name;     // "Visitor Name"
    QString idType;   // "ID Card Type"
    QString idCard;   // "ID Card No", or the company of a corporate guest
    QString room;     // "Room No.", empty until the portal record is completed
    QString duration; // "Duration", days of stay

    // A record is complete once the portal holds its room number.
    bool isComplete() const { return !room.trimmed().isEmpty(); }
};

// The record id as the portal pages take it: the number the trimmed "ID" cell
// begins with, written back as text ("00123 " gives "123", no number "0").
QString recordIdKey(const QString& idCell);

// Another row with a different record id (as a number) and the same trimmed
// name and ID card number.
bool areTwins(const ListedStay& a, const ListedStay& b);
int twinCount(const QList<ListedStay>& rows, int picked);
bool hasCompleteTwin(const QList<ListedStay>& rows, int picked);

// The list-action option chosen above the list.
enum class RowOption
{
    None, // no list action (or a search mode)
    CheckOut,
    EditDuration,
    TransferRoom,
    DeleteDuplicate,
    ViewReport,
};

// What a double-click (or Enter) on a row does.
enum class RowAction
{
    Nothing,
    PermissionDenied,  // a complete row cannot be deleted as a duplicate
    DeleteDuplicate,   // the picked, incomplete row has a twin: delete it at the portal
    DuplicateDeleteIt, // incomplete, and a twin has a room: delete this one first
    OpenEditPage,      // incomplete: complete the record on its edit page
    CheckOutPick,
    EditDurationPanel,
    TransferRoomPanel,
    OpenViewPage,
};
RowAction rowActionFor(RowOption option, const QList<ListedStay>& rows, int picked);

} // namespace stayvex

/*
 * Decides what activating a row of the checked-in list does, from the chosen option and the other
 * rows. rowActionFor tests the index first, then the duplicate option, then incomplete rows, and
 * last the options meant for complete rows. The twin helpers use the picked index unchecked, so
 * they rely on a caller that has tested it.
 */
#include "core/ListedStays.h"

#include "core/GuestFields.h"

namespace stayvex {

QString recordIdKey(const QString& idCell)
{
    return plainNumberText(numberAtStart(idCell.trimmed()));
}

bool areTwins(const ListedStay& a, const ListedStay& b)
{
    // Ids differ as numbers, so "12" and "012" are one record. This also keeps the picked row from
    // counting as its own twin.
    return numberAtStart(a.id.trimmed()) != numberAtStart(b.id.trimmed()) &&
           a.name.trimmed() == b.name.trimmed() && a.idCard.trimmed() == b.idCard.trimmed();
}

int twinCount(const QList<ListedStay>& rows, int picked)
{
    int count = 0;
    for (const ListedStay& row : rows)
        count += areTwins(rows.at(picked), row) ? 1 : 0;
    return count;
}

bool hasCompleteTwin(const QList<ListedStay>& rows, int picked)
{
    for (const ListedStay& row : rows) {
        if (areTwins(rows.at(picked), row) && row.isComplete())
            return true;
    }
    return false;
}

RowAction rowActionFor(RowOption option, const QList<ListedStay>& rows, int picked)
{
    if (picked < 0 || picked >= rows.size())
        return RowAction::Nothing;
    const ListedStay& row = rows.at(picked);
    if (option == RowOption::DeleteDuplicate) {
        if (row.isComplete())
            return RowAction::PermissionDenied;
        if (twinCount(rows, picked) > 0)
            return RowAction::DeleteDuplicate;
    }
    // An incomplete row without a twin gets here under DeleteDuplicate too, and opens its edit
    // page.
    if (!row.isComplete())
        return hasCompleteTwin(rows, picked) ? RowAction::DuplicateDeleteIt : RowAction::OpenEditPage;
    switch (option) {
    case RowOption::CheckOut:
        return RowAction::CheckOutPick;
    case RowOption::EditDuration:
        return RowAction::EditDurationPanel;
    case RowOption::TransferRoom:
        return RowAction::TransferRoomPanel;
    case RowOption::ViewReport:
        return RowAction::OpenViewPage;
    case RowOption::DeleteDuplicate: // complete rows were refused above
    case RowOption::None:
        break;
    }
    return RowAction::Nothing;
}

} // namespace stayvex

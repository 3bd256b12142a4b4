// The key handlers of the register's boxes: the common character filter, the
// boxes' own rules and the find box's shortcuts.

#include "forms/register/frmInd.h"

#include "core/CharFilter.h"
#include "core/RegisterKeyRules.h"
#include "data/GuestStore.h"
#include "platform/Dialogs.h"
#include "platform/ProgramSettings.h"
#include "platform/Services.h"

#include <QDateEdit>
#include <QTreeWidget>

namespace stayvex {

// Carries out the parts of a verdict, which are independent: one key may bring a message, empty
// the box and be dropped as well. keyAscii is the caller's own variable, and 0 in it means the key
// does not reach the box.
void frmInd::applyKeyVerdict(const KeyVerdict& verdict, int& keyAscii, const QString& box)
{
    if (!verdict.message.isEmpty())
        message(verdict.message);
    if (verdict.emptyBox)
        setText(box, {});
    if (verdict.drop)
        keyAscii = 0;
}

void frmInd::chckchar(int& keyAscii)
{
    // The stayvex:: is needed: without it the name would find this member instead of the free
    // function.
    if (stayvex::chckchar(keyAscii))
        message(kCharacterNotAllowed);
}

void frmInd::txt1_KeyPress(int index, int& keyAscii)
{
    // The common filter runs first, so guestFieldKey judges the key as the filter left it. It also
    // gets the text of txt1(4), whichever box the key was typed in.
    chckchar(keyAscii);
    applyKeyVerdict(guestFieldKey(index, keyAscii, text(txt1(index)), text(txt1(4))), keyAscii, txt1(index));
}

void frmInd::Tsh_KeyPress(int& keyAscii)
{
    chckchar(keyAscii);
    const KeyVerdict verdict = searchBoxKey(keyAscii, isSearchModeChosen());
    applyKeyVerdict(verdict, keyAscii, QStringLiteral("Tsh"));
    // The action waits until the verdict has been applied, so a message or an emptied box comes
    // before the search starts.
    if (verdict.runAction)
        lvButtons_H8_Click();
}

// Compares column 3, trimmed on both sides but case-sensitive, which is why both callers put their
// box in upper case first: "ab12" typed there finds a row holding "AB12". The first match from the
// top wins, and nullptr means no match. The row still belongs to the list.
QTreeWidgetItem* frmInd::findListedIdCard(const QString& idCard) const
{
    QTreeWidget* list = listview1();
    const QString wanted = idCard.trimmed();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list->topLevelItem(i);
        if (row->text(3).trimmed() == wanted)
            return row;
    }
    return nullptr;
}

// The find box has three shortcuts, and findBoxKey chooses among them from the key, the text
// already in the box and the code in the settings.
void frmInd::Text2_KeyPress(int& keyAscii)
{
    chckchar(keyAscii);
    const QString box = QStringLiteral("Text2");
    switch (findBoxKey(keyAscii, text(box), m_services.settings->MaintenanceCode())) {
    case FindBoxAction::ToggleRowSearch: {
        // Tespe is emptied whether it is about to appear or to go, so an old search never comes
        // back with it.
        setText(QStringLiteral("Tespe"), {});
        QWidget* rowSearch = control(QStringLiteral("Tespe"));
        rowSearch->setVisible(rowSearch->isHidden());
        return;
    }
    case FindBoxAction::FindInList: {
        if (text(box).isEmpty()) {
            message(kEnterIcardNo);
            return;
        }
        setText(box, text(box).toUpper());
        // This only marks the row. The same search from Tespe goes on to act on it.
        if (QTreeWidgetItem* row = findListedIdCard(text(box))) {
            listview1()->scrollToItem(row);
            listview1()->setCurrentItem(row);
            return;
        }
        message(kRecordNotFound);
        return;
    }
    case FindBoxAction::MaintenanceReset:
        // With UpdateRunning back at 0, the next refresh of the list no longer stops at its notice
        // about files being updated.
        registerModule().UpdateRunning = 0;
        setText(QStringLiteral("Tsver"), versionTail(text(QStringLiteral("cv"))));
        message(QStringLiteral("OK"));
        return; // the key itself still reaches the box
    case FindBoxAction::None:
        return;
    }
}

void frmInd::Tespe_KeyPress(int& keyAscii)
{
    if (keyAscii != kKeyEnter)
        return;
    const QString box = QStringLiteral("Tespe");
    if (text(box).isEmpty()) {
        message(kEnterIcardNo);
        return;
    }
    setText(box, text(box).toUpper());
    QTreeWidgetItem* row = findListedIdCard(text(box));
    if (!row) {
        message(kRecordNotFound);
        return;
    }
    // listview1_DblClick works on the current row and ignores one that is not selected, so the row
    // is made current before the call. What then happens depends on the option chosen: with Op4
    // checked, Enter leads to the check-out steps.
    listview1()->scrollToItem(row);
    listview1()->setCurrentItem(row);
    listview1_DblClick();
}

// Escape in the duration box looks the guest up in the local store by the card number and name
// that the Edit Duration panel put in Lp and Tnam. If found, the locally stored check-in date
// appears in Dl; otherwise Dl and its label stay as they are.
void frmInd::Td_KeyPress(int& keyAscii)
{
    chckchar(keyAscii);
    if (keyAscii != kKeyEscape)
        return;
    const std::optional<data::LocalGuest> guest =
        data::findLocalGuest(text(QStringLiteral("Lp")).trimmed(), text(QStringLiteral("Tnam")).trimmed());
    if (!guest)
        return;
    auto* localDate = control<QDateEdit>(QStringLiteral("Dl"));
    localDate->setDate(guest->row.checkInDate);
    control(QStringLiteral("Label1(4)"))->show();
    localDate->show();
}

void frmInd::Trn_KeyPress(int& keyAscii)
{
    chckchar(keyAscii);
}

} // namespace stayvex

// The off-line queue: guests saved here whom the portal does not list yet.

#include "forms/register/frmInd.h"

#include "data/GuestStore.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"

#include <QAbstractButton>
#include <QTreeWidget>

namespace stayvex {

// Rebuilds the list from the store for this hotel. Each item joins the list through its
// constructor, which also makes the list its owner, so clear() deletes the old ones.
// ListView3_DblClick relies on the column order: card number in 0, name in 1.
void frmInd::offlinePop()
{
    auto* list = control<QTreeWidget>(QStringLiteral("ListView3"));
    list->clear();
    for (const data::QueuedGuest& g : data::queuedGuests(hotelCode())) {
        auto* row = new QTreeWidgetItem(list);
        row->setText(0, g.ppnoorid);
        row->setText(1, g.name);
    }
}

// The guest is read from the form, so this must run while txt1(4) and txt1(0) still hold that
// guest. A failure is only shown, not returned.
void frmInd::offlinetmp()
{
    const data::StoreOutcome queued = data::queueGuest(text(txt1(4)), text(txt1(0)), hotelCode());
    if (!queued.ok)
        message(QStringLiteral("The guest could not be put in the off-line list: ") + queued.error);
}

data::StoreOutcome frmInd::offlineDel(const QString& ppnoorid, const QString& name,
                                      const QString& nationality)
{
    return data::dequeueGuest(ppnoorid, name, nationality, hotelCode());
}

void frmInd::cmdOL_Click()
{
    QWidget* frame = control(QStringLiteral("Frame7"));
    frame->setVisible(frame->isHidden());
    control(QStringLiteral("Fr1"))->hide();
    // The list is read again on every click, also when the frame has just been hidden.
    offlinePop();
}

void frmInd::ListView3_DblClick()
{
    auto* list = control<QTreeWidget>(QStringLiteral("ListView3"));
    if (list->topLevelItemCount() == 0)
        return;
    const bool byIdCard = control<QAbstractButton>(QStringLiteral("Op1"))->isChecked();
    const bool byName = control<QAbstractButton>(QStringLiteral("Op2"))->isChecked();
    if (!byIdCard && !byName) {
        message(QStringLiteral("Select Option Properly"));
        return;
    }
    QTreeWidgetItem* picked = list->currentItem();
    if (!picked)
        return;
    // Op1 searches by column 0, the card number, and Op2 by column 1, the name. Tsh is filled
    // before the search is started.
    setText(QStringLiteral("Tsh"), picked->text(byIdCard ? 0 : 1));
    lvButtons_H8_Click();
    control(QStringLiteral("Frame7"))->hide();
}

} // namespace stayvex

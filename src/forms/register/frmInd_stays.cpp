// What the register's portal handlers share: their wiring, the rows of the
// checked-in list, the expired-stay test and opening a record page.

#include "forms/register/frmInd.h"

#include "core/PageUrl.h"
#include "core/SessionState.h"
#include "core/StayRules.h"
#include "data/GuestStore.h"
#include "net/PortalTransport.h"
#include "platform/Clock.h"
#include "platform/PagePane.h"
#include "platform/Services.h"

#include <QTreeWidget>

namespace stayvex {

void frmInd::connectStayHandlers()
{
    const ControlSet& c = m_controls;
    // One portal request at a time: while one waits, the buttons that would
    // start another (or leave the register under it) do nothing.
    const auto whenIdle = [this](void (frmInd::*handler)()) {
        // The handler pointer is captured by value because the returned function outlives this
        // call. The waiting test runs at each click, not once at wiring time.
        return [this, handler] {
            if (!PortalTransport::instance().isWaiting())
                (this->*handler)();
        };
    };
    c.onClick(QStringLiteral("lvButtons_H3"), this, whenIdle(&frmInd::lvButtons_H3_Click));
    c.onClick(QStringLiteral("lvButtons_H2"), this, whenIdle(&frmInd::lvButtons_H2_Click));
    c.onClick(QStringLiteral("lvButtons_H1"), this, whenIdle(&frmInd::lvButtons_H1_Click));
    c.onClick(QStringLiteral("Command7"), this, whenIdle(&frmInd::Command7_Click));
    c.onClick(QStringLiteral("Command2"), this, whenIdle(&frmInd::Command2_Click));
    c.onClick(QStringLiteral("Command10"), this, whenIdle(&frmInd::Command10_Click));
    c.onClick(QStringLiteral("lvButtons_H12"), this, whenIdle(&frmInd::lvButtons_H12_Click));
    // These five are wired without the idle test, so their handlers run even while a portal
    // request waits.
    c.onClick(QStringLiteral("Command3"), this, [this] { Command3_Click(); });
    c.onClick(QStringLiteral("Command9"), this, [this] { Command9_Click(); });
    c.onClick(QStringLiteral("Command4"), this, [this] { Command4_Click(); });
    c.onClick(QStringLiteral("Command5"), this, [this] { Command5_Click(); });
    c.onClick(QStringLiteral("lvButtons_H9"), this, [this] { lvButtons_H9_Click(); });
}

// Copies the texts out of the list, so the result stays usable if the list is refilled later.
// Columns 4 and 5 are skipped, and the order of the values has to match the order of the fields in
// ListedStay.
QList<ListedStay> frmInd::listedStays() const
{
    QList<ListedStay> rows;
    QTreeWidget* list = listview1();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list->topLevelItem(i);
        rows.append({row->text(0), row->text(1), row->text(2), row->text(3), row->text(6), row->text(7)});
    }
    return rows;
}

// Returns one entry for each listed stay that has a local check-in and has run past its duration,
// in list order. The expiry test takes the check-in date from the local store but the duration
// from the list.
QStringList frmInd::expiredStayEntries(int graceDays) const
{
    QStringList entries;
    // Read once, so all rows are judged against the same day even if midnight passes during the
    // loop.
    const QDate today = m_services.clock->today();
    const QList<ListedStay> stays = listedStays();
    QList<data::GuestKey> keys;
    keys.reserve(stays.size());
    for (const ListedStay& stay : stays)
        keys.append({stay.idCard.trimmed(), stay.name.trimmed()});
    // One call looks up all guests. The loop below pairs results with stays by index, so the
    // answer needs one element per key in the same order, with an empty one for a guest not found.
    const QList<std::optional<data::LocalCheckIn>> local = data::findLocalCheckIns(keys);
    for (qsizetype i = 0; i < stays.size(); ++i) {
        const ListedStay& stay = stays.at(i);
        if (!local.at(i) || !stayHasExpired(local.at(i)->checkInDate, stay.duration, today, graceDays))
            continue;
        // A guest found by company is entered under the name column instead of the card column.
        entries << (local.at(i)->foundByCompany ? stay.name : stay.idCard);
    }
    return entries;
}

// Text1 is appended to the path as it stands: "abc" there opens "/ruvquelt/abc" on the session's
// server.
void frmInd::openRecordPage()
{
    pane(QStringLiteral("wb1"))
        ->navigate(
            pageUrl(session().ServerHost, QStringLiteral("/ruvquelt/") + text(QStringLiteral("Text1"))));
}

} // namespace stayvex

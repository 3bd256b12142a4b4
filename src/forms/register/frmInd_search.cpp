// The register's search for repeat visitors in the local guest store.

#include "forms/register/frmInd.h"

#include "core/PageUrl.h"
#include "core/PhotoKey.h"
#include "core/PrivateFiles.h"
#include "data/GuestStore.h"
#include "platform/Dialogs.h"
#include "platform/PagePane.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramSettings.h"
#include "platform/Services.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace stayvex {

namespace {

// Picks both the store query and what the last column of the result list shows.
enum class SearchMode
{
    IdCard,
    Name,
    Mobile
};

// Appends to the list without clearing it, so the caller has to empty it first. Column 0 carries
// the row id, which tells apart guests with equal names.
void listGuests(QTreeWidget* list, const QList<data::GuestListing>& guests, SearchMode mode)
{
    for (const data::GuestListing& g : guests) {
        auto* row = new QTreeWidgetItem(list);
        row->setText(0, QString::number(g.id));
        row->setText(1, g.name);
        row->setText(2, g.idType);
        // A corporate guest is saved with an empty card number, so name and mobile searches show
        // the company in that column instead. A card search shows the number that was matched.
        const bool showCompany = mode != SearchMode::IdCard && g.idType == kCorporateType;
        row->setText(3, showCompany ? g.company : g.icardNo);
    }
}

} // namespace

// The three option handlers prepare the same search box: they empty it, so that a key typed for
// another kind of search is not reused, relabel it and put the type list back on its first entry.
void frmInd::Op1_Click()
{
    setText(QStringLiteral("Tsh"), {});
    setText(QStringLiteral("Lc"), QStringLiteral("ID Card No."));
    control(QStringLiteral("Tsh"))->show();
    if (C1()->count() > 0)
        C1()->setCurrentIndex(0);
}

void frmInd::Op2_Click()
{
    setText(QStringLiteral("Tsh"), {});
    setText(QStringLiteral("Lc"), QStringLiteral("Guest Name"));
    if (C1()->count() > 0)
        C1()->setCurrentIndex(0);
    control(QStringLiteral("Tsh"))->show();
}

void frmInd::OpMob_Click()
{
    setText(QStringLiteral("Lc"), QStringLiteral("Mobile No."));
    setText(QStringLiteral("Tsh"), {});
    control(QStringLiteral("Tsh"))->show();
    if (C1()->count() > 0)
        C1()->setCurrentIndex(0);
}

// Resets the form, reads the search key and lists the matching guests. The resets come first, so a
// search that is refused or finds nothing does not leave the previous guest's details in the
// boxes. Only a card search can lead on to creating a guest.
void frmInd::lvButtons_H8_Click()
{
    const ProgramSettings& settings = *m_services.settings;
    pane(QStringLiteral("Wb2"))
        ->navigate(pageUrl(settings.PaymentServerHost(), QStringLiteral("/ruvinfo.html")));
    pane(QStringLiteral("wb3"))->navigate(pageUrl(settings.InfoPageHost(), QStringLiteral("/winfo.html")));

    for (int i = 0; i <= 7; ++i)
        setText(txt1(i), {});
    // A visible "told" button means old data is still waiting; told_Click hides it after a
    // successful transfer. isHidden asks about the button's own state, so a form that is itself
    // hidden does not count as a finished transfer.
    if (!control(QStringLiteral("told"))->isHidden()) {
        message(QStringLiteral("First Click Transfer Old Data"));
        return;
    }
    makePrivateFolder(m_services.folder->pic());

    // Text6 must not outlive the previous search: storedRowOfGuest takes it as the row id of a
    // corporate guest, and a leftover id would make the next save overwrite someone else's row.
    setText(QStringLiteral("Text6"), {});
    registerModule().GuestStoredLocally = 0;
    control(QStringLiteral("cmdoff"))->setEnabled(true);
    control<QLabel>(QStringLiteral("Image1"))->clear();
    control<QLineEdit>(txt1(4))->setReadOnly(true);
    auto* results = control<QTreeWidget>(QStringLiteral("ListView2"));
    results->clear();

    if (text(QStringLiteral("Tsh")).isEmpty()) {
        message(QStringLiteral("Search Field cannot be blank"));
        return;
    }
    // Saving stores names and card numbers in upper case, so the key is brought to the same form:
    // " ab12 " becomes "AB12". The box shows the key that was really searched for.
    const QString key = text(QStringLiteral("Tsh")).trimmed().toUpper();
    setText(QStringLiteral("Tsh"), key);

    SearchMode mode;
    if (control<QAbstractButton>(QStringLiteral("Op1"))->isChecked()) {
        mode = SearchMode::IdCard;
    } else if (control<QAbstractButton>(QStringLiteral("Op2"))->isChecked()) {
        mode = SearchMode::Name;
    } else if (control<QAbstractButton>(QStringLiteral("OpMob"))->isChecked()) {
        mode = SearchMode::Mobile;
    } else {
        message(QStringLiteral("Select Option First"));
        return;
    }

    // The type list stays locked from here on, except when the operator agrees to create a guest,
    // who needs a type of their own.
    setC1Locked(true);
    setText(QStringLiteral("Label15"), QStringLiteral("ICard No."));
    bool ok = false;
    QList<data::GuestListing> found;
    switch (mode) {
    case SearchMode::IdCard:
        found = data::guestsWithIcardNo(key, &ok);
        break;
    case SearchMode::Name:
        found = data::guestsWithNameStarting(key, &ok);
        break;
    case SearchMode::Mobile:
        found = data::guestsWithMobileStarting(key, &ok);
        break;
    }
    if (!ok)
        return; // the store could not be read: nothing to offer, nothing to create

    // An unknown card number can start a new guest: it is copied to box 4, which was made
    // read-only above, and the type list is unlocked. Declining leaves the form cleared and the
    // list locked.
    if (mode == SearchMode::IdCard) {
        if (found.isEmpty()) {
            if (!m_services.dialogs->question(QStringLiteral("Record Not Found Do You Want To Create?")))
                return;
            setText(txt1(4), key);
            setC1Locked(false);
            control(QStringLiteral("cmdoff"))->show();
            return;
        }
        registerModule().GuestStoredLocally = 1;
        control(QStringLiteral("cmdoff"))->show();
        listGuests(results, found, mode);
        return;
    }
    // Here the key is only the beginning of a name or mobile number, not a card number that could
    // fill box 4, so no new guest is offered.
    if (found.isEmpty()) {
        message(QStringLiteral("Record Not Found"));
        return;
    }
    listGuests(results, found, mode);
}

} // namespace stayvex

// The identity-card types: the list C1, the fetch of the portal's types and
// the corporate switch.

#include "forms/register/frmInd.h"

#include "core/PhotoKey.h"
#include "core/RegisterKeyRules.h"
#include "core/SessionState.h"
#include "data/IdTypeStore.h"
#include "net/Lookup.h"
#include "net/LookupMembers.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "ui/LookupTargets.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>

namespace stayvex {

// Escape turns LF on and off; a double-click on LF starts the fetch of the types. isHidden()
// reports LF's own hidden flag, so the switch works even while a parent of LF is not on screen.
void frmInd::C1_KeyPress(int& keyAscii)
{
    if (keyAscii != kKeyEscape)
        return;
    QWidget* fetch = control(QStringLiteral("LF"));
    fetch->setVisible(fetch->isHidden());
}

void frmInd::LF_DblClick()
{
    control(QStringLiteral("Frame5"))->show();
    ProcessLookupIDTYPE(QStringLiteral("Select * From inDID ORDER BY ID"));
}

// The fetched types go only into ListView4. Neither the stored types nor C1 change until
// Label16_Click takes the list over.
void frmInd::ProcessLookupIDTYPE(const QString& sql)
{
    ListLookupTarget target(control<QTreeWidget>(QStringLiteral("ListView4")));
    ProcessLookupRequest(lookups::IdTypes, session().ServerHost, sql, target, m_services.folder->temp());
}

// Takes the fetched types over, store first and C1 second. If the store fails, C1 keeps its
// entries and Frame5 stays open, so the click can be repeated without a new fetch.
void frmInd::Label16_Click()
{
    auto* fetched = control<QTreeWidget>(QStringLiteral("ListView4"));
    if (fetched->topLevelItemCount() == 0)
        return;
    QStringList names;
    for (int i = 0; i < fetched->topLevelItemCount(); ++i)
        names << fetched->topLevelItem(i)->text(1).trimmed();
    QString error;
    if (!data::replaceIdTypes(names, &error)) {
        message(QStringLiteral("The ID card types could not be stored: ") + error);
        return;
    }
    QComboBox* types = C1();
    types->clear();
    types->addItems(names);
    // Filling an empty combo box makes Qt select its first entry; -1 takes that back, so no type
    // counts as chosen until the user picks one.
    types->setCurrentIndex(-1);
    control(QStringLiteral("Frame5"))->hide();
    control(QStringLiteral("LF"))->hide();
}

void frmInd::Label25_Click()
{
    control(QStringLiteral("Frame5"))->hide();
}

// Fits the form to the chosen type: Label15 names what txt1(4) holds, and txt1(5) is read-only for
// the corporate type. Both outcomes put 0 in txt1(5), so a number belongs there only after C1 has
// been left.
void frmInd::C1_LostFocus()
{
    auto* persons = control<QLineEdit>(txt1(5));
    if (C1()->currentText().trimmed() == kCorporateType) {
        // Op1 and the corporate type exclude each other. The refusal returns before Label15 and
        // txt1(5) are touched.
        if (control<QAbstractButton>(QStringLiteral("Op1"))->isChecked()) {
            message(QStringLiteral("FOR SELECTED OPTION CORPORATE ID NOT ALLOWED"));
            if (C1()->count() > 0)
                C1()->setCurrentIndex(0);
            // After the focus change that is under way has finished.
            QTimer::singleShot(0, C1(), [combo = C1()] { combo->setFocus(Qt::OtherFocusReason); });
            return;
        }
        setText(QStringLiteral("Label15"), QStringLiteral("Company Name"));
        persons->setText(QStringLiteral("0"));
        persons->setReadOnly(true);
        return;
    }
    setText(QStringLiteral("Label15"), QStringLiteral("ID Card No"));
    persons->setText(QStringLiteral("0"));
    persons->setReadOnly(false);
}

void frmInd::setC1Locked(bool locked)
{
    m_c1Locked = locked;
}

} // namespace stayvex

#include "forms/menu/HotelRestore.h"

#include "core/SessionState.h"
#include "core/SqlLiteral.h"
#include "data/Sql.h"
#include "net/Lookup.h"
#include "net/LookupMembers.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "ui/LookupTargets.h"
#include "ui/Navigator.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace stayvex {

HotelRestore::HotelRestore(const Services& services, Navigator& navigator, Controls controls, QObject* parent)
    : QObject(parent), m_services(services), m_navigator(navigator), m_controls(controls)
{
}

QString HotelRestore::searchSql(const QString& code)
{
    return QStringLiteral("Select * From Hotel_Name where sameas=") + sqlLiteral(code.trimmed()) +
           QStringLiteral(" order by id");
}

void HotelRestore::restoreFromServer()
{
    QLineEdit* box = m_controls.codeBox;
    if (box->text().isEmpty()) {
        m_services.dialogs->message(QStringLiteral("Enter Hotel Code Properly"));
        return;
    }
    box->setText(box->text().toUpper());
    // Only the city's codes end in "RV"; a text shorter than two characters
    // is compared whole, and fails.
    if (box->text().right(2) != QStringLiteral("RV")) {
        m_services.dialogs->message(QStringLiteral("Enter Hotel Code For TARVELL OSTRUN CITY POLICE"));
        return;
    }
    QWidget* update = m_controls.update;
    ListLookupTarget target(m_controls.hotels, [update](QTreeWidgetItem*) {
        update->show();
        update->setEnabled(true);
    });
    ProcessLookupRequest(lookups::HotelSearch, session().SearchServerHost, searchSql(box->text()), target,
                         m_services.folder->temp());
}

void HotelRestore::update()
{
    QTreeWidget* list = m_controls.hotels;
    if (list->topLevelItemCount() == 0) {
        m_services.dialogs->message(QStringLiteral("Record Not Available"));
        return;
    }
    // All rows or none: a second attempt after a failure must not find half
    // of them stored already.
    QList<QVariantList> rows;
    const QString sql =
        QStringLiteral("insert into hotelName (name_of_hotels, code, Hotel_Address, Phone_No, "
                       "Mobile_No, Email, Police_Station, Owner) values (?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list->topLevelItem(i);
        // The texts as listed, each with its trailing blank; the e-mail is
        // not taken over.
        rows.append({row->text(2), row->text(1), row->text(3), row->text(4), row->text(5), QStringLiteral(""),
                     row->text(7), row->text(8)});
    }
    QString error;
    if (!data::runForEach(data::DatabaseId::Lodge, sql, rows, &error)) {
        m_services.dialogs->message(QStringLiteral("Records Not Updated, Please Try Again...."), {},
                                    Dialogs::Icon::Warning);
        return;
    }
    m_controls.frame->hide();
    m_services.dialogs->message(QStringLiteral("Records Updated"));
    m_navigator.endProgram();
}

} // namespace stayvex

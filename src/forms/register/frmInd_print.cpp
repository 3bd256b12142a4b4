// Print Preview of Checked-In List: the rows of listview1 go to the scratch
// table repo and the report srepoI shows them.

#include "forms/register/frmInd.h"

#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "report/Layouts.h"
#include "report/ScratchReport.h"

#include <QFile>
#include <QTreeWidget>

namespace stayvex {

void frmInd::lvButtons_H7_Click()
{
    if (!QFile::exists(m_services.folder->file(QStringLiteral("svrchk.mdb")))) {
        message(QStringLiteral("Database Not Found"));
        return;
    }
    QTreeWidget* list = listview1();
    if (list->topLevelItemCount() == 0) {
        message(QStringLiteral("Check In List is Empty"));
        return;
    }

    // Name, ID card type, ID card number, arrival date and time, room: the
    // cells as the list holds them, in list order.
    report::ScratchPrintJob job{
        .layout = &report::layouts::checkInReport(),
        .table = QStringLiteral("repo"),
        .columns = {QStringLiteral("Visitor_Name"), QStringLiteral("ID_Type"), QStringLiteral("ID_Card_No"),
                    QStringLiteral("Arrival_Date"), QStringLiteral("Arrival_Time"),
                    QStringLiteral("Room_No")},
        .rows = {},
        .texts = {{QStringLiteral("Label1"), text(QStringLiteral("Label2(2)"))}},
    };
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list->topLevelItem(i);
        job.rows.append({row->text(1), row->text(2), row->text(3), row->text(4), row->text(5), row->text(6)});
    }

    if (report::showScratchReport(m_services, job) == report::ScratchPrintResult::Failed)
        m_services.dialogs->message(QStringLiteral("Cannot open Indian Database!!"), {},
                                    Dialogs::Icon::Warning);
}

} // namespace stayvex

#include "report/ScratchReport.h"

#include "data/ScratchTables.h"
#include "platform/ReportPreview.h"
#include "platform/Services.h"
#include "report/Pictures.h"
#include "report/ReportDocument.h"

namespace stayvex::report {

namespace {

// The layout bound to the table's rows as they are now, in the order they
// were written; nullptr when the table cannot be read.
std::shared_ptr<ReportDocument> scratchDocument(const ScratchPrintJob& job)
{
    const data::SqlRows stored = data::readScratchTable(job.table);
    if (!stored.ok)
        return nullptr;
    ReportData bound{.columns = stored.columns, .texts = job.texts, .pictures = pictures::all()};
    for (const QVariantList& row : stored.rows) {
        QStringList values;
        for (const QVariant& v : row)
            values << v.toString();
        bound.rows << values;
    }
    return std::make_shared<ReportDocument>(*job.layout, std::move(bound));
}

} // namespace

ScratchPrintResult showScratchReport(const Services& services, const ScratchPrintJob& job)
{
    if (!data::refillScratchTable(job.table, job.columns, job.rows))
        return ScratchPrintResult::Failed;
    std::shared_ptr<ReportDocument> document = scratchDocument(job);
    if (!document)
        return ScratchPrintResult::Failed;
    if (document->data().rows.isEmpty())
        return ScratchPrintResult::NoRows;
    if (services.reportPreview)
        services.reportPreview->show(std::move(document));
    return ScratchPrintResult::Shown;
}

} // namespace stayvex::report

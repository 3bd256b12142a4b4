// The print preview module's entry: the one object Qt's plugin loader makes.

#include "platform/PreviewModule.h"
#include "platform/preview/QtReportPreview.h"

namespace stayvex {

class PreviewPlugin final : public QObject, public ReportPreview
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID StayvexPreviewModule_iid)
    Q_INTERFACES(stayvex::ReportPreview)

public:
    void show(std::shared_ptr<const PagedDocument> document) override
    {
        QtReportPreview().show(std::move(document));
    }
};

} // namespace stayvex

#include "PreviewPlugin.moc"

/*
 * Hands a paged document to the preview object at the root of a module, asking the loader for it
 * at each call, and tells the caller's function when there is none.
 */
#include "platform/ModuleReportPreview.h"

#include "platform/PluginModules.h"
#include "platform/PreviewModule.h"

namespace stayvex {

ModuleReportPreview::ModuleReportPreview(QString moduleFile, std::function<void(const QString&)> tell)
    : m_moduleFile(std::move(moduleFile)), m_tell(std::move(tell))
{
}

void ModuleReportPreview::show(std::shared_ptr<const PagedDocument> document)
{
    QString error;
    QObject* root = loadModuleRoot(m_moduleFile, &error);
    if (auto* preview = qobject_cast<ReportPreview*>(root)) {
        preview->show(std::move(document));
        return;
    }
    // A root of another type leaves no preview either, so it gets a reason of its own.
    if (root)
        error = QStringLiteral("%1 is not the print preview module").arg(m_moduleFile);
    // An empty function is allowed; the failure then passes without a message.
    if (m_tell)
        m_tell(QStringLiteral("The print preview cannot be shown: the print preview module could not be "
                              "loaded.\n%1")
                   .arg(error));
}

} // namespace stayvex

#pragma once

#include "platform/ReportPreview.h"

#include <QString>

#include <functional>

namespace stayvex {

// The print preview of the preview module, loaded on the first preview.
// Without the module the operator is told so and nothing is shown.
class ModuleReportPreview final : public ReportPreview
{
public:
    ModuleReportPreview(QString moduleFile, std::function<void(const QString&)> tell);
    void show(std::shared_ptr<const PagedDocument> document) override;

private:
    QString m_moduleFile;
    std::function<void(const QString&)> m_tell;
};

} // namespace stayvex

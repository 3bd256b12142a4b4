#pragma once

#include "platform/PagedDocument.h"
#include "platform/ReportPreview.h"

#include <QList>

namespace stayvex::test {

// Records every document the program asked to preview, and keeps it.
class FakeReportPreview final : public ReportPreview
{
public:
    struct Shown
    {
        std::shared_ptr<const PagedDocument> document;
    };

    void show(std::shared_ptr<const PagedDocument> document) override { shown.append({std::move(document)}); }

    // The last document shown as its own type; nullptr when none or another.
    template <typename T> const T* last() const
    {
        return shown.isEmpty() ? nullptr : dynamic_cast<const T*>(shown.last().document.get());
    }

    QList<Shown> shown;
};

} // namespace stayvex::test

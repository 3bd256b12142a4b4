#pragma once

#include "platform/BrowserModule.h"
#include "platform/PagePane.h"

#include <memory>

class QLabel;

namespace stayvex {

// The real pane: loads the browser module (once per run) and makes its view
// when it first shows a page, so that forms with hidden panes cost nothing
// until they are used. When the module cannot be loaded the pane says so in
// place of the page and the program works on.
class ModulePagePane final : public PagePane
{
    Q_OBJECT
public:
    ModulePagePane(QString moduleFile, QWidget* parent = nullptr);
    ~ModulePagePane() override;

    void navigate(const QString& url) override;
    void setSilent(bool silent) override;
    bool isSilent() const override { return m_silent; }
    QString currentUrl() const override;

    // The module's view widget, made on demand; null when the module cannot
    // be loaded (for tests that drive the page itself).
    QWidget* browserWidget();

private:
    BrowserView* view();

    QString m_moduleFile;
    std::unique_ptr<BrowserView> m_view;
    QLabel* m_missing = nullptr;
    bool m_silent = false;
};

// Panes from the browser module at moduleFile.
PagePaneFactory modulePagePanes(const QString& moduleFile);

} // namespace stayvex

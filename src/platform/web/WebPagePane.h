#pragma once

#include "platform/PagePane.h"

class QWebEngineView;

namespace stayvex {

// The real pane: a web view, created when it first shows a page, so that forms
// with hidden panes cost nothing until they are used.
class WebPagePane final : public PagePane
{
    Q_OBJECT
public:
    explicit WebPagePane(QWidget* parent = nullptr);

    void navigate(const QString& url) override;
    void setSilent(bool silent) override;
    bool isSilent() const override { return m_silent; }
    QString currentUrl() const override;

    // The view, created on demand (for tests that drive the page itself).
    QWebEngineView* view();

    // Must run before the application object exists: the browser engine's
    // sandbox cannot run as root, so it is turned off for root only.
    static void prepareEngine();

private:
    QWebEngineView* m_view = nullptr;
    bool m_silent = false;
};

} // namespace stayvex

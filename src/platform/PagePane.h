#pragma once

#include <QWidget>

#include <functional>

namespace stayvex {

// A browser pane on a form: shows a web page at an address. In silent mode the
// page's own dialogs (script errors, alerts) are not shown.
class PagePane : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void navigate(const QString& url) = 0;
    virtual void setSilent(bool silent) = 0;
    virtual bool isSilent() const = 0;
    virtual QString currentUrl() const = 0;

signals:
    void loadFinished(bool ok);
};

// Forms get their panes from the factory that start-up (or a test) provides.
using PagePaneFactory = std::function<PagePane*(QWidget* parent)>;

} // namespace stayvex

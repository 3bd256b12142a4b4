#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace stayvex {

// The browser engine lives in a module of its own ("browserpane.so" beside
// the program), loaded when the first pane shows a page, so that a run that
// never shows one (the login, the main menu, the updater) never maps the
// engine's libraries. The module and the program share only these two plain
// interfaces.

// One web view of the module, a child widget of the pane that made it.
class BrowserView
{
public:
    virtual ~BrowserView() = default;

    // The view's widget; the pane's child, deleted with the pane.
    virtual QWidget* widget() = 0;
    virtual void load(const QString& url) = 0;
    virtual QString url() const = 0;
    // Silent: the page's own dialogs (script errors, alerts) are not shown.
    virtual void setSilent(bool silent) = 0;
    virtual void onLoadFinished(std::function<void(bool ok)> handler) = 0;
};

// The module's entry: makes views.
class BrowserModule
{
public:
    virtual ~BrowserModule() = default;
    virtual BrowserView* createView(QWidget* parent) = 0;
};

// Must run before the application object exists: the engine needs shared
// graphics contexts, and its sandbox cannot run as root, so it is turned off
// for root only.
void prepareBrowserEngine();

} // namespace stayvex

#define StayvexBrowserModule_iid "in.stayvex.BrowserModule/1.0"
Q_DECLARE_INTERFACE(stayvex::BrowserModule, StayvexBrowserModule_iid)

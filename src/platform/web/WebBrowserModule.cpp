#include "platform/web/WebBrowserModule.h"

#include <QPointer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace stayvex {

namespace {

// A page that swallows its own dialogs while it is silent.
class QuietPage final : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

    bool silent = false;

protected:
    void javaScriptAlert(const QUrl& origin, const QString& msg) override
    {
        if (!silent)
            QWebEnginePage::javaScriptAlert(origin, msg);
    }
    bool javaScriptConfirm(const QUrl& origin, const QString& msg) override
    {
        return silent ? true : QWebEnginePage::javaScriptConfirm(origin, msg);
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override
    {
    }
};

// The view and its page belong to the pane that made them (Qt's parent and
// child), so this object only points at them.
class WebView final : public BrowserView
{
public:
    explicit WebView(QWidget* parent) : m_view(new QWebEngineView(parent)), m_page(new QuietPage(m_view))
    {
        m_view->setPage(m_page);
    }

    QWidget* widget() override { return m_view; }
    void load(const QString& url) override
    {
        if (m_view)
            m_view->load(QUrl::fromUserInput(url));
    }
    QString url() const override { return m_view ? m_view->url().toString() : QString(); }
    void setSilent(bool silent) override
    {
        if (m_page)
            m_page->silent = silent;
    }
    void onLoadFinished(std::function<void(bool)> handler) override
    {
        if (m_view)
            QObject::connect(m_view, &QWebEngineView::loadFinished, m_view, std::move(handler));
    }

private:
    QPointer<QWebEngineView> m_view;
    QPointer<QuietPage> m_page;
};

} // namespace

BrowserView* WebBrowserModule::createView(QWidget* parent)
{
    return new WebView(parent);
}

} // namespace stayvex

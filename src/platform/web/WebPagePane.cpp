/*
 * Shows web pages inside a pane and builds the web view only when view() is first called, which
 * navigate does. Until then currentUrl gives an empty string and setSilent just stores the flag.
 * The page reads that flag by reference, so a change made before or after the view exists applies
 * to its next dialog. prepareEngine belongs before all of this, at program start.
 */
#include "platform/web/WebPagePane.h"

#include <QCoreApplication>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <unistd.h>

namespace stayvex {

namespace {

// A page that swallows its own dialogs while the pane is silent.
class QuietPage final : public QWebEnginePage
{
public:
    QuietPage(const bool& silent, QObject* parent) : QWebEnginePage(parent), m_silent(silent) {}

protected:
    void javaScriptAlert(const QUrl& origin, const QString& msg) override
    {
        if (!m_silent)
            QWebEnginePage::javaScriptAlert(origin, msg);
    }
    bool javaScriptConfirm(const QUrl& origin, const QString& msg) override
    {
        // True answers the script as if the user had pressed OK.
        return m_silent ? true : QWebEnginePage::javaScriptConfirm(origin, msg);
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override
    {
    }

private:
    const bool& m_silent;
};

} // namespace

WebPagePane::WebPagePane(QWidget* parent) : PagePane(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

QWebEngineView* WebPagePane::view()
{
    if (!m_view) {
        m_view = new QWebEngineView(this);
        m_view->setPage(new QuietPage(m_silent, m_view));
        layout()->addWidget(m_view);
        connect(m_view, &QWebEngineView::loadFinished, this, &PagePane::loadFinished);
    }
    return m_view;
}

void WebPagePane::navigate(const QString& url)
{
    // Accepts loosely typed input, so a bare host name gets a scheme.
    view()->load(QUrl::fromUserInput(url));
}

void WebPagePane::setSilent(bool silent)
{
    m_silent = silent;
}

QString WebPagePane::currentUrl() const
{
    return m_view ? m_view->url().toString() : QString();
}

void WebPagePane::prepareEngine()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (::getuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

} // namespace stayvex

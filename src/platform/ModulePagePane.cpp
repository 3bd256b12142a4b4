/*
 * Shows web pages in a pane whose view comes from a browser module. view() is the one place that
 * makes the view, and navigate() and browserWidget() go through it; the other calls leave an
 * unloaded module alone. The pane ends up with either a view or a label giving the reason, and
 * keeps it from then on.
 */
#include "platform/ModulePagePane.h"

#include "platform/PluginModules.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

#include <unistd.h>

namespace stayvex {

namespace {

BrowserModule* loadModule(const QString& file, QString* error)
{
    QObject* root = loadModuleRoot(file, error);
    auto* module = qobject_cast<BrowserModule*>(root);
    // Without a root the loader's own error stands; this text is for a module that loaded but
    // offers another interface.
    if (root && !module && error)
        *error = QStringLiteral("%1 is not the browser module").arg(file);
    return module;
}

} // namespace

void prepareBrowserEngine()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (::getuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

ModulePagePane::ModulePagePane(QString moduleFile, QWidget* parent)
    : PagePane(parent), m_moduleFile(std::move(moduleFile))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

// The view's widget is the pane's child and goes with it; the view object
// itself holds nothing more.
ModulePagePane::~ModulePagePane() = default;

BrowserView* ModulePagePane::view()
{
    // The label also marks a failed attempt, so later calls return null at once and add no second
    // label.
    if (m_view || m_missing)
        return m_view.get();
    QString error;
    BrowserModule* module = loadModule(m_moduleFile, &error);
    if (module)
        m_view.reset(module->createView(this));
    if (!m_view) {
        m_missing = new QLabel(
            tr("The page cannot be shown: the browser module could not be loaded.\n%1").arg(error), this);
        m_missing->setWordWrap(true);
        m_missing->setAlignment(Qt::AlignCenter);
        layout()->addWidget(m_missing);
        return nullptr;
    }
    // setSilent() may have been called before there was a view; the value it kept is handed over
    // here, before any page is loaded.
    m_view->setSilent(m_silent);
    m_view->onLoadFinished([this](bool ok) { emit loadFinished(ok); });
    layout()->addWidget(m_view->widget());
    return m_view.get();
}

void ModulePagePane::navigate(const QString& url)
{
    // Without a view the failure is signalled from within this call, so whoever waits for
    // loadFinished still gets an answer.
    if (BrowserView* v = view())
        v->load(url);
    else
        emit loadFinished(false);
}

void ModulePagePane::setSilent(bool silent)
{
    m_silent = silent;
    if (m_view)
        m_view->setSilent(silent);
}

QString ModulePagePane::currentUrl() const
{
    return m_view ? m_view->url() : QString();
}

QWidget* ModulePagePane::browserWidget()
{
    BrowserView* v = view();
    return v ? v->widget() : nullptr;
}

PagePaneFactory modulePagePanes(const QString& moduleFile)
{
    // The file name is captured by value, so the factory may outlive the caller's string.
    return [moduleFile](QWidget* parent) -> PagePane* { return new ModulePagePane(moduleFile, parent); };
}

} // namespace stayvex

// The program's start as its main() makes it: the login form comes up with
// the browser engine's libraries nowhere in the process, and the engine
// arrives with the first page a pane shows.

#include "app/FormCatalog.h"
#include "app/Startup.h"
#include "data/Installation.h"
#include "forms/menu/Main.h"
#include "platform/BrowserModule.h"
#include "platform/PagePane.h"
#include "support/BrowserTestMain.h"
#include "support/TestEnvironment.h"
#include "ui/Navigator.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace stayvex;

namespace {

// The libraries of the browser engine mapped into this process.
QStringList mappedEngineLibraries()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no /proc/self/maps)")};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (line.contains("libQt6WebEngine")) {
            const QString path = QString::fromLocal8Bit(line.mid(line.lastIndexOf(' ') + 1));
            if (!found.contains(path))
                found << path;
        }
    }
    return found;
}

} // namespace

class TestStartupBrowser : public QObject
{
    Q_OBJECT

private slots:
    void loginWithoutEngineThenPageWithIt()
    {
        // An installation whose time server answers nothing, so that the
        // login's clock check sets no clock.
        QTemporaryDir dir;
        QVERIFY(data::createInstallation(dir.path(), test::TestEnvironment::standardRows()));
        QFile ini(QDir(dir.path()).filePath(QStringLiteral("Stayvex.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Program]\nTimeServerHost=127.0.0.1:9\n");
        ini.close();

        RealServices real(ProgramFolder(dir.path()), QStringLiteral(BROWSER_MODULE_PATH));
        Navigator navigator(real.services());
        navigator.setExitHook([] {});
        defineForms(navigator);
        QVERIFY(Main(real.services(), navigator));
        QWidget* login = nullptr;
        QTRY_VERIFY((login = navigator.find(QStringLiteral("frmLogin"))) && login->isVisible());
        QCOMPARE(mappedEngineLibraries(), QStringList());

        std::unique_ptr<PagePane> pane(real.services().makePagePane(nullptr));
        QSignalSpy loaded(pane.get(), &PagePane::loadFinished);
        pane->resize(320, 200);
        pane->show();
        pane->navigate(QStringLiteral("data:text/html,<p>page</p>"));
        QVERIFY(loaded.wait(60000));
        QVERIFY(loaded.first().first().toBool());
        QVERIFY(!mappedEngineLibraries().isEmpty());
        pane.reset();
        login->close();
    }
};

STAYVEX_BROWSER_TEST_MAIN(TestStartupBrowser)

#include "test_startup_browser.moc"

#include "forms/menu/Main.h"
#include "app/FormCatalog.h"
#include "app/ProgramEnd.h"
#include "app/Startup.h"
#include "platform/BrowserModule.h"
#include "platform/FileCamera.h"
#include "ui/Navigator.h"

#include <QApplication>

int main(int argc, char** argv)
{
    stayvex::prepareBrowserEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Stayvex"));

    stayvex::RealServices real(
        stayvex::ProgramFolder::fromArguments(QApplication::arguments(), QApplication::applicationDirPath()),
        stayvex::RealServices::browserModuleBesideProgram(),
        stayvex::FileCamera::imageFromArguments(QApplication::arguments()));
    stayvex::Navigator navigator(real.services());
    navigator.setExitHook([] { QCoreApplication::exit(0); });
    stayvex::endProgramOnlyByItsExits(app, navigator, *real.services().tray);
    stayvex::defineForms(navigator);

    if (!stayvex::Main(real.services(), navigator) || navigator.programEnded())
        return 0;
    return QApplication::exec();
}

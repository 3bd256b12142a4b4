#include "app/Startup.h"
#include "forms/Main.h"
#include "platform/WebPagePane.h"

#include <QApplication>

int main(int argc, char** argv)
{
    stayvex::WebPagePane::prepareEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Stayvex"));
    QApplication::setQuitOnLastWindowClosed(true);

    stayvex::RealServices real(
        stayvex::ProgramFolder::fromArguments(QApplication::arguments(), QApplication::applicationDirPath()));
    if (!stayvex::Main(real.services()))
        return 0;
    return QApplication::exec();
}

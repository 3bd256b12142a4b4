#include "app/ProgramEnd.h"

#include "platform/Tray.h"
#include "ui/Navigator.h"

#include <QGuiApplication>

namespace stayvex {

void endProgramOnlyByItsExits(QGuiApplication& app, Navigator& navigator, const Tray& tray)
{
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, [&navigator, &tray] {
        if (!tray.isIconShown())
            navigator.endProgram();
    });
}

} // namespace stayvex

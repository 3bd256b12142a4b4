// rv1.exe: fetches the release package, ends the main program and starts the
// package. Its arguments are not read (the main program passes "0"); its
// folder is the program folder.

#include "platform/ProgramFolder.h"
#include "platform/ProgramSettings.h"
#include "platform/QtDialogs.h"
#include "platform/QtSettingsStore.h"
#include "platform/QtShell.h"
#include "platform/Services.h"
#include "platform/Volumes.h"
#include "updater/Form1.h"

#include <QApplication>
#include <QLockFile>

#include <chrono>

int main(int argc, char** argv)
{
    using namespace stayvex;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Stayvex"));

    const ProgramFolder folder(QApplication::applicationDirPath());
    // One updater at a time: a second one ends at once. A lock left by an
    // updater that died is taken over, since its process is gone.
    QLockFile lock(folder.file(QStringLiteral("rv1.lock")));
    lock.setStaleLockTime(std::chrono::hours(24));
    if (!lock.tryLock(0))
        return 0;

    const auto store =
        QtSettingsStore::iniFile(folder.file(ProgramSettings::fileName()), ProgramSettings::group());
    const ProgramSettings settings(*store);
    QtDialogs dialogs;
    QtShell shell;
    QtVolumes volumes;
    Services services;
    services.dialogs = &dialogs;
    services.shell = &shell;
    services.folder = &folder;
    services.settings = &settings;
    services.volumes = &volumes;

    updater::Form1 window(services, QStringLiteral("ruvo_ZEzed.exe"));
    QObject::connect(&window, &updater::Form1::ended, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    window.show();
    return QApplication::exec();
}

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
#include "updater/UpdateLock.h"
#include "updater/UpdateTexts.h"

#include <QApplication>

int main(int argc, char** argv)
{
    using namespace stayvex;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Stayvex"));

    const ProgramFolder folder(QApplication::applicationDirPath());
    // One updater at a time: a second one ends at once. A lock that no
    // running updater holds is taken over; one that cannot be made is said.
    QtDialogs dialogs;
    UpdateLock lock(folder.file(QStringLiteral("rv1.lock")));
    switch (lock.take()) {
    case UpdateLock::Outcome::Taken:
        break;
    case UpdateLock::Outcome::HeldByAnother:
        return 0;
    case UpdateLock::Outcome::Refused:
        dialogs.message(lock.refusal(), update::kErrorTitle, Dialogs::Icon::Critical);
        return 0;
    }

    const auto store =
        QtSettingsStore::iniFile(folder.file(ProgramSettings::fileName()), ProgramSettings::group());
    const ProgramSettings settings(*store);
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

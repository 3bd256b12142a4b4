#include "forms/menu/Main.h"

#include "data/DatabaseBackup.h"
#include "data/Databases.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "platform/UserSettings.h"
#include "ui/FormNames.h"
#include "ui/Navigator.h"

#include <QFileInfo>

namespace stayvex {

bool Main(const Services& services, Navigator& navigator)
{
    // A restore that a crash stopped half-way is ended before anything opens
    // the files, so the program always works on one set of them.
    QString why;
    if (data::mendInterruptedCopy(services.folder->path(), &why) == data::SwapRecovery::Failed) {
        services.dialogs->message(
            QStringLiteral("An interrupted restore of the database files could not be completed: %1")
                .arg(why),
            {}, Dialogs::Icon::Warning);
    }
    // The folder of the last backup too, while its drive is there; any other
    // backup folder is mended when a backup or restore next uses it.
    if (services.userSettings && !services.userSettings->BackupPath().isEmpty()) {
        const QString lastBackup = QFileInfo(services.userSettings->BackupPath()).absolutePath();
        if (QFileInfo(data::swapJournalPath(lastBackup)).isFile())
            data::mendInterruptedCopy(lastBackup);
    }
    const data::OpenOutcome opened = data::OpenDatabases(services.folder->path());
    if (!opened.allOpen) {
        // The program goes on without the files from this one on; say so once,
        // so that the operator knows why some work will fail.
        services.dialogs->message(
            QStringLiteral("The database file \"%1\" could not be opened. Work that needs it will fail.")
                .arg(opened.failedFile),
            {}, Dialogs::Icon::Warning);
    }
    return navigator.show(forms::kLogin) != nullptr;
}

} // namespace stayvex

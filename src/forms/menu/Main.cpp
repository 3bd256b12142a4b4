#include "forms/menu/Main.h"

#include "data/Databases.h"
#include "ui/FormNames.h"
#include "ui/Navigator.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"

namespace stayvex {

bool Main(const Services& services, Navigator& navigator)
{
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

#include "forms/imaging/SnapshotFile.h"

#include "core/PhotoKey.h"
#include "core/PrivateFiles.h"
#include "forms/imaging/PhotoMessages.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"

namespace stayvex {

std::optional<QString> snapshotFile(const Services& services, const QImage& frame, const QString& key)
{
    const QString pic = services.folder->pic();
    makePrivateFolder(pic);
    // Without a frame there is nothing of the guest to save: a blank file
    // would pass check-in's photo test.
    if (frame.isNull()) {
        services.dialogs->message(noFrameText(services.camera));
        return std::nullopt;
    }
    const PhotoPath file = photoFilePath(pic, key.trimmed());
    if (!file.ok()) {
        services.dialogs->message(file.refusal);
        return std::nullopt;
    }
    return file.path;
}

} // namespace stayvex

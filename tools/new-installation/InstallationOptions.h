#pragma once

#include "data/Installation.h"

#include <QStringList>

namespace stayvex::tools {

struct InstallationRequest
{
    QString folder;
    data::InstalledRows rows;
};

// Reads the command line of new-installation into the rows to install.
// Returns false with a message on a malformed option.
bool parseInstallationOptions(const QStringList& arguments, InstallationRequest& request, QString& message);

QString installationUsage();

} // namespace stayvex::tools

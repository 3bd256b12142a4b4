/*
 * Creates a new installation from its command line: the options are parsed into a request, whose
 * rows and folder are then handed on for creation, and the exit status is 2 for bad options, 1 for
 * a failed creation and 0 for success.
 */
#include "InstallationOptions.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    stayvex::tools::InstallationRequest request;
    QString message;
    if (!stayvex::tools::parseInstallationOptions(QCoreApplication::arguments(), request, message)) {
        err << message << "\n" << stayvex::tools::installationUsage();
        return 2;
    }
    if (!stayvex::data::createInstallation(request.folder, request.rows, &message)) {
        err << "new-installation: " << message << "\n";
        return 1;
    }
    return 0;
}

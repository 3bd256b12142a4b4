/*
 * Saves a PDF when an environment variable names a folder, making missing folders first; an empty
 * value counts as unset.
 */
#include "support/PrintSamples.h"

#include "platform/PagedDocument.h"

#include <QDir>

namespace stayvex::test {

void keepPrintSample(const PagedDocument& document, const QString& name)
{
    const QString folder = qEnvironmentVariable("STAYVEX_PRINT_SAMPLES");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    writePdf(document, QDir(folder).filePath(name + QStringLiteral(".pdf")));
}

} // namespace stayvex::test

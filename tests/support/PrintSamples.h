#pragma once

#include <QString>

namespace stayvex {
class PagedDocument;
}

namespace stayvex::test {

// Writes a printout as <name>.pdf into the folder named by the environment
// variable STAYVEX_PRINT_SAMPLES, when it is set, so that the pictures of the
// printouts (docs/screenshots) come from what the tests print. Does nothing
// otherwise.
void keepPrintSample(const PagedDocument& document, const QString& name);

} // namespace stayvex::test

/*
 * Shows a paged document in a non-modal print preview window. A printer is set up for the document
 * first, then handed over with the document to a dialog that holds on to both, so show returns at
 * once and the window lives on until it is closed. The dialog paints whenever Qt asks for pages,
 * and its extra toolbar button writes the same document to a PDF.
 */
#include "platform/preview/QtReportPreview.h"

#include "platform/PagedDocument.h"

#include <QAction>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

namespace stayvex {

namespace {

// Holds the printer of a dialog; as the dialog's first base it is made
// before the dialog and outlives it.
struct PrinterHolder
{
    std::unique_ptr<QPrinter> ownedPrinter;
};

class PreviewDialog final : private PrinterHolder, public QPrintPreviewDialog
{
public:
    PreviewDialog(std::unique_ptr<QPrinter> owned, std::shared_ptr<const PagedDocument> document)
        : PrinterHolder{std::move(owned)}, QPrintPreviewDialog(ownedPrinter.get()),
          m_document(std::move(document))
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowModality(Qt::NonModal);
        setWindowTitle(m_document->title());
        connect(this, &QPrintPreviewDialog::paintRequested, this,
                [this](QPrinter* p) { paintDocument(*m_document, *p); });
        // The toolbar is looked up among the child widgets Qt made; if none is found, the dialog
        // simply has no PDF button.
        if (auto* bar = findChild<QToolBar*>()) {
            bar->addSeparator();
            QAction* save = bar->addAction(tr("Save as PDF"));
            connect(save, &QAction::triggered, this, [this] { saveAsPdf(); });
        }
    }

private:
    void saveAsPdf()
    {
        const QString path = QFileDialog::getSaveFileName(
            this, tr("Save as PDF"), m_document->title() + QStringLiteral(".pdf"), tr("PDF files (*.pdf)"));
        // An empty path means the user cancelled.
        if (path.isEmpty())
            return;
        if (!writePdf(*m_document, path))
            QMessageBox::warning(this, windowTitle(), tr("The file could not be written: %1").arg(path));
    }

    std::shared_ptr<const PagedDocument> m_document;
};

} // namespace

void QtReportPreview::show(std::shared_ptr<const PagedDocument> document)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setFullPage(true);
    printer->setDocName(document->title());
    // Must come before the moves below, which leave both pointers empty.
    setUpForDocument(*document, *printer);
    auto* dialog = new PreviewDialog(std::move(printer), std::move(document));
    dialog->show();
}

} // namespace stayvex

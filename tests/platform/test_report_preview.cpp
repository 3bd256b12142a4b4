// The print preview from its module: a window of its own that blocks no
// form, keeps the document while it is open, and offers the PDF beside
// printing; without the module the operator is told so.

#include "platform/ModuleReportPreview.h"
#include "platform/PagedDocument.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

using namespace stayvex;

namespace {

// Stands in for a real document and counts each paintPage call in an integer owned by the test.
// That integer must outlive the document, which a preview window may keep after the caller has
// dropped it.
class TwoPages final : public PagedDocument
{
public:
    explicit TwoPages(int* painted) : m_painted(painted) {}
    QString title() const override { return QStringLiteral("Two Pages"); }
    QPageSize pageSize() const override { return QPageSize(QPageSize::A4); }
    int pageCount() const override { return 2; }
    void paintPage(int index, QPainter& painter) const override
    {
        ++*m_painted;
        painter.drawText(QRect(1440, 1440, 5000, 400), Qt::AlignLeft, QString::number(index + 1));
    }

private:
    int* m_painted;
};

QPrintPreviewDialog* openPreview()
{
    // A closed dialog can still be in this list until it is deleted, so only a visible one counts.
    // Null means no preview is open.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* d = qobject_cast<QPrintPreviewDialog*>(w); d && d->isVisible())
            return d;
    }
    return nullptr;
}

void showPreview(std::shared_ptr<const PagedDocument> document)
{
    // The ModuleReportPreview is a temporary that dies at the end of this statement, so the window
    // has to live on without it. QFAIL here returns from the lambda alone; the test itself stops
    // at its own check for the dialog.
    ModuleReportPreview(QStringLiteral(PREVIEW_MODULE_PATH), [](const QString& text) {
        QFAIL(qPrintable(text));
    }).show(std::move(document));
}

} // namespace

class TestReportPreview : public QObject
{
    Q_OBJECT

private slots:
    void showsAModelessPreviewThatKeepsItsDocument()
    {
        int painted = 0;
        std::weak_ptr<const PagedDocument> watch;
        {
            // The inner scope drops the test's own reference, so that afterwards the weak pointer
            // shows whether the window holds one.
            auto document = std::make_shared<TwoPages>(&painted);
            watch = document;
            showPreview(document);
        }
        QPrintPreviewDialog* dialog = openPreview();
        QVERIFY(dialog);
        QVERIFY(!dialog->isModal());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Two Pages"));
        QVERIFY(!watch.expired()); // the caller let go; the window holds it
        // Painting may wait for the event loop and may be repeated, hence the retry and the lower
        // bound instead of an exact count.
        QTRY_VERIFY(painted >= 2); // the preview painted the pages
        bool hasPdf = false;
        for (QAction* a : dialog->findChild<QToolBar*>()->actions())
            hasPdf = hasPdf || a->text() == QStringLiteral("Save as PDF");
        QVERIFY(hasPdf);

        // The guard turns null when the dialog is deleted, which may come after close() returns.
        // The document must be released by then too, so it is checked without a second wait.
        QPointer<QPrintPreviewDialog> guard(dialog);
        dialog->close();
        QTRY_VERIFY(guard.isNull());
        QVERIFY(watch.expired());
    }

    void missingPreviewModule()
    {
        QTemporaryDir dir;
        int painted = 0;
        QStringList told;
        // The temporary folder is empty, so loading must fail. The message is collected here
        // instead of failing the test.
        ModuleReportPreview(dir.filePath("printpreview.so"), [&told](const QString& text) {
            told << text;
        }).show(std::make_shared<TwoPages>(&painted));
        QCOMPARE(told.size(), 1);
        QVERIFY(told.first().startsWith(
            "The print preview cannot be shown: the print preview module could not be loaded."));
        QVERIFY(!openPreview());
        QCOMPARE(painted, 0);
    }

    void writesAPdfOfEveryPage()
    {
        QTemporaryDir dir;
        int painted = 0;
        const QString path = dir.filePath("two.pdf");
        QVERIFY(writePdf(TwoPages(&painted), path));
        QCOMPARE(painted, 2);
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        // The parent folder does not exist, so the file cannot be created and writePdf must report
        // it by returning false.
        QVERIFY(!writePdf(TwoPages(&painted), dir.filePath("missing/folder/x.pdf")));
    }
};

QTEST_MAIN(TestReportPreview)
#include "test_report_preview.moc"

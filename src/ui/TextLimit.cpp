#include "ui/TextLimit.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <memory>

namespace stayvex {

namespace {

// The characters of the box: the document counts a line break as one, and
// the end of its last block as one more.
int lengthOf(const QTextDocument* document)
{
    return document->characterCount() - 1;
}

} // namespace

void limitLength(QPlainTextEdit* box, int maxLength)
{
    QTextDocument* document = box->document();
    // Where the last edit put its text, so that only what it added is cut.
    auto insertedEnd = std::make_shared<int>(-1);
    QObject::connect(document, &QTextDocument::contentsChange, box,
                     [insertedEnd](int position, int, int added) { *insertedEnd = position + added; });
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, document, maxLength, insertedEnd] {
        const int excess = lengthOf(document) - maxLength;
        const int end = std::min(*insertedEnd, lengthOf(document));
        *insertedEnd = -1;
        if (excess <= 0)
            return;
        QTextCursor cut(document);
        // The edit's own characters go; text set as a whole is cut at its end.
        const int from = end >= excess ? end - excess : lengthOf(document) - excess;
        cut.setPosition(from);
        cut.setPosition(from + excess, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
        QTextCursor caret = box->textCursor();
        caret.setPosition(from);
        box->setTextCursor(caret);
    });
}

} // namespace stayvex

#pragma once

#include <QByteArray>
#include <QString>

namespace stayvex {

// The text of an answering page as a browser shows its body: a text/plain
// answer as it stands; anything else read as HTML, with markup removed,
// scripts and styles dropped, entities decoded, white space collapsed and
// block elements giving line breaks, the way a page's inner text reads.
// The bytes are Windows-1252 unless the answer names another charset (in its
// Content-Type or in a <meta> of the page).
QString renderedPageText(const QByteArray& contentType, const QByteArray& body);

// The inner text of an HTML document that is already decoded.
QString htmlInnerText(const QString& html);

} // namespace stayvex

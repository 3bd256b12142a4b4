/*
 * Turns the bytes of a reply into readable text. renderedPageText settles the character set and
 * decodes the bytes; a plain-text reply ends there, and anything else goes through htmlInnerText.
 * That function walks the markup once from left to right, hands the text between tags to
 * writeText, which decodes entities, and turns tags into line breaks and tabs. InnerTextWriter
 * holds blanks and breaks back until more text follows, so the order of its calls decides the
 * spacing of the result.
 */
#include "net/PageText.h"

#include "core/Windows1252.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <optional>
#include <utility>

namespace stayvex {

namespace {

// Both parts are trimmed and lower-cased, so they can be compared directly; charset is empty when
// the header names none.
struct ContentType
{
    QByteArray mime;
    QByteArray charset;
};

// From text/html; charset="UTF-8" come the mime text/html and the charset utf-8. If charset is
// given twice, the last one counts.
ContentType parseContentType(const QByteArray& header)
{
    ContentType type;
    const QList<QByteArray> parts = header.split(';');
    type.mime = parts.value(0).trimmed().toLower();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray part = parts.at(i).trimmed();
        if (part.toLower().startsWith("charset=")) {
            QByteArray value = part.mid(8).trimmed();
            // Only the opening quote is checked, and one character goes from each end. The size
            // test keeps a lone quote from giving a negative length.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\''))
                value = value.mid(1, value.size() - 2);
            type.charset = value.trimmed().toLower();
        }
    }
    return type;
}

// Finds the charset in both forms of the tag, <meta charset=...> and the older one with charset
// inside the content attribute. Latin-1 maps each byte to one character, so the pattern can run
// before the real encoding is known. Only the first 2048 bytes are searched.
QByteArray metaCharset(const QByteArray& body)
{
    static const QRegularExpression meta(
        QStringLiteral(R"(<meta[^>]*charset\s*=\s*["']?\s*([A-Za-z0-9_:.\-]+))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = meta.match(QString::fromLatin1(body.left(2048)));
    return match.hasMatch() ? match.captured(1).toLatin1().toLower() : QByteArray();
}

QString decodeBody(const QByteArray& body, const QByteArray& charset)
{
    // Latin-1 and ASCII labels are read as Windows-1252 too, which agrees with them on printable
    // characters and adds quotes, dashes and the euro sign in 0x80..0x9F.
    static const QSet<QByteArray> kWindows1252 = {
        "windows-1252", "cp1252",   "x-cp1252", "iso-8859-1", "iso8859-1",     "latin1",
        "l1",           "us-ascii", "ascii",    "iso_8859-1", "ansi_x3.4-1968"};
    // A UTF-8 byte order mark outranks any charset named, and its three bytes are left out of the
    // text.
    if (body.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(body.mid(3));
    if (charset.isEmpty() || kWindows1252.contains(charset))
        return fromWindows1252(body);
    if (charset == "utf-8" || charset == "utf8")
        return QString::fromUtf8(body);
    // The decoder is invalid for a name Qt does not know; the page is then still shown, as
    // Windows-1252.
    QStringDecoder decoder(charset.constData());
    if (!decoder.isValid())
        return fromWindows1252(body);
    return decoder.decode(body);
}

// Builds the inner text: collapses white space, keeps at most the largest
// requested run of line breaks between two pieces of text, and drops breaks
// and blanks at both ends. Runs of text go in whole, not a character at a time.
class InnerTextWriter
{
public:
    // The caller passes the length of the markup, so the text can grow without repeated
    // reallocation; result() gives the surplus back.
    explicit InnerTextWriter(qsizetype capacity) { m_out.reserve(capacity); }

    // White space is only remembered here, and written as one blank when the next word arrives:
    // "a", two blanks and "b" give "a b". The memory outlasts the call, so a blank before a tag
    // still parts the words on either side of it. Preformatted text skips this and keeps its own
    // blanks and line breaks.
    void text(QStringView run, bool preformatted)
    {
        if (preformatted) {
            append(run);
            return;
        }
        qsizetype start = 0;
        for (qsizetype i = 0; i < run.size(); ++i) {
            if (!isSpace(run[i]))
                continue;
            if (i > start)
                append(run.sliced(start, i - start));
            m_pendingSpace = true;
            start = i + 1;
        }
        if (start < run.size())
            append(run.sliced(start));
    }
    // Takes the larger request instead of the sum: </div> asks for 1 and a following <p> for 2,
    // which gives 2 breaks, not 3. A blank waiting before the break is dropped, so no line ends in
    // one.
    void requestBreaks(int count)
    {
        m_pendingBreaks = std::max(m_pendingBreaks, count);
        m_pendingSpace = false;
    }
    // Writes the character at once, after any breaks still owed, so unlike a requested break it
    // also stays at the start or end of the text.
    void hardText(QChar c)
    {
        flushBreaks();
        m_pendingSpace = false;
        m_out.append(c);
    }
    // Blanks and breaks still pending are never written, which keeps the end clean. The buffer is
    // moved out, so this must be the last call on the writer.
    QString result()
    {
        m_out.squeeze();
        return std::move(m_out);
    }

private:
    static bool isSpace(QChar c)
    {
        // The no-break space is missing on purpose of the rule: it counts as text, so a run of
        // &nbsp; is not collapsed.
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
               c == QLatin1Char('\r') || c == QLatin1Char('\f');
    }
    void append(QStringView run)
    {
        if (run.isEmpty())
            return;
        flush();
        m_out.append(run);
    }
    // Breaks owed before the first text are discarded, but the count is cleared either way, or
    // they would turn up after the first word.
    void flushBreaks()
    {
        if (m_pendingBreaks > 0 && !m_out.isEmpty())
            m_out.append(QString(m_pendingBreaks, QLatin1Char('\n')));
        m_pendingBreaks = 0;
    }
    // Breaks take the place of a pending blank. After a line break or tab already written the
    // blank is dropped as well, so lines and cells start with their text.
    void flush()
    {
        if (m_pendingBreaks > 0) {
            flushBreaks();
        } else if (m_pendingSpace && !m_out.isEmpty() && !m_out.endsWith(QLatin1Char('\n')) &&
                   !m_out.endsWith(QLatin1Char('\t'))) {
            m_out.append(QLatin1Char(' '));
        }
        m_pendingSpace = false;
    }

    QString m_out;
    int m_pendingBreaks = 0;
    bool m_pendingSpace = false;
};

// &#150; is 0x96 and becomes the en dash, U+2013. Zero, surrogates and values above 0x10FFFF
// become the replacement character U+FFFD, so the caller can encode whatever comes back as UTF-16.
char32_t windows1252Fixup(char32_t code)
{
    // Numeric references in 0x80..0x9F mean the Windows-1252 characters there.
    if (code >= 0x80 && code < 0xA0)
        return fromWindows1252(QByteArray(1, static_cast<char>(code))).at(0).unicode();
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0xFFFD;
    return code;
}

// The longest entity name read, from the "&" to the ";": the search for the
// ";" never looks further, so a page of lone "&" is read in one pass.
constexpr qsizetype kMaxEntityLength = 12;

// The character of the entity at text[at] ("&"), and the index of its ";";
// no value when there is no known entity there.
std::optional<std::pair<char32_t, qsizetype>> entityAt(QStringView text, qsizetype at)
{
    // Names are matched with their case: &amp; is known, &AMP; is not and stays in the text as
    // written.
    static const QHash<QString, char32_t> kNamed = {
        {QStringLiteral("amp"), U'&'},     {QStringLiteral("lt"), U'<'},
        {QStringLiteral("gt"), U'>'},      {QStringLiteral("quot"), U'"'},
        {QStringLiteral("apos"), U'\''},   {QStringLiteral("nbsp"), 0xA0},
        {QStringLiteral("copy"), 0xA9},    {QStringLiteral("reg"), 0xAE},
        {QStringLiteral("trade"), 0x2122}, {QStringLiteral("hellip"), 0x2026},
        {QStringLiteral("mdash"), 0x2014}, {QStringLiteral("ndash"), 0x2013},
        {QStringLiteral("lsquo"), 0x2018}, {QStringLiteral("rsquo"), 0x2019},
        {QStringLiteral("ldquo"), 0x201C}, {QStringLiteral("rdquo"), 0x201D},
        {QStringLiteral("euro"), 0x20AC},  {QStringLiteral("laquo"), 0xAB},
        {QStringLiteral("raquo"), 0xBB},   {QStringLiteral("deg"), 0xB0},
        {QStringLiteral("middot"), 0xB7},  {QStringLiteral("times"), 0xD7},
        {QStringLiteral("divide"), 0xF7},  {QStringLiteral("bull"), 0x2022},
        {QStringLiteral("rupee"), 0x20B9}, {QStringLiteral("sect"), 0xA7},
        {QStringLiteral("para"), 0xB6}};
    // The bound is the nearer of the end of the text and 12 characters past the "&", which leaves
    // room for a name of 11.
    const qsizetype last = std::min(text.size() - 1, at + kMaxEntityLength);
    qsizetype semicolon = -1;
    for (qsizetype k = at + 1; k <= last; ++k) {
        if (text[k] == QLatin1Char(';')) {
            semicolon = k;
            break;
        }
    }
    if (semicolon < 0)
        return std::nullopt;
    const QStringView name = text.sliced(at + 1, semicolon - at - 1);
    if (name.startsWith(QLatin1Char('#'))) {
        // &#65; and &#x41; both give "A". With no digits, as in "&#;" or "&#x;", the conversion
        // fails and the characters stay as text.
        const bool hex = name.size() > 1 && (name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X'));
        bool ok = false;
        const uint value = name.sliced(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        if (!ok)
            return std::nullopt;
        return std::pair{windows1252Fixup(value), semicolon};
    }
    const auto it = kNamed.constFind(name.toString());
    if (it == kNamed.constEnd())
        return std::nullopt;
    return std::pair{*it, semicolon};
}

// Hands the text of [from, to) to the writer, entities decoded.
void writeText(InnerTextWriter& writer, QStringView html, qsizetype from, qsizetype to, bool preformatted)
{
    const QStringView text = html.sliced(from, to - from);
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        const auto entity = entityAt(text, i);
        // An unknown entity stays part of the current run, because start does not move.
        if (!entity)
            continue;
        writer.text(text.sliced(start, i - start), preformatted);
        char16_t units[2];
        const char32_t code = entity->first;
        // Characters above 0xFFFF need two UTF-16 units: 0x1F600 becomes 0xD83D and 0xDE00.
        const qsizetype count = QChar::requiresSurrogates(code) ? 2 : 1;
        if (count == 2) {
            units[0] = QChar::highSurrogate(code);
            units[1] = QChar::lowSurrogate(code);
        } else {
            units[0] = static_cast<char16_t>(code);
        }
        writer.text(QStringView(units, count), preformatted);
        // Continues behind the ";", so decoded text is not decoded again: "&amp;lt;" gives "&lt;".
        // In "a&amp;b" the ";" is at 5, and the next run starts at 6 with "b".
        i = entity->second;
        start = i + 1;
    }
    writer.text(text.sliced(start), preformatted);
}

// Elements whose content a page never shows.
bool isHiddenContainer(const QString& tag)
{
    static const QSet<QString> kHidden = {QStringLiteral("script"),   QStringLiteral("style"),
                                          QStringLiteral("head"),     QStringLiteral("title"),
                                          QStringLiteral("template"), QStringLiteral("noscript"),
                                          QStringLiteral("textarea")};
    return kHidden.contains(tag);
}

// Tags that put their content on lines of its own. br, td and th are not listed because
// htmlInnerText handles them before it asks here.
bool isBlock(const QString& tag)
{
    static const QSet<QString> kBlocks = {
        QStringLiteral("html"),    QStringLiteral("body"),     QStringLiteral("div"),
        QStringLiteral("p"),       QStringLiteral("h1"),       QStringLiteral("h2"),
        QStringLiteral("h3"),      QStringLiteral("h4"),       QStringLiteral("h5"),
        QStringLiteral("h6"),      QStringLiteral("ul"),       QStringLiteral("ol"),
        QStringLiteral("li"),      QStringLiteral("table"),    QStringLiteral("tr"),
        QStringLiteral("pre"),     QStringLiteral("hr"),       QStringLiteral("blockquote"),
        QStringLiteral("form"),    QStringLiteral("dl"),       QStringLiteral("dt"),
        QStringLiteral("dd"),      QStringLiteral("center"),   QStringLiteral("address"),
        QStringLiteral("section"), QStringLiteral("article"),  QStringLiteral("header"),
        QStringLiteral("footer"),  QStringLiteral("nav"),      QStringLiteral("main"),
        QStringLiteral("aside"),   QStringLiteral("fieldset"), QStringLiteral("figure"),
        QStringLiteral("caption"), QStringLiteral("thead"),    QStringLiteral("tbody"),
        QStringLiteral("tfoot"),   QStringLiteral("legend"),   QStringLiteral("frameset")};
    return kBlocks.contains(tag);
}

// The end of a tag that starts at `from` ('<'), honouring quoted attribute
// values; the size of the text when it never ends.
qsizetype tagEnd(const QString& html, qsizetype from)
{
    // A null quote means outside any attribute value. Inside one, only the same quote character
    // ends it, so the ">" in title="x>y" does not close the tag.
    QChar quote;
    for (qsizetype i = from + 1; i < html.size(); ++i) {
        const QChar c = html.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('>')) {
            return i;
        }
    }
    return html.size();
}

} // namespace

// Each round writes the text up to the next "<" and then moves i past that tag, so the walk always
// advances. Two rows, the first with cells A and B and the second with C, give "A", a tab, "B", a
// line break and "C".
QString htmlInnerText(const QString& html)
{
    InnerTextWriter writer(html.size());
    int preDepth = 0;
    QString tag;
    bool firstCellOfRow = true;
    qsizetype i = 0;
    while (i < html.size()) {
        const qsizetype lt = html.indexOf(QLatin1Char('<'), i);
        const qsizetype textEnd = lt < 0 ? html.size() : lt;
        if (textEnd > i)
            writeText(writer, html, i, textEnd, preDepth > 0);
        if (lt < 0)
            break;

        // Must come before the general "<!" case, which would stop at the first ">" and show the
        // rest of a comment as text. A comment that never closes hides the remainder of the page.
        if (QStringView(html).sliced(lt).startsWith(QLatin1String("<!--"))) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), lt + 4);
            i = end < 0 ? html.size() : end + 3;
            continue;
        }
        qsizetype nameStart = lt + 1;
        const bool closing = nameStart < html.size() && html.at(nameStart) == QLatin1Char('/');
        if (closing)
            ++nameStart;
        qsizetype nameEnd = nameStart;
        while (nameEnd < html.size() && html.at(nameEnd).isLetterOrNumber() &&
               html.at(nameEnd).unicode() < 128)
            ++nameEnd;
        if (nameEnd == nameStart) {
            // "<!DOCTYPE ...>", "<?xml ...?>" are skipped; a lone "<" is text.
            const QChar next = nameStart < html.size() ? html.at(nameStart) : QChar();
            // In "a < b" no name follows the "<", so it is kept as text; only that one character
            // is consumed.
            if (!closing && next != QLatin1Char('!') && next != QLatin1Char('?')) {
                writer.text(u"<", preDepth > 0);
                i = lt + 1;
                continue;
            }
            i = tagEnd(html, lt) + 1;
            continue;
        }
        // One buffer for every tag name, lower-cased as it is copied.
        tag.resize(nameEnd - nameStart);
        for (qsizetype k = nameStart; k < nameEnd; ++k)
            tag[k - nameStart] = html.at(k).toLower();
        const qsizetype end = tagEnd(html, lt);
        // When the tag never ends, end is the size of the text and i goes one past it, which ends
        // the loop.
        i = end + 1;

        // The content is skipped by searching for the closing tag, not by reading tags, so a "<"
        // inside a script cannot be mistaken for markup. Without a closing tag the rest of the
        // page is hidden.
        if (!closing && isHiddenContainer(tag)) {
            const QString closer = QStringLiteral("</") + tag;
            const qsizetype close = html.indexOf(closer, i, Qt::CaseInsensitive);
            i = close < 0 ? html.size() : tagEnd(html, close) + 1;
            continue;
        }
        if (tag == QLatin1String("br")) {
            if (!closing)
                writer.hardText(QLatin1Char('\n'));
        } else if (tag == QLatin1String("td") || tag == QLatin1String("th")) {
            if (!closing) {
                // The tab goes before each cell but the first, so an empty cell still holds its
                // column.
                if (!firstCellOfRow)
                    writer.hardText(QLatin1Char('\t'));
                firstCellOfRow = false;
            }
        } else if (isBlock(tag)) {
            if (tag == QLatin1String("tr"))
                firstCellOfRow = true;
            // Counts depth so that nested pre elements work; a stray </pre> cannot take it below
            // zero and spoil the next one.
            if (tag == QLatin1String("pre"))
                preDepth = std::max(0, preDepth + (closing ? -1 : 1));
            // Opening and closing tags both ask. Paragraphs ask for 2, so an empty line parts
            // them: <p>A</p><p>B</p> gives "A", two breaks and "B".
            writer.requestBreaks(tag == QLatin1String("p") ? 2 : 1);
        }
    }
    return writer.result();
}

QString renderedPageText(const QByteArray& contentType, const QByteArray& body)
{
    const ContentType type = parseContentType(contentType);
    // Tags and entities in plain text are content and stay as they are. A reply with no type at
    // all is treated as HTML.
    if (type.mime == "text/plain")
        return decodeBody(body, type.charset);
    // The page's own meta tag is consulted only when the header names no charset; the header wins
    // if they differ.
    const QByteArray charset = type.charset.isEmpty() ? metaCharset(body) : type.charset;
    return htmlInnerText(decodeBody(body, charset));
}

} // namespace stayvex

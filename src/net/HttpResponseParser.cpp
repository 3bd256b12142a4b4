/*
 * Parses an HTTP answer step by step, whatever way its bytes are split between reads. feed()
 * passes the data to feedHead() until the head is whole; startBody() then picks the framing from
 * the status and headers, and the rest goes to feedChunked() or straight to appendBody(). These
 * helpers report how many bytes they used, so one read may hold the head and the start of the
 * body. Done and Failed are final: later bytes are ignored. Callers must call finish() when the
 * connection closes, since only that completes a body without a stated length.
 */
#include "net/HttpResponseParser.h"

#include <limits>

namespace stayvex {

namespace {

// The limit for one chunk-size or trailer line, checked as its bytes come, so a line that never
// ends cannot grow the buffer without bound.
constexpr qsizetype kMaxLineBytes = 4096;

QByteArrayView trimmedView(QByteArrayView text)
{
    while (!text.isEmpty() && (text.front() == ' ' || text.front() == '\t'))
        text = text.sliced(1);
    while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.chop(1);
    return text;
}

bool equalsNoCase(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A non-negative decimal or hexadecimal number that fits 62 bits; -1 when the
// text is not one.
qint64 number(QByteArrayView text, int base)
{
    if (text.isEmpty())
        return -1;
    qint64 value = 0;
    for (const char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        // Tested before multiplying, so value cannot overflow. Staying below a quarter of the
        // qint64 range also leaves room for callers to add a body size to the result. With base
        // 16, "1a" gives 1, then 1 * 16 + 10 = 26.
        if (digit < 0 || value > (std::numeric_limits<qint64>::max() / 4 - digit) / base)
            return -1;
        value = value * base + digit;
    }
    return value;
}

} // namespace

HttpResponseParser::HttpResponseParser(qint64 maxBodyBytes) : m_maxBody(maxBodyBytes) {}

QByteArray HttpResponseParser::header(QByteArrayView name) const
{
    // A missing header and one with an empty value both give an empty result.
    for (const auto& [key, value] : m_headers) {
        if (equalsNoCase(key, name))
            return value;
    }
    return {};
}

void HttpResponseParser::fail(bool tooLarge)
{
    // The status and headers read so far stay readable; the partial body is dropped so that it
    // cannot be taken for an answer.
    m_state = State::Failed;
    m_tooLarge = tooLarge;
    m_body.clear();
    m_head.clear();
    m_line.clear();
}

void HttpResponseParser::feed(QByteArrayView data)
{
    while (!data.isEmpty() && (m_state == State::Head || m_state == State::Body)) {
        if (m_state == State::Head) {
            data = data.sliced(feedHead(data));
        } else if (m_framing == Framing::Chunked) {
            data = data.sliced(feedChunked(data));
        } else {
            QByteArrayView part = data;
            // With 10 bytes remaining and 15 arriving, 10 are taken. The state becomes Done and
            // the other 5 are left unread.
            if (m_framing == Framing::Length)
                part = data.first(std::min<qint64>(m_remaining, data.size()));
            if (!appendBody(part))
                return;
            data = data.sliced(part.size());
            if (m_framing == Framing::Length) {
                m_remaining -= part.size();
                if (m_remaining == 0)
                    m_state = State::Done;
            }
        }
    }
}

void HttpResponseParser::finish()
{
    if (m_state == State::Body && m_framing == Framing::UntilClose)
        m_state = State::Done;
    else if (m_state == State::Head || m_state == State::Body)
        fail();
}

qsizetype HttpResponseParser::feedHead(QByteArrayView data)
{
    // Only what may still hold the head's end is searched: each byte once.
    const qsizetype before = m_head.size();
    // m_head may hold a head of kMaxHeadBytes and the four bytes that end it. When the head goes
    // on after a call, m_head has at most kMaxHeadBytes, so room is at least 4.
    const qsizetype room = kMaxHeadBytes + 4 - before;
    m_head.append(data.first(std::min<qsizetype>(room, data.size())));
    // The blank line may be split between reads, so the search goes back three bytes: with 100
    // bytes already searched, it starts at 97.
    const qsizetype end = m_head.indexOf("\r\n\r\n", std::max<qsizetype>(0, m_headScanned - 3));
    if (end < 0) {
        m_headScanned = m_head.size();
        if (m_head.size() > kMaxHeadBytes)
            fail();
        return data.size();
    }
    // Counts only bytes of this call's data. With 30 bytes held before and the end found at 28, 2
    // bytes are used. Body bytes copied into m_head are dropped with it and read again from data
    // by feed().
    const qsizetype used = end + 4 - before;
    const QByteArrayView head = QByteArrayView(m_head).first(end);

    // Clears what an interim answer before this one has left.
    m_headers.clear();
    m_status = 0;
    qsizetype lineStart = 0;
    bool first = true;
    while (lineStart <= head.size()) {
        qsizetype lineEnd = head.indexOf('\n', lineStart);
        if (lineEnd < 0)
            lineEnd = head.size();
        const QByteArrayView line = trimmedView(head.sliced(lineStart, lineEnd - lineStart));
        lineStart = lineEnd + 1;
        if (first) {
            first = false;
            // "HTTP/1.1 200 OK"
            if (!line.startsWith("HTTP/1.") || line.size() < 12 || line.at(8) != ' ') {
                fail();
                return data.size();
            }
            m_status = static_cast<int>(number(line.sliced(9, 3), 10));
            // Also catches the -1 that number() gives when the three characters are not all
            // digits.
            if (m_status < 100) {
                fail();
                return data.size();
            }
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        // A line without a colon, or with nothing before it, is skipped and does not fail the
        // answer.
        if (colon <= 0)
            continue;
        m_headers.append({trimmedView(line.first(colon)).toByteArray(),
                          trimmedView(line.sliced(colon + 1)).toByteArray()});
    }
    // The head view points into this buffer and must not be used from here on; the headers were
    // stored as copies.
    m_head.clear();
    m_headScanned = 0;
    if (m_status >= 100 && m_status < 200) {
        // An interim answer ("100 Continue"): the real one follows.
        return used;
    }
    if (!startBody())
        return data.size();
    return used;
}

bool HttpResponseParser::startBody()
{
    m_state = State::Body;
    // These statuses have no body, whatever length their headers state, so waiting for one would
    // hang until the close.
    if (m_status == 204 || m_status == 304) {
        m_state = State::Done;
        return true;
    }
    const QByteArray encoding = header("Content-Encoding");
    if (!encoding.isEmpty() && !equalsNoCase(encoding, "identity")) {
        // The request asks for the body as it stands.
        fail();
        return false;
    }
    const QByteArray transfer = header("Transfer-Encoding");
    // Checked before Content-Length, which is ignored when both are present.
    if (!transfer.isEmpty()) {
        // The last coding in the list decides: "gzip, chunked" gives "chunked". Without a comma
        // lastIndexOf() is -1, and the whole value is taken.
        const QByteArrayView last =
            trimmedView(QByteArrayView(transfer).sliced(transfer.lastIndexOf(',') + 1));
        m_framing = equalsNoCase(last, "chunked") ? Framing::Chunked : Framing::UntilClose;
        m_chunk = Chunk::SizeLine;
        return true;
    }
    qint64 length = -1;
    for (const auto& [key, value] : std::as_const(m_headers)) {
        if (!equalsNoCase(key, "Content-Length"))
            continue;
        const qint64 n = number(trimmedView(value), 10);
        // A repeated Content-Length is accepted only with the same value: 10 and 10 pass, 10 and
        // 12 fail, because the end of the body would be in doubt.
        if (n < 0 || (length >= 0 && n != length)) {
            fail();
            return false;
        }
        length = n;
    }
    if (length < 0) {
        m_framing = Framing::UntilClose;
        return true;
    }
    // Refused before any of the body is stored, and before the reserve() below could ask for that
    // much memory.
    if (length > m_maxBody) {
        fail(true);
        return false;
    }
    m_framing = Framing::Length;
    m_remaining = length;
    m_body.reserve(length);
    // No body byte may follow to make feed() notice the end, so an empty body is complete here.
    if (length == 0)
        m_state = State::Done;
    return true;
}

bool HttpResponseParser::appendBody(QByteArrayView data)
{
    // Checked before appending, so the body never grows above the limit, whichever framing is
    // used.
    if (m_body.size() + data.size() > m_maxBody) {
        fail(true);
        return false;
    }
    m_body.append(data);
    return true;
}

// Adds c to the line being read; true once the line has ended (its CR and LF
// are not kept).
bool HttpResponseParser::takeLine(char c)
{
    // The line feed alone ends a line, so lines with and without a carriage return are both
    // accepted.
    if (c == '\n')
        return true;
    if (c != '\r')
        m_line.append(c);
    return false;
}

qsizetype HttpResponseParser::feedChunked(QByteArrayView data)
{
    // For "5", "hello", "0" and a blank line, the steps are SizeLine with 5, Data for the five
    // bytes, DataEnd for the line break, SizeLine with 0, then Trailers, where the blank line
    // gives Done. m_chunk, m_line and m_remaining keep the place between calls, so the data may
    // break off at any byte.
    qsizetype i = 0;
    while (i < data.size() && m_state == State::Body) {
        switch (m_chunk) {
        case Chunk::Data: {
            const qsizetype n = std::min<qint64>(m_remaining, data.size() - i);
            if (!appendBody(data.sliced(i, n)))
                return data.size();
            i += n;
            m_remaining -= n;
            if (m_remaining == 0)
                m_chunk = Chunk::DataEnd;
            break;
        }
        case Chunk::DataEnd: {
            // Only a line break may follow a chunk's data; anything else means that the stated
            // size was wrong.
            const char c = data.at(i++);
            if (c == '\n')
                m_chunk = Chunk::SizeLine;
            else if (c != '\r') {
                fail();
                return data.size();
            }
            break;
        }
        case Chunk::SizeLine:
        case Chunk::Trailers: {
            const bool ended = takeLine(data.at(i++));
            if (m_line.size() > kMaxLineBytes) {
                fail();
                return data.size();
            }
            if (!ended)
                break;
            if (m_chunk == Chunk::Trailers) {
                // Trailer lines are counted together and thrown away; the sum keeps a long run of
                // short lines within the head's limit.
                m_trailerBytes += m_line.size();
                if (m_line.isEmpty())
                    m_state = State::Done;
                else if (m_trailerBytes > kMaxHeadBytes)
                    fail();
                m_line.clear();
                break;
            }
            QByteArrayView size = m_line;
            // An extension after the size is ignored: "1A;name=x" is a chunk of 26 bytes.
            if (const qsizetype ext = size.indexOf(';'); ext >= 0)
                size = size.first(ext);
            // Must come before m_line is cleared, as size is a view into it. An empty size line
            // gives -1 and fails.
            const qint64 n = number(trimmedView(size), 16);
            m_line.clear();
            if (n < 0) {
                fail();
                return data.size();
            }
            // A chunk that would pass the limit is refused from its stated size, before its data
            // is read.
            if (m_body.size() + n > m_maxBody) {
                fail(true);
                return data.size();
            }
            m_remaining = n;
            m_chunk = n == 0 ? Chunk::Trailers : Chunk::Data;
            break;
        }
        }
    }
    return i;
}

} // namespace stayvex

#include "net/ContentDecoder.h"

#include <QList>

#include <zlib.h>

namespace stayvex {

namespace {

// Output is made in steps of this size, so that a small coded piece that
// decodes to a great deal is stopped at the limit given, not after it.
constexpr qsizetype kStep = 16 * 1024;

// zlib's window bits: a zlib or gzip header, told apart by zlib itself, or
// bare deflate data without any header.
constexpr int kZlibOrGzip = MAX_WBITS + 32;
constexpr int kRawDeflate = -MAX_WBITS;

// "deflate" is meant to be zlib data, but some servers send bare deflate data
// under that name, and browsers take both; the first two bytes tell which.
bool startsLikeZlibOrGzip(QByteArrayView first)
{
    const auto b0 = static_cast<unsigned char>(first.at(0));
    const auto b1 = static_cast<unsigned char>(first.at(1));
    const bool gzip = b0 == 0x1f && b1 == 0x8b;
    const bool zlib = (b0 & 0x0f) == Z_DEFLATED && (b0 >> 4) <= 7 && ((b0 << 8) | b1) % 31 == 0;
    return gzip || zlib;
}

} // namespace

struct ContentDecoder::Inflater
{
    z_stream stream{};
    bool ready = false;

    explicit Inflater(int windowBits) { ready = inflateInit2(&stream, windowBits) == Z_OK; }
    ~Inflater()
    {
        if (ready)
            inflateEnd(&stream);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
};

std::optional<ContentDecoder::Coding> ContentDecoder::codingOf(QByteArrayView contentEncoding)
{
    QList<QByteArray> codings;
    for (const QByteArray& token : contentEncoding.toByteArray().split(',')) {
        const QByteArray name = token.trimmed().toLower();
        if (!name.isEmpty() && name != "identity")
            codings.append(name);
    }
    if (codings.isEmpty())
        return Coding::Identity;
    if (codings.size() > 1)
        return std::nullopt;
    if (codings.first() == "gzip" || codings.first() == "x-gzip")
        return Coding::Gzip;
    if (codings.first() == "deflate")
        return Coding::Deflate;
    return std::nullopt;
}

ContentDecoder::ContentDecoder(Coding coding) : m_coding(coding)
{
    if (coding == Coding::Gzip)
        m_inflater = std::make_unique<Inflater>(kZlibOrGzip);
}

ContentDecoder::~ContentDecoder() = default;

ContentDecoder::Result ContentDecoder::feed(QByteArrayView coded, QByteArray& out, qint64 limit)
{
    if (coded.isEmpty())
        return Result::Ok;
    m_seenAny = true;
    if (m_coding == Coding::Identity)
        return grow(out, coded.data(), coded.size(), limit);
    if (!m_inflater) {
        // A deflate body whose kind its first two bytes have yet to tell.
        m_first.append(coded.data(), coded.size());
        if (m_first.size() < 2)
            return Result::Ok;
        m_inflater = std::make_unique<Inflater>(startsLikeZlibOrGzip(m_first) ? kZlibOrGzip : kRawDeflate);
        return inflate(std::exchange(m_first, QByteArray()), out, limit);
    }
    return inflate(coded, out, limit);
}

bool ContentDecoder::complete() const
{
    return m_coding == Coding::Identity || !m_seenAny || m_ended;
}

ContentDecoder::Result ContentDecoder::inflate(QByteArrayView coded, QByteArray& out, qint64 limit)
{
    if (!m_inflater->ready)
        return malformed(QStringLiteral("The decompressor could not start"));
    // A gzip body of several members is refused like any bytes after the
    // stream's end: the portal sends one, and a second could be another
    // answer's tail.
    if (m_ended)
        return malformed(QStringLiteral("Bytes after the end of the compressed body"));
    z_stream& z = m_inflater->stream;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(coded.data()));
    z.avail_in = static_cast<uInt>(coded.size());
    char step[kStep];
    for (;;) {
        z.next_out = reinterpret_cast<Bytef*>(step);
        z.avail_out = sizeof step;
        const int code = ::inflate(&z, Z_NO_FLUSH);
        if (code != Z_OK && code != Z_STREAM_END && code != Z_BUF_ERROR)
            return malformed(QStringLiteral("The compressed body is damaged (%1)")
                                 .arg(QString::fromLatin1(z.msg ? z.msg : "zlib error")));
        if (const Result grown = grow(out, step, kStep - static_cast<qsizetype>(z.avail_out), limit);
            grown != Result::Ok)
            return grown;
        if (code == Z_STREAM_END) {
            m_ended = true;
            if (z.avail_in > 0)
                return malformed(QStringLiteral("Bytes after the end of the compressed body"));
            return Result::Ok;
        }
        // All taken in, and space left in the step: nothing is held back.
        if (z.avail_in == 0 && z.avail_out > 0)
            return Result::Ok;
        if (code == Z_BUF_ERROR && z.avail_in > 0)
            return malformed(QStringLiteral("The compressed body is damaged"));
    }
}

ContentDecoder::Result ContentDecoder::grow(QByteArray& out, const char* data, qsizetype size, qint64 limit)
{
    if (limit >= 0 && m_decoded + size > limit)
        return Result::TooLarge;
    m_decoded += size;
    out.append(data, size);
    return Result::Ok;
}

ContentDecoder::Result ContentDecoder::malformed(const QString& why)
{
    m_error = why;
    return Result::Malformed;
}

} // namespace stayvex

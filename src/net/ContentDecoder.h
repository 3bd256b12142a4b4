#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <optional>

namespace stayvex {

// Undoes the content coding of an answer's body as its bytes arrive: none,
// gzip or deflate. A coded body is whole only when its compressed stream has
// reached its end with nothing after it. libcurl's own decoding reads a
// stream that stops early as a whole one, which is why a transfer asks for
// the codings itself and hands the bytes as sent to this.
class ContentDecoder
{
public:
    enum class Coding
    {
        Identity,
        Gzip,
        Deflate,
    };
    enum class Result
    {
        Ok,
        Malformed, // not of the coding, or bytes after the stream's end
        TooLarge,  // the decoded body would pass the limit it was given
    };

    // The codings a request asks for, as its Accept-Encoding header says:
    // what a browser asks for over plain HTTP. Brotli is left out: a server
    // that compresses each answer with it at the library's quality spends a
    // second on a long guest list before it sends the first byte.
    static constexpr const char* kAccepted = "gzip, deflate";
    // The coding that an answer's Content-Encoding value names; none for a
    // coding that was not asked for (br, compress) or for several in a row,
    // which no server sends to a request that asked for one at a time.
    static std::optional<Coding> codingOf(QByteArrayView contentEncoding);

    explicit ContentDecoder(Coding coding);
    ~ContentDecoder();
    ContentDecoder(const ContentDecoder&) = delete;
    ContentDecoder& operator=(const ContentDecoder&) = delete;

    // Appends what the next coded bytes decode to to `out`, which may grow by
    // at most `limit` bytes in all the calls together (no limit when negative).
    Result feed(QByteArrayView coded, QByteArray& out, qint64 limit);
    // Whether the body is whole as far as its coding tells: no coded byte at
    // all (an empty body), or a stream that has reached its end.
    bool complete() const;
    // Why feed() answered Malformed, as a person reads it.
    const QString& error() const { return m_error; }

private:
    struct Inflater;

    Result inflate(QByteArrayView coded, QByteArray& out, qint64 limit);
    Result grow(QByteArray& out, const char* data, qsizetype size, qint64 limit);
    Result malformed(const QString& why);

    Coding m_coding;
    std::unique_ptr<Inflater> m_inflater;
    QByteArray m_first; // the first bytes of a deflate body, until its kind is known
    qint64 m_decoded = 0;
    bool m_seenAny = false;
    bool m_ended = false;
    QString m_error;
};

} // namespace stayvex

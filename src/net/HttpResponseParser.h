#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>

namespace stayvex {

// Reads one HTTP/1.1 answer from the bytes of its connection, as they come.
// An answer is complete only when its framing says so: all Content-Length
// bytes, or the last chunk and its trailers of a chunked body, or the close
// of the connection for a body framed by neither. Anything else that ends with
// the connection (a body cut short, a chunked body without its last chunk, a
// head that never ended) is a failure, and so is a head or body above its
// limit. Every byte is looked at once: the work grows with the answer's size.
class HttpResponseParser
{
public:
    enum class State
    {
        Head,   // reading the status line and the headers
        Body,   // reading the body
        Done,   // a complete answer
        Failed, // malformed, cut short or too large
    };

    static constexpr qsizetype kMaxHeadBytes = 64 * 1024;

    explicit HttpResponseParser(qint64 maxBodyBytes);

    void feed(QByteArrayView data);
    // The connection has ended: a body that runs until the close is complete,
    // anything unfinished fails.
    void finish();

    State state() const { return m_state; }
    bool tooLarge() const { return m_tooLarge; }
    int status() const { return m_status; }
    // The first header of that name (compared without regard to case).
    QByteArray header(QByteArrayView name) const;
    const QByteArray& body() const { return m_body; }

private:
    enum class Framing
    {
        Length,
        Chunked,
        UntilClose,
    };
    enum class Chunk
    {
        SizeLine,
        Data,
        DataEnd,
        Trailers,
    };

    qsizetype feedHead(QByteArrayView data);
    bool startBody();
    qsizetype feedChunked(QByteArrayView data);
    bool appendBody(QByteArrayView data);
    bool takeLine(char c);
    void fail(bool tooLarge = false);

    qint64 m_maxBody;
    State m_state = State::Head;
    QByteArray m_head;
    qsizetype m_headScanned = 0;
    int m_status = 0;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    Framing m_framing = Framing::UntilClose;
    qint64 m_remaining = 0; // of the body (Length) or of the chunk (Chunked)
    Chunk m_chunk = Chunk::SizeLine;
    QByteArray m_line; // a chunk-size or trailer line being read
    qsizetype m_trailerBytes = 0;
    QByteArray m_body;
    bool m_tooLarge = false;
};

} // namespace stayvex

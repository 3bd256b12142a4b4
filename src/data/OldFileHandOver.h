#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace stayvex::data {

// A table of an old database file: its columns in their stored order and its
// rows, each value at its column's position.
struct OldTable
{
    QString name;
    QStringList columns;
    QList<QVariantList> rows;
};

// The spelling under which the tables hold the table of that name in any
// case (as Jet compares names); empty when there is none.
QString storedTableName(const QStringList& tables, const QString& name);

// What the old-file reader (the program oldfile-reader) hands back over its
// standard output: frames of a kind byte, a four-byte big-endian length and
// that many bytes.
//   'J' or 'Q'  first: the file is a Jet or an SQLite database (empty)
//   'L'         a table of the file (its name, UTF-8), in the file's order
//   'T'         a table handed back whole (its name, one of the 'L' names),
//               then its columns 'C' (each a name) and its rows 'R'
//   'R'         a row: for each column a value of a type byte, a four-byte
//               length and the bytes: 'N' null (empty), 'I' a 64-bit
//               integer, 'D' a double, 'W' a date and time (milliseconds
//               since 1970 in UTC), all three 8 bytes big-endian; 'S' text
//               (UTF-8), 'B' bytes
//   'E'         the end of a whole hand-over (empty); the reader exits 0
//   'F'         the file was refused (the reason, UTF-8); the reader exits 1
namespace handover {

inline constexpr int kRefusedExit = 1;
// The reader ran out of the memory it may take: a damaged file's sizes.
inline constexpr int kOutOfMemoryExit = 3;

QByteArray fileKind(bool jet);
QByteArray tableName(const QString& name);
QByteArray table(const OldTable& table);
QByteArray end();
QByteArray refusal(const QString& reason);

} // namespace handover

struct OldFileContents
{
    bool jet = false;
    QStringList tables;
    QList<OldTable> read; // the tables handed back whole
    QString refusal;      // the reason of a refused file
};

// Reads a hand-over as it arrives and believes none of it: a frame that is
// cut short, of a kind or in a place that the layout has no room for, a row
// whose values do not fit its columns, or text that is no UTF-8 make it
// malformed. What it keeps is counted at what it costs in memory (each row's
// list, each value, each text and its heap blocks, not only the bytes handed
// over), together with the bytes waiting for the rest of their frame; past
// the allowed size the hand-over is too large.
class HandOverReader
{
public:
    enum class State
    {
        Reading,
        Ended,   // a whole hand-over ('E')
        Refused, // 'F'
        Malformed,
        TooLarge
    };

    explicit HandOverReader(qint64 maxBytes) : m_max(maxBytes) {}

    // Takes the next bytes; false once the hand-over is malformed or too
    // large (later bytes are then ignored).
    bool feed(const QByteArray& bytes);
    State state() const { return m_state; }
    const OldFileContents& contents() const { return m_contents; }
    // What the contents kept so far cost in memory.
    qint64 heldBytes() const { return m_held; }

private:
    bool takeFrame(char kind, QByteArrayView payload);
    bool takeRow(QByteArrayView payload);
    bool hold(qint64 bytes);

    enum class Stage
    {
        Start,
        Listing,
        Columns,
        Rows
    };
    State m_state = State::Reading;
    Stage m_stage = Stage::Start;
    qint64 m_max;
    qint64 m_held = 0;
    QByteArray m_pending;
    OldFileContents m_contents;
};

} // namespace stayvex::data

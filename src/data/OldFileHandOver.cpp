#include "data/OldFileHandOver.h"

#include <QDateTime>
#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

namespace stayvex::data {

namespace {

constexpr qsizetype kHead = 5; // kind byte and length

void appendLength(QByteArray& out, qsizetype length)
{
    char bytes[4];
    qToBigEndian(static_cast<quint32>(length), bytes);
    out.append(bytes, 4);
}

quint32 lengthAt(QByteArrayView data, qsizetype at)
{
    return qFromBigEndian<quint32>(data.data() + at);
}

QByteArray frame(char kind, const QByteArray& payload = {})
{
    QByteArray out;
    out.reserve(kHead + payload.size());
    out.append(kind);
    appendLength(out, payload.size());
    out.append(payload);
    return out;
}

// Example: type 'S' with the text AB gives 7 bytes, in hexadecimal 53, 00 00 00 02, 41 42.
void appendValue(QByteArray& out, char type, const QByteArray& bytes)
{
    out.append(type);
    appendLength(out, bytes.size());
    out.append(bytes);
}

QByteArray eightBytes(quint64 bits)
{
    QByteArray bytes(8, '\0');
    qToBigEndian(bits, bytes.data());
    return bytes;
}

void appendValue(QByteArray& out, const QVariant& value)
{
    if (value.isNull()) {
        appendValue(out, 'N', {});
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        // The cast keeps the two's-complement bits, so -1 travels as eight FF bytes and signedAt
        // turns it back into -1.
        appendValue(out, 'I', eightBytes(static_cast<quint64>(value.toLongLong())));
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        appendValue(out, 'D', eightBytes(std::bit_cast<quint64>(value.toDouble())));
        return;
    case QMetaType::QDateTime:
        appendValue(out, 'W', eightBytes(static_cast<quint64>(value.toDateTime().toMSecsSinceEpoch())));
        return;
    case QMetaType::QByteArray:
        appendValue(out, 'B', value.toByteArray());
        return;
    default:
        appendValue(out, 'S', value.toString().toUtf8());
        return;
    }
}

std::optional<QString> utf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

qint64 signedAt(QByteArrayView bytes, qsizetype at)
{
    return static_cast<qint64>(qFromBigEndian<quint64>(bytes.data() + at));
}

// What a block of n bytes costs on the heap: the allocator's own header and
// its rounding up to 16 bytes, and never less than its smallest block.
constexpr qint64 heapBlock(qint64 n)
{
    return std::max<qint64>(32, (n + 8 + 15) & ~qint64(15));
}

// The header in front of the data of every Qt list, text and byte array.
constexpr qint64 kArrayHeader = 16;

qint64 textCost(const QString& text)
{
    return heapBlock(kArrayHeader + 2 * (text.size() + 1));
}

// A name in a list of names: its slot, twice for the room that list keeps
// to grow into, and its text.
qint64 listedTextCost(const QString& text)
{
    return 2 * qint64(sizeof(QString)) + textCost(text);
}

qint64 bytesCost(qsizetype size)
{
    return heapBlock(kArrayHeader + size + 1);
}

// A row: its slot in its table's list of rows, twice for the room that list
// keeps to grow into, and the list of its values (a value of any type sits
// inside its QVariant; text and bytes add their own blocks).
qint64 rowCost(qsizetype values)
{
    return 2 * qint64(sizeof(QVariantList)) + heapBlock(kArrayHeader + values * qint64(sizeof(QVariant)));
}

// Bytes waiting for the rest of their frame, in a buffer that grows by
// doubling.
qint64 pendingCost(qsizetype size)
{
    return size == 0 ? 0 : 2 * bytesCost(size);
}

} // namespace

namespace handover {

QByteArray fileKind(bool jet)
{
    return frame(jet ? 'J' : 'Q');
}

QByteArray tableName(const QString& name)
{
    return frame('L', name.toUtf8());
}

QByteArray table(const OldTable& table)
{
    QByteArray out = frame('T', table.name.toUtf8());
    for (const QString& column : table.columns)
        out += frame('C', column.toUtf8());
    for (const QVariantList& row : table.rows) {
        QByteArray values;
        // A row shorter than the columns is filled up with nulls and a longer one cut, because
        // takeRow accepts only an exact fit.
        for (qsizetype i = 0; i < table.columns.size(); ++i)
            appendValue(values, row.value(i));
        out += frame('R', values);
    }
    return out;
}

QByteArray end()
{
    return frame('E');
}

QByteArray refusal(const QString& reason)
{
    return frame('F', reason.toUtf8());
}

} // namespace handover

QString storedTableName(const QStringList& tables, const QString& name)
{
    for (const QString& t : tables) {
        if (t.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    }
    return {};
}

bool HandOverReader::feed(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return m_state != State::Malformed && m_state != State::TooLarge;
    if (m_state == State::Ended || m_state == State::Refused)
        m_state = State::Malformed; // bytes after the last frame
    if (m_state != State::Reading)
        return false;
    if (m_held + pendingCost(m_pending.size() + bytes.size()) > m_max) {
        m_state = State::TooLarge;
        m_pending.clear();
        return false;
    }
    m_pending += bytes;
    qsizetype at = 0;
    while (m_state == State::Reading && m_pending.size() - at >= kHead) {
        if (!QByteArrayView("JQLTCREF").contains(m_pending.at(at))) {
            m_state = State::Malformed;
            break;
        }
        const qint64 length = lengthAt(m_pending, at + 1);
        if (m_held + pendingCost(kHead + length) > m_max) {
            m_state = State::TooLarge; // it could never arrive whole
            break;
        }
        if (length > m_pending.size() - at - kHead)
            break;
        if (!takeFrame(m_pending.at(at), QByteArrayView(m_pending).sliced(at + kHead, length))) {
            if (m_state == State::Reading)
                m_state = State::Malformed;
            break;
        }
        at += kHead + length;
    }
    if ((m_state == State::Ended || m_state == State::Refused) && at < m_pending.size())
        m_state = State::Malformed;
    // A buffer emptied gives its memory back; one still holding the start of
    // a frame keeps its block for the rest.
    if (m_state == State::Reading && at < m_pending.size())
        m_pending.remove(0, at);
    else
        m_pending.clear();
    return m_state != State::Malformed && m_state != State::TooLarge;
}

bool HandOverReader::hold(qint64 bytes)
{
    m_held += bytes;
    if (m_held <= m_max)
        return true;
    m_state = State::TooLarge;
    return false;
}

bool HandOverReader::takeFrame(char kind, QByteArrayView payload)
{
    if (kind == 'F') {
        const std::optional<QString> reason = utf8(payload);
        if (!reason)
            return false;
        m_contents.refusal = *reason;
        m_state = State::Refused;
        return hold(textCost(*reason));
    }
    if (m_stage == Stage::Start) {
        if ((kind != 'J' && kind != 'Q') || !payload.isEmpty())
            return false;
        m_contents.jet = kind == 'J';
        m_stage = Stage::Listing;
        return true;
    }
    switch (kind) {
    case 'L': {
        const std::optional<QString> name = utf8(payload);
        if (m_stage != Stage::Listing || !name || m_contents.tables.contains(*name))
            return false;
        m_contents.tables << *name;
        return hold(listedTextCost(*name));
    }
    case 'T': {
        const std::optional<QString> name = utf8(payload);
        if (!name || !m_contents.tables.contains(*name))
            return false;
        for (const OldTable& t : m_contents.read) {
            if (t.name == *name)
                return false;
        }
        m_contents.read.append(OldTable{*name, {}, {}});
        m_stage = Stage::Columns;
        return hold(2 * qint64(sizeof(OldTable)) + textCost(*name));
    }
    case 'C': {
        const std::optional<QString> name = utf8(payload);
        if (m_stage != Stage::Columns || !name)
            return false;
        m_contents.read.last().columns << *name;
        return hold(listedTextCost(*name));
    }
    case 'R':
        if (m_stage != Stage::Columns && m_stage != Stage::Rows)
            return false;
        m_stage = Stage::Rows;
        return takeRow(payload);
    case 'E':
        if (!payload.isEmpty())
            return false;
        m_state = State::Ended;
        return true;
    default:
        return false;
    }
}

bool HandOverReader::takeRow(QByteArrayView payload)
{
    OldTable& table = m_contents.read.last();
    QVariantList row;
    row.reserve(table.columns.size());
    qint64 cost = rowCost(table.columns.size());
    qsizetype at = 0;
    while (at < payload.size()) {
        if (row.size() == table.columns.size() || payload.size() - at < kHead)
            return false;
        const char type = payload.at(at);
        const quint32 length = lengthAt(payload, at + 1);
        at += kHead;
        if (static_cast<quint64>(payload.size() - at) < length)
            return false;
        const QByteArrayView bytes = payload.sliced(at, length);
        at += length;
        const bool eight = length == 8;
        switch (type) {
        case 'N':
            if (length != 0)
                return false;
            row.append(QVariant());
            break;
        case 'I':
            if (!eight)
                return false;
            row.append(signedAt(bytes, 0));
            break;
        case 'D':
            if (!eight)
                return false;
            row.append(std::bit_cast<double>(qFromBigEndian<quint64>(bytes.data())));
            break;
        case 'W': {
            if (!eight)
                return false;
            const QDateTime when = QDateTime::fromMSecsSinceEpoch(signedAt(bytes, 0), Qt::UTC);
            if (!when.isValid())
                return false;
            row.append(when);
            break;
        }
        case 'S': {
            const std::optional<QString> text = utf8(bytes);
            if (!text)
                return false;
            cost += textCost(*text);
            row.append(*text);
            break;
        }
        case 'B':
            cost += bytesCost(bytes.size());
            row.append(bytes.toByteArray());
            break;
        default:
            return false;
        }
    }
    if (row.size() != table.columns.size() || !hold(cost))
        return false;
    table.rows.append(std::move(row));
    return true;
}

} // namespace stayvex::data

/*
 * Loads tables from a Jet database file through mdbtools and turns their values into Qt types. The
 * constructor checks the path, header and file size before the library touches the file, then
 * opens it, reads the catalog and sets the text formats. The handle is stored only after all of
 * that succeeds, so its presence is what marks a reader as open. Reading a table resolves its name
 * against the catalog, binds a text buffer to each column and converts row after row by column
 * type. Without a handle the table list is empty and a table read gives nothing.
 */
#include "oldfile-reader/JetReader.h"

#include "data/OldFileHandOver.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <mdbtools.h>
#include <vector>

namespace stayvex::oldfiles {

using data::storedTableName;

namespace {

// The library formats every value into a text buffer of this size; longer
// memo texts would be cut, so it is generous.
constexpr std::size_t kBindSize = 1 << 20;
// Must agree with the pattern valueOf parses; if only one of them changes, dates come out as null.
constexpr const char* kDateFormat = "%Y-%m-%d %H:%M:%S";

// A column type without a case becomes Other, which valueOf passes on as text.
JetType typeOf(int columnType)
{
    switch (columnType) {
    case MDB_BOOL:
        return JetType::Boolean;
    case MDB_BYTE:
        return JetType::Byte;
    case MDB_INT:
        return JetType::Integer;
    case MDB_LONGINT:
        return JetType::LongInteger;
    case MDB_MONEY:
        return JetType::Currency;
    case MDB_FLOAT:
        return JetType::Single;
    case MDB_DOUBLE:
        return JetType::Double;
    case MDB_DATETIME:
        return JetType::DateTime;
    case MDB_BINARY:
        return JetType::Binary;
    case MDB_TEXT:
        return JetType::Text;
    case MDB_OLE:
        return JetType::Ole;
    case MDB_MEMO:
        return JetType::Memo;
    case MDB_REPID:
        return JetType::ReplicationId;
    case MDB_NUMERIC:
        return JetType::Numeric;
    default:
        return JetType::Other;
    }
}

// One value from the text the library bound for it.
QVariant valueOf(JetType type, const char* bound, int length)
{
    // The explicit length keeps zero bytes inside binary data, and the copy lets the next row
    // reuse the buffer.
    const QByteArray raw(bound, length);
    switch (type) {
    case JetType::Boolean:
        // The constructor asks the library for numeric booleans, so true arrives as "1"; the
        // result is an integer, not a bool.
        return raw.trimmed() == "1" ? 1 : 0;
    case JetType::Byte:
    case JetType::Integer:
    case JetType::LongInteger:
        // Text that is not a whole number gives 0 here, not null.
        return raw.trimmed().toLongLong();
    case JetType::Currency:
    case JetType::Single:
    case JetType::Double:
    case JetType::Numeric:
        // Currency and Numeric become doubles too, so a decimal such as 0.1 is held as the nearest
        // binary value.
        return raw.trimmed().toDouble();
    case JetType::DateTime: {
        QDateTime at = QDateTime::fromString(QString::fromLatin1(raw), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // Relabels the time without converting it: 14:30 in the file stays 14:30, now marked as
        // UTC.
        at.setTimeSpec(Qt::UTC);
        return at.isValid() ? QVariant(at) : QVariant();
    }
    case JetType::Binary:
    case JetType::Ole:
        return raw;
    case JetType::Text:
    case JetType::Memo:
    case JetType::ReplicationId:
    case JetType::Other:
        break;
    }
    return QString::fromUtf8(raw);
}

// Deleter for the table definition in readTable, so that each return path there releases it.
void freeTable(MdbTableDef* table)
{
    if (table)
        mdb_free_tabledef(table);
}

} // namespace

struct JetReader::Handle
{
    MdbHandle* mdb = nullptr;
    ~Handle()
    {
        if (mdb)
            mdb_close(mdb);
    }
};

JetReader::JetReader(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        m_error = QStringLiteral("%1 does not exist").arg(path);
        return;
    }
    if (!looksLikeJet(path)) {
        m_error = QStringLiteral("%1 is not a Jet database").arg(path);
        return;
    }
    // The library walks pages by number and trusts the file to hold them: a
    // file cut short (an interrupted copy) sends it allocating without end.
    const qint64 size = QFileInfo(path).size();
    const qint64 page = pageSize(path);
    // With 4096-byte pages, 10000 bytes leave a remainder of 1808 and are rejected; 4096 bytes
    // divide evenly but are a single page, so 8192 is the smallest size accepted.
    if (size % page != 0 || size < 2 * page) {
        m_error = QStringLiteral("%1 is damaged: its %2 bytes are not a whole number of %3-byte pages")
                      .arg(path)
                      .arg(size)
                      .arg(page);
        return;
    }
    // Text comes out as UTF-8; Jet 3 files, which store text in the code page
    // of the PC that wrote them, were written on Windows-1252 PCs.
    ::setenv("MDBICONV", "UTF-8", 1);
    ::setenv("MDB_JET3_CHARSET", "CP1252", 1);
    // Kept local until setup is complete: an early return destroys it, which closes the database
    // and leaves the reader not open.
    auto handle = std::make_unique<Handle>();
    handle->mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!handle->mdb || !mdb_read_catalog(handle->mdb, MDB_ANY)) {
        m_error = QStringLiteral("%1 cannot be read as a Jet database").arg(path);
        return;
    }
    // Both date formats are set alike, so a column shown as a short date still carries its time
    // and parses in valueOf.
    mdb_set_date_fmt(handle->mdb, kDateFormat);
    mdb_set_shortdate_fmt(handle->mdb, kDateFormat);
    mdb_set_boolean_fmt_numbers(handle->mdb);
    // Must not exceed the size of the buffers readTable allocates, since the library writes up to
    // this much into each.
    mdb_set_bind_size(handle->mdb, kBindSize);
    m_handle = std::move(handle);
}

// Defaulted here, where Handle is a complete type, so that destroying m_handle can close the
// database.
JetReader::~JetReader() = default;

bool JetReader::isOpen() const
{
    return m_handle != nullptr;
}

bool JetReader::looksLikeJet(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(20);
    // The length 4 is needed because the prefix begins with a zero byte: taken as a C string it
    // would be empty and match every file.
    return head.size() == 20 && head.startsWith(QByteArray("\x00\x01\x00\x00", 4)) &&
           (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB");
}

qint64 JetReader::pageSize(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // 0x15 is 21 bytes, just enough to include the version byte at offset 0x14.
    const QByteArray head = f.read(0x15);
    // The header's version byte: 0 for Jet 3, whose pages are 2 KiB; Jet 4
    // and every later version have 4 KiB pages.
    if (head.size() < 0x15)
        return 0;
    return head.at(0x14) == 0 ? 2048 : 4096;
}

QStringList JetReader::tables() const
{
    QStringList names;
    if (!m_handle)
        return names;
    GPtrArray* catalog = m_handle->mdb->catalog;
    for (guint i = 0; catalog && i < catalog->len; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(catalog->pdata[i]);
        if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry))
            names << QString::fromUtf8(entry->object_name);
    }
    return names;
}

std::optional<JetTable> JetReader::readTable(const QString& name)
{
    if (!m_handle)
        return std::nullopt;
    // Only names from tables() are offered to the lookup, so system tables are not found.
    const QString stored = storedTableName(tables(), name);
    if (stored.isEmpty()) {
        m_error = QStringLiteral("no table %1").arg(name);
        return std::nullopt;
    }
    MdbHandle* mdb = m_handle->mdb;
    QByteArray tableName = stored.toUtf8();
    std::unique_ptr<MdbTableDef, void (*)(MdbTableDef*)> table(
        mdb_read_table_by_name(mdb, tableName.data(), MDB_TABLE), freeTable);
    if (!table || !mdb_read_columns(table.get())) {
        m_error = QStringLiteral("table %1 cannot be read").arg(name);
        return std::nullopt;
    }
    mdb_rewind_table(table.get());

    JetTable out;
    out.name = stored;
    const int count = static_cast<int>(table->num_cols);
    // Left unfilled: the library writes each value with its length, and only
    // that much is read, so a fresh reader does not touch a megabyte a column.
    std::vector<std::unique_ptr<char[]>> bound(count);
    // Sized in full before binding, because the library keeps the address of each element and a
    // later reallocation would leave it dangling.
    std::vector<int> lengths(count, 0);
    std::vector<MdbColumn*> columns(count);
    for (int i = 0; i < count; ++i) {
        columns[i] = static_cast<MdbColumn*>(table->columns->pdata[i]);
        out.columns.append({QString::fromUtf8(columns[i]->name), typeOf(columns[i]->col_type)});
        bound[i].reset(new char[kBindSize]);
        // The library counts columns from 1, so index 0 binds as column 1.
        mdb_bind_column(table.get(), i + 1, bound[i].get(), &lengths[i]);
    }
    while (mdb_fetch_row(table.get())) {
        QVariantList row;
        row.reserve(count);
        for (int i = 0; i < count; ++i) {
            const JetType type = out.columns[i].type;
            // A missing value and an empty text both have length 0 and both become null; a Boolean
            // is exempt and always reads as 0 or 1.
            if (lengths[i] == 0 && type != JetType::Boolean) {
                row.append(QVariant());
            } else if (type == JetType::Ole) {
                std::size_t size = 0;
                // The bound buffer does not hold the whole object, so it is fetched separately
                // while its row is still current. The library allocates the result; it is copied
                // into the row and then freed here.
                void* data = mdb_ole_read_full(mdb, columns[i], &size);
                row.append(QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(size)));
                std::free(data);
            } else {
                row.append(valueOf(type, bound[i].get(), lengths[i]));
            }
        }
        out.rows.append(row);
    }
    return out;
}

QString jetTypeName(JetType type)
{
    // There is no default case, so a compiler can warn when a new JetType lacks a name.
    switch (type) {
    case JetType::Boolean:
        return QStringLiteral("Boolean");
    case JetType::Byte:
        return QStringLiteral("Byte");
    case JetType::Integer:
        return QStringLiteral("Integer");
    case JetType::LongInteger:
        return QStringLiteral("Long Integer");
    case JetType::Currency:
        return QStringLiteral("Currency");
    case JetType::Single:
        return QStringLiteral("Single");
    case JetType::Double:
        return QStringLiteral("Double");
    case JetType::DateTime:
        return QStringLiteral("DateTime");
    case JetType::Binary:
        return QStringLiteral("Binary");
    case JetType::Text:
        return QStringLiteral("Text");
    case JetType::Ole:
        return QStringLiteral("OLE");
    case JetType::Memo:
        return QStringLiteral("Memo");
    case JetType::ReplicationId:
        return QStringLiteral("Replication ID");
    case JetType::Numeric:
        return QStringLiteral("Numeric");
    case JetType::Other:
        break;
    }
    return QStringLiteral("Other");
}

} // namespace stayvex::oldfiles

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

namespace stayvex::oldfiles {

// Reads the database files of existing installations, which are in the Jet
// (Access) format. Read only: nothing is ever written to such a file.

enum class JetType
{
    Boolean,
    Byte,
    Integer,
    LongInteger,
    Currency,
    Single,
    Double,
    DateTime,
    Binary,
    Text,
    Ole,
    Memo,
    ReplicationId,
    Numeric,
    Other
};

struct JetColumn
{
    QString name;
    JetType type = JetType::Other;
};

// A table's columns in their stored order and its rows, each value at its
// column's position: Text and Memo as QString (decoded to Unicode; Jet 3 text
// is read as Windows-1252), Boolean as the int 1 or 0, the whole-number types
// as qint64, Currency, Single, Double and Numeric as double, DateTime as a
// QDateTime in UTC holding the stored wall-clock value, Binary and Ole as
// QByteArray, ReplicationId as its text. A value that is not set is a null
// QVariant.
struct JetTable
{
    QString name;
    QList<JetColumn> columns;
    QList<QVariantList> rows;
};

class JetReader
{
public:
    // Opens the file; isOpen() is false, with a reason in error(), when it
    // is missing, not a Jet database, or not a whole number of its pages.
    explicit JetReader(const QString& path);
    ~JetReader();
    JetReader(const JetReader&) = delete;
    JetReader& operator=(const JetReader&) = delete;

    bool isOpen() const;
    QString error() const { return m_error; }

    // The user tables, in the file's catalogue order.
    QStringList tables() const;
    // The whole table; nullopt, with a reason in error(), when there is no
    // such table (names compare without regard to case, as Jet does).
    std::optional<JetTable> readTable(const QString& name);

    // True when the file starts with the header of a Jet 3 or Jet 4 (or
    // later Access) database.
    static bool looksLikeJet(const QString& path);
    // The size of the file's pages as its header gives it; 0 without one.
    static qint64 pageSize(const QString& path);

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
    QString m_error;
};

QString jetTypeName(JetType type);

} // namespace stayvex::oldfiles

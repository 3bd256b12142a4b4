/*
 * Picks the reader for an old database file by the header the file starts with, and turns what it
 * reads into hand-over pieces for the caller's write function. The pieces go out in order: the
 * kind of file, the table names, the wanted tables, the end piece. A refusal can also follow
 * pieces already written, so only the end piece with exit code 0 marks a whole hand-over.
 */
#include "oldfile-reader/ServeOldFile.h"

#include "data/OldFileHandOver.h"
#include "oldfile-reader/JetReader.h"
#include "oldfile-reader/SqliteReader.h"

#include <QFileInfo>

namespace stayvex::oldfiles {

namespace {

namespace handover = data::handover;

int refuse(const std::function<void(const QByteArray&)>& write, const QString& reason)
{
    write(handover::refusal(reason));
    return handover::kRefusedExit;
}

// The hand-over of either reader: both read a table whole by its name.
template <typename Reader, typename Convert>
int serve(Reader& reader, bool jet, const QStringList& wanted, Convert convert,
          const std::function<void(const QByteArray&)>& write)
{
    if (!reader.isOpen())
        return refuse(write, reader.error());
    const QStringList tables = reader.tables();
    write(handover::fileKind(jet));
    for (const QString& name : tables)
        write(handover::tableName(name));
    QStringList served;
    for (const QString& name : wanted) {
        // Duplicates are judged by the stored name, so a table wanted twice is written once. A
        // wanted table that the file lacks is skipped and does not refuse the file.
        const QString stored = data::storedTableName(tables, name);
        if (stored.isEmpty() || served.contains(stored))
            continue;
        served << stored;
        auto table = reader.readTable(stored);
        if (!table)
            return refuse(write, QStringLiteral("%1: %2").arg(name, reader.error()));
        write(handover::table(convert(std::move(*table))));
    }
    write(handover::end());
    return 0;
}

data::OldTable fromJet(JetTable&& t)
{
    // The rows are moved, not copied. Of a column only its name goes over, its type is dropped.
    data::OldTable out{t.name, {}, std::move(t.rows)};
    for (const JetColumn& c : t.columns)
        out.columns << c.name;
    return out;
}

} // namespace

int serveOldFile(const QString& path, const QStringList& wanted,
                 const std::function<void(const QByteArray&)>& write)
{
    if (!QFileInfo(path).isFile())
        return refuse(write, QStringLiteral("%1 does not exist").arg(path));
    if (JetReader::looksLikeJet(path)) {
        JetReader reader(path);
        return serve(reader, true, wanted, fromJet, write);
    }
    if (SqliteReader::looksLikeSqlite(path)) {
        SqliteReader reader(path);
        return serve(
            reader, false, wanted, [](data::OldTable&& t) { return std::move(t); }, write);
    }
    return refuse(write, QStringLiteral("%1 is neither a Jet nor an SQLite database").arg(path));
}

} // namespace stayvex::oldfiles

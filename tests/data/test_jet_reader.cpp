// Reading the database files of older installations: a real Jet 4 file from
// outside the project, files that are not databases, an SQLite file in the
// Jet file's place, and how read values are stored.

#include "core/GuestFields.h"
#include "data/JetReader.h"
#include "data/OldDatabase.h"
#include "data/Schema.h"

#include <QDateTime>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace stayvex;
using namespace stayvex::data;

// Two layers are tested. JetReader decodes the Jet format, and OldDatabase offers the same columns
// and rows whether the file is Jet or SQLite. A slot whose name ends in _data supplies the rows
// with which Qt Test runs the slot of the same name.
class TestJetReader : public QObject
{
    Q_OBJECT

private slots:
    void readsAJet4FileWrittenElsewhere();
    void refusesWhatIsNoJetFile_data();
    void refusesWhatIsNoJetFile();
    void readsAnSqliteFileInItsPlace();
    void storesValuesAsTheProgramDoes_data();
    void storesValuesAsTheProgramDoes();
};

void TestJetReader::readsAJet4FileWrittenElsewhere()
{
    // The build defines the macro, and it must expand to a quoted string, since QStringLiteral
    // accepts only a literal.
    const QString sample = QStringLiteral(JET_SAMPLE_PATH);
    if (!QFile::exists(sample))
        QSKIP("the sample Jet file is absent; scripts/setup.sh takes it out of mrtg-contrib");
    QFile raw(sample);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    // Reading 0x15 bytes makes offset 0x14 the last one read. Checking it before the reader runs
    // separates a wrong sample from a fault in the decoding.
    QCOMPARE(raw.read(0x15).at(0x14), '\x01'); // the header's mark of a Jet 4 file
    raw.close();

    QVERIFY(JetReader::looksLikeJet(sample));
    JetReader reader(sample);
    QVERIFY2(reader.isOpen(), qPrintable(reader.error()));
    QCOMPARE(reader.tables(), QStringList{"Monitor_Authenticate"});

    const std::optional<JetTable> table = reader.readTable("monitor_authenticate"); // any case
    QVERIFY(table);
    QCOMPARE(table->name, QString("Monitor_Authenticate"));
    const QList<QPair<QString, JetType>> expected = {
        {"ID", JetType::LongInteger},     {"LineNumber", JetType::Numeric},
        {"LinePassword", JetType::Text},  {"LineSpeed", JetType::Numeric},
        {"EMail_Address", JetType::Text}, {"Graph_Day", JetType::Boolean},
        {"Graph_Week", JetType::Boolean}, {"Graph_Month", JetType::Boolean},
        {"Graph_Year", JetType::Boolean}, {"Graph_EMail", JetType::Boolean},
        {"LastVisit", JetType::DateTime}, {"Comment", JetType::Text}};
    QCOMPARE(table->columns.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(table->columns[i].name, expected[i].first);
        // Comparing the names instead of the enum values makes a failure print which types differ.
        QCOMPARE(jetTypeName(table->columns[i].type), jetTypeName(expected[i].second));
    }

    QCOMPARE(table->rows.size(), 1);
    const QVariantList& row = table->rows.first();
    // The fixed indexes below reach up to row[11], so the row must be known to have all twelve
    // values first.
    QCOMPARE(row.size(), expected.size());
    QCOMPARE(row[0].toLongLong(), 1);
    QCOMPARE(row[1].toDouble(), 1234567890.0);
    // The value consists of digits only, but its column is Text, so it is expected as a string.
    QCOMPARE(row[2], QVariant(QString("12345678")));
    QCOMPARE(row[3].toDouble(), 33600.0);
    QCOMPARE(row[4], QVariant(QString("nobody@sunnyline.co.za")));
    // Booleans as the program stores its flags: 1 and 0.
    QCOMPARE((QVariantList{row[5], row[6], row[7], row[8], row[9]}), (QVariantList{1, 1, 1, 1, 0}));
    // A Jet date carries no time zone. The reader labels it UTC, which keeps this comparison the
    // same on machines in any zone.
    QCOMPARE(row[10].toDateTime(), QDateTime(QDate(2000, 6, 17), QTime(20, 36, 24), Qt::UTC));
    QCOMPARE(row[11],
             QVariant(QString("Example Circuit Added For Monitor Example To Potential New Clients")));

    // A missing table is reported by an empty optional, and the error repeats the name as the
    // caller wrote it.
    QVERIFY(!reader.readTable("info"));
    QCOMPARE(reader.error(), QString("no table info"));

    // The same file through the reader of old installations' files.
    OldDatabase old(sample);
    QVERIFY(old.isOpen() && old.isJet());
    const std::optional<OldTable> oldTable = old.readTable("Monitor_Authenticate");
    QVERIFY(oldTable);
    QCOMPARE(oldTable->columns.first(), QString("ID"));
    // OldDatabase must hand on the values as JetReader decoded them; fitting them to a column is
    // left to storedValue.
    QCOMPARE(oldTable->rows, table->rows);
}

void TestJetReader::refusesWhatIsNoJetFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("create");
    // This row and the next have the same content; the flag decides whether the file exists at
    // all.
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("text") << QByteArray("this is no database\n") << true;
    // The length is given because the text starts with a zero byte, at which a plain C string
    // would end. Offset 20 holds 1, the Jet 4 mark checked in the sample above, so the header
    // looks right and the reader has to fail on what should follow it.
    QTest::newRow("a Jet header and nothing else")
        << QByteArray("\x00\x01\x00\x00Standard Jet DB\x00\x01\x00\x00\x00", 24) << true;
}

void TestJetReader::refusesWhatIsNoJetFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, create);
    QTemporaryDir dir;
    const QString path = dir.filePath("mod.dll");
    if (create) {
        // The file object lives only in this block. Its destructor writes out the buffer and
        // closes the file before the readers open it.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    JetReader reader(path);
    QVERIFY(!reader.isOpen());
    QVERIFY(!reader.error().isEmpty());
    // Calls on a reader that did not open must give empty results, not fail.
    QVERIFY(reader.tables().isEmpty());
    QVERIFY(!reader.readTable("info"));
    OldDatabase old(path);
    // SQLite itself takes an empty file for an empty database, so OldDatabase must refuse that
    // case on its own.
    QVERIFY(!old.isOpen());
    QVERIFY(!old.readTable("info"));
}

void TestJetReader::readsAnSqliteFileInItsPlace()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("mod.dll");
    {
        // The connection and the query are confined to this block, because removeDatabase must not
        // run while an object still uses the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("CREATE TABLE Info (id INTEGER PRIMARY KEY, name TEXT, flag INTEGER)"));
        QVERIFY(q.exec("INSERT INTO Info (name, flag) VALUES ('RAM', 1), ('SITA', NULL)"));
        QVERIFY(q.exec("CREATE TABLE other (x)"));
        db.close();
    }
    QSqlDatabase::removeDatabase("fixture");

    OldDatabase old(path);
    QVERIFY2(old.isOpen(), qPrintable(old.error()));
    QVERIFY(!old.isJet());
    QCOMPARE(old.tables(), (QStringList{"Info", "other"}));
    // The table was created as Info, so the lookup ignores case here too.
    const std::optional<OldTable> t = old.readTable("info");
    QVERIFY(t);
    QCOMPARE(t->columns, (QStringList{"id", "name", "flag"}));
    QCOMPARE(t->rows.size(), 2);
    // The id was not inserted: SQLite numbers an INTEGER PRIMARY KEY itself, starting at 1.
    QCOMPARE(t->rows[0], (QVariantList{1, "RAM", 1}));
    QCOMPARE(t->rows[1].value(1), QVariant("SITA"));
    // NULL must stay a null value, or an unset flag could not be told from 0.
    QVERIFY(t->rows[1].value(2).isNull());
    QVERIFY(!old.readTable("missing"));
}

void TestJetReader::storesValuesAsTheProgramDoes_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("stored");

    const QDateTime checkIn(QDate(2026, 3, 9), QTime(14, 5, 30), Qt::UTC);
    // 30 December 1899 is day zero of Jet dates, so a value holding only a time of day carries
    // that date.
    const QDateTime timeOfDay(QDate(1899, 12, 30), QTime(9, 15, 0), Qt::UTC);
    const QDateTime midnight(QDate(2026, 3, 9), QTime(0, 0), Qt::UTC);
    QTest::newRow("date column, date with a time")
        << QVariant(checkIn) << "Check_In_Date" << QVariant("2026-03-09");
    QTest::newRow("date column, date alone")
        << QVariant(midnight) << "Check_In_Date" << QVariant("2026-03-09");
    QTest::newRow("text column, time of day")
        << QVariant(timeOfDay) << "Check_In_Time" << QVariant(longTimeText(QTime(9, 15)));
    // The same value as in the first row, which kept only the day. The column decides the form:
    // Remarks keeps date and time.
    QTest::newRow("text column, date and time")
        << QVariant(checkIn) << "Remarks" << QVariant("2026-03-09 14:05:30");
    QTest::newRow("text") << QVariant("RAM") << "name" << QVariant("RAM");
    QTest::newRow("flag") << QVariant(1) << "Photo_Flag" << QVariant(1);
    QTest::newRow("not set") << QVariant() << "Check_In_Date" << QVariant();
}

void TestJetReader::storesValuesAsTheProgramDoes()
{
    QFETCH(QVariant, value);
    QFETCH(QString, column);
    QFETCH(QVariant, stored);
    const TableDef& info = *databaseFile(DatabaseId::Winsyst).table("info");
    const ColumnDef* def = nullptr;
    // A column that does not match leaves def as it was, so it ends as the match, or as null when
    // the data row names an unknown column. The check after the loop stops the test before a null
    // is dereferenced.
    for (const ColumnDef& c : info.columns)
        def = c.name == column ? &c : def;
    QVERIFY(def);
    QCOMPARE(storedValue(value, *def), stored);
}

QTEST_GUILESS_MAIN(TestJetReader)
#include "test_jet_reader.moc"

// Reading old database files through the old-file reader: the sample Jet file,
// an SQLite file in its place, files it refuses, damaged files and readers
// that crash, run on, hand back too much or nothing valid, or leave a child
// behind; the checks on the hand-over; how read values are stored and how
// old date texts are read.

#include "core/GuestFields.h"
#include "data/OldDatabase.h"
#include "data/OldFileHandOver.h"
#include "data/Schema.h"
#include "data/StoredOldValue.h"
#include "support/DamagedSample.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <array>

using namespace stayvex;
using namespace stayvex::data;

// Starts a reader program as a separate process through OldDatabase and checks what comes back,
// then checks the byte stream between the two and the conversion of values on their own. The
// reader program is a static setting shared by all tests: init() points it at the real reader, and
// single tests replace it with a shell script from fakeReader(). Those scripts print frames by
// hand, while frame() builds the same layout for HandOverReader, so a change to the frame format
// touches both. Functions ending in _data fill the rows for the test of the same name.
Q_DECLARE_METATYPE(stayvex::data::OldFileFailure)
Q_DECLARE_METATYPE(stayvex::data::DateOrder)

namespace {

// A stand-in for the reader: a shell script with this body.
QString fakeReader(const QTemporaryDir& dir, const QByteArray& body)
{
    // The name is fixed, so a second script made in the same folder replaces the first.
    const QString path = dir.filePath("fake-reader");
    QFile f(path);
    // A file that cannot be written gives an empty path; the test is not failed here.
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // The script is started as a program in its own right, so it needs the interpreter line. The
    // body may span several lines.
    f.write("#!/bin/sh\n" + body + "\n");
    // Closing writes out the buffered text, and a system may refuse to run a file that is still
    // open for writing.
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// One frame of the hand-over: a kind byte, the payload's length in four bytes, then the payload.
// frame('S', "abc") is S 0 0 0 3 a b c, eight bytes. Frames nest: the payload of an R frame is
// itself a run of value frames.
QByteArray frame(char kind, const QByteArray& payload = {})
{
    QByteArray out(1, kind);
    const quint32 n = static_cast<quint32>(payload.size());
    // The highest byte goes first, and char() keeps the low eight bits of each shift: a length of
    // 300 (0x012C) is written as 0, 0, 1, 0x2C.
    out += char(n >> 24);
    out += char(n >> 16);
    out += char(n >> 8);
    out += char(n);
    return out + payload;
}

// A process that has ended: no longer there, or a zombie waiting for its
// parent.
bool processEnded(const QString& pid)
{
    // This relies on the Linux /proc file system; where it is not mounted, every id counts as
    // ended.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The program name stands in brackets and may itself hold spaces or brackets, so the search
    // runs from the end. In "812 (sleep) Z 1" the last bracket is at 10 and the state letter at
    // 12.
    const qsizetype afterName = line.lastIndexOf(')');
    // A line without a bracket, such as an empty one from a process that went away after the open,
    // also counts as ended.
    return afterName < 0 || line.mid(afterName + 2, 1) == "Z";
}

// The ids that a stand-in reader wrote into the file, one a line.
QStringList notedPids(const QString& path)
{
    QFile f(path);
    // No file yet means no ids, so a caller can poll this while the script is still starting.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The text ends in a line break; without SkipEmptyParts, "41\n42\n" would give three entries
    // instead of two.
    return QString::fromLatin1(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

} // namespace

class TestOldDatabase : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, which undoes the script that
    // an earlier row may have set.
    void init() { OldDatabase::setReaderProgram(QStringLiteral(OLDFILE_READER_PATH)); }
    void readsTheSampleThroughTheReader();
    void readsAnSqliteFileInItsPlace();
    void readsWhatTheLibraryReadsAndTalksAbout();
    void failedReads_data();
    void failedReads();
    void readsWithoutBlocking();
    void readerGroupEndsWithTheRead_data();
    void readerGroupEndsWithTheRead();
    void handOverIsChecked_data();
    void handOverIsChecked();
    void storesValuesAsTheProgramDoes_data();
    void storesValuesAsTheProgramDoes();
    void readsOldDateTexts_data();
    void readsOldDateTexts();
    void regionalDateOrder_data();
    void regionalDateOrder();
};

void TestOldDatabase::readsTheSampleThroughTheReader()
{
    if (!test::sampleExists())
        QSKIP("the sample Jet file is absent; scripts/setup.sh takes it out of mrtg-contrib");
    // The name is asked for in lower case, yet tables() below gives it in the file's own spelling.
    OldDatabase old(JET_SAMPLE_PATH, {"monitor_authenticate"}); // any case
    QVERIFY2(old.read(), qPrintable(old.error()));
    QVERIFY(old.isJet());
    QCOMPARE(old.tables(), QStringList{"Monitor_Authenticate"});
    const std::optional<OldTable> t = old.readTable("Monitor_Authenticate");
    QVERIFY(t);
    QCOMPARE(t->columns,
             (QStringList{"ID", "LineNumber", "LinePassword", "LineSpeed", "EMail_Address", "Graph_Day",
                          "Graph_Week", "Graph_Month", "Graph_Year", "Graph_EMail", "LastVisit", "Comment"}));
    QCOMPARE(t->rows.size(), 1);
    const QVariantList& row = t->rows.first();
    // toLongLong() would also make 1 of a double or a numeric text, so the type is checked by
    // itself.
    QCOMPARE(row[0].typeId(), QMetaType::LongLong);
    QCOMPARE(row[0].toLongLong(), 1);
    QCOMPARE(row[1].typeId(), QMetaType::Double);
    QCOMPARE(row[1].toDouble(), 1234567890.0);
    QCOMPARE(row[2], QVariant(QString("12345678")));
    // The expected values are plain ints; QVariant compares numbers by value, so the width of the
    // integer read does not matter here.
    QCOMPARE((QVariantList{row[5], row[6], row[7], row[8], row[9]}), (QVariantList{1, 1, 1, 1, 0}));
    // QDateTime compares moments, not clock faces: the same figures in local time would differ
    // from this wherever the local zone is not UTC.
    QCOMPARE(row[10], QVariant(QDateTime(QDate(2000, 6, 17), QTime(20, 36, 24), Qt::UTC)));
    QCOMPARE(row[11],
             QVariant(QString("Example Circuit Added For Monitor Example To Potential New Clients")));
    // Asking for a table that the file lacks is no failed read: read() has succeeded, and just
    // this call gives nothing and sets the error text.
    QVERIFY(!old.readTable("info"));
    QCOMPARE(old.error(), QString("no table info"));
}

void TestOldDatabase::readsAnSqliteFileInItsPlace()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("mod.dll");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("CREATE TABLE Info (id INTEGER PRIMARY KEY, name TEXT, flag INTEGER, pic BLOB)"));
        QVERIFY(
            q.exec("INSERT INTO Info (name, flag, pic) VALUES ('RAM', 1, x'00ff'), ('SITA', NULL, NULL)"));
        QVERIFY(q.exec("CREATE TABLE other (x)"));
        db.close();
    }
    // A connection may be removed only when no QSqlDatabase or QSqlQuery still uses it, so both
    // live in the block above.
    QSqlDatabase::removeDatabase("fixture");

    OldDatabase old(path, {"info"});
    QVERIFY2(old.read(), qPrintable(old.error()));
    QVERIFY(!old.isJet());
    // The listing names every table here, asked for or not; the rows are handed over just for
    // those asked for, as the last check shows.
    QCOMPARE(old.tables(), (QStringList{"Info", "other"}));
    const std::optional<OldTable> t = old.readTable("info");
    QVERIFY(t);
    QCOMPARE(t->columns, (QStringList{"id", "name", "flag", "pic"}));
    QCOMPARE(t->rows.size(), 2);
    // The length is given because the bytes start with a zero, at which a plain literal would end.
    QCOMPARE(t->rows[0], (QVariantList{1, "RAM", 1, QByteArray("\x00\xff", 2)}));
    QCOMPARE(t->rows[1].value(1), QVariant("SITA"));
    QVERIFY(t->rows[1].value(2).isNull());
    QVERIFY(!old.readTable("missing"));
    QVERIFY(!old.readTable("other")); // present, but not asked for
}

void TestOldDatabase::readsWhatTheLibraryReadsAndTalksAbout()
{
    // The library's prints on the standard output stay out of the hand-over.
    if (!test::sampleExists())
        QSKIP("the sample Jet file is absent; scripts/setup.sh takes it out of mrtg-contrib");
    QTemporaryDir dir;
    QVERIFY(test::writeDamagedSample(test::Damage::CatalogRowByte, dir.filePath("mod.dll")));
    OldDatabase old(dir.filePath("mod.dll"), {"Monitor_Authenticate"});
    // Printed text that got among the frames would be taken for a frame and end the read as
    // Malformed, as the "garbage" row of failedReads shows.
    QVERIFY2(old.read(), qPrintable(old.error()));
    const std::optional<OldTable> t = old.readTable("Monitor_Authenticate");
    QVERIFY(t);
    QCOMPARE(t->rows.size(), 1);
}

// The reader column has three forms: empty keeps the real reader set by init(), "-" names a
// program that does not exist, and other text becomes the body of a script. The error column holds
// just a part of the expected message.
void TestOldDatabase::failedReads_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file
    QTest::addColumn<QByteArray>("reader");  // a stand-in's script, or the real reader
    QTest::addColumn<OldFileFailure>("failure");
    QTest::addColumn<QString>("error");
    // The length is explicit because of the zeros inside: 4 + 15 + 5 = 24 bytes. The header is
    // recognised as Jet, but 24 is no multiple of 4096.
    const QByteArray jetHeader("\x00\x01\x00\x00Standard Jet DB\x00\x01\x00\x00\x00", 24);
    QTest::newRow("missing") << QByteArray() << QByteArray() << OldFileFailure::Missing << "does not exist";
    QTest::newRow("text") << QByteArray("no database") << QByteArray() << OldFileFailure::Refused
                          << "is neither a Jet nor an SQLite database";
    QTest::newRow("a Jet header alone")
        << jetHeader << QByteArray() << OldFileFailure::Refused << "not a whole number of 4096-byte pages";
    // The damaged files are made from the sample, so without it these rows are left out and the
    // others still run.
    if (test::sampleExists()) {
        QTest::newRow("catalog byte")
            << test::damagedSample(test::Damage::CatalogByte) << QByteArray() << OldFileFailure::Crashed
            << "is damaged: reading it crashed the reader";
        QTest::newRow("property block byte, a crash")
            << test::damagedSample(test::Damage::PropertyBlockCrash) << QByteArray()
            << OldFileFailure::Crashed << "is damaged: reading it crashed the reader";
        QTest::newRow("property block byte, a runaway")
            << test::damagedSample(test::Damage::PropertyBlockRunaway) << QByteArray()
            << OldFileFailure::MemoryLimit << "is damaged: reading it needs more than 256 MB";
        // 109973 + 619 = 110592, which is 27 pages of 4096 bytes; what remains is 26 pages and
        // 3477 bytes.
        QTest::newRow("cut short by 619 bytes")
            << test::damagedSample(test::Damage::CutShort) << QByteArray() << OldFileFailure::Refused
            << "is damaged: its 109973 bytes are not a whole number";
    }
    // The scripts do not look at the content, but it must not be empty, since failedReads() then
    // writes no file.
    const QByteArray file("any");
    QTest::newRow("reader missing") << file << QByteArray("-") << OldFileFailure::NoReader
                                    << "cannot be started";
    // $$ is the shell's own id, so the reader ends by a signal and not by an exit code.
    QTest::newRow("reader crashes") << file << QByteArray("kill -SEGV $$") << OldFileFailure::Crashed
                                    << "crashed the reader";
    // Exit code 3 alone, with nothing handed over, has to be reported as the memory limit.
    QTest::newRow("reader out of memory")
        << file << QByteArray("exit 3") << OldFileFailure::MemoryLimit << "needs more than 256 MB";
    // Octal 40 is 0x20, so the L frame announces 0x20000000 = 536870912 bytes, twice the 256 MB
    // allowed. Just 100000000 bytes follow, which is below the limit: the announced length is what
    // counts.
    QTest::newRow("reader hands back too much")
        << file << QByteArray("printf 'J\\0\\0\\0\\0L\\40\\0\\0\\0'; exec head -c 100000000 /dev/zero")
        << OldFileFailure::MemoryLimit << "needs more than 256 MB";
    // Taken as a frame, "g" is the kind and "arba" a length of over 1.6 billion. The expected
    // failure is Malformed, so the wrong kind has to win over the excessive length.
    QTest::newRow("reader hands back garbage")
        << file << QByteArray("echo garbage") << OldFileFailure::Malformed << "handed back no valid data";
    // The script exits with 0, but no E frame came: a good exit code does not make a hand-over
    // whole.
    QTest::newRow("reader ends without the end")
        << file << QByteArray("printf 'J\\0\\0\\0\\0'") << OldFileFailure::Malformed << "no valid data";
    // The reverse case: the frames are complete, and the exit code alone spoils the read.
    QTest::newRow("reader ends well but fails")
        << file << QByteArray("printf 'J\\0\\0\\0\\0E\\0\\0\\0\\0'; exit 1") << OldFileFailure::Malformed
        << "no valid data";
}

void TestOldDatabase::failedReads()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, reader);
    QFETCH(OldFileFailure, failure);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString path = dir.filePath("mod.dll");
    if (!content.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // Just the real reader depends on the address-space limit. The script rows reach MemoryLimit
    // by exit code or announced length, so they run in any build.
    if (failure == OldFileFailure::MemoryLimit && reader.isEmpty() && !OldDatabase::limitsAddressSpace())
        QSKIP("the reader runs without an address-space limit in this build");
    if (reader == "-")
        OldDatabase::setReaderProgram(dir.filePath("no-such-reader"));
    else if (!reader.isEmpty())
        OldDatabase::setReaderProgram(fakeReader(dir, reader));
    // 256 MB, which the expected messages quote, and 20 seconds.
    OldDatabase old(path, {"info"}, OldFileLimits{256, 20});
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!old.read());
    // The failure must be found before the time limit, not by running into it.
    QVERIFY(clock.elapsed() < 20000);
    QCOMPARE(old.failure(), failure);
    QVERIFY2(old.error().contains(error), qPrintable(old.error()));
    if (failure != OldFileFailure::NoReader)
        QVERIFY2(old.error().contains(path), qPrintable(old.error()));
    QVERIFY(!old.isRunning());
    QVERIFY(old.tables().isEmpty());
    QVERIFY(!old.readTable("info"));
}

void TestOldDatabase::readsWithoutBlocking()
{
    // The read of a file that keeps its reader busy: the caller's events go
    // on, and the read ends at the time limit.
    QTemporaryDir dir;
    QFile f(dir.filePath("mod.dll"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("any");
    f.close();
    // exec puts sleep in the shell's place, so the reader process itself is what stays busy.
    OldDatabase::setReaderProgram(fakeReader(dir, "exec sleep 30"));
    OldDatabase old(f.fileName(), {"info"}, OldFileLimits{256, 1});
    // The spy has to be connected before start(), or an early signal would be missed.
    QSignalSpy finished(&old, &OldDatabase::finished);
    int ticks = 0;
    QTimer tick;
    connect(&tick, &QTimer::timeout, this, [&] { ++ticks; });
    tick.start(50);
    old.start();
    QVERIFY(old.isRunning());
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.size(), 1);
    // One second at 50 ms allows about 20 ticks; asking for 10 leaves room for a slow machine,
    // while a read that blocked the event loop would give next to none.
    QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
    QCOMPARE(old.failure(), OldFileFailure::TimeLimit);
}

void TestOldDatabase::readerGroupEndsWithTheRead_data()
{
    // Each stand-in starts a child that holds the hand-over's pipe and would
    // run on for minutes, and notes the child's id and its own.
    QTest::addColumn<QByteArray>("then"); // what the stand-in does next
    QTest::addColumn<bool>("callerEnds"); // the caller ends the read while it runs
    QTest::addColumn<OldFileFailure>("failure");
    QTest::newRow("at the time limit") << QByteArray("exec sleep 300") << false << OldFileFailure::TimeLimit;
    QTest::newRow("on a failure") << QByteArray("echo garbage") << false << OldFileFailure::Malformed;
    // The script hands over everything and exits, but its child still holds the pipe open. The
    // read therefore has to succeed without waiting for the pipe to close.
    QTest::newRow("after a whole read")
        << QByteArray("printf 'J\\0\\0\\0\\0E\\0\\0\\0\\0'") << false << OldFileFailure::None;
    // The failure value is not compared in this row, because the object is gone before the read
    // ends.
    QTest::newRow("at the caller's end") << QByteArray("exec sleep 300") << true << OldFileFailure::None;
}

void TestOldDatabase::readerGroupEndsWithTheRead()
{
    QFETCH(QByteArray, then);
    QFETCH(bool, callerEnds);
    QFETCH(OldFileFailure, failure);
    QTemporaryDir dir;
    QFile f(dir.filePath("mod.dll"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("any");
    f.close();
    const QString pids = dir.filePath("pids");
    // $! is the id of the sleep in the background and $$ the shell's own, which stays the same
    // after an exec; tr puts them on two lines for notedPids().
    OldDatabase::setReaderProgram(
        fakeReader(dir, "sleep 300 &\necho $! $$ | tr ' ' '\\n' > '" + pids.toUtf8() + "'\n" + then));
    {
        OldDatabase old(f.fileName(), {"info"}, OldFileLimits{256, 1});
        if (callerEnds) {
            old.start();
            // Both ids must be noted before the block ends and destroys the object; otherwise the
            // read could be cut off before the child exists.
            QTRY_COMPARE(notedPids(pids).size(), 2);
        } else {
            old.read();
            QCOMPARE(old.failure(), failure);
            QCOMPARE(old.isOpen(), failure == OldFileFailure::None);
        }
    }
    const QStringList started = notedPids(pids);
    QCOMPARE(started.size(), 2);
    // Processes may take a moment to go after they are ended, so each id is polled for up to five
    // seconds.
    for (const QString& pid : started)
        QTRY_VERIFY2_WITH_TIMEOUT(processEnded(pid), qPrintable("process " + pid + " still runs"), 5000);
}

void TestOldDatabase::handOverIsChecked_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<int>("state");
    using S = HandOverReader::State;
    // Between them the two rows carry an integer, a text, a null and raw bytes.
    OldTable t{"info", {"id", "name"}, {{qint64(7), "RAM"}, {QVariant(), QByteArray("\x01", 1)}}};
    // What has to come before a table: the kind of the file, then the table's name in the listing.
    // The rows below that leave out either one are malformed.
    const QByteArray head = handover::fileKind(true) + handover::tableName("info");
    QTest::newRow("whole") << head + handover::table(t) + handover::end() << int(S::Ended);
    QTest::newRow("refused") << handover::refusal("no good") << int(S::Refused);
    // For the parser a missing rest is no error, as more bytes may come, so it stays at Reading.
    // OldDatabase makes it Malformed once the reader has ended.
    QTest::newRow("cut short") << (head + handover::table(t)).chopped(3) << int(S::Reading);
    QTest::newRow("bytes after the end") << head + handover::end() + "x" << int(S::Malformed);
    QTest::newRow("no file kind first") << handover::tableName("info") + handover::end() << int(S::Malformed);
    QTest::newRow("unknown frame") << head + frame('Z') << int(S::Malformed);
    QTest::newRow("table not listed") << handover::fileKind(true) + handover::table(t) << int(S::Malformed);
    QTest::newRow("table twice") << head + handover::table(t) + handover::table(t) << int(S::Malformed);
    QTest::newRow("listing after a table")
        << head + handover::table(t) + handover::tableName("x") << int(S::Malformed);
    // The columns fix how many values a row has, so none may follow once a row has been read.
    QTest::newRow("column after a row")
        << head + handover::table(t) + frame('C', "late") << int(S::Malformed);
    QTest::newRow("row before a table") << head + frame('R') << int(S::Malformed);
    // Two columns are declared, but the row holds a single value frame.
    QTest::newRow("a value too few") << head + frame('T', "info") + frame('C', "a") + frame('C', "b") +
                                            frame('R', frame('N'))
                                     << int(S::Malformed);
    QTest::newRow("a value too many")
        << head + frame('T', "info") + frame('R', frame('N')) << int(S::Malformed);
    QTest::newRow("an integer of 4 bytes")
        << head + frame('T', "info") + frame('C', "a") + frame('R', frame('I', "1234")) << int(S::Malformed);
    // The S frame announces 3 bytes but has 2 left. The R frame around it has the right length for
    // its 7 bytes, so the mismatch shows only when the row is taken apart.
    QTest::newRow("a value longer than its row")
        << head + frame('T', "info") + frame('C', "a") + frame('R', frame('S', "abc").chopped(1))
        << int(S::Malformed);
    QTest::newRow("text that is no UTF-8")
        << head + frame('T', "info") + frame('C', "a") + frame('R', frame('S', "\xff\xfe"))
        << int(S::Malformed);
    // 0xFFFFFFFF announces 4294967295 bytes, and the five header bytes must be enough to refuse
    // it, with no wait for the payload.
    QTest::newRow("a frame longer than allowed") << QByteArray("J\xff\xff\xff\xff", 5) << int(S::TooLarge);
    // 5000 bytes are over the 4096 that handOverIsChecked() allows.
    QTest::newRow("more than allowed") << head + frame('L', QByteArray(5000, 'x')) << int(S::TooLarge);
}

void TestOldDatabase::handOverIsChecked()
{
    QFETCH(QByteArray, stream);
    QFETCH(int, state);
    // Whole and byte by byte: a frame split anywhere is read the same.
    for (const bool bytewise : {false, true}) {
        // State and contents build up inside the reader, so each pass needs a new one. Fed byte by
        // byte, "bytes after the end" first reaches Ended and must still turn Malformed at the
        // "x".
        HandOverReader reader(4096);
        if (bytewise) {
            for (char c : stream)
                reader.feed(QByteArray(1, c));
        } else {
            reader.feed(stream);
        }
        QCOMPARE(int(reader.state()), state);
        if (reader.state() == HandOverReader::State::Ended) {
            QCOMPARE(reader.contents().tables, QStringList{"info"});
            QCOMPARE(reader.contents().read.size(), 1);
            const OldTable& t = reader.contents().read.first();
            QCOMPARE(t.columns, (QStringList{"id", "name"}));
            QCOMPARE(t.rows, (QList<QVariantList>{{qint64(7), "RAM"}, {QVariant(), QByteArray("\x01", 1)}}));
        }
        if (reader.state() == HandOverReader::State::Refused)
            QCOMPARE(reader.contents().refusal, QString("no good"));
    }
}

void TestOldDatabase::storesValuesAsTheProgramDoes_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("stored");

    const QDateTime checkIn(QDate(2026, 3, 9), QTime(14, 5, 30), Qt::UTC);
    // 30 December 1899 is day zero of Jet's date values, so a time stored without a date comes
    // back on that day. The expected text shows the time alone.
    const QDateTime timeOfDay(QDate(1899, 12, 30), QTime(9, 15, 0), Qt::UTC);
    const QDateTime midnight(QDate(2026, 3, 9), QTime(0, 0), Qt::UTC);
    QTest::newRow("date column, date with a time")
        << QVariant(checkIn) << "Check_In_Date" << QVariant("2026-03-09");
    QTest::newRow("date column, date alone")
        << QVariant(midnight) << "Check_In_Date" << QVariant("2026-03-09");
    QTest::newRow("text column, time of day")
        << QVariant(timeOfDay) << "Check_In_Time" << QVariant(longTimeText(QTime(9, 15)));
    QTest::newRow("text column, date and time")
        << QVariant(checkIn) << "Remarks" << QVariant("2026-03-09 14:05:30");
    QTest::newRow("text") << QVariant("RAM") << "name" << QVariant("RAM");
    QTest::newRow("flag") << QVariant(1) << "Photo_Flag" << QVariant(1);
    QTest::newRow("not set") << QVariant() << "Check_In_Date" << QVariant();
    // Blank text in a date column is kept as it is and not refused as an unreadable date.
    QTest::newRow("date column, blank text") << QVariant(" ") << "Check_In_Date" << QVariant(" ");
    QTest::newRow("text column, a date text")
        << QVariant("25/12/2020") << "Remarks" << QVariant("25/12/2020");
}

void TestOldDatabase::storesValuesAsTheProgramDoes()
{
    QFETCH(QVariant, value);
    QFETCH(QString, column);
    QFETCH(QVariant, stored);
    const TableDef& info = *databaseFile(DatabaseId::Winsyst).table("info");
    const ColumnDef* def = nullptr;
    for (const ColumnDef& c : info.columns)
        def = c.name == column ? &c : def;
    // A column name that is not in the layout leaves the pointer null, and the test stops here
    // before using it.
    QVERIFY(def);
    // The system's setting can be used because no row here depends on the order of day and month:
    // the one date text goes into a text column and is kept unread.
    const std::optional<QVariant> kept = storedValue(value, *def, QLocale::system());
    // An empty optional means that the value cannot be stored. The "not set" row needs the other
    // case: an optional that holds a null.
    QVERIFY(kept);
    QCOMPARE(*kept, stored);
}

void TestOldDatabase::readsOldDateTexts_data()
{
    // A date text in a date column under a day-first and a month-first
    // regional setting; empty: no date, the row cannot be stored.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("dayFirst");
    QTest::addColumn<QString>("monthFirst");
    // In 25/12/2020 the 25 can only be a day, so both settings agree; 3/05/2020 fits both ways, so
    // it becomes 3 May or 5 March. Years of two digits fall in either century: 20 gives 2020, 45
    // gives 1945 and 99 gives 1999. The rejected rows also cover a bad time after a good date
    // (13:30 PM, 24:00), mixed separators and a year of three digits.
    const QList<std::array<const char*, 3>> rows = {
        // a date in only one order, whatever the setting and the clock
        {"25/12/2020", "2020-12-25", "2020-12-25"},
        {"12/25/2020 10:30:00 AM", "2020-12-25", "2020-12-25"},
        {"25/12/2020 10:30:00 PM", "2020-12-25", "2020-12-25"},
        {"5/5/2020", "2020-05-05", "2020-05-05"},
        {" 25/12/2020 ", "2020-12-25", "2020-12-25"},
        {"25-12-2020", "2020-12-25", "2020-12-25"},
        {"25.12.2020 22:30", "2020-12-25", "2020-12-25"},
        {"25/Dec/2020", "2020-12-25", "2020-12-25"},
        {"dec-25-2020", "2020-12-25", "2020-12-25"},
        {"2020-12-25", "2020-12-25", "2020-12-25"},
        {"2020-12-25T10:30:00", "2020-12-25", "2020-12-25"},
        {"2020/3/5", "2020-03-05", "2020-03-05"},
        {"25/12/20", "2020-12-25", "2020-12-25"},
        {"25/12/45", "1945-12-25", "1945-12-25"},
        // both ways: the regional order decides, not the clock
        {"3/05/2020 14:30:00", "2020-05-03", "2020-03-05"},
        {"3/05/2020 2:30:00 PM", "2020-05-03", "2020-03-05"},
        {"05/06/2020", "2020-06-05", "2020-05-06"},
        {"1.2.99", "1999-02-01", "1999-01-02"},
        // no date in either order
        {"31/02/2020", "", ""},
        {"25/13/2020", "", ""},
        {"29/02/2021", "", ""},
        {"25/12/2020 13:30:00 PM", "", ""},
        {"25/12/2020 24:00", "", ""},
        {"25/12-2020", "", ""},
        {"25/12/202", "", ""},
        {"Dec/Jan/2020", "", ""},
        {"25/Dek/2020", "", ""},
        {"yesterday", "", ""},
    };
    for (const auto& [text, dayFirst, monthFirst] : rows)
        QTest::addRow("\"%s\"", text) << QString(text) << QString(dayFirst) << QString(monthFirst);
}

void TestOldDatabase::readsOldDateTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, dayFirst);
    QFETCH(QString, monthFirst);
    // The column is taken by position, so the next check stops the test if the layout has moved.
    const ColumnDef& date = databaseFile(DatabaseId::Winsyst).table("info")->columns[8];
    QCOMPARE(date.name, QString("Check_In_Date"));
    for (const auto& [locale, expected] : {std::pair{"en_GB", dayFirst}, std::pair{"en_US", monthFirst}}) {
        const std::optional<QVariant> kept = storedValue(text, date, QLocale(locale));
        // An empty expectation stands for no result at all, not for an empty text that is stored.
        QCOMPARE(kept.has_value(), !expected.isEmpty());
        if (kept)
            QCOMPARE(*kept, QVariant(expected));
    }
}

void TestOldDatabase::regionalDateOrder_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<DateOrder>("order");
    QTest::newRow("en_IN") << "en_IN" << DateOrder::DayFirst;
    QTest::newRow("en_GB") << "en_GB" << DateOrder::DayFirst;
    QTest::newRow("de_DE") << "de_DE" << DateOrder::DayFirst;
    QTest::newRow("en_US") << "en_US" << DateOrder::MonthFirst;
    // The Japanese order is year, month, day. With the month ahead of the day it counts as
    // MonthFirst, so the result tells only how day and month stand to each other.
    QTest::newRow("ja_JP, year first") << "ja_JP" << DateOrder::MonthFirst;
}

void TestOldDatabase::regionalDateOrder()
{
    QFETCH(QString, locale);
    QFETCH(DateOrder, order);
    QCOMPARE(shortDateOrder(QLocale(locale)), order);
}

// The guiless main creates a QCoreApplication: the event loop that the timers and signals need,
// without a display.
QTEST_GUILESS_MAIN(TestOldDatabase)
#include "test_old_database.moc"

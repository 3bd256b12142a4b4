// The Jet reader inside the old-file reader: a real Jet 4 file from outside
// the project, and files that it refuses before the Jet library sees them.

#include "oldfile-reader/JetReader.h"
#include "support/DamagedSample.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace stayvex;
using namespace stayvex::oldfiles;

// Checks the reader against files on disk. One test opens a sample, reads its single table and
// compares column names, types and the one row with fixed values; the other writes each bad file
// into a temporary folder and expects a reader that stays closed and gives a fitting reason. Qt
// Test runs the second test once per row of its _data slot. Without the sample the first test is
// skipped and the second loses one row.
class TestJetReader : public QObject
{
    Q_OBJECT

private slots:
    void readsAJet4FileWrittenElsewhere();
    void refusesWhatIsNoJetFile_data();
    void refusesWhatIsNoJetFile();
};

void TestJetReader::readsAJet4FileWrittenElsewhere()
{
    const QString sample = QStringLiteral(JET_SAMPLE_PATH);
    if (!QFile::exists(sample))
        QSKIP("the sample Jet file is absent; scripts/setup.sh takes it out of mrtg-contrib");
    QFile raw(sample);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QCOMPARE(raw.read(0x15).at(0x14), '\x01'); // the header's mark of a Jet 4 file
    raw.close();

    QVERIFY(JetReader::looksLikeJet(sample));
    JetReader reader(sample);
    QVERIFY2(reader.isOpen(), qPrintable(reader.error()));
    QCOMPARE(reader.tables(), QStringList{"Monitor_Authenticate"});

    const std::optional<JetTable> table = reader.readTable("monitor_authenticate"); // any case
    QVERIFY(table);
    // The lookup ignores case, but the table carries its name as the file spells it.
    QCOMPARE(table->name, QString("Monitor_Authenticate"));
    const QList<QPair<QString, JetType>> expected = {
        {"ID", JetType::LongInteger},     {"LineNumber", JetType::Numeric},
        {"LinePassword", JetType::Text},  {"LineSpeed", JetType::Numeric},
        {"EMail_Address", JetType::Text}, {"Graph_Day", JetType::Boolean},
        {"Graph_Week", JetType::Boolean}, {"Graph_Month", JetType::Boolean},
        {"Graph_Year", JetType::Boolean}, {"Graph_EMail", JetType::Boolean},
        {"LastVisit", JetType::DateTime}, {"Comment", JetType::Text}};
    // A failed QCOMPARE returns from the test, so the loop below never indexes past the end of a
    // shorter column list.
    QCOMPARE(table->columns.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(table->columns[i].name, expected[i].first);
        QCOMPARE(jetTypeName(table->columns[i].type), jetTypeName(expected[i].second));
    }

    QCOMPARE(table->rows.size(), 1);
    const QVariantList& row = table->rows.first();
    QCOMPARE(row.size(), expected.size());
    QCOMPARE(row[0].toLongLong(), 1);
    QCOMPARE(row[1].toDouble(), 1234567890.0);
    QCOMPARE(row[2], QVariant(QString("12345678")));
    QCOMPARE(row[3].toDouble(), 33600.0);
    QCOMPARE(row[4], QVariant(QString("nobody@sunnyline.co.za")));
    // Booleans as the program stores its flags: 1 and 0.
    QCOMPARE((QVariantList{row[5], row[6], row[7], row[8], row[9]}), (QVariantList{1, 1, 1, 1, 0}));
    QCOMPARE(row[10].toDateTime(), QDateTime(QDate(2000, 6, 17), QTime(20, 36, 24), Qt::UTC));
    QCOMPARE(row[11],
             QVariant(QString("Example Circuit Added For Monitor Example To Potential New Clients")));

    // An unknown table gives an empty optional and a reason in error(), even though the file
    // itself opened.
    QVERIFY(!reader.readTable("info"));
    QCOMPARE(reader.error(), QString("no table info"));
}

void TestJetReader::refusesWhatIsNoJetFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("create");
    QTest::addColumn<QString>("reason");
    // The length is passed because the bytes hold zeros, and a plain C string would end at the
    // first one. Byte 0x14 is 1, so rows built on this header count as Jet 4, with 4096-byte
    // pages.
    const QByteArray jetHeader("\x00\x01\x00\x00Standard Jet DB\x00\x01\x00\x00\x00", 24);
    QTest::newRow("missing") << QByteArray() << false << "does not exist";
    QTest::newRow("empty") << QByteArray() << true << "is not a Jet database";
    QTest::newRow("text") << QByteArray("this is no database\n") << true << "is not a Jet database";
    QTest::newRow("a Jet header and nothing else")
        << jetHeader << true << "not a whole number of 4096-byte pages";
    // 8192 - 2048 = 6144 bytes make three whole pages of 2048 but one and a half of 4096, so the
    // refusal depends on the page size following the header's mark.
    QTest::newRow("a Jet 4 file of whole Jet 3 pages")
        << jetHeader + QByteArray(2 * 4096 - 2048 - jetHeader.size(), '\0') << true
        << "its 6144 bytes are not a whole number of 4096-byte pages";
    // 4096 + 100 = 4196 bytes: once the mark is set to 0 the page size is 2048, and 100 bytes are
    // left over.
    QByteArray jet3 = jetHeader + QByteArray(2 * 2048 + 100 - jetHeader.size(), '\0');
    jet3[0x14] = 0;
    QTest::newRow("a Jet 3 file with a part page") << jet3 << true << "not a whole number of 2048-byte pages";
    // The uncut sample has 109973 + 619 = 110592 bytes, exactly 27 pages of 4096.
    if (test::sampleExists())
        QTest::newRow("the sample cut short by 619 bytes")
            << test::damagedSample(test::Damage::CutShort) << true
            << "its 109973 bytes are not a whole number of 4096-byte pages";
}

void TestJetReader::refusesWhatIsNoJetFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, create);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath("mod.dll");
    if (create) {
        // Leaving this block closes the file, which flushes its buffered bytes before the reader
        // opens it.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    JetReader reader(path);
    QVERIFY(!reader.isOpen());
    QVERIFY2(reader.error().contains(reason), qPrintable(reader.error()));
    // A refused reader can still be asked: it answers with an empty list and an empty optional.
    QVERIFY(reader.tables().isEmpty());
    QVERIFY(!reader.readTable("info"));
}

QTEST_GUILESS_MAIN(TestJetReader)
#include "test_jet_reader.moc"

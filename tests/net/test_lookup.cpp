// The reply-table lookups: the parse rules and scratch files on odd replies
// from a loopback server, every member against the substitute portal, and the
// adapters that let forms use them.

#include "core/HexCodec.h"
#include "core/SessionState.h"
#include "core/SqlLiteral.h"
#include "net/Lookup.h"
#include "net/PortalTransport.h"
#include "support/LoopbackHttpServer.h"
#include "support/PortalSim.h"
#include "ui/LookupTargets.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using namespace stayvex;
using test::LoopbackHttpServer;
using test::PortalSim;

namespace {

// Data rows name their member as text, which also shows in a failure message. A name outside this
// table gives nullptr, and the callers dereference the result unchecked, so a new member must be
// entered here before a row uses it.
const LookupMember* memberNamed(const QString& name)
{
    static const QHash<QString, const LookupMember*> kMembers = {
        {"HotelSearch", &lookups::HotelSearch},       {"IdTypes", &lookups::IdTypes},
        {"PaymentStatus", &lookups::PaymentStatus},   {"OpenCheckIn", &lookups::OpenCheckIn},
        {"CheckedInList", &lookups::CheckedInList},   {"ProgramVersion", &lookups::ProgramVersion},
        {"VisitorReport", &lookups::VisitorReport},   {"VisitorReportBackup", &lookups::VisitorReportBackup},
        {"PaymentDetails", &lookups::PaymentDetails},
    };
    return kMembers.value(name);
}

// Records what the lookup did to its target, in order.
class RecordingTarget final : public LookupTarget
{
public:
    // The emptying goes into the same list as the fields, so one comparison also proves that it
    // came first and happened once.
    void emptyBeforeRequest() override { calls << "empty"; }
    void storeField(int field, const QString& value) override
    {
        // The value is put in last and unchanged, so a trailing blank or a leading LF stays
        // visible to the comparison.
        calls << QString("%1=%2").arg(field).arg(value);
    }
    QStringList calls;
};

QString scratchPath(const QString& temp, const LookupMember& member)
{
    return QDir(temp).filePath(QLatin1String(member.scratchFile));
}

// True means that all bytes were taken. The file closes on return, so a lookup started afterwards
// finds it complete.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The last value gets a TAB too, because a field counts only when its TAB is there: "1" and "A"
// become "1\tA\t".
QString fields(const QStringList& values)
{
    QString line;
    for (const QString& v : values)
        line += v + '\t';
    return line;
}

// A lookup hands over each field with one blank behind it, so the expected values need the same:
// "ANIL KUMAR" becomes "ANIL KUMAR ", and an empty field becomes a single blank.
QStringList blanked(const QStringList& values)
{
    QStringList out;
    for (const QString& v : values)
        out << v + ' ';
    return out;
}

} // namespace

// Parse tests let a loopback server send a fixed reply, so the SQL does not matter there. Portal
// tests run the SQL against PortalSim and check the rows that come back. Both pass m_temp as the
// scratch folder.
class TestLookup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void parse_data();
    void parse();
    void replyWithoutTabAndALeftoverFile_data();
    void replyWithoutTabAndALeftoverFile();
    void requestCarriesTheHexSql();
    void failedRequestGivesNoRows();
    void membersAgainstThePortal_data();
    void membersAgainstThePortal();
    void quotedValueFindsItself();
    void missingTempFolderIsCreated();
    void scratchFileThatCannotBeWrittenGivesNoRows();
    void listTargetFillsAListView();
    void textBoxTargetLastLineWins();
    void formClosedWhileItsRequestWaits();

private:
    // The outer folder lasts as long as the test object and is then removed with its content.
    // Lookups work in the "temp" folder inside it, which tests may delete or fill.
    QTemporaryDir m_folder;
    QString m_temp;
};

// This runs before each data row, not just before each test function. The folder is made anew
// because a scratch file left by one row would spoil the next row's check of whether a file
// remains.
void TestLookup::init()
{
    session().reset();
    // The transport is one shared instance, so its timeout is set here and does not depend on what
    // ran before.
    PortalTransport::instance().setTimeoutSeconds(30);
    m_temp = QDir(m_folder.path()).filePath("temp");
    QDir(m_temp).removeRecursively();
    QVERIFY(QDir().mkpath(m_temp));
}

void TestLookup::cleanup()
{
    session().reset();
}

void TestLookup::parse_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<bool>("fileLeft");

    // IdTypes takes two fields from a line. Each is the text up to its TAB plus one blank.
    QTest::newRow("two fields, each with a blank") << "IdTypes"
                                                   << "a\tb\t\r\n"
                                                   << QStringList{"1=a ", "2=b "} << false;
    QTest::newRow("empty field is one blank") << "IdTypes"
                                              << "a\t\t\r\n"
                                              << QStringList{"1=a ", "2= "} << false;
    QTest::newRow("text after the N-th TAB ignored") << "IdTypes"
                                                     << "a\tb\tc\t\r\n"
                                                     << QStringList{"1=a ", "2=b "} << false;
    // The first line has one TAB, so "a" is stored and "b", which no TAB follows, is dropped. This
    // member then goes on with the next line.
    QTest::newRow("short line, skip member goes on")
        << "ProgramVersion"
        << "a\tb\r\nc\td\t" << QStringList{"1=a ", "1=c ", "2=d "} << false;
    // The same reply as in the row before, but this member stops at the short line: the second
    // line is lost and the scratch file stays.
    QTest::newRow("short line, stop member ends and keeps its file")
        << "IdTypes"
        << "a\tb\r\nc\td\t" << QStringList{"1=a "} << true;
    // A line without any TAB is not a short line. It is passed over even by a member that stops at
    // short ones.
    QTest::newRow("line without TAB between rows skipped")
        << "IdTypes"
        << "a\tb\t\r\nHeading\r\n\r\nc\td\t\r\n"
        << QStringList{"1=a ", "2=b ", "1=c ", "2=d "} << false;
    // An LF does not end a line here, so "\nc" is the third field of a single line and lies beyond
    // the two that IdTypes takes.
    QTest::newRow("rows separated by LF alone are one line") << "IdTypes"
                                                             << "a\tb\t\nc\td\t\n"
                                                             << QStringList{"1=a ", "2=b "} << false;
    // OpenCheckIn takes up to five fields, so it reads on past the LF, which becomes the first
    // character of field 3. Four fields make a short line, yet the file is removed, since this
    // member does not stop there.
    QTest::newRow("field after a row break begins with the LF")
        << "OpenCheckIn"
        << "a\tb\t\nc\td\t\n"
        << QStringList{"1=a ", "2=b ", "3=\nc ", "4=d "} << false;
    QTest::newRow("a lone CR ends a line")
        << "IdTypes"
        << "a\tb\t\rc\td\t" << QStringList{"1=a ", "2=b ", "1=c ", "2=d "} << false;
    QTest::newRow("keeping member keeps its file") << "PaymentDetails"
                                                   << "7\tpaid\t\r\n"
                                                   << QStringList{"1=7 ", "2=paid "} << true;
    // The euro sign is one byte in Windows-1252 and does not exist in Latin-1, so this row fails
    // if the file is written or read as Latin-1.
    QTest::newRow("Windows-1252 characters pass the scratch file")
        << "IdTypes" << QString(QChar(0xE9)) + "\t" + QChar(0x20AC) + "\t"
        << QStringList{QString("1=") + QChar(0xE9) + " ", QString("2=") + QChar(0x20AC) + " "} << false;
    // The target is still emptied when there is nothing to store, so old rows do not stay on view.
    QTest::newRow("empty reply") << "CheckedInList"
                                 << "" << QStringList{} << false;
    QTest::newRow("reply without TAB") << "HotelSearch"
                                       << "Record Not Found" << QStringList{} << false;
    // The visitor report ends at its first short line, keeping what that line
    // gave; the payment reply takes what a short line gives and goes on.
    const QStringList guest{"57", "A", "1", "AADHAR CARD", "AB12", "d", "t", "101", "0", "", "", "HS01"};
    QStringList firstGuest;
    // Fields are numbered from 1 and the list from 0, so guest.at(0) is expected as "1=57 ".
    for (int i = 0; i < 12; ++i)
        firstGuest << QString("%1=%2 ").arg(i + 1).arg(guest.at(i));
    // The third line is complete, but reading has ended by then. In the second, "C" has no TAB
    // behind it and is not stored.
    QTest::newRow("visitor report stops at a short line")
        << "VisitorReport" << fields(guest) + "\r\n58\tB\tC\r\n" + fields(guest) + "\r\n"
        << firstGuest + QStringList{"1=58 ", "2=B "} << true;
    // The "x" is lost for want of a TAB and the next line gives all six fields. The file stays
    // because this member keeps it in any case, not because of the short line.
    QTest::newRow("payment reply skips a short line")
        << "PaymentDetails"
        << "1\tx\r\n2\ta\tb\tc\td\te\t\r\n"
        << QStringList{"1=1 ", "1=2 ", "2=a ", "3=b ", "4=c ", "5=d ", "6=e "} << true;

    // Three guest lines, the second with only five TABs: two rows, the second
    // with the fields read, the third lost, the file left behind.
    const QString full = fields({"1", "A", "AADHAR CARD", "111", "05/Mar/2024", "10:00", "101", "2", "DESK"});
    QStringList expected;
    // Splitting at the TABs gives a tenth, empty piece after the last one, so the loop stops at
    // nine.
    for (int i = 0; i < 9; ++i)
        expected << QString("%1=%2 ").arg(i + 1).arg(full.split('\t').at(i));
    // The time 10:30 is the sixth text of that line but has no TAB behind it, so the expected
    // fields end with the date.
    expected << "1=2 "
             << "2=B "
             << "3=VOTER ID "
             << "4=222 "
             << "5=06/Mar/2024 ";
    QTest::newRow("checked-in list cut short in its second line")
        << "CheckedInList" << full + "\r\n2\tB\tVOTER ID\t222\t06/Mar/2024\t10:30\r\n" + full + "\r\n"
        << expected << true;
}

// Each row is checked three ways: what reached the target and in which order, whether the scratch
// file remains, and the reply text kept in the session.
void TestLookup::parse()
{
    QFETCH(QString, member);
    QFETCH(QString, reply);
    QFETCH(QStringList, stored);
    QFETCH(bool, fileLeft);
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.answerReplyTable(reply);

    RecordingTarget target;
    // The call gives true even for an empty reply or one cut short; only the stored fields tell
    // these apart from a full one.
    QVERIFY(ProcessLookupRequest(*memberNamed(member), server.host(), "Select 1", target, m_temp));

    QCOMPARE(target.calls, QStringList{"empty"} + stored);
    QCOMPARE(QFile::exists(scratchPath(m_temp, *memberNamed(member))), fileLeft);
    QCOMPARE(session().ReplyText, reply);
}

void TestLookup::replyWithoutTabAndALeftoverFile_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<bool>("fileLeft");
    QTest::newRow("hotel search cleans up") << "HotelSearch" << false;
    QTest::newRow("identity-card types clean up") << "IdTypes" << false;
    QTest::newRow("checked-in list cleans up") << "CheckedInList" << false;
    QTest::newRow("visitor report cleans up") << "VisitorReport" << false;
    QTest::newRow("backup visitor report cleans up") << "VisitorReportBackup" << false;
    // The members that end at once leave before the step that removes the file, so a leftover from
    // an earlier lookup survives.
    QTest::newRow("open check-in ends at once") << "OpenCheckIn" << true;
    QTest::newRow("version ends at once") << "ProgramVersion" << true;
    QTest::newRow("payment status keeps its file") << "PaymentStatus" << true;
    QTest::newRow("payment details keep their file") << "PaymentDetails" << true;
}

void TestLookup::replyWithoutTabAndALeftoverFile()
{
    QFETCH(QString, member);
    QFETCH(bool, fileLeft);
    const LookupMember& m = *memberNamed(member);
    // The leftover holds a field with its TAB, so a lookup that read this file in place of the new
    // reply would record "stale ".
    QVERIFY(writeFile(scratchPath(m_temp, m), "stale\t\r\n"));
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.answerReplyTable("no rows here");

    RecordingTarget target;
    ProcessLookupRequest(m, server.host(), "Select 1", target, m_temp);
    // Nothing but the emptying may be recorded, whether the member removes the old file or leaves
    // it.
    QCOMPARE(target.calls, QStringList{"empty"});
    QCOMPARE(QFile::exists(scratchPath(m_temp, m)), fileLeft);
}

// The session's address shows the SQL in its query, while the server receives the bare path and
// the same SQL text in the request body. A change to either form has to keep both in step.
void TestLookup::requestCarriesTheHexSql()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.answerReplyTable("");
    // The statement holds blanks, quotes and equal signs, which would need escaping in a form
    // body; as hex digits they need none.
    const QString sql =
        "Select * From gdata Where status='IN' and hcode=" + sqlLiteral("HS01") + " order by id";

    RecordingTarget target;
    ProcessLookupRequest(lookups::CheckedInList, server.host(), sql, target, m_temp);

    QCOMPARE(session().RequestUrl, "http://" + server.host() + "/ruvquelt/insh.asp?SQL=" + HexEncode(sql));
    // One lookup sends one request, so a repeat would show here.
    QCOMPARE(server.requests.size(), 1);
    QCOMPARE(server.requests.first().path, QByteArray("/ruvquelt/insh.asp"));
    QCOMPARE(server.requests.first().body, "SQL=" + HexEncode(sql).toLatin1());
}

// The error answer carries a well-formed table with two fields. They would be stored if the status
// of 500 were overlooked, so the test shows that the status decides before the body is read.
void TestLookup::failedRequestGivesNoRows()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    LoopbackHttpServer::Answer answer;
    answer.status = 500;
    answer.body = "<body>" + HexEncode("a\tb\t").toLatin1() + "</body>";
    server.setAnswer(answer);

    RecordingTarget target;
    ProcessLookupRequest(lookups::IdTypes, server.host(), "Select 1", target, m_temp);
    QCOMPARE(target.calls, QStringList{"empty"});
    QVERIFY(lastRequestFailed());
}

void TestLookup::membersAgainstThePortal_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QList<QStringList>>("rows");

    const QStringList anil = {"1",        "ANIL KUMAR", "AADHAR CARD", "123412341234", "05/Mar/2024",
                              "10:15:00", "101",        "2",           "RECEPTION"};
    // This guest has no room number, which must arrive as a single blank and keep the later fields
    // in their places.
    const QStringList meera = {"2",        "MEERA NAIR", "VOTER ID", "KLV0123456", "06/Mar/2024",
                               "11:40:00", "",           "1",        "RECEPTION"};
    QTest::newRow("hotel search")
        << "HotelSearch"
        << "Select * From Hotel_Name where sameas=" + sqlLiteral("SAGRV") + " order by id"
        << QList<QStringList>{
               blanked({"2", "SAGRV", "HOTEL SAGAR RESIDENCY", "14 MARINE ROAD", "0471 2233", "9800000011",
                        "residency@example.in", "CENTRAL", "R MENON", "2", "SAGRV"}),
               blanked({"3", "SAGRV", "HOTEL SAGAR RESIDENCY ANNEXE", "16 MARINE ROAD", "0471 2244",
                        "9800000022", "", "CENTRAL", "R MENON", "3", "SAGRV"})};
    QTest::newRow("identity-card types")
        << "IdTypes"
        << "Select * From inDID ORDER BY ID"
        << QList<QStringList>{blanked({"1", "AADHAR CARD"}), blanked({"2", "DRIVING LICENCE"}),
                              blanked({"3", "VOTER ID"}),    blanked({"4", "PASSPORT"}),
                              blanked({"5", "PAN CARD"}),    blanked({"6", "CORPORATE"})};
    QTest::newRow("payment status word")
        << "PaymentStatus"
        << "Select * From PAYST where code=" + sqlLiteral("HS01") + " order by id"
        << QList<QStringList>{blanked({"1", "ok"})};
    // The condition names no hotel, so a guest is found by card number wherever the check-in is
    // open.
    QTest::newRow("open check-in at any hotel")
        << "OpenCheckIn"
        << "Select * From gdata where ICard_No=" + sqlLiteral("567856785678") + " and status='IN'"
        << QList<QStringList>{
               blanked({"4", "567856785678", "HOTEL SAGAR RESIDENCY", "07/Mar/2024", "12:00:00"})};
    QTest::newRow("checked-in list") << "CheckedInList"
                                     << "Select * From gdata Where status='IN' and hcode=" +
                                            sqlLiteral("HS01") + " order by id"
                                     << QList<QStringList>{blanked(anil), blanked(meera)};
    // The dates in the condition are month first: '3/05/2024' is 5 March. Of the arrivals set by
    // the test only guest 1 falls on that day, since the others come on 4, 6 and 7 March.
    QTest::newRow("visitor report by arrival date")
        << "VisitorReport"
        << "Select * From gdata Where Check_In_Date between '3/05/2024' and '3/05/2024' and hcode=" +
               sqlLiteral("HS01")
        << QList<QStringList>{blanked({"1", "ANIL KUMAR", "9847000001", "AADHAR CARD", "123412341234",
                                       "05/Mar/2024", "10:15:00", "101", "1", "", "", "HS01"})};
    // This statement reads the info table and writes its dates between # signs. Guest 3 left on
    // 07/Mar/2024, inside the range from 1 to 31 March, and is the one row expected.
    QTest::newRow("backup visitor report by departure date")
        << "VisitorReportBackup"
        << "Select * From info Where Check_Out_Date between #3/01/2024# and #3/31/2024# and hcode=" +
               sqlLiteral("HS01")
        << QList<QStringList>{
               blanked({"3", "JOHN MATHEW", "9847000003", "DRIVING LICENCE", "KL0720190001234", "04/Mar/2024",
                        "09:05:00", "204", "2", "07/Mar/2024", "08:30:00", "HS01"})};
    QTest::newRow("payment details") << "PaymentDetails"
                                     << "Select * From PAYST where code=" + sqlLiteral("HS01") +
                                            " order by id"
                                     << QList<QStringList>{
                                            blanked({"1", "Rs. 590 paid on 05/Mar/2024 by cheque",
                                                     "Apr-2024 to Jun-2024", "590", "106.20", "x"})};
}

// Compares whole row lists, so a missing, extra or misplaced field fails as much as a wrong value.
void TestLookup::membersAgainstThePortal()
{
    QFETCH(QString, member);
    QFETCH(QString, sql);
    QFETCH(QList<QStringList>, rows);
    PortalSim portal;
    QVERIFY2(portal.start(), qPrintable(portal.error()));
    // Fixed dates instead of the demo's "today".
    QVERIFY(portal.execute({
        "UPDATE gdata SET Check_In_Date = '05/Mar/2024' WHERE id = 1",
        "UPDATE gdata SET Check_In_Date = '06/Mar/2024' WHERE id = 2",
        "UPDATE gdata SET Check_In_Date = '04/Mar/2024', Check_Out_Date = '07/Mar/2024' WHERE id = 3",
        "UPDATE gdata SET Check_In_Date = '07/Mar/2024' WHERE id = 4",
    }));

    LookupRows target;
    // The row put in beforehand must be gone afterwards, which shows that LookupRows empties
    // itself before new rows are added.
    target.rows = {{"stale row"}};
    ProcessLookupRequest(*memberNamed(member), portal.host(), sql, target, m_temp);
    QCOMPARE(target.rows, rows);
}

void TestLookup::quotedValueFindsItself()
{
    PortalSim portal;
    QVERIFY2(portal.start(), qPrintable(portal.error()));
    // Doubled quotes inside an SQL literal stand for one, so the stored name is O'NEIL D'SOUZA.
    QVERIFY(portal.execute({"INSERT INTO gdata (id, name, ICard_No, hcode, status) "
                            "VALUES (9, 'O''NEIL D''SOUZA', 'X9', 'HS01', 'IN')"}));

    LookupRows target;
    // The percent sign is joined on before quoting, so it lies inside the literal and works as the
    // wildcard of like. Unless the apostrophes were doubled, the literal would end right after the
    // O.
    const QString sql = "Select * From gdata Where name like " + sqlLiteral("O'NEIL D'S" + QString("%")) +
                        " and hcode=" + sqlLiteral("HS01");
    ProcessLookupRequest(lookups::VisitorReport, portal.host(), sql, target, m_temp);
    QCOMPARE(target.rows.size(), 1);
    // Row values count from 0, so index 1 is field 2, the name.
    QCOMPARE(target.rows.first().value(1), QString("O'NEIL D'SOUZA "));
}

void TestLookup::missingTempFolderIsCreated()
{
    PortalSim portal;
    QVERIFY2(portal.start(), qPrintable(portal.error()));
    // Undoes what init prepared, so the lookup starts without its folder. Getting all six card
    // types shows that the scratch file could still be written and read.
    QVERIFY(QDir(m_temp).removeRecursively());

    LookupRows target;
    ProcessLookupRequest(lookups::IdTypes, portal.host(), "Select * From inDID ORDER BY ID", target, m_temp);
    QCOMPARE(target.rows.size(), 6);
    QVERIFY(QDir(m_temp).exists());
}

// The request succeeds and only the local file fails. The lookup then returns false while
// lastRequestFailed() stays false, so a caller can tell a disk problem from a network one.
void TestLookup::scratchFileThatCannotBeWrittenGivesNoRows()
{
    PortalSim portal;
    QVERIFY2(portal.start(), qPrintable(portal.error()));
    // A folder where the scratch file should be: it cannot be written.
    QVERIFY(QDir(m_temp).mkdir("Temp.txt"));

    LookupRows target;
    QVERIFY(!ProcessLookupRequest(lookups::IdTypes, portal.host(), "Select * From inDID ORDER BY ID", target,
                                  m_temp));
    QVERIFY(target.rows.isEmpty());
    QVERIFY(!lastRequestFailed());
}

void TestLookup::listTargetFillsAListView()
{
    PortalSim portal;
    QVERIFY2(portal.start(), qPrintable(portal.error()));
    QTreeWidget list;
    // One column more than the nine fields of this member, to show that a column without a field
    // stays empty.
    list.setColumnCount(10);
    new QTreeWidgetItem(&list, QStringList{"old row"});
    int added = 0;
    // This callback counts finished rows, and the old row must not be among them.
    ListLookupTarget target(&list, [&added](QTreeWidgetItem*) { ++added; });
    QStringList filled; // the last cell of each row as the row stood before it joined the list
    // The row must be filled but not yet in the list when this runs. A row already in the list has
    // a tree widget and would give "listed"; column 8 holds field 9, the last one, so its text
    // shows that the row is complete.
    target.beforeListing([&filled](QTreeWidgetItem* row) {
        filled << (row->treeWidget() ? QString("listed") : row->text(8));
    });

    ProcessLookupRequest(lookups::CheckedInList, portal.host(),
                         "Select * From gdata Where status='IN' and hcode=" + sqlLiteral("HS01") +
                             " order by id",
                         target, m_temp);

    QCOMPARE(list.topLevelItemCount(), 2);
    QCOMPARE(added, 2);
    QCOMPARE(filled, QStringList({"RECEPTION ", "RECEPTION "}));
    const QTreeWidgetItem* meera = list.topLevelItem(1);
    QCOMPARE(meera->text(0), QString("2 "));
    QCOMPARE(meera->text(1), QString("MEERA NAIR "));
    QCOMPARE(meera->text(3), QString("KLV0123456 "));
    QCOMPARE(meera->text(6), QString(" ")); // no room number yet
    QCOMPARE(meera->text(8), QString("RECEPTION "));
    QCOMPARE(meera->text(9), QString()); // the tenth column is never filled
}

void TestLookup::textBoxTargetLastLineWins()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    // The first line fills all five fields. The second has three TABs and so ends after the hotel
    // name.
    server.answerReplyTable("1\tA1\tHOTEL ONE\tx\ty\t\r\n2\tA1\tHOTEL TWO\t\r\n");
    QLineEdit text2("find"), text3("old 3"), text4("old 4"), text5("old 5"), text8("old 8");
    TextBoxLookupTarget target;
    // Field 1 has no box of its own; its arrival clears the four others at the start of a line.
    // Box text4 is missing from emptiesFirst, so "old 4" stays until the first line arrives. Note
    // that field 4 goes to text5 and field 5 to text8.
    target.emptiesFirst({&text2, &text5, &text3, &text8})
        .fieldEmpties(1, {&text4, &text5, &text3, &text8})
        .field(2, &text4)
        .field(3, &text3)
        .field(4, &text5)
        .field(5, &text8);

    ProcessLookupRequest(lookups::OpenCheckIn, server.host(), "Select 1", target, m_temp);
    // This box is named only in emptiesFirst, so it is cleared and gets nothing back.
    QCOMPARE(text2.text(), QString());
    QCOMPARE(text4.text(), QString("A1 "));
    QCOMPARE(text3.text(), QString("HOTEL TWO "));
    // Field 1 of the second line emptied them; that line has no fields 4 and 5.
    QCOMPARE(text5.text(), QString());
    QCOMPARE(text8.text(), QString());
}

// A waiting request keeps the event loop running, so the user can close a form before its answer
// comes. The targets must then notice that their widgets are gone and store nothing.
void TestLookup::formClosedWhileItsRequestWaits()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    LoopbackHttpServer::Answer slow;
    slow.body = "<body>" + HexEncode("1\tA\t\r\n2\tB\t\r\n").toLatin1() + "</body>";
    // The answer takes 300 ms and the widgets are deleted after 50 ms, so the deletion falls
    // inside the wait of the first lookup.
    slow.delayMs = 300;
    server.setAnswer(slow);

    // Both widgets are on the heap because the timer deletes them, while the targets on the stack
    // outlive them.
    auto* list = new QTreeWidget;
    auto* box = new QLineEdit;
    ListLookupTarget listTarget(list);
    TextBoxLookupTarget boxTarget;
    boxTarget.field(2, box);
    QTimer::singleShot(50, this, [list, box] {
        delete list;
        delete box;
    });
    ProcessLookupRequest(lookups::IdTypes, server.host(), "Select 1", listTarget, m_temp);
    // The full reply shows that the lookup went on to its end after the list was deleted.
    QCOMPARE(session().ReplyText, QString("1\tA\t\r\n2\tB\t\r\n"));
    // The second lookup finds its box gone as well.
    ProcessLookupRequest(lookups::PaymentStatus, server.host(), "Select 1", boxTarget, m_temp);
}

// The tests create widgets, and those need the application object that this macro sets up.
QTEST_MAIN(TestLookup)
#include "test_lookup.moc"

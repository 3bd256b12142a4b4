// The substitute portal itself: only one SELECT per lookup, an answer too
// large or too slow refused as a failure, dates that compare as dates, its
// data kept across restarts, its time port and a clean end.

#include "core/HexCodec.h"
#include "core/ProgramVersion.h"
#include "net/PortalTransport.h"
#include "support/PortalSim.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <vector>

using namespace stayvex;
using test::PortalSim;

namespace {

// Runs the substitute portal as a separate server and talks to it over HTTP and plain TCP. Most
// tests send hex-encoded SQL through the client's own PostAndWait and compare the raw reply, in
// which a TAB follows each field and CR LF ends each row; others write to sockets directly to send
// requests that are unfinished or too large. One portal serves most tests, so a test that changes
// its data must leave the counts that others rely on. Tests that restart the portal or need
// special options start their own.
QString lookup(const PortalSim& portal, const QString& page, const QString& sql)
{
    return PostAndWait("http://" + portal.host() + page + "?SQL=" + HexEncode(sql));
}

// Collects what the time port sends until the portal closes the connection, which is what marks
// the end of the answer. A failed connection gives a text whose 13 bytes match neither expected
// answer.
QByteArray timeAnswer(int port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    if (!socket.waitForConnected(5000))
        return "no connection";
    QByteArray bytes;
    // A silent peer ends the loop after 5 seconds, as the wait then returns false.
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(5000))
        bytes += socket.readAll();
    // Bytes that arrived together with the close are still buffered here, as the loop may end
    // before reading them.
    bytes += socket.readAll();
    return bytes;
}

} // namespace

class TestPortalSim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refusesAnythingButOneSelect_data();
    void refusesAnythingButOneSelect();
    void answerGivenUpIsAFailure_data();
    void answerGivenUpIsAFailure();
    void datesCompareAsDates_data();
    void datesCompareAsDates();
    void demoDataAndRestarts();
    void timePort();
    void slowClientsDoNotStopIt();
    void oversizedHeadEndsOnlyItsConnection();
    void longFormBodyIsRead();
    void requestThatNeverEndsIsDropped();
    void fixedTimeAnswer();

private:
    // Started once in initTestCase and shared by the tests that don't make a portal of their own.
    PortalSim m_portal;
};

// Qt Test runs this first and skips the test functions if it fails, so they can count on a running
// portal.
void TestPortalSim::initTestCase()
{
    QVERIFY2(m_portal.start(), qPrintable(m_portal.error()));
}

void TestPortalSim::refusesAnythingButOneSelect_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("insert") << "INSERT INTO gdata (name) VALUES ('X')";
    QTest::newRow("update") << "UPDATE gdata SET status='OUT'";
    QTest::newRow("delete") << "DELETE FROM gdata";
    QTest::newRow("drop") << "DROP TABLE gdata";
    QTest::newRow("create") << "CREATE TABLE t (x)";
    QTest::newRow("attach") << "ATTACH DATABASE '/tmp/other.sqlite' AS other";
    QTest::newRow("pragma") << "PRAGMA table_info(gdata)";
    QTest::newRow("writable schema pragma") << "PRAGMA writable_schema = 1";
    // This row and the next put the allowed Select first and last, so a check of only the first or
    // only the last statement would not pass both.
    QTest::newRow("two statements") << "Select * From gdata; DELETE FROM gdata";
    QTest::newRow("select after a statement") << "DELETE FROM gdata; Select * From gdata";
    QTest::newRow("the schema table") << "Select * From sqlite_master";
    QTest::newRow("a quote that ends the text")
        << "Select * From gdata Where hcode='HS01' or '1'='1'; DROP TABLE vers";
    QTest::newRow("vacuum into a file") << "VACUUM INTO '/tmp/copy.sqlite'";
    QTest::newRow("not SQL") << "hello";
    QTest::newRow("a function that answers a code address") << "Select hex(fts3_tokenizer('simple'))";
    // One short Select can ask for 100 million characters, so being a single SELECT is not enough
    // to be accepted.
    QTest::newRow("a value built to be huge") << "Select printf('%.*c', 100000000, 'x')";
    QTest::newRow("a blob beyond the length limit") << "Select length(zeroblob(100000000))";
}

void TestPortalSim::refusesAnythingButOneSelect()
{
    QFETCH(QString, sql);
    const QString countSql = "Select count(*) From gdata";
    const QString before = lookup(m_portal, "/ruvquelt/insh.asp", countSql);
    // The count has to be a real row. Were it empty, the comparison after the refused statement
    // would also hold for a portal that answers nothing.
    QVERIFY(before.endsWith("\t\r\n"));

    QCOMPARE(lookup(m_portal, "/ruvquelt/insh.asp", sql), QString());
    QVERIFY(!lastRequestFailed()); // an empty reply table, not a failure

    // The same count as before shows that no INSERT or DELETE got through, and that the table
    // still exists.
    QCOMPARE(lookup(m_portal, "/ruvquelt/insh.asp", countSql), before);
    QCOMPARE(m_portal.column("Select count(*) From vers"), QStringList{"1"});
    // The demo data holds one checked-out record. An UPDATE without a condition would have turned
    // every record to OUT and raised this count.
    QCOMPARE(m_portal.column("Select count(*) From gdata Where status='OUT'"), QStringList{"1"});
}

void TestPortalSim::answerGivenUpIsAFailure_data()
{
    QTest::addColumn<QString>("sql");
    // Over 16 million characters, in a few rows or in many: the portal gives
    // up on the answer, for its size or, on a slow machine, for its time.
    QTest::newRow("twenty rows of a megabyte") << "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                                                  "FROM c WHERE x < 20) SELECT b FROM wide, c";
    // The digits of 1 to 3000000 alone come to about 19.9 million characters, before the
    // separators of each row.
    QTest::newRow("three million rows") << "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                                           "WHERE x < 3000000) SELECT x FROM c";
    QTest::newRow("an answer without end")
        << "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c";
    // A small answer that never comes: given up at the time limit.
    QTest::newRow("a count without end")
        << "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c";
}

// Not an empty table, which the client would show as no records: the request
// fails, as it does when a real server fails.
void TestPortalSim::answerGivenUpIsAFailure()
{
    QFETCH(QString, sql);
    // Emptying the table first keeps it at one row for each case. That row has 900,000 characters,
    // and joined with twenty numbers it makes 18 million.
    QVERIFY(m_portal.execute({"CREATE TABLE IF NOT EXISTS wide (b)", "DELETE FROM wide",
                              "INSERT INTO wide VALUES (printf('%.*c', 900000, 'x'))"}));
    lookup(m_portal, "/ruvquelt/insh.asp", sql);
    QVERIFY(lastRequestFailed());
    // The portal must have recovered from the answer it gave up, and a good request must clear the
    // client's failure mark.
    QCOMPARE(lookup(m_portal, "/ruvquelt/insh.asp", "Select count(*) From vers"), QString("1\t\r\n"));
    QVERIFY(!lastRequestFailed());
}

// The conditions write dates as month/day/year while the records hold day/month name/year, so
// comparing them as text would give wrong rows. Each case names the ids expected, in order.
void TestPortalSim::datesCompareAsDates_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("ids");
    QTest::newRow("one day") << "/ruvquelt/indrepo.asp"
                             << "Check_In_Date between '3/05/2024' and '3/05/2024'"
                             << "11";
    // Both ends count: 28 February and 10 March are themselves in the result.
    QTest::newRow("across a month end") << "/ruvquelt/indrepo.asp"
                                        << "Check_In_Date between '2/28/2024' and '3/10/2024'"
                                        << "10 11 12";
    // As text, '12/30/2024' sorts after '1/02/2025', which would make the range empty; as dates it
    // holds 1 January 2025.
    QTest::newRow("across a year end") << "/ruvquelt/indrepo.asp"
                                       << "Check_In_Date between '12/30/2024' and '1/02/2025'"
                                       << "13";
    QTest::newRow("backup host date literals") << "/ruvo/qelm/indrepon.asp"
                                               << "Check_In_Date between #3/01/2024# and #3/10/2024#"
                                               << "11 12";
    QTest::newRow("second backup path") << "/ruvo/rira/indrepon.asp"
                                        << "Check_In_Date between #3/01/2024# and #3/10/2024#"
                                        << "11 12";
    // Only a # outside quotes marks a date. Here it belongs to the name, which must still match
    // record 14 letter for letter.
    QTest::newRow("a # inside a quoted text stays") << "/ruvo/qelm/indrepon.asp"
                                                    << "name = '#3/05/2024#'"
                                                    << "14";
    // Twenty nines do not fit in 64 bits. Such a day or year must match no record.
    QTest::newRow("a date of many digits") << "/ruvquelt/indrepo.asp"
                                           << "Check_In_Date between '99999999999999999999/Mar/2024' "
                                              "and '3/10/99999999999999999999'"
                                           << "";
}

void TestPortalSim::datesCompareAsDates()
{
    QFETCH(QString, page);
    QFETCH(QString, condition);
    QFETCH(QString, ids);
    // Ids from 10 up are removed and inserted again for each case, so the cases don't build on
    // each other. The hotel code ZZ01 keeps other records out of the result.
    QVERIFY(m_portal.execute({
        "DELETE FROM gdata WHERE id >= 10",
        "INSERT INTO gdata (id, name, Check_In_Date, hcode) VALUES (10, 'A', '28/Feb/2024', 'ZZ01')",
        "INSERT INTO gdata (id, name, Check_In_Date, hcode) VALUES (11, 'B', '05/Mar/2024', 'ZZ01')",
        "INSERT INTO gdata (id, name, Check_In_Date, hcode) VALUES (12, 'C', '10/Mar/2024', 'ZZ01')",
        "INSERT INTO gdata (id, name, Check_In_Date, hcode) VALUES (13, 'D', '01/Jan/2025', 'ZZ01')",
        "INSERT INTO gdata (id, name, Check_In_Date, hcode) VALUES (14, '#3/05/2024#', '', 'ZZ01')",
    }));
    // The name "indrepo.asp" does not contain "indrepon", so only the backup pages read from
    // "info". The rows inserted into gdata are found there too.
    const QString table = page.contains("indrepon") ? "info" : "gdata";
    const QString reply = lookup(
        m_portal, page, "Select * From " + table + " Where " + condition + " and hcode='ZZ01' order by id");
    QStringList found;
    // The id is the first column, so the part before the first TAB is enough: "11", TAB, "B" and
    // so on gives "11".
    for (const QString& line : reply.split("\r\n", Qt::SkipEmptyParts))
        found << line.section('\t', 0, 0);
    QCOMPARE(found.join(' '), ids);
}

void TestPortalSim::demoDataAndRestarts()
{
    PortalSim portal;
    QVERIFY2(portal.start(), qPrintable(portal.error()));
    QCOMPARE(lookup(portal, "/ruvquelt/ballhotelsearch.asp",
                    "Select name_of_hotels From Hotel_Name where code='HS01'"),
             QString("HOTEL SAGAR\t\r\n"));
    // The version field carries only the last five characters of the "Ver. " text.
    QCOMPARE(lookup(portal, "/ruvquelt/ver/verchkjuly15.asp", "Select * From vers"),
             "1\t" + (QString("Ver. ") + programVersionText()).right(5) + "\t\r\n");
    // A row added after the start, so that finding it again after the restart proves the data was
    // kept and not just made anew.
    QVERIFY(portal.execute({"INSERT INTO inDID (ID, ID_Type) VALUES (7, 'RATION CARD')"}));

    QCOMPARE(portal.stop(), 0); // SIGTERM ends it cleanly
    QVERIFY2(portal.start(), qPrintable(portal.error()));
    QCOMPARE(lookup(portal, "/ruvquelt/idtypesearch.asp", "Select ID_Type From inDID where ID = 7"),
             QString("RATION CARD\t\r\n"));
}

// Clients that send their requests a byte at a time hold a worker each; the
// portal answers others all the same.
void TestPortalSim::slowClientsDoNotStopIt()
{
    // QTcpSocket can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QTcpSocket>> slow;
    for (int i = 0; i < 32; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(m_portal.port()));
        QVERIFY(socket->waitForConnected(5000));
        // The blank line that ends a head is never sent, so all 32 requests stay unfinished during
        // the lookup.
        socket->write("POST /ruvquelt/insh.asp HTTP/1.1\r\n");
        slow.push_back(std::move(socket));
    }
    // Declared after the sockets and so destroyed before them: the lambda refers to the vector and
    // must not fire once it is gone.
    QTimer trickle;
    QObject::connect(&trickle, &QTimer::timeout, [&slow] {
        for (const auto& socket : slow)
            socket->write("X");
    });
    trickle.start(200);
    // A shorter limit makes a portal that is held up fail the lookup within 4 seconds.
    PortalTransport::instance().setTimeoutSeconds(4);
    const QString reply = lookup(m_portal, "/ruvquelt/insh.asp", "Select count(*) From vers");
    // Set back before the checks, because a failing QVERIFY returns at once and would leave the
    // short limit to later tests.
    PortalTransport::instance().setTimeoutSeconds(30);
    QVERIFY(!lastRequestFailed());
    QCOMPARE(reply, QString("1\t\r\n"));
}

// A flood of header lines: the portal closes that connection once the head is
// above its limit, instead of reading on, and goes on answering.
void TestPortalSim::oversizedHeadEndsOnlyItsConnection()
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(m_portal.port()));
    QVERIFY(socket.waitForConnected(5000));
    socket.write("GET /ruvquelt/insh.asp HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    // Each line has 12 bytes, so a block is 12,288 bytes.
    const QByteArray lines = QByteArray("X-Flood: y\r\n").repeated(1024);
    qint64 sent = 0;
    // The 16 MiB bound ends the loop even if the portal never closes the connection.
    while (sent < 16 * 1024 * 1024 && socket.state() == QAbstractSocket::ConnectedState) {
        if (socket.write(lines) < 0)
            break;
        socket.waitForBytesWritten(1000);
        sent += lines.size();
        socket.waitForReadyRead(1); // notices the close
    }
    // The count includes bytes that were only queued or still in system buffers, so the allowance
    // of 4 MiB is wide.
    QVERIFY2(sent < 4 * 1024 * 1024, qPrintable(QString("%1 bytes of headers were read").arg(sent)));
    QCOMPARE(lookup(m_portal, "/ruvquelt/insh.asp", "Select count(*) From vers"), QString("1\t\r\n"));
}

// A form body above 8 KiB (a check-in with long remarks) is read like any other.
void TestPortalSim::longFormBodyIsRead()
{
    // The quoted text is not empty, so the condition is true and the count stays 1. Two hex digits
    // for each of the 6000 letters give over 12,000 characters.
    const QString sql = "Select count(*) From vers Where '" + QString(6000, 'A') + "' <> ''";
    QVERIFY(HexEncode(sql).size() > 8192);
    QCOMPARE(lookup(m_portal, "/ruvquelt/insh.asp", sql), QString("1\t\r\n"));
    QVERIFY(!lastRequestFailed());
}

// A client that sends its request a byte at a time, for ever, loses its
// connection at the request's deadline.
void TestPortalSim::requestThatNeverEndsIsDropped()
{
    PortalSim portal;
    QVERIFY2(portal.start({"--read-deadline-ms", "500"}), qPrintable(portal.error()));
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(portal.port()));
    QVERIFY(socket.waitForConnected(5000));
    // The header line is left open, and the loop adds to it without ever ending it.
    socket.write("GET /ruvquelt/insh.asp HTTP/1.1\r\nX-Slow: ");
    QElapsedTimer clock;
    clock.start();
    while (socket.state() == QAbstractSocket::ConnectedState && clock.elapsed() < 10000) {
        // A byte goes out on each pass, so the connection is never idle for long. A limit on
        // silence alone would not end it; the deadline has to cover the whole request.
        socket.write("x");
        socket.waitForBytesWritten(100);
        socket.waitForReadyRead(100);
    }
    // Ten times the 500 ms deadline is allowed for slow machines, yet well below the 10 seconds at
    // which the loop itself stops.
    QVERIFY2(clock.elapsed() < 5000, "the connection outlived its deadline");
    QCOMPARE(lookup(portal, "/ruvquelt/insh.asp", "Select count(*) From vers"), QString("1\t\r\n"));
}

void TestPortalSim::timePort()
{
    PortalSim portal;
    // Port 0 lets the system pick a free one, so the real number must be asked for after the
    // start.
    QVERIFY2(portal.start({"--time-port", "0"}), qPrintable(portal.error()));
    QVERIFY(portal.timePort() > 0);
    const QByteArray bytes = timeAnswer(portal.timePort());
    QCOMPARE(bytes.size(), 4);
    quint32 seconds = 0;
    // The answer is big-endian: bytes 00 00 01 02 give 258. The cast to quint8 matters where char
    // is signed, as a byte from 0x80 up would otherwise set the higher bits.
    for (const char b : bytes)
        seconds = (seconds << 8) | static_cast<quint8>(b);
    // The time protocol counts from 1900 and Unix from 1970, 2208988800 seconds later. Widening to
    // 64 bits first keeps the subtraction from wrapping.
    const qint64 unixSeconds = qint64(seconds) - 2208988800LL;
    QVERIFY(qAbs(unixSeconds - QDateTime::currentSecsSinceEpoch()) < 60);
}

// The hex option replaces the clock's four bytes by exactly these three. Asking twice shows that
// each connection gets the full answer.
void TestPortalSim::fixedTimeAnswer()
{
    PortalSim portal;
    QVERIFY2(portal.start({"--time-port", "0", "--time-answer", "0A0B0C"}), qPrintable(portal.error()));
    QCOMPARE(timeAnswer(portal.timePort()), QByteArray("\x0A\x0B\x0C"));
    QCOMPARE(timeAnswer(portal.timePort()), QByteArray("\x0A\x0B\x0C"));
}

// Sockets and timers need a QCoreApplication, which this main creates without a GUI.
QTEST_GUILESS_MAIN(TestPortalSim)
#include "test_portal_sim.moc"

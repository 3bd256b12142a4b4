// Setting the PC clock from a time server: the answer arithmetic, and the
// query against a real server on the loopback interface.

#include "core/TimeAnswer.h"
#include "forms/menu/ClockSync.h"
#include "net/TimeQuery.h"
#include "support/TestEnvironment.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimeZone>
#include <QTimer>
#include <QtTest>

using namespace stayvex;

// addColumn and QFETCH pass values through QVariant, so the enum needs a meta-type before
// answerArithmetic_data can declare a column of it.
Q_DECLARE_METATYPE(TimeAnswer::Outcome)

namespace {

// Builds an answer from plain integers, since values such as 233 do not fit a signed char. The
// cast keeps the low eight bits, and zero bytes stay part of the array because it is filled byte
// by byte and not from a C string.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

QDateTime utc(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

// 2024-01-01 00:00:00 UTC.
const QByteArray kNewYear = bytes({233, 60, 127, 0});

// A time server on 127.0.0.1 that answers every connection with the given
// parts: the first after `firstDelayMs`, each further one 40 ms later, and
// closes the connection 10 ms after the last. With `neverClose` it keeps the
// connection open.
class ScriptedTimeServer : public QObject
{
public:
    // QVERIFY returns from the constructor when listening fails, so the test is marked as failed
    // and no connection is served. Port 0 lets the system pick a free port, which is why tests
    // have to ask host() for the address.
    ScriptedTimeServer(QList<QByteArray> parts, int firstDelayMs, bool neverClose = false)
        : m_parts(std::move(parts)), m_firstDelay(firstDelayMs), m_neverClose(neverClose)
    {
        QVERIFY(m_server.listen(QHostAddress::LocalHost, 0));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several queued clients, so the queue is
            // emptied until it yields null.
            while (QTcpSocket* client = m_server.nextPendingConnection())
                serve(client);
        });
    }

    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }
    int connections = 0;

private:
    // Schedules the whole script for one client at once. With two parts and a first delay of 0 the
    // writes come at 0 and 40 ms and the close at 90 ms. With no parts the client is closed 10 ms
    // after the first delay, having received nothing.
    void serve(QTcpSocket* client)
    {
        ++connections;
        // The socket belongs to the server object from here on and is deleted with it. The client
        // is also the context of the timers below, so a timer whose socket is gone does not fire.
        client->setParent(this);
        int at = m_firstDelay;
        for (const QByteArray& part : std::as_const(m_parts)) {
            // The part is captured by value, so the write does not depend on the loop variable,
            // which is gone when the timer fires.
            QTimer::singleShot(at, client, [client, part] {
                client->write(part);
                client->flush();
            });
            at += 40;
        }
        if (!m_neverClose)
            QTimer::singleShot(at + 10, client, [client] { client->disconnectFromHost(); });
    }

    QTcpServer m_server;
    QList<QByteArray> m_parts;
    int m_firstDelay;
    bool m_neverClose;
};

// A loopback port on which nothing listens.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace

// Tests three layers from the inside out: ApplyTimeAnswer and parseTimeServerHost as pure
// functions, ClockSync with its clock setter and dialogs replaced by recorders in TestEnvironment,
// and TimeQuery alone. The network tests create their spies before start(), so a signal that comes
// early is still counted, and wait(5000) merely bounds a test that hangs.
class TestTimeQuery : public QObject
{
    Q_OBJECT

private slots:
    void answerArithmetic_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<double>("halfRoundTrip");
        QTest::addColumn<TimeAnswer::Outcome>("outcome");
        QTest::addColumn<QDateTime>("time");

        using O = TimeAnswer::Outcome;
        // The four bytes are a big-endian count of seconds since 1900: 233, 60, 127, 0 is
        // 3913056000, and taking off the 2208988800 seconds up to 1970 leaves 1704067200, the
        // start of 2024.
        QTest::newRow("new year") << kNewYear << 0.0 << O::Time << utc(2024, 1, 1, 0, 0, 0);
        // 32 is also the code of a blank. Trimming the answer as text would leave three bytes and
        // make a good answer malformed.
        QTest::newRow("a last byte of 32 is a byte")
            << bytes({233, 60, 127, 32}) << 0.0 << O::Time << utc(2024, 1, 1, 0, 0, 32);
        QTest::newRow("0.4 s adds nothing") << kNewYear << 0.4 << O::Time << utc(2024, 1, 1, 0, 0, 0);
        // Halves go to the even neighbour, so 0.5 gives 0 and 2.5 gives 2, while 1.5 gives 2 and
        // 3.5 gives 4. Ordinary rounding away from zero would fail the rows for 0.5 and 2.5.
        QTest::newRow("0.5 s goes to the even 0") << kNewYear << 0.5 << O::Time << utc(2024, 1, 1, 0, 0, 0);
        QTest::newRow("1.5 s adds 2") << kNewYear << 1.5 << O::Time << utc(2024, 1, 1, 0, 0, 2);
        QTest::newRow("2.5 s adds 2") << kNewYear << 2.5 << O::Time << utc(2024, 1, 1, 0, 0, 2);
        QTest::newRow("3.5 s adds 4") << kNewYear << 3.5 << O::Time << utc(2024, 1, 1, 0, 0, 4);
        QTest::newRow("the epoch of 1990")
            << bytes({0xA9, 0x49, 0x1C, 0x00}) << 0.0 << O::Time << utc(1990, 1, 1, 0, 0, 0);
        // The range is that of a signed 32-bit count of seconds from 1990, which is 2840140800 on
        // the 1900 scale. The largest answer, 4294967295, lies 1454826495 above it and fits. The
        // lower end is 2147483648 seconds before 1990, in December 1921.
        QTest::newRow("the largest answer")
            << bytes({255, 255, 255, 255}) << 0.0 << O::Time << utc(2036, 2, 7, 6, 28, 15);
        QTest::newRow("the earliest time that fits")
            << bytes({0x29, 0x49, 0x1C, 0x00}) << 0.0 << O::Time << utc(1921, 12, 13, 20, 45, 52);
        QTest::newRow("one second earlier")
            << bytes({0x29, 0x49, 0x1B, 0xFF}) << 0.0 << O::OutOfRange << QDateTime();
        QTest::newRow("zero") << bytes({0, 0, 0, 0}) << 0.0 << O::OutOfRange << QDateTime();
        QTest::newRow("delay beyond 32 bits") << kNewYear << 3.0e9 << O::OutOfRange << QDateTime();
        // Both terms fit by themselves: 1454826495 seconds after 1990 and a delay of 700000000.
        // Their sum, 2154826495, exceeds 2147483647, so the range has to be checked after the
        // addition too.
        QTest::newRow("sum beyond 32 bits")
            << bytes({255, 255, 255, 255}) << 7.0e8 << O::OutOfRange << QDateTime();
        QTest::newRow("three bytes") << bytes({233, 60, 127}) << 0.0 << O::Malformed << QDateTime();
        QTest::newRow("five bytes") << bytes({233, 60, 127, 0, 0}) << 0.0 << O::Malformed << QDateTime();
        QTest::newRow("nothing") << QByteArray() << 0.0 << O::Malformed << QDateTime();
    }

    void answerArithmetic()
    {
        QFETCH(QByteArray, answer);
        QFETCH(double, halfRoundTrip);
        QFETCH(TimeAnswer::Outcome, outcome);
        QFETCH(QDateTime, time);
        const TimeAnswer result = ApplyTimeAnswer(answer, halfRoundTrip);
        QCOMPARE(result.outcome, outcome);
        // The other outcomes carry no time worth comparing. Comparing two QDateTime values
        // compares instants, so a local time for the same moment would pass the first check; the
        // time spec is therefore checked by itself.
        if (outcome == TimeAnswer::Outcome::Time) {
            QCOMPARE(result.utc, time);
            QCOMPARE(result.utc.timeSpec(), Qt::UTC);
        }
    }

    // Port 37 is expected where the text names no port or one that is not a number. An IPv6
    // address contains colons of its own, so a port after it is recognised by the brackets: "::1"
    // is all host, "[::1]:3737" is host and port.
    void hostWithPort_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("host alone") << "time.example.org"
                                    << "time.example.org" << 37;
        QTest::newRow("host and port") << "127.0.0.1:3737"
                                       << "127.0.0.1" << 3737;
        QTest::newRow("blanks around") << " 127.0.0.1:3737 "
                                       << "127.0.0.1" << 3737;
        QTest::newRow("bare IPv6") << "::1"
                                   << "::1" << 37;
        QTest::newRow("IPv6 with port") << "[::1]:3737"
                                        << "::1" << 3737;
        QTest::newRow("port not a number") << "host:abc"
                                           << "host:abc" << 37;
    }

    void hostWithPort()
    {
        QFETCH(QString, text);
        QFETCH(QString, host);
        QFETCH(int, port);
        const TimeServerAddress address = parseTimeServerHost(text);
        QCOMPARE(address.host, host);
        QCOMPARE(int(address.port), port);
    }

    // The login form reports a malformed answer; the main menu stays silent.
    void queryAgainstServer_data()
    {
        QTest::addColumn<QList<QByteArray>>("parts");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("reportMalformed");
        QTest::addColumn<QDateTime>("set");
        QTest::addColumn<bool>("message");

        // An invalid QDateTime marks the rows in which the clock must stay untouched.
        const QDateTime none;
        using Parts = QList<QByteArray>;
        // The first part alone is three bytes and would be malformed. The row passes if the query
        // gathers the bytes until the close before it judges them.
        QTest::newRow("answer in two parts")
            << Parts{bytes({233, 60, 127}), bytes({0})} << 0 << true << utc(2024, 1, 1, 0, 0, 0) << false;
        QTest::newRow("last byte 32")
            << Parts{bytes({233, 60, 127, 32})} << 0 << false << utc(2024, 1, 1, 0, 0, 32) << false;
        // Half of a round trip of a little over 1.2 s rounds to one second.
        QTest::newRow("slow server") << Parts{kNewYear} << 1200 << false << utc(2024, 1, 1, 0, 0, 1) << false;
        QTest::newRow("3 bytes, login") << Parts{bytes({233, 60, 127})} << 0 << true << none << true;
        QTest::newRow("3 bytes, menu") << Parts{bytes({233, 60, 127})} << 0 << false << none << false;
        QTest::newRow("5 bytes, login") << Parts{bytes({233, 60, 127, 0, 1})} << 0 << true << none << true;
        QTest::newRow("5 bytes, menu") << Parts{bytes({233, 60, 127, 0, 1})} << 0 << false << none << false;
        // A connection closed without a byte counts as a malformed answer, not as a failed
        // connection, so the login form shows its message here as well.
        QTest::newRow("nothing, login") << Parts{} << 0 << true << none << true;
        QTest::newRow("nothing, menu") << Parts{} << 0 << false << none << false;
        // Four bytes are well formed even when their time is out of range, so this stays silent
        // even for the form that reports malformed answers.
        QTest::newRow("out of range, login") << Parts{bytes({0, 0, 0, 1})} << 0 << true << none << false;
    }

    void queryAgainstServer()
    {
        QFETCH(QList<QByteArray>, parts);
        QFETCH(int, delayMs);
        QFETCH(bool, reportMalformed);
        QFETCH(QDateTime, set);
        QFETCH(bool, message);

        ScriptedTimeServer server(parts, delayMs);
        test::TestEnvironment env;
        env.programStore.values.insert("TimeServerHost", server.host());
        QObject form;
        ClockSync sync(env.services(), &form, reportMalformed);
        QSignalSpy finished(&sync, &ClockSync::finished);
        sync.start();
        QVERIFY(finished.wait(5000));
        // One start makes one connection, so a bad answer is not followed by a second attempt.
        QCOMPARE(server.connections, 1);

        if (set.isValid()) {
            QCOMPARE(env.clockSetter.set.size(), 1);
            QCOMPARE(env.clockSetter.set.first(), set);
        } else {
            QVERIFY(env.clockSetter.set.isEmpty());
        }
        if (message) {
            QCOMPARE(env.dialogs.shown().size(), 1);
            const auto& shown = env.dialogs.shown().first();
            QCOMPARE(shown.text, QString("NTP Server returned an invalid response."));
            QCOMPARE(shown.title, QString("Invalid Response"));
            QCOMPARE(shown.icon, Dialogs::Icon::Critical);
        } else {
            QVERIFY(env.dialogs.shown().isEmpty());
        }
    }

    // Looks at the recorded instant through a fixed zone with a half-hour offset, so the result
    // does not depend on the time zone of the machine that runs the test.
    void clockIsSetInUtc()
    {
        ScriptedTimeServer server({kNewYear}, 0);
        test::TestEnvironment env;
        env.programStore.values.insert("TimeServerHost", server.host());
        ClockSync sync(env.services(), nullptr, false);
        QSignalSpy finished(&sync, &ClockSync::finished);
        sync.start();
        QVERIFY(finished.wait(5000));
        QCOMPARE(env.clockSetter.set.size(), 1);
        // A PC in UTC+5:30 shows half past five in the morning.
        const QDateTime local = env.clockSetter.set.first().toTimeZone(QTimeZone("Asia/Kolkata"));
        QCOMPARE(local.time(), QTime(5, 30));
        QCOMPARE(local.date(), QDate(2024, 1, 1));
    }

    // Reporting is switched on here, yet no dialog may appear: the message is for a server that
    // answered badly, not for one that could not be reached. The finished signal still has to
    // come.
    void unreachableServerIsSilent()
    {
        test::TestEnvironment env;
        env.programStore.values.insert("TimeServerHost", QStringLiteral("127.0.0.1:%1").arg(closedPort()));
        ClockSync sync(env.services(), nullptr, true);
        QSignalSpy finished(&sync, &ClockSync::finished);
        sync.start();
        QVERIFY(finished.wait(5000));
        QVERIFY(env.clockSetter.set.isEmpty());
        QVERIFY(env.dialogs.shown().isEmpty());
        QVERIFY(!sync.isRunning());
    }

    // Closing the form drops its query; a newer start drops the older query.
    void queryBelongsToItsForm()
    {
        test::TestEnvironment env;
        {
            ScriptedTimeServer server({kNewYear}, 300);
            env.programStore.values.insert("TimeServerHost", server.host());
            auto* form = new QObject;
            auto* sync = new ClockSync(env.services(), form, true);
            sync->start();
            // Waits until the server has accepted the connection, so the form is deleted while its
            // query is under way and not before it began.
            QTRY_COMPARE(server.connections, 1);
            QPointer<ClockSync> alive(sync);
            delete form;
            QVERIFY(!alive);
            // The answer is due 300 ms after the connection. Waiting 500 ms gives a query that had
            // survived its form the time to set the clock.
            QTest::qWait(500);
            QVERIFY(env.clockSetter.set.isEmpty());
        }
        {
            ScriptedTimeServer slow({bytes({233, 60, 127, 5})}, 300);
            ScriptedTimeServer quick({kNewYear}, 0);
            ClockSync sync(env.services(), nullptr, true);
            QSignalSpy finished(&sync, &ClockSync::finished);
            // The host is changed between the two starts of the same ClockSync, so it must be read
            // from the program store at start and not in the constructor.
            env.programStore.values.insert("TimeServerHost", slow.host());
            sync.start();
            QTRY_COMPARE(slow.connections, 1);
            env.programStore.values.insert("TimeServerHost", quick.host());
            sync.start();
            QVERIFY(finished.wait(5000));
            // Outlasts the slow server's answer, which would set five seconds past midnight. The
            // dropped query must neither set the clock nor emit a second finished.
            QTest::qWait(500);
            QCOMPARE(finished.size(), 1);
            QCOMPARE(env.clockSetter.set, QList<QDateTime>{utc(2024, 1, 1, 0, 0, 0)});
            QVERIFY(env.dialogs.shown().isEmpty());
        }
    }

    // A server that never closes leaves the query open; nothing is set.
    void serverThatNeverClosesSetsNothing()
    {
        ScriptedTimeServer server({kNewYear}, 0, true);
        test::TestEnvironment env;
        env.programStore.values.insert("TimeServerHost", server.host());
        ClockSync sync(env.services(), nullptr, true);
        QSignalSpy finished(&sync, &ClockSync::finished);
        sync.start();
        // The four bytes are there long before the 600 ms are over, but a fifth could still
        // follow, so the length is not settled until the close.
        QVERIFY(!finished.wait(600));
        QVERIFY(sync.isRunning());
        QVERIFY(env.clockSetter.set.isEmpty());
    }

    // A server that sends without end: the query reads one byte more than an
    // answer has, calls it malformed and does not wait for the close.
    void floodIsReadNoFurtherThanTheAnswerNeeds()
    {
        ScriptedTimeServer server({QByteArray(8 * 1024 * 1024, '\x01')}, 0, true);
        TimeQuery query;
        QSignalSpy answered(&query, &TimeQuery::answered);
        QSignalSpy failed(&query, &TimeQuery::failed);
        query.start(server.host());
        QVERIFY(answered.wait(5000));
        // The excess answer arrives through answered, not failed: TimeQuery hands over the bytes
        // it read and leaves the judgement of their length to its receiver.
        QCOMPARE(answered.first().first().toByteArray(), QByteArray(TimeQuery::kMaxAnswerBytes, '\x01'));
        QVERIFY(failed.isEmpty());
        QVERIFY(!query.isRunning());
    }

    // A server that holds the connection open fails the query at its limit.
    void queryGivesUpAtItsTimeLimit()
    {
        ScriptedTimeServer server({bytes({233, 60})}, 0, true);
        TimeQuery query;
        // Set before start, and far below the 5 s wait, so a query that ignored the limit would
        // fail the test. The two bytes received by then must not be handed out as an answer.
        query.setTimeLimit(std::chrono::milliseconds(300));
        QSignalSpy answered(&query, &TimeQuery::answered);
        QSignalSpy failed(&query, &TimeQuery::failed);
        query.start(server.host());
        QVERIFY(failed.wait(5000));
        QVERIFY(answered.isEmpty());
        QVERIFY(!query.isRunning());
    }
};

// Runs on a QCoreApplication, which supplies the event loop for sockets and timers without a
// display. The moc output is included below because the Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(TestTimeQuery)
#include "test_time_query.moc"

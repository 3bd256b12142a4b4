// Prints the median round trip of PostAndWait against the substitute portal
// next to a plain HTTP POST of the same body and one through Qt's network
// manager; the same for a list of 2,000 guests (about 400 KB) from a stock
// httplib server against a blocking client, which asks once for the
// encodings PostAndWait asks for and once for none; and the time to parse a
// checked-in list reply of 2,000 rows.
//
// bench_transport [--portal-sim PATH] [--rounds N]

#include "core/HexCodec.h"
#include "core/ReplyTable.h"
#include "core/SqlLiteral.h"
#include "net/Lookup.h"
#include "net/PortalTransport.h"

#include <httplib.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

using namespace stayvex;

namespace {

// Sets both the number of guests put into the portal's database and the number of rows in the
// reply built for the parse timings, so that the lookup and the parse figures describe lists of
// the same length.
constexpr int kListRows = 2000;

// Times each call by itself and returns the middle time, so a few slow calls hardly move the
// figure. With 200 rounds that is index 100 of the sorted times. rounds must be at least 1, or
// there is no element to return. Nothing is warmed up here: a caller that wants the first call
// left out makes it beforehand.
double medianMicroseconds(int rounds, const std::function<void()>& work)
{
    std::vector<double> times;
    times.reserve(static_cast<size_t>(rounds));
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer clock;
        clock.start();
        work();
        times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1000.0);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Starts the portal and returns the port it reports on its standard output, or 0 if no such line
// arrives in time or the program does not run. The process belongs to the caller and is left
// running on success.
int startPortal(QProcess& process, const QString& program, const QString& data)
{
    // Only the error output is passed through to the benchmark's own. Standard output stays with
    // the QProcess, where the loop below reads it.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, {"--port", "0", "--data", data, "--stop-with-parent"});
    static const QRegularExpression listening(QStringLiteral(R"(^listening on http://127\.0\.0\.1:(\d+)$)"));
    // One deadline covers all the waits together, so a program that keeps printing other lines
    // cannot stretch the ten seconds.
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && process.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
        // Output may arrive in pieces. A line is read only once its end is there, so a port number
        // cut in half is never matched.
        while (process.canReadLine()) {
            const auto match = listening.match(QString::fromLocal8Bit(process.readLine()).trimmed());
            if (match.hasMatch())
                return match.captured(1).toInt();
        }
    }
    return 0;
}

// Writes the guests straight into the SQLite file instead of checking them in through the portal.
// It creates no table, so gdata must already exist. Returns false if opening, an insert or the
// commit fails.
bool addGuests(const QString& databasePath, const QString& hotel, int count)
{
    bool ok = false;
    {
        // The connection and the query live in this inner block so that both are gone before
        // removeDatabase, which otherwise warns that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench");
        db.setDatabaseName(databasePath);
        if (db.open()) {
            // One transaction for all the rows saves SQLite a separate commit to disk for each
            // insert.
            db.transaction();
            QSqlQuery insert(db);
            insert.prepare(
                "INSERT INTO gdata (name, ID_Type, ICard_No, Check_In_Date, Check_In_Time, Room_No, "
                "Duration, Entered_By, hcode, status, hname) VALUES (?, 'AADHAR CARD', ?, "
                "'05/Mar/2024', '10:15:00', ?, '2', 'RECEPTION', ?, 'IN', 'HOTEL BENCH')");
            ok = true;
            for (int i = 0; i < count && ok; ++i) {
                // The values are bound by position, in the order of the question marks: name, card
                // number, room, hotel. Rooms run from 100 to 399 and then repeat, so guest 300 is
                // in room 100 again.
                insert.addBindValue(QString("GUEST NUMBER %1").arg(i));
                insert.addBindValue(QString("%1").arg(100000000000LL + i));
                insert.addBindValue(QString::number(100 + i % 300));
                insert.addBindValue(hotel);
                ok = insert.exec();
            }
            // commit stands first so that it runs even after a failed insert. The rows before the
            // failure are then kept, but the result is still false.
            ok = db.commit() && ok;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("bench");
    return ok;
}

// Builds the decoded text of a list reply, with fields split by TABs and rows ended by CR LF. The
// first arg fills both places marked %1, so the first row has id 1 and the name GUEST NUMBER 1.
QString listReply(int rows)
{
    QString reply;
    for (int i = 0; i < rows; ++i) {
        reply +=
            QString(
                "%1\tGUEST NUMBER %1\tAADHAR CARD\t%2\t05/Mar/2024\t10:15:00\t%3\t2\tRECEPTION\tBN01\tIN\t"
                "HOTEL BENCH\t\t\t\t\t\t\t\t\t\t\r\n")
                .arg(i + 1)
                .arg(100000000000LL + i)
                .arg(100 + i % 300);
    }
    return reply;
}

// The three times are medians in microseconds, all for the same answer from the same server. The
// encodings are kept so that the blocking client can repeat them and main can print them.
struct StockServerFigures
{
    double transport = 0;     // PostAndWait
    double sameEncodings = 0; // the blocking client, asking for what PostAndWait asks for
    double noEncoding = 0;    // the blocking client, asking for the answer as it lies
    std::string encodings;    // what PostAndWait asked for
};

// A server as the library ships it, unlike the substitute portal: Nagle's
// algorithm on, and answers compressed with whatever the client accepts, at
// the library's own quality.
StockServerFigures largeAnswerFromStockServer(const std::string& answer, int rounds)
{
    httplib::Server server;
    // The handler runs on the server's threads while this function reads the string, so both sides
    // take the lock.
    std::mutex asked;
    std::string encodings;
    server.Post("/list", [&](const httplib::Request& request, httplib::Response& response) {
        // Only requests that name Stayvex in their User-Agent are recorded, so the blocking
        // client's later posts do not overwrite what PostAndWait asked for.
        if (request.get_header_value("User-Agent").find("Stayvex") != std::string::npos) {
            const std::lock_guard lock(asked);
            encodings = request.get_header_value("Accept-Encoding");
        }
        response.set_content(answer, "text/html");
    });
    // The port is bound before the thread starts, because the address below needs its number.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&server] { server.listen_after_bind(); });

    StockServerFigures figures;
    const QString url = QString("http://127.0.0.1:%1/list?SQL=1").arg(port);
    // This first request is not timed. It also makes the handler note the encodings, which are
    // read further down.
    PostAndWait(url);
    figures.transport = medianMicroseconds(rounds, [&] { PostAndWait(url); });
    {
        const std::lock_guard lock(asked);
        figures.encodings = encodings;
    }

    httplib::Client client("127.0.0.1", port);
    // The connection is kept open between posts, so the rounds do not each pay for a new one.
    client.set_keep_alive(true);
    const auto post = [&client](const std::string& accepted) {
        client.Post("/list", {{"Accept-Encoding", accepted}}, "SQL=1", "application/x-www-form-urlencoded");
    };
    post(figures.encodings);
    figures.sameEncodings = medianMicroseconds(rounds, [&] { post(figures.encodings); });
    // "identity" asks for the answer uncompressed, which shows what the transfer costs without
    // compression and decompression.
    post("identity");
    figures.noEncoding = medianMicroseconds(rounds, [&] { post("identity"); });

    // stop makes listen_after_bind return, and join then waits for the thread. Without the join,
    // destroying the running thread object would end the program, and the handler uses locals of
    // this function.
    server.stop();
    serving.join();
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString program;
#ifdef PORTAL_SIM_PATH
    program = QStringLiteral(PORTAL_SIM_PATH);
#endif
    int rounds = 200;
    const QStringList args = app.arguments();
    // The loop ends one short of the last argument, so an option always has a value after it. If
    // an option is repeated, the last one counts. A path given here replaces the one built in.
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == "--portal-sim")
            program = args.at(i + 1);
        if (args.at(i) == "--rounds")
            rounds = std::max(1, args.at(i + 1).toInt());
    }

    // Both folders are declared before the process, so on every return the process object is
    // destroyed first and the portal is no longer running when its data folder is removed.
    QTemporaryDir data;
    QTemporaryDir folder;
    const QString temp = QDir(folder.path()).filePath("temp");
    QProcess portal;
    const int port = startPortal(portal, program, data.path());
    if (port == 0) {
        std::fprintf(stderr, "bench_transport: portal-sim did not start (%s)\n", qPrintable(program));
        return 1;
    }
    // Comes after the portal has reported its port, since the inserts need its database with the
    // table in place. The hotel code and the status IN match the list query below, which therefore
    // selects these guests.
    if (!addGuests(QDir(data.path()).filePath("portal.sqlite"), "BN01", kListRows)) {
        std::fprintf(stderr, "bench_transport: could not add the guests\n");
        return 1;
    }
    const QString host = QString("127.0.0.1:%1").arg(port);
    const QString versionSql = "Select * From vers";
    const QString listSql =
        "Select * From gdata Where status='IN' and hcode=" + sqlLiteral("BN01") + " order by id";

    // Small answer: the version lookup.
    const QString url = lookupRequestUrl(lookups::ProgramVersion, host, versionSql);
    const QByteArray body = ("SQL=" + HexEncode(versionSql)).toLatin1();
    PostAndWait(url);
    const double transport = medianMicroseconds(rounds, [&] { PostAndWait(url); });

    httplib::Client plain("127.0.0.1", port);
    plain.set_keep_alive(true);
    // Small writes go out at once instead of being held back by Nagle's algorithm, which could
    // otherwise add a delay to the baseline.
    plain.set_tcp_nodelay(true);
    plain.Post(lookups::ProgramVersion.pagePath, body.constData(), static_cast<size_t>(body.size()),
               "application/x-www-form-urlencoded");
    const double direct = medianMicroseconds(rounds, [&] {
        plain.Post(lookups::ProgramVersion.pagePath, body.constData(), static_cast<size_t>(body.size()),
                   "application/x-www-form-urlencoded");
    });

    // The same POST through Qt's own network manager, waited for as
    // PostAndWait waits: in an event loop.
    QNetworkAccessManager manager;
    // Cuts the address at the question mark, because the SQL travels in the body here.
    const QUrl target(url.left(url.indexOf('?')));
    const auto qtPost = [&] {
        QNetworkRequest request(target);
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        QNetworkReply* reply = manager.post(request, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        reply->readAll();
        // The manager owns its replies until it is destroyed, so each one is handed over for
        // deletion or they would pile up over the rounds.
        reply->deleteLater();
    };
    qtPost();
    const double viaQt = medianMicroseconds(rounds, qtPost);

    // Large answer: the checked-in list of 2,000 guests, end to end.
    LookupRows rows;
    // An untimed first lookup, which also supplies the row count printed at the end. A count below
    // 2,000 there means that the timed lookups did not handle the full list.
    ProcessLookupRequest(lookups::CheckedInList, host, listSql, rows, temp);
    const int fetched = static_cast<int>(rows.rows.size());
    // The slower measurements use a tenth of the rounds: 200 become 20, and anything below 20
    // becomes a single one.
    const double wholeLookup = medianMicroseconds(std::max(1, rounds / 10), [&] {
        ProcessLookupRequest(lookups::CheckedInList, host, listSql, rows, temp);
    });

    // The parse alone, with and without the scratch file.
    const QString reply = listReply(kListRows);
    const double throughFile = medianMicroseconds(std::max(1, rounds / 10), [&] {
        LookupRows parsed;
        parseLookupReply(lookups::CheckedInList, reply, parsed, temp);
    });
    // A new LookupRows in each round keeps rows from earlier rounds out of the timing. This
    // variant calls the table parser directly and takes no scratch folder.
    const double inMemory = medianMicroseconds(std::max(1, rounds / 10), [&] {
        LookupRows parsed;
        parseReplyTable(reply, 9, ShortLineRule::Stop,
                        [&parsed](int field, const QString& value) { parsed.storeField(field, value); });
    });

    // The portal is stopped before the stock server is measured, so the two do not compete for the
    // processor.
    portal.terminate();
    portal.waitForFinished(5000);

    // At the library's brotli quality each of these answers costs the server
    // about a second, hence the few rounds.
    const std::string largeAnswer = HexEncode(reply).toStdString();
    // With the default 200 rounds this makes 5 for each of the three measurements, and fewer than
    // 80 leave just one.
    const StockServerFigures stock = largeAnswerFromStockServer(largeAnswer, std::max(1, rounds / 40));

    std::printf("rounds: %d\n", rounds);
    std::printf("PostAndWait, version lookup, median:        %8.0f us\n", transport);
    // The factor in brackets is PostAndWait's time divided by the other client's, so a figure
    // above 1 means that PostAndWait is slower.
    std::printf("plain HTTP POST of the same body, median:   %8.0f us (PostAndWait %.2f x)\n", direct,
                transport / direct);
    std::printf("Qt network manager POST, median:            %8.0f us (PostAndWait %.2f x)\n", viaQt,
                transport / viaQt);
    // The size is that of the hex text before any compression, in units of 1,024 bytes.
    std::printf("PostAndWait, %zu KB from stock httplib:       %8.0f us (asks for %s)\n",
                largeAnswer.size() / 1024, stock.transport, stock.encodings.c_str());
    std::printf("blocking client asking for the same:        %8.0f us (PostAndWait %.2f x)\n",
                stock.sameEncodings, stock.transport / stock.sameEncodings);
    std::printf("blocking client asking for no encoding:     %8.0f us (PostAndWait %.2f x)\n",
                stock.noEncoding, stock.transport / stock.noEncoding);
    std::printf("checked-in list lookup, %d rows, median:  %8.0f us (%d rows stored)\n", kListRows,
                wholeLookup, fetched);
    std::printf("parse of a %d-row reply via scratch file: %8.0f us\n", kListRows, throughFile);
    std::printf("parse of a %d-row reply in memory:        %8.0f us\n", kListRows, inMemory);
    return 0;
}

// Prints the time of a refresh of the guest register's checked-in list, from
// the click on "Refresh Checked-In List" to the filled list, at 500, 2,000,
// 8,000 and 32,000 listed guests (half of them without a room number), beside
// the time to parse the identical reply alone (the page's text, its hex
// decoding and the reply table read through its scratch file into rows of
// text: no request, no list, no database), and the time per row of each.
// The substitute portal makes each list once; the timed refreshes get its
// recorded answer from a loopback server on its own thread that only replays
// the bytes, so that the portal's own work is not counted.
//
// bench_refresh [--rounds N] [--sizes 500,2000,...]

#include "core/HexCodec.h"
#include "core/SessionState.h"
#include "forms/register/frmInd.h"
#include "net/Lookup.h"
#include "net/PageText.h"
#include "support/PortalRegister.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace stayvex;

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Adds the guests first+1 .. last to the portal's checked-in list of HS01.
bool addGuests(test::PortalRegister& r, int first, int last)
{
    return r.portal.execute(
        {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                        "INSERT INTO gdata (name, ID_Type, ICard_No, Check_In_Date, Check_In_Time, Room_No, "
                        "Duration, Entered_By, hcode, status, hname) "
                        "SELECT 'GUEST ' || i, 'AADHAR CARD', printf('%012d', i), '21/Dec/2026', '10:15:00', "
                        "CASE WHEN i % 2 = 0 THEN '' ELSE 'R' || i END, '2', "
                        "'RAVI KUMAR, 21/12/2026 10:15:00', 'HS01', 'IN', 'HOTEL SAGAR' FROM n")
             .arg(first + 1)
             .arg(last)});
}

struct Page
{
    QByteArray contentType;
    QByteArray body;
};

// The portal's answer to the register's last request, fetched again as it is.
Page fetchAgain(const QString& requestUrl)
{
    const qsizetype q = requestUrl.indexOf(QLatin1Char('?'));
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(requestUrl.left(q)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    QNetworkReply* reply = manager.post(request, requestUrl.mid(q + 1).toLatin1());
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    Page page{reply->rawHeader("Content-Type"), reply->readAll()};
    reply->deleteLater();
    return page;
}

// Answers every request on 127.0.0.1 with the bytes it was last given, from a
// thread of its own: reads the request's head and its Content-Length of body,
// writes the whole answer, closes.
class ReplayServer
{
public:
    bool start()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(m_listener, 16) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return false;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
        return true;
    }
    ~ReplayServer()
    {
        m_stopping = true;
        ::shutdown(m_listener, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_listener);
    }
    void replay(const Page& page)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_answer = "HTTP/1.1 200 OK\r\nContent-Type: " + page.contentType.toStdString() +
                   "\r\nContent-Length: " + std::to_string(page.body.size()) +
                   "\r\nConnection: close\r\n\r\n" +
                   std::string(page.body.constData(), static_cast<size_t>(page.body.size()));
    }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    int answered()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_answered;
    }

private:
    void serve()
    {
        while (!m_stopping) {
            const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                return;
            std::string request;
            char buffer[16384];
            size_t needed = std::string::npos;
            while (needed == std::string::npos || request.size() < needed) {
                const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
                if (n <= 0)
                    break;
                request.append(buffer, static_cast<size_t>(n));
                const size_t end = request.find("\r\n\r\n");
                if (needed == std::string::npos && end != std::string::npos) {
                    QByteArray head = QByteArray::fromStdString(request.substr(0, end)).toLower();
                    const qsizetype at = head.indexOf("content-length:");
                    const long body =
                        at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLong();
                    needed = end + 4 + static_cast<size_t>(body);
                }
            }
            std::string answer;
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                ++m_answered;
                answer = m_answer;
            }
            for (size_t sent = 0; sent < answer.size();) {
                const ssize_t n = ::send(fd, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += static_cast<size_t>(n);
            }
            ::shutdown(fd, SHUT_WR);
            while (::recv(fd, buffer, sizeof buffer, 0) > 0) {
            }
            ::close(fd);
        }
    }

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping = false;
    std::mutex m_mutex;
    std::string m_answer;
    int m_answered = 0;
    std::thread m_thread;
};

// What the client does with the answer's bytes before any list sees them;
// milliseconds.
double parseOnce(const Page& page, const QString& scratchFolder)
{
    LookupRows rows;
    QElapsedTimer clock;
    clock.start();
    const QString reply = HexDecode(renderedPageText(page.contentType, page.body));
    parseLookupReply(lookups::CheckedInList, reply, rows, scratchFolder);
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int rounds = 7;
    QList<int> sizes{500, 2000, 8000, 32000};
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf("--rounds"); at >= 0 && at + 1 < args.size())
        rounds = std::max(1, args.at(at + 1).toInt());
    if (const qsizetype at = args.indexOf("--sizes"); at >= 0 && at + 1 < args.size()) {
        sizes.clear();
        for (const QString& s : args.at(at + 1).split(QLatin1Char(',')))
            sizes.append(s.toInt());
    }

    test::PortalRegister r;
    if (!r.ready()) {
        std::fprintf(stderr, "bench_refresh: the substitute portal did not start (%s)\n",
                     qPrintable(r.error()));
        return 1;
    }
    frmInd* form = r.openRegister();
    if (!form)
        return 1;
    auto* refresh = form->control<QAbstractButton>(QStringLiteral("lvButtons_H3"));
    refresh->click(); // the first refresh also asks for the payment status and the version

    ReplayServer replay;
    if (!replay.start()) {
        std::fprintf(stderr, "bench_refresh: no loopback port\n");
        return 1;
    }
    const QString portalHost = session().ServerHost;

    std::printf("refresh of the checked-in list, click to filled list, from a replayed answer, beside the\n");
    std::printf(
        "parse of the same reply alone, the two in turn; medians of %d rounds, the ratio pair by pair\n",
        rounds);
    std::printf("%8s %12s %12s %8s %14s %14s\n", "rows", "refresh ms", "parse ms", "ratio", "refresh us/row",
                "parse us/row");
    QTemporaryDir scratch;
    int have = 0;
    bool allListed = true;
    for (const int size : sizes) {
        if (size > have && !addGuests(r, have, size)) {
            std::fprintf(stderr, "bench_refresh: could not add the guests\n");
            return 1;
        }
        have = std::max(have, size);
        session().ServerHost = portalHost;
        refresh->click();
        const Page page = fetchAgain(session().RequestUrl);
        replay.replay(page);
        session().ServerHost = replay.host();
        const int answeredBefore = replay.answered();
        std::vector<double> refreshTimes, parseTimes, ratios;
        for (int i = 0; i < rounds; ++i) {
            QElapsedTimer clock;
            clock.start();
            refresh->click(); // returns once the list is filled and marked
            refreshTimes.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
            parseTimes.push_back(parseOnce(page, scratch.path()));
            ratios.push_back(refreshTimes.back() / parseTimes.back());
        }
        const int listed = form->listview1()->topLevelItemCount();
        // One request a refresh, or the replayed page answered another question.
        const bool oneRequestEach = replay.answered() - answeredBefore == rounds;
        allListed = allListed && listed == size && oneRequestEach;
        const double refreshMs = median(refreshTimes);
        const double parseMs = median(parseTimes);
        std::printf("%8d %12.1f %12.1f %8.2f %14.2f %14.2f%s%s\n", size, refreshMs, parseMs, median(ratios),
                    refreshMs * 1000 / size, parseMs * 1000 / size, listed == size ? "" : "  (rows missing)",
                    oneRequestEach ? "" : "  (more than one request a refresh)");
    }
    return allListed ? 0 : 1;
}

// Prints the time of a refresh of the guest register's checked-in list from
// the substitute portal, from the click on "Refresh Checked-In List" to the
// filled list, at 500, 2,000, 8,000 and 32,000 listed guests (half of them
// without a room number), beside the time to parse the identical reply alone
// (the page's text, its hex decoding and the reply table read through its
// scratch file into rows of text: no request, no list, no database), and the
// time per row of each.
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

#include <algorithm>
#include <cstdio>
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

// What the client does with the answer's bytes before any list sees them.
double parseAlone(const Page& page, int rounds)
{
    QTemporaryDir temp;
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        LookupRows rows;
        QElapsedTimer clock;
        clock.start();
        const QString reply = HexDecode(renderedPageText(page.contentType, page.body));
        parseLookupReply(lookups::CheckedInList, reply, rows, temp.path());
        times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    return median(times);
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

    std::printf("refresh of the checked-in list, click to filled list, beside the parse of the same reply\n");
    std::printf("alone; medians of %d rounds\n", rounds);
    std::printf("%8s %12s %12s %8s %14s %14s\n", "rows", "refresh ms", "parse ms", "ratio", "refresh us/row",
                "parse us/row");
    int have = 0;
    bool allListed = true;
    for (const int size : sizes) {
        if (size > have && !addGuests(r, have, size)) {
            std::fprintf(stderr, "bench_refresh: could not add the guests\n");
            return 1;
        }
        have = std::max(have, size);
        std::vector<double> times;
        for (int i = 0; i < rounds; ++i) {
            QElapsedTimer clock;
            clock.start();
            refresh->click(); // returns once the list is filled and marked
            times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        }
        const int listed = form->listview1()->topLevelItemCount();
        allListed = allListed && listed == size;
        const double refreshMs = median(times);
        const double parseMs = parseAlone(fetchAgain(session().RequestUrl), rounds);
        std::printf("%8d %12.1f %12.1f %8.2f %14.2f %14.2f%s\n", size, refreshMs, parseMs,
                    refreshMs / parseMs, refreshMs * 1000 / size, parseMs * 1000 / size,
                    listed == size ? "" : "  (rows missing)");
    }
    return allListed ? 0 : 1;
}

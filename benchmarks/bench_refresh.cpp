// Prints the time of a refresh of the guest register's checked-in list from
// the substitute portal: from the click on "Refresh Checked-In List" to the
// filled list of 2,000 guests (half of them marked incomplete).
//
// bench_refresh [--rounds N]

#include "forms/register/frmInd.h"
#include "support/PortalRegister.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace stayvex;

namespace {

constexpr int kListRows = 2000;

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int rounds = 15;
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf("--rounds"); at >= 0 && at + 1 < args.size())
        rounds = std::max(1, args.at(at + 1).toInt());

    test::PortalRegister r;
    if (!r.ready()) {
        std::fprintf(stderr, "bench_refresh: the substitute portal did not start (%s)\n",
                     qPrintable(r.error()));
        return 1;
    }
    const bool added = r.portal.execute(
        {QStringLiteral(
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
             "INSERT INTO gdata (name, ID_Type, ICard_No, Check_In_Date, Check_In_Time, Room_No, Duration, "
             "Entered_By, "
             "hcode, status, hname) SELECT 'GUEST ' || i, 'AADHAR CARD', printf('%012d', i), '21/Dec/2026', "
             "'10:15:00', CASE WHEN i % 2 = 0 THEN '' ELSE 'R' || i END, '2', 'RAVI KUMAR, 21/12/2026 "
             "10:15:00', "
             "'HS01', 'IN', 'HOTEL SAGAR' FROM n")
             .arg(kListRows)});
    if (!added) {
        std::fprintf(stderr, "bench_refresh: could not add the guests\n");
        return 1;
    }
    frmInd* form = r.openRegister();
    if (!form)
        return 1;
    auto* refresh = form->control<QAbstractButton>(QStringLiteral("lvButtons_H3"));
    refresh->click(); // the first refresh also asks for the payment status and the version

    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer clock;
        clock.start();
        refresh->click(); // returns once the list is filled and marked
        times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    const int listed = form->listview1()->topLevelItemCount();
    std::sort(times.begin(), times.end());
    std::printf("rounds: %d\n", rounds);
    std::printf("refresh of the checked-in list, %d rows (%d listed), click to filled list:\n", kListRows,
                listed);
    std::printf("  median %8.1f ms   fastest %8.1f ms   slowest %8.1f ms\n", times[times.size() / 2],
                times.front(), times.back());
    return listed == kListRows ? 0 : 1;
}

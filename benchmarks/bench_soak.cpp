// Prints the memory of a long day at the front desk, in one process: 1,000
// refreshes of a checked-in list of 500 guests, then 200 check-ins with a
// photo each (every check-in refreshes the list as well), all against the
// substitute portal. The heap in use (malloc's own count, the figure a leak
// moves), the part of it that SQLite holds (its page caches, which fill up to
// their limit and stay) and the resident size are printed after a warm-up and
// at the end of each part; the growth after the warm-up is what the day costs.
//
// bench_soak [--refreshes N] [--check-ins N] [--rows N]

#include "forms/register/frmInd.h"
#include "support/PortalRegister.h"
#include "support/ProcessMemory.h"
#include "support/TestPictures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTreeWidget>

#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

using namespace stayvex;

namespace {

struct Memory
{
    double heapMiB = 0;
    double sqliteMiB = 0;
    double residentMiB = 0;
};

Memory memoryNow()
{
    QApplication::processEvents(); // what is due to be deleted goes first
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Memory m;
    const struct mallinfo2 info = mallinfo2();
    m.heapMiB = static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
    m.sqliteMiB = static_cast<double>(sqlite3_memory_used()) / (1024.0 * 1024.0);
    if (const qint64 kb = test::processMemoryKb("VmRSS"); kb >= 0)
        m.residentMiB = static_cast<double>(kb) / 1024.0;
    return m;
}

void print(const char* when, const Memory& m, const Memory* from = nullptr)
{
    std::printf("  %-28s heap %6.2f MiB (SQLite %5.2f)  resident %6.2f MiB", when, m.heapMiB, m.sqliteMiB,
                m.residentMiB);
    if (from)
        std::printf("   growth: heap %+5.2f MiB (SQLite %+5.2f), resident %+5.2f MiB",
                    m.heapMiB - from->heapMiB, m.sqliteMiB - from->sqliteMiB,
                    m.residentMiB - from->residentMiB);
    std::printf("\n");
}

int option(const QStringList& args, const char* name, int fallback)
{
    const qsizetype at = args.indexOf(QLatin1String(name));
    return at >= 0 && at + 1 < args.size() ? std::max(1, args.at(at + 1).toInt()) : fallback;
}

// The fakes keep what every form asked of them; the client does not.
void forgetFakeRecords(test::PortalRegister& r, frmInd* form)
{
    for (const char* pane : {"wb1", "Wb2"})
        form->control<test::FakePagePane>(QLatin1String(pane))->urls.clear();
    r.env.dialogs.clear();
}

void fillGuest(frmInd* f, const QString& card)
{
    f->setText(frmInd::txt1(0), QStringLiteral("GUEST ") + card);
    f->setText(frmInd::txt1(1), QStringLiteral("SHYAM"));
    f->setText(frmInd::txt1(2), QStringLiteral("5 LAKE VIEW"));
    f->setText(frmInd::txt1(3), QStringLiteral("9847000001"));
    f->C1()->setCurrentIndex(f->C1()->findText(QStringLiteral("AADHAR CARD")));
    f->setText(frmInd::txt1(4), card);
    f->setText(frmInd::txt1(5), QStringLiteral("1"));
    f->setText(frmInd::txt1(6), QStringLiteral("2"));
    f->setText(frmInd::txt1(7), QStringLiteral("SOAK"));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int refreshes = option(args, "--refreshes", 1000);
    const int checkIns = option(args, "--check-ins", 200);
    const int rows = option(args, "--rows", 500);

    test::PortalRegister r;
    if (!r.ready()) {
        std::fprintf(stderr, "bench_soak: the substitute portal did not start (%s)\n", qPrintable(r.error()));
        return 1;
    }
    for (int i = 1; i <= rows; ++i) {
        if (!r.addPortalStay(QStringLiteral("GUEST %1").arg(i),
                             QStringLiteral("%1").arg(i, 12, 10, QLatin1Char('0')),
                             i % 2 ? QStringLiteral("R%1").arg(i) : QString())) {
            std::fprintf(stderr, "bench_soak: could not add the guests\n");
            return 1;
        }
    }
    frmInd* form = r.openRegister();
    if (!form)
        return 1;
    auto* refreshButton = form->control<QAbstractButton>(QStringLiteral("lvButtons_H3"));
    const auto refresh = [refreshButton] { refreshButton->click(); };
    auto* checkIn = form->control<QAbstractButton>(QStringLiteral("lvButtons_H2"));
    form->show();

    std::printf(
        "memory of %d refreshes of %d listed guests, then %d check-ins with a photo, in one process\n",
        refreshes, rows, checkIns);
    const int warmRefreshes = std::max(1, refreshes / 10);
    for (int i = 0; i < warmRefreshes; ++i)
        refresh();
    forgetFakeRecords(r, form);
    const Memory refreshStart = memoryNow();
    print("after the warm-up refreshes", refreshStart);
    for (int i = warmRefreshes; i < refreshes; ++i) {
        refresh();
        if (i % 100 == 0)
            forgetFakeRecords(r, form);
    }
    forgetFakeRecords(r, form);
    const int listedAfterRefreshes = form->listview1()->topLevelItemCount();
    const Memory refreshEnd = memoryNow();
    print("after the refreshes", refreshEnd, &refreshStart);

    const int warmCheckIns = std::max(1, checkIns / 10);
    Memory checkInStart;
    for (int i = 0; i < checkIns; ++i) {
        if (i == warmCheckIns) {
            forgetFakeRecords(r, form);
            checkInStart = memoryNow();
            print("after the warm-up check-ins", checkInStart);
        }
        const QString card = QStringLiteral("7%1").arg(i, 11, 10, QLatin1Char('0'));
        fillGuest(form, card);
        test::writePhoto(r.photoPath(card));
        checkIn->click();
        forgetFakeRecords(r, form);
    }
    const Memory checkInEnd = memoryNow();
    print("after the check-ins", checkInEnd, &checkInStart);
    const int listed = form->listview1()->topLevelItemCount();
    // A check-in refreshes the list before it posts its own guest, so the last
    // guest checked in is listed from the next refresh on: one fewer than sent.
    std::printf("  listed: %d after the refreshes, %d after the check-ins (the last one lists at the next "
                "refresh)\n",
                listedAfterRefreshes, listed);
    return listedAfterRefreshes == rows ? 0 : 1;
}

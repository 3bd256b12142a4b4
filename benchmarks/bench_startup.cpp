// Prints the time from the start of the program to its login form shown, and
// the peak memory then, beside a fair floor (bench_fair_floor: the login's own
// work in a plain program with Qt Widgets and Sql only) and a bare Qt Widgets
// window (bench_bare_window), the three started many times in turn.
//
// bench_startup [--rounds N]      the comparison
// bench_startup --client FOLDER   one start of the program on an installation
//                                 folder; prints "shown <peak KiB>"

#include "app/FormCatalog.h"
#include "app/Startup.h"
#include "data/Installation.h"
#include "forms/menu/Main.h"
#include "platform/BrowserModule.h"
#include "ui/Navigator.h"

#include "ShownReport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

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

// The program's own start, as its main() does it, on a given folder.
int runClient(int argc, char** argv, const QString& folder)
{
    prepareBrowserEngine();
    QApplication app(argc, argv);
    RealServices real{ProgramFolder(folder)};
    Navigator navigator(real.services());
    navigator.setExitHook([] { QCoreApplication::exit(0); });
    defineForms(navigator);
    if (!Main(real.services(), navigator))
        return 1;
    reportShownThenQuit();
    return QApplication::exec();
}

struct Start
{
    double ms = 0;
    double peakMiB = 0;
};

// Starts a program and waits for its "shown" line.
bool timeStart(const QString& program, const QStringList& args, Start& out)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    process.start(program, args);
    QByteArray line;
    while (!line.contains('\n') && process.waitForReadyRead(30000))
        line += process.readAllStandardOutput();
    out.ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    process.waitForFinished(30000);
    if (!line.startsWith("shown "))
        return false;
    out.peakMiB = line.mid(6).trimmed().toDouble() / 1024.0;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--client")
        return runClient(argc, argv, QString::fromLocal8Bit(argv[2]));

    QCoreApplication app(argc, argv);
    int rounds = 20;
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf("--rounds"); at >= 0 && at + 1 < args.size())
        rounds = std::max(1, args.at(at + 1).toInt());

    // A fresh installation whose time server answers nothing at once.
    QTemporaryDir dir;
    QString error;
    if (!data::createInstallation(dir.path(), {}, &error)) {
        std::fprintf(stderr, "bench_startup: no installation: %s\n", qPrintable(error));
        return 1;
    }
    QFile ini(QDir(dir.path()).filePath(QStringLiteral("Stayvex.ini")));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[Program]\nTimeServerHost=127.0.0.1:9\n");
    ini.close();

    const QString self = QCoreApplication::applicationFilePath();
    const QDir bin(QCoreApplication::applicationDirPath());
    const QString floor = bin.filePath(QStringLiteral("bench_fair_floor"));
    const QString bare = bin.filePath(QStringLiteral("bench_bare_window"));
    std::vector<double> clientMs, floorMs, bareMs, clientMiB, floorMiB, bareMiB;
    std::vector<double> toFloorMs, toBareMs, toFloorMiB, toBareMiB;
    for (int i = 0; i < rounds + 1; ++i) {
        Start c, f, b;
        if (!timeStart(self, {QStringLiteral("--client"), dir.path()}, c) ||
            !timeStart(floor, {dir.path()}, f) || !timeStart(bare, {}, b)) {
            std::fprintf(stderr, "bench_startup: a start did not show its window\n");
            return 1;
        }
        if (i == 0)
            continue; // warm-up: the first starts fill the file cache
        clientMs.push_back(c.ms);
        floorMs.push_back(f.ms);
        bareMs.push_back(b.ms);
        clientMiB.push_back(c.peakMiB);
        floorMiB.push_back(f.peakMiB);
        bareMiB.push_back(b.peakMiB);
        toFloorMs.push_back(c.ms / f.ms);
        toBareMs.push_back(c.ms / b.ms);
        toFloorMiB.push_back(c.peakMiB / f.peakMiB);
        toBareMiB.push_back(c.peakMiB / b.peakMiB);
    }
    std::printf(
        "start to the login form shown, beside the fair floor and a bare Qt Widgets window; medians of\n"
        "%d starts each, in turn\n",
        rounds);
    std::printf("  %-28s %10s %10s\n", "", "ms", "peak MiB");
    std::printf("  %-28s %10.1f %10.1f\n", "program (login form)", median(clientMs), median(clientMiB));
    std::printf("  %-28s %10.1f %10.1f\n", "fair floor", median(floorMs), median(floorMiB));
    std::printf("  %-28s %10.1f %10.1f\n", "bare window", median(bareMs), median(bareMiB));
    std::printf("  %-28s %10.2f %10.2f\n", "ratio to the floor (pairs)", median(toFloorMs),
                median(toFloorMiB));
    std::printf("  %-28s %10.2f %10.2f\n", "ratio to the bare window", median(toBareMs), median(toBareMiB));
    return 0;
}

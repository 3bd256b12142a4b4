// Old database files through the old-file reader. First the read of a good
// Jet file: in this process with the Jet reader (as the client read old files
// before it had the reader program) and through the reader program, with the
// ratio of the two; the difference is the reader's start. Then a
// sweep of damaged copies (one byte changed at random, or the file cut short
// at random) through the reader program, counting how each read ended; the
// sweep itself must end, whatever the copies do to the reader.
//
// bench_old_files [--file JET] [--rounds N] [--mutations N] [--budget SECONDS]
//                 [--seconds LIMIT] [--megabytes LIMIT] [--parallel N] [--seed N] [--verbose]

#include "data/OldDatabase.h"
#include "oldfile-reader/JetReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

using namespace stayvex;

namespace {

int option(const QStringList& args, const QString& name, int fallback)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1).toInt() : fallback;
}

const char* outcomeName(data::OldFileFailure failure)
{
    using F = data::OldFileFailure;
    switch (failure) {
    case F::None:
        return "rows";
    case F::Refused:
        return "clean refusal";
    case F::MemoryLimit:
        return "memory limit";
    case F::TimeLimit:
        return "time limit";
    case F::Crashed:
        return "reader crashed";
    case F::Malformed:
        return "malformed hand-over";
    case F::Missing:
    case F::NoReader:
        break;
    }
    return "reader not started";
}

// Milliseconds per read of every table of the file, the best of the rounds.
double bestOf(int rounds, const std::function<bool()>& read)
{
    double best = 1e9;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        if (!read())
            return -1;
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const qsizetype fileAt = args.indexOf(QStringLiteral("--file"));
    const QString sample = fileAt >= 0 && fileAt + 1 < args.size()
                               ? args.at(fileAt + 1)
                               : QStringLiteral(PROJECT_DIR "/build/samples/Monitor.mdb");
    const int rounds = option(args, QStringLiteral("--rounds"), 30);
    const int mutations = option(args, QStringLiteral("--mutations"), 2000);
    const int budget = option(args, QStringLiteral("--budget"), 180);
    const OldFileLimits limits{option(args, QStringLiteral("--megabytes"), 1024),
                               option(args, QStringLiteral("--seconds"), 10)};
    const int parallel = option(args, QStringLiteral("--parallel"), 3);
    const bool verbose =
        args.contains(QStringLiteral("--verbose")); // each crash, limit or malformed hand-over
    QRandomGenerator random(static_cast<quint32>(option(args, QStringLiteral("--seed"), 1)));

    QFile in(sample);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench_old_files: %s cannot be read\n", qPrintable(sample));
        return 1;
    }
    const QByteArray good = in.readAll();
    QStringList tables;
    {
        oldfiles::JetReader reader(sample);
        tables = reader.tables();
    }

    const double inProcess = bestOf(rounds, [&] {
        oldfiles::JetReader reader(sample);
        for (const QString& t : tables) {
            if (!reader.readTable(t))
                return false;
        }
        return reader.isOpen();
    });
    const double throughReader =
        bestOf(rounds, [&] { return data::OldDatabase(sample, tables, limits).read(); });
    std::printf("good file %s (%lld bytes, %lld tables), best of %d reads\n", qPrintable(sample),
                static_cast<long long>(good.size()), static_cast<long long>(tables.size()), rounds);
    std::printf("  in this process:            %8.2f ms\n", inProcess);
    std::printf("  through the reader program: %8.2f ms  (%.2fx)\n", throughReader,
                throughReader / inProcess);

    // The sweep: copies made in a folder of their own, read a few at a time.
    QTemporaryDir dir;
    std::map<QString, int> counts;
    int started = 0;
    int ended = 0;
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    std::function<void()> next = [&] {
        if (started >= mutations || clock.elapsed() > budget * 1000LL) {
            if (ended == started)
                loop.quit();
            return;
        }
        const int n = started++;
        QByteArray copy = good;
        QString kind;
        QString change;
        if (random.bounded(8) == 0) {
            const int cut = 1 + random.bounded(std::min<int>(8192, static_cast<int>(copy.size()) - 1));
            copy.chop(cut);
            kind = QStringLiteral("cut");
            change = QStringLiteral("cut by %1 bytes").arg(cut);
        } else {
            const int at = random.bounded(static_cast<int>(copy.size()));
            copy[at] = static_cast<char>(copy.at(at) ^ (1 + random.bounded(255)));
            kind = QStringLiteral("byte");
            change =
                QStringLiteral("byte %1 (page %2) made %3").arg(at).arg(at / 4096).arg(quint8(copy.at(at)));
        }
        const QString path = dir.filePath(QStringLiteral("m%1.mdb").arg(n));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(copy) != copy.size())
            return;
        f.close();
        auto* old = new data::OldDatabase(path, tables, limits);
        QObject::connect(old, &data::OldDatabase::finished, &loop, [&, old, path, kind, change] {
            const data::OldFileFailure failure = old->failure();
            if (verbose && failure != data::OldFileFailure::None && failure != data::OldFileFailure::Refused)
                std::printf("  %s: %s\n", qPrintable(change), qPrintable(old->error()));
            ++counts[kind + QStringLiteral(": ") + QString::fromLatin1(outcomeName(old->failure()))];
            ++counts[QStringLiteral("all: ") + QString::fromLatin1(outcomeName(old->failure()))];
            old->deleteLater();
            QFile::remove(path);
            ++ended;
            next();
        });
        old->start();
    };
    for (int i = 0; i < parallel; ++i)
        QMetaObject::invokeMethod(&loop, next, Qt::QueuedConnection);
    loop.exec();
    std::printf("sweep: %d damaged copies in %.1f s (limits %d MB, %d s)\n", ended, clock.elapsed() / 1000.0,
                limits.megabytes, limits.seconds);
    for (const auto& [name, count] : counts)
        std::printf("  %-32s %6d\n", qPrintable(name), count);
    return 0;
}

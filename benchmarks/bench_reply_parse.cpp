// Prints the time per byte of reading a portal answer, from the page's bytes
// (as the HTTP library hands them over) to the stored fields, for answers of 16 KiB to 1 MiB of every
// shape: ordinary reply tables and pages made to be slow (lone "&", tags that
// never close, runs of blanks, line breaks without fields). A parse that is
// linear shows the same figure at every size; the last column is the ratio of
// the figure at the largest size to the one at the smallest.
//
// Then the Windows-1252 codec on 200 KB of a reply's text (ASCII with a few
// accented letters and dashes), beside Qt's Latin-1 conversion of the same.
//
// bench_reply_parse [--rounds N]

#include "core/HexCodec.h"
#include "core/ReplyTable.h"
#include "core/Windows1252.h"
#include "net/PageText.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace stayvex;

namespace {

struct Shape
{
    const char* name;
    std::function<QByteArray(qsizetype bytes)> page; // an HTML page of about that many bytes
};

QByteArray repeated(const QByteArray& unit, qsizetype bytes)
{
    return unit.repeated(std::max<qsizetype>(1, bytes / unit.size()));
}

QByteArray inBody(const QByteArray& text)
{
    return "<html><body>" + text + "</body></html>";
}

QByteArray hexTable(const QString& row, qsizetype bytes)
{
    // Two hex digits per character of the decoded table.
    QString table;
    while (table.size() * 2 < bytes)
        table += row;
    return inBody(HexEncode(table).toLatin1());
}

const std::vector<Shape>& shapes()
{
    static const std::vector<Shape> all = {
        {"checked-in list, hex in a body",
         [](qsizetype n) {
             return hexTable(
                 "17\tGUEST NAME\tAADHAR CARD\t123456789012\t05/Mar/2024\t10:15:00\t101\t2\tDESK\t\r\n", n);
         }},
        {"hex table of TABs only", [](qsizetype n) { return hexTable("\t", n); }},
        {"hex table of CRs only", [](qsizetype n) { return hexTable("\r", n); }},
        {"hex table of LFs and TABs", [](qsizetype n) { return hexTable("\n\t", n); }},
        {"not hex at all", [](qsizetype n) { return inBody(repeated("zq", n)); }},
        {"lone &", [](qsizetype n) { return inBody(repeated("&", n)); }},
        {"& and a far ;", [](qsizetype n) { return inBody(repeated("&", n) + ';'); }},
        {"entities", [](qsizetype n) { return inBody(repeated("&amp;&#65;&#x42;", n)); }},
        {"lone <", [](qsizetype n) { return inBody(repeated("< ", n)); }},
        {"short tags", [](qsizetype n) { return inBody(repeated("<b>x</b>", n)); }},
        {"tags that never close", [](qsizetype n) { return inBody(repeated("<a", n)); }},
        {"quotes in a tag", [](qsizetype n) { return inBody("<a " + repeated("\"'", n)); }},
        {"comments that never end", [](qsizetype n) { return inBody(repeated("<!--", n)); }},
        {"scripts that never end", [](qsizetype n) { return inBody(repeated("<script>", n)); }},
        {"closing script tags", [](qsizetype n) { return inBody(repeated("<script></script x", n)); }},
        {"blanks", [](qsizetype n) { return inBody(repeated(" \t\n", n)); }},
        {"paragraphs and breaks", [](qsizetype n) { return inBody(repeated("<p><br>", n)); }},
        {"table cells", [](qsizetype n) { return inBody(repeated("<tr><td>a<td>b", n)); }},
    };
    return all;
}

// What the transport and a lookup do with an answer.
qsizetype readAnswer(const QByteArray& bytes)
{
    const QString text = renderedPageText("text/html", bytes);
    const QString reply = HexDecode(text);
    qsizetype fields = 0;
    parseReplyTable(reply, 9, ShortLineRule::Skip, [&fields](int, const QString&) { ++fields; });
    return fields + text.size();
}

double bestNanoseconds(int rounds, const QByteArray& bytes)
{
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer clock;
        clock.start();
        volatile qsizetype sink = readAnswer(bytes);
        (void)sink;
        best = std::min(best, static_cast<double>(clock.nsecsElapsed()));
    }
    return best;
}

double bestMilliseconds(int rounds, const std::function<qsizetype()>& work)
{
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer clock;
        clock.start();
        volatile qsizetype sink = work();
        (void)sink;
        best = std::min(best, static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    return best;
}

void codecFigures(int rounds)
{
    const QString text =
        QString::fromUtf8("1\tJOS\u00C9 D\u2019SOUZA\tAADHAR CARD\t123456789012\t21/Dec/2026\t"
                          "10:15:00\tR101\t2\tRAVI KUMAR \u2013 DESK\t\r\n")
            .repeated(200 * 1000 / 90);
    const QByteArray bytes = toWindows1252(text);
    const double encode = bestMilliseconds(rounds, [&] { return toWindows1252(text).size(); });
    const double latin1Out = bestMilliseconds(rounds, [&] { return text.toLatin1().size(); });
    const double decode = bestMilliseconds(rounds, [&] { return fromWindows1252(bytes).size(); });
    const double latin1In = bestMilliseconds(rounds, [&] { return QString::fromLatin1(bytes).size(); });
    std::printf("\nWindows-1252 codec, %lld characters (best of %d)\n", static_cast<long long>(text.size()),
                rounds);
    std::printf("%-10s %10s %14s %8s\n", "", "ms", "Latin-1 ms", "ratio");
    std::printf("%-10s %10.3f %14.3f %8.2f\n", "encode", encode, latin1Out, encode / latin1Out);
    std::printf("%-10s %10.3f %14.3f %8.2f\n", "decode", decode, latin1In, decode / latin1In);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int rounds = 5;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == "--rounds")
            rounds = std::max(1, args.at(i + 1).toInt());
    }
    const std::vector<qsizetype> sizes = {16 * 1024, 64 * 1024, 256 * 1024, 1024 * 1024};

    std::printf("ns per byte of the answer (best of %d), from the page's bytes to the fields\n", rounds);
    std::printf("%-34s %9s %9s %9s %9s %7s\n", "shape", "16 KiB", "64 KiB", "256 KiB", "1 MiB", "1M/16K");
    for (const Shape& shape : shapes()) {
        std::printf("%-34s", shape.name);
        double first = 0;
        double last = 0;
        for (const qsizetype size : sizes) {
            const QByteArray bytes = shape.page(size);
            const double perByte = bestNanoseconds(rounds, bytes) / static_cast<double>(bytes.size());
            if (first == 0)
                first = perByte;
            last = perByte;
            std::printf(" %9.2f", perByte);
            std::fflush(stdout);
        }
        std::printf(" %7.2f\n", last / first);
    }
    codecFigures(std::max(rounds, 20));
    return 0;
}

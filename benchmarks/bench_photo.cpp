// Prints the time of photo post-processing's run on a 640 x 480 picture (the
// scale to 160 x 120, the red date stamp and the quality-80 JPEG save, as one
// tick of frmPic does them), beside libjpeg-turbo's cjpeg encoding the same
// picture at the same quality. The two run in turn and the ratio is taken pair
// by pair, so both figures come from the same machine state. cjpeg is a
// process of its own: its figure includes its start, which is also printed
// alone (cjpeg on a 1 x 1 picture).
//
// bench_photo [--rounds N]

#include "forms/imaging/frmPic.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace stayvex;

namespace {

constexpr int kQuality = 80;

// Message boxes that nobody has to close.
class SilentDialogs final : public Dialogs
{
public:
    void message(const QString&, const QString&, Icon) override {}
    bool question(const QString&, const QString&, Icon) override { return true; }
    QString openFile(const QList<FileType>&, const QString&) override { return {}; }
};

// A picture with the detail of a photograph: a shaded ground, a figure and
// sensor noise, so that the encoder has real work.
QImage photoLikePicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient wall(0, 0, 0, size.height());
    wall.setColorAt(0, QColor(214, 222, 228));
    wall.setColorAt(1, QColor(150, 160, 172));
    p.fillRect(image.rect(), wall);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(52, 84, 140));
    p.drawEllipse(QRectF(size.width() * 0.2, size.height() * 0.7, size.width() * 0.6, size.height() * 0.6));
    p.setBrush(QColor(190, 138, 104));
    p.drawEllipse(
        QRectF(size.width() * 0.38, size.height() * 0.22, size.width() * 0.24, size.height() * 0.4));
    p.end();
    QRandomGenerator noise(7);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int n = noise.bounded(-6, 7);
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                           std::clamp(qBlue(c) + n, 0, 255));
        }
    }
    return image;
}

double msSince(const QElapsedTimer& clock)
{
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// One cjpeg run on the file; its time in ms, or a negative number when it failed.
double runCjpeg(const QString& cjpeg, const QString& input, const QString& output)
{
    QElapsedTimer clock;
    clock.start();
    const int status = QProcess::execute(cjpeg, {QStringLiteral("-quality"), QString::number(kQuality),
                                                 QStringLiteral("-outfile"), output, input});
    const double ms = msSince(clock);
    return status == 0 ? ms : -1;
}

void print(const char* what, std::vector<double> values, const char* unit)
{
    std::sort(values.begin(), values.end());
    std::printf("  %-44s median %8.3f %s   fastest %8.3f %s   slowest %8.3f %s\n", what,
                values[values.size() / 2], unit, values.front(), unit, values.back(), unit);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int rounds = 30;
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf("--rounds"); at >= 0 && at + 1 < args.size())
        rounds = std::max(1, args.at(at + 1).toInt());

    const QString cjpeg = QStandardPaths::findExecutable(QStringLiteral("cjpeg"));
    if (cjpeg.isEmpty()) {
        std::fprintf(stderr, "bench_photo: cjpeg not found (Debian package libjpeg-turbo-progs)\n");
        return 1;
    }
    QTemporaryDir dir;
    ProgramFolder folder(dir.path());
    SilentDialogs dialogs;
    SystemClock clock;
    Services services;
    services.dialogs = &dialogs;
    services.clock = &clock;
    services.folder = &folder;

    const QImage picture = photoLikePicture({640, 480});
    const QString ppm = dir.filePath(QStringLiteral("picture.ppm"));
    const QString tiny = dir.filePath(QStringLiteral("tiny.ppm"));
    if (!picture.convertToFormat(QImage::Format_RGB888).save(ppm, "PPM") ||
        !photoLikePicture({1, 1}).convertToFormat(QImage::Format_RGB888).save(tiny, "PPM")) {
        std::fprintf(stderr, "bench_photo: cannot write the input pictures\n");
        return 1;
    }
    const QString cjpegOut = dir.filePath(QStringLiteral("cjpeg.jpg"));
    const QString photo = folder.pic() + QStringLiteral("/BENCH.jpg");

    QWidget owner;
    std::vector<double> worker;
    std::vector<double> encoder;
    std::vector<double> start;
    std::vector<double> ratios;
    for (int i = -1; i < rounds; ++i) { // round -1 warms both up
        auto* run = new frmPic(services, &owner);
        run->handOver(picture, QStringLiteral("BENCH"));
        QElapsedTimer timer;
        timer.start();
        run->Timer1_Timer();
        const double workerMs = msSince(timer);
        delete run;
        const double cjpegMs = runCjpeg(cjpeg, ppm, cjpegOut);
        const double startMs = runCjpeg(cjpeg, tiny, cjpegOut);
        if (cjpegMs < 0 || startMs < 0 || !QFile::exists(photo)) {
            std::fprintf(stderr, "bench_photo: a run wrote no file\n");
            return 1;
        }
        QFile::remove(photo);
        if (i < 0)
            continue;
        worker.push_back(workerMs);
        encoder.push_back(cjpegMs);
        start.push_back(startMs);
        ratios.push_back(workerMs / cjpegMs);
    }
    std::printf("rounds: %d, picture 640 x 480, JPEG quality %d\n", rounds, kQuality);
    print("post-processing run (scale, stamp, save):", worker, "ms");
    print("cjpeg on the same picture (process):", encoder, "ms");
    print("cjpeg on a 1 x 1 picture (its start alone):", start, "ms");
    print("ratio post-processing / cjpeg, pair by pair:", ratios, "  ");
    return 0;
}

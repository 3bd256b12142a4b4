// One full repaint of the guest register's caption bar (1022 x 28, its stored
// settings), timed through the control library as the register makes it and
// through the face alone, beside a plain fill of an image of the same size
// measured in the same run.
//   bench_caption_bar [repaints]

#include "captionbar/face/TitelBarFace.h"
#include "forms/register/TitelBar1Settings.h"
#include "ui/ControlLibraries.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// The best of five rounds, in microseconds per run.
double microsPerRun(int runs, const std::function<void()>& run)
{
    double best = 1e300;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < runs; ++i)
            run();
        best = std::min(best, static_cast<double>(timer.nsecsElapsed()) / 1000.0 / runs);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    const QSize size(1022, 28);

    QImage plain(size, QImage::Format_RGB32);
    unsigned colour = 0;
    const double fill = microsPerRun(runs, [&] { plain.fill(++colour); });

    stayvex::captionbar::TitelBarFace face;
    face.setFaceSize(size.width(), size.height());
    face.UserControl_ReadProperties(stayvex::captionbar::PropertyBag(stayvex::titelBar1Settings()));
    const double faceOnly = microsPerRun(runs, [&] { face.Refresh(); });

    std::printf("caption bar repaint, %dx%d, best of 5 rounds of %d\n", size.width(), size.height(), runs);
    std::printf("  reference: QImage fill        %9.2f us\n", fill);
    std::printf("  face alone (TitelBarFace)     %9.2f us   %7.1f x the fill\n", faceOnly, faceOnly / fill);

    QWidget form;
    std::unique_ptr<QWidget> bar(
        stayvex::createLibraryControl(QStringLiteral("Bar.TitelBar"), stayvex::titelBar1Settings(), &form));
    if (!bar) {
        std::printf("  control library: not found in %s\n", qPrintable(stayvex::controlLibraryFolder()));
        return 0;
    }
    bar->resize(size);
    form.resize(size);
    form.show();
    QCoreApplication::processEvents();
    const double control = microsPerRun(runs, [&] { QMetaObject::invokeMethod(bar.get(), "Refresh"); });
    std::printf("  control from the library      %9.2f us   %7.1f x the fill\n", control, control / fill);
    return 0;
}

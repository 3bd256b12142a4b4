// demo-photo FILE.jpg [FILE.jpg ...]
//
// Writes a stand-in guest photograph (a silhouette) as a JPEG file for each
// name given, e.g. demo/Pic/987654321098.jpg for the guest with that ID card
// number. An existing file is left as it is.

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList files = app.arguments().mid(1);
    if (files.isEmpty()) {
        std::fprintf(stderr, "usage: demo-photo FILE.jpg [FILE.jpg ...]\n");
        return 2;
    }
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(QColor(200, 220, 240));
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(40, 40, 60));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(160, 84), 58, 48);
        p.drawRoundedRect(QRectF(64, 144, 192, 120), 64, 64);
    }
    int failed = 0;
    for (const QString& file : files) {
        if (QFile::exists(file))
            continue;
        if (!image.save(file, "JPEG", 80)) {
            std::fprintf(stderr, "demo-photo: cannot write %s\n", qPrintable(file));
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}

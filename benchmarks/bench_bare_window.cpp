// The reference for bench_startup: a bare Qt Widgets window with one label,
// nothing else linked. Prints "shown <peak KiB>" once the window is shown and
// the event loop has run, then ends.

#include "ShownReport.h"

#include <QApplication>
#include <QLabel>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Login"));
    window.resize(400, 300);
    window.show();
    reportShownThenQuit();
    return QApplication::exec();
}

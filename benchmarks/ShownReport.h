#pragma once

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

#include <sys/resource.h>

// Once the event loop has shown the first window: prints "shown <peak KiB>"
// for the benchmark that started this process, and ends it.
inline void reportShownThenQuit()
{
    QTimer::singleShot(0, [] {
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        std::printf("shown %ld\n", usage.ru_maxrss);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

#pragma once

#include "platform/BrowserModule.h"

#include <QApplication>
#include <QtTest>

// main() of a test that shows pages in the browser engine: the engine runs
// offscreen without a GPU (unless the flags are set from outside) and is
// prepared before the application object exists.
#define STAYVEX_BROWSER_TEST_MAIN(TestClass)                                                                 \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))                                       \
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox");                             \
        stayvex::prepareBrowserEngine();                                                                     \
        QApplication app(argc, argv);                                                                        \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }

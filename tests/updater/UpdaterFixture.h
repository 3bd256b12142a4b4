// What the updater's tests share: its window with the test's services, and
// the reading and writing of whole files.

#pragma once

#include "updater/Form1.h"

#include <QByteArray>
#include <QFile>
#include <QSignalSpy>
#include <QString>
#include <QtTest>

namespace stayvex::test {

using updater::Form1;

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A window with the test's services; ended() is recorded.
struct Window
{
    explicit Window(const Services& services, const QString& mainProgram = "ruvo_ZEzed.exe")
        : form(services, mainProgram), ended(&form, &Form1::ended)
    {
    }
    template <typename T> T* get(const char* name) const { return qobject_cast<T*>(form.control(name)); }
    bool waitEnded()
    {
        return QTest::qWaitFor([this] { return ended.count() > 0; }, 20000);
    }

    Form1 form;
    QSignalSpy ended;
};

} // namespace stayvex::test

#pragma once

#include <QByteArray>
#include <QTemporaryFile>

namespace stayvex::test {

// Qt's offscreen platform with one screen of the given size, for tests whose
// forms depend on the screen: for this process (use(), before the
// application object exists) or for a child (platform()). Kept while either
// lives.
class OffscreenScreen
{
public:
    OffscreenScreen(const char* name, int width, int height)
    {
        m_config.open();
        m_config.write(QByteArray(R"({"screens":[{"name":")") + name + R"(","x":0,"y":0,"width":)" +
                       QByteArray::number(width) + R"(,"height":)" + QByteArray::number(height) +
                       R"(,"logicalDpi":96,"physicalDpi":96}]})");
        m_config.flush();
    }

    // The value of QT_QPA_PLATFORM that gives this screen.
    QByteArray platform() const { return "offscreen:configfile=" + m_config.fileName().toLocal8Bit(); }
    void use() const { qputenv("QT_QPA_PLATFORM", platform()); }

private:
    QTemporaryFile m_config;
};

} // namespace stayvex::test

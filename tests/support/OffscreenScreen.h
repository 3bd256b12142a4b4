#pragma once

#include <QByteArray>
#include <QTemporaryFile>

namespace stayvex::test {

// Qt's offscreen platform with one screen of the given size, for tests whose
// forms depend on the screen. Made before the application object, kept while
// it lives.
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
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + m_config.fileName().toLocal8Bit());
    }

private:
    QTemporaryFile m_config;
};

} // namespace stayvex::test

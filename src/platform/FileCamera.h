#pragma once

#include "platform/Camera.h"

namespace stayvex {

// A camera that serves one picture file as every frame, for a desk without a
// webcam and for the demonstration. The file is read when the camera is
// made; a file that cannot be read gives a camera that is not present.
class FileCamera final : public Camera
{
public:
    explicit FileCamera(const QString& imageFile);

    // The file named by "--camera-image FILE" on the command line, or empty.
    static QString imageFromArguments(const QStringList& arguments);

    bool isPresent() const override { return !m_image.isNull(); }
    QStringList videoInputs() const override;
    int currentInput() const override { return 0; }
    void selectInput(int) override {}
    void start() override { m_running = isPresent(); }
    void stop() override { m_running = false; }
    bool isActive() const override { return m_running; }
    QImage currentFrame() const override { return m_running ? m_image : QImage(); }

private:
    QString m_name;
    QImage m_image;
    bool m_running = false;
};

} // namespace stayvex

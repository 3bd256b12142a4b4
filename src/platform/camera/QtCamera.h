#pragma once

#include "platform/Camera.h"

#include <QMediaCaptureSession>
#include <QObject>
#include <QVideoFrame>
#include <QVideoSink>

#include <memory>

class QCamera;

namespace stayvex {

// The machine's cameras through Qt Multimedia. Frames arrive on the
// user-interface thread and are kept as they come; one is turned into an
// image only when a form asks for it.
class QtCamera final : public QObject, public Camera
{
    Q_OBJECT
public:
    QtCamera();
    ~QtCamera() override;

    bool isPresent() const override;
    QStringList videoInputs() const override;
    int currentInput() const override { return m_input; }
    void selectInput(int index) override;
    void start() override;
    void stop() override;
    bool isActive() const override;
    QImage currentFrame() const override;

private:
    // Made at the first start, so that a run that takes no photo never loads
    // the multimedia back end.
    std::unique_ptr<QVideoSink> m_sink; // outlives the session that feeds it
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QCamera> m_camera;
    QVideoFrame m_frame;
    int m_input = 0;
};

} // namespace stayvex

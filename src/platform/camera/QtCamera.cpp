/*
 * Runs one video input at a time and keeps its latest frame for callers to fetch. The capture
 * session passes the camera's frames to a video sink, whose signal stores them. Sink and session
 * are made at the first start and kept, while the camera is made anew at each start, so a non-null
 * m_camera means started.
 */
#include "platform/camera/QtCamera.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaDevices>

namespace stayvex {

QtCamera::QtCamera() = default;

QtCamera::~QtCamera()
{
    stop();
}

bool QtCamera::isPresent() const
{
    return !QMediaDevices::videoInputs().isEmpty();
}

QStringList QtCamera::videoInputs() const
{
    QStringList names;
    for (const QCameraDevice& device : QMediaDevices::videoInputs())
        names << device.description();
    return names;
}

void QtCamera::selectInput(int index)
{
    if (index < 0 || index >= QMediaDevices::videoInputs().size() || index == m_input)
        return;
    // While stopped, the choice is only noted for the next start.
    m_input = index;
    if (m_camera) {
        stop();
        start();
    }
}

void QtCamera::start()
{
    if (m_camera)
        return;
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    if (inputs.isEmpty())
        return;
    // Inputs may have been unplugged since the choice: index 2 with two inputs left falls back to
    // 0.
    if (m_input >= inputs.size())
        m_input = 0;
    if (!m_session) {
        m_sink = std::make_unique<QVideoSink>();
        m_session = std::make_unique<QMediaCaptureSession>();
        m_session->setVideoSink(m_sink.get());
        connect(m_sink.get(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
            // A frame delivered after stop() must not bring back the cleared picture.
            if (m_camera)
                m_frame = frame;
        });
    }
    m_camera = std::make_unique<QCamera>(inputs.at(m_input));
    m_session->setCamera(m_camera.get());
    m_camera->start();
}

void QtCamera::stop()
{
    if (!m_camera)
        return;
    m_camera->stop();
    // The session holds a plain pointer, so it lets go of the camera before that is deleted.
    m_session->setCamera(nullptr);
    m_camera.reset();
    m_frame = QVideoFrame();
}

bool QtCamera::isActive() const
{
    return m_camera && m_camera->isActive();
}

QImage QtCamera::currentFrame() const
{
    if (!m_camera || !m_frame.isValid())
        return {};
    return m_frame.toImage();
}

} // namespace stayvex

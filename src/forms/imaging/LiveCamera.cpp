/*
 * Ties a camera to a running flag, so that it is stopped only by the object that started it and
 * gives frames only in between.
 */
#include "forms/imaging/LiveCamera.h"

#include "platform/Camera.h"

#include <QLabel>
#include <QPixmap>

namespace stayvex {

bool LiveCamera::start()
{
    if (!m_camera)
        return false;
    m_camera->start();
    m_running = true;
    return true;
}

void LiveCamera::stop()
{
    if (m_running && m_camera)
        m_camera->stop();
    m_running = false;
}

QImage LiveCamera::frame() const
{
    // The flag is set only when there is a camera, so the pointer needs no test here.
    return m_running ? m_camera->currentFrame() : QImage();
}

QImage LiveCamera::showFrame(QLabel* box) const
{
    const QImage shown = frame();
    if (shown.isNull())
        box->clear();
    else
        box->setPixmap(QPixmap::fromImage(shown));
    return shown;
}

} // namespace stayvex

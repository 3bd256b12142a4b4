#pragma once

#include <QImage>

class QLabel;

namespace stayvex {

class Camera;

// What both capture forms do with the camera between opening and closing:
// start it, show its live picture in a box, stop it. The form's own timer
// decides how often a frame is shown.
class LiveCamera
{
public:
    explicit LiveCamera(Camera* camera) : m_camera(camera) {}

    // Starts the camera; false without one.
    bool start();
    // Stops the camera if this started it.
    void stop();
    bool running() const { return m_running; }

    // The camera's current frame while it runs, a null image otherwise.
    QImage frame() const;
    // Shows the current frame in the box (an empty box without one) and
    // returns it.
    QImage showFrame(QLabel* box) const;

private:
    Camera* m_camera;
    bool m_running = false;
};

} // namespace stayvex

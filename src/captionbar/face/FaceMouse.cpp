/*
 * Turns mouse events on the face and its buttons into MouseEffects, requests for the caller to
 * carry out. The timer and capture flags change as soon as a request is returned, so a dropped
 * result would leave them out of step with the real timer and capture.
 */
#include "captionbar/face/FaceMouse.h"

namespace stayvex::captionbar {

MouseEffects FaceMouse::stopTracking()
{
    MouseEffects e;
    // Read before the flags are cleared, so a stop or release is requested only for what is held.
    e.stopTimer = m_timer;
    e.releaseCapture = m_capture;
    m_timer = false;
    m_capture = false;
    m_state = kHoverIdle;
    return e;
}

MouseEffects FaceMouse::moveOnFace(bool onButton, int buttons, bool inside, bool parentMaximised)
{
    MouseEffects e;
    if (onButton) {
        // Only the capture goes; the timer and hover state stay as they were.
        e.releaseCapture = m_capture;
        m_capture = false;
        return e;
    }
    e.restoreNormalPictures = true;
    if (m_state == kHoverIdle && inside) {
        e.takeCapture = !m_capture;
        m_capture = true;
        m_state = kHoverTracking;
        e.startTimer = !m_timer;
        m_timer = true;
    }
    if (buttons == 1) {
        // On a first move with the button down, take and release, or start and stop, can both be
        // set; the flags end up cleared.
        const MouseEffects stop = stopTracking();
        e.stopTimer = stop.stopTimer;
        e.releaseCapture = stop.releaseCapture;
        e.drag = !parentMaximised;
    }
    e.raiseMouseMove = true;
    return e;
}

MouseEffects FaceMouse::pressOnFace()
{
    MouseEffects e;
    e.takeCapture = !m_capture;
    m_capture = true;
    m_state = kHoverIdle;
    e.raiseMouseDown = true;
    return e;
}

MouseEffects FaceMouse::releaseOnFace()
{
    MouseEffects e;
    e.releaseCapture = m_capture;
    m_capture = false;
    m_state = kHoverIdle;
    e.raiseMouseUp = true;
    return e;
}

MouseEffects FaceMouse::tick(bool inside)
{
    if (inside)
        return {};
    return stopTracking();
}

MouseEffects FaceMouse::moveOnButton(bool enabled)
{
    MouseEffects e = stopTracking();
    e.showHoverPicture = enabled;
    return e;
}

MouseEffects FaceMouse::pressOnButton()
{
    MouseEffects e = stopTracking();
    e.actOnParent = true;
    return e;
}

MouseEffects FaceMouse::endTracking()
{
    return stopTracking();
}

bool cursorInside(int x, int y, int faceWidth, int faceHeight)
{
    return x >= 0 && x <= faceWidth && y >= 0 && y <= faceHeight;
}

int maximisedState(int windowState)
{
    // Any nonzero state goes to 0, so 1 and 2 both give 0.
    return windowState == 0 ? 2 : 0;
}

} // namespace stayvex::captionbar

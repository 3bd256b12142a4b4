#pragma once

#include <QtGlobal>

namespace stayvex::captionbar {

// What the face does in answer to one mouse event or timer tick, in the
// order its handler does it.
struct MouseEffects
{
    bool restoreNormalPictures = false; // give enabled buttons their normal picture back
    bool showHoverPicture = false;      // give the button under the mouse its hover picture
    bool takeCapture = false;
    bool startTimer = false;
    bool stopTimer = false;
    bool releaseCapture = false;
    bool drag = false;        // hand the parent window to the system's move
    bool actOnParent = false; // the pressed button's action
    bool raiseMouseDown = false;
    bool raiseMouseMove = false;
    bool raiseMouseUp = false;
    bool operator==(const MouseEffects&) const = default;
};

// The states of the hover tracking.
inline constexpr quint8 kHoverIdle = 255;
inline constexpr quint8 kHoverTracking = 1;

// The hover tracking of the face: the state (idle or tracking), the
// 25 ms cursor poll and the mouse capture, and the drag.
class FaceMouse
{
public:
    quint8 state() const { return m_state; }
    bool timerRunning() const { return m_timer; }
    // What the window system says of the capture (another window may take it).
    void setCaptureHeld(bool held) { m_capture = held; }

    // A move on the face. buttons: the mouse buttons held (1 left, 2 right,
    // 4 middle, added up). A left-button move ends the tracking and drags the
    // parent; parentMaximised leaves out only the drag, since a move would
    // take the parent out of its maximised state.
    MouseEffects moveOnFace(bool onButton, int buttons, bool cursorInside, bool parentMaximised);
    MouseEffects pressOnFace();
    MouseEffects releaseOnFace();
    MouseEffects tick(bool cursorInside);
    // A move over, or a press on, one of the button images.
    MouseEffects moveOnButton(bool enabled);
    MouseEffects pressOnButton();
    // The face is hidden, goes away or is initialised: nothing keeps tracking.
    MouseEffects endTracking();

private:
    MouseEffects stopTracking();
    quint8 m_state = kHoverIdle;
    bool m_timer = false;
    bool m_capture = false;
};

// Whether a point in face coordinates counts as inside a face of this size:
// both edges included.
bool cursorInside(int x, int y, int faceWidth, int faceHeight);

// The window state a press of maximise gives: 0 normal, 1 minimised, 2 maximised.
int maximisedState(int windowState);

} // namespace stayvex::captionbar

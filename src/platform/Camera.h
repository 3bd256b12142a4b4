#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace stayvex {

// The camera that takes the guests' photographs. The capture forms start it
// while they are open, ask for its current frame as often as they show one,
// and stop it when they close.
class Camera
{
public:
    virtual ~Camera() = default;

    // Whether a video input is there to start.
    virtual bool isPresent() const = 0;
    // The names of the video inputs, in the machine's order.
    virtual QStringList videoInputs() const = 0;
    // The input that start() opens (0 until another is chosen).
    virtual int currentInput() const = 0;
    // Chooses the input by its place in videoInputs(); a running camera goes
    // on with the new one. Another place is ignored.
    virtual void selectInput(int index) = 0;

    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

    // The latest frame while the camera runs; a null image before the first
    // frame, after stop() and without a camera.
    virtual QImage currentFrame() const = 0;

    // Why no camera can be started where that is known beyond there being
    // none (its module could not be loaded); empty otherwise.
    virtual QString unavailableReason() const { return {}; }
};

} // namespace stayvex

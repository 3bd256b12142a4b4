#pragma once

#include "platform/Camera.h"

namespace stayvex::test {

// A camera for tests: present with one input unless told otherwise, serving
// the frame it is given while it runs.
class FakeCamera final : public Camera
{
public:
    bool isPresent() const override { return present; }
    QStringList videoInputs() const override { return present ? inputs : QStringList(); }
    int currentInput() const override { return input; }
    void selectInput(int index) override
    {
        if (index >= 0 && index < videoInputs().size())
            input = index;
    }
    void start() override
    {
        ++starts;
        running = present;
    }
    void stop() override { running = false; }
    bool isActive() const override { return running; }
    QImage currentFrame() const override { return running ? frame : QImage(); }

    bool present = true;
    QStringList inputs{QStringLiteral("Front desk camera")};
    QImage frame;
    int input = 0;
    int starts = 0;
    bool running = false;
};

} // namespace stayvex::test

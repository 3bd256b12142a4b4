#pragma once

#include "platform/Camera.h"

#include <memory>

namespace stayvex {

// The machine's camera from the camera module, loaded on the first question a
// form asks. Without the module there is no camera to start, and
// unavailableReason() says why.
class ModuleCamera final : public Camera
{
public:
    explicit ModuleCamera(QString moduleFile);
    ~ModuleCamera() override;

    bool isPresent() const override;
    QStringList videoInputs() const override;
    int currentInput() const override;
    void selectInput(int index) override;
    void start() override;
    void stop() override;
    bool isActive() const override;
    QImage currentFrame() const override;
    QString unavailableReason() const override;

private:
    Camera* camera() const;

    QString m_moduleFile;
    mutable bool m_loaded = false;
    mutable std::unique_ptr<Camera> m_camera;
    mutable QString m_error;
};

} // namespace stayvex

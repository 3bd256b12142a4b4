/*
 * Passes each camera call on to a camera made by a module that is loaded on demand. Questions
 * about the inputs, and start(), go through camera(), which loads the module; stopping, the
 * running state and the frame use only a camera that already exists. A failed load is remembered
 * together with its reason.
 */
#include "platform/ModuleCamera.h"

#include "platform/CameraModule.h"
#include "platform/PluginModules.h"

namespace stayvex {

ModuleCamera::ModuleCamera(QString moduleFile) : m_moduleFile(std::move(moduleFile)) {}

ModuleCamera::~ModuleCamera() = default;

Camera* ModuleCamera::camera() const
{
    if (!m_loaded) {
        // Set before the attempt, so a failed load is not tried again at the next question.
        m_loaded = true;
        QObject* root = loadModuleRoot(m_moduleFile, &m_error);
        // The cast of a null root gives null too, so both failures end here: without a root the
        // loader's error stays, and a root of another kind gets its own.
        if (auto* module = qobject_cast<CameraModule*>(root))
            m_camera.reset(module->createCamera());
        else if (root)
            m_error = QStringLiteral("%1 is not the camera module").arg(m_moduleFile);
    }
    return m_camera.get();
}

bool ModuleCamera::isPresent() const
{
    return camera() && m_camera->isPresent();
}

QStringList ModuleCamera::videoInputs() const
{
    return camera() ? m_camera->videoInputs() : QStringList();
}

int ModuleCamera::currentInput() const
{
    return camera() ? m_camera->currentInput() : 0;
}

void ModuleCamera::selectInput(int index)
{
    if (camera())
        m_camera->selectInput(index);
}

void ModuleCamera::start()
{
    if (camera())
        m_camera->start();
}

void ModuleCamera::stop()
{
    // A camera never asked for is not loaded to be stopped.
    if (m_camera)
        m_camera->stop();
}

bool ModuleCamera::isActive() const
{
    return m_camera && m_camera->isActive();
}

QImage ModuleCamera::currentFrame() const
{
    return m_camera ? m_camera->currentFrame() : QImage();
}

QString ModuleCamera::unavailableReason() const
{
    if (camera())
        return {};
    return QStringLiteral("The camera module could not be loaded.\n%1").arg(m_error);
}

} // namespace stayvex

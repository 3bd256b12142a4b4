// The camera module's entry: the one object Qt's plugin loader makes.

#include "platform/CameraModule.h"
#include "platform/camera/QtCamera.h"

#include <QObject>

namespace stayvex {

class CameraPlugin final : public QObject, public CameraModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID StayvexCameraModule_iid)
    Q_INTERFACES(stayvex::CameraModule)

public:
    Camera* createCamera() override { return new QtCamera; }
};

} // namespace stayvex

#include "CameraPlugin.moc"

#pragma once

#include "platform/Camera.h"

#include <QObject>

namespace stayvex {

// Qt Multimedia lives in a module of its own ("camera.so" beside the
// program), loaded when a form first needs the camera, so that a run that
// takes no photo never maps the multimedia libraries and their codecs.
class CameraModule
{
public:
    virtual ~CameraModule() = default;
    // A camera of the machine; the caller owns it.
    virtual Camera* createCamera() = 0;
};

} // namespace stayvex

#define StayvexCameraModule_iid "in.stayvex.CameraModule/1.0"
Q_DECLARE_INTERFACE(stayvex::CameraModule, StayvexCameraModule_iid)

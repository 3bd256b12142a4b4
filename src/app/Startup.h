#pragma once

#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/ModuleReportPreview.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramSettings.h"
#include "platform/QtDialogs.h"
#include "platform/QtSettingsStore.h"
#include "platform/QtShell.h"
#include "platform/QtTray.h"
#include "platform/Services.h"
#include "platform/UserSettings.h"
#include "platform/Volumes.h"

#include <memory>

namespace stayvex {

// The real platform services of one run. Nothing but start-up creates them.
class RealServices
{
public:
    // The browser module's file: beside the program unless given. A camera
    // picture file ("--camera-image") stands in for the webcam. The camera
    // and print preview modules lie beside the program unless given.
    explicit RealServices(ProgramFolder folder, const QString& browserModule = browserModuleBesideProgram(),
                          const QString& cameraImage = {},
                          const QString& cameraModule = cameraModuleBesideProgram(),
                          const QString& previewModule = previewModuleBesideProgram());
    static QString browserModuleBesideProgram();
    static QString cameraModuleBesideProgram();
    static QString previewModuleBesideProgram();
    const Services& services() const { return m_services; }

private:
    QtDialogs m_dialogs;
    QtShell m_shell;
    SystemClock m_clock;
    PosixClockSetter m_clockSetter;
    QtVolumes m_volumes;
    QtTray m_tray;
    ProgramFolder m_folder;
    std::unique_ptr<QtSettingsStore> m_programStore;
    std::unique_ptr<QtSettingsStore> m_userStore;
    std::unique_ptr<ProgramSettings> m_settings;
    std::unique_ptr<UserSettings> m_userSettings;
    std::unique_ptr<Camera> m_camera;
    std::unique_ptr<ModuleReportPreview> m_reportPreview;
    Services m_services;
};

} // namespace stayvex

#include "app/Startup.h"

#include "net/PortalTransport.h"
#include "platform/FileCamera.h"
#include "platform/ModuleCamera.h"
#include "platform/ModulePagePane.h"
#include "platform/PluginModules.h"

namespace stayvex {

QString RealServices::browserModuleBesideProgram()
{
    return moduleBesideProgram(QStringLiteral("browserpane.so"));
}

QString RealServices::cameraModuleBesideProgram()
{
    return moduleBesideProgram(QStringLiteral("camera.so"));
}

QString RealServices::previewModuleBesideProgram()
{
    return moduleBesideProgram(QStringLiteral("printpreview.so"));
}

RealServices::RealServices(ProgramFolder folder, const QString& browserModule, const QString& cameraImage,
                           const QString& cameraModule, const QString& previewModule)
    : m_folder(std::move(folder)), m_programStore(QtSettingsStore::iniFile(
                                       m_folder.file(ProgramSettings::fileName()), ProgramSettings::group())),
      m_userStore(QtSettingsStore::userStore(UserSettings::application(), UserSettings::section())),
      m_settings(std::make_unique<ProgramSettings>(*m_programStore)),
      m_userSettings(std::make_unique<UserSettings>(*m_userStore)),
      m_camera(cameraImage.isEmpty() ? std::unique_ptr<Camera>(std::make_unique<ModuleCamera>(cameraModule))
                                     : std::make_unique<FileCamera>(cameraImage)),
      m_reportPreview(std::make_unique<ModuleReportPreview>(
          previewModule, [d = static_cast<Dialogs*>(&m_dialogs)](const QString& t) { d->message(t); }))
{
    m_services.dialogs = &m_dialogs;
    m_services.shell = &m_shell;
    m_services.clock = &m_clock;
    m_services.clockSetter = &m_clockSetter;
    m_services.folder = &m_folder;
    m_services.settings = m_settings.get();
    m_services.userSettings = m_userSettings.get();
    m_services.volumes = &m_volumes;
    m_services.camera = m_camera.get();
    m_services.tray = &m_tray;
    m_services.reportPreview = m_reportPreview.get();
    m_services.makePagePane = modulePagePanes(browserModule);
    configureTransport(m_settings->RequestTimeoutSeconds(),
                       m_settings->MaxPortalAnswerMegabytes() * 1024LL * 1024,
                       [d = m_services.dialogs](const QString& t) { d->message(t); });
}

} // namespace stayvex

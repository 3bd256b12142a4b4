#pragma once

#include "platform/PagePane.h"

namespace stayvex {

class Camera;
class Dialogs;
class Shell;
class Clock;
class ClockSetter;
class ProgramFolder;
class ProgramSettings;
class ReportPreview;
class UserSettings;
class Volumes;
class Tray;

// The platform services a form may use. Start-up fills it with the real ones,
// tests with fakes; forms never create services of their own.
struct Services
{
    Dialogs* dialogs = nullptr;
    Shell* shell = nullptr;
    Clock* clock = nullptr;
    ClockSetter* clockSetter = nullptr;
    const ProgramFolder* folder = nullptr;
    const ProgramSettings* settings = nullptr;
    UserSettings* userSettings = nullptr;
    const Volumes* volumes = nullptr;
    Camera* camera = nullptr;
    Tray* tray = nullptr;
    ReportPreview* reportPreview = nullptr;
    PagePaneFactory makePagePane;
};

} // namespace stayvex

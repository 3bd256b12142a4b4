#pragma once

#include "data/Installation.h"
#include "fakes/FakeCamera.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeDialogs.h"
#include "fakes/FakePagePane.h"
#include "fakes/FakeReportPreview.h"
#include "fakes/FakeSettingsStore.h"
#include "fakes/FakeShell.h"
#include "fakes/FakeTray.h"
#include "fakes/FakeVolumes.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramSettings.h"
#include "platform/Services.h"
#include "platform/UserSettings.h"

#include <QList>
#include <QPointer>
#include <QTemporaryDir>

#include <memory>

namespace stayvex::test {

// A temporary program folder with fake platform services, for one test. The
// shared database connections and the session are reset when it ends.
class TestEnvironment
{
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    const Services& services() const { return m_services; }
    const ProgramFolder& folder() const { return m_folder; }
    QString path(const QString& name) const { return m_folder.file(name); }

    // The rows of a small installation: one hotel, the default accounts,
    // portal hosts on 127.0.0.1, identity-card types.
    static data::InstalledRows standardRows();
    // Creates the four database files; false when that failed.
    bool install(const data::InstalledRows& rows = standardRows());
    // Creates the files and opens the shared connections.
    bool installAndOpen(const data::InstalledRows& rows = standardRows());

    // The panes that forms created through the factory, in order.
    QList<QPointer<FakePagePane>> panes;

    FakeDialogs dialogs;
    FakeShell shell;
    FakeClock clock;
    FakeClockSetter clockSetter;
    FakeSettingsStore programStore;
    FakeSettingsStore userStore;
    FakeVolumes volumes;
    FakeCamera camera;
    FakeTray tray;
    FakeReportPreview reportPreview;

private:
    QTemporaryDir m_dir;
    ProgramFolder m_folder;
    ProgramSettings m_settings;
    UserSettings m_userSettings;
    Services m_services;
};

} // namespace stayvex::test

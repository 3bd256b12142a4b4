/*
 * Joins fakes, settings and a temporary folder into one set of services for the code under test.
 * The services point at members of this object, so it must outlive the forms that use them. The
 * session and the database connections belong to the whole process, so two environments must not
 * be alive at once.
 */
#include "support/TestEnvironment.h"

#include "core/SessionState.h"
#include "data/Databases.h"
#include "data/OldDatabase.h"

#include <QDir>

namespace stayvex::test {

// The initialisers rely on the order of declaration: both stores and m_dir come before the members
// built from them.
TestEnvironment::TestEnvironment()
    : m_folder(m_dir.path()), m_settings(programStore), m_userSettings(userStore)
{
    QDir(m_dir.path()).mkpath(QStringLiteral("temp"));
    // The old-file reader where the build puts it, not beside the test.
    data::OldDatabase::setReaderProgram(QStringLiteral(OLDFILE_READER_PATH));
    m_services.dialogs = &dialogs;
    m_services.shell = &shell;
    m_services.clock = &clock;
    m_services.clockSetter = &clockSetter;
    m_services.folder = &m_folder;
    m_services.settings = &m_settings;
    m_services.userSettings = &m_userSettings;
    m_services.volumes = &volumes;
    m_services.camera = &camera;
    m_services.tray = &tray;
    m_services.reportPreview = &reportPreview;
    // The parent owns the pane. The list holds guarded pointers, so a pane deleted with its form
    // reads as null there.
    m_services.makePagePane = [this](QWidget* parent) -> PagePane* {
        auto* pane = new FakePagePane(parent);
        panes << pane;
        return pane;
    };
    session().reset();
}

TestEnvironment::~TestEnvironment()
{
    // The connections close here, before m_dir is destroyed and removes the files under them.
    data::CloseDatabases();
    session().reset();
}

data::InstalledRows TestEnvironment::standardRows()
{
    data::InstalledRows rows;
    rows.add("hotelName", {{"name_of_hotels", "HOTEL SAGAR "},
                           {"code", "HS01 "},
                           {"Hotel_Address", "12 MARINE ROAD "},
                           {"Phone_No", "0471 2222 "},
                           {"Mobile_No", "9800000000 "},
                           {"Email", ""},
                           {"Police_Station", "CENTRAL "},
                           {"Owner", "R MENON "}});
    rows.add("CHK", {{"MenuServerHost", "127.0.0.1:1"},
                     {"ServerHost", "127.0.0.1:1"},
                     {"SearchServerHost", "127.0.0.1:1"}});
    rows.add("CHKIND", {{"code", "IND"}});
    for (const char* type : {"AADHAR CARD", "DRIVING LICENCE", "VOTER ID", "CORPORATE"})
        rows.add("INDID", {{"ID_Type", type}});
    return rows;
}

bool TestEnvironment::install(const data::InstalledRows& rows)
{
    return data::createInstallation(m_folder.path(), rows);
}

// Opening is tried only after the files were made, and one database that fails to open makes the
// result false.
bool TestEnvironment::installAndOpen(const data::InstalledRows& rows)
{
    return install(rows) && data::OpenDatabases(m_folder.path()).allOpen;
}

} // namespace stayvex::test

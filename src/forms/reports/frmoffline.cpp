/*
 * Runs three clean-up actions on local data and reports what came of them. The constructor builds
 * the controls from kControls and ties the buttons to their methods, which can then run in any
 * order because they share no state beyond the services. The data layer clears the queue and the
 * test entries, while the photo folder is emptied here by removing its whole tree and making the
 * folder again. Partial failures get their own messages.
 */
#include "forms/reports/frmoffline.h"

#include "core/PrivateFiles.h"
#include "data/LocalDataCleanup.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "ui/FormNames.h"
#include "ui/FormOpening.h"
#include "ui/FormWindows.h"
#include "ui/Navigator.h"
#include "ui/Twips.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace stayvex {

namespace {

using K = ControlKind;
using ole::kBlack;
using ole::kLightYellow;
using ole::kMaroon;
using ole::kNavy;
using ole::kWhite;
using ole::kYellow;

constexpr ControlStyle kDeleteButton{.fore = kNavy,
                                     .back = kLightYellow,
                                     .hoverFore = kWhite,
                                     .hoverBack = ole::kRed,
                                     .font = "Verdana",
                                     .pointSize = 9.75,
                                     .bold = true};

// clang-format off
const ControlDef kControls[] = {
    {.name = "Frame1", .kind = K::Panel, .left = 0, .top = 0, .width = 5460, .height = 4080,
     .style = {.back = kBlack}},
    {.name = "lvButtons_H3", .kind = K::Button, .caption = "Delete all Offline Data", .left = 990, .top = 1035,
     .width = 3390, .height = 465, .parent = "Frame1", .style = kDeleteButton},
    {.name = "lvButtons_H4", .kind = K::Button, .caption = "Delete Test From Indian", .left = 990, .top = 1575,
     .width = 3390, .height = 465, .parent = "Frame1", .style = kDeleteButton},
    {.name = "lvButtons_H6", .kind = K::Button, .caption = "Delete all Picture From Pic", .left = 990,
     .top = 2115, .width = 3390, .height = 465, .parent = "Frame1", .style = kDeleteButton},
    {.name = "Command3", .kind = K::Button, .caption = "Close", .left = 1740, .top = 2655, .width = 1710,
     .height = 465, .parent = "Frame1",
     .style = {.fore = kYellow, .back = kMaroon, .hoverFore = kWhite, .hoverBack = ole::kRed, .font = "Verdana",
               .pointSize = 9.75, .bold = true}},
};
// clang-format on

constexpr int kWidth = 5460;
constexpr int kHeight = 4080;

// Starts with a space because it is joined straight onto a finished sentence.
const QString kTryAgain = QStringLiteral(" Please Try Again....");

// Opens a folder and every folder inside it to its owner, so that read-only
// folders give up their entries. Links are not followed.
void makeFoldersWritable(const QString& path)
{
    // The owner's rights are added to those already there, so a folder at 0500 becomes 0700 and
    // one at 0555 becomes 0755. This comes before the listing, since a folder its owner may not
    // read would show no subfolders to descend into.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ExeOwner);
    const QFileInfoList folders =
        QDir(path).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& folder : folders) {
        // A link to a folder counts as a folder in this listing; descending through it would
        // change permissions outside the tree being removed.
        if (!folder.isSymLink())
            makeFoldersWritable(folder.filePath());
    }
}

// Removes a folder with everything in it, read-only files and folders
// included. False when anything stayed.
bool removeFolderTree(const QString& path)
{
    makeFoldersWritable(path);
    // Removal goes on past an entry that cannot be deleted, so false may still mean that nearly
    // everything is gone.
    return QDir(path).removeRecursively();
}

} // namespace

frmoffline::frmoffline(Navigator& navigator, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_navigator(navigator),
      m_services(navigator.services())
{
    m_controls = openForm(this,
                          {.name = forms::kOfflineData,
                           .title = QStringLiteral("Visitors Report"),
                           .width = kWidth,
                           .height = kHeight,
                           .back = kBlack},
                          kControls);

    // Controls are found by name, so these strings have to match kControls and openForm has to
    // come first.
    m_controls.onClick(QStringLiteral("lvButtons_H3"), this, [this] { lvButtons_H3_Click(); });
    m_controls.onClick(QStringLiteral("lvButtons_H4"), this, [this] { lvButtons_H4_Click(); });
    m_controls.onClick(QStringLiteral("lvButtons_H6"), this, [this] { lvButtons_H6_Click(); });
    m_controls.onClick(QStringLiteral("Command3"), this, [this] { Command3_Click(); });
}

frmoffline::~frmoffline() = default;

QWidget* frmoffline::open(Navigator& navigator)
{
    auto* form = new frmoffline(navigator);
    showCentred(form);
    return form;
}

void frmoffline::message(const QString& text)
{
    m_services.dialogs->message(text);
}

void frmoffline::lvButtons_H3_Click()
{
    if (data::deleteOfflineQueue())
        message(QStringLiteral("All Offline Data Deleted"));
    else
        message(QStringLiteral("The Offline Data could not be deleted.") + kTryAgain);
}

void frmoffline::lvButtons_H4_Click()
{
    // Either store may fail alone. Full success and full failure are tested first, which leaves
    // the last branch with the saved guests cleared and the queue not.
    const data::TestEntriesOutcome outcome = data::deleteTestEntries();
    if (outcome.ok())
        message(QStringLiteral("TEST DELETED"));
    else if (!outcome.guestStoreCleared && !outcome.offlineQueueCleared)
        message(QStringLiteral("TEST entries could not be deleted.") + kTryAgain);
    else if (!outcome.guestStoreCleared)
        message(
            QStringLiteral("TEST entries of the Offline Data deleted; those of the saved guests could not "
                           "be deleted.") +
            kTryAgain);
    else
        message(
            QStringLiteral("TEST entries of the saved guests deleted; those of the Offline Data could not "
                           "be deleted.") +
            kTryAgain);
}

void frmoffline::lvButtons_H6_Click()
{
    const QString pic = m_services.folder->pic();
    // Without a photo folder there is nothing to delete, and the click ends with no message and no
    // new folder.
    if (!QFileInfo(pic).isDir())
        return;
    // The result is kept while the folder is made again, so the folder is restored before the user
    // is told anything, also after a partial removal.
    const bool removed = removeFolderTree(pic);
    // The photo folder is there afterwards, empty or not, for the next photo.
    makePrivateFolder(pic);
    if (removed)
        message(QStringLiteral("Deleted"));
    else
        message(QStringLiteral("Some pictures could not be deleted from Pic.") + kTryAgain);
}

void frmoffline::Command3_Click()
{
    // The menu is shown before this window closes: by default Qt ends the program when the last
    // visible window goes.
    m_navigator.show(forms::kMainMenu);
    close();
}

} // namespace stayvex

// The refresh of the checked-in list: the information pages, the payment
// notice, the version check with the forced update, the list itself, and the
// clean-up of the off-line queue and of completed guests' photos.

#include "forms/register/frmInd.h"

#include "core/PageUrl.h"
#include "core/PhotoKey.h"
#include "core/SessionState.h"
#include "core/SqlLiteral.h"
#include "core/StayRules.h"
#include "data/GuestStore.h"
#include "net/Lookup.h"
#include "net/PortalTransport.h"
#include "platform/PagePane.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramSettings.h"
#include "platform/Services.h"
#include "platform/Shell.h"
#include "ui/IncompleteRows.h"
#include "ui/LookupTargets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSet>
#include <QTreeWidget>

namespace stayvex {

namespace {

// An incomplete record's cells: the name to the room number.
void markIncomplete(QTreeWidgetItem* row)
{
    markIncompleteRow(row, 1, 8);
}

// A completed guest's photo: the file named by the card number alone, else
// the one named by card number, "_" and name. At most one goes. The names are
// looked up in the folder's listing, made once per refresh; only a file that
// is there gets its path.
void deleteCompletedPhoto(const QString& picFolder, const QSet<QString>& photoFiles, const QString& idCard,
                          const QString& name)
{
    for (const QString& key : {idCard, photoKey(kCorporateType, idCard, name)}) {
        if (!photoFiles.contains(key + QLatin1String(".jpg")))
            continue;
        if (const PhotoPath photo = photoFilePath(picFolder, key); photo.ok()) {
            QFile::remove(photo.path);
            return;
        }
    }
}

} // namespace

void frmInd::lvButtons_H3_Click()
{
    refreshCheckedInList(false);
}

bool frmInd::refreshCheckedInList(bool failureShown)
{
    const QPointer<frmInd> alive(this);
    openVendorPages();

    const QString status = text(QStringLiteral("tpay")).trimmed();
    if (status.isEmpty()) {
        Command7_Click();
        if (!alive)
            return false;
    } else if (const QString page = paymentNoticePage(status); !page.isEmpty()) {
        pane(QStringLiteral("wb1"))->navigate(pageUrl(m_services.settings->PaymentServerHost(), page));
    }

    RegisterModule& module = registerModule();
    if (module.UpdateRunning == 1) {
        message(QStringLiteral("Updating Files, please wait for few minutes."));
        return true;
    }
    module.UpdateRunning = 0;

    switch (versionVerdict(text(QStringLiteral("Tsver")), text(QStringLiteral("cv")))) {
    case VersionVerdict::LookUp:
        ProcessLookupchk(QStringLiteral("Select * From vers"));
        if (!alive)
            return false;
        break;
    case VersionVerdict::ForceUpdate: {
        module.UpdateRunning = 1;
        const QString updater = m_services.folder->file(QStringLiteral("rv1.exe"));
        if (QFileInfo(updater).isFile())
            m_services.shell->startProgram(updater, {QStringLiteral("0")});
        return true;
    }
    case VersionVerdict::Current:
        break;
    }

    const bool reloaded =
        ProcessLookupRequest6(QStringLiteral("Select * From gdata Where status='IN' and hcode=") +
                              sqlLiteral(hotelCode()) + QStringLiteral(" order by id"));
    if (!alive)
        return false;
    if (reloaded) {
        cleanUpAfterListing();
        return true;
    }
    if (!failureShown)
        message(QStringLiteral("Please Try Again....")); // the rows shown are the old ones
    return false;
}

bool frmInd::ProcessLookupRequest6(const QString& sql)
{
    const QPointer<frmInd> alive(this);
    SessionState& s = session();
    s.RequestUrl = lookupRequestUrl(lookups::CheckedInList, s.ServerHost, sql);
    const QString url = s.RequestUrl;
    s.ReplyText = PostAndWait(url);
    // An unreachable portal is not an empty hotel: the list keeps the rows it
    // showed, so that nobody seems checked out who is not.
    if (!alive || lastRequestFailed())
        return false;
    ListLookupTarget target(listview1());
    target.beforeListing([](QTreeWidgetItem* row) {
        if (row->text(6).trimmed().isEmpty())
            markIncomplete(row);
    });
    target.emptyBeforeRequest();
    parseLookupReply(lookups::CheckedInList, s.ReplyText, target, m_services.folder->temp());
    return true;
}

void frmInd::cleanUpAfterListing()
{
    // The rows were marked before they joined the list. Every listed guest
    // leaves the off-line queue in one go.
    QTreeWidget* list = listview1();
    const QString pic = m_services.folder->pic();
    removePhotoLeftovers(pic);
    const QStringList files = QDir(pic).entryList(QDir::Files);
    const QSet<QString> photoFiles(files.begin(), files.end());
    const int count = list->topLevelItemCount();
    QList<data::QueueKey> listed;
    listed.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QTreeWidgetItem* row = list->topLevelItem(i);
        const QString idCard = row->text(3).trimmed();
        const QString name = row->text(1).trimmed();
        if (!photoFiles.isEmpty() && !row->text(6).trimmed().isEmpty())
            deleteCompletedPhoto(pic, photoFiles, idCard, name);
        listed.append({idCard, name});
    }
    data::dequeueGuests(listed, QString(data::kIndianNationality), hotelCode());
}

void frmInd::ProcessLookupchk(const QString& sql)
{
    TextBoxLookupTarget target;
    QWidget* version = control(QStringLiteral("Tsver"));
    target.emptiesFirst({control(QStringLiteral("Text1"))}).fieldEmpties(1, {version}).field(2, version);
    ProcessLookupRequest(lookups::ProgramVersion, session().ServerHost, sql, target,
                         m_services.folder->temp());
}

} // namespace stayvex

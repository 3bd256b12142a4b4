/*
 * Copies the database files to a folder the operator picks, or brings them back from one. A choice
 * in the drive list runs driveChanged, which hands a folder to openFolder; that refills the folder
 * list and stores the folder in m_chosenFolder, from which backup and restore read their target or
 * source when a button is clicked. Both refuse the program's own folder, report progress in the
 * status label and the result in a dialog. A backup records its path, date and time in the user
 * settings, where load finds them at the next opening. A completed restore closes the form, while
 * a backup leaves it open.
 */
#include "forms/menu/frmBackup.h"

#include "data/DatabaseBackup.h"
#include "data/Schema.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "platform/UserSettings.h"
#include "platform/Volumes.h"
#include "ui/FormNames.h"
#include "ui/FormOpening.h"
#include "ui/Navigator.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>

namespace stayvex {

namespace {

using ole::kBlack;
using ole::kMidnightBlue;
using ole::kWhite;
using ole::kYellow;

constexpr ControlStyle kHeading{.fore = kWhite};
constexpr ControlStyle kButton{.fore = kYellow, .back = kBlack};
// The lists keep dark text on white inside the white-captioned frame.
constexpr ControlStyle kList{.fore = kBlack, .back = kWhite};

// clang-format off
const ControlDef kControls[] = {
    {.name = "Frame1", .kind = ControlKind::Frame, .caption = "Last BackUp Details",
     .left = 330, .top = 240, .width = 5595, .height = 1515, .style = kHeading},
    {.name = "Label2(0)", .kind = ControlKind::Label, .caption = "Path:", .left = 120, .top = 330,
     .parent = "Frame1", .style = kHeading},
    {.name = "Label2(1)", .kind = ControlKind::Label, .caption = "Date:", .left = 120, .top = 795,
     .parent = "Frame1", .style = kHeading},
    {.name = "Label2(2)", .kind = ControlKind::Label, .caption = "Time:", .left = 120, .top = 1155,
     .parent = "Frame1", .style = kHeading},
    {.name = "lblLastPath", .kind = ControlKind::Label, .left = 720, .top = 330, .width = 5055, .height = 450,
     .parent = "Frame1", .style = {.fore = kWhite, .align = Qt::AlignLeft | Qt::AlignTop}},
    {.name = "lblLastDate", .kind = ControlKind::Label, .left = 720, .top = 795, .width = 5175, .height = 255,
     .parent = "Frame1", .style = kHeading},
    {.name = "lblLastTime", .kind = ControlKind::Label, .left = 720, .top = 1155, .width = 5175, .height = 255,
     .parent = "Frame1", .style = kHeading},
    {.name = "frameCurrBackUp", .kind = ControlKind::Frame, .caption = "Choose Path for BackUp/Restore",
     .left = 330, .top = 1785, .width = 5595, .height = 2505, .style = kHeading},
    {.name = "Drive1", .kind = ControlKind::DropDownList, .left = 105, .top = 315, .width = 3705, .height = 315,
     .parent = "frameCurrBackUp", .style = kList},
    {.name = "Dir1", .kind = ControlKind::ListBox, .left = 105, .top = 675, .width = 3705, .height = 1665,
     .parent = "frameCurrBackUp", .style = {.fore = kBlack, .back = kWhite, .tip = "Double Click to open a folder"}},
    {.name = "File1", .kind = ControlKind::ListBox, .parent = "frameCurrBackUp", .style = {.hidden = true}},
    {.name = "cmdSave", .kind = ControlKind::Button, .caption = "&Backup", .left = 4080, .top = 1050,
     .width = 1215, .height = 360, .parent = "frameCurrBackUp", .style = kButton},
    {.name = "cmdres", .kind = ControlKind::Button, .caption = "&Restore", .left = 4080, .top = 1515,
     .width = 1215, .height = 360, .parent = "frameCurrBackUp", .style = kButton},
    {.name = "cmdCancel", .kind = ControlKind::Button, .caption = "&Close", .left = 4080, .top = 1980,
     .width = 1215, .height = 360, .parent = "frameCurrBackUp", .style = kButton},
    {.name = "Label1", .kind = ControlKind::Label, .caption = "Backup Information", .left = 375, .top = 4335,
     .width = 6015, .height = 375, .style = {.fore = kWhite, .align = Qt::AlignCenter}},
};
// clang-format on

constexpr int kFormWidth = 6210;
// The status label at the bottom ends exactly at the form's lower edge (4335 + 375 = 4710), so
// moving or enlarging that label means changing this height too.
constexpr int kFormHeight = 4710;

const QString kSameFolder = QStringLiteral("Please Choose another Destination Path for Backup!");

// Resolves links, ".." and doubled separators, so that two spellings of one folder compare equal.
// A path that does not exist yields an empty string, which liesOn and isProgramFolder test for.
QString canonical(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

// True when the folder lies on the volume mounted at root (both canonical).
bool liesOn(const QString& folder, const QString& root)
{
    // A root that could not be resolved must match nothing: with the separator added it would
    // become "/", the start of any absolute Unix path.
    if (root.isEmpty())
        return false;
    // The comparison includes a closing separator, so "/mnt/usb2/data" does not count as lying on
    // "/mnt/usb". A root such as "/" or "C:/" already ends in one and gets no second.
    return folder == root ||
           folder.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

} // namespace

// Builds the controls and connects them, but fills nothing; load() does that and has to run before
// the form is of use.
frmBackup::frmBackup(const Services& services, Navigator& navigator, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_services(services), m_navigator(navigator)
{
    m_controls = openForm(this,
                          {.name = forms::kBackup,
                           .title = QStringLiteral("Backup Database"),
                           .width = kFormWidth,
                           .height = kFormHeight,
                           .back = kMidnightBlue,
                           .fore = kWhite},
                          kControls);
    // The two lists are looked up once and kept, because most methods below work on them. They
    // exist from openForm onwards.
    m_drives = m_controls.get<QComboBox>(QStringLiteral("Drive1"));
    m_folders = m_controls.get<QListWidget>(QStringLiteral("Dir1"));

    // This signal also follows a change made by code, which is how chooseDrive gets the same
    // treatment as a choice by hand. Code that must move the index silently blocks the signals
    // first.
    connect(m_drives, &QComboBox::currentIndexChanged, this, &frmBackup::driveChanged);
    connect(m_folders, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The path comes from the item's data, since its text is just an indented folder name.
        // toString() yields a string of its own, so the path stays valid when fillFolders deletes
        // the clicked item during the call.
        if (item)
            openFolder(item->data(Qt::UserRole).toString());
    });
    m_controls.onClick(QStringLiteral("cmdSave"), this, [this] { backup(); });
    m_controls.onClick(QStringLiteral("cmdres"), this, [this] { restore(); });
    m_controls.onClick(QStringLiteral("cmdCancel"), this, [this] { close(); });
}

QWidget* frmBackup::open(Navigator& navigator)
{
    // The lists are filled before the window is shown, so it first appears with the last backup
    // and the current folder in place.
    auto* form = new frmBackup(navigator.services(), navigator);
    form->load();
    // Modal without a nested event loop: every other window waits until the
    // form closes, and the menu's handler has nothing left to do meanwhile.
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    return form;
}

// The C locale keeps the text the same whatever language the system runs in. The month comes
// first: the ninth of April begins "04 - 09".
QString frmBackup::backupDateText(const QDateTime& at)
{
    return QLocale::c().toString(at.date(), QStringLiteral("MM - dd - yy"));
}

// The C locale also fixes the AM and PM marks. Five past midnight reads "12:05:00 AM" and five
// past one in the afternoon "01:05:00 PM".
QString frmBackup::backupTimeText(const QDateTime& at)
{
    // With AM/PM in the format the hour runs 12, 01 .. 11.
    return QLocale::c().toString(at.time(), QStringLiteral("hh:mm:ss AP"));
}

void frmBackup::load()
{
    move(0, 0);
    const UserSettings& settings = *m_services.userSettings;
    auto* path = m_controls.get<QLabel>(QStringLiteral("lblLastPath"));
    auto* date = m_controls.get<QLabel>(QStringLiteral("lblLastDate"));
    auto* time = m_controls.get<QLabel>(QStringLiteral("lblLastTime"));
    const QString lastPath = settings.BackupPath();
    // The path decides whether there was an earlier backup. backup() writes path, date and time
    // together, so the other two are shown without a test of their own.
    if (!lastPath.isEmpty()) {
        path->setText(lastPath);
        date->setText(settings.BackupDate() + QStringLiteral("  (mm-dd-yy)"));
        time->setText(settings.BackupTime());
    } else {
        path->setText(QStringLiteral("No Backup made previously"));
        date->setText(QStringLiteral(" "));
        time->setText(QStringLiteral(" "));
    }
    path->setWordWrap(true);

    // The drives come first and are filled with their signals blocked, so the folder list is
    // filled once, by the openFolder call that follows.
    fillDrives();
    openFolder(QDir::currentPath());
}

// Lists the mounted volumes and selects the one that holds the process's current folder, without
// opening any folder itself.
void frmBackup::fillDrives()
{
    // Clearing the box, adding the first entry and setting the index each change the current
    // index. Unblocked, they would run driveChanged on a half-filled list, which could open a
    // folder or show the warning.
    const QSignalBlocker block(m_drives);
    m_drives->clear();
    // Without a volume source the list stays empty and the index ends at -1, which driveChanged
    // and chooseDrive both cope with.
    const QList<Volume> volumes = m_services.volumes ? m_services.volumes->mounted() : QList<Volume>{};
    const QString current = canonical(QDir::currentPath());
    int best = -1;
    // Mount points can nest, so the longest matching root wins. For the current folder
    // "/media/usb/data", both "/" (length 1) and "/media/usb" (length 10) match, and the second is
    // selected. Starting at -1 lets the first match in.
    qsizetype bestLength = -1;
    for (const Volume& v : volumes) {
        QString label = v.rootPath;
        if (!v.displayName.isEmpty() && v.displayName != v.rootPath)
            label += QStringLiteral("  [%1]").arg(v.displayName);
        m_drives->addItem(label, v.rootPath);
        // Each entry carries two values: its root path under Qt::UserRole, where addItem puts it
        // and where findData and itemData look by default, and its ready flag one role further on.
        m_drives->setItemData(m_drives->count() - 1, v.ready, Qt::UserRole + 1);
        const QString root = canonical(v.rootPath);
        if (liesOn(current, root) && root.size() > bestLength) {
            best = m_drives->count() - 1;
            bestLength = root.size();
        }
    }
    m_drives->setCurrentIndex(best);
    // Remembered as the entry to return to when a later choice turns out not to be usable.
    m_driveIndex = best;
}

// A path that is not in the list changes nothing. Choosing the drive already selected emits no
// signal, so the folder list then stays where it is.
void frmBackup::chooseDrive(const QString& rootPath)
{
    const int index = m_drives->findData(rootPath);
    if (index >= 0)
        m_drives->setCurrentIndex(index);
}

void frmBackup::driveChanged(int index)
{
    // The box reports -1 when it has no selection, and there is no drive to open then.
    if (index < 0)
        return;
    const QString root = m_drives->itemData(index).toString();
    const bool ready = m_drives->itemData(index, Qt::UserRole + 1).toBool();
    // The ready flag dates from the moment the list was filled. A medium may have been removed
    // since, so the root itself is tested again here.
    if (!ready || !QFileInfo(root).isDir() || !QFileInfo(root).isReadable()) {
        // An empty or unreadable drive: stay where the lists were.
        m_services.dialogs->message(QStringLiteral("Drive not ready: %1").arg(root), {},
                                    Dialogs::Icon::Warning);
        // Putting the old index back would otherwise call this method again and move the folder
        // list, which is meant to stay put.
        const QSignalBlocker block(m_drives);
        m_drives->setCurrentIndex(m_driveIndex);
        return;
    }
    // Set after the checks have passed, so that m_driveIndex keeps naming a drive that could be
    // opened.
    m_driveIndex = index;
    // A drive's current folder: where the process stands, when that is on
    // this drive, else its root.
    const QString current = QDir::currentPath();
    // With the process in "/media/usb/data", choosing "/media/usb" opens "data" directly, while
    // another stick opens at its root.
    openFolder(liesOn(canonical(current), canonical(root)) ? current : root);
}

void frmBackup::openFolder(const QString& path)
{
    const QFileInfo info(path);
    // m_chosenFolder keeps its value as well, so a refused folder cannot become the target of a
    // backup.
    if (!info.isDir() || !info.isReadable())
        return; // the list stays where it was
    // Made absolute first, so a later change of the process's current folder does not shift it.
    // Links keep the spelling the operator sees; isProgramFolder resolves them when it compares.
    m_folderListPath = QDir::cleanPath(info.absoluteFilePath());
    // fillFolders reads m_folderListPath, so the path has to be set before this call.
    fillFolders();
    // The file list follows the folder list; its folder is the chosen one.
    m_chosenFolder = m_folderListPath;
    if (auto* files = m_controls.get<QListWidget>(QStringLiteral("File1"))) {
        files->clear();
        files->setProperty("path", m_chosenFolder);
    }
}

void frmBackup::fillFolders()
{
    // This deletes the items, so no pointer to one may be kept across a refill.
    m_folders->clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);

    // The path from the root down to the open folder, then its sub-folders.
    QStringList chain;
    // For "/srv/data/old" the chain becomes "/", "/srv", "/srv/data", "/srv/data/old", indented by
    // 0, 2, 4 and 6 spaces; the sub-folders follow with 8. cdUp() returns false at the root and
    // ends the walk.
    QDir walk(m_folderListPath);
    chain.prepend(walk.absolutePath());
    while (walk.cdUp())
        chain.prepend(walk.absolutePath());
    int depth = 0;
    for (const QString& folder : std::as_const(chain)) {
        // A root has no file name, so its whole path is shown instead of an empty row.
        const QString name = QFileInfo(folder).fileName().isEmpty() ? folder : QFileInfo(folder).fileName();
        auto* item = new QListWidgetItem(open, QString(depth * 2, QLatin1Char(' ')) + name, m_folders);
        item->setData(Qt::UserRole, folder);
        ++depth;
    }
    // Selects the open folder, which is the last row at this point. Once the sub-folders are
    // added, the same expression would select the last of those.
    m_folders->setCurrentRow(m_folders->count() - 1);
    const QDir here(m_folderListPath);
    // Folders the user may not read are left out, as openFolder would refuse them anyway. Hidden
    // ones do not appear either, because the filter does not ask for them.
    const QStringList subfolders =
        here.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QString& sub : subfolders) {
        auto* item = new QListWidgetItem(closed, QString(depth * 2, QLatin1Char(' ')) + sub, m_folders);
        item->setData(Qt::UserRole, here.filePath(sub));
    }
}

bool frmBackup::isProgramFolder(const QString& folder) const
{
    // The same folder under another spelling (a link, a trailing separator,
    // "..") is still the same folder.
    const QString chosen = canonical(folder);
    // Two unresolvable paths would both be empty and compare equal, hence the test for an empty
    // string first.
    return !chosen.isEmpty() && chosen == canonical(m_services.folder->path());
}

void frmBackup::setStatus(const QString& text)
{
    auto* status = m_controls.get<QLabel>(QStringLiteral("Label1"));
    status->setText(text);
    // setText alone merely schedules a paint, and the copying that follows keeps the event loop
    // waiting. Painting at once makes the "Please Wait" text visible before it starts.
    status->repaint();
}

// Copies the databases from the program folder to the chosen one, then records and reports the
// result. A partial copy is recorded like a full one but ends in the warning.
void frmBackup::backup()
{
    const QString folder = m_chosenFolder;
    if (isProgramFolder(folder)) {
        m_services.dialogs->message(kSameFolder, {}, Dialogs::Icon::Information);
        return;
    }
    QWidget* button = m_controls.widget(QStringLiteral("cmdSave"));
    button->setEnabled(false);
    setStatus(QStringLiteral("Please Wait, Backup in Progress..."));
    // Read once before the copying, so that the recorded date and time belong to the same moment
    // even when the work runs past midnight.
    const QDateTime startedAt = m_services.clock->now();

    const data::BackupOutcome outcome = data::backupDatabases(m_services.folder->path(), folder);
    button->setEnabled(true);
    // The files that could be copied are the backup; a file that could not
    // be is named, and its namesake in the folder stays as it was.
    if (!outcome.copied.isEmpty()) {
        UserSettings& settings = *m_services.userSettings;
        // The recorded path names the lodge database inside the folder, not the folder alone;
        // load() shows it in that form.
        settings.setBackupPath(QDir(folder).filePath(data::databaseFile(data::DatabaseId::Lodge).fileName));
        settings.setBackupDate(backupDateText(startedAt));
        settings.setBackupTime(backupTimeText(startedAt));
        settings.save();
    }
    if (!outcome.succeeded()) {
        setStatus(QStringLiteral("Backup Not Complete..."));
        QStringList lines;
        // The names and reasons run in parallel. value() gives an empty reason where the second
        // list is shorter, while at() is covered by the loop's bound.
        for (qsizetype i = 0; i < outcome.failed.size(); ++i)
            lines << QStringLiteral("%1 (%2)").arg(outcome.failed.at(i), outcome.reasons.value(i));
        m_services.dialogs->message(
            QStringLiteral("Backup Not Complete! These files could not be copied to %1:\n%2")
                .arg(QDir::toNativeSeparators(folder), lines.join(QLatin1Char('\n'))),
            QStringLiteral("Backup"), Dialogs::Icon::Warning);
        return;
    }
    setStatus(QStringLiteral("Backup Process Completed Successfully..."));
    m_services.dialogs->message(QStringLiteral("Backup Process Completed Successfully!"),
                                QStringLiteral("Backup"), Dialogs::Icon::Information);
}

// Replaces the databases in the program folder with those in the chosen one. The checks come
// first, so a wrong folder is turned away before any window is closed or file touched.
void frmBackup::restore()
{
    const QString folder = m_chosenFolder;
    if (isProgramFolder(folder)) {
        m_services.dialogs->message(kSameFolder, {}, Dialogs::Icon::Information);
        return;
    }
    const QDir from(folder);
    // Both files must be there before the restore starts. The third one, offlinedata.mdb, is not
    // asked for here.
    if (!QFileInfo(from.filePath(data::databaseFile(data::DatabaseId::Lodge).fileName)).isFile() ||
        !QFileInfo(from.filePath(data::databaseFile(data::DatabaseId::Winsyst).fileName)).isFile()) {
        m_services.dialogs->message(QStringLiteral("File Not Found"));
        return;
    }
    QWidget* button = m_controls.widget(QStringLiteral("cmdres"));
    button->setEnabled(false);
    setStatus(QStringLiteral("Please Wait, Restore in Progress..."));

    // The user administration holds lodge.dll open on a connection of its
    // own; it closes before any file is replaced.
    const data::RestoreOutcome outcome = data::restoreDatabases(m_services.folder->path(), folder, [this] {
        if (QWidget* userAdmin = m_navigator.find(forms::kUserAdmin))
            userAdmin->close();
    });
    button->setEnabled(true);
    if (!outcome.succeeded) {
        setStatus(QStringLiteral("Restore Failed..."));
        // A failure that is not tied to one file leaves failedFile empty, and the message then
        // names the source folder instead.
        m_services.dialogs->message(
            QStringLiteral("Restore Failed! %1: %2\nThe databases in use were left as they were.")
                .arg(outcome.failedFile.isEmpty() ? QDir::toNativeSeparators(folder) : outcome.failedFile,
                     outcome.reason),
            QStringLiteral("Restore"), Dialogs::Icon::Critical);
        return;
    }
    setStatus(QStringLiteral("Restore Process Completed Successfully..."));
    if (outcome.unopened.isEmpty()) {
        m_services.dialogs->message(QStringLiteral("Restore Process Completed Successfully!"),
                                    QStringLiteral("Restore"), Dialogs::Icon::Information);
    } else {
        // The restored files are in place; what the program still cannot open
        // is named, so that the operator knows which work will fail.
        m_services.dialogs->message(
            QStringLiteral("Restore Process Completed Successfully!\nThese database files could not be "
                           "opened: %1. Work that needs them will fail.")
                .arg(outcome.unopened.join(QStringLiteral(", "))),
            QStringLiteral("Restore"), Dialogs::Icon::Warning);
    }
    // Reached after a completed restore, with or without unopened files. A refused or failed one
    // returns earlier and leaves the form open for another choice.
    close();
}

void frmBackup::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::white);
    // A one-pixel pen draws the right and bottom lines one pixel beyond the rectangle's size,
    // hence 3 there against 2 at the top left. On a form 414 pixels wide the lines stand at x = 2
    // and x = 411, two pixels from either edge.
    painter.drawRect(rect().adjusted(2, 2, -3, -3));
}

} // namespace stayvex

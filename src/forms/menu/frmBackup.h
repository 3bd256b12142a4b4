#pragma once

#include "ui/ControlTable.h"

#include <QWidget>

class QComboBox;
class QListWidget;

namespace stayvex {

struct Services;
class Navigator;

// Backup and restore of the database files lodge.dll, winsyst.dll and
// offlinedata.mdb: the operator picks a drive and a folder, and copies the
// files there or takes them back from there. The last backup is remembered
// in the user's settings and shown when the form opens. Opened modally over
// the main menu.
class frmBackup : public QWidget
{
    Q_OBJECT
public:
    frmBackup(const Services& services, Navigator& navigator, QWidget* parent = nullptr);

    // The navigator's factory: loads the form and shows it at the top-left
    // corner, modal over every other window of the program.
    static QWidget* open(Navigator& navigator);

    // Shows the last backup and puts the lists at the process's current folder.
    void load();

    const ControlSet& controls() const { return m_controls; }

    // The folder the backup goes to and the restore comes from: the folder
    // last opened in the folder list.
    QString chosenFolder() const { return m_chosenFolder; }
    // Opens a folder in the folder list, as a double click on it does.
    void openFolder(const QString& path);
    // Picks a drive in the drive list by its mount point.
    void chooseDrive(const QString& rootPath);

    // The texts a backup records for its date and time.
    static QString backupDateText(const QDateTime& at);
    static QString backupTimeText(const QDateTime& at);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fillDrives();
    void driveChanged(int index);
    void fillFolders();
    bool isProgramFolder(const QString& folder) const;
    void backup();
    void restore();
    void setStatus(const QString& text);

    const Services& m_services;
    Navigator& m_navigator;
    ControlSet m_controls;
    QComboBox* m_drives = nullptr;
    QListWidget* m_folders = nullptr;
    QString m_folderListPath;
    QString m_chosenFolder;
    int m_driveIndex = -1;
};

} // namespace stayvex

#pragma once

#include "ui/ControlTable.h"

#include <QWidget>

class QTreeWidget;

namespace stayvex {

struct Services;
class Navigator;
class ClockSync;
class Dravin;
class HotelRestore;

// The main menu: the program's main window from the login to the end of the
// run. It lists the installation's hotels, keeps the one the operator picks
// in the session, opens the other forms and ends the program with its
// clean-up. On a first run, with no hotel stored, it shows the restore frame
// that fetches the hotel record from the portal.
class MainForm : public QWidget
{
    Q_OBJECT
public:
    MainForm(const Services& services, Navigator& navigator, QWidget* parent = nullptr);
    ~MainForm() override;

    // The navigator's factory: builds the menu, loads it and shows it
    // maximised; nullptr when the menu closed itself while loading.
    static QWidget* open(Navigator& navigator);

    // The load work: clock query, portal hosts, hotel list. Returns false when
    // the menu closed itself (no portal host); it is then not to be shown.
    bool load();

    const ControlSet& controls() const { return m_controls; }
    QTreeWidget* hotelList() const;
    Dravin* background() const { return m_background; }
    HotelRestore* restore() const { return m_restore; }

    // A hotel counts as selected while the top bar shows anything but "Hotel".
    bool isHotelSelected() const;

    // "Ver. " and the version's numbers without leading zeros.
    static QString versionCaption(const QString& version);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillHotelList(const QList<QVariantList>& rows);
    void selectCurrentHotel();
    bool guardHotelSelected();
    void openGuestRegister();
    void openOfflineData();
    void openBesideMenu(const QString& formName);
    void openForeignersPortal();
    void openPaymentPage();
    void liveSupport();
    void exitSystem();
    void askToUpdate();
    bool programFile(const QString& name, QString* path) const;

    const Services& m_services;
    Navigator& m_navigator;
    ControlSet m_controls;
    Dravin* m_background = nullptr;
    ClockSync* m_clockSync = nullptr;
    HotelRestore* m_restore = nullptr;
};

} // namespace stayvex

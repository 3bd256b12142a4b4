#pragma once

#include "ui/ControlTable.h"

#include <QWidget>

namespace stayvex {

struct Services;
class Navigator;
class ClockSync;

// The first window of the program. While it loads it ends stray "varweb.dll"
// processes, starts the clock synchronisation, refuses a screen of exactly
// 800 x 600 and shows the hotel's name. It admits an operator who gives his
// own name (which must pass the operator-name rules) and an account name and
// password that match a row of Users; the own name becomes the session's
// OperatorName and the main menu is shown.
class frmLogin : public QWidget
{
    Q_OBJECT
public:
    frmLogin(const Services& services, Navigator& navigator, QWidget* parent = nullptr);
    ~frmLogin() override;

    // The navigator's factory: builds the form, runs its load and shows it
    // centred on the screen; nullptr when the load ended the program.
    static QWidget* open(Navigator& navigator);

    // Runs the load. False when it ended the program (a screen of 800 x 600).
    bool load();

    // The screen size in pixels as "<width>x<height>", e.g. "1024x768".
    static QString GetRes();

    const ControlSet& controls() const { return m_controls; }
    ClockSync* clockSync() const { return m_clock; }

    // The texts the form shows.
    static QString resolutionRefusal();
    static QString enterDataText() { return QStringLiteral("Enter Data Properly"); }
    static QString ownNameText() { return QStringLiteral("Oparetor Name Should be YOUR OWN NAME Only"); }
    static QString invalidPasswordText() { return QStringLiteral("Invalid Password, try again!"); }
    static QString exitQuestion() { return QStringLiteral("Do You Want To Exit The System?"); }
    static QString updateQuestion() { return QStringLiteral("Do you want to update the program?"); }
    static QString supportQuestion() { return QStringLiteral("Do you want Live Support from Varnex Zoviz?"); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void login();
    bool accountMatches(const QString& account, const QString& password) const;
    void exitSystem();
    void manualUpdate();
    void liveSupport();
    QString webFormAddress() const;

    const Services& m_services;
    Navigator& m_navigator;
    ControlSet m_controls;
    ClockSync* m_clock;
};

} // namespace stayvex

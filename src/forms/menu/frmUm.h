#pragma once

#include "ui/ControlTable.h"

#include <QWidget>

namespace stayvex {

struct Services;
class Navigator;

// User administration: the administrator logs in with the account of table
// admin, then lists, creates and deletes the operator accounts of table Users
// and changes their passwords or the administrator's own. Every password it
// stores is the salted hash. It works on a connection of its own to lodge.dll,
// released when the form closes.
class frmUm : public QWidget
{
    Q_OBJECT
public:
    frmUm(const Services& services, Navigator& navigator, QWidget* parent = nullptr);
    ~frmUm() override;

    // The navigator's factory: loads the form and shows it centred on the
    // screen, beside the main menu.
    static QWidget* open(Navigator& navigator);

    // Opens the form's connection; the form starts compact and locked.
    void load();

    const ControlSet& controls() const { return m_controls; }
    bool isExpanded() const { return m_expanded; }
    bool isUnlocked() const { return m_unlocked; }

    static QString connectionName() { return QStringLiteral("frmUmConnection"); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool openConnection();
    void adminLogin();
    void toggleSize();
    void listUsers();
    void createUser();
    void deleteUser();
    void changePassword(const QString& table, bool closeAfter);
    void showPanel();
    bool written(bool ok);
    QString text(const char* box) const;
    void setText(const char* box, const QString& value);

    const Services& m_services;
    Navigator& m_navigator;
    ControlSet m_controls;
    bool m_expanded = false;
    bool m_unlocked = false;
};

} // namespace stayvex

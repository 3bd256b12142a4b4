#pragma once

#include "support/PortalSim.h"
#include "support/TestEnvironment.h"
#include "ui/Navigator.h"

#include <QString>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

namespace stayvex {
class frmInd;
}

namespace stayvex::test {

// The guest register against the substitute portal on loopback: an
// installation whose hosts are the portal's, the transport's messages shown
// through the fake dialogs, the hotel HS01 chosen, and the login, the main
// menu and the register defined on the navigator.
class PortalRegister
{
public:
    PortalRegister();
    ~PortalRegister();
    PortalRegister(const PortalRegister&) = delete;
    PortalRegister& operator=(const PortalRegister&) = delete;

    // The portal came up and the installation was made.
    bool ready() const { return m_ready; }
    QString error() const { return portal.error(); }

    // The register opened the way the main menu opens it.
    frmInd* openRegister();
    frmInd* form() const;

    // The account of the installation.
    static QString account() { return QStringLiteral("USER"); }
    static QString password() { return QStringLiteral("Desk 2026!"); }

    // The rows of listview1, one text per row: the cells 0..8 trimmed, joined
    // by "|".
    QStringList listed() const;
    QTreeWidgetItem* listedRow(const QString& idCard) const;
    // The checked-in list's rows on the portal for a card number: id and the
    // given columns of gdata, joined by "|".
    QStringList portalStays(const QString& idCard,
                            const QString& columns = QStringLiteral("status, Room_No")) const;
    // Posts the portal's edit form for a record, as a browser does; the page's text.
    QString completeRecord(const QString& recordId, const QString& idCard, const QString& room) const;
    // Puts a stay straight into the portal's table.
    bool addPortalStay(const QString& name, const QString& idCard, const QString& room,
                       const QString& duration = QStringLiteral("2"),
                       const QString& hotel = QStringLiteral("HS01"));

    // The photo file of a card number in Pic.
    QString photoPath(const QString& key) const;

    PortalSim portal;
    TestEnvironment env;
    Navigator nav{env.services()};

private:
    bool m_ready = false;
};

} // namespace stayvex::test

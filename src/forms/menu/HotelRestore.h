#pragma once

#include <QObject>

class QLineEdit;
class QTreeWidget;
class QWidget;

namespace stayvex {

struct Services;
class Navigator;

// The first-run restore of the main menu: the operator types the hotel code,
// the portal's hotel search lists the hotel rows of that code in the menu's
// hotel list, and "Update" stores them as the installation's hotels and ends
// the program, so that the next start lists them.
class HotelRestore : public QObject
{
    Q_OBJECT
public:
    struct Controls
    {
        QWidget* frame;      // Fr3
        QLineEdit* codeBox;  // cText(8)
        QWidget* update;     // cmdUP
        QTreeWidget* hotels; // the menu's listview1
    };

    HotelRestore(const Services& services, Navigator& navigator, Controls controls, QObject* parent);

    // "Restore from Server".
    void restoreFromServer();
    // "Update".
    void update();

    // The portal SQL text of the hotel search for a code.
    static QString searchSql(const QString& code);

private:
    const Services& m_services;
    Navigator& m_navigator;
    Controls m_controls;
};

} // namespace stayvex

#pragma once

#include "ui/ControlTable.h"

#include <QWidget>

namespace stayvex {

class Navigator;
struct Services;

// The off-line data form: a small maintenance panel that empties the off-line
// queue, removes the test entries of the local guest store and the queue, and
// empties the photo folder. It takes the main menu's place while it is open;
// its "Close" brings the menu back.
class frmoffline final : public QWidget
{
    Q_OBJECT
public:
    explicit frmoffline(Navigator& navigator, QWidget* parent = nullptr);
    ~frmoffline() override;

    // The navigator's factory: builds the form and shows it centred.
    static QWidget* open(Navigator& navigator);

    const ControlSet& controls() const { return m_controls; }

    void lvButtons_H3_Click(); // Delete all Offline Data
    void lvButtons_H4_Click(); // Delete Test From Indian
    void lvButtons_H6_Click(); // Delete all Picture From Pic
    void Command3_Click();     // Close

private:
    void message(const QString& text);

    Navigator& m_navigator;
    const Services& m_services;
    ControlSet m_controls;
};

} // namespace stayvex

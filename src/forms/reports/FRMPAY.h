#pragma once

#include "ui/ControlTable.h"

#include <QWidget>

namespace stayvex {

class Navigator;
struct Services;

// The payment form: the selected hotel's status of server-usage charges from
// the payment server, the amount due in words, the bill for it ("Print Bill")
// and the online payment page. It opens beside the main menu; its "Close"
// brings the menu back.
//
// The hidden boxes Text6 (record id), Text4 (service tax, "0" once queried),
// Text8 and Text5 (the rounded net amount) are the form's state, read by name
// like the visible boxes.
class FRMPAY final : public QWidget
{
    Q_OBJECT
public:
    explicit FRMPAY(Navigator& navigator, QWidget* parent = nullptr);
    ~FRMPAY() override;

    // The navigator's factory: builds the form, loads it and shows it
    // centred on the screen.
    static QWidget* open(Navigator& navigator);

    // Shows the selected hotel of the session; the payment boxes stay empty.
    void load();

    const ControlSet& controls() const { return m_controls; }
    QString text(const QString& name) const { return m_controls.text(name); }

    void lvButtons_H1_Click(); // Payment Status
    void lvButtons_H2_Click(); // Print Bill
    void lvButtons_H3_Click(); // Pay Online
    void Command3_Click();     // Close

    // Sends the lookup to the payment page and fills the boxes from its
    // answer, the last row winning; then the net amount and its words. A
    // failed or refused request says "Please Try Again...." and changes
    // nothing; an answer without a row changes nothing either.
    void ProcessLookupRequest51(const QString& sql);

private:
    void showNetAmount();
    void setText(const QString& name, const QString& value) { m_controls.setText(name, value); }

    Navigator& m_navigator;
    const Services& m_services;
    ControlSet m_controls;
};

} // namespace stayvex

#pragma once

#include "core/VisitorReportSql.h"
#include "ui/ControlTable.h"

#include <QString>
#include <QWidget>

class QTreeWidget;

namespace stayvex {

class Navigator;
class PagePane;
struct Services;

// The visitor report form: lists the portal's guest records of one hotel of
// the installation, checked in or out within a date range or found by the
// beginning of a name or ID card number, from the main server or from the
// backup report server. A double click shows a record's page in the pane on
// the right, which starts with the portal's menu page; "Print Preview" prints
// the list. The main menu stays open behind it.
class frmrepo final : public QWidget
{
    Q_OBJECT
public:
    explicit frmrepo(Navigator& navigator, QWidget* parent = nullptr);
    ~frmrepo() override;

    // The navigator's factory: builds the form, loads it and shows it
    // maximised; nullptr when the load closed the form.
    static QWidget* open(Navigator& navigator);

    // Today's dates, the hotel codes, the portal hosts, the menu page and the
    // empty list. Returns false, after its message, when the installation has
    // no hotel or no portal host; the form is then not to be shown.
    bool load();

    const ControlSet& controls() const { return m_controls; }
    QTreeWidget* ListView2() const;
    PagePane* Wb2() const;

    // The hotel code of the search whose rows the list holds; empty before
    // the first search and after a failed one.
    const QString& searchedHotelCode() const { return m_searchedHotel; }

    // The searches: check-in and check-out dates (Command1, Command2) and the
    // text search (lvButtons_H2).
    void Command1_Click();
    void Command2_Click();
    void lvButtons_H2_Click();
    // The chosen row's record page in Wb2.
    void ListView2_DblClick();
    // Print Preview.
    void lvButtons_H1_Click();
    // The portal's menu page in Wb2.
    void lvButtons_H5_Click();

    // Empties the list and fills it with the rows of the report page's answer
    // to one complete SQL text (the backup report server's page while Ck1 is
    // ticked). False when the request failed or was refused, or when the
    // answer could not go through its scratch file.
    bool ProcessLookupRequest6i(const QString& sql);
    // Marks the rows without a room number.
    void checklist2();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void dateSearch(ReportDateColumn column, const QString& buttonName);
    // Sends the search, fills the list and re-enables its button.
    void runSearch(QWidget* button, const QString& sql, const QString& hotel, bool markIncomplete);
    bool searchMayStart();
    void searchFailed();
    void showCount();
    void setColumns(bool resultLayout);
    ReportServer server() const;
    QString text(const QString& name) const { return m_controls.text(name); }
    void setText(const QString& name, const QString& value) { m_controls.setText(name, value); }
    void message(const QString& text);

    Navigator& m_navigator;
    const Services& m_services;
    ControlSet m_controls;
    QString m_searchedHotel;
};

} // namespace stayvex

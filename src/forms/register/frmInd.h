#pragma once

#include "core/PortalRequests.h"
#include "data/GuestStore.h"

#include "core/ListedStays.h"
#include "ui/ControlTable.h"

#include <QSet>
#include <QString>
#include <QWidget>

class QComboBox;
class QMenu;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace stayvex {

namespace data {
class OldGuestTransfer;
}
class Navigator;
class PagePane;
struct KeyVerdict;
struct Services;

// The guest register's module-level values. They live for the whole run: a
// new opening of the register finds them as the last one left them.
struct RegisterModule
{
    // 1 while the guest on the form is known to have a row in info, so that
    // the check-in updates that row instead of saving the guest anew.
    qint16 GuestStoredLocally = 0;
    // 1 once the list refresh has started the forced update in this run.
    int UpdateRunning = 0;
    CheckInKeys CheckInRequest; // the check-in request's keys while it is built
    bool InTray = false;        // the register is hidden behind its tray icon
};
RegisterModule& registerModule();

// The guest register for Indian nationals. Every control of the form is built
// from one table (frmInd.cpp) and reached by its name through controls() or
// the text helpers; the hidden boxes (Ta, Text1 ... Text11, Tsver, tpay, Td,
// DC, Label2(0..2), Label29) are the register's state, read and written by
// name. The handlers are members named after their control and event; they
// live in files by group (frmInd_search.cpp, frmInd_save.cpp, ...).
class frmInd final : public QWidget
{
    Q_OBJECT
public:
    explicit frmInd(Navigator& navigator, QWidget* parent = nullptr);
    ~frmInd() override;

    // The navigator's factory: builds the register, runs its load and shows
    // it maximised; nullptr when the load closed the form.
    static QWidget* open(Navigator& navigator);

    // The load handler. Returns false when the form closed itself (no portal
    // host in CHK); the form is then not to be shown.
    bool load();

    const ControlSet& controls() const { return m_controls; }
    QWidget* control(const QString& name) const { return m_controls.widget(name); }
    template <typename T> T* control(const QString& name) const { return m_controls.get<T>(name); }

    // The text of a box, label, list or button by name (a combo box: its
    // shown text), and setting it.
    QString text(const QString& name) const;
    void setText(const QString& name, const QString& value);

    // The guest fields txt1(0) .. txt1(8): 0 Name, 1 Father/Husband's Name,
    // 2 Address, 3 Phone/Mobile No, 4 ID Card No (or company), 5 Accompanied
    // by, 6 Duration, 7 Remarks, 8 check-out Remarks.
    static QString txt1(int index) { return QStringLiteral("txt1(%1)").arg(index); }
    QString hotelCode() const; // the trimmed caption of Label2(0)
    QComboBox* C1() const;
    QTreeWidget* listview1() const;
    PagePane* pane(const QString& name) const;
    bool isSearchModeChosen() const; // Op1, Op2 or OpMob

    // ---- Handlers. ----
    void cv_Click();

    // Repeat-visitor search and fill-in.
    void lvButtons_H8_Click(); // Search
    void Op1_Click();
    void Op2_Click();
    void OpMob_Click();
    void ListView2_DblClick(); // also Enter in ListView2

    // Local guest store and off-line queue.
    void cmdoff_Click(); // Off-Line Update: save the guest locally
    void offlinePop();
    void offlinetmp();
    data::StoreOutcome offlineDel(const QString& ppnoorid, const QString& name, const QString& nationality);
    void cmdOL_Click();
    void ListView3_DblClick();

    // Identity-card types.
    void C1_KeyPress(int& keyAscii);
    void C1_LostFocus();
    void LF_DblClick();
    void ProcessLookupIDTYPE(const QString& sql);
    void Label16_Click(); // Update
    void Label25_Click(); // Close
    void setC1Locked(bool locked);
    bool isC1Locked() const { return m_c1Locked; }

    // Key filters and the find box.
    void chckchar(int& keyAscii);
    void txt1_KeyPress(int index, int& keyAscii);
    void Tsh_KeyPress(int& keyAscii);
    void Text2_KeyPress(int& keyAscii);
    void Tespe_KeyPress(int& keyAscii);
    void Td_KeyPress(int& keyAscii);
    void Trn_KeyPress(int& keyAscii);

    // The list action on the selected row of listview1 (double-click, Enter,
    // the row search box).
    void listview1_DblClick();

    // The checked-in list's refresh with the version check and the payment
    // notices. ProcessLookupRequest6 is false when the request failed and the
    // list kept its rows.
    void lvButtons_H3_Click(); // Refresh Checked-In List
    // The refresh itself. A list the portal could not send keeps its old rows
    // and the operator is told so, unless the failure of the request just
    // before was shown already; false then.
    bool refreshCheckedInList(bool failureShown);
    bool ProcessLookupRequest6(const QString& sql);
    void ProcessLookupchk(const QString& sql);
    void Command7_Click(); // Pay: the payment check
    void ProcessLookupRequest5p(const QString& sql);

    // The guest's photograph: a webcam capture form, or a scanned picture
    // handed to photo post-processing.
    void lvButtons_H4_Click(); // Webcam
    void lvButtons_H6_Click(); // Scanned Image

    // Check-in and check-out.
    void lvButtons_H2_Click(); // Check-In
    void SendCheckIn();
    void ProcessLookupRequest2(const QString& sql);
    void lvButtons_H1_Click(); // Check-Out

    // The Edit Duration and Transfer Room panels and the notice frame.
    void Command2_Click();  // Edit Duration OK
    void Command3_Click();  // Edit Duration Close
    void Command10_Click(); // Transfer Room OK
    void Command9_Click();  // Transfer Room Close
    void Command4_Click();  // notice Close
    void Command5_Click();  // expired-stay notice

    // Leaving the register, and deleting stored guests.
    void lvButtons_H12_Click(); // Back
    void lvButtons_H9_Click();  // Delete

    // The tray icon (frmInd_tray.cpp). NoSysIcon(0) hides the register
    // behind the icon, or without a tray on the desktop minimises it; any
    // other value shows it again as it was and removes the icon.
    void NoSysIcon(qint16 maxIcon);
    void ShowProgramInTray();
    void RemoveProgramFromTray();
    void lvButtons_H5_Click(); // Minimize
    void mnuCTRL_Click();
    void mnuExit_Click();
    QMenu* mnuOP() const;

    // Transfer Old Data: the guests of an older release's "mod.dll". The file
    // is read while the form goes on; a click during the read does nothing.
    void told_Click();

    // Print Preview of Checked-In List: the list as the last refresh left it.
    void lvButtons_H7_Click();

    // The rows of listview1 as the list holds them.
    QList<ListedStay> listedStays() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectHandlers();
    void connectKeyHandlers();
    void startTimers();
    void showImage(const QByteArray& photo);
    void writeStoredPhoto(const QByteArray& photo);
    QString photographPathText() const;
    // The guest's details as the form holds them, for the local store.
    data::GuestDetails guestFromForm() const;
    // The stored row of the guest on the form: the first row with the typed
    // identity-card number, or for a corporate guest the row that the fill-in
    // loaded (Text6).
    std::optional<qint64> storedRowOfGuest() const;
    // The maker's information page in wb1 and its root page in the hidden Wb2.
    void openVendorPages();
    QTreeWidgetItem* findListedIdCard(const QString& idCard) const;
    void applyKeyVerdict(const KeyVerdict& verdict, int& keyAscii, const QString& box);
    void message(const QString& text);

    // The photo buttons (frmInd_photo.cpp): their wiring, and the checks
    // that give a photo key naming a file in Pic, or tell the operator why
    // there is none.
    void connectPhotoHandlers();
    std::optional<QString> photoButtonKey();

    // What the portal handlers share (frmInd_stays.cpp and their own files).
    void connectStayHandlers();
    void connectTrayHandlers();
    bool updateInPlace();
    bool checkInBlockedByExpiredStays();
    // The "ID Card No" (found by card) or "Visitor Name" (found by company)
    // cell of every listed stay that has expired with these grace days.
    QStringList expiredStayEntries(int graceDays) const;
    void cleanUpAfterListing();
    void openRecordPage(); // the page of Text1 in wb1

    // The stay each part of the form acts on, kept apart so that a later
    // pick never changes what an open panel or the check-out frame sends.
    struct PickedStay
    {
        QString id;     // the trimmed "ID" cell
        QString idCard; // trimmed cells
        QString name;
        QString idType;
    };
    PickedStay m_checkOutStay; // set only through setCheckOutStay
    void setCheckOutStay(const PickedStay& stay);
    QString m_durationStayId;
    QString m_roomStayId;

    Navigator& m_navigator;
    const Services& m_services;
    ControlSet m_controls;
    bool m_c1Locked = false;
    data::OldGuestTransfer* m_oldGuestTransfer = nullptr; // while one runs
};

} // namespace stayvex

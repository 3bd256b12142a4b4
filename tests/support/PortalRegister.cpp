/*
 * Sets up a running guest register. The constructor starts the portal process, empties its table
 * of stays, writes and opens an installation whose hosts point at it, then wires up the transport
 * and the navigator; each of these needs the earlier ones. A failed start, delete or installation
 * returns early and leaves m_ready false. After that, some helpers work on the open form through
 * the navigator, while others go straight to the portal, by SQL on its database file or by an HTTP
 * post.
 */
#include "support/PortalRegister.h"

#include "core/PasswordForms.h"
#include "core/SessionState.h"
#include "forms/menu/MainForm.h"
#include "forms/menu/frmLogin.h"
#include "forms/register/frmInd.h"
#include "net/PortalTransport.h"
#include "platform/ProgramFolder.h"
#include "ui/FormNames.h"

#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTreeWidget>

namespace stayvex::test {

PortalRegister::PortalRegister()
{
    // This state outlives the fixture, so it is put back to its defaults before anything uses it.
    registerModule() = {};
    // The tests put in the stays they need.
    if (!portal.start() || !portal.execute({QStringLiteral("DELETE FROM gdata")}))
        return;
    // The portal takes a free port, so its address is known only after start() has succeeded.
    const QString host = portal.host();
    for (const char* key : {"PaymentServerHost", "VendorWebHost", "InfoPageHost", "BackupReportHost"})
        env.programStore.values.insert(QString::fromLatin1(key), host);
    env.programStore.values.insert(QStringLiteral("TimeServerHost"), QStringLiteral("127.0.0.1:1"));

    data::InstalledRows rows = TestEnvironment::standardRows();
    // standardRows() already holds a row here that points at port 1. Adding without clearing would
    // leave two rows.
    rows.byTable[QStringLiteral("CHK")].clear();
    rows.add(QStringLiteral("CHK"), {{QStringLiteral("MenuServerHost"), host},
                                     {QStringLiteral("ServerHost"), host},
                                     {QStringLiteral("SearchServerHost"), host}});
    rows.add(QStringLiteral("Users"), {{QStringLiteral("username"), account()},
                                       {QStringLiteral("Password"), hashPassword(password())}});
    if (!env.installAndOpen(rows))
        return;
    QDir(env.folder().path()).mkpath(QStringLiteral("Pic"));

    // The sink captures this, so it must not stay installed longer than the fixture lives.
    configureTransport(10, PortalTransport::kDefaultMaxAnswerBytes,
                       [this](const QString& text) { env.dialogs.message(text, {}, Dialogs::Icon::None); });
    nav.define(forms::kLogin, &frmLogin::open);
    nav.define(forms::kMainMenu, &MainForm::open);
    nav.define(forms::kGuestRegister, &frmInd::open);
    m_ready = true;
}

PortalRegister::~PortalRegister()
{
    // The transport is shared by the process and lives on; a message sent later would otherwise
    // reach dialogs that are gone.
    PortalTransport::instance().setMessageSink({});
    // The forms go while the navigator, the services and the portal still exist, since members are
    // destroyed after this body.
    if (QWidget* w = nav.find(forms::kGuestRegister))
        delete w;
    if (QWidget* w = nav.find(forms::kMainMenu))
        delete w;
}

// The session must name the hotel before the form opens. The trailing blanks match the hotel row
// of standardRows(). The result is null if what was shown is not a frmInd.
frmInd* PortalRegister::openRegister()
{
    SessionState& s = session();
    s.SelectedHotelCode = QStringLiteral("HS01 ");
    s.SelectedHotelName = QStringLiteral("HOTEL SAGAR ");
    s.SelectedHotelPS = QStringLiteral("CENTRAL ");
    s.OperatorName = QStringLiteral("RAVI KUMAR");
    return qobject_cast<frmInd*>(nav.show(forms::kGuestRegister));
}

// listed() and listedRow() use this result unchecked, so the register has to be open when they are
// called.
frmInd* PortalRegister::form() const
{
    return nav.find<frmInd>(forms::kGuestRegister);
}

QStringList PortalRegister::listed() const
{
    QStringList out;
    QTreeWidget* list = form()->listview1();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c <= 8; ++c)
            cells << list->topLevelItem(i)->text(c).trimmed();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QTreeWidgetItem* PortalRegister::listedRow(const QString& idCard) const
{
    QTreeWidget* list = form()->listview1();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        // Column 3 is compared with the card number. The cell is trimmed but idCard is not, and
        // the first match wins.
        if (list->topLevelItem(i)->text(3).trimmed() == idCard)
            return list->topLevelItem(i);
    }
    return nullptr;
}

QStringList PortalRegister::portalStays(const QString& idCard, const QString& columns) const
{
    // The copy has its quotes doubled for the SQL text. In columns, each ", " becomes a joined
    // bar: "status, Room_No" gives a row such as "7|IN|101". A NULL in one column makes the whole
    // text NULL, which arrives as an empty string.
    const QString card = QString(idCard).replace(QLatin1Char('\''), QStringLiteral("''"));
    return portal.column(QStringLiteral("Select id || '|' || ") +
                         QString(columns).replace(QStringLiteral(", "), QStringLiteral(" || '|' || ")) +
                         QStringLiteral(" From gdata Where ICard_No='") + card +
                         QStringLiteral("' order by id"));
}

QString PortalRegister::completeRecord(const QString& recordId, const QString& idCard,
                                       const QString& room) const
{
    QNetworkAccessManager network;
    QNetworkRequest request{
        QUrl(QStringLiteral("http://") + portal.host() + QStringLiteral("/ruvquelt/gdata_edit.asp"))};
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    // Encoding keeps a value from splitting the form: "A&B" is sent as "A%26B".
    const QByteArray body = "editid1=" + QUrl::toPercentEncoding(recordId) +
                            "&editid2=" + QUrl::toPercentEncoding(idCard) +
                            "&room=" + QUrl::toPercentEncoding(room);
    QNetworkReply* reply = network.post(request, body);
    // The reply finishes through the event loop, so connecting after post() misses nothing. The
    // wait has no time limit of its own.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QString page = QString::fromLatin1(reply->readAll());
    delete reply;
    return page;
}

bool PortalRegister::addPortalStay(const QString& name, const QString& idCard, const QString& room,
                                   const QString& duration, const QString& hotel)
{
    // Takes its argument by value because replace() changes it: O'Neil becomes 'O''Neil'.
    const auto quoted = [](QString v) {
        return QLatin1Char('\'') + v.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    };
    return portal.execute(
        {QStringLiteral("INSERT INTO gdata (name, ID_Type, ICard_No, Check_In_Date, Check_In_Time, "
                        "Room_No, Duration, Entered_By, hcode, status, hname) VALUES (") +
         quoted(name) + QStringLiteral(", 'AADHAR CARD', ") + quoted(idCard) +
         QStringLiteral(", '01/Dec/2026', '10:00:00', ") + quoted(room) + QStringLiteral(", ") +
         quoted(duration) + QStringLiteral(", 'RECEPTION', ") + quoted(hotel) +
         QStringLiteral(", 'IN', 'HOTEL SAGAR')")});
}

QString PortalRegister::photoPath(const QString& key) const
{
    return env.folder().pic() + QLatin1Char('/') + key + QStringLiteral(".jpg");
}

} // namespace stayvex::test

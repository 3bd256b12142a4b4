#include "pages/LookupPages.h"

#include "LookupQuery.h"
#include "core/HexCodec.h"

namespace portalsim {

namespace {

// The guest table as the check-in duplicate search answers it: id, card
// number, the hotel's name, then the date and time of the stay.
const PageView kOpenStayView{
    "gdata", "SELECT id, ICard_No, hname, Check_In_Date, Check_In_Time, name, ID_Type, Room_No, Duration, "
             "Entered_By, hcode, status, Father_Name, Address, Phone_Mobile_No, Accompanied_By, Remarks, "
             "Check_Out_Date, Check_Out_Time, Check_Out_Remarks, Checked_Out_By FROM main.gdata"};

// The twelve report columns, then the rest for the queries' conditions.
const char* const kReportColumns = "SELECT id, name, Phone_Mobile_No, ID_Type, ICard_No, Check_In_Date, "
                                   "Check_In_Time, Room_No, Accompanied_By, "
                                   "Check_Out_Date, Check_Out_Time, hcode, status, Duration, Entered_By, "
                                   "hname, Father_Name, Address, Remarks, "
                                   "Check_Out_Remarks, Checked_Out_By FROM main.gdata";
const PageView kReportView{"gdata", kReportColumns};
const PageView kBackupReportView{"info", kReportColumns};

// The payment host's two pages read the same rows in two shapes.
const PageView kPaymentStatusView{
    "PAYST", "SELECT id, status, code, Last_Payment, Due_Months, Amount, Service_Tax, MN FROM main.PAYST"};
const PageView kPaymentDetailsView{
    "PAYST", "SELECT id, Last_Payment, Due_Months, Amount, Service_Tax, MN, code, status FROM main.PAYST"};

Page lookupPage(std::string path, std::vector<PageView> views)
{
    return {std::move(path), [views = std::move(views)](const httplib::Request& request,
                                                        httplib::Response& response, Portal& portal) {
                const QString sql = stayvex::HexDecode(formValue(request, "SQL"));
                const LookupAnswer answer = runLookup(portal.database, views, sql);
                if (answer.gaveUp) {
                    // A server error, as when a page outgrows the server's buffer or
                    // its time: an empty table would read as no records at all.
                    response.status = 500;
                    answerPage(response, QStringLiteral("Response Buffer Limit Exceeded"));
                    return;
                }
                answerReplyTable(response, answer.table);
            }};
}

} // namespace

std::vector<Page> lookupPages()
{
    return {
        lookupPage("/ruvquelt/ballhotelsearch.asp", {}),
        lookupPage("/ruvquelt/idtypesearch.asp", {}),
        lookupPage("/payment/paysearch.asp", {kPaymentStatusView}),
        lookupPage("/ruvquelt/csearch.asp", {kOpenStayView}),
        lookupPage("/ruvquelt/insh.asp", {}),
        lookupPage("/ruvquelt/ver/verchkjuly15.asp", {}),
        lookupPage("/ruvquelt/indrepo.asp", {kReportView}),
        lookupPage("/ruvo/qelm/indrepon.asp", {kBackupReportView}),
        lookupPage("/ruvo/rira/indrepon.asp", {kBackupReportView}),
        lookupPage("/payment/payallsearchNov12.asp", {kPaymentDetailsView}),
    };
}

} // namespace portalsim

/*
 * Serves fixed HTML pages that need nothing from the portal's database. displayPages pairs a path
 * with a title and a body, and staticPage wraps the three into a Page whose handler sends the same
 * answer whatever the request holds. allPages in PageTable.cpp appends the list to the other
 * pages, and main registers each path for GET and POST.
 */
#include "pages/DisplayPages.h"

#include "pages/RecordPages.h"

namespace portalsim {

namespace {

// Takes its arguments by value so that they can be moved into the Page and its handler; nothing
// refers back to the caller's strings.
Page staticPage(std::string path, QString title, QString bodyHtml)
{
    // The handler owns title and body, since it runs for requests after staticPage has returned.
    // The request and the portal stay unnamed because the answer depends on neither.
    return {std::move(path), [title = std::move(title), body = std::move(bodyHtml)](
                                 const httplib::Request&, httplib::Response& response, Portal&) {
                answerHtml(response, title, body);
            }};
}

} // namespace

// Paths are literal text, which main escapes into exact patterns, so the dot in "/note1.html"
// matches a dot only.
std::vector<Page> displayPages()
{
    return {
        staticPage("/", QStringLiteral("Stayvex"),
                   QStringLiteral("<h2>Stayvex</h2><p>Guest reporting for hotels.</p>")),
        staticPage("/ruvquelt/amenuN_new.html", QStringLiteral("Reports Menu"),
                   QStringLiteral("<h2>Visitors Reports</h2><p>Choose the hotel and the dates, then list the "
                                  "guests checked in or checked out, or search them by name or ID card "
                                  "number.</p><p>Double click a guest in the list to see the record here; "
                                  "guests shown in red have no Room No. yet.</p>")),
        staticPage("/paynow.html", QStringLiteral("Online Payment"),
                   QStringLiteral("<h2>Server Usage Charges</h2><p>Online payment is not taken by this "
                                  "substitute portal.</p>")),
        staticPage("/ruvinfo.html", QStringLiteral("Information"),
                   QStringLiteral("<h2>Information</h2><p>Check the guest in, then complete the record "
                                  "with the Room No. on the page that opens here.</p><p>Guests shown in red "
                                  "have no Room No. yet.</p>")),
        staticPage("/winfo.html", QStringLiteral("Information"),
                   QStringLiteral("<h2>Information</h2><p>Search repeat visitors by ID card number, name "
                                  "or mobile number.</p>")),
        staticPage("/payhotel.html", QStringLiteral("Payment Reminder"),
                   QStringLiteral("<h2 style=\"color:#b00\">Payment Reminder</h2><p>The server usage charges "
                                  "of this hotel are due. Please pay to keep the service running.</p>")),
        staticPage("/note1.html", QStringLiteral("Notice"),
                   QStringLiteral("<h2>Notice 1</h2><p>Please keep the guest records up to date.</p>")),
        staticPage("/note2.html", QStringLiteral("Notice"),
                   QStringLiteral("<h2>Notice 2</h2><p>Check out every guest who has left.</p>")),
        staticPage(
            "/note3.html", QStringLiteral("Notice"),
            QStringLiteral("<h2>Notice 3</h2><p>Complete the Room No. of every checked-in guest.</p>")),
    };
}

} // namespace portalsim

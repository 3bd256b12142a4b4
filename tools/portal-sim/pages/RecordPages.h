#pragma once

#include "Page.h"

namespace portalsim {

// The record pages that the guest register opens in its browser pane: the edit
// page, where the room number is entered and saved, and the view page.
std::vector<Page> recordPages();

// Answers an HTML page of the portal: title and body markup as given (the
// caller escapes what it puts in).
void answerHtml(httplib::Response& response, const QString& title, const QString& bodyHtml);

} // namespace portalsim

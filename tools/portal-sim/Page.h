#pragma once

#include "PortalDatabase.h"

#include <httplib.h>

#include <QString>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace portalsim {

// What every page handler may use.
struct Portal
{
    PortalDatabase& database;
    std::atomic<int> activeRequests{0};
    std::string packageFolder; // where the update package lies; empty: none is served
};

using PageHandler = std::function<void(const httplib::Request&, httplib::Response&, Portal&)>;

// One page of the portal: its path and its handler. Every page answers POST
// (the client's requests) and GET (a browser showing it).
struct Page
{
    std::string path;
    PageHandler handler;
};

// Every page the portal serves; pages/PageTable.cpp lists them.
std::vector<Page> allPages();

// A form key of the request, from the body or the query, as text (the client
// sends Windows-1252 bytes); empty when missing.
QString formValue(const httplib::Request& request, const char* key);

// Answers an HTML page whose body shows text.
void answerPage(httplib::Response& response, const QString& bodyText);
// Answers an HTML page of the portal: title and body markup as given (the
// caller escapes what it puts in).
void answerHtml(httplib::Response& response, const QString& title, const QString& bodyHtml);
// Answers a reply table in its hex form, as the lookup pages do.
void answerReplyTable(httplib::Response& response, const QString& table);

} // namespace portalsim

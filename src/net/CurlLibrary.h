#pragma once

#include <QString>

#include <curl/curl.h>

namespace stayvex {

// The functions of libcurl that the net layer calls. The library is loaded
// by the first request rather than linked, so that a run that sends none
// never maps curl and the libraries it brings with it.
struct CurlApi
{
    decltype(&::curl_global_init) global_init;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_multi_init) multi_init;
    decltype(&::curl_multi_cleanup) multi_cleanup;
    decltype(&::curl_multi_add_handle) multi_add_handle;
    decltype(&::curl_multi_remove_handle) multi_remove_handle;
    decltype(&::curl_multi_setopt) multi_setopt;
    decltype(&::curl_multi_socket_action) multi_socket_action;
    decltype(&::curl_multi_info_read) multi_info_read;
    // Runs every transfer once, whatever its sockets and timers say; the
    // driver's remedy for a libcurl that moves on to a name's next address
    // without telling of the new socket. Declared here by hand: the header
    // marks it as superseded, which it is not for that use.
    CURLMcode (*multi_socket_all)(CURLM* multi, int* running);
    decltype(&::curl_share_init) share_init;
    decltype(&::curl_share_setopt) share_setopt;
    decltype(&::curl_share_cleanup) share_cleanup;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
};

// The options that guard every transfer: the schemes curl may speak, the
// content coding left to the transfer, the size cap and the connect time.
struct CurlGuards
{
    qint64 maxBodyBytes = -1; // not set when negative
    long connectMs = 0;
};
// Sets them on a handle; the name of the first that the library refuses, or
// null when it takes them all.
const char* setCurlGuards(const CurlApi& api, CURL* easy, const CurlGuards& guards);

// The library's functions, loaded and curl initialised by the first call;
// null when the library cannot be loaded, lacks one of them, does not
// initialise or refuses one of the guards (a library that refused one would
// drop that guard without a word), and then null for the rest of the run.
// Why it is null goes to standard error.
const CurlApi* loadCurl();
// Why loadCurl() gave null, as a person reads it.
QString curlLoadError();
// The functions loadCurl() has loaded; only once it has.
const CurlApi& curl();

// For tests: the library file the next load takes in place of
// "libcurl.so.4". Once a library has loaded, it stays.
void setCurlLibraryForTests(const QString& fileName);

} // namespace stayvex

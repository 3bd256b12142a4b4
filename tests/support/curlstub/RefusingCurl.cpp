// A stand-in for libcurl with every function that the net layer loads, which
// refuses one option, named by its number in STAYVEX_REFUSED_CURLOPT, as a
// library too old to know it does. Nothing else of it works: a library that
// refuses an option must never get as far as a transfer.

#include <curl/curl.h>

#include <cstdlib>

namespace {

int handle;

} // namespace

extern "C" {

CURLcode curl_global_init(long)
{
    return CURLE_OK;
}

CURL* curl_easy_init()
{
    return &handle;
}

void curl_easy_cleanup(CURL*) {}

CURLcode curl_easy_setopt(CURL*, CURLoption option, ...)
{
    const char* refused = std::getenv("STAYVEX_REFUSED_CURLOPT");
    return refused && std::atoi(refused) == option ? CURLE_UNKNOWN_OPTION : CURLE_OK;
}

CURLcode curl_easy_getinfo(CURL*, CURLINFO, ...)
{
    return CURLE_OK;
}

const char* curl_easy_strerror(CURLcode)
{
    return "stand-in";
}

CURLM* curl_multi_init()
{
    return &handle;
}

CURLMcode curl_multi_cleanup(CURLM*)
{
    return CURLM_OK;
}

CURLMcode curl_multi_add_handle(CURLM*, CURL*)
{
    return CURLM_OK;
}

CURLMcode curl_multi_remove_handle(CURLM*, CURL*)
{
    return CURLM_OK;
}

CURLMcode curl_multi_setopt(CURLM*, CURLMoption, ...)
{
    return CURLM_OK;
}

CURLMcode curl_multi_socket_action(CURLM*, curl_socket_t, int, int* running)
{
    *running = 0;
    return CURLM_OK;
}

CURLMcode curl_multi_socket_all(CURLM*, int* running)
{
    *running = 0;
    return CURLM_OK;
}

CURLMsg* curl_multi_info_read(CURLM*, int* left)
{
    *left = 0;
    return nullptr;
}

CURLSH* curl_share_init()
{
    return &handle;
}

CURLSHcode curl_share_setopt(CURLSH*, CURLSHoption, ...)
{
    return CURLSHE_OK;
}

CURLSHcode curl_share_cleanup(CURLSH*)
{
    return CURLSHE_OK;
}

curl_slist* curl_slist_append(curl_slist* list, const char*)
{
    return list;
}

void curl_slist_free_all(curl_slist*) {}

} // extern "C"

#include "net/CurlLibrary.h"

#include <QLibrary>

#include <atomic>
#include <mutex>
#include <type_traits>

namespace stayvex {

namespace {

struct Loader
{
    std::mutex mutex;
    QString fileName = QStringLiteral("libcurl.so.4");
    bool tried = false;
    QString error;
    QLibrary library;
    CurlApi api{};
    std::atomic<const CurlApi*> loaded{nullptr};
};

Loader& loader()
{
    static Loader l;
    return l;
}

// The first of the functions that the library lacks; null when it has them
// all.
const char* takeAll(QLibrary& library, CurlApi& api)
{
    const char* missing = nullptr;
    const auto take = [&library, &missing](const char* name, auto& function) {
        if (missing)
            return;
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
        if (!function)
            missing = name;
    };
    take("curl_global_init", api.global_init);
    take("curl_easy_init", api.easy_init);
    take("curl_easy_cleanup", api.easy_cleanup);
    take("curl_easy_setopt", api.easy_setopt);
    take("curl_easy_getinfo", api.easy_getinfo);
    take("curl_easy_strerror", api.easy_strerror);
    take("curl_multi_init", api.multi_init);
    take("curl_multi_cleanup", api.multi_cleanup);
    take("curl_multi_add_handle", api.multi_add_handle);
    take("curl_multi_remove_handle", api.multi_remove_handle);
    take("curl_multi_setopt", api.multi_setopt);
    take("curl_multi_socket_action", api.multi_socket_action);
    take("curl_multi_info_read", api.multi_info_read);
    take("curl_multi_socket_all", api.multi_socket_all);
    take("curl_share_init", api.share_init);
    take("curl_share_setopt", api.share_setopt);
    take("curl_share_cleanup", api.share_cleanup);
    take("curl_slist_append", api.slist_append);
    take("curl_slist_free_all", api.slist_free_all);
    return missing;
}

} // namespace

const CurlApi* loadCurl()
{
    Loader& l = loader();
    if (const CurlApi* api = l.loaded.load(std::memory_order_acquire))
        return api;
    const std::lock_guard lock(l.mutex);
    if (l.tried)
        return l.loaded.load(std::memory_order_relaxed);
    l.tried = true;
    l.library.setFileName(l.fileName);
    if (!l.library.load()) {
        l.error = l.library.errorString();
        return nullptr;
    }
    if (const char* missing = takeAll(l.library, l.api)) {
        l.error = QStringLiteral("%1 has no %2").arg(l.fileName, QLatin1String(missing));
        l.library.unload();
        return nullptr;
    }
    // Never undone: curl's global state lives as long as the run.
    if (const CURLcode code = l.api.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        l.error = QString::fromLatin1(l.api.easy_strerror(code));
        return nullptr;
    }
    l.loaded.store(&l.api, std::memory_order_release);
    return &l.api;
}

QString curlLoadError()
{
    Loader& l = loader();
    const std::lock_guard lock(l.mutex);
    return l.error;
}

const CurlApi& curl()
{
    return *loader().loaded.load(std::memory_order_acquire);
}

void setCurlLibraryForTests(const QString& fileName)
{
    Loader& l = loader();
    const std::lock_guard lock(l.mutex);
    if (l.loaded.load(std::memory_order_relaxed))
        return;
    l.fileName = fileName;
    l.tried = false;
    l.error.clear();
}

} // namespace stayvex

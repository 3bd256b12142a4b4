/*
 * Resolves curl's functions at run time into one table kept in a function-local static, and hands
 * out that table only after curl has initialised and accepted each guard option on a trial handle.
 * The first loadCurl() does this work under a mutex; later calls take a lock-free path on success,
 * or get null again after a failure. curl() skips the checks, so a successful loadCurl() must come
 * before it. HttpTransfer sets the same guards on its real handles through setCurlGuards().
 */
#include "net/CurlLibrary.h"

#include <QLibrary>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <type_traits>

namespace stayvex {

namespace {

// The mutex covers every field except `loaded`, which is also read without it. Once `loaded` is
// set, `api` is no longer written, so callers may use the table without a lock.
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
    // After the first miss the remaining entries are skipped, so a table with a missing name is
    // only partly filled and must not be used.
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

// Sets the guards on a handle of its own, to learn before the first transfer
// whether the library takes them.
QString refusedGuard(const CurlApi& api)
{
    CURL* probe = api.easy_init();
    if (!probe)
        return QStringLiteral("curl_easy_init gives no handle");
    // The cap must not be negative here, or setCurlGuards() would skip CURLOPT_MAXFILESIZE_LARGE
    // and a refusal would go unnoticed. No transfer runs on this handle, so the values limit
    // nothing.
    const char* refused = setCurlGuards(api, probe, CurlGuards{1, 1000});
    api.easy_cleanup(probe);
    return refused ? QStringLiteral("refuses %1, which guards every request").arg(QLatin1String(refused))
                   : QString();
}

// Called with the mutex held, so it must not call curlLoadError(), which takes the same mutex.
void failed(Loader& l, const QString& error)
{
    l.error = error;
    std::fprintf(stderr, "No request can be sent: %s\n", qPrintable(error));
}

} // namespace

const char* setCurlGuards(const CurlApi& api, CURL* easy, const CurlGuards& guards)
{
    if (api.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") != CURLE_OK)
        return "CURLOPT_PROTOCOLS_STR";
    // The body's bytes as they were sent: the transfer decodes them itself.
    if (api.easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L) != CURLE_OK)
        return "CURLOPT_HTTP_CONTENT_DECODING";
    // easy_setopt is variadic and converts nothing to the type an option expects, hence the cast
    // here and the long values for the other numeric options.
    if (guards.maxBodyBytes >= 0 && api.easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                                                    static_cast<curl_off_t>(guards.maxBodyBytes)) != CURLE_OK)
        return "CURLOPT_MAXFILESIZE_LARGE";
    if (api.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, guards.connectMs) != CURLE_OK)
        return "CURLOPT_CONNECTTIMEOUT_MS";
    return nullptr;
}

const CurlApi* loadCurl()
{
    Loader& l = loader();
    if (const CurlApi* api = l.loaded.load(std::memory_order_acquire))
        return api;
    const std::lock_guard lock(l.mutex);
    // Reached by a thread that waited while another loaded, or after a failure. The mutex already
    // orders the two threads, so a relaxed read is enough.
    if (l.tried)
        return l.loaded.load(std::memory_order_relaxed);
    l.tried = true;
    l.library.setFileName(l.fileName);
    if (!l.library.load()) {
        failed(l, l.library.errorString());
        return nullptr;
    }
    if (const char* missing = takeAll(l.library, l.api)) {
        failed(l, QStringLiteral("%1 has no %2").arg(l.fileName, QLatin1String(missing)));
        // Unloading is possible here because none of the library's functions has been called yet;
        // the failures after global_init leave it mapped.
        l.library.unload();
        return nullptr;
    }
    // Never undone: curl's global state lives as long as the run.
    if (const CURLcode code = l.api.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        failed(l, QString::fromLatin1(l.api.easy_strerror(code)));
        return nullptr;
    }
    if (const QString refused = refusedGuard(l.api); !refused.isEmpty()) {
        // Gives, for example, "libcurl.so.4 refuses CURLOPT_PROTOCOLS_STR, which guards every
        // request".
        failed(l, QStringLiteral("%1 %2").arg(l.fileName, refused));
        return nullptr;
    }
    // Published last: the release pairs with the acquire loads, so a thread that sees the pointer
    // also sees the filled table.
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
    // Dereferences null unless loadCurl() has succeeded.
    return *loader().loaded.load(std::memory_order_acquire);
}

void setCurlLibraryForTests(const QString& fileName)
{
    Loader& l = loader();
    const std::lock_guard lock(l.mutex);
    // Callers may already hold pointers into the loaded table, so it is left alone.
    if (l.loaded.load(std::memory_order_relaxed))
        return;
    l.fileName = fileName;
    // Lets loadCurl() try again after a failed load.
    l.tried = false;
    l.error.clear();
}

} // namespace stayvex

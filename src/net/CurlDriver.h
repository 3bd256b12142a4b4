#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QTimer>

#include <functional>

using CURL = void;
using CURLM = void;
using CURLSH = void;

class QSocketNotifier;

namespace stayvex {

// Runs every transfer of the thread's event loop on one libcurl multi handle:
// curl's sockets are watched with socket notifiers and its timeouts with a
// timer, so no thread waits. libcurl itself is initialised by the first
// transfer of the run, never at start-up.
class CurlDriver final : public QObject
{
    Q_OBJECT

public:
    // Called inside the driver's work once curl has ended the transfer, with
    // its result code; it must not add or remove transfers.
    using Done = std::function<void(int code)>;

    static CurlDriver& instance();
    // The driver if one was made and is still there.
    static CurlDriver* existing();
    ~CurlDriver() override;

    void add(CURL* easy, Done done);
    void remove(CURL* easy);

    // The run's one cookie store, for the transfers that keep cookies.
    CURLSH* cookieShare() const { return m_share; }

private:
    explicit CurlDriver(QObject* parent);

    static int onSocket(CURL* easy, int socket, int what, void* self, void* socketData);
    static int onTimer(CURLM* multi, long timeoutMs, void* self);
    void watch(int socket, int what);
    void act(int socket, int events);
    void collectDone();
    void wakeStranded();

    CURLM* m_multi = nullptr;
    CURLSH* m_share = nullptr;
    QTimer m_timer;
    struct Watch
    {
        QSocketNotifier* read = nullptr;
        QSocketNotifier* write = nullptr;
    };
    QHash<int, Watch> m_watches;
    QHash<CURL*, Done> m_done;
    // Transfers whose socket curl closed in the last action, and whether a
    // run of every transfer is already asked for.
    QSet<CURL*> m_dropped;
    bool m_wakePosted = false;
};

} // namespace stayvex

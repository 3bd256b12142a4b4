#include "net/CurlDriver.h"

#include "net/CurlLibrary.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

namespace stayvex {

namespace {

// Owned by the application object, so that its notifiers go before the
// application does.
QPointer<CurlDriver>& theDriver()
{
    // The pointer turns null when the application object deletes the driver, so existing() then
    // gives null rather than a dangling address.
    static QPointer<CurlDriver> driver;
    return driver;
}

} // namespace

CurlDriver* CurlDriver::existing()
{
    return theDriver().data();
}

CurlDriver& CurlDriver::instance()
{
    QPointer<CurlDriver>& driver = theDriver();
    // Made by a transfer that has loaded curl.
    if (!driver)
        driver = new CurlDriver(QCoreApplication::instance());
    return *driver;
}

CurlDriver::CurlDriver(QObject* parent) : QObject(parent)
{
    m_multi = curl().multi_init();
    curl().multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &CurlDriver::onSocket);
    curl().multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl().multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &CurlDriver::onTimer);
    curl().multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
    m_share = curl().share_init();
    curl().share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);

    m_timer.setSingleShot(true);
    // curl's timeouts are deadlines: a coarse timer may fire a little early,
    // when curl finds nothing due, or a little late, past a connect share.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
}

CurlDriver::~CurlDriver()
{
    // Transfers still running are detached before the multi handle is freed; their callbacks are
    // not called.
    for (auto it = m_done.cbegin(); it != m_done.cend(); ++it)
        curl().multi_remove_handle(m_multi, it.key());
    m_done.clear();
    curl().multi_cleanup(m_multi);
    // A transfer still holding the share keeps it; it is freed with the run.
    curl().share_cleanup(m_share);
    for (const Watch& w : std::as_const(m_watches)) {
        delete w.read;
        delete w.write;
    }
}

void CurlDriver::add(CURL* easy, Done done)
{
    m_done.insert(easy, std::move(done));
    curl().multi_add_handle(m_multi, easy);
}

void CurlDriver::remove(CURL* easy)
{
    // A transfer that has finished has already left m_done, so removing it again does nothing.
    if (m_done.remove(easy) > 0)
        curl().multi_remove_handle(m_multi, easy);
}

int CurlDriver::onSocket(CURL* easy, int socket, int what, void* self, void*)
{
    auto* driver = static_cast<CurlDriver*>(self);
    if (what == CURL_POLL_REMOVE)
        driver->m_dropped.insert(easy);
    driver->watch(socket, what);
    return 0;
}

int CurlDriver::onTimer(CURLM*, long timeoutMs, void* self)
{
    auto* driver = static_cast<CurlDriver*>(self);
    // A negative time means that curl wants no timeout. A time of 0 still goes through the timer,
    // so act() runs from the event loop and not inside this callback, where curl must not be
    // entered again.
    if (timeoutMs < 0)
        driver->m_timer.stop();
    else
        driver->m_timer.start(static_cast<int>(timeoutMs));
    return 0;
}

void CurlDriver::watch(int socket, int what)
{
    if (what == CURL_POLL_REMOVE) {
        // The entry goes at once, because the system may give the same number to a new socket,
        // which must get notifiers of its own.
        const Watch w = m_watches.take(socket);
        // Either may be the notifier whose signal is being handled.
        for (QSocketNotifier* notifier : {w.read, w.write}) {
            if (notifier) {
                notifier->setEnabled(false);
                notifier->deleteLater();
            }
        }
        return;
    }
    // Kept while curl keeps the socket; only switched on and off, which
    // costs less than a notifier made anew for every turn of a request.
    Watch& w = m_watches[socket];
    const auto set = [this, socket](QSocketNotifier*& notifier, QSocketNotifier::Type type, bool wanted,
                                    int event) {
        if (!notifier && !wanted)
            return;
        if (!notifier) {
            notifier = new QSocketNotifier(socket, type, this);
            connect(notifier, &QSocketNotifier::activated, this,
                    [this, socket, event] { act(socket, event); });
        }
        if (notifier->isEnabled() != wanted)
            notifier->setEnabled(wanted);
    };
    set(w.read, QSocketNotifier::Read, (what & CURL_POLL_IN) != 0, CURL_CSELECT_IN);
    set(w.write, QSocketNotifier::Write, (what & CURL_POLL_OUT) != 0, CURL_CSELECT_OUT);
}

void CurlDriver::act(int socket, int events)
{
    int running = 0;
    curl().multi_socket_action(m_multi, socket, events, &running);
    collectDone();
    wakeStranded();
}

void CurlDriver::wakeStranded()
{
    // When the connect share of a name's address runs out, curl closes that
    // socket and opens the next address's only when the transfer runs
    // again, and it names no socket or timer to make it run; a transfer
    // whose socket closed and that goes on would wait for its whole connect
    // time. So such a transfer is run once more, from the event loop.
    bool stranded = false;
    for (CURL* easy : std::as_const(m_dropped))
        stranded = stranded || m_done.contains(easy);
    m_dropped.clear();
    if (!stranded || std::exchange(m_wakePosted, true))
        return;
    QTimer::singleShot(0, this, [this] {
        m_wakePosted = false;
        int running = 0;
        curl().multi_socket_all(m_multi, &running);
        collectDone();
        wakeStranded();
    });
}

void CurlDriver::collectDone()
{
    int left = 0;
    while (CURLMsg* message = curl().multi_info_read(m_multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        CURL* easy = message->easy_handle;
        // Read before the handle is removed, since curl's message is no longer valid after that.
        const int code = message->data.result;
        const auto it = m_done.find(easy);
        if (it == m_done.end())
            continue;
        // The entry is gone before the callback runs, so a later remove() of this handle finds
        // nothing to do.
        const Done done = std::move(it.value());
        m_done.erase(it);
        curl().multi_remove_handle(m_multi, easy);
        done(code);
    }
}

} // namespace stayvex

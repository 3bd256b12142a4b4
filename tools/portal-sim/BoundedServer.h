#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace portalsim {

// What one client may cost the server.
struct ServerLimits
{
    size_t maxHeadBytes = 64 * 1024;               // request line and headers together
    size_t maxBodyBytes = 4 * 1024 * 1024;         // a form body (a check-in is a few KiB)
    std::chrono::milliseconds readDeadline{10000}; // for a whole request, from its first byte
    std::chrono::milliseconds keepAliveIdle{5000}; // between two requests of one connection
    std::chrono::milliseconds writeTimeout{5000};
    int workers = 64;                 // connections served at once
    size_t waitingConnections = 1024; // accepted and waiting for a worker; more are closed
    int requestsPerConnection = 100;
};

// The HTTP server of the portal: the library's request handling and routing,
// on connections that this class accepts and reads itself, so that no client
// can hold a worker longer than the deadlines or make the server keep more of
// a request than the limits: a head above its limit, a body above its limit
// or a request that has not arrived by its deadline ends that connection,
// never the server.
class BoundedServer : public httplib::Server
{
public:
    explicit BoundedServer(ServerLimits limits);
    ~BoundedServer() override;

    // Listens on 127.0.0.1; port 0 takes a free one. The port, or -1.
    int bindLoopback(int port);
    // Serves until stopServing(); false when it never listened.
    bool serve();
    void stopServing();

    const ServerLimits& limits() const { return m_limits; }

private:
    void work();
    void serveConnection(int fd);

    ServerLimits m_limits;
    int m_listener = -1;
    std::atomic<bool> m_stopping{false};
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<int> m_waiting;
    std::vector<std::thread> m_workers;
};

} // namespace portalsim

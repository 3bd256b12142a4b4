#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <thread>

namespace portalsim {

// RFC 868 time on a loopback port: on every connection it sends the seconds
// since 1900-01-01 UTC as four big-endian bytes and closes. With a fixed
// answer it sends those bytes instead (for clients that must cope with odd
// answers).
class TimeServer
{
public:
    ~TimeServer();

    // Binds 127.0.0.1:port (0 picks a free one); false when that fails.
    bool start(int port, std::optional<std::string> fixedAnswer);
    int port() const { return m_port; }
    void stop();

private:
    void run();

    int m_socket = -1;
    int m_port = 0;
    std::optional<std::string> m_fixedAnswer;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

} // namespace portalsim

/*
 * Answers each TCP connection on the loopback address with the current time, or with a fixed text,
 * and then closes it. start() prepares the socket and launches one thread, which serves clients
 * one after another in run(). stop() ends that thread through a shared flag.
 */
#include "TimeServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>

namespace portalsim {

namespace {

// Seconds from 1900-01-01 to 1970-01-01.
constexpr std::int64_t kEpochOffset = 2208988800LL;

// Four bytes, highest first, counting seconds from 1900: the start of 1970 is 2208988800, sent as
// 83 AA 7E 80 in hex.
std::string currentTimeBytes()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto seconds = static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::seconds>(now).count() + kEpochOffset);
    return {static_cast<char>(seconds >> 24), static_cast<char>(seconds >> 16),
            static_cast<char>(seconds >> 8), static_cast<char>(seconds)};
}

} // namespace

TimeServer::~TimeServer()
{
    stop();
}

bool TimeServer::start(int port, std::optional<std::string> fixedAnswer)
{
    m_fixedAnswer = std::move(fixedAnswer);
    m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_socket < 0)
        return false;
    const int yes = 1;
    ::setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // getsockname() reads back the port the system chose when port 0 was asked for.
    if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_socket, 16) != 0 ||
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(m_socket);
        m_socket = -1;
        return false;
    }
    m_port = ntohs(address.sin_port);
    // Started last, because the thread reads m_socket and m_fixedAnswer.
    m_thread = std::thread([this] { run(); });
    return true;
}

void TimeServer::run()
{
    while (!m_stopping) {
        pollfd waiting{m_socket, POLLIN, 0};
        // Waiting at most 100 ms lets an idle thread notice m_stopping soon; a blocking accept
        // would hold up stop().
        if (::poll(&waiting, 1, 100) <= 0)
            continue;
        const int client = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        const std::string answer = m_fixedAnswer ? *m_fixedAnswer : currentTimeBytes();
        size_t sent = 0;
        while (sent < answer.size()) {
            // send() may take only part of the answer. MSG_NOSIGNAL turns a client that has gone
            // away into an error instead of a SIGPIPE that would end the process.
            const ssize_t n = ::send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += static_cast<size_t>(n);
        }
        ::close(client);
    }
}

void TimeServer::stop()
{
    m_stopping = true;
    // The thread is joined before the socket is closed, so it never polls a closed descriptor. A
    // second call finds nothing left to do, which lets the destructor follow an explicit stop().
    if (m_thread.joinable())
        m_thread.join();
    if (m_socket >= 0) {
        ::close(m_socket);
        m_socket = -1;
    }
}

} // namespace portalsim

/*
 * Serves HTTP on the loopback address with a fixed number of worker threads and bounds on time,
 * size and queue length. The thread in serve() accepts connections and queues their descriptors;
 * workers take them in order of arrival and let the library handle the requests through a stream
 * that does the waiting and counting. The queue is guarded by m_mutex, and both loops watch
 * m_stopping. bindLoopback() has to come before serve(), which blocks while the server runs.
 */
#include "BoundedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace portalsim {

namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll() takes a negative timeout as waiting without end; a deadline
// already past gives 0, a mere look. The cap comes before the narrowing to int: 90 seconds left
// gives 60000.
int millisecondsUntil(Clock::time_point at)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(at - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 60000));
}

// Also true when poll() reports an error or a hang-up, so the read or write that follows is what
// discovers it.
bool waitFor(int fd, short events, int timeoutMs)
{
    pollfd p{fd, events, 0};
    int rc = 0;
    do {
        rc = ::poll(&p, 1, timeoutMs);
    } while (rc < 0 && errno == EINTR);
    return rc > 0;
}

// Leaves ip and port as the caller set them when the lookup fails or the address is not IPv4.
void addressOf(int fd, bool peer, std::string& ip, int& port)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    const int rc = peer ? ::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length)
                        : ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    if (rc != 0 || address.ss_family != AF_INET)
        return;
    const auto* in = reinterpret_cast<const sockaddr_in*>(&address);
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
    ip = text;
    port = ntohs(in->sin_port);
}

// One connection as the library reads and writes it, within the limits: the
// bytes of a request's head are counted up to its empty line, those of its
// body after it, and every read waits only until the request's deadline.
class BoundedStream final : public httplib::Stream
{
public:
    BoundedStream(int fd, const ServerLimits& limits) : m_fd(fd), m_limits(limits) {}

    // Waits for the next request to begin; false when the client has gone or
    // stayed silent for the keep-alive time.
    bool nextRequest()
    {
        // Bytes left in the buffer are already the start of the next request, sent without waiting
        // for the last answer, so there is nothing to wait for.
        if (m_pos == m_len) {
            if (!waitFor(m_fd, POLLIN, static_cast<int>(m_limits.keepAliveIdle.count())))
                return false;
            if (!fill())
                return false;
        }
        // Set once for the head and body together and not moved by arriving bytes, so sending
        // slowly gains no time. The counts start afresh, giving each request on the connection its
        // own allowance.
        m_deadline = Clock::now() + m_limits.readDeadline;
        m_headBytes = 0;
        m_bodyBytes = 0;
        m_headEnd = 0;
        return true;
    }

    bool is_readable() const override
    {
        // Buffered bytes have to be looked at first, as poll() sees only what is still in the
        // kernel.
        return m_pos < m_len || waitFor(m_fd, POLLIN, millisecondsUntil(m_deadline));
    }
    bool is_writable() const override
    {
        return waitFor(m_fd, POLLOUT, static_cast<int>(m_limits.writeTimeout.count()));
    }

    // May return less than size. The result is 0 when the peer has closed or recv() failed, and -1
    // when the deadline or a size limit is passed.
    ssize_t read(char* ptr, size_t size) override
    {
        if (m_pos == m_len) {
            if (!waitFor(m_fd, POLLIN, millisecondsUntil(m_deadline)))
                return -1; // the request did not arrive in time
            if (!fill())
                return 0;
        }
        size_t n = std::min(size, m_len - m_pos);
        if (m_headEnd < 4) {
            // The head is read a byte at a time; count it up to "\r\n\r\n".
            n = 1;
            const char c = m_buffer[m_pos];
            // An even count awaits '\r' and an odd one '\n'. The bytes "a\r\n\r\n" take it through
            // 0, 1, 2, 3, 4; any other byte resets it to 0, except that a misplaced '\r' starts a
            // new match at 1.
            m_headEnd = (c == '\r' && m_headEnd % 2 == 0) || (c == '\n' && m_headEnd % 2 == 1)
                            ? m_headEnd + 1
                            : (c == '\r' ? 1 : 0);
            if (++m_headBytes > m_limits.maxHeadBytes)
                return -1;
        } else {
            m_bodyBytes += n;
            // Room for the framing of a chunked body besides its content.
            if (m_bodyBytes > m_limits.maxBodyBytes + m_limits.maxHeadBytes)
                return -1;
        }
        std::memcpy(ptr, m_buffer + m_pos, n);
        m_pos += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override
    {
        if (!is_writable())
            return -1;
        ssize_t n = 0;
        do {
            // Without MSG_NOSIGNAL, writing to a connection the client has closed would raise
            // SIGPIPE and by default end the process. send() may accept only part of the data; the
            // count returned says how much.
            n = ::send(m_fd, ptr, size, MSG_NOSIGNAL);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        addressOf(m_fd, true, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override
    {
        addressOf(m_fd, false, ip, port);
    }
    socket_t socket() const override { return m_fd; }

private:
    // Overwrites the buffer from its start, so it may be called only when m_pos has reached m_len.
    // On failure both stay as they are and the buffer still counts as empty.
    bool fill()
    {
        ssize_t n = 0;
        do {
            n = ::recv(m_fd, m_buffer, sizeof m_buffer, 0);
        } while (n < 0 && errno == EINTR);
        if (n <= 0)
            return false;
        m_pos = 0;
        m_len = static_cast<size_t>(n);
        return true;
    }

    int m_fd;
    // A reference to the server's own limits, which outlive the stream because the destructor
    // joins the workers first.
    const ServerLimits& m_limits;
    char m_buffer[16384];
    size_t m_pos = 0;
    size_t m_len = 0;
    Clock::time_point m_deadline = Clock::now();
    size_t m_headBytes = 0;
    size_t m_bodyBytes = 0;
    int m_headEnd = 0; // how much of "\r\n\r\n" the head has ended with
};

} // namespace

BoundedServer::BoundedServer(ServerLimits limits) : m_limits(limits)
{
    // The library applies this to a body's content; the stream's looser count bounds the raw
    // bytes, chunk framing included.
    set_payload_max_length(m_limits.maxBodyBytes);
}

BoundedServer::~BoundedServer()
{
    // The flag must be set before the joins, or they would wait for workers that have no reason to
    // return. serve() has to be finished by now, as it uses the listener and the queue.
    stopServing();
    for (std::thread& worker : m_workers) {
        if (worker.joinable())
            worker.join();
    }
    if (m_listener >= 0)
        ::close(m_listener);
}

// Port 0 lets the system pick a free port; getsockname() reads it back, so the result is the port
// really in use, or -1 on failure.
int BoundedServer::bindLoopback(int port)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0)
        return -1;
    // Set before bind() so that a restarted server can take its port again while old connections
    // linger in TIME_WAIT.
    const int yes = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 128) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return -1;
    return ntohs(address.sin_port);
}

bool BoundedServer::serve()
{
    if (m_listener < 0)
        return false;
    for (int i = 0; i < m_limits.workers; ++i)
        m_workers.emplace_back([this] { work(); });
    while (!m_stopping) {
        // The short wait is what lets the loop notice m_stopping, since stopServing() does not
        // touch the listener.
        if (!waitFor(m_listener, POLLIN, 200))
            continue;
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // Sends small writes at once instead of holding them back to be merged.
        const int yes = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        std::lock_guard lock(m_mutex);
        if (m_waiting.size() >= m_limits.waitingConnections) {
            ::close(fd); // every worker is taken and the queue is full
            continue;
        }
        m_waiting.push_back(fd);
        m_ready.notify_one();
    }
    return true;
}

void BoundedServer::stopServing()
{
    m_stopping = true;
    m_ready.notify_all();
}

void BoundedServer::work()
{
    for (;;) {
        int fd = -1;
        {
            // The lock covers only taking a descriptor. It is released at the end of this block,
            // so a long connection does not hold up the queue.
            std::unique_lock lock(m_mutex);
            m_ready.wait(lock, [this] { return m_stopping || !m_waiting.empty(); });
            if (m_stopping)
                return;
            fd = m_waiting.front();
            m_waiting.pop_front();
        }
        // An exception leaving a thread's function would terminate the whole process. The close
        // below runs in either case.
        try {
            serveConnection(fd);
        } catch (...) {
            // Whatever went wrong ends this connection only.
        }
        ::close(fd);
    }
}

void BoundedServer::serveConnection(int fd)
{
    // One stream lasts for the whole connection, because its buffer may hold the beginning of the
    // following request.
    BoundedStream stream(fd, m_limits);
    for (int n = 0; n < m_limits.requestsPerConnection && !m_stopping; ++n) {
        if (!stream.nextRequest())
            return;
        bool closed = false;
        // Tells the library to close after this answer: with a limit of 5, the request at n = 4 is
        // the last.
        const bool last = n + 1 == m_limits.requestsPerConnection;
        const bool ok = process_request(stream, last, closed, [fd](httplib::Request& request) {
            addressOf(fd, true, request.remote_addr, request.remote_port);
            addressOf(fd, false, request.local_addr, request.local_port);
        });
        if (!ok || closed)
            return;
    }
}

} // namespace portalsim

// portal-sim --port N --data DIR [--time-port N] [--time-answer HEX] [--packages DIR] [--stop-with-parent]
//
// The substitute portal for tests and the demo. It listens on 127.0.0.1 only,
// prints "listening on http://127.0.0.1:PORT" once it accepts requests (after
// "time on 127.0.0.1:PORT" when it serves time too) and ends cleanly on
// SIGTERM or SIGINT. With --packages it serves the update package
// "/autoupvane/ruvoup.exe" from that folder.

#include "Page.h"
#include "PortalDatabase.h"
#include "TimeServer.h"

#include <httplib.h>
#include <sys/prctl.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <regex>
#include <string>
#include <thread>

namespace {

struct Options
{
    int port = -1;
    std::string dataFolder;
    std::optional<int> timePort;
    std::optional<std::string> timeAnswer;
    std::string packageFolder;
    bool stopWithParent = false;
};

int usage(const char* why)
{
    std::fprintf(stderr,
                 "portal-sim: %s\nusage: portal-sim --port N --data DIR [--time-port N] [--time-answer HEX] "
                 "[--packages DIR] [--stop-with-parent]\n",
                 why);
    return 2;
}

std::optional<int> portNumber(const char* text)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || value < 0 || value > 65535)
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<std::string> hexBytes(const std::string& hex)
{
    if (hex.size() % 2 != 0)
        return std::nullopt;
    std::string bytes;
    for (size_t i = 0; i < hex.size(); i += 2) {
        char* end = nullptr;
        const std::string pair = hex.substr(i, 2);
        const long value = std::strtol(pair.c_str(), &end, 16);
        if (!end || *end != '\0')
            return std::nullopt;
        bytes += static_cast<char>(value);
    }
    return bytes;
}

std::optional<Options> parse(int argc, char** argv, const char*& error)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue) {
            const auto port = portNumber(argv[++i]);
            if (!port)
                return error = "bad --port", std::nullopt;
            options.port = *port;
        } else if (arg == "--data" && hasValue) {
            options.dataFolder = argv[++i];
        } else if (arg == "--time-port" && hasValue) {
            options.timePort = portNumber(argv[++i]);
            if (!options.timePort)
                return error = "bad --time-port", std::nullopt;
        } else if (arg == "--time-answer" && hasValue) {
            options.timeAnswer = hexBytes(argv[++i]);
            if (!options.timeAnswer)
                return error = "bad --time-answer (hex digits, two per byte)", std::nullopt;
        } else if (arg == "--packages" && hasValue) {
            options.packageFolder = argv[++i];
        } else if (arg == "--stop-with-parent") {
            options.stopWithParent = true;
        } else {
            return error = "unknown or incomplete argument", std::nullopt;
        }
    }
    if (options.port < 0 || options.dataFolder.empty())
        return error = "--port and --data are required", std::nullopt;
    return options;
}

// Pages are matched as regular expressions by the server: escape the dots.
std::string exactPattern(const std::string& path)
{
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(path, special, R"(\$&)");
}

std::string withoutBrotli(const std::string& accepted)
{
    std::string kept;
    size_t start = 0;
    while (start <= accepted.size()) {
        size_t end = accepted.find(',', start);
        if (end == std::string::npos)
            end = accepted.size();
        std::string coding = accepted.substr(start, end - start);
        coding.erase(0, coding.find_first_not_of(' '));
        if (!coding.empty() && coding.rfind("br", 0) != 0)
            kept += (kept.empty() ? "" : ", ") + coding;
        start = end + 1;
    }
    return kept;
}

} // namespace

int main(int argc, char** argv)
{
    const char* error = "";
    const std::optional<Options> options = parse(argc, argv, error);
    if (!options)
        return usage(error);

    // Signals are taken by one thread that stops the servers; all others
    // (the server's workers included) have them blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    if (options->stopWithParent) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() == 1)
            return 0;
    }

    portalsim::PortalDatabase database(options->dataFolder);
    std::string message;
    if (!database.ensureCreated(message)) {
        std::fprintf(stderr, "portal-sim: %s\n", message.c_str());
        return 1;
    }
    portalsim::Portal portal{database, {}, options->packageFolder};

    httplib::Server server;
    // Headers and body go out as separate writes; without this every answer
    // waits for the client's delayed acknowledgement.
    server.set_tcp_nodelay(true);
    // Brotli at the library's quality costs half a second for a list of 2,000
    // guests; answers go out gzip-compressed at most, as a web server's would.
    server.set_pre_routing_handler([](const httplib::Request& request, httplib::Response&) {
        auto& headers = const_cast<httplib::Request&>(request).headers; // the server's own, non-const request
        if (const auto accepted = headers.find("Accept-Encoding"); accepted != headers.end())
            accepted->second = withoutBrotli(accepted->second);
        return httplib::Server::HandlerResponse::Unhandled;
    });
    for (portalsim::Page& page : portalsim::allPages()) {
        auto handler = [&portal, h = page.handler](const httplib::Request& request,
                                                   httplib::Response& response) {
            struct Active
            {
                std::atomic<int>& count;
                explicit Active(std::atomic<int>& c) : count(c) { ++count; }
                ~Active() { --count; }
            } active(portal.activeRequests);
            h(request, response, portal);
        };
        server.Get(exactPattern(page.path), handler);
        server.Post(exactPattern(page.path), handler);
    }

    portalsim::TimeServer timeServer;
    if (options->timePort) {
        if (!timeServer.start(*options->timePort, options->timeAnswer)) {
            std::fprintf(stderr, "portal-sim: cannot listen on the time port\n");
            return 1;
        }
        std::printf("time on 127.0.0.1:%d\n", timeServer.port());
        std::fflush(stdout);
    }

    const int port = options->port == 0
                         ? server.bind_to_any_port("127.0.0.1")
                         : (server.bind_to_port("127.0.0.1", options->port) ? options->port : -1);
    if (port <= 0) {
        std::fprintf(stderr, "portal-sim: cannot listen on 127.0.0.1:%d\n", options->port);
        return 1;
    }

    std::thread signalWaiter([&] {
        int received = 0;
        sigwait(&stopSignals, &received);
        server.stop();
        timeServer.stop();
        // The server's workers may sit in a client's keep-alive wait for
        // seconds; once no page is being answered there is nothing to wait for.
        for (int i = 0; i < 500 && portal.activeRequests > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::fflush(stdout);
        std::_Exit(0);
    });

    std::printf("listening on http://127.0.0.1:%d\n", port);
    std::fflush(stdout);
    server.listen_after_bind();

    // The server ended by itself: wake the waiter so that it can end too.
    pthread_kill(signalWaiter.native_handle(), SIGTERM);
    signalWaiter.join();
    timeServer.stop();
    return 0;
}

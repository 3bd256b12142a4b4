// oldfile-reader FILE [TABLE...]: writes the hand-over of an old database
// file (data/OldFileHandOver.h) to its standard output: the names of the
// file's tables and the named tables whole. The client starts it for each
// read with limits on its memory and time, so that a damaged file that
// crashes the Jet library or sends it into an endless loop ends this program
// and not the client.

#include "data/OldFileHandOver.h"
#include "oldfile-reader/ServeOldFile.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <glib.h>
#include <new>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// GLib ends the program when an allocation fails; at the address-space limit
// that is the damaged file's doing, and the exit code tells the client so.
void endOnFailedAllocation(const gchar*, GLogLevelFlags, const gchar* message, gpointer)
{
    if (message && g_strrstr(message, "failed to allocate"))
        _exit(stayvex::data::handover::kOutOfMemoryExit);
    abort();
}

// A failed allocation far from GLib (the C library, a thread's stack) ends the
// program with a signal. When its address space is at the limit by then, the
// damaged file ran it out of memory, and the exit code says so; anything else
// is a crash. Only calls that are safe in a signal handler.
void endAtTheMemoryLimit(int signal)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        char text[64] = {};
        const int fd = open("/proc/self/statm", O_RDONLY);
        const ssize_t n = fd >= 0 ? read(fd, text, sizeof text - 1) : -1;
        if (fd >= 0)
            close(fd);
        unsigned long long pages = 0;
        for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i)
            pages = pages * 10 + static_cast<unsigned long long>(text[i] - '0');
        const unsigned long long size = pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE));
        if (size + (16ULL << 20) >= limit.rlim_cur)
            _exit(stayvex::data::handover::kOutOfMemoryExit);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void watchForTheMemoryLimit()
{
    static char altStack[64 * 1024];
    stack_t stack{};
    stack.ss_sp = altStack;
    stack.ss_size = sizeof altStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action
    {
    };
    action.sa_handler = endAtTheMemoryLimit;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    for (int signal : {SIGSEGV, SIGABRT, SIGBUS})
        sigaction(signal, &action, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    watchForTheMemoryLimit();
    g_log_set_handler("GLib", static_cast<GLogLevelFlags>(G_LOG_LEVEL_ERROR | G_LOG_FLAG_FATAL),
                      endOnFailedAllocation, nullptr);
    try {
        // The SQLite driver is a plugin, found through the application.
        QCoreApplication app(argc, argv);
        const QStringList args = QCoreApplication::arguments();
        if (args.size() < 2) {
            std::fputs("usage: oldfile-reader FILE [TABLE...]\n", stderr);
            return 2;
        }
        // The Jet library prints some of its findings to the standard output:
        // the hand-over goes to a copy of it, and the library's prints go to
        // the standard error.
        std::fflush(stdout);
        FILE* handOver = fdopen(dup(STDOUT_FILENO), "wb");
        if (!handOver || dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
            return 2;
        const int code =
            stayvex::oldfiles::serveOldFile(args.at(1), args.mid(2), [handOver](const QByteArray& bytes) {
                std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), handOver);
            });
        std::fclose(handOver);
        return code;
    } catch (const std::bad_alloc&) {
        _exit(stayvex::data::handover::kOutOfMemoryExit);
    }
}

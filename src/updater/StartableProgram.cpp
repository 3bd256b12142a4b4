#include "updater/StartableProgram.h"

#include <QFile>

#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace stayvex {

namespace {

// The kernel reads this much of a file to tell how to start it; a "#!"
// line's interpreter must end within it.
constexpr int kHeadSize = 256;

QByteArray readAt(int fd, off_t offset, size_t size)
{
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    const ssize_t got = ::pread(fd, bytes.data(), size, offset);
    bytes.truncate(got < 0 ? 0 : got);
    return bytes;
}

bool isRunnableFile(const QByteArray& path, const QString& folder)
{
    const QByteArray full = path.startsWith('/') ? path : QFile::encodeName(folder) + '/' + path;
    struct stat st
    {
    };
    // access() tells for this user and also refuses a file system mounted
    // without execution.
    return ::stat(full.constData(), &st) == 0 && S_ISREG(st.st_mode) && ::access(full.constData(), X_OK) == 0;
}

bool isStartableScript(const QByteArray& head, const QString& folder)
{
    const qsizetype lineEnd = head.indexOf('\n');
    const QByteArray line = lineEnd < 0 ? head : head.left(lineEnd);
    qsizetype start = 2; // after "#!"
    while (start < line.size() && (line.at(start) == ' ' || line.at(start) == '\t'))
        ++start;
    qsizetype end = start;
    while (end < line.size() && line.at(end) != ' ' && line.at(end) != '\t' && line.at(end) != '\0')
        ++end;
    // An interpreter's name cut by the end of what the kernel reads is refused.
    if (end == start || (lineEnd < 0 && end == head.size() && head.size() >= kHeadSize))
        return false;
    return isRunnableFile(line.mid(start, end - start), folder);
}

// An ELF program of the updater's own class, byte order and machine, whose
// loader, if it names one, is there.
bool isStartableElf(int fd, const QByteArray& head, const QString& folder)
{
    ElfW(Ehdr) own{};
    ElfW(Ehdr) header{};
    const int self = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    const bool read = self >= 0 && ::pread(self, &own, sizeof own, 0) == sizeof own;
    if (self >= 0)
        ::close(self);
    if (!read || head.size() < static_cast<qsizetype>(sizeof header))
        return false;
    std::memcpy(&header, head.constData(), sizeof header);
    if (std::memcmp(header.e_ident, own.e_ident, EI_OSABI) != 0 || header.e_machine != own.e_machine ||
        (header.e_type != ET_EXEC && header.e_type != ET_DYN) || header.e_phentsize != sizeof(ElfW(Phdr)))
        return false;
    for (int i = 0; i < header.e_phnum; ++i) {
        ElfW(Phdr) entry{};
        const off_t at = static_cast<off_t>(header.e_phoff + static_cast<ElfW(Off)>(i) * sizeof entry);
        if (::pread(fd, &entry, sizeof entry, at) != sizeof entry)
            return false;
        if (entry.p_type != PT_INTERP)
            continue;
        if (entry.p_filesz < 2 || entry.p_filesz > 4096)
            return false;
        QByteArray loader = readAt(fd, static_cast<off_t>(entry.p_offset), entry.p_filesz);
        if (loader.size() != static_cast<qsizetype>(entry.p_filesz) || !loader.endsWith('\0'))
            return false;
        loader.chop(1);
        return isRunnableFile(loader, folder);
    }
    return true; // a static program needs no loader
}

} // namespace

bool isStartableProgram(int fd, const QString& folder)
{
    struct stat st
    {
    };
    struct statvfs volume
    {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & S_IXUSR) == 0 ||
        ::fstatvfs(fd, &volume) != 0 || (volume.f_flag & ST_NOEXEC) != 0)
        return false;
    const QByteArray head = readAt(fd, 0, kHeadSize);
    if (head.startsWith("#!"))
        return isStartableScript(head, folder);
    if (head.startsWith("\x7f"
                        "ELF"))
        return isStartableElf(fd, head, folder);
    return false;
}

} // namespace stayvex

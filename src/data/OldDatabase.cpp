#include "data/OldDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define STAYVEX_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STAYVEX_ASAN 1
#endif
#endif

namespace stayvex::data {

namespace {

// Shared by all objects of this program; empty means that the default path applies.
QString& readerOverride()
{
    static QString path;
    return path;
}

// A grace beyond the time limit: the client's own timer ends the reader at
// the limit; the processor limit only ends a reader that outlives its client.
constexpr rlim_t kCpuGraceSeconds = 5;

void limitReader(const OldFileLimits& limits)
{
    // A group of its own: a child that the reader leaves behind (holding the
    // hand-over's pipe, or running on) is ended with the reader.
    setpgid(0, 0);
    // AddressSanitizer reserves terabytes of shadow memory at start, which no
    // address-space limit leaves room for: under it the reader runs without
    // this limit (the time limit still holds).
    if (OldDatabase::limitsAddressSpace()) {
        const rlim_t memory = static_cast<rlim_t>(limits.megabytes) << 20;
        const rlimit as{memory, memory};
        setrlimit(RLIMIT_AS, &as);
    }
    const rlim_t seconds = static_cast<rlim_t>(limits.seconds) + kCpuGraceSeconds;
    const rlimit cpu{seconds, seconds + 1};
    setrlimit(RLIMIT_CPU, &cpu);
    // A reader that crashes on a guest store leaves no core file of it.
    const rlimit core{0, 0};
    setrlimit(RLIMIT_CORE, &core);
}

} // namespace

OldDatabase::OldDatabase(const QString& path, const QStringList& wanted, const OldFileLimits& limits,
                         QObject* parent)
    : QObject(parent), m_path(path), m_wanted(wanted), m_limits(limits),
      m_reader(static_cast<qint64>(limits.megabytes) << 20)
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &OldDatabase::timeUp);
}

OldDatabase::~OldDatabase()
{
    stopReader();
}

void OldDatabase::limitHeldBytes(qint64 bytes)
{
    if (!m_process && !m_ended)
        m_reader = HandOverReader(std::min(bytes, static_cast<qint64>(m_limits.megabytes) << 20));
}

bool OldDatabase::limitsAddressSpace()
{
#ifdef STAYVEX_ASAN
    return false;
#else
    return true;
#endif
}

QString OldDatabase::readerProgram()
{
    if (!readerOverride().isEmpty())
        return readerOverride();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("oldfile-reader"));
}

void OldDatabase::setReaderProgram(const QString& path)
{
    readerOverride() = path;
}

void OldDatabase::start()
{
    if (m_process || m_ended)
        return;
    if (!QFileInfo(m_path).isFile()) {
        m_failure = OldFileFailure::Missing;
        m_error = QStringLiteral("%1 does not exist").arg(m_path);
        m_ended = true;
        QMetaObject::invokeMethod(this, &OldDatabase::finished, Qt::QueuedConnection);
        return;
    }
    m_process = new QProcess(this);
    m_process->setStandardInputFile(QProcess::nullDevice());
    m_process->setStandardErrorFile(QProcess::nullDevice());
    const OldFileLimits limits = m_limits;
    m_process->setChildProcessModifier([limits] { limitReader(limits); });
    connect(m_process, &QProcess::readyReadStandardOutput, this, &OldDatabase::takeOutput);
    connect(m_process, &QProcess::finished, this, &OldDatabase::end);
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            fail(OldFileFailure::NoReader,
                 QStringLiteral("the reader of old files %1 cannot be started").arg(readerProgram()));
    });
    m_deadline.start(m_limits.seconds * 1000);
    m_process->start(readerProgram(), QStringList{m_path} + m_wanted, QIODevice::ReadOnly);
    if (m_process)
        m_readerGroup = m_process->processId();
}

bool OldDatabase::read()
{
    start();
    // Waiting runs the slots, which may settle the read and clear m_process, so it is tested again
    // before a timeout is declared. The deadline timer needs an event loop and cannot fire
    // meanwhile.
    if (m_process && !m_process->waitForFinished(m_limits.seconds * 1000) && m_process)
        timeUp();
    return isOpen();
}

std::optional<OldTable> OldDatabase::readTable(const QString& name)
{
    if (!isOpen())
        return std::nullopt;
    const QString stored = storedTableName(m_contents.tables, name);
    for (const OldTable& t : m_contents.read) {
        if (!stored.isEmpty() && t.name == stored)
            return t;
    }
    m_error = stored.isEmpty() ? QStringLiteral("no table %1").arg(name)
                               : QStringLiteral("table %1 was not read").arg(name);
    return std::nullopt;
}

void OldDatabase::timeUp()
{
    fail(OldFileFailure::TimeLimit, QStringLiteral("%1 is damaged: reading it did not end within %2 seconds")
                                        .arg(m_path)
                                        .arg(m_limits.seconds));
}

void OldDatabase::takeOutput()
{
    if (!m_process || m_reader.feed(m_process->readAllStandardOutput()))
        return;
    if (m_reader.state() == HandOverReader::State::TooLarge)
        fail(OldFileFailure::MemoryLimit, QStringLiteral("%1 is damaged: reading it needs more than %2 MB")
                                              .arg(m_path)
                                              .arg(m_limits.megabytes));
    else
        fail(OldFileFailure::Malformed,
             QStringLiteral("%1 is damaged: its reader handed back no valid data").arg(m_path));
}

void OldDatabase::end(int exitCode, QProcess::ExitStatus status)
{
    if (!m_process)
        return;
    // Output may still be buffered when the process ends; taking it can itself fail the read and
    // clear m_process.
    takeOutput();
    if (!m_process)
        return;
    using State = HandOverReader::State;
    // The order matters: a crash leaves no meaningful exit code, and running out of memory can cut
    // the output short, which would otherwise count as malformed. A refusal or a whole hand-over
    // counts only if the exit code agrees, so an 'F' frame with exit code 0 is malformed.
    if (status == QProcess::CrashExit)
        fail(OldFileFailure::Crashed,
             QStringLiteral("%1 is damaged: reading it crashed the reader").arg(m_path));
    else if (exitCode == handover::kOutOfMemoryExit)
        fail(OldFileFailure::MemoryLimit, QStringLiteral("%1 is damaged: reading it needs more than %2 MB")
                                              .arg(m_path)
                                              .arg(m_limits.megabytes));
    else if (m_reader.state() == State::Refused && exitCode == handover::kRefusedExit)
        fail(OldFileFailure::Refused, m_reader.contents().refusal);
    else if (m_reader.state() != State::Ended || exitCode != 0)
        fail(OldFileFailure::Malformed,
             QStringLiteral("%1 is damaged: its reader handed back no valid data").arg(m_path));
    else {
        m_contents = m_reader.contents();
        stopReader();
        m_ended = true;
        emit finished();
    }
}

void OldDatabase::fail(OldFileFailure failure, const QString& error)
{
    if (m_ended)
        return;
    m_failure = failure;
    m_error = error;
    stopReader();
    m_ended = true;
    emit finished();
}

void OldDatabase::stopReader()
{
    m_deadline.stop();
    if (!m_process)
        return;
    QProcess* process = m_process;
    m_process = nullptr;
    process->disconnect(this);
    // The whole group, also after the reader itself has ended: what it left
    // behind has no more work. The reader is ended by its own id as well, in
    // case it has not made its group yet.
    if (m_readerGroup > 0)
        ::kill(-static_cast<pid_t>(m_readerGroup), SIGKILL);
    m_readerGroup = 0;
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(5000);
    }
    process->deleteLater();
}

} // namespace stayvex::data

#pragma once

#include "core/OldFileLimits.h"
#include "data/OldFileHandOver.h"

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <optional>

namespace stayvex::data {

// A database file of an existing installation or an older release, read
// only: a Jet file, or an SQLite file of this system's layout (which tests
// and the demo may use in its place). The file is read by the program
// oldfile-reader, started for each read with a limit on its memory and its
// time, so that a damaged file, which can crash the Jet library or send it
// into an endless loop, fails the read and nothing else. The reader runs in
// a process group of its own, and the whole group is ended with the read, so
// that nothing the reader started outlives it. What the caller keeps of the
// hand-over is held to the same limit of memory, counted at what it costs.

enum class OldFileFailure
{
    None,
    Missing,     // no such file
    NoReader,    // the reader program cannot be started
    Refused,     // not a database, no table of that name, a damaged header
    Crashed,     // the reader died on the file
    MemoryLimit, // it needed more memory than allowed, or handed back more
    TimeLimit,
    Malformed // what it handed back was not a hand-over
};

class OldDatabase final : public QObject
{
    Q_OBJECT
public:
    // Reads the names of the file's tables and the tables named in wanted
    // (in any case) whole.
    OldDatabase(const QString& path, const QStringList& wanted, const OldFileLimits& limits = {},
                QObject* parent = nullptr);
    ~OldDatabase() override; // ends a read that still runs

    // The most memory that what is kept of this read may cost, when less
    // than the limit (the rest of a budget that several reads share); before
    // start().
    void limitHeldBytes(qint64 bytes);
    // What the contents read so far cost in memory.
    qint64 heldBytes() const { return m_reader.heldBytes(); }

    // Starts the read without waiting; finished() tells its end.
    void start();
    // Starts the read and waits for its end; true when the file was read.
    bool read();
    bool isRunning() const { return m_process != nullptr; }

    bool isOpen() const { return m_ended && m_failure == OldFileFailure::None; }
    OldFileFailure failure() const { return m_failure; }
    QString error() const { return m_error; }
    bool isJet() const { return m_contents.jet; }

    QStringList tables() const { return m_contents.tables; }
    // One of the wanted tables (its name in any case); nullopt, with a reason
    // in error(), when the file has no such table or was not read.
    std::optional<OldTable> readTable(const QString& name);

    // False in a build with AddressSanitizer, whose shadow memory no
    // address-space limit leaves room for: the reader then runs without one.
    static bool limitsAddressSpace();

    // The reader program: oldfile-reader beside this program, unless set.
    static QString readerProgram();
    static void setReaderProgram(const QString& path);

signals:
    void finished();

private:
    void takeOutput();
    void timeUp();
    void end(int exitCode, QProcess::ExitStatus status);
    void fail(OldFileFailure failure, const QString& error);
    void stopReader();

    QString m_path;
    QStringList m_wanted;
    OldFileLimits m_limits;
    QProcess* m_process = nullptr;
    qint64 m_readerGroup = 0; // the reader's process group, once started
    QTimer m_deadline;
    HandOverReader m_reader;
    OldFileContents m_contents;
    OldFileFailure m_failure = OldFileFailure::None;
    QString m_error;
    bool m_ended = false;
};

} // namespace stayvex::data

#pragma once

#include "net/HttpTransfer.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>

namespace stayvex {

class Volumes;

// Fetches one file over HTTP into a local path, with a status text, a
// percentage per chunk of at most 1024 bytes, one error text for a failed
// download and a completion notice. It runs on the event loop: DownloadFile
// returns at once and `finished` tells how the call ended, so the window stays
// live and the host may Cancel at any time.
//
// The body is asked for from its first byte, uncompressed, on a connection of
// its own that the server closes after it; redirects are not followed. A
// server silent for the silence limit, or a download past the overall limit,
// fails it; a 206 counts only for the whole file. It is written to
// partialPath(destination), made new and private to this user (nothing
// planted at that name is followed or opened), and takes the destination's
// name only
// when the whole announced length arrived, no byte more, and the acceptance
// check (if any) passed; every other end removes it, so the destination never
// holds a cut-off file.
class FileDownloader : public QObject
{
    Q_OBJECT

public:
    // Looks at a complete download, through the very file it was written to
    // (open for reading and writing), before it takes the destination's name:
    // "" to keep it, else the error text to report (the file is then removed).
    using Acceptance = std::function<QString(QFile& partial)>;

    explicit FileDownloader(const Volumes& volumes, QObject* parent = nullptr);
    ~FileDownloader() override;

    void setAcceptance(Acceptance acceptance) { m_acceptance = std::move(acceptance); }
    // The longest silence of the server and the longest download (60 s and
    // 30 min unless set).
    void setTimeLimits(std::chrono::milliseconds silence, std::chrono::milliseconds overall);

    // Starts downloading strURL into strDestination. A call while a download
    // runs is ignored.
    void DownloadFile(const QString& strURL, const QString& strDestination, const QString& UserName = {},
                      const QString& Password = {});
    // Stops the running download at its next step; nothing is reported for it.
    void Cancel();

    bool isRunning() const { return m_phase != Phase::Idle; }
    static QString partialPath(const QString& destination) { return destination + QStringLiteral(".part"); }

signals:
    void DownloadErrors(const QString& strError);
    void DownloadEvents(const QString& strEvent);
    void DowloadComplete();
    void DownloadProgress(const QString& intPercent);
    // Last of every call: true exactly when DowloadComplete was raised.
    void finished(bool completed);

private:
    enum class Phase
    {
        Idle,
        Requesting, // connecting, asking, reading the header
        Checking,   // the header is in; the body waits until its file is open
        Writing
    };

    void startRequest();
    void onReceived();
    void onEnded();
    void checkReply(const QByteArray& header);
    void startWriting();
    void writeBody();
    void fail(const QString& text);
    void finish();
    bool keep();
    // Runs `step` from the event loop, unless the call has ended by then.
    void later(void (FileDownloader::*step)());

    const Volumes& m_volumes;
    Acceptance m_acceptance;

    Phase m_phase = Phase::Idle;
    quint64 m_call = 0; // counts calls, so that a late step of an ended call does nothing
    bool m_cancel = false;
    QString m_url;
    QString m_destination;
    QByteArray m_authorization;
    std::chrono::milliseconds m_silenceLimit;
    std::chrono::milliseconds m_overallLimit;
    QPointer<HttpTransfer> m_transfer;
    QByteArray m_header; // the reply's status line and headers
    static constexpr qsizetype kMostBeforeTheHead = 64 * 1024;
    QByteArray m_in;       // what arrived and is not handled yet
    bool m_closed = false; // the server ended the connection
    qint64 m_length = 0;   // the announced length
    qint64 m_received = 0;
    QFile m_file;
    QString m_error;
};

} // namespace stayvex

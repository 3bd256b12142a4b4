#include "updater/FileDownloader.h"

#include "platform/Volumes.h"
#include "updater/DownloadTexts.h"
#include "updater/PartialFile.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace stayvex {

using namespace download;

namespace {

constexpr int kChunk = 1024;
// The server's answer, and every part of the body, within this.
constexpr std::chrono::milliseconds kSilenceLimit = std::chrono::seconds(60);
// A download that keeps dripping ends all the same.
constexpr std::chrono::milliseconds kOverallLimit = std::chrono::minutes(30);

QString systemError(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
}

bool isHttp(const QUrl& url)
{
    return url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0;
}

} // namespace

FileDownloader::FileDownloader(const Volumes& volumes, QObject* parent)
    : QObject(parent), m_volumes(volumes), m_silenceLimit(kSilenceLimit), m_overallLimit(kOverallLimit)
{
}

void FileDownloader::setTimeLimits(std::chrono::milliseconds silence, std::chrono::milliseconds overall)
{
    m_silenceLimit = silence;
    m_overallLimit = overall;
}

FileDownloader::~FileDownloader()
{
    if (!isRunning())
        return;
    m_phase = Phase::Idle;
    delete m_transfer;
    m_file.close();
    QFile::remove(partialPath(m_destination));
}

void FileDownloader::later(void (FileDownloader::*step)())
{
    QTimer::singleShot(0, this, [this, step, call = m_call] {
        if (call == m_call && isRunning())
            (this->*step)();
    });
}

void FileDownloader::DownloadFile(const QString& strURL, const QString& strDestination,
                                  const QString& UserName, const QString& Password)
{
    if (isRunning())
        return;
    ++m_call;
    m_phase = Phase::Requesting;
    m_cancel = false;
    m_url = strURL;
    m_destination = strDestination;
    m_authorization = UserName.isEmpty()
                          ? QByteArray()
                          : "Basic " + (UserName + QLatin1Char(':') + Password).toUtf8().toBase64();
    m_header.clear();
    m_in.clear();
    m_closed = false;
    m_length = 0;
    m_received = 0;
    m_error.clear();
    // A handler may delete the downloader: nothing of it is touched after
    // any signal once it is gone.
    const QPointer<FileDownloader> self(this);
    emit DownloadEvents(kGettingFileInformation);
    if (self)
        later(&FileDownloader::startRequest);
}

void FileDownloader::Cancel()
{
    m_cancel = true;
    if (isRunning())
        later(&FileDownloader::finish);
}

void FileDownloader::startRequest()
{
    if (m_cancel)
        return finish();
    HttpTransfer::Request request;
    request.url = QUrl(m_url);
    if (!isHttp(request.url) || request.url.host().isEmpty())
        return fail(firstPhaseFailure(QStringLiteral("Not an http:// address")));
    // From the first byte, as it lies on the server (no compression, so the
    // bytes counted are the bytes announced), on a connection that ends with
    // the body, so that a body longer than announced shows.
    request.headers = {QByteArrayLiteral("Range: bytes=0-"), QByteArrayLiteral("Accept-Encoding: identity"),
                       QByteArrayLiteral("Connection: close")};
    if (!m_authorization.isEmpty())
        request.headers.append("Authorization: " + m_authorization);
    request.untilClose = true;
    request.headless = true;
    request.silence = m_silenceLimit;
    request.deadline = m_overallLimit;

    m_transfer = new HttpTransfer(this);
    connect(m_transfer, &HttpTransfer::received, this, &FileDownloader::onReceived);
    connect(m_transfer, &HttpTransfer::finished, this, &FileDownloader::onEnded);
    m_transfer->start(request);
}

void FileDownloader::onReceived()
{
    if (m_phase == Phase::Requesting && m_transfer->headComplete()) {
        m_header = m_transfer->head();
        m_phase = Phase::Checking;
        m_in += m_transfer->takeBody();
        return checkReply(m_header);
    }
    m_in += m_transfer->takeBody();
    if (m_phase == Phase::Writing)
        writeBody();
    // Bytes that never become a status line are no answer, however long
    // they run: past what any head takes, read them as the whole reply.
    else if (m_phase == Phase::Requesting && m_in.size() > kMostBeforeTheHead) {
        m_header = std::exchange(m_in, QByteArray());
        m_phase = Phase::Checking;
        checkReply(m_header);
    }
}

void FileDownloader::onEnded()
{
    if (m_closed)
        return;
    m_closed = true;
    if (m_phase == Phase::Requesting && m_transfer->headComplete())
        return onReceived();
    m_in += m_transfer->takeBody();
    if (m_phase != Phase::Requesting) {
        // A broken connection ends the body too: what arrived is all there is.
        if (m_phase == Phase::Writing)
            writeBody();
        return;
    }
    if (m_transfer->failedToConnect())
        return fail(firstPhaseFailure(m_transfer->errorText()));
    // A status line without its code reads as no connection.
    if (m_transfer->unreadableStatusLine())
        return fail(kCannotEstablishConnection);
    // No whole head came: what the server sent, if anything, stands for it.
    m_header = m_transfer->head().isEmpty() ? std::exchange(m_in, QByteArray()) : m_transfer->head();
    m_phase = Phase::Checking;
    checkReply(m_header);
}

void FileDownloader::checkReply(const QByteArray& header)
{
    if (const std::optional<QString> failure = statusFailure(header, m_url))
        return fail(*failure);
    const std::optional<qint32> length = announcedLength(header);
    if (!length)
        return fail(firstPhaseFailure(QStringLiteral("Overflow")));
    m_length = *length;
    if (m_length == 0)
        return fail(kNothingToDownload); // no length announced is nothing to download
    if (const std::optional<QString> failure = rangeFailure(header, m_length))
        return fail(*failure);
    if (QDir::isAbsolutePath(m_destination) && m_volumes.freeBytes(m_destination) < m_length)
        return fail(kNotEnoughSpace);
    later(&FileDownloader::startWriting);
}

void FileDownloader::startWriting()
{
    if (m_cancel)
        return finish();
    m_phase = Phase::Writing;
    const QString folder = QFileInfo(m_destination).absolutePath();
    if (!QFileInfo::exists(folder) && ::mkdir(QFile::encodeName(folder).constData(), 0777) != 0) {
        const int error = errno;
        return fail(filePhaseFailure(error, systemError(error)));
    }
    const int fd = createPartialFile(partialPath(m_destination));
    if (fd < 0) {
        const int error = errno;
        return fail(filePhaseFailure(error, systemError(error)));
    }
    if (!m_file.open(fd, QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(filePhaseFailure(m_file.error(), m_file.errorString()));
    }
    writeBody();
}

void FileDownloader::writeBody()
{
    const QPointer<FileDownloader> self(this);
    const quint64 call = m_call;
    while (!m_in.isEmpty()) {
        const QByteArray chunk = m_in.left(kChunk);
        m_in.remove(0, chunk.size());
        if (const int error = writeWhole(m_file.handle(), chunk); error != 0)
            return fail(filePhaseFailure(error, systemError(error)));
        if (m_cancel)
            return finish(); // the chunk in hand is written; the file goes with the rest
        m_received += chunk.size();
        if (m_received > m_length)
            return finish(); // more than announced: nothing of it is kept
        emit DownloadProgress(percentText(m_received, m_length));
        if (!self || call != m_call || !isRunning())
            return;
    }
    if (m_cancel)
        return finish();
    if (!m_closed)
        return; // a short read is not the end: the body ends when the server closes
    emit DownloadProgress(percentText(m_received, m_length)); // the empty last chunk
    if (self && call == m_call && isRunning())
        finish();
}

void FileDownloader::fail(const QString& text)
{
    m_error = text;
    m_cancel = true;
    finish();
}

void FileDownloader::finish()
{
    if (!isRunning())
        return;
    m_phase = Phase::Idle;
    if (m_transfer) {
        m_transfer->disconnect(this);
        m_transfer->abort();
        // It may be the sender of the signal being handled.
        m_transfer->deleteLater();
        m_transfer = nullptr;
    }
    const bool writing = m_file.isOpen();
    bool completed = false;
    if (m_received == m_length && !m_cancel)
        completed = keep();
    else if (m_received != m_length && writing && !m_cancel)
        m_error = kConnectionReset;
    m_file.close();
    if (!completed)
        QFile::remove(partialPath(m_destination));

    const QString error = std::exchange(m_error, QString());
    const QPointer<FileDownloader> self(this);
    if (!error.isEmpty())
        emit DownloadErrors(error);
    if (self && completed)
        emit DowloadComplete();
    if (self)
        emit finished(completed);
}

bool FileDownloader::keep()
{
    const QString partial = partialPath(m_destination);
    if (m_acceptance) {
        m_error = m_acceptance(m_file);
        if (!m_error.isEmpty())
            return false;
    }
    // Takes the destination's name in one step, replacing an older file.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(m_destination).constData()) !=
        0) {
        const int error = errno;
        m_error = filePhaseFailure(error, systemError(error));
        return false;
    }
    return true;
}

} // namespace stayvex

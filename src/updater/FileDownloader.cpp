#include "updater/FileDownloader.h"

#include "platform/Volumes.h"
#include "updater/DownloadTexts.h"
#include "updater/PartialFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTcpSocket>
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
constexpr int kSilenceLimitMs = 60 * 1000; // the server's answer, and every part of the body, within this
constexpr qsizetype kLongestHeader = 64 * 1024;

QString systemError(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
}

QByteArray requestFor(const QUrl& url, const QByteArray& authorization)
{
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (url.port() != -1)
        host += ':' + QByteArray::number(url.port());
    // From the first byte, as it lies on the server (no compression, so the
    // bytes counted are the bytes announced), on a connection that ends with
    // the body, so that a body longer than announced shows.
    QByteArray request = "GET " + target + " HTTP/1.1\r\nHost: " + host +
                         "\r\nRange: bytes=0-\r\nAccept-Encoding: identity\r\nConnection: close\r\n";
    if (!authorization.isEmpty())
        request += "Authorization: " + authorization + "\r\n";
    return request + "\r\n";
}

} // namespace

FileDownloader::FileDownloader(const Volumes& volumes, QObject* parent) : QObject(parent), m_volumes(volumes)
{
    m_stall.setSingleShot(true);
    m_stall.setInterval(kSilenceLimitMs);
    connect(&m_stall, &QTimer::timeout, this, &FileDownloader::onStalled);
}

FileDownloader::~FileDownloader()
{
    if (!isRunning())
        return;
    m_phase = Phase::Idle;
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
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
    m_in.clear();
    m_closed = false;
    m_length = 0;
    m_received = 0;
    m_error.clear();
    emit DownloadEvents(kGettingFileInformation);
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
    const QUrl url(m_url);
    if (url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0 || url.host().isEmpty())
        return fail(firstPhaseFailure(QStringLiteral("Not an http:// address")));

    m_socket = new QTcpSocket(this);
    connect(m_socket, &QTcpSocket::connected, this, [this, request = requestFor(url, m_authorization)] {
        m_stall.start();
        m_socket->write(request);
    });
    connect(m_socket, &QTcpSocket::readyRead, this, &FileDownloader::onReadable);
    connect(m_socket, &QTcpSocket::disconnected, this, &FileDownloader::onClosed);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &FileDownloader::onSocketError);
    m_stall.start();
    m_socket->connectToHost(url.host(), static_cast<quint16>(url.port(80)));
}

void FileDownloader::onReadable()
{
    m_stall.start();
    m_in += m_socket->readAll();
    advance();
}

void FileDownloader::onClosed()
{
    if (m_closed)
        return;
    m_closed = true;
    m_stall.stop();
    if (m_socket)
        m_in += m_socket->readAll();
    advance();
}

void FileDownloader::onSocketError()
{
    const QAbstractSocket::SocketError error = m_socket->error();
    if (error == QAbstractSocket::RemoteHostClosedError)
        return onClosed();
    if (m_phase == Phase::Requesting && m_in.isEmpty() &&
        m_socket->state() != QAbstractSocket::ConnectedState)
        return fail(firstPhaseFailure(m_socket->errorString()));
    onClosed(); // the connection broke: what arrived so far is all there is
}

void FileDownloader::onStalled()
{
    if (m_phase == Phase::Requesting)
        return fail(firstPhaseFailure(QStringLiteral("Request timed out")));
    onClosed();
}

void FileDownloader::advance()
{
    if (m_phase == Phase::Requesting) {
        const qsizetype end = m_in.indexOf("\r\n\r\n");
        if (end < 0 && !m_closed && m_in.size() < kLongestHeader)
            return;
        const qsizetype headerSize = end < 0 ? m_in.size() : end + 2;
        const QByteArray header = m_in.left(headerSize);
        m_in.remove(0, end < 0 ? m_in.size() : end + 4);
        m_phase = Phase::Checking;
        checkReply(header);
    } else if (m_phase == Phase::Writing) {
        writeBody();
    }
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
    const quint64 call = m_call;
    while (!m_in.isEmpty()) {
        const QByteArray chunk = m_in.left(kChunk);
        m_in.remove(0, chunk.size());
        if (m_file.write(chunk) != chunk.size())
            return fail(filePhaseFailure(m_file.error(), m_file.errorString()));
        if (m_cancel)
            return finish(); // the chunk in hand is written; the file goes with the rest
        m_received += chunk.size();
        if (m_received > m_length)
            return finish(); // more than announced: nothing of it is kept
        emit DownloadProgress(percentText(m_received, m_length));
        if (call != m_call || !isRunning())
            return;
    }
    if (m_cancel)
        return finish();
    if (!m_closed)
        return; // a short read is not the end: the body ends when the server closes
    emit DownloadProgress(percentText(m_received, m_length)); // the empty last chunk
    if (call == m_call && isRunning())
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
    m_stall.stop();
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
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
    if (!error.isEmpty())
        emit DownloadErrors(error);
    if (completed)
        emit DowloadComplete();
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

/*
 * Reads the raw header of an HTTP reply and decides whether the download may go on or which
 * message to report. In the optional strings, nothing means go on and a text is the failure. The
 * status checks rest on statusText, and the range and length checks on headerValue. No state is
 * kept between calls.
 */
#include "updater/DownloadTexts.h"

#include "core/RoundHalfEven.h"

#include <QList>

#include <cctype>
#include <limits>

namespace stayvex::download {

QString statusText(const QByteArray& header)
{
    // "HTTP/1.1 " takes nine characters, so "HTTP/1.1 404 Not Found" gives "404".
    return QString::fromLatin1(header.mid(9, 3));
}

namespace {

QString serverResponse(const QByteArray& header)
{
    // The reported line keeps its closing CR; a header without a CR counts as no response.
    const qsizetype cr = header.indexOf('\r');
    const QString line = cr < 0 ? QStringLiteral("<nothing>") : QString::fromLatin1(header.left(cr + 1));
    return QStringLiteral("The server returned the following response:\r\r") + line;
}

} // namespace

std::optional<QString> statusFailure(const QByteArray& header, const QString& url)
{
    const QString status = statusText(header);
    if (status == QLatin1String("200") || status == QLatin1String("206"))
        return std::nullopt;
    if (status == QLatin1String("204"))
        return kNothingToDownload;
    if (status == QLatin1String("401"))
        return kAuthorizationFailed;
    if (status == QLatin1String("404"))
        return QStringLiteral("The file, \"") + url + QStringLiteral("\" was not found!");
    // Matches only a header of exactly eleven characters ending in CR LF, as a longer one yields
    // three characters here.
    if (status == QLatin1String("\r\n"))
        return kCannotEstablishConnection;
    return serverResponse(header);
}

std::optional<QString> rangeFailure(const QByteArray& header, qint64 length)
{
    if (statusText(header) != QLatin1String("206"))
        return std::nullopt;
    // For a length of 1000 the value must read exactly "bytes 0-999/1000".
    const QByteArray whole = "bytes 0-" + QByteArray::number(length - 1) + '/' + QByteArray::number(length);
    if (headerValue(header, "Content-Range") == whole)
        return std::nullopt;
    return serverResponse(header);
}

QByteArray headerValue(const QByteArray& header, const QByteArray& name)
{
    const QByteArray wanted = name.toLower();
    const QList<QByteArray> lines = header.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) { // the first line is the status line
        const QByteArray& line = lines.at(i);
        const qsizetype colon = line.indexOf(':');
        // The first matching line wins. Splitting at LF leaves a CR at the end of the value, which
        // trimmed() removes.
        if (colon > 0 && line.left(colon).trimmed().toLower() == wanted)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

std::optional<qint32> announcedLength(const QByteArray& header)
{
    // Leading numeric text: an optional sign, digits, an optional fraction.
    const QByteArray value = headerValue(header, "Content-Length");
    qsizetype end = 0;
    if (end < value.size() && (value.at(end) == '+' || value.at(end) == '-'))
        ++end;
    while (end < value.size() && std::isdigit(static_cast<unsigned char>(value.at(end))))
        ++end;
    if (end < value.size() && value.at(end) == '.') {
        ++end;
        while (end < value.size() && std::isdigit(static_cast<unsigned char>(value.at(end))))
            ++end;
    }
    bool ok = false;
    const double number = roundHalfEven(value.left(end).toDouble(&ok));
    if (!ok)
        return 0;
    // The range is checked before the cast, because converting a double that does not fit is
    // undefined. 2147483648 gives nothing, while 2147483647 still passes.
    if (number > std::numeric_limits<qint32>::max() || number < std::numeric_limits<qint32>::min())
        return std::nullopt;
    return static_cast<qint32>(number);
}

QString percentText(qint64 received, qint64 length)
{
    // 1 of 8 is 12.5 percent and reads "12"; 3 of 8 is 37.5 and reads "38".
    const double percent = static_cast<double>(received) / static_cast<double>(length) * 100.0;
    return QString::number(static_cast<qint64>(roundHalfEven(percent)));
}

QString firstPhaseFailure(const QString& description)
{
    return QStringLiteral("Error: ") + description + QStringLiteral(" occurred.");
}

QString filePhaseFailure(int number, const QString& description)
{
    return QStringLiteral("Cannot write file to disk.\r\rError ") + QString::number(number) +
           QStringLiteral(": ") + description;
}

} // namespace stayvex::download

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace stayvex::download {

// The texts a download reports and the readings of a reply's header, kept
// apart from the socket so that each rule can be tried on its own. CR is
// "\r", as the texts were always written.

inline const QString kGettingFileInformation = QStringLiteral("Getting file information");
inline const QString kNothingToDownload = QStringLiteral("Nothing to download!");
inline const QString kAuthorizationFailed = QStringLiteral("Authorization failed!");
inline const QString kCannotEstablishConnection = QStringLiteral("Cannot establish connection.");
inline const QString kNotEnoughSpace =
    QStringLiteral("There is not enough free space on disk for this file.");
inline const QString kConnectionReset = QStringLiteral("The connection with the server was reset.");

// The status text: the three characters from the tenth of the header text
// (the code of an HTTP status line), fewer when the text is shorter.
QString statusText(const QByteArray& header);

// What a status text means: nothing when the body may follow ("200", "206"),
// else the failure text to report. `url` is the address asked for.
std::optional<QString> statusFailure(const QByteArray& header, const QString& url);

// A 206 answer stands for the whole file only when its Content-Range is
// "bytes 0-(length-1)/length"; nothing when the reply may go on, else the
// failure text.
std::optional<QString> rangeFailure(const QByteArray& header, qint64 length);

// The value of a named header (case does not matter), trimmed; empty when
// the header is missing.
QByteArray headerValue(const QByteArray& header, const QByteArray& name);

// The announced length: the leading number of the Content-Length value
// (missing or not numeric reads as 0), rounded half to even; nothing when it
// does not fit in 32 bits.
std::optional<qint32> announcedLength(const QByteArray& header);

// The percentage of `received` of `length`, rounded half to even, as text.
QString percentText(qint64 received, qint64 length);

QString firstPhaseFailure(const QString& description);
QString filePhaseFailure(int number, const QString& description);

} // namespace stayvex::download

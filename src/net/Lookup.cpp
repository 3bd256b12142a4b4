/*
 * Sends one SQL text to a page on the host and stores the fields of the tab-separated reply in a
 * LookupTarget. ProcessLookupRequest empties the target, leaves URL and reply in the session and
 * hands the reply to parseLookupReply, which takes it through a scratch file before
 * parseReplyTable picks out the fields. Members share scratch file names, so two parses in one
 * temp folder must not overlap.
 */
#include "net/Lookup.h"

#include "core/HexCodec.h"
#include "core/PageUrl.h"
#include "core/PrivateFiles.h"
#include "core/SessionState.h"
#include "core/Windows1252.h"
#include "net/PortalTransport.h"

#include <QDir>
#include <QFile>

namespace stayvex {

namespace {

void removeScratchFile(const QString& path)
{
    if (QFile::exists(path))
        QFile::remove(path); // a file that stays is no harm: the next parse replaces it
}

bool writeScratchFile(const QString& path, const QString& reply)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    keepPrivate(file);
    const QByteArray bytes = toWindows1252(reply) + "\r\n";
    const bool written = file.write(bytes) == bytes.size();
    file.close();
    // A write may only reach the file's buffer; close() flushes it, so a full disk can first show
    // in the error read here.
    return written && file.error() == QFileDevice::NoError;
}

bool readScratchFile(const QString& path, QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    text = fromWindows1252(file.readAll());
    return file.error() == QFileDevice::NoError;
}

} // namespace

QString lookupRequestUrl(const LookupMember& member, const QString& host, const QString& sql)
{
    return pageUrl(host, QLatin1String(member.pagePath) + QStringLiteral("?SQL=") + HexEncode(sql));
}

bool parseLookupReply(const LookupMember& member, const QString& reply, LookupTarget& target,
                      const QString& tempFolder)
{
    const QString scratch = QDir(tempFolder).filePath(QLatin1String(member.scratchFile));
    // No TAB means no rows, which is an answer and not a failure: the target stays as it was and
    // finish() is not called.
    if (!reply.contains(QLatin1Char('\t'))) {
        if (member.deletesScratchFile && !member.endsAtOnceWithoutTab)
            removeScratchFile(scratch);
        return true;
    }

    makePrivateFolder(tempFolder);
    QString text;
    // A failed write skips the read, so the rows of an earlier lookup left in the same file are
    // never taken for this reply.
    const bool readBack = writeScratchFile(scratch, reply) && readScratchFile(scratch, text);
    if (readBack) {
        const bool completed =
            parseReplyTable(text, member.fieldCount, member.shortLine,
                            [&target](int field, const QString& value) { target.storeField(field, value); });
        target.finish();
        if (!completed)
            return true; // a line cut short ends the lookup and leaves its file for inspection
    }
    if (member.deletesScratchFile)
        removeScratchFile(scratch);
    return readBack;
}

bool ProcessLookupRequest(const LookupMember& member, const QString& host, const QString& sql,
                          LookupTarget& target, const QString& tempFolder)
{
    target.emptyBeforeRequest();
    SessionState& state = session();
    state.RequestUrl = lookupRequestUrl(member, host, sql);
    const QString url = state.RequestUrl;
    state.ReplyText = PostAndWait(url);
    const QString reply = state.ReplyText;
    return parseLookupReply(member, reply, target, tempFolder);
}

} // namespace stayvex

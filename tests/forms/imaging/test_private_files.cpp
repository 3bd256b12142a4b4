// Guest data is for the program's own user alone: every file that holds it is
// 0600 and its folder 0700, whatever the process's umask lets through.

#include "core/PrivateFiles.h"
#include "data/DatabaseBackup.h"
#include "data/Installation.h"
#include "data/Schema.h"
#include "fakes/FakeDialogs.h"
#include "forms/imaging/JpegWriters.h"
#include "forms/imaging/PictureBox.h"
#include "net/Lookup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace stayvex;

namespace {

// Gives the permission bits of a file or folder, or -1 when it cannot be examined. No expected
// mode is -1, so a missing file makes the comparison fail.
int modeOf(const QString& path)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    // The mask drops the file type but keeps the set-id and sticky bits, so a match with 0600 or
    // 0700 rules those out too.
    return static_cast<int>(info.st_mode & 07777);
}

} // namespace

class TestPrivateFiles : public QObject
{
    Q_OBJECT

private slots:
    // The umask belongs to the whole process, so the old one is kept here and put back by
    // cleanupTestCase(). With 022 a plain new file gets 0666 less 022, which is 0644, and a folder
    // 0755.
    void initTestCase()
    {
        // The usual umask, which alone would leave everything readable by all.
        m_umask = ::umask(022);
    }
    void cleanupTestCase() { ::umask(m_umask); }

    void helpersMakeAndNarrow()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("a/b/Pic");
        QVERIFY(makePrivateFolder(folder));
        QCOMPARE(modeOf(folder), 0700);
        // This folder already exists with 0755, so the helper has to narrow it rather than create
        // it.
        QVERIFY(QDir().mkpath(dir.filePath("open")));
        QVERIFY(makePrivateFolder(dir.filePath("open")));
        QCOMPARE(modeOf(dir.filePath("open")), 0700);

        const QString created = dir.filePath("new.dll");
        QVERIFY(createPrivateFile(created));
        QCOMPARE(modeOf(created), 0600);
        QCOMPARE(QFileInfo(created).size(), 0);

        const QString existing = dir.filePath("old.txt");
        {
            // The inner block closes the file, so its four bytes are on disk before the mode and
            // size are read.
            QFile file(existing);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("kept");
        }
        // This shows that the file starts out readable by others; otherwise the 0600 below would
        // prove nothing.
        QCOMPARE(modeOf(existing), 0644);
        QVERIFY(createPrivateFile(existing));
        QCOMPARE(modeOf(existing), 0600);
        QCOMPARE(QFileInfo(existing).size(), 4); // narrowed, not emptied

        QFile written(dir.filePath("written.txt"));
        QVERIFY(written.open(QIODevice::WriteOnly));
        // Unlike the other helpers, this one takes a file that is already open.
        QVERIFY(keepPrivate(written));
        QCOMPARE(modeOf(written.fileName()), 0600);
        // The helper does not create missing folders; it reports false.
        QVERIFY(!createPrivateFile(dir.filePath("missing/x.dll")));
    }

    void databasesAndTheirBackupsArePrivate()
    {
        QTemporaryDir root;
        const QString program = root.filePath("program");
        QVERIFY(data::createInstallation(program, {}));
        QCOMPARE(modeOf(program), 0700);
        for (const auto& file : data::databaseFiles())
            QCOMPARE(modeOf(QDir(program).filePath(file.fileName)), 0600);

        const QString backup = root.filePath("backup");
        // Made by mkpath() the folder is 0755, so the 0700 found afterwards is the work of the
        // backup.
        QVERIFY(QDir().mkpath(backup));
        const data::BackupOutcome outcome = data::backupDatabases(program, backup);
        QVERIFY(outcome.succeeded());
        QCOMPARE(modeOf(backup), 0700);
        for (const QString& name : outcome.copied)
            QCOMPARE(modeOf(QDir(backup).filePath(name)), 0600);
    }

    void scratchFilesArePrivate()
    {
        QTemporaryDir root;
        const QString temp = root.filePath("temp");
        LookupRows rows;
        // The payment status lookup keeps its scratch file.
        parseLookupReply(lookups::PaymentStatus, "1\tok\t\r\n", rows, temp);
        // The test never creates this folder: the parser has to make it, and make it private.
        QCOMPARE(modeOf(temp), 0700);
        QCOMPARE(modeOf(QDir(temp).filePath(lookups::PaymentStatus.scratchFile)), 0600);
    }

    void photosArePrivate()
    {
        QTemporaryDir root;
        // The folder must come first, since the JPEG writer reports failure when it is missing.
        QVERIFY(makePrivateFolder(root.filePath("Pic")));
        const QString photo = root.filePath("Pic/123456789012.jpg");
        PictureBox box;
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        box.setPicture(picture);
        test::FakeDialogs dialogs;
        SavePictureBoxAsJpeg(photo, 50, box, dialogs);
        // The writer's result is not looked at, so the size stands in for it: a file that does not
        // exist has size 0.
        QVERIFY(QFileInfo(photo).size() > 0);
        QCOMPARE(modeOf(photo), 0600);
    }

private:
    mode_t m_umask = 022;
};

QTEST_MAIN(TestPrivateFiles)
#include "test_private_files.moc"

// Transfer Old Data on damaged old files and while the old file is read: the
// register lives on with the operator's typed guest, the old file and the
// button, and a second click during the read starts nothing.

#include "data/OldDatabase.h"
#include "data/Sql.h"
#include "forms/register/frmInd.h"
#include "support/DamagedSample.h"
#include "support/LocalRegister.h"
#include "support/TestEnvironment.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

using namespace stayvex;

// Makes the enum storable in a QVariant, which is how addColumn and QFETCH carry the damage column
// from the data table to the test.
Q_DECLARE_METATYPE(stayvex::test::Damage)

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a match with
// non-empty bytes also proves that the file is there.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// value() gives a default where at() would assert, so a result without rows reads as 0.
int storedGuests()
{
    return data::runSql(data::DatabaseId::Winsyst, "SELECT COUNT(*) FROM info")
        .rows.value(0)
        .value(0)
        .toInt();
}

} // namespace

class TestRegisterOldData : public QObject
{
    Q_OBJECT

private slots:
    void damagedOldFile_data();
    void damagedOldFile();
    void readRunsWhileTheFormGoesOn();
};

void TestRegisterOldData::damagedOldFile_data()
{
    QTest::addColumn<test::Damage>("damage");
    QTest::addColumn<QString>("cause");
    QTest::newRow("catalog byte") << test::Damage::CatalogByte << "is damaged: reading it crashed the reader";
    QTest::newRow("property block byte, a crash")
        << test::Damage::PropertyBlockCrash << "is damaged: reading it crashed the reader";
    // 27 pages of 4096 bytes are 110592 bytes; less 619 that leaves 109973, which is 26 pages and
    // 3477 bytes over.
    QTest::newRow("cut short by 619 bytes")
        << test::Damage::CutShort << "is damaged: its 109973 bytes are not a whole number of 4096-byte pages";
}

void TestRegisterOldData::damagedOldFile()
{
    QFETCH(test::Damage, damage);
    QFETCH(QString, cause);
    if (!test::sampleExists())
        QSKIP("the sample Jet file is absent; scripts/setup.sh takes it out of mrtg-contrib");
    test::LocalRegister r;
    const QString oldFile = r.env.path("mod.dll");
    QVERIFY(test::writeDamagedSample(damage, oldFile));
    // Taken after the damage is written, so the later comparison shows that the failed transfer
    // left the file exactly as it found it.
    const QByteArray before = contents(oldFile);
    frmInd* f = r.open();
    QVERIFY(f);
    QVERIFY(!f->control("told")->isHidden());
    f->setText(frmInd::txt1(0), "RAM KUMAR");
    f->setText(frmInd::txt1(2), "12 MG ROAD");

    f->control<QAbstractButton>("told")->click();
    // The read goes on after the click returns; this macro keeps the event loop turning until the
    // message arrives, for up to 20 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(r.env.dialogs.shown().size(), 1, 20000);
    const QString shown = r.env.dialogs.last();
    QVERIFY2(shown.startsWith("The old data could not be transferred: " + oldFile + " "), qPrintable(shown));
    QVERIFY2(shown.endsWith(cause), qPrintable(shown));
    QVERIFY(!f->control("told")->isHidden());
    QCOMPARE(contents(oldFile), before);
    QCOMPARE(f->text(frmInd::txt1(0)), QString("RAM KUMAR"));
    QCOMPARE(f->text(frmInd::txt1(2)), QString("12 MG ROAD"));
    QCOMPARE(storedGuests(), 0);

    // The program lives on: the next click fails the same way.
    f->told_Click();
    QTRY_COMPARE_WITH_TIMEOUT(r.env.dialogs.shown().size(), 2, 20000);
    QCOMPARE(r.env.dialogs.last(), shown);
}

void TestRegisterOldData::readRunsWhileTheFormGoesOn()
{
    test::LocalRegister r;
    // The limit in seconds for the reader; the same number comes back in the message checked
    // below.
    r.env.programStore.values.insert("OldFileReaderSeconds", 1);
    const QString oldFile = r.env.path("mod.dll");
    QFile file(oldFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("an old file");
    file.close();
    // A reader that keeps busy and notes each start.
    const QString starts = r.env.path("starts");
    const QString reader = r.env.path("slow-reader");
    QFile script(reader);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // Each start appends one line, so the number of lines is the number of starts. exec puts sleep
    // in the shell's own process, so ending that process leaves no sleep behind. Its 30 seconds
    // are far beyond the limit of 1.
    script.write(("#!/bin/sh\necho x >> '" + starts + "'\nexec sleep 30\n").toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The setting is static and not tied to this register. Qt Test runs slots in the order of
    // their declaration, so the damaged files above have met the usual reader by now.
    data::OldDatabase::setReaderProgram(reader);

    frmInd* f = r.open();
    QVERIFY(f);
    QElapsedTimer clock;
    clock.start();
    f->control<QAbstractButton>("told")->click();
    // A click that waited for the reader would take at least the full second of the limit.
    QVERIFY(clock.elapsed() < 500); // the click does not wait for the read
    // Waits until the reader has really started, so that the second click falls within its run.
    QTRY_VERIFY(QFile::exists(starts));
    f->control<QAbstractButton>("told")->click(); // while the read runs: nothing
    f->setText(frmInd::txt1(0), "TYPED MEANWHILE");
    QVERIFY(r.env.dialogs.shown().isEmpty());

    QTRY_COMPARE_WITH_TIMEOUT(r.env.dialogs.shown().size(), 1, 10000);
    QCOMPARE(r.env.dialogs.last(), "The old data could not be transferred: " + oldFile +
                                       " is damaged: reading it did not end within 1 seconds");
    // One line: the second click started no second reader.
    QCOMPARE(contents(starts), QByteArray("x\n"));
    QCOMPARE(f->text(frmInd::txt1(0)), QString("TYPED MEANWHILE"));
    QVERIFY(!f->control("told")->isHidden());
    QVERIFY(QFile::exists(oldFile));

    // Closing the form during a read ends the reader with it.
    f->told_Click();
    // The second line shows that the new reader is up before the form is deleted under it.
    QTRY_COMPARE(contents(starts), QByteArray("x\nx\n"));
    delete f;
    // Longer than the 1 second limit, so a timeout still pending after the deletion would have
    // shown its message by now.
    QTest::qWait(1500);
    QCOMPARE(r.env.dialogs.shown().size(), 1);
}

QTEST_MAIN(TestRegisterOldData)
#include "test_register_old_data.moc"

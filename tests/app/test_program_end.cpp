// How the running program ends: through its own exits only. A message box
// that closes while the register waits in the tray leaves it running; a last
// window that closes with nothing in the tray ends it through the same exit.

#include "app/ProgramEnd.h"
#include "forms/register/frmInd.h"
#include "platform/QtDialogs.h"
#include "support/LocalRegister.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

using namespace stayvex;

namespace {

constexpr int kStillRunning = 7;

// Runs the program's event loop with the step, until something ends it or the
// time has passed; the loop's exit code.
int runEventLoop(const std::function<void()>& step, int milliseconds)
{
    QTimer timeUp;
    timeUp.setSingleShot(true);
    QObject::connect(&timeUp, &QTimer::timeout, [] { QCoreApplication::exit(kStillRunning); });
    timeUp.start(milliseconds);
    QTimer::singleShot(0, step);
    return QApplication::exec();
}

// Accepts the first message box that comes up.
void acceptTheNextBox()
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->accept();
            poll->deleteLater();
        }
    });
    poll->start(20);
}

} // namespace

class TestProgramEnd : public QObject
{
    Q_OBJECT

private slots:
    void endsOnlyByItsExits()
    {
        test::LocalRegister r;
        QVERIFY(r.installed);
        int exits = 0;
        r.nav.setExitHook([&exits] {
            ++exits;
            QCoreApplication::exit(0);
        });
        endProgramOnlyByItsExits(*qApp, r.nav, r.env.tray);
        frmInd* f = r.open();
        QVERIFY(f && f->isVisible());

        // In the tray, no window of ours is shown; a box that closes then
        // (the post-processing's "Image saved as") ends nothing.
        f->control<QAbstractButton>("lvButtons_H5")->click();
        QVERIFY(f->isHidden() && r.env.tray.shown);
        QtDialogs qtDialogs;
        Dialogs& dialogs = qtDialogs;
        bool boxClosed = false;
        const int inTray = runEventLoop(
            [&] {
                acceptTheNextBox();
                dialogs.message("Image saved as '/tmp/Pic/1234.jpg");
                boxClosed = true;
            },
            1000);
        QVERIFY(boxClosed);
        QCOMPARE(inTray, kStillRunning);
        QCOMPARE(exits, 0);
        QVERIFY(!r.nav.programEnded());

        // Back from the tray, the register closed by the desktop is the last
        // window: the program ends through its exit.
        r.env.tray.click();
        QVERIFY(f->isVisible() && !r.env.tray.shown);
        const int closed = runEventLoop([f] { f->close(); }, 3000);
        QCOMPARE(closed, 0);
        QCOMPARE(exits, 1);
        QVERIFY(r.nav.programEnded());
    }
};

QTEST_MAIN(TestProgramEnd)
#include "test_program_end.moc"

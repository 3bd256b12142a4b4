// Opening forms by name and ending the program.

#include "support/TestEnvironment.h"
#include "ui/Navigator.h"

#include <QtTest>

using namespace stayvex;

class TestNavigator : public QObject
{
    Q_OBJECT

private slots:
    void showLoadsOnceAndBringsToFront()
    {
        test::TestEnvironment env;
        Navigator nav(env.services());
        int loads = 0;
        // The loader counts its calls, so the second show("A") must return the kept form without
        // raising the count to 2.
        nav.define("A", [&](Navigator&) -> QWidget* {
            ++loads;
            auto* w = new QWidget;
            w->show();
            return w;
        });
        QWidget* first = nav.show("A");
        QVERIFY(first);
        QCOMPARE(nav.show("A"), first);
        QCOMPARE(loads, 1);
        QCOMPARE(nav.find("A"), first);

        // Closed forms are gone; showing again loads afresh.
        first->close();
        // Deletions that are put off wait for the event loop, which this test does not return to
        // here. Delivering them by hand destroys the closed form now, before find is asked about
        // it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!nav.find("A"));
        QVERIFY(nav.show("A"));
        QCOMPARE(loads, 2);
    }

    void formThatClosesItselfIsNotKept()
    {
        test::TestEnvironment env;
        Navigator nav(env.services());
        // A loader that returns null stands for a form that closed itself while loading: show
        // passes the null on and find has nothing under that name.
        nav.define("B", [](Navigator&) -> QWidget* { return nullptr; });
        QVERIFY(!nav.show("B"));
        QVERIFY(!nav.find("B"));
        QVERIFY(!nav.show("undefined"));
    }

    void endProgramClosesFormsAndRunsHookOnce()
    {
        test::TestEnvironment env;
        Navigator nav(env.services());
        int exits = 0;
        nav.setExitHook([&] { ++exits; });
        nav.define("A", [](Navigator&) -> QWidget* {
            auto* w = new QWidget;
            w->show();
            return w;
        });
        // QPointer turns null when its widget is deleted, so the later check accepts a form that
        // is deleted or only hidden and does not touch a dangling pointer.
        QPointer<QWidget> a = nav.show("A");
        nav.endProgram();
        nav.endProgram();
        QCOMPARE(exits, 1);
        QVERIFY(nav.programEnded());
        QVERIFY(!a || !a->isVisible());
        // Once the program has ended, even a defined name is no longer opened.
        QVERIFY(!nav.show("A"));
    }
};

QTEST_MAIN(TestNavigator)
#include "test_navigator.moc"

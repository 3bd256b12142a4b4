// The portal's edit page in the real browser pane: the record is completed
// through the page's own form, as the operator does after a check-in.

#include "platform/ModulePagePane.h"
#include "support/BrowserTestMain.h"
#include "support/PortalSim.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

using namespace stayvex;

class TestRecordPageBrowser : public QObject
{
    Q_OBJECT

private slots:
    void roomEnteredThroughThePage()
    {
        test::PortalSim portal;
        QVERIFY2(portal.start(), qPrintable(portal.error()));
        // The table is emptied first, and the new row leaves Room_No out, so a room found there
        // later can only have come through the form.
        QVERIFY(portal.execute({"DELETE FROM gdata",
                                "INSERT INTO gdata (id, name, ICard_No, status, hcode, hname) "
                                "VALUES (41, 'RAM KUMAR', '1111 2222', 'IN', 'HS01', 'HOTEL SAGAR')"}));

        ModulePagePane pane(QStringLiteral(BROWSER_MODULE_PATH));
        pane.resize(640, 480);
        pane.show();
        // The spy is set up before navigating so that no load signal is missed.
        QSignalSpy loaded(&pane, &PagePane::loadFinished);
        // The plus sign in editid2 is a URL-encoded space: "1111+2222" names the ICard_No "1111
        // 2222".
        pane.navigate("http://" + portal.host() + "/ruvquelt/gdata_edit.asp?editid1=41&editid2=1111+2222");
        if (!loaded.wait(60000) || !loaded.first().first().toBool())
            QSKIP("The browser engine did not load a page offscreen on this machine.");

        auto* view = qobject_cast<QWebEngineView*>(pane.browserWidget());
        QVERIFY(view);
        QWebEnginePage* page = view->page();
        bool filled = false;
        // The closing "true" becomes the script's result. If the room field or the form were
        // missing, the script would throw first and filled would stay false.
        page->runJavaScript("document.getElementById('room').value = ' 207 ';"
                            "document.getElementById('editform').submit(); true;",
                            [&filled](const QVariant& result) { filled = result.toBool(); });
        // The first load was the edit page, so the second signal belongs to the answer to the
        // submitted form.
        QTRY_VERIFY_WITH_TIMEOUT(loaded.size() >= 2, 30000);
        QVERIFY(filled);
        QVERIFY(loaded.last().first().toBool());
        // The form was given " 207 " with blanks around it; the stored value must have none.
        QCOMPARE(portal.column("Select Room_No From gdata Where id=41"), QStringList{"207"});

        QString text;
        // The text arrives later through the callback, so the test waits for it to be filled.
        page->toPlainText([&text](const QString& t) { text = t; });
        QTRY_VERIFY_WITH_TIMEOUT(!text.isEmpty(), 10000);
        QVERIFY2(text.contains("Record Updated"), qPrintable(text));
    }

    // Without its module a pane tells the operator in place of the page, and
    // the form that holds it works on.
    void missingModuleSaysSo()
    {
        ModulePagePane pane(QStringLiteral("/nonexistent/browserpane.so"));
        QSignalSpy loaded(&pane, &PagePane::loadFinished);
        pane.navigate(QStringLiteral("http://127.0.0.1:9/"));
        // No event loop runs between navigate and this check, so the failure must be signalled
        // before navigate returns.
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(loaded.first().first().toBool(), false);
        QVERIFY(!pane.browserWidget());
        auto* notice = pane.findChild<QLabel*>();
        QVERIFY(notice);
        QVERIFY2(notice->text().contains("browser module could not be loaded"), qPrintable(notice->text()));
        // A second attempt must not stack another notice on the first: the pane still holds one
        // label.
        pane.navigate(QStringLiteral("http://127.0.0.1:9/again"));
        QCOMPARE(pane.findChildren<QLabel*>().size(), 1);
    }
};

// QTEST_MAIN does not prepare the engine before it creates the application, so this macro supplies
// main() instead.
STAYVEX_BROWSER_TEST_MAIN(TestRecordPageBrowser)

#include "test_record_page_browser.moc"

// The caption bar's members without a window: the defaults of a new, a loaded
// and a saved bar, what an assignment takes and clamps, where the buttons go,
// the mouse tracking, and the numbers behind the drawing.

#include "captionbar/face/Background.h"
#include "captionbar/face/CaptionText.h"
#include "captionbar/face/TitelBarFace.h"
#include "forms/register/TitelBar1Settings.h"

#include <QtTest>

using namespace stayvex;
using namespace stayvex::captionbar;

// Lets mouse_data() keep the effects in a test column. The macro has to stand outside any
// namespace and before the first use of the type in a QVariant.
Q_DECLARE_METATYPE(stayvex::captionbar::MouseEffects)

namespace {

// A fixed family and size, so that a font read back can be compared with this one whatever the
// desktop's default font is.
QFont ambientFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8);
    return font;
}

// Loads a face as a form would. The ambient font has to be set first, because it is what a bag
// without a usable "Font" gives; the size has to be set first, because loading ends in a repaint
// that makes the image at that size.
TitelBarFace readFrom(const PropertyBag::Entries& entries, int width = 400, int height = 28)
{
    TitelBarFace face;
    face.setAmbientFont(ambientFont());
    face.setFaceSize(width, height);
    face.UserControl_ReadProperties(PropertyBag(entries));
    return face;
}

// Keeps the bag's own order, on which the comparison in newBarSavedAtOnce() relies.
QStringList keysOf(const PropertyBag& bag)
{
    QStringList keys;
    for (const auto& [key, value] : bag.entries())
        keys << key;
    return keys;
}

} // namespace

class TestCaptionBarModel : public QObject
{
    Q_OBJECT

private slots:
    // Reads two bags: an empty one, which shows the defaults for missing keys, and the register's
    // stored settings.
    void loadedDefaults_data()
    {
        QTest::addColumn<bool>("registerBag");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("expected");
        const auto row = [](bool reg, const char* name, const QVariant& v) {
            QTest::addRow("%s %s", reg ? "register" : "empty", name) << reg << QString(name) << v;
        };
        // 15132390 is 0xE6E6E6, RGB(230, 230, 230).
        row(false, "BackColor", 15132390u); // not the 3-D face colour it is saved against
        row(false, "Style", RightStripesRidge);
        row(false, "BackColorCover", 0.0f); // an assignment would make it 1
        row(false, "BorderNormal", 0);
        row(false, "ShowClose", true);
        row(false, "ShowMinimized", true);
        row(false, "ShowMaximized", false);
        row(false, "ShowMaximizedEnabled", false);
        row(false, "ForeColor", 16777215u); // the repaint sets it to CaptionColor
        row(false, "Caption", QString("TitelBar"));
        row(false, "Font", ambientFont());
        row(false, "CaptionPosY", tbbsMiddle);
        row(false, "PicturePosX", 6);
        row(false, "PicturePosY", 4);
        row(false, "Caption3DWidth", 2);
        row(false, "Caption3DRight", true);
        row(false, "Caption3DBottom", true);
        // 3947580 is 0x3C3C3C, RGB(60, 60, 60).
        row(false, "CaptionShadowColor", 3947580u);
        row(true, "BackColor", 16776960u);
        row(true, "Style", RightStripes);
        // ShowMaximizedEnabled and Caption3DRight read the same here as from the empty bag.
        row(true, "ShowMaximizedEnabled", false);
        row(true, "Caption3DRight", true);
        row(true, "Caption3DLeft", true);
        row(true, "CaptionPosX", tbbsCenter);
        row(true, "CaptionColorBack", 3947580u);
        row(true, "IconStyle", 0);
    }
    void loadedDefaults()
    {
        QFETCH(bool, registerBag);
        QFETCH(QString, property);
        QFETCH(QVariant, expected);
        const TitelBarFace face = readFrom(registerBag ? titelBar1Settings() : PropertyBag::Entries{});
        // The message shows both values as text, because the comparison itself yields no more than
        // true or false.
        QVERIFY2(sameStoredValue(face.value(property), expected),
                 qPrintable(face.value(property).toString() + " != " + expected.toString()));
    }

    void newBarSavedAtOnce()
    {
        TitelBarFace fresh;
        fresh.setAmbientFont(ambientFont()); // not the design font, so the font is stored
        // Gives the values of a bar newly put on a form. They differ from the load defaults: the
        // cover is 3 here and 0 after loading an empty bag, the border 2 against 0.
        fresh.UserControl_InitProperties();
        QCOMPARE(fresh.value("Caption").toString(), QString("TitelBar"));
        PropertyBag bag;
        fresh.UserControl_WriteProperties(bag);
        // A property is written when it differs from the default it is saved against. Caption is
        // "TitelBar", equal to that default, so its key is missing. ForeColor is written even
        // though loading an empty bag ends with the same white.
        QCOMPARE(keysOf(bag), QStringList({"BackColor", "BackColorCover", "ForeColor", "ShowMaximizedEnabled",
                                           "Font", "BorderNormal"}));
        // 5189670 is 0x4F3026, which with red in the lowest byte is RGB(38, 48, 79).
        QCOMPARE(bag.read("BackColor", {}).toInt(), 5189670);
        QCOMPARE(bag.read("ForeColor", {}).toInt(), 16777215);
        QCOMPARE(bag.read("BackColorCover", {}).toFloat(), 3.0f);
        QCOMPARE(bag.read("ShowMaximizedEnabled", {}).toBool(), true);
        QCOMPARE(bag.read("BorderNormal", {}).toInt(), 2);

        TitelBarFace loaded = readFrom(bag.entries());
        // Goes through every property, not just the six stored ones: for those left out, the
        // default of loading has to equal the value that was not saved. A default changed on one
        // side alone shows up here.
        for (const QString& name : TitelBarFace::propertyNames())
            QVERIFY2(sameStoredValue(loaded.value(name), fresh.value(name)), qPrintable(name));
    }

    void bagRoundTrips_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("assigned");
        QTest::addColumn<QVariant>("loaded");
        // 0x8000000F has the top bit set, which marks a system colour, here number 15. It equals
        // the default the colour is saved against, so no key is written, and the load puts in its
        // own default of 230 for each channel.
        QTest::newRow("3-D face colour comes back as RGB(230, 230, 230)")
            << "BackColor" << QVariant(0x8000000Fu) << QVariant(15132390u);
        // An empty caption differs from "TitelBar", so it is stored, and a stored empty text must
        // not be taken for a missing key.
        QTest::newRow("empty caption stays empty") << "Caption" << QVariant(QString()) << QVariant(QString());
        // Assigned as a double and read back as a float; 9.5 is exact in both, so no rounding
        // comes in.
        QTest::newRow("cover 9.5") << "BackColorCover" << QVariant(9.5) << QVariant(9.5f);
        QTest::newRow("style 20") << "Style" << QVariant(20) << QVariant(20);
    }
    void bagRoundTrips()
    {
        QFETCH(QString, property);
        QFETCH(QVariant, assigned);
        QFETCH(QVariant, loaded);
        // One face is assigned to and saved, and a second one loads the bag, so the value cannot
        // survive merely by staying in memory.
        TitelBarFace face = readFrom({});
        QVERIFY(face.assign(property, assigned));
        PropertyBag bag;
        face.UserControl_WriteProperties(bag);
        QVERIFY(sameStoredValue(readFrom(bag.entries()).value(property), loaded));
    }

    void storedValuesAsFound()
    {
        // Keys in any case; a stored IconStyle above 2 is taken as it is.
        const TitelBarFace face = readFrom({{"iconstyle", 5}, {"CAPTIONPOSX", 3}, {"caption", ""}});
        // Loading does not apply the clamp of an assignment, which would have made this 2.
        QCOMPARE(face.value("IconStyle").toInt(), 5);
        QCOMPARE(face.value("CaptionPosX").toInt(), 3);
        QCOMPARE(face.value("Caption").toString(), QString());
        // Pictures are numbered 10 * set + state, with state 2 for an enabled button at rest: 10 *
        // 2 + 2 = 22.
        QCOMPARE(face.buttons().close.picture, 22); // set 2 stands in for 5
    }

    void unconvertibleValuesCountAsMissing()
    {
        // Each entry here either names no property or holds a value its property cannot take: text
        // for a number, -1 for a width, 40000 for a position, a number for a font. None of them
        // may stop the load.
        const TitelBarFace face = readFrom({{"backcolor", "cyan"},
                                            {"style", "abc"},
                                            {"bordernormal", 300},
                                            {"picturepsx", 1},
                                            {"picturepox", 1},
                                            {"picturepostx", 1},
                                            {"picturposx", 1},
                                            {"PicturePosX", 40000},
                                            {"caption3dwidth", -1},
                                            {"font", 12},
                                            {"caption", "Later"},
                                            {"captionshadowcolor", 255}},
                                           300, 28);
        QCOMPARE(face.value("BackColor").toUInt(), 15132390u);
        QCOMPARE(face.value("Style").toInt(), int(RightStripesRidge));
        QCOMPARE(face.value("BorderNormal").toInt(), 0);
        // 40000 does not fit, and the keys that merely resemble this one are passed over, so the
        // default 6 remains.
        QCOMPARE(face.value("PicturePosX").toInt(), 6);
        QCOMPARE(face.value("Caption3DWidth").toInt(), 2);
        QCOMPARE(face.value("Font").value<QFont>(), ambientFont());
        // The keys after them are read and the load ends in its repaint.
        QCOMPARE(face.value("Caption").toString(), QString("Later"));
        QCOMPARE(face.value("CaptionShadowColor").toUInt(), 255u);
        // The image has the 300 passed to readFrom(), so the repaint at the end of the load did
        // take place.
        QCOMPARE(face.image().width(), 300);
    }

    void assignments_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("assigned");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QVariant>("readBack");
        // The fourth argument tells whether assign() accepts the value, the last what the property
        // then reads. A clamped value counts as accepted, a value that does not fit its type is
        // refused and leaves the old one.
        const auto row = [](const char* tag, const char* p, const QVariant& in, bool taken,
                            const QVariant& out) { QTest::newRow(tag) << QString(p) << in << taken << out; };
        // Values of 0 or less become 1 and values above 10 become 10. This is no plain clamp to
        // 1..10: the 0.1 below lies between 0 and 1 and stays as it is.
        row("cover 0 -> 1", "BackColorCover", 0, true, 1.0f);
        row("cover -2 -> 1", "BackColorCover", -2, true, 1.0f);
        row("cover 10", "BackColorCover", 10, true, 10.0f);
        row("cover 25 -> 10", "BackColorCover", 25, true, 10.0f);
        row("cover 9.5", "BackColorCover", 9.5, true, 9.5f);
        row("cover 0.1", "BackColorCover", 0.1, true, 0.1f);
        row("icons 1", "IconStyle", 1, true, 1);
        row("icons 2", "IconStyle", 2, true, 2);
        row("icons 7 -> 2", "IconStyle", 7, true, 2);
        // 255 still fits a byte and is brought down to 2, while 256 in the next row does not fit
        // and is refused before any clamping.
        row("icons 255 -> 2", "IconStyle", 255, true, 2);
        row("icons 256 does not fit", "IconStyle", 256, false, 0);
        row("style 40000 overflows", "Style", 40000, false, int(RightStripesRidge));
        row("style 20 stored", "Style", 20, true, 20);
        row("3-D width 300 does not fit", "Caption3DWidth", 300, false, 2);
        row("picture x 40000 does not fit", "PicturePosX", 40000, false, 6);
        row("caption text", "Caption", "Guests", true, QString("Guests"));
        row("colour as text does not fit", "CaptionColor", "red", false, 16777215u);
        // The assignment is taken and announced, but its repaint copies CaptionColor, white here,
        // back into ForeColor.
        row("fore colour replaced by the caption colour", "ForeColor", 255, true, 16777215u);
        row("tool tip", "ToolTipText", "tip", true, QString("tip"));
    }
    void assignments()
    {
        QFETCH(QString, property);
        QFETCH(QVariant, assigned);
        QFETCH(bool, taken);
        QFETCH(QVariant, readBack);
        TitelBarFace face = readFrom({});
        QStringList told;
        // Attached after the load, so the list holds what the assignment itself announces.
        face.setChangeListener([&](const QString& name) { told << name; });
        QCOMPARE(face.assign(property, assigned), taken);
        QVERIFY2(sameStoredValue(face.value(property), readBack),
                 qPrintable(face.value(property).toString()));
        // One call with the property's own name for a value taken, even when clamped; none for a
        // refused one.
        QCOMPARE(told, taken ? QStringList{property} : QStringList{});
    }

    void captionColourIsTheTextColour()
    {
        TitelBarFace face = readFrom({});
        // The opposite direction of the ForeColor row above: the repaint that follows carries 255
        // over to ForeColor.
        QVERIFY(face.assign("CaptionColor", 255));
        QCOMPARE(face.value("ForeColor").toUInt(), 255u);
    }

    void followUps()
    {
        TitelBarFace face = readFrom({});
        // A QImage gets a new cache key when its pixels are changed, so an equal key later on
        // proves that nothing was painted in between.
        const qint64 painted = face.image().image().cacheKey();
        // Stored only: nothing is drawn again.
        QVERIFY(face.assign("AutoRedraw", true));
        QVERIFY(face.assign("ToolTipText", "tip"));
        // The buttons move, the face is not repainted.
        QCOMPARE(face.buttons().minimise.left, 356);
        QVERIFY(face.assign("ShowClose", false));
        QVERIFY(!face.buttons().close.visible);
        // With close hidden, minimise moves up to the edge and takes its place at 378.
        QCOMPARE(face.buttons().minimise.left, 400 - 16 - 6);
        QCOMPARE(face.image().image().cacheKey(), painted);
        QVERIFY(face.assign("DashBack", true));
        QVERIFY(face.image().image().cacheKey() != painted);
    }

    void buttonPlacements_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("iconStyle");
        QTest::addColumn<int>("passes");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("shown");       // c close, x maximise, n minimise
        QTest::addColumn<QList<int>>("expected"); // close left, close top, maximise left, minimise left
        // Face 400 wide. Other styles: 6 to the edge and between buttons.
        QTest::newRow("style 8, set 0") << 8 << 0 << 1 << 28 << "cxn" << QList<int>{378, 6, 356, 334};
        // These numbers work out with pictures 26 wide and 14 high: 400 - 26 - 9 = 365, then steps
        // of 26 + 6 = 32 to 333 and 301, and a top of (28 - 14) / 2 = 7. Style 14 keeps 9 to the
        // edge.
        QTest::newRow("style 14, set 1") << 14 << 1 << 1 << 28 << "cxn" << QList<int>{365, 7, 333, 301};
        // Style 13 keeps the picture's width plus 3 to the edge. With pictures 20 wide that is 400
        // - 20 - 23 = 357, then steps of 26.
        QTest::newRow("style 13, set 2, second pass")
            << 13 << 2 << 2 << 28 << "cxn" << QList<int>{357, 9, 331, 305};
        // The first pass takes its gap from the 16-wide picture of a new bar.
        QTest::newRow("style 13, set 1, first pass")
            << 13 << 1 << 1 << 28 << "cxn" << QList<int>{355, 7, 323, 291};
        // The second pass knows the real width of 26, so the gap is 29 and close stands at 400 -
        // 26 - 29 = 345. The first pass still used 16 + 3 = 19 and gave 355.
        QTest::newRow("style 13, set 1, second pass")
            << 13 << 1 << 2 << 28 << "cxn" << QList<int>{345, 7, 313, 281};
        // Maximise next to the edge when close is hidden: the close gap is not reset.
        QTest::newRow("style 14, maximise alone")
            << 14 << 0 << 1 << 28 << "x" << QList<int>{246, 6, 375, 225};
        // Close and maximise keep their starting places of 246 and 267, since a hidden button is
        // not moved. Minimise goes to 400 - 16 - 6 = 378.
        QTest::newRow("style 8, only minimise") << 8 << 0 << 1 << 28 << "n" << QList<int>{246, 6, 267, 378};
        // Minimise alone does not take over the wide gap of style 13: 400 - 26 - 6 = 368.
        QTest::newRow("style 13, only minimise") << 13 << 1 << 2 << 28 << "n" << QList<int>{246, 6, 267, 368};
        // Nor does it take the 9 of style 14, as maximise does: 400 - 20 - 6 = 374.
        QTest::newRow("style 14, only minimise") << 14 << 2 << 1 << 28 << "n" << QList<int>{246, 6, 267, 374};
        // A top of 7.5 goes to 8, the even neighbour.
        QTest::newRow("height 31") << 8 << 0 << 1 << 31 << "cxn" << QList<int>{378, 8, 356, 334};
        // The expected numbers are the places a new FaceButtons starts with.
        QTest::newRow("all hidden: nothing moves") << 8 << 0 << 1 << 28 << "" << QList<int>{246, 6, 267, 225};
    }
    void buttonPlacements()
    {
        QFETCH(int, style);
        QFETCH(int, iconStyle);
        QFETCH(int, passes);
        QFETCH(int, height);
        QFETCH(QString, shown);
        QFETCH(QList<int>, expected);
        TitelBarMembers m;
        m.Style = static_cast<qint16>(style);
        m.IconStyle = static_cast<quint8>(iconStyle);
        m.ShowClose = shown.contains('c');
        m.ShowMaximized = shown.contains('x');
        m.ShowMinimized = shown.contains('n');
        // All enabled, so each button gets its normal picture; the disabled ones have a test of
        // their own below.
        m.ShowCloseEnabled = m.ShowMaximizedEnabled = m.ShowMinimizedEnabled = true;
        FaceButtons b;
        // The same FaceButtons goes through every pass, because a pass reads the picture width
        // that the one before it left there.
        for (int i = 0; i < passes; ++i)
            layoutButtons(b, m, 400, static_cast<float>(height));
        QCOMPARE((QList<int>{b.close.left, b.close.top, b.maximise.left, b.minimise.left}), expected);
        // Mirrors the limit in the layout: icon styles above 2 use the pictures of set 2.
        const int set = std::min(iconStyle, 2);
        QCOMPARE(b.close.picture, 10 * set + 2);
        QCOMPARE(b.close.visible, m.ShowClose);
    }

    void disabledButtonsShowTheirDisabledPicture()
    {
        TitelBarMembers m;
        m.ShowClose = m.ShowMinimized = true;
        m.ShowCloseEnabled = false;
        m.ShowMinimizedEnabled = true;
        FaceButtons b;
        layoutButtons(b, m, 400, 28);
        // In set 0, picture 2 is the enabled button at rest and 3 the disabled one.
        // ShowMaximizedEnabled is not set here and is false in new members, so maximise gets 3 as
        // well.
        QCOMPARE(b.close.picture, 3);
        QCOMPARE(b.minimise.picture, 2);
        QCOMPARE(b.maximise.picture, 3); // hidden buttons get their pictures too
    }

    void buttonRectangles()
    {
        FaceButtons b; // close at 246, 6, 16 x 16, hidden buttons count too
        QCOMPARE(buttonAt(b, 250, 10), std::optional(FaceButton::Close));
        // Inside means strictly between the edges: 246 < x < 262 and 6 < y < 22. The three misses
        // here lie on the left, right and bottom edge.
        QCOMPARE(buttonAt(b, 246, 10), std::nullopt); // the edges are outside
        QCOMPARE(buttonAt(b, 262, 10), std::nullopt);
        QCOMPARE(buttonAt(b, 250, 22), std::nullopt);
        // Minimise covers 225 to 241 and maximise 267 to 283 in a bar that has not been laid out.
        QCOMPARE(buttonAt(b, 230, 10), std::optional(FaceButton::Minimise));
        QCOMPARE(buttonAt(b, 270, 10), std::optional(FaceButton::Maximise));
    }

    void mouse_data()
    {
        // The face's tracking: start state, one event, what it asks for, the state after.
        QTest::addColumn<bool>("tracking");
        QTest::addColumn<QString>("event");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("inside");
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<MouseEffects>("effects");
        QTest::addColumn<bool>("trackingAfter");
        const auto fx = [](std::initializer_list<bool MouseEffects::*> on) {
            MouseEffects e;
            for (auto f : on)
                e.*f = true;
            return e;
        };
        using E = MouseEffects;
        QTest::newRow("idle, move inside")
            << false << "move" << 0 << true << false
            << fx({&E::restoreNormalPictures, &E::takeCapture, &E::startTimer, &E::raiseMouseMove}) << true;
        QTest::newRow("idle, move outside") << false << "move" << 0 << false << false
                                            << fx({&E::restoreNormalPictures, &E::raiseMouseMove}) << false;
        QTest::newRow("tracking, move") << true << "move" << 0 << true << false
                                        << fx({&E::restoreNormalPictures, &E::raiseMouseMove}) << true;
        QTest::newRow("idle, left drag")
            << false << "move" << 1 << true << false
            << fx({&E::restoreNormalPictures, &E::takeCapture, &E::startTimer, &E::stopTimer,
                   &E::releaseCapture, &E::drag, &E::raiseMouseMove})
            << false;
        QTest::newRow("tracking, left drag") << true << "move" << 1 << true << false
                                             << fx({&E::restoreNormalPictures, &E::stopTimer,
                                                    &E::releaseCapture, &E::drag, &E::raiseMouseMove})
                                             << false;
        QTest::newRow("left and right: no drag")
            << true << "move" << 3 << true << false << fx({&E::restoreNormalPictures, &E::raiseMouseMove})
            << true;
        QTest::newRow("maximised parent: the tracking ends, no drag")
            << true << "move" << 1 << true << true
            << fx({&E::restoreNormalPictures, &E::stopTimer, &E::releaseCapture, &E::raiseMouseMove})
            << false;
        QTest::newRow("move over a button rectangle")
            << true << "move on button rect" << 1 << true << false << fx({&E::releaseCapture}) << true;
        QTest::newRow("press on the face")
            << true << "press" << 1 << true << false << fx({&E::raiseMouseDown}) << false;
        QTest::newRow("release on the face")
            << true << "release" << 1 << true << false << fx({&E::releaseCapture, &E::raiseMouseUp}) << false;
        QTest::newRow("tick inside") << true << "tick" << 0 << true << false << MouseEffects{} << true;
        QTest::newRow("tick outside")
            << true << "tick" << 0 << false << false << fx({&E::stopTimer, &E::releaseCapture}) << false;
        QTest::newRow("over a button image")
            << true << "over button" << 0 << true << false
            << fx({&E::stopTimer, &E::releaseCapture, &E::showHoverPicture}) << false;
        QTest::newRow("press on a button image")
            << true << "press button" << 2 << true << false
            << fx({&E::stopTimer, &E::releaseCapture, &E::actOnParent}) << false;
        QTest::newRow("hidden") << true << "hide" << 0 << true << false
                                << fx({&E::stopTimer, &E::releaseCapture}) << false;
    }
    void mouse()
    {
        QFETCH(bool, tracking);
        QFETCH(QString, event);
        QFETCH(int, buttons);
        QFETCH(bool, inside);
        QFETCH(bool, maximised);
        QFETCH(MouseEffects, effects);
        QFETCH(bool, trackingAfter);
        FaceMouse mouse;
        if (tracking)
            mouse.moveOnFace(false, 0, true, false);
        QCOMPARE(mouse.state(), tracking ? kHoverTracking : kHoverIdle);
        MouseEffects got;
        if (event == "move")
            got = mouse.moveOnFace(false, buttons, inside, maximised);
        else if (event == "move on button rect")
            got = mouse.moveOnFace(true, buttons, inside, maximised);
        else if (event == "press")
            got = mouse.pressOnFace();
        else if (event == "release")
            got = mouse.releaseOnFace();
        else if (event == "tick")
            got = mouse.tick(inside);
        else if (event == "over button")
            got = mouse.moveOnButton(true);
        else if (event == "press button")
            got = mouse.pressOnButton();
        else
            got = mouse.endTracking();
        QVERIFY(got == effects);
        QCOMPARE(mouse.state(), trackingAfter ? kHoverTracking : kHoverIdle);
        // A press or a release on the face leaves the poll running; its next tick ends it.
        QCOMPARE(mouse.timerRunning(),
                 trackingAfter || (tracking && (event == "press" || event == "release")));
    }

    void hoverPictures()
    {
        TitelBarFace face = readFrom({}); // close and minimise shown and enabled, set 0
        face.moveOnButton(FaceButton::Close);
        // Picture 1 is the hover picture of set 0, one below the normal 2.
        QCOMPARE(face.buttons().close.picture, 1);
        face.moveOnFace(100, 10, 0, true, false); // the bare face gives it back
        QCOMPARE(face.buttons().close.picture, 2);
        // Maximise is not enabled in an empty bag: it keeps its disabled picture.
        face.moveOnButton(FaceButton::Maximise);
        // A disabled button must not look as if it could be pressed, so hovering changes nothing.
        QCOMPARE(face.buttons().maximise.picture, 3);
    }

    void cursorEdges()
    {
        // Both ends count here, unlike in buttonAt(), where the edges lie outside. The cursor is
        // taken to have left from 401 or -1 on.
        QVERIFY(cursorInside(400, 28, 400, 28)); // the right and bottom edge coordinates count
        QVERIFY(cursorInside(0, 0, 400, 28));
        QVERIFY(!cursorInside(401, 10, 400, 28));
        QVERIFY(!cursorInside(-1, 10, 400, 28));
        // The argument is the form's present state and the result the next one: normal 0 goes to
        // maximised 2, and both others go back to 0.
        QCOMPARE(maximisedState(0), 2);
        QCOMPARE(maximisedState(1), 0); // a minimised form goes back to normal
        QCOMPARE(maximisedState(2), 0);
    }

    void backgroundNumbers()
    {
        // Half the height, with ties to the even number: 15.5 gives 16, 14.5 gives 14 and 12.5
        // gives 12.
        QCOMPARE(backgroundRowCount(Vista, 31), qint16(16));
        QCOMPARE(backgroundRowCount(Vista, 29), qint16(14));
        QCOMPARE(backgroundRowCount(Vista, 25), qint16(12));
        QCOMPARE(backgroundRowCount(RightStripes, 0), qint16(25));
        // Three tenths of the width, cut off: 1022 * 0.3 = 306.6 gives 306.
        QCOMPARE(splitColumn(1022, 3), 306);
        // With a border of 2 the three ridge styles lose 3, 9 and 4 of the 28 rows, while
        // RightStripes loses none.
        QCOMPARE(cutRowCount(LeftStripesRidge, 28, 2), qint16(25));
        QCOMPARE(cutRowCount(SweepRidgeBig, 28, 2), qint16(19));
        QCOMPARE(cutRowCount(SweepRidgeSmall, 28, 2), qint16(24));
        QCOMPARE(cutRowCount(RightStripes, 28, 2), qint16(28));
        // The curve's rows with the parameter added up step by step.
        QCOMPARE(curveRowCount(28), 29);
        // The count does not follow the height evenly: 28 gives 29 rows but 24 gives 24. Rounding
        // in the repeated adding decides whether one more row comes in, so the sum must not be
        // replaced by a direct formula.
        QCOMPARE(curveRowCount(24), 24);
        QCOMPARE(curveRowCount(19), 20);
        QCOMPARE(curveRowCount(11), 11);
        // No rows for 0 or less, which guards the curve when the ridges take more than the bar's
        // height.
        QCOMPARE(curveRowCount(0), 0);
        QCOMPARE(curveRowCount(-3), 0);
        // Red 255 to 0 over 6 rows: 212.5 -> 212 and 127.5 -> 128, ties to even.
        const Gradient g = Gradient::between(255, 0, 6);
        QList<int> reds;
        for (int k = 0; k <= 6; ++k)
            reds << splitColour(g.at(k)).red;
        // One row is 255 / 6 = 42.5. Row 5 is 42.5 and goes down to the even 42, while row 3 with
        // 127.5 goes up to 128.
        QCOMPARE(reds, (QList<int>{255, 212, 170, 128, 85, 42, 0}));
        // Rows past the end are held to the channel range.
        QCOMPARE(g.at(-10), joinColour(255, 0, 0));
        // Row 20 would be 255 - 850, well below 0, and is held at 0.
        QCOMPARE(g.at(20), OleColour(0));
    }

    void lowBarWithWideRidges()
    {
        // The cut row count goes below 0: no curve rows, no division by zero,
        // the extrapolated colours held to 0..255.
        for (int style : {SweepRidgeSmall, SweepRidgeBig, Sweep, LeftStripesRidge}) {
            // Getting through the load is the real check, as it paints the face. A border of 40 on
            // a bar 10 high leaves far less than nothing for the rows.
            const TitelBarFace face = readFrom({{"style", style}, {"bordernormal", 40}}, 200, 10);
            QCOMPARE(face.image().width(), 200);
        }
        const TitelBarFace sweep = readFrom({{"style", SweepRidgeBig}, {"bordernormal", 2}}, 200, 9);
        QCOMPARE(sweep.image().height(), 9); // Nc = 9 - 9 = 0
    }

    void captionNumbers()
    {
        const ColourParts back{60, 60, 60};
        const ColourParts red{255, 0, 0};
        // The last two arguments are the number of layers and the layer. The last layer has the
        // plain back colour, and lower numbers come nearer to the caption's colour.
        QCOMPARE(layerColour(back, red, 2, 2), joinColour(60, 60, 60));
        QCOMPARE(layerColour(back, red, 2, 1), joinColour(158, 30, 30)); // 157.5 -> 158
        // A third of the way from 60 to 255 is 60 + 65 = 125, and from 60 to 0 it is 60 - 20 = 40.
        QCOMPARE(layerColour(back, red, 3, 2), joinColour(125, 40, 40));
        QCOMPARE(layerColour(back, red, 3, 1), joinColour(190, 20, 20));
        QCOMPARE(layerColour(back, {255, 255, 255}, 2, 1), joinColour(158, 158, 158));
        QCOMPARE(captionTop(tbsAuto, 31, 18, 2), 6);    // 6.5 -> 6
        QCOMPARE(captionTop(tbbsMiddle, 31, 18, 2), 5); // 5.5 truncated
        // The room left over is 31 - 18 - 2 = 11. The middle takes half of that, 5.5, while the
        // automatic place leaves out the 2 and halves 13.
        QCOMPARE(captionTop(tbbsBottom, 31, 18, 2), 11);
        QCOMPARE(captionLeft(tbbsLeft, 400, 50, 2, 2, 30), 3);
        // (401 - 50) / 2 = 175.5, a tie that goes to the even 176.
        QCOMPARE(captionLeft(tbbsCenter, 401, 50, 2, 2, 30), 176); // 175.5 -> 176
        QCOMPARE(captionLeft(tbbsRight, 400, 50, 2, 2, 30), 345);
        // A position that is none of the named ones falls back to the last argument.
        QCOMPARE(captionLeft(7, 400, 50, 2, 2, 30), 30);
        QFont font;
        font.setPointSizeF(12);
        // One and a half times the point size, with ties to even: 12 gives 18, and 13.5 and 16.5
        // both go to their even neighbour.
        QCOMPARE(captionFontHeight(font), 18);
        font.setPointSizeF(9);
        QCOMPARE(captionFontHeight(font), 14); // 13.5 -> 14
        font.setPointSizeF(11);
        QCOMPARE(captionFontHeight(font), 16); // 16.5 -> 16

        TitelBarMembers m;
        m.Caption3DWidth = 255;
        m.CaptionBorder = true;
        // The border adds one layer, as 2 giving 3 shows below. With 255 that would overflow the
        // byte, so the count stays at 255.
        QCOMPARE(captionLayerCount(m), quint8(255));
        m.Caption3DWidth = 0;
        // Without any 3-D width there are no layers, and the border does not bring one in.
        QCOMPARE(captionLayerCount(m), quint8(0));
        m.Caption3DWidth = 2;
        QCOMPARE(captionLayerCount(m), quint8(3));
        m.Caption3DBottom = m.Caption3DRight = m.Caption3DLeft = true;
        // Layer 2 is drawn once, 2 to the right and 2 down; having Left on as well adds no second
        // place.
        QCOMPARE(layerOffsets(m, 2), (QList<QPoint>{{2, 2}}));
        m.Caption3DTop = true;
        QCOMPARE(layerOffsets(m, 1).size(), 12);
        // Clears the flags set above, so that Left is on by itself: layer 1 then moves one pixel
        // to the left and not up or down.
        m = {};
        m.Caption3DLeft = true;
        QCOMPARE(layerOffsets(m, 1), (QList<QPoint>{{-1, 0}}));
    }

    void realColours()
    {
        SystemColours system;
        // Sets system colour 15, which kSystemFace refers to, to a value that differs from the
        // load default of 230, so a mix-up of the two would show.
        system.set(15, joinColour(240, 240, 240));
        TitelBarFace face;
        face.setSystemColours(system);
        QCOMPARE(face.GetRealColor(kSystemFace), qint32(joinColour(240, 240, 240)));
        QCOMPARE(face.GetRealColor(197121), 197121); // RGB(1, 2, 3)
        // The low part, 0x63, is 99, which names no system colour; the answer is black, not an
        // error.
        QCOMPARE(face.GetRealColor(0x80000063), 0);  // no such system colour
        // Neither a plain colour, as the top byte is not 0, nor a system colour, as the top bit is
        // not set.
        QCOMPARE(face.GetRealColor(0x7F000000), 0);
        // 14124570 is 0xD7861A: red 0x1A = 26, green 0x86 = 134, blue 0xD7 = 215.
        QCOMPARE(splitColour(14124570), (ColourParts{26, 134, 215}));
    }
};

// No window is opened, but fonts and text drawing need the application object that this macro
// creates.
QTEST_MAIN(TestCaptionBarModel)
#include "test_caption_bar_model.moc"

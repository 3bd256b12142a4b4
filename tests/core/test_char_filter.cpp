// The register's common key filter and the boxes' own key rules.

#include "core/CharFilter.h"
#include "core/GuestFields.h"
#include "core/RegisterKeyRules.h"

#include <QtTest>

using namespace stayvex;

// Checks which keys the register's boxes take and how their text is read as a number. The common
// filter is tested on key codes: refusedKeyCode() tells whether a code is refused, and chckchar()
// also sets a refused code to 0. guestFieldKey() and searchBoxKey() return a verdict that is
// tested part by part, such as whether the key is dropped and which message goes with it, while
// findBoxKey() returns an action. The box text passed to these rules is what the box holds before
// the key arrives.
class TestCharFilter : public QObject
{
    Q_OBJECT

private slots:
    void codes_data();
    void codes();
    void charactersWithoutAnsiByteAreRefused();
    void guestFieldKeys_data();
    void guestFieldKeys();
    void searchBoxKeys();
    void findBoxKeys_data();
    void findBoxKeys();
    void numberAtStart_data();
    void numberAtStart();
};

void TestCharFilter::codes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("refused");
    // Every boundary of the refused ranges, and the characters the boxes rely on.
    const QList<QPair<int, bool>> table = {
        {0, false},   {8, false},   {13, false},  {27, false},   {31, false},
        {32, false},  {33, false},  {34, true},   {35, true},    {37, true},
        {38, false},  {39, true},   {40, false},  {41, false},   {42, true},
        {43, false},  {45, false},  {46, false},  {47, true},    {48, false},
        {57, false},  {58, false},  {59, false},  {60, true},    {61, true},
        {64, true},   {65, false},  {90, false},  {91, false},   {92, true},
        {93, false},  {94, true},   {95, false},  {96, true},    {97, false},
        {122, false}, {123, true},  {124, true},  {126, true},   {127, true},
        {128, true},  {159, true},  {160, false}, {161, true},   {200, true},
        {255, true},  {256, false}, {-1, false},  {-200, false}, {kNoWindows1252Code, true},
    };
    // The row is named by its code, so a failure shows the key. Codes outside 0 to 255 are covered
    // too: 256, -1 and -200 pass.
    for (const auto& [code, refused] : table)
        QTest::addRow("%d", code) << code << refused;
}

void TestCharFilter::codes()
{
    QFETCH(int, code);
    QFETCH(bool, refused);
    QCOMPARE(refusedKeyCode(code), refused);
    // chckchar() changes its argument, so it gets a copy and code keeps the value to compare with.
    // A 0 afterwards does not prove a refusal, since code 0 itself passes; the return value tells.
    int key = code;
    QCOMPARE(chckchar(key), refused);
    QCOMPARE(key, refused ? 0 : code);
}

void TestCharFilter::charactersWithoutAnsiByteAreRefused()
{
    // U+0927 would otherwise pass as its low byte 0x27, the single quote.
    QCOMPARE(keyCodeOf(QChar(0x0927)), kNoWindows1252Code);
    int key = keyCodeOf(QChar(0x0927));
    QVERIFY(chckchar(key));
    QCOMPARE(key, 0);
    QCOMPARE(keyCodeOf(QChar(0x20AC)), 128); // the euro sign has a byte, which is refused
    QCOMPARE(keyCodeOf(QChar(0x00A0)), 160); // and the no-break space passes
    QCOMPARE(keyCodeOf(QLatin1Char('A')), 65);
}

void TestCharFilter::guestFieldKeys_data()
{
    // The number of the guest box. The row names show which is which: 0 name, 1 father, 2 address,
    // 5 persons, 6 duration, 7 remarks.
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("idBox");
    QTest::addColumn<bool>("drop");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("empties");

    // Stands for a key handled without a message. QString compares a null string equal to an empty
    // one, so either result matches.
    const QString none;
    const QString notAllowed = kCharacterNotAllowed;
    QTest::newRow("ampersand anywhere") << 3 << int('&') << "98"
                                        << "X1" << true << notAllowed << false;
    // The ampersand brings a message even in the persons box, where a letter is dropped without
    // one, so its rule has to come before the box's own.
    QTest::newRow("ampersand in persons") << 5 << int('&') << ""
                                          << "X1" << true << notAllowed << false;
    QTest::newRow("address begins with -") << 2 << int('-') << ""
                                           << "X1" << true << QString(kInvalidCharacter) << false;
    QTest::newRow("father begins with blank") << 1 << int(' ') << ""
                                              << "X1" << true << QString(kInvalidCharacter) << false;
    QTest::newRow("address after a letter") << 2 << int('-') << "A"
                                            << "X1" << false << none << false;
    QTest::newRow("name may begin with .") << 0 << int('.') << ""
                                           << "X1" << false << none << false;
    QTest::newRow("persons digit") << 5 << int('1') << ""
                                   << "X1" << false << none << false;
    QTest::newRow("persons letter") << 5 << int('a') << "1"
                                    << "X1" << true << none << false;
    QTest::newRow("duration point") << 6 << int('.') << "2"
                                    << "X1" << false << none << false;
    QTest::newRow("duration colon") << 6 << int(':') << "2"
                                    << "X1" << false << none << false;
    QTest::newRow("duration backspace") << 6 << 8 << "2"
                                        << "X1" << false << none << false;
    // Code 13 is dropped here although code 8 passes; in the remarks box below, code 13 passes
    // too.
    QTest::newRow("duration enter") << 6 << 13 << "2"
                                    << "X1" << true << none << false;
    // The box is still empty when the first key arrives, so a missing ID is not reported before
    // the second key.
    QTest::newRow("name first key, no ID") << 0 << int('R') << ""
                                           << "" << false << none << false;
    // The box is emptied but the key is not dropped, so after R and A it would hold just A. An ID
    // box with " X " does not count as filled in, while "X1" does.
    QTest::newRow("name second key, no ID") << 0 << int('A') << "R"
                                            << " X " << false << QString(kSearchByIdFirst) << true;
    QTest::newRow("name with ID") << 0 << int('A') << "R"
                                  << "X1" << false << none << false;
    QTest::newRow("remarks enter") << 7 << 13 << "OK"
                                   << "" << false << none << false;
}

void TestCharFilter::guestFieldKeys()
{
    QFETCH(int, index);
    QFETCH(int, code);
    QFETCH(QString, box);
    QFETCH(QString, idBox);
    const KeyVerdict v = guestFieldKey(index, code, box, idBox);
    QTEST(v.drop, "drop");
    QTEST(v.message, "message");
    QTEST(v.emptyBox, "empties");
}

void TestCharFilter::searchBoxKeys()
{
    const KeyVerdict noMode = searchBoxKey('A', false);
    QVERIFY(!noMode.drop); // the key lands in the emptied box
    QVERIFY(noMode.emptyBox);
    QCOMPARE(noMode.message, QString(kSelectOptionFirst));

    // Both codes pass the common filter, as the table in codes_data() shows, so this refusal is
    // the search box's own rule.
    for (int code : {int('&'), int(':')}) {
        const KeyVerdict v = searchBoxKey(code, true);
        QVERIFY(v.drop);
        QCOMPARE(v.message, QString(kNotAllowed));
    }
    // Code 13 starts the action and is passed on as well. With no option selected it starts
    // nothing.
    const KeyVerdict enter = searchBoxKey(13, true);
    QVERIFY(enter.runAction);
    QVERIFY(!enter.drop);
    QVERIFY(!searchBoxKey(13, false).runAction);
    const KeyVerdict letter = searchBoxKey('A', true);
    QVERIFY(!letter.drop && letter.message.isEmpty() && !letter.runAction);
}

void TestCharFilter::findBoxKeys_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("action");
    const int none = int(FindBoxAction::None);
    // This word is recognised between blanks, but the maintenance code has to equal the box text
    // exactly: one trailing blank is enough to give None.
    QTest::newRow("out in lower case") << 13 << " out " << int(FindBoxAction::ToggleRowSearch);
    QTest::newRow("enter finds") << 13 << "AB12" << int(FindBoxAction::FindInList);
    QTest::newRow("code and 5") << int('5') << "6071" << int(FindBoxAction::MaintenanceReset);
    QTest::newRow("code and esc") << 27 << "6071" << int(FindBoxAction::MaintenanceReset);
    // Code 13 keeps its usual meaning even with the maintenance code in the box; in this table the
    // reset comes with the key 5 or code 27.
    QTest::newRow("code and enter finds") << 13 << "6071" << int(FindBoxAction::FindInList);
    QTest::newRow("code and 4") << int('4') << "6071" << none;
    QTest::newRow("code with a blank") << int('5') << "6071 " << none;
    QTest::newRow("other text and 5") << int('5') << "607" << none;
}

void TestCharFilter::findBoxKeys()
{
    QFETCH(int, code);
    QFETCH(QString, box);
    QTEST(int(findBoxKey(code, box, QStringLiteral("6071"))), "action");
}

void TestCharFilter::numberAtStart_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("empty") << "" << 0.0;
    // Text that does not begin with a number gives 0, so the result alone does not tell it from a
    // real zero.
    QTest::newRow("letters") << "abc" << 0.0;
    // Reading stops at the first character that cannot continue the number: the slash ends it
    // after 1, and no fraction is worked out.
    QTest::newRow("half as a fraction") << "1/2" << 1.0;
    QTest::newRow("decimal") << "2.5" << 2.5;
    QTest::newRow("leading blanks") << "  3 " << 3.0;
    QTest::newRow("three point nought") << "3.0" << 3.0;
    QTest::newRow("negative") << "-2" << -2.0;
    QTest::newRow("leading zero") << "02" << 2.0;
    QTest::newRow("code then text") << " 6071abc" << 6071.0;
    QTest::newRow("point first") << ".5" << 0.5;
}

void TestCharFilter::numberAtStart()
{
    QFETCH(QString, text);
    // The namespace has to be written out, because inside this class the plain name means the test
    // slot.
    QTEST(stayvex::numberAtStart(text), "value");
}

QTEST_APPLESS_MAIN(TestCharFilter)
#include "test_char_filter.moc"

// The amount in words that the bill prints: the words as the bill spells
// them, the blanks that empty parts leave, signs, rounding and the amounts
// beyond the lakhs.

#include "core/AmountInWords.h"

#include <QtTest>

using namespace stayvex;

// Checks the text that InWords() returns for an amount given as text. Qt Test calls words_data()
// first to fill a table of inputs and expected words, then runs words() once for each row. The
// expected words have a point where the result has a blank, and words() turns the points into
// blanks before it compares, so the number of blanks is tested along with the words.
class TestAmountInWords : public QObject
{
    Q_OBJECT

private slots:
    void words_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("words"); // '.' stands for a blank

        // Empty input gives empty words, while "0" further down gives three blanks, so the two
        // results differ.
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("letters") << "abc"
                                 << "Non Numeric text";
        QTest::newRow("two signs") << "-45-"
                                   << "Non Numeric text";
        QTest::newRow("sign after sign") << "+-45"
                                         << "Non Numeric text";
        QTest::newRow("grouping") << "1,000"
                                  << "Non Numeric text";
        QTest::newRow("exponent") << "1e3"
                                  << "Non Numeric text";
        QTest::newRow("a point alone") << "."
                                       << "Non Numeric text";
        // Thousands, hundreds, tens and units are joined by three blanks, which stay when the
        // parts are empty. Zero leaves all four parts empty, so just the blanks remain.
        QTest::newRow("zero") << "0"
                              << "...";
        QTest::newRow("5") << "5"
                           << "...Five";
        QTest::newRow("11") << "11"
                            << "...Elevan";
        QTest::newRow("15") << "15"
                            << "...fifteen";
        QTest::newRow("19") << "19"
                            << "...Ninteen";
        // Twenty, like ten and the teens, stands in the units place after all three blanks. 30
        // stands in the tens place and keeps the blank that follows it.
        QTest::newRow("20") << "20"
                            << "...Twenty";
        QTest::newRow("21") << "21"
                            << "..Twenty.One";
        QTest::newRow("30") << "30"
                            << "..Thirty.";
        QTest::newRow("45") << "45"
                            << "..Forty.Five";
        QTest::newRow("-45") << "-45"
                             << "..Forty.Five";
        QTest::newRow("+45") << "+45"
                             << "..Forty.Five";
        // One sign is accepted before or after the digits and leaves no trace in the words. A
        // second sign, as in "-45-" or "+-45" above, makes the text non-numeric.
        QTest::newRow("45-") << "45-"
                             << "..Forty.Five";
        QTest::newRow("blanks around") << " 45 "
                                       << "..Forty.Five";
        QTest::newRow("100") << "100"
                             << ".One.Hundred..";
        QTest::newRow("110") << "110"
                             << ".One.Hundred..Ten";
        QTest::newRow("590") << "590"
                             << ".Five.Hundred.Ninety.";
        QTest::newRow("1000") << "1000"
                              << "One.Thousand...";
        QTest::newRow("2015") << "2015"
                              << "Two.Thousand...fifteen";
        QTest::newRow("11000 a teen of thousands") << "11000"
                                                   << "Elevan.Thousand...";
        // The thousands have a tens and a units place of their own: Fifty, a blank, no units, then
        // the blank before Thousand, which makes two blanks in a row.
        QTest::newRow("50000") << "50000"
                               << "Fifty..Thousand...";
        QTest::newRow("99999") << "99999"
                               << "Ninety.Nine.Thousand.Nine.Hundred.Ninety.Nine";
        // Lakhs is followed by two blanks, and the empty lower parts add their usual three, which
        // makes five.
        QTest::newRow("100000") << "100000"
                                << "One.Lakhs.....";
        QTest::newRow("150000") << "150000"
                                << "One.Lakhs..Fifty..Thousand...";
        QTest::newRow("1500000 a teen of lakhs") << "1500000"
                                                 << "fifteen.Lakhs.....";
        QTest::newRow("7654389") << "7654389"
                                 << "Seventy.Six.Lakhs..Fifty.Four.Thousand.Three.Hundred.Eighty.Nine";
        QTest::newRow("9999999 the largest with words") << "9999999"
                                                        << "Ninety.Nine.Lakhs..Ninety.Nine.Thousand.Nine."
                                                           "Hundred.Ninety.Nine";
        // No words for crores: the words of the last seven digits would name
        // a wrong amount.
        QTest::newRow("10000000") << "10000000"
                                  << "";
        QTest::newRow("87654389") << "87654389"
                                  << "";
        // The limit applies to the rounded amount: 9999999.5 becomes 10000000, which has no words.
        QTest::newRow("9999999.5 rounds to a crore") << "9999999.5"
                                                     << "";
        QTest::newRow("a huge number") << "123456789012345678901234567890"
                                       << "";
        // Rounding half to even would give Two here. 3.5 gives Four under either rule, so it takes
        // this row and -2.5 to tell the rules apart.
        QTest::newRow("2.5 rounds away from zero") << "2.5"
                                                   << "...Three";
        QTest::newRow("3.5") << "3.5"
                             << "...Four";
        QTest::newRow("2.4") << "2.4"
                             << "...Two";
        QTest::newRow("-2.5") << "-2.5"
                              << "...Three";
        QTest::newRow(".5") << ".5"
                            << "...One";
    }

    void words()
    {
        QFETCH(QString, value);
        QFETCH(QString, words);
        QCOMPARE(InWords(value), QString(words).replace(QLatin1Char('.'), QLatin1Char(' ')));
    }
};

QTEST_APPLESS_MAIN(TestAmountInWords)
#include "test_amount_in_words.moc"

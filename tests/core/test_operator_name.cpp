// The rules that keep the operator's own name from being a role, the hotel or
// a company.

#include "core/OperatorNameRules.h"

#include <QtTest>

using namespace stayvex;

// Checks the refusal rules for an operator's name through operatorNameRefused, and the trimming
// through trimBlanks. QtTest calls rules once per row of rules_data: each row carries a name, the
// hotel's banner and the expected verdict. Names are tried against fixed words and against the
// start of the banner, and the pairs of near misses mark where a rule stops. trimsOnlyBlanks pins
// down which characters count as blanks.
class TestOperatorName : public QObject
{
    Q_OBJECT

private slots:
    void rules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("banner");
        QTest::addColumn<bool>("refused");

        // The banner rows turn on its first five characters: SHREEDHAR starts with SHREE and is
        // refused, SHRE is one short and passes.
        const QString palace = QStringLiteral("SHREE PALACE");
        QTest::newRow("theo in lower case begins with THE") << "theo" << palace << true;
        // THE counts only at the start, so the one inside MATHEW does no harm.
        QTest::newRow("MATHEW") << "MATHEW" << palace << false;
        QTest::newRow("ADMINA") << "ADMINA" << palace << true;
        QTest::newRow("USERNAME") << "USERNAME" << palace << true;
        QTest::newRow("HOTELIER") << "HOTELIER" << palace << true;
        QTest::newRow("VARNEXA") << "VARNEXA" << palace << true;
        QTest::newRow("GREENHOUSE") << "GREENHOUSE" << palace << true;
        QTest::newRow("SHAH LTD") << "SHAH LTD" << palace << true;
        QTest::newRow("SHAH LTD.") << "SHAH LTD." << palace << true;
        // LTD is refused at the end of SHAH LTD but passes in the middle of a word.
        QTest::newRow("LTD inside the name") << "ALTDORF SINGH" << palace << false;

        QTest::newRow("banner: SHREE") << "SHREE" << palace << true;
        QTest::newRow("banner: SHREEDHAR") << "SHREEDHAR" << palace << true;
        QTest::newRow("banner: SHRE has four characters") << "SHRE" << palace << false;
        QTest::newRow("banner in lower case, blanks around") << "shreedhar"
                                                             << "  shree palace " << true;
        QTest::newRow("short banner taken whole") << "ABC"
                                                  << "ABC" << true;
        // A banner under five characters must equal the name's first five: ABCD is not ABC.
        QTest::newRow("short banner, longer name") << "ABCD"
                                                   << "ABC" << false;

        QTest::newRow("blanks around RAM are not part of it") << "  RAM  " << palace << false;
        QTest::newRow("blanks around THE are not part of it") << "  THE ROCK" << palace << true;
        // The tab stays in front, so the name no longer begins with THE.
        QTest::newRow("a tab is not a blank") << "\tTHEO" << palace << false;
        QTest::newRow("blanks only, with a banner") << "   " << palace << false;
        // Both sides are empty after trimming and so count as equal.
        QTest::newRow("blanks only, empty banner") << "   "
                                                   << "" << true;
        QTest::newRow("a name, empty banner") << "RAM"
                                              << "" << false;
        QTest::newRow("a name, blank banner") << "RAM"
                                              << "   " << false;
    }

    void rules()
    {
        QFETCH(QString, name);
        QFETCH(QString, banner);
        QFETCH(bool, refused);
        QCOMPARE(operatorNameRefused(name, banner), refused);
    }

    void trimsOnlyBlanks()
    {
        QCOMPARE(trimBlanks("  RAM  "), QString("RAM"));
        // Trimming stops at the first character that is not a blank, so the tabs shield nothing
        // outside them but stay themselves.
        QCOMPARE(trimBlanks(" \tRAM\t "), QString("\tRAM\t"));
        QCOMPARE(trimBlanks("    "), QString());
    }
};

QTEST_APPLESS_MAIN(TestOperatorName)
#include "test_operator_name.moc"

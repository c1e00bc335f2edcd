#include "base/UxHpCalculator.h"
#include "platform/Number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

TEST(UxHpCalculator, ResultsOfTexts)
{
    struct Case {
        const char* text;
        double result;
    } cases[] = {
        {"2 3 -", -1.0},
        {"2 3 /", 2.0 / 3.0},
        {"2 3 POW", 8.0},
        {"-8 2.5 POW", 64.0},
        {"7 2 MOD", 2.0},
        {"2 7 mod", 1.0},
        {"4 SQRT", 2.0},
        {"-3.5 ABS", 3.5},
        {"-2.5 FLOOR", -3.0},
        {"2.1 CEIL", 3.0},
        {"-3 SQR", 9.0},
        {"pi", std::numbers::pi},
        {"E", 2.71},
        {"5 STO_1 CLEAR RCL_1", 5.0},
        {"CLEAR", 0.0},
        {"abc", 0.0},
        {"  2   3\t4 + ", 5.0}, // the tab belongs to the token "3\t4", read as 3
        {"1 2 SWAP -", 1.0},
        {"0 EXP 1 LN +", 1.0},
        {"100 LOG10", 2.0},
        {"0 COS 0 SIN 0 TAN 0 ARCTAN 1 ARCCOS 0 ARCSIN + + + + +", 1.0},
        {"1 0 /", HUGE_VAL},
        {"9 CLX", 0.0},
    };
    for (const Case& c : cases) {
        UxHpCalculator calc;
        EXPECT_DOUBLE_EQ(calc.calculate(c.text), c.result) << c.text;
    }
}

TEST(UxHpCalculator, StackPersistsAcrossCalls)
{
    UxHpCalculator calc;
    EXPECT_EQ(calc.calculate("3 4 +"), 7.0);
    EXPECT_EQ(calc.stackSize(), 2);
    EXPECT_EQ(calc.stackValue(0), 7.0);
    EXPECT_EQ(calc.stackValue(1), 0.0);
    EXPECT_EQ(calc.calculate("2 *"), 14.0);
    EXPECT_EQ(calc.calculate("CLX CLX"), 0.0);
    EXPECT_EQ(calc.stackSize(), 1);
    EXPECT_EQ(calc.error(), 0);
}

TEST(UxHpCalculator, EmptyStackThrowsAndLeavesTheRest)
{
    UxHpCalculator calc;
    EXPECT_THROW(calc.calculate("+"), UxException::EMPTY_LIST);
    EXPECT_EQ(calc.stackSize(), 0);
    EXPECT_THROW(calc.calculate("STO_0"), UxException::EMPTY_LIST);
    EXPECT_THROW(calc.calculate("SWAP"), UxException::EMPTY_LIST);

    // The commands behind the failing one run at the next calculation.
    EXPECT_THROW(calc.calculate("- 5 6"), UxException::EMPTY_LIST);
    EXPECT_EQ(calc.calculate("+"), 11.0);

    EXPECT_THROW(calc.calculate("CLEAR + 1 2"), UxException::EMPTY_LIST);
    calc.clear();
    EXPECT_EQ(calc.calculate("CLEAR 4"), 4.0);
}

TEST(UxHpCalculator, VariablesAndDecimalCharacter)
{
    UxHpCalculator calc;
    char name[] = "Flaeche";
    double area = 12.5;
    calc.addVariable(name, &area);
    EXPECT_EQ(calc.calculate("FLAECHE 2 *"), 25.0);
    area = 1.0;
    calc.syntaxCheck("flaeche 3 +");
    calc.deleteVariable(name);
    EXPECT_EQ(calc.reCalculate(), 3.0); // a deleted variable reads 0
    EXPECT_EQ(calc.calculate("CLEAR flaeche"), 0.0);

    platform::SetDecimalChar(',');
    UxHpCalculator german;
    EXPECT_EQ(german.calculate("2,5 2 *"), 5.0);
    platform::SetDecimalChar('.');
    EXPECT_EQ(german.calculate("CLEAR 2.5 2 *"), 5.0);
}

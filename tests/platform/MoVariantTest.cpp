#include "platform/MoGeometry.h"
#include "platform/MoVariant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Conversion {
    const char* what;
    CMoVariant value;
    std::optional<bool> asBool;
    std::optional<int> asInt;
    std::optional<double> asDouble;
    const char* asText;
};

TEST(MoVariantConversion, KeepsTheMeaningOfEveryKind)
{
    const Conversion cases[] = {
        {"empty", CMoVariant(), std::nullopt, std::nullopt, std::nullopt, ""},
        // An int stays an int: 2 is not a boolean, and true is 1, not 255 or -1.
        {"int 2", CMoVariant(2), true, 2, 2.0, "2"},
        {"int 0", CMoVariant(0), false, 0, 0.0, "0"},
        {"int -7", CMoVariant(-7), true, -7, -7.0, "-7"},
        {"int 256", CMoVariant(256), true, 256, 256.0, "256"},
        {"true", CMoVariant(true), true, 1, 1.0, "True"},
        {"false", CMoVariant(false), false, 0, 0.0, "False"},
        {"double 2.75", CMoVariant(2.75), true, 2, 2.75, "2.75"},
        {"double -2.75", CMoVariant(-2.75), true, -2, -2.75, "-2.75"},
        {"double 0.1", CMoVariant(0.1), true, 0, 0.1, "0.1"},
        {"double 3e10", CMoVariant(3e10), true, std::nullopt, 3e10, "30000000000"},
        {"long beyond int", CMoVariant(5000000000L), true, std::nullopt, 5e9, "5000000000"},
        {"text number", CMoVariant(" 12.5 "), true, 12, 12.5, " 12.5 "},
        {"text comma", CMoVariant("12,5"), std::nullopt, std::nullopt, std::nullopt, "12,5"},
        {"text Ja", CMoVariant("Ja"), true, std::nullopt, std::nullopt, "Ja"},
        {"text False", CMoVariant("False"), false, std::nullopt, std::nullopt, "False"},
        {"text word", CMoVariant("Mulde"), std::nullopt, std::nullopt, std::nullopt, "Mulde"},
        {"text empty", CMoVariant(""), std::nullopt, std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.value.ToBool(), c.asBool);
        EXPECT_EQ(c.value.ToInt(), c.asInt);
        EXPECT_EQ(c.value.ToDouble(), c.asDouble);
        EXPECT_STREQ(c.value.ToString(), c.asText);
    }
}

TEST(MoVariantConversion, ConstructorsChooseTheKindOfTheArgument)
{
    EXPECT_EQ(CMoVariant(1).GetType(), CMoVariant::Int);
    EXPECT_EQ(CMoVariant(true).GetType(), CMoVariant::Bool);
    EXPECT_EQ(CMoVariant(1L).GetType(), CMoVariant::Int);
    EXPECT_EQ(CMoVariant(1.0).GetType(), CMoVariant::Double);
    EXPECT_EQ(CMoVariant("x").GetType(), CMoVariant::Text);
    EXPECT_EQ(CMoVariant(CString("x")).GetType(), CMoVariant::Text);
    EXPECT_EQ(CMoVariant(std::shared_ptr<CMoShapeData>()).GetType(), CMoVariant::Empty);
    EXPECT_NE(CMoVariant(1), CMoVariant(true));
    EXPECT_EQ(CMoVariant(1), CMoVariant(1));
}

TEST(MoVariantConversion, NumbersThatAreNoIntsGiveNothing)
{
    EXPECT_FALSE(CMoVariant(std::numeric_limits<double>::quiet_NaN()).ToInt());
    EXPECT_FALSE(CMoVariant(std::numeric_limits<double>::quiet_NaN()).ToBool());
    EXPECT_FALSE(CMoVariant(std::numeric_limits<double>::infinity()).ToInt());
    EXPECT_FALSE(CMoVariant(-3e9).ToInt());
    EXPECT_EQ(CMoVariant(2147483647.9).ToInt(), 2147483647);
    EXPECT_FALSE(CMoVariant("0x10").ToDouble());
    EXPECT_FALSE(CMoVariant("inf").ToDouble());
}

TEST(MoVariantConversion, DoublesReadBackFromTheirText)
{
    for (double d : {1.0 / 3.0, 1e-300, -123456.789, 5.0e15 + 1.0}) {
        CMoVariant text(CMoVariant(d).ToString());
        EXPECT_EQ(text.ToDouble(), d);
    }
}

TEST(MoVariantConversion, AShapeIsAnObjectAndNoNumber)
{
    CMoPoint p(3.0, 4.0);
    CMoVariant v = p;
    EXPECT_EQ(v.GetType(), CMoVariant::Object);
    EXPECT_FALSE(v.ToBool());
    EXPECT_FALSE(v.ToInt());
    EXPECT_FALSE(v.ToDouble());
    EXPECT_STREQ(v.ToString(), "");
    // The variant refers to the same point.
    CMoPoint back = CMoPoint::FromVariant(v);
    ASSERT_TRUE(back);
    p.SetX(9.0);
    EXPECT_EQ(back.GetX(), 9.0);
    EXPECT_FALSE(CMoLine::FromVariant(v));
    EXPECT_FALSE(CMoPoint::FromVariant(CMoVariant(1)));
}

} // namespace

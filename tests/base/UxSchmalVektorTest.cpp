#include "base/UxSchmalVektor.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<double> Werte(const UxSchmalVektor<double>& v)
{
    return std::vector<double>(v.begin(), v.end());
}

} // namespace

TEST(UxSchmalVektor, TakesThePlaceOfOnePointerAndActsAsAVector)
{
    static_assert(sizeof(UxSchmalVektor<double>) == sizeof(void*));
    UxSchmalVektor<double> v;
    EXPECT_TRUE(v.empty());
    EXPECT_EQ(v.size(), 0u);
    EXPECT_EQ(v.begin(), v.end());

    v.assign(3, 1.5);
    v[1] = 2.0;
    EXPECT_EQ(Werte(v), (std::vector<double>{1.5, 2.0, 1.5}));
    v.resize(4);
    v.resize(5, 7.0);
    EXPECT_EQ(Werte(v), (std::vector<double>{1.5, 2.0, 1.5, 0.0, 7.0}));
    for (double& x : v)
        x *= 2.0;
    EXPECT_EQ(v.Kopie(), (std::vector<double>{3.0, 4.0, 3.0, 0.0, 14.0}));

    v.assign(0, 0.0);
    EXPECT_TRUE(v.empty());
    v.assign(2, 1.0);
    v.clear();
    EXPECT_TRUE(v.empty());
    EXPECT_EQ(v.data(), nullptr);
    EXPECT_TRUE(v.Kopie().empty());
}

TEST(UxSchmalVektor, ACopyIsItsOwn)
{
    UxSchmalVektor<double> a;
    a.assign(2, 1.0);
    UxSchmalVektor<double> b(a);
    b[0] = 5.0;
    EXPECT_EQ(Werte(a), (std::vector<double>{1.0, 1.0}));
    EXPECT_EQ(Werte(b), (std::vector<double>{5.0, 1.0}));

    UxSchmalVektor<double> leer;
    b = leer;
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(b.data(), nullptr);
    a = a;
    EXPECT_EQ(Werte(a), (std::vector<double>{1.0, 1.0}));

    UxSchmalVektor<double> c(std::move(a));
    EXPECT_EQ(Werte(c), (std::vector<double>{1.0, 1.0}));
}

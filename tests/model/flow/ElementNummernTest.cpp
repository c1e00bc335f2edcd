#include "model/flow/ElementNummern.h"

#include <gtest/gtest.h>

#include <vector>

// The table only compares and hashes addresses; the elements are never touched.
TEST(ElementNummern, NumbersEachElementOnceInOrderAcrossGrowth)
{
    std::vector<long double> platz(20000);
    auto Element = [&](std::size_t i) { return reinterpret_cast<CAbfluss*>(&platz[i]); };
    for (std::size_t erwartet : {std::size_t(0), std::size_t(20000)}) {
        SCOPED_TRACE(erwartet);
        CElementNummern n(erwartet);
        EXPECT_EQ(n.Hinzu(nullptr), -1);
        EXPECT_EQ(n[nullptr], -1);
        EXPECT_EQ(n[Element(0)], -1);
        // Every other element first, then all: the ones numbered keep their numbers.
        for (std::size_t i = 0; i < platz.size(); i += 2)
            ASSERT_EQ(n.Hinzu(Element(i)), static_cast<int>(i / 2));
        for (std::size_t i = 0; i < platz.size(); ++i)
            ASSERT_EQ(n.Hinzu(Element(i)), i % 2 ? static_cast<int>(platz.size() / 2 + i / 2) : static_cast<int>(i / 2));
        ASSERT_EQ(n.Knoten().size(), platz.size());
        for (std::size_t i = 0; i < platz.size(); ++i)
            ASSERT_EQ(n.Knoten()[static_cast<std::size_t>(n[Element(i)])], Element(i));
        long double fremd = 0;
        EXPECT_EQ(n[reinterpret_cast<CAbfluss*>(&fremd)], -1);
    }
}

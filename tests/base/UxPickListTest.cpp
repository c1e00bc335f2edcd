#include "base/UxComplex.h"
#include "base/UxPickList.h"
#include "base/UxRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

namespace {

class Entry : public UxPickListObject {
public:
    explicit Entry(const char* name) : name_(name) {}
    int prepare() override
    {
        ++prepared;
        text = name_;
        return 1;
    }
    int prepared = 0;

private:
    const char* name_;
};

std::vector<std::string> Texts(const char** array)
{
    std::vector<std::string> out;
    for (; array && *array; ++array)
        out.emplace_back(*array);
    return out;
}

} // namespace

TEST(UxPickList, OrderOfInsertAndAppend)
{
    UxPickList list;
    EXPECT_EQ(list.getPickList(), nullptr);
    const char** empty = list.makePickList();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty[0], nullptr);

    Entry a("A"), b("B"), c("C"), d("D");
    EXPECT_EQ(list.append(&a), 1);
    EXPECT_EQ(list.append(&b), 1);
    EXPECT_EQ(list.insert(&c), 1); // before the current element B
    EXPECT_EQ(list.append(&a), 0); // already there
    EXPECT_EQ(a.prepared, 2);
    EXPECT_EQ(list.append(&d), 1); // after C, the current one
    EXPECT_EQ(list.count(), 4);
    EXPECT_EQ(Texts(list.makePickList()), (std::vector<std::string>{"A", "C", "D", "B"}));
    EXPECT_EQ(list.currentIndex(), 3);
    EXPECT_EQ(Texts(list.getPickList()), (std::vector<std::string>{"A", "C", "D", "B"}));

    UxPickList first;
    EXPECT_EQ(first.insert(&a), 1);
    EXPECT_EQ(first.insert(&b), 1);
    EXPECT_EQ(Texts(first.makePickList()), (std::vector<std::string>{"B", "A"}));
}

TEST(UxPickList, RandomNumbersInTheRange)
{
    UxRandom fixed(7u);
    fixed.minimum(5);
    fixed.maximum(5);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(fixed.random(), 5.0);

    UxRandom r(1u);
    double low = 1, high = 0;
    for (int i = 0; i < 200000; ++i) {
        double v = r.random();
        ASSERT_GE(v, 0.0);
        ASSERT_LE(v, 1.0);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_EQ(low, 0.0);  // both ends are reached: 32768 steps
    EXPECT_EQ(high, 1.0);

    UxRandom scaled(10.0);
    scaled.minimum(-10);
    for (int i = 0; i < 1000; ++i) {
        double v = scaled.random();
        ASSERT_GE(v, -10.0);
        ASSERT_LE(v, 10.0);
        // every value is one of the 32768 steps
        double step = (v + 10.0) * 32767.0 / 20.0;
        ASSERT_NEAR(step, std::round(step), 1e-6);
    }
}

TEST(UxPickList, RandomGeneratorIsShared)
{
    UxRandom a(7u);
    UxRandom b(3u);
    b.seed(7);
    std::vector<double> fromB;
    for (int i = 0; i < 5; ++i)
        fromB.push_back(b.random());
    a.seed(7);
    std::vector<double> fromA;
    for (int i = 0; i < 3; ++i)
        fromA.push_back(a.random());
    fromA.push_back(b.random());
    fromA.push_back(a.random());
    EXPECT_EQ(fromA, fromB);
}

TEST(UxPickList, ComplexNumbers)
{
    UxComplex zero, three(3), z(1.5, -2);
    EXPECT_EQ(zero.real(), 0.0);
    EXPECT_EQ(zero.imag(), 0.0);
    EXPECT_EQ(real(three), 3.0);
    EXPECT_EQ(imag(three), 0.0);
    EXPECT_EQ(real(z), 1.5);
    EXPECT_EQ(imag(z), -2.0);
    EXPECT_TRUE(z == UxComplex(1.5, -2));
    EXPECT_TRUE(z != UxComplex(1.5, 2));
    EXPECT_TRUE(three == 3.0);
    EXPECT_FALSE(zero != UxComplex());
}

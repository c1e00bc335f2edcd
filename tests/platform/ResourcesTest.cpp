#include "platform/CString.h"
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Two tables of a made-up library and program, registered once for this test program.
const platform::StringResource kLibStrings[] = {{42001u, "Text der Bibliothek"}, {42002u, "Nur in der Bibliothek"}};
const platform::StringResource kProgStrings[] = {{42001u, "Text des Programms"}};
const unsigned char kPixel[] = {1, 2, 3};
const platform::ImageResource kLibImages[] = {{42100u, "42100_punkt.png", kPixel, sizeof kPixel}};

const bool kRegistered = platform::RegisterResourceTable("testlib", false, kLibStrings, 2, kLibImages, 1) &&
                         platform::RegisterResourceTable("testprog", true, kProgStrings, 1, nullptr, 0);

} // namespace

TEST(Resources, TheProgramComesFirstThenTheLibraries)
{
    ASSERT_TRUE(kRegistered);
    CString s;
    ASSERT_TRUE(s.LoadString(42001));
    EXPECT_EQ(s, "Text des Programms");
    ASSERT_TRUE(s.LoadString(42002));
    EXPECT_EQ(s, "Nur in der Bibliothek");
    EXPECT_FALSE(s.LoadString(42999));
    EXPECT_TRUE(s.IsEmpty());

    auto chain = platform::ResourceChain();
    ASSERT_FALSE(chain.empty());
    EXPECT_EQ(chain.front(), "testprog");
    EXPECT_NE(std::find(chain.begin(), chain.end(), "platform"), chain.end());
}

TEST(Resources, ALookupCanNameOneLibrary)
{
    ASSERT_TRUE(kRegistered);
    EXPECT_STREQ(platform::FindString("testlib", 42001), "Text der Bibliothek");
    EXPECT_EQ(platform::FindString("testlib", 42999), nullptr);
    EXPECT_EQ(platform::FindString("nosuchlib", 42001), nullptr);
    // The platform's own table is compiled in from resources/platform/.
    EXPECT_NE(platform::FindString("platform", 61000), nullptr);
}

TEST(Resources, ImagesByIdThroughTheChain)
{
    ASSERT_TRUE(kRegistered);
    const platform::ImageResource* img = platform::FindImage(42100);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->size, 3u);
    EXPECT_EQ(img->data[2], 3);
    EXPECT_EQ(platform::FindImage("testprog", 42100), nullptr);
    EXPECT_EQ(platform::FindImage(42199), nullptr);
}

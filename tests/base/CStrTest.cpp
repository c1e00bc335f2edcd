#include "base/CStr.h"
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

const std::string kLongFormat = std::string(600, 'f') + "%d";
const platform::StringResource kStrings[] = {
    {47101u, "Wert %d von %s"},
    {47102u, "kurz"},
};
const std::string kLongText(200, 'x');
const platform::StringResource kStrings2[] = {{47103u, kLongText.c_str()}, {47104u, kLongFormat.c_str()}};
const bool kRegistered = platform::RegisterResourceTable("cstrtest", false, kStrings, 2, nullptr, 0) &&
                         platform::RegisterResourceTable("cstrtest2", false, kStrings2, 2, nullptr, 0);

// Answers the two messages that ask for a window's text.
class TextWindow : public CWnd {
public:
    std::string text;
    LRESULT claimed = -1; // what the window says it copied; -1: the truth

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == 0x000E)
            return static_cast<LRESULT>(text.size());
        if (message == 0x000D) {
            auto* buffer = reinterpret_cast<char*>(lParam);
            std::size_t n = std::min<std::size_t>(text.size(), wParam - 1);
            text.copy(buffer, n);
            buffer[n] = 0;
            return claimed >= 0 ? claimed : static_cast<LRESULT>(n);
        }
        return 0;
    }
};

} // namespace

TEST(CStr, CopiesShareUntilOneChanges)
{
    CStr a("abc");
    CStr b(a);
    CStr c;
    c = b;
    EXPECT_EQ(a.c_str(), b.c_str());
    EXPECT_EQ(a.c_str(), c.c_str());

    b += 'd';
    EXPECT_NE(a.c_str(), b.c_str());
    EXPECT_EQ(a, "abc");
    EXPECT_EQ(c, "abc");
    EXPECT_EQ(b, "abcd");

    // Every other change copies too.
    struct Change {
        const char* name;
        void (*apply)(CStr&);
        const char* result;
    } changes[] = {
        {"Prepend", [](CStr& s) { s.Prepend("x"); }, "xabc"},
        {"Truncate", [](CStr& s) { s.Truncate(1); }, "a"},
        {"RemoveFirst", [](CStr& s) { s.RemoveFirst(1); }, "bc"},
        {"RemoveLast", [](CStr& s) { s.RemoveLast(2); }, "a"},
        {"Remove", [](CStr& s) { s.Remove(1, 1); }, "ac"},
        {"Empty", [](CStr& s) { s.Empty(); }, ""},
        {"AppendInt", [](CStr& s) { s.AppendInt(-12); }, "abc-12"},
        {"assign", [](CStr& s) { s = "zz"; }, "zz"},
        {"Reserve", [](CStr& s) { s.Reserve(2); }, "abc"},
    };
    for (const Change& change : changes) {
        CStr copy(a);
        change.apply(copy);
        EXPECT_EQ(copy, change.result) << change.name;
        EXPECT_EQ(a, "abc") << change.name;
        if (!copy.IsEmpty()) {
            EXPECT_NE(copy.c_str(), a.c_str()) << change.name;
        }
    }
}

TEST(CStr, EmptyValuesShareOneBufferAndKeepNothing)
{
    CStr a, b;
    b = "";
    CStr c("x");
    c = "";
    EXPECT_EQ(a.c_str(), b.c_str());
    EXPECT_EQ(a.c_str(), c.c_str());
    EXPECT_EQ(a.GetCapacity(), 0);
    c.Release();
    EXPECT_STREQ(c.c_str(), "");

    // Empty keeps an unshared buffer; a shared one gets a new buffer of the same capacity.
    CStr d("hello world");
    const char* buffer = d.c_str();
    d.Empty();
    EXPECT_EQ(d.c_str(), buffer);
    EXPECT_TRUE(d.IsEmpty());
    d = "again";
    EXPECT_EQ(d.c_str(), buffer);
    CStr e(d);
    e.Empty();
    EXPECT_NE(e.c_str(), buffer);
    EXPECT_EQ(e.GetCapacity(), d.GetCapacity());
    EXPECT_EQ(d, "again");
}

TEST(CStr, CapacitiesAreOneBelowAMultipleOfFour)
{
    for (int n : {0, 1, 3, 4, 5, 8, 100, 317, 318, 319, 320, 65530}) {
        CStr s(n);
        EXPECT_EQ(s.GetCapacity(), n | 3) << n;
        EXPECT_EQ((s.GetCapacity() + 1) % 4, 0);
    }
    CStr t("abcdef", 2);
    EXPECT_EQ(t.GetCapacity(), 7);
    CStr u("ab", 10);
    EXPECT_EQ(u.GetCapacity(), 11);
    u.FreeExtra(9);
    EXPECT_EQ(u.GetCapacity(), 11);
    u.FreeExtra(0);
    EXPECT_EQ(u.GetCapacity(), 3);
    EXPECT_EQ(u, "ab");
}

TEST(CStr, FreedBlocksAreReusedAndLargeOnesGoToTheHeap)
{
    CStr::ClearPool();
    EXPECT_EQ(CStr::FreeBlocks(), 0);
    const char* buffer;
    {
        CStr s(std::string(20, 'a').c_str());
        buffer = s.c_str();
    }
    EXPECT_EQ(CStr::FreeBlocks(), 2); // header and buffer
    CStr again(std::string(21, 'b').c_str()); // the same block size
    EXPECT_EQ(again.c_str(), buffer);
    EXPECT_EQ(CStr::FreeBlocks(), 0);

    {
        CStr large(std::string(400, 'c').c_str());
        EXPECT_EQ(large.GetLength(), 400);
    }
    EXPECT_EQ(CStr::FreeBlocks(), 1); // the header only
    CStr::ClearPool();
    EXPECT_EQ(CStr::FreeBlocks(), 0);
}

TEST(CStr, LongTextsUpToTheLimit)
{
    std::string text(CStr::MaxLength - 1, 'q');
    CStr s(text.c_str());
    s += 'r';
    EXPECT_EQ(s.GetLength(), CStr::MaxLength);
    EXPECT_EQ(s.Last(), 'r');
    EXPECT_EQ(std::string(s.c_str()), text + 'r');
    CStr copy(s);
    copy.RemoveFirst(CStr::MaxLength - 2);
    EXPECT_EQ(copy, "qr");
    EXPECT_EQ(s.GetLength(), CStr::MaxLength);

    EXPECT_DEATH(s += 'x', "CStr fatal 5");
    EXPECT_DEATH(CStr(std::string(CStr::MaxLength + 1, 'a').c_str()), "CStr fatal 5");
    EXPECT_DEATH(s.Reserve(CStr::MaxLength + 1), "CStr fatal 5");
    EXPECT_DEATH(s + "x", "CStr fatal 5");
}

TEST(CStr, AppendingToItself)
{
    CStr s("abcdef");
    s += s.c_str();
    EXPECT_EQ(s, "abcdefabcdef");
    s += s;
    EXPECT_EQ(s, "abcdefabcdefabcdefabcdef");
    s.Append(s.c_str(), 3, 2);
    EXPECT_EQ(s.GetLength(), 26);
    EXPECT_EQ(s.Right(2), "de");
    CStr t("xyz");
    t = t.c_str() + 1;
    EXPECT_EQ(t, "yz");
    t.Prepend(t.c_str());
    EXPECT_EQ(t, "yzyz");
}

TEST(CStr, AppendingAndCutting)
{
    CStr s;
    s += "ab";
    s += 'c';
    s.Append("0123456789", 7, 10); // only as far as the text goes
    s.Append("01", 5, 1);
    s.AppendInt(-42);
    s.AppendDouble(2.0 / 3.0, 3);
    EXPECT_EQ(s, "abc789-420.667");
    CStr d;
    d.AppendDouble(2.5, 0);
    d.AppendDouble(1.0, 60); // 48 decimals at most
    EXPECT_EQ(d.GetLength(), 1 + 2 + 48);
    EXPECT_EQ(d.Left(4), "21.0");
    s.Prepend(">");
    EXPECT_EQ(s, ">abc789-420.667");

    CStr out("old");
    s.Mid(1, 3, out);
    EXPECT_EQ(out, "abc");
    s.Mid(13, 99, out);
    EXPECT_EQ(out, "67");
    s.Mid(15, 1, out);
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_EQ(s.Left(4), ">abc");
    EXPECT_EQ(s.Left(99), s);
    EXPECT_EQ(s.Right(3), "667");

    // The right part of a count not below the length shares the value.
    CStr four("abcd");
    EXPECT_EQ(four.Right(10).c_str(), four.c_str());
    EXPECT_EQ(four.Right(4).c_str(), four.c_str());

    CStr cut("abcdef");
    cut.Remove(1, 2);
    EXPECT_EQ(cut, "adef");
    cut.Remove(2, 100);
    EXPECT_EQ(cut, "ad");
    cut.RemoveLast(5);
    EXPECT_TRUE(cut.IsEmpty());
    CStr cut2("abcdef");
    cut2.RemoveFirst(6);
    EXPECT_TRUE(cut2.IsEmpty());
    CStr cut3("abcdef");
    cut3.Truncate(2);
    EXPECT_EQ(cut3, "ab");
    cut3.Truncate(5);
    EXPECT_EQ(cut3, "ab");

    EXPECT_EQ(CStr("ab") + CStr("cd"), "abcd");
    EXPECT_EQ((CStr("ab") + "cd").GetCapacity(), 7);
}

TEST(CStr, SearchingAndComparing)
{
    CStr s("a,b,c");
    EXPECT_EQ(s.Find(','), 1);
    EXPECT_EQ(s.Find(',', 2), 3);
    EXPECT_EQ(s.Find('x'), -1);
    EXPECT_EQ(CStr().Find('x', 0), -1);
    EXPECT_EQ(s.ReverseFind(',', 4), 3);
    EXPECT_EQ(s.ReverseFind(',', 3), 1);
    EXPECT_EQ(s.ReverseFind('a', 0), -1);
    EXPECT_DEATH(s.Find(',', 5), "CStr fatal 2");
    EXPECT_DEATH(s.ReverseFind(',', 5), "CStr fatal 2");
    EXPECT_DEATH(CStr().Last(), "CStr fatal 2");

    EXPECT_EQ(CStr("abc").Compare("abd"), -1);
    EXPECT_EQ(CStr("abc").Compare("abc"), 0);
    EXPECT_EQ(CStr("abc").Compare("ab"), 1);
    EXPECT_EQ(CStr("\xE4").Compare("z"), 1); // bytes compare unsigned
    EXPECT_EQ(CStr("ABC").CompareNoCase("abc"), 0);
    EXPECT_EQ(CStr("ABC").CompareNoCase("abd"), -1);
    EXPECT_TRUE(CStr("ab") == CStr("ab"));
    EXPECT_FALSE(CStr("ab") == CStr("abc"));
    EXPECT_FALSE(CStr("ab") == "a");
}

TEST(CStr, Formatting)
{
    CStr ab("ab");
    CStr s("previous");
    s.Format("%5.2f|%!|%%", 3.14159, ab);
    EXPECT_EQ(s, " 3.14|ab|%");

    CStr t;
    t.Format("%.2s", "abcdef");
    EXPECT_EQ(t, "ab");
    t.Format("%.9s|%-4s|%.0s", "abc", "de", "f");
    EXPECT_EQ(t, "abc|de|"); // width is not applied to texts
    t.Format("%.*s", 3, "abcdef");
    EXPECT_EQ(t, "abc");
    t.Format("%5d|%-3d|%03x|%X|%c|%o|%u", 42, 7, 10, 255, 'A', 8, -1);
    EXPECT_EQ(t, "   42|7  |00a|FF|A|10|4294967295");
    t.Format("%ld %lf %*d", 5, 0.5, 4, 3); // length modifiers and '*' take the arguments given
    EXPECT_EQ(t, "5 0.500000    3");
    t.Format("%e|%g|%G", 12345.678, 0.0001, 1e20);
    EXPECT_EQ(t, "1.234568e+04|0.0001|1E+20");
    t.Format("%lld", static_cast<long long>(1) << 40);
    EXPECT_EQ(t, "1099511627776");
    t.Format("100%q%", 1);
    EXPECT_EQ(t, "100q");
    t.Format("%d and %s"); // missing arguments give nothing
    EXPECT_EQ(t, "0 and ");
    t.Format("%s", static_cast<const char*>(nullptr));
    EXPECT_EQ(t, "");
    t.Format("a%-5");
    EXPECT_EQ(t, "a");
    int x = 0;
    t.Format("%p", static_cast<const void*>(&x));
    EXPECT_FALSE(t.IsEmpty());
    t.Format("%!%!", CString("no CStr"), t);
    EXPECT_TRUE(t.IsEmpty());

    EXPECT_DEATH(t.Format("%n", 1), "CStr fatal 3");
    EXPECT_DEATH(t.Format("%S", "x"), "CStr fatal 4");
    EXPECT_DEATH(t.Format("%70000d", 1), "CStr fatal 5");
}

TEST(CStr, StringTableAndWindowText)
{
    ASSERT_TRUE(kRegistered);
    CStr s;
    s.FormatId(47101u, 3, "zehn");
    EXPECT_EQ(s, "Wert 3 von zehn");
    s = "unchanged";
    s.FormatId(47199u, 3);
    EXPECT_EQ(s, "unchanged");
    s.FormatId(47104u, 5); // the format is cut at 511 characters
    EXPECT_EQ(s.GetLength(), 511);

    EXPECT_EQ(s.LoadString(47102u), 1);
    EXPECT_EQ(s, "kurz");
    EXPECT_EQ(s.LoadString(47103u), 1);
    EXPECT_EQ(s, kLongText.c_str());
    EXPECT_EQ(s.LoadString(47199u), 0);
    EXPECT_TRUE(s.IsEmpty());

    TextWindow window;
    window.text = "Fenstertext";
    s.GetWindowText(window.GetSafeHwnd());
    EXPECT_EQ(s, "Fenstertext");
    window.claimed = 1000; // claims more than it copied
    s.GetWindowText(window.GetSafeHwnd());
    EXPECT_EQ(s, "Fenstertext");
    window.text.clear();
    s.GetWindowText(window.GetSafeHwnd());
    EXPECT_TRUE(s.IsEmpty());
    s.GetWindowText(nullptr);
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CStr, ValuesSharedBetweenThreads)
{
    CStr shared("shared between threads");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&shared, t] {
            for (int i = 0; i < 2000; ++i) {
                CStr copy(shared);
                CStr other(copy);
                other.AppendInt(t);
                if (other.GetLength() != shared.GetLength() + 1)
                    std::abort();
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(shared, "shared between threads");
    CStr copy(shared);
    copy += '!';
    EXPECT_EQ(shared, "shared between threads");
}

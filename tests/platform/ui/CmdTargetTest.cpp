// Command maps whose entries overlap: a derived class's entries answer before its base's, for
// single ids and ranges alike, and the rest of an overlapped range still answers.
#include "platform/ui/CmdTarget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Basis : public CCmdTarget {
public:
    Basis()
    {
        OnCommand(105, [this] { log.push_back("basis 105"); });
        OnCommandRange(200, 209, [this](UINT id) { log.push_back("basis " + std::to_string(id)); });
        OnUpdateCommand(105, [](CCmdUI* ui) { ui->Enable(false); });
    }
    std::vector<std::string> log;
};

class Abgeleitet : public Basis {
public:
    Abgeleitet()
    {
        OnCommandRange(101, 110, [this](UINT id) { log.push_back("abgeleitet " + std::to_string(id)); });
        OnCommand(203, [this] { log.push_back("abgeleitet 203"); });
        OnUpdateCommandRange(101, 110, [](CCmdUI* ui) { ui->Enable(true); });
    }
};

} // namespace

TEST(CmdTarget, TheDerivedEntriesAnswerFirstAndOverlappedRangesStayWhole)
{
    Abgeleitet ziel;
    struct Fall {
        UINT id;
        bool beantwortet;
        const char* wer;
    };
    const Fall faelle[] = {
        {101, true, "abgeleitet 101"}, {105, true, "abgeleitet 105"}, {106, true, "abgeleitet 106"},
        {110, true, "abgeleitet 110"}, {111, false, nullptr},         {200, true, "basis 200"},
        {203, true, "abgeleitet 203"}, {204, true, "basis 204"},      {209, true, "basis 209"},
        {100, false, nullptr},
    };
    for (const Fall& f : faelle) {
        ziel.log.clear();
        EXPECT_EQ(ziel.OnCmdMsg(f.id, nullptr), f.beantwortet) << f.id;
        EXPECT_EQ(ziel.HasCommandHandler(f.id), f.beantwortet) << f.id;
        if (f.wer) EXPECT_EQ(ziel.log, std::vector<std::string>{f.wer}) << f.id;
        else EXPECT_TRUE(ziel.log.empty()) << f.id;
    }
    CCmdUI ui(105);
    EXPECT_TRUE(ziel.OnCmdMsg(105, &ui));
    EXPECT_EQ(ui.Enabled(), std::optional<bool>(true));
}

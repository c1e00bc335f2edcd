// The guide base of the design programs: the order of its steps, the marks and the check
// boxes that only show them.
#include "designdialogs/MainFramePelvarBasis.h"
#include "designdialogs/PelvarDocBasis.h"

#include "platform/FakeUiServices.h"

#include <QCheckBox>
#include <QWidget>
#include <QDialog>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Stands in for a real guide by overriding its hooks: each one only records the code or counts the
// call. No editor or report opens, and the tests read afterwards which steps got through and in
// what order.
class Guide : public CStepByStepDialogBasis {
public:
    using CStepByStepDialogBasis::CStepByStepDialogBasis;
    std::vector<int> bearbeitet;
    std::vector<UINT> eingefuegt;
    int berichte = 0;

protected:
    void Bearbeite(int code) override { bearbeitet.push_back(code); }
    CObjekt* Einfuegen(UINT code) override
    {
        // Only the code is kept and null is returned. The guide must go on with a null object, as
        // the test with three areas relies on.
        eingefuegt.push_back(code);
        return nullptr;
    }
    void Speichern() override {}
    void Bericht_() override { ++berichte; }
};

class GuideBasis : public ::testing::Test {
protected:
    // Needs a created guide and the id of a check box, because the result of the cast is used
    // directly.
    bool Box(int id) { return qobject_cast<QCheckBox*>(guide.GetDlgItem(id))->isChecked(); }
    void Foto(const char* name)
    {
        const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
        QDir().mkpath(dir);
        EXPECT_TRUE(guide.Grab().save(dir + QStringLiteral("/") + QString::fromLatin1(name) + QStringLiteral(".png")));
    }

    // Members are built in this order and destroyed in reverse. The guide takes the addresses of
    // frame and doc, so both stand above it and outlive it.
    ScopedFakeUi ui;
    CFakeWnd frame;
    CPelvarDocBasis doc;
    Guide guide{&frame, &doc};
};

} // namespace

TEST_F(GuideBasis, StepsRefuseToRunBeforeTheStepTheyNeed)
{
    guide.Create(&frame);
    // The answer is queued before the call that raises the message, together with the text
    // expected there.
    ui.QueueMessageBoxAnswer(IDOK, "Sie sollten zuerst die Projektdaten eingeben (Arbeitsschritt 2).");
    guide.OnButtonRegenspende();
    ui.QueueMessageBoxAnswer(IDOK, "Sie sollten zuerst die Regenspende definieren (Arbeitsschritt 3).");
    guide.OnButtonFlaeche();
    ui.QueueMessageBoxAnswer(IDOK, "Sie sollten mindestens ein Element eingegeben haben (Arbeitsschritt 5).");
    guide.OnButtonLv();
    ui.QueueMessageBoxAnswer(IDOK, "Sie sollten mindestens ein Element eingegeben haben (Arbeitsschritt 5).");
    guide.OnButtonBericht();
    EXPECT_TRUE(guide.bearbeitet.empty());
    EXPECT_TRUE(guide.eingefuegt.empty());
    EXPECT_EQ(guide.berichte, 0);
    // An empty initialiser makes seven zeros, so this proves that no refused step has set a mark.
    EXPECT_EQ(doc.m_iMarken, (std::array<int, 7>{}));
    // Nothing left over means that all four refusals were really shown.
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(GuideBasis, EachStepOpensItsEditorAndSetsItsMark)
{
    guide.Create(&frame);
    Foto("pagrena_guide_0");
    guide.OnButtonFirma();
    guide.OnButtonProjekt();
    guide.OnButtonRegenspende();
    // Comparing whole vectors checks the order of the calls as well as the three codes.
    EXPECT_EQ(guide.bearbeitet, (std::vector<int>{93, 94, 98}));
    EXPECT_TRUE(Box(24018));
    EXPECT_TRUE(Box(24024));
    EXPECT_TRUE(Box(24025));

    // Yes twice, then No: three new areas.
    ui.QueueMessageBoxAnswer(IDYES, "weitere Fläche");
    ui.QueueMessageBoxAnswer(IDYES);
    ui.QueueMessageBoxAnswer(IDNO);
    guide.OnButtonFlaeche();
    // The question comes after an insertion: the first area needs no answer, each Yes adds one
    // more, and the No ends the loop, giving 1 + 2 = 3.
    EXPECT_EQ(guide.eingefuegt, (std::vector<UINT>{122, 122, 122}));
    EXPECT_EQ(doc.m_iMarken[CPelvarDocBasis::Flaechen], 1);

    // The bill step answered No at once still counts as done.
    doc.m_iMarken[CPelvarDocBasis::Massnahmen] = 1;
    ui.QueueMessageBoxAnswer(IDNO, "LV-Positionen");
    // With the area and measure marks set, the refusal seen in the test above no longer appears,
    // only the question about the positions. The No inserts nothing, so the count stays at 3.
    guide.OnButtonLv();
    EXPECT_EQ(guide.eingefuegt.size(), 3u);
    EXPECT_EQ(doc.m_iMarken[CPelvarDocBasis::LV], 1);
    EXPECT_EQ(doc.m_iMarken[CPelvarDocBasis::Flaechen], 1);

    guide.OnButtonBericht();
    EXPECT_EQ(guide.berichte, 1);
    EXPECT_TRUE(Box(24017));
    Foto("pagrena_guide_6");

    // A click on a box does not change the mark.
    auto* box = qobject_cast<QCheckBox*>(guide.GetDlgItem(24019));
    // An ordinary check box would toggle here. Both directions are tried: a set box stays set, and
    // further down a cleared one stays clear.
    box->click();
    EXPECT_TRUE(box->isChecked());
    auto* firma = qobject_cast<QCheckBox*>(guide.GetDlgItem(24018));
    doc.m_iMarken[CPelvarDocBasis::Firma] = 0;
    // The mark was changed in the document directly; OnCheck brings the boxes into line with it.
    guide.OnCheck();
    EXPECT_FALSE(firma->isChecked());
    firma->click();
    EXPECT_FALSE(firma->isChecked());
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(GuideBasis, TheDoNotShowBoxIsTheInverseOfTheStartSetting)
{
    guide.Create(&frame);
    doc.m_bStepByStepAuto = 1;
    guide.UpdateData(false);
    auto* box = qobject_cast<QCheckBox*>(guide.GetDlgItem(24016));
    EXPECT_FALSE(box->isChecked());
    box->setChecked(true);
    // UpdateData(false) showed the setting 1 as an empty box; OnOK takes the opposite way and
    // stores the ticked box as 0.
    guide.OnOK();
    EXPECT_EQ(doc.m_bStepByStepAuto, 0);
    // The menu command switches it on again.
    doc.OnShowStepbystep();
    EXPECT_EQ(doc.m_bStepByStepAuto, 1);
}

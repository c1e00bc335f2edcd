#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class Seite : public CPropertyPage {
public:
    explicit Seite(const char* titel, bool haelt = true) : haelt_(haelt)
    {
        auto* layout = new QVBoxLayout(GetWidget());
        auto* text = new QPlainTextEdit(GetWidget());
        text->setObjectName(DlgItemName(10));
        layout->addWidget(text);
        SetWindowText(titel);
    }
    bool OnKillActive() override { return haelt_ && CPropertyPage::OnKillActive(); }
    bool OnSetActive() override
    {
        ++aktiviert;
        return CPropertyPage::OnSetActive();
    }
    int aktiviert = 0;

private:
    bool haelt_;
};

} // namespace

TEST(Dialog, ControlsAreFoundByIdAndMultiLineTextsKeepCrLf)
{
    Seite seite("Seite");
    EXPECT_EQ(DlgItemId(seite.GetDlgItem(10)), 10);
    EXPECT_EQ(seite.GetDlgItem(11), nullptr);
    seite.SetDlgItemText(10, "Zeile 1\r\nZeile 2");
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(seite.GetDlgItem(10))->toPlainText(), u"Zeile 1\nZeile 2"_s);
    EXPECT_EQ(seite.GetDlgItemText(10), CString("Zeile 1\r\nZeile 2"));
    EXPECT_EQ(DlgItemId(nullptr), -1);
}

TEST(Dialog, APageThatRefusesToBeLeftStaysActive)
{
    CPropertySheet sheet("Blatt");
    Seite erste("Erste", false);
    Seite zweite("Zweite");
    sheet.AddPage(&erste);
    sheet.AddPage(&zweite);
    ASSERT_TRUE(sheet.SetActivePage(0));
    EXPECT_FALSE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(zweite.aktiviert, 0);
    sheet.RemovePage(&erste);
    EXPECT_EQ(sheet.GetPageCount(), 1);
    EXPECT_EQ(erste.GetSheet(), nullptr);
    ASSERT_TRUE(sheet.SetActivePage(0));
    EXPECT_EQ(zweite.aktiviert, 1);
    // The wizard buttons come by message too.
    sheet.SendMessage(PSM_SETWIZBUTTONS, 0, PSWIZB_BACK | PSWIZB_FINISH);
    EXPECT_EQ(sheet.GetWizardButtons(), PSWIZB_BACK | PSWIZB_FINISH);
}

TEST(Dialog, SpinArrowsStepTheirBuddy)
{
    QScrollBar bar(Qt::Vertical);
    CSpinButtonCtrl spin;
    std::vector<int> codes;
    spin.SetBuddy([&](int code) { codes.push_back(code); });
    spin.Attach(&bar);
    bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(codes, (std::vector<int>{SB_LINEUP, SB_LINEDOWN, SB_LINEUP}));
    EXPECT_EQ(bar.value(), 0);
}

TEST(Dialog, ComboBoxListsAndFindsEntries)
{
    QComboBox widget;
    widget.setEditable(true);
    CComboBox combo;
    combo.Attach(&widget, 5);
    combo.SetSorted(true);
    for (const char* t : {"Mulde", "Becken", "Rigole"}) combo.AddString(t);
    EXPECT_EQ(combo.GetLBText(0), CString("Becken"));
    EXPECT_EQ(combo.GetLBText(2), CString("Rigole"));
    EXPECT_EQ(combo.FindString(-1, "mu"), 1);
    EXPECT_EQ(combo.SelectString(-1, "R"), 2);
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(combo.FindString(-1, "X"), -1);
    EXPECT_EQ(combo.DeleteString(0), 2);
    EXPECT_EQ(combo.GetDlgCtrlID(), 5u);
}

TEST(Dialog, TooltipsShowOnlyWhileActive)
{
    QLineEdit edit;
    CToolTipCtrl tips;
    tips.AddTool(&edit, "Name des Elements", 7);
    EXPECT_TRUE(edit.toolTip().isEmpty());
    tips.Activate(true);
    EXPECT_EQ(edit.toolTip(), u"Name des Elements"_s);
    EXPECT_EQ(tips.GetText(7), CString("Name des Elements"));
    tips.Activate(false);
    EXPECT_TRUE(edit.toolTip().isEmpty());
}

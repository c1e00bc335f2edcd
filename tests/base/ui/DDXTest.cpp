#include "base/ui/DDX.h"
#include "base/ui/NumControls.h"
#include "base/ui/YesToAllDlg.h"

#include "platform/FakeUiServices.h"
#include "platform/Number.h"
#include "platform/ui/QtText.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace platform;
using namespace Qt::Literals::StringLiterals;

namespace {

class DezimalZeichen {
public:
    explicit DezimalZeichen(char c) : alt_(DecimalChar()) { SetDecimalChar(c); }
    ~DezimalZeichen() { SetDecimalChar(alt_); }

private:
    char alt_;
};

// A dialog with one edit (id 100) and one editable combo box (id 101) exchanging two members.
class TestDialog : public CDialog {
public:
    TestDialog()
    {
        auto* layout = new QVBoxLayout(GetDialog());
        edit = new QLineEdit(GetDialog());
        edit->setObjectName(DlgItemName(100));
        layout->addWidget(edit);
        combo = new QComboBox(GetDialog());
        combo->setEditable(true);
        combo->setObjectName(DlgItemName(101));
        layout->addWidget(combo);
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, 100, wert, format);
        if (pruefen) DDV_MyMinMaxDouble(pDX, wert, 0.0, 10.0, 1.0, 4.0);
        DDX_CBString(pDX, 101, ganz, "%3d");
    }
    void Tippe(const char* text) { edit->setText(ToQString(CString(text))); }

    QLineEdit* edit;
    QComboBox* combo;
    double wert = 7.0;
    int ganz = 3;
    UxString format = "%7.2lf";
    bool pruefen = false;
};

struct UiFixture : ::testing::Test {
    FakeUiServices ui;
    ScopedUiServices scoped{ui};
};

} // namespace

using DDX = UiFixture;

TEST_F(DDX, NumbersShowInTheirFormatAndTheProgramsDecimalCharacter)
{
    DezimalZeichen punkt('.');
    EXPECT_EQ(DDXZahlText(0.000125, "SCIENTIFIC"), CString("1.25E-4"));
    EXPECT_EQ(DDXZahlText(0.000125, "%.2lf"), CString("0.00"));
    EXPECT_EQ(DDXZahlText(3.14159, "%7.2lf"), CString("3.14"));
    EXPECT_EQ(DDXZahlText(42, "%3d"), CString("42"));
    EXPECT_EQ(DDXZahlText(1e30, "%30.3lf").GetLength(), 20);
    // A value that rounds to nothing has no sign; one that does not keeps it.
    EXPECT_EQ(DDXZahlText(-0.0, "%8.2lf"), CString("0.00"));
    EXPECT_EQ(DDXZahlText(-0.004, "%7.2lf"), CString("0.00"));
    EXPECT_EQ(DDXZahlText(-0.4, "%7.0lf"), CString("0"));
    EXPECT_EQ(DDXZahlText(-0.006, "%7.2lf"), CString("-0.01"));
    EXPECT_EQ(DDXZahlText(-2.5e-7, "%.2e"), CString("-2.50e-07"));
    // Areas keep the decimals they were typed with, so that shown and read back they stay.
    struct Flaeche {
        double wert;
        const char* format;
        const char* text;
    };
    const Flaeche flaechen[] = {
        {2500.0, kFlaecheM2, "2500"},   {45.5, kFlaecheM2, "45.5"},     {45.456, kFlaecheM2, "45.46"},
        {0.0, kFlaecheM2, "0"},         {0.25, kFlaecheHa, "0.250"},   {0.00455, kFlaecheHa, "0.00455"},
        {12.0, kFlaecheHa, "12.000"},
    };
    for (const Flaeche& f : flaechen) {
        EXPECT_EQ(DDXZahlText(f.wert, f.format), CString(f.text)) << f.wert;
        double zurueck = -1.0;
        EXPECT_EQ(DDXLiesDouble(DDXZahlText(f.wert, f.format), zurueck), DDXLesen::Zahl);
        EXPECT_NEAR(zurueck, f.wert, f.format == kFlaecheM2 ? 0.005 : 5e-7) << f.wert;
    }
    DezimalZeichen komma(',');
    EXPECT_EQ(DDXZahlText(3.14159, "%7.2lf"), CString("3,14"));
    EXPECT_EQ(DDXZahlText(0.000125, "SCIENTIFIC"), CString("1,25E-4"));
    EXPECT_EQ(DDXZahlText(45.5, kFlaecheM2), CString("45,5"));
    EXPECT_EQ(DDXZahlText(2500.0, kFlaecheM2), CString("2500"));

    TestDialog dlg;
    dlg.wert = 2.5;
    dlg.ganz = 12;
    ASSERT_TRUE(dlg.UpdateData(false));
    EXPECT_EQ(dlg.edit->text(), u"2,50"_s);
    EXPECT_EQ(dlg.combo->currentText(), u"12"_s);
}

TEST_F(DDX, TypedNumbersAreReadWhollyUnderEitherDecimalCharacter)
{
    struct Fall {
        char dezimal;
        const char* text;
        DDXLesen ergebnis;
        double wert;
    };
    const Fall faelle[] = {
        // Either character before the decimals, under either setting.
        {',', "1.5", DDXLesen::Zahl, 1.5},
        {',', "1,5", DDXLesen::Zahl, 1.5},
        {'.', "1.5", DDXLesen::Zahl, 1.5},
        {'.', "45,5", DDXLesen::Zahl, 45.5},
        {'.', "45.5", DDXLesen::Zahl, 45.5},
        // Grouped thousands with decimals are unambiguous whatever the setting.
        {'.', "1.234,5", DDXLesen::Zahl, 1234.5},
        {',', "1.234,5", DDXLesen::Zahl, 1234.5},
        {'.', "1,234.5", DDXLesen::Zahl, 1234.5},
        {',', "-12.345.678,25", DDXLesen::Zahl, -12345678.25},
        // A point or a comma alone is the decimal mark, also before exactly three digits.
        {',', "1.234", DDXLesen::Zahl, 1.234},
        {'.', "1.234", DDXLesen::Zahl, 1.234},
        {'.', "1,234", DDXLesen::Zahl, 1.234},
        {',', "1,234", DDXLesen::Zahl, 1.234},
        {'.', "1,234,567", DDXLesen::Zahl, 1234567.0},
        {'.', "1.234.567E3", DDXLesen::KeineZahl, 7.0},
        // Exponents, signs, a missing integer part, blanks around the number.
        {'.', "  -3.5e2 ", DDXLesen::Zahl, -350.0},
        {',', "5,0E-05", DDXLesen::Zahl, 5e-5},
        {',', "1.25E-4", DDXLesen::Zahl, 1.25e-4},
        {'.', "+.25", DDXLesen::Zahl, 0.25},
        {'.', ",25", DDXLesen::Zahl, 0.25},
        {'.', "                  5", DDXLesen::Zahl, 5.0},
        {'.', "0.123456789012345678", DDXLesen::Zahl, 0.123456789012345678},
        // Not wholly a number: nothing is taken, nothing is cut.
        {'.', "12abc", DDXLesen::KeineZahl, 7.0},
        {',', "45 m²", DDXLesen::KeineZahl, 7.0},
        {'.', "1.2.3", DDXLesen::KeineZahl, 7.0},
        {'.', "1,23,5", DDXLesen::KeineZahl, 7.0},
        {',', "12.34.5", DDXLesen::KeineZahl, 7.0},
        {'.', "1 234", DDXLesen::KeineZahl, 7.0},
        {'.', "1.234.5", DDXLesen::KeineZahl, 7.0},
        {'.', "2e", DDXLesen::KeineZahl, 7.0},
        {'.', ".", DDXLesen::KeineZahl, 7.0},
        {'.', "-", DDXLesen::KeineZahl, 7.0},
        {'.', "abc", DDXLesen::KeineZahl, 7.0},
        {'.', "inf", DDXLesen::KeineZahl, 7.0},
        {'.', "0x10", DDXLesen::KeineZahl, 7.0},
        {'.', "1e999", DDXLesen::KeineZahl, 7.0},
        {'.', "", DDXLesen::Leer, 7.0},
        {'.', "   ", DDXLesen::Leer, 7.0},
    };
    for (const Fall& f : faelle) {
        DezimalZeichen d(f.dezimal);
        double wert = 7.0;
        EXPECT_EQ(DDXLiesDouble(f.text, wert), f.ergebnis) << f.text << " under " << f.dezimal;
        EXPECT_DOUBLE_EQ(wert, f.wert) << f.text << " under " << f.dezimal;
    }
    struct GanzFall {
        char dezimal;
        const char* text;
        DDXLesen ergebnis;
        int wert;
    };
    const GanzFall ganze[] = {
        {'.', "   ", DDXLesen::Zahl, 0},        {'.', "", DDXLesen::Leer, 9},
        {'.', " 17 ", DDXLesen::Zahl, 17},      {',', "1.500", DDXLesen::KeineZahl, 9},
        {',', "1.500.000", DDXLesen::Zahl, 1500000},
        {'.', "12,0", DDXLesen::Zahl, 12},      {'.', "17x", DDXLesen::KeineZahl, 9},
        {'.', "x17", DDXLesen::KeineZahl, 9},   {'.', "12.5", DDXLesen::KeineZahl, 9},
        {',', "2,5", DDXLesen::KeineZahl, 9},   {'.', "99999999999", DDXLesen::KeineZahl, 9},
    };
    for (const GanzFall& f : ganze) {
        DezimalZeichen d(f.dezimal);
        int ganz = 9;
        EXPECT_EQ(DDXLiesInt(f.text, ganz), f.ergebnis) << f.text << " under " << f.dezimal;
        EXPECT_EQ(ganz, f.wert) << f.text << " under " << f.dezimal;
    }
}

TEST_F(DDX, ATypedPointIsTheDecimalMarkUnlessACommaFollowsOrItComesTwiceAndTheFieldShowsTheValueRead)
{
    struct Fall {
        char dezimal;
        const char* getippt;
        double wert;
        const char* gezeigt;
    };
    const Fall faelle[] = {
        {',', "0.125", 0.125, "0,125"},        {',', "2.500", 2.5, "2,500"},
        {',', "1.800", 1.8, "1,800"},          {',', "1.234,5", 1234.5, "1234,5"},
        {',', "1.234.567", 1234567.0, "1234567"}, {',', "0,125", 0.125, "0,125"},
        {',', " 12,5 ", 12.5, "12,5"},         {',', "5,0E-06", 5e-6, "5,0E-06"},
        {',', "-.5", -0.5, "-0,5"},            {'.', "0.125", 0.125, "0.125"},
        {'.', "2,500", 2.5, "2.500"},          {'.', "1.234,5", 1234.5, "1234.5"},
        {'.', "1,234.5", 1234.5, "1234.5"},    {'.', "1.234.567", 1234567.0, "1234567"},
    };
    for (const Fall& f : faelle) {
        DezimalZeichen d(f.dezimal);
        TestDialog dlg;
        dlg.Tippe(f.getippt);
        ASSERT_TRUE(dlg.UpdateData(true)) << f.getippt;
        EXPECT_DOUBLE_EQ(dlg.wert, f.wert) << f.getippt << " under " << f.dezimal;
        EXPECT_EQ(dlg.edit->text(), QString::fromLatin1(f.gezeigt)) << f.getippt << " under " << f.dezimal;
        // What the field now shows reads back as the same value.
        dlg.wert = 7.0;
        ASSERT_TRUE(dlg.UpdateData(true));
        EXPECT_DOUBLE_EQ(dlg.wert, f.wert) << f.getippt;
    }
    EXPECT_TRUE(ui.CallsOf(UiCall::Kind::MessageBox).empty());
}

TEST_F(DDX, TextThatIsNoNumberFailsTheExchangeWithMessage915)
{
    DezimalZeichen punkt('.');
    TestDialog dlg;
    dlg.Tippe("abc");
    ui.QueueMessageBoxAnswer(IDOK, "Bitte geben Sie eine Zahl ein!");
    EXPECT_FALSE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.wert, 7.0);
    EXPECT_EQ(dlg.GetFocusCtrl(), dlg.edit);
    ASSERT_EQ(ui.CallsOf(UiCall::Kind::MessageBox).size(), 1u);
    EXPECT_EQ(ui.CallsOf(UiCall::Kind::MessageBox)[0].style & MB_ICONMASK, MB_ICONEXCLAMATION);

    // The field shows the value it kept, not what was typed.
    EXPECT_EQ(dlg.edit->text(), u"7.00"_s);

    // A number with text behind it is no number either: nothing of it is taken.
    ui.ClearCalls();
    dlg.Tippe("12abc");
    ui.QueueMessageBoxAnswer(IDOK, "Bitte geben Sie eine Zahl ein!");
    EXPECT_FALSE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.wert, 7.0);
    EXPECT_EQ(dlg.edit->text(), u"7.00"_s);
    dlg.combo->setEditText(u"2.5"_s);
    dlg.Tippe("3");
    ui.QueueMessageBoxAnswer(IDOK, "Bitte geben Sie eine Zahl ein!");
    EXPECT_FALSE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.ganz, 3);
    EXPECT_EQ(dlg.combo->currentText(), u"3"_s);

    // The German way under a decimal point: all of it is taken.
    dlg.Tippe("1.234,5");
    dlg.combo->setEditText(u"4"_s);
    EXPECT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.wert, 1234.5);

    // An empty field keeps the value silently.
    ui.ClearCalls();
    dlg.Tippe("");
    EXPECT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.wert, 1234.5);
    dlg.combo->setEditText(u"   "_s);
    EXPECT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.ganz, 0);
    EXPECT_TRUE(ui.CallsOf(UiCall::Kind::MessageBox).empty());
    EXPECT_TRUE(ui.Failures().empty());
}

// Text with characters the model's code page lacks fails the exchange where it was typed, in
// text and number fields alike: the message names them, the field keeps all that was typed
// with the first of them selected, and the member keeps its value.
TEST_F(DDX, TypedCharactersTheModelCannotKeepFailTheExchangeAndStayInTheField)
{
    DezimalZeichen komma(',');
    struct Dialog : TestDialog {
        Dialog()
        {
            anmerkung = new QLineEdit(GetDialog());
            anmerkung->setObjectName(DlgItemName(102));
            GetDialog()->layout()->addWidget(anmerkung);
        }
        void DoDataExchange(CDataExchange* pDX) override
        {
            TestDialog::DoDataExchange(pDX);
            DDX_Text(pDX, 102, text);
        }
        QLineEdit* anmerkung;
        UxString text = "alt";
    } dlg;
    dlg.format = "SCIENTIFIC";
    dlg.wert = 1e-6;
    dlg.combo->setEditText(u"3"_s);
    struct Fall {
        const char* wo;
        QLineEdit* feld;
        QString getippt;
    };
    const Fall faelle[] = {
        {"remark", dlg.anmerkung, u"kf = 2,0·10⁻⁵ m/s"_s},
        {"number", dlg.edit, u"2,0·10⁻⁵"_s},
    };
    const QString erstes = u"⁻"_s;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wo);
        ui.ClearCalls();
        dlg.anmerkung->setText(u"gut"_s);
        dlg.Tippe("1,0E-06");
        f.feld->setText(f.getippt);
        ui.QueueMessageBoxAnswer(IDOK, "U+207B, U+2075");
        EXPECT_FALSE(dlg.UpdateData(true));
        EXPECT_EQ(ui.CallsOf(UiCall::Kind::MessageBox).size(), 1u) << "one message, not also 915";
        EXPECT_EQ(f.feld->text(), f.getippt);
        EXPECT_EQ(f.feld->selectedText(), erstes);
        EXPECT_EQ(dlg.GetFocusCtrl(), f.feld);
        EXPECT_EQ(dlg.text, UxString("alt"));
        EXPECT_EQ(dlg.wert, 1e-6);
    }
    // What the code page holds goes through unchanged: "·", "²", "³".
    ui.ClearCalls();
    dlg.anmerkung->setText(u"kf = 2,0·10^-5 m/s; A = 12 m², V = 3 m³"_s);
    dlg.Tippe("2,0E-05");
    EXPECT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.text, UxString("kf = 2,0\xb7" "10^-5 m/s; A = 12 m\xb2, V = 3 m\xb3"));
    EXPECT_DOUBLE_EQ(dlg.wert, 2e-5);
    EXPECT_TRUE(ui.CallsOf(UiCall::Kind::MessageBox).empty());
    EXPECT_TRUE(ui.Failures().empty());
}

// A number shown with fewer decimals than it has and read back untouched keeps its value; a
// text the user changed, or one written by other means, is read as it stands.
TEST_F(DDX, AShownNumberReadBackUntouchedKeepsItsDecimals)
{
    DezimalZeichen punkt('.');
    const double anteil = 430.0 / 720.0 * 100.0;
    TestDialog dlg;
    dlg.format = "%7.1lf";
    dlg.wert = anteil;
    dlg.UpdateData(false);
    ASSERT_EQ(dlg.edit->text(), u"59.7"_s);
    struct Fall {
        const char* text; // nullptr: left as shown
        double erwartet;
    };
    for (Fall f : {Fall{nullptr, anteil}, Fall{"59.7", anteil}, Fall{"59.8", 59.8}, Fall{"59,7", 59.7}}) {
        SCOPED_TRACE(f.text ? f.text : "as shown");
        dlg.wert = anteil;
        dlg.UpdateData(false);
        if (f.text) dlg.Tippe(f.text);
        EXPECT_TRUE(dlg.UpdateData(true));
        EXPECT_EQ(dlg.wert, f.erwartet);
        EXPECT_EQ(DDXZahl(dlg, 100), std::optional<double>(f.erwartet));
    }
    // Written by the program past the exchange the text stands for its digits ...
    dlg.SetDlgItemText(100, "59.7");
    EXPECT_EQ(DDXZahl(dlg, 100), std::optional<double>(59.7));
    EXPECT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.wert, 59.7);
    // ... unless it was shown as the exchange shows a number.
    DDXZeigeZahl(dlg, 100, anteil, "%7.1lf");
    EXPECT_EQ(dlg.edit->text(), u"59.7"_s);
    EXPECT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.wert, anteil);
    // A refused text puts back the value kept, whole.
    dlg.Tippe("abc");
    EXPECT_EQ(DDXZahl(dlg, 100), std::nullopt);
    ui.QueueMessageBoxAnswer(IDOK, "Bitte geben Sie eine Zahl ein!");
    EXPECT_FALSE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.edit->text(), u"59.7"_s);
    EXPECT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.wert, anteil);
    EXPECT_EQ(DDXZahl(dlg, 999), std::nullopt);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(DDX, RangeChecksRefuseHardLimitsAndAskAboutUnusualValues)
{
    DezimalZeichen punkt('.');
    TestDialog dlg;
    dlg.pruefen = true;

    // 5 lies above the usual maximum 4: OK keeps it, Cancel goes back to the field.
    dlg.Tippe("5");
    ui.QueueMessageBoxAnswer(IDOK, "größer als im allgemeinen üblich");
    EXPECT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.wert, 5.0);
    EXPECT_EQ(ui.CallsOf(UiCall::Kind::MessageBox).back().style, MB_OKCANCEL | MB_ICONINFORMATION);
    ui.QueueMessageBoxAnswer(IDCANCEL, "größer als im allgemeinen üblich");
    EXPECT_FALSE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.GetFocusCtrl(), dlg.edit);

    ui.QueueMessageBoxAnswer(IDOK, "kleiner als im allgemeinen üblich");
    dlg.Tippe("0.5");
    EXPECT_TRUE(dlg.UpdateData(true));

    // Outside the hard range the exchange always fails.
    ui.QueueMessageBoxAnswer(IDOK, "Der eingegebene Wert ist zu groß!");
    dlg.Tippe("10.01");
    EXPECT_FALSE(dlg.UpdateData(true));
    ui.QueueMessageBoxAnswer(IDOK, "Der eingegebene Wert ist zu klein!");
    dlg.Tippe("-1");
    EXPECT_FALSE(dlg.UpdateData(true));
    EXPECT_EQ(ui.CallsOf(UiCall::Kind::MessageBox).back().style, MB_OK | MB_ICONEXCLAMATION);

    // The bounds themselves pass without a word.
    ui.ClearCalls();
    for (const char* grenze : {"1", "4"}) {
        dlg.Tippe(grenze);
        EXPECT_TRUE(dlg.UpdateData(true)) << grenze;
    }
    EXPECT_TRUE(ui.CallsOf(UiCall::Kind::MessageBox).empty());
    EXPECT_TRUE(ui.Failures().empty());
    EXPECT_EQ(ui.PendingAnswers(), 0);

    // Loading shows values without checking them.
    dlg.wert = 99.0;
    EXPECT_TRUE(dlg.UpdateData(false));
    EXPECT_TRUE(ui.CallsOf(UiCall::Kind::MessageBox).empty());
}

TEST_F(DDX, SilentRangeTestsIncludeTheirBounds)
{
    EXPECT_EQ(MinMaxDouble(1.0, 1.0, 10.0, 2.0, 5.0), 0);
    EXPECT_EQ(MinMaxDouble(2.0, 1.0, 10.0, 2.0, 5.0), 1);
    EXPECT_EQ(MinMaxDouble(5.0, 1.0, 10.0, 2.0, 5.0), 1);
    EXPECT_EQ(MinMaxDouble(10.5, 1.0, 10.0, 2.0, 20.0), 0);
    EXPECT_EQ(MinMaxInt(0, 0, 32767, 0, 32767), 1);
    EXPECT_EQ(MinMaxInt(32768, 0, 32767, 0, 40000), 0);
}

TEST_F(DDX, MainWindowExchangesRefuseValuesLikeDialogs)
{
    // The original let a refused value stand when the main window was active.
    DezimalZeichen punkt('.');
    TestDialog dlg;
    dlg.pruefen = true;
    ui.SetMainWindow(&dlg);
    dlg.Tippe("11");
    ui.QueueMessageBoxAnswer(IDOK, "zu groß");
    EXPECT_FALSE(dlg.UpdateData(true));
}

using NumberComboBox = UiFixture;

TEST_F(NumberComboBox, ValuesStaySortedByValueWithoutDuplicates)
{
    DezimalZeichen punkt('.');
    QComboBox widget;
    widget.setEditable(true);
    CNumberComboBox box;
    box.Attach(&widget, 200);
    for (double v : {1.0, 2.0, 3.0}) box.AddValue(v, "%.1lf");
    ASSERT_EQ(box.GetCount(), 3);
    EXPECT_EQ(box.AddValue(2.5, "%.1lf"), 2);
    EXPECT_EQ(box.GetLBText(2), CString("2.5"));
    EXPECT_EQ(box.GetCurSel(), 2);
    EXPECT_EQ(box.AddValue(2.5, "%.1lf"), 0);
    EXPECT_EQ(box.GetCount(), 4);
    // Larger than every entry: at the end; smaller: at the front.
    EXPECT_EQ(box.AddValue(10, "%d"), 4);
    EXPECT_EQ(box.AddValue(0.5, "%.1lf"), 0);
    EXPECT_EQ(box.GetLBText(0), CString("0.5"));
    EXPECT_EQ(box.AddValue(1e-5, "SCIENTIFIC"), 0);
    EXPECT_EQ(box.GetLBText(0), CString("1.00E-5"));
    EXPECT_EQ(box.GetCount(), 7);

    // The completion flag follows the keys.
    QKeyEvent taste(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(widget.lineEdit(), &taste);
    EXPECT_EQ(box.GetAutoComplete(), 0);
    QKeyEvent ziffer(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, u"1"_s);
    QApplication::sendEvent(widget.lineEdit(), &ziffer);
    EXPECT_EQ(box.GetAutoComplete(), 1);
}

namespace {

class Eltern : public CFakeWnd {};

} // namespace

using NumEdit = UiFixture;

TEST_F(NumEdit, SpinStaysWithin0And32767AndLettersAreRefused)
{
    Eltern eltern;
    QLineEdit widget;
    CNumEdit edit;
    edit.Attach(&widget, 300, &eltern);

    widget.setText(u"5"_s);
    edit.OnVScroll(SB_LINEUP);
    EXPECT_EQ(widget.text(), u"6"_s);
    EXPECT_EQ(widget.selectedText(), u"6"_s);

    const int beeps = MessageBeepCount();
    widget.setText(u"32767"_s);
    edit.OnVScroll(SB_LINEUP);
    EXPECT_EQ(widget.text(), u"32767"_s);
    EXPECT_EQ(MessageBeepCount(), beeps + 1);
    ASSERT_EQ(eltern.MessagesOf(WM_COMMAND).size(), 1u);
    EXPECT_EQ(eltern.MessagesOf(WM_COMMAND)[0].wParam, (0x8000u << 16) | 300u);

    // A parent that answers -1 silences the beep.
    eltern.SetResult(WM_COMMAND, -1);
    widget.setText(u"0"_s);
    edit.OnVScroll(SB_LINEDOWN);
    EXPECT_EQ(widget.text(), u"0"_s);
    widget.setText(u"zwei"_s);
    edit.OnVScroll(SB_LINEDOWN);
    EXPECT_EQ(MessageBeepCount(), beeps + 1);
    EXPECT_EQ(eltern.MessagesOf(WM_COMMAND).size(), 3u);

    widget.setText(QString());
    QKeyEvent buchstabe(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, u"a"_s);
    QApplication::sendEvent(&widget, &buchstabe);
    QKeyEvent ziffer(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, u"7"_s);
    QApplication::sendEvent(&widget, &ziffer);
    EXPECT_EQ(widget.text(), u"7"_s);
    EXPECT_EQ(eltern.MessagesOf(WM_COMMAND).size(), 4u);
}

TEST_F(NumEdit, DoubleEditTakesExponentsAndChecksItsRange)
{
    DezimalZeichen punkt('.');
    CFakeWnd fenster;
    CCheckBereich<double> bereich{0.0, 100.0, 10.0, 50.0, &fenster};
    QLineEdit widget;
    CDoubleEdit edit(&bereich);
    edit.Attach(&widget, 301, &fenster);
    EXPECT_TRUE(edit.OnChar('e'));
    EXPECT_TRUE(edit.OnChar('E'));
    EXPECT_FALSE(edit.OnChar('x'));

    struct Fall {
        const char* text;
        int ergebnis;
        const char* meldung; // nullptr: none
    };
    const Fall faelle[] = {
        {"", 0, nullptr},
        {"20", 0, nullptr},
        {"x", 1, "Fehler bei der Eingabe"},
        {"-1", 1, "zu klein"},
        {"1e3", 1, "zu groß"},
        {"5", 0, "kleiner als im allgemeinen"},
        {"60", 0, "größer als im allgemeinen"},
    };
    for (const Fall& f : faelle) {
        ui.ClearCalls();
        if (f.meldung) ui.QueueMessageBoxAnswer(IDOK, f.meldung);
        widget.setText(ToQString(CString(f.text)));
        EXPECT_EQ(edit.Check(), f.ergebnis) << f.text;
        EXPECT_EQ(ui.CallsOf(UiCall::Kind::MessageBox).size(), f.meldung ? 1u : 0u) << f.text;
    }
    EXPECT_TRUE(ui.Failures().empty());
}

using YesToAllDlg = UiFixture;

TEST_F(YesToAllDlg, EachButtonAnswersItsIdEnterSaysNoAndClosingGivesNoAnswer)
{
    const struct {
        const char* knopf;
        int antwort;
        int ergebnis;
    } faelle[] = {{"id920", 920, 1}, {"id921", 921, 1}, {"id922", 922, 1}, {"id923", 923, 2}};
    for (const auto& f : faelle) {
        CYesToAllDlg dlg(UxString("Die Datei a.dbf existiert bereits!"));
        ASSERT_TRUE(dlg.Create());
        EXPECT_EQ(dlg.GetDlgItemText(925), CString("Die Datei a.dbf existiert bereits!"));
        EXPECT_EQ(dlg.GetDlgItemText(921), CString("Ja, &alle"));
        EXPECT_EQ(dlg.GetDlgItemText(923), CString("&Abbrechen"));
        auto* knopf = dlg.GetDialog()->findChild<QPushButton*>(QString::fromLatin1(f.knopf));
        ASSERT_NE(knopf, nullptr);
        knopf->click();
        EXPECT_EQ(dlg.m_iAntwort, f.antwort) << f.knopf;
        EXPECT_EQ(dlg.GetResult(), f.ergebnis) << f.knopf;
        EXPECT_FALSE(dlg.GetDialog()->isVisible());
    }

    CYesToAllDlg dlg(UxString("Frage"));
    ASSERT_TRUE(dlg.Create());
    // Not the template's bare "Dialog": the program's name, as on its message boxes.
    const QString vorher = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(u"Kalvena"_s);
    CYesToAllDlg benannt(UxString("Frage"));
    QGuiApplication::setApplicationDisplayName(vorher);
    ASSERT_TRUE(benannt.Create());
    EXPECT_EQ(benannt.GetDialog()->windowTitle(), u"Kalvena"_s);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(dlg.GetDialog(), &enter);
    EXPECT_EQ(dlg.m_iAntwort, 922);

    // Escape and the close box give no answer: the caller decides what that means for its series.
    CYesToAllDlg esc(UxString("Frage"));
    ASSERT_TRUE(esc.Create());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(esc.GetDialog(), &escape);
    EXPECT_EQ(esc.m_iAntwort, 0);
    EXPECT_FALSE(esc.GetDialog()->isVisible());
    CYesToAllDlg zu(UxString("Frage"));
    ASSERT_TRUE(zu.Create());
    zu.GetDialog()->show();
    EXPECT_TRUE(zu.GetDialog()->close());
    EXPECT_EQ(zu.m_iAntwort, 0);
}

TEST_F(NumberComboBox, CompletionFillsInTheFirstMatchingEntry)
{
    QComboBox widget;
    widget.setEditable(true);
    CComboBoxMyEx box;
    box.Attach(&widget, 201);
    for (const char* t : {"Becken", "Mulde", "Muldenrigole"}) box.AddString(t);
    widget.lineEdit()->setText(u"Mu"_s);
    widget.lineEdit()->setCursorPosition(2);
    box.OnEditUpdate();
    EXPECT_EQ(widget.lineEdit()->text(), u"Mulde"_s);
    EXPECT_EQ(widget.lineEdit()->selectedText(), u"lde"_s);
    EXPECT_EQ(box.GetCurSel(), 1);
    // After Backspace nothing is completed; a text no entry begins with stays as typed.
    box.PreTranslateKeyDown(VK_BACK);
    widget.lineEdit()->setText(u"Mul"_s);
    box.OnEditUpdate();
    EXPECT_EQ(widget.lineEdit()->text(), u"Mul"_s);
    box.PreTranslateKeyDown('X');
    widget.lineEdit()->setText(u"Rigole"_s);
    widget.lineEdit()->setCursorPosition(6);
    box.OnEditUpdate();
    EXPECT_EQ(widget.lineEdit()->text(), u"Rigole"_s);
    box.SetCurSel(0);
    box.UpdateEdit();
    EXPECT_EQ(widget.lineEdit()->text(), u"Becken"_s);
}

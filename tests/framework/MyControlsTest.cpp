// Coloured labels and check boxes, edits with filters, the bevel button, the image button and
// the stepping edit.
#include "framework/MyControls.h"

#include "platform/FakeUiServices.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/QtText.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using namespace Qt::Literals::StringLiterals;

namespace {

// Records what would have been opened.
struct Oeffnungen {
    // Puts a recording opener in place of the current one, which is kept in alt for the
    // destructor. The lambda returns true, so the caller sees each opening as done. It captures
    // this, so the object has to stay where it was built for as long as the opener is installed.
    Oeffnungen()
    {
        alt = SetLinkOeffner([this](const std::string& a) {
            adressen.push_back(a);
            return true;
        });
    }
    // Without this the installed lambda would outlive the object and write into a destroyed
    // vector.
    ~Oeffnungen() { SetLinkOeffner(alt); }
    std::vector<std::string> adressen;
    LinkOeffner alt;
};

// Sends a left press at (2, 2) without a release, so it reaches only code that acts on the press
// itself. sendEvent delivers before it returns, which lets the callers check the result on the
// next line.
void Klick(QWidget* w)
{
    QMouseEvent druck(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &druck);
}

} // namespace

// The timer is stepped by hand through OnTimer, so the phases do not depend on real time. Text
// flashing begins with the text visible, and each tick switches between the blank and the visible
// phase.
TEST(MyControls, FlashingTextKeepsTheOriginalAndStopsCleanly)
{
    QLabel label(u"Achtung"_s);
    CMyStatic text;
    // Declared after the label and so destroyed before it, which keeps the attached widget alive
    // for the whole life of the wrapper.
    text.Attach(&label);
    // Stopping a label that never flashed changes nothing.
    text.FlashText(false);
    EXPECT_FALSE(text.IsFlashing());
    EXPECT_EQ(label.text(), u"Achtung"_s);

    // The first tick after the start enters the blank phase: GetPhase() turns true and the label
    // is emptied.
    text.FlashText(true);
    text.OnTimer();
    EXPECT_TRUE(text.GetPhase());
    EXPECT_EQ(label.text(), QString());
    // Starting again restores first, so the saved text stays the original one.
    text.FlashText(true);
    EXPECT_EQ(label.text(), u"Achtung"_s);
    // The restart began with the text visible, so the ticks give blank, "Achtung", blank. The
    // third one leaves the label empty on purpose for the stop below.
    text.OnTimer();
    text.OnTimer();
    EXPECT_EQ(label.text(), u"Achtung"_s);
    text.OnTimer();
    EXPECT_EQ(label.text(), QString());
    // Stopped in the blank phase, the one case where the text has to be put back and not merely
    // left alone.
    text.FlashText(false);
    EXPECT_EQ(label.text(), u"Achtung"_s);
    EXPECT_FALSE(text.IsFlashing());
    EXPECT_EQ(text.GetFlashArt(), 0);

    // A background flash shows the flash colour in its dark phase.
    text.SetBkColor(RGB(255, 0, 0));
    EXPECT_EQ(text.GetShownBkColor(), RGB(255, 0, 0));
    text.FlashBackground(true);
    // The background flash starts with a colour other than the one set. One tick brings the set
    // red, and stopping shows red as well.
    EXPECT_NE(text.GetShownBkColor(), RGB(255, 0, 0));
    text.OnTimer();
    EXPECT_EQ(text.GetShownBkColor(), RGB(255, 0, 0));
    text.FlashBackground(false);
    EXPECT_EQ(text.GetShownBkColor(), RGB(255, 0, 0));
    EXPECT_EQ(label.text(), u"Achtung"_s);

    // The setters can be chained. A size of 10 is stored as height -10, the Windows sign for a
    // character height, and bold as weight 700. The face name of 40 characters is cut to 31, since
    // a Windows font description has room for 32 including the terminator.
    text.SetFontSize(10).SetFontBold(true).SetFontName(CString(std::string(40, 'x')));
    EXPECT_EQ(text.GetFontHeight(), -10);
    EXPECT_EQ(text.GetFontSpec().weight, 700);
    EXPECT_EQ(text.GetFontSpec().face.GetLength(), 31);
}

TEST(MyControls, OnlyExplicitLinkLabelsOpenWebAddresses)
{
    Oeffnungen offen;
    QLabel label(u"https://example.org/hilfe"_s);
    CMyStatic link;
    link.Attach(&label);
    // A plain label does not open its text.
    Klick(&label);
    EXPECT_TRUE(offen.adressen.empty());
    link.SetLink(true);
    Klick(&label);
    ASSERT_EQ(offen.adressen.size(), 1u);
    EXPECT_EQ(offen.adressen[0], "https://example.org/hilfe");
    // Refused in turn: a file path, a program name, a command line option, an address with a
    // space, a file scheme and a scheme without a host. OnLButtonDown is called directly here
    // because its return value tells whether the text was opened.
    for (const char* kein : {"/etc/passwd", "programm.exe", "--help", "http://a b", "file:///tmp/x", "http://"}) {
        label.setText(ToQString(CString(kein)));
        EXPECT_FALSE(link.OnLButtonDown()) << kein;
    }
    EXPECT_EQ(offen.adressen.size(), 1u);

    // The same kind of address on a check box opens nothing, so the count stays at the one opening
    // of the link label.
    QCheckBox box(u"https://example.org"_s);
    CMyCheckBox check;
    check.Attach(&box);
    Klick(&box);
    EXPECT_EQ(offen.adressen.size(), 1u);
}

TEST(MyControls, EditFilterRefusesCharactersWithABeep)
{
    struct NurZiffern : CEditMask {
        bool Erlaubt(unsigned ch) override { return ch >= '0' && ch <= '9'; }
    };
    QLineEdit widget;
    CMyEdit edit;
    edit.Attach(&widget);
    edit.setCustomMask(new NurZiffern);
    // The beep counter runs on across tests, so only the difference from this value counts.
    const int beeps = MessageBeepCount();
    for (const char* t : {"1", "x", "2"}) {
        // The key code is 0, so the filter can judge the typed text alone.
        QKeyEvent taste(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(t));
        QApplication::sendEvent(&widget, &taste);
    }
    EXPECT_EQ(widget.text(), u"12"_s);
    EXPECT_EQ(MessageBeepCount(), beeps + 1);
    // SetBkColor returns the colour it replaces: the window colour at first, then the green set by
    // this call.
    EXPECT_EQ(edit.SetBkColor(RGB(0, 128, 0)), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(edit.SetBkColor(RGB(192, 192, 192)), RGB(0, 128, 0));

    CMyEdit andere;
    andere.setFont(-12, 0, "Sans");
    // The assignment takes over the background as well as the font. andere never had a colour set,
    // so the grey of edit gives way to the window colour.
    edit = andere;
    EXPECT_EQ(edit.bkColor(), GetSysColor(COLOR_WINDOW));
    ASSERT_NE(edit.getFont(), nullptr);
    EXPECT_EQ(edit.getFont()->height, -12);
}

TEST(MyControls, BevelRingsFromOutsideIn)
{
    EXPECT_TRUE(CMyColorButton::BevelFarben(0).empty());
    // A single ring has 128 at the bottom right, not the 127 that the formula for wider bevels
    // gives with 255/2.
    const auto eins = CMyColorButton::BevelFarben(1);
    ASSERT_EQ(eins.size(), 1u);
    EXPECT_EQ(eins[0].obenLinks, RGB(255, 255, 255));
    EXPECT_EQ(eins[0].untenRechts, RGB(128, 128, 128));

    const auto drei = CMyColorButton::BevelFarben(3);
    ASSERT_EQ(drei.size(), 3u);
    // light 63/(i+1)+192, dark 255/(i+2)
    EXPECT_EQ(drei[0].obenLinks, RGB(255, 255, 255));
    // Integer division throughout: ring 1 gives 63/2+192 = 223 and 255/3 = 85, ring 2 gives
    // 63/3+192 = 213 and 255/4 = 63.
    EXPECT_EQ(drei[0].untenRechts, RGB(127, 127, 127));
    EXPECT_EQ(drei[1].obenLinks, RGB(223, 223, 223));
    EXPECT_EQ(drei[1].untenRechts, RGB(85, 85, 85));
    EXPECT_EQ(drei[2].obenLinks, RGB(213, 213, 213));
    EXPECT_EQ(drei[2].untenRechts, RGB(63, 63, 63));

    // Pressed: swapped, the innermost bottom and right nearly black.
    const auto gedrueckt = CMyColorButton::BevelFarben(-2);
    ASSERT_EQ(gedrueckt.size(), 2u);
    EXPECT_EQ(gedrueckt[0].obenLinks, RGB(127, 127, 127));
    EXPECT_EQ(gedrueckt[0].untenRechts, RGB(255, 255, 255));
    EXPECT_EQ(gedrueckt[1].untenRechts, RGB(1, 1, 1));
    // With one pressed ring the nearly black edge does not apply: its bottom right stays white.
    EXPECT_EQ(CMyColorButton::BevelFarben(-1)[0].untenRechts, RGB(255, 255, 255));
}

TEST(MyControls, ImageButtonPlacesImageAndText)
{
    CSXButton knopf;
    // Without an image the text is centred, one pixel up.
    auto l = knopf.Anordnung(CSize(100, 30), CSize(40, 12), true, false);
    // (100-40)/2 = 30 across and (30-12)/2-1 = 8 down.
    EXPECT_EQ(l.text.x, 30);
    EXPECT_EQ(l.text.y, 8);
    EXPECT_EQ(l.fokus.left, 3);
    // Pressed: one pixel down and right.
    auto p = knopf.Anordnung(CSize(100, 30), CSize(40, 12), true, true);
    EXPECT_EQ(p.text.x, 31);
    EXPECT_EQ(p.text.y, 9);
    // Small buttons draw the focus a quarter of the smaller side inside.
    EXPECT_EQ(knopf.Anordnung(CSize(40, 12), CSize(10, 8), false, false).fokus.left, 3);
    // The quarter is an integer division: 14/4 = 3 and 8/4 = 2. The button of height 30 above also
    // has 3, not 30/4 = 7, so larger buttons do not move the focus further in.
    EXPECT_EQ(knopf.Anordnung(CSize(40, 14), CSize(10, 8), false, false).fokus.top, 3);
    EXPECT_EQ(knopf.Anordnung(CSize(40, 8), CSize(10, 8), false, false).fokus.top, 2);

    // The setter returns the former position, and -1 stands for centred on that axis. With (5, -1)
    // the text sits at x = 5 and is centred vertically at (30-12)/2 = 9, this time without the
    // pixel upwards.
    EXPECT_EQ(knopf.SetTextPos(CPoint(5, -1)), CPoint(-1, -1));
    auto f = knopf.Anordnung(CSize(100, 30), CSize(40, 12), true, false);
    EXPECT_EQ(f.text.x, 5);
    EXPECT_EQ(f.text.y, 9);
    // Returns the former offset, which is 8 on a new button.
    EXPECT_EQ(knopf.SetTextOffset(10), 8);
    // An icon number that cannot be loaded is reported by false and leaves the button without an
    // image.
    EXPECT_FALSE(knopf.SetIcon(999999, 16, 16));
    EXPECT_FALSE(knopf.HasImage());
}

TEST(MyControls, ParsedEditStepsWithin0And32767)
{
    CFakeWnd dialog;
    QLineEdit widget;
    CParsedEdit edit;
    // 400 is the control's number and dialog the window that gets its messages; both come back in
    // the last check below.
    edit.Attach(&widget, 400, &dialog);
    // gemeldet tells whether the dialog gets a WM_COMMAND. That happens when a step would leave
    // the range or the text is no number, and the text then stays as it was. Code 5 is neither of
    // the two line steps, so it changes and reports nothing.
    const struct {
        const char* text;
        int code;
        const char* danach;
        bool gemeldet;
    } faelle[] = {{"5", SB_LINEUP, "6", false},          {"5", SB_LINEDOWN, "4", false},
                  {"32767", SB_LINEUP, "32767", true},   {"0", SB_LINEDOWN, "0", true},
                  {"zehn", SB_LINEUP, "zehn", true},     {"7", 5, "7", false}};
    for (const auto& f : faelle) {
        dialog.ClearMessages();
        widget.setText(QString::fromLatin1(f.text));
        edit.OnVScroll(f.code);
        EXPECT_EQ(widget.text(), QString::fromLatin1(f.danach)) << f.text;
        EXPECT_EQ(dialog.MessagesOf(WM_COMMAND).size(), f.gemeldet ? 1u : 0u) << f.text;
    }
    // Ctrl+O goes to the dialog instead of into the field.
    EXPECT_FALSE(edit.OnChar(15));
    // The key is posted, not sent, so it reaches the dialog only when the queue is dispatched.
    ASSERT_EQ(DispatchPostedMessages(), 1);
    ASSERT_EQ(dialog.MessagesOf(WM_USER + 11).size(), 1u);
    EXPECT_EQ(dialog.MessagesOf(WM_USER + 11)[0].wParam, 15u);
    dialog.ClearMessages();
    edit.OnSysCommand(27);
    ASSERT_EQ(dialog.MessagesOf(WM_COMMAND).size(), 1u);
    // The code goes into the high word and the control number into the low word. This message
    // arrives without a dispatch, unlike the one for Ctrl+O.
    EXPECT_EQ(dialog.MessagesOf(WM_COMMAND)[0].wParam, (27u << 16) | 400u);
}

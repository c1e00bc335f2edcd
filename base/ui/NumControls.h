#pragma once
// Numeric controls of the dialogs: a combo box that completes what is typed, one that keeps
// numbers sorted by value without duplicates, edits that refuse letters (one stepping an
// integer with a spin control, one checking a double against a range).
#include "base/UxString.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"

class QEvent;

// Parameter of a refused character: the control id in the low word, 0x8000 in the high word.
inline constexpr WPARAM NUMEDIT_BADINPUT = 0x8000;

template <class T>
struct CCheckBereich {
    T min;
    T max;
    T warnMin;
    T warnMax;
    CWnd* fenster = nullptr; // owns the range messages
};

class CComboBoxMyEx : public CComboBox {
public:
    // The completion: the first entry that begins with the typed text fills the edit, the
    // completed rest selected. Runs only while the completion flag is set.
    void OnEditUpdate();
    // Puts the text of the selected entry into the edit field.
    void UpdateEdit();
    // Key-down: the completion flag is 1, 0 after Delete or Backspace.
    void PreTranslateKeyDown(int key) { m_bAuto = key == VK_DELETE || key == VK_BACK ? 0 : 1; }
    int GetAutoComplete() const { return m_bAuto; }

protected:
    bool WidgetEvent(QEvent* event) override;

private:
    int m_bAuto = 1;
};

class CNumberComboBox : public CComboBoxMyEx {
public:
    // Inserts the value's text before the first entry of a greater value; an entry of the
    // same text: 0 and nothing changes. Selects the first entry that begins with the text and
    // returns the selection's index.
    int AddValue(double value, const UxString& format);
    int AddValue(int value, const UxString& format);

private:
    int addText(const CString& text, double value);
};

class CNumEdit : public CEdit {
public:
    // A typed character; false when it was refused.
    virtual bool OnChar(unsigned ch);
    // The attached spin control: SB_LINEUP adds 1, SB_LINEDOWN subtracts 1; a text that is no
    // integer or a result outside 0 to 32767 is refused.
    void OnVScroll(int code);
    // Tells the parent (WM_COMMAND with the id and NUMEDIT_BADINPUT); beeps unless it answers -1.
    virtual void OnBadInput();

protected:
    bool WidgetEvent(QEvent* event) override;
};

class CDoubleEdit : public CNumEdit {
public:
    CDoubleEdit() = default;
    explicit CDoubleEdit(CCheckBereich<double>* bereich) : m_pBereich(bereich) {}

    bool OnChar(unsigned ch) override;
    // 1 when the text is not accepted (no number, or outside the hard range), else 0; a value
    // outside the usual range is told and accepted.
    int Check();

private:
    CCheckBereich<double>* m_pBereich = nullptr;
};

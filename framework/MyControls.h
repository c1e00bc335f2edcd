#pragma once
// Controls the dialogs attach to their form's widgets: a label and a check box with their own
// colours, font and a flashing text or background; an edit with colours, a character filter
// and its own context menu; a push button in fixed colours with a bevel; a push button with an
// image beside its text; an edit stepping an integer with a spin control.
#include "platform/Dc.h"
#include "platform/ui/Controls.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTimer;
class QEvent;

// Opens an address with the desktop's "open"; the program's opener starts xdg-open from an
// argument vector. Tests install their own. Returns the one installed before.
using LinkOeffner = std::function<bool(const std::string& adresse)>;
LinkOeffner SetLinkOeffner(LinkOeffner oeffner);
// Whether a text is an address a label may open: http:// or https:// and nothing that could
// be read as an option or a second argument.
bool IstWebAdresse(const CString& text);

// What CMyStatic and CMyCheckBox share.
class CFarbText {
public:
    CFarbText();
    virtual ~CFarbText();

    int GetFontHeight() const { return m_font.height; }
    const FontSpec& GetFontSpec() const { return m_font; }
    COLORREF GetTextColor() const { return m_crText; }
    // The background shown now: the flash colour in a background flash's dark phase.
    COLORREF GetShownBkColor() const;
    bool IsFlashing() const { return m_bFlashing; }
    int GetFlashArt() const { return m_iFlashArt; }
    bool GetPhase() const { return m_bPhase; }
    // One tick of the flash timer (every 500 ms while flashing).
    void OnTimer();

protected:
    virtual QWidget* Widget() const = 0;
    virtual CString Text() const = 0;
    virtual void SetzeText(const CString& text) = 0;
    void Anwenden();
    void Flash(bool on, int art);

    COLORREF m_crText;
    COLORREF m_crBk;
    COLORREF m_crFlash;
    FontSpec m_font;
    CString m_strGespeichert;
    bool m_bPhase = false;
    bool m_bFlashing = false;
    bool m_bLink = false;
    int m_iFlashArt = 0; // 0 none, 1 text, 2 background
    std::unique_ptr<QTimer> m_timer;
};

template <class Basis>
class CFarbTextControl : public Basis, public CFarbText {
public:
    CFarbTextControl& SetText(const CString& text) { SetzeText(text); return *this; }
    CFarbTextControl& SetTextColor(COLORREF c) { m_crText = c; Anwenden(); return *this; }
    CFarbTextControl& SetBkColor(COLORREF c) { m_crBk = c; Anwenden(); return *this; }
    CFarbTextControl& SetFontBold(bool on) { m_font.weight = on ? 700 : 400; Anwenden(); return *this; }
    CFarbTextControl& SetFontItalic(bool on) { m_font.italic = on; Anwenden(); return *this; }
    CFarbTextControl& SetFontUnderline(bool on) { m_font.underline = on; Anwenden(); return *this; }
    CFarbTextControl& SetFontSize(int size) { m_font.height = -size; Anwenden(); return *this; }
    // A face name is cut to 31 characters, as the font attributes hold no more.
    CFarbTextControl& SetFontName(const CString& name) { m_font.face = name.Left(31); Anwenden(); return *this; }
    CFarbTextControl& SetSunken(bool on);
    CFarbTextControl& SetBorder(bool on);
    CFarbTextControl& FlashText(bool on) { Flash(on, 1); return *this; }
    CFarbTextControl& FlashBackground(bool on) { Flash(on, 2); return *this; }

protected:
    QWidget* Widget() const override { return this->GetWidget(); }
    CString Text() const override { return this->GetWindowText(); }
    void SetzeText(const CString& text) override { this->SetWindowText(text); }
    void OnAttach() override { Anwenden(); }
};

class CMyStatic : public CFarbTextControl<CStatic> {
public:
    // Only a label made a link opens its text, and only a web address.
    CMyStatic& SetLink(bool link);
    bool GetLink() const { return m_bLink; }
    CMyStatic& SetLinkCursor(bool handCursor);
    // A click: opens the text when the label is a link holding a web address; true when opened.
    bool OnLButtonDown();

protected:
    bool WidgetEvent(QEvent* event) override;
};

// Never opens its caption: a click only checks or unchecks it.
class CMyCheckBox : public CFarbTextControl<CButton> {};

// The character filter of a CMyEdit.
class CEditMask {
public:
    virtual ~CEditMask() = default;
    virtual bool Erlaubt(unsigned ch) = 0;
};

class CMyEdit : public CEdit {
public:
    CMyEdit();
    ~CMyEdit() override;

    COLORREF SetBkColor(COLORREF c);
    COLORREF SetTextColor(COLORREF c);
    COLORREF bkColor() const { return m_crBk; }
    COLORREF textColor() const { return m_crText; }
    void setFont(const FontSpec* font);
    void setFont(int height, unsigned char pitchAndFamily, const CString& face);
    const FontSpec* getFont() const { return m_pFont.get(); }
    void setCustomMask(CEditMask* mask);
    void definePopupMenu(UINT id) { m_uMenu = id; }
    UINT popupMenu() const { return m_uMenu; }
    CMyEdit& operator=(const CMyEdit& other);
    // A typed character; false when the filter refused it (with a beep).
    bool OnChar(unsigned ch);

protected:
    bool WidgetEvent(QEvent* event) override;
    void OnAttach() override { Anwenden(); }

private:
    void Anwenden();
    COLORREF m_crBk;
    COLORREF m_crText;
    std::unique_ptr<CEditMask> m_pMask;
    std::unique_ptr<FontSpec> m_pFont;
    UINT m_uMenu = 0;
};

// A push button in fixed colours with a bevel frame of its own width.
class CMyColorButton : public CButton {
public:
    bool Attach(UINT id, CDialogWnd* parent, COLORREF background, COLORREF text, COLORREF disabledText, UINT bevel);
    COLORREF GetBackground() const { return m_crBk; }
    COLORREF GetText() const { return m_crText; }
    COLORREF GetDisabledText() const { return m_crDisabled; }
    UINT GetBevel() const { return m_uBevel; }

    // The colours of each ring of a bevel of width w, from the outside in: top and left,
    // bottom and right.
    struct Ring {
        COLORREF obenLinks;
        COLORREF untenRechts;
    };
    static std::vector<Ring> BevelFarben(int w);
    // Draws the button as it is now.
    void DrawItem(CDC& dc, const CRect& rect, bool focus, bool pressed, bool disabled) const;

protected:
    bool WidgetEvent(QEvent* event) override;

private:
    using CControlWnd::Attach;
    COLORREF m_crBk = 0;
    COLORREF m_crText = 0;
    COLORREF m_crDisabled = 0;
    UINT m_uBevel = 0;
};

// A push button with an icon or bitmap beside its text.
class CSXButton : public CButton {
public:
    bool SetIcon(UINT id, int cx, int cy);
    bool SetBitmap(UINT id, int cx, int cy);
    bool SetMaskedBitmap(UINT id, int cx, int cy, COLORREF mask);
    void SetColorTab(COLORREF color);
    bool SetDefaultButton(bool on);
    int SetImageOffset(int offset);
    int SetTextOffset(int offset);
    CPoint SetImagePos(CPoint pos);
    CPoint SetTextPos(CPoint pos);
    bool HasImage() const { return m_bImage; }

    struct Layout {
        CPoint bild;
        CPoint text;
        CRect fokus;
    };
    // Where image and text go in a client area of the size, with the text's size.
    Layout Anordnung(CSize client, CSize textGroesse, bool hatText, bool gedrueckt) const;

private:
    bool ladeBild(UINT id, int cx, int cy);
    bool m_bAuto = true;
    CPoint m_ptBild{-1, -1};
    CPoint m_ptText{-1, -1};
    int m_iBildAbstand = 4;
    int m_iTextAbstand = 8;
    bool m_bImage = false;
    int m_cx = 0;
    int m_cy = 0;
    bool m_bColorTab = false;
    COLORREF m_crTab = 0;
    bool m_bDefault = false;
};

// An edit that steps its integer with a spin control and reports keys to its dialog.
class CParsedEdit : public CEdit {
public:
    bool SubclassEdit(UINT id, CDialogWnd* parent) { return SubclassDlgItem(id, parent); }
    virtual void OnControl();
    void OnVScroll(int code);
    // A typed character; false when it is not inserted (Ctrl+O goes to the dialog).
    bool OnChar(unsigned ch);
    void OnSysCommand(int command);
    int GetControlCode() const { return m_iCode; }

protected:
    bool WidgetEvent(QEvent* event) override;

private:
    int m_iCode = 0;
};

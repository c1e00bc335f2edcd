/*
 * Completes, sorts, filters and checks what is typed into number fields and combo boxes.
 * WidgetEvent sees a key press first: the combo box only notes there whether it was a deletion,
 * which later decides if OnEditUpdate completes, while the edits ask the virtual OnChar and return
 * true for a refused character. Typing is filtered by single characters only, so the text as a
 * whole is judged later, by Check or OnVScroll, with the reading functions of the dialog data
 * exchange.
 */
#include "base/ui/NumControls.h"

#include "base/ui/DDX.h"
#include "platform/UiServices.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/QtText.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// A character of a key press as the program's code page has it; 0 for none.
unsigned ZeichenVon(const QKeyEvent* key)
{
    // Keys without text, such as the arrows, and characters of two UTF-16 units give 0, which
    // WidgetEvent does not refuse.
    const QString t = key->text();
    if (t.size() != 1) return 0;
    const CString c = FromQString(t);
    // Through unsigned char, a code above 127 stays below 256 even where char is signed.
    return c.GetLength() == 1 ? static_cast<unsigned char>(c.GetAt(0)) : 0;
}

bool IstBuchstabe(unsigned ch) { return ch != 0 && ToQString(CString(static_cast<char>(ch), 1)).at(0).isLetter(); }

int Zeigen(CWnd* fenster, const char* text, const char* caption, UINT style)
{
    if (fenster) return fenster->MessageBox(text, caption, style);
    platform::MessageBoxRequest r;
    r.text = text;
    r.caption = caption;
    r.style = style;
    return platform::ShowMessageBox(r);
}

} // namespace

// ---- CComboBoxMyEx ----

bool CComboBoxMyEx::WidgetEvent(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) PreTranslateKeyDown(VirtualKeyOf(static_cast<QKeyEvent*>(event)->key()));
    return false;
}

void CComboBoxMyEx::OnEditUpdate()
{
    QLineEdit* edit = EditPart();
    if (!m_bAuto || !edit) return;
    const QString getippt = edit->text();
    const int laenge = static_cast<int>(getippt.size());
    // selectionStart() is -1 without a selection, so the cursor stands for an empty one.
    const int altStart = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int altEnde = altStart + static_cast<int>(edit->selectedText().size());
    if (SelectString(-1, FromQString(getippt)) < 0) {
        // setText moves the cursor to the end, so the old place has to be set again after it.
        edit->setText(getippt);
        edit->setSelection(altStart, altEnde - altStart);
        return;
    }
    if (QComboBox* c = Combo()) edit->setText(c->currentText());
    // A cursor inside the typed text stays there. At its end, "Be" completed to "Beton" selects
    // from 2 on, 3 characters, and the next key replaces "ton".
    if (altEnde < laenge) edit->setSelection(altStart, altEnde - altStart);
    else edit->setSelection(laenge, static_cast<int>(edit->text().size()) - laenge);
}

void CComboBoxMyEx::UpdateEdit()
{
    const int i = GetCurSel();
    if (QLineEdit* edit = EditPart(); edit && i >= 0) edit->setText(ToQString(GetLBText(i)));
}

// ---- CNumberComboBox ----

int CNumberComboBox::AddValue(double value, const UxString& format)
{
    return addText(DDXZahlText(value, format), value);
}

int CNumberComboBox::AddValue(int value, const UxString& format)
{
    return addText(DDXZahlText(value, format), value);
}

int CNumberComboBox::addText(const CString& text, double value)
{
    // Duplicates are judged by the shown text: 1.21 and 1.24 under "%.1f" are one entry.
    for (int i = 0; i < GetCount(); ++i)
        if (GetLBText(i) == text) return 0;
    int at = -1;
    for (int i = 0; i < GetCount() && at < 0; ++i) {
        double eintrag = 0.0;
        // Entries that are no number are passed over. With 5 and 20 in the list, 10 goes in at
        // index 1; without a greater entry the text goes to the end.
        if (DDXLiesDouble(GetLBText(i), eintrag) == DDXLesen::Zahl && eintrag > value) at = i;
    }
    if (at >= 0) InsertString(at, text);
    else AddString(text);
    return SelectString(-1, text);
}

// ---- CNumEdit ----

bool CNumEdit::WidgetEvent(QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) return false;
    const unsigned ch = ZeichenVon(key);
    return ch != 0 && !OnChar(ch);
}

bool CNumEdit::OnChar(unsigned ch)
{
    // Digits, signs, separators and control characters such as Backspace pass.
    if (IstBuchstabe(ch)) {
        OnBadInput();
        return false;
    }
    return true;
}

void CNumEdit::OnVScroll(int code)
{
    if (code != SB_LINEUP && code != SB_LINEDOWN) return;
    int wert = 0;
    const CString text = GetWindowText();
    // Blanks alone count as 0, so a step up gives 1 and a step down is refused as -1; "12.5" is no
    // whole number and is refused.
    const bool zahl = DDXLiesInt(text, wert) == DDXLesen::Zahl && !text.IsEmpty();
    const long neu = static_cast<long>(wert) + (code == SB_LINEUP ? 1 : -1);
    if (!zahl || neu < 0 || neu > 32767) {
        OnBadInput();
    } else {
        CString s;
        s.Format("%ld", neu);
        SetWindowText(s);
    }
    SetSel(0, -1);
}

void CNumEdit::OnBadInput()
{
    CWnd* eltern = GetParent();
    // Stays 0 without a parent, so the beep sounds then too.
    LRESULT antwort = 0;
    if (eltern)
        antwort = eltern->SendMessage(WM_COMMAND, (NUMEDIT_BADINPUT << 16) | (GetDlgCtrlID() & 0xFFFF),
                                      reinterpret_cast<LPARAM>(m_hWnd));
    if (antwort != -1) MessageBeep(0);
}

// ---- CDoubleEdit ----

bool CDoubleEdit::OnChar(unsigned ch)
{
    // The exponent mark is the one letter a real may hold, as in "2e-5"; the base class would
    // refuse it.
    if (ch == 'E' || ch == 'e') return true;
    return CNumEdit::OnChar(ch);
}

int CDoubleEdit::Check()
{
    const CString text = GetWindowText();
    double wert = 0.0;
    const DDXLesen gelesen = DDXLiesDouble(text, wert);
    if (gelesen == DDXLesen::Leer) return 0;
    if (gelesen == DDXLesen::KeineZahl) {
        Zeigen(GetParent(), "Fehler bei der Eingabe", "FEHLER", MB_OK | MB_ICONEXCLAMATION);
        return 1;
    }
    // Without a range, every text that reads as a number is accepted.
    if (!m_pBereich) return 0;
    CWnd* fenster = m_pBereich->fenster;
    if (wert < m_pBereich->min) {
        Zeigen(fenster, UxString(IDS_WERT_ZU_KLEIN).c_str(), "FEHLER", MB_OK | MB_ICONEXCLAMATION);
        return 1;
    }
    if (wert > m_pBereich->max) {
        Zeigen(fenster, UxString(IDS_WERT_ZU_GROSS).c_str(), "FEHLER", MB_OK | MB_ICONEXCLAMATION);
        return 1;
    }
    // The hard limits have returned above, so these messages only inform and the result stays 0.
    if (wert < m_pBereich->warnMin)
        Zeigen(fenster, UxString(IDS_WERT_UNUEBLICH_KLEIN).c_str(), "WARNUNG", MB_OK | MB_ICONINFORMATION);
    else if (wert > m_pBereich->warnMax)
        Zeigen(fenster, UxString(IDS_WERT_UNUEBLICH_GROSS).c_str(), "WARNUNG", MB_OK | MB_ICONINFORMATION);
    return 0;
}

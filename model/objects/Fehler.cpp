#include "model/objects/Fehler.h"

#include "platform/UiServices.h"

namespace {

CString LadeText(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

} // namespace

CFehler::CFehler() { Init(); }

CFehler::CFehler(UINT code, UINT typ)
{
    Init();
    iCode = code;
    iTyp = typ;
}

CFehler::CFehler(UINT, UINT typ, UINT id)
{
    Init();
    iTyp = typ;
    cText = LadeText(id);
}

CFehler::CFehler(UINT, UINT typ, UINT id, UxString s)
{
    Init();
    iTyp = typ;
    if (id != 0) {
        cText = LadeText(id);
        cText.Replace("%1", s);
    }
}

CFehler::CFehler(UINT, UINT typ, UxString& text)
{
    Init();
    iTyp = typ;
    cText = text;
}

CFehler::CFehler(UINT, UINT typ, UxString& text, int zeile)
{
    Init();
    iTyp = typ;
    CString z;
    z.Format(" in Zeile %d", zeile);
    cText = CString(text) + z;
}

CFehler::CFehler(UINT, UINT typ, UINT id, int zeile)
{
    Init();
    iTyp = typ;
    CString z;
    z.Format("%d", zeile);
    cText = LadeText(id) + LadeText(5113) + z;
}

void CFehler::Init()
{
    iCode = 0;
    iTyp = 0;
    cText = LadeText(5116);
    iStil = MB_OK | MB_ICONEXCLAMATION;
}

int CFehler::Behandlung()
{
    switch (iTyp) {
    case FEHLER_WARNUNG:
        iStil = MB_OKCANCEL | MB_ICONEXCLAMATION;
        return AfxMessageBox(cText, iStil);
    case FEHLER_MODELL:
        iStil = MB_OKCANCEL | MB_ICONSTOP;
        return AfxMessageBox(cText, iStil);
    case FEHLER_LESEN:
        iStil = MB_OK | MB_ICONEXCLAMATION;
        return AfxMessageBox(LadeText(5019) + cText, iStil);
    case FEHLER_SCHREIBEN:
        iStil = MB_OK | MB_ICONEXCLAMATION;
        return AfxMessageBox(LadeText(5020) + cText, iStil);
    case FEHLER_STILL:
        return IDCANCEL;
    default:
        return AfxMessageBox(cText, iStil);
    }
}

/*
 * Puts a question either to an installed callback or to a message box and brings both kinds of
 * result onto one set of answer codes.
 */
#include "model/objects/JaAlleFrage.h"

#include "platform/UiServices.h"

namespace {

JaAlleFrageFunktion& Installiert()
{
    static JaAlleFrageFunktion frage = nullptr;
    return frage;
}

} // namespace

JaAlleFrageFunktion SetJaAlleFrage(JaAlleFrageFunktion frage)
{
    JaAlleFrageFunktion vorher = Installiert();
    Installiert() = frage;
    return vorher;
}

int JaAlleFrage(const CString& frage, CWnd* eltern)
{
    if (JaAlleFrageFunktion f = Installiert()) {
        int antwort = f(frage, eltern);
        // 920 to 923 and 0 pass unchanged; any other result, such as 7, becomes 923, so callers
        // never meet an unknown code.
        return (antwort >= IDJA && antwort <= IDABBRECHEN) || antwort == IDKEINEANTWORT ? antwort : IDABBRECHEN;
    }
    // "No" is the default, as in the dialog.
    platform::MessageBoxRequest box;
    box.text = frage;
    box.style = MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2;
    box.owner = eltern;
    switch (platform::ShowMessageBox(box)) {
    case IDYES: return IDJA;
    case IDNO: return IDNEIN;
    default: return IDABBRECHEN;
    }
}

#pragma once
// The error object of the model library: raised by value, shown by the catching code.
#include "base/UxString.h"
#include "platform/CString.h"

class CFehler {
public:
    CFehler();
    CFehler(UINT code, UINT typ);
    CFehler(UINT code, UINT typ, UINT id);
    CFehler(UINT code, UINT typ, UINT id, UxString s);
    CFehler(UINT code, UINT typ, UxString& text);
    CFehler(UINT code, UINT typ, UxString& text, int zeile);
    CFehler(UINT code, UINT typ, UINT id, int zeile);
    CFehler(const CFehler&) = default;
    CFehler& operator=(const CFehler&) = default;
    ~CFehler() = default;

    void Init();
    // Shows the message in a box chosen by the type; answers the box result
    // (IDOK 1, IDCANCEL 2). Type 12 shows nothing and answers IDCANCEL.
    int Behandlung();
    int isSerious() const { return iTyp != 0 ? 1 : 0; }

    UINT getCode() const { return iCode; }
    UINT getTyp() const { return iTyp; }
    const CString& getText() const { return cText; }
    int getStil() const { return iStil; }

private:
    UINT iCode;
    UINT iTyp;
    CString cText;
    int iStil;
};

// Error types.
inline constexpr UINT FEHLER_WARNUNG = 0;
inline constexpr UINT FEHLER_MODELL = 1;
inline constexpr UINT FEHLER_LESEN = 5;
inline constexpr UINT FEHLER_SCHREIBEN = 6;
inline constexpr UINT FEHLER_STILL = 12;

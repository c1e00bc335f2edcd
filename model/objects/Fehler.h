#pragma once
// The error object of the model library: raised by value, shown by the catching code.
#include "base/UxString.h"
#include "platform/CString.h"

#include <memory>
#include <string>
#include <vector>

class UxCSVOutput;
class UxCSVDatei;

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

// A write to `out` that failed: its name and, where the system said, why (errno `fehlerNr`).
CFehler SchreibFehler(const UxCSVOutput& out);
CFehler SchreibFehler(UxString name, int fehlerNr);

// Gathers write failures into one message that names every file; Wirf throws it.
class CFehlerSammlung {
public:
    void Dazu(const CFehler& f);
    void Wirf() const;

private:
    UxString schreiben_;
};

// Writes `text` into a run's file opened without quotes or separators, so as it stands; a
// write that fails is thrown as its write error.
void SchreibeLaufText(UxCSVDatei& datei, const std::string& text);

// Closes a run's file and lets it go. While a CLaufEnde lives on this thread the file waits
// in it; otherwise it is put in its target's place now, and one that could not be goes into
// `fehler`.
void SchliesseLaufDatei(std::unique_ptr<UxCSVDatei>& datei, CFehlerSammlung& fehler);
// The same for an owner of one file: one that could not be put in place is thrown.
void SchliesseLaufDatei(std::unique_ptr<UxCSVDatei>& datei);

// The end of a run: the files its objects close wait here and take their targets' places
// together once every object has ended (Abschliessen). Let go before that, it gives them up,
// and the results of the run before stay.
class CLaufEnde {
public:
    CLaufEnde();
    ~CLaufEnde();
    CLaufEnde(const CLaufEnde&) = delete;
    CLaufEnde& operator=(const CLaufEnde&) = delete;

    // Every file waiting takes its target's place where it can; those that could not are
    // thrown as one write error.
    void Abschliessen();

private:
    friend void SchliesseLaufDatei(std::unique_ptr<UxCSVDatei>&, CFehlerSammlung&);
    CLaufEnde* vorher_;
    std::vector<std::unique_ptr<UxCSVDatei>> dateien_;
};

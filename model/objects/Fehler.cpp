/*
 * Builds error messages and decides when a run's files replace their targets. SchliesseLaufDatei
 * either finishes a file at once or hands it to the CLaufEnde registered for the thread, whose
 * Abschliessen finishes them as a set. Failures on both ways become CFehler texts, are joined in a
 * CFehlerSammlung and leave as one exception from Wirf.
 */
#include "model/objects/Fehler.h"

#include "base/UxCSV.h"
#include "platform/DateiDaneben.h"
#include "platform/UiServices.h"

#include <utility>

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

// The first argument is ignored here and in the overloads below; getCode answers 0 for them.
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
    // With ID 0 the general text loaded by Init stays and `s` is dropped.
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

// Every constructor calls this before setting its own values, because iCode, iTyp and iStil have
// no initializers.
void CFehler::Init()
{
    iCode = 0;
    iTyp = 0;
    cText = LadeText(5116);
    iStil = MB_OK | MB_ICONEXCLAMATION;
}

int CFehler::Behandlung()
{
    // Warnings and model errors offer Cancel, so their callers must look at the answer. An
    // unlisted type is shown with the style from Init.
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

CFehler SchreibFehler(const UxCSVOutput& out)
{
    return SchreibFehler(out.getName(), out.FehlerNr());
}

CFehler SchreibFehler(UxString name, int fehlerNr)
{
    // `name` is a copy, so the reason goes on a second line without altering the caller's string;
    // with no reason known, the name stands alone.
    if (const CString grund = platform::DateiFehlerGrund(fehlerNr); !grund.IsEmpty())
        name += UxString("\n") + UxString(grund);
    return CFehler(0, FEHLER_SCHREIBEN, name);
}

void CFehlerSammlung::Dazu(const CFehler& f)
{
    if (!schreiben_.IsEmpty())
        schreiben_ += UxString("\n");
    schreiben_ += UxString(f.getText());
}

void CFehlerSammlung::Wirf() const
{
    if (!schreiben_.IsEmpty()) {
        // The constructor takes a non-const reference, which the const member cannot bind to,
        // hence the local copy.
        UxString text = schreiben_;
        throw CFehler(0, FEHLER_SCHREIBEN, text);
    }
}

namespace {
// One per thread, so a run on one thread does not collect files closed on another.
thread_local CLaufEnde* laufEnde_t = nullptr;
}

void SchreibeLaufText(UxCSVDatei& datei, const std::string& text)
{
    try {
        datei << text.c_str();
    } catch (UxCSVOutput::Failure&) {
        throw SchreibFehler(datei);
    }
}

void SchliesseLaufDatei(std::unique_ptr<UxCSVDatei>& datei, CFehlerSammlung& fehler)
{
    if (!datei)
        return;
    if (laufEnde_t && !UxCSVDatei::Aufgegeben()) {
        // The move empties the caller's pointer, just as the reset below does, so a second close
        // of the same file returns at the first check.
        laufEnde_t->dateien_.push_back(std::move(datei));
        return;
    }
    // The message is made before the reset, while the file can still give its name and error
    // number.
    if (!datei->Abschliessen())
        fehler.Dazu(SchreibFehler(*datei));
    datei.reset();
}

void SchliesseLaufDatei(std::unique_ptr<UxCSVDatei>& datei)
{
    CFehlerSammlung fehler;
    SchliesseLaufDatei(datei, fehler);
    fehler.Wirf();
}

// Remembers the end registered before, so ends can be nested; they must be destroyed in reverse
// order for the restored pointer to be valid.
CLaufEnde::CLaufEnde() : vorher_(std::exchange(laufEnde_t, this)) {}

CLaufEnde::~CLaufEnde() { laufEnde_t = vorher_; }

void CLaufEnde::Abschliessen()
{
    // Unregisters first: files closed from now on no longer join this set.
    laufEnde_t = vorher_;
    std::vector<UxCSVDatei*> satz;
    // `satz` only borrows; dateien_ must keep the files until their errors have been read.
    for (const std::unique_ptr<UxCSVDatei>& datei : dateien_)
        satz.push_back(datei.get());
    const platform::SUebernahme u = UxCSVDatei::AbschliessenSatz(satz);
    CFehlerSammlung fehler;
    for (UxCSVDatei* datei : satz)
        if (datei->FehlerNr())
            fehler.Dazu(SchreibFehler(*datei));
    if (UxString verbleib(u.Verbleib()); !verbleib.IsEmpty())
        fehler.Dazu(CFehler(0, FEHLER_SCHREIBEN, verbleib));
    // Releases the files before Wirf may throw, so nothing is left waiting after a failure.
    dateien_.clear();
    fehler.Wirf();
}

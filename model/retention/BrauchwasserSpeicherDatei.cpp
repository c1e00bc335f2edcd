#include "model/retention/BrauchwasserSpeicher.h"

#include "base/UxCSV.h"
#include "base/UxFortran.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Entnahme.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr double L_PRO_TAG_IN_M3_PRO_S = 1.1574074074074074e-8;

bool Ab(double v) { return CheckVersionsNummer(fVersionsNummerDatei_g, v) != 0; }

} // namespace

CBrauchwasserSpeicher::CBrauchwasserSpeicher(CTarveloObjekt* model, UxCSVInput& in, int format, double version)
    : CBecken(model)
{
    Felder();
    KonstruiereModell(model);
    InitFelder();
    CBecken::InitKennlinien();
    if (format == 1)
        LeseZuzerObjekt(in, version);
    else
        LeseObjekt(in, version);
    // A line that broke off before the withdrawal's fields still leaves the cistern a record.
    if (!pEntnahme) {
        pEntnahme = new CEntnahme(model, UxString("Entnahme_") + sName);
        pEntnahme->LoescheAusListe();
    }
}

CBrauchwasserSpeicher::CBrauchwasserSpeicher(CTarveloObjekt* model, UxFortranInput& in) : CBecken(model)
{
    Felder();
    KonstruiereModell(model);
    InitFelder();
    LeseFortranObjekt(in);
    CBecken::InitKennlinien();
}

// ---- Archive ----

void CBrauchwasserSpeicher::Serialize(CArchive& ar)
{
    CBecken::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<const CString&>(strNameEntnahme);
        ar << static_cast<const CObject*>(pEntnahme);
        ar << fHDauer << fNJahr << fPsiM << fSumEntnahme << fSumTWZugabe;
        if (bErgebnis)
            ar << static_cast<const CObject*>(pBilanz);
        if (Ab(3.401))
            ar << bGang << static_cast<const CString&>(strNameGang);
        if (Ab(3.745)) {
            ar << fVolumen2 << fInvZist << fInvTech << fBKostenZ << fBKostenT << fNDZist << fNDTech << fTWPreis;
            ar << fTWPst << fZins << fAmZeit << fInvZeit << fPKBZist << fPKBTW << fTWEinsp << fWbrauch;
        }
        if (Ab(3.746))
            ar << iForm << fDurchmesser;
        if (Ab(3.747))
            ar << fOptParVol << fOptParTWE;
        if (Ab(3.753))
            ar << bTrace << static_cast<const CString&>(dateiTrace);
        if (Ab(3.756))
            ar << iReserve;
        return;
    }
    CString s;
    ar >> s;
    strNameEntnahme = s;
    CEntnahme* entnahme = nullptr;
    ar >> entnahme;
    if (entnahme != pEntnahme) {
        delete pEntnahme;
        pEntnahme = entnahme;
    }
    ar >> fHDauer >> fNJahr >> fPsiM >> fSumEntnahme >> fSumTWZugabe;
    if (bErgebnis) {
        CBrauchwasserBilanz* bilanz = nullptr;
        ar >> bilanz;
        if (bilanz && bilanz != pBilanz) {
            delete pBilanz;
            pBilanz = bilanz;
        }
    }
    if (Ab(3.401)) {
        ar >> bGang >> s;
        strNameGang = s;
    }
    if (Ab(3.745)) {
        ar >> fVolumen2 >> fInvZist >> fInvTech >> fBKostenZ >> fBKostenT >> fNDZist >> fNDTech >> fTWPreis;
        ar >> fTWPst >> fZins >> fAmZeit >> fInvZeit >> fPKBZist >> fPKBTW >> fTWEinsp >> fWbrauch;
    }
    if (Ab(3.746))
        ar >> iForm >> fDurchmesser;
    if (Ab(3.747))
        ar >> fOptParVol >> fOptParTWE;
    if (Ab(3.753)) {
        ar >> bTrace >> s;
        dateiTrace = UxFilename(s);
    }
    if (Ab(3.756))
        ar >> iReserve;
}

// ---- CSV system file ----

void CBrauchwasserSpeicher::SchreibeObjektKopf(UxCSVOutput& out, int modus)
{
    try {
        out << UxString("REM_") + sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    CBecken::SchreibeObjektKopf(out, 0);
    try {
        out << UxString(1582u) << UxString(1693u) << UxString(1820u);
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    if (pEntnahme)
        pEntnahme->SchreibeObjektKopf(out, modus);
    try {
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CBrauchwasserSpeicher::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    try {
        out << sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    CBecken::SchreibeObjekt(out, 0);
    try {
        out << fHDauer << fNJahr << fPsiM << bGang << strNameGang;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    if (pEntnahme)
        pEntnahme->SchreibeObjekt(out, modus);
    try {
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CBrauchwasserSpeicher::LeseObjekt(UxCSVInput& in, double version)
{
    CBecken::LeseObjekt(in, version);
    try {
        in >> &fHDauer >> &fNJahr >> &fPsiM >> &bGang >> strNameGang;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
        return;
    }
    delete pEntnahme;
    pEntnahme = new CEntnahme(pTarveloObjekt, UxString("Entnahme_") + sName);
    pEntnahme->LoescheAusListe();
    pEntnahme->LeseObjekt(in, version);
}

void CBrauchwasserSpeicher::LeseZuzerObjekt(UxCSVInput& in, double)
{
    try {
        in >> sName;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

// ---- Fixed-column system file ----

int CBrauchwasserSpeicher::LeseFortranObjekt(UxFortranInput& in)
{
    UxString name;
    double q = 0.0;
    char skip[2] = {};
    const int zeile = static_cast<int>(in.lineNumber());
    try {
        in.A(10, name);
        in.A(1, skip);
        in.F(10, 0, fAusbauVolumen);
        in.A(1, skip);
        // A blank demand field means no demand.
        UxString feld;
        in.A(8, feld);
        feld.Trim();
        if (!feld.IsEmpty()) {
            const std::string t(feld.c_str());
            char* ende = nullptr;
            q = std::strtod(t.c_str(), &ende);
            if (ende == t.c_str() || *ende != '\0' || !std::isfinite(q))
                throw UxFortranInput::Failure();
        }
        in.nextline();
    } catch (UxFortranInput::Failure&) {
        UxString text("Lesefehler in der Tarvelo-System-Datei");
        throw CFehler(0, FEHLER_LESEN, text, zeile);
    }
    name.Trim();
    sName = name + "_BWSP";
    strNameEntnahme = sName + "_ENT";
    delete pEntnahme;
    pEntnahme = nullptr;
    const double proSchritt = q * Zeitschritt() * L_PRO_TAG_IN_M3_PRO_S;
    if (proSchritt != 0.0) {
        pEntnahme = new CEntnahme(pTarveloObjekt, strNameEntnahme, proSchritt);
        pEntnahme->LoescheAusListe();
        // The daily demand is what the line gives; no persons to compute it from.
        pEntnahme->bAuto = 0;
        pEntnahme->fEntnahmeHaushalt = q;
        pEntnahme->fEntnahmeGarten = 0.0;
        pEntnahme->BerechneEntnahme();
    }
    fTiefe = 1.0;
    fHDauer = 0.0;
    return 1;
}

#include "model/rain/Klima.h"
#include "platform/Number.h"

#include "base/UxCSV.h"
#include "base/UxFortran.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/Kodes.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/SatzImKonstruktor.h"
#include "model/rain/Ganglinie.h"
#include "model/rain/KlassenBild.h"
#include "model/rain/Umbenennung.h"
#include "model/rain/Zeitreihe.h"

#include <cmath>
#include <cstdio>

IMPLEMENT_SERIAL(CTemperatur, CKoorObjekt, 1)
IMPLEMENT_OBJEKT_STATICS(CTemperatur)
IMPLEMENT_SERIAL(CVerdunstung, CKoorObjekt, 1)
IMPLEMENT_OBJEKT_STATICS(CVerdunstung)

namespace {

// A series of the model's list by exact name; the first match.
CZeitreihe* FindeZeitreihe(CTarveloObjekt* model, const UxString& name)
{
    if (!model || !model->ZeitreihenListe)
        return nullptr;
    return static_cast<CZeitreihe*>(model->ZeitreihenListe->find(name));
}

bool InListeGefunden(CObjektListe* liste, CObjekt* o)
{
    if (!liste || !o)
        return false;
    return liste->find(o->getName()) == o;
}

// A pattern (kind 1) or series (kind 2) a climate record is linked to must be one of the
// model's; without it the run stops with the record's name.
void PruefeBezug(UINT code, int art, CObjekt* gang, CObjekt* reihe, CTarveloObjekt* model, const UxString& name)
{
    if (art == 1 && (!gang || !model || !InListeGefunden(model->GanglinieListe, gang)))
        throw CFehler(code, FEHLER_MODELL, 5085u, name);
    if (art == 2 && (!reihe || !model || !InListeGefunden(model->ZeitreihenListe, reihe)))
        throw CFehler(code, FEHLER_MODELL, 5145u, name);
}

// The one value of a record of the fixed-column climate file (a flag behind it is skipped).
double LeseFortranWert(UxFortranInput& in)
{
    double wert = 0.0;
    try {
        int zahl = 0;
        char c = 0;
        in.readftn(&wert, 6, 0.0);
        in.readftn(c);
        in.readftn(&zahl, 1);
        in.nextline();
    } catch (UxFortranInput::Failure&) {
        throw CFehler(0, FEHLER_LESEN, 5064u, static_cast<int>(in.lineNumber()));
    }
    return wert;
}

UxString Format(const char* muster, double wert) { return UxString(platform::FormatDouble(muster, wert)); }

UxString Format(const char* muster, int wert)
{
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, muster, wert);
    return UxString(puffer);
}

// Factors of the daily profile of the sine type; they sum to 24.
constexpr double kProfil[24] = {0.25, 0.25, 0.25, 0.25, 0.3,  0.4, 0.55, 0.65, 0.75, 1.0, 1.5,  1.8,
                                1.95, 2.0,  2.0,  1.95, 1.8,  1.6, 1.3,  1.05, 0.85, 0.7, 0.5, 0.35};

} // namespace

// ======================================================================================
// Both climate objects

void CKlimaObjekt::Neu()
{
    CKoorObjekt::Neu();
    CObjektMitGanglinie::Neu(pTarveloObjekt);
    CObjektMitZeitreihe::Neu(pTarveloObjekt);
}

void CKlimaObjekt::UebernimmKlima(CKlimaObjekt* quelle)
{
    CKoorObjekt::operator=(static_cast<CKoorObjekt*>(quelle));
    CObjektMitGanglinie::operator=(static_cast<CObjektMitGanglinie*>(quelle));
    CObjektMitZeitreihe::operator=(static_cast<CObjektMitZeitreihe*>(quelle));
}

void CKlimaObjekt::Umbenennen(EKlimaBezug bezug, UxString neuerName)
{
    UxString alt = sName;
    setName(neuerName);
    KlimaUmbenennen(bezug, pTarveloObjekt, alt, neuerName);
}

void CKlimaObjekt::SchreibeKlimaKopf(UxCSVOutput& out, int modus, const std::function<void()>& nachKoor)
{
    try {
        out << UxString("REM_") + sTypName;
        CKoorObjekt::SchreibeObjektKopf(out, modus);
        if (nachKoor)
            nachKoor();
        CObjektMitGanglinie::SchreibeObjektKopf(out, modus);
        CObjektMitZeitreihe::SchreibeObjektKopf(out, modus);
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CKlimaObjekt::SchreibeKlimaSatz(UxCSVOutput& out, int modus, const std::function<void()>& nachKoor,
                                     const std::function<void()>& hinten)
{
    try {
        out << sTypName;
        CKoorObjekt::SchreibeObjekt(out, modus);
        if (nachKoor)
            nachKoor();
        CObjektMitGanglinie::SchreibeObjekt(out, modus);
        CObjektMitZeitreihe::SchreibeObjekt(out, modus);
        // Behind the original fields, so that a round trip keeps them.
        hinten();
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CKlimaObjekt::LeseKlimaSatz(UxCSVInput& in, double version, const std::function<void()>& nachKoor,
                                 const std::function<void()>& hinten)
{
    CKoorObjekt::LeseObjekt(in, version);
    if (nachKoor)
        nachKoor();
    CObjektMitGanglinie::LeseObjekt(in, version);
    CObjektMitZeitreihe::LeseObjekt(in, version);
    try {
        hinten();
    } catch (UxCSVInput::Failure&) {
        // A record of the original layout ends before these.
    }
}

// ======================================================================================
// Temperature station

CTemperatur::CTemperatur() : CKlimaObjekt(&CTarveloObjekt::TemperaturListe)
{
    CTemperatur::Init1();
}

CTemperatur::CTemperatur(CTarveloObjekt* model, UxString name)
    : CKlimaObjekt(&CTarveloObjekt::TemperaturListe, model, name)
{
    CTemperatur::Init1();
}

CTemperatur::CTemperatur(CTarveloObjekt* model, UxCSVInput& in, int format, double version)
    : CKlimaObjekt(&CTarveloObjekt::TemperaturListe, model)
{
    CTemperatur::Init1();
    LeseSatzImKonstruktor(*this, in, format, version);
}

CTemperatur::CTemperatur(CTarveloObjekt* model, UxFortranInput& in)
    : CKlimaObjekt(&CTarveloObjekt::TemperaturListe, model)
{
    CTemperatur::Init1();
    LeseFortranObjekt(in);
    UxString name("Temperatur");
    setName(name);
}

CTemperatur::CTemperatur(CTarveloObjekt* model, CTemperatur* quelle)
    : CKlimaObjekt(&CTarveloObjekt::TemperaturListe, model)
{
    CTemperatur::Init1();
    operator=(quelle);
}

void CTemperatur::Init1()
{
    CKoorObjekt::Init1();
    sTypName = UxString(1164u);
    sKurzName = UxString(4096u);
    iTyp = 8055;
    iImageID = 100;
    iTyp2 = 1;
    fAktTemp = 0.0;
    fMittlTemp = 15.0;
    fTagesTemp = 0.0;
    fHoeheStation = -999.0;
    fStdFaktor = 0.0;
    bEinheitZR = 0;
    CObjektMitGanglinie::Init1();
    CObjektMitZeitreihe::Init1();
    pZeitreihe = nullptr;
}

CTemperatur& CTemperatur::operator=(CTemperatur* q)
{
    if (!q || q == this)
        return *this;
    fMittlTemp = q->fMittlTemp;
    fHoeheStation = q->fHoeheStation;
    iTyp2 = q->iTyp2;
    bEinheitZR = q->bEinheitZR;
    UebernimmKlima(q);
    return *this;
}

void CTemperatur::Kopiere(CObjekt* quelle)
{
    if (quelle && quelle->IsKindOf(RUNTIME_CLASS(CTemperatur)))
        operator=(static_cast<CTemperatur*>(quelle));
}

void CTemperatur::Zuordnen()
{
    if (iTyp2 == 1)
        CObjektMitGanglinie::Zuordnen(pTarveloObjekt);
    else if (iTyp2 == 2) {
        if (CZeitreihe* z = FindeZeitreihe(pTarveloObjekt, getNameZeitreihe()))
            pZeitreihe = z;
    }
}

void CTemperatur::BezuegeAktualisieren(UxString neuerName)
{
    Umbenennen(BEZUG_TEMPERATUR, neuerName);
}

int CTemperatur::CheckData(int code)
{
    if (iCallingProgramm_g != 4)
        return 1;
    PruefeBezug(static_cast<UINT>(code), iTyp2, getGang<CObjekt>(), pZeitreihe, pTarveloObjekt, sName);
    CKoorObjekt::CheckData(code);
    return 1;
}

int CTemperatur::LeseFortranObjekt(UxFortranInput& in)
{
    // The record is read past; the temperature keeps its own settings.
    LeseFortranWert(in);
    return 0;
}

void CTemperatur::TempFaktorTaeglich()
{
    if (iTyp2 != 1)
        return;
    if (CGanglinie* g = getGang())
        fTagesTemp = g->getFaktorJahresGang() * fMittlTemp;
}

void CTemperatur::TempFaktorStuendlich()
{
    if (iTyp2 == 1) {
        if (CGanglinie* g = getGang()) {
            fStdFaktor = g->getWochenFlag() ? g->getFaktorWochenGang() : g->getFaktorTagesGang();
            fAktTemp = fTagesTemp * fStdFaktor;
        }
    } else if (iTyp2 == 2 && pZeitreihe && pTarveloObjekt) {
        unsigned schritt = static_cast<unsigned>(pTarveloObjekt->iTagesschritt);
        fAktTemp = pZeitreihe->getDatenwertAktuell(schritt);
    }
}

void CTemperatur::Serialize(CArchive& ar)
{
    CKoorObjekt::Serialize(ar);
    const double v = fVersionsNummerDatei_g;
    if (ar.IsStoring()) {
        if (CheckVersionsNummer(v, 3.709))
            ar << static_cast<const CString&>(sName) << iTyp2 << static_cast<const CString&>(getNameGang()) << CString("")
               << fRechts << fHoch;
        if (v > 3.722)
            ar << fMittlTemp;
        if (CheckVersionsNummer(v, 3.723))
            ar << bEinheitZR;
        if (CheckVersionsNummer(v, 3.729))
            ar << fHoeheStation;
        if (iTyp2 == 2)
            CObjektMitZeitreihe::Serialize(ar);
        return;
    }
    if (CheckVersionsNummer(v, 3.709)) {
        CString name, gang, leer;
        ar >> name >> iTyp2 >> gang >> leer >> fRechts >> fHoch;
        sName = name;
        CObjektMitGanglinie::sNameLink = gang;
    }
    if (v > 3.722)
        ar >> fMittlTemp;
    if (CheckVersionsNummer(v, 3.723))
        ar >> bEinheitZR;
    if (CheckVersionsNummer(v, 3.729))
        ar >> fHoeheStation;
    if (iTyp2 == 2)
        CObjektMitZeitreihe::Serialize(ar);
}

void CTemperatur::SchreibeObjektKopf(UxCSVOutput& out, int modus)
{
    SchreibeKlimaKopf(out, modus, {});
    bAusgabeKopf = 0;
}

void CTemperatur::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    SchreibeKlimaSatz(out, modus, {}, [&] { out << iTyp2 << fMittlTemp << fHoeheStation << bEinheitZR; });
}

void CTemperatur::LeseObjekt(UxCSVInput& in, double version)
{
    LeseKlimaSatz(in, version, {}, [&] {
        int typ = iTyp2;
        double mittel = fMittlTemp, hoehe = fHoeheStation;
        int einheit = bEinheitZR;
        in >> &typ >> &mittel >> &hoehe >> &einheit;
        iTyp2 = typ;
        fMittlTemp = mittel;
        fHoeheStation = hoehe;
        bEinheitZR = einheit;
    });
}

UxString CTemperatur::GetTabellenText(int tabelle, int spalte)
{
    if (tabelle != 0)
        return UxString("");
    switch (spalte) {
    case 0: return sName;
    case 1: return Format("%7.2lf", fMittlTemp);
    case 2: return Format("%5d", iTyp2);
    case 3:
        if (iTyp2 == 1 && getGang<CObjekt>())
            return getGang<CObjekt>()->getName();
        if (iTyp2 == 2 && pZeitreihe)
            return pZeitreihe->getName();
        return UxString("");
    default: return UxString(1161u);
    }
}

int CTemperatur::SetTabellenText(UxString text, int tabelle, int spalte)
{
    if (GetTabellenTyp(tabelle) != 0)
        return 0;
    switch (spalte) {
    case 0: setName(text); return 1;
    case 1: return LiesZahl(text, fMittlTemp);
    case 2: return LiesGanz(text, iTyp2);
    case 3:
        if (iTyp2 == 1)
            CObjektMitGanglinie::sNameLink = text;
        else
            CObjektMitZeitreihe::sNameLink = text;
        Zuordnen();
        return 1;
    default: return 0;
    }
}

CDib* CTemperatur::GetBitmapEinzel() KLASSEN_BILD(9190)

CDib* CTemperatur::GetBitmapGruppe() KLASSEN_BILD(9189)

// ======================================================================================
// Evaporation

CVerdunstung::CVerdunstung() : CKlimaObjekt(&CTarveloObjekt::VerdunstungListe)
{
    CVerdunstung::Init1();
}

CVerdunstung::CVerdunstung(CTarveloObjekt* model, UxString name)
    : CKlimaObjekt(&CTarveloObjekt::VerdunstungListe, model, name)
{
    CVerdunstung::Init1();
}

CVerdunstung::CVerdunstung(CTarveloObjekt* model, UxCSVInput& in, int format, double version)
    : CKlimaObjekt(&CTarveloObjekt::VerdunstungListe, model)
{
    CVerdunstung::Init1();
    LeseSatzImKonstruktor(*this, in, format, version);
}

CVerdunstung::CVerdunstung(CTarveloObjekt* model, UxFortranInput& in)
    : CKlimaObjekt(&CTarveloObjekt::VerdunstungListe, model)
{
    CVerdunstung::Init1();
    LeseFortranObjekt(in);
    UxString name("Verdunstung");
    setName(name);
}

CVerdunstung::CVerdunstung(CTarveloObjekt* model, CVerdunstung* quelle)
    : CKlimaObjekt(&CTarveloObjekt::VerdunstungListe, model)
{
    CVerdunstung::Init1();
    operator=(quelle);
}

void CVerdunstung::Init1()
{
    CKoorObjekt::Init1();
    sTypName = UxString(2883u);
    sKurzName = UxString(4077u);
    iTyp = 8050;
    iImageID = 99;
    iVerdTyp = 0;
    fJahresVerdunstung = 650.0;
    fTagesVerdunstung = fVerdunstung = fTagesFaktor = fRelFaktor = fStdFaktor = 0.0;
    fAmplitude = 0.7777777777777778;
    fPeriode = 6.28318530717958;
    bEinheitZR = 1;
    iZeitDelta = 5;
    fVorherWert = -999.0;
    fSumme = 0.0;
    CObjektMitGanglinie::Init1();
    CObjektMitZeitreihe::Init1();
}

void CVerdunstung::InitSimulation()
{
    CKoorObjekt::InitSimulation();
    fSumme = 0.0;
    fVerdunstung = 0.0;
    if (iVerdTyp == 2)
        fVorherWert = -999.0;
}

CVerdunstung& CVerdunstung::operator=(CVerdunstung* q)
{
    if (!q || q == this)
        return *this;
    fJahresVerdunstung = q->fJahresVerdunstung;
    iVerdTyp = q->iVerdTyp;
    bEinheitZR = q->bEinheitZR;
    iZeitDelta = q->iZeitDelta;
    UebernimmKlima(q);
    return *this;
}

void CVerdunstung::Kopiere(CObjekt* quelle)
{
    if (quelle && quelle->IsKindOf(RUNTIME_CLASS(CVerdunstung)))
        operator=(static_cast<CVerdunstung*>(quelle));
}

void CVerdunstung::Zuordnen()
{
    if (iVerdTyp == 1)
        CObjektMitGanglinie::Zuordnen(pTarveloObjekt);
    else if (iVerdTyp == 2)
        CObjektMitZeitreihe::Zuordnen(pTarveloObjekt);
}

void CVerdunstung::BezuegeAktualisieren(UxString neuerName)
{
    Umbenennen(BEZUG_VERDUNSTUNG, neuerName);
}

int CVerdunstung::CheckData(int code)
{
    UINT c = static_cast<UINT>(code);
    PruefeBezug(c, iVerdTyp, getGang<CObjekt>(), getZeitreihe(), pTarveloObjekt, sName);
    if (iVerdTyp == 2) {
        int dt = pTarveloObjekt->iZeitschrittMin;
        if (bEinheitZR == 0 && dt > 0 && iZeitDelta % dt != 0)
            throw CFehler(c, FEHLER_MODELL, 5160u);
    }
    CKoorObjekt::CheckData(code);
    return 1;
}

int CVerdunstung::LeseFortranObjekt(UxFortranInput& in)
{
    fJahresVerdunstung = LeseFortranWert(in) * 657.0;
    return 0;
}

void CVerdunstung::LeseZuzerObjekt(UxCSVInput& in, double version)
{
    CObjekt::LeseZuzerObjekt(in, version);
    try {
        in >> &fJahresVerdunstung;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

double CVerdunstung::Tagesprofil(int stunde, int n)
{
    if (n < 1)
        n = 1;
    double summe = 0.0;
    for (int i = 0; i < n; ++i)
        summe += kProfil[((stunde + i) % 24 + 24) % 24];
    return summe / n;
}

void CVerdunstung::VerdunstFaktorTaeglich()
{
    const double mittel = fJahresVerdunstung * (1.0 / 365.0);
    if (iVerdTyp == 1) {
        if (CGanglinie* g = getGang())
            fTagesVerdunstung = g->getFaktorJahresGang() * mittel;
    } else if (iVerdTyp != 2) {
        int tag = pTarveloObjekt ? pTarveloObjekt->datAktuell.dayInYear() : 1;
        fTagesVerdunstung = (1.0 + fAmplitude * std::sin((tag - 91) * fPeriode / 365.0)) * mittel;
    }
    fTagesFaktor = fJahresVerdunstung != 0.0 ? fTagesVerdunstung / mittel : 0.0;
}

void CVerdunstung::VerdunstFaktorStuendlich()
{
    const int dt = pTarveloObjekt ? pTarveloObjekt->iZeitschrittMin : 5;
    const double mittelSchritt = dt * fJahresVerdunstung / (365.0 * 1440.0);
    if (iVerdTyp == 2) {
        CZeitreihe* z = getZeitreihe();
        unsigned schritt = pTarveloObjekt ? static_cast<unsigned>(pTarveloObjekt->iTagesschritt) : 0u;
        double wert = z ? z->getDatenwertAktuell(schritt) : 0.0;
        if (fVorherWert < -100.0)
            fVerdunstung = mittelSchritt;
        else
            fVerdunstung = wert - fVorherWert;
        fVorherWert = wert;
        fRelFaktor = fJahresVerdunstung != 0.0 && mittelSchritt != 0.0 ? fVerdunstung / mittelSchritt : 0.0;
    } else {
        if (iVerdTyp == 1) {
            if (CGanglinie* g = getGang())
                fStdFaktor = g->getWochenFlag() ? g->getFaktorWochenGang() : g->getFaktorTagesGang();
        } else {
            int stunde = pTarveloObjekt ? pTarveloObjekt->zeitAktuell.hour() : 0;
            fStdFaktor = Tagesprofil(stunde, dt / 60);
        }
        fVerdunstung = dt * fTagesVerdunstung * fStdFaktor / 1440.0;
        fRelFaktor = fTagesFaktor * fStdFaktor;
    }
    // The sum of the run is the sum of the step values.
    fSumme += fVerdunstung;
}

void CVerdunstung::Serialize(CArchive& ar)
{
    CKoorObjekt::Serialize(ar);
    const double v = fVersionsNummerDatei_g;
    if (ar.IsStoring()) {
        ar << static_cast<const CString&>(sName) << fJahresVerdunstung;
        if (CheckVersionsNummer(v, 3.505))
            ar << iVerdTyp << static_cast<const CString&>(getNameGang()) << CString("");
        if (CheckVersionsNummer(v, 3.51))
            ar << fSumme;
        if (CheckVersionsNummer(v, 3.513))
            ar << fRechts << fHoch;
        if (CheckVersionsNummer(v, 3.723))
            ar << bEinheitZR;
        if (CheckVersionsNummer(v, 3.752))
            ar << iZeitDelta;
        if (iVerdTyp == 2)
            CObjektMitZeitreihe::Serialize(ar);
        return;
    }
    CString name;
    ar >> name >> fJahresVerdunstung;
    sName = name;
    if (CheckVersionsNummer(v, 3.505)) {
        CString gang, leer;
        ar >> iVerdTyp >> gang >> leer;
        CObjektMitGanglinie::sNameLink = gang;
    }
    if (CheckVersionsNummer(v, 3.51))
        ar >> fSumme;
    if (CheckVersionsNummer(v, 3.513))
        ar >> fRechts >> fHoch;
    if (CheckVersionsNummer(v, 3.723))
        ar >> bEinheitZR;
    if (CheckVersionsNummer(v, 3.752))
        ar >> iZeitDelta;
    if (iVerdTyp == 2)
        CObjektMitZeitreihe::Serialize(ar);
}

void CVerdunstung::SchreibeObjektKopf(UxCSVOutput& out, int modus)
{
    SchreibeKlimaKopf(out, modus, [&] { out << UxString(1941u); });
    bAusgabeKopf = 0;
}

void CVerdunstung::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    SchreibeKlimaSatz(out, modus, [&] { out << fJahresVerdunstung; },
                      [&] { out << iVerdTyp << bEinheitZR << iZeitDelta; });
}

void CVerdunstung::LeseObjekt(UxCSVInput& in, double version)
{
    auto jahr = [&] {
        try {
            in >> &fJahresVerdunstung;
        } catch (UxCSVInput::Failure&) {
            LeseFehler(in);
        }
    };
    LeseKlimaSatz(in, version, jahr, [&] {
        int typ = iVerdTyp, einheit = bEinheitZR, delta = iZeitDelta;
        in >> &typ >> &einheit >> &delta;
        iVerdTyp = typ;
        bEinheitZR = einheit;
        iZeitDelta = delta;
    });
}

UxString CVerdunstung::GetTabellenText(int tabelle, int spalte)
{
    if (tabelle == 0) {
        switch (spalte) {
        case 0: return sName;
        case 1: return Format("%7.2lf", fJahresVerdunstung);
        case 2: return Format("%7.2lf", fJahresVerdunstung / 365.0);
        case 3: return Format("%5d", iVerdTyp);
        case 4:
            if (iVerdTyp == 1 && getGang<CObjekt>())
                return getGang<CObjekt>()->getName();
            if (iVerdTyp == 2 && getZeitreihe<CObjekt>())
                return getZeitreihe<CObjekt>()->getName();
            return UxString("");
        default: return UxString(1161u);
        }
    }
    if (tabelle == 1) {
        if (spalte == 0)
            return sName;
        if (spalte == 1)
            return Format("%7.2lf", fSumme * (pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0));
        return UxString(1161u);
    }
    return UxString("");
}

int CVerdunstung::SetTabellenText(UxString text, int tabelle, int spalte)
{
    if (GetTabellenTyp(tabelle) != 0)
        return 0;
    switch (spalte) {
    case 0: setName(text); return 1;
    case 1: return LiesZahl(text, fJahresVerdunstung);
    case 3: return LiesGanz(text, iVerdTyp);
    case 4:
        if (iVerdTyp == 1)
            CObjektMitGanglinie::sNameLink = text;
        else
            CObjektMitZeitreihe::sNameLink = text;
        Zuordnen();
        return 1;
    default: return 0;
    }
}

CDib* CVerdunstung::GetBitmapEinzel() KLASSEN_BILD(9152)

CDib* CVerdunstung::GetBitmapGruppe() KLASSEN_BILD(9153)

void CTemperatur::KodeFelder(std::vector<SKodeFeld>& felder)
{
    CKlimaObjekt::KodeFelder(felder);
    felder.push_back({"Temp Typ", &iTyp2, 1, 2});
}

/*
 * Turns a dated UVF file into one evenly spaced row of values per model day. The header gives the
 * quantity, the station and the first and last day; InitSimulation reopens the file, passes over
 * the header and leaves the reader at the first record. From there LeseTag only moves forward: it
 * stops at the first valid record of a later day, keeps that for the next call and fills
 * fTageswerte, which getDatenwertAktuell serves step by step. Days must therefore be asked for in
 * ascending order. The inflow series adds a second model list to this.
 */
#include "model/rain/Zeitreihe.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Allgemein.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/SatzImKonstruktor.h"
#include "model/rain/KlassenBild.h"
#include "model/quality/ZeitWertListe.h"
#include "model/rain/RegenDateiFelder.h"
#include "platform/UiServices.h"

using namespace regendatei;

IMPLEMENT_SERIAL(CZeitreihe, CKoorObjekt, 1)
IMPLEMENT_OBJEKT_STATICS(CZeitreihe)
IMPLEMENT_SERIAL(CAbflussZeitreihe, CZeitreihe, 1)
IMPLEMENT_OBJEKT_STATICS(CAbflussZeitreihe)

namespace {

void InListe(CObjektListe* liste, CObjekt* o)
{
    if (liste)
        liste->AddTail(o);
}

} // namespace

CZeitreihe::CZeitreihe() : CInModellListe(&CTarveloObjekt::ZeitreihenListe)
{
    CZeitreihe::Init1();
}

CZeitreihe::CZeitreihe(CTarveloObjekt* model, int) : CInModellListe(&CTarveloObjekt::ZeitreihenListe, model)
{
    CZeitreihe::Init1();
}

CZeitreihe::CZeitreihe(CTarveloObjekt* model, UxString name, int groesse)
    : CInModellListe(&CTarveloObjekt::ZeitreihenListe, model, name)
{
    CZeitreihe::Init1();
    iGroesse = groesse;
}

CZeitreihe::CZeitreihe(CTarveloObjekt* model, UxCSVInput& in, int format, double version)
    : CInModellListe(&CTarveloObjekt::ZeitreihenListe, model)
{
    CZeitreihe::Init1();
    LeseSatzImKonstruktor(*this, in, format, version);
}

CZeitreihe::CZeitreihe(CTarveloObjekt* model, CZeitreihe* quelle)
    : CInModellListe(&CTarveloObjekt::ZeitreihenListe, model)
{
    CZeitreihe::Init1();
    operator=(quelle);
}

CZeitreihe::~CZeitreihe() = default;

void CZeitreihe::Init1()
{
    CKoorObjekt::Init1();
    sTypName = UxString(2814u);
    sKurzName = UxString(4089u);
    iTyp = 8036;
    iImageID = 95;
    iGroesse = 0;
    iIntervall = 5;
    iAbtastIntervall = 5;
    fTageswerte.clear();
    fFehlwert = -999.0;
    cLeser.Schliessen();
    pListe.reset();
}

void CZeitreihe::Init2()
{
    CKoorObjekt::Init2();
    SetTypFromExtension();
    LeseKopf();
}

CZeitreihe& CZeitreihe::operator=(CZeitreihe* q)
{
    if (!q || q == this)
        return *this;
    CKoorObjekt::operator=(static_cast<CKoorObjekt*>(q));
    iGroesse = q->iGroesse;
    iDateiTyp = q->iDateiTyp;
    cDateiname = q->cDateiname;
    sStationNr = q->sStationNr;
    sStationName = q->sStationName;
    sReserve1 = q->sReserve1;
    sReserve2 = q->sReserve2;
    sGroesse = q->sGroesse;
    datErster = q->datErster;
    datLetzter = q->datLetzter;
    return *this;
}

void CZeitreihe::Kopiere(CObjekt* quelle)
{
    if (quelle && quelle->GetRuntimeClass() == GetRuntimeClass())
        operator=(static_cast<CZeitreihe*>(quelle));
}

void CZeitreihe::SetTypFromExtension()
{
    UxFilename f = cDateiname;
    UxString ext = f.GetExtension();
    ext.MakeLower();
    // An extension other than these two gives type 0, for which LeseKopf and Oeffnen do nothing
    // and LeseTag returns the zero date.
    iDateiTyp = ext == ".uvf" ? 2 : ext == ".dfs0" ? 7 : 0;
}

void CZeitreihe::LeseFehlerZeile(const std::string& grund) const
{
    UxString text(cLeser.Pfad().c_str());
    text += UxString((" (" + grund + ")").c_str());
    throw CFehler(0, FEHLER_LESEN, text, static_cast<int>(cLeser.ZeilenNummer()));
}

int CZeitreihe::UVFOeffnen()
{
    cLeser.Schliessen();
    if (!cLeser.Oeffnen(UxNativePath(cDateiname)))
        throw CFehler(0, FEHLER_MODELL, 5142u, UxString(cDateiname));
    return 0;
}

int CZeitreihe::Oeffnen()
{
    if (iDateiTyp == 2)
        return UVFOeffnen();
    if (iDateiTyp == 7)
        return DHIOeffnen();
    return 0;
}

// Opens the file just for its header and closes it again, so no file stays open between loading
// and a run.
void CZeitreihe::LeseKopf()
{
    if (iDateiTyp != 2)
        return;
    cLeser.Schliessen();
    if (cDateiname.access(0) != 0)
        throw CFehler(0, FEHLER_MODELL, 5142u, UxString(cDateiname));
    UVFOeffnen();
    UVFLeseKopfzeile();
    cLeser.Schliessen();
    // From here on UVFLeseDatensatz takes a value of -777 or less as a gap; Init1 goes back to
    // -999.
    fFehlwert = -777.0;
}

bool CZeitreihe::LeseKopfzeile()
{
    return iDateiTyp == 2 ? UVFLeseKopfzeile() : false;
}

// Expects optional lines beginning with $, then exactly *Z and three lines of fixed columns for
// quantity, station and period. Each line is stored as soon as it is read, so a false return can
// leave the fields partly renewed.
bool CZeitreihe::UVFLeseKopfzeile()
{
    std::string z;
    bool ok;
    while ((ok = cLeser.Zeile(z)) && !z.empty() && z[0] == '$') {
    }
    if (!ok || z != "*Z") {
        AfxMessageBox(2144u, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (!cLeser.Zeile(z))
        return false;
    // The field is cut at ten characters: "Niederschlag" arrives as NIEDERSCHL and gives 1. Two of
    // the names are matched by their beginning only, and a name not listed leaves iGroesse as it
    // was.
    UxString k(Trim(Feld(z, 1, 10)).c_str());
    k.MakeUpper();
    sGroesse = k;
    if (k == "NIEDERSCHL") iGroesse = 1;
    if (k.Left(8) == "VERDUNST") iGroesse = 2;
    if (k == "ZUFLUSS") iGroesse = 3;
    if (k.Left(4) == "TEMP") iGroesse = 6;
    if (!cLeser.Zeile(z))
        return false;
    UxString nr(Feld(z, 1, 6).c_str());
    nr.MakeUpper();
    sStationNr = nr;
    sStationName = UxString(Feld(z, 8, 17).c_str());
    if (!cLeser.Zeile(z))
        return false;
    UxDate d;
    if (DatumJJMMTT(Feld(z, 1, 6), d))
        datErster = d;
    if (DatumJJMMTT(Feld(z, 11, 16), d))
        datLetzter = d;
    iIntervall = 5;
    return true;
}

void CZeitreihe::InitDatenfeld()
{
    // Clears the contents but keeps the length set by InitSimulation; a day read without speichern
    // therefore consists of zeros.
    for (double& v : fTageswerte)
        v = 0.0;
}

void CZeitreihe::InitSimulation()
{
    CKoorObjekt::InitSimulation();
    int dt = pTarveloObjekt ? pTarveloObjekt->iZeitschrittMin : 0;
    // The day is sampled at the model's steps, whatever interval the file has.
    iIntervall = dt;
    // UVFLeseTag spaces its samples by this field and not by iIntervall, which reading a UVF
    // header sets to 5. A model step of 5 minutes gives 288 values a day and 12 an hour, the same
    // as when no step is set.
    iAbtastIntervall = dt > 0 ? dt : 5;
    iAnzProTag = dt > 0 ? 1440 / dt : 288;
    iAnzProStunde = iAnzProTag / 24;
    fTageswerte.assign(static_cast<std::size_t>(iAnzProTag), 0.0);
    fWertAktuell = fWertVorher = 0.0;
    // UVFLeseTag reads only while datSatz is not after datTag, so starting both at the first day
    // lets its loop run on that day.
    datTag = datVorher = datSatz = datErster;
    zeitAbtast = zeitVorher = zeitSatz = UxTime(0, 0, 0, 0);
    bSatzOffen = 0;
    iLeseStatus = 0;
    bDateiEnde = 0;
    // Year 0 means that no record was read yet and switches off the order check for the first one.
    datGelesen = UxDate(0, 0, 0);
    if (!pListe)
        pListe = std::make_unique<CZeitWertListe>();
    Oeffnen();
    LeseKopfzeile();
}

void CZeitreihe::SimEnde()
{
    cLeser.Schliessen();
}

int CZeitreihe::Next(UxDate&, UxDate&, const unsigned&)
{
    return iDateiTyp == 7 ? DHINext() : 1;
}

UxDate CZeitreihe::LeseTag(int speichern)
{
    if (iDateiTyp == 2)
        return UVFLeseTag(speichern);
    if (iDateiTyp == 7)
        return DHILeseTag(speichern);
    return UxDate(0, 0, 0);
}

UxDate CZeitreihe::DHILeseTag(int)
{
    if (pTarveloObjekt)
        datTag = pTarveloObjekt->datAktuell;
    return datTag;
}

// Reads one line and returns 0 for a valid record up to datTag, 1 for a valid one of a later day,
// 2 for a short line or a missing value and 3 at the end of the file. UVFLeseTag stops after 1 and
// 3. Lines that cannot be parsed throw with their line number.
int CZeitreihe::UVFLeseDatensatz()
{
    if (!cLeser.Zeile(sZeile)) {
        // The header names the series' last day: a file that ends before it was cut.
        if (datLetzter.year() > 0 && datGelesen < datLetzter)
            LeseFehlerZeile("Datei endet vor dem " + static_cast<UxString>(datLetzter).str());
        fWertAktuell = fFehlwert;
        bDateiEnde = 1;
        return 3;
    }
    // A last line without its line end is refused even if it looks complete, because 12.5 cut to
    // 12 would still parse. The test comes before the length test, which would pass over a short
    // remainder as status 2.
    if (!cLeser.ZeileBeendet())
        LeseFehlerZeile("Datei endet mitten in der Zeile");
    if (sZeile.size() < 10) {
        fWertAktuell = fFehlwert;
        return 2;
    }
    UxDate d;
    UxTime t;
    if (!DatumJJMMTT(Feld(sZeile, 1, 6), d))
        LeseFehlerZeile("Datum");
    if (!ZeitHHMM(Feld(sZeile, 7, 10), t))
        LeseFehlerZeile("Uhrzeit");
    std::string text = Feld(sZeile, 11, 21);
    // An empty value field keeps the gap value and ends as status 2 below, whereas text that is
    // not a number throws.
    double v = fFehlwert;
    if (!Trim(text).empty() && !Zahl(text, v))
        LeseFehlerZeile("Wert");
    if (datGelesen.year() > 0 && d < datGelesen)
        LeseFehlerZeile("Datum vor dem vorigen Datensatz");
    datGelesen = d;
    datSatz = d;
    zeitSatz = t;
    fWertAktuell = v;
    if (!(v > fFehlwert))
        return 2;
    fLetzterGueltig = v;
    return datSatz > datTag ? 1 : 0;
}

// Builds the day from the last record before it, its own records and the first valid one after it,
// so that samples near midnight have neighbours on both sides. With records on day 1 at 23:00 and
// day 2 at 06:00, day 1 reads both and stops at status 1; day 2 starts its list with the 23:00
// record, adds the 06:00 one and reads on.
UxDate CZeitreihe::UVFLeseTag(int speichern)
{
    if (!pListe)
        pListe = std::make_unique<CZeitWertListe>();
    if (pTarveloObjekt)
        datTag = pTarveloObjekt->datAktuell;
    pListe->iAnzahl = 0;
    pListe->iIndex = -1;
    if (speichern && bSatzOffen)
        pListe->EinfuegeWert(datVorher, zeitVorher, fWertVorher);
    InitDatenfeld();
    while (!(datTag < datSatz)) {
        // The record that ended the previous call has now reached its day, so it enters the list
        // and becomes the predecessor. This must happen before the next read overwrites datSatz
        // and zeitSatz, and it applies to the first pass only, since status 1 leaves the loop.
        if (iLeseStatus == 1 && speichern) {
            pListe->EinfuegeWert(datSatz, zeitSatz, fLetzterGueltig);
            datVorher = datSatz;
            zeitVorher = zeitSatz;
            fWertVorher = fLetzterGueltig;
        }
        iLeseStatus = UVFLeseDatensatz();
        if (iLeseStatus == 0) {
            fWertVorher = fWertAktuell;
            datVorher = datSatz;
            zeitVorher = zeitSatz;
            bSatzOffen = 1;
            if (speichern)
                pListe->EinfuegeWert(datSatz, zeitSatz, fWertAktuell);
        } else if (iLeseStatus == 1 || iLeseStatus == 3) {
            // Status 1 adds the record read ahead. At the end of the file the last valid value is
            // entered once more at the last record's time, unless the list is empty.
            if (speichern && !(iLeseStatus == 3 && pListe->iAnzahl == 0))
                pListe->EinfuegeWert(datSatz, zeitSatz, fLetzterGueltig);
        }
        if (iLeseStatus != 0 && iLeseStatus != 2)
            break;
    }
    if (speichern) {
        pListe->iIndex = -1;
        zeitAbtast = UxTime(0, 0, 0, 0);
        for (std::size_t i = 0; i < fTageswerte.size(); ++i) {
            // Entry i belongs to the time i * iAbtastIntervall minutes after midnight: at 5
            // minutes, entry 12 is 01:00. The time is advanced in seconds, hence the factor 60.
            fTageswerte[i] = pListe->getWert(datTag, zeitAbtast, 0);
            zeitAbtast = zeitAbtast + iAbtastIntervall * 60;
        }
        pListe->LoescheWerte();
    }
    return datSatz;
}

double CZeitreihe::getDatenwertAktuell(const unsigned& schritt)
{
    // Steps count from 0: at 5 minutes 287 is the last one, and 288 gives 0.0.
    fWertAktuell = schritt < fTageswerte.size() ? fTageswerte[schritt] : 0.0;
    return fWertAktuell;
}

void CZeitreihe::UpdateSimParam()
{
    if (!pTarveloObjekt || !pTarveloObjekt->pAllgemein)
        return;
    pTarveloObjekt->pAllgemein->setSimDatBeginn(datErster);
    pTarveloObjekt->pAllgemein->setSimDatEnde(datLetzter);
}

int CZeitreihe::CheckData(int code)
{
    UINT c = static_cast<UINT>(code);
    UxString datei = cDateiname;
    if (datei.IsEmpty())
        throw CFehler(c, FEHLER_MODELL, 5141u);
    if (cDateiname.access(0) != 0)
        throw CFehler(c, FEHLER_MODELL, 5142u, datei);
    // A series reads UVF only: a dfs0 series would deliver nothing but zeros, component or not.
    if (iDateiTyp == 7)
        throw CFehler(c, FEHLER_MODELL, 5796u, sName);
    UxString ende = datei.Right(4);
    if (iDateiTyp != 7 && ende != ".uvf" && ende != ".UVF")
        AfxMessageBox(UxString("Zeitreihe ") + sName + " ist keine UVF Datei !", MB_OK);
    if (pTarveloObjekt) {
        UxDate beginn, ende;
        CAllgemein::SimZeitraum(pTarveloObjekt, beginn, ende);
        // The header's period must enclose the whole simulation: with data from 2 January, a run
        // starting on 1 January is refused.
        if (beginn < datErster || ende > datLetzter)
            throw CFehler(c, FEHLER_MODELL, 5161u, sName);
    }
    return CKoorObjekt::CheckData(code);
}

// The archive carries no field names, so both branches must keep the same order and the same
// version test. The quantity number, the dates and the gap value are not stored; LeseKopf gets
// them from the file again.
void CZeitreihe::Serialize(CArchive& ar)
{
    CKoorObjekt::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<const CString&>(UxString(cDateiname)) << iIntervall << static_cast<const CString&>(sStationNr)
           << static_cast<const CString&>(sStationName) << static_cast<const CString&>(sReserve1)
           << static_cast<const CString&>(sReserve2) << CString(sZeile.c_str()) << static_cast<const CString&>(sGroesse);
        if (CheckVersionsNummer(fVersionsNummerDatei_g, 3.703))
            ar << fRechts << fHoch;
        return;
    }
    CString datei, nr, name, r1, r2, zeile, groesse;
    ar >> datei >> iIntervall >> nr >> name >> r1 >> r2 >> zeile >> groesse;
    cDateiname = UxFilename(datei);
    sStationNr = nr;
    sStationName = name;
    sReserve1 = r1;
    sReserve2 = r2;
    sZeile = zeile.c_str();
    sGroesse = groesse;
    if (CheckVersionsNummer(fVersionsNummerDatei_g, 3.703))
        ar >> fRechts >> fHoch;
    SetTypFromExtension();
}

void CZeitreihe::SchreibeObjektKopf(UxCSVOutput& out, int modus)
{
    try {
        out << UxString("REM_") + sTypName;
        CKoorObjekt::SchreibeObjektKopf(out, modus);
        out << UxString(1841u);
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    bAusgabeKopf = 0;
}

void CZeitreihe::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    try {
        out << sTypName;
        CKoorObjekt::SchreibeObjekt(out, modus);
        // The file name follows the original fields, so that a round trip keeps it.
        out << UxString(cDateiname);
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CZeitreihe::LeseObjekt(UxCSVInput& in, double version)
{
    CKoorObjekt::LeseObjekt(in, version);
    try {
        UxString datei;
        in >> datei;
        cDateiname = UxFilename(datei);
    } catch (UxCSVInput::Failure&) {
        // A record of the original layout ends here.
    }
    SetTypFromExtension();
    if (!UxString(cDateiname).IsEmpty()) {
        try {
            LeseKopf();
        } catch (CFehler& f) {
            // An unreachable file is dealt with here instead of being passed to the caller;
            // CheckData tests for it again.
            f.Behandlung();
        }
    }
}

int CZeitreihe::GetTabellenTyp(int tabelle)
{
    if (!CTarveloObjekt::IsTarvBasis())
        return tabelle;
    return (tabelle == 0 || tabelle == 1) ? tabelle : -1;
}

void CZeitreihe::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    if (GetTabellenTyp(tabelle) == 1 && pListenInfo && model)
        pListenInfo->SetTabellenFeldUnitWB(1, 2, model->iWBZeitraum == 1, 0);
}

UxString CZeitreihe::GetTabellenText(int tabelle, int spalte)
{
    if (tabelle != 0)
        return UxString("");
    if (spalte == 0)
        return sName;
    if (spalte == 1)
        return UxString(cDateiname);
    return UxString(1161u);
}

// ---- Inflow series ----

CAbflussZeitreihe::CAbflussZeitreihe()
{
    CAbflussZeitreihe::Init1();
}

CAbflussZeitreihe::CAbflussZeitreihe(CTarveloObjekt* model, UxString name) : CZeitreihe(model, name, 3)
{
    InListe(model ? model->AbflussZeitreihenListe : nullptr, this);
    CAbflussZeitreihe::Init1();
    iGroesse = 3;
}

CAbflussZeitreihe::CAbflussZeitreihe(CTarveloObjekt* model, UxCSVInput& in, int format, double version)
    : CZeitreihe(model, in, format, version)
{
    InListe(model ? model->AbflussZeitreihenListe : nullptr, this);
    // Init1 is not called here because it would undo what reading the record and the file's header
    // set: iGroesse would be 0 again and the gap value -999.
    iTyp = 8038;
    iImageID = 96;
}

CAbflussZeitreihe::CAbflussZeitreihe(CTarveloObjekt* model, CAbflussZeitreihe* quelle)
{
    pTarveloObjekt = model;
    InListe(model ? model->AbflussZeitreihenListe : nullptr, this);
    CAbflussZeitreihe::Init1();
    operator=(quelle);
}

// Takes the series out of the inflow list, which would otherwise keep a pointer to a destroyed
// object.
CAbflussZeitreihe::~CAbflussZeitreihe()
{
    if (pTarveloObjekt && pTarveloObjekt->AbflussZeitreihenListe)
        pTarveloObjekt->AbflussZeitreihenListe->remove(this);
}

void CAbflussZeitreihe::Init1()
{
    CZeitreihe::Init1();
    iTyp = 8038;
    iImageID = 96;
}

CAbflussZeitreihe& CAbflussZeitreihe::operator=(CAbflussZeitreihe* q)
{
    CZeitreihe::operator=(static_cast<CZeitreihe*>(q));
    if (q)
        iGroesse = q->iGroesse;
    return *this;
}

void CAbflussZeitreihe::Kopiere(CObjekt* quelle)
{
    if (quelle && quelle->GetRuntimeClass() == GetRuntimeClass())
        operator=(static_cast<CAbflussZeitreihe*>(quelle));
}

void CAbflussZeitreihe::EinfuegeInListe(CTarveloObjekt* model)
{
    CZeitreihe::EinfuegeInListe(model);
    InListe(model ? model->AbflussZeitreihenListe : nullptr, this);
}

void CAbflussZeitreihe::LoescheAusListe()
{
    CZeitreihe::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->AbflussZeitreihenListe)
        pTarveloObjekt->AbflussZeitreihenListe->remove(this);
}

CDib* CAbflussZeitreihe::GetBitmap() KLASSEN_BILD(9185)

int CAbflussZeitreihe::SetTabellenText(UxString text, int, int spalte)
{
    if (spalte != 0 && spalte != 1)
        return 0;
    cDateiname = UxFilename(text);
    return 1;
}

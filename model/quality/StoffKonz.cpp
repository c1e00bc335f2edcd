/*
 * Holds the concentration sets a model assigns to its water: rainwater runoff, dry-weather flow
 * and, derived from the latter, groundwater. A set registers itself in a list of its model, takes
 * its values from an archive, a CSV record, a database record or a table cell, and refers to
 * patterns and time series by name. Zuordnen turns those names into pointers, and StoffKonz then
 * uses the pointers to work out the values of the current time step. Arrays have 24 slots, while
 * the model's pollutant count decides how many of them are calculated, shown and archived.
 */
#include "model/quality/StoffKonz.h"
#include "platform/Number.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/Kodes.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Ganglinie.h"
#include "model/rain/Zeitreihe.h"
#include "model/objects/SatzImKonstruktor.h"
#include "model/quality/StoffSpalten.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <numbers>

namespace {

UxString Text(UINT id)
{
    UxString s;
    s.LoadString(id);
    return s;
}

// Defaults by pollutant name: rainwater, dry weather, groundwater.
struct Vorgabe {
    // The name is kept as a string resource number, because the slot of a pollutant differs from
    // model to model and is looked up with CStoffG::getIndex.
    UINT nameID;
    bool guete; // one of the water-quality names, set only with that module
    double rw, tw, gw;
};
// Row 4091, for example, gives 20 for rainwater, 400 for dry weather and 5 for groundwater, and is
// skipped unless bGuete is set.
constexpr Vorgabe kVorgaben[] = {
    {4037, false, 107.0, 600.0, 600.0}, {4038, false, 5.0, 60.0, 60.0},  {4039, false, 1.2, 10.0, 10.0},
    {4091, true, 20.0, 400.0, 5.0},     {4092, true, 5.0, 71.0, 0.3},    {4090, true, 160.0, 500.0, 15.0},
    {4093, true, 3.0, 3.0, 2.0},        {4094, true, 0.0, 0.0, 0.0},
};

// Writes the defaults of one column (0 rainwater, 1 dry weather, 2 groundwater) into the
// slots the model's definition finds for the names.
void SetzeVorgaben(CTarveloObjekt* model, std::array<double, MAX_STOFFE>& konz, int spalte)
{
    // Without a model or a pollutant definition there are no names to match, so the concentrations
    // stay as they are.
    CStoffG* g = model ? model->pStoffG : nullptr;
    if (!g)
        return;
    for (const Vorgabe& v : kVorgaben) {
        if (v.guete && !CTarveloObjekt::bGuete)
            continue;
        int i = g->getIndex(v.nameID);
        // getIndex returns -1 for a name the model does not have; that default is then dropped. If
        // name 4037 sits in slot 2 and spalte is 1, konz[2] becomes 600.
        if (i < 0 || i >= MAX_STOFFE)
            continue;
        konz[static_cast<size_t>(i)] = spalte == 0 ? v.rw : spalte == 1 ? v.tw : v.gw;
    }
}

using stoffe::AnzahlStoffe;

// The count of per-pollutant values in an archive being read: the model's count of the file
// (taken over while loading), 10 in files up to 3.604.
int ArchivAnzahl(CArchive& ar, const CTarveloObjekt* model, double v)
{
    int n = CheckVersionsNummer(v, 3.604) ? (model ? model->iAnzStoffe : iAnzahlStoffe_g) : 10;
    // The count becomes a loop bound over arrays of 24 slots, so a value outside 0 to 24 ends the
    // load here, before a slot is touched.
    if (n < 0 || n > MAX_STOFFE)
        throw CArchiveException(CArchiveException::generic, ar.m_strFileName, CString("pollutant count"));
    return n;
}

// Strings pass through CString in both directions, so what is written and what is read back use
// the same archive format.
void Str(CArchive& ar, UxString& s)
{
    if (ar.IsStoring()) {
        ar << static_cast<const CString&>(s);
    } else {
        CString t;
        ar >> t;
        s = t;
    }
}

// One call serves saving and loading, so Serialize names its fields once. The order of those calls
// and the type of each field are the file format: moving a call or changing a type makes existing
// files unreadable.
template <class T>
void Wert(CArchive& ar, T& w)
{
    if (ar.IsStoring())
        ar << w;
    else
        ar >> w;
}

CObjekt* Finde(CObjektListe* liste, const UxString& name)
{
    return liste ? liste->find(name) : nullptr;
}

// Returns null when the model, its list or the name is missing, and also when the object found is
// not a CGanglinie. Callers treat null as "no pattern".
CGanglinie* FindeGang(CTarveloObjekt* model, const UxString& name)
{
    return model ? dynamic_cast<CGanglinie*>(Finde(model->GanglinieListe, name)) : nullptr;
}

// The temperature of a step from a pattern; without one the mean temperature stands.
double TemperaturAusGang(const CGanglinie* gang, double mittel)
{
    // A factor of 1.1 on a mean of 12 gives 13.2.
    return gang ? gang->getFaktorGang() * mittel : mittel;
}

// The temperature of the step: the pattern's factor times the mean, or the series' value of
// the step of the day. Without a series (the check refuses such a run) it stays as it was.
double StufenTemperatur(CTarveloObjekt* model, int bGang, const CGanglinie* gang, CObjekt* reihe, double mittel,
                        double bisher)
{
    if (bGang == 1)
        return TemperaturAusGang(gang, mittel);
    auto* z = dynamic_cast<CZeitreihe*>(reihe);
    if (!z)
        return bisher;
    // A negative interval number counts as step 0; cast directly to unsigned it would turn into a
    // huge index.
    const unsigned schritt = model ? static_cast<unsigned>(std::max(0, model->iIntervallNr)) : 0u;
    return z->getDatenwertAktuell(schritt);
}

// Checks of the temperature source, with the temperature module only.
void PruefeTemperatur(CTarveloObjekt* model, int code, int bGang, const UxString& gang, const UxString& reihe,
                      UINT fehlerReihe, const UxString& name)
{
    // The temperature source matters just when the temperature module is on, so a model without it
    // may leave the names unresolved.
    if (!CTarveloObjekt::IsTovraTemp())
        return;
    // The object is looked up by name rather than through the stored pointers, so the check does
    // not depend on Zuordnen having run. A missing pattern raises 5110, a missing series the
    // number the caller passes.
    if (bGang) {
        if (!FindeGang(model, gang))
            throw CFehler(static_cast<UINT>(code), FEHLER_MODELL, 5110, name);
    } else if (!model || !Finde(model->ZeitreihenListe, reihe)) {
        throw CFehler(static_cast<UINT>(code), FEHLER_MODELL, fehlerReihe, name);
    }
}

UxString Zahl(double w) { return UxString(platform::FormatDouble("%7.2lf", w)); }

// Reads the leading number and ignores what follows it: "12.5 x" gives 12.5, while "abc" or an
// empty cell returns alt. Leading blanks are skipped, so the padded text from Zahl reads back.
double Parse(const UxString& text, double alt)
{
    double w = alt;
    return std::sscanf(text.c_str(), "%lf", &w) == 1 ? w : alt;
}

// One field of a set's database record: writing sets it, reading takes it back.
template <class K, class T>
void DBWert(CDBFeldListe* liste, bool schreiben, K name, T& wert, int position)
{
    if (schreiben)
        liste->SetValue(name, wert, position);
    else
        liste->GetValue(name, wert, position);
}

UxString FeldName(const char* muster, int i)
{
    UxString s;
    s.Format(muster, i);
    return s;
}

// The rainwater record: the control, then the 24 concentrations.
int DBFelderRW(CStoffRW& s, CDBFeldListe* liste, int basis, bool schreiben)
{
    // The position moves on by 25 (one control field and 24 concentrations) even without a list,
    // so a caller that chains records gets the same next position either way.
    if (!liste)
        return basis + 25;
    DBWert(liste, schreiben, 2312u, s.iSteuer, basis + 1);
    for (int i = 0; i < MAX_STOFFE; ++i)
        DBWert(liste, schreiben, FeldName("KONZ_P%d", i + 1), s.fKonz[static_cast<size_t>(i)], basis + 2 + i);
    return basis + 25;
}

// The dry-weather record: the control, then per slot the concentration and its pattern.
int DBFelderTW(CStoffTW& s, CDBFeldListe* liste, int basis, bool schreiben)
{
    // 49 positions: one control field and 24 pairs.
    if (!liste)
        return basis + 49;
    DBWert(liste, schreiben, 2312u, s.iSteuer, basis + 1);
    for (int i = 0; i < MAX_STOFFE; ++i) {
        const auto k = static_cast<size_t>(i);
        // Concentration and pattern name alternate. Slot index 2 uses basis + 6 and basis + 7, and
        // the last slot, index 23, ends at basis + 49, the value returned.
        DBWert(liste, schreiben, FeldName("KONZ_P%d", i + 1), s.fKonz[k], basis + 2 + 2 * i);
        DBWert(liste, schreiben, FeldName("NAMGNG_P%d", i + 1), s.cNameTWGang[k], basis + 3 + 2 * i);
    }
    return basis + 49;
}

// The cell of pollutant slot i; empty beyond the model's pollutants.
UxString KonzText(const std::array<double, MAX_STOFFE>& konz, int i, const CTarveloObjekt* model)
{
    return i >= 0 && i < AnzahlStoffe(model) ? Zahl(konz[static_cast<size_t>(i)]) : UxString();
}

// A number typed into the cell of slot i; text that is no number keeps the value.
int SetzeKonz(std::array<double, MAX_STOFFE>& konz, int i, const UxString& text)
{
    // The limit is the array size, not the model's pollutant count. The 0 tells the caller that
    // the column has no slot.
    if (i < 0 || i >= MAX_STOFFE)
        return 0;
    konz[static_cast<size_t>(i)] = Parse(text, konz[static_cast<size_t>(i)]);
    return 1;
}

// The list is passed as a pointer to member, so one helper serves the rainwater, dry-weather and
// groundwater lists and handles a null model or a list not yet created in one place.
void EntferneAus(CTarveloObjekt* model, CObjektListe* CTarveloObjekt::*liste, CObjekt* o)
{
    if (model && model->*liste)
        (model->*liste)->remove(o);
}

// The Contains test keeps an object from entering a list twice, since both constructors and
// EinfuegeInListe register it.
void FuegeEin(CTarveloObjekt* model, CObjektListe* CTarveloObjekt::*liste, CObjekt* o)
{
    if (model && model->*liste && !(model->*liste)->Contains(o))
        (model->*liste)->AddTail(o);
}

} // namespace

// ======================================================================================
// Rainwater runoff
// ======================================================================================

IMPLEMENT_SERIAL(CStoffRW, CObjekt, 1)
IMPLEMENT_OBJEKT_STATICS(CStoffRW)

CStoffRW::CStoffRW()
{
    // An archive creates objects through this constructor, so there is no model yet and no list to
    // enter.
    CStoffRW::Init1();
    sName = Text(3113);
}

CStoffRW::CStoffRW(CTarveloObjekt* model, UxString name) : CObjekt(model, name)
{
    FuegeEin(pTarveloObjekt, &CTarveloObjekt::StoffRWListe, this);
    CStoffRW::Init1();
}

CStoffRW::CStoffRW(CTarveloObjekt* model, UxCSVInput& in, int kosim, double version) : CObjekt(model)
{
    FuegeEin(pTarveloObjekt, &CTarveloObjekt::StoffRWListe, this);
    CStoffRW::Init1();
    LeseSatzImKonstruktor(*this, in, kosim, version);
}

// A null source leaves the set registered with the values it had after Init1, because operator=
// returns early.
CStoffRW::CStoffRW(CTarveloObjekt* model, CStoffRW* quelle) : CObjekt(model)
{
    FuegeEin(pTarveloObjekt, &CTarveloObjekt::StoffRWListe, this);
    CStoffRW::Init1();
    operator=(quelle);
}

CStoffRW::~CStoffRW()
{
    // The model's list holds a plain pointer to this object, which would dangle if it stayed there
    // after destruction.
    EntferneAus(pTarveloObjekt, &CTarveloObjekt::StoffRWListe, this);
}

void CStoffRW::Init1()
{
    CObjekt::Init1();
    sTypName = Text(2872);
    sKurzName = Text(4066);
    iTyp = 8160;
    iImageID = 116;
}

// iSteuer selects what the set describes: 0 means concentrations, 1 means loads in kg/ha, and 2
// means the surface and traffic data of the pollutant-load database. Mode 2 follows the global
// switch bSewsys instead of being chosen per set.
void CStoffRW::Init2()
{
    CObjekt::Init2();
    if (CTarveloObjekt::bSewsys)
        iSteuer = 2;
}

void CStoffRW::EinfuegeInListe(CTarveloObjekt* model)
{
    CObjekt::EinfuegeInListe(model);
    // The list is taken from pTarveloObjekt and not from the argument, after the base class has
    // done its part.
    FuegeEin(pTarveloObjekt, &CTarveloObjekt::StoffRWListe, this);
}

void CStoffRW::LoescheAusListe()
{
    EntferneAus(pTarveloObjekt, &CTarveloObjekt::StoffRWListe, this);
    CObjekt::LoescheAusListe();
}

// A source of another type is ignored, as the cast then yields null.
void CStoffRW::Kopiere(CObjekt* quelle)
{
    if (auto* s = dynamic_cast<CStoffRW*>(quelle))
        operator=(s);
}

// Copies the inputs but not fTemp, fZinkStrasse, fKupferDach and fZinkDach, which StoffKonz and
// BerechneSewsysParameter calculate again. The pattern and series pointers still aim at the
// source's objects; Zuordnen resolves them anew from the copied names.
CStoffRW& CStoffRW::operator=(CStoffRW* q)
{
    if (!q || q == this)
        return *this;
    iSteuer = q->iSteuer;
    fKonz = q->fKonz;
    fTempMittel = q->fTempMittel;
    pTempGanglinie = q->pTempGanglinie;
    pTempZeitreihe = q->pTempZeitreihe;
    cNameTempGanglinie = q->cNameTempGanglinie;
    cNameTempZeitreihe = q->cNameTempZeitreihe;
    fPHWert = q->fPHWert;
    bTempGanglinie = q->bTempGanglinie;
    fVerkehrsstaerke = q->fVerkehrsstaerke;
    fStrassenbreite = q->fStrassenbreite;
    fAnteilSchwerverkehr = q->fAnteilSchwerverkehr;
    fAnteilZinkStrasse = q->fAnteilZinkStrasse;
    fAnteilKupferDach = q->fAnteilKupferDach;
    fAnteilZinkDach = q->fAnteilZinkDach;
    fAnteilStrasse = q->fAnteilStrasse;
    fAnteilDach = q->fAnteilDach;
    fAnteilSonstige = q->fAnteilSonstige;
    fDachneigung = q->fDachneigung;
    CObjekt::operator=(q);
    return *this;
}

void CStoffRW::SetzeStandardKonzentrationen()
{
    if (!CTarveloObjekt::IsTovra())
        return;
    // Column 0 of the defaults is rainwater. Slots whose pollutant has no default keep their
    // value.
    SetzeVorgaben(pTarveloObjekt, fKonz, 0);
    fPHWert = 7.4;
}

void CStoffRW::Neu()
{
    CObjekt::Neu();
    SetzeStandardKonzentrationen();
    // A new set proposes the first pattern of the model as its temperature pattern. Pointer and
    // name are set together, because Zuordnen later searches by the name.
    if (pTarveloObjekt && pTarveloObjekt->GanglinieListe && !pTarveloObjekt->GanglinieListe->IsEmpty()) {
        pTempGanglinie = dynamic_cast<CGanglinie*>(pTarveloObjekt->GanglinieListe->GetHead());
        if (pTempGanglinie)
            cNameTempGanglinie = pTempGanglinie->getName();
    }
}

// Resolves the source that bTempGanglinie selects and leaves the other pointer alone. It has to
// run again after names or lists change, as StoffKonz works with the pointers.
void CStoffRW::Zuordnen()
{
    if (bTempGanglinie == 1)
        pTempGanglinie = FindeGang(pTarveloObjekt, cNameTempGanglinie);
    else
        pTempZeitreihe = pTarveloObjekt ? Finde(pTarveloObjekt->ZeitreihenListe, cNameTempZeitreihe) : nullptr;
}

// Rainwater concentrations have no pattern and stay constant over the run, so a step has just the
// temperature to update.
void CStoffRW::StoffKonz()
{
    if (CTarveloObjekt::IsTovraTemp())
        fTemp = StufenTemperatur(pTarveloObjekt, bTempGanglinie, pTempGanglinie, pTempZeitreihe, fTempMittel, fTemp);
}

void CStoffRW::InitSimulation()
{
    CObjekt::InitSimulation();
    // The switch may have changed since the set was created or loaded. A set left in mode 2 while
    // bSewsys is off falls back to plain concentrations.
    if (CTarveloObjekt::bSewsys)
        iSteuer = 2;
    else if (iSteuer == 2)
        iSteuer = 0;
    BerechneSewsysParameter();
}

// First has the model's shared definition refresh its derived constants, then derives the metal
// shares of this set. It must run before getSewsysJahresMengen, which returns these results.
void CStoffRW::BerechneSewsysParameter()
{
    if (pTarveloObjekt && pTarveloObjekt->pStoffG)
        pTarveloObjekt->pStoffG->BerechneSewsysParameter();
    double neigung = std::cos(std::numbers::pi * fDachneigung / 180.0);
    // Two percentages are multiplied, so 0.01 brings the product back to a percentage of the whole
    // area: 40 % street with 5 % zinc gives 40 * 5 * 0.01 = 2.
    fZinkStrasse = fAnteilStrasse * fAnteilZinkStrasse * 0.01;
    // A vertical roof has no plan area to carry its share.
    fKupferDach = neigung != 0.0 ? fAnteilKupferDach * fAnteilDach * 0.01 / neigung : 0.0;
    fZinkDach = neigung != 0.0 ? fAnteilZinkDach * fAnteilDach * 0.01 / neigung : 0.0;
}

// The order is part of the contract, since the values carry no names: street, roof, other, zinc
// roof, copper roof, zinc street. The last three are results of BerechneSewsysParameter.
std::array<double, 6> CStoffRW::getSewsysJahresMengen() const
{
    return {fAnteilStrasse, fAnteilDach, fAnteilSonstige, fZinkDach, fKupferDach, fZinkStrasse};
}

void CStoffRW::BerechneVolumenEtc()
{
    // The other surfaces are what street and roof leave over: 30 and 50 give 20. A value typed for
    // this share is replaced here.
    fAnteilSonstige = 100.0 - fAnteilStrasse - fAnteilDach;
}

// A missing temperature source leaves through an exception, so a return means the check passed and
// the value is 1.
int CStoffRW::CheckData(int code)
{
    PruefeTemperatur(pTarveloObjekt, code, bTempGanglinie == 1, cNameTempGanglinie, cNameTempZeitreihe, 5152,
                     sName);
    CObjekt::CheckData(code);
    return 1;
}

void CStoffRW::Serialize(CArchive& ar)
{
    CObjekt::Serialize(ar);
    double v = fVersionsNummerDatei_g;
    Wert(ar, iSteuer);
    // Saving takes the count from the model, loading takes it from the file's version. Slots
    // beyond n are not in the archive and keep their values.
    int n = ar.IsStoring() ? AnzahlStoffe(pTarveloObjekt) : ArchivAnzahl(ar, pTarveloObjekt, v);
    for (int i = 0; i < n; ++i)
        Wert(ar, fKonz[static_cast<size_t>(i)]);
    // Fields were added over time, so each block is tied to the file version that introduced it. A
    // new field belongs at the end behind its own version test; placed earlier, it would shift
    // what older files contain.
    if (CheckVersionsNummer(v, 3.413)) {
        Str(ar, cNameTempGanglinie);
        Wert(ar, fTempMittel);
    }
    if (CheckVersionsNummer(v, 3.61)) {
        // The order of this list is the archive order.
        for (double* w : {&fVerkehrsstaerke, &fAnteilSchwerverkehr, &fAnteilZinkStrasse, &fAnteilKupferDach,
                          &fAnteilZinkDach, &fAnteilStrasse, &fAnteilDach, &fAnteilSonstige})
            Wert(ar, *w);
    }
    if (CheckVersionsNummer(v, 3.699)) {
        Wert(ar, fPHWert);
        Wert(ar, fDachneigung);
    }
    if (CheckVersionsNummer(v, 3.706))
        Wert(ar, fStrassenbreite);
    if (v > 3.712) {
        Wert(ar, bTempGanglinie);
        Str(ar, cNameTempZeitreihe);
    }
}

void CStoffRW::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    SchreibeKopfAnfang(out);
    SchreibeZeilenEnde(out);
    bAusgabeKopf = 0;
}

void CStoffRW::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    // The flag is cleared once the heading is out, so a run of records gets one heading.
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    if (!stoffe::SchreibeSatz(out, sTypName, sName, iSteuer, [&](size_t i) { out << fKonz[i]; }))
        SchreibFehler(out);
}

void CStoffRW::LeseObjekt(UxCSVInput& in, double)
{
    // The bound is the full 24 slots here, whereas the ZUZER record is read with the model's
    // pollutant count.
    if (!stoffe::LeseSatz(in, sName, iSteuer, MAX_STOFFE, [&](size_t i) { in >> &fKonz[i]; }))
        LeseFehler(in);
}

void CStoffRW::LeseZuzerObjekt(UxCSVInput& in, double)
{
    if (!stoffe::LeseSatz(in, sName, iSteuer, AnzahlStoffe(pTarveloObjekt), [&](size_t i) { in >> &fKonz[i]; }))
        LeseFehler(in);
    // The set gets a prefixed name: a record named "A1" becomes "STOFFRW_A1", and this is the name
    // a later search has to use.
    sName = UxString("STOFFRW_") + sName;
}

void CStoffRW::InitTabellen()
{
    // Two leading columns, name and mode, come before the pollutant columns. This is why the text
    // methods below use spalte - 2 as the slot.
    stoffe::ErzeugeTabellen(pListenInfo, pDBFeldListe, 2872, 1151, 8053, 28, "CStoffRW",
                            {CFeldInfo(150, 0, 1121, 1094, 1), CFeldInfo(80, 0, 2176, 1094, 1)},
                            CFeldInfo(90, 1, 1731, 1771, 1), &ErzeugeDBFelder);
}

void CStoffRW::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    // Fields are addressed by position as well as by name, so they must be added in the order
    // DBFelderRW uses: base fields, control, then KONZ_P1 to KONZ_P24.
    CObjekt::ErzeugeDBFelder(liste);
    liste->AddTail(new CDBFeldInfo(2312u, DBFELD_INT, 5, 0));
    for (int i = 1; i <= MAX_STOFFE; ++i) {
        UxString name;
        name.Format("KONZ_P%d", i);
        liste->AddTail(new CDBFeldInfo(name, DBFELD_DOUBLE, 10, 3));
    }
}

int CStoffRW::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    // The base class handles its fields first and returns the position it reached, which is the
    // starting point for the fields of this class.
    return DBFelderRW(*this, liste, CObjekt::SchreibeDBFelder(liste, n), true);
}

int CStoffRW::LeseDBFelder(CDBFeldListe* liste, int n)
{
    return DBFelderRW(*this, liste, CObjekt::LeseDBFelder(liste, n), false);
}

namespace {

// The columns 2 to 10 of the pollutant-load database mode: title and unit, and the field.
struct SewsysSpalte {
    UINT titel, einheit;
    // A pointer to member lets heading, display and input share this one table. Row i belongs to
    // column 2 + i, so reordering rows moves the headings and the values together.
    double CStoffRW::*feld;
};
constexpr SewsysSpalte kSewsysSpalten[] = {
    {2177, 2178, &CStoffRW::fVerkehrsstaerke}, {2179, 1816, &CStoffRW::fAnteilSchwerverkehr},
    {2169, 1816, &CStoffRW::fAnteilZinkStrasse}, {2170, 1816, &CStoffRW::fAnteilKupferDach},
    {2171, 1816, &CStoffRW::fAnteilZinkDach},  {2172, 1816, &CStoffRW::fAnteilStrasse},
    {2173, 1816, &CStoffRW::fAnteilDach},      {2174, 1816, &CStoffRW::fAnteilSonstige},
    {2180, 2181, &CStoffRW::fDachneigung},
};
constexpr int kSewsysSpaltenZahl = static_cast<int>(std::size(kSewsysSpalten));

} // namespace

void CStoffRW::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    // The headings depend on the mode of the set this is called on: pollutant names with the unit
    // of concentrations or loads, or the nine fields of kSewsysSpalten.
    if (iSteuer != 2) {
        stoffe::SpaltenNamen(pListenInfo, tabelle, model, 2, iSteuer > 0 ? 1719u : 1771u);
        return;
    }
    if (!pListenInfo)
        return;
    for (int i = 0; i < kSewsysSpaltenZahl; ++i) {
        pListenInfo->SetTabellenFeldName(tabelle, 2 + i, kSewsysSpalten[i].titel, kSewsysSpalten[i].einheit);
        pListenInfo->SetTabellenAnzeige(tabelle, 2 + i, 1);
    }
    UxString leer;
    // Columns 11 to 25 have no field in mode 2, and GetTabellenText returns an empty text for
    // them, so their pollutant headings are replaced.
    for (int c = 2 + kSewsysSpaltenZahl; c < 2 + MAX_STOFFE; ++c)
        pListenInfo->SetTabellenFeldNameFracht(tabelle, c, 1732, leer, 1771);
}

UxString CStoffRW::GetTabellenText(int, int spalte)
{
    if (spalte == 0)
        return sName;
    if (spalte == 1)
        return iSteuer == 2 ? Text(7042) : iSteuer != 0 ? UxString("[kg/ha]") : Text(1771);
    if (iSteuer == 2) {
        const int i = spalte - 2;
        // Column 5, for example, gives i = 3 and so fAnteilKupferDach.
        return i >= 0 && i < kSewsysSpaltenZahl ? Zahl(this->*kSewsysSpalten[i].feld) : UxString();
    }
    return KonzText(fKonz, spalte - 2, pTarveloObjekt);
}

int CStoffRW::SetTabellenText(UxString text, int, int spalte)
{
    if (spalte == 0) {
        Umbenennen(text);
        return 1;
    }
    if (spalte == 1) {
        // Text other than the concentration unit selects loads. In mode 2 the entry is accepted
        // without effect, because that mode is governed by bSewsys.
        if (iSteuer != 2)
            iSteuer = text == Text(1771) ? 0 : 1;
        return 1;
    }
    if (iSteuer == 2) {
        const int i = spalte - 2;
        if (i < 0 || i >= kSewsysSpaltenZahl)
            return 0;
        double& feld = this->*kSewsysSpalten[i].feld;
        // Text that is no number leaves the field as it was, and the edit still counts as handled.
        feld = Parse(text, feld);
        return 1;
    }
    return SetzeKonz(fKonz, spalte - 2, text);
}

// ======================================================================================
// Dry-weather flow
// ======================================================================================

IMPLEMENT_SERIAL(CStoffTW, CObjekt, 1)
IMPLEMENT_OBJEKT_STATICS(CStoffTW)

CStoffTW::CStoffTW()
{
    CStoffTW::Init1();
    InitFelder();
    sName = Text(3114);
}

// Does not enter a list. CStoffGW builds on this constructor and the next one, so that a
// groundwater set does not land among the dry-weather sets on construction.
CStoffTW::CStoffTW(CTarveloObjekt* model) : CObjekt(model)
{
    CStoffTW::Init1();
    InitFelder();
}

CStoffTW::CStoffTW(CTarveloObjekt* model, UxString name) : CObjekt(model, name)
{
    CStoffTW::Init1();
    InitFelder();
}

// The unnamed int merely tells this overload from the previous one; this is the form that
// registers the set in StoffTWListe.
CStoffTW::CStoffTW(CTarveloObjekt* model, UxString name, int) : CObjekt(model, name)
{
    FuegeEin(pTarveloObjekt, &CTarveloObjekt::StoffTWListe, this);
    CStoffTW::Init1();
    InitFelder();
}

CStoffTW::CStoffTW(CTarveloObjekt* model, UxCSVInput& in, int kosim, double version) : CObjekt(model)
{
    FuegeEin(pTarveloObjekt, &CTarveloObjekt::StoffTWListe, this);
    CStoffTW::Init1();
    InitFelder();
    LeseSatzImKonstruktor(*this, in, kosim, version);
}

CStoffTW::CStoffTW(CTarveloObjekt* model, CStoffTW* quelle) : CObjekt(model)
{
    FuegeEin(pTarveloObjekt, &CTarveloObjekt::StoffTWListe, this);
    CStoffTW::Init1();
    InitFelder();
    operator=(quelle);
}

CStoffTW::~CStoffTW()
{
    // The object is taken out of both lists, as a groundwater set shares this base class and can
    // stand in either.
    EntferneAus(pTarveloObjekt, &CTarveloObjekt::StoffTWListe, this);
    EntferneAus(pTarveloObjekt, &CTarveloObjekt::StoffGWListe, this);
}

UxString CStoffTW::getNameTWGang(int i) const
{
    return i >= 0 && i < MAX_STOFFE ? cNameTWGang[static_cast<size_t>(i)] : UxString();
}

void CStoffTW::setNameTWGang(int i, const UxString& name)
{
    if (i >= 0 && i < MAX_STOFFE)
        cNameTWGang[static_cast<size_t>(i)] = name;
}

void CStoffTW::Init1()
{
    CObjekt::Init1();
    sTypName = Text(2873);
    sKurzName = Text(4067);
    iTyp = 8170;
    iImageID = 117;
    // Marks a dry-weather set; CStoffGW::Init1 sets it to 1 after calling this method.
    bGewaesser = 0;
}

void CStoffTW::InitFelder()
{
    pTWGang.fill(nullptr);
}

void CStoffTW::EinfuegeInListe(CTarveloObjekt* model)
{
    CObjekt::EinfuegeInListe(model);
    FuegeEin(pTarveloObjekt, &CTarveloObjekt::StoffTWListe, this);
}

void CStoffTW::LoescheAusListe()
{
    EntferneAus(pTarveloObjekt, &CTarveloObjekt::StoffTWListe, this);
    CObjekt::LoescheAusListe();
}

void CStoffTW::Kopiere(CObjekt* quelle)
{
    if (auto* s = dynamic_cast<CStoffTW*>(quelle))
        operator=(s);
}

// fKonzTW and fTemp are step results and are not copied. The pattern pointers are shared with the
// source until Zuordnen resolves the copied names.
CStoffTW& CStoffTW::operator=(CStoffTW* q)
{
    if (!q || q == this)
        return *this;
    cNameTWGang = q->cNameTWGang;
    fKonz = q->fKonz;
    pTWGang = q->pTWGang;
    iSteuer = q->iSteuer;
    fTempMittel = q->fTempMittel;
    pTempZeitreihe = q->pTempZeitreihe;
    pTempGanglinie = q->pTempGanglinie;
    cNameTempGanglinie = q->cNameTempGanglinie;
    cNameTempZeitreihe = q->cNameTempZeitreihe;
    fPHWert = q->fPHWert;
    bTempGanglinie = q->bTempGanglinie;
    bGewaesser = q->bGewaesser;
    CObjekt::operator=(q);
    return *this;
}

void CStoffTW::SetzeStandardKonzentrationen()
{
    if (!CTarveloObjekt::IsTovra())
        return;
    SetzeVorgaben(pTarveloObjekt, fKonz, 1);
    fPHWert = 7.4;
}

void CStoffTW::Neu()
{
    CObjekt::Neu();
    SetzeStandardKonzentrationen();
    // The same text replaces the pattern names of files older than 3.707 in Serialize, so new sets
    // and old files start alike.
    for (UxString& s : cNameTWGang)
        s = Text(3052);
    if (pTarveloObjekt && pTarveloObjekt->GanglinieListe && !pTarveloObjekt->GanglinieListe->IsEmpty()) {
        pTempGanglinie = dynamic_cast<CGanglinie*>(pTarveloObjekt->GanglinieListe->GetHead());
        if (pTempGanglinie)
            cNameTempGanglinie = pTempGanglinie->getName();
    }
}

void CStoffTW::Zuordnen()
{
    if (pTarveloObjekt && pTarveloObjekt->GanglinieListe && !pTarveloObjekt->GanglinieListe->IsEmpty())
        for (int i = 0; i < AnzahlStoffe(pTarveloObjekt); ++i)
            pTWGang[static_cast<size_t>(i)] = FindeGang(pTarveloObjekt, cNameTWGang[static_cast<size_t>(i)]);
    if (bTempGanglinie == 1)
        pTempGanglinie = FindeGang(pTarveloObjekt, cNameTempGanglinie);
    else
        pTempZeitreihe = pTarveloObjekt ? Finde(pTarveloObjekt->ZeitreihenListe, cNameTempZeitreihe) : nullptr;
}

void CStoffTW::StoffKonz()
{
    for (int i = 0; i < AnzahlStoffe(pTarveloObjekt); ++i) {
        auto k = static_cast<size_t>(i);
        // The base concentration stays untouched and the step's value goes to fKonzTW, so factors
        // do not build up over the steps: 600 with a factor of 1.5 gives 900, and 600 without a
        // pattern.
        fKonzTW[k] = pTWGang[k] ? pTWGang[k]->getFaktorGang() * fKonz[k] : fKonz[k];
    }
    if (CTarveloObjekt::IsTovraTemp())
        fTemp = StufenTemperatur(pTarveloObjekt, bTempGanglinie, pTempGanglinie, pTempZeitreihe, fTempMittel, fTemp);
}

int CStoffTW::CheckData(int code)
{
    PruefeTemperatur(pTarveloObjekt, code, bTempGanglinie == 1, cNameTempGanglinie, cNameTempZeitreihe, 5112,
                     sName);
    CObjekt::CheckData(code);
    return 1;
}

void CStoffTW::Serialize(CArchive& ar)
{
    CObjekt::Serialize(ar);
    double v = fVersionsNummerDatei_g;
    Wert(ar, iSteuer);
    int n = ar.IsStoring() ? AnzahlStoffe(pTarveloObjekt) : ArchivAnzahl(ar, pTarveloObjekt, v);
    for (int i = 0; i < n; ++i) {
        Wert(ar, fKonz[static_cast<size_t>(i)]);
        Str(ar, cNameTWGang[static_cast<size_t>(i)]);
        // The name is read first even though it is discarded, because the archive must move past
        // it to reach the next slot.
        if (ar.IsLoading() && v < 3.707)
            cNameTWGang[static_cast<size_t>(i)] = Text(3052);
    }
    if (CheckVersionsNummer(v, 3.413)) {
        Str(ar, cNameTempGanglinie);
        Wert(ar, fTempMittel);
    }
    if (CheckVersionsNummer(v, 3.699))
        Wert(ar, fPHWert);
    if (CheckVersionsNummer(v, 3.702))
        Wert(ar, bGewaesser);
    if (v > 3.712) {
        Wert(ar, bTempGanglinie);
        Str(ar, cNameTempZeitreihe);
    }
}

void CStoffTW::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    SchreibeKopfAnfang(out);
    SchreibeZeilenEnde(out);
    KopfFlag() = 0;
}

void CStoffTW::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    // The heading flag is reached through KopfFlag() because the derived CStoffGW has a
    // bAusgabeKopf of its own.
    if (KopfFlag())
        SchreibeObjektKopf(out, modus);
    if (!stoffe::SchreibeSatz(out, sTypName, sName, iSteuer, [&](size_t i) { out << fKonz[i] << cNameTWGang[i]; }))
        SchreibFehler(out);
}

// Per slot the concentration and the name of its pattern.
void CStoffTW::LeseObjekt(UxCSVInput& in, double)
{
    if (!stoffe::LeseSatz(in, sName, iSteuer, MAX_STOFFE, [&](size_t i) { in >> &fKonz[i] >> cNameTWGang[i]; }))
        LeseFehler(in);
}

void CStoffTW::LeseZuzerObjekt(UxCSVInput& in, double)
{
    // Reads concentration and pattern name per slot, up to the model's pollutant count, and then
    // prefixes the name as the rainwater set does.
    if (!stoffe::LeseSatz(in, sName, iSteuer, AnzahlStoffe(pTarveloObjekt),
                          [&](size_t i) { in >> &fKonz[i] >> cNameTWGang[i]; }))
        LeseFehler(in);
    sName = UxString("STOFFTW_") + sName;
}

void CStoffTW::InitTabellen()
{
    // One leading column, the name, so the slot is spalte - 1 in the text methods below. Pattern
    // names have no column in this table.
    stoffe::ErzeugeTabellen(pListenInfo, pDBFeldListe, 2873, 1152, 8054, 29, "CStoffTW",
                            {CFeldInfo(150, 0, 1121, 1094, 1)}, CFeldInfo(90, 1, 1731, 1771, 1), &ErzeugeDBFelder);
}

void CStoffTW::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    CObjekt::ErzeugeDBFelder(liste);
    liste->AddTail(new CDBFeldInfo(2312u, DBFELD_INT, 5, 0));
    // The pairs must alternate as DBFelderTW expects: KONZ_P1, NAMGNG_P1, KONZ_P2 and so on.
    for (int i = 1; i <= MAX_STOFFE; ++i) {
        UxString konz, gang;
        konz.Format("KONZ_P%d", i);
        gang.Format("NAMGNG_P%d", i);
        liste->AddTail(new CDBFeldInfo(konz, DBFELD_DOUBLE, 10, 3));
        liste->AddTail(new CDBFeldInfo(gang, DBFELD_TEXT, 40, 0));
    }
}

int CStoffTW::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    return DBFelderTW(*this, liste, CObjekt::SchreibeDBFelder(liste, n), true);
}

int CStoffTW::LeseDBFelder(CDBFeldListe* liste, int n)
{
    return DBFelderTW(*this, liste, CObjekt::LeseDBFelder(liste, n), false);
}

void CStoffTW::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    stoffe::SpaltenNamen(pListenInfo, tabelle, model, 1, 1771);
}

UxString CStoffTW::GetTabellenText(int, int spalte)
{
    if (spalte == 0)
        return sName;
    return KonzText(fKonz, spalte - 1, pTarveloObjekt);
}

int CStoffTW::SetTabellenText(UxString text, int, int spalte)
{
    if (spalte == 0) {
        Umbenennen(text);
        return 1;
    }
    return SetzeKonz(fKonz, spalte - 1, text);
}

// ======================================================================================
// Groundwater
// ======================================================================================

IMPLEMENT_SERIAL(CStoffGW, CStoffTW, 1)
CDBFeldListe* CStoffGW::pDBFeldListe = nullptr;
int CStoffGW::bAusgabeKopf = 1;
// The constant exists for its initializer, which hands over the address of the field list pointer
// at program start. The first argument is null, as just the field list is registered here.
static const bool bTabellenZeigerStoffGW = CObjekt::MerkeTabellenZeiger(nullptr, &CStoffGW::pDBFeldListe);

CStoffGW::CStoffGW()
{
    CStoffGW::Init1();
}

CStoffGW::CStoffGW(CTarveloObjekt* model) : CStoffTW(model)
{
    // The base constructor used here leaves StoffTWListe alone, so the set enters StoffGWListe by
    // this line.
    FuegeEin(pTarveloObjekt, &CTarveloObjekt::StoffGWListe, this);
    CStoffGW::Init1();
}

CStoffGW::CStoffGW(CTarveloObjekt* model, UxString name) : CStoffTW(model, name)
{
    FuegeEin(pTarveloObjekt, &CTarveloObjekt::StoffGWListe, this);
    CStoffGW::Init1();
}

// Both named forms register the set, so the int makes no difference here, unlike in CStoffTW.
CStoffGW::CStoffGW(CTarveloObjekt* model, UxString name, int) : CStoffGW(model, name)
{
}

CStoffGW::CStoffGW(CTarveloObjekt* model, UxCSVInput& in, int kosim, double version) : CStoffTW(model)
{
    FuegeEin(pTarveloObjekt, &CTarveloObjekt::StoffGWListe, this);
    CStoffGW::Init1();
    LeseSatzImKonstruktor(*this, in, kosim, version);
}

CStoffGW::CStoffGW(CTarveloObjekt* model, CStoffGW* quelle) : CStoffTW(model)
{
    FuegeEin(pTarveloObjekt, &CTarveloObjekt::StoffGWListe, this);
    CStoffGW::Init1();
    operator=(quelle);
}

CStoffGW::~CStoffGW()
{
    EntferneAus(pTarveloObjekt, &CTarveloObjekt::StoffGWListe, this);
}

void CStoffGW::Init1()
{
    // The base version has to run first: it writes the dry-weather type data and clears
    // bGewaesser, which the lines below replace.
    CStoffTW::Init1();
    sTypName = Text(2898);
    sKurzName = Text(4095);
    iTyp = 8175;
    iImageID = 118;
    bGewaesser = 1;
}

void CStoffGW::SetzeStandardKonzentrationen()
{
    if (!CTarveloObjekt::IsTovra())
        return;
    // Column 2 of the defaults is groundwater; the pH default is 7.0 instead of the 7.4 of the
    // other two sets.
    SetzeVorgaben(pTarveloObjekt, fKonz, 2);
    fPHWert = 7.0;
}

void CStoffGW::EinfuegeInListe(CTarveloObjekt* model)
{
    CStoffTW::EinfuegeInListe(model);
    FuegeEin(pTarveloObjekt, &CTarveloObjekt::StoffGWListe, this);
}

void CStoffGW::LoescheAusListe()
{
    // Undoes EinfuegeInListe in reverse order: the groundwater list first, then the base class
    // with the dry-weather list.
    EntferneAus(pTarveloObjekt, &CTarveloObjekt::StoffGWListe, this);
    CStoffTW::LoescheAusListe();
}

CStoffGW& CStoffGW::operator=(CStoffGW* quelle)
{
    CStoffTW::operator=(quelle);
    return *this;
}

void CStoffGW::InitTabellen()
{
    // A second call must not create another list, or ListDBListe would hold two entries for this
    // type.
    if (pDBFeldListe)
        return;
    pDBFeldListe = new CDBFeldListe(2898, 30);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    // The record has the layout of the dry-weather set, so the inherited read and write methods
    // fit it without change.
    CStoffTW::ErzeugeDBFelder(pDBFeldListe);
}

void CStoffRW::KodeFelder(std::vector<SKodeFeld>& felder)
{
    CObjekt::KodeFelder(felder);
    // The bounds 0 and 2 match the lowest and highest mode of iSteuer; a further mode needs the
    // upper one raised.
    felder.push_back({"TypParam", &iSteuer, 0, 2});
}

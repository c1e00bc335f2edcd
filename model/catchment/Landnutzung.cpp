/*
 * Models a canopy store that catches rain up to the day's capacity, meets evaporation from it and
 * passes on the overflow as net rain and the unmet demand as a remainder. Files, database and
 * table hold annual patterns and the follow-up use by name; Zuordnen turns the names into pointers
 * once the model's lists are filled. setFaktorTaeglich then scales capacity and root depth for the
 * day, and AbflWirksNieder works with these values. InitSimulation empties the store before a run,
 * and SimEnde closes the balance after it. Each storage format has its own field order, which its
 * writer and reader must share.
 */
#include "model/catchment/Landnutzung.h"

#include "model/objects/ListenInfo.h"

#include "base/UxCSV.h"
#include "model/catchment/AbflBildParamIntern.h"
#include "model/catchment/GebietIntern.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Jahresgang.h"
#include "model/rain/KlassenBild.h"

#include <cstdio>

// The schema number stays 1 for MFC; differences between file layouts are handled in Serialize by
// the global file version instead.
IMPLEMENT_SERIAL(CLandnutzung, CAbflBildParamBasis, 1)
IMPLEMENT_OBJEKT_STATICS(CLandnutzung)

using abp::Text;

CLandnutzung::CLandnutzung() : CAbflBildParamBasis()
{
    CLandnutzung::Init1();
}

CLandnutzung::CLandnutzung(CTarveloObjekt* model, UxString name) : CAbflBildParamBasis(model, name)
{
    if (pTarveloObjekt)
        abp::Eintragen(pTarveloObjekt->Landnutzungliste, this);
    CLandnutzung::Init1();
    InitFracht(pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : 0);
}

// The delegated constructor has already entered the object in the list and set the defaults, so
// these assignments replace values such as the 5.0 and 1.5 of Init1. The names are not looked up
// here, and the day's values keep the defaults until setFaktorTaeglich runs.
CLandnutzung::CLandnutzung(CTarveloObjekt* model, UxString name, double maxI, UxString nameI, double wz,
                           UxString nameW, UxString nameB)
    : CLandnutzung(model, name)
{
    MaxIntcept = maxI;
    NAMINTC = nameI;
    WZTiefe = wz;
    NAMWURZ = nameW;
    NAMBEDE = nameB;
}

// The object joins the list before its record is read, which is why a failed read has to take it
// out again. Format 1 yields the name only, so the parameters then keep the defaults of Init1.
CLandnutzung::CLandnutzung(CTarveloObjekt* model, UxCSVInput& in, int format, double version)
    : CAbflBildParamBasis(model)
{
    if (pTarveloObjekt)
        abp::Eintragen(pTarveloObjekt->Landnutzungliste, this);
    CLandnutzung::Init1();
    InitFracht(pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : 0);
    try {
        if (format == 1)
            CLandnutzung::LeseZuzerObjekt(in, version);
        else
            CLandnutzung::LeseObjekt(in, version);
    } catch (...) {
        // A throwing constructor runs no destructor of its own: the lists must not keep it.
        LoescheAusListe();
        // Passed on so that the caller learns that no object came into being.
        throw;
    }
}

// A flag other than 0 makes an internal copy: it is not entered in the model's list and is marked
// by bIntern. Init1 has to come before the assignment, since it would otherwise wipe the copied
// parameters.
CLandnutzung::CLandnutzung(CTarveloObjekt* model, CLandnutzung* quelle, int flag)
    : CAbflBildParamBasis(model, quelle, flag)
{
    if (pTarveloObjekt && flag == 0)
        abp::Eintragen(pTarveloObjekt->Landnutzungliste, this);
    CLandnutzung::Init1();
    InitFracht(pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : 0);
    CLandnutzung::operator=(quelle);
    // Set after the assignment, so that nothing copied from the source can undo the mark.
    bIntern = flag != 0 ? 1 : bIntern;
}

CLandnutzung::~CLandnutzung()
{
    if (pTarveloObjekt)
        abp::Austragen(pTarveloObjekt->Landnutzungliste, this);
}

// Sets the defaults that stay in force wherever a record holds less than the full set. The day's
// values are taken from MaxIntcept and WZTiefe and so must follow them.
void CLandnutzung::Init1()
{
    sTypName = Text(2842);
    sKurzName = Text(4043);
    iTyp = 8476;
    iImageID = 112;
    MaxIntcept = 5.0;
    WZTiefe = 1.5;
    MaxVMacro = 36.0;
    MaxVerschl = 0.5;
    BVMacro = 1;
    BVerschl = 1;
    fBedeckung = 1.0;
    bFolge = 0;
    fReserviert = fReserviert2 = 0.0;
    NAMINTC = NAMWURZ = NAMBEDE = sNameWeiterer = sNameFolge = UxString();
    pJGInterzeption = pJGWurzel = pJGBedeckung = pJGWeiterer = nullptr;
    pFolge = nullptr;
    fRestVerdunstung = 0.0;
    fAktInterzeption = MaxIntcept;
    fAktWurzeltiefe = WZTiefe;
    fInterzeptionVerdunstung = 0.0;
    fSumInterzeption = 0.0;
}

void CLandnutzung::Init2()
{
    CAbflBildParamBasis::Init2();
    InitFelder();
}

void CLandnutzung::Neu()
{
    CAbflBildParamBasis::Neu();
    NeueWerte();
}

// Copies parameters and names together with the pointers found for them. The pointers still lead
// to objects of the source's model, so a copy into another model needs Zuordnen afterwards. The
// store, the sums and the day's values are state of a run and are not taken over here.
CLandnutzung& CLandnutzung::operator=(CLandnutzung* s)
{
    if (!s || s == this)
        return *this;
    CAbflBildParamBasis::operator=(static_cast<CAbflBildParamBasis*>(s));
    MaxIntcept = s->MaxIntcept;
    NAMINTC = s->NAMINTC;
    pJGInterzeption = s->pJGInterzeption;
    WZTiefe = s->WZTiefe;
    NAMWURZ = s->NAMWURZ;
    pJGWurzel = s->pJGWurzel;
    fReserviert2 = s->fReserviert2;
    fBedeckung = s->fBedeckung;
    bFolge = s->bFolge;
    sNameFolge = s->sNameFolge;
    pFolge = s->pFolge;
    BVMacro = s->BVMacro;
    MaxVMacro = s->MaxVMacro;
    BVerschl = s->BVerschl;
    MaxVerschl = s->MaxVerschl;
    fReserviert = s->fReserviert;
    NAMBEDE = s->NAMBEDE;
    pJGBedeckung = s->pJGBedeckung;
    sNameWeiterer = s->sNameWeiterer;
    pJGWeiterer = s->pJGWeiterer;
    return *this;
}

// Chooses by the actual type of the source: a land use is copied in full, anything else, null
// included, goes to the base class.
CObjekt& CLandnutzung::operator=(CObjekt* quelle)
{
    if (auto* s = dynamic_cast<CLandnutzung*>(quelle))
        return operator=(s);
    return CAbflBildParamBasis::operator=(quelle);
}

// Does nothing unless the source is of this object's runtime class or derived from it; that test
// is what makes the static cast valid.
void CLandnutzung::Kopiere(CObjekt* quelle)
{
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CLandnutzung*>(quelle));
}

void CLandnutzung::EinfuegeInListe(CTarveloObjekt* model)
{
    CAbflBildParamBasis::EinfuegeInListe(model);
    if (pTarveloObjekt)
        abp::Eintragen(pTarveloObjekt->Landnutzungliste, this);
}

void CLandnutzung::LoescheAusListe()
{
    CAbflBildParamBasis::LoescheAusListe();
    if (pTarveloObjekt)
        abp::Austragen(pTarveloObjekt->Landnutzungliste, this);
}

namespace {
CJahresgang* SucheJahresgang(CTarveloObjekt* model, const UxString& name)
{
    if (!model || !model->JahresgangListe)
        return nullptr;
    // The cast also turns a missing entry or one of another kind into null, which callers read as
    // "no pattern".
    return dynamic_cast<CJahresgang*>(model->JahresgangListe->find(name));
}
} // namespace

// Must run after the lists are filled and again after a name changes, because the calculation
// looks only at the pointers. A name that is not found gives null. The objects found belong to the
// model's lists and are not deleted here.
void CLandnutzung::Zuordnen()
{
    pJGInterzeption = SucheJahresgang(pTarveloObjekt, NAMINTC);
    pJGWurzel = SucheJahresgang(pTarveloObjekt, NAMWURZ);
    pJGBedeckung = SucheJahresgang(pTarveloObjekt, NAMBEDE);
    pJGWeiterer = SucheJahresgang(pTarveloObjekt, sNameWeiterer);
    pFolge = nullptr;
    if (pTarveloObjekt && pTarveloObjekt->Landnutzungliste)
        pFolge = dynamic_cast<CLandnutzung*>(pTarveloObjekt->Landnutzungliste->find(sNameFolge));
}

// A pattern acts as a factor on the full value: with MaxIntcept 5.0 and a factor of 0.6 the
// capacity is 3.0. Without a pattern the full value holds all year. It has to run before the day's
// first AbflWirksNieder.
void CLandnutzung::setFaktorTaeglich()
{
    fAktInterzeption = pJGInterzeption ? MaxIntcept * pJGInterzeption->getJahresgang() : MaxIntcept;
    fAktWurzeltiefe = pJGWurzel ? WZTiefe * pJGWurzel->getJahresgang() : WZTiefe;
}

void CLandnutzung::InitSimulation()
{
    CAbflBildParamBasis::InitSimulation();
    if (iCallingProgramm_g != 8)
        InitFracht(pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : 0);
    // The store has to start empty, since the balance in Fehler has no term for an initial
    // content.
    fBenetz = fBenetzNeu = 0.0;
    fRestVerdunstung = 0.0;
    fInterzeptionVerdunstung = 0.0;
    fSumInterzeption = 0.0;
}

// Balances one step of the store for rain N and demand E; the third argument has no effect.
// Whatever the branch, N + s0 equals net rain plus evaporation plus the new content, which is what
// lets the balance in Fehler close.
void CLandnutzung::AbflWirksNieder(double N, double E, double)
{
    fRegen = N;
    fVerdunstung = E;
    fRegenNetto = 0.0;
    fRestVerdunstung = 0.0;
    fSumRegenBrutto += N;
    fVorlaufBrutto += N;
    const double smax = fAktInterzeption;
    const double s0 = fBenetz;
    // Rain and demand are netted before the capacity is applied, so evaporation makes room for
    // rain of the same step. With s0 = 4, N = 3, E = 1 and smax = 5 the result is 6: 1 becomes net
    // rain and 5 stays.
    double s = s0 + N - E;
    if (s >= 0.0) {
        // This also drains a store left above a capacity that fell overnight: with s0 = 5, smax =
        // 3 and neither rain nor demand, 2 leaves as net rain.
        if (s > smax) {
            fRegenNetto = s - smax;
            s = smax;
        }
        fInterzeptionVerdunstung = E;
    } else {
        // Only what is there can evaporate, and the rest of the demand is kept for the soil. With
        // s0 = 1, N = 2 and E = 5, 3 evaporates, 2 remains as demand and the store is empty.
        fInterzeptionVerdunstung = N + s0;
        fRestVerdunstung = E - (N + s0);
        s = 0.0;
    }
    fBenetz = fBenetzNeu = s;
    fSumRegenNetto += fRegenNetto;
    fVorlaufNetto += fRegenNetto;
    fSumInterzeption += fInterzeptionVerdunstung;
    // Assigned, not added, because fSumInterzeption is already the running total.
    fSumVerdunstung = fSumInterzeption;
}

// Fills the terms of the balance and then calls Fehler, which reads them. All evaporation of this
// store goes into fSumVBen; the other two loss terms are set to zero.
void CLandnutzung::SimEnde()
{
    fSumVBen = fSumInterzeption;
    fSumVMuld = 0.0;
    fSumVDauer = 0.0;
    fEndVolumen = fBenetz;
    bErgebnisse = 1;
    Fehler();
}

void CLandnutzung::Fehler()
{
    fFehlerAbs = fSumRegenBrutto - fSumRegenNetto - fSumVBen - fSumVMuld - fSumVDauer - fEndVolumen;
    // A fraction of the gross rain, not multiplied by 100; a run without rain gives 0 instead of a
    // division by zero.
    fFehlerProz = fSumRegenBrutto > 0.0 ? fFehlerAbs / fSumRegenBrutto : 0.0;
}

int CLandnutzung::CheckData(int a)
{
    // Tests the pointer, not the name, so Zuordnen must have run before; a name without a matching
    // pattern is rejected like an empty one.
    if (CTarveloObjekt::bTovraNatur && !pJGBedeckung)
        throw CFehler(static_cast<UINT>(a), FEHLER_MODELL, 5153, sName);
    CAbflBildParamBasis::CheckData(a);
    return 1;
}

int CLandnutzung::GetDraw()
{
    return pTarveloObjekt ? pTarveloObjekt->DrawNatur : 1;
}

// Here pos counts characters of the text, and a negative one means the start. Unknown keys and
// unreadable numbers leave the parameters as they are.
void CLandnutzung::LeseNasim(UxString text, int pos)
{
    // Pairs "key;value" from field position pos on.
    std::vector<UxString> felder;
    std::string s = text.str();
    size_t start = pos > 0 ? static_cast<size_t>(pos) : 0;
    // substr would throw for a start behind the end; a start exactly at the end is allowed and
    // gives one empty field.
    if (start > s.size())
        return;
    std::string rest = s.substr(start);
    size_t p = 0;
    while (p <= rest.size()) {
        size_t q = rest.find(';', p);
        if (q == std::string::npos) {
            felder.emplace_back(rest.substr(p));
            break;
        }
        felder.emplace_back(rest.substr(p, q - p));
        p = q + 1;
    }
    // A last key without a value is dropped: "wurzeltiefe;2;max_intcep;3;x" gives five fields, of
    // which the pairs at 0 and 2 are used and "x" is ignored.
    for (size_t i = 0; i + 1 < felder.size(); i += 2) {
        UxString key = felder[i];
        key.Trim();
        std::optional<double> v = gebiet::ParseZahl(felder[i + 1]);
        if (!v)
            continue;
        if (key == UxString("wurzeltiefe"))
            WZTiefe = *v;
        else if (key == UxString("max_intcep"))
            MaxIntcept = *v;
        else if (key == UxString("bedeckungsgrad"))
            fBedeckung = *v;
    }
}

// ---- CSV record ----

void CLandnutzung::SchreibeObjektKopf(UxCSVOutput& out, int modus)
{
    // The thirteen titles must keep the order in which SchreibeObjekt writes the values and
    // LeseObjekt counts them from 0 to 12.
    SchreibeSatzKopf(out, modus, [&] {
        for (const char* c : {"Max. Interz.", "JG Interz.", "Wurzelt.", "JG Wurzelt.", "JG_BED", "JG_BA", "VMP",
                              "max VMP_Rate", "Verschlämmung", "max Verschl.", "Bedeckung", "Folgenutzung",
                              "Folgenutzung"})
            out << c;
    });
    // Cleared so that the following records are written without a title line.
    bAusgabeKopf = 0;
}

// The original record carries the name alone; the parameters are appended behind it.
void CLandnutzung::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    try {
        out << sTypName << sName;
        out << MaxIntcept << NAMINTC << WZTiefe << NAMWURZ << NAMBEDE << sNameWeiterer << BVMacro << MaxVMacro
            << BVerschl << MaxVerschl << fBedeckung << bFolge << sNameFolge;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

// Starts at the name, so the type name that SchreibeObjekt puts in front must already have been
// consumed. A field added to the record needs the next index here and the same place in the writer
// and the titles.
void CLandnutzung::LeseObjekt(UxCSVInput& in, double)
{
    try {
        in >> sName;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
        return;
    }
    gebiet::CAnhang a(in);
    a.Zahl(0, MaxIntcept);
    a.Text(1, NAMINTC);
    a.Zahl(2, WZTiefe);
    a.Text(3, NAMWURZ);
    a.Text(4, NAMBEDE);
    a.Text(5, sNameWeiterer);
    a.Ganz(6, BVMacro);
    a.Zahl(7, MaxVMacro);
    a.Ganz(8, BVerschl);
    a.Zahl(9, MaxVerschl);
    a.Zahl(10, fBedeckung);
    a.Ganz(11, bFolge);
    a.Text(12, sNameFolge);
    // The day's values still come from the defaults of Init1 and have to follow the parameters
    // just read.
    fAktInterzeption = MaxIntcept;
    fAktWurzeltiefe = WZTiefe;
}

void CLandnutzung::LeseZuzerObjekt(UxCSVInput& in, double)
{
    try {
        in >> sName;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

// ---- Archive ----

void CLandnutzung::Serialize(CArchive& ar)
{
    CAbflBildParamBasis::Serialize(ar);
    // The file version governs writing as well as reading, so both branches must test the same
    // limits and move the same fields in the same order; one difference shifts everything behind
    // it.
    double v = fVersionsNummerDatei_g;
    if (ar.IsStoring()) {
        // An empty string holds this place in the layout; the reading branch takes it into t and
        // drops it.
        if (CheckVersionsNummer(v, 3.507))
            ar << CString();
        if (CheckVersionsNummer(v, 3.543))
            ar << MaxIntcept << static_cast<const CString&>(NAMINTC) << WZTiefe << static_cast<const CString&>(NAMWURZ)
               << fReserviert2 << fBedeckung << bFolge << static_cast<const CString&>(sNameFolge);
        if (v > 3.714)
            ar << BVMacro << MaxVMacro << BVerschl << MaxVerschl << static_cast<const CString&>(NAMBEDE)
               << static_cast<const CString&>(sNameWeiterer);
        if (v > 3.744)
            ar << fReserviert;
        return;
    }
    CString t;
    if (CheckVersionsNummer(v, 3.507))
        ar >> t;
    if (CheckVersionsNummer(v, 3.543)) {
        // Names are read into plain CStrings, matching the casts used when writing, and then
        // assigned. Fields an older file does not hold keep their present values.
        CString i, w, f;
        ar >> MaxIntcept >> i >> WZTiefe >> w >> fReserviert2 >> fBedeckung >> bFolge >> f;
        NAMINTC = i;
        NAMWURZ = w;
        sNameFolge = f;
    }
    if (v > 3.714) {
        CString b, x;
        ar >> BVMacro >> MaxVMacro >> BVerschl >> MaxVerschl >> b >> x;
        NAMBEDE = b;
        sNameWeiterer = x;
    }
    if (v > 3.744)
        ar >> fReserviert;
    fAktInterzeption = MaxIntcept;
    fAktWurzeltiefe = WZTiefe;
}

// ---- Database ----

void CLandnutzung::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    CObjekt::ErzeugeDBFelder(liste);
    liste->AddFeld("MaxIntcept", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("WZTiefe", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("BVMacro", DBFELD_BOOL, 1);
    liste->AddFeld("MaxVMacro", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("BVerschl", DBFELD_BOOL, 1);
    liste->AddFeld("MaxVerschl", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("NAMINTC", DBFELD_TEXT, 40);
    liste->AddFeld("NAMWURZ", DBFELD_TEXT, 40);
    liste->AddFeld("NAMBEDE", DBFELD_TEXT, 40);
}

// Returns the last position used, so that numbering can go on from there: if CObjekt ends at 4,
// MaxIntcept is 5 and NAMBEDE 13. Without a list the count still advances by nine.
int CLandnutzung::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    n = CObjekt::SchreibeDBFelder(liste, n);
    if (!liste)
        return n + 9;
    liste->SetValue(UxString("MaxIntcept"), MaxIntcept, n + 1);
    liste->SetValue(UxString("WZTiefe"), WZTiefe, n + 2);
    liste->SetValue(UxString("BVMacro"), BVMacro != 0, n + 3);
    liste->SetValue(UxString("MaxVMacro"), MaxVMacro, n + 4);
    liste->SetValue(UxString("BVerschl"), BVerschl != 0, n + 5);
    liste->SetValue(UxString("MaxVerschl"), MaxVerschl, n + 6);
    liste->SetValue(UxString("NAMINTC"), NAMINTC, n + 7);
    liste->SetValue(UxString("NAMWURZ"), NAMWURZ, n + 8);
    liste->SetValue(UxString("NAMBEDE"), NAMBEDE, n + 9);
    return n + 9;
}

int CLandnutzung::LeseDBFelder(CDBFeldListe* liste, int n)
{
    n = CObjekt::LeseDBFelder(liste, n);
    if (!liste)
        return n + 9;
    liste->GetValue(UxString("MaxIntcept"), MaxIntcept, n + 1);
    liste->GetValue(UxString("WZTiefe"), WZTiefe, n + 2);
    liste->GetValueb(UxString("BVMacro"), BVMacro, n + 3);
    liste->GetValue(UxString("MaxVMacro"), MaxVMacro, n + 4);
    liste->GetValueb(UxString("BVerschl"), BVerschl, n + 5);
    liste->GetValue(UxString("MaxVerschl"), MaxVerschl, n + 6);
    liste->GetValue(UxString("NAMINTC"), NAMINTC, n + 7);
    liste->GetValue(UxString("NAMWURZ"), NAMWURZ, n + 8);
    liste->GetValue(UxString("NAMBEDE"), NAMBEDE, n + 9);
    return n + 9;
}

// ---- Table ----

UxString CLandnutzung::GetTabellenText(int tabelle, int spalte)
{
    if (GetTabellenTyp(tabelle) != 0)
        return Text(1161);
    auto jn = [](int b) { return b ? Text(960) : Text(961); };
    switch (spalte) {
    case 0: return sName;
    case 1: return sKommentar;
    case 2: return abp::Zahl("%7.2lf", MaxIntcept);
    case 3: return NAMINTC;
    case 4: return abp::Zahl("%7.2lf", WZTiefe);
    case 5: return NAMWURZ;
    case 6: return jn(bFolge);
    case 7: return sNameFolge;
    case 8: return jn(BVMacro);
    case 9: return abp::Zahl("%7.2lf", MaxVMacro);
    case 10: return jn(BVerschl);
    case 11: return abp::Zahl("%7.2lf", MaxVerschl);
    case 12: return NAMBEDE;
    case 13: return sNameWeiterer;
    default: return Text(1161);
    }
}

// Returns 1 when the text was accepted and 0 for another table, an unknown column or an unreadable
// number, which leaves the old value. The columns are those of GetTabellenText and must change
// together with them.
int CLandnutzung::SetTabellenText(UxString text, int tabelle, int spalte)
{
    if (GetTabellenTyp(tabelle) != 0)
        return 0;
    std::optional<double> z = gebiet::ParseZahl(text);
    auto zahl = [&](double& ziel) {
        if (!z)
            return 0;
        ziel = *z;
        return 1;
    };
    // Any text other than the exact word for yes counts as no.
    bool ja = text == Text(960);
    switch (spalte) {
    case 0: setName(text); return 1;
    case 1: sKommentar = text; return 1;
    case 2: return zahl(MaxIntcept);
    case 3: NAMINTC = text; return 1;
    case 4: return zahl(WZTiefe);
    case 5: NAMWURZ = text; return 1;
    case 6: bFolge = ja ? 1 : 0; return 1;
    case 7: sNameFolge = text; return 1;
    case 8: BVMacro = ja ? 1 : 0; return 1;
    case 9: return zahl(MaxVMacro);
    case 10: BVerschl = ja ? 1 : 0; return 1;
    case 11: return zahl(MaxVerschl);
    case 12: NAMBEDE = text; return 1;
    case 13: sNameWeiterer = text; return 1;
    default: return 0;
    }
}

// The table description and the field list are shared by the class and built once; each has its
// own null test, so repeated calls add nothing. The 14 entries stand in the column order of
// GetTabellenText.
void CLandnutzung::InitTabellen()
{
    if (!pListenInfo) {
        pListenInfo = new CListenInfo(1, 2842, 1093, 8017, 112, 1);
        pListenInfo->InitTabellenFelder(0, 14, 7000, 0, 1);
        CFeldInfo felder[14] = {{120, 0, 1121, 1094, 1}, {120, 0, 1730, 1094, 0}, {80, 1, 6380, 1774, 1},
                                {80, 0, 6381, 1094, 1},  {80, 1, 6382, 1754, 1},  {80, 0, 6383, 1094, 1},
                                {80, 0, 6384, 1709, 1},  {80, 0, 6384, 1094, 1},  {80, 0, 6385, 1094, 1},
                                {80, 1, 6386, 7925, 1},  {80, 0, 6387, 1094, 1},  {80, 1, 6388, 1876, 1},
                                {80, 0, 6389, 1094, 1},  {80, 0, 6390, 1094, 1}};
        for (int c = 0; c < 14; ++c)
            pListenInfo->SetTabellenFelder(0, c, felder[c]);
        pListenInfo->SetOrgTabellen();
        CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CLandnutzung");
    }
    if (pDBFeldListe)
        return;
    pDBFeldListe = new CDBFeldListe(2842, 112);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

// The macro supplies the function body, here and below.
CDib* CLandnutzung::GetBitmapEinzel() KLASSEN_BILD(9092)

CDib* CLandnutzung::GetBitmapGruppe() KLASSEN_BILD(9108)

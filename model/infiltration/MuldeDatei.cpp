// The swale's records: CSV system file, archive, database fields, map record and the
// fixed-column files of the older model programs. The soil storage travels inside them.
#include "base/UxCSV.h"
#include "base/UxFortran.h"
#include "map/Kartavo.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/Klima.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/MRFlaeche.h"
#include "platform/MoData.h"

#include <cstdio>
#include <string>


namespace {

// The date goes out with format code 0 and dots, the same pair SetzeDatumZeit parses with. Change
// both together, or dates written to the database no longer read back.
UxString DatumText(const UxDateTime& dt)
{
    UxDate d = dt.GetDate();
    d.setFormat(0);
    d.setSeparator('.');
    return static_cast<UxString>(d);
}

UxString ZeitText(const UxDateTime& dt)
{
    // The text holds hours and minutes only, so seconds are lost. With two-digit values it needs
    // six bytes including the terminator, for example 07:05.
    char puffer[8];
    std::snprintf(puffer, sizeof puffer, "%02d:%02d", dt.hour(), dt.minute());
    return UxString(puffer);
}

// An empty text leaves its part of dt as it was, and so does a date that fails CheckValid. Date
// and time are set independently, so one can change without the other.
void SetzeDatumZeit(UxDateTime& dt, const UxString& datum, const UxString& zeit)
{
    if (!datum.IsEmpty()) {
        UxDate d(datum, 0, '.');
        if (d.CheckValid())
            dt.SetDate(d);
    }
    if (!zeit.IsEmpty())
        dt.SetTime(UxTime(zeit.c_str(), 0));
}

UxString Getrimmt(UxString s)
{
    s.Trim();
    return s;
}

// The load block has a fixed size of 6 fields times 24 pollutant slots, that is 144 columns. Table
// definition, writer and reader all count with these two constants, so changing one shifts the
// columns after the block.
constexpr int kLastFelder = 6;
constexpr int kLastSlots = 24;

// The load block's field f (inflow, outflow, overflow, retained, seepage, stored) of pollutant i.
UxString LastFeldName(int f, int i)
{
    // For each f exactly one of the two tables has an entry: a text id, or a literal name where
    // the id is 0. The order of f must stay that of the value array in SchreibeDBFelder. The
    // number i starts at 1.
    static const UINT ids[kLastFelder] = {1667u, 1662u, 0u, 0u, 2033u, 2027u};
    static const char* const namen[kLastFelder] = {nullptr, nullptr, "Fueb,", "Fklaer,", nullptr, nullptr};
    UxString s = ids[f] ? UxString(ids[f]) : UxString(namen[f]);
    char nummer[16];
    std::snprintf(nummer, sizeof nummer, "%d", i);
    return s + nummer;
}

} // namespace

// ---- CSV record ----

void CMulde::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    SchreibeKopfAnfang(out, UxString(2851u).c_str());
    CVerdunstSickerBecken::SchreibeObjektKopf(out, 0);
    try {
        out << UxString(1872u) << UxString(1855u) << UxString(1797u);
        // This column exists only outside the Pelvar base mode. SchreibeObjekt and LeseObjekt test
        // the same condition; if the three disagree, the soil columns that follow are shifted.
        if (!CTarveloObjekt::IsPelvarBasis())
            out << UxString(1549u);
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    SchreibeBodenKopf(out);
    // Clearing the flag keeps SchreibeObjekt from writing the heading again before the next
    // record.
    bAusgabeKopf = 0;
}

void CMulde::SchreibeObjekt(UxCSVOutput& out, int)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, 0);
    SchreibeSatzAnfang(out, UxString(2851u).c_str());
    CVerdunstSickerBecken::SchreibeObjekt(out, 0);
    try {
        out << fSohlLaenge << fSohlBreite << fNeigung;
        if (!CTarveloObjekt::IsPelvarBasis())
            out << fAsAred;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    // The soil storage continues the same record, after the swale's own values, and LeseObjekt
    // reads it from that position.
    SchreibeBodenSatz(out);
    if (!CTarveloObjekt::IsPelvarBasis())
        return;
    // Curves the user entered follow as records of their own.
    if (!bKLVolAuto && pKLVolumen)
        pKLVolumen->SchreibeObjekt(out, 0);
    if (!bKLSickAuto && pKLSicker)
        pKLSicker->SchreibeObjekt(out, 0);
    if (!bKLQuebAuto && pKLQueb)
        pKLQueb->SchreibeObjekt(out, 0);
}

// Reads in the order SchreibeObjekt writes: base class part, bottom length, bottom width, slope,
// the optional reduced area, then the soil. The curve records that may follow are not read here.
void CMulde::LeseObjekt(UxCSVInput& in, double version)
{
    CVerdunstSickerBecken::LeseObjekt(in, version);
    try {
        in >> &fSohlLaenge >> &fSohlBreite >> &fNeigung;
        if (!CTarveloObjekt::IsPelvarBasis())
            in >> &fAsAred;
    } catch (UxCSVInput::Failure&) {
        // The swale keeps the soil storage its constructor made.
        LeseFehler(in);
        return;
    }
    // The new storage is taken off its list before the swale takes it over. It is attached before
    // it reads its values, so the swale holds this new storage even if that read fails.
    auto* boden = new CBodenSpeicher(pTarveloObjekt, UxString("BS"), 1);
    boden->LoescheAusListe();
    SetzeBodenSpeicher(boden);
    boden->LeseObjekt(in, version);
    // The record has no columns for the swale's own surface, so a new one is made after each
    // successful read. The early return above leaves the previous surface in place.
    auto* flaeche = new CMRFlaeche(pTarveloObjekt, UxString("OF"));
    flaeche->LoescheAusListe();
    SetzeOberflaeche(flaeche);
}

// This variant takes nothing but the name from the input; all other members keep their values.
void CMulde::LeseZuzerObjekt(UxCSVInput& in, double)
{
    try {
        in >> sName;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

// ---- Archive ----

void CMulde::Serialize(CArchive& ar)
{
    CVerdunstSickerBecken::Serialize(ar);
    const double v = fVersionsNummerDatei_g;
    // Both flags describe a window of file versions: one opens at 3.529, the other at 3.548, and
    // both close at 3.6. Storing and loading use the same flags, so an archive is read with the
    // layout it was written in. The order of the fields below must stay the same in both branches.
    const bool mitMarke = CheckVersionsNummer(v, 3.529) && CheckVersionsNummer(3.6, v);
    const bool mitFlaeche = CheckVersionsNummer(v, 3.548) && CheckVersionsNummer(3.6, v);
    if (ar.IsStoring()) {
        ar << fSohlLaenge << fSohlBreite << fSohlFlaeche << fNeigung << fSickerFlaeche;
        // The cast selects the archive's operator for CObject pointers, which stores the object
        // with its class and also copes with a null pointer.
        ar << static_cast<const CObject*>(pBodenSpeicher);
        ar << fAsAred;
        if (mitMarke)
            ar << 1;
        if (mitFlaeche)
            ar << static_cast<const CObject*>(pOberflaeche);
        // The prism volume comes last and depends on a file extension instead of the version
        // window; the loading branch ends with the same test.
        if (DateiHatErweiterung(ERWEITERUNG_ENTWURF))
            ar << fPrismaVolumen;
        return;
    }
    ar >> fSohlLaenge >> fSohlBreite >> fSohlFlaeche >> fNeigung >> fSickerFlaeche;
    // Read into the storage the default constructor made, which a file without one keeps.
    CBodenSpeicher* boden = ReadOwnedInto<CBodenSpeicher>(ar, pBodenSpeicher);
    if (boden)
        SetzeBodenSpeicher(boden);
    ar >> fAsAred;
    // The marker's value is not used, but it has to be taken from the archive, or the surface
    // after it would be read from the wrong place.
    if (mitMarke) {
        int marke = 0;
        ar >> marke;
    }
    // Three cases: inside the window the surface comes from the file; an older file gets a new
    // default surface; a file beyond the window leaves the swale without one. Version 3.53, for
    // example, has the marker but no surface, so it takes the second case. Code using pOberflaeche
    // must therefore allow for null.
    if (mitFlaeche) {
        SetzeOberflaeche(ReadOwned<CMRFlaeche>(ar));
    } else if (!CheckVersionsNummer(v, 3.548)) {
        SetzeOberflaeche(new CMRFlaeche());
    } else {
        SetzeOberflaeche(nullptr);
    }
    if (DateiHatErweiterung(ERWEITERUNG_ENTWURF))
        ar >> fPrismaVolumen;
}

// ---- Database fields ----

void CMulde::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    // Program 6 uses another table layout. SchreibeDBFelder and LeseDBFelder branch on the same
    // number, and the three must stay in step.
    if (iCallingProgramm_g == 6) {
        CAbfluss::ErzeugeDBFelder(liste);
        return;
    }
    // The order of these calls fixes the column positions: the first 15 fields are the ones
    // written at n + 1 to n + 15. A field inserted here needs the same shift in the writer and the
    // reader.
    liste->AddTail(new CDBFeldInfo(1122u, DBFELD_TEXT, 30, 0));
    liste->AddTail(new CDBFeldInfo(1780u, DBFELD_TEXT, 40, 0));
    liste->AddTail(new CDBFeldInfo(1730u, DBFELD_TEXT, 80, 0));
    liste->AddFeld("Laenge", DBFELD_DOUBLE, 10, 3);
    liste->AddTail(new CDBFeldInfo(1573u, DBFELD_DOUBLE, 10, 3));
    liste->AddFeld("Slaenge", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("Sbreite", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("Neigung", DBFELD_DOUBLE, 10, 3);
    liste->AddTail(new CDBFeldInfo(1918u, DBFELD_DOUBLE, 10, 3));
    liste->AddFeld("Flaeche", DBFELD_DOUBLE, 15, 6);
    liste->AddFeld("Sflaeche", DBFELD_DOUBLE, 15, 6);
    liste->AddTail(new CDBFeldInfo(1947u, DBFELD_DOUBLE, 15, 6));
    liste->AddFeld("vorh_Vol", DBFELD_DOUBLE, 15, 6);
    liste->AddTail(new CDBFeldInfo(1729u, DBFELD_BOOL, 1, 0));
    UxString verdunst(1541u);
    // The writer strips the dots from this text in the same way, so that the field is found under
    // the same name.
    verdunst.Remove('.');
    liste->AddFeld(verdunst.c_str(), DBFELD_DOUBLE, 15, 6);
    ErzeugeBodenTabellen(liste);
    // The block adds 3 leading columns and 144 load columns, 147 in all, the amount by which
    // writer and reader advance for programs 4, 7 and 8.
    if (CTarveloObjekt::IsTovra()) {
        liste->AddFeld("Untertabelle_FBILANZ", DBFELD_INT, 10, 0);
        liste->AddTail(new CDBFeldInfo(1122u, DBFELD_TEXT, 30, 0));
        liste->AddTail(new CDBFeldInfo(1780u, DBFELD_TEXT, 40, 0));
        for (int i = 1; i <= kLastSlots; ++i)
            for (int f = 0; f < kLastFelder; ++f)
                liste->AddFeld(LastFeldName(f, i).c_str(), DBFELD_DOUBLE, 10, 3);
    }
    CObjekt::ErzeugeAusG(liste);
}

int CMulde::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    if (iCallingProgramm_g == 6)
        return CAbfluss::SchreibeDBFelder(liste, n);
    if (!liste)
        return n;
    // A swale of a swale-trench element or a soil filter basin carries its owner's name with
    // a suffix of six characters, one of a decentralised set a prefix of six; a name too short
    // for either is written whole.
    UxString name = sName;
    // With a suffix, a name of 10 characters keeps its first 4; with a prefix it keeps its last 4.
    // A name of exactly 6 characters is left whole, since nothing would remain of it.
    const int laenge = name.GetLength();
    const UxString e = sEigentuemer;
    if ((e == "ROZOVAVE" || e == "SORVAN" || e == "RBF") && laenge > 6)
        name = name.Left(laenge - 6);
    else if (e == "ABPDEZRW" && laenge > 6)
        name = name.Mid(6);
    // Every row of the swale is found by the owner's record name: all its parts carry it.
    struct Eigentuemername {
        CMulde& m;
        UxString eigener;
        // The own name is saved before the owner's is set, and the destructor puts it back on
        // every way out, exceptions included. It runs after the final return expression is
        // evaluated, so SchreibeAusG still gets the owner's name.
        Eigentuemername(CMulde& mulde, UxString n) : m(mulde), eigener(mulde.sName) { m.setName(n); }
        ~Eigentuemername() { m.setName(eigener); }
        Eigentuemername(const Eigentuemername&) = delete;
        Eigentuemername& operator=(const Eigentuemername&) = delete;
    } eigentuemer(*this, name);
    liste->SetValue(1122u, sEigentuemer, n + 1);
    liste->SetValue(1780u, name, n + 2);
    liste->SetValue(1730u, sKommentar, n + 3);
    liste->SetValue(UxString("Laenge"), fLaenge, n + 4);
    liste->SetValue(1573u, fBreite, n + 5);
    liste->SetValue(UxString("Slaenge"), fSohlLaenge, n + 6);
    liste->SetValue(UxString("Sbreite"), fSohlBreite, n + 7);
    liste->SetValue(UxString("Neigung"), fNeigung, n + 8);
    liste->SetValue(1918u, fTiefe, n + 9);
    liste->SetValue(UxString("Flaeche"), fBeckenFlaeche, n + 10);
    liste->SetValue(UxString("Sflaeche"), fSohlFlaeche, n + 11);
    liste->SetValue(1947u, fAusbauVolumen, n + 12);
    liste->SetValue(UxString("vorh_Vol"), fSpeicherVolumen, n + 13);
    liste->SetValue(1729u, bKLVolAuto != 0, n + 14);
    UxString verdunst(1541u);
    verdunst.Remove('.');
    // The evaporation sum is a result of the calculation. It is written for evaluation, and
    // LeseDBFelder passes over this position.
    liste->SetValue(verdunst, getSumVerdunstung(), n + 15);
    int k = SchreibeBodenTabellen(liste, n + 16, pBodenSpeicher);
    // The table has no columns beyond 24 pollutants; further ones are left out.
    const int stoffe = std::min(AnzahlStoffeModell(), kLastSlots);
    if (iCallingProgramm_g == 4 || iCallingProgramm_g == 7) {
        liste->SetValue(UxString("Untertabelle_FBILANZ"), 2832, k + 1);
        liste->SetValue(1122u, sTypName, k + 2);
        liste->SetValue(1780u, sName, k + 3);
        k += 3;
        for (int i = 0; i < stoffe; ++i) {
            // The values follow the field order of LastFeldName. Retained load and seepage come
            // from the soil storage and are zero without one; the stored load is written as zero
            // here.
            const double werte[kLastFelder] = {
                getSumFZulauf(i), getSumFSicker(i), getSumFUeberlauf(i),
                pBodenSpeicher ? pBodenSpeicher->getRueckhalt(i) : 0.0,
                pBodenSpeicher ? pBodenSpeicher->getSumFSicker(i) : 0.0, 0.0};
            for (int f = 0; f < kLastFelder; ++f)
                liste->SetValue(LastFeldName(f, i + 1), werte[f], k + 1 + f);
            k += kLastFelder;
        }
        // Skips the slots of pollutants the model does not have, so the position after the block
        // does not depend on their number. With 3 pollutants, 18 columns are written and 126
        // skipped, again 144.
        k += kLastFelder * (kLastSlots - stoffe);
    } else if (iCallingProgramm_g == 8) {
        // Program 8 gets only the sub-table number; the position still moves over the whole block
        // of 147 columns.
        liste->SetValue(UxString("Untertabelle_FBILANZ"), 2832, k + 1);
        k += 3 + kLastFelder * kLastSlots;
    }
    return CObjekt::SchreibeAusG(liste, k, sName, UxString(cAusgabeDatei), DatumText(dtAusgabeBeginn),
                                 ZeitText(dtAusgabeBeginn), DatumText(dtAusgabeEnde), ZeitText(dtAusgabeEnde),
                                 fAusgabeSchwelle, bAusgabe, iAusgabeIntervall, bAusgabeNurIntervallEnde, bAusgabeWelle,
                                 sNameSchacht, iAusgabeFormat, iAusgabeEinheit);
}

// Positions mirror SchreibeDBFelder and the return value is the last position used, from which the
// caller goes on. Program 6 has its own reader.
int CMulde::LeseDBFelder(CDBFeldListe* liste, int n)
{
    if (iCallingProgramm_g == 6)
        return LeseDBFelderWB(liste, n);
    if (!liste)
        return n;
    liste->GetValue(1122u, sEigentuemer, n + 1);
    liste->GetValue(1780u, sName, n + 2);
    liste->GetValue(1730u, sKommentar, n + 3);
    liste->GetValue(UxString("Laenge"), fLaenge, n + 4);
    liste->GetValue(1573u, fBreite, n + 5);
    liste->GetValue(UxString("Slaenge"), fSohlLaenge, n + 6);
    liste->GetValue(UxString("Sbreite"), fSohlBreite, n + 7);
    liste->GetValue(UxString("Neigung"), fNeigung, n + 8);
    liste->GetValue(1918u, fTiefe, n + 9);
    liste->GetValue(UxString("Flaeche"), fBeckenFlaeche, n + 10);
    liste->GetValue(UxString("Sflaeche"), fSohlFlaeche, n + 11);
    liste->GetValue(1947u, fAusbauVolumen, n + 12);
    liste->GetValue(UxString("vorh_Vol"), fSpeicherVolumen, n + 13);
    liste->GetValueb(1729u, bKLVolAuto, n + 14);
    int k = LeseBodenTabellen(liste, n + 16, pBodenSpeicher);
    if (iCallingProgramm_g == 4 || iCallingProgramm_g == 7) {
        liste->GetValue(1122u, sTypName, k + 2);
        liste->GetValue(1780u, sName, k + 3);
        // The balance loads are results and are not read back, but their columns still have to be
        // counted.
        k += 3 + kLastFelder * kLastSlots;
    } else if (iCallingProgramm_g == 8) {
        k += 3 + kLastFelder * kLastSlots;
    }
    // Local copies carry the output settings through the call, because the members have other
    // types. They start with the current values. The name is a copy too and is not written back,
    // so sName keeps what was read above.
    UxString name = sName, datei = UxString(cAusgabeDatei);
    UxString d1 = DatumText(dtAusgabeBeginn), z1 = ZeitText(dtAusgabeBeginn);
    UxString d2 = DatumText(dtAusgabeEnde), z2 = ZeitText(dtAusgabeEnde);
    k = CObjekt::LeseAusG(liste, k, name, datei, d1, z1, d2, z2, fAusgabeSchwelle, bAusgabe, iAusgabeIntervall,
                          bAusgabeNurIntervallEnde, bAusgabeWelle, sNameSchacht, iAusgabeFormat,
                          iAusgabeEinheit);
    cAusgabeDatei = UxFilename(datei);
    SetzeDatumZeit(dtAusgabeBeginn, d1, z1);
    SetzeDatumZeit(dtAusgabeEnde, d2, z2);
    return k;
}

// ---- Map record ----

int CMulde::SchreibeShapeKopf(CMoTableDesc& desc)
{
    return knoten::NamensShapeKopf(desc);
}

// Only the name is handed over for the map record. The heading comes from the matching helper, so
// both have to be changed together.
int CMulde::SchreibeShape(CMoRecordset& rs, int neu)
{
    return knoten::NamensShape(sName, rs, neu);
}

// ---- Fixed-column files ----

CMRFlaeche* CMulde::ErzeugeFortranFlaeche(int art, double flaeche)
{
    // An area of zero or less means that the surface type is not present. The caller's slot then
    // stays null, which the cistern loop tests for.
    if (flaeche <= 0.0)
        return nullptr;
    char nummer[16];
    std::snprintf(nummer, sizeof nummer, "%1d", art);
    // The name is built from the swale's, so sName must be set before this is called. For a swale
    // M_12 and type 3 it becomes M_12_FL_Typ3.
    auto* f = new CMRFlaeche(pTarveloObjekt, sName + "_FL_Typ" + nummer);
    f->setNameZiel(sName);
    f->setFlaeche(flaeche);
    // The types count from 1 and the list from 0, so the list's order has to match the type
    // numbers. Without a list or an entry the surface keeps the parameter name it was constructed
    // with.
    if (pTarveloObjekt && pTarveloObjekt->AbflBildParamListe)
        if (CObjekt* abp = pTarveloObjekt->AbflBildParamListe->GetAt(art - 1))
            f->setNameABP(abp->getName());
    return f;
}

// The order of the reads is the file format: targets, dimensions, position, name with the five
// areas, then soil, cistern and three curves. Each part starts where the previous one stopped, so
// none may be skipped even if its values are not needed. Errors leave as CFehler, and the swale
// may then be partly filled.
int CMulde::LeseFortranObjekt(UxFortranInput& in)
{
    CMRFlaeche* flaechen[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    try {
        char trenner[2];
        UxString ziel, zielQueb, typ, name;
        in.readftn(trenner, 1);
        in.readftn(ziel, 10);
        in.readftn(trenner, 1);
        in.readftn(zielQueb, 10);
        in.readftn(trenner, 1);
        in.readftn(typ, 1);
        in.readftn(trenner, 1);
        in.nextline();
        sNameZiel = UxString("R_") + ziel;
        // The type letter tells whether the overflow goes to an R_ or an M_ object; any other
        // letter ends the import. The line has already been advanced at this point, hence the
        // minus one in the reported number.
        if (typ == "R")
            sNameZielQueb = UxString("R_") + zielQueb;
        else if (typ == "M")
            sNameZielQueb = UxString("M_") + zielQueb;
        else
            throw CFehler(0, 8, 5061u, static_cast<int>(in.lineNumber() - 1));

        double a = 0.0, b = 0.0, tiefe = 0.0, neigung = 0.0;
        in.readftn(&a, 6, 2.0);
        in.readftn(trenner, 1);
        in.readftn(&b, 6, 2.0);
        in.readftn(trenner, 1);
        in.readftn(&tiefe, 6, 2.0);
        in.readftn(trenner, 1);
        in.readftn(&neigung, 6, 2.0);
        in.nextline();
        fTiefe = tiefe;
        fNeigung = neigung;
        // Length and width are kept at the top edge. Files of version 2.0 give them at the bottom,
        // so the run of both slopes is added. With depth 0.3 and slope 2 that is 2 * 0.3 * 2 =
        // 1.2, and a bottom of 10 by 2 becomes 11.2 by 3.2.
        const double e = 2.0 * tiefe * neigung;
        if (pTarveloObjekt && pTarveloObjekt->fVersionDatenDatei == 2.0) {
            fLaenge = a + e;
            fBreite = b + e;
        } else {
            fLaenge = a;
            fBreite = b;
        }
        // Depth, slope, length and width must all be set before this call.
        BerechneVolumenEtc();

        double x = 0.0, y = 0.0;
        in.readftn(name, 10);
        in.readftn(trenner, 1);
        in.readftn(&fGOK, 8, 2.0);
        in.readftn(trenner, 1);
        in.readftn(&fSohlhoehe, 8, 2.0);
        in.readftn(trenner, 1);
        in.readftn(&x, 13, 2.0);
        in.readftn(trenner, 1);
        in.readftn(&y, 13, 2.0);
        in.nextline();
        setGKK(x, y);

        // This name replaces the one read from the line before, which was only consumed. It has to
        // be set before the loop, because the surfaces take their names and their target from
        // sName.
        in.readftn(name, 10);
        UxString voll = UxString("M_") + Getrimmt(name);
        setName(voll);
        for (int k = 1; k <= 5; ++k) {
            double flaeche = 0.0;
            in.readftn(trenner, 1);
            in.readftn(&flaeche, 8, 0.0);
            // The file gives square metres and the surfaces hold hectares: 2500 becomes 0.25.
            flaechen[k - 1] = ErzeugeFortranFlaeche(k, flaeche * 0.0001);
        }
        in.nextline();
    } catch (UxFortranInput::Failure&) {
        throw CFehler(0, FEHLER_LESEN, 5061u, static_cast<int>(in.lineNumber()));
    }

    auto* boden = new CBodenSpeicher(pTarveloObjekt, in, 1);
    boden->LoescheAusListe();
    SetzeBodenSpeicher(boden);
    // The swale keeps its own copy of the soil's kf value, which its design calculation uses.
    fKfWert = boden->getKFWert();
    // Seepage and overflow of the soil both go to the swale's normal target. The target name is
    // trimmed here because the member itself is trimmed only further down.
    boden->setNameZiel(Getrimmt(sNameZiel));
    boden->setNameZielQueb(Getrimmt(sNameZiel));
    boden->setSickerflaeche(fSohlFlaeche);

    // The rain-water cistern that collects the roofs follows on its own line.
    CBecken* zisterne = new CBrauchwasserSpeicher(pTarveloObjekt, in);
    // A volume of zero stands for no cistern. The object had to be constructed anyway, since its
    // constructor consumes the line.
    if (zisterne->getVolumen() == 0.0) {
        delete zisterne;
    } else {
        zisterne->setNameZiel(sName);
        zisterne->setNameZielQueb(sName);
        // The roofs and the sealed surfaces fill the cistern first.
        for (int k = 0; k < 2; ++k)
            if (flaechen[k])
                flaechen[k]->setNameZiel(zisterne->getName());
    }

    sName.Trim();
    sNameZiel.Trim();
    sNameZielQueb.Trim();
    InitKennlinien();
    // The pointer is taken by reference, so a curve created here is stored in the swale. The
    // result of the read becomes the curve's automatic flag; zero marks a curve entered by the
    // user, which SchreibeObjekt may write out. The three calls below must keep the file's order.
    auto lies = [&in, this](CKennlinie*& kurve, const char* endung, int art) {
        if (!kurve)
            kurve = new CKennlinie(Getrimmt(sName) + endung, art);
        return kurve->LeseFortranObjekt(in);
    };
    bKLQuebAuto = lies(pKLQueb, "_KLUEB", KL_QABUEBER);
    bKLSickAuto = lies(pKLSicker, "_KLSIK", KL_SICKERFLAECHE);
    bKLVolAuto = lies(pKLVolumen, "_KLVOL", KL_VOLUMEN);
    // Only the overflow curve is scaled, by a thousandth on its Y values: 250 becomes 0.25. The
    // pointer cannot be null, as the call above created the curve if it was missing.
    pKLQueb->MultipliziereY(0.001);

    // The first entry of the evaporation list is assigned to the swale. If it is of another class,
    // the cast gives null and the evaporation name stays unchanged.
    if (pTarveloObjekt && pTarveloObjekt->VerdunstungListe && !pTarveloObjekt->VerdunstungListe->IsEmpty()) {
        pVerdunstung = dynamic_cast<CVerdunstung*>(pTarveloObjekt->VerdunstungListe->GetHead());
        if (pVerdunstung)
            sNameVerdunstung = pVerdunstung->getName();
    }
    // The record has no overflow height, so the swale may fill to its edge. Length and width at
    // the overflow then equal those at the top.
    fUeberlaufhoehe = fTiefe;
    if (pOberflaeche) {
        pOberflaeche->setNameZiel(sName);
        pOberflaeche->setZiel(this);
        // Rain on the swale itself enters through this surface, which drains to the swale. Its
        // area is converted from square metres to hectares.
        pOberflaeche->setFlaeche(fBeckenFlaeche * 0.0001);
        if (pTarveloObjekt && pTarveloObjekt->pAbflBildParamSicker) {
            CAbflBildParamBasis* abp = pTarveloObjekt->pAbflBildParamSicker;
            pOberflaeche->setNameABP(abp->getName());
            pOberflaeche->setAbflBildParamBasis(abp);
        }
    }
    if (pTarveloObjekt) {
        // These two values are not in the swale's record; they are taken from the container for
        // each imported swale.
        fAsAred = pTarveloObjekt->fMuldeAsAred;
        fNBem = pTarveloObjekt->fMuldeNBem;
    }
    return 0;
}

// Reads preset dimensions without creating a swale record. The width here is that of the bottom,
// unlike the one that LeseFortranObjekt stores in fBreite.
int CMulde::LeseFortranVorbelegung(UxFortranInput& in)
{
    try {
        char trenner[2];
        in.readftn(&fSohlBreite, 6, 2.0);
        in.readftn(trenner, 1);
        in.readftn(&fTiefe, 6, 2.0);
        in.readftn(trenner, 1);
        in.readftn(&fNeigung, 6, 2.0);
        // The closing separator must be consumed, and the line must not be advanced, because the
        // soil presets start right behind it.
        in.readftn(trenner, 1);
    } catch (UxFortranInput::Failure&) {
        throw CFehler(0, FEHLER_LESEN, 5061u, static_cast<int>(in.lineNumber()));
    }
    // The soil presets follow on the line; they are consumed and not kept.
    CBodenSpeicher boden;
    boden.LeseFortranVorbelegung(in);
    return 0;
}

// The retention basin's records (archive, CSV, database fields) and its tables.
#include "base/CDib.h"
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/rain/Kennlinie.h"
#include "model/results/BeckenBilanz.h"
#include "model/retention/RHB.h"
#include "model/retention/RetentionHilfen.h"

#include <vector>

namespace {

// The simulation hosts' tables 0 to 5 are of their own index; then the events and, with
// pollutants, loads and concentrations.
enum ETabelle { T_EINSTAU = 6, T_FRACHT = 7, T_KONZ = 8 };

} // namespace

// Storing and loading share one field order and the same two version gates, so a change to one
// branch needs its twin in the other. The archive has no keys to resynchronise on: a field added,
// dropped or swapped on one side shifts each value behind it. The base part comes first in both
// directions.
void CRHB::Serialize(CArchive& ar)
{
    CVerdunstBecken::Serialize(ar);
    // The file's version number governs writing as well as reading, so a file stored under an
    // older number leaves out the later fields and loads again through the same gates.
    const double v = fVersionsNummerDatei_g;
    const bool mitTF = CheckVersionsNummer(v, 3.001) != 0;
    // Strictly greater: a file of version 3.756 itself carries no basin type, one of 3.757 does.
    const bool mitTyp = v > 3.756;
    if (ar.IsStoring()) {
        // MinQdr goes before MaxQdr here, against the order of the members in the class; the load
        // below repeats this order.
        ar << Slaenge << Sbreite << Sflaeche << NEIGUNG << GEBDROSAUT << GEBDROS << MinQdr << MaxQdr;
        if (mitTF)
            ar << TF << BR << fEntleerungszeit;
        if (mitTyp)
            ar << iBeckenTyp;
        return;
    }
    ar >> Slaenge >> Sbreite >> Sflaeche >> NEIGUNG >> GEBDROSAUT >> GEBDROS >> MinQdr >> MaxQdr;
    // For files too old to hold these values nothing is assigned, so TF, BR and the emptying time
    // keep what the object had before loading. The basin type behind the next gate behaves the
    // same.
    if (mitTF)
        ar >> TF >> BR >> fEntleerungszeit;
    if (mitTyp)
        ar >> iBeckenTyp;
}

// ---- CSV record ----

void CRHB::SchreibeObjektKopf(UxCSVOutput& out, int modus)
{
    try {
        out << UxString("REM_") + sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    CVerdunstBecken::SchreibeObjektKopf(out, modus);
    try {
        // These nine titles stand in the order in which SchreibeObjekt writes the nine values
        // behind the base record; a new value needs its title at the same place.
        out << UxString("Neigung [1:m]") << UxString("Gebietsdrossel auto") << UxString("Gebietsdrossel [m³/(s·ha)]")
            << UxString("Min. Qdr [m³/s]") << UxString("Max. Qdr [m³/s]") << UxString("TF [min]") << UxString("BR [s]")
            << UxString("Entleerungszeit [h]") << UxString("Bauart (0 Erdbecken, 1 Betonbecken)");
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    // SchreibeObjekt writes the header while this flag is set; clearing it here keeps the header
    // from being repeated before each following record.
    bAusgabeKopf = 0;
}

// One basin record is the type name, the base class's values and the basin's own nine values,
// closed by a line end. Hand-made characteristic curves follow as records of their own.
void CRHB::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    try {
        out << sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    CVerdunstBecken::SchreibeObjekt(out, modus);
    try {
        // The basin's own values behind the original record, which lacked them.
        out << NEIGUNG << GEBDROSAUT << GEBDROS << MinQdr << MaxQdr << TF << BR << fEntleerungszeit << iBeckenTyp;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    // A curve is written only if it is not an automatic one and exists. The automatic curves are
    // left out of the output, and the same test holds for the outflow and the overflow curve
    // below.
    if (!bKLVolAuto && pKLVolumen)
        pKLVolumen->SchreibeObjekt(out, 0);
    if (!bKLQabAuto && pKLQab)
        pKLQab->SchreibeObjekt(out, 0);
    if (!bKLQuebAuto && pKLQueb)
        pKLQueb->SchreibeObjekt(out, 0);
}

void CRHB::LeseObjekt(UxCSVInput& in, double version)
{
    CVerdunstBecken::LeseObjekt(in, version);
    // Lines of the original layout end here; each value present on the line is taken.
    auto feld = [&in](auto* ziel) {
        try {
            in >> ziel;
            return true;
        } catch (UxCSVInput::Failure&) {
            return false;
        }
    };
    // The && chain reads in the order SchreibeObjekt writes and stops at the first value that
    // fails. A line ending after MinQdr sets NEIGUNG, GEBDROSAUT, GEBDROS and MinQdr, while MaxQdr
    // and the rest keep their present values.
    feld(&NEIGUNG) && feld(&GEBDROSAUT) && feld(&GEBDROS) && feld(&MinQdr) && feld(&MaxQdr) && feld(&TF) &&
        feld(&BR) && feld(&fEntleerungszeit) && feld(&iBeckenTyp);
}

void CRHB::LeseZuzerObjekt(UxCSVInput& in, double)
{
    try {
        in >> sName;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

// ---- Database fields ----

void CRHB::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    // Program 6 uses the field list of CAbfluss alone. Writing and reading branch on the same
    // number, so the three methods have to change together.
    if (iCallingProgramm_g == 6) {
        CAbfluss::ErzeugeDBFelder(liste);
        return;
    }
    // The basin's own keys make its main table; without them the table could not be
    // written, and the basins would not come back.
    CObjekt::ErzeugeDBFelder(liste);
    // From here to MinQdr come the 22 own fields. Their order fixes the offsets 1 to 22 used by
    // SchreibeDBFelder and LeseDBFelder, so a field may only be inserted in all three places, with
    // kRHBFelder raised to match.
    liste->AddFeld("Ziel Dros", DBFELD_TEXT, 40);
    for (const char* n : {"NEIGUNG", "TF", "BR", "MAXDROS"})
        liste->AddFeld(n, DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("GEBDROSAUT", DBFELD_BOOL, 1);
    liste->AddFeld("GEBDROS", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("mitVerd", DBFELD_BOOL, 1);
    liste->AddFeld("NamVerd", DBFELD_TEXT, 40);
    liste->AddFeld("Verdunst", DBFELD_DOUBLE, 15, 6);
    for (const char* n : {"Laenge", "Breite", "Tiefe"})
        liste->AddFeld(n, DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("Flaeche", DBFELD_DOUBLE, 15, 3);
    for (const char* n : {"Slaenge", "Sbreite", "Sflaeche", "Ueb hoehe", "Volumen", "vorh Vol", "MaxQdr", "MinQdr"})
        liste->AddFeld(n, DBFELD_DOUBLE, 10, 3);
    // The remaining blocks follow in the order base class, loads, output fields, which is also the
    // order in which the write and read methods advance their position.
    CVerdunstBecken::ErzeugeDBFelder(liste);
    knoten::ErzeugeLastFelder(liste);
    CObjekt::ErzeugeAusG(liste);
}

namespace {
constexpr int kRHBFelder = 22; // the basin's own keys behind the object fields
}

// Each block takes the last position used and returns its own last one. The position also advances
// when no list is given, since the own block is counted by kRHBFelder and not by the values set.
int CRHB::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    if (iCallingProgramm_g == 6)
        return CAbfluss::SchreibeDBFelder(liste, n);
    const int p = CObjekt::SchreibeDBFelder(liste, n);
    if (liste) {
        int k = p;
        // k is raised before each use, so the first own field lands on p + 1. With p = 10 the own
        // fields take 11 to 32, and the base class continues from 32.
        auto Z = [&](const char* name, double w) { liste->SetValue(UxString(name), w, ++k); };
        liste->SetValue(UxString("Ziel Dros"), sNameZiel, ++k);
        Z("NEIGUNG", NEIGUNG);
        Z("TF", TF);
        Z("BR", BR);
        // The maximum throttle outflow is stored under two keys, here at offset 5 and again as
        // MaxQdr at offset 21.
        Z("MAXDROS", MaxQdr);
        liste->SetValue(UxString("GEBDROSAUT"), GEBDROSAUT != 0, ++k);
        Z("GEBDROS", GEBDROS);
        liste->SetValue(UxString("mitVerd"), bVerdunstung != 0, ++k);
        liste->SetValue(UxString("NamVerd"), sNameVerdunstung, ++k);
        Z("Verdunst", fSumVerdunstung);
        Z("Laenge", fLaenge);
        Z("Breite", fBreite);
        Z("Tiefe", fTiefe);
        Z("Flaeche", fBeckenFlaeche);
        Z("Slaenge", Slaenge);
        Z("Sbreite", Sbreite);
        Z("Sflaeche", Sflaeche);
        Z("Ueb hoehe", fUeberlaufhoehe);
        Z("Volumen", fAusbauVolumen);
        Z("vorh Vol", fSpeicherVolumen);
        Z("MaxQdr", MaxQdr);
        Z("MinQdr", MinQdr);
    }
    int k = CVerdunstBecken::SchreibeDBFelder(liste, p + kRHBFelder);
    // The throttle is the basin's outflow; nothing seeps or is treated in it.
    k = knoten::SchreibeLastFelder(*this, liste, k, AnzahlStoffeModell(), [this](int i) {
        // The sums for pollutant i are inflow, throttle outflow and overflow, two zeros, and last
        // the change of the load held in the basin, end less start. It is negative if the basin
        // ends with less than it began with.
        return knoten::LastSummen{getSumFZulauf(i), getSumFAblauf(i), getSumFUeberlauf(i), 0.0, 0.0,
                                  getEndFracht(i) - getAnfangsFracht(i)};
    });
    return knoten::SchreibeAusgabeFelder(*this, liste, k);
}

// Mirrors SchreibeDBFelder with fixed offsets from p instead of a running counter, so a skipped
// field does not move the ones behind it.
int CRHB::LeseDBFelder(CDBFeldListe* liste, int n)
{
    if (iCallingProgramm_g == 6)
        return LeseDBFelderWB(liste, n);
    const int p = CObjekt::LeseDBFelder(liste, n);
    if (liste) {
        liste->GetValue(UxString("Ziel Dros"), sNameZiel, p + 1);
        liste->GetValue(UxString("NEIGUNG"), NEIGUNG, p + 2);
        liste->GetValue(UxString("TF"), TF, p + 3);
        liste->GetValue(UxString("BR"), BR, p + 4);
        liste->GetValue(UxString("MAXDROS"), MaxQdr, p + 5);
        // The flags are integers in the object but yes/no fields in the database, hence GetValueb
        // here and the != 0 on writing.
        liste->GetValueb(UxString("GEBDROSAUT"), GEBDROSAUT, p + 6);
        liste->GetValue(UxString("GEBDROS"), GEBDROS, p + 7);
        liste->GetValueb(UxString("mitVerd"), bVerdunstung, p + 8);
        liste->GetValue(UxString("NamVerd"), sNameVerdunstung, p + 9);
        // Offset 10, the evaporation sum, is not read back: it is a result of a run and not an
        // input. The offsets therefore jump from 9 to 11.
        liste->GetValue(UxString("Laenge"), fLaenge, p + 11);
        liste->GetValue(UxString("Breite"), fBreite, p + 12);
        liste->GetValue(UxString("Tiefe"), fTiefe, p + 13);
        liste->GetValue(UxString("Flaeche"), fBeckenFlaeche, p + 14);
        liste->GetValue(UxString("Slaenge"), Slaenge, p + 15);
        liste->GetValue(UxString("Sbreite"), Sbreite, p + 16);
        liste->GetValue(UxString("Sflaeche"), Sflaeche, p + 17);
        liste->GetValue(UxString("Ueb hoehe"), fUeberlaufhoehe, p + 18);
        liste->GetValue(UxString("Volumen"), fAusbauVolumen, p + 19);
        liste->GetValue(UxString("vorh Vol"), fSpeicherVolumen, p + 20);
        // Read after MAXDROS into the same member, so a value found under this key replaces the
        // one from offset 5.
        liste->GetValue(UxString("MaxQdr"), MaxQdr, p + 21);
        liste->GetValue(UxString("MinQdr"), MinQdr, p + 22);
    }
    // The inner call runs first: the base class reads its fields, and its end position is where
    // the loads begin. LeseLastFelder is handed only the list and the position, not the basin.
    const int k = knoten::LeseLastFelder(liste, CVerdunstBecken::LeseDBFelder(liste, p + kRHBFelder));
    return knoten::LeseAusgabeFelder(*this, liste, k);
}

// ---- Tables ----

namespace {

// Title and unit ids and width of a column behind the name.
struct SSpalte {
    UINT titel, einheit;
    int breite;
};

// Ids of the unit texts. E_TEXT doubles as the mark of a text or yes/no column, which RHBTabellen
// tests to set the column's flag.
constexpr UINT E_M = 1754, E_M2 = 1755, E_M3 = 1756, E_LS = 1752, E_LSHA = 1753, E_MIN = 1773, E_PRO_A = 1779,
               E_H = 1692, E_OHNE = 1876, E_TEXT = 1094, E_SEK = 2045;

// Column c of this list is column c + 1 on screen, as the name takes column 0. The order must
// match the cases of GetTabellenText; t has to be 0 to 5 and is not checked here.
const std::vector<SSpalte>& RHBSpalten(int t)
{
    static const std::vector<SSpalte> spalten[6] = {
        {{1739, E_M, 80}, {1573, E_M, 80}, {1872, E_M, 80}, {1855, E_M, 80}, {1797, E_OHNE, 60}, {1918, E_M, 80},
         {1936, E_M, 80}, {1648, E_M2, 80}, {7385, E_M2, 80}, {1947, E_M3, 80}, {1948, E_M3, 80},
         {1729, E_TEXT, 60}},
        {{1980, E_TEXT, 120}, {1671, E_TEXT, 60}, {1670, E_LSHA, 80}, {1721, E_TEXT, 60}, {1825, E_LS, 80}},
        {{1981, E_TEXT, 120}, {1918, E_M, 80}, {1936, E_M, 80}, {1947, E_M3, 80}, {1948, E_M3, 80},
         {1770, E_TEXT, 60}, {1769, E_LS, 80}, {1725, E_TEXT, 60}},
        {{1528, E_M2, 80}, {1548, E_M2, 80}, {1948, E_M3, 80}, {1793, E_PRO_A, 60}, {2043, E_MIN, 80},
         {19303, E_M3, 80}, {7397, E_MIN, 80}, {7398, E_LSHA, 80}, {2044, E_SEK, 80}, {7399, E_H, 80}},
        {{1528, E_M2, 80}, {1548, E_M2, 80}, {6960, E_OHNE, 80}, {1948, E_M3, 80}, {19303, E_M3, 80},
         {1798, E_OHNE, 80}, {1806, E_OHNE, 80}, {1793, E_PRO_A, 60}, {1609, E_PRO_A, 60}},
        {{1528, E_M2, 80}, {1548, E_M2, 80}, {1983, E_M3, 80}, {1541, E_M3, 80}, {1514, E_M3, 80},
         {1539, E_M3, 80}, {1768, E_LS, 80}, {1765, E_LS, 80}, {1767, E_LS, 80}, {1637, E_M3, 80},
         {1638, E_OHNE, 80}},
    };
    return spalten[t];
}

} // namespace

// The six tables of dimensions, throttle, overflow, design, run and water balance of the
// hosts other than the main program; the pond's list shows them too.
void RHBTabellen(CListenInfo* info)
{
    const UINT titel[] = {7001, 7018, 7005, 7002, 7003, 7006};
    for (int t = 0; t < 6; ++t) {
        const std::vector<SSpalte>& spalten = RHBSpalten(t);
        // Of these only the water balance (5) is one of the report's own kinds (3).
        info->InitTabellenFelder(t, static_cast<int>(spalten.size()) + 1, titel[t], t == 5 ? 3 : 0, 1);
        CFeldInfo name(120, 0, 1780, 1094, 1);
        info->SetTabellenFelder(t, 0, name);
        for (size_t c = 0; c < spalten.size(); ++c) {
            const SSpalte& sp = spalten[c];
            // Text columns get 0 and numeric ones 1 here, decided by the unit id alone.
            CFeldInfo f(sp.breite, sp.einheit == E_TEXT ? 0 : 1, sp.titel, sp.einheit, 1);
            info->SetTabellenFelder(t, static_cast<int>(c) + 1, f);
        }
    }
}

void CRHB::InitTabellen()
{
    // The list info is shared by the whole class, so a second call returns at once and neither the
    // tables nor the database list are registered twice.
    if (pListenInfo)
        return;
    if (!pBitmapEinzel) {
        pBitmapEinzel = new CDib;
        pBitmapEinzel->LoadBitmapA(9116);
    }
    if (!pBitmapGruppe) {
        pBitmapGruppe = new CDib;
        pBitmapGruppe->LoadBitmapA(9117);
    }
    if (iCallingProgramm_g == 6) {
        pListenInfo = new CListenInfo(3, 2860, 1129, 8027, 53, 1);
        SetzeWasserbilanzTabellen(pListenInfo, 0);
    } else {
        // The other hosts' dimension, throttle, overflow, design, run and balance tables,
        // with the columns the pond's list shows of them.
        const int anzahl = CTarveloObjekt::IsTovra() ? 9 : 7;
        pListenInfo = new CListenInfo(anzahl, 2860, 1129, 8027, 53, 1);
        RHBTabellen(pListenInfo);
        pListenInfo->InitTabellenFelder(T_EINSTAU, 15, 7007, 7, 1);
        CBeckenBilanz::SetTabellenFelder(T_EINSTAU, pListenInfo);
        if (anzahl == 9) {
            SetTabellenFelderFrachtN(pListenInfo, T_FRACHT, 3, 7016, 0);
            SetTabellenFelderFrachtN(pListenInfo, T_KONZ, 3, 7020, 0);
        }
    }
    // Comes after the last column has been set up, in either branch, so that it covers the
    // complete tables.
    pListenInfo->SetOrgTabellen();
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CRHB");
    pDBFeldListe = new CDBFeldListe(2860, 53);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

// Turns a table index into its kind. Program 6 has three water-balance kinds counted from
// TABELLE_WB_M3; elsewhere the index is the kind itself. An index outside the range gives -1,
// which the callers here treat as an empty table.
int CRHB::GetTabellenTyp(int tabelle)
{
    if (iCallingProgramm_g == 6)
        return tabelle >= 0 && tabelle <= 2 ? TABELLE_WB_M3 + tabelle : -1;
    const int anzahl = CTarveloObjekt::IsTovra() ? 9 : 7;
    return tabelle >= 0 && tabelle < anzahl ? tabelle : -1;
}

UxString CRHB::GetTabellenText(int tabelle, int spalte)
{
    // The area is held in hectares and passed on in m²: 0.25 ha becomes 2500.
    if (iCallingProgramm_g == 6)
        return WasserbilanzText(this, GetTabellenTyp(tabelle), spalte, getWBFlaecheGesamt() * 10000.0);
    const int typ = GetTabellenTyp(tabelle);
    switch (typ) {
    case T_FRACHT:
        return spalte == 0 ? sName : GetTabellenTextFracht(spalte, 0);
    case T_KONZ:
        return spalte == 0 ? sName : GetTabellenTextFracht(spalte, 1);
    case T_EINSTAU:
        // The events table has no cell text per basin; its rows come from the list that
        // GetAktiveEinzelListe returns.
        return UxString();
    default:
        break;
    }
    if (spalte == 0)
        return typ >= 0 ? sName : UxString();
    auto Z = [](double w, const char* f = "%7.2lf") { return knoten::Zahl(f, w); };
    auto Flaeche = [&](double ha) { return Z(ha * 10000.0, "%7.0lf"); };
    // Shown in place of results that are not there yet, so that a stale or zero value is not taken
    // for a computed one. Without a model the text comes from the string table.
    const UxString nichtBerechnet = pTarveloObjekt ? pTarveloObjekt->cNichtBerechnet : UxString(1802u);
    switch (typ) {
    case 0: {
        // The leading 0.0 only fills index 0, the name column answered above, so that the column
        // number can serve directly as index.
        const double w[] = {0.0, fLaenge, fBreite, Slaenge, Sbreite, NEIGUNG, fTiefe, fUeberlaufhoehe,
                            fBeckenFlaeche, Sflaeche, fAusbauVolumen, fSpeicherVolumen};
        if (spalte <= 11)
            return Z(w[spalte]);
        return spalte == 12 ? knoten::JaNein(bKLVolAuto) : UxString();
    }
    case 1:
        switch (spalte) {
        case 1: return sNameZiel;
        case 2: return knoten::JaNein(GEBDROSAUT);
        // Stored in m³/(s·ha) and shown in l/(s·ha): 0.015 appears as 15.00. The maximum outflow
        // below is converted from m³/s to l/s in the same way.
        case 3: return Z(GEBDROS * 1000.0);
        case 4: return knoten::JaNein(bKLQabAuto);
        case 5: return Z(MaxQdr * 1000.0);
        default: return UxString();
        }
    case 2:
        return UeberlaufZelle(spalte);
    case 3:
        // The design's results only after a pre-dimensioning.
        if (!bVordimGueltig && (spalte == 6 || spalte == 7 || spalte == 8 || spalte == 10))
            return nichtBerechnet;
        switch (spalte) {
        case 1: return Flaeche(fFlaeche);
        case 2: return Flaeche(Au());
        case 3: return Z(fSpeicherVolumen);
        case 4: return Z(fNBem);
        case 5: return Z(TF);
        case 6: return Z(fVolumenBem);
        case 7: return Z(fDauerMass, "%7.0lf");
        case 8: return Z(fRegenspendeMass);
        case 9: return Z(BR);
        case 10: return Z(fEntleerungszeit);
        default: return UxString();
        }
    case 4:
        // Columns 1, 2, 4 and 8 are areas, the present volume and the design frequency, which
        // exist without a run; the others wait for a result.
        if (spalte >= 3 && spalte != 4 && spalte != 8 && !bErgebnis)
            return nichtBerechnet;
        switch (spalte) {
        case 1: return Flaeche(fFlaeche);
        case 2: return Flaeche(Au());
        // A basin without a balance object shows 0 events here and in the two counts below.
        case 3: return knoten::Ganz("%5d", pBeckenBilanz ? pBeckenBilanz->GetMaxAnzahlEreignisse() : 0);
        case 4: return Z(fSpeicherVolumen);
        case 5: return Z(fVolumenErf);
        case 6:
            return knoten::Ganz("%5d", pBeckenBilanz ? static_cast<int>(pBeckenBilanz->getAnzahlEinstau()) : 0);
        case 7:
            return knoten::Ganz("%5d", pBeckenBilanz ? static_cast<int>(pBeckenBilanz->getAnzahlUeberlauf()) : 0);
        case 8: return Z(fNBem);
        case 9: return Z(fNVorh);
        default: return UxString();
        }
    case 5: {
        if (spalte >= 3 && !bErgebnis)
            return nichtBerechnet;
        // The factor converts the water-balance sums of columns 3 to 6 only; the peaks and the
        // balance error are shown unscaled. InitAnzeige switches the unit of just these four
        // columns, so both ranges must stay equal.
        const double wb = pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0;
        switch (spalte) {
        case 1: return Flaeche(fFlaeche);
        case 2: return Flaeche(Au());
        case 3: return Z(fSumZulauf * wb);
        case 4: return Z(getSumVerdunstung() * wb);
        case 5: return Z(fSumAblauf * wb);
        case 6: return Z(fSumUeberlauf * wb);
        case 7: return Z(getMaxZulauf());
        case 8: return Z(getMaxAblauf());
        case 9: return Z(getMaxUeberlauf());
        case 10: return Z(getFehlerAbs());
        // The error is held as a fraction and shown in percent: 0.012 appears as 1.20.
        case 11: return Z(getFehlerProz() * 100.0);
        default: return UxString();
        }
    }
    default:
        return UxString();
    }
}

// Adjusts the headings that depend on the model: the units of the balance sums and the pollutant
// names of the load and concentration tables. The other tables keep the headings from
// InitTabellen.
void CRHB::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    if (iCallingProgramm_g == 6 || !pListenInfo || !model) {
        CVerdunstBecken::InitAnzeige(tabelle, model);
        return;
    }
    switch (GetTabellenTyp(tabelle)) {
    case 5:
        for (int c = 3; c <= 6; ++c)
            pListenInfo->SetTabellenFeldUnitWB(tabelle, c, model->iWBZeitraum == 1, 0);
        break;
    case T_FRACHT:
        SetTabellenFeldNameFracht(pListenInfo, tabelle, model, 0);
        break;
    case T_KONZ:
        SetTabellenFeldNameFracht(pListenInfo, tabelle, model, 1);
        break;
    default:
        break;
    }
}

int CRHB::GetEinzelAnzeige(int tabelle)
{
    // Program 6 is ruled out first because its table kinds follow another numbering than the T_
    // constants.
    return iCallingProgramm_g != 6 && GetTabellenTyp(tabelle) == T_EINSTAU ? 1 : 0;
}

CEreignisListe* CRHB::GetAktiveEinzelListe(int tabelle)
{
    return EreignisTabelle(pBeckenBilanz, GetEinzelAnzeige(tabelle) != 0);
}

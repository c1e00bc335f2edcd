#include "model/retention/BrauchwasserSpeicher.h"

#include "base/UxCSV.h"
#include "base/UxFortran.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Entnahme.h"
#include "model/flow/KnotenHilfen.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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
    try {
        if (format == 1)
            LeseZuzerObjekt(in, version);
        else
            LeseObjekt(in, version);
        // A line that broke off before the withdrawal's fields still leaves the cistern a record.
        if (!pEntnahme) {
            pEntnahme = new CEntnahme(model, UxString("Entnahme_") + sName);
            pEntnahme->LoescheAusListe();
        }
    } catch (...) {
        // A throwing constructor runs no destructor of its own: the lists must not keep it.
        LoescheAusListe();
        throw;
    }
}

CBrauchwasserSpeicher::CBrauchwasserSpeicher(CTarveloObjekt* model, UxFortranInput& in) : CBecken(model)
{
    Felder();
    KonstruiereModell(model);
    InitFelder();
    try {
        LeseFortranObjekt(in);
        CBecken::InitKennlinien();
    } catch (...) {
        // A throwing constructor runs no destructor of its own: what it made goes here.
        if (pTarveloObjekt && pTarveloObjekt->BrauchwasserSpeicherListe)
            pTarveloObjekt->BrauchwasserSpeicherListe->remove(this);
        delete pBilanz;
        pBilanz = nullptr;
        delete pEntnahme;
        pEntnahme = nullptr;
        throw;
    }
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
    CEntnahme* entnahme = ReadOwned<CEntnahme>(ar);
    if (entnahme != pEntnahme) {
        delete pEntnahme;
        pEntnahme = entnahme;
    }
    ar >> fHDauer >> fNJahr >> fPsiM >> fSumEntnahme >> fSumTWZugabe;
    if (bErgebnis) {
        CBrauchwasserBilanz* bilanz = ReadOwned<CBrauchwasserBilanz>(ar);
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

void CBrauchwasserSpeicher::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    try {
        out << UxString("REM_") + sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    CBecken::SchreibeObjektKopf(out, 0);
    try {
        out << UxString(1582u) << UxString(1693u) << UxString(1820u) << UxString("Ganglinie Haushalt (0 nein, 1 ja)")
            << UxString("Ganglinie Haushalt");
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    if (pEntnahme)
        pEntnahme->SchreibeKopfFelder(out);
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
        pEntnahme->SchreibeFelder(out, modus);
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

// ---- Database record ----

namespace {

struct SDBFeld {
    const char* name;
    int typ;
    int breite;
    int nachkomma;
};

// The cistern's own fields, then the amortisation sub-table; the basin's sub-table follows.
constexpr SDBFeld DB_FELDER[] = {
    {"NAMEENTN", DBFELD_TEXT, 40, 0},   {"HDAUER", DBFELD_DOUBLE, 10, 3},   {"NJAHR", DBFELD_DOUBLE, 10, 3},
    {"PSIM", DBFELD_DOUBLE, 10, 3},     {"BGANG", DBFELD_BOOL, 1, 0},       {"NAMEGANG", DBFELD_TEXT, 40, 0},
    {"GangGarten", DBFELD_TEXT, 40, 0}, {"SUMENTNAHM", DBFELD_DOUBLE, 15, 3}, {"SUMTWZUG", DBFELD_DOUBLE, 15, 3},
    {"Zist typ", DBFELD_TEXT, 30, 0},   {"Laenge", DBFELD_DOUBLE, 10, 3},   {"Breite", DBFELD_DOUBLE, 10, 3},
    {"Tiefe", DBFELD_DOUBLE, 10, 3},    {"Flaeche", DBFELD_DOUBLE, 10, 3},  {"UStauVol", DBFELD_DOUBLE, 10, 3},
    {"Volumen", DBFELD_DOUBLE, 10, 3},  {"WC ", DBFELD_DOUBLE, 10, 3},      {"WaschM", DBFELD_DOUBLE, 10, 3},
    {"Personen", DBFELD_INT, 10, 0},    {"G_BW", DBFELD_DOUBLE, 10, 3},     {"BETIEBSWA", DBFELD_DOUBLE, 10, 3},
    {"Agarten", DBFELD_DOUBLE, 10, 3},  {"Entn_H", DBFELD_DOUBLE, 10, 3},   {"Entn_G", DBFELD_DOUBLE, 10, 3},
    {"RWBedarf", DBFELD_DOUBLE, 10, 3}, {"EN_Auto", DBFELD_BOOL, 1, 0},     {"OPTpar_Vol", DBFELD_DOUBLE, 10, 3},
    {"OPTpar_TWE", DBFELD_DOUBLE, 10, 3}, {"Untertabelle_AMORTISATION", DBFELD_INT, 10, 0},
    {"Name", DBFELD_TEXT, 30, 0},       {"Inv Zist", DBFELD_DOUBLE, 10, 3}, {"Inv Tech", DBFELD_DOUBLE, 10, 3},
    {"BKostenZ", DBFELD_DOUBLE, 10, 3}, {"BKostenT", DBFELD_DOUBLE, 10, 3}, {"ND Zist", DBFELD_DOUBLE, 10, 3},
    {"ND Tech", DBFELD_DOUBLE, 10, 3},  {"Wbrauch", DBFELD_DOUBLE, 10, 3},  {"TW Einsp", DBFELD_DOUBLE, 10, 3},
    {"Inv Zeit", DBFELD_DOUBLE, 10, 3}, {"TW Preis", DBFELD_DOUBLE, 10, 3}, {"TW Pst", DBFELD_DOUBLE, 10, 3},
    {"Zins", DBFELD_DOUBLE, 10, 3},     {"Am Zeit", DBFELD_DOUBLE, 10, 3},  {"PKB Zist", DBFELD_DOUBLE, 10, 3},
    {"PKB TW", DBFELD_DOUBLE, 10, 3},   {"Untertabelle_BECKEN", DBFELD_INT, 10, 0},
};
constexpr int DB_ANZAHL = static_cast<int>(sizeof(DB_FELDER) / sizeof(DB_FELDER[0]));

// The load block of the pollutant hosts: inflow, withdrawn, overflow, treated, seeped and
// stored load per pollutant slot, behind the marker, the type word and the name.
constexpr int LAST_FELDER = 6;
constexpr int LAST_BLOCK = 3 + LAST_FELDER * MAX_STOFFE;

bool MitLasten() { return CTarveloObjekt::IsTovra() != 0; }

UxString LastFeldName(int f, int i)
{
    static const UINT ids[LAST_FELDER] = {1667u, 1662u, 0u, 0u, 2033u, 2027u};
    static const char* const namen[LAST_FELDER] = {nullptr, nullptr, "Fueb,", "Fklaer,", nullptr, nullptr};
    UxString s = ids[f] ? UxString(ids[f]) : UxString(namen[f]);
    char nummer[16];
    std::snprintf(nummer, sizeof nummer, "%d", i);
    return s + nummer;
}

} // namespace

void CBrauchwasserSpeicher::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    if (iCallingProgramm_g == 6) {
        CAbfluss::ErzeugeDBFelder(liste);
        return;
    }
    CObjekt::ErzeugeDBFelder(liste);
    for (const SDBFeld& f : DB_FELDER)
        liste->AddFeld(f.name, f.typ, f.breite, f.nachkomma);
    CBecken::ErzeugeDBFelder(liste);
    if (MitLasten()) {
        liste->AddFeld("Untertabelle_FBILANZ", DBFELD_INT, 10, 0);
        liste->AddTail(new CDBFeldInfo(1122u, DBFELD_TEXT, 30, 0));
        liste->AddTail(new CDBFeldInfo(1780u, DBFELD_TEXT, 40, 0));
        for (int i = 1; i <= MAX_STOFFE; ++i)
            for (int f = 0; f < LAST_FELDER; ++f)
                liste->AddFeld(LastFeldName(f, i).c_str(), DBFELD_DOUBLE, 10, 3);
    }
    CObjekt::ErzeugeAusG(liste);
}

int CBrauchwasserSpeicher::SchreibeLastenUndAusgabe(CDBFeldListe* liste, int k)
{
    if (MitLasten()) {
        if (!liste)
            return k + LAST_BLOCK + 15;
        liste->SetValue(UxString("Untertabelle_FBILANZ"), 2832, k + 1);
        if (iCallingProgramm_g == 8)
            return knoten::SchreibeAusgabeFelder(*this, liste, k + LAST_BLOCK);
        liste->SetValue(1122u, sTypName, k + 2);
        liste->SetValue(1780u, sName, k + 3);
        const int stoffe = std::clamp(AnzahlStoffeModell(), 0, MAX_STOFFE);
        for (int i = 0; i < stoffe; ++i) {
            // No treatment and no seepage in a closed tank; what stays is its change of store.
            const double werte[LAST_FELDER] = {getSumFZulauf(i), getSumFAblauf(i), getSumFUeberlauf(i), 0.0, 0.0,
                                               getEndFracht(i) - getAnfangsFracht(i)};
            for (int f = 0; f < LAST_FELDER; ++f)
                liste->SetValue(LastFeldName(f, i + 1), werte[f], k + 4 + LAST_FELDER * i + f);
        }
        k += LAST_BLOCK;
    }
    if (!liste)
        return k + 15;
    return knoten::SchreibeAusgabeFelder(*this, liste, k);
}

int CBrauchwasserSpeicher::LeseLastenUndAusgabe(CDBFeldListe* liste, int k)
{
    if (MitLasten()) {
        // Host 8 leaves type and name of the block empty: they must not blank the cistern's.
        if (liste && iCallingProgramm_g != 8) {
            liste->GetValue(1122u, sTypName, k + 2);
            liste->GetValue(1780u, sName, k + 3);
        }
        k += LAST_BLOCK;
    }
    if (!liste)
        return k + 15;
    return knoten::LeseAusgabeFelder(*this, liste, k);
}

CBecken::SEreignisse CBrauchwasserSpeicher::DBEreignisse() const
{
    SEreignisse e;
    if (!pBilanz)
        return e;
    e.iEinstau = pBilanz->getAnzahlEntleerung();
    e.fEinstauMinuten = pBilanz->getEntleerungMinuten();
    e.iUeberlauf = pBilanz->getAnzahlUeberlauf();
    e.fUeberlaufMinuten = pBilanz->getUeberlaufMinuten();
    return e;
}

int CBrauchwasserSpeicher::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    if (iCallingProgramm_g == 6)
        return CAbfluss::SchreibeDBFelder(liste, n);
    n = CObjekt::SchreibeDBFelder(liste, n);
    if (!liste)
        return SchreibeLastenUndAusgabe(liste, CBecken::SchreibeDBFelder(liste, n + DB_ANZAHL));
    CEntnahme leer;
    CEntnahme& e = pEntnahme ? *pEntnahme : leer;
    const bool kubisch = iForm == ZISTERNE_KUBISCH;
    int p = n;
    auto Z = [&](double w) { liste->SetValue(UxString(DB_FELDER[p - n].name), w, p + 1), ++p; };
    auto T = [&](const UxString& w) { liste->SetValue(UxString(DB_FELDER[p - n].name), w, p + 1), ++p; };
    auto I = [&](int w) { liste->SetValue(UxString(DB_FELDER[p - n].name), w, p + 1), ++p; };
    auto B = [&](int w) { liste->SetValue(UxString(DB_FELDER[p - n].name), w != 0, p + 1), ++p; };
    T(strNameEntnahme);
    Z(fHDauer);
    Z(fNJahr);
    Z(fPsiM);
    B(bGang);
    T(strNameGang);
    T(e.sNameGangGarten);
    Z(fSumEntnahme);
    Z(fSumTWZugabe);
    T(UxString(kubisch ? "kubisch" : "zylindrisch"));
    Z(kubisch ? fLaenge : fDurchmesser);
    Z(fBreite);
    Z(fTiefe);
    Z(fBeckenFlaeche);
    Z(fSpeicherVolumen);
    Z(fAusbauVolumen);
    Z(e.fWbWC);
    Z(e.fWbWaschm);
    I(static_cast<int>(std::lround(e.fPersonen)));
    Z(e.fWbGarten);
    Z(e.fEntnahmeZusatz);
    Z(e.fAGarten);
    Z(e.fEntnahmeHaushalt);
    Z(e.fEntnahmeGarten);
    Z(e.fBedarfRW);
    B(e.bAuto);
    Z(fOptParVol);
    Z(fOptParTWE);
    // The markers name their tables: one of 0 would end the cistern's rows in an Access
    // database before its amortisation and basin parts.
    I(2245);
    T(sName);
    for (double w : {fInvZist, fInvTech, fBKostenZ, fBKostenT, fNDZist, fNDTech, fWbrauch, fTWEinsp, fInvZeit, fTWPreis,
                     fTWPst, fZins, fAmZeit, fPKBZist, fPKBTW})
        Z(w);
    I(2808);
    return SchreibeLastenUndAusgabe(liste, CBecken::SchreibeDBFelder(liste, p));
}

int CBrauchwasserSpeicher::LeseDBFelder(CDBFeldListe* liste, int n)
{
    // The design host's record is the flow element's: none of the cistern's own names is in it.
    if (iCallingProgramm_g == 6)
        return LeseDBFelderWB(liste, n);
    n = CObjekt::LeseDBFelder(liste, n);
    if (!liste)
        return LeseLastenUndAusgabe(liste, CBecken::LeseDBFelder(liste, n + DB_ANZAHL));
    if (!pEntnahme) {
        pEntnahme = new CEntnahme(pTarveloObjekt);
        pEntnahme->LoescheAusListe();
    }
    CEntnahme& e = *pEntnahme;
    auto name = [&](int i) { return UxString(DB_FELDER[i].name); };
    // The fields are looked up by name: a record that lacks one leaves its value.
    auto Z = [&](int i, double& w) { liste->GetValue(name(i), w, n + i + 1); };
    auto T = [&](int i, UxString& w) { liste->GetValue(name(i), w, n + i + 1); };
    auto I = [&](int i, int& w) { liste->GetValue(name(i), w, n + i + 1); };
    auto B = [&](int i, int& w) { liste->GetValueb(name(i), w, n + i + 1); };
    T(0, strNameEntnahme);
    Z(1, fHDauer);
    Z(2, fNJahr);
    Z(3, fPsiM);
    B(4, bGang);
    T(5, strNameGang);
    T(6, e.sNameGangGarten);
    Z(7, fSumEntnahme);
    Z(8, fSumTWZugabe);
    UxString typ(iForm == ZISTERNE_KUBISCH ? "kubisch" : "zylindrisch");
    T(9, typ);
    iForm = typ == UxString("kubisch") ? ZISTERNE_KUBISCH : 0;
    Z(10, iForm == ZISTERNE_KUBISCH ? fLaenge : fDurchmesser);
    Z(11, fBreite);
    Z(12, fTiefe);
    Z(13, fBeckenFlaeche);
    Z(14, fSpeicherVolumen);
    Z(15, fAusbauVolumen);
    Z(16, e.fWbWC);
    Z(17, e.fWbWaschm);
    int personen = static_cast<int>(std::lround(e.fPersonen));
    I(18, personen);
    e.fPersonen = personen;
    Z(19, e.fWbGarten);
    Z(20, e.fEntnahmeZusatz);
    Z(21, e.fAGarten);
    Z(22, e.fEntnahmeHaushalt);
    Z(23, e.fEntnahmeGarten);
    Z(24, e.fBedarfRW);
    B(25, e.bAuto);
    Z(26, fOptParVol);
    Z(27, fOptParTWE);
    double* kosten[] = {&fInvZist, &fInvTech, &fBKostenZ, &fBKostenT, &fNDZist, &fNDTech, &fWbrauch, &fTWEinsp,
                        &fInvZeit, &fTWPreis, &fTWPst, &fZins, &fAmZeit, &fPKBZist, &fPKBTW};
    for (int k = 0; k < 15; ++k)
        Z(30 + k, *kosten[k]);
    return LeseLastenUndAusgabe(liste, CBecken::LeseDBFelder(liste, n + DB_ANZAHL));
}

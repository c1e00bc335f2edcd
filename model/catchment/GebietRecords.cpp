// The catchment's records: system file, ZUZER and NASIM imports, archive and database.
#include "model/catchment/Gebiet.h"

#include "base/UxCSV.h"
#include "model/catchment/AbflBildParamIntern.h"
#include "model/catchment/GebietIntern.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/rain/Kennlinie.h"
#include "model/results/AbflussBilanz.h"

#include <string>

using abp::Text;

void CGebiet::SchreibeObjektKopf(UxCSVOutput& out, int modus)
{
    try {
        out << UxString("REM_") + sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    CAbfluss::SchreibeObjektKopf(out, modus);
    try {
        for (const char* c : {"Speich.Konst.", "tf Kanal", "tf Oberfl.", "Neigung", "SK auto", "Anz. Speicher",
                              "Kinter", "Kbasis", "Ziel Interfl.", "Ziel Basisfl."})
            out << c;
        for (int i = 0; i < MAX_SLOTS; ++i)
            out << "Regenschr." << "Fakt. Regen" << "Verdunst." << "Fakt. Verdunst";
        // One caption per value: the temperature and the fields behind the original columns.
        if (CheckVersionsNummer(fVersionsNummerDatei_g, 3.709))
            out << "Temperatur";
        for (const char* c : {"Anz. Regenschr.", "Steuerung", "Steuerung DI", "Steuerung NT", "Kdinter",
                              "Ziel dir. Interfl.", "Knatur", "Ziel Natur", "Schnee", "Schnee R1", "Schnee R2",
                              "Eichfaktor", "Name d. Ziels", "X-Koordinate", "Y-Koordinate", "H\xf6he"})
            out << c;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    bAusgabeKopf = 0;
}

// Behind the original columns: the fields the original record left out, so that a system
// file keeps the whole catchment.
void CGebiet::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    try {
        out << sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    CAbfluss::SchreibeObjekt(out, modus);
    try {
        out << K << TFKANAL << TFOBERFL << NEIGKL << SPEICHAUTO << ISPEICHER << KINTER << KBASIS << NAMINTER
            << NAMBASIS;
        for (int i = 0; i < MAX_SLOTS; ++i)
            out << NAMERS[i] << RSFAKTOR[i] << NAMEVERD[i] << VERDFAK[i];
        if (CheckVersionsNummer(fVersionsNummerDatei_g, 3.709))
            out << NameTemp;
        out << MAXANZRS << ISTEUER << ISTEUER_DI << ISTEUER_NT << KDINTER << NAMDINTER << KNATUR << NAMNATUR
            << BSchnee << Schnee_R1 << Schnee_R2 << EichFak << sNameZiel << fRechts << fHoch << fHoehe;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CGebiet::LeseObjekt(UxCSVInput& in, double version)
{
    CAbfluss::LeseObjekt(in, version);
    bool ok = true;
    try {
        in >> &K;
        in >> &TFKANAL;
        in >> &TFOBERFL;
        in >> &NEIGKL;
        in >> &SPEICHAUTO;
        in >> &ISPEICHER;
        in >> &KINTER;
        in >> &KBASIS;
        in >> NAMINTER;
        in >> NAMBASIS;
        for (int i = 0; i < MAX_SLOTS; ++i) {
            in >> NAMERS[i];
            in >> &RSFAKTOR[i];
            in >> NAMEVERD[i];
            in >> &VERDFAK[i];
        }
        if (CheckVersionsNummer(fVersionsNummerDatei_g, 3.709))
            in >> NameTemp;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
        ok = false;
    }
    if (ok) {
        gebiet::CAnhang a(in);
        int n = MAXANZRS;
        if (a.Ganz(0, n) && n >= 1 && n <= MAX_SLOTS)
            MAXANZRS = n;
        // Taken as written: the file's reader refuses a code outside its set, naming it.
        for (auto [k, ziel] : {std::pair<size_t, int*>{1, &ISTEUER}, {2, &ISTEUER_DI}, {3, &ISTEUER_NT}})
            a.Ganz(k, *ziel);
        a.Zahl(4, KDINTER);
        a.Text(5, NAMDINTER);
        a.Zahl(6, KNATUR);
        a.Text(7, NAMNATUR);
        a.Ganz(8, BSchnee);
        a.Zahl(9, Schnee_R1);
        a.Zahl(10, Schnee_R2);
        a.Zahl(11, EichFak);
        a.Text(12, sNameZiel);
        a.Zahl(13, fRechts);
        a.Zahl(14, fHoch);
        a.Zahl(15, fHoehe);
    }
    if (iSteuer <= 4)
        iSteuerKopie = static_cast<int>(iSteuer);
    UmbenennenKL();
}

void CGebiet::LeseZuzerObjekt(UxCSVInput& in, double)
{
    try {
        in >> sName;
        in >> sNameZiel;
        in >> NAMERS[0];
        in >> &iSteuer;
        in >> &fRechts;
        in >> &fHoch;
        int leer = 0;
        in >> &leer;
        in >> &leer;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
    if (iSteuer <= 4)
        iSteuerKopie = static_cast<int>(iSteuer);
    knoten::ZuzerZiel(sNameZiel, knoten::Auslass(pTarveloObjekt));
    UmbenennenKL();
    NeueWerte();
}

void CGebiet::SetzeZuzerParameter(double p2, double p3, double p4, double p5, int p6, int p1)
{
    K = p2;
    TFKANAL = p3;
    TFOBERFL = p4;
    NEIGKL = p5;
    ISPEICHER = p6;
    ISTEUER = p1;
}

void CGebiet::LeseNasim(UxString zeile, int position, int modus)
{
    std::string s = zeile.str();
    size_t p = position > 0 ? static_cast<size_t>(position) : 0;
    if (p > s.size())
        return;
    std::vector<std::string> t;
    std::string rest = s.substr(p);
    size_t a = 0;
    for (;;) {
        size_t b = rest.find(';', a);
        t.push_back(rest.substr(a, b == std::string::npos ? std::string::npos : b - a));
        if (b == std::string::npos)
            break;
        a = b + 1;
    }
    // The first token is skipped; then groups of key, value and two tokens not used.
    for (size_t i = 1; i + 1 < t.size(); i += 4) {
        const std::string& key = t[i];
        std::optional<double> v = gebiet::ParseZahl(UxString(t[i + 1]));
        if (key == "ret_intflow") {
            if (v)
                KINTER = *v;
        } else if (key == "ret_basisabfl") {
            if (v)
                KBASIS = *v;
        } else if (modus == 1 && key == "bezeichnung") {
            // recognised, not used
        }
    }
}

// ---- Archive ----

void CGebiet::LeseArchivZFL(CArchive& ar)
{
    // The values are taken over; the record itself goes, and the archive forgets it.
    auto* k = ReadOwned<CKennlinie>(ar);
    if (!k)
        return;
    InitFelder();
    pZFL->KopiereWerte(k);
    ar.DiscardObject(k);
}

void CGebiet::LeseArchivBilanz(CArchive& ar)
{
    const double v = fVersionsNummerDatei_g;
    CAbflussBilanz* b = ReadOwned<CAbflussBilanz>(ar);
    if (b && b != pAbflussBilanz) {
        delete pAbflussBilanz;
        pAbflussBilanz = b;
        BilanzBinden();
    }
    if (CheckVersionsNummer(v, 3.402) == 0)
        return;
    // Only a reference to the record just read belongs here; another object would be
    // owned by no one or by someone else.
    if (ReadReference<CAbflussBilanz>(ar) != b)
        throw CArchiveException(CArchiveException::badIndex, ar.m_strFileName, CString("CAbflussBilanz"));
}

void CGebiet::Serialize(CArchive& ar)
{
    CAbfluss::Serialize(ar);
    const double v = fVersionsNummerDatei_g;
    auto ab = [&](double schwelle) { return CheckVersionsNummer(v, schwelle) != 0; };
    if (ar.IsStoring()) {
        ar << K << TFKANAL << TFOBERFL << NEIGKL;
        ar << SPEICHAUTO << ISPEICHER;
        if (ab(3.303))
            ar << bErgebnis;
        if (ab(3.304))
            ar << ISTEUER;
        // The second time the archive writes a reference to the first.
        if (ab(3.303) && bErgebnis)
            ar << pAbflussBilanz;
        if (ab(3.402) && bErgebnis)
            ar << pAbflussBilanz;
        if (ab(3.5)) {
            ar << MAXANZRS;
            for (int i = 0; i < MAX_SLOTS; ++i)
                ar << static_cast<const CString&>(NAMERS[i]) << RSFAKTOR[i] << static_cast<const CString&>(NAMEVERD[i])
                   << VERDFAK[i];
        }
        if (ab(3.502))
            ar.WriteObject(pZFL);
        if (ab(3.504))
            ar << KINTER << KBASIS;
        if (ab(3.506))
            ar << static_cast<const CString&>(NAMINTER) << static_cast<const CString&>(NAMBASIS);
        if (ab(3.52))
            ar << SUMQZUINT << SUMQABINT << SUMQZUBAS << SUMQABBAS;
        if (ab(3.527))
            ar << bRegenDatei;
        if (ab(3.61))
            ar << bVerdDatei;
        if (ab(3.71))
            ar << BSchnee << Schnee_R1 << Schnee_R2 << static_cast<const CString&>(NameTemp);
        if (v > 3.714)
            ar << ISTEUER_DI << ISTEUER_NT << KDINTER << static_cast<const CString&>(NAMDINTER) << KNATUR
               << static_cast<const CString&>(NAMNATUR);
        if (v > 3.716)
            ar << SUMQZUNAT << SUMQABNAT << SUMQZUDINT << SUMQABDINT;
        if (ab(3.731))
            ar << EichFak;
        if (ab(3.748))
            ar << static_cast<const CString&>(sRegenDatei) << static_cast<const CString&>(sVerdDatei);
        if (DateiHatErweiterung()) {
            ar << fRechts << fHoch << fHoehe;
            cUmriss.Serialize(ar);
        }
        return;
    }
    CString t1, t2, t3, t4;
    ar >> K >> TFKANAL >> TFOBERFL >> NEIGKL;
    ar >> SPEICHAUTO >> ISPEICHER;
    if (ab(3.303))
        ar >> bErgebnis;
    if (ab(3.304))
        ar >> ISTEUER;
    if (ab(3.303) && bErgebnis)
        LeseArchivBilanz(ar);
    if (ab(3.5)) {
        ar >> MAXANZRS;
        for (int i = 0; i < MAX_SLOTS; ++i) {
            ar >> t1 >> RSFAKTOR[i] >> t2 >> VERDFAK[i];
            NAMERS[i] = t1;
            NAMEVERD[i] = t2;
        }
    }
    if (ab(3.502))
        LeseArchivZFL(ar);
    if (ab(3.504)) {
        ar >> KINTER >> KBASIS;
    } else {
        KINTER = 360.0;
        KBASIS = 2880.0;
    }
    if (ab(3.506)) {
        ar >> t1 >> t2;
        NAMINTER = t1;
        NAMBASIS = t2;
    }
    if (ab(3.52))
        ar >> SUMQZUINT >> SUMQABINT >> SUMQZUBAS >> SUMQABBAS;
    if (ab(3.527))
        ar >> bRegenDatei;
    if (ab(3.61))
        ar >> bVerdDatei;
    if (ab(3.71)) {
        ar >> BSchnee >> Schnee_R1 >> Schnee_R2 >> t1;
        NameTemp = t1;
    }
    if (v > 3.714) {
        ar >> ISTEUER_DI >> ISTEUER_NT >> KDINTER >> t1 >> KNATUR >> t2;
        NAMDINTER = t1;
        NAMNATUR = t2;
    }
    if (v > 3.716)
        ar >> SUMQZUNAT >> SUMQABNAT >> SUMQZUDINT >> SUMQABDINT;
    if (ab(3.731))
        ar >> EichFak;
    if (ab(3.748)) {
        ar >> t1 >> t2;
        sRegenDatei = t1;
        sVerdDatei = t2;
    }
    if (DateiHatErweiterung()) {
        ar >> fRechts >> fHoch >> fHoehe;
        cUmriss.Serialize(ar);
    }
    if (MAXANZRS < 1 || MAXANZRS > MAX_SLOTS)
        MAXANZRS = 1;
    UmbenennenKL();
}

// ---- Database ----

namespace {
struct SFeld {
    const char* name;
    int typ, breite, nachkomma;
};
const SFeld kVorne[] = {{"K", DBFELD_DOUBLE, 10, 3},   {"TFKANAL", DBFELD_DOUBLE, 10, 3},
                        {"TFOBERFL", DBFELD_DOUBLE, 10, 3}, {"NEIGKL", DBFELD_DOUBLE, 10, 0},
                        {"SPEICHAUTO", DBFELD_BOOL, 1, 0}, {"ISPEICHER", DBFELD_INT, 5, 0},
                        {"ISTEUER", DBFELD_INT, 5, 0},     {"MAXANZRS", DBFELD_INT, 5, 0}};
const SFeld kHinten[] = {
    {"KINTER", DBFELD_DOUBLE, 10, 3},     {"KBASIS", DBFELD_DOUBLE, 10, 3},     {"NAMINTER", DBFELD_TEXT, 40, 0},
    {"NAMBASIS", DBFELD_TEXT, 40, 0},     {"SUMQZUINT", DBFELD_DOUBLE, 15, 3},  {"SUMQABINT", DBFELD_DOUBLE, 15, 3},
    {"SUMQZUBAS", DBFELD_DOUBLE, 15, 3},  {"SUMQABBAS", DBFELD_DOUBLE, 15, 3},  {"SUMQZUNAT", DBFELD_DOUBLE, 15, 3},
    {"SUMQABNAT", DBFELD_DOUBLE, 15, 3},  {"SUMQZUDINT", DBFELD_DOUBLE, 15, 3}, {"SUMQABDINT", DBFELD_DOUBLE, 15, 3},
    {"Zulauf TW", DBFELD_DOUBLE, 15, 3},  {"Zulauf RW", DBFELD_DOUBLE, 15, 3},  {"NameTemp", DBFELD_TEXT, 40, 0},
    {"BSchnee", DBFELD_BOOL, 1, 0},       {"Schnee_R1", DBFELD_DOUBLE, 10, 3},  {"Schnee_R2", DBFELD_DOUBLE, 10, 3},
    {"ISTEUER_DI", DBFELD_INT, 5, 0},     {"ISTEUER_NT", DBFELD_INT, 5, 0},     {"KDINTER", DBFELD_DOUBLE, 10, 3},
    {"KNATUR", DBFELD_DOUBLE, 10, 3},     {"NAMDINTER", DBFELD_TEXT, 40, 0},    {"NAMNATUR", DBFELD_TEXT, 40, 0},
    {"EichFak", DBFELD_DOUBLE, 10, 3},    {"Untertabelle_ABFLUSS", DBFELD_INT, 10, 0}};
const SFeld kFlaeche[] = {{"Ages", DBFELD_DOUBLE, 15, 5},    {"Au", DBFELD_DOUBLE, 15, 5},
                          {"spez Vol", DBFELD_DOUBLE, 15, 3}, {"spez Fl", DBFELD_DOUBLE, 15, 3},
                          {"Antl_Un", DBFELD_DOUBLE, 15, 5},  {"Antl_du", DBFELD_DOUBLE, 15, 5},
                          {"Antl_Na", DBFELD_DOUBLE, 15, 5}};
UxString Nummer(const char* name, int i)
{
    return UxString(std::string(name) + std::to_string(i));
}
} // namespace

void CGebiet::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    CObjekt::ErzeugeDBFelder(liste);
    for (const SFeld& f : kVorne)
        liste->AddFeld(f.name, f.typ, f.breite, f.nachkomma);
    for (int i = 0; i < MAX_SLOTS; ++i) {
        liste->AddFeld(Nummer("NAMERS", i).str().c_str(), DBFELD_TEXT, 40, 0);
        liste->AddFeld(Nummer("RSFAKTOR", i).str().c_str(), DBFELD_DOUBLE, 10, 3);
        liste->AddFeld(Nummer("NAMEVERD", i).str().c_str(), DBFELD_TEXT, 40, 0);
        liste->AddFeld(Nummer("VERDFAK", i).str().c_str(), DBFELD_DOUBLE, 10, 3);
    }
    for (const SFeld& f : kHinten)
        liste->AddFeld(f.name, f.typ, f.breite, f.nachkomma);
    // The flow element's row (its target among it) and the output settings.
    CAbfluss::ErzeugeDBFelder(liste);
    CObjekt::ErzeugeAusG(liste);
    liste->AddFeld("Untertabelle_RWFLAECHE", DBFELD_INT, 10);
    CObjekt::ErzeugeDBFelder(liste);
    for (const SFeld& f : kFlaeche)
        liste->AddFeld(f.name, f.typ, f.breite, f.nachkomma);
}

namespace {
// The catchment's own fields before the flow element's row (the model object's, the first
// block, the gauge slots, the second block and its marker), and its area part behind it (the
// marker, the model object's fields once more and the areas).
constexpr int kEigeneVorn = 3 + 8 + 4 * CGebiet::MAX_SLOTS + 26;
constexpr int kHintenFlaeche = 1 + 3 + 7;
} // namespace

int CGebiet::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    if (!liste)
        return knoten::SchreibeAusgabeFelder(*this, nullptr, CAbfluss::SchreibeDBFelder(nullptr, n + kEigeneVorn)) +
               kHintenFlaeche;
    int p = CObjekt::SchreibeDBFelder(liste, n);
    auto d = [&](const char* name, double w) { liste->SetValue(UxString(name), w, ++p); };
    auto g = [&](const char* name, int w) { liste->SetValue(UxString(name), w, ++p); };
    auto b = [&](const char* name, int w) { liste->SetValue(UxString(name), w != 0, ++p); };
    auto t = [&](const char* name, const UxString& w) { liste->SetValue(UxString(name), w, ++p); };
    d("K", K);
    d("TFKANAL", TFKANAL);
    d("TFOBERFL", TFOBERFL);
    d("NEIGKL", NEIGKL);
    b("SPEICHAUTO", SPEICHAUTO);
    g("ISPEICHER", ISPEICHER);
    g("ISTEUER", ISTEUER);
    g("MAXANZRS", MAXANZRS);
    for (int i = 0; i < MAX_SLOTS; ++i) {
        liste->SetValue(Nummer("NAMERS", i), NAMERS[i], ++p);
        liste->SetValue(Nummer("RSFAKTOR", i), RSFAKTOR[i], ++p);
        liste->SetValue(Nummer("NAMEVERD", i), NAMEVERD[i], ++p);
        liste->SetValue(Nummer("VERDFAK", i), VERDFAK[i], ++p);
    }
    d("KINTER", KINTER);
    d("KBASIS", KBASIS);
    t("NAMINTER", NAMINTER);
    t("NAMBASIS", NAMBASIS);
    d("SUMQZUINT", SUMQZUINT);
    d("SUMQABINT", SUMQABINT);
    d("SUMQZUBAS", SUMQZUBAS);
    d("SUMQABBAS", SUMQABBAS);
    d("SUMQZUNAT", SUMQZUNAT);
    d("SUMQABNAT", SUMQABNAT);
    d("SUMQZUDINT", SUMQZUDINT);
    d("SUMQABDINT", SUMQABDINT);
    d("Zulauf TW", fSumTW);
    d("Zulauf RW", fSumZulauf - fSumTW);
    t("NameTemp", NameTemp);
    b("BSchnee", BSchnee);
    d("Schnee_R1", Schnee_R1);
    d("Schnee_R2", Schnee_R2);
    g("ISTEUER_DI", ISTEUER_DI);
    g("ISTEUER_NT", ISTEUER_NT);
    d("KDINTER", KDINTER);
    d("KNATUR", KNATUR);
    t("NAMDINTER", NAMDINTER);
    t("NAMNATUR", NAMNATUR);
    d("EichFak", EichFak);
    g("Untertabelle_ABFLUSS", 2802);
    p = knoten::SchreibeAusgabeFelder(*this, liste, CAbfluss::SchreibeDBFelder(liste, p));
    g("Untertabelle_RWFLAECHE", 2901);
    p = CObjekt::SchreibeDBFelder(liste, p);
    double durch = 0.0, undurch = 0.0, natur = 0.0, red = 0.0;
    if (pTarveloObjekt)
        pTarveloObjekt->AngeschlFL(this, durch, undurch, natur, red);
    d("Ages", fFlaecheRekursiv);
    d("Au", red);
    ++p; // "spez Vol" stays empty
    ++p; // "spez Fl" stays empty
    d("Antl_Un", undurch);
    d("Antl_du", durch);
    d("Antl_Na", natur);
    return p;
}

int CGebiet::LeseDBFelder(CDBFeldListe* liste, int n)
{
    if (!liste)
        return SchreibeDBFelder(nullptr, n);
    int p = CObjekt::LeseDBFelder(liste, n);
    auto d = [&](const char* name, double& w) { liste->GetValue(UxString(name), w, ++p); };
    auto g = [&](const char* name, int& w) { liste->GetValue(UxString(name), w, ++p); };
    auto b = [&](const char* name, int& w) { liste->GetValueb(UxString(name), w, ++p); };
    auto t = [&](const char* name, UxString& w) { liste->GetValue(UxString(name), w, ++p); };
    d("K", K);
    d("TFKANAL", TFKANAL);
    d("TFOBERFL", TFOBERFL);
    d("NEIGKL", NEIGKL);
    b("SPEICHAUTO", SPEICHAUTO);
    g("ISPEICHER", ISPEICHER);
    g("ISTEUER", ISTEUER);
    g("MAXANZRS", MAXANZRS);
    // As the other readers take it: a count of gauges the catchment cannot have is one.
    if (MAXANZRS < 1 || MAXANZRS > MAX_SLOTS)
        MAXANZRS = 1;
    for (int i = 0; i < MAX_SLOTS; ++i) {
        liste->GetValue(Nummer("NAMERS", i), NAMERS[i], ++p);
        liste->GetValue(Nummer("RSFAKTOR", i), RSFAKTOR[i], ++p);
        liste->GetValue(Nummer("NAMEVERD", i), NAMEVERD[i], ++p);
        liste->GetValue(Nummer("VERDFAK", i), VERDFAK[i], ++p);
    }
    d("KINTER", KINTER);
    d("KBASIS", KBASIS);
    t("NAMINTER", NAMINTER);
    t("NAMBASIS", NAMBASIS);
    p += 10; // result sums and inflows are not read back
    t("NameTemp", NameTemp);
    b("BSchnee", BSchnee);
    d("Schnee_R1", Schnee_R1);
    d("Schnee_R2", Schnee_R2);
    g("ISTEUER_DI", ISTEUER_DI);
    g("ISTEUER_NT", ISTEUER_NT);
    d("KDINTER", KDINTER);
    d("KNATUR", KNATUR);
    t("NAMDINTER", NAMDINTER);
    t("NAMNATUR", NAMNATUR);
    d("EichFak", EichFak);
    ++p; // marker
    p = knoten::LeseAusgabeFelder(*this, liste, CAbfluss::LeseDBFelder(liste, p));
    ++p; // marker
    p = CObjekt::LeseDBFelder(liste, p);
    d("Ages", fFlaecheRekursiv);
    d("Au", fFlaecheRedRekursiv);
    p += 5;
    return p;
}

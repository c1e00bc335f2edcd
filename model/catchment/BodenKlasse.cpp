#include "model/catchment/BodenKlasse.h"

#include "base/UxCSV.h"
#include "base/UxFortran.h"
#include "model/catchment/AbflBildParamIntern.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "platform/Number.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

IMPLEMENT_SERIAL(CBodenKlasse, CObjekt, 1)
IMPLEMENT_OBJEKT_STATICS(CBodenKlasse)

using abp::Text;

namespace {

std::optional<double> Zahl(const UxString& text)
{
    std::string s = UxString(text).Trim().str();
    if (s.empty())
        return 0.0;
    for (char& c : s)
        if (c == ',')
            c = '.';
    return platform::ParseDouble(s, '.');
}

// Every field left in the record.
std::vector<UxString> RestFelder(UxCSVInput& in)
{
    std::vector<UxString> felder;
    for (;;) {
        UxString f;
        try {
            in >> f;
        } catch (UxCSVInput::Failure&) {
            break;
        }
        felder.push_back(f);
        if (felder.size() > 64)
            break;
    }
    return felder;
}

} // namespace

CBodenKlasse::CBodenKlasse() : CObjekt()
{
    CBodenKlasse::Init1();
}

CBodenKlasse::CBodenKlasse(CTarveloObjekt* model, UxString) : CObjekt(model)
{
    Registriere();
    CBodenKlasse::Init1();
}

CBodenKlasse::CBodenKlasse(CTarveloObjekt* model, UxString name, int i) : CObjekt(model, name)
{
    Registriere();
    CBodenKlasse::Init1();
    InitWerte(i);
}

CBodenKlasse::CBodenKlasse(CTarveloObjekt* model, UxCSVInput& in, int format, double version) : CObjekt(model)
{
    Registriere();
    CBodenKlasse::Init1();
    try {
        if (format == 1)
            CObjekt::LeseZuzerObjekt(in, version);
        else
            CBodenKlasse::LeseObjekt(in, version);
    } catch (...) {
        // A throwing constructor runs no destructor of its own: the lists must not keep it.
        LoescheAusListe();
        throw;
    }
}

CBodenKlasse::CBodenKlasse(CTarveloObjekt* model, UxFortranInput& in) : CObjekt(model)
{
    Registriere();
    CBodenKlasse::Init1();
    LeseFortranObjekt(in);
}

CBodenKlasse::CBodenKlasse(CTarveloObjekt* model, CBodenKlasse* quelle) : CObjekt(model)
{
    Registriere();
    CBodenKlasse::Init1();
    CBodenKlasse::operator=(quelle);
}

CBodenKlasse::~CBodenKlasse()
{
    if (pTarveloObjekt)
        abp::Austragen(pTarveloObjekt->BodenKlasseListe, this);
}

void CBodenKlasse::Registriere()
{
    if (pTarveloObjekt)
        abp::Eintragen(pTarveloObjekt->BodenKlasseListe, this);
}

void CBodenKlasse::Init1()
{
    CObjekt::Init1();
    sTypName = Text(2812);
    sKurzName = Text(4010);
    iTyp = 8485;
    iImageID = 101;
    nFK = 0.2;
    Kf = 1e-6;
    MaxVerschl = 1.0;
    FiNull = 1.0;
    FiEnd = 0.048;
    KRueck = 72.0;
    KD = 0.432;
    iVliess = 4;
    iLetzterKf = 3;
    fKfListe[0] = 1e-6;
    fKfListe[1] = 1e-7;
    fKfListe[2] = 1e-8;
    fKfListe[3] = 1e-9;
    WP = 0.1;
    FK = 0.175;
    GPV = 0.245;
    MaxInfilt = 7.2;
}

void CBodenKlasse::Init2()
{
    fKfListe[0] = Kf;
    CObjekt::Init2();
}

CBodenKlasse& CBodenKlasse::operator=(CBodenKlasse* q)
{
    if (!q || q == this)
        return *this;
    nFK = q->nFK;
    Kf = q->Kf;
    MaxVerschl = q->MaxVerschl;
    FiNull = q->FiNull;
    FiEnd = q->FiEnd;
    KRueck = q->KRueck;
    KD = q->KD;
    iVliess = q->iVliess;
    iLetzterKf = q->iLetzterKf;
    for (int i = 0; i < 4; ++i)
        fKfListe[i] = q->fKfListe[i];
    WP = q->WP;
    FK = q->FK;
    GPV = q->GPV;
    MaxInfilt = q->MaxInfilt;
    CObjekt::operator=(static_cast<CObjekt*>(q));
    return *this;
}

CObjekt& CBodenKlasse::operator=(CObjekt* quelle)
{
    if (auto* q = dynamic_cast<CBodenKlasse*>(quelle))
        return CBodenKlasse::operator=(q);
    return CObjekt::operator=(quelle);
}

void CBodenKlasse::Kopiere(CObjekt* quelle)
{
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CBodenKlasse*>(quelle));
}

void CBodenKlasse::EinfuegeInListe(CTarveloObjekt* model)
{
    CObjekt::EinfuegeInListe(model);
    Registriere();
}

void CBodenKlasse::LoescheAusListe()
{
    CObjekt::LoescheAusListe();
    if (pTarveloObjekt)
        abp::Austragen(pTarveloObjekt->BodenKlasseListe, this);
}

int CBodenKlasse::CheckData(int a)
{
    CObjekt::CheckData(a);
    return 1;
}

// ---- Presets ----

void CBodenKlasse::InitWerte(int i)
{
    if (CTarveloObjekt::IsTarvBasis()) {
        struct Zeile {
            double nfk, kf, fi0, fie, kr, kd, kf1, kf2, wp, fk, gpv;
            bool wasser;
        };
        static const Zeile k0 = {0.2, 1e-5, 1.0, 0.048, 72.0, 0.432, 1e-5, 0, 0, 0, 0, false};
        static const Zeile k1 = {0.1, 1e-3, 1.8, 0.162, 129.6, 1.584, 1e-3, 0, 0, 0, 0, false};
        static const Zeile k5 = {0.12, 1e-4, 1.0, 0.102, 86.4, 0.72, 1e-4, 0, 0, 0, 0, false};
        static const Zeile k9 = {0.15, 1e-7, 0.3, 0.03, 43.2, 0.144, 1e-7, 0, 0, 0, 0, false};
        static const Zeile k10 = {0.15, 4.72222e-6, 0.3, 0.03, 43.2, 0.144, 1e-10, 0, 0.113, 0.39, 0.461, true};
        static const Zeile k11 = {0.2, 1e-4, 1.0, 0.048, 72.0, 0.432, 1e-5, 0, 0, 0, 0, false};
        static const Zeile k12 = {0.2, 4.72222e-6, 1.0, 0.048, 72.0, 0.432, 4.72222e-6, 1e-6, 0.0, 0.175, 0.245, true};
        static const Zeile k13 = {0.2, 3.33333e-6, 1.0, 0.048, 72.0, 0.432, 3.33333e-6, 1e-6, 0.0, 0.175, 0.245, true};
        static const Zeile sonst = {0.2, 4.72222e-6, 1.0, 0.048, 72.0, 0.432, 1e-6, 0, 0.16, 0.368, 0.461, true};
        const Zeile* z = &sonst;
        switch (i) {
        case 0: z = &k0; break;
        case 1: case 2: z = &k1; break;
        case 5: z = &k5; break;
        case 9: z = &k9; break;
        case 10: z = &k10; break;
        case 11: z = &k11; break;
        case 12: z = &k12; break;
        case 13: z = &k13; break;
        default: break;
        }
        nFK = z->nfk;
        Kf = z->kf;
        FiNull = z->fi0;
        FiEnd = z->fie;
        KRueck = z->kr;
        KD = z->kd;
        iLetzterKf = 1;
        fKfListe[1] = z->kf1;
        fKfListe[2] = z->kf2;
        fKfListe[3] = 0.0;
        if (z->wasser) {
            WP = z->wp;
            FK = z->fk;
            GPV = z->gpv;
        }
    } else if (CTarveloObjekt::IsPelvarBasis()) {
        nFK = 0.2;
        FiNull = 1.0;
        FiEnd = 0.05;
        KRueck = 72.0;
        KD = 0.4;
        struct Zeile {
            double kf, kf1, kf2, kf3;
            int letzter, vliess;
        };
        static const Zeile kZeilen[] = {
            {1e-5, 5e-4, 1e-4, 0, 2, 0},   {5e-4, 1e-3, 5e-3, 0, 2, 2},   {1e-4, 5e-4, 1e-3, 0, 2, 3},
            {5e-6, 1e-5, 5e-5, 0, 2, 5},   {5e-5, 1e-4, 5e-4, 0, 2, 3},   {1e-4, 5e-4, 0, 0, 1, 3},
            {5e-7, 1e-6, 5e-6, 1e-5, 3, 5}, {5e-7, 1e-6, 5e-6, 0, 2, 5},  {5e-9, 1e-8, 1e-7, 1e-6, 3, 4},
            {1e-10, 1e-9, 5e-9, 0, 2, 4},  {5e-10, 1e-9, 1e-8, 1e-7, 3, 4}};
        // Index 3 and those beyond the table take the row of index 3 ("other").
        const Zeile& z = (i >= 0 && i <= 10) ? kZeilen[i] : kZeilen[3];
        Kf = z.kf;
        fKfListe[1] = z.kf1;
        fKfListe[2] = z.kf2;
        fKfListe[3] = z.kf3;
        iLetzterKf = z.letzter;
        iVliess = z.vliess;
        fKfListe[0] = Kf;
    }
    MaxInfilt = Kf * 7200000.0;
}

void CBodenKlasse::NeuBodenKlassen(CTarveloObjekt* model)
{
    if (!model || !model->BodenKlasseListe)
        return;
    struct Vorgabe {
        UINT name;
        int index;
    };
    // 3027 Feinsand ... 3038 toniger Schluff, 3152 Bodenfilter
    static const Vorgabe kStandard[] = {{3032, 2}, {3027, 3}, {3036, 6}, {3037, 9},
                                        {3038, 10}, {3031, 0}, {3152, 11}};
    static const Vorgabe kHost3[] = {{3031, 0}, {3029, 1}, {3033, 2}, {3028, 5}, {3030, 4}, {3027, 3},
                                     {3036, 6}, {3034, 7}, {3035, 8}, {3038, 10}, {3037, 9}};
    auto anlegen = [model](const Vorgabe* v, size_t n) {
        for (size_t k = 0; k < n; ++k) {
            UxString name = Text(v[k].name);
            if (!model->BodenKlasseListe->find(name))
                new CBodenKlasse(model, name, v[k].index);
        }
    };
    if (iCallingProgramm_g == 3)
        anlegen(kHost3, std::size(kHost3));
    else
        anlegen(kStandard, std::size(kStandard));
}

// ---- Imports ----

void CBodenKlasse::LeseNasim(UxString text, int pos)
{
    UxString name;
    double leitfaehigkeit = 0.0;
    bool mitLeitfaehigkeit = false;
    int p = pos;
    while (p >= 0 && p < text.GetLength()) {
        CString schluessel, wert;
        p = text.GetToken(schluessel, p, ";", 0);
        if (p < 0)
            break;
        p = text.GetToken(wert, p, ";", 0);
        std::optional<double> zahl = Zahl(UxString(wert));
        UxString s(schluessel);
        if (s == "dvwk")
            name = UxString(wert);
        else if (s == "feldkapazitaet" && zahl)
            FK = *zahl;
        else if (s == "gesamt_porenvolumen" && zahl)
            GPV = *zahl;
        else if (s == "welkepunkt" && zahl)
            WP = *zahl;
        else if (s == "max_infiltration" && zahl)
            MaxInfilt = *zahl;
        else if (s == "leitfaehigkeit" && zahl) {
            leitfaehigkeit = *zahl;
            mitLeitfaehigkeit = true;
        }
    }
    setName(name);
    if (mitLeitfaehigkeit)
        Kf = leitfaehigkeit / 3600000.0;
}

int CBodenKlasse::LeseFortranObjekt(UxFortranInput& in)
{
    UxString name;
    int prozent = 0;
    double werte[5] = {};
    char c = 0;
    try {
        in.readftn(name, 40);
        in.readftn(c);
        in.readftn(&prozent, 3);
        for (double& w : werte) {
            in.readftn(c);
            in.readftn(&w, 6, 0);
        }
        in.nextline();
    } catch (UxFortranInput::Failure&) {
        throw CFehler(0, FEHLER_LESEN, 5064, static_cast<int>(in.lineNumber()));
    }
    name.Trim();
    setName(name);
    nFK = prozent * 0.01;
    if (name == "Sand") {
        InitWerte(5);
    } else if (name == "lehmiger Sand / Feinsand") {
        UxString fein("Feinsand");
        setName(fein);
        InitWerte(3);
    } else if (name == "sandiger Lehm") {
        InitWerte(6);
    } else if (name == "Lehm") {
        InitWerte(8);
    } else if (name == "Mutterboden") {
        InitWerte(0);
    } else {
        // The first number is the kf value in 1e-6 m/s, as in the system file.
        Kf = werte[0] * 1e-6;
        fKfListe[0] = Kf;
    }
    return 0;
}

// ---- CSV record ----
// One layout in every host: the simulation hosts' fields, then fleece type, water contents,
// maximum infiltration and silting factor. Records of the planning hosts' former layout
// (kf value and fleece type alone) are still read.

void CBodenKlasse::SchreibeObjektKopf(UxCSVOutput& out, int modus)
{
    try {
        out << UxString("REM_") + sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    CObjekt::SchreibeObjektKopf(out, modus);
    try {
        for (UINT id : {7932u, 7930u, 1641u, 1640u, 1738u, 1712u, 7931u, 7935u, 7936u, 7937u, 7934u, 7933u})
            out << Text(id);
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    bAusgabeKopf = 0;
}

void CBodenKlasse::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    try {
        out << sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    CObjekt::SchreibeObjekt(out, modus);
    try {
        out << nFK;
        out << Kf * 1000000.0;
        out << FiNull;
        out << FiEnd;
        out << KRueck;
        out << KD;
        out << iVliess;
        out << WP;
        out << FK;
        out << GPV;
        out << MaxInfilt;
        out << MaxVerschl;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CBodenKlasse::LeseObjekt(UxCSVInput& in, double)
{
    try {
        in >> sName;
        in >> sKommentar;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
        return;
    }
    sKommentar.Replace(",_", "\n");
    std::vector<UxString> felder = RestFelder(in);
    std::vector<double> w;
    for (const UxString& f : felder) {
        std::optional<double> z = Zahl(f);
        if (!z) {
            LeseFehler(in);
            break;
        }
        w.push_back(*z);
    }
    // The fleece flag is a whole number: a value no int holds is a bad line, not a cast.
    auto ganz = [](double x) { return std::isfinite(x) && x > -2147483649.0 && x < 2147483648.0; };
    const size_t posVliess = w.size() == 2 && felder.size() == 2 ? 1 : 6;
    if (w.size() > posVliess && !ganz(w[posVliess])) {
        if (w.size() == felder.size()) // else the field that stopped the numbers is shown
            LeseFehler(in);
        return;
    }
    if (w.size() == 2 && felder.size() == 2) {
        Kf = w[0] / 1000000.0; // the inverse of the writer: a round trip keeps the value
        iVliess = static_cast<int>(w[1]);
        return;
    }
    double* ziele[] = {&nFK, &Kf, &FiNull, &FiEnd, &KRueck, &KD, nullptr, &WP, &FK, &GPV, &MaxInfilt, &MaxVerschl};
    for (size_t k = 0; k < w.size() && k < std::size(ziele); ++k) {
        if (ziele[k])
            *ziele[k] = w[k];
        else
            iVliess = static_cast<int>(w[k]);
    }
    if (w.size() >= 2)
        Kf /= 1000000.0;
    if (w.size() < 6 && w.size() == felder.size())
        LeseFehler(in);
}

// ---- Archive ----

void CBodenKlasse::Serialize(CArchive& ar)
{
    CObjekt::Serialize(ar);
    double v = fVersionsNummerDatei_g;
    if (ar.IsStoring()) {
        ar << nFK << Kf << FiNull << FiEnd << KRueck << KD;
        if (CheckVersionsNummer(v, 3.299))
            ar << iVliess << iLetzterKf << fKfListe[1] << fKfListe[2] << fKfListe[3];
        if (CheckVersionsNummer(v, 3.549))
            ar << WP << FK << GPV << MaxInfilt;
        if (CheckVersionsNummer(v, 3.714))
            ar << MaxVerschl;
        return;
    }
    ar >> nFK >> Kf >> FiNull >> FiEnd >> KRueck >> KD;
    if (CheckVersionsNummer(v, 3.299)) {
        ar >> iVliess >> iLetzterKf >> fKfListe[1] >> fKfListe[2] >> fKfListe[3];
        // The index addresses four entries.
        if (iLetzterKf < 0)
            iLetzterKf = 0;
        if (iLetzterKf > 3)
            iLetzterKf = 3;
    }
    if (CheckVersionsNummer(v, 3.549))
        ar >> WP >> FK >> GPV >> MaxInfilt;
    if (CheckVersionsNummer(v, 3.714))
        ar >> MaxVerschl;
}

// ---- Database fields ----

void CBodenKlasse::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    CObjekt::ErzeugeDBFelder(liste);
    liste->AddFeld("nFK", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("Kf-Wert", DBFELD_DOUBLE, 15, 5);
    for (const char* n : {"FiNull", "FiEnd", "KRueck", "KD", "GPV", "FK", "WP", "Max Infilt", "MaxVerschl"})
        liste->AddFeld(n, DBFELD_DOUBLE, 10, 3);
}

int CBodenKlasse::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    n = CObjekt::SchreibeDBFelder(liste, n);
    if (!liste)
        return n + 11;
    double werte[] = {nFK, Kf * 1000.0, FiNull, FiEnd, KRueck, KD, GPV, FK, WP, MaxInfilt, MaxVerschl};
    const char* namen[] = {"nFK", "Kf-Wert", "FiNull", "FiEnd", "KRueck", "KD", "GPV", "FK", "WP", "Max Infilt",
                           "MaxVerschl"};
    for (int k = 0; k < 11; ++k)
        liste->SetValue(UxString(namen[k]), werte[k], n + 1 + k);
    return n + 11;
}

int CBodenKlasse::LeseDBFelder(CDBFeldListe* liste, int n)
{
    n = CObjekt::LeseDBFelder(liste, n);
    if (!liste)
        return n + 11;
    double kf = Kf * 1000.0;
    double* ziele[] = {&nFK, &kf, &FiNull, &FiEnd, &KRueck, &KD, &GPV, &FK, &WP, &MaxInfilt, &MaxVerschl};
    const char* namen[] = {"nFK", "Kf-Wert", "FiNull", "FiEnd", "KRueck", "KD", "GPV", "FK", "WP", "Max Infilt",
                           "MaxVerschl"};
    for (int k = 0; k < 11; ++k)
        liste->GetValue(UxString(namen[k]), *ziele[k], n + 1 + k);
    Kf = kf * 0.001;
    return n + 11;
}

// ---- Tables ----

int CBodenKlasse::GetTabellenTyp(int tabelle)
{
    if (CTarveloObjekt::IsPelvarBasis())
        return tabelle == 0 ? 0 : -1;
    if (CTarveloObjekt::IsTarvBasis())
        return (tabelle == 0 || tabelle == 1) ? tabelle : -1;
    return tabelle;
}

UxString CBodenKlasse::GetTabellenText(int tabelle, int spalte)
{
    int typ = GetTabellenTyp(tabelle);
    const UxString kf = ExponentText(Kf);
    if (CTarveloObjekt::IsPelvarBasis()) {
        if (typ != 0)
            return UxString();
        return spalte == 0 ? sName : spalte == 1 ? kf : Text(1161);
    }
    if (spalte == 0)
        return sName;
    if (spalte == 1)
        return sKommentar;
    if (typ == 0) {
        switch (spalte) {
        case 2: return kf;
        case 3: return abp::Zahl("%7.3lf", Kf * 3600000.0);
        case 4: return abp::Zahl("%7.3lf", MaxInfilt);
        case 5: return abp::Zahl("%7.3lf", WP * 100.0);
        case 6: return abp::Zahl("%7.3lf", FK * 100.0);
        case 7: return abp::Zahl("%7.3lf", GPV * 100.0);
        case 8: return abp::Zahl("%7.3lf", nFK * 100.0);
        case 9: return abp::Zahl("%7.3lf", MaxVerschl);
        default: return Text(1161);
        }
    }
    if (typ == 1) {
        switch (spalte) {
        case 2: return abp::Zahl("%7.3lf", FiNull);
        case 3: return abp::Zahl("%7.3lf", FiEnd);
        case 4: return abp::Zahl("%7.3lf", KRueck);
        case 5: return abp::Zahl("%7.3lf", KD);
        default: return Text(1161);
        }
    }
    return Text(1161);
}

int CBodenKlasse::SetTabellenText(UxString text, int tabelle, int spalte)
{
    int typ = GetTabellenTyp(tabelle);
    if (CTarveloObjekt::IsPelvarBasis()) {
        // The planning table shows the kf value in column 1: a typed value is the kf value.
        if (typ != 0)
            return 0;
        if (spalte == 0) {
            setName(text);
            return 1;
        }
        if (spalte != 1)
            return 0;
        std::optional<double> z = Zahl(text);
        if (!z || *z <= 0.0)
            return 0;
        Kf = *z;
        fKfListe[0] = Kf;
        return 1;
    }
    if (typ != 0)
        return 0;
    if (spalte == 0) {
        setName(text);
        return 1;
    }
    if (spalte == 1) {
        sKommentar = text;
        return 1;
    }
    std::optional<double> z = Zahl(text);
    switch (spalte) {
    case 3: if (z) Kf = *z / 3600000.0; break;
    case 4: if (z) MaxInfilt = *z; break;
    case 5: if (z) WP = *z * 0.01; break;
    case 6: if (z) FK = *z * 0.01; break;
    case 7: if (z) GPV = *z * 0.01; break;
    case 8: if (z) nFK = *z * 0.01; break;
    case 9: if (z) MaxVerschl = *z; break;
    default: return 0;
    }
    return z ? 1 : 0;
}

void CBodenKlasse::InitTabellen()
{
    if (pListenInfo)
        return;
    if (CTarveloObjekt::IsPelvarBasis()) {
        pListenInfo = new CListenInfo(1, 2812, 1020, 8068, 12, 1);
        pListenInfo->InitTabellenFelder(0, 2, 7000, 0, 1);
        CFeldInfo name(100, 0, 1121, 1094, 1);
        CFeldInfo kf(80, 1, 7930, 7924, 1);
        pListenInfo->SetTabellenFelder(0, 0, name);
        pListenInfo->SetTabellenFelder(0, 1, kf);
    } else {
        pListenInfo = new CListenInfo(2, 2812, 1020, 8068, 12, 1);
        pListenInfo->InitTabellenFelder(0, 10, 7038, 0, 1);
        CFeldInfo feuchte[] = {{100, 0, 1121, 1094, 1}, {100, 0, 1730, 1094, 1}, {80, 1, 7930, 7924, 1},
                               {80, 1, 7930, 7925, 0},  {80, 1, 7934, 7925, 1},  {100, 1, 7935, 7926, 1},
                               {100, 1, 7936, 7926, 1}, {80, 1, 7937, 7926, 1},  {80, 1, 7932, 7926, 1},
                               {80, 1, 7933, 1094, 1}};
        for (int c = 0; c < 10; ++c)
            pListenInfo->SetTabellenFelder(0, c, feuchte[c]);
        pListenInfo->InitTabellenFelder(1, 6, 7039, 1, 1);
        CFeldInfo horton[] = {{100, 0, 1121, 1094, 1}, {100, 0, 1730, 1094, 1}, {100, 1, 1641, 7922, 1},
                              {100, 1, 1640, 7922, 1}, {80, 1, 1738, 7923, 1},  {80, 1, 1712, 7923, 1}};
        for (int c = 0; c < 6; ++c)
            pListenInfo->SetTabellenFelder(1, c, horton[c]);
    }
    pListenInfo->SetOrgTabellen();
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CBodenKlasse");
    pDBFeldListe = new CDBFeldListe(2812, 12);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

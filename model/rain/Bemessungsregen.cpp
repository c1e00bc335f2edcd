#include "model/rain/Bemessungsregen.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/KostraKarten.h"
#include "platform/Number.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"

#include <cmath>
#include <string>

namespace {

constexpr UINT IDS_MUSTERSTADT = 3026;
constexpr UINT IDS_FIT_UNGUELTIG = 5951;
constexpr UINT IDS_D_N_UNGUELTIG = 5952;
constexpr UINT IDS_DAUER_ZU_GROSS = 5953;

constexpr const char* PROFIL_SEKTION = "Regenspende2";

// Caption ids of the twelve depths, in their order.
constexpr UINT kHoehenTitel[BR_ANZ_HOEHEN] = {1696, 1697, 1702, 1703, 1694, 1695, 1698, 1699, 1700, 1701, 1704, 1705};
constexpr double kHoehenVorgabe[BR_ANZ_HOEHEN] = {11.5, 32.0, 18.0, 62.0, 30.0, 90.0, 35.0, 100.0, 40.0, 110.0, 42.0, 120.0};
// Names of the depths in the extended CSV record.
constexpr const char* kHoehenFeld[BR_ANZ_HOEHEN] = {"hN15_1", "hN15_N", "hN60_1", "hN60_N", "hN12h_1", "hN12h_N",
                                                    "hN24h_1", "hN24h_N", "hN48h_1", "hN48h_N", "hN72h_1", "hN72h_N"};
constexpr double kDauern[BR_ANZ_DAUERN] = {5, 10, 15, 20, 30, 45, 60, 90, 120, 180, 240, 360, 540, 720, 1440, 2880, 4320};
constexpr double kJaehrl[BR_ANZ_JAEHRL] = {1, 2, 5, 10, 25, 100};

struct Ort {
    const char* name;
    double r151;
};

// The first entry's name comes from the string table.
constexpr Ort kOrte[] = {
    {nullptr, 150}, {"Augsburg", 120}, {"Berlin", 127}, {"Bonn", 104}, {"Braunschweig", 91},
    {"Bremen", 100}, {"Chemnitz", 129}, {"Coburg", 112}, {"Cottbus", 102}, {"Dortmund", 112},
    {"Dresden", 113}, {"Düsseldorf", 102}, {"Duisburg", 104}, {"Essen", 96},
    {"Erfurt", 96}, {"Flensburg", 106}, {"Freiburg", 142}, {"Frankfurt a. M.", 112},
    {"Frankfurt/Oder", 116}, {"Füssen", 142}, {"Garmisch-Partenkirchen", 200}, {"Gelsenkirchen", 120},
    {"Gießen", 120}, {"Göttingen", 98}, {"Hamburg", 105}, {"Hannover", 87}, {"Heilbronn", 104},
    {"Hof", 110}, {"Karlsruhe", 111}, {"Kassel", 96}, {"Kiel", 76}, {"Kleve", 98}, {"Konstanz", 121},
    {"Köln", 97}, {"Leipzig", 112}, {"Lübeck", 106}, {"Magdeburg", 101}, {"Mainz", 117}, {"Minden", 84},
    {"Mönchengladbach", 105}, {"München", 131},
    {"Neubrandenburg", 112}, {"Nürnberg", 115}, {"Osnabrück", 114}, {"Passau", 123}, {"Regensburg", 102},
    {"Rostock", 97}, {"Saarbrücken", 114}, {"Saarland", 135}, {"Schwerin", 99}, {"Siegen", 106},
    {"Stuttgart", 137}, {"Trier", 115}, {"Tübingen", 200}, {"Ulm/Donau", 111}, {"Wittenberg", 99},
    {"Würzburg", 107},
};

struct Region {
    const char* name;
    double h[BR_ANZ_HOEHEN];
};

// "Region 5" is "Region 1" with a leading 1 on every value: a test entry, kept as it was.
constexpr Region kRegionen[] = {
    {"Region 1", {3.5, 25.9, 5.5, 49.4, 12.5, 74.6, 15.7, 93.5, 19.7, 113.4, 22.5, 125.7}},
    {"Region 2", {3.5, 25.9, 5.5, 49.4, 12.5, 74.6, 15.7, 81.8, 19.7, 90.9, 22.5, 96.6}},
    {"Region 3", {3.5, 32.3, 5.5, 49.4, 12.5, 74.6, 15.7, 81.8, 19.7, 90.9, 22.5, 96.6}},
    {"Region 4", {3.5, 32.3, 5.5, 49.4, 12.5, 74.6, 15.7, 93.5, 19.7, 113.4, 22.5, 125.7}},
    {"Region 5", {13.5, 132.3, 15.5, 149.4, 112.5, 174.6, 115.7, 193.5, 119.7, 1113.4, 122.5, 1125.7}},
};

UxString Text(UINT id)
{
    return UxString(id);
}

UxString Zahl(const char* muster, double wert)
{
    return UxString(platform::FormatDouble(muster, wert));
}

// An r15,1 the sheet takes.
bool R151Haltbar(double r151) { return r151 >= BR_R151_MIN && r151 <= BR_R151_MAX; }

// A number of a file that an int holds once its fraction is cut.
bool HaeltInt(double w) { return std::isfinite(w) && w > -2147483649.0 && w < 2147483648.0; }

} // namespace

// ---- CRegenspende ----

IMPLEMENT_SERIAL(CRegenspende, CObject, 1)

CRegenspende& CRegenspende::operator=(CRegenspende* quelle)
{
    if (quelle && quelle != this) {
        sOrt = quelle->sOrt;
        fR151 = quelle->fR151;
        bBenutzer = quelle->bBenutzer;
    }
    return *this;
}

void CRegenspende::Kopiere(CObject* quelle)
{
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CRegenspende*>(quelle));
}

void CRegenspende::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<const CString&>(sOrt) << fR151 << bBenutzer;
    } else {
        CString ort;
        ar >> ort >> fR151 >> bBenutzer;
        sOrt = ort;
    }
}

// ---- CBemessungsregen ----

IMPLEMENT_SERIAL(CBemessungsregen, CObjekt, 1)
IMPLEMENT_OBJEKT_STATICS(CBemessungsregen)

CBemessungsregen::CBemessungsregen()
{
    CBemessungsregen::Init1();
    LeseProfile();
}

CBemessungsregen::CBemessungsregen(CTarveloObjekt* model, UxString name) : CObjekt(model, name)
{
    if (model && model->BemessungsregenListe)
        model->BemessungsregenListe->AddTail(this);
    CBemessungsregen::Init1();
    LeseProfile();
}

CBemessungsregen::CBemessungsregen(CTarveloObjekt* model, UxCSVInput& in, int modus, double version)
    : CObjekt(model)
{
    auto* vorher = model ? model->pBemessungsregen : nullptr;
    if (model) {
        model->pBemessungsregen = this;
        if (model->BemessungsregenListe)
            model->BemessungsregenListe->AddTail(this);
    }
    CBemessungsregen::Init1();
    try {
        if (modus == 1)
            CObjekt::LeseZuzerObjekt(in, version);
        else
            LeseObjekt(in, version);
    } catch (...) {
        // A throwing constructor runs no destructor of its own: the lists must not keep it.
        LoescheAusListe();
        if (model && model->pBemessungsregen == this)
            model->pBemessungsregen = vorher;
        throw;
    }
}

CBemessungsregen::CBemessungsregen(CTarveloObjekt* model, CBemessungsregen* quelle) : CObjekt(model, quelle)
{
    if (model && model->BemessungsregenListe)
        model->BemessungsregenListe->AddTail(this);
    CBemessungsregen::Init1();
    operator=(quelle);
}

CBemessungsregen::~CBemessungsregen()
{
    SchreibeProfile();
    cOrte.clear();
    pAuswahl = nullptr;
    if (pTarveloObjekt) {
        if (pTarveloObjekt->BemessungsregenListe)
            pTarveloObjekt->BemessungsregenListe->remove(this);
        if (pTarveloObjekt->pBemessungsregen == this)
            pTarveloObjekt->pBemessungsregen = nullptr;
    }
}

void CBemessungsregen::Init1()
{
    CObjekt::Init1();
    sTypName = Text(2859);
    sKurzName = Text(4055);
    iTyp = 8703;
    iImageID = 98;
    NBrutto = 0.0;
    fReserve1 = 650.0;
    fReserve2 = 15.0;
    iReserve1 = 1;
    iReserve2 = 0;
    iReserve3 = 0;
    ProzQab = ProzVerd = ProzVers = 0.0;
    iRegenTyp = BR_STATISTIK;
    cOrte.clear();
    for (const Ort& o : kOrte)
        cOrte.push_back(std::make_unique<CRegenspende>(o.name ? UxString(o.name) : Text(IDS_MUSTERSTADT), o.r151, 0));
    pAuswahl = cOrte.front().get();
    iKostraX = iKostraY = 0;
    for (int i = 0; i < BR_ANZ_HOEHEN; ++i)
        fHoehe[static_cast<size_t>(i)] = kHoehenVorgabe[i];
    iTStuetz = 100;
    fAu1 = fAw1 = fBu1 = fBw1 = fAu2 = fAw2 = fBu2 = fBw2 = 0.0;
}

void CBemessungsregen::Init2()
{
    CObjekt::Init2();
    if (pTarveloObjekt)
        pTarveloObjekt->pBemessungsregen = this;
}

int CBemessungsregen::CheckData(int code)
{
    CObjekt::CheckData(code);
    return 1;
}

void CBemessungsregen::EinfuegeInListe(CTarveloObjekt* model)
{
    CObjekt::EinfuegeInListe(model);
    if (model) {
        model->pBemessungsregen = this;
        if (model->BemessungsregenListe)
            model->BemessungsregenListe->AddTail(this);
    }
}

void CBemessungsregen::LoescheAusListe()
{
    CObjekt::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->BemessungsregenListe)
        pTarveloObjekt->BemessungsregenListe->remove(this);
}

// ---- Places ----

CRegenspende* CBemessungsregen::FindeOrt(const UxString& name) const
{
    for (const auto& o : cOrte)
        if (o->sOrt == name)
            return o.get();
    return nullptr;
}

void CBemessungsregen::SetRegenspende(UxString name, double r151)
{
    if (CRegenspende* o = FindeOrt(name)) {
        pAuswahl = o;
        return;
    }
    cOrte.push_back(std::make_unique<CRegenspende>(name, r151, 1));
    pAuswahl = cOrte.back().get();
}

void CBemessungsregen::WaehleOrt(const UxString& name, double r151, int benutzer)
{
    // A place is found by its name: the built-in entries are never overwritten by another.
    if (CRegenspende* o = FindeOrt(name)) {
        o->fR151 = r151;
        o->bBenutzer = benutzer;
        pAuswahl = o;
        return;
    }
    cOrte.push_back(std::make_unique<CRegenspende>(name, r151, benutzer));
    pAuswahl = cOrte.back().get();
}

void CBemessungsregen::RegionReg(CString region)
{
    for (const Region& r : kRegionen) {
        if (region == r.name) {
            for (int i = 0; i < BR_ANZ_HOEHEN; ++i)
                fHoehe[static_cast<size_t>(i)] = r.h[i];
            return;
        }
    }
}

CBemessungsregen& CBemessungsregen::operator=(CBemessungsregen* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    CObjekt::operator=(static_cast<CObjekt*>(quelle));
    if (quelle->pAuswahl)
        WaehleOrt(quelle->pAuswahl->sOrt, quelle->pAuswahl->fR151, quelle->pAuswahl->bBenutzer);
    bOrtGewaehlt = bOrtGewaehlt || quelle->bOrtGewaehlt;
    for (const auto& o : quelle->cOrte)
        if (!FindeOrt(o->sOrt))
            cOrte.push_back(std::make_unique<CRegenspende>(o->sOrt, o->fR151, o->bBenutzer));
    NBrutto = quelle->NBrutto;
    fReserve1 = quelle->fReserve1;
    fReserve2 = quelle->fReserve2;
    iReserve1 = quelle->iReserve1;
    iReserve2 = quelle->iReserve2;
    iReserve3 = quelle->iReserve3;
    ProzQab = quelle->ProzQab;
    ProzVerd = quelle->ProzVerd;
    ProzVers = quelle->ProzVers;
    iRegenTyp = quelle->iRegenTyp;
    iKostraX = quelle->iKostraX;
    iKostraY = quelle->iKostraY;
    fHoehe = quelle->fHoehe;
    iTStuetz = quelle->iTStuetz;
    return *this;
}

void CBemessungsregen::Kopiere(CObjekt* quelle)
{
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CBemessungsregen*>(quelle));
}

// ---- Statistics ----

void CBemessungsregen::StarkregenStatistik()
{
    fJaehrl = {};
    for (int t = 0; t < BR_ANZ_JAEHRL; ++t)
        fJaehrl[static_cast<size_t>(t)] = kJaehrl[t];
    for (int d = 0; d < BR_ANZ_DAUERN; ++d)
        fDauer[static_cast<size_t>(d)] = kDauern[d];

    // u(D) = hN(D, 1) and w(D) = (hN(D, N) - hN(D, 1)) / ln N at 15 min, 60 min and 12 h: the
    // power laws need both positive.
    bool gueltig = iTStuetz >= 2;
    double u[3] = {0, 0, 0}, w[3] = {0, 0, 0};
    for (int k = 0; k < 3 && gueltig; ++k) {
        double h1 = fHoehe[static_cast<size_t>(2 * k)];
        double hN = fHoehe[static_cast<size_t>(2 * k + 1)];
        if (!(h1 > 0.0) || !(hN > h1) || !std::isfinite(hN))
            gueltig = false;
        u[k] = h1;
        w[k] = gueltig ? (hN - h1) / std::log(static_cast<double>(iTStuetz)) : 0.0;
    }
    if (!gueltig)
        throw CFehler(0, FEHLER_MODELL, IDS_FIT_UNGUELTIG, sName);

    const double l15 = std::log(15.0), l60 = std::log(60.0), l720 = std::log(720.0);
    fBu1 = (std::log(u[1]) - std::log(u[0])) / (l60 - l15);
    fAu1 = std::log(u[0]) - fBu1 * l15;
    fBw1 = (std::log(w[1]) - std::log(w[0])) / (l60 - l15);
    fAw1 = std::log(w[0]) - fBw1 * l15;
    fBu2 = (std::log(u[2]) - std::log(u[1])) / (l720 - l60);
    fAu2 = std::log(u[1]) - fBu2 * l60;
    fBw2 = (std::log(w[2]) - std::log(w[1])) / (l720 - l60);
    fAw2 = std::log(w[1]) - fBw2 * l60;

    for (int t = 0; t < BR_ANZ_JAEHRL; ++t)
        for (int d = 0; d < BR_ANZ_DAUERN; ++d)
            fTabelle[static_cast<size_t>(t)][static_cast<size_t>(d)] = StatistikAuswerten(kDauern[d], kJaehrl[t]);
}

double CBemessungsregen::StatistikAuswerten(double D, double T)
{
    if (!(D > 0.0) || !(T > 0.0))
        throw CFehler(0, FEHLER_MODELL, IDS_D_N_UNGUELTIG, sName);
    if (D > 4320.0) {
        throw CFehler(0, FEHLER_MODELL, IDS_DAUER_ZU_GROSS, UxString(platform::FormatDouble("%g", D)));
    }
    const double lnT = std::log(T);
    const double lnN = std::log(static_cast<double>(iTStuetz));
    auto bereich2 = [&](double d) {
        double l = std::log(d);
        return std::exp(fAu2 + fBu2 * l) + std::exp(fAw2 + fBw2 * l) * lnT;
    };
    auto paar = [&](int i) {
        double h1 = fHoehe[static_cast<size_t>(i)];
        double hN = fHoehe[static_cast<size_t>(i + 1)];
        return h1 + (hN - h1) / lnN * lnT;
    };
    if (D <= 60.0) {
        double l = std::log(D);
        return std::exp(fAu1 + fBu1 * l) + std::exp(fAw1 + fBw1 * l) * lnT;
    }
    if (D <= 720.0)
        return bereich2(D);
    if (D <= 1440.0) {
        double h720 = bereich2(720.0);
        return h720 + (paar(6) - h720) * (D - 720.0) / 720.0;
    }
    if (D <= 2880.0) {
        double h1440 = paar(6);
        return h1440 + (paar(8) - h1440) * (D - 1440.0) / 1440.0;
    }
    double h2880 = paar(8);
    return h2880 + (paar(10) - h2880) * (D - 2880.0) / 1440.0;
}

double CBemessungsregen::GetRegenspende(double D, double n)
{
    if (!(D > 0.0) || !(n > 0.0))
        throw CFehler(0, FEHLER_MODELL, IDS_D_N_UNGUELTIG, sName);
    if (iRegenTyp == BR_STATISTIK)
        return StatistikAuswerten(D, 1.0 / n) * 10000.0 / (D * 60.0);
    return GetR151() * 38.0 / (D + 9.0) * (std::pow(n, -0.25) - 0.369);
}

double CBemessungsregen::GetTabellenHoehe(int t, int d) const
{
    if (t < 0 || t >= BR_ANZ_JAEHRL || d < 0 || d >= BR_ANZ_DAUERN)
        return 0.0;
    return fTabelle[static_cast<size_t>(t)][static_cast<size_t>(d)];
}

void CBemessungsregen::GetKostraDaten()
{
    std::array<double, KOSTRA_ANZ_KARTEN> werte{};
    CString fehler;
    if (!KostraKlassenwerte(iKostraX, iKostraY, werte, fehler)) {
        AfxMessageBox(fehler, MB_OK | MB_ICONINFORMATION);
        return;
    }
    iTStuetz = 100;
    for (int i = 0; i < BR_ANZ_HOEHEN; ++i)
        fHoehe[static_cast<size_t>(i)] = werte[static_cast<size_t>(i)];
}

// ---- Profile ----


void CBemessungsregen::LeseProfile()
{
    platform::CProfile& p = platform::AppProfile();
    UxString ort(p.GetProfileString(PROFIL_SEKTION, "Ort", ""));
    if (ort.IsEmpty())
        ort = Text(IDS_MUSTERSTADT);
    double r151 = p.GetProfileInt(PROFIL_SEKTION, "Wert", 100) * 0.01;
    // A place of its own with a value the sheet would not take (a profile an older program
    // wrote from a file) is not taken.
    if (!FindeOrt(ort) && !R151Haltbar(r151))
        return;
    SetRegenspende(ort, r151);
}

void CBemessungsregen::SchreibeProfile()
{
    if (!bOrtGewaehlt || !pAuswahl || !pTarveloObjekt || pTarveloObjekt->pBemessungsregen != this)
        return;
    if (!R151Haltbar(pAuswahl->fR151) || UxString(pAuswahl->sOrt).Trim().IsEmpty())
        return;
    platform::CProfile& p = platform::AppProfile();
    p.WriteProfileString(PROFIL_SEKTION, "Ort", pAuswahl->sOrt);
    p.WriteProfileInt(PROFIL_SEKTION, "Wert", static_cast<int>(std::lround(pAuswahl->fR151 * 100.0)));
}

// ---- Archive ----

void CBemessungsregen::Serialize(CArchive& ar)
{
    CObjekt::Serialize(ar);
    const double v = fVersionsNummerDatei_g;
    if (ar.IsStoring()) {
        ar << static_cast<const CString&>(GetOrt()) << GetR151();
        if (CheckVersionsNummer(v, 3.511)) {
            ar << iRegenTyp << iKostraX << iKostraY;
            for (double h : fHoehe)
                ar << h;
        }
        if (CheckVersionsNummer(v, 3.524))
            ar << iTStuetz;
        if (v > 3.755)
            ar << NBrutto;
        if (v > 3.756)
            ar << fReserve1 << fReserve2 << iReserve1;
        if (v > 3.757)
            ar << iReserve2 << iReserve3;
        if (v > 3.758)
            ar << ProzQab << ProzVerd << ProzVers;
        return;
    }
    CString ort;
    double r151 = 0.0;
    ar >> ort >> r151;
    SetRegenspende(UxString(ort), r151);
    if (CheckVersionsNummer(v, 3.511)) {
        ar >> iRegenTyp >> iKostraX >> iKostraY;
        for (double& h : fHoehe)
            ar >> h;
    } else {
        iRegenTyp = BR_REINHOLD;
    }
    if (CheckVersionsNummer(v, 3.524))
        ar >> iTStuetz;
    if (v > 3.755)
        ar >> NBrutto;
    if (v > 3.756)
        ar >> fReserve1 >> fReserve2 >> iReserve1;
    if (v > 3.757)
        ar >> iReserve2 >> iReserve3;
    if (v > 3.758)
        ar >> ProzQab >> ProzVerd >> ProzVers;
}

// ---- CSV ----

void CBemessungsregen::SchreibeObjektKopf(UxCSVOutput& out, int modus)
{
    try {
        out << UxString("REM_") + sTypName;
        CObjekt::SchreibeObjektKopf(out, modus);
        out << Text(1843) << Text(1844);
        // The fields behind the place keep the whole design rain in the file.
        out << "REGENTYP" << "KOSTRA_X" << "KOSTRA_Y";
        for (const char* f : kHoehenFeld)
            out << f;
        out << "TSTUETZ2" << "NBrutto" << "ProzQab" << "ProzVerd" << "ProzVers";
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        throw ::SchreibFehler(out);
    }
}

void CBemessungsregen::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    try {
        out << sTypName;
        CObjekt::SchreibeObjekt(out, modus);
        out << GetOrt() << GetR151();
        out << iRegenTyp << iKostraX << iKostraY;
        for (double h : fHoehe)
            out << h;
        out << iTStuetz << NBrutto << ProzQab << ProzVerd << ProzVers;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        throw ::SchreibFehler(out);
    }
}

void CBemessungsregen::LeseObjekt(UxCSVInput& in, double version)
{
    CObjekt::LeseObjekt(in, version);
    UxString ort;
    double r151 = 0.0;
    try {
        in >> ort;
        in >> &r151;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
        return;
    }
    // The file's place is selected by name, or added: "Musterstadt" keeps its value.
    WaehleOrt(ort, r151, FindeOrt(ort) ? FindeOrt(ort)->bBenutzer : 1);
    LeseErweiterung(in);
}

void CBemessungsregen::LeseErweiterung(UxCSVInput& in)
{
    // Records of the original layout end after the place.
    UxString erstes;
    try {
        in >> erstes;
    } catch (UxCSVInput::Failure&) {
        return;
    }
    auto typ = platform::ParseDouble(std::string(erstes.str()));
    // A rain type no int holds is a bad line, not a cast.
    if (!typ || !HaeltInt(*typ)) {
        LeseFehler(in);
        return;
    }
    int regenTyp = static_cast<int>(*typ);
    int x = 0, y = 0, n = 0;
    std::array<double, BR_ANZ_HOEHEN> h{};
    double brutto = 0, qab = 0, verd = 0, vers = 0;
    try {
        in >> &x;
        in >> &y;
        for (double& w : h)
            in >> &w;
        in >> &n;
        in >> &brutto;
        in >> &qab;
        in >> &verd;
        in >> &vers;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
        return;
    }
    iRegenTyp = regenTyp;
    iKostraX = x;
    iKostraY = y;
    fHoehe = h;
    iTStuetz = n;
    NBrutto = brutto;
    ProzQab = qab;
    ProzVerd = verd;
    ProzVers = vers;
}

// ---- Database ----

void CBemessungsregen::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    CObjekt::ErzeugeDBFelder(liste);
    liste->AddFeld("NBrutto", DBFELD_DOUBLE, 15, 3);
    liste->AddFeld("ProzVerd", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("ProzVers", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("ProzQab", DBFELD_DOUBLE, 10, 3);
    liste->AddTail(new CDBFeldInfo(2465u, DBFELD_TEXT, 20, 0));
    liste->AddTail(new CDBFeldInfo(2466u, DBFELD_DOUBLE, 10, 2));
    liste->AddTail(new CDBFeldInfo(2467u, DBFELD_INT, 5, 0));
    liste->AddFeld("KOSTRA_X", DBFELD_DOUBLE, 11, 3);
    liste->AddFeld("KOSTRA_Y", DBFELD_DOUBLE, 11, 3);
    liste->AddTail(new CDBFeldInfo(2482u, DBFELD_INT, 5, 0));
}

int CBemessungsregen::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    n = CObjekt::SchreibeDBFelder(liste, n);
    if (!liste)
        return n + 10;
    liste->SetValue(UxString("NBrutto"), NBrutto, n + 1);
    liste->SetValue(UxString("ProzVerd"), ProzVerd, n + 2);
    liste->SetValue(UxString("ProzVers"), ProzVers, n + 3);
    liste->SetValue(UxString("ProzQab"), ProzQab, n + 4);
    liste->SetValue(2465u, GetOrt(), n + 5);
    liste->SetValue(2466u, GetR151(), n + 6);
    liste->SetValue(2467u, iRegenTyp, n + 7);
    liste->SetValue(UxString("KOSTRA_X"), static_cast<double>(iKostraX), n + 8);
    liste->SetValue(UxString("KOSTRA_Y"), static_cast<double>(iKostraY), n + 9);
    liste->SetValue(2482u, iTStuetz, n + 10);
    return n + 10;
}

int CBemessungsregen::LeseDBFelder(CDBFeldListe* liste, int n)
{
    n = CObjekt::LeseDBFelder(liste, n);
    if (!liste)
        return n + 10;
    liste->GetValue(UxString("NBrutto"), NBrutto, n + 1);
    liste->GetValue(UxString("ProzVerd"), ProzVerd, n + 2);
    liste->GetValue(UxString("ProzVers"), ProzVers, n + 3);
    liste->GetValue(UxString("ProzQab"), ProzQab, n + 4);
    UxString ort = GetOrt();
    double r151 = GetR151();
    liste->GetValue(2465u, ort, n + 5);
    liste->GetValue(2466u, r151, n + 6);
    WaehleOrt(ort, r151, FindeOrt(ort) ? FindeOrt(ort)->bBenutzer : 1);
    liste->GetValue(2467u, iRegenTyp, n + 7);
    double x = iKostraX, y = iKostraY;
    liste->GetValue(UxString("KOSTRA_X"), x, n + 8);
    liste->GetValue(UxString("KOSTRA_Y"), y, n + 9);
    // Grid cells are whole numbers; a value no int holds leaves the cell the rain had.
    if (HaeltInt(x) && HaeltInt(y)) {
        iKostraX = static_cast<int>(x);
        iKostraY = static_cast<int>(y);
    }
    liste->GetValue(2482u, iTStuetz, n + 10);
    return n + 10;
}

// ---- Display ----

void CBemessungsregen::InitTabellen()
{
    if (pListenInfo)
        return;
    if (iCallingProgramm_g == 6) {
        pListenInfo = new CListenInfo(2, 2859, 2531, 8019, 98, 0);
        CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CBemessungsregen");
        const UINT titel[5] = {1780, 1794, 1788, 2538, 7008};
        for (int t = 0; t < 2; ++t) {
            pListenInfo->InitTabellenFelder(t, 5, t == 0 ? 2542 : 2543, 0, 1);
            for (int c = 0; c < 5; ++c) {
                UINT einheit = c == 0 ? 1094 : (c == 1 || t == 0 ? 1774 : 1816);
                CFeldInfo f(c == 0 ? 130 : 80, c == 0 ? 0 : 1, titel[c], einheit, 1);
                pListenInfo->SetTabellenFelder(t, c, f);
            }
        }
    } else {
        pListenInfo = new CListenInfo(1, 2859, 1126, 8019, 98, 0);
        CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CBemessungsregen");
        pListenInfo->InitTabellenFelder(0, 16, 7000, 0, 1);
        const UINT titel[4] = {1780, 1833, 1810, 1832};
        const int breite[4] = {130, 200, 60, 80};
        for (int c = 0; c < 4; ++c) {
            CFeldInfo f(breite[c], 0, titel[c], c == 3 ? 1753 : 1094, 1);
            pListenInfo->SetTabellenFelder(0, c, f);
        }
        for (int c = 4; c < 16; ++c) {
            CFeldInfo f(c < 8 ? 80 : 100, 1, kHoehenTitel[c - 4], 1774, c < 8 ? 1 : 0);
            pListenInfo->SetTabellenFelder(0, c, f);
        }
    }
    pListenInfo->SetOrgTabellen();
    pDBFeldListe = new CDBFeldListe(2859, 98);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

std::vector<double> CBemessungsregen::Abdruck() const
{
    // Of the same length for either method; a value the method does not read is NaN.
    const bool statistik = iRegenTyp == BR_STATISTIK;
    std::vector<double> a{static_cast<double>(iRegenTyp), statistik ? NAN : GetR151(),
                          statistik ? static_cast<double>(iTStuetz) : NAN};
    for (double h : fHoehe)
        a.push_back(statistik ? h : NAN);
    return a;
}

UxString CBemessungsregen::GetBeschreibung() const
{
    CString s;
    if (iRegenTyp != BR_STATISTIK) {
        s.Format("Bemessungsregen nach Reinhold: Ort %s, r15,1 = %s l/(s·ha)", GetOrt().c_str(),
                 Zahl("%.2lf", GetR151()).c_str());
    } else if (iKostraX > 0 || iKostraY > 0) {
        s.Format("Bemessungsregen aus der Starkregenstatistik KOSTRA: Rasterfeld Spalte %d, Zeile %d", iKostraX,
                 iKostraY);
    } else {
        s = "Bemessungsregen aus der Starkregenstatistik: Vorgabewerte, kein KOSTRA-Rasterfeld gewählt";
    }
    return UxString(s);
}

UxString CBemessungsregen::GetTabellenText(int tabelle, int spalte)
{
    if (iCallingProgramm_g == 6) {
        bool mm = tabelle == 0;
        switch (spalte) {
        case 0: return UxString("WB unbebaute");
        case 1: return Zahl("%7.0lf", NBrutto);
        case 2: return mm ? Zahl("%7.0lf", NBrutto * ProzVerd * 0.01) : Zahl("%7.1lf", ProzVerd);
        case 3: return mm ? Zahl("%7.0lf", NBrutto * ProzQab * 0.01) : Zahl("%7.1lf", ProzQab);
        case 4: return mm ? Zahl("%7.0lf", NBrutto * ProzVers * 0.01) : Zahl("%7.1lf", ProzVers);
        default: return Text(1161);
        }
    }
    bool statistik = iRegenTyp == BR_STATISTIK;
    switch (spalte) {
    case 0:
        return sName;
    case 1:
        return statistik ? Text(2186) : UxString("Reinhold");
    case 2:
        if (statistik) {
            CString s;
            s.Format("(%d,%d)", iKostraX, iKostraY);
            return UxString(s);
        }
        return GetOrt();
    case 3:
        return statistik ? Zahl("%7.2lf", fHoehe[0] * 11.11) : Zahl("%7.2lf", GetR151());
    default:
        if (spalte >= 4 && spalte < 16)
            return statistik ? Zahl("%7.2lf", fHoehe[static_cast<size_t>(spalte - 4)]) : UxString();
        return Text(1161);
    }
}

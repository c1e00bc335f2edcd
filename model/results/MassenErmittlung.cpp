#include "model/results/MassenErmittlung.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/results/MassenText.h"
#include "platform/GaebReader.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <utility>

IMPLEMENT_SERIAL(CMassenErmittlung, CObjekt, 1)
IMPLEMENT_OBJEKT_STATICS(CMassenErmittlung)

namespace {

UxString Text(UINT id)
{
    CString s;
    s.LoadString(id);
    return UxString(s);
}

// Leading digits of a part of the item number; 0 when there are none.
int Nummer(const std::string& teil)
{
    int n = 0;
    for (char c : teil) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        if (n > 100000000) break;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::string TeilText(const std::string& text, int von, int laenge)
{
    if (von < 0 || laenge <= 0 || static_cast<std::size_t>(von) >= text.size()) return {};
    return text.substr(static_cast<std::size_t>(von), static_cast<std::size_t>(laenge));
}

// One entry of the standard tree.
struct SEintrag {
    char art; // 'T' title, 'A' item, 'F' fitting, 'S' shaft
    int typ;
    int titel;
    int pos;
    UINT text;
    UINT einheit;
    const char* a[4];
    bool nachName; // found by the exact name, else by the short text
};

constexpr SEintrag kBaum[CMassenErmittlung::kStandardEintraege] = {
    {'T', 1, 1, -1, 1102, 0, {}, true},
    {'A', 2, 1, 1, 3076, 1756, {}, false},
    {'A', 3, 1, 2, 3084, 1756, {}, false},
    {'A', 4, 1, 3, 3087, 1756, {}, false},
    {'A', 5, 1, 4, 3101, 1756, {}, false},
    {'A', 6, 1, 5, 3081, 1756, {}, false},
    {'A', 7, 1, 6, 3080, 1755, {}, false},
    {'T', 1, 2, -1, 3128, 0, {}, true},
    {'A', 9, 2, 1, 3091, 1754, {}, true},
    {'A', 9, 2, 2, 3093, 1754, {}, true},
    {'A', 9, 2, 3, 3124, 1754, {}, true},
    {'A', 9, 2, 4, 3125, 1754, {}, true},
    {'A', 9, 2, 5, 3126, 1754, {}, true},
    {'A', 9, 2, 6, 3127, 1754, {}, true},
    {'A', 9, 2, 7, 3129, 1754, {}, true},
    {'A', 10, 2, 8, 3096, 1754, {}, true},
    {'A', 10, 2, 9, 3098, 1754, {}, true},
    {'T', 1, 3, -1, 1105, 0, {}, true},
    {'F', 13, 3, 1, 3078, 1881, {"1,00-2,00 m"}, false},
    {'S', 11, 3, 2, 3079, 1881, {}, false},
    {'S', 11, 3, 3, 3138, 1881, {}, false},
    {'S', 11, 3, 4, 3139, 1881, {}, false},
    {'S', 11, 3, 5, 3140, 1881, {}, false},
    {'S', 12, 3, 6, 1075, 1881, {}, false},
    {'S', 12, 3, 7, 3143, 1881, {}, false},
    {'S', 12, 3, 8, 3144, 1881, {}, false},
    {'S', 12, 3, 9, 3145, 1881, {}, false},
    {'F', 14, 3, 10, 3088, 1881, {"DN 400", "Guss mit Ventilation", "B 125"}, false},
    {'F', 15, 3, 11, 3154, 2070, {"DN 400", "PEHD, begehbar", "begehbar"}, false},
    {'F', 16, 3, 12, 3155, 2071, {"DN 400", "PEHD, begehbar", "begehbar"}, false},
    {'T', 1, 4, -1, 1108, 0, {}, true},
    {'F', 18, 4, 1, 3117, 1881, {"8.6"}, false},
    {'F', 19, 4, 2, 3118, 1881, {"8.6"}, false},
    {'T', 1, 5, -1, 1103, 0, {}, true},
    {'F', 20, 5, 1, 3073, 1881, {"DN 355/45°"}, false},
    {'F', 25, 5, 2, 3137, 1881, {"DN 355/355"}, false},
    {'F', 26, 5, 3, 3147, 1881, {"DN 355/200"}, false},
    {'F', 28, 5, 4, 3089, 1881, {"DN 355"}, false},
    {'F', 24, 5, 5, 3102, 1881, {"DN 355"}, false},
    {'F', 29, 5, 6, 3149, 1881, {"DN 355/200"}, false},
    {'F', 30, 5, 7, 3099, 1881, {"DN 355/200"}, false},
    {'T', 1, 6, -1, 1104, 0, {}, true},
    {'F', 17, 6, 1, 3146, 1881, {"DN 110"}, false},
    {'F', 33, 6, 2, 3100, 1881, {"DN 200", "0.5-1.0 m", "begehbar"}, false},
    {'F', 35, 6, 3, 3083, 1881, {"DN 200", "4 mm"}, false},
    {'F', 37, 6, 4, 3077, 1755, {}, false},
    {'F', 36, 6, 5, 3072, 1755, {}, false},
    {'T', 1, 7, -1, 1106, 0, {}, false},
    {'A', 39, 7, 1, 3085, 1754, {}, true},
};

UxString Attribut(const SEintrag& e, int i) { return UxString(e.a[i] ? e.a[i] : ""); }

// The record of the bill that stands for an entry: by its exact name, or by its short text.
CObjekt* Finde(CObjektListe& liste, const SEintrag& e)
{
    const UxString text = Text(e.text);
    return e.nachName ? liste.find(text) : liste.findFirstToken(text, UxString(";"));
}

// The links the computation stores a quantity into, with the unit of that quantity.
struct SMenge {
    int link;
    UINT einheit;
};
constexpr SMenge kMengen[] = {
    {1, 1756}, {2, 1756}, {3, 1756}, {4, 1756}, {5, 1756}, {6, 1755}, {8, 1754}, {9, 1754}, {10, 1754},
    {11, 1754}, {12, 1754}, {13, 1754}, {14, 1754}, {18, 1881}, {20, 1881}, {21, 1881}, {22, 1881}, {23, 1881},
    {24, 1881}, {25, 1881}, {26, 1881}, {27, 1881}, {29, 2071}, {31, 1881}, {32, 1881}, {34, 1881}, {35, 1881},
    {38, 1881}, {43, 1881}, {44, 1881}, {45, 1755}, {46, 1755}, {48, 1754},
    {CMassenErmittlung::kStandardEintraege, 1754}, {CMassenErmittlung::kStandardEintraege + 1, 1754},
    {CMassenErmittlung::kStandardEintraege + 2, 1754}};

} // namespace

CMassenErmittlung::CMassenErmittlung() { CMassenErmittlung::Init1(); }

CMassenErmittlung::CMassenErmittlung(CTarveloObjekt* model, UxString name) : TEinzelsatz(model, name)
{
    CMassenErmittlung::Init1();
    Anmelden();
}

CMassenErmittlung::CMassenErmittlung(CTarveloObjekt* model, UxCSVInput& in, int art, double version)
    : TEinzelsatz(model)
{
    CMassenErmittlung::Init1();
    Anmelden();
    if (art != 1) CObjekt::LeseObjekt(in, version);
}

CMassenErmittlung::~CMassenErmittlung() { Abmelden(); }

CMassenErmittlung& CMassenErmittlung::operator=(CMassenErmittlung* quelle) { return Uebernimm(quelle); }

void CMassenErmittlung::Init1()
{
    CObjekt::Init1();
    sTypName = Text(2844);
    sKurzName = Text(4044);
    iTyp = TYP_MASSENERMITTLUNG;
    iImageID = 86;
    pLinks.fill(nullptr);
}

void CMassenErmittlung::PruefeLinks()
{
    CObjektListe* liste = pTarveloObjekt ? pTarveloObjekt->MassenTextListe : nullptr;
    for (auto& link : pLinks)
        if (link && (!liste || !liste->Contains(link))) link = nullptr;
}

void CMassenErmittlung::Neu()
{
    UxString verzeichnis;
    if (pTarveloObjekt) verzeichnis = pTarveloObjekt->cDatei.GetPath();
    if (!pTarveloObjekt || !pTarveloObjekt->MassenTextListe) return;
    // Only the planning host builds the standard bill; in the others the user builds it, and
    // the take-off fills the positions that name a standard item.
    if (iCallingProgramm_g != 3) {
        Verknuepfe();
        return;
    }
    CObjektListe* liste = pTarveloObjekt->MassenTextListe;

    // Positions of title 2 that are taken: a pipe item created anew takes the next free one.
    auto belegt = [liste](int titel, int pos) {
        for (CObjekt* o : *liste) {
            auto* r = dynamic_cast<CMassenTextTitel*>(o);
            if (r && r->iTitel == titel && r->iPos == pos) return true;
        }
        return false;
    };
    int rohrPos = 1;
    for (int i = 0; i < kStandardEintraege; ++i) {
        const SEintrag& e = kBaum[i];
        const UxString text = Text(e.text);
        auto* satz = dynamic_cast<CMassenTextTitel*>(Finde(*liste, e));
        if (!satz) {
            int pos = e.pos;
            if (e.titel == 2 && e.art == 'A') {
                while (belegt(2, rohrPos)) ++rohrPos;
                pos = rohrPos++;
            }
            switch (e.art) {
            case 'T': satz = new CMassenTextTitel(pTarveloObjekt, e.typ, e.titel, -1, text); break;
            case 'A': satz = new CMassenTextAllg(pTarveloObjekt, e.typ, e.titel, pos, text, e.einheit); break;
            case 'F':
                satz = new CMassenTextFormteil(pTarveloObjekt, e.typ, e.titel, pos, text, e.einheit, Attribut(e, 0),
                                               Attribut(e, 1), Attribut(e, 2), Attribut(e, 3));
                break;
            default: satz = new CMassenTextSchacht(pTarveloObjekt, e.typ, e.titel, pos, text, e.einheit); break;
            }
        }
        pLinks[static_cast<size_t>(i)] = satz;
    }
    liste->Sort(0);
    const UxString vorlage = "drnktmpl.d81";
    if (verzeichnis.IsEmpty()) {
        // A model not yet saved has no folder of its own: the bare name is tried, and its
        // absence is no news to the user.
        platform::GaebReader probe;
        if (probe.Open(vorlage.c_str())) {
            probe.Close();
            LeseGaebLangTexte(UxFilename(vorlage.c_str()), 0);
        }
        return;
    }
    const char letztes = verzeichnis.c_str()[verzeichnis.GetLength() - 1];
    if (letztes != '/' && letztes != '\\') verzeichnis += "/";
    LeseGaebLangTexte(UxFilename((verzeichnis + vorlage).c_str()), 0);
}

void CMassenErmittlung::Verknuepfe()
{
    pLinks.fill(nullptr);
    CObjektListe* liste = pTarveloObjekt ? pTarveloObjekt->MassenTextListe : nullptr;
    if (!liste) return;
    for (int i = 0; i < kStandardEintraege; ++i)
        if (kBaum[i].art != 'T') pLinks[static_cast<size_t>(i)] = dynamic_cast<CMassenTextAllg*>(Finde(*liste, kBaum[i]));
}

std::vector<CMassenTextAllg*> CMassenErmittlung::BerechnetePositionen()
{
    if (iCallingProgramm_g != 3)
        Verknuepfe();
    else
        PruefeLinks();
    std::vector<CMassenTextAllg*> positionen;
    for (const SMenge& m : kMengen) {
        auto* item = dynamic_cast<CMassenTextAllg*>(GetLink(m.link));
        if (item && std::find(positionen.begin(), positionen.end(), item) == positionen.end()) positionen.push_back(item);
    }
    return positionen;
}

std::vector<UxString> CMassenErmittlung::StandardTexte()
{
    std::vector<UxString> texte;
    for (const SMenge& m : kMengen)
        if (m.link < kStandardEintraege) texte.push_back(Text(kBaum[m.link].text));
    return texte;
}

CMassenTextTitel* CMassenErmittlung::GetLink(int i) const
{
    if (i < 0 || i >= kLinks) return nullptr;
    CMassenTextTitel* link = pLinks[static_cast<size_t>(i)];
    CObjektListe* liste = pTarveloObjekt ? pTarveloObjekt->MassenTextListe : nullptr;
    return link && liste && liste->Contains(link) ? link : nullptr;
}

double fRoundSinnvoll(double x)
{
    if (x <= 0.0) return 0.0;
    const double schritt = fRound(0.1 * x, 0, 1);
    return fRound(x, schritt, 1);
}

bool CMassenErmittlung::Addiere(const SMassenElement& e, SMassenSummen& s)
{
    constexpr double pi = 3.14159265358979;
    const double VK = e.a * e.b * e.c * e.nK;
    const double P = e.n * e.L;
    if (e.nurMulde) {
        // A swale alone: its hollow and soil layer, its topsoil and its area.
        const double Am = e.Lm * e.Wm;
        s.aushub += (e.Db + e.Dm) * Am;
        s.humus += e.Db * Am;
        s.muldenflaeche += Am;
        s.muldenmatte += 1.1 * Am;
        return true;
    }
    if (e.mulde) {
        const double Am = e.Lm * e.Wm;
        s.aushub += e.D * e.L * e.W + (e.Db + e.Dm + e.bed) * Am;
        s.sauberkeit += e.L * e.bed * e.W;
        s.humus += e.Db * Am;
        if (e.k != 2) s.kies += e.V - VK - e.n * e.L * pi * e.d * e.d / 4.0;
        s.muldenflaeche += Am;
        s.muldenmatte += 1.1 * Am;
        s.mulden += 1;
    } else {
        s.aushub += (e.hG - e.hS) * e.W * e.L;
        if (e.k != 2) s.kies += e.V - VK - e.n * e.L * pi * e.d * e.d / 4.0;
        s.verfuellen += (e.hG - e.hS - e.D) * e.W * e.L;
    }
    s.vlies += 2.0 * e.W * e.D + (2.0 * (e.W + e.D) + 0.5) * e.L;

    static const int groessen[SMassenSummen::kRohrGroessen] = {200, 250, 300, 355, 500, 630, 800, 1000, 1200};
    bool bekannt = false;
    for (int i = 0; i < SMassenSummen::kRohrGroessen; ++i) {
        if (e.DN != groessen[i]) continue;
        s.rohr[i] += P;
        s.rohrGerundet[i] += fRound(P, 6.0, 1);
        bekannt = true;
    }
    if (!bekannt) s.rohrSonst += P;
    s.rohrGesamt += P;

    const int drossel = e.Q > 0.0 ? 1 : 0;
    const int objekt = drossel ? (e.nS > 1 ? e.nS - 1 : 0) : e.nS;
    switch (static_cast<int>(e.dS * 1000.0 + 1e-9)) {
    case 400: s.objekt400 += objekt; s.drossel400 += drossel; break;
    case 500: s.objekt500 += objekt; s.drossel500 += drossel; break;
    case 800: s.objekt800 += objekt; s.drossel800 += drossel; break;
    case 1000: s.objekt1000 += objekt; s.drossel1000 += drossel; break;
    case 1200: s.objekt1200 += objekt; s.drossel1200 += drossel; break;
    case 1500: s.objekt1500 += objekt; s.drossel1500 += drossel; break;
    default: break;
    }
    if (e.n >= 1 && e.d > 0.0)
        s.boxMitRohr += e.nK;
    else
        s.boxOhneRohr += e.nK;
    if (e.L <= 30.0) s.kappen += e.n;

    const int band = e.L > 200.0 ? 4 : e.L > 150.0 ? 3 : e.L > 100.0 ? 2 : e.L > 50.0 ? 1 : 0;
    bool gezaehlt = true;
    if (e.n == 2) {
        if (e.mulde)
            s.boegen += 1 + (drossel ? 2 : 0);
        else
            s.boegen += 2 + (drossel ? 1 : 0);
        s.tStuecke += band;
    } else if (e.n == 3) {
        if (e.mulde)
            s.boegen += (e.L > 30.0 ? 2 : 0) + (drossel ? 4 : 0);
        else
            s.boegen += 2 + (e.L > 30.0 ? 2 : 0) + (drossel ? 2 : 0);
        s.tStuecke += 2 * band;
    } else if (e.n != 0 && e.n != 1) {
        gezaehlt = false;
    }
    s.drosseln += drossel;
    return gezaehlt;
}

void CMassenErmittlung::Speichere(const SMassenSummen& s, int bGewaehlt)
{
    auto setze = [this, bGewaehlt](int link, double berechnet, double gewaehlt) {
        auto* item = dynamic_cast<CMassenTextAllg*>(GetLink(link));
        if (!item) return;
        item->SetValue(berechnet, gewaehlt, bGewaehlt);
        // A position the user made has no unit yet: it takes that of its quantity.
        if (item->strEinheit == Text(1160))
            for (const SMenge& m : kMengen)
                if (m.link == link) item->SetUnit(m.einheit);
    };
    auto sinnvoll = [&setze](int link, double wert) { setze(link, wert, fRoundSinnvoll(wert)); };
    auto zahl = [&setze](int link, int wert) { setze(link, wert, wert); };
    sinnvoll(1, s.aushub);
    sinnvoll(2, s.kies);
    sinnvoll(3, s.sauberkeit);
    sinnvoll(4, s.verfuellen);
    sinnvoll(5, s.humus);
    sinnvoll(6, s.muldenflaeche);
    // Standard pipe items 200, 355, 500, 630, 800, 1000, 1200; 250 and 300 have links of their own.
    const std::pair<int, int> rohre[] = {{8, 0}, {9, 3}, {10, 4}, {11, 5}, {12, 6}, {13, 7}, {14, 8},
                                         {kStandardEintraege, 1}, {kStandardEintraege + 1, 2}};
    double gerundet = 0.0;
    for (int i = 0; i < SMassenSummen::kRohrGroessen; ++i) gerundet += s.rohrGerundet[i];
    for (auto [link, i] : rohre) setze(link, s.rohr[i], s.rohrGerundet[i]);
    sinnvoll(kStandardEintraege + 2, s.rohrSonst);
    const int schaechte = s.objekt400 + s.objekt500 + s.objekt800 + s.objekt1000 + s.objekt1200 + s.objekt1500 +
                          s.drossel400 + s.drossel500 + s.drossel800 + s.drossel1000 + s.drossel1200 +
                          s.drossel1500;
    zahl(18, s.objekt400);
    zahl(20, s.objekt500);
    zahl(21, s.objekt800);
    zahl(22, s.objekt1000);
    zahl(23, s.drossel400);
    zahl(24, s.drossel500);
    zahl(25, s.drossel800);
    zahl(26, s.drossel1000);
    zahl(27, schaechte);
    zahl(29, schaechte);
    zahl(31, s.boxMitRohr);
    zahl(32, s.boxOhneRohr);
    setze(45, s.vlies, fRound(s.vlies, 100.0, 1));
    sinnvoll(46, s.muldenmatte);
    zahl(43, s.mulden);
    setze(48, s.rohrGesamt, gerundet + fRoundSinnvoll(s.rohrSonst));
    zahl(44, s.drosseln);
    zahl(34, s.boegen);
    zahl(35, s.tStuecke);
    zahl(38, s.kappen);
}

void CMassenErmittlung::Berechne(int bGewaehlt)
{
    // The user may have deleted linked items since the last set-up, or named new ones.
    if (iCallingProgramm_g != 3)
        Verknuepfe();
    else
        PruefeLinks();
    if (!pTarveloObjekt) return;
    SMassenSummen summen;
    // Where the user builds the bill, the swales of the model count as the swales of the
    // swale-trench elements do.
    struct SListe {
        CObjektListe* liste;
        bool mulde, nurMulde;
    };
    const SListe listen[] = {{pTarveloObjekt->MuldenRigolenElementListe, true, false},
                             {pTarveloObjekt->RigoleListe, false, false},
                             {iCallingProgramm_g != 3 ? pTarveloObjekt->MuldeListe : nullptr, false, true}};
    for (auto [liste, mulde, nurMulde] : listen) {
        if (!liste) continue;
        for (CObjekt* o : *liste) {
            auto* quelle = dynamic_cast<CMassenQuelle*>(o);
            if (!quelle) continue;
            o->BerechneVolumenEtc();
            SMassenElement e;
            quelle->GetMassenDaten(e);
            e.mulde = mulde;
            e.nurMulde = nurMulde;
            if (e.name.IsEmpty()) e.name = o->getName();
            if (!Addiere(e, summen)) {
                UxString meldung = Text(5524);
                meldung.Replace("%1", e.name.c_str());
                AfxMessageBox(meldung.c_str(), MB_ICONEXCLAMATION);
            }
        }
    }
    Speichere(summen, bGewaehlt);
}

int CMassenErmittlung::BerechneAnzahlTitel()
{
    int n = 0;
    if (pTarveloObjekt && pTarveloObjekt->MassenTextListe)
        for (CObjekt* o : *pTarveloObjekt->MassenTextListe)
            if (auto* r = dynamic_cast<CMassenTextTitel*>(o); r && r->iPos == -1) ++n;
    return n;
}

UxString CMassenErmittlung::GaebFehler(const UxString& datei, const std::string& grund)
{
    UxString meldung = Text(5072);
    meldung.Replace("%1", datei);
    meldung.Replace("%2", UxString(grund.c_str()));
    return meldung;
}

int CMassenErmittlung::LeseGaebLangTexte(UxFilename datei, int bNeu)
{
    // A file that cannot be read, or is cut, gives the reader's reason and nothing of it.
    platform::GaebReader gaeb;
    platform::GaebHeader kopf;
    if (!gaeb.Open(datei.c_str()) || !gaeb.ReadHeader(kopf)) {
        AfxMessageBox(GaebFehler(UxString(datei.c_str()), gaeb.Error()).c_str(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    CObjektListe* liste = pTarveloObjekt ? pTarveloObjekt->MassenTextListe : nullptr;
    auto vorhanden = [liste](int titel, int pos) -> CMassenTextTitel* {
        if (!liste) return nullptr;
        for (CObjekt* o : *liste) {
            auto* r = dynamic_cast<CMassenTextTitel*>(o);
            if (r && r->iTitel == titel && r->iPos == pos) return r;
        }
        return nullptr;
    };
    UxString kurz, lang;
    UxString doppelt;
    platform::GaebRecord satz;
    while (gaeb.NextRecord(satz)) {
        // The mask's lengths come from the file: parts beyond the item number are empty.
        const int titel = Nummer(TeilText(satz.itemNumber, 0, kopf.titleLength));
        const int pos = Nummer(TeilText(satz.itemNumber, kopf.titleLength, kopf.positionLength));
        const bool istTitel = satz.kind == platform::GaebTitleRecord || satz.kind == platform::GaebSubTitleRecord;
        const bool istPosition = satz.kind == platform::GaebPositionRecord;
        if (!istTitel && !istPosition) continue;
        std::string k;
        for (const auto& z : satz.shortText) k += z;
        kurz = UxString(k.c_str());
        std::string l;
        if (istPosition)
            for (const auto& z : satz.longText) l += z + "\r\n";
        lang = UxString(l.c_str());
        if (bNeu) {
            // A bill read a second time keeps the records it made the first time.
            if (CMassenTextTitel* alt = vorhanden(titel, istTitel ? -1 : pos)) {
                if (!doppelt.IsEmpty()) doppelt += ", ";
                doppelt += alt->strOrdnungszahl;
                continue;
            }
            if (istTitel) {
                new CMassenTextTitel(pTarveloObjekt, 1, titel, -1, kurz);
            } else {
                auto* item = new CMassenTextAllg(pTarveloObjekt, 0, titel, pos, kurz);
                item->strLangtextVorlage = lang;
                item->SetLangText();
                UxString einheit(satz.unit.c_str());
                einheit.Replace("3", "³");
                einheit.Replace("2", "²");
                item->strEinheit = einheit;
                item->fGewaehlt = satz.quantity;
            }
        } else if (istPosition && liste) {
            // Only positions carry templates; a title of the same text leaves items alone.
            for (CObjekt* o : *liste) {
                auto* item = dynamic_cast<CMassenTextAllg*>(o);
                if (!item || item->strKurztext != kurz || item->iTyp == 0 || item->iTyp == 1) continue;
                item->strLangtextVorlage = lang;
                item->SetLangText();
            }
        }
    }
    gaeb.Close();
    if (!doppelt.IsEmpty()) {
        UxString meldung = Text(5071);
        meldung.Replace("%1", doppelt.c_str());
        AfxMessageBox(meldung.c_str(), MB_ICONEXCLAMATION);
    }
    if (bNeu && liste) liste->Sort(0);
    return 1;
}

UxString CMassenErmittlung::GetTabellenText(int, int spalte) { return spalte == 0 ? sName : Text(1161); }

void CMassenErmittlung::Serialize(CArchive& ar) { CObjekt::Serialize(ar); }

void CMassenErmittlung::SchreibeObjektKopf(UxCSVOutput& out, int modus)
{
    try {
        if (!modus) out << UxString("REM_") + sTypName;
        CObjekt::SchreibeObjektKopf(out, 1);
        if (!modus) out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    bAusgabeKopf = 0;
}

void CMassenErmittlung::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (!modus && bAusgabeKopf) SchreibeObjektKopf(out, 0);
    try {
        if (!modus) out << sTypName;
        CObjekt::SchreibeObjekt(out, 1);
        if (!modus) out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CMassenErmittlung::InitTabellen()
{
    if (pListenInfo) return;
    pListenInfo = new CListenInfo(1, 2844, 1099, 1099, 86, 1);
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CMassenErmittlung");
    pListenInfo->InitTabellenFelder(0, 4, 7000, 0, 1);
    const std::pair<UINT, int> spalten[] = {{1812, 220}, {1937, 80}, {1568, 100}, {1686, 100}};
    for (int i = 0; i < 4; ++i) {
        CFeldInfo feld(spalten[i].second, i >= 2 ? 1 : 0, spalten[i].first, 1094, 1);
        pListenInfo->SetTabellenFelder(0, i, feld);
    }
    pListenInfo->SetOrgTabellen();
}

// The help's worked examples, one per kind of facility: each page holds its example's inputs
// and figures in a table. The test reads them out of the page, computes the figures by the
// method the help states, in the help's own words, and makes the program design the same
// inputs. The page, the help's method and the program must give the same figures, to the
// digits the page prints; a preset the page names must be the element's.
#include "../objects/ModellGlobale.h"
#include "JedeAntwortUi.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Entnahme.h"
#include "model/infiltration/Abflusswege.h"
#include "model/infiltration/Bemessungstabelle.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/infiltration/Bodenfilterbecken.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Rigole.h"
#include "model/infiltration/SchachtVersickerung.h"
#include "model/infiltration/Sorvan.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/rain/Bemessungsregen.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/Gruendach.h"
#include "model/retention/MRFlaeche.h"
#include "model/retention/RHB.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979;

// ---- The page's table ----

// A number as the page prints it, and how many decimals it shows.
struct SZahl {
    double wert = NAN;
    int stellen = 0;
    bool exponent = false;
};

// "1.440", "0,35", "−2", "1·10<sup>−5</sup>", "2,5·10<sup>−5</sup>".
SZahl LiesZahl(std::string text)
{
    auto ersetze = [&](const std::string& a, const std::string& b) {
        for (size_t p; (p = text.find(a)) != std::string::npos;)
            text.replace(p, a.size(), b);
    };
    ersetze("\xe2\x88\x92", "-"); // −
    ersetze("\xc2\xa0", "");      // no-break space
    ersetze(" ", "");
    SZahl z;
    int exponent = 0;
    const std::string zehn = "\xc2\xb7" "10<sup>"; // ·10<sup>
    if (const size_t p = text.find(zehn); p != std::string::npos) {
        const size_t q = text.find("</sup>", p);
        exponent = std::stoi(text.substr(p + zehn.size(), q - p - zehn.size()));
        text = text.substr(0, p);
        z.exponent = true;
    }
    ersetze(".", "");
    if (const size_t k = text.find(','); k != std::string::npos) {
        z.stellen = static_cast<int>(text.size() - k - 1);
        text[k] = '.';
    }
    size_t gelesen = 0;
    z.wert = std::stod(text, &gelesen) * std::pow(10.0, exponent);
    if (gelesen != text.size())
        ADD_FAILURE() << "no number: " << text;
    z.stellen -= exponent;
    return z;
}

struct SBeispiel {
    std::map<std::string, SZahl> ein;     // what the user sets
    std::map<std::string, SZahl> vorgabe; // the element's presets the example uses
    std::map<std::string, SZahl> aus;     // the figures
    double Ein(const std::string& k) const
    {
        for (const auto* m : {&ein, &vorgabe})
            if (auto it = m->find(k); it != m->end())
                return it->second.wert;
        ADD_FAILURE() << "the example has no input " << k;
        return NAN;
    }
};

std::string Seite(const std::string& name)
{
    std::ifstream f(std::string(KALVENA_SOURCE_DIR) + "/resources/help/" + name);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The rows of a table "beispiel": <tr data-ein|data-vorgabe|data-aus="key">, the number in
// the cell of class "wert". A page of several examples names each (data-beispiel); without a
// name every row of the page.
SBeispiel LiesBeispiel(const std::string& seite, const std::string& name = "")
{
    SBeispiel b;
    std::string text = Seite(seite);
    const std::string kopf =
        "<table class=\"beispiel\"" + (name.empty() ? std::string() : " data-beispiel=\"" + name + "\"");
    const size_t anfang = text.find(kopf);
    EXPECT_NE(anfang, std::string::npos) << seite << " holds no example " << name;
    if (anfang == std::string::npos)
        return b;
    if (!name.empty())
        text = text.substr(anfang, text.find("</table>", anfang) - anfang);
    static const std::regex zeile(R"re(<tr data-(ein|vorgabe|aus)="([^"]+)">(.*?)</tr>)re");
    static const std::regex wert(R"re(<td class="wert">(.*?)</td>)re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), zeile); it != std::sregex_iterator(); ++it) {
        const std::string art = (*it)[1], name = (*it)[2], inhalt = (*it)[3];
        std::smatch w;
        if (!std::regex_search(inhalt, w, wert)) {
            ADD_FAILURE() << seite << ": row " << name << " has no value";
            continue;
        }
        auto& ziel = art == "ein" ? b.ein : art == "vorgabe" ? b.vorgabe : b.aus;
        EXPECT_TRUE(ziel.emplace(name, LiesZahl(w[1])).second) << seite << ": row " << name << " twice";
    }
    return b;
}

// A figure printed with `stellen` decimals stands for every value it rounds from; a rounded
// up volume rounds to itself.
bool Gleich(const SZahl& seite, double wert)
{
    const double toleranz = seite.exponent ? std::fabs(seite.wert) * 0.05 : 0.5 * std::pow(10.0, -seite.stellen);
    return std::fabs(seite.wert - wert) <= toleranz * (1.0 + 1e-9) + 1e-12;
}

using Werte = std::map<std::string, double>;

// Every figure of the page against what `quelle` computed; the keys `muss` must be there.
void Vergleiche(const std::string& seite, const SBeispiel& b, const Werte& werte, const char* quelle,
                std::initializer_list<const char*> muss)
{
    for (const char* k : muss) {
        EXPECT_TRUE(b.aus.count(k)) << seite << " prints no " << k;
        EXPECT_TRUE(werte.count(k)) << quelle << " gives no " << k;
    }
    for (const auto& [name, zahl] : b.aus) {
        const auto it = werte.find(name);
        if (it == werte.end())
            continue;
        EXPECT_TRUE(Gleich(zahl, it->second))
            << seite << ": " << name << " is " << zahl.wert << " on the page, " << it->second << " by " << quelle;
    }
}

// Every figure of the page is computed by the help's method, and is the page's.
void NachHilfe(const std::string& seite, const SBeispiel& b, const Werte& hilfe)
{
    for (const auto& [name, zahl] : b.aus)
        EXPECT_TRUE(hilfe.count(name)) << seite << ": the help's method does not give " << name;
    Vergleiche(seite, b, hilfe, "the help's method", {});
}

// ---- The help's method, as the pages state it ----

double Reinhold(double r15, double D, double n) { return r15 * 38.0 / (D + 9.0) * (std::pow(n, -0.25) - 0.369); }

double Prismatoid(double a, double b, double h, double m)
{
    const double a2 = a - 2.0 * h * m, b2 = b - 2.0 * h * m;
    return h / 6.0 * ((2.0 * a2 + a) * b2 + (2.0 * a + a2) * b);
}

double AufHundertstel(double x) { return std::ceil(x * 100.0 - 1e-9) * 0.01; }

// The search the pages describe: x grows in steps of 10 m while the rest is positive; a step
// that meets a rest of zero or less goes back and is divided by ten, down to 1 mm, where the
// search ends; it ends at once where the rest is 0 (to 1e-6).
template <class F>
double Suche(F rest)
{
    double x = 0.0, schritt = 10.0;
    for (int i = 0; i < 10000; ++i) {
        const double r = rest(x + schritt);
        if (std::fabs(r) <= 1e-6)
            return x + schritt;
        if (r > 0.0) {
            x += schritt;
        } else {
            if (schritt < 0.0015)
                return x + schritt;
            schritt /= 10.0;
        }
    }
    return x;
}

struct SMulde {
    double A, L, B, h, m, kf, n, fZ;
};

// The swale: for each duration the length of a swale of width B and slopes 1:m whose prism
// holds f_Z times what the rain brings less what seeps through the mean of its water surface
// and bottom at kf/2.
Werte MuldeNachHilfe(double r15, const SMulde& s, const char* teil)
{
    Werte w;
    const std::string k = teil;
    const double Bu = s.B, Bs = s.B - 2.0 * s.h * s.m;
    double Vmax = 0.0, Dm = 0.0;
    // Reinhold's range of durations, as the examples' rain is.
    const int Dmax = 150;
    auto bilanz = [&](double D, double& sohle, double& Am, double& Vzu) {
        const double r = Reinhold(r15, D, s.n);
        Vzu = r * D * s.A * 6e-6;
        double V = 0.0;
        sohle = Suche([&](double x) {
            const double Lt = x + 2.0 * s.h * s.m;
            V = Prismatoid(Lt, Bu, s.h, s.m);
            Am = (Lt * Bu + x * Bs) * 0.5;
            return (Vzu - Am * s.kf * D * 30.0) * s.fZ - V;
        });
        return V;
    };
    for (int D = 5; D <= Dmax; ++D) {
        double sohle, Am, Vzu;
        const double V = bilanz(D, sohle, Am, Vzu);
        if (V >= Vmax) {
            Vmax = V;
            Dm = D;
        }
    }
    double sohle, Am, Vzu;
    bilanz(Dm, sohle, Am, Vzu);
    w["D" + k] = Dm;
    w["r" + k] = Reinhold(r15, Dm, s.n);
    w["V_zu" + k] = Vzu;
    w["L_s" + k] = sohle;
    w["A_m" + k] = Am;
    w["V_s" + k] = Am * s.kf * Dm * 30.0;
    w["V_x" + k] = Vmax;
    w["V_erf" + k] = AufHundertstel(Vmax);
    // The swale as it is: its prism emptied through the mean of top and bottom at kf/2.
    const double P = Prismatoid(s.L, s.B, s.h, s.m);
    w["V" + k] = P;
    w["t_E" + k] = P / ((s.L * s.B + (s.L - 2.0 * s.h * s.m) * (s.B - 2.0 * s.h * s.m)) * 0.5 * s.kf * 0.5) / 3600.0;
    // The length that holds V_erf, the width kept: the prism solved for its top length.
    const double V = w["V_erf" + k];
    w["L_erf" + k] = AufHundertstel(((4.0 * s.h * s.m - 3.0 * s.B) * s.h * s.h * s.m - 3.0 * V) /
                                  (-3.0 * s.h * (s.B - s.h * s.m)));
    return w;
}

struct SRigole {
    double A, L, B, h, sR, di, da, strang, kf, n, fZ, Qdr, Qoben;
};

// The trench's usable void share at length x: the fill's voids around the pipes, and the pipes.
double Ersatz(const SRigole& t, double x)
{
    const double Vg = t.h * t.B * x;
    const double netto = (Vg - kPi / 4.0 * t.da * t.da * t.strang * x) * t.sR;
    return netto < 0.0 ? 0.0 : (netto + kPi / 4.0 * t.di * t.di * t.strang * x) / Vg;
}

// The trench: for each duration the length whose storage holds f_Z times the rain less what
// seeps through its bottom and half its height at kf/2 and what the throttle lets out, less
// what a swale above holds (V0).
Werte RigoleNachHilfe(double r15, const SRigole& t, double V0, const char* teil)
{
    Werte w;
    const std::string k = teil;
    // Reinhold's range of durations, as the examples' rain is.
    const int Dmax = 150;
    double Vmax = 0.0, Dm = 0.0, Lm = 0.0;
    auto volumen = [&](double D, double& laenge) {
        const double r = Reinhold(r15, D, t.n);
        const double Vzu = r * D * t.A * 6e-6;
        const double Vdr = D * (t.Qdr - t.Qoben) * 60.0;
        double VS = 0.0;
        laenge = Suche([&](double x) {
            VS = t.h * t.B * Ersatz(t, x) * x;
            const double Vs = (t.B + t.h * 0.5) * t.kf * x * D * 30.0;
            return (Vzu - Vs - Vdr) * t.fZ - V0 - VS;
        });
        return VS;
    };
    for (int D = 5; D <= Dmax; ++D) {
        double laenge;
        const double V = volumen(D, laenge);
        if (V > Vmax) {
            Vmax = V;
            Dm = D;
            Lm = laenge;
        }
    }
    w["D" + k] = Dm;
    w["r" + k] = Reinhold(r15, Dm, t.n);
    w["V_zu" + k] = Reinhold(r15, Dm, t.n) * Dm * t.A * 6e-6;
    w["L_s" + k] = Lm;
    w["V_s" + k] = (t.B + t.h * 0.5) * t.kf * Lm * Dm * 30.0;
    w["V_dr" + k] = Dm * (t.Qdr - t.Qoben) * 60.0;
    w["s" + k] = Ersatz(t, t.L);
    w["V_erf" + k] = AufHundertstel(Vmax);
    const double Vst = t.h * t.B * t.L * Ersatz(t, t.L);
    w["V" + k] = Vst;
    w["t_E" + k] = Vst / ((t.B + t.h * 0.5) * t.kf * t.L * 0.5 + t.Qdr - t.Qoben) / 3600.0;
    w["L_erf" + k] = AufHundertstel(w["V_erf" + k] / t.B / t.h / Ersatz(t, t.L));
    w["Q_Dr" + k] = t.Qdr * 1000.0;
    return w;
}

// ---- The program ----

void RigoleWerte(Werte& w, CRigoleBasis& r);
void MuldeWerte(Werte& w, CMulde& m, const std::string& k);

// The basin after the help: A_u and the throttles in m² and l/s; Q_oben from trenches above.
Werte RHBNachHilfe(const SBeispiel& b, double Au, double Qdr, double Qoben)
{
    const double n = b.Ein("n"), tf = b.Ein("tf");
    const double q = (Qdr - Qoben) / (Au * 1e-4);
    const double X = 1.0 - q * q * q * (1e-10 * tf * tf * tf - 8e-9 * tf * tf + 1e-8 * tf) +
                     q * q * (1.6e-8 * tf * tf * tf - 9.15e-7 * tf * tf + 1.14e-6 * tf) +
                     q * (1.8e-7 * tf * tf * tf - 1.25e-5 * tf * tf + 1.56e-5 * tf);
    const double fA = X * (0.6134 * n + 0.3866) - (0.6134 * n - 0.6134);
    double Vs = 0.0, Dm = 0.0;
    for (int D = 5; D <= 150; ++D) {
        const double v = (Reinhold(b.Ein("r15"), D, n) - q) * fA * b.Ein("fZ") * D * 0.06;
        if (v > Vs) {
            Vs = v;
            Dm = D;
        }
    }
    const double V = Vs * Au * 1e-4;
    return {{"A_u", Au}, {"Q_Dr", Qdr}, {"q", q}, {"fA", fA}, {"D", Dm}, {"r", Reinhold(b.Ein("r15"), Dm, n)},
            {"V_s", Vs}, {"V_erf", V}, {"t_E", V / (Qdr * 0.001) / 3600.0}, {"Marke_Fehler", Qdr > 0.0 ? 0.0 : 1.0}};
}

class ContainerHilfeBeispiel : public ::testing::Test {
protected:
    void SetUp() override
    {
        iCallingProgramm_g = 6;
        CTarveloObjekt::InitTabellen();
    }

    // A model whose design rain is Reinhold's at the example's r15,1 and whose yearly rain
    // is the example's.
    std::unique_ptr<CTarveloObjekt> Modell(const SBeispiel& b)
    {
        auto m = std::make_unique<CTarveloObjekt>(nullptr, UxString("Tarveloobjekt"), 0.0);
        m->pBemessungsregen->SetRegenTyp(0);
        if (b.ein.count("r15"))
            m->pBemessungsregen->SetRegenspende(UxString("Beispielort"), b.Ein("r15"));
        if (b.ein.count("N_brutto"))
            m->pBemessungsregen->NBrutto = b.Ein("N_brutto");
        return m;
    }

    template <class T>
    static T* Element(CTarveloObjekt& m, const char* name)
    {
        auto* e = new T(&m, UxString(name));
        e->Neu();
        return e;
    }

    // The example's connected area: a roof (ψ 1.0) or asphalt (ψ 0.9), draining to `ziel`.
    static void Flaeche(CTarveloObjekt& m, const SBeispiel& b, CAbfluss* ziel)
    {
        auto* f = Element<CMRFlaeche>(m, "Flaeche1");
        f->setFlaeche(b.Ein("A") * 1e-4);
        const double psi = b.Ein("psi");
        EXPECT_TRUE(psi == 1.0 || psi == 0.9) << "an area type of the examples";
        f->setNameABP(UxString(psi == 1.0 ? 3023u : 3000u));
        f->setNameZiel(ziel->getName());
    }

    // The presets of the example must be the element's.
    static void Vorgaben(const SBeispiel& b, std::initializer_list<std::pair<const char*, double>> werte)
    {
        for (const auto& [k, v] : werte)
            Vorgabe(b, k, v);
    }
    static void Vorgabe(const SBeispiel& b, const char* k, double wert)
    {
        const auto it = b.vorgabe.find(k);
        ASSERT_NE(it, b.vorgabe.end()) << "the page does not name the preset " << k;
        EXPECT_TRUE(Gleich(it->second, wert)) << k << " is " << it->second.wert << " on the page, " << wert
                                              << " in a new element";
    }

    // The design as the pass makes it: its checks reported, the design stored.
    static void Bemesse(CBecken* b)
    {
        try {
            b->Vordimensionierung();
        } catch (CFehler&) {
        }
    }

    static SBemessungsZeile Zeile(CTarveloObjekt& m, const char* name)
    {
        for (SBemessungsZeile& z : Bemessungstabelle(&m))
            if (z.sName == name)
                return z;
        ADD_FAILURE() << "no row " << name;
        return {};
    }

    // What the design table shows of a design: its mark "!" as 1.
    static void Zeilenwerte(Werte& w, const SBemessungsZeile& z, const std::string& teil = "")
    {
        w["A_u"] = z.fAu;
        w["V_erf" + teil] = z.fVolumenErf;
        w["D" + teil] = z.fDauer;
        w["r" + teil] = z.fRegenspende;
        w["t_E" + teil] = z.fEntleerung;
        w["Marke_Fehler"] = z.sMarke.Find("!") >= 0 ? 1.0 : 0.0;
        w["Marke_Klein"] = z.bZuKlein ? 1.0 : 0.0;
    }

    // The program's figures of an element of two parts: its row, its trench and its swale.
    static Werte ZweiTeile(CTarveloObjekt& m, CMRBasisElement& e)
    {
        Werte w;
        Zeilenwerte(w, Zeile(m, e.getName().c_str()));
        RigoleWerte(w, e);
        MuldeWerte(w, *e.GetMulde(), "_M");
        w["A_R"] = e.BerechneFlaecheOberhalbRigole(e.getName(), 1) * 10000.0;
        return w;
    }

    ModellGlobale globale;
    JedeAntwortUi ui;
};

void SetzeMulde(CMulde& m, const SBeispiel& b, const std::string& p)
{
    m.fLaenge = b.Ein(p + "L");
    m.fBreite = b.Ein(p + "B");
    m.fTiefe = m.fUeberlaufhoehe = b.Ein(p + "T");
    m.fNeigung = b.Ein(p + "m");
    m.setKfWert(b.Ein(p + "kf"));
    m.fNBem = b.Ein(p + "n");
    m.fFZ = b.Ein("fZ");
}

SMulde MuldeAus(const SBeispiel& b, const std::string& p, double A)
{
    return {A, b.Ein(p + "L"), b.Ein(p + "B"), b.Ein(p + "T"), b.Ein(p + "m"), b.Ein(p + "kf"), b.Ein(p + "n"),
            b.Ein("fZ")};
}

// The swale's figures of the program, with the suffix of its part.
void MuldeWerte(Werte& w, CMulde& m, const std::string& k)
{
    const CMulde::SBilanz bil = m.BilanzVolumen(m.fDauerMass);
    w["D" + k] = m.fDauerMass;
    w["r" + k] = m.fRegenspendeMass;
    w["L_s" + k] = bil.fSohlLaenge;
    w["A_m" + k] = bil.fMittelFlaeche;
    w["V_x" + k] = bil.fVolumen;
    w["V_erf" + k] = m.fVolumenBem;
    w["V" + k] = m.fPrismaVolumen;
    w["t_E" + k] = m.fEntleerungszeit / 3600.0;
    // What the design page shows and "Anpassen" sets; a part's length is its element's.
    if (k.empty())
        w["L_erf"] = CTarveloObjekt::StabilerWert(&m, 0);
}

// The help's figures of an element of two parts: the swale, then the trench, which takes the
// rain on A_u and on the swale less what the present swale holds.
Werte ZweiTeileNachHilfe(double r15, double Au, const SMulde& mulde, const SRigole& rigole)
{
    Werte w = MuldeNachHilfe(r15, mulde, "_M");
    for (const auto& [k, v] : RigoleNachHilfe(r15, rigole, w["V_M"], ""))
        w[k] = v;
    w["A_u"] = Au;
    w["A_R"] = mulde.A;
    w["Marke_Fehler"] = w["t_E"] > 24.0 || w["D"] >= 150.0 || w["t_E_M"] > 24.0 || w["D_M"] >= 150.0 ? 1.0 : 0.0;
    return w;
}

TEST_F(ContainerHilfeBeispiel, Mulde)
{
    const SBeispiel b = LiesBeispiel("mulde.htm");
    auto m = Modell(b);
    auto* mulde = Element<CMulde>(*m, "Mulde1");
    SetzeMulde(*mulde, b, "");
    Flaeche(*m, b, mulde);
    m->InitBestand();
    Bemesse(mulde);

    Werte p;
    Zeilenwerte(p, Zeile(*m, "Mulde1"));
    MuldeWerte(p, *mulde, "");
    p["A"] = mulde->AngeschlosseneFlaeche();
    Vergleiche("mulde.htm", b, p, "the program", {"A_u", "A", "D", "r", "V_erf", "t_E", "L_erf"});

    const double Au = b.Ein("A") * b.Ein("psi");
    Werte hilfe = MuldeNachHilfe(b.Ein("r15"), MuldeAus(b, "", Au + b.Ein("L") * b.Ein("B")), "");
    hilfe["A_u"] = Au;
    hilfe["A"] = Au + b.Ein("L") * b.Ein("B");
    hilfe["Marke_Fehler"] = hilfe["t_E"] > 24.0 || hilfe["D"] >= 150.0 ? 1.0 : 0.0;
    hilfe["Marke_Klein"] = hilfe["V"] < hilfe["V_erf"] - 0.005 ? 1.0 : 0.0;
    // Anpassen as the help states it: the swale designed again at the length adapted, whose
    // own top takes rain too, until the length repeats.
    for (int i = 0; i < 50; ++i) {
        const double L = hilfe["L_erf"];
        SMulde s = MuldeAus(b, "", Au + L * b.Ein("B"));
        s.L = L;
        const double neu = MuldeNachHilfe(b.Ein("r15"), s, "")["L_erf"];
        if (std::fabs(neu - L) < 1e-9)
            break;
        hilfe["L_erf"] = neu;
    }
    NachHilfe("mulde.htm", b, hilfe);
}

void SetzeRigole(CRigoleBasis& r, const SBeispiel& b)
{
    r.fLaenge = b.Ein("L");
    r.fBreite = b.Ein("B");
    r.fTiefe = r.fUeberlaufhoehe = b.Ein("T");
    r.fSpeicherKoeff = b.Ein("sR");
    r.fDNInnen = b.Ein("di") * 0.001;
    r.fWandstaerke = (b.Ein("da") - b.Ein("di")) * 0.0005;
    r.iAnzahlStraenge = static_cast<int>(b.Ein("strang"));
    r.setKfWert(b.Ein("kf"));
    r.fNBem = b.Ein("n");
    r.fFZ = b.Ein("fZ");
    r.bGebietsDrosselAuto = 1;
    r.fGebietsDrossel = b.Ein("qDr") * 0.001;
}

SRigole RigoleAus(const SBeispiel& b, double Au, double AE)
{
    return {Au,          b.Ein("L"),          b.Ein("B"),      b.Ein("T"), b.Ein("sR"),
            b.Ein("di") * 0.001, b.Ein("da") * 0.001, b.Ein("strang"), b.Ein("kf"), b.Ein("n"),
            b.Ein("fZ"), b.Ein("qDr") * 0.001 * AE * 1e-4, 0.0};
}

// The trench's figures of the program.
void RigoleWerte(Werte& w, CRigoleBasis& r)
{
    w["Q_Dr"] = r.BemessungsDrossel() * 1000.0;
    w["s"] = r.fErsatzSpeicherKoeff;
    w["V"] = r.fSpeicherVolumen;
    // What the design page shows and "Anpassen" sets.
    w["L_erf"] = CTarveloObjekt::StabilerWert(&r, 0, &r);
}

TEST_F(ContainerHilfeBeispiel, Rigole)
{
    const SBeispiel b = LiesBeispiel("rigole.htm");
    auto m = Modell(b);
    auto* rigole = Element<CRigole>(*m, "Rigole1");
    SetzeRigole(*rigole, b);
    Flaeche(*m, b, rigole);
    m->InitBestand();
    Bemesse(rigole);

    Werte p;
    Zeilenwerte(p, Zeile(*m, "Rigole1"));
    RigoleWerte(p, *rigole);
    Vergleiche("rigole.htm", b, p, "the program", {"A_u", "Q_Dr", "s", "D", "r", "V_erf", "t_E", "L_erf"});

    const double Au = b.Ein("A") * b.Ein("psi");
    Werte hilfe = RigoleNachHilfe(b.Ein("r15"), RigoleAus(b, Au, b.Ein("A")), 0.0, "");
    hilfe["A_u"] = Au;
    hilfe["Marke_Fehler"] = hilfe["t_E"] > 24.0 || hilfe["D"] >= 150.0 ? 1.0 : 0.0;
    hilfe["Marke_Klein"] = hilfe["V"] < hilfe["V_erf"] - 0.005 ? 1.0 : 0.0;
    NachHilfe("rigole.htm", b, hilfe);
}

TEST_F(ContainerHilfeBeispiel, MuldenRigolenElement)
{
    const SBeispiel b = LiesBeispiel("mre.htm");
    auto m = Modell(b);
    auto* mr = Element<CMuldenRigolenElement>(*m, "MRE1");
    mr->SetMRTyp(static_cast<int>(b.Ein("Typ")));
    SetzeRigole(*mr, b);
    CMulde& mulde = *mr->GetMulde();
    SetzeMulde(mulde, b, "M_");
    Flaeche(*m, b, mr);
    m->InitBestand();
    Bemesse(mr);

    Vergleiche("mre.htm", b, ZweiTeile(*m, *mr), "the program",
               {"A_u", "D_M", "V_erf_M", "V_M", "t_E_M", "A_R", "Q_Dr", "D", "r", "V_erf", "t_E", "L_erf"});

    const double Au = b.Ein("A") * b.Ein("psi");
    const double AM = b.Ein("M_L") * b.Ein("M_B");
    SRigole t = RigoleAus(b, Au + AM, b.Ein("A"));
    if (b.Ein("Typ") == 0.0)
        t.Qdr = 0.0;
    const Werte hilfe = ZweiTeileNachHilfe(b.Ein("r15"), Au, MuldeAus(b, "M_", Au + AM), t);
    NachHilfe("mre.htm", b, hilfe);
}

TEST_F(ContainerHilfeBeispiel, Schacht)
{
    const SBeispiel b = LiesBeispiel("schacht.htm");
    auto m = Modell(b);
    auto* schacht = Element<CSchachtVersickerung>(*m, "Schacht1");
    schacht->fDInnen = b.Ein("di");
    schacht->fDAussen = b.Ein("da");
    schacht->fTiefe = schacht->fUeberlaufhoehe = b.Ein("T");
    schacht->setKfWert(b.Ein("kf"));
    schacht->fNBem = b.Ein("n");
    schacht->fFZ = b.Ein("fZ");
    Flaeche(*m, b, schacht);
    m->InitBestand();
    Bemesse(schacht);

    Werte p;
    Zeilenwerte(p, Zeile(*m, "Schacht1"));
    p["A_i"] = schacht->fBeckenFlaeche;
    p["T_erf"] = CTarveloObjekt::StabilerWert(schacht, 2);
    Vergleiche("schacht.htm", b, p, "the program", {"A_u", "A_i", "D", "r", "V_erf", "t_E", "T_erf"});

    // The help's method: the water depth z that balances each duration.
    const double Au = b.Ein("A") * b.Ein("psi"), di = b.Ein("di"), da = b.Ein("da"), kf = b.Ein("kf");
    const double n = b.Ein("n"), fZ = b.Ein("fZ"), H = b.Ein("T"), r15 = b.Ein("r15");
    const double Ai = di * di * kPi / 4.0;
    auto As = [&](double z) { return (z / 2.0 + da / 4.0) * da * kPi; };
    auto tiefe = [&](double D) {
        const double Vzu = Reinhold(r15, D, n) * D * Au * 6e-6;
        return Suche([&](double z) { return (Vzu - As(z) * kf / 2.0 * D * 60.0) * fZ - Ai * z; });
    };
    double V = 0.0, Dm = 0.0;
    for (int D = 5; D <= 150; ++D)
        if (Ai * tiefe(D) >= V) {
            V = Ai * tiefe(D);
            Dm = D;
        }
    Werte hilfe{{"A_u", Au}, {"A_i", Ai}, {"D", Dm}, {"r", Reinhold(r15, Dm, n)}, {"z", tiefe(Dm)},
                {"V_zu", Reinhold(r15, Dm, n) * Dm * Au * 6e-6}, {"V_s", As(tiefe(Dm)) * kf / 2.0 * Dm * 60.0},
                {"V_erf", AufHundertstel(V)}, {"t_E", Ai * H / (As(H) * kf / 2.0) / 3600.0}};
    hilfe["T_erf"] = AufHundertstel(hilfe["V_erf"] / Ai);
    hilfe["Marke_Fehler"] = hilfe["t_E"] > 24.0 || Dm >= 150.0 ? 1.0 : 0.0;
    NachHilfe("schacht.htm", b, hilfe);
}

TEST_F(ContainerHilfeBeispiel, Flaechenversickerung)
{
    const SBeispiel b = LiesBeispiel("flaechenversickerung.htm");
    auto m = Modell(b);
    auto* fv = Element<CFlaechenVersickerung>(*m, "FV1");
    {
        // The presets the page states in words are a new element's.
        const std::string text = Seite("flaechenversickerung.htm");
        std::smatch t;
        static const std::regex satz(R"re(Eine neue Fl\S+chenversickerung hat ([0-9.]+) m\S+ .*?Fugenanteil von ([0-9]+) %, die Bemessungsregendauer ([0-9]+) min und die Regenh\S+ufigkeit n = ([0-9,]+) 1/a)re");
        ASSERT_TRUE(std::regex_search(text, t, satz)) << "the page states no presets of a new element";
        const auto zahl = [](std::string z) {
            z.erase(std::remove(z.begin(), z.end(), '.'), z.end());
            std::replace(z.begin(), z.end(), ',', '.');
            return std::stod(z);
        };
        EXPECT_DOUBLE_EQ(zahl(t[1]), fv->fBeckenFlaeche * 1e4) << "area";
        EXPECT_DOUBLE_EQ(zahl(t[2]), fv->fFugenanteil) << "joint share";
        EXPECT_DOUBLE_EQ(zahl(t[3]), fv->fDauerMass) << "design rain duration";
        EXPECT_DOUBLE_EQ(zahl(t[4]), fv->fNBem) << "frequency";
    }
    fv->fBeckenFlaeche = b.Ein("A_FV") * 1e-4;
    fv->setKfWert(b.Ein("kf"));
    fv->fFugenanteil = b.Ein("Fuge");
    fv->fDauerMass = b.Ein("D_FV");
    fv->fNBem = b.Ein("n");
    Flaeche(*m, b, fv);
    m->InitBestand();
    Bemesse(fv);

    Werte p;
    const SBemessungsZeile z = Zeile(*m, "FV1");
    p["A_u"] = z.fAu;
    p["r"] = fv->fRegenspendeMass;
    p["A_erf"] = CTarveloObjekt::StabilerWert(fv, 0);
    p["Marke_Fehler"] = z.sMarke.Find("!") >= 0 ? 1.0 : 0.0;
    p["Marke_Klein"] = z.bZuKlein ? 1.0 : 0.0;
    Vergleiche("flaechenversickerung.htm", b, p, "the program", {"A_u", "r", "A_erf"});

    const double Au = b.Ein("A") * b.Ein("psi");
    const double r = Reinhold(b.Ein("r15"), b.Ein("D_FV"), b.Ein("n"));
    const double qs = b.Ein("Fuge") * b.Ein("kf") * 50000.0;
    const double Aerf = qs > r ? Au / (qs / r - 1.0) : 0.0;
    Werte hilfe{{"A_u", Au}, {"r", r}, {"q_s", qs}, {"A_erf", Aerf}, {"Marke_Fehler", qs > r ? 0.0 : 1.0},
                {"Marke_Klein", b.Ein("A_FV") < Aerf ? 1.0 : 0.0}};
    NachHilfe("flaechenversickerung.htm", b, hilfe);
}

TEST_F(ContainerHilfeBeispiel, Sorvan)
{
    const SBeispiel b = LiesBeispiel("sorvan.htm");
    auto m = Modell(b);
    auto* sorvan = Element<CSorvan>(*m, "Sorvan1");
    CMulde& bett = *sorvan->GetMulde();
    Vorgabe(b, "M_n", bett.fNBem);
    Vorgabe(b, "n", sorvan->fNBem);
    Vorgabe(b, "fZ", sorvan->fFZ);
    Vorgabe(b, "sR", sorvan->GetFuellkoerper().fSpeicherKoeff);
    Vorgabe(b, "di", sorvan->fDNInnen * 1000.0);
    Vorgabe(b, "da", (sorvan->fDNInnen + 2.0 * sorvan->fWandstaerke) * 1000.0);
    Vorgabe(b, "qDr", sorvan->fGebietsDrossel * 1000.0);
    // The parts as its page sets them, and the recomputation it asks for.
    sorvan->bSLinks = sorvan->bSRechts = b.Ein("links") >= 1.0 ? 1 : 0;
    sorvan->iMitTeil = static_cast<int>(b.Ein("mitte"));
    sorvan->iRlTyp = b.Ein("reihen") == 2.0 ? 1 : 0;
    sorvan->SetMuldenParameter();
    bett.setKfWert(b.Ein("M_kf"));
    sorvan->setKfWert(b.Ein("kf"));
    Flaeche(*m, b, sorvan);
    m->InitBestand();
    Bemesse(sorvan);

    Werte p = ZweiTeile(*m, *sorvan);
    p["M_L"] = bett.fLaenge;
    p["L"] = sorvan->fLaenge;
    p["B"] = sorvan->fBreite;
    Vergleiche("sorvan.htm", b, p, "the program",
               {"M_L", "L", "B", "A_u", "D_M", "V_erf_M", "V_M", "t_E_M", "A_R", "Q_Dr", "D", "V_erf", "t_E"});

    // The help's method: the geometry from the parts, then bed and trench in series.
    const double mitte = b.Ein("mitte"), k = mitte > 1.0 ? mitte - 1.0 : 0.0;
    const bool zwei = b.Ein("reihen") == 2.0;
    const double ML = b.Ein("links") * 1.7 + mitte * 2.0;
    const double L = (zwei ? 4.0 * k + 10.0 : 2.0 * k + 5.0) * 0.8 / (zwei ? 2.0 : 1.0);
    const double B = zwei ? 1.6 : 0.8;
    const double Au = b.Ein("A") * b.Ein("psi"), AM = ML * 1.5;
    const SRigole t{Au + AM, L, B, 0.6, b.Ein("sR"), b.Ein("di") * 0.001, b.Ein("da") * 0.001, 1.0, b.Ein("kf"),
                    b.Ein("n"), b.Ein("fZ"), b.Ein("qDr") * 0.001 * b.Ein("A") * 1e-4, 0.0};
    Werte hilfe = ZweiTeileNachHilfe(b.Ein("r15"), Au,
                                     {Au + AM, ML, 1.5, 0.25, 0.0, b.Ein("M_kf"), b.Ein("M_n"), b.Ein("fZ")}, t);
    hilfe["M_L"] = ML;
    hilfe["L"] = L;
    hilfe["B"] = B;
    NachHilfe("sorvan.htm", b, hilfe);
}

TEST_F(ContainerHilfeBeispiel, Bodenfilterbecken)
{
    const SBeispiel b = LiesBeispiel("bodenfilter.htm");
    auto m = Modell(b);
    auto* bf = Element<CBodenfilterbecken>(*m, "BF1");
    CMulde& raum = *bf->GetMulde();
    Vorgaben(b, {{"M_L", raum.fLaenge}, {"M_B", raum.fBreite}, {"M_T", raum.fTiefe}, {"M_m", raum.fNeigung},
                 {"M_kf", raum.getKfWert()}, {"M_n", raum.fNBem}, {"fZ", raum.fFZ}, {"L", bf->fLaenge},
                 {"B", bf->fBreite}, {"T", bf->fTiefe}, {"sR", bf->fSpeicherKoeff}, {"di", bf->fDNInnen * 1000.0},
                 {"da", (bf->fDNInnen + 2.0 * bf->fWandstaerke) * 1000.0}, {"kf", bf->getKfWert()}, {"n", bf->fNBem}});
    EXPECT_DOUBLE_EQ(raum.fUeberlaufhoehe, raum.fTiefe) << "the retention space stores up to its top";
    EXPECT_DOUBLE_EQ(bf->fFZ, raum.fFZ);
    ASSERT_NE(raum.GetBodenSpeicher(), nullptr);
    EXPECT_DOUBLE_EQ(raum.GetBodenSpeicher()->getKFWert(), raum.getKfWert()) << "the filter's kf";
    Flaeche(*m, b, bf);
    m->InitBestand();
    Bemesse(bf);

    Vergleiche("bodenfilter.htm", b, ZweiTeile(*m, *bf), "the program",
               {"A_u", "D_M", "V_erf_M", "V_M", "t_E_M", "Q_Dr", "D", "V_erf", "t_E", "Marke_Fehler"});

    const double Au = b.Ein("A") * b.Ein("psi"), AM = b.Ein("M_L") * b.Ein("M_B");
    const SRigole t{Au + AM, b.Ein("L"), b.Ein("B"), b.Ein("T"), b.Ein("sR"), b.Ein("di") * 0.001,
                    b.Ein("da") * 0.001, 1.0, b.Ein("kf"), b.Ein("n"), b.Ein("fZ"), b.Ein("M_kf") * AM, 0.0};
    const Werte hilfe = ZweiTeileNachHilfe(b.Ein("r15"), Au, MuldeAus(b, "M_", Au + AM), t);
    NachHilfe("bodenfilter.htm", b, hilfe);
}

TEST_F(ContainerHilfeBeispiel, Regenrueckhaltebecken)
{
    const SBeispiel b = LiesBeispiel("rhb.htm", "rhb");
    auto m = Modell(b);
    auto* rhb = Element<CRHB>(*m, "RHB1");
    Vorgaben(b, {{"n", rhb->fNBem}, {"fZ", rhb->fFZ}, {"tf", rhb->TF}, {"qDr", rhb->GEBDROS * 1000.0},
                 {"L", rhb->fLaenge}, {"B", rhb->fBreite}, {"T", rhb->fTiefe}, {"m", rhb->NEIGUNG}});
    EXPECT_DOUBLE_EQ(rhb->fUeberlaufhoehe, rhb->fTiefe);
    Flaeche(*m, b, rhb);
    m->InitBestand();
    Bemesse(rhb);

    Werte p;
    Zeilenwerte(p, Zeile(*m, "RHB1"));
    p["Q_Dr"] = rhb->MaxQdr * 1000.0;
    p["fA"] = rhb->fFA;
    p["L_erf"] = rhb->WertAnpassen(0);
    Vergleiche("rhb.htm", b, p, "the program", {"A_u", "Q_Dr", "fA", "D", "r", "V_erf", "t_E", "L_erf"});

    const double Au = b.Ein("A") * b.Ein("psi");
    const double Qdr = b.Ein("qDr") * b.Ein("A") * 1e-4;
    Werte hilfe = RHBNachHilfe(b, Au, Qdr, 0.0);
    hilfe["L_erf"] = hilfe["V_erf"] / b.Ein("T") / b.Ein("B");
    NachHilfe("rhb.htm", b, hilfe);
}

// The basin behind a trench whose throttle and overflow its target page sends there.
TEST_F(ContainerHilfeBeispiel, RegenrueckhaltebeckenHinterRigole)
{
    const SBeispiel b = LiesBeispiel("rhb.htm", "rhb-rigole");
    auto m = Modell(b);
    auto* rhb = Element<CRHB>(*m, "RHB1");
    auto* rigole = Element<CRigole>(*m, "Rigole1");
    Vorgaben(b, {{"n", rhb->fNBem}, {"fZ", rhb->fFZ}, {"tf", rhb->TF}, {"qDr", rhb->GEBDROS * 1000.0},
                 {"qDr_R", rigole->GetGebietsDrossel() * 1000.0}});
    EXPECT_EQ(rigole->bGebietsDrosselAuto, 1);
    Verknuepfe(rigole, rhb->getName());
    Flaeche(*m, b, rhb);
    auto* hof = Element<CMRFlaeche>(*m, "Schulhof");
    hof->setFlaeche(b.Ein("A_R") * 1e-4);
    hof->setNameABP(UxString(3000u));
    hof->setNameZiel(rigole->getName());
    m->InitBestand();
    Bemesse(rhb);

    Werte p;
    Zeilenwerte(p, Zeile(*m, "RHB1"));
    p["Q_oben"] = rhb->BerechneDrosselOberhalb(rhb->getName()) * 1000.0;
    p["A_E"] = rhb->getFlaecheZulauf() * 10000.0;
    p["Q_Dr"] = rhb->MaxQdr * 1000.0;
    p["fA"] = rhb->fFA;
    Vergleiche("rhb.htm", b, p, "the program", {"Q_oben", "A_E", "Q_Dr", "A_u", "fA", "D", "V_erf", "t_E"});

    const double AE = b.Ein("A") + b.Ein("A_R");
    const double Qoben = b.Ein("qDr_R") * b.Ein("A_R") * 1e-4;
    const double Qdr = b.Ein("qDr") * AE * 1e-4;
    Werte hilfe = RHBNachHilfe(b, b.Ein("A") * b.Ein("psi"), Qdr, Qoben);
    hilfe["Q_oben"] = Qoben;
    hilfe["A_E"] = AE;
    NachHilfe("rhb.htm", b, hilfe);
}

TEST_F(ContainerHilfeBeispiel, Zisterne)
{
    const SBeispiel b = LiesBeispiel("zisterne.htm");
    auto m = Modell(b);
    auto* z = Element<CBrauchwasserSpeicher>(*m, "Zisterne1");
    CEntnahme& e = *z->GetEntnahme();
    Vorgaben(b, {{"N_Jahr", z->fNJahr}, {"psi_m", z->fPsiM}, {"Personen", e.fPersonen}, {"WC", e.fWbWC},
                 {"WM", e.fWbWaschm}, {"A_Garten", e.fAGarten}, {"G_BW", e.fWbGarten},
                 {"P_Entnahme", z->getProzVers()}});
    EXPECT_EQ(e.bAuto, 1);
    EXPECT_DOUBLE_EQ(e.fEntnahmeZusatz, 0.0);
    Flaeche(*m, b, z);
    m->InitBestand();
    z->BerechneVolumenEtc();
    Bemesse(z);
    m->BerechnenWB();

    Werte p;
    p["E"] = z->fErtrag;
    p["B"] = e.fBedarfRW;
    p["V_erf"] = Zeile(*m, "Zisterne1").fVolumenErf;
    p["Q_zu"] = z->getQzuWB();
    p["Entnahme"] = z->getQzuWB() * z->getProzVers() * 0.01;
    p["Marke_Entnahme"] = z->EntnahmeUeberBedarf(z->getQzuWB()) ? 1.0 : 0.0;
    Vergleiche("zisterne.htm", b, p, "the program", {"E", "B", "V_erf", "Q_zu", "Entnahme", "Marke_Entnahme"});

    // The help's method: the yield's share by the ratio of yield to demand.
    const double E = b.Ein("N_Jahr") * 0.001 * b.Ein("psi_m") * b.Ein("A");
    const double B = (b.Ein("Personen") * (b.Ein("WC") + b.Ein("WM")) + b.Ein("A_Garten") * b.Ein("G_BW")) * 0.365;
    const double r = E / B;
    const double anteil = r < 0.5    ? 0.0
                          : r < 0.8  ? 0.03
                          : r < 0.95 ? (r - 0.8) * 0.133333 + 0.03
                          : r < 1.05 ? 0.05
                          : r < 1.2  ? 0.05 - (r - 1.05) * 0.133333
                                     : 0.03;
    // The roof passes on what it does not evaporate (a pitched roof: 85 %).
    const double Q = b.Ein("N_brutto") * 0.001 * b.Ein("A") * 0.85;
    const double entnahme = Q * b.Ein("P_Entnahme") * 0.01;
    Werte hilfe{{"E", E},        {"B", B},          {"r", r}, {"V_erf", anteil * E},
                {"Q_zu", Q},     {"Entnahme", entnahme}, {"Marke_Entnahme", entnahme > B + 0.05 ? 1.0 : 0.0}};
    NachHilfe("zisterne.htm", b, hilfe);
}

TEST_F(ContainerHilfeBeispiel, Gruendach)
{
    const SBeispiel b = LiesBeispiel("gruendach.htm");
    auto m = Modell(b);
    auto* g = Element<CGruendach>(*m, "Gruendach1");
    Vorgabe(b, "P_Verd", g->getProzVerd());
    Vorgabe(b, "P_Abfluss", g->getProzQab());
    g->SetWBFlaecheHa(b.Ein("A_GD") * 1e-4);
    m->InitBestand();
    m->BerechnenWB();
    EXPECT_FALSE(g->HatBemessung()) << "a green roof is not designed";

    const double Q = g->getQzuWB();
    Werte p{{"N", Q}, {"Verd", Q * g->getProzVerd() * 0.01}, {"Abfluss", Q * g->getProzQab() * 0.01}};
    Vergleiche("gruendach.htm", b, p, "the program", {"N", "Verd", "Abfluss"});
    const double N = b.Ein("N_brutto") * 0.001 * b.Ein("A_GD");
    Werte hilfe{{"N", N}, {"Verd", N * b.Ein("P_Verd") * 0.01}, {"Abfluss", N * b.Ein("P_Abfluss") * 0.01}};
    NachHilfe("gruendach.htm", b, hilfe);
}

TEST_F(ContainerHilfeBeispiel, Starkregenstatistik)
{
    const SBeispiel b = LiesBeispiel("bemessung.htm");
    auto m = Modell(b);
    CBemessungsregen& regen = *m->pBemessungsregen;
    // The depths of 15 min, 60 min and 12 h, for 1 a and T2, in the model's order.
    const std::pair<const char*, int> hoehen[] = {{"h15_1", 0},  {"h15_N", 1},  {"h60_1", 2},
                                                  {"h60_N", 3},  {"h720_1", 4}, {"h720_N", 5}};
    for (const auto& [k, i] : hoehen)
        Vorgabe(b, k, regen.GetHoehe(i));
    Vorgabe(b, "T2", regen.GetTStuetz());
    regen.SetRegenTyp(BR_STATISTIK);
    regen.StarkregenStatistik();
    const std::pair<const char*, std::pair<double, double>> punkte[] = {
        {"r_10_1", {10.0, 1.0}}, {"r_45_02", {45.0, 0.2}}, {"r_120_1", {120.0, 1.0}}, {"r_540_02", {540.0, 0.2}}};
    Werte p;
    for (const auto& [k, dn] : punkte)
        p[k] = regen.GetRegenspende(dn.first, dn.second);
    Vergleiche("bemessung.htm", b, p, "the program", {"r_10_1", "r_45_02", "r_120_1", "r_540_02"});

    // The help's method: u and w as power laws between 15 and 60 min and between 60 min and 12 h.
    const double N = b.Ein("T2");
    auto u = [&](const char* k) { return b.Ein(k); };
    auto w = [&](const char* k1, const char* kN) { return (b.Ein(kN) - b.Ein(k1)) / std::log(N); };
    auto potenz = [](double D, double D1, double y1, double D2, double y2) {
        const double bx = (std::log(y2) - std::log(y1)) / (std::log(D2) - std::log(D1));
        return std::exp(std::log(y1) + bx * (std::log(D) - std::log(D1)));
    };
    auto spende = [&](double D, double n) {
        const bool kurz = D <= 60.0;
        const double D1 = kurz ? 15.0 : 60.0, D2 = kurz ? 60.0 : 720.0;
        const char* a1 = kurz ? "h15_1" : "h60_1";
        const char* aN = kurz ? "h15_N" : "h60_N";
        const char* b1 = kurz ? "h60_1" : "h720_1";
        const char* bN = kurz ? "h60_N" : "h720_N";
        const double h = potenz(D, D1, u(a1), D2, u(b1)) + potenz(D, D1, w(a1, aN), D2, w(b1, bN)) * std::log(1.0 / n);
        return h * 10000.0 / (D * 60.0);
    };
    Werte hilfe;
    for (const auto& [k, dn] : punkte)
        hilfe[k] = spende(dn.first, dn.second);
    NachHilfe("bemessung.htm", b, hilfe);
}

} // namespace

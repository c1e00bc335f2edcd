#include "model/infiltration/SchachtVersickerung.h"

#include "base/CDib.h"
#include "base/UxCSV.h"
#include "map/Kartavo.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/InfiltrationTabellen.h"
#include "model/infiltration/RigoleBasis.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/Kodes.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Bemessungsregen.h"
#include "model/rain/Kennlinie.h"
#include "model/results/Bilanz.h"
#include "platform/MoData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

IMPLEMENT_SERIAL(CSchachtVersickerung, CSickerBecken, 1)
IMPLEMENT_OBJEKT_STATICS(CSchachtVersickerung)

CDib* CSchachtVersickerung::pBitmapEinzel = nullptr;
CDib* CSchachtVersickerung::pBitmapGruppe = nullptr;
const int CSchachtVersickerung::iSchachtDNFeld[CSchachtVersickerung::iAnzahlSchachtDNFelder] = {800, 1000, 1200,
                                                                                                 1500};

namespace {

constexpr double kPi = 3.14159265358979;

} // namespace

// ---- Construction ----

void CSchachtVersickerung::Registriere(CTarveloObjekt* model)
{
    if (model && model->SchachtVersickerungListe)
        model->SchachtVersickerungListe->AddTail(this);
}

CSchachtVersickerung::CSchachtVersickerung() : CSickerBecken()
{
    CSchachtVersickerung::Init1();
}

CSchachtVersickerung::CSchachtVersickerung(CTarveloObjekt* model, UxString name) : CSickerBecken(model, name)
{
    Registriere(model);
    CSchachtVersickerung::Init1();
}

CSchachtVersickerung::CSchachtVersickerung(CTarveloObjekt* model, UxCSVInput& in, int format, double version)
    : CSickerBecken(model, UxString())
{
    Registriere(model);
    CSchachtVersickerung::Init1();
    try {
        if (format == 1)
            LeseZuzerObjekt(in, version);
        else
            LeseObjekt(in, version);
    } catch (...) {
        // A throwing constructor runs no destructor of its own: the lists must not keep it.
        LoescheAusListe();
        throw;
    }
}

CSchachtVersickerung::CSchachtVersickerung(CTarveloObjekt* model, CSchachtVersickerung* quelle)
    : CSickerBecken(model, quelle)
{
    Registriere(model);
    CSchachtVersickerung::Init1();
    operator=(quelle);
}

CSchachtVersickerung::~CSchachtVersickerung()
{
    if (pTarveloObjekt && pTarveloObjekt->SchachtVersickerungListe)
        pTarveloObjekt->SchachtVersickerungListe->remove(this);
}

void CSchachtVersickerung::Init1()
{
    sTypName = UxString(2874u);
    sKurzName = UxString(4068u);
    iTyp = TYP_SCHACHTVERSICKERUNG;
    iImageID = 136;
    fTiefe = 1.0;
    fUeberlaufhoehe = 1.0;
    fKfWert = 0.0001;
    fNBem = 0.2;
    fDauerMass = 15.0;
    fMaxQuebBem = 0.0;
    bMaxQuebAuto = 1;
    fQuebAlt = 0.0;
    fDFilter = 0.5;
    fDSand = 0.0;
    fReserve = 1.0;
    fDInnen = 1.0;
    fDAussen = 1.2;
    iDNSchacht = 1000;
    bStandard = 1;
    iSchachtTyp = 0;
    setWBProz(0.0, 0.0, 100.0);
    fReserviert1 = 0.0;
    fReserviert2 = 0.0;
    sNameBodenKlasse = UxString(3032u);
    CSchachtVersickerung::LoescheErgebnisse();
}

void CSchachtVersickerung::Init2()
{
    CSickerBecken::Init2();
    // The diameters a file holds stay, typed ones too: the table's only replace its own values
    // as a file rounded them.
    if (StandardDurchmesser())
        setDurchmesser(iDNSchacht);
    else
        bStandard = 0;
}

void CSchachtVersickerung::Neu()
{
    CSickerBecken::Neu();
    if (pTarveloObjekt)
        if (auto* gw = dynamic_cast<CAbfluss*>(pTarveloObjekt->GetEinzelsatz("CGrundwasser")))
            setZiel(gw);
    if (pZiel)
        sNameZiel = pZiel->getName();
    setDurchmesser(iDNSchacht);
    BerechneVolumenEtc();
    KennlinienAufbauen();
}

CSickerBecken& CSchachtVersickerung::operator=(CSickerBecken* quelle)
{
    if (auto* s = dynamic_cast<CSchachtVersickerung*>(quelle))
        return operator=(s);
    return CSickerBecken::operator=(quelle);
}

CSchachtVersickerung& CSchachtVersickerung::operator=(CSchachtVersickerung* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    fDFilter = quelle->fDFilter;
    fDSand = quelle->fDSand;
    fReserve = quelle->fReserve;
    iSchachtTyp = quelle->iSchachtTyp;
    fDInnen = quelle->fDInnen;
    fDAussen = quelle->fDAussen;
    iDNSchacht = quelle->iDNSchacht;
    // A sheet's copy of a shaft with a DN of its own keeps its diameters editable.
    bStandard = quelle->bStandard;
    CSickerBecken::operator=(static_cast<CSickerBecken*>(quelle));
    return *this;
}

void CSchachtVersickerung::Kopiere(CObjekt* quelle)
{
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CSchachtVersickerung*>(quelle));
}

void CSchachtVersickerung::EinfuegeInListe(CTarveloObjekt* model)
{
    CSickerBecken::EinfuegeInListe(model);
    Registriere(model);
}

void CSchachtVersickerung::LoescheAusListe()
{
    CSickerBecken::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->SchachtVersickerungListe)
        pTarveloObjekt->SchachtVersickerungListe->remove(this);
}

namespace {

struct Schacht {
    int dn;
    double innen, aussen;
};

const Schacht* TabellenSchacht(int DN)
{
    static const Schacht schaechte[] = {{800, 0.8, 1.0}, {1000, 1.0, 1.2}, {1200, 1.2, 1.45}, {1500, 1.5, 1.8}};
    for (const Schacht& s : schaechte)
        if (s.dn == DN)
            return &s;
    return nullptr;
}

// Half a millimetre: the page shows whole millimetres and the database three decimals of a metre.
bool Gleich(double a, double b) { return std::fabs(a - b) <= 0.0005 + 1e-9; }

} // namespace

void CSchachtVersickerung::setDurchmesser(int DN)
{
    if (const Schacht* s = TabellenSchacht(DN)) {
        fDInnen = s->innen;
        fDAussen = s->aussen;
        bStandard = 1;
        return;
    }
    fDInnen = DN * 0.001;
    fDAussen = 1.2 * fDInnen;
    bStandard = 0;
}

bool CSchachtVersickerung::StandardDurchmesser() const
{
    const Schacht* s = TabellenSchacht(iDNSchacht);
    return s && Gleich(fDInnen, s->innen) && Gleich(fDAussen, s->aussen);
}

// ---- Volumes and curves ----

double CSchachtVersickerung::Innenflaeche() const
{
    return fDInnen * fDInnen * kPi * 0.25;
}

double CSchachtVersickerung::Sickerflaeche(double z) const
{
    return (z * 0.5 + fDAussen * 0.25) * fDAussen * kPi;
}

void CSchachtVersickerung::BerechneVolumenEtc()
{
    fUeberlaufhoehe = fTiefe;
    fBeckenFlaeche = Innenflaeche();
    fAusbauVolumen = fBeckenFlaeche * fTiefe;
    if (bKLVolAuto)
        fSpeicherVolumen = fBeckenFlaeche * fTiefe;
    else if (pKLVolumen)
        fSpeicherVolumen = pKLVolumen->AuswerteX(fTiefe);
    if (bKLSickAuto)
        fSickerFlaeche = Sickerflaeche(fTiefe);
    else if (pKLSicker)
        fSickerFlaeche = std::max(0.0, pKLSicker->getMaxWert()); // an empty curve has none
    // The rate is the saturated capacity; the outflow curve infiltrates at half of it.
    fSickerRate = fSickerFlaeche * fKfWert;
    fGOKSohle = fGOK - fSohlhoehe;
}

void CSchachtVersickerung::BerechneVolumenKennlinie()
{
    if (!pKLVolumen)
        return;
    const double H = fUeberlaufhoehe;
    const double x[] = {0.0, H};
    const double y[] = {0.0, Innenflaeche() * H};
    pKLVolumen->UebertrageFeld(2, x, y);
}

void CSchachtVersickerung::BerechneSickerKennlinie()
{
    fSickerFlaeche = kPi * fDAussen * (fDAussen * 0.25 + fTiefe * 0.5);
    if (!pKLSicker)
        return;
    const double x[] = {0.0, fUeberlaufhoehe};
    const double y[] = {fSickerFlaeche, fSickerFlaeche};
    pKLSicker->UebertrageFeld(2, x, y);
}

double CSchachtVersickerung::BerechneMaxUeberlauf()
{
    // The automatic plateau is the inner area plus the reduced area upstream, added as they stand.
    if (bMaxQuebAuto)
        fMaxQuebBem = Innenflaeche() + fFlaecheRed;
    return fMaxQuebBem;
}

void CSchachtVersickerung::BerechneQuebKennlinie()
{
    BerechneMaxUeberlauf();
    if (!pKLQueb)
        return;
    const double H = fUeberlaufhoehe;
    const double Q = fMaxQuebBem;
    const double x[] = {0.0, H, H + 0.1, 2.0 * H + 0.1};
    const double y[] = {0.0, 0.0, Q, Q};
    pKLQueb->UebertrageFeld(4, x, y);
}

// ---- Design ----

bool CSchachtVersickerung::Statistik(int& Dmax)
{
    CBemessungsregen* regen = pTarveloObjekt ? pTarveloObjekt->pBemessungsregen : nullptr;
    const bool statistik = regen && regen->GetRegenTyp() == BR_STATISTIK;
    if (statistik)
        regen->StarkregenStatistik();
    Dmax = statistik ? 720 : 150;
    return statistik;
}

double CSchachtVersickerung::TiefenSuche(double D, double r, double Au) const
{
    const double Vin = r * D * Au * 6e-6;
    const double Ai = Innenflaeche();
    auto R = [&](double z) { return (Vin - Sickerflaeche(z) * (D * fKfWert) * 30.0) * fFZ - Ai * z; };
    double z = 0.0;
    double schritt = 10.0;
    int stufe = 0;
    for (int iteration = 1; iteration <= 10000; ++iteration) {
        z += schritt;
        const double rest = R(z);
        // An exact balance is the answer, whatever the step that met it.
        if (std::fabs(rest) <= 1e-6)
            break;
        if (rest <= 0.0) {
            if (stufe == 4)
                break;
            z -= schritt;
            schritt /= 10.0;
            ++stufe;
        }
    }
    return z;
}

void CSchachtVersickerung::Vordimensionierung()
{
    // A design being made is no longer the one made before, whether it stands or not.
    cEntwurfsEingaben.clear();
    BerechneVolumenEtc();
    const double Au = (fFlaecheRed + fFlaecheRedIndirekt) * 10000.0;
    // Without inflow every duration balances at the same depth and the last one would
    // pass for the governing rain: the shaft says what is missing instead. Only a shaft
    // that nothing reaches, directly or through other elements, is refused.
    if (!(Au > 0.0))
        throw CFehler(0, FEHLER_WARNUNG, 5130u, sName);
    CBemessungsregen* regen = pTarveloObjekt ? pTarveloObjekt->pBemessungsregen : nullptr;
    if (!regen)
        throw CFehler(0, FEHLER_WARNUNG, 8464u, sName);
    int Dmax = 150;
    Statistik(Dmax);
    if (Sickerflaeche(fTiefe) == 0.0 || fKfWert == 0.0) {
        fVolumenBem = 0.0;
        throw CFehler(0, FEHLER_WARNUNG, 5517u, sName);
    }
    const double Ai = Innenflaeche();
    double V = 0.0;
    for (int D = 5; D <= Dmax; ++D) {
        const double r = regen->GetRegenspende(D, fNBem);
        const double VD = Ai * TiefenSuche(D, r, Au);
        if (VD >= V) {
            V = VD;
            fDauerMass = D;
            fRegenspendeMass = r;
        }
    }
    fVolumenBem = AufrundenHundertstel(V);
    const double H = fUeberlaufhoehe;
    bVordimGueltig = 1;
    MerkeEntwurf();
    if (pTarveloObjekt)
        pTarveloObjekt->bVordimensioniert = 1;
    const double As = Sickerflaeche(H);
    fEntleerungszeit = As > 0.0 ? Ai * H / (As * fKfWert * 0.5) : 0.0;
    const std::vector<UINT> hinweise = BemessungsHinweise();
    if (!hinweise.empty())
        throw CFehler(0, FEHLER_WARNUNG, hinweise.front(), sName);
    fVolumenErf = fVolumenBem;
}

void CSchachtVersickerung::EntwurfsEingaben(std::vector<SEntwurfsEingabe>& e)
{
    CSickerBecken::EntwurfsEingaben(e);
    e.push_back({"DN", static_cast<double>(iDNSchacht)});
    e.push_back({"Durchmesser", fDInnen});
    e.push_back({"Durchmesser", fDAussen});
}

std::vector<UxString> CSchachtVersickerung::BemessungsFehler()
{
    if (!((fFlaecheRed + fFlaecheRedIndirekt) > 0.0))
        return {MeldungMitName(5130u)};
    std::vector<UxString> fehler = RegenFehler();
    if (!fehler.empty())
        return fehler;
    if (Sickerflaeche(fTiefe) == 0.0 || fKfWert == 0.0)
        return {MeldungMitName(5517u)};
    return {};
}

std::vector<UINT> CSchachtVersickerung::BemessungsHinweise()
{
    return DauerUndEntleerungsHinweise();
}

int CSchachtVersickerung::EStauVerh(double* dauern, double* volumen, double* regenspenden)
{
    BerechneVolumenEtc();
    const double Au = (fFlaecheRed + fFlaecheRedIndirekt) * 10000.0;
    CBemessungsregen* regen = pTarveloObjekt ? pTarveloObjekt->pBemessungsregen : nullptr;
    if (!regen) {
        dauern[0] = volumen[0] = regenspenden[0] = 0.0;
        return 1;
    }
    int Dmax = 150;
    const bool statistik = Statistik(Dmax);
    if (Sickerflaeche(fTiefe) == 0.0 || fKfWert == 0.0) {
        fVolumenBem = 0.0;
        throw CFehler(0, FEHLER_WARNUNG, 5517u, sName);
    }
    const double Ai = Innenflaeche();
    int k = 0;
    return CRigoleBasis::DiagrammRaster(fDauerMass, statistik, [&](double D) {
        const double r = regen->GetRegenspende(D, fNBem);
        const double V = Ai * TiefenSuche(D, r, Au);
        dauern[k] = D;
        regenspenden[k] = r;
        volumen[k] = V > 0.0 ? V : 0.0;
        ++k;
    });
}

double CSchachtVersickerung::WertAnpassen(int iWert)
{
    if (iWert != 2)
        return 0.0;
    const double Ai = Innenflaeche();
    return Ai > 0.0 ? AufrundenHundertstel(fVolumenBem / Ai) : 0.0;
}

CBecken::SGroesse CSchachtVersickerung::GetGroesse()
{
    return {NAN, NAN, fTiefe, fBeckenFlaeche};
}

void CSchachtVersickerung::LoescheErgebnisseVorDim()
{
    const double dauer = fDauerMass;
    CSickerBecken::LoescheErgebnisseVorDim();
    fDauerMass = dauer;
}

// ---- Step and check ----

void CSchachtVersickerung::Abfluss()
{
    PruefeSchrittKennlinien();
    const double dt = Zeitschritt();
    const double qzu = fQzu;
    if (qzu > fMaxZulauf)
        fMaxZulauf = qzu;
    const double S = dt * qzu + fVolumenAlt;
    const double h = pKLZ->AuswerteY(S);
    fWasserstand = h;
    if (h <= 0.0) {
        fWasserstand = 0.0;
        fVolumen = 0.0;
        fQLeer = fVolumenAlt / dt + qzu;
        fQab = fQLeer * fAnteilLeerQab;
        fQueb = fQLeer * fAnteilLeerQueb;
        if (pBeckenBilanz)
            pBeckenBilanz->EinstauEnde(2);
    } else {
        fVolumen = pKLVolumen->AuswerteX(h);
        fQab = pKLQab->AuswerteX(h);
        fQueb = pKLQueb->AuswerteX(h);
        BilanzEinstau();
    }
    if (pZiel)
        pZiel->setQzu(fQab);
    if (pZielQueb)
        pZielQueb->setQzu(fQueb);
    if (!pFrachtZu.empty())
        Fracht();
    fSumZulauf += dt * qzu;
    fSumAblauf += dt * fQab;
    fSumUeberlauf += dt * fQueb;
    if (fQab > fMaxAblauf)
        fMaxAblauf = fQab;
    if (fQueb > fMaxUeberlauf)
        fMaxUeberlauf = fQueb;
    fVolumenAlt = fVolumen;
    fQuebAlt = fQueb;
    fQzu = 0.0;
    if (bAusgabe)
        SchreibeGanglinie();
}

int CSchachtVersickerung::CheckData(int code)
{
    CAbfluss::CheckData(code);
    if (!pZielQueb)
        throw CFehler(static_cast<UINT>(code), FEHLER_MODELL, 5014u, sName);
    return 1;
}

// ---- Records ----

void CSchachtVersickerung::Serialize(CArchive& ar)
{
    CSickerBecken::Serialize(ar);
    if (ar.IsStoring()) {
        ar << iSchachtTyp << fDFilter << fDSand << fReserve << fDInnen << fDAussen << iDNSchacht;
        return;
    }
    ar >> iSchachtTyp >> fDFilter >> fDSand >> fReserve >> fDInnen >> fDAussen >> iDNSchacht;
}

void CSchachtVersickerung::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    try {
        out << UxString("REM_") + sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    CSickerBecken::SchreibeObjektKopf(out, 0);
    // The family's files put the area infiltration's captions over the shaft's values.
    try {
        for (const char* titel : {"Filtertyp", "Filterschicht [m]", "Sand-/Kiesschicht [m]", "Innendurchmesser [m]",
                                  "Außendurchmesser [m]", "DN [mm]"})
            out << UxString(titel);
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    bAusgabeKopf = 0;
}

void CSchachtVersickerung::SchreibeObjekt(UxCSVOutput& out, int)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, 0);
    try {
        out << sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    CSickerBecken::SchreibeObjekt(out, 0);
    try {
        out << iSchachtTyp << fDFilter << fDSand << fDInnen << fDAussen << iDNSchacht;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CSchachtVersickerung::LeseObjekt(UxCSVInput& in, double version)
{
    CSickerBecken::LeseObjekt(in, version);
    try {
        in >> &iSchachtTyp >> &fDFilter >> &fDSand >> &fDInnen >> &fDAussen >> &iDNSchacht;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

void CSchachtVersickerung::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    if (iCallingProgramm_g == 6) {
        CAbfluss::ErzeugeDBFelder(liste);
        return;
    }
    liste->AddFeld("SCHTYP", DBFELD_TEXT, 5, 0);
    liste->AddFeld("DFILTER", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("DSAND", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("DN", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("DNAUSSEN", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("DNGEWAEHLT", DBFELD_INT, 5, 0);
    // Appended: the original table has neither, so that a reader could not tell its shafts
    // apart; the list reader takes a record's name and type from them.
    liste->AddFeld("Typ", DBFELD_TEXT, 40, 0);
    liste->AddFeld("Name", DBFELD_TEXT, 40, 0);
    // Nor its overflow target, which the infiltrating basin's part does not hold.
    liste->AddFeld(NebenzielFeld(Nebenziel::Ueberlauf), DBFELD_TEXT, 40, 0)->bAnhang = true;
    liste->AddFeld("Untertabelle_SICKERBK", DBFELD_INT, 10, 0);
    CSickerBecken::ErzeugeDBFelder(liste);
}

int CSchachtVersickerung::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    if (iCallingProgramm_g == 6 || !liste)
        return CAbfluss::SchreibeDBFelder(liste, n);
    liste->SetValue(UxString("SCHTYP"), UxString(std::to_string(iSchachtTyp).c_str()), n + 1);
    liste->SetValue(UxString("DFILTER"), fDFilter, n + 2);
    liste->SetValue(UxString("DSAND"), fDSand, n + 3);
    liste->SetValue(UxString("DN"), fDInnen, n + 4);
    liste->SetValue(UxString("DNAUSSEN"), fDAussen, n + 5);
    liste->SetValue(UxString("DNGEWAEHLT"), iDNSchacht, n + 6);
    liste->SetValue(UxString("Typ"), sTypName, n + 7);
    liste->SetValue(UxString("Name"), sName, n + 8);
    liste->SetValue(UxString(NebenzielFeld(Nebenziel::Ueberlauf)), sNameZielQueb, n + 9);
    liste->SetValue(UxString("Untertabelle_SICKERBK"), 2866, n + 10);
    return CSickerBecken::SchreibeDBFelder(liste, n + 10);
}

int CSchachtVersickerung::LeseDBFelder(CDBFeldListe* liste, int n)
{
    if (iCallingProgramm_g == 6)
        return LeseDBFelderWB(liste, n);
    if (!liste)
        return n;
    UxString typ;
    liste->GetValue(UxString("SCHTYP"), typ, n + 1);
    if (!typ.IsEmpty())
        iSchachtTyp = std::atoi(typ.c_str());
    liste->GetValue(UxString("DFILTER"), fDFilter, n + 2);
    liste->GetValue(UxString("DSAND"), fDSand, n + 3);
    liste->GetValue(UxString("DN"), fDInnen, n + 4);
    liste->GetValue(UxString("DNAUSSEN"), fDAussen, n + 5);
    liste->GetValue(UxString("DNGEWAEHLT"), iDNSchacht, n + 6);
    const UxString ueberlauf(NebenzielFeld(Nebenziel::Ueberlauf));
    if (liste->IstBelegt(ueberlauf, n + 9))
        liste->GetValue(ueberlauf, sNameZielQueb, n + 9);
    return CSickerBecken::LeseDBFelder(liste, n + 10);
}

int CSchachtVersickerung::SchreibeShapeKopf(CMoTableDesc& desc)
{
    desc.SetFieldCount(1);
    desc.SetFieldName(0, "Name");
    desc.SetFieldType(0, MoFieldText);
    desc.SetFieldLength(0, 16);
    return 1;
}

int CSchachtVersickerung::SchreibeShape(CMoRecordset& rs, int neu)
{
    if (neu)
        rs.AddNew();
    CMoFields felder = rs.GetFields();
    SetValue(felder, "Name", sName.c_str());
    rs.Update();
    return 1;
}

// ---- Tables ----

void CSchachtVersickerung::InitTabellen()
{
    if (pDBFeldListe)
        return;
    pBitmapEinzel = new CDib;
    pBitmapEinzel->LoadBitmapA(9142);
    pBitmapGruppe = new CDib;
    pBitmapGruppe->LoadBitmapA(9143);
    const int h = iCallingProgramm_g;
    if (h == 6) {
        pListenInfo = new CListenInfo(3, 2874, 1140, 8075, 50, 1);
        // Plain tables: a table of kind 7 would count as storage events, which the report
        // leaves out by default.
        for (int t = 0; t < 3; ++t)
            pListenInfo->InitTabellenFelder(t, 7, 2541 + t, 0, 1);
        SetTabellenFelderWBM3(pListenInfo, 0);
        SetTabellenFelderWBMM(pListenInfo, 1);
        SetTabellenFelderWBPROZ(pListenInfo, 2);
    } else if (h == 1 || h == 3 || h == 5) {
        pListenInfo = BenannteTabellen({{7000, 6, 0}, {7008, 10, 0}, {7002, 8, 1}}, 2874, 1140, 8075, 50);
    } else {
        pListenInfo = BenannteTabellen(AnlagenTabellenSimulation(h, false), 2874, 1140, 8075, 50);
    }
    pListenInfo->SetOrgTabellen();
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CSchachtVersickerung");
    pDBFeldListe = new CDBFeldListe(2874, 50);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

int CSchachtVersickerung::GetTabellenTyp(int tabelle)
{
    // The other hosts number their tables by index: three in the design hosts, seven in the
    // simulation hosts.
    const int h = iCallingProgramm_g;
    const int anzahl = h == 6 || h == 1 || h == 3 || h == 5 ? 3 : 7;
    if (tabelle < 0 || tabelle >= anzahl)
        return -1;
    return h == 6 ? 7 + tabelle : tabelle;
}

UxString CSchachtVersickerung::GetTabellenText(int tabelle, int spalte)
{
    const int typ = GetTabellenTyp(tabelle);
    if (iCallingProgramm_g != 6)
        return typ >= 0 && spalte == 0 ? sName : UxString();
    const double flaeche = getWBFlaecheGesamt() * 10000.0;
    switch (typ) {
    case 7: return GetTabellenTextWMM3(spalte, flaeche);
    case 8: return GetTabellenTextWMMM(spalte, flaeche);
    case 9: return GetTabellenTextWMPROZ(spalte, flaeche);
    default: return UxString();
    }
}

int CSchachtVersickerung::GetEinzelAnzeige(int tabelle)
{
    return tabelle == 6 ? 1 : 0;
}

CEreignisListe* CSchachtVersickerung::GetAktiveEinzelListe(int tabelle)
{
    return EreignisTabelle(pBeckenBilanz, GetEinzelAnzeige(tabelle) != 0);
}

void CSchachtVersickerung::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    if (tabelle != 5 || !pListenInfo || !model) {
        CSickerBecken::InitAnzeige(tabelle, model);
        return;
    }
    for (int spalte : {2, 3, 4, 6, 7, 8})
        pListenInfo->SetTabellenFeldUnitWB(tabelle, spalte, model->iWBZeitraum == 1, 0);
}

void CSchachtVersickerung::KodeFelder(std::vector<SKodeFeld>& felder)
{
    CSickerBecken::KodeFelder(felder);
    felder.push_back({"SCHTYP", &iSchachtTyp, 0, 1});
    // The shaft as its page takes it: a DN from 1 to 10000 mm, diameters above 0 up to
    // 999999 mm, depth and layers up to 999999 m.
    const double grenze = 999.999;
    felder.push_back({"DN", &fDInnen, std::numeric_limits<double>::min(), grenze});
    felder.push_back({"DNAUSSEN", &fDAussen, std::numeric_limits<double>::min(), grenze});
    felder.push_back({"DNGEWAEHLT", &iDNSchacht, 1, 10000});
    felder.push_back({"Tiefe", &fTiefe, 0.0, 999999.0});
    felder.push_back({"Filterschicht", &fDFilter, 0.0, 999999.0});
    felder.push_back({"Sandschicht", &fDSand, 0.0, 999999.0});
}

bool CSchachtVersickerung::SeitenBereich(const CBecken* teil, int i, SBereich& b) const
{
    if (teil != this || i != 2)
        return false;
    b = {0.0, 999999.0, 0.0, 2.0};
    return true;
}

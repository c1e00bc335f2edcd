#include "model/catchment/AbflBildParamNatuerlich.h"

#include "base/UxCSV.h"
#include "base/UxFortran.h"
#include "model/catchment/AbflBildParamIntern.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/SatzImKonstruktor.h"

IMPLEMENT_SERIAL(CAbflBildParamNatuerlich, CAbflBildParamBasis, 1)
IMPLEMENT_OBJEKT_STATICS(CAbflBildParamNatuerlich)

using abp::Text;

CAbflBildParamNatuerlich::CAbflBildParamNatuerlich() : CAbflBildParamBasis(), fReserve(0.0), fKNatur(0.0)
{
    CAbflBildParamNatuerlich::Init1();
}

CAbflBildParamNatuerlich::CAbflBildParamNatuerlich(CTarveloObjekt* model, UxString name)
    : CAbflBildParamBasis(model, name), fReserve(0.0), fKNatur(0.0)
{
    if (pTarveloObjekt)
        abp::Eintragen(pTarveloObjekt->AbflBildParamNatuerlichListe, this);
    CAbflBildParamNatuerlich::Init1();
}

CAbflBildParamNatuerlich::CAbflBildParamNatuerlich(CTarveloObjekt* model, UxString name, double psiA, double psiE,
                                                   double vMuld, double vBen)
    : CAbflBildParamBasis(model, name), fReserve(0.0), fKNatur(0.0)
{
    if (pTarveloObjekt)
        abp::Eintragen(pTarveloObjekt->AbflBildParamNatuerlichListe, this);
    PSINULL = psiA;
    PSIE = psiE;
    VMULD = vMuld;
    VBEN = vBen;
    CAbflBildParamNatuerlich::Init1();
}

CAbflBildParamNatuerlich::CAbflBildParamNatuerlich(CTarveloObjekt* model, UxCSVInput& in, int modus, double version)
    : CAbflBildParamBasis(model), fReserve(0.0), fKNatur(0.0)
{
    if (pTarveloObjekt)
        abp::Eintragen(pTarveloObjekt->AbflBildParamNatuerlichListe, this);
    CAbflBildParamNatuerlich::Init1();
    LeseSatzImKonstruktor(*this, in, modus, version);
}

CAbflBildParamNatuerlich::CAbflBildParamNatuerlich(CTarveloObjekt* model, UxFortranInput& in)
    : CAbflBildParamBasis(model), fReserve(0.0), fKNatur(0.0)
{
    if (pTarveloObjekt)
        abp::Eintragen(pTarveloObjekt->AbflBildParamNatuerlichListe, this);
    CAbflBildParamNatuerlich::Init1();
    LeseFortranObjekt(in);
}

CAbflBildParamNatuerlich::CAbflBildParamNatuerlich(CTarveloObjekt* model, CAbflBildParamNatuerlich* quelle, int flag)
    : CAbflBildParamBasis(model, quelle, flag), fReserve(0.0), fKNatur(0.0)
{
    if (pTarveloObjekt && flag == 0)
        abp::Eintragen(pTarveloObjekt->AbflBildParamNatuerlichListe, this);
    CAbflBildParamNatuerlich::Init1();
    CAbflBildParamNatuerlich::operator=(quelle);
    bIntern = 1; // Init1 cleared the copy's mark
}

CAbflBildParamNatuerlich::~CAbflBildParamNatuerlich()
{
    if (pTarveloObjekt)
        abp::Austragen(pTarveloObjekt->AbflBildParamNatuerlichListe, this);
}

// The base's Init1 is not run again: the values given to the constructor stay.
void CAbflBildParamNatuerlich::Init1()
{
    sTypName = Text(2804);
    sKurzName = Text(4003);
    iTyp = 8025;
    iImageID = 110;
    CAbflBildParamNatuerlich::BerechneKoeffizienten();
}

// The set's own loss coefficient follows the base's.
void CAbflBildParamNatuerlich::BerechneKoeffizienten()
{
    CAbflBildParamBasis::BerechneKoeffizienten();
    fKNatur = fK;
}

CAbflBildParamNatuerlich& CAbflBildParamNatuerlich::operator=(CAbflBildParamNatuerlich* quelle)
{
    CAbflBildParamBasis::operator=(static_cast<CAbflBildParamBasis*>(quelle));
    return *this;
}

void CAbflBildParamNatuerlich::Kopiere(CObjekt* quelle)
{
    if (auto* q = dynamic_cast<CAbflBildParamNatuerlich*>(quelle))
        operator=(q);
}

void CAbflBildParamNatuerlich::EinfuegeInListe(CTarveloObjekt* model)
{
    CAbflBildParamBasis::EinfuegeInListe(model);
    if (pTarveloObjekt)
        abp::Eintragen(pTarveloObjekt->AbflBildParamNatuerlichListe, this);
}

void CAbflBildParamNatuerlich::LoescheAusListe()
{
    CAbflBildParamBasis::LoescheAusListe();
    if (pTarveloObjekt)
        abp::Austragen(pTarveloObjekt->AbflBildParamNatuerlichListe, this);
}

int CAbflBildParamNatuerlich::CheckData(int a)
{
    CAbflBildParamBasis::CheckData(a);
    return 1;
}

// ---- Step ----

void CAbflBildParamNatuerlich::AbflWirksNieder(int, double N, double E, double f)
{
    fRegen = N;
    fVerdunstung = E;
    fVerdFaktor = f;
    fSumRegenBrutto += N;
    fVorlaufBrutto += N;
    fRegenNetto = 0.0;
    if (N > 0.0) {
        double R = Benetzung(N);
        fMuldFuellNeu = 1.0 - (1.0 - fMuldFuell) * AbpExp(-fKNatur * R);
        fRegenNetto = (R - (fMuldFuellNeu - fMuldFuell) * VMULD) * PSIE;
        fSumRegenNetto += fRegenNetto;
        fVorlaufNetto += fRegenNetto;
    } else {
        fBenetzNeu = fBenetz - E;
        if (fBenetzNeu < 0.0)
            fBenetzNeu = 0.0;
        fMuldFuellNeu = fMuldFuell < 0.01 ? 0.0 : fMuldFuell * AbpExp(-fKNatur * E);
    }
    fBenetz = fBenetzNeu;
    fMuldFuell = fMuldFuellNeu;
}

// Evaporation and depression water are not summed by the step: all that has not run off
// or stayed on the surface is the permanent loss.
void CAbflBildParamNatuerlich::SimEnde()
{
    fSumVDauer = fSumRegenBrutto - fSumRegenNetto - fSumVBen - fSumVMuld - fBenetzNeu;
    fSumVerdunstung = fSumVBen + fSumVMuld + fSumVDauer;
    CAbflBildParamBasis::SimEnde();
}

// ---- Records ----

void CAbflBildParamNatuerlich::LeseObjekt(UxCSVInput& in, double version)
{
    CAbflBildParamBasis::LeseObjekt(in, version);
    StoffRWNachLesen(sName);
    BerechneKoeffizienten();
}

void CAbflBildParamNatuerlich::LeseZuzerObjekt(UxCSVInput& in, double)
{
    LeseZuzerSatz(in, {});
}

int CAbflBildParamNatuerlich::LeseFortranObjekt(UxFortranInput& in)
{
    UxString name = LeseFortranSatz(in);
    setName(name);
    BerechneKoeffizienten();
    return 0;
}

void CAbflBildParamNatuerlich::SchreibeObjektKopf(UxCSVOutput& out)
{
    SchreibeSatzKopf(out, 0, {});
    bAusgabeKopf = 0;
}

void CAbflBildParamNatuerlich::SchreibeObjekt(UxCSVOutput& out)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out);
    SchreibeSatz(out, {});
}

void CAbflBildParamNatuerlich::SchreibeBestand(UxCSVOutput& out)
{
    try {
        out << "ABFBLD_BESTAND";
        out << sName;
        out << "nat";
        out << sNameRS;
        out << VBEN;
        out << VMULD;
        out << PSINULL;
        out << PSIE;
        for (int i = 0; i < 4; ++i)
            out << 0;
        int n = static_cast<int>(cFrachtZu.size());
        for (int i = 0; i < 24; ++i) {
            out << (i < n ? cFrachtZu[static_cast<size_t>(i)] : 0.0);
            out << 0;
        }
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CAbflBildParamNatuerlich::ErzeugeDBFelder(CDBFeldListe* liste)
{
    ErzeugeDBFelderUntertabelle(liste);
}

int CAbflBildParamNatuerlich::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    return SchreibeDBFelderUntertabelle(liste, n);
}

int CAbflBildParamNatuerlich::LeseDBFelder(CDBFeldListe* liste, int n)
{
    n = LeseDBFelderUntertabelle(liste, n);
    BerechneKoeffizienten();
    return n;
}

// ---- Tables ----

int CAbflBildParamNatuerlich::GetTabellenTyp(int t)
{
    int h = iCallingProgramm_g;
    if (h == 1 || h == 3 || h == 5 || h == 6)
        return t == 0 ? 0 : -1;
    if (h == 2 || h == 4 || h == 7 || h == 8)
        return (t == 0 || t == 1) ? t : -1;
    return t;
}

UxString CAbflBildParamNatuerlich::GetTabellenText(int tabelle, int spalte)
{
    int typ = GetTabellenTyp(tabelle);
    if (typ == 0)
        return KennwertText(spalte);
    if (typ == 1) {
        if (spalte == 0)
            return sName;
        if (spalte < 1 || spalte > 4)
            return Text(1161);
        if (!bErgebnisse)
            return Text(1802);
        double f = pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0;
        double werte[] = {0.0, fSumRegenBrutto, fSumRegenNetto, fSumVMuld, fSumVBen};
        return abp::Zahl("%7.2lf", werte[spalte] * f);
    }
    return Text(1161);
}

void CAbflBildParamNatuerlich::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    if (GetTabellenTyp(tabelle) != 1) {
        CAbflBildParamBasis::InitAnzeige(tabelle, model);
        return;
    }
    if (!pListenInfo || !model)
        return;
    for (int c = 1; c <= 4; ++c)
        pListenInfo->SetTabellenFeldUnitWB(tabelle, c, model->iWBZeitraum, 1);
}

void CAbflBildParamNatuerlich::InitTabellen()
{
    if (pListenInfo)
        return;
    pListenInfo = new CListenInfo(2, 2804, 1008, 8022, 22, 1);
    SetzeKennwertSpalten(pListenInfo, 0);
    pListenInfo->InitTabellenFelder(1, 5, 7903, 1, 1);
    CFeldInfo bilanz[] = {{150, 0, 1121, 1094, 1}, {100, 1, 7904, 1774, 1}, {100, 1, 7905, 1774, 1},
                          {100, 1, 1946, 1774, 1}, {100, 1, 1938, 1774, 1}};
    for (int c = 0; c < 5; ++c)
        pListenInfo->SetTabellenFelder(1, c, bilanz[c]);
    pListenInfo->SetOrgTabellen();
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CAbflBildParamNatuerlich");
    pDBFeldListe = new CDBFeldListe(2804, 22);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

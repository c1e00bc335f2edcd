#include "model/results/RueBilanz.h"
#include "model/objects/Objekt.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"

IMPLEMENT_EREIGNIS(CRueEreignis)
IMPLEMENT_SERIAL(CRueBilanz, CBilanz, 1)

// Dropped with the other descriptions when the tables are built anew.
static const bool bTabellenZeigerCRueBilanz = CObjekt::MerkeTabellenZeiger(&CRueBilanz::pListenInfo, nullptr);

// ---------------------------------------------------------------------------------------
// Event

std::span<const CRueEreignis::Mass> CRueEreignis::Masse()
{
    using E = CRueEreignis;
    static constexpr Mass masse[] = {&E::fMaxQueb, &E::fSumQueb, &E::fSumQzu, &E::fSumQab,
                                     &E::fMaxQzu,  &E::fMaxQab,  &E::fTVorh,  &E::fNVorh};
    return masse;
}

CRueEreignis& CRueEreignis::operator=(CRueEreignis* quelle) { return Uebernimm(quelle, &CRueEreignis::fTVorh); }

bool CRueEreignis::Kriterium(int kriterium, double& wert) const
{
    switch (kriterium) {
    case 0: wert = static_cast<double>(iDauer); return true;
    case 1: wert = fSumQueb; return true;
    case 2: wert = fMaxQueb; return true;
    default: return false;
    }
}

UxString CRueEreignis::GetTabellenText(int spalte)
{
    using E = CRueEreignis;
    static constexpr SSpalte werte[] = {{&E::fMaxQzu, 1000.0}, {&E::fMaxQab, 1000.0}, {&E::fMaxQueb, 1000.0},
                                        {&E::fSumQzu},         {&E::fSumQab},         {&E::fSumQueb},
                                        {&E::fNVorh},          {&E::fTVorh}};
    return SpaltenText(spalte, werte);
}

void CRueEreignis::SchreibeObjekt(UxCSVOutput& out, int modus) { SchreibeZeile(out, modus, CsvWerte()); }

void CRueEreignis::Serialize(CArchive& ar)
{
    using E = CRueEreignis;
    CEreignis::Serialize(ar);
    SerializeMasse(ar, {&E::fMaxQzu, &E::fMaxQueb, &E::fSumQzu, &E::fSumQab, &E::fSumQueb, &E::fNVorh});
    // Our own files carry the largest outflow behind the fields the event always had.
    if (DateiHatErweiterung()) SerializeMasse(ar, {&E::fMaxQab});
}

// ---------------------------------------------------------------------------------------
// Balance

CRueBilanz::CRueBilanz() { CRueBilanz::Init1(); }

CRueBilanz::CRueBilanz(CTarveloObjekt* model, CRueBilanzEigner* rue) : TEinstauBilanz(model, rue)
{
    CRueBilanz::Init1();
}

CRueBilanz::CRueBilanz(CTarveloObjekt* model, CRueBilanzEigner* rue, int n) : CRueBilanz(model, rue)
{
    SetMaxAnzahlEreignisse(n);
}

void CRueBilanz::Einstau()
{
    if (!pEigner) return;
    const int dt = Zeitschritt();
    OeffneEreignis();
    CRueEreignis* akt = GetAktEreignis();
    const double qzu = pEigner->getBilanzQzu();
    const double qab = pEigner->getBilanzQab();
    akt->setMaxQab(qab);
    akt->setMaxQzu(qzu);
    akt->setSumQab(dt * qab * 60.0);
    akt->setSumQzu(dt * qzu * 60.0);
    const double queb = pEigner->getBilanzQueb();
    if (queb > 0.0) {
        ZaehleUeberlauf(dt);
        akt->setMaxQueb(queb);
        akt->setSumQueb(dt * queb * 60.0);
    }
}

void CRueBilanz::Statistik()
{
    if (!Wiederkehrzeiten(cEinstauListe)) return;
    for (CEreignis* e : cEinstauListe)
        if (static_cast<CRueEreignis*>(e)->fSumQueb > 0.0) e->SetImage(EREIGNIS_IMAGE_UEBERLAUF);
}

void CRueBilanz::SchreibeEinstau(UxCSVOutput& out)
{
    SchreibeEinstauZeilen(out, "RUE_EINSTAU", [](CEreignis& e) { return static_cast<CRueEreignis&>(e).CsvWerte(); });
}

void CRueBilanz::InitTabellen() { InitEreignisTabelle(pListenInfo, 2865, 1137, 8064, "CRueBilanz", 12, &SetTabellenFelder); }

void CRueBilanz::SetTabellenFelder(int t, CListenInfo* info)
{
    static const SSpalte spalten[] = {
        {45, 1, 1608, 1094, 1}, {100, 0, 1596, 1094, 1}, {70, 0, 1617, 1094, 1}, {50, 1, 1597, 1773, 1},
        {70, 1, 1604, 1752, 1}, {70, 1, 1602, 1752, 1},  {70, 1, 1603, 1752, 1}, {70, 1, 1611, 1756, 0},
        {70, 1, 1610, 1756, 0}, {70, 1, 1613, 1756, 0},  {60, 1, 1609, 1779, 1}, {60, 1, 1614, 2068, 0},
    };
    SetzeSpalten(info, t, spalten, 12);
}

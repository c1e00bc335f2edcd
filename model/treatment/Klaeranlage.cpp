// The treatment plant's data, load steps and curves.
#include "model/treatment/Klaeranlage.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Nirvana.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"
#include "model/rain/Ganglinie.h"
#include "model/rain/Kennlinie.h"
#include "model/treatment/TreatmentHilfen.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CKlaeranlage, CKlaerBecken, 1)
IMPLEMENT_OBJEKT_STATICS(CKlaeranlage)

using treatment::Text;

CKlaeranlage::CKlaeranlage() : CKlaerBecken()
{
    InitTabellen();
    CKlaeranlage::Init1();
    CKlaeranlage::InitKennlinien();
}

CKlaeranlage::CKlaeranlage(CTarveloObjekt* model) : CKlaerBecken(model)
{
    InitTabellen();
    Listen(model, true);
    CKlaeranlage::Init1();
    CKlaeranlage::InitKennlinien();
}

CKlaeranlage::CKlaeranlage(CTarveloObjekt* model, UxString name) : CKlaerBecken(model, name)
{
    InitTabellen();
    Listen(model, true);
    CKlaeranlage::Init1();
    CKlaeranlage::InitKennlinien();
}

CKlaeranlage::CKlaeranlage(CTarveloObjekt* model, UxCSVInput& in, int, double version) : CKlaerBecken(model)
{
    CKlaeranlage* vorher = model ? model->pKlaeranlage : nullptr;
    InitTabellen();
    Listen(model, false);
    CKlaeranlage::Init1();
    CKlaeranlage::InitKennlinien();
    try {
        CKlaeranlage::LeseObjekt(in, version);
    } catch (...) {
        // A throwing constructor runs no destructor of its own: neither the list nor the
        // model may keep the plant, and its curves go with it.
        treatment::LoescheKurve(pKLQ);
        for (CKennlinie*& k : pKLK)
            treatment::LoescheKurve(k);
        if (model && model->KlaeranlageListe)
            model->KlaeranlageListe->remove(this);
        if (model && model->pKlaeranlage == this)
            model->pKlaeranlage = vorher;
        throw;
    }
}

CKlaeranlage::CKlaeranlage(CTarveloObjekt* model, UxString name, CKlaeranlage* quelle) : CKlaeranlage(model, name)
{
    CKlaeranlage::operator=(quelle);
}

CKlaeranlage::~CKlaeranlage()
{
    treatment::LoescheKurve(pKLQ);
    for (CKennlinie*& k : pKLK)
        treatment::LoescheKurve(k);
    CTarveloObjekt* m = pTarveloObjekt;
    if (!m)
        return;
    if (m->KlaeranlageListe)
        m->KlaeranlageListe->remove(this);
    if (m->NaturListe)
        m->NaturListe->remove(this);
    if (m->pKlaeranlage == this) {
        CObjekt* erste = m->KlaeranlageListe ? m->KlaeranlageListe->GetHead() : nullptr;
        m->pKlaeranlage = dynamic_cast<CKlaeranlage*>(erste);
    }
}

void CKlaeranlage::Listen(CTarveloObjekt* model, bool natur)
{
    if (!model)
        return;
    for (CObjektListe* l : {model->KlaeranlageListe, natur ? model->NaturListe : nullptr})
        if (l && std::find(l->begin(), l->end(), this) == l->end())
            l->AddTail(this);
    model->pKlaeranlage = this;
}

void CKlaeranlage::Init1()
{
    sTypName = Text(2840);
    sKurzName = Text(CTarveloObjekt::bTovraKlaer ? 4040 : 4036);
    iTyp = TYP_KLAERANLAGE;
    iImageID = 163;
    cNameZielQrueck.Empty();
    pZielQrueck = nullptr;
    bKLQAuto = 1;
    for (int i = 0; i < SLOTS; ++i) {
        bAbKonzKonst[i] = 0;
        fWirkungsgrad[i] = 0.9;
        fAbKonzMin[i] = 0.0;
        cNameGanglinie[i].Empty();
        pGanglinie[i] = nullptr;
        bKLKAuto[i] = 1;
    }
}

void CKlaeranlage::Init2()
{
    CKlaerBecken::Init2();
    InitKennlinien();
}

CKlaeranlage& CKlaeranlage::operator=(CKlaeranlage* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    CKlaerBecken::operator=(static_cast<CKlaerBecken*>(quelle));
    cFraktionierung = quelle->cFraktionierung;
    bKLQAuto = quelle->bKLQAuto;
    cNameKLQ = quelle->cNameKLQ;
    if (pKLQ && quelle->pKLQ)
        *pKLQ = quelle->pKLQ;
    const int n = std::min(pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : iAnzahlStoffe_g, SLOTS);
    for (int i = 0; i < n; ++i) {
        fWirkungsgrad[i] = quelle->fWirkungsgrad[i];
        fAbKonzMin[i] = quelle->fAbKonzMin[i];
        cNameGanglinie[i] = quelle->cNameGanglinie[i];
        bAbKonzKonst[i] = quelle->bAbKonzKonst[i];
        bKLKAuto[i] = quelle->bKLKAuto[i];
        if (pKLK[i] && quelle->pKLK[i])
            *pKLK[i] = quelle->pKLK[i];
    }
    return *this;
}

void CKlaeranlage::Kopiere(CObjekt* quelle)
{
    if (quelle && quelle->IsKindOf(RUNTIME_CLASS(CKlaeranlage)))
        operator=(static_cast<CKlaeranlage*>(quelle));
}

void CKlaeranlage::EinfuegeInListe(CTarveloObjekt* model)
{
    CKlaerBecken::EinfuegeInListe(model);
    Listen(model, true);
}

void CKlaeranlage::LoescheAusListe()
{
    CKlaerBecken::LoescheAusListe();
    if (!pTarveloObjekt)
        return;
    if (pTarveloObjekt->KlaeranlageListe)
        pTarveloObjekt->KlaeranlageListe->remove(this);
    if (pTarveloObjekt->NaturListe)
        pTarveloObjekt->NaturListe->remove(this);
}

void CKlaeranlage::InitSimulation()
{
    // A plant writes no hydrograph file.
    bAusgabe = 0;
    CKlaerBecken::InitSimulation();
}

void CKlaeranlage::BerechneVolumenEtc()
{
    const CZustandASM1& f = cFraktionierung;
    fSummeCSBFraktionen = f.SI + f.SS + f.XI + f.XS + f.XBH;
}

void CKlaeranlage::Zuordnen()
{
    CKlaerBecken::Zuordnen();
    if (!pTarveloObjekt || !pTarveloObjekt->GanglinieListe || pTarveloObjekt->GanglinieListe->IsEmpty())
        return;
    const int n = std::min(pTarveloObjekt->iAnzStoffe, SLOTS);
    // A name that matches no pattern leaves no pattern behind, not the one resolved before.
    for (int i = 0; i < n; ++i)
        pGanglinie[i] = dynamic_cast<CGanglinie*>(pTarveloObjekt->GanglinieListe->find(cNameGanglinie[i]));
}

void CKlaeranlage::Neu()
{
    CZustandASM1& f = cFraktionierung;
    f.SI = 0.05;
    f.SS = 0.15;
    f.XI = 0.15;
    f.XS = 0.45;
    f.XBH = 0.2;
    f.XBA = 0.02;
    f.XP = 0.02;
    f.SO = 0.1;
    f.SNO = 0.01;
    f.SND = 0.01;
    f.XND = 0.03;
    f.SALK = 8.0;
    if (pTarveloObjekt && pTarveloObjekt->pStoffG) {
        const int csb = pTarveloObjekt->pStoffG->getIndex(UxString("CSB"));
        const int n = pTarveloObjekt->pStoffG->getIndex(UxString("N"));
        if (csb >= 0 && csb < SLOTS) {
            fAbKonzMin[csb] = 20.0;
            fWirkungsgrad[csb] = 0.95;
        }
        if (n >= 0 && n < SLOTS) {
            fAbKonzMin[n] = 1.0;
            fWirkungsgrad[n] = 0.9;
        }
    }
    CKlaerBecken::Neu();
    if (pTarveloObjekt && pTarveloObjekt->pNirvana) {
        sNameZiel = pTarveloObjekt->pNirvana->getName();
        pZiel = pTarveloObjekt->pNirvana;
    }
    BerechneVolumenEtc();
}

int CKlaeranlage::CheckData(int code)
{
    CKlaerBecken::CheckData(code);
    if (!MitKlaer())
        return 1;
    const UINT c = static_cast<UINT>(code);
    if (!pKLQ)
        throw CFehler(c, FEHLER_MODELL, 5053, sName);
    pKLQ->CheckData(code, 1, 1);
    BerechneVolumenEtc();
    if (bKlaerModul && std::fabs(fSummeCSBFraktionen - 1.0) > 1e-05)
        throw CFehler(c, FEHLER_MODELL, 5054, sName);
    return 1;
}

// ---- Curves ----

UxString CKlaeranlage::NameKLK(int i) const
{
    UxString nummer;
    nummer.Format("%1d", i + 1);
    return treatment::Getrimmt(sName) + "_KLK" + nummer;
}

void CKlaeranlage::InitKennlinien()
{
    CKlaerBecken::InitKennlinien();
    cNameKLQ = treatment::Getrimmt(sName) + "_KLQ";
    treatment::EigeneKurve(pKLQ, bKLQAuto, cNameKLQ, KL_FAKTOR);
    for (int i = 0; i < SLOTS; ++i)
        treatment::EigeneKurve(pKLK[static_cast<size_t>(i)], 1, NameKLK(i), KL_FAKTOR);
}

void CKlaeranlage::KennlinienAufbauen()
{
    CKlaerBecken::KennlinienAufbauen();
    if (bKLQAuto)
        BerechneSchwerKennlinien();
    BerechneAblaufkonzKennlinien();
}

void CKlaeranlage::BerechneSchwerKennlinien()
{
    if (!pKLQ)
        pKLQ = new CKennlinie(cNameKLQ, KL_FAKTOR);
    treatment::Konstant(pKLQ, 0.0, 1.0, 1.0);
}

void CKlaeranlage::BerechneAblaufkonzKennlinien()
{
    for (int i = 0; i < SLOTS; ++i)
        if (bKLKAuto[i]) {
            if (!pKLK[i])
                pKLK[i] = new CKennlinie(NameKLK(i), KL_FAKTOR);
            treatment::Konstant(pKLK[i], 0.0, 1.0, 1.0);
        }
}

void CKlaeranlage::KennlinienZuordnen()
{
    const int n = std::min(iAnzahlStoffe_g, SLOTS);
    for (int i = 0; i < n; ++i)
        if (!bKLKAuto[i])
            treatment::NimmKurve(pTarveloObjekt, sName + "_KLK" + UxString(std::to_string(i + 1).c_str()),
                                 pKLK[static_cast<size_t>(i)]);
    CKlaerBecken::KennlinienZuordnen();
}

void CKlaeranlage::EintragenKennlinie()
{
    const int n = std::min(pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : 0, SLOTS);
    for (int i = 0; i < n; ++i)
        treatment::TrageKurveEin(pTarveloObjekt, pKLK[i], bKLKAuto[i]);
    CKlaerBecken::EintragenKennlinie();
}

void CKlaeranlage::UmbenennenKL()
{
    const int n = std::min(pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : 0, SLOTS);
    for (int i = 0; i < n; ++i)
        if (pKLK[i])
            pKLK[i]->setName(sName + "_KLK" + UxString(std::to_string(i + 1).c_str()));
}

int CKlaeranlage::GetDraw()
{
    if (MitKlaer())
        return 1;
    return pTarveloObjekt ? pTarveloObjekt->DrawNatur : 1;
}

// ---- Load step ----

void CKlaeranlage::Fracht()
{
    if (iCallingProgramm_g == 8)
        return;
    if (MitKlaer())
        FrachtKlaer();
    else
        FrachtOhneKlaer();
}

void CKlaeranlage::FrachtOhneKlaer()
{
    const double dt = Dt();
    const int n = std::min(AnzahlStoffe(), SLOTS);
    for (int k = 0; k < n; ++k) {
        const size_t i = static_cast<size_t>(k);
        pKonz[i] = fQzu > 0.0 ? pFrachtZu[i] / fQzu : 0.0;
        double cab;
        if (bAbKonzKonst[i]) {
            cab = fAbKonzMin[i] * 0.001;
        } else {
            cab = (1.0 - fWirkungsgrad[i]) * pKonz[i];
            if (cab < fAbKonzMin[i] * 0.001)
                cab = fAbKonzMin[i] * 0.001;
        }
        if (pKLK[i])
            cab *= pKLK[i]->AuswerteX(fQab);
        if (pGanglinie[i])
            cab *= pGanglinie[i]->getFaktorGang();
        pKonzAb[i] = cab;
        pKonzBecken[i] = cab;
        pFrachtAb[i] = cab * fQab;
        pSumFZulauf[i] += dt * pFrachtZu[i];
        pSumFAblauf[i] += dt * pFrachtAb[i];
    }
    fWab = fWzu;
    fSumWZulauf += dt * fWzu;
    fSumWAblauf += dt * fWab;
    if (pZiel)
        pZiel->setFracht(pFrachtAb.data(), fWab);
    FrachtInit();
}

void CKlaeranlage::FrachtKlaer()
{
    const double dt = Dt();
    const double S = fVolumen + dt * std::max(0.0, fQab + fQrueck + fQabzug);
    Mische(S);
    MischeTemperatur(S, true);
    if (HatZustaende()) {
        CZustandASM1* fzu = pZustandFrachtZu();
        CZustandASM1* fab = pZustandFrachtAb();
        CZustandASM1* z = pZustand();
        Konzentration(pZustandZu(), fzu, fQzu);
        *fab = fzu;
        const double csb = Wert(pFrachtZu, iIndexCSB);
        const double n = Wert(pFrachtZu, iIndexN);
        fab->Fraktioniere(fQzu, csb, n, cFraktionierung);
        Konzentration(z, fab, fQab);
        for (CZustandASM1* p : {pZustandAlt(), pZustandAb(), pZustandRueck(), pZustandAbzug()})
            *p = z;
        pZustandSumZu()->AddMult(fzu, dt);
        pZustandSumAb()->AddMult(fab, dt);
        for (int slot : {iIndexCSB, iIndexN}) {
            if (slot < 0 || static_cast<size_t>(slot) >= pFrachtZu.size() ||
                static_cast<size_t>(slot) >= pKonzBecken.size())
                continue;
            const size_t i = static_cast<size_t>(slot);
            const bool istCSB = slot == iIndexCSB;
            auto summe = [istCSB](CZustandASM1* s) { return istCSB ? s->GetSummeCSBTotal() : s->GetSummeNTotal(); };
            pKonz[i] = fQzu > 0.0 ? pFrachtZu[i] / fQzu : 0.0;
            pSumFZulauf[i] += dt * pFrachtZu[i];
            pKonzBecken[i] = summe(z);
            pKonzAb[i] = summe(pZustandAb());
            pFrachtAb[i] = summe(fab);
            pSumFAblauf[i] = summe(pZustandSumAb());
        }
    }
    FrachtAnZiel(pFrachtAb.data(), fWab, pZustandFrachtAb());
    FrachtInit();
}

/*
 * Models a point of the flow network that hands its inflow on unchanged to its target and
 * documents it on the way: as a hydrograph, a wave file column, an event balance and the shares of
 * flow above ten thresholds. Abfluss does this in each time step from the inflow collected since
 * the last one, and SimEnde turns the sums into percentages. For wave output, Zuordnen has to find
 * the file before InkrementWellendatei reserves the column, which heading and values then use. The
 * remaining methods carry the settings through archives, text records, the import format and
 * database fields.
 */
#include "model/flow/AbfDok.h"

#include "base/UxCSV.h"
#include "base/UxTime.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/flow/Trockenwetter.h"
#include "model/objects/Allgemein.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Wellendatei.h"
#include "model/results/AbflussBilanz.h"
#include "platform/Number.h"
#include "platform/UiServices.h"

#include <cstdio>

using knoten::Text;

IMPLEMENT_SERIAL(CAbfDok, CAbfluss, 1)
IMPLEMENT_OBJEKT_STATICS(CAbfDok)

namespace {

// The simulation period of the model's settings, or the run's clock without them.
void SimZeitraum(const CTarveloObjekt* model, UxDate& beginn, UxDate& ende)
{
    // Without a model neither branch applies, and both dates keep the values the caller gave them.
    if (const CAllgemein* a = model ? model->pAllgemein : nullptr) {
        beginn = a->getSimDatBeginn();
        ende = a->getSimDatEnde();
    } else if (model) {
        beginn = model->cBeginn.GetDate();
        ende = model->cEnde.GetDate();
    }
}

// Thresholds in ascending order for the flow related to the connected area, as Abfluss computes it
// in q.
const double kStuetz[CAbfDok::iMaxAnzahlStuetz] = {0.1, 0.2, 0.5, 1.0, 2.5, 5.0, 10.0, 25.0, 50.0, 100.0};

// The point's event balance learns of the point through this adapter.
class CAbfDokEigner : public CBilanzEigner {
public:
    // Holds a plain pointer back to the point and asks it for each value at the time of the call.
    // The point owns the adapter through pEigner, so the adapter must not be used beyond the
    // point's life.
    explicit CAbfDokEigner(CAbfDok* p) : pDok(p) {}
    UxString getBilanzName() override { return pDok->getName(); }
    UxString getBilanzTypName() override { return pDok->getTypName(); }
    double getBilanzQzu() override { return pDok->getQzu(); }
    double getBilanzQab() override { return pDok->getQab(); }
    int getBilanzSortKrit() override { return pDok->iKriterium; }

private:
    CAbfDok* pDok;
};

} // namespace

// Used when an archive creates the object: it joins no model list and has no event balance until
// Init2 calls InitFelder.
CAbfDok::CAbfDok() : CAbfluss()
{
    CAbfDok::Init1();
}

CAbfDok::CAbfDok(CTarveloObjekt* model, UxString name) : CAbfluss(model, name)
{
    if (model && model->AbfDokListe)
        model->AbfDokListe->AddTail(this);
    CAbfDok::Init1();
    InitFelder();
}

CAbfDok::CAbfDok(CTarveloObjekt* model, CAbfDok* quelle) : CAbfluss(model, quelle)
{
    if (model && model->AbfDokListe)
        model->AbfDokListe->AddTail(this);
    CAbfDok::Init1();
    // Has to come before the assignment, which copies the balance only if both points already have
    // one.
    InitFelder();
    operator=(quelle);
}

CAbfDok::CAbfDok(CTarveloObjekt* model, UxCSVInput& in, int art, double version) : CAbfluss(model)
{
    if (model && model->AbfDokListe)
        model->AbfDokListe->AddTail(this);
    CAbfDok::Init1();
    InitFelder();
    try {
        // 1 selects the import layout, which supplies little more than name and target; other
        // values select the program's own record.
        if (art == 1)
            LeseZuzerObjekt(in, version);
        else
            LeseObjekt(in, version);
    } catch (...) {
        // A throwing constructor runs no destructor of its own: the lists must not keep it.
        LoescheAusListe();
        throw;
    }
}

CAbfDok::~CAbfDok()
{
    // The balance goes first, while the adapter it was given still exists: pEigner is a member and
    // is destroyed only after this body.
    delete pAbflussBilanz;
    pAbflussBilanz = nullptr;
    if (pTarveloObjekt && pTarveloObjekt->AbfDokListe)
        pTarveloObjekt->AbfDokListe->remove(this);
}

// Creates the adapter at the first request and returns the same one afterwards, so a balance that
// is replaced on reading gets the same owner.
CBilanzEigner* CAbfDok::Eigner()
{
    if (!pEigner)
        pEigner = std::make_unique<CAbfDokEigner>(this);
    return pEigner.get();
}

void CAbfDok::StandardStuetz()
{
    for (int i = 0; i < iMaxAnzahlStuetz; ++i)
        fStuetz[i] = kStuetz[i];
}

void CAbfDok::Init1()
{
    // The model's table set-up does not know this class: its descriptors are made here.
    InitTabellen();
    sTypName = Text(2800);
    sKurzName = Text(4000);
    iTyp = TYP_ABFDOK;
    iImageID = 155;
    bAusgabe = 1;
    iAusgabeIntervall = 1;
    bAusgabeNurIntervallEnde = 0;
    bAusgabeKonz = 0;
    // Slightly below zero, so that a flow of 0 does not fall under the threshold.
    fAusgabeSchwelle = -0.001;
    bAusgabeZulauf = 0;
    pWellendatei = nullptr;
    sWellendatei.Empty();
    sSchacht.Empty();
    bWellenAusgabe = 0;
    iWellenSpalte = 0;
    iAnzahlStuetz = iMaxAnzahlStuetz;
    StandardStuetz();
    for (double& a : fAnteil)
        a = 0.0;
}

void CAbfDok::Init2()
{
    CAbfluss::Init2();
    InitFelder();
}

// May be called repeatedly: the first call creates the balance, later ones only connect the
// existing one again to the adapter and the model's list. Without a model it is sized for 30
// events.
void CAbfDok::InitFelder()
{
    const int n = pTarveloObjekt ? pTarveloObjekt->iMaxAnzahlEreignisse : 30;
    if (!pAbflussBilanz) {
        pAbflussBilanz = new CAbflussBilanz(pTarveloObjekt, Eigner(), n);
    } else {
        pAbflussBilanz->setAbfluss(Eigner());
        pAbflussBilanz->EinfuegeInListe(pTarveloObjekt);
    }
}

CAbfDok& CAbfDok::operator=(CAbfDok* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    bWellenAusgabe = quelle->bWellenAusgabe;
    // Both points then refer to the same wave file; neither owns it, and the destructor leaves it
    // alone.
    pWellendatei = quelle->pWellendatei;
    sWellendatei = quelle->sWellendatei;
    sSchacht = quelle->sSchacht;
    // Copies the contents through the balance's own operator, so each point keeps a balance object
    // of its own. Copying the pointer instead would make both destructors delete the same object.
    if (pAbflussBilanz && quelle->pAbflussBilanz)
        *pAbflussBilanz = quelle->pAbflussBilanz;
    CAbfluss::operator=(static_cast<CAbfluss*>(quelle));
    return *this;
}

void CAbfDok::Kopiere(CObjekt* quelle)
{
    // A source of another class, or none, leaves the point as it is; the cast below relies on this
    // test.
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CAbfDok*>(quelle));
}

void CAbfDok::EinfuegeInListe(CTarveloObjekt* model)
{
    CAbfluss::EinfuegeInListe(model);
    if (model && model->AbfDokListe)
        model->AbfDokListe->AddTail(this);
}

void CAbfDok::LoescheAusListe()
{
    CAbfluss::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->AbfDokListe)
        pTarveloObjekt->AbfDokListe->remove(this);
}

void CAbfDok::Zuordnen()
{
    CAbfluss::Zuordnen();
    CObjektListe* wellen = pTarveloObjekt ? pTarveloObjekt->WellendateiListe : nullptr;
    // The name is what counts: the pointer is looked up anew at each assignment, and it is null
    // for a model without wave files. CheckData then reports the missing file if wave output is
    // wanted.
    pWellendatei = wellen ? static_cast<CWellendatei*>(wellen->find(sWellendatei)) : nullptr;
}

void CAbfDok::Neu()
{
    CAbfluss::Neu();
    StandardStuetz();
}

int CAbfDok::CheckData(int code)
{
    const UINT c = static_cast<UINT>(code);
    if (pTarveloObjekt) {
        UxDate simBeginn, simEnde;
        SimZeitraum(pTarveloObjekt, simBeginn, simEnde);
        // Only the dates are compared, not the times. One end outside the simulation period is
        // enough for the question, and a yes replaces both ends; after a no the period stays and
        // the check goes on.
        if (dtAusgabeBeginn.GetDate() < simBeginn || dtAusgabeEnde.GetDate() > simEnde) {
            CString frage = UxString(5001u);
            frage.Replace("%1", sName);
            if (AfxMessageBox(frage, MB_YESNO | MB_ICONQUESTION) == IDYES) {
                dtAusgabeBeginn = UxDateTime(simBeginn);
                dtAusgabeEnde = UxDateTime(simEnde);
                // The end date alone would stand for the start of the last day; the time takes in
                // that day up to 23:55.
                dtAusgabeEnde.SetTime(UxTime(23, 55, 0, 0));
            }
        }
    }
    // Judged by the year numbers, not by the length: December 2001 to January 2002 raises the
    // warning, the whole of 2001 does not. The throw ends the check here.
    if (bAusgabe && dtAusgabeEnde.year() > dtAusgabeBeginn.year())
        throw CFehler(c, FEHLER_WARNUNG, 5000u, sName);
    // Output into a wave file, by the output format or by the wave table's switch.
    if (iAusgabeFormat == AUSGABE_WELLENDATEI || bWellenAusgabe) {
        if (!pWellendatei)
            throw CFehler(c, FEHLER_MODELL, 5002u, sName);
        if (sSchacht.IsEmpty())
            throw CFehler(c, FEHLER_MODELL, 5003u, sName);
    }
    return CAbfluss::CheckData(code);
}

// ---- Run ----

void CAbfDok::InitSimulation()
{
    CAbfluss::InitSimulation();
    // Inflow left from an earlier run would otherwise enter the first step.
    fQzuTW = fQzuFMD = fQzuTW0 = fQzuFMD0 = 0.0;
    for (double& a : fAnteil)
        a = 0.0;
}

void CAbfDok::LoescheErgebnisseLZS()
{
    // Clears the sums and the balance's results; the thresholds are settings and stay.
    CAbfluss::LoescheErgebnisseLZS();
    for (double& a : fAnteil)
        a = 0.0;
    if (pAbflussBilanz)
        pAbflussBilanz->LoescheErgebnisse();
}

void CAbfDok::Abfluss()
{
    // fQzuTW0 enters the total here and the partial flow fQzuTW below, so the total is complete
    // before maximum, target and outputs use it.
    fQzu += fQzuTW0;
    if (fQzu > fMaxZulauf)
        fMaxZulauf = fQzu;
    // The point stores nothing, so its highest outflow equals its highest inflow.
    fMaxAblauf = fMaxZulauf;
    fQzuTW += fQzuTW0;
    fQzuFMD += fQzuFMD0;
    fQab = fQzu;
    // The check refuses a point without a target; a step without one hands nothing on.
    if (pZiel) {
        pZiel->setQzu(fQzu);
        pZiel->setQzuTW(fQzuTW);
        pZiel->setQzuFMD(fQzuFMD);
    }
    // The run gave the point a column of the file whatever the switch says; it gets its flow.
    if (pWellendatei)
        pWellendatei->AusgabeWert(iWellenSpalte, fQzu);
    if (pAbflussBilanz) {
        // An event lasts while the flow is above 1 % of the highest flow so far: with a maximum of
        // 2.0 the limit is 0.02. The limit rises with the maximum during the run. A flow of 0 ends
        // the event, as the comparison is strict.
        if (fQzu > 0.01 * fMaxAblauf)
            pAbflussBilanz->Einstau();
        else
            pAbflussBilanz->EinstauEnde(iKriterium);
    }
    const double dt = Zeitschritt();
    // Also keeps the division below from an area of zero; such a point collects no shares.
    if (fQzu > 0.0 && fFlaecheRekursiv > 0.0) {
        // With a flow of 0.05 and an area of 10, q is 5.0. The threshold 1.0 then collects (5.0 -
        // 1.0) * 10 * 0.001 = 0.04 per unit of time, the part of the 0.05 above it. The threshold
        // 5.0 collects nothing, as only smaller ones count.
        const double q = fQzu * 1000.0 / fFlaecheRekursiv;
        for (int i = 0; i < iMaxAnzahlStuetz; ++i)
            if (fStuetz[i] < q)
                fAnteil[i] += (q - fStuetz[i]) * dt * fFlaecheRekursiv * 0.001;
    }
    fSumZulauf += dt * fQzu;
    fSumAblauf += dt * fQzu;
    if (!pFrachtZu.empty())
        Fracht();
    // After the load step, so that loads and temperature are those of this step.
    if (bAusgabe)
        AbflussGanglinie(fQab, pFrachtAb.empty() ? nullptr : pFrachtAb.data(), fTemp);
    // Inflows are added up, so they are cleared once the step has used them; otherwise the next
    // step would count this flow again.
    fQzu = fQzuTW = fQzuFMD = fQzuTW0 = fQzuFMD0 = 0.0;
}

void CAbfDok::Fracht()
{
    if (iCallingProgramm_g == 8)
        return;
    CAbfluss::Fracht();
}

void CAbfDok::SimEnde()
{
    CAbfluss::SimEnde();
    if (!pAbflussBilanz)
        return;
    // An event still running at the end of the simulation has to be closed before the statistics
    // are made.
    pAbflussBilanz->EinstauEnde(iKriterium);
    pAbflussBilanz->Statistik();
    // Without outflow there is no share of it.
    for (double& a : fAnteil)
        a = fSumAblauf > 0.0 ? a / fSumAblauf * 100.0 : 0.0;
}

void CAbfDok::InkrementWellendatei()
{
    // Run once per point before the first step; the number returned identifies the point's column
    // for the heading and for each value.
    if (pWellendatei)
        iWellenSpalte = pWellendatei->InkrementAnzahl();
}

void CAbfDok::SetzeSchachtWellendatei()
{
    if (pWellendatei)
        pWellendatei->AusgabeKopf(iWellenSpalte, sSchacht);
}

// ---- Records ----

void CAbfDok::Serialize(CArchive& ar)
{
    // Reading and writing must keep the same order of fields and the same version tests, as the
    // archive carries no field names. A file of version 3.35, for instance, has wave output and
    // unit, but neither balance nor thresholds; what a file lacks keeps its present value.
    CAbfluss::Serialize(ar);
    const double v = fVersionsNummerDatei_g;
    if (ar.IsStoring()) {
        ar << static_cast<const CString&>(UxString(cAusgabeDatei));
        ar << static_cast<const CString&>(knoten::DatumText(dtAusgabeBeginn))
           << static_cast<const CString&>(knoten::ZeitText(dtAusgabeBeginn))
           << static_cast<const CString&>(knoten::DatumText(dtAusgabeEnde))
           << static_cast<const CString&>(knoten::ZeitText(dtAusgabeEnde));
        ar << fAusgabeSchwelle << bAusgabe;
        if (CheckVersionsNummer(v, 3.313))
            ar << iAusgabeIntervall << bAusgabeNurIntervallEnde;
        if (CheckVersionsNummer(v, 3.329)) {
            ar << bWellenAusgabe;
            ar << pWellendatei;
            ar << static_cast<const CString&>(sWellendatei) << static_cast<const CString&>(sSchacht);
            ar << iAusgabeFormat;
        }
        if (CheckVersionsNummer(v, 3.33))
            ar << iAusgabeEinheit;
        // bErgebnis must have the same value on reading as on writing, or the fields after the
        // balance are read from the wrong place.
        if (CheckVersionsNummer(v, 3.408) && bErgebnis)
            ar << pAbflussBilanz;
        if (CheckVersionsNummer(v, 3.41))
            for (int i = 0; i < iMaxAnzahlStuetz; ++i)
                ar << fStuetz[i] << fAnteil[i];
        return;
    }
    CString datei, d1, z1, d2, z2;
    ar >> datei >> d1 >> z1 >> d2 >> z2;
    cAusgabeDatei = UxFilename(datei);
    dtAusgabeBeginn = knoten::DatumZeit(d1, z1);
    dtAusgabeEnde = knoten::DatumZeit(d2, z2);
    ar >> fAusgabeSchwelle >> bAusgabe;
    if (CheckVersionsNummer(v, 3.313))
        ar >> iAusgabeIntervall >> bAusgabeNurIntervallEnde;
    if (CheckVersionsNummer(v, 3.329)) {
        ar >> bWellenAusgabe;
        pWellendatei = ReadReference<CWellendatei>(ar);
        CString welle, schacht;
        ar >> welle >> schacht;
        sWellendatei = welle;
        sSchacht = schacht;
        ar >> iAusgabeFormat;
    }
    if (CheckVersionsNummer(v, 3.33))
        ar >> iAusgabeEinheit;
    if (CheckVersionsNummer(v, 3.408) && bErgebnis) {
        CAbflussBilanz* bilanz = ReadOwned<CAbflussBilanz>(ar);
        // The balance read belongs to this point and replaces the one made before, which is
        // deleted. It has to be tied to this point's adapter; if the archive holds none, the
        // present balance stays.
        if (bilanz && bilanz != pAbflussBilanz) {
            delete pAbflussBilanz;
            pAbflussBilanz = bilanz;
            pAbflussBilanz->setAbfluss(Eigner());
        }
    }
    if (CheckVersionsNummer(v, 3.41))
        for (int i = 0; i < iMaxAnzahlStuetz; ++i)
            ar >> fStuetz[i] >> fAnteil[i];
}

void CAbfDok::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    try {
        // Lines whose first word begins with REM are passed over by the import reader, so the
        // heading is not taken for a record.
        out << UxString("REM_") + sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    CAbfluss::SchreibeObjektKopf(out, 0);
    try {
        // Seven titles for the seven fields SchreibeObjekt adds after those of the base class; two
        // texts appear twice because start and end each have a date and a time.
        for (UINT id : {1504u, 1503u, 1503u, 1502u, 1502u, 1506u, 1501u})
            out << Text(id);
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    // Further points then write their records without repeating the heading, until the flag is set
    // again.
    bAusgabeKopf = 0;
}

void CAbfDok::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    try {
        out << sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    CAbfluss::SchreibeObjekt(out, 0);
    try {
        out << UxString(cAusgabeDatei) << knoten::DatumText(dtAusgabeBeginn) << knoten::ZeitText(dtAusgabeBeginn)
            << knoten::DatumText(dtAusgabeEnde) << knoten::ZeitText(dtAusgabeEnde) << fAusgabeSchwelle << bAusgabe;
        // The type name, the base class fields and the fields above form one record, so the line
        // is ended only here.
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CAbfDok::LeseObjekt(UxCSVInput& in, double version)
{
    CAbfluss::LeseObjekt(in, version);
    UxString datei, d1, z1, d2, z2;
    try {
        in >> datei >> d1 >> z1 >> d2 >> z2 >> &fAusgabeSchwelle >> &bAusgabe;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
    // An empty file name or date in the record means that the present value stays. The time alone
    // has no effect: it is used together with its date.
    if (!datei.IsEmpty())
        cAusgabeDatei = UxFilename(datei);
    if (!d1.IsEmpty())
        dtAusgabeBeginn = knoten::DatumZeit(d1, z1);
    if (!d2.IsEmpty())
        dtAusgabeEnde = knoten::DatumZeit(d2, z2);
}

// The record gives only the name and the target. The output period is taken from the simulation
// period, the output file from the name.
void CAbfDok::LeseZuzerObjekt(UxCSVInput& in, double)
{
    try {
        in >> sName >> sNameZiel;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
    // The file's placeholders name the model's elements, as in every other record of the file
    // that names a target.
    knoten::ZuzerZiel(sNameZiel, knoten::Auslass(pTarveloObjekt));
    // The period of the settings: a file being imported has not set the run's clock yet.
    if (pTarveloObjekt) {
        UxDate beginn, ende;
        SimZeitraum(pTarveloObjekt, beginn, ende);
        dtAusgabeBeginn = UxDateTime(beginn);
        dtAusgabeEnde = UxDateTime(ende);
        dtAusgabeEnde.SetTime(UxTime(23, 55, 0, 0));
    }
    // A point named "Auslass Nord 2" gets the file "Auslass_Nord_2.csv"; the name itself keeps its
    // spaces.
    UxString datei = sName;
    datei.Replace(' ', '_');
    cAusgabeDatei = UxFilename(datei + ".csv");
}

void CAbfDok::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    // The order of the fields fixes their positions: the object's fields, the sub-table field, the
    // flow fields, the output fields. SchreibeDBFelder and LeseDBFelder count through them in the
    // same order.
    CObjekt::ErzeugeDBFelder(liste);
    liste->AddFeld("Untertabelle_ABFLUSS", DBFELD_INT, 10);
    CAbfluss::ErzeugeDBFelder(liste);
    CObjekt::ErzeugeAusG(liste);
}

int CAbfDok::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    // The shaft name and the wave-file switch travel in the common output fields.
    sNameSchacht = sSchacht;
    bAusgabeWelle = bWellenAusgabe;
    const int p = CObjekt::SchreibeDBFelder(liste, n);
    if (liste)
        liste->SetValue(UxString("Untertabelle_ABFLUSS"), 2802, p + 1);
    // The sub-table field takes up position p, so the flow fields start one later: with p = 12
    // they begin at 13. LeseDBFelder skips the same place.
    const int q = CAbfluss::SchreibeDBFelder(liste, p + 1);
    if (iAusgabeFormat != AUSGABE_WELLENDATEI)
        return knoten::SchreibeAusgabeFelder(*this, liste, q);
    // Output into the wave file: the output file field names it; the element keeps its own.
    const UxFilename datei = cAusgabeDatei;
    cAusgabeDatei = UxFilename(sWellendatei);
    try {
        const int r = knoten::SchreibeAusgabeFelder(*this, liste, q);
        cAusgabeDatei = datei;
        return r;
    } catch (...) {
        cAusgabeDatei = datei;
        throw;
    }
}

int CAbfDok::LeseDBFelder(CDBFeldListe* liste, int n)
{
    const int p = CObjekt::LeseDBFelder(liste, n);
    const int q = CAbfluss::LeseDBFelder(liste, p + 1);
    const int r = knoten::LeseAusgabeFelder(*this, liste, q);
    // The common output fields must have been read before, since they deliver the shaft name and
    // the switch taken over here.
    sSchacht = sNameSchacht;
    bWellenAusgabe = bAusgabeWelle;
    // For this format the output file field holds the name of the wave file, as SchreibeDBFelder
    // put it there. Only the name is set; the pointer follows with the next Zuordnen.
    if (iAusgabeFormat == AUSGABE_WELLENDATEI)
        sWellendatei = UxString(cAusgabeDatei);
    return r;
}

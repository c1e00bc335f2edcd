#include "model/infiltration/VerdunstSickerBecken.h"

#include "base/CDib.h"
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/VerdunstBecken.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/Klima.h"

IMPLEMENT_SERIAL(CVerdunstSickerBecken, CSickerBecken, 1)
IMPLEMENT_OBJEKT_STATICS(CVerdunstSickerBecken)

namespace {

const char* const kEndungWasser = "_KLWAS";

} // namespace

// ---- Construction ----

void CVerdunstSickerBecken::Konstruiere()
{
    pKLWasser = nullptr;
    pVerdunstung = nullptr;
}

void CVerdunstSickerBecken::KonstruiereModell(CTarveloObjekt* model)
{
    if (model && model->VerdunstSickerBeckenListe)
        model->VerdunstSickerBeckenListe->AddTail(this);
    CVerdunstSickerBecken::Init1();
    InitFelder();
    CVerdunstSickerBecken::InitKennlinien();
}

CVerdunstSickerBecken::CVerdunstSickerBecken() : CSickerBecken()
{
    Konstruiere();
    CVerdunstSickerBecken::Init1();
}

CVerdunstSickerBecken::CVerdunstSickerBecken(CTarveloObjekt* model) : CSickerBecken(model)
{
    Konstruiere();
    KonstruiereModell(model);
}

CVerdunstSickerBecken::CVerdunstSickerBecken(CTarveloObjekt* model, UxString name) : CSickerBecken(model, name)
{
    Konstruiere();
    KonstruiereModell(model);
}

CVerdunstSickerBecken::CVerdunstSickerBecken(CTarveloObjekt* model, CVerdunstSickerBecken* quelle)
    : CSickerBecken(model, quelle)
{
    Konstruiere();
    KonstruiereModell(model);
    operator=(quelle);
}

CVerdunstSickerBecken::CVerdunstSickerBecken(CTarveloObjekt* model, UxCSVInput& in, int format, double version)
    : CSickerBecken(model)
{
    Konstruiere();
    KonstruiereModell(model);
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

CVerdunstSickerBecken::~CVerdunstSickerBecken()
{
    delete pKLWasser;
    pKLWasser = nullptr;
    if (pTarveloObjekt && pTarveloObjekt->VerdunstSickerBeckenListe)
        pTarveloObjekt->VerdunstSickerBeckenListe->remove(this);
}

void CVerdunstSickerBecken::Init1()
{
    sTypName = UxString(2882u);
    sKurzName = UxString(4076u);
    iTyp = TYP_VERDUNSTBECKEN;
    pVerdunstung = nullptr;
    delete pKLWasser;
    pKLWasser = nullptr;
    sNameVerdunstung.Empty();
    sNameKLWasser.Empty();
    fVerdunstungSchritt = fSumVerdunstung = 0.0;
    LoescheErgebnisse();
}

void CVerdunstSickerBecken::Init2()
{
    CSickerBecken::Init2();
    CVerdunstSickerBecken::InitKennlinien();
}

void CVerdunstSickerBecken::Init3()
{
    if (!sNameVerdunstung.IsEmpty())
        return;
    if (pTarveloObjekt && pTarveloObjekt->VerdunstungListe && !pTarveloObjekt->VerdunstungListe->IsEmpty())
        pVerdunstung = dynamic_cast<CVerdunstung*>(pTarveloObjekt->VerdunstungListe->GetTail());
    if (pVerdunstung)
        sNameVerdunstung = pVerdunstung->getName();
}

void CVerdunstSickerBecken::InitKennlinien()
{
    if (!pKLWasser)
        pKLWasser = NeueKennlinie(sNameKLWasser, kEndungWasser, KL_DIVERSE);
    pKLWasser->setName(sNameKLWasser);
}

void CVerdunstSickerBecken::Neu()
{
    CSickerBecken::Neu();
    sNameKLWasser = sName + kEndungWasser;
    if (pKLWasser)
        pKLWasser->setName(sNameKLWasser);
    if (pTarveloObjekt && pTarveloObjekt->VerdunstungListe && !pTarveloObjekt->VerdunstungListe->IsEmpty())
        pVerdunstung = dynamic_cast<CVerdunstung*>(pTarveloObjekt->VerdunstungListe->GetTail());
    if (pVerdunstung)
        sNameVerdunstung = pVerdunstung->getName();
}

void CVerdunstSickerBecken::Umbenennen(UxString& name)
{
    CSickerBecken::Umbenennen(name);
    sNameKLWasser = sName + kEndungWasser;
    if (pKLWasser)
        pKLWasser->setName(sNameKLWasser);
}

void CVerdunstSickerBecken::Zuordnen()
{
    CSickerBecken::Zuordnen();
    pVerdunstung = nullptr;
    if (pTarveloObjekt && pTarveloObjekt->VerdunstungListe)
        pVerdunstung = dynamic_cast<CVerdunstung*>(pTarveloObjekt->VerdunstungListe->find(sNameVerdunstung));
}

// ---- Copying and lists ----

CSickerBecken& CVerdunstSickerBecken::operator=(CSickerBecken* quelle)
{
    if (auto* v = dynamic_cast<CVerdunstSickerBecken*>(quelle))
        return operator=(v);
    return CSickerBecken::operator=(quelle);
}

CVerdunstSickerBecken& CVerdunstSickerBecken::operator=(CVerdunstSickerBecken* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    sNameVerdunstung = quelle->sNameVerdunstung;
    sNameKLWasser = quelle->sNameKLWasser;
    if (pKLWasser && quelle->pKLWasser)
        *pKLWasser = quelle->pKLWasser;
    CSickerBecken::operator=(static_cast<CSickerBecken*>(quelle));
    return *this;
}

void CVerdunstSickerBecken::Kopiere(CObjekt* quelle)
{
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CVerdunstSickerBecken*>(quelle));
}

void CVerdunstSickerBecken::EinfuegeInListe(CTarveloObjekt* model)
{
    CSickerBecken::EinfuegeInListe(model);
    if (model && model->VerdunstSickerBeckenListe)
        model->VerdunstSickerBeckenListe->AddTail(this);
}

void CVerdunstSickerBecken::LoescheAusListe()
{
    CSickerBecken::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->VerdunstSickerBeckenListe)
        pTarveloObjekt->VerdunstSickerBeckenListe->remove(this);
}

// ---- Curves and evaporation ----

void CVerdunstSickerBecken::KennlinienAufbauen()
{
    CSickerBecken::KennlinienAufbauen();
    BerechneWasserflaeche();
}

void CVerdunstSickerBecken::BerechneWasserflaeche()
{
    if (pKLWasser && pKLVolumen)
        pKLWasser->BerechneAbleitung(pKLVolumen);
}

double CVerdunstSickerBecken::BerechneVerdunstung()
{
    if (!pVerdunstung || !pKLWasser) {
        fVerdunstungSchritt = 0.0;
        return 0.0;
    }
    fVerdunstungSchritt = pVerdunstung->getAktuelleVerdunstung() * 0.001;
    return pKLWasser->AuswerteX(fWasserstand) * fVerdunstungSchritt;
}

// ---- Step ----

void CVerdunstSickerBecken::GibSickerung(double q)
{
    if (pZiel)
        pZiel->setQzu(q);
}

void CVerdunstSickerBecken::SummiereSchritt(double verdunstung, double)
{
    fSumVerdunstung += verdunstung;
}

void CVerdunstSickerBecken::Abfluss()
{
    PruefeSchrittKennlinien();

    const double dt = Zeitschritt();
    const double qzu = fQzu;
    const double qextra = ZusatzZufluss();
    if (qzu > fMaxZulauf)
        fMaxZulauf = qzu;
    const double z = dt * (qzu + qextra) + fVolumenAlt;
    fZWert = z;
    const double h = pKLZ->AuswerteY(z);
    fWasserstand = h;
    double E = 0.0;
    if (h > 0.0) {
        fVolumen = pKLVolumen->AuswerteX(h);
        E = BerechneVerdunstung();
        if (E <= fVolumen) {
            fVolumen -= E;
        } else {
            E = fVolumen;
            fVolumen = 0.0;
        }
        fQab = pKLQab->AuswerteX(h);
        fQueb = pKLQueb->AuswerteX(h);
        if (pBeckenBilanz)
            pBeckenBilanz->Einstau();
    } else {
        fWasserstand = 0.0;
        fVolumen = 0.0;
        // The extra inflow passes through an empty basin with the rest, so that no water is lost.
        fQLeer = fVolumenAlt / dt + qzu + qextra;
        fQab = fQLeer * fAnteilLeerQab;
        fQueb = fQLeer * fAnteilLeerQueb;
        if (pBeckenBilanz)
            pBeckenBilanz->EinstauEnde(iKriterium);
    }
    GibSickerung(fQab);
    if (pZielQueb)
        pZielQueb->setQzu(fQueb);
    if (!pFrachtZu.empty())
        Fracht();
    fSumZulauf += dt * qzu;
    fSumAblauf += dt * fQab;
    fSumUeberlauf += dt * fQueb;
    SummiereSchritt(E, dt);
    fVerdunstungSchritt = E;
    if (fQab > fMaxAblauf)
        fMaxAblauf = fQab;
    if (fQueb > fMaxUeberlauf)
        fMaxUeberlauf = fQueb;
    fVolumenAlt = fVolumen;
    fQzu = 0.0;
    if (bAusgabe)
        SchreibeGanglinie();
}

void CVerdunstSickerBecken::LoescheErgebnisseLZS()
{
    CSickerBecken::LoescheErgebnisseLZS();
    fVerdunstungSchritt = 0.0;
    fSumVerdunstung = 0.0;
}

void CVerdunstSickerBecken::Fehler()
{
    fFehlerAbs = fAnfangsVolumen + fSumZulauf - fSumAblauf - fSumUeberlauf - fSumVerdunstung - fEndVolumen;
    fFehlerProz = fSumZulauf > 0.0 ? fFehlerAbs / fSumZulauf : 0.0;
}

// ---- Records ----

void CVerdunstSickerBecken::Serialize(CArchive& ar)
{
    CSickerBecken::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<const CString&>(sNameVerdunstung);
        ar << fSumVerdunstung;
        return;
    }
    CString s;
    ar >> s;
    sNameVerdunstung = s;
    ar >> fSumVerdunstung;
}

void CVerdunstSickerBecken::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    const bool eigen = GetRuntimeClass() == RUNTIME_CLASS(CVerdunstSickerBecken);
    if (eigen)
        SchreibeKopfAnfang(out);
    CSickerBecken::SchreibeObjektKopf(out, 0);
    try {
        out << UxString(1788u);
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    if (eigen) {
        SchreibeZeilenEnde(out);
        bAusgabeKopf = 0;
    }
}

void CVerdunstSickerBecken::SchreibeObjekt(UxCSVOutput& out, int)
{
    const bool eigen = GetRuntimeClass() == RUNTIME_CLASS(CVerdunstSickerBecken);
    if (eigen) {
        if (bAusgabeKopf)
            SchreibeObjektKopf(out, 0);
        SchreibeSatzAnfang(out);
    }
    CSickerBecken::SchreibeObjekt(out, 0);
    try {
        out << sNameVerdunstung;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    if (eigen)
        SchreibeZeilenEnde(out);
}

void CVerdunstSickerBecken::LeseObjekt(UxCSVInput& in, double version)
{
    CSickerBecken::LeseObjekt(in, version);
    try {
        in >> sNameVerdunstung;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
    sNameKLWasser = sName + kEndungWasser;
}

void CVerdunstSickerBecken::LeseZuzerObjekt(UxCSVInput& in, double)
{
    try {
        in >> sName;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

void CVerdunstSickerBecken::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    liste->AddFeld("Untertabelle_SICKERBK", DBFELD_INT, 10, 0);
    CSickerBecken::ErzeugeDBFelder(liste);
}

int CVerdunstSickerBecken::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    if (liste)
        liste->SetValue(UxString("Untertabelle_SICKERBK"), 2866, n + 1);
    return CSickerBecken::SchreibeDBFelder(liste, n + 1);
}

int CVerdunstSickerBecken::LeseDBFelder(CDBFeldListe* liste, int n)
{
    return CSickerBecken::LeseDBFelder(liste, n + 1);
}

void CVerdunstSickerBecken::InitTabellen()
{
    if (pDBFeldListe)
        return;
    if (!CBecken::pBitmapEinzel) {
        CBecken::pBitmapEinzel = new CDib;
        CBecken::pBitmapEinzel->LoadBitmapA(9002);
    }
    if (!CBecken::pBitmapGruppe) {
        CBecken::pBitmapGruppe = new CDib;
        CBecken::pBitmapGruppe->LoadBitmapA(9003);
    }
    pDBFeldListe = new CDBFeldListe(2802, 39);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

void CVerdunstSickerBecken::SchreibeTest1(UxCSVOutput& out)
{
    CSickerBecken::SchreibeTest1(out);
    const int stufe = pTarveloObjekt ? pTarveloObjekt->iTestModus : 0;
    if (stufe == 1)
        return;
    try {
        out.nextline();
        if (!pVerdunstung)
            out << "keine Verdunstung!";
        else if (stufe >= 2)
            out << pVerdunstung->getName();
        else
            out << sNameVerdunstung;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

UxString CVerdunstSickerBecken::GetTabellenText(int, int spalte)
{
    if (spalte == 0)
        return sName;
    return UxString(1161u);
}

int CVerdunstSickerBecken::CheckData(int code)
{
    CSickerBecken::CheckData(code);
    if (CTarveloObjekt::IsTarvBasis() && !pVerdunstung)
        throw CFehler(static_cast<UINT>(code), FEHLER_MODELL, 5117u, sName);
    return 1;
}

#include "model/infiltration/VerdunstBecken.h"

#include "base/CDib.h"
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/Klima.h"

IMPLEMENT_SERIAL(CVerdunstBecken, CBecken, 1)
IMPLEMENT_OBJEKT_STATICS(CVerdunstBecken)

namespace {

const char* const kEndungWasser = "_KLWAS";

} // namespace

// ---- Construction ----

void CVerdunstBecken::Konstruiere()
{
    pKLWasser = nullptr;
    pVerdunstung = nullptr;
}

void CVerdunstBecken::KonstruiereModell(CTarveloObjekt* model)
{
    if (model && model->VerdunstBeckenListe)
        model->VerdunstBeckenListe->AddTail(this);
    CVerdunstBecken::Init1();
    InitFelder();
    CVerdunstBecken::InitKennlinien();
}

CVerdunstBecken::CVerdunstBecken() : CBecken()
{
    Konstruiere();
    CVerdunstBecken::Init1();
}

CVerdunstBecken::CVerdunstBecken(CTarveloObjekt* model) : CBecken(model)
{
    Konstruiere();
    KonstruiereModell(model);
}

CVerdunstBecken::CVerdunstBecken(CTarveloObjekt* model, UxString name) : CBecken(model, name)
{
    Konstruiere();
    KonstruiereModell(model);
}

CVerdunstBecken::CVerdunstBecken(CTarveloObjekt* model, CVerdunstBecken* quelle) : CBecken(model, quelle)
{
    Konstruiere();
    KonstruiereModell(model);
    operator=(quelle);
}

CVerdunstBecken::CVerdunstBecken(CTarveloObjekt* model, UxCSVInput& in, int format, double version)
    : CBecken(model)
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

CVerdunstBecken::~CVerdunstBecken()
{
    delete pKLWasser;
    pKLWasser = nullptr;
    if (pTarveloObjekt && pTarveloObjekt->VerdunstBeckenListe)
        pTarveloObjekt->VerdunstBeckenListe->remove(this);
}

void CVerdunstBecken::Init1()
{
    sTypName = UxString(2881u);
    sKurzName = UxString(4075u);
    iTyp = TYP_VERDUNSTBECKEN;
    pVerdunstung = nullptr;
    delete pKLWasser;
    pKLWasser = nullptr;
    sNameVerdunstung.Empty();
    sNameKLWasser.Empty();
    fVerdunstungSchritt = fSumVerdunstung = 0.0;
    bVerdunstung = 1;
    LoescheErgebnisse();
}

void CVerdunstBecken::Init2()
{
    CBecken::Init2();
    CVerdunstBecken::InitKennlinien();
}

void CVerdunstBecken::Init3()
{
    if (!sNameVerdunstung.IsEmpty())
        return;
    if (pTarveloObjekt && pTarveloObjekt->VerdunstungListe && !pTarveloObjekt->VerdunstungListe->IsEmpty())
        pVerdunstung = dynamic_cast<CVerdunstung*>(pTarveloObjekt->VerdunstungListe->GetTail());
    if (pVerdunstung)
        sNameVerdunstung = pVerdunstung->getName();
}

void CVerdunstBecken::InitKennlinien()
{
    if (!pKLWasser) {
        UxString basis = sName;
        basis.Trim();
        sNameKLWasser = basis + kEndungWasser;
        pKLWasser = new CKennlinie(sNameKLWasser, KL_DIVERSE);
    }
    pKLWasser->setName(sNameKLWasser);
}

void CVerdunstBecken::Neu()
{
    CBecken::Neu();
    sNameKLWasser = sName + kEndungWasser;
    if (pKLWasser)
        pKLWasser->setName(sNameKLWasser);
    if (pTarveloObjekt && pTarveloObjekt->VerdunstungListe && !pTarveloObjekt->VerdunstungListe->IsEmpty())
        pVerdunstung = dynamic_cast<CVerdunstung*>(pTarveloObjekt->VerdunstungListe->GetTail());
    if (pVerdunstung)
        sNameVerdunstung = pVerdunstung->getName();
}

void CVerdunstBecken::Umbenennen(UxString& name)
{
    CBecken::Umbenennen(name);
    sNameKLWasser = sName + kEndungWasser;
    if (pKLWasser)
        pKLWasser->setName(sNameKLWasser);
}

void CVerdunstBecken::Zuordnen()
{
    CBecken::Zuordnen();
    pVerdunstung = nullptr;
    if (pTarveloObjekt && pTarveloObjekt->VerdunstungListe)
        pVerdunstung = dynamic_cast<CVerdunstung*>(pTarveloObjekt->VerdunstungListe->find(sNameVerdunstung));
}

// ---- Copying and lists ----

CBecken& CVerdunstBecken::operator=(CBecken* quelle)
{
    if (auto* v = dynamic_cast<CVerdunstBecken*>(quelle))
        return operator=(v);
    return CBecken::operator=(quelle);
}

CVerdunstBecken& CVerdunstBecken::operator=(CVerdunstBecken* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    sNameVerdunstung = quelle->sNameVerdunstung;
    sNameKLWasser = quelle->sNameKLWasser;
    if (pKLWasser && quelle->pKLWasser)
        *pKLWasser = quelle->pKLWasser;
    bVerdunstung = quelle->bVerdunstung;
    CBecken::operator=(static_cast<CBecken*>(quelle));
    return *this;
}

void CVerdunstBecken::Kopiere(CObjekt* quelle)
{
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CVerdunstBecken*>(quelle));
}

void CVerdunstBecken::EinfuegeInListe(CTarveloObjekt* model)
{
    CBecken::EinfuegeInListe(model);
    if (model && model->VerdunstBeckenListe)
        model->VerdunstBeckenListe->AddTail(this);
}

void CVerdunstBecken::LoescheAusListe()
{
    CBecken::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->VerdunstBeckenListe)
        pTarveloObjekt->VerdunstBeckenListe->remove(this);
}

// ---- Curves and evaporation ----

void CVerdunstBecken::KennlinienAufbauen()
{
    CBecken::KennlinienAufbauen();
    BerechneWasserflaeche();
}

void CVerdunstBecken::BerechneWasserflaeche()
{
    if (pKLWasser && pKLVolumen)
        pKLWasser->BerechneAbleitung(pKLVolumen);
}

double CVerdunstBecken::BerechneVerdunstung()
{
    if (bVerdunstung && pVerdunstung && pKLWasser)
        fVerdunstungSchritt = pVerdunstung->getAktuelleVerdunstung() * 0.001 * pKLWasser->AuswerteX(fWasserstand);
    else
        fVerdunstungSchritt = 0.0;
    return fVerdunstungSchritt;
}

// ---- Step ----

void CVerdunstBecken::Abfluss()
{
    PruefeSchrittKennlinien();

    const double dt = Zeitschritt();
    const double qzu = fQzu;
    if (qzu > fMaxZulauf)
        fMaxZulauf = qzu;
    const double z = dt * qzu + fVolumenAlt;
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
        fQLeer = fVolumenAlt / dt + qzu;
        fQab = fQLeer * fAnteilLeerQab;
        fQueb = fQLeer * fAnteilLeerQueb;
        if (pBeckenBilanz)
            pBeckenBilanz->EinstauEnde(iKriterium);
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
    fSumVerdunstung += E;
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

void CVerdunstBecken::LoescheErgebnisseLZS()
{
    CBecken::LoescheErgebnisseLZS();
    fVerdunstungSchritt = 0.0;
    fSumVerdunstung = 0.0;
}

void CVerdunstBecken::Fehler()
{
    fFehlerAbs = fAnfangsVolumen + fSumZulauf - fSumAblauf - fSumUeberlauf - fSumVerdunstung - fEndVolumen;
    fFehlerProz = fSumZulauf > 0.0 ? fFehlerAbs / fSumZulauf : 0.0;
}

// ---- Records ----

void CVerdunstBecken::Serialize(CArchive& ar)
{
    CBecken::Serialize(ar);
    if (!CheckVersionsNummer(fVersionsNummerDatei_g, 3.312))
        return;
    if (ar.IsStoring()) {
        ar << static_cast<const CString&>(sNameVerdunstung);
        ar << static_cast<const CString&>(sNameKLWasser);
        ar << fSumVerdunstung << bVerdunstung;
        return;
    }
    CString s;
    ar >> s;
    sNameVerdunstung = s;
    ar >> s;
    sNameKLWasser = s;
    ar >> fSumVerdunstung >> bVerdunstung;
}

void CVerdunstBecken::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    const bool eigen = GetRuntimeClass() == RUNTIME_CLASS(CVerdunstBecken);
    if (eigen)
        SchreibeKopfAnfang(out);
    CBecken::SchreibeObjektKopf(out, 0);
    try {
        if (!CTarveloObjekt::IsPelvarBasis())
            out << UxString(1788u);
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    if (eigen) {
        SchreibeZeilenEnde(out);
        bAusgabeKopf = 0;
    }
}

void CVerdunstBecken::SchreibeObjekt(UxCSVOutput& out, int)
{
    const bool eigen = GetRuntimeClass() == RUNTIME_CLASS(CVerdunstBecken);
    if (eigen) {
        if (bAusgabeKopf)
            SchreibeObjektKopf(out, 0);
        SchreibeSatzAnfang(out);
    }
    CBecken::SchreibeObjekt(out, 0);
    try {
        if (!CTarveloObjekt::IsPelvarBasis())
            out << sNameVerdunstung;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    if (eigen)
        SchreibeZeilenEnde(out);
}

void CVerdunstBecken::LeseObjekt(UxCSVInput& in, double version)
{
    CBecken::LeseObjekt(in, version);
    if (!CTarveloObjekt::IsPelvarBasis()) {
        try {
            in >> sNameVerdunstung;
        } catch (UxCSVInput::Failure&) {
            LeseFehler(in);
        }
    }
    sNameKLWasser = sName + kEndungWasser;
}

void CVerdunstBecken::LeseZuzerObjekt(UxCSVInput& in, double)
{
    try {
        in >> sName;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

void CVerdunstBecken::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    liste->AddFeld("Untertabelle_BECKEN", DBFELD_INT, 10, 0);
    CBecken::ErzeugeDBFelder(liste);
}

int CVerdunstBecken::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    if (liste)
        liste->SetValue(UxString("Untertabelle_BECKEN"), 2808, n + 1);
    return CBecken::SchreibeDBFelder(liste, n + 1);
}

int CVerdunstBecken::LeseDBFelder(CDBFeldListe* liste, int n)
{
    return CBecken::LeseDBFelder(liste, n + 1);
}

void CVerdunstBecken::InitTabellen()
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

void CVerdunstBecken::SchreibeTest1(UxCSVOutput& out)
{
    CBecken::SchreibeTest1(out);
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

UxString CVerdunstBecken::GetTabellenText(int, int spalte)
{
    if (spalte == 0)
        return sName;
    return UxString(1161u);
}

int CVerdunstBecken::CheckData(int code)
{
    CBecken::CheckData(code);
    if (bVerdunstung && !pVerdunstung)
        throw CFehler(static_cast<UINT>(code), FEHLER_MODELL, 5117u, sName);
    return 1;
}

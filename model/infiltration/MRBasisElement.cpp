// The swale-trench base: life cycle and the owned swale, the step through swale and trench,
// the balance getters, the series design and the bedding-layer checks.
#include "model/infiltration/MRBasisElement.h"

#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/Kodes.h"
#include "model/objects/ObjektListe.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <vector>

IMPLEMENT_SERIAL(CMRBasisElement, CRigoleBasis, 1)
IMPLEMENT_OBJEKT_STATICS(CMRBasisElement)

// ---- Construction ----

void CMRBasisElement::Konstruiere()
{
    pMulde = nullptr;
    fSauberkeitsschicht = 0.0;
}

void CMRBasisElement::KonstruiereModell(CTarveloObjekt* model)
{
    if (model && model->MRBasisListe)
        model->MRBasisListe->AddTail(this);
    CMRBasisElement::Init1();
}

CMRBasisElement::CMRBasisElement() : CRigoleBasis()
{
    Konstruiere();
    CMRBasisElement::Init1();
    pMulde = new CMulde();
}

CMRBasisElement::CMRBasisElement(TeilAusSatz) : CRigoleBasis()
{
    Konstruiere();
    CMRBasisElement::Init1();
    bMuldeAusSatz = true;
}

void CMRBasisElement::TeilOhneSatz()
{
    bMuldeAusSatz = false;
    if (!pMulde) {
        pMulde = new CMulde();
        pMulde->SetTarveloObjekt(pTarveloObjekt);
    }
}

CMRBasisElement::CMRBasisElement(CTarveloObjekt* model) : CRigoleBasis(model, UxString())
{
    Konstruiere();
    KonstruiereModell(model);
    pMulde = NeueMulde();
}

CMRBasisElement::CMRBasisElement(CTarveloObjekt* model, UxString name) : CRigoleBasis(model, name)
{
    Konstruiere();
    KonstruiereModell(model);
    pMulde = NeueMulde();
}

CMRBasisElement::CMRBasisElement(CTarveloObjekt* model, UxCSVInput& in, int art, double version)
    : CRigoleBasis(model, UxString())
{
    Konstruiere();
    KonstruiereModell(model);
    try {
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

CMRBasisElement::CMRBasisElement(CTarveloObjekt* model, CMRBasisElement* quelle) : CRigoleBasis(model, quelle)
{
    Konstruiere();
    KonstruiereModell(model);
    if (quelle && quelle->pMulde) {
        pMulde = new CMulde(model, quelle->pMulde);
        pMulde->LoescheAusListe();
    }
    operator=(quelle);
}

CMRBasisElement::~CMRBasisElement()
{
    if (pTarveloObjekt && pTarveloObjekt->MRBasisListe)
        pTarveloObjekt->MRBasisListe->remove(this);
    delete pMulde;
    pMulde = nullptr;
}

UxString CMRBasisElement::MuldenName() const
{
    return sName + "_MULDE";
}

CMulde* CMRBasisElement::NeueMulde() const
{
    auto* m = new CMulde(pTarveloObjekt, UxString("MULDE_") + sName);
    m->LoescheAusListe();
    return m;
}

void CMRBasisElement::SetzeMulde(CMulde* m)
{
    if (m == pMulde)
        return;
    delete pMulde;
    pMulde = m;
}

void CMRBasisElement::Init1()
{
    sTypName = UxString(2852u);
    sKurzName = UxString(4049u);
    iTyp = TYP_MRBASIS;
    iImageID = 131;
    fNBem = 0.2;
    fSauberkeitsschicht = 0.0;
}

void CMRBasisElement::Init2()
{
    CRigoleBasis::Init2();
    if (pMulde) {
        pMulde->Init2();
        pMulde->LoescheAusListe();
        const int h = iCallingProgramm_g;
        if (h == 1 || h == 3 || h == 5 || h == 6)
            pMulde->setNameZielQueb(sName);
    }
}

void CMRBasisElement::Init3()
{
    CRigoleBasis::Init3();
    if (pMulde)
        pMulde->Init3();
}

void CMRBasisElement::Neu()
{
    CRigoleBasis::Neu();
    pMulde->Neu();
    UxString name = MuldenName();
    pMulde->setName(name);
    pMulde->setNameZiel(sName);
    pMulde->setZiel(this);
    pMulde->setNameZielQueb(sName);
    pMulde->setZielQueb(this);
    BerechneVolumenEtc();
    KennlinienAufbauen();
}

void CMRBasisElement::setName(UxString& name)
{
    if (pMulde) {
        UxString muldenName = name + "_MULDE";
        pMulde->setName(muldenName);
        if (pMulde->getNameZielQueb() == sName)
            pMulde->setNameZielQueb(name);
    }
    CRigoleBasis::setName(name);
}

void CMRBasisElement::Umbenennen(UxString& name)
{
    if (pMulde) {
        UxString muldenName = MuldenName();
        pMulde->setName(muldenName);
    }
    CRigoleBasis::Umbenennen(name);
}

void CMRBasisElement::Zuordnen()
{
    if (pMulde) {
        pMulde->setNameZiel(sName);
        // The swale overflows into its element, also where a file named no overflow.
        const int h = iCallingProgramm_g;
        if ((h == 1 || h == 3 || h == 5 || h == 6) && pMulde->getNameZielQueb().IsEmpty())
            pMulde->setNameZielQueb(sName);
        pMulde->Zuordnen();
    }
    CRigoleBasis::Zuordnen();
}

// ---- Copying and lists ----

CRigoleBasis& CMRBasisElement::operator=(CRigoleBasis* quelle)
{
    if (auto* e = dynamic_cast<CMRBasisElement*>(quelle))
        return operator=(e);
    return CRigoleBasis::operator=(quelle);
}

CMRBasisElement& CMRBasisElement::operator=(CMRBasisElement* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    fNBem = quelle->fNBem;
    if (!pMulde)
        pMulde = NeueMulde();
    if (quelle->pMulde)
        *pMulde = quelle->pMulde;
    pMulde->fFZ = quelle->fFZ;
    fSauberkeitsschicht = quelle->fSauberkeitsschicht;
    CRigoleBasis::operator=(static_cast<CRigoleBasis*>(quelle));
    return *this;
}

void CMRBasisElement::Kopiere(CObjekt* quelle)
{
    if (!quelle || !quelle->IsKindOf(GetRuntimeClass()))
        return;
    // The newest assignment of the class is the virtual one of CRigoleBasis's slot.
    operator=(static_cast<CRigoleBasis*>(static_cast<CMRBasisElement*>(quelle)));
}

void CMRBasisElement::EinfuegeInListe(CTarveloObjekt* model)
{
    CRigoleBasis::EinfuegeInListe(model);
    if (model && model->MRBasisListe)
        model->MRBasisListe->AddTail(this);
    if (bMuldeAusSatz)
        return; // LeseObjekt makes the swale next
    if (!pMulde)
        pMulde = new CMulde();
    // The element owns its swale, which stands in none of the model's lists.
    pMulde->SetTarveloObjekt(model);
}

void CMRBasisElement::LoescheAusListe()
{
    CRigoleBasis::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->MRBasisListe)
        pTarveloObjekt->MRBasisListe->remove(this);
}

void CMRBasisElement::LoescheVerbindungen()
{
    CRigoleBasis::LoescheVerbindungen();
    // The swale is owned, not linked: only its links to other elements go. Its targets are
    // this element, which stays.
    if (pMulde)
        pMulde->CAbfluss::LoescheVerbindungen();
}

// ---- Curves and geometry ----

void CMRBasisElement::KennlinienAufbauen()
{
    UxString name = MuldenName();
    pMulde->setName(name);
    pMulde->KennlinienAufbauen();
    CRigoleBasis::KennlinienAufbauen();
}

void CMRBasisElement::KennlinienZuordnen()
{
    CRigoleBasis::KennlinienZuordnen();
    pMulde->KennlinienZuordnen();
}

void CMRBasisElement::EintragenKennlinie()
{
    CRigoleBasis::EintragenKennlinie();
    pMulde->EintragenKennlinie();
}

void CMRBasisElement::BerechneVolumenEtc()
{
    if (pMulde)
        pMulde->BerechneVolumenEtc();
    CRigoleBasis::BerechneVolumenEtc();
    CBodenSpeicher* boden = pMulde ? pMulde->GetBodenSpeicher() : nullptr;
    if (!boden) {
        fSauberkeitsschicht = 0.0;
        return;
    }
    fSauberkeitsschicht = pMulde->fGOK - fSohlhoehe - fTiefe - pMulde->fTiefe - boden->fTiefe;
    if (std::fabs(fSauberkeitsschicht) < 0.001)
        fSauberkeitsschicht = 0.0;
}

void CMRBasisElement::BerechneFlaechenOberhalb(UxString name)
{
    CRigoleBasis::BerechneFlaechenOberhalb(name);
    if (!pMulde)
        return;
    pMulde->setFlaeche(fFlaeche);
    pMulde->setFlaecheRed(fFlaecheRed);
    pMulde->setFlaecheRekursiv(fFlaecheRekursiv);
    pMulde->setFlaecheRedRekursiv(fFlaecheRedRekursiv);
    pMulde->setFlaecheIndirekt(fFlaecheIndirekt);
    pMulde->setFlaecheRedIndirekt(fFlaecheRedIndirekt);
}

double CMRBasisElement::BerechneFlaecheOberhalbRigole(UxString name, int red)
{
    double f = CRigoleBasis::BerechneFlaecheOberhalbRigole(name, red);
    const int h = iCallingProgramm_g;
    if (pMulde && (h == 1 || h == 3 || h == 5 || h == 6))
        f += pMulde->fLaenge * pMulde->fBreite * 0.0001;
    return f;
}

// ---- Step ----

void CMRBasisElement::InitSimulation()
{
    CRigoleBasis::InitSimulation();
    pMulde->InitSimulation();
}

void CMRBasisElement::InitFrachtVirtuell(int n)
{
    CRigoleBasis::InitFrachtVirtuell(n);
    if (pMulde)
        pMulde->InitFrachtVirtuell(n);
}

void CMRBasisElement::Abfluss()
{
    pMulde->setQzu(fQzu);
    if (!pFrachtZu.empty()) {
        std::vector<double> f = pFrachtZu.Kopie();
        f.resize(std::max(f.size(), static_cast<size_t>(pMulde->GetAnzahlStoffe())), 0.0);
        pMulde->setFracht(f.data(), fWzu);
    }
    fQzu = 0.0;
    FrachtInit();
    // The swale's outflow and overflow arrive here as new inflow of this same step.
    pMulde->Abfluss();
    CRigoleBasis::Abfluss();
}

void CMRBasisElement::SimEnde()
{
    CBecken::SimEnde();
    if (!pMulde)
        return;
    for (size_t i = 0; i < pSumFZulauf.size(); ++i)
        pSumFZulauf[i] = pMulde->getSumFZulauf(static_cast<int>(i));
}

void CMRBasisElement::TeileSimEnde()
{
    CRigoleBasis::TeileSimEnde();
    if (pMulde)
        pMulde->SimEnde();
}

void CMRBasisElement::SetAusgabe(int flag)
{
    CBecken::SetAusgabe(flag);
    pMulde->SetAusgabe(flag);
}

void CMRBasisElement::SetAusgabeZeitraum(const UxDateTime& beginn, const UxDateTime& ende, int mitteln, int intervall)
{
    CBecken::SetAusgabeZeitraum(beginn, ende, mitteln, intervall);
    pMulde->SetAusgabeZeitraum(beginn, ende, mitteln, intervall);
}

void CMRBasisElement::LoescheErgebnisse()
{
    CRigoleBasis::LoescheErgebnisse();
    if (pMulde)
        pMulde->LoescheErgebnisse();
    for (double& s : pSumFUeberlauf)
        s = 0.0;
}

void CMRBasisElement::LoescheErgebnisseVorDim()
{
    CRigoleBasis::LoescheErgebnisseVorDim();
    if (pMulde)
        pMulde->LoescheErgebnisseVorDim();
}

// ---- Balance getters ----

double CMRBasisElement::getVolumen()
{
    return CRigoleBasis::getVolumen() + (pMulde ? pMulde->getVolumen() : 0.0);
}

double CMRBasisElement::getAnfangsVolumen()
{
    return fAnfangsVolumen + (pMulde ? pMulde->getAnfangsVolumen() : 0.0);
}

double CMRBasisElement::getEndVolumen()
{
    return fEndVolumen + (pMulde ? pMulde->getEndVolumen() : 0.0);
}

double CMRBasisElement::getSumUeberlauf()
{
    double s = fSumUeberlauf;
    if (pMulde && pMulde->getZielQueb() != this)
        s += pMulde->getSumUeberlauf();
    return s;
}

double CMRBasisElement::getSumWUeberlauf()
{
    double s = fSumWUeberlauf;
    if (pMulde && pMulde->getZielQueb() != this)
        s += pMulde->getSumWUeberlauf();
    return s;
}

double CMRBasisElement::getSumFUeberlauf(int i)
{
    double s = Wert(pSumFUeberlauf, i);
    if (pMulde && pMulde->getZielQueb() != this)
        s += pMulde->getSumFUeberlauf(i);
    return s;
}

double CMRBasisElement::getSumVerdunstung()
{
    return pMulde->getSumVerdunstung();
}

// ---- Design and checks ----

void CMRBasisElement::ZulaufBestimmen()
{
    fFlaecheRed = BerechneFlaecheReduziertOberhalb(sName);
    double direkt = 0.0;
    fFlaecheRedIndirekt = BerechneFlaecheZulauf(1, &direkt) - direkt;
    if (pMulde) {
        pMulde->setFlaecheRed(fFlaecheRed);
        pMulde->setFlaecheRedIndirekt(fFlaecheRedIndirekt);
    }
}

void CMRBasisElement::Vordimensionierung()
{
    // A design being made is no longer the one made before, whether it stands or not.
    cEntwurfsEingaben.clear();
    ZulaufBestimmen();
    MuldeTeil()->Vordimensionierung();
    // The trench holds what the swale's prism does not.
    const double prisma = pMulde->fPrismaVolumen;
    if (prisma > 0.0) {
        try {
            Vordimensionierung2(prisma);
        } catch (CFehler&) {
            fVolumenErf = fVolumenBem;
            throw;
        }
    }
    fVolumenErf = fVolumenBem > 0.0 ? fVolumenBem : 0.0;
}

void CMRBasisElement::EntwurfsEingaben(std::vector<SEntwurfsEingabe>& e)
{
    CRigoleBasis::EntwurfsEingaben(e);
    // What drains into the element reaches the swale first; the trench takes what its
    // prism holds back.
    if (pMulde)
        MuldeTeil()->EigeneEntwurfsEingaben(e);
}

void CMRBasisElement::WertAnpassen(int iModus, int iWert)
{
    MuldeTeil()->CBecken::WertAnpassen(iModus, iWert);
    CBecken::WertAnpassen(iModus, iWert);
}

std::vector<UINT> CMRBasisElement::BemessungsHinweise()
{
    std::vector<UINT> hinweise = CRigoleBasis::BemessungsHinweise();
    if (pMulde)
        for (UINT h : pMulde->BemessungsHinweise())
            hinweise.push_back(h);
    return hinweise;
}

std::vector<UxString> CMRBasisElement::BemessungsHinweisTexte()
{
    std::vector<UxString> texte;
    for (UINT id : CRigoleBasis::BemessungsHinweise())
        texte.push_back(MeldungMitName(id));
    if (pMulde)
        for (const UxString& t : MuldeTeil()->BemessungsHinweisTexte())
            texte.push_back(t);
    return texte;
}

std::vector<UxString> CMRBasisElement::BemessungsFehler()
{
    if (!pMulde)
        return {MeldungMitName(5062u)};
    std::vector<UxString> fehler = MuldeTeil()->BemessungsFehler();
    for (const UxString& t : CRigoleBasis::BemessungsFehler())
        if (std::find(fehler.begin(), fehler.end(), t) == fehler.end())
            fehler.push_back(t);
    return fehler;
}

CMulde* CMRBasisElement::MuldeTeil() const
{
    if (pMulde)
        pMulde->pTraeger = this;
    return pMulde;
}

namespace {

// The message with "für Element %1" (or "für Mulde %1") naming the part instead; false
// where the message has no such words.
bool FuerTeil(UINT id, UINT teil, const UxString& name, UxString& text)
{
    text = UxString(id);
    for (const char* wer : {"f\xfcr Element %1", "f\xfcr Mulde %1"}) {
        if (text.Find(wer) < 0)
            continue;
        text.Replace(wer, UxString("f\xfcr ") + UxString(teil));
        text.Replace("%1", name);
        return true;
    }
    return false;
}

// The messages that report one part: its checks, the search for a dimension, a geometry its
// design cannot use. Those on the rain and on what reaches the element concern the whole.
bool TeilMeldung(UINT id, bool oben)
{
    const UINT pruefung[] = {oben ? 5526u : 5518u, oben ? 5527u : 5519u, oben ? 0u : IDS_LEERT_SICH_NICHT};
    return std::find(std::begin(pruefung), std::end(pruefung), id) != std::end(pruefung) ||
           (id >= 5123u && id <= 5125u) || id == IDS_ENTWURF_EINGABEN;
}

} // namespace

UxString CMRBasisElement::MeldungMitName(UINT id) const
{
    UxString text;
    if (TeilMeldung(id, false) && FuerTeil(id, TeilWort(false), sName, text))
        return text;
    return CRigoleBasis::MeldungMitName(id);
}

UxString CMRBasisElement::MuldenMeldung(UINT id) const
{
    UxString text;
    if (TeilMeldung(id, true) && FuerTeil(id, TeilWort(true), sName, text))
        return text;
    // What concerns the whole element names the element, once.
    return CBecken::MeldungMitName(id);
}

UxString CMRBasisElement::BemessungsTeile()
{
    using knoten::Zahl;
    if (!pMulde)
        return UxString();
    CMulde& m = *MuldeTeil();
    const CBecken::SGroesse g = m.CBecken::GetGroesse();
    return MeldungMit(IDS_MR_TEILE,
                      {MeldungMit(TeilWort(false), {sName}), MeldungMit(TeilWort(true), {sName}),
                       Zahl("%.2f", g.fLaenge), Zahl("%.2f", g.fBreite), Zahl("%.2f", g.fTiefe),
                       Zahl("%.2f", m.fVolumenBem), Zahl("%.2f", m.getVolumen()), Zahl("%.0f", m.fDauerMass),
                       Zahl("%.1f", m.fRegenspendeMass), Zahl("%.1f", m.EntleerungszeitStunden())});
}

int CMRBasisElement::IstZuKlein()
{
    const bool rigole = bVordimGueltig && fSpeicherVolumen < fVolumenBem - 0.005;
    return rigole || (pMulde && pMulde->IstZuKlein()) ? 1 : 0;
}

void CMRBasisElement::AbmessungenAnpassen(int typ)
{
    if (typ == TYP_MULDE) {
        fLaenge = pMulde->fSohlLaenge;
        fBreite = pMulde->fSohlBreite;
    } else if (typ == 8450) {
        CMulde& m = *pMulde;
        m.fSohlLaenge = fLaenge;
        m.fLaenge = m.fSohlLaenge + 2.0 * m.fNeigung * m.fTiefe;
        m.fSohlBreite = fBreite;
        m.fBreite = m.fSohlBreite + 2.0 * m.fNeigung * m.fTiefe;
    }
}

bool CMRBasisElement::Hinweis(UINT textId)
{
    if (!pTarveloObjekt || !pTarveloObjekt->bPlanungshinweise)
        return false;
    platform::HintBoxRequest r;
    r.templateId = 9601;
    r.textId = textId;
    r.text = UxString(textId);
    r.text.Replace("%1", sName);
    r.owner = AfxGetMainWnd();
    r.caption = "Planungshinweis";
    r.checkText = "Planungshinweise nicht mehr anzeigen";
    r.iconId = 10501;
    r.style = MB_OKCANCEL;
    r.okText = "&Ja";
    r.cancelText = "&Nein";
    const platform::HintBoxResult antwort = platform::ShowHintBox(r);
    if (antwort.dontShowAgain)
        pTarveloObjekt->bPlanungshinweise = 0;
    return antwort.answer == IDOK;
}

int CMRBasisElement::CheckSauberkeitsschicht(int)
{
    if (fSauberkeitsschicht < 0.0 && Hinweis(5058u))
        fSauberkeitsschicht = 0.1;
    if (fSauberkeitsschicht > 0.5 && Hinweis(5059u))
        fSauberkeitsschicht = 0.1;
    return 1;
}

int CMRBasisElement::CheckData(int code)
{
    const int r = CRigoleBasis::CheckData(code);
    if (!pMulde)
        throw CFehler(static_cast<UINT>(code), FEHLER_MODELL, 5062u, sName);
    try {
        pMulde->CheckData(code);
    } catch (CFehler& f) {
        // The swale's checks name it by the name it keeps in the files.
        UxString text = OhneTeilname(UxString(f.getText()), pMulde->getName());
        throw CFehler(0, f.getTyp(), text);
    }
    CheckSauberkeitsschicht(code);
    return r;
}

UxString CMRBasisElement::OhneTeilname(UxString text, const UxString& teil) const
{
    if (teil.IsEmpty() || text.Find(teil) < 0)
        return text;
    const UxString akk = MeldungMit(TeilWort(true), {sName});
    const UxString dat = MeldungMit(TeilWortOben(true), {sName});
    const UxString gen = MeldungMit(TeilWortOben(false), {sName});
    text.Replace(UxString("f\xfcr Element ") + teil, UxString("f\xfcr ") + akk);
    text.Replace(UxString("f\xfcr Mulde ") + teil, UxString("f\xfcr ") + akk);
    text.Replace(UxString("des Elementes ") + teil, gen);
    text.Replace(UxString("beim ") + teil, UxString("bei ") + dat);
    // "Element %1 ist ... zugeordnet" opens the message.
    text.Replace(UxString("Element ") + teil, dat);
    text.Replace(teil, akk);
    if (text.GetLength() > 0 && text.Find(dat) == 0)
        text.SetAt(0, static_cast<char>(std::toupper(static_cast<unsigned char>(text.GetAt(0)))));
    return text;
}

void CMRBasisElement::GetMassenDaten(SMassenElement& e)
{
    CRigoleBasis::GetMassenDaten(e);
    e.mulde = true;
    e.bed = fSauberkeitsschicht;
    if (CMulde* m = GetMulde()) {
        e.Lm = m->fLaenge;
        e.Wm = m->fBreite;
        e.Dm = m->fTiefe;
        if (CBodenSpeicher* b = m->GetBodenSpeicher())
            e.Db = b->fTiefe;
    }
}

void CMRBasisElement::KodeFelder(std::vector<SKodeFeld>& felder)
{
    CRigoleBasis::KodeFelder(felder);
    static const char* const namen[4] = {"L\xe4nge der Mulde", "Breite der Mulde", "Tiefe der Mulde",
                                         "Fl\xe4" "che der Mulde"};
    if (CMulde* mulde = GetMulde())
        SeitenFelder(mulde, namen, felder);
}

bool CMRBasisElement::SeitenBereich(const CBecken* teil, int i, SBereich& b) const
{
    if (const CMulde* mulde = GetMulde(); mulde && teil == mulde)
        return mulde->SeitenBereich(teil, i, b);
    return CRigoleBasis::SeitenBereich(teil, i, b);
}

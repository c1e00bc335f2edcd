/*
 * Keeps a flow element in two further lists of its model and hands the loads that reach it to its
 * target unchanged. The constructors and EinfuegeInListe enter it through Listen; the destructor
 * and LoescheAusListe take it out again. Its records are the base's fields framed by a start and a
 * line end. InitTabellen fills descriptors shared by the whole class, which InitAnzeige then works
 * on.
 */
#include "model/flow/Einzelspeicher.h"

#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"

IMPLEMENT_SERIAL(CEinzelspeicher, CAbfluss, 1)
IMPLEMENT_OBJEKT_STATICS(CEinzelspeicher)

namespace {
UxString Text(UINT id)
{
    UxString s;
    s.LoadString(id);
    return s;
}
} // namespace

CEinzelspeicher::CEinzelspeicher() : CAbfluss()
{
    // While a constructor runs, the virtual call reaches this class's Init1, even when a derived
    // object is being built.
    Init1();
}

CEinzelspeicher::CEinzelspeicher(CTarveloObjekt* model, UxString name) : CAbfluss(model, name)
{
    Listen(model);
    Init1();
}

CEinzelspeicher::CEinzelspeicher(CTarveloObjekt* model, CEinzelspeicher* quelle) : CAbfluss(model, quelle)
{
    Listen(model);
    Init1();
    // Comes after Init1, so that what the copy carries over stands above the defaults set there.
    operator=(quelle);
}

CEinzelspeicher::~CEinzelspeicher()
{
    // AddTail was given the bare pointer, so without this the model's lists would point at a
    // destroyed element. A model may lack either list, hence the separate checks.
    if (pTarveloObjekt) {
        if (pTarveloObjekt->EinzelspeicherListe)
            pTarveloObjekt->EinzelspeicherListe->remove(this);
        if (pTarveloObjekt->NaturListe)
            pTarveloObjekt->NaturListe->remove(this);
    }
}

void CEinzelspeicher::Listen(CTarveloObjekt* model)
{
    if (!model)
        return;
    if (model->EinzelspeicherListe)
        model->EinzelspeicherListe->AddTail(this);
    if (model->NaturListe)
        model->NaturListe->AddTail(this);
}

CEinzelspeicher& CEinzelspeicher::operator=(CEinzelspeicher* quelle)
{
    CAbfluss::operator=(static_cast<CAbfluss*>(quelle));
    return *this;
}

void CEinzelspeicher::Kopiere(CObjekt* quelle)
{
    // GetRuntimeClass is virtual: the source must be of the class this object really has, or
    // derived from it. Null or another kind changes nothing.
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CEinzelspeicher*>(quelle));
}

void CEinzelspeicher::EinfuegeInListe(CTarveloObjekt* model)
{
    CAbfluss::EinfuegeInListe(model);
    Listen(model);
}

void CEinzelspeicher::LoescheAusListe()
{
    CAbfluss::LoescheAusListe();
    if (pTarveloObjekt) {
        if (pTarveloObjekt->EinzelspeicherListe)
            pTarveloObjekt->EinzelspeicherListe->remove(this);
        if (pTarveloObjekt->NaturListe)
            pTarveloObjekt->NaturListe->remove(this);
    }
}

void CEinzelspeicher::Init1()
{
    // Its own keyword: under the groundwater's keyword its records came back as groundwater.
    iTyp = TYP_GRUNDWASSER;
    iImageID = 152;
    sTypName = Text(2890);
    sKurzName = Text(4032);
}

int CEinzelspeicher::CheckData(int code)
{
    CAbfluss::CheckData(code);
    return 1;
}

void CEinzelspeicher::Fracht()
{
    if (iCallingProgramm_g == 8)
        return;
    // The target gets the inflow's loads and heat as they are, with no storage or decay: a load of
    // 6 arrives as 6. FrachtInit follows only after this hand-over.
    if (pZiel)
        pZiel->setFracht(pFrachtZu.data(), fWzu);
    FrachtInit();
}

void CEinzelspeicher::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    SchreibeKopfAnfang(out);
    CAbfluss::SchreibeObjektKopf(out, 0);
    SchreibeZeilenEnde(out);
    // Cleared so that SchreibeObjekt writes the heading before the first record and not again
    // before the next.
    bAusgabeKopf = 0;
}

void CEinzelspeicher::SchreibeObjekt(UxCSVOutput& out, int)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, 0);
    SchreibeSatzAnfang(out);
    CAbfluss::SchreibeObjekt(out, 0);
    SchreibeZeilenEnde(out);
}

void CEinzelspeicher::InitTabellen()
{
    // The descriptors are static, so a second call must not build and list them again.
    if (pDBFeldListe)
        return;
    // Not registered for the model's list: the tables are shown, but their layout is not
    // kept in the model's files.
    pListenInfo = knoten::KnotenTabellen(nullptr, 2890, 1071, 151, 100, false);
    pDBFeldListe = new CDBFeldListe(2890, 151);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

void CEinzelspeicher::ErzeugeDBFelder(CDBFeldListe* liste)
{
    CAbfluss::ErzeugeDBFelder(liste);
}

UxString CEinzelspeicher::GetTabellenText(int tabelle, int spalte)
{
    if (tabelle > 1)
        return UxString();
    return knoten::KnotenTabellenText(*this, tabelle, spalte, fFlaeche, fFlaecheRed, fSumZulauf, fSumAblauf);
}

void CEinzelspeicher::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    knoten::KnotenInitAnzeige(pListenInfo, tabelle, model);
}

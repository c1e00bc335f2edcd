// The swale-trench element: its water-balance type, model list, records and tables.
#include "model/infiltration/MuldenRigolenElement.h"

#include "base/CDib.h"
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "platform/Number.h"

#include <utility>

IMPLEMENT_SERIAL(CMuldenRigolenElement, CMRBasisElement, 1)
IMPLEMENT_OBJEKT_STATICS(CMuldenRigolenElement)

namespace {

enum EWasserbilanz { WB_M3 = 12, WB_MM = 13, WB_PROZ = 14 };

UxString Zahl(const char* format, double wert)
{
    return UxString(platform::FormatDouble(format, wert));
}

} // namespace

CMuldenRigolenElement::CMuldenRigolenElement() : CMRBasisElement()
{
    iMRTyp = 1;
    CMuldenRigolenElement::Init1();
}

CMuldenRigolenElement::CMuldenRigolenElement(CTarveloObjekt* model, UxString name) : CMRBasisElement(model)
{
    sName = name;
    if (model && model->MuldenRigolenElementListe)
        model->MuldenRigolenElementListe->AddTail(this);
    iMRTyp = 1;
    CMuldenRigolenElement::Init1();
}

CMuldenRigolenElement::CMuldenRigolenElement(CTarveloObjekt* model, UxCSVInput& in, int art, double version)
    : CMRBasisElement(model)
{
    if (model && model->MuldenRigolenElementListe)
        model->MuldenRigolenElementListe->AddTail(this);
    iMRTyp = 1;
    CMuldenRigolenElement::Init1();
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

CMuldenRigolenElement::CMuldenRigolenElement(CTarveloObjekt* model, CMuldenRigolenElement* quelle)
    : CMRBasisElement(model, quelle)
{
    if (model && model->MuldenRigolenElementListe)
        model->MuldenRigolenElementListe->AddTail(this);
    iMRTyp = 1;
    CMuldenRigolenElement::Init1();
    operator=(quelle);
}

CMuldenRigolenElement::~CMuldenRigolenElement()
{
    if (pTarveloObjekt && pTarveloObjekt->MuldenRigolenElementListe)
        pTarveloObjekt->MuldenRigolenElementListe->remove(this);
}

void CMuldenRigolenElement::Init1()
{
    sTypName = UxString(2852u);
    sKurzName = UxString(4049u);
    iTyp = TYP_MRBASIS;
    iImageID = 131;
    ProzQab = 36.0;
    ProzVerd = 7.0;
    ProzVers = 57.0;
    iMRTyp = 1;
}

void CMuldenRigolenElement::SetMRTyp(int typ)
{
    static const double anteile[3][3] = {{0.0, 7.0, 93.0}, {36.0, 7.0, 57.0}, {93.0, 7.0, 0.0}};
    if (typ < 0 || typ > 2)
        return;
    iMRTyp = typ;
    ProzQab = anteile[typ][0];
    ProzVerd = anteile[typ][1];
    ProzVers = anteile[typ][2];
}

CMRBasisElement& CMuldenRigolenElement::operator=(CMRBasisElement* quelle)
{
    if (auto* e = dynamic_cast<CMuldenRigolenElement*>(quelle))
        return operator=(e);
    return CMRBasisElement::operator=(quelle);
}

CMuldenRigolenElement& CMuldenRigolenElement::operator=(CMuldenRigolenElement* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    CMRBasisElement::operator=(static_cast<CMRBasisElement*>(quelle));
    iMRTyp = quelle->iMRTyp;
    return *this;
}

void CMuldenRigolenElement::Kopiere(CObjekt* quelle)
{
    if (!quelle || !quelle->IsKindOf(GetRuntimeClass()))
        return;
    operator=(static_cast<CMuldenRigolenElement*>(quelle));
}

void CMuldenRigolenElement::EinfuegeInListe(CTarveloObjekt* model)
{
    CMRBasisElement::EinfuegeInListe(model);
    if (model && model->MuldenRigolenElementListe)
        model->MuldenRigolenElementListe->AddTail(this);
}

void CMuldenRigolenElement::LoescheAusListe()
{
    CMRBasisElement::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->MuldenRigolenElementListe)
        pTarveloObjekt->MuldenRigolenElementListe->remove(this);
}

void CMuldenRigolenElement::Neu()
{
    CMRBasisElement::Neu();
    BerechneVolumenEtc();
    KennlinienAufbauen();
}

// ---- Records ----

void CMuldenRigolenElement::Serialize(CArchive& ar)
{
    CMRBasisElement::Serialize(ar);
    // The type came after 3.756; older files keep the default system type.
    if (fVersionsNummerDatei_g <= 3.756)
        return;
    if (ar.IsStoring())
        ar << iMRTyp;
    else
        ar >> iMRTyp;
}

void CMuldenRigolenElement::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    SchreibeKopfMitSchluessel(out, 2852u);
}

void CMuldenRigolenElement::SchreibeObjekt(UxCSVOutput& out, int)
{
    SchreibeSatzMitSchluessel(out, 2852u);
}

void CMuldenRigolenElement::ErzeugeDBFelder(CDBFeldListe* liste)
{
    ErzeugeDBFelderElement(liste);
}

int CMuldenRigolenElement::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    return SchreibeDBFelderElement(liste, n);
}

int CMuldenRigolenElement::LeseDBFelder(CDBFeldListe* liste, int n)
{
    return LeseDBFelderElement(liste, n);
}

// ---- Tables ----

void CMuldenRigolenElement::InitTabellen()
{
    if (pListenInfo)
        return;
    // The base's bitmaps and icon are this element's too.
    CMRBasisElement::InitTabellen();
    const int host = iCallingProgramm_g;
    if (host == 6) {
        pListenInfo = new CListenInfo(3, 2852, 1112, 8046, 45, 1);
        InitWasserbilanzTabellen(pListenInfo, WB_M3);
    } else if (host == 1 || host == 3 || host == 5) {
        pListenInfo = new CListenInfo(6, 2852, 1112, 8046, 45, 1);
        SetzeTabellenMR(pListenInfo);
    } else {
        // The simulation hosts' ten tables are named; their columns come with those hosts.
        static const std::pair<int, UINT> tabellen[] = {{13, 7380}, {10, 7381}, {8, 7008}, {10, 7018}, {9, 7005},
                                                        {9, 7383},  {9, 7384},  {10, 7003}, {21, 7006}, {15, 7007}};
        pListenInfo = new CListenInfo(10, 2852, 1112, 8046, 45, 1);
        int t = 0;
        for (const auto& [spalten, titel] : tabellen) {
            // The report switches the water balance (3) and the events (7) on their own.
            pListenInfo->InitTabellenFelder(t, spalten, titel, t == 8 ? 3 : (t == 9 ? 7 : 0), 1);
            ++t;
        }
    }
    pListenInfo->SetOrgTabellen();
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CMuldenRigolenElement");
    pDBFeldListe = new CDBFeldListe(2852, 45);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

int CMuldenRigolenElement::GetTabellenTyp(int tabelle)
{
    switch (iCallingProgramm_g) {
    case 6:
        return tabelle >= 0 && tabelle <= 2 ? WB_M3 + tabelle : -1;
    case 1:
    case 3:
    case 5:
        return GetTabellenTypMR(tabelle);
    default:
        return tabelle >= 0 && tabelle <= 9 ? tabelle : -1;
    }
}

UxString CMuldenRigolenElement::GetTabellenText(int tabelle, int spalte)
{
    const int host = iCallingProgramm_g;
    if (host == 1 || host == 3 || host == 5)
        return GetTabellenTextMR(GetTabellenTyp(tabelle), spalte);
    const int typ = GetTabellenTyp(tabelle);
    if (typ != WB_M3 && typ != WB_MM && typ != WB_PROZ)
        return UxString();
    const double A = getFlaecheRekursiv() * 10000.0;
    const double Q = getQzuWB();
    if (typ == WB_MM && (spalte < 0 || (spalte > 0 && !(A > 0.0))))
        return UxString(" 0");
    switch (spalte) {
    case 0:
        return sName;
    case 1:
        return sNameZiel;
    case 2:
        return Zahl(typ == WB_MM ? "%10.0lf" : "%10.1lf", A);
    default:
        break;
    }
    if (spalte < 3 || spalte > 6)
        return UxString();
    const double anteile[] = {100.0, ProzVerd, ProzVers, ProzQab};
    const double p = anteile[spalte - 3];
    switch (typ) {
    case WB_M3:
        return Zahl("%10.1lf", Q * p * 0.01);
    case WB_MM:
        return Zahl("%10.0lf", Q * p * 10.0 / A);
    default:
        return Zahl("%10.1lf", p);
    }
}

// The swale-trench element: its water-balance type, model list, records and tables.
#include "model/infiltration/MuldenRigolenElement.h"

#include "base/CDib.h"
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/Kodes.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "platform/Number.h"

#include <utility>

IMPLEMENT_SERIAL(CMuldenRigolenElement, CMRBasisElement, 1)
IMPLEMENT_OBJEKT_STATICS(CMuldenRigolenElement)

namespace {

// These values differ from the swale's own water-balance types but follow the same rule:
// consecutive, so that WB_M3 + tabelle in GetTabellenTyp works. Table 2 gives 14, which is
// WB_PROZ.
enum EWasserbilanz { WB_M3 = 12, WB_MM = 13, WB_PROZ = 14 };

} // namespace

CMuldenRigolenElement::CMuldenRigolenElement() : CMRBasisElement()
{
    iMRTyp = 1;
    CMuldenRigolenElement::Init1();
}

CMuldenRigolenElement::CMuldenRigolenElement(TeilAusSatz ohne) : CMRBasisElement(ohne)
{
    iMRTyp = 1;
    CMuldenRigolenElement::Init1();
}

// The element joins the swale-trench list only if the model exists and has one; otherwise it is
// built with the same defaults but stays unlisted.
CMuldenRigolenElement::CMuldenRigolenElement(CTarveloObjekt* model, UxString name) : CMRBasisElement(model)
{
    sName = name;
    if (model && model->MuldenRigolenElementListe)
        model->MuldenRigolenElementListe->AddTail(this);
    iMRTyp = 1;
    CMuldenRigolenElement::Init1();
}

// Init1 runs before the record is read, so fields that the record does not carry keep their
// defaults. With art 1 the reader is this class's empty LeseZuzerObjekt, and the defaults stay as
// they are.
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
    // Has to follow Init1, which resets iMRTyp to 1; in the other order a copy of a sealed element
    // (type 2) would end up as type 1.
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
    // These shares are the row for type 1 in SetMRTyp and add up to 100; change both places
    // together, or a new element and one switched back to type 1 would differ.
    ProzQab = 36.0;
    ProzVerd = 7.0;
    ProzVers = 57.0;
    fReserviert1 = 26.0;
    fReserviert2 = 10.0;
    iMRTyp = 1;
}

// Sets the type together with its outflow, evaporation and infiltration shares. A type outside 0
// to 2 changes nothing, which also keeps the table index in range. SetWBTypNummer sets the type
// without touching the shares.
void CMuldenRigolenElement::SetMRTyp(int typ)
{
    // Each row adds up to 100, and evaporation stays at 7: type 0 infiltrates the remaining 93,
    // type 2 sends the same 93 to the outflow.
    static const double anteile[3][3] = {{0.0, 7.0, 93.0}, {36.0, 7.0, 57.0}, {93.0, 7.0, 0.0}};
    if (typ < 0 || typ > 2)
        return;
    iMRTyp = typ;
    ProzQab = anteile[typ][0];
    ProzVerd = anteile[typ][1];
    ProzVers = anteile[typ][2];
}

// Picks the copy by the source's real class: another swale-trench element brings its type along,
// while any other base element, or null, goes to the base copy and leaves iMRTyp alone.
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
    // The qualified call bypasses virtual dispatch. A plain operator= on the base pointer would
    // reach the override above, which would find the same class and call back here without end.
    CMRBasisElement::operator=(static_cast<CMRBasisElement*>(quelle));
    iMRTyp = quelle->iMRTyp;
    return *this;
}

// Accepts a source of this object's runtime class or one derived from it; null or a different
// class leaves the object unchanged. The test is what makes the static_cast below valid.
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
    // The base call has to leave pTarveloObjekt set, because the element's own list is reached
    // through it afterwards.
    CMRBasisElement::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->MuldenRigolenElementListe)
        pTarveloObjekt->MuldenRigolenElementListe->remove(this);
}

// After the base defaults, the volumes are computed first and the curves rebuilt second, so that
// the curves match the new dimensions.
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
    // The version test above covers writing as well as reading. Both directions must keep the same
    // condition, or the fields after the type would shift in the archive.
    if (ar.IsStoring())
        ar << iMRTyp;
    else
        ar >> iMRTyp;
}

// Resource 2852 is also the source of sTypName, so header and record carry the element's type name
// as their keyword. The mode argument is ignored.
void CMuldenRigolenElement::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    SchreibeKopfMitSchluessel(out, 2852u, bAusgabeKopf);
}

void CMuldenRigolenElement::SchreibeObjekt(UxCSVOutput& out, int)
{
    SchreibeSatzMitSchluessel(out, 2852u, bAusgabeKopf);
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
    // Three layouts are possible: the three water-balance tables in host 6, six tables in hosts 1,
    // 3 and 5, and the simulation set elsewhere. GetTabellenTyp branches on the same hosts and
    // must be changed along with this.
    if (host == 6) {
        pListenInfo = new CListenInfo(3, 2852, 1112, 8046, 45, 1);
        InitWasserbilanzTabellen(pListenInfo, WB_M3);
    } else if (host == 1 || host == 3 || host == 5) {
        pListenInfo = new CListenInfo(6, 2852, 1112, host == 3 ? 8046 : 8080, 45, 1);
        SetzeTabellenMR(pListenInfo);
    } else {
        pListenInfo = BaueTabellenSim(SimTabellenMR(host), 2852, 1112, 8046, 45);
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
        return GetTabellenTypSim(tabelle);
    }
}

void CMuldenRigolenElement::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    // The levels below set up the flow element's own layouts by their table types, which are
    // not this element's: the other hosts have nothing to prepare.
    const int host = iCallingProgramm_g;
    if (host != 1 && host != 3 && host != 5 && host != 6)
        InitAnzeigeSim(pListenInfo, tabelle, model);
}

int CMuldenRigolenElement::SetTabellenText(UxString text, int tabelle, int spalte)
{
    // Editing needs a simulation host and a table whose content is the swale; a 0 tells the caller
    // that the text was not taken.
    const int host = iCallingProgramm_g;
    if (host == 1 || host == 3 || host == 5 || host == 6 || SimInhalt(tabelle) != SIM_MULDE)
        return 0;
    if (spalte == 0) {
        // The name alone: the swale keeps its name and the links their targets.
        sName = text;
        return 1;
    }
    if (spalte == 12) {
        // Any text but "Ja" switches the automatic volume off, whereas the plain swale ignores
        // text that is neither "Ja" nor "Nein".
        bKLVolAuto = text == "Ja" ? 1 : 0;
        return 1;
    }
    // MuldenWert gives the address of the field behind a column, or null for a column without an
    // editable number, which is refused with 0.
    double* wert = MuldenWert(spalte);
    return wert ? text.Scanf(*wert) : 0;
}

// Hosts 1, 3, 5 and 6 choose the text by table type; the simulation hosts pass the table number
// itself on. An unknown type in host 6 gives an empty text.
UxString CMuldenRigolenElement::GetTabellenText(int tabelle, int spalte)
{
    const int host = iCallingProgramm_g;
    const int typ = GetTabellenTyp(tabelle);
    if (host == 1 || host == 3 || host == 5)
        return GetTabellenTextMR(typ, spalte);
    if (host == 6) {
        const double A = getWBFlaecheGesamt() * 10000.0;
        switch (typ) {
        case WB_M3: return GetTabellenTextWMM3(spalte, A);
        case WB_MM: return GetTabellenTextWMMM(spalte, A);
        case WB_PROZ: return GetTabellenTextWMPROZ(spalte, A);
        default: return UxString();
        }
    }
    return GetTabellenTextSim(tabelle, spalte);
}

void CMuldenRigolenElement::KodeFelder(std::vector<SKodeFeld>& felder)
{
    CMRBasisElement::KodeFelder(felder);
    // The bounds 0 and 2 are those that SetMRTyp accepts; a further type needs a new row there
    // too.
    felder.push_back({"iMRTyp", &iMRTyp, 0, 2});
}

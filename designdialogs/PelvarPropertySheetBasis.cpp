/*
 * Builds the property sheet for model elements and lets its pages work on a copy of the element
 * rather than on the element itself. A type code from the tree leads to a kind (Art), and the kind
 * indexes a table with the list, title, check and follow-up work. CopyFromSystem finds the
 * element, fills the kind's copy and hands it to the pages; CopyToSystem checks the copy, writes
 * it into the element and updates what depends on it. MitBlattVerbindungen lets a design run with
 * area connections that are not applied yet. The page sets depend on wizard mode and on
 * iCallingProgramm_g being 6.
 */
#include "designdialogs/PelvarPropertySheetBasis.h"

#include "framework/DocumentBasis.h"
#include "model/catchment/AbflBildParamBasis.h"
#include "model/catchment/AbflBildParamDurch.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/BodenKlasse.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/flow/Entnahme.h"
#include "model/infiltration/Bodenfilterbecken.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/MRBasisElement.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Rigole.h"
#include "model/infiltration/SchachtVersickerung.h"
#include "model/infiltration/Sorvan.h"
#include "model/network/Rohrleitung.h"
#include "model/objects/Global.h"
#include "model/objects/KoorObjekt.h"
#include "model/objects/ObjektListe.h"
#include "model/results/WasserBilanz.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/Gruendach.h"
#include "model/retention/MRFlaeche.h"
#include "model/retention/RHB.h"
#include "platform/Resources.h"
#include "platform/ui/QtText.h"

#include <QGroupBox>

#include <algorithm>

namespace {

using Neu = CObjekt* (*)(CTarveloObjekt*, UxString);

// Gives constructors of different classes one signature, so that the table can hold them as
// function pointers. The caller owns the object.
template <class T>
CObjekt* neu(CTarveloObjekt* system, UxString name)
{
    return new T(system, name);
}

// Selects which percentage sum CopyToSystemArt tests before it writes; the test takes place only
// when iCallingProgramm_g is 6.
enum Pruefung { KeinePruefung, ProzElement, ProzABP };
// Selects what CopyToSystemArt does after the values are in the element: nothing, linking it anew,
// deleting the model's results, or linking plus one further update.
enum Folge { Nichts, Zuordnen, ErgebnisseLoeschen, ZuordnenMassen, ZuordnenABP };

// One row per kind. The table is indexed directly with the Art value, so a new kind needs its row
// at the same position as its enum entry.
struct ArtInfo {
    // The name under which CopyFromSystem asks the model for the list to search for the element.
    const char* liste;
    // The name the working copy is created with, before an element's values are copied into it.
    const char* kopie;
    // Id of the caption text, which SetzeTitel looks up.
    UINT titel;
    Neu neu;  // null: the class of the model's element (its classes come with their own part)
    Pruefung pruefung;
    Folge folge;
};

// By CPelvarPropertySheetBasis::Art.
const ArtInfo kArten[CPelvarPropertySheetBasis::AnzahlArten] = {
    {"BodenKlasseListe", "BodenKlasse_Kopie", 19209, neu<CBodenKlasse>, KeinePruefung, Nichts},
    {"AbflBildParamUndurchListe", "ABP_Kopie", 19208, neu<CAbflBildParamUndurch>, ProzABP, ErgebnisseLoeschen},
    {"AbflBildParamDurchListe", "ABPDurch_Kopie", 19208, neu<CAbflBildParamDurch>, ProzABP, ErgebnisseLoeschen},
    {"FlaecheListe", "Flaeche_Kopie", 19210, neu<CMRFlaeche>, ProzElement, Zuordnen},
    {"MuldeListe", "Mulde_Kopie", 19216, neu<CMulde>, ProzElement, Zuordnen},
    {"RigoleListe", "Rigole_Kopie", 19218, neu<CRigole>, ProzElement, ZuordnenMassen},
    {"SorvanListe", "Sorvan_Kopie", 19212, neu<CSorvan>, ProzElement, ZuordnenMassen},
    {"MuldenRigolenElementListe", "MuldenRigolenElement_Kopie", 19217, neu<CMuldenRigolenElement>, ProzElement,
     ZuordnenMassen},
    {"BrauchwasserSpeicherListe", "Zisterne_Kopie", 19220, neu<CBrauchwasserSpeicher>, ProzElement, Zuordnen},
    {"GruendachListe", "Gruendach_Kopie", 19245, neu<CGruendach>, ProzElement, ZuordnenABP},
    {"FlaechenVersickerungListe", "FlaechenVersickerung_Kopie", 19211, neu<CFlaechenVersickerung>, ProzElement,
     Zuordnen},
    {"SchachtVersickerungListe", "SchachtVersickerung_Kopie", 19219, neu<CSchachtVersickerung>, ProzElement,
     Zuordnen},
    {"RHBListe", "RHB_Kopie", 19243, neu<CRHB>, ProzElement, Zuordnen},
    {"BodenfilterbeckenListe", "Bodenfilterbecken_Kopie", 19241, neu<CBodenfilterbecken>, ProzElement, Zuordnen},
    {"RKBListe", "RegenKlaerBecken_Kopie", 19240, nullptr, ProzElement, Zuordnen},
    {"RohrleitungListe", "Leitung_Kopie", 19242, neu<CRohrleitung>, ProzElement, Zuordnen},
    {"DurchlaufbeckenListe", "Durchlaufbecken_Kopie", 19246, nullptr, ProzElement, Zuordnen},
    {"FliessgewaesserListe", "Fliessgewaesser_Kopie", 19244, nullptr, ProzElement, Zuordnen},
};

// A working copy of the element's own class, for the classes this library does not know.
CObjekt* KopieDerKlasse(CTarveloObjekt* system, CObjekt* element, const char* name)
{
    // The object is created from the element's runtime class, so the copy has the same class
    // without this code naming it. An object that is not a CObjekt is deleted and null returned.
    CObject* o = element->GetRuntimeClass()->CreateObject();
    auto* kopie = dynamic_cast<CObjekt*>(o);
    if (!kopie) {
        delete o;
        return nullptr;
    }
    // Name and model are set before Init2, which gives the copy the same starting data that the
    // table's constructors receive as arguments.
    UxString n(name);
    kopie->setName(n);
    kopie->SetTarveloObjekt(system);
    kopie->Init2();
    return kopie;
}

} // namespace

CPelvarPropertySheetBasis::CPelvarPropertySheetBasis(CWnd* parent, int bWizard) : CPropertySheetBasis(parent, bWizard)
{
    // This library's labels of the target page stand over the framework's.
    for (QWidget* w : m_pageZiel.GetWidget()->findChildren<QWidget*>()) {
        bool ok = false;
        const uint id = w->property("textId").toUInt(&ok);
        // A widget without a usable textId property, or with an id this library has no text for,
        // keeps the framework's label.
        const char* eigen = ok && id ? platform::FindString("pagrena", id) : nullptr;
        if (!eigen) continue;
        // A group box shows its text as a title, so it does not go through SetControlText as the
        // other widgets do.
        if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(ToQString(UxString(eigen)));
        else SetControlText(w, CString(eigen));
    }
}

CPelvarPropertySheetBasis::~CPelvarPropertySheetBasis()
{
    // The pages go before the copies they point to.
    while (GetPageCount() > 0) RemovePage(0);
    // The sheet owns the copies, one slot per kind, and slots that were not used are null. The
    // elements in m_element belong to the model and are not deleted here.
    for (CObjekt*& kopie : m_kopie) {
        delete kopie;
        kopie = nullptr;
    }
}

int CPelvarPropertySheetBasis::Create(CWnd* parent, DWORD style, DWORD exStyle)
{
    return CPropertySheetBasis::Create(parent, style, exStyle);
}

// Maps the code of a single element to its kind. Some kinds have two codes, such as 122 and 123
// for Flaeche. Group codes like 43, and 168 for the overall balance, give -1, which callers read
// as no element to copy.
int CPelvarPropertySheetBasis::ArtVon(int code)
{
    switch (code) {
    case 101: return BodenKlasse;
    case 109: return ABP;
    case 110: return ABPDurch;
    case 122:
    case 123: return Flaeche;
    case 128: return Mulden;
    case 129: return Rigole;
    case 130: return Sorvan;
    case 131: return MuldenRigolenElement;
    case 133: return Zisternen;
    case 134: return Gruendach;
    case 135: return FV;
    case 136: return SV;
    case 138: return RHB;
    case 139: return Bodenfilterbecken;
    case 140: return RegenKlaerBecken;
    case 141: return Leitung;
    case 143:
    case 144: return Durchlaufbecken;
    case 153: return Fliessgewaesser;
    default: return -1;
    }
}

// Extends ArtVon by the group nodes, so that a selected group gets the caption of its element
// type. Code 43 gives Rigole here, just as 129 does, while ArtVon(43) is -1; CopyFromSystem uses
// that difference to set a title without looking for an element.
int CPelvarPropertySheetBasis::TitelArtVon(int code)
{
    // The group nodes of the element types.
    switch (code) {
    case 42: return Mulden;
    case 43: return Rigole;
    case 44: return Sorvan;
    case 45: return MuldenRigolenElement;
    case 47: return Zisternen;
    case 48: return Gruendach;
    case 49: return FV;
    case 50: return SV;
    case 53: return RHB;
    case 54: return Bodenfilterbecken;
    case 55: return RegenKlaerBecken;
    case 56: return Leitung;
    case 61:
    case 62: return Durchlaufbecken;
    case 72: return Fliessgewaesser;
    default: return ArtVon(code);
    }
}

// Returns 0 for a kind outside the table, and SetzeTitel then shows the general caption alone. The
// two ABP kinds have another caption when iCallingProgramm_g is 6; Rigole, for example, gives
// 19218 in either case.
UINT CPelvarPropertySheetBasis::TitelVon(int art)
{
    if (art < 0 || art >= AnzahlArten) return 0;
    if ((art == ABP || art == ABPDurch) && iCallingProgramm_g == 6) return IDS_FLAECHENTYP;
    return kArten[art].titel;
}

const char* CPelvarPropertySheetBasis::KopieNameVon(int art)
{
    // The range is tested because the name is read directly from the table; an unknown kind gives
    // null.
    return art >= 0 && art < AnzahlArten ? kArten[art].kopie : nullptr;
}

// Lists the pages for an element code in the order they are added. When iCallingProgramm_g is 6, a
// facility starts with name, areas, target and balance, and MitAnlagenSeiten appends its design
// pages; otherwise a shorter fixed list applies. Code 128 thus gives 4 + 3 = 7 pages outside the
// wizard in the first case and 5 in the second. Unknown codes give an empty list. A page added
// here also has to be in KopieSeitenVon, or it gets no copy to work on.
std::vector<CMyPropertyPage*> CPelvarPropertySheetBasis::SeitenVon(int typ)
{
    const bool wb = iCallingProgramm_g == 6;
    CMyPropertyPage* const name = &m_pageBeckenName;
    CMyPropertyPage* const ange = &m_pageAngeFlaechen;
    CMyPropertyPage* const ziel = &m_pageZiel;
    CMyPropertyPage* const bilanz = &m_pageAbflussWB;
    switch (typ) {
    case 101: return {&m_pageBodenart};
    case 109:
    case 110:
        if (wb) return {&m_pageABPWBName, &m_pageABPWB};
        return {&m_pageABPName};
    case 122:
    case 123: {
        // The wizard leaves the target page out for an area; the balance page comes last and only
        // when iCallingProgramm_g is 6.
        std::vector<CMyPropertyPage*> s{&m_pageFlaechenABP};
        if (!m_bWizard) s.push_back(ziel);
        if (wb) s.push_back(bilanz);
        return s;
    }
    case 128:
        if (wb) return MitAnlagenSeiten({name, ange, ziel, bilanz}, typ);
        return {name, ange, &m_pageMuldenGeometrie, &m_pageSicker, &m_pageMuldenVordim};
    case 129:
        if (wb) return MitAnlagenSeiten({name, ange, ziel, bilanz}, typ);
        return {name, ange, &m_pageRigolenGeometrie, &m_pageSicker, &m_pageRigolenDrossel, &m_pageMREZiel,
                &m_pageRigolenVordim};
    case 130:
        if (wb) return MitAnlagenSeiten({name, ange, ziel, bilanz}, typ);
        return {name, ange, &m_pageTiefbeetGeometrie, &m_pageSorvanRigolenGeometrie, &m_pageMRESicker,
                &m_pageSorvanVordim};
    case 131:
        if (wb) return MitAnlagenSeiten({&m_pageMREName, ange, ziel, bilanz}, typ);
        return {name, ange, &m_pageMuldenGeometrie, &m_pageRigolenGeometrie, &m_pageMRESicker, &m_pageRigolenDrossel,
                &m_pageMREZiel, &m_pageMREVordim};
    case 133:
        if (wb) return MitAnlagenSeiten({&m_pageZistName, ange, ziel, bilanz}, typ);
        return {&m_pageZistName, ange, &m_pageZisternenGeometrie, &m_pageZisternenNutzung, &m_pageZisternenVordim};
    case 134: return {&m_pageGDachName, ange, ziel, bilanz};
    case 135:
        if (wb) return MitAnlagenSeiten({&m_pageFVDaten, ange, ziel, bilanz}, typ);
        return {&m_pageFVDaten, ange, &m_pageFVSicker, &m_pageFVVordim};
    case 136:
        if (wb) return MitAnlagenSeiten({name, ange, ziel, bilanz}, typ);
        return {name, ange, &m_pageSVDaten, &m_pageSicker, &m_pageSVVordim};
    case 138: return {&m_pageRHBName, ange, ziel, bilanz};
    case 139:
    case 140:
    case 143:
    case 144: return {&m_pageName, ange, ziel, bilanz};
    case 141:
    case 153: return {&m_pageName, &m_pageAngeFlaechen2, ziel, bilanz};
    case 168: return {&m_pageGesamtWB};
    default: return {};
    }
}

// The design pages that follow the four front pages of a facility. For 129 and 131 they include a
// result page that the shorter lists in SeitenVon do not have. Codes without design pages give an
// empty list, so nothing is appended for them.
std::vector<CMyPropertyPage*> CPelvarPropertySheetBasis::AnlagenSeiten(int typ)
{
    switch (typ) {
    case 128: return {&m_pageMuldenGeometrie, &m_pageSicker, &m_pageMuldenVordim};
    case 129:
        return {&m_pageRigolenGeometrie, &m_pageSicker, &m_pageRigolenDrossel, &m_pageMREZiel, &m_pageRigolenVordim,
                &m_pageRigolenErgebnis};
    case 130: return {&m_pageTiefbeetGeometrie, &m_pageSorvanRigolenGeometrie, &m_pageMRESicker, &m_pageSorvanVordim};
    case 131:
        return {&m_pageMuldenGeometrie, &m_pageRigolenGeometrie, &m_pageMRESicker, &m_pageRigolenDrossel,
                &m_pageMREZiel,         &m_pageMREVordim,        &m_pageMRERigolenErgebnis};
    case 133: return {&m_pageZisternenGeometrie, &m_pageZisternenNutzung, &m_pageZisternenVordim};
    case 135: return {&m_pageFVSicker, &m_pageFVVordim};
    case 136: return {&m_pageSVDaten, &m_pageSicker, &m_pageSVVordim};
    default: return {};
    }
}

std::vector<CMyPropertyPage*> CPelvarPropertySheetBasis::MitAnlagenSeiten(std::vector<CMyPropertyPage*> seiten, int typ)
{
    // A new facility is made with its sizes, soil, throttle and use. Its design waits for what
    // drains into it, which the elements made after it bring; the results and the link page,
    // which only shows the target the target page sets, are the finished element's.
    const std::vector<CMyPropertyPage*> ohneAssistent{&m_pageMuldenVordim,  &m_pageRigolenVordim, &m_pageSorvanVordim,
                                                       &m_pageMREVordim,    &m_pageZisternenVordim, &m_pageFVVordim,
                                                       &m_pageSVVordim,     &m_pageRigolenErgebnis,
                                                       &m_pageMRERigolenErgebnis, &m_pageMREZiel};
    // Outside the wizard the whole list is appended. In the wizard, code 129 loses three of its
    // six pages, the link, design and result pages, and keeps geometry, soil and throttle; with
    // the four front pages that makes seven.
    for (CMyPropertyPage* seite : AnlagenSeiten(typ))
        if (!m_bWizard || std::find(ohneAssistent.begin(), ohneAssistent.end(), seite) == ohneAssistent.end())
            seiten.push_back(seite);
    return seiten;
}

// Lists the pages that receive the copy of a kind. It covers what SeitenVon may show for that kind
// in either program and mode, so it is longer than what one sheet displays. Several pages are
// shared between kinds, m_pageSicker for example by Mulden, Rigole and SV; leaving one out here
// would let it go on pointing at the copy of another kind.
std::vector<CMyPropertyPage*> CPelvarPropertySheetBasis::KopieSeitenVon(int art)
{
    switch (art) {
    case BodenKlasse: return {&m_pageBodenart};
    case ABP:
    case ABPDurch: return {&m_pageABPWBName, &m_pageABPWB, &m_pageABPName, &m_pageABPBoden};
    case Flaeche: return {&m_pageFlaechenABP, &m_pageZiel, &m_pageAbflussWB};
    case Mulden:
        return {&m_pageBeckenName, &m_pageAngeFlaechen, &m_pageZiel, &m_pageAbflussWB, &m_pageMuldenGeometrie,
                &m_pageSicker, &m_pageMuldenVordim, &m_pageVorgaenger};
    case Rigole:
        return {&m_pageBeckenName, &m_pageAngeFlaechen, &m_pageZiel, &m_pageAbflussWB, &m_pageRigolenGeometrie,
                &m_pageSicker, &m_pageRigolenDrossel, &m_pageMREZiel, &m_pageRigolenVordim, &m_pageRigolenErgebnis};
    case Sorvan:
        return {&m_pageBeckenName, &m_pageAngeFlaechen, &m_pageZiel, &m_pageAbflussWB, &m_pageTiefbeetGeometrie,
                &m_pageSorvanRigolenGeometrie, &m_pageMRESicker, &m_pageSorvanVordim};
    case MuldenRigolenElement:
        return {&m_pageMREName, &m_pageBeckenName, &m_pageAngeFlaechen, &m_pageZiel, &m_pageAbflussWB,
                &m_pageMuldenGeometrie, &m_pageRigolenGeometrie, &m_pageMRESicker, &m_pageRigolenDrossel,
                &m_pageMREZiel, &m_pageMREVordim, &m_pageMRERigolenErgebnis};
    case Zisternen:
        return {&m_pageZistName, &m_pageAngeFlaechen, &m_pageZiel, &m_pageAbflussWB, &m_pageZisternenGeometrie,
                &m_pageZisternenNutzung, &m_pageZisternenVordim};
    case Gruendach: return {&m_pageGDachName, &m_pageAngeFlaechen, &m_pageZiel, &m_pageAbflussWB};
    case FV:
        return {&m_pageFVDaten, &m_pageAngeFlaechen, &m_pageZiel, &m_pageAbflussWB, &m_pageFVSicker, &m_pageFVVordim};
    case SV:
        return {&m_pageBeckenName, &m_pageAngeFlaechen, &m_pageZiel, &m_pageAbflussWB, &m_pageSVDaten, &m_pageSicker,
                &m_pageSVVordim};
    case RHB: return {&m_pageRHBName, &m_pageAngeFlaechen, &m_pageZiel, &m_pageAbflussWB};
    case Bodenfilterbecken:
    case RegenKlaerBecken:
    case Durchlaufbecken: return {&m_pageName, &m_pageAngeFlaechen, &m_pageZiel, &m_pageAbflussWB};
    case Leitung:
    case Fliessgewaesser: return {&m_pageName, &m_pageAngeFlaechen2, &m_pageZiel, &m_pageAbflussWB};
    default: return {};
    }
}

// Adds the pages in the given order and, in a wizard, tells each one its position first. The mode
// is 3 for a single page, otherwise 0 for the first, 2 for the last and 1 in between, so four
// pages get 0, 1, 1, 2. It is computed from the list's length, which is why the list has to be
// complete before this call.
void CPelvarPropertySheetBasis::FuegeHinzu(const std::vector<CMyPropertyPage*>& seiten, CTarveloObjekt* system)
{
    const int n = static_cast<int>(seiten.size());
    for (int i = 0; i < n; ++i) {
        CMyPropertyPage* seite = seiten[static_cast<size_t>(i)];
        // A wizard's buttons go by where the page stands in it: the pages of the water balance
        // are followed by the design pages here.
        if (m_bWizard) seite->SetActivationMode(n == 1 ? 3 : i == 0 ? 0 : i == n - 1 ? 2 : 1);
        MyAddPage(seite, system, m_bWizard);
    }
}

// Leads a type code to its creator method, which passes the model and a fixed code on to SeitenVon
// and FuegeHinzu. The name matters only for codes unknown here, which go to the base.
void CPelvarPropertySheetBasis::CreatePages(int typ, UxString name)
{
    switch (typ) {
    case 101: CreateBodenKlassePropertySheet(m_pSystem); return;
    case 109: CreateABPPropertySheet(m_pSystem); return;
    case 110: CreateABPDurchPropertySheet(m_pSystem); return;
    case 122:
    case 123: CreateFlaechePropertySheet(m_pSystem); return;
    case 128: CreateMuldenPropertySheet(m_pSystem); return;
    case 129: CreateRigolePropertySheet(m_pSystem); return;
    case 130: CreateSorvanPropertySheet(m_pSystem); return;
    case 131: CreateMuldenRigolenElementPropertySheet(m_pSystem); return;
    case 133: CreateZisternenPropertySheet(m_pSystem); return;
    case 134: CreateGruendachPropertySheet(m_pSystem); return;
    case 135: CreateFVPropertySheet(m_pSystem); return;
    case 136: CreateSVPropertySheet(m_pSystem); return;
    case 138: CreateRHBPropertySheet(m_pSystem); return;
    case 139: CreateBodenfilterbeckenPropertySheet(m_pSystem); return;
    case 140: CreateRegenKlaerBeckenPropertySheet(m_pSystem); return;
    case 141: CreateLeitungPropertySheet(m_pSystem); return;
    case 143:
    case 144: CreateDurchlaufbeckenPropertySheet(m_pSystem); return;
    case 153: CreateFliessgewaesserPropertySheet(m_pSystem); return;
    case 168: CreateGesamtWBPropertySheet(m_pSystem); return;
    default: CPropertySheetBasis::CreatePages(typ, name); return;
    }
}

// This method and those that follow differ just in the code they pass. That code has to match the
// case in CreatePages that calls them, as the page set is chosen by it.
void CPelvarPropertySheetBasis::CreateBodenKlassePropertySheet(CTarveloObjekt* s) { FuegeHinzu(SeitenVon(101), s); }
void CPelvarPropertySheetBasis::CreateABPPropertySheet(CTarveloObjekt* s) { FuegeHinzu(SeitenVon(109), s); }
void CPelvarPropertySheetBasis::CreateABPDurchPropertySheet(CTarveloObjekt* s) { FuegeHinzu(SeitenVon(110), s); }
void CPelvarPropertySheetBasis::CreateFlaechePropertySheet(CTarveloObjekt* s) { FuegeHinzu(SeitenVon(122), s); }
void CPelvarPropertySheetBasis::CreateMuldenPropertySheet(CTarveloObjekt* s) { FuegeHinzu(SeitenVon(128), s); }
void CPelvarPropertySheetBasis::CreateRigolePropertySheet(CTarveloObjekt* s) { FuegeHinzu(SeitenVon(129), s); }
void CPelvarPropertySheetBasis::CreateSorvanPropertySheet(CTarveloObjekt* s) { FuegeHinzu(SeitenVon(130), s); }
void CPelvarPropertySheetBasis::CreateMuldenRigolenElementPropertySheet(CTarveloObjekt* s)
{
    FuegeHinzu(SeitenVon(131), s);
}
void CPelvarPropertySheetBasis::CreateZisternenPropertySheet(CTarveloObjekt* s) { FuegeHinzu(SeitenVon(133), s); }
void CPelvarPropertySheetBasis::CreateGruendachPropertySheet(CTarveloObjekt* s) { FuegeHinzu(SeitenVon(134), s); }
void CPelvarPropertySheetBasis::CreateFVPropertySheet(CTarveloObjekt* s) { FuegeHinzu(SeitenVon(135), s); }
void CPelvarPropertySheetBasis::CreateSVPropertySheet(CTarveloObjekt* s) { FuegeHinzu(SeitenVon(136), s); }
void CPelvarPropertySheetBasis::CreateRHBPropertySheet(CTarveloObjekt* s) { FuegeHinzu(SeitenVon(138), s); }
void CPelvarPropertySheetBasis::CreateBodenfilterbeckenPropertySheet(CTarveloObjekt* s)
{
    FuegeHinzu(SeitenVon(139), s);
}
void CPelvarPropertySheetBasis::CreateRegenKlaerBeckenPropertySheet(CTarveloObjekt* s)
{
    FuegeHinzu(SeitenVon(140), s);
}
void CPelvarPropertySheetBasis::CreateLeitungPropertySheet(CTarveloObjekt* s) { FuegeHinzu(SeitenVon(141), s); }
void CPelvarPropertySheetBasis::CreateDurchlaufbeckenPropertySheet(CTarveloObjekt* s)
{
    // Code 143 stands for 144 as well, because SeitenVon gives both the same pages.
    FuegeHinzu(SeitenVon(143), s);
}
void CPelvarPropertySheetBasis::CreateFliessgewaesserPropertySheet(CTarveloObjekt* s)
{
    FuegeHinzu(SeitenVon(153), s);
}
void CPelvarPropertySheetBasis::CreateGesamtWBPropertySheet(CTarveloObjekt* s) { FuegeHinzu(SeitenVon(168), s); }

// Finds the page's class by trying casts in turn and calls that class's own SetObjekt. The first
// match wins, so a page class derived from another one listed here has to come before it if it
// needs different treatment. A page class without a branch is passed over silently and gets no
// object. The first two branches need a CKoorObjekt and hand over null when the copy is not one.
void CPelvarPropertySheetBasis::Uebergib(CMyPropertyPage* seite, CObjekt* objekt)
{
    if (auto* n = dynamic_cast<CNamePage*>(seite)) n->SetObjekt(dynamic_cast<CKoorObjekt*>(objekt));
    else if (auto* b = dynamic_cast<CBeckenNamePage*>(seite)) b->SetObjekt(dynamic_cast<CKoorObjekt*>(objekt));
    else if (auto* z = dynamic_cast<CZielPage*>(seite)) z->SetObjekt(objekt);
    else if (auto* a = dynamic_cast<CAngeFlaechenPage*>(seite)) a->SetObjekt(objekt);
    else if (auto* w = dynamic_cast<CAbflussWBPage*>(seite)) w->SetObjekt(objekt);
    else if (auto* bo = dynamic_cast<CBodenartPage*>(seite)) bo->SetObjekt(objekt);
    else if (auto* si = dynamic_cast<CSickerPage*>(seite)) si->SetObjekt(objekt);
    else if (auto* fa = dynamic_cast<CFlaechenABPPage*>(seite)) fa->SetObjekt(objekt);
    else if (auto* an = dynamic_cast<CABPWBNamePage*>(seite)) an->SetObjekt(objekt);
    else if (auto* aw = dynamic_cast<CABPWBPage*>(seite)) aw->SetObjekt(objekt);
    else if (auto* ap = dynamic_cast<CABPNamePage*>(seite)) ap->SetObjekt(objekt);
    else if (auto* ab = dynamic_cast<CABPBodenPage*>(seite)) ab->SetObjekt(objekt);
    else if (auto* v = dynamic_cast<CVorgaengerPage*>(seite)) v->SetObjekt(objekt);
    else if (auto* zn = dynamic_cast<CZistNamePage*>(seite)) zn->SetObjekt(objekt);
    else if (auto* zg = dynamic_cast<CZisternenGeometriePage*>(seite)) zg->SetObjekt(objekt);
    else if (auto* zu = dynamic_cast<CZisternenNutzungPage*>(seite)) zu->SetObjekt(objekt);
    else if (auto* zv = dynamic_cast<CZisternenVordimPage*>(seite)) zv->SetObjekt(objekt);
    else if (auto* rn = dynamic_cast<CRHBNamePage*>(seite)) rn->SetObjekt(objekt);
    else if (auto* gn = dynamic_cast<CGDachNamePage*>(seite)) gn->SetObjekt(objekt);
    else if (auto* fd = dynamic_cast<CFVDatenPage*>(seite)) fd->SetObjekt(objekt);
    else if (auto* fs = dynamic_cast<CFVSickerPage*>(seite)) fs->SetObjekt(objekt);
    else if (auto* fv = dynamic_cast<CFVVordimPage*>(seite)) fv->SetObjekt(objekt);
    else if (auto* sd = dynamic_cast<CSVDatenPage*>(seite)) sd->SetObjekt(objekt);
    else if (auto* sv = dynamic_cast<CSVVordimPage*>(seite)) sv->SetObjekt(objekt);
    else if (auto* tb = dynamic_cast<CTiefbeetGeometriePage*>(seite)) tb->SetObjekt(objekt);
    else if (auto* sr = dynamic_cast<CSorvanRigolenGeometriePage*>(seite)) sr->SetObjekt(objekt);
    else if (auto* so = dynamic_cast<CSorvanVordimPage*>(seite)) so->SetObjekt(objekt);
    else if (auto* mg = dynamic_cast<CMuldenGeometriePage*>(seite)) mg->SetObjekt(objekt);
    else if (auto* mv = dynamic_cast<CMuldenVordimPage*>(seite)) mv->SetObjekt(objekt);
    else if (auto* rg = dynamic_cast<CRigolenGeometriePage*>(seite)) rg->SetObjekt(objekt);
    else if (auto* rd = dynamic_cast<CRigolenDrosselPage*>(seite)) rd->SetObjekt(objekt);
    else if (auto* re = dynamic_cast<CRigolenErgebnisPage*>(seite)) re->SetObjekt(objekt);
    else if (auto* rv = dynamic_cast<CRigolenVordimPage*>(seite)) rv->SetObjekt(objekt);
    else if (auto* mn = dynamic_cast<CMRENamePage*>(seite)) mn->SetObjekt(objekt);
    else if (auto* ms = dynamic_cast<CMRESickerPage*>(seite)) ms->SetObjekt(objekt);
    else if (auto* md = dynamic_cast<CMREVordimPage*>(seite)) md->SetObjekt(objekt);
    else if (auto* me = dynamic_cast<CMRERigolenErgebnisPage*>(seite)) me->SetObjekt(objekt);
    else if (auto* mz = dynamic_cast<CMREZielPage*>(seite)) mz->SetObjekt(objekt);
}

// Loads the sheet for the selected node. The base runs first, then three cases are told apart: the
// overall balance (168), a group node, which only gets a caption, and a single element, whose
// values go into the copy of its kind. A code without a title kind keeps what the base has loaded.
void CPelvarPropertySheetBasis::CopyFromSystem(int typ, UxString name)
{
    CPropertySheetBasis::CopyFromSystem(typ, name);
    if (typ == 168) {
        // The page works on the model's own balance; the caption stays.
        m_pObjekt = nullptr;
        if (m_pSystem && m_pSystem->pWasserBilanz) CopyFromSystemGesamtWB(m_pSystem, m_pSystem->pWasserBilanz);
        return;
    }
    const int titelArt = TitelArtVon(typ);
    if (titelArt < 0) return;
    // The base's generic copy is not this sheet's: Apply must not write it back.
    m_pObjekt = nullptr;
    const int art = ArtVon(typ);
    // Group codes have a title kind but no element kind, so they skip the search and go straight
    // to the caption.
    if (art >= 0) {
        CObjektListe* liste = m_pSystem ? m_pSystem->GetListe(UxString(kArten[art].liste)) : nullptr;
        // The element is looked up by name in the list of its kind. A missing model, list or name
        // all end in the same branch, which shows the page for no selection.
        CObjekt* element = liste ? liste->find(name) : nullptr;
        if (element) {
            CopyFromSystemArt(art, m_pSystem, element);
        } else {
            // Nothing of a former element may be written back into the model.
            m_element[art] = nullptr;
            // The pages already added belong to an element that was not found, so they are
            // replaced by one placeholder page and the page count is taken anew.
            ClearPropertySheet();
            MyAddPage(&m_pageNoselection, m_pSystem, m_bWizard);
            m_nPages = GetPageCount();
        }
    }
    SetzeTitel(TitelVon(titelArt));
}

// Fills the working copy of a kind from the element and points the pages at it. The copy is
// created the first time a kind is shown and used again for later elements of that kind, so the
// pages' pointers stay valid when the selection moves between them.
void CPelvarPropertySheetBasis::CopyFromSystemArt(int art, CTarveloObjekt* system, CObjekt* element)
{
    if (art < 0 || art >= AnzahlArten || !element) return;
    const ArtInfo& info = kArten[art];
    if (!m_kopie[art]) {
        // Kinds without a constructor in the table are built from the element's runtime class,
        // which is why the element must not be null here.
        CObjekt* kopie = info.neu ? info.neu(system, UxString(info.kopie)) : KopieDerKlasse(system, element, info.kopie);
        if (!kopie) return;
        // The copy must not remain in the model's lists, where it would count as an element of its
        // own. It keeps its pointer to the model.
        kopie->LoescheAusListe();
        // Whatever the set-up entered the copy into goes too.
        if (system)
            for (CObjektListe* liste : system->GetListen())
                if (liste) liste->remove(kopie);
        m_kopie[art] = kopie;
    }
    // Remembers where CopyToSystemArt has to write the copy back to.
    m_element[art] = element;
    CObjekt* kopie = m_kopie[art];
    kopie->Kopiere(element);
    // Runs on each load and not just when the copy is created, because shared pages may have been
    // pointed at another kind's copy in between.
    for (CMyPropertyPage* seite : KopieSeitenVon(art)) Uebergib(seite, kopie);
    m_pageAbflussWB.SetElementName(kopie->getName());
    // The balance page gets both areas pages, although a sheet shows one or the other depending on
    // the kind.
    m_pageAbflussWB.SetFlaechenSeiten({&m_pageAngeFlaechen, &m_pageAngeFlaechen2});
    // The use page needs a second object besides the copy, and it has to come from the copy so
    // that changes stay off the model until they are applied.
    if (art == Zisternen)
        if (auto* z = dynamic_cast<CBrauchwasserSpeicher*>(kopie))
            m_pageZisternenNutzung.SetEntnahme(z->GetEntnahme());
}

void CPelvarPropertySheetBasis::CopyFromSystemGesamtWB(CTarveloObjekt*, CObjekt* bilanz)
{
    // The model's own balance: the page shows it and never writes it back.
    m_pageGesamtWB.SetWasserBilanz(dynamic_cast<CWasserBilanz*>(bilanz));
}

// Puts the general word for properties in front of the kind's own caption. If this library has no
// text for the id, UxString(id) supplies it; id 0 adds nothing. A wizard keeps the title it has.
void CPelvarPropertySheetBasis::SetzeTitel(UINT id)
{
    if (m_bWizard) return;
    // This library's own caption texts; the program has other texts under some of the ids.
    UxString titel(IDS_EIGENSCHAFTEN);
    if (id != 0) {
        const char* eigen = platform::FindString("pagrena", id);
        titel += " " + (eigen ? UxString(eigen) : UxString(id));
    }
    SetWindowText(titel);
}

// Returns the model's element behind the current copy. It can be null for a known kind, after
// CopyFromSystem did not find the name.
CObjekt* CPelvarPropertySheetBasis::GetOriginal() const
{
    const int art = ArtDesTyps();
    if (art >= 0) return m_element[art];
    return CPropertySheetBasis::GetOriginal();
}

// Writes the sheet back and returns 0 when it is refused. The base goes first and can stop
// everything before the model is changed.
int CPelvarPropertySheetBasis::CopyToSystem()
{
    if (!CPropertySheetBasis::CopyToSystem()) return 0;
    int ergebnis = 1;
    const int art = ArtDesTyps();
    // The result is not needed for this kind: it has no percentage check, and without one
    // CopyToSystemArt returns 1.
    if (art == BodenKlasse) CopyToSystemArt(art);
    else if (art >= 0) ergebnis = CopyToSystemArt(art);
    m_bNameGeaendert = 0;
    m_bDatenGeaendert = 0;
    return ergebnis;
}

// Writes the copy of a kind into its element. The order is check, references to the name, values,
// follow-up work and area connections; a failed check returns 0 before the model has been changed.
// Having no copy or no element counts as success, since there is nothing to write.
int CPelvarPropertySheetBasis::CopyToSystemArt(int art)
{
    if (art < 0 || art >= AnzahlArten) return 1;
    CObjekt* kopie = m_kopie[art];
    CObjekt* element = m_element[art];
    if (!kopie || !element) return 1;
    const ArtInfo& info = kArten[art];
    if (iCallingProgramm_g == 6) {
        if (info.pruefung == ProzElement) {
            // An object that is not a CAbfluss has no such shares, so the check is passed over and
            // the write goes on.
            if (auto* abfluss = dynamic_cast<CAbfluss*>(kopie); abfluss && !CheckProz(abfluss)) return 0;
        } else if (info.pruefung == ProzABP) {
            if (auto* p = dynamic_cast<CAbflBildParamBasis*>(kopie); p && !CheckProzABP(p)) return 0;
        }
    }
    m_strNeuName = kopie->getName();
    // While the element still has its old name, what refers to it takes the new one.
    if (m_bNameGeaendert && m_strNeuName != element->getName()) element->BezuegeAktualisieren(m_strNeuName);
    // The values are copied into the existing element, which is not replaced, so pointers and
    // lists that refer to it stay valid.
    element->Kopiere(kopie);
    // The follow-up comes from the table. A Rigole, for example, is linked anew and the document
    // is told that the quantities are out of date, while changed ABP values delete the results of
    // the model.
    switch (info.folge) {
    case Nichts: break;
    case ErgebnisseLoeschen:
        if (m_pSystem) m_pSystem->LoescheErgebnisse();
        break;
    case Zuordnen: element->Zuordnen(); break;
    case ZuordnenMassen:
        element->Zuordnen();
        if (m_pDoc) m_pDoc->SetMassenNeu();
        break;
    case ZuordnenABP:
        element->Zuordnen();
        if (m_pSystem) m_pSystem->RegenschreiberABP();
        break;
    }
    // Areas connected or disconnected on the areas page follow the element now.
    if (auto* abfluss = dynamic_cast<CAbfluss*>(element)) {
        // Taken before Anwenden carries the changes out. An areas page counts only if it is
        // working on this copy, because it is shared and may still hold the object of another
        // kind.
        const bool flaechen = (m_pageAngeFlaechen.GetObjekt() == kopie && m_pageAngeFlaechen.HatAenderungen()) ||
                              (m_pageAngeFlaechen2.GetObjekt() == kopie && m_pageAngeFlaechen2.HatAenderungen());
        m_pageAngeFlaechen.Anwenden(kopie, abfluss);
        m_pageAngeFlaechen2.Anwenden(kopie, abfluss);
        // Connecting areas deletes the element's results; a design its pages made after the
        // change was made with these areas and stays (any other went with the change).
        if (flaechen) {
            // The second copy brings back the design results held in the copy after Anwenden has
            // changed the connections; the element is then linked again, just as after the first
            // copy.
            element->Kopiere(kopie);
            element->Zuordnen();
        }
    }
    return 1;
}

// Runs the given function with the model's areas connected as the areas page shows them, and puts
// the former connections back afterwards. This lets a copy be designed with areas the user has not
// applied yet. Without a model, area list, copy or element that fits, the function simply runs on
// the model as it is.
void CPelvarPropertySheetBasis::MitBlattVerbindungen(const std::function<void()>& was)
{
    const int art = ArtDesTyps();
    auto* kopie = dynamic_cast<CAbfluss*>(GetKopie(art));
    auto* element = dynamic_cast<CAbfluss*>(GetElement(art));
    if (!m_pSystem || !kopie || !element || !m_pSystem->FlaecheListe) {
        was();
        return;
    }
    // Stays null when neither areas page is working on this copy; no differences are collected
    // then.
    CAngeFlaechenPage* seite = nullptr;
    for (CAngeFlaechenPage* s : {&m_pageAngeFlaechen, static_cast<CAngeFlaechenPage*>(&m_pageAngeFlaechen2)})
        if (s->GetObjekt() == kopie) seite = s;
    // Areas page as the model has it: the copy designs with the areas its element has.
    std::vector<std::pair<CMRFlaeche*, UxString>> neu;
    // Only areas whose target on the page differs from the one in the model are noted. They are
    // collected before anything is altered, so the comparison sees the model unchanged throughout.
    if (seite)
        for (CObjekt* o : *m_pSystem->FlaecheListe)
            if (auto* f = dynamic_cast<CMRFlaeche*>(o))
                if (const UxString ziel = seite->Ziel(f); ziel != f->getNameZiel()) neu.emplace_back(f, ziel);
    // If page and model agree, nothing has to be rewired or restored.
    if (neu.empty()) {
        was();
        return;
    }

    // Restores the connections in its destructor, so the model gets them back even if the function
    // throws. It holds the copy's name from before the renaming below.
    struct Verbindungen {
        CTarveloObjekt* model;
        std::vector<std::pair<CMRFlaeche*, UxString>> alt;
        CAbfluss* kopie;
        UxString kopieName;
        ~Verbindungen()
        {
            if (kopie->getName() != kopieName) kopie->setName(kopieName);
            // Areas get their former target names back and are linked again one by one. The
            // predecessors are rebuilt once afterwards, as they depend on the finished links.
            for (auto& [f, ziel] : alt) {
                f->setNameZiel(ziel);
                f->Zuordnen();
            }
            model->SetzeVorgaenger(0);
        }
    } verbindungen{m_pSystem, {}, kopie, kopie->getName()};
    for (auto& [f, ziel] : neu) {
        // The old target is recorded before it is overwritten. An area moved from A to B is kept
        // as the pair of area and A, so even a failure halfway through the loop can be undone for
        // the areas already changed.
        verbindungen.alt.emplace_back(f, f->getNameZiel());
        f->setNameZiel(ziel);
        f->Zuordnen();
    }
    // Comes after the last area is relinked and before the copy takes over the predecessors, which
    // would otherwise still follow the old connections.
    m_pSystem->SetzeVorgaenger(0);
    // The searches upstream walk the predecessors and compare names: the copy goes by its
    // element's name while it designs.
    UxString elementName = element->getName();
    if (kopie->getName() != elementName) kopie->setName(elementName);
    // The copy is not in the model's lists, so it takes the predecessors that were just rebuilt
    // for its element. The areas upstream are computed from them next, under the element's name.
    kopie->KopiereVorgaenger(element);
    kopie->BerechneFlaechenOberhalb(elementName);
    // The guard is still alive during this call; leaving the method then restores the connections
    // and the copy's name.
    was();
}

// Adds the three percentage shares and leaves the verdict to PruefeProzentSumme; 30, 50 and 20 are
// passed on as 100. The result 0 makes CopyToSystemArt refuse the write, and a null element counts
// as passed.
int CPelvarPropertySheetBasis::CheckProz(CAbfluss* element)
{
    if (!element) return 1;
    return PruefeProzentSumme(element->getProzVers() + element->getProzVerd() + element->getProzQab());
}

// The counterpart of CheckProz for the ABP kinds, whose class has the same three shares but is
// reached through a different base class. Null counts as passed here too.
int CPelvarPropertySheetBasis::CheckProzABP(CAbflBildParamBasis* p)
{
    if (!p) return 1;
    return PruefeProzentSumme(p->getProzQab() + p->getProzVerd() + p->getProzVers());
}

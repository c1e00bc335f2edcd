/*
 * Fills the tree from the model's lists and creates the new elements that go into both.
 * PopulateTree takes the model from the document, builds the groups and keeps their nodes in
 * m_gruppen and m_massenTitel; inserting uses that model pointer and those maps, so the tree has
 * to be filled first. A requested code runs through kArten to an item code, which picks the class,
 * and to a group code, which GruppeVon turns into the parent node. Bill records branch off to
 * InsertMassenSatz, which names, numbers and places them by section. Other insertions compute the
 * water balance again before their node is added.
 */
#include "app/PelvarTreeView.h"

#include "app/LVTextPages.h"
#include "app/PelvarListView.h"

#include "framework/DocumentBasis.h"
#include "model/catchment/AbflBildParamDurch.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/BodenKlasse.h"
#include "model/infiltration/Bodenfilterbecken.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Rigole.h"
#include "model/infiltration/SchachtVersickerung.h"
#include "model/infiltration/Sorvan.h"
#include "model/network/Fliessgewaesser.h"
#include "model/network/Rohrleitung.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/Gruendach.h"
#include "model/retention/MRFlaeche.h"
#include "model/retention/RHB.h"
#include "model/results/MassenText.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/flow/Nirvana.h"
#include "model/network/Durchlaufbecken.h"
#include "model/network/RegenKlaerBecken.h"
#include "model/objects/Fehler.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Bemessungsregen.h"
#include "platform/UiServices.h"

namespace {

CString text(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

// Measure groups: group code, label (string id, or the text when 0), list, element image,
// whether the group opens when its element code is selected.
struct Massnahme {
    // Serves twice: as the image of the group's node and as its key in m_gruppen, so it has to
    // agree with the group code in kArten.
    int gruppe;
    UINT textId;
    const char* label;
    const char* liste;
    // With -1 each object supplies its own image id, as in the row for "Graben".
    int bild;
    bool aufklappen;
};

// The order of the rows is the order of the groups in the tree.
constexpr Massnahme kMassnahmen[] = {
    {47, 1176, "", "BrauchwasserSpeicherListe", 133, true},
    {48, 1066, "", "GruendachListe", 134, true},
    {49, 1053, "", "FlaechenVersickerungListe", 135, false},
    {50, 1140, "", "SchachtVersickerungListe", 136, false},
    {42, 1111, "", "MuldeListe", 128, false},
    {45, 1112, "", "MuldenRigolenElementListe", 131, false},
    {43, 1132, "", "RigoleListe", 129, false},
    {44, 1069, "", "SorvanListe", 130, true},
    {56, 0, "Kanalisation", "RohrleitungListe", 141, true},
    {72, 0, "Graben", "FliessgewaesserListe", -1, false},
    {53, 1130, "", "RHBListe", 138, true},
    {55, 1133, "", "RKBListe", 140, true},
    {54, 1131, "", "BodenfilterbeckenListe", 139, true},
    {61, 0, "Regenüberlaufbecken", "DBHListe", 143, false},
};

// Element code -> group code and item code of new elements.
struct Art {
    // Several codes may lead to one row; -1 fills an unused place.
    int codes[3];
    // 0 for bill records: m_gruppen has no such key, and their parent comes from m_massenTitel
    // instead.
    int gruppe;
    int bild;
};

// The group code, the item code and variants of it lead to the same row: 33, 122 and 123 all give
// group 33 and new item 122. The bill shifts by one level, because a new record is made below the
// selected node: 86 gives a title (171), while 87, 88 and 171 give an item (172).
constexpr Art kArten[] = {
    {{12, 101, -1}, 12, 101},  {{21, 109, -1}, 21, 109},  {{22, 110, -1}, 22, 110},  {{33, 122, 123}, 33, 122},
    {{42, 128, -1}, 42, 128},  {{43, 129, -1}, 43, 129},  {{44, 130, -1}, 44, 130},  {{45, 131, -1}, 45, 131},
    {{47, 133, -1}, 47, 133},  {{48, 134, -1}, 48, 134},  {{49, 135, -1}, 49, 135},  {{50, 136, -1}, 50, 136},
    {{53, 138, -1}, 53, 138},  {{54, 139, -1}, 54, 139},  {{55, 140, -1}, 55, 140},  {{56, 141, -1}, 56, 141},
    {{61, 143, -1}, 61, 143},  {{72, 153, -1}, 72, 153},  {{86, -1, -1}, 0, 171},     {{87, 88, 171}, 0, 172},
    {{172, -1, -1}, 0, 172},   {{173, -1, -1}, 0, 173},   {{174, -1, -1}, 0, 174},
};

// Tree codes of the bill: its group, a title (closed and open folder), the records.
constexpr int kMassenGruppe = 86;
constexpr int kMassenTitelKnoten = 87;
// Item numbers have two digits for the title.
constexpr int kMaxMassenTitel = 99;


// A duplicate of the template when it is of the class, else a new element of that name.
template <class T>
CObjekt* erzeuge(CTarveloObjekt* system, CObjekt* vorlage, const UxString& name)
{
    // The cast of a null template is null too, so a missing template and one of another class both
    // end in the new element.
    if (auto* v = dynamic_cast<T*>(vorlage)) return new T(system, v);
    return new T(system, name);
}

// A copy of the template when it is of the class; null otherwise.
template <class T>
CObjekt* kopie(CTarveloObjekt* system, CObjekt* vorlage)
{
    auto* v = dynamic_cast<T*>(vorlage);
    return v ? new T(system, v) : nullptr;
}

const Art* artVon(int code)
{
    for (const Art& art : kArten)
        for (int c : art.codes)
            if (c == code) return &art;
    return nullptr;
}

} // namespace

CObjektListe* CPelvarTreeView::liste(const char* name) const
{
    return m_pSystem ? m_pSystem->GetListe(UxString(name)) : nullptr;
}

CTreeCursor CPelvarTreeView::gruppe(CTreeCursor parent, const CString& label, int bild, const char* listName,
                                   int elementBild, bool aufklappen)
{
    // The node is made and remembered even when the list is missing or empty, so the first element
    // inserted later finds its parent.
    CTreeCursor knoten = parent.AddTail(label, bild);
    m_gruppen[bild] = knoten;
    if (CObjektListe* l = liste(listName))
        for (CObjekt* objekt : *l)
            if (objekt) knoten.AddTail(objekt->getName(), elementBild >= 0 ? elementBild : objekt->GetImageID());
    CDocumentBasis* doc = GetDocument();
    // Opens the group only if the document's selected code is the group's own element code, for
    // example 133 for group 47.
    if (aufklappen && doc && doc->GetSelectedTyp() == elementBild) knoten.Expand(TVE_EXPAND);
    return knoten;
}

void CPelvarTreeView::PopulateTree()
{
    if (!m_tree) return;
    // Raised here and lowered at the end, with updates switched off in between. A return inside
    // would leave both as they are, which is why a missing model is handled by the block below and
    // not by leaving early.
    ++m_iIntern;
    m_tree->setUpdatesEnabled(false);
    m_tree->DeleteAllItems();
    // The stored cursors point to nodes that have just been deleted; they go before anything can
    // look them up.
    m_gruppen.clear();
    m_aktItem = m_altItem = m_rootItem = m_root = CTreeCursor();
    CDocumentBasis* doc = GetDocument();
    // Taken afresh on each rebuild, so a changed document brings its own model. Without a document
    // the tree stays empty.
    m_pSystem = doc ? doc->GetTarveloObjekt() : nullptr;
    if (m_pSystem) {
        m_root = m_rootItem = m_tree->InsertItem(text(IDS_KALVENA_DATEN), 0, 0);

        m_allgemein = m_root.AddTail(text(1012), 3);
        m_allgemein.AddTail(text(1044), 93);
        m_allgemein.AddTail(text(1124), 94);

        m_eingabe = m_root.AddTail(text(1036), 82);
        m_eingabe.AddTail(text(2531), 98);
        m_flaechentyp = m_eingabe.AddTail("Flächentyp", 20);
        m_befestigt = m_flaechentyp.AddTail("befestigte Flächen", 21);
        m_durchlaessig = m_flaechentyp.AddTail("durchlässige Flächen", 22);
        // These two groups and group 33 are entered by hand because they don't go through
        // gruppe(): one list feeds both area types, and areas choose between two item codes.
        m_gruppen[21] = m_befestigt;
        m_gruppen[22] = m_durchlaessig;
        m_flaechentyp.Expand(TVE_EXPAND);
        if (CObjektListe* abp = liste("AbflBildParamListe"))
            for (CObjekt* satz : *abp) {
                if (!satz) continue;
                // The type number decides the group: 8010 goes to the first with item code 109,
                // 8020 to the second with 110. Other records get no node.
                if (satz->isTypeOf() == 8010) m_befestigt.AddTail(satz->getName(), 109);
                else if (satz->isTypeOf() == 8020) m_durchlaessig.AddTail(satz->getName(), 110);
                else continue;
                m_befestigt.Expand(TVE_EXPAND);
                m_durchlaessig.Expand(TVE_EXPAND);
            }
        m_flaechen = m_eingabe.AddTail(text(1048), 33);
        m_gruppen[33] = m_flaechen;
        // Only an area that reports image 123 is shown with it; whatever else it reports becomes
        // 122. InsertObjekt follows the same rule, so a new area looks the same after a rebuild.
        if (CObjektListe* flaechen = liste("FlaecheListe"))
            for (CObjekt* f : *flaechen)
                if (f) m_flaechen.AddTail(f->getName(), f->GetImageID() == 123 ? 123 : 122);
        m_eingabe.Expand(TVE_EXPAND);

        m_massnahmen = m_root.AddTail(text(2530), 39);
        for (const Massnahme& m : kMassnahmen)
            gruppe(m_massnahmen, m.textId ? text(m.textId) : CString(m.label), m.gruppe, m.liste, m.bild, m.aufklappen);

        m_massen = m_root.AddTail(text(IDS_MASSEN_GRUPPE), kMassenGruppe);
        // Has to be empty before the records are read: MassenKnoten looks sections up here, and an
        // entry of the old tree would hand it a deleted node as parent.
        m_massenTitel.clear();
        if (m_pSystem->MassenTextListe)
            for (CObjekt* o : *m_pSystem->MassenTextListe)
                if (auto* satz = dynamic_cast<CMassenTextTitel*>(o)) MassenKnoten(satz);
        m_massen.Expand(TVE_EXPAND);

        m_ergebnisse = m_root.AddTail(text(1039), 84);
        m_ergebnisse.AddTail(text(1172), 168);
        m_ergebnisse.AddTail(text(IDS_BEMESSUNG), kBemessungCode);
        m_ergebnisse.Expand(TVE_EXPAND);
        m_massnahmen.Expand(TVE_EXPAND);
        m_root.Expand(TVE_EXPAND);
    }
    m_tree->setUpdatesEnabled(true);
    --m_iIntern;
    m_tree->viewport()->update();
}

CTreeCursor CPelvarTreeView::MassenTitelKnoten(int titel)
{
    // At most one node per title number is made here; later items of the section find it in the
    // map.
    auto it = m_massenTitel.find(titel);
    if (it != m_massenTitel.end()) return it->second;
    // Items whose title line is missing still get a node of their section.
    CString label;
    label.Format("%s %d", static_cast<const char*>(text(IDS_MASSEN_TITEL)), titel);
    CTreeCursor knoten = m_massen.AddTail(label, kMassenTitelKnoten);
    m_massenTitel[titel] = knoten;
    return knoten;
}

CTreeCursor CPelvarTreeView::MassenKnoten(CMassenTextTitel* satz)
{
    if (satz->GetPos() < 0) {
        if (m_massenTitel.count(satz->GetTitel())) return m_massenTitel[satz->GetTitel()].AddTail(satz->getName(), 171);
        CTreeCursor knoten = m_massen.AddTail(satz->getName(), kMassenTitelKnoten);
        m_massenTitel[satz->GetTitel()] = knoten;
        return knoten;
    }
    return MassenTitelKnoten(satz->GetTitel()).AddTail(satz->getName(), satz->GetImageID());
}

// Looks up twice: 123 leads to the kArten row of group 33, and m_gruppen gives that group's node.
// An unknown code and a group without a node both return an empty cursor.
CTreeCursor CPelvarTreeView::GruppeVon(int code) const
{
    const Art* art = artVon(code);
    if (!art) return {};
    auto it = m_gruppen.find(art->gruppe);
    return it == m_gruppen.end() ? CTreeCursor() : it->second;
}

// The name has two roles. If an object of the model bears it, that object is the template and is
// copied when its class fits; otherwise it is the name of the new element, with "?" as the
// placeholder. Returns null when nothing was made.
CObjekt* CPelvarTreeView::InsertObjekt(UINT code, UxString name)
{
    if (!m_pSystem || !m_pSystem->Objektliste) return nullptr;
    const Art* art = artVon(static_cast<int>(code));
    if (!art) return nullptr;
    CObjekt* neu = nullptr;
    int itemBild = art->bild;
    try {
        CObjekt* vorlage = m_pSystem->Objektliste->find(name);
        // Switches on the row's item code, not on the code passed in, so 33, 122 and 123 all
        // arrive at case 122.
        switch (art->bild) {
        case 101: neu = erzeuge<CBodenKlasse>(m_pSystem, vorlage, name); break;
        // The copy constructors of the two area types are called with a third argument, so they
        // can't go through erzeuge().
        case 109:
            if (auto* v = dynamic_cast<CAbflBildParamUndurch*>(vorlage)) neu = new CAbflBildParamUndurch(m_pSystem, v, 0);
            else neu = new CAbflBildParamUndurch(m_pSystem, name);
            break;
        case 110:
            if (auto* v = dynamic_cast<CAbflBildParamDurch*>(vorlage)) neu = new CAbflBildParamDurch(m_pSystem, v, 0);
            else neu = new CAbflBildParamDurch(m_pSystem, name);
            break;
        case 122: neu = erzeuge<CMRFlaeche>(m_pSystem, vorlage, name); break;
        case 128: neu = erzeuge<CMulde>(m_pSystem, vorlage, name); break;
        case 129: neu = erzeuge<CRigole>(m_pSystem, vorlage, name); break;
        case 130: neu = erzeuge<CSorvan>(m_pSystem, vorlage, name); break;
        case 131: neu = erzeuge<CMuldenRigolenElement>(m_pSystem, vorlage, name); break;
        case 133: neu = erzeuge<CBrauchwasserSpeicher>(m_pSystem, vorlage, name); break;
        case 134: neu = erzeuge<CGruendach>(m_pSystem, vorlage, name); break;
        case 135: neu = erzeuge<CFlaechenVersickerung>(m_pSystem, vorlage, name); break;
        case 136: neu = erzeuge<CSchachtVersickerung>(m_pSystem, vorlage, name); break;
        case 138: neu = erzeuge<CRHB>(m_pSystem, vorlage, name); break;
        case 139: neu = erzeuge<CBodenfilterbecken>(m_pSystem, vorlage, name); break;
        case 141:
            // Tested before the pipe is constructed, so a refusal leaves nothing to take out of
            // the model.
            if (!KannErzeugen(141)) return nullptr;
            neu = erzeuge<CRohrleitung>(m_pSystem, vorlage, name);
            break;
        case 171:
        case 172:
        case 173:
        // Bill records leave here: they have their own naming and parent nodes, and need neither
        // an outlet nor a new water balance.
        case 174: return InsertMassenSatz(art->bild, vorlage);
        case 140: neu = erzeuge<CRegenKlaerBecken>(m_pSystem, vorlage, name); break;
        case 143: neu = erzeuge<CDBH>(m_pSystem, vorlage, name); break;
        case 153: neu = erzeuge<CFliessgewaesser>(m_pSystem, vorlage, name); break;
        default: return nullptr;
        }
        // Asks for the template, not for its class: even if the class did not fit and a new
        // element was made, the name passed in belongs to an existing object, so the new one needs
        // another.
        if (vorlage) {
            UxString neuerName = neu->NameNeu();
            neu->setName(neuerName);
        } else {
            // The base constructor already numbered the placeholder with the base's name word;
            // the class's own word names the new element.
            if (name == "?") {
                UxString platzhalter("?");
                neu->setName(platzhalter);
            }
            neu->Neu();
        }
        // Elements that can drain start with the model's outlet as their target. Pointer and name
        // are set as a pair so that they agree.
        if (auto* element = dynamic_cast<CAbfluss*>(neu); element && m_pSystem->pNirvana) {
            auto* auslass = static_cast<CAbfluss*>(m_pSystem->pNirvana);
            element->setZiel(auslass);
            element->setNameZiel(auslass->getName());
            // A trench's outflow name is its seepage target's, which its own making gave the
            // groundwater; the link page shows and sets that name, and a new element drains to
            // the outlet.
            if (auto* rigole = dynamic_cast<CRigoleBasis*>(element)) rigole->setNameNachSicker(auslass->getName());
        }
        const int bild = itemBild;
        if (bild == 109 || bild == 110 || bild == 122) m_pSystem->RegenschreiberABP();
        m_pSystem->SetzeVorgaenger(1);
        // The mark for a computed balance is cleared before the computation, in the same order as
        // in DeleteObjekt.
        m_pSystem->bWBBerechnet = 0;
        m_pSystem->BerechnenWB();
        // An area is requested as 122 but may report image 123 once it exists; the node then gets
        // 123.
        const UINT itemCode = bild == 122 && neu->GetImageID() == 123 ? 123u : static_cast<UINT>(bild);
        CTreeCursor parent = GruppeVon(static_cast<int>(code));
        return InsertObjektBasis(neu, itemCode, parent);
    } catch (CFehler& fehler) {
        fehler.Behandlung();
        // If the constructor itself threw, neu is still null and there is nothing to take back.
        // Otherwise the model's other lists give up the pointer before the object is deleted,
        // since they would be left with a dangling one.
        if (neu && m_pSystem->Objektliste->Contains(neu)) {
            // The element entered the lists but has no node: it goes again.
            for (CObjektListe* l : m_pSystem->GetListen())
                if (l && l != m_pSystem->Objektliste) l->remove(neu);
            delete neu;
            m_pSystem->SetzeVorgaenger(1);
        }
        return nullptr;
    }
}

namespace {

// The first name of the word followed by _1, _2, ... that no object of the model bears.
UxString freierName(CTarveloObjekt* system, const CString& wort)
{
    // Counts without an upper limit and takes the first gap: with _1 and _3 in use the result ends
    // in _2. The model's object list must exist, which InsertObjekt has checked.
    for (int n = 1;; ++n) {
        CString name;
        name.Format("%s_%d", static_cast<const char*>(wort), n);
        if (!system->Objektliste->find(UxString(name))) return UxString(name);
    }
}

} // namespace

int CPelvarTreeView::FreierMassenTitel() const
{
    // Every record of a section occupies its number, items as well as title lines, so a new title
    // does not adopt items whose own title line is gone. Records with the numbers 1, 1 and 3 give
    // 2; without a list the answer is 1.
    CObjektListe* liste = m_pSystem ? m_pSystem->MassenTextListe : nullptr;
    for (int titel = 1; titel <= kMaxMassenTitel; ++titel) {
        bool belegt = false;
        if (liste)
            for (CObjekt* o : *liste)
                if (auto* satz = dynamic_cast<CMassenTextTitel*>(o); satz && satz->GetTitel() == titel) belegt = true;
        if (!belegt) return titel;
    }
    return 0;
}

// Works in three stages: copy the template or make a new record, give it a name and a position,
// then insert it under its section. A title (171) is never copied, whatever is selected, because
// each new one needs a free number.
CObjekt* CPelvarTreeView::InsertMassenSatz(int bild, CObjekt* vorlage)
{
    CMassenTextTitel* neu = nullptr;
    // A copy of the selected record of the same class, else a new record the user owns.
    if (bild == 173) neu = static_cast<CMassenTextTitel*>(kopie<CMassenTextFormteil>(m_pSystem, vorlage));
    else if (bild == 174) neu = static_cast<CMassenTextTitel*>(kopie<CMassenTextSchacht>(m_pSystem, vorlage));
    else if (bild == 172) neu = static_cast<CMassenTextTitel*>(kopie<CMassenTextAllg>(m_pSystem, vorlage));
    // A copy has taken the next free position of its section already.
    const bool kopiert = neu != nullptr;
    if (neu) {
        UxString neuerName = neu->NameNeu();
        neu->setName(neuerName);
    } else if (bild == 171) {
        const int titel = FreierMassenTitel();
        // With the numbers 1 to 99 in use the user is told and no record is made.
        if (titel == 0) {
            AfxMessageBox(IDS_MASSEN_TITEL_VOLL, MB_OK | MB_ICONINFORMATION);
            return nullptr;
        }
        CString wort;
        wort.Format("%s %d", static_cast<const char*>(text(IDS_MASSEN_TITEL)), titel);
        // The plain word with its number is preferred. Only if another object already has that
        // name is a counter added, so a taken name ending in 4 becomes one ending in 4_1.
        UxString name = m_pSystem->Objektliste->find(UxString(wort)) ? freierName(m_pSystem, wort) : UxString(wort);
        // Position -1 makes this a title line; the tests for a negative position below and in
        // MassenKnoten rely on it.
        neu = new CMassenTextTitel(m_pSystem, MASSEN_TYP_EIGEN, titel, -1, name);
    } else {
        // Read from the selection before the insertion, which moves the current node.
        const int titel = MassenTitel();
        if (bild == 173) {
            neu = new CMassenTextFormteil(m_pSystem, MASSEN_TYP_EIGEN, titel, 0, freierName(m_pSystem, text(IDS_MASSEN_FORMTEIL)),
                                          1881u, UxString(), UxString(), UxString(), UxString());
        } else if (bild == 174) {
            auto* schacht = new CMassenTextSchacht(m_pSystem, MASSEN_TYP_EIGEN, titel, 0,
                                                   freierName(m_pSystem, text(IDS_MASSEN_SCHACHT)), 1881u);
            // A shaft's name is its short text and its height: the number goes where that whole
            // name is free, or a second new shaft bears the first one's name.
            for (int n = 2; m_pSystem->Objektliste->NameVergeben(schacht->getName(), schacht); ++n) {
                // freierName has checked only the word with its number, not the full name with the
                // height, so it can return _1 again although such a shaft exists. That is why the
                // count goes on from 2.
                CString kurz;
                kurz.Format("%s_%d", static_cast<const char*>(text(IDS_MASSEN_SCHACHT)), n);
                schacht->strKurztext = UxString(kurz);
                // The loop condition reads the name, so it has to be rebuilt from the changed
                // short text or the loop would not end.
                schacht->SetNameNeu(0);
            }
            neu = schacht;
        } else {
            neu = new CMassenTextAllg(m_pSystem, MASSEN_TYP_EIGEN, titel, 0, freierName(m_pSystem, text(IDS_MASSEN_POSITION)));
        }
    }
    // A new item takes the next free position of its section.
    if (!kopiert && neu->GetPos() >= 0) neu->NeuPosZahl();
    // Copies pass here too, so a copy starts without the mark even if its template had it set.
    if (auto* posten = dynamic_cast<CMassenTextAllg*>(neu)) posten->bBerechnet = 0;
    const bool titel = neu->GetPos() < 0;
    // Read back from the record, because a copy did not go through the choice of a section above.
    const int nummer = neu->GetTitel();
    CTreeCursor parent = titel ? m_massen : MassenTitelKnoten(nummer);
    CObjekt* ergebnis = InsertObjektBasis(neu, static_cast<UINT>(titel ? kMassenTitelKnoten : neu->GetImageID()), parent);
    // After a successful insertion m_aktItem is the new title's node. It is registered as the
    // section, so the next item goes below it and no second node is made.
    if (ergebnis && titel) m_massenTitel[nummer] = m_aktItem;
    return ergebnis;
}

// Tries the selected record first, then the current node, then falls back to section 1. A record
// with a title number below 1 doesn't count as a selection.
int CPelvarTreeView::MassenTitel() const
{
    CDocumentBasis* doc = GetDocument();
    CObjekt* gewaehlt = doc && m_pSystem && m_pSystem->Objektliste ? m_pSystem->Objektliste->find(doc->GetSelectedName()) : nullptr;
    if (const auto* titel = dynamic_cast<CMassenTextTitel*>(gewaehlt); titel && titel->GetTitel() >= 1)
        return titel->GetTitel();
    // A section node without its title line stands for its number.
    for (const auto& [nummer, knoten] : m_massenTitel)
        if (knoten == m_aktItem) return nummer;
    // Without a selected bill record the item opens the first section.
    return 1;
}

UINT CPelvarTreeView::KontextMenu(int itemTyp) const
{
    CDocumentBasis* doc = GetDocument();
    // The document's selected code decides, not the argument, which is only passed on to the base.
    // Without a document the base's menu is used.
    switch (doc ? doc->GetSelectedTyp() : 0) {
    case kMassenGruppe: return IDR_POPUP_MASSEN_GRUPPE;
    case 87:
    case 88:
    case 171: return IDR_POPUP_MASSEN_TITEL;
    case 172:
    case 173:
    case 174: return IDR_POPUP_MASSEN_SATZ;
    default: return CTreeViewBasis::KontextMenu(itemTyp);
    }
}

// The result is meant for InsertObjekt, which sends it through kArten. A new title therefore
// answers 86, the row that makes a 171; answering 171 itself would make an item.
int CPelvarTreeView::MassenCodeVonBefehl(UINT id)
{
    switch (id) {
    case ID_MASSEN_NEU_TITEL: return kMassenGruppe;
    case ID_MASSEN_NEU_POSITION: return 172;
    case ID_MASSEN_NEU_SCHACHT: return 174;
    case ID_MASSEN_NEU_FORMTEIL: return 173;
    default: return -1;
    }
}

bool CPelvarTreeView::KannErzeugen(int code)
{
    const Art* art = artVon(code);
    if (!art) return false;
    switch (art->bild) {
    case 141: {
        // A pipe that its files cannot read back would be lost with the next save.
        const CRuntimeClass* klasse = CRuntimeClass::FromName("CRohrleitung");
        // A class registered without a factory function can be found by name but not created when
        // reading a file, so both have to be there.
        return klasse && klasse->m_pfnCreateObject;
    }
    default: return true;
    }
}

bool CPelvarTreeView::IstStandardObjekt(CObjekt* objekt) const
{
    if (CTreeViewBasis::IstStandardObjekt(objekt)) return true;
    // The design rain is read by the water-balance pages: it stays.
    return objekt && m_pSystem && objekt == static_cast<CObjekt*>(m_pSystem->pBemessungsregen);
}

void CPelvarTreeView::DeleteObjekt(UxString name, int bFragen)
{
    CDocumentBasis* doc = GetDocument();
    if (doc && (doc->GetSelectedTyp() == 7 || doc->GetSelectedTyp() == 98)) {
        AfxMessageBox(IDS_STANDARD_NICHT_LOESCHEN, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // A title line's node holds its section's items: without the line they show again under
    // a node of their number.
    auto* titel = m_pSystem ? dynamic_cast<CMassenTextTitel*>(m_pSystem->Objektliste->find(name)) : nullptr;
    // Only this flag is used after the deletion, since titel may then point to a freed object.
    const bool abschnitt = titel && titel->GetPos() < 0;
    // The table asks its own question before it deletes its rows.
    CTreeViewBasis::DeleteObjekt(name, bFragen);
    // Looks the name up again to learn whether the record really went; if it is still there, the
    // tree needs no rebuild. A deleted title line ends here, without a new water balance.
    if (abschnitt && m_pSystem && !m_pSystem->Objektliste->find(name)) {
        PopulateTree();
        return;
    }
    if (m_pSystem) {
        m_pSystem->bWBBerechnet = 0;
        m_pSystem->BerechnenWB();
    }
}

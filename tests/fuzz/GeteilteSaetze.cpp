/*
 * Writes test model files through the program's own writer: some hand one record to two elements,
 * others hold a record only through the element that refers to it. Each table entry pairs class
 * names with closures, so the two writers work from data and know no element class themselves.
 * SchreibeGeteilt makes both elements, prepares them, lets the entry bend the second slot and
 * saves. The closure that answers the sharing is the undo; an empty one means the case does not
 * apply. The undo, like the return of a record to its lists, has to run before the local model is
 * destroyed.
 */
#include "GeteilteSaetze.h"

#include "FuzzLeser.h"

#include "model/catchment/Boden.h"
#include "model/catchment/BodenSchicht.h"
#include "model/catchment/Gebiet.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/AbfDok.h"
#include "model/flow/Entnahme.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/rain/Kennlinie.h"
#include "model/infiltration/Becken.h"
#include "model/infiltration/MRBasisElement.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/RigoleBasis.h"
#include "model/infiltration/SickerBecken.h"
#include "model/network/Fliessgewaesser.h"
#include "model/network/RueVerzweigung.h"
#include "model/network/TransportBasis.h"
#include "model/rain/RegenMD.h"
#include "model/rain/Wellendatei.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Ganglinie.h"
#include "model/results/AbflussBilanz.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "model/results/BeckenBilanz.h"
#include "model/results/GueteBilanz.h"
#include "model/results/RegenBilanz.h"
#include "model/results/RueBilanz.h"
#include "model/retention/BrauchwasserSpeicher.h"

#include <memory>

namespace fuzz {

namespace {

// The slots are the elements' own: a pointer to a member, taken where an explicit
// instantiation may name it.
template <class Marke, typename Marke::Typ Zeiger>
struct Oeffnen {
    // The body comes into being with the explicit instantiation, which may name a member whatever
    // its access. The tag argument selects the overload by argument-dependent lookup:
    // Glied(Mulde{}) answers &CMRBasisElement::pMulde.
    friend typename Marke::Typ Glied(Marke) { return Zeiger; }
};

// Declares the tag with its Typ and the friend, then instantiates Oeffnen, which defines that
// friend. FELDTYP has to be the field's declared type, int and not bool for an int flag, or the
// instantiation does not compile. An array type cannot be written in front of KLASSE::*, hence
// aliases such as Schichten.
#define KALVENA_GLIED(MARKE, KLASSE, FELDTYP, FELD) \
    struct MARKE {                                  \
        using Typ = FELDTYP KLASSE::*;              \
        friend Typ Glied(MARKE);                    \
    };                                              \
    template struct Oeffnen<MARKE, &KLASSE::FELD>

using Schichten = CBodenSchicht* [CBoden::MAX_SLOTS];
using Guetebilanzen = CGueteBilanz* [3];
using Bodenteil = TBodenTeil<CVerdunstSickerBecken>;

KALVENA_GLIED(AbflussBilanz, CAbfluss, CAbflussBilanz*, pAbflussBilanz);
KALVENA_GLIED(BeckenBilanz, CBecken, CBeckenBilanz*, pBeckenBilanz);
KALVENA_GLIED(BeckenQab, CBecken, CKennlinie*, pKLQab);
KALVENA_GLIED(BeckenQabAuto, CBecken, int, bKLQabAuto);
KALVENA_GLIED(RueBilanz, CRueVerzweigung, CRueBilanz*, pRueBilanz);
KALVENA_GLIED(RueKurve, CRueVerzweigung, CKennlinie*, pKLQueb);
KALVENA_GLIED(RueKurveAuto, CRueVerzweigung, int, iKLAuto);
KALVENA_GLIED(Guete, CFliessgewaesser, Guetebilanzen, pGueteBilanz);
KALVENA_GLIED(GueteAusDatei, CFliessgewaesser, bool, bBilanzenAusDatei);
KALVENA_GLIED(TransportQh, CTransportBasis, CKennlinie*, pKLQh);
KALVENA_GLIED(TransportQhModus, CTransportBasis, int, iKLQhModus);
KALVENA_GLIED(Regenbilanz, CRegenMD, std::unique_ptr<CRegenBilanz>, pRegenBilanz);
KALVENA_GLIED(Zisternenbilanz, CBrauchwasserSpeicher, CBrauchwasserBilanz*, pBilanz);
KALVENA_GLIED(Entnahme, CBrauchwasserSpeicher, CEntnahme*, pEntnahme);
// The class named here is the one that Zeiger deduces as K and casts both elements to. The case
// that uses this slot creates CMulde elements, so it applies because the cast reaches this base.
KALVENA_GLIED(Bodenspeicher, Bodenteil, CBodenSpeicher*, pBodenSpeicher);
KALVENA_GLIED(Mulde, CMRBasisElement, CMulde*, pMulde);
KALVENA_GLIED(Schicht, CBoden, Schichten, pSchicht);
KALVENA_GLIED(Anzahl, CBoden, int, Anz_Schi);
KALVENA_GLIED(ZflKurve, CGebiet, CKennlinie*, pZFL);
KALVENA_GLIED(Sickerkurve, CSickerBecken, CKennlinie*, pKLSicker);
KALVENA_GLIED(SickerAuto, CSickerBecken, int, bKLSickAuto);
KALVENA_GLIED(Drossel, CRigoleBasis, CKennlinie*, pKLDrossel);
KALVENA_GLIED(DrosselAuto, CRigoleBasis, int, bKLDrosselAuto);
KALVENA_GLIED(Wellendatei, CAbfDok, CWellendatei*, pWellendatei);

#undef KALVENA_GLIED

// An owner without a record in the slot gets a new one of the slot's class, as its own: both
// write a record of their own where the file is not shared.
template <class T>
T* Eigener(T*& slot)
{
    // The slot comes in by reference, so a new record stays in the owner after the call, and a
    // second call answers the same one.
    if (!slot)
        slot = static_cast<T*>(T::GetThisClass()->CreateObject());
    return slot;
}

// A slot of one pointer: the first owner's record goes into the second owner's slot.
template <class K, class T>
std::function<std::function<void()>(CObjekt&, CObjekt&)> Zeiger(T* K::*glied)
{
    // The member pointer is captured by value, since this closure lives on in the static table and
    // is called for element pairs made much later.
    return [glied](CObjekt& a, CObjekt& b) -> std::function<void()> {
        auto* ka = dynamic_cast<K*>(&a);
        auto* kb = dynamic_cast<K*>(&b);
        // Both elements need the slot's class. The empty function tells SchreibeGeteilt to give up
        // on the case before anything was changed.
        if (!ka || !kb)
            return {};
        // Both slots are filled before the switch: an empty first slot would share nothing but
        // null. With R1 in a and R2 in b, b then points at R1 while R2 is kept in alt, and the
        // undo puts R2 back. Until then both owners hold R1 and neither holds R2.
        Eigener(ka->*glied);
        T* alt = Eigener(kb->*glied);
        kb->*glied = ka->*glied;
        return [kb, glied, alt] { kb->*glied = alt; };
    };
}

// F is deduced from the field and from the value, so the two must agree exactly: 0 for an int
// flag, true for a bool.
template <class K, class F>
std::function<void(CObjekt&)> Setze(F K::*glied, F wert)
{
    return [glied, wert](CObjekt& o) {
        // An element of another class is left as it is, so one preparation can run over both
        // owners even where their classes differ.
        if (auto* k = dynamic_cast<K*>(&o))
            k->*glied = wert;
    };
}

std::function<void(CObjekt&)> Ergebnis()
{
    return [](CObjekt& o) {
        if (auto* a = dynamic_cast<CAbfluss*>(&o))
            a->bErgebnis = 1;
    };
}

std::function<void(CObjekt&)> Beides(std::function<void(CObjekt&)> x, std::function<void(CObjekt&)> y)
{
    // Copies, because the combined step outlives the arguments it was built from.
    return [x, y](CObjekt& o) {
        x(o);
        y(o);
    };
}

// The first of the reach's three water-quality balances.
std::function<void()> TeileGuete(CObjekt& a, CObjekt& b)
{
    // Zeiger does not fit here: the slot is an entry of an array, and a pointer to member can name
    // the array but not one entry of it.
    auto* fa = dynamic_cast<CFliessgewaesser*>(&a);
    auto* fb = dynamic_cast<CFliessgewaesser*>(&b);
    if (!fa || !fb)
        return {};
    CGueteBilanz* erste = Eigener((fa->*Glied(Guete{}))[0]);
    CGueteBilanz*& slot = (fb->*Glied(Guete{}))[0];
    CGueteBilanz* alt = Eigener(slot);
    slot = erste;
    // Capturing slot by reference binds to the array entry inside fb, not to a local of this
    // function, so the undo stays valid as long as the element exists.
    return [&slot, alt] { slot = alt; };
}

std::function<void()> TeileSchicht(CObjekt& a, CObjekt& b)
{
    auto* ba = dynamic_cast<CBoden*>(&a);
    auto* bb = dynamic_cast<CBoden*>(&b);
    // Unlike the other cases this one creates no record: both soils must count at least one layer
    // and the first must hold one. With Anz_Schi at 0 in either, the answer is empty and the case
    // is skipped.
    if (!ba || !bb || ba->*Glied(Anzahl{}) < 1 || bb->*Glied(Anzahl{}) < 1 || !(ba->*Glied(Schicht{}))[0])
        return {};
    CBodenSchicht*& slot = (bb->*Glied(Schicht{}))[0];
    // May be null, as the second soil's entry is not checked; the undo then puts the null back.
    CBodenSchicht* alt = slot;
    slot = (ba->*Glied(Schicht{}))[0];
    return [&slot, alt] { slot = alt; };
}

std::function<void()> TeileRegenbilanz(CObjekt& a, CObjekt& b)
{
    auto* ra = dynamic_cast<CRegenMD*>(&a);
    auto* rb = dynamic_cast<CRegenMD*>(&b);
    if (!ra || !rb)
        return {};
    std::unique_ptr<CRegenBilanz>& erste = ra->*Glied(Regenbilanz{});
    std::unique_ptr<CRegenBilanz>& slot = rb->*Glied(Regenbilanz{});
    // Both owners get a record first, so that there is one to share and one to put back.
    for (std::unique_ptr<CRegenBilanz>* p : {&erste, &slot})
        if (!*p)
            p->reset(static_cast<CRegenBilanz*>(RUNTIME_CLASS(CRegenBilanz)->CreateObject()));
    // Released, not reset, so that the second owner's record survives the switch and can return.
    CRegenBilanz* alt = slot.release();
    // Two unique_ptr now hold one record. The undo must run before either gauge is destroyed, or
    // both would delete it.
    slot.reset(erste.get());
    return [&slot, alt] {
        (void)slot.release();
        // The release before this is essential: reset on a slot still holding the first owner's
        // record would delete it under that owner.
        slot.reset(alt);
    };
}

} // namespace

const std::vector<GeteilterSatz>& GeteilteSaetze()
{
    // SchreibeGeteilt calls the preparation without asking whether there is one, and an empty
    // std::function would throw, so cases without a preparation get a step that does nothing.
    const auto nichts = [](CObjekt&) {};
    // Built on the first call and kept, so the reference handed out stays valid. The entries hold
    // field pointers and class names but no elements, so they serve again for every host and
    // model.
    static const std::vector<GeteilterSatz> saetze = {
        {"abflussbilanz-flaeche-und-fliessgewaesser", "CAbflussBilanz", "CMRFlaeche", "CFliessgewaesser", nichts,
         Zeiger(Glied(AbflussBilanz{}))},
        {"abflussbilanz-zwei-leitungen", "CAbflussBilanz", "CRohrleitung", "CRohrleitung", Ergebnis(),
         Zeiger(Glied(AbflussBilanz{}))},
        {"abflussbilanz-zwei-kontrollpunkte", "CAbflussBilanz", "CAbfDok", "CAbfDok", Ergebnis(),
         Zeiger(Glied(AbflussBilanz{}))},
        {"abflussbilanz-zwei-gebiete", "CAbflussBilanz", "CGebiet", "CGebiet", Ergebnis(),
         Zeiger(Glied(AbflussBilanz{}))},
        {"guetebilanz-zwei-fliessgewaesser", "CGueteBilanz", "CFliessgewaesser", "CFliessgewaesser",
         Beides(Ergebnis(), Setze(Glied(GueteAusDatei{}), true)), TeileGuete},
        {"beckenbilanz-zwei-becken", "CBeckenBilanz", "CRHB", "CTeich", Ergebnis(), Zeiger(Glied(BeckenBilanz{}))},
        {"ruebilanz-zwei-ueberlaeufe", "CRueBilanz", "CRegenueberlauf", "CRegenueberlauf", Ergebnis(),
         Zeiger(Glied(RueBilanz{}))},
        {"regenbilanz-zwei-regenschreiber", "CRegenBilanz", "CRegenMD", "CRegenMD", nichts, TeileRegenbilanz},
        {"zisternenbilanz-zwei-zisternen", "CBrauchwasserBilanz", "CBrauchwasserSpeicher", "CBrauchwasserSpeicher",
         Ergebnis(), Zeiger(Glied(Zisternenbilanz{}))},
        {"entnahme-zwei-zisternen", "CEntnahme", "CBrauchwasserSpeicher", "CBrauchwasserSpeicher", nichts,
         Zeiger(Glied(Entnahme{}))},
        {"bodenspeicher-zwei-mulden", "CBodenSpeicher", "CMulde", "CMulde", nichts, Zeiger(Glied(Bodenspeicher{}))},
        {"mulde-zwei-mulden-rigolen", "CMulde", "CMuldenRigolenElement", "CMuldenRigolenElement", nichts,
         Zeiger(Glied(Mulde{}))},
        {"bodenschicht-zwei-boeden", "CBodenSchicht", "CBoden", "CBoden", nichts, TeileSchicht},
        {"kennlinie-zwei-gebiete", "CKennlinie", "CGebiet", "CGebiet", nichts, Zeiger(Glied(ZflKurve{}))},
        {"kennlinie-becken-und-sickerbecken", "CKennlinie", "CRHB", "CSickerBecken",
         Beides(Setze(Glied(BeckenQabAuto{}), 0), Setze(Glied(SickerAuto{}), 0)),
         [](CObjekt& a, CObjekt& b) -> std::function<void()> {
             auto* ba = dynamic_cast<CBecken*>(&a);
             auto* sb = dynamic_cast<CSickerBecken*>(&b);
             // The curve sits in different fields of two classes, which Zeiger with its single K
             // cannot express; the steps are otherwise the same.
             if (!ba || !sb)
                 return {};
             CKennlinie* erste = Eigener(ba->*Glied(BeckenQab{}));
             CKennlinie*& slot = sb->*Glied(Sickerkurve{});
             CKennlinie* alt = Eigener(slot);
             slot = erste;
             return [&slot, alt] { slot = alt; };
         }},
        {"kennlinie-zwei-rigolen", "CKennlinie", "CRigole", "CRigole", Setze(Glied(DrosselAuto{}), 0),
         Zeiger(Glied(Drossel{}))},
        {"kennlinie-zwei-leitungen", "CKennlinie", "CRohrleitung", "CRohrleitung", Setze(Glied(TransportQhModus{}), 0),
         Zeiger(Glied(TransportQh{}))},
        {"kennlinie-zwei-ueberlaeufe", "CKennlinie", "CRegenueberlauf", "CRegenueberlauf",
         Setze(Glied(RueKurveAuto{}), 0), Zeiger(Glied(RueKurve{}))},
    };
    return saetze;
}

bool SchreibeGeteilt(const GeteilterSatz& satz, bool geteilt, const std::string& pfad)
{
    StillesUi ui;
    CTarveloObjekt m(nullptr, UxString("Geteilt"), 0.0);
    CObjekt* a = NeuesElement(m, satz.erster, UxString("Erster"));
    CObjekt* b = NeuesElement(m, satz.zweiter, UxString("Zweiter"));
    // One missing owner is enough to drop the case; whatever was made belongs to the local model.
    if (!a || !b)
        return false;
    // Prepared before the sharing and for both kinds of file, so that the flags are the same
    // whether the record is shared or not.
    satz.vorbereiten(*a);
    satz.vorbereiten(*b);
    std::function<void()> zurueck = satz.teilen(*a, *b);
    if (!zurueck)
        return false;
    // The unshared file goes through the sharing too and is undone at once. Records created on the
    // way are then present in both variants, and the files differ in the second owner's slot
    // alone.
    if (!geteilt)
        zurueck();
    // The result is kept instead of returned, so that the undo also runs after a failed write.
    const bool ok = m.SpeichereDatei(UxString(pfad.c_str())) != 0;
    if (geteilt)
        zurueck();
    return ok;
}

const std::vector<NurVerweis>& NurVerweise()
{
    static const std::vector<NurVerweis> faelle = {
        {"nur-verweis-gartengang", "CGanglinie", "CBrauchwasserSpeicher",
         [](CTarveloObjekt& m, CObjekt& element) -> CObjekt* {
             auto* z = dynamic_cast<CBrauchwasserSpeicher*>(&element);
             CEntnahme* e = z ? z->GetEntnahme() : nullptr;
             // The hydrograph is created once there is a withdrawal to refer to it, so an
             // unsuitable element leaves the model without a stray record.
             CObjekt* g = e ? NeuesElement(m, "CGanglinie", UxString("Garten")) : nullptr;
             if (!g)
                 return nullptr;
             // Flag, name and pointer are set together, so that the reference is described the
             // same way in all three.
             e->bGangGarten = 1;
             e->sNameGangGarten = g->getName();
             e->pGangGarten = static_cast<CGanglinie*>(g);
             return g;
         },
         [](CObjekt& element) -> CObjekt* {
             auto* z = dynamic_cast<CBrauchwasserSpeicher*>(&element);
             return z && z->GetEntnahme() ? z->GetEntnahme()->pGangGarten : nullptr;
         },
         &CTarveloObjekt::GanglinieListe},
        {"nur-verweis-wellendatei", "CWellendatei", "CAbfDok",
         [](CTarveloObjekt& m, CObjekt& element) -> CObjekt* {
             auto* d = dynamic_cast<CAbfDok*>(&element);
             CObjekt* w = d ? NeuesElement(m, "CWellendatei", UxString("Welle")) : nullptr;
             if (!w)
                 return nullptr;
             d->sWellendatei = w->getName();
             // Set through the tag, while the matching step below reads it back with
             // getWellendatei.
             d->*Glied(Wellendatei{}) = static_cast<CWellendatei*>(w);
             return w;
         },
         [](CObjekt& element) -> CObjekt* {
             auto* d = dynamic_cast<CAbfDok*>(&element);
             return d ? d->getWellendatei() : nullptr;
         },
         &CTarveloObjekt::WellendateiListe},
    };
    return faelle;
}

bool SchreibeNurVerweis(const NurVerweis& fall, bool element, const std::string& pfad)
{
    StillesUi ui;
    CTarveloObjekt m(nullptr, UxString("Verweis"), 0.0);
    CObjekt* e = NeuesElement(m, fall.element, UxString("Element"));
    CObjekt* satz = e ? fall.verweisen(m, *e) : nullptr;
    if (!satz)
        return false;
    // The export is given the element alone, so the record can reach the file through the
    // reference and may stay in its lists.
    if (element) {
        CFile f(pfad.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&f, CArchive::store);
        const bool ok = m.ExportObjekt(ar, {e}) == 1;
        // The archive is closed before its file, because closing it writes out what is still
        // buffered.
        ar.Close();
        f.Close();
        return ok;
    }
    // Out of its lists while the model is written, then back in them, which free it.
    satz->LoescheAusListe();
    // Besides the list of its kind the record stands in Objektliste; left there, it would be
    // written as a member of a list and not just as a reference.
    m.Objektliste->remove(satz);
    const bool ok = m.SpeichereDatei(UxString(pfad.c_str())) != 0;
    satz->EinfuegeInListe(&m);
    return ok;
}

} // namespace fuzz

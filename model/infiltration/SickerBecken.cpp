/*
 * Implements the basin whose outflow is seepage, from construction through curves and records to
 * drawing. The model constructors null the owned pointers, enter the element in the model's list,
 * set defaults and create the curves, and then copy a source or read a record. Names are the
 * persistent links: Zuordnen turns the soil class name into a pointer, and KennlinienZuordnen
 * finds a manual area curve by element name plus suffix. KennlinienAufbauen fills an automatic
 * area curve, from which BerechneQabKennlinie derives the outflow curve using kf. kf is held in
 * m/s, while CSV and database records carry it multiplied by 1,000,000.
 */
#include "model/infiltration/SickerBecken.h"

#include "base/CDib.h"
#include "base/UxCSV.h"
#include "model/catchment/BodenKlasse.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/SatzImKonstruktor.h"
#include "model/objects/SysVarGrafik.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/KennlinienListe.h"

#include <cmath>
#include <limits>
#include <vector>

IMPLEMENT_SERIAL(CSickerBecken, CBecken, 1)
IMPLEMENT_OBJEKT_STATICS(CSickerBecken)

namespace {

// This suffix is the link between an element and its area curve in the model's curve list, so a
// curve named with another suffix would not be found by KennlinienZuordnen.
const char* const kEndungSicker = "_KLSIK";

// A null list is accepted, so an element can be built without a model.
void InListe(CObjektListe* liste, CObjekt* o)
{
    if (liste)
        liste->AddTail(o);
}

} // namespace

// ---- Construction ----

void CSickerBecken::Konstruiere()
{
    // Must run before InitKennlinien and setKennlinieSicker, which test or delete this pointer;
    // Init1 does not reset it.
    pKLSicker = nullptr;
    pBodenKlasse = nullptr;
}

void CSickerBecken::KonstruiereModell(CTarveloObjekt* model)
{
    InListe(model ? model->SickerBeckenListe : nullptr, this);
    // The defaults come before the curves: Init1 switches the area curve to automatic, and with
    // the pointer still null InitKennlinien then creates it.
    CSickerBecken::Init1();
    InitFelder();
    InitFracht(model ? model->iAnzStoffe : 0);
    CSickerBecken::InitKennlinien();
}

// Builds an element that is in no seepage list and has no area curve yet. A negative pollutant
// count from the file is treated as 0.
CSickerBecken::CSickerBecken() : CBecken()
{
    Konstruiere();
    CSickerBecken::Init1();
    InitFracht(iAnzStoffeDatei > 0 ? iAnzStoffeDatei : 0);
}

CSickerBecken::CSickerBecken(CTarveloObjekt* model) : CBecken(model)
{
    Konstruiere();
    KonstruiereModell(model);
}

CSickerBecken::CSickerBecken(CTarveloObjekt* model, UxString name) : CBecken(model, name)
{
    Konstruiere();
    KonstruiereModell(model);
}

CSickerBecken::CSickerBecken(CTarveloObjekt* model, CSickerBecken* quelle) : CBecken(model, quelle)
{
    Konstruiere();
    KonstruiereModell(model);
    // The copy comes last because operator= transfers curve values only when both sides already
    // have a curve, and because the defaults would otherwise overwrite the copied fields.
    operator=(quelle);
}

CSickerBecken::CSickerBecken(CTarveloObjekt* model, UxCSVInput& in, int format, double version) : CBecken(model)
{
    Konstruiere();
    KonstruiereModell(model);
    // Reading follows the defaults, so a field the record does not supply keeps its default value.
    LeseSatzImKonstruktor(*this, in, format, version);
}

CSickerBecken::~CSickerBecken()
{
    delete pKLSicker;
    pKLSicker = nullptr;
    // The list holds plain pointers, so the element takes itself out before its memory goes.
    if (pTarveloObjekt && pTarveloObjekt->SickerBeckenListe)
        pTarveloObjekt->SickerBeckenListe->remove(this);
}

void CSickerBecken::Init1()
{
    iTyp = TYP_SICKERBECKEN;
    sTypName = UxString(2866u);
    sKurzName = UxString(4061u);
    fKfWert = 0.0;
    fSickerRate = 0.0;
    fSickerFlaeche = 0.0;
    fSickerFlaeche05 = 0.0;
    sNameBodenKlasse = UxString(3035u);
    pBodenKlasse = nullptr;
    bKLSickAuto = 1;
    sNameKLSicker.Empty();
    // The outflow of an infiltrating basin is always its infiltration capacity.
    bKLQabAuto = 1;
    LoescheErgebnisse();
}

void CSickerBecken::Init2()
{
    CBecken::Init2();
    InitFelder();
    CSickerBecken::InitKennlinien();
}

CKennlinie* CSickerBecken::NeueKennlinie(UxString& name, const char* endung, int art) const
{
    // Trims a copy, so the element's own name keeps its blanks: "B1 " yields the curve name
    // "B1_KLSIK". The caller owns the new curve, and its name comes back through the reference.
    UxString basis = sName;
    basis.Trim();
    name = basis + endung;
    return new CKennlinie(name, art);
}

void CSickerBecken::InitKennlinien()
{
    // An automatic curve is created once and kept on later calls. A manual one is not created
    // here; just its name is prepared, for KennlinienZuordnen to look up.
    if (bKLSickAuto && !pKLSicker)
        pKLSicker = NeueKennlinie(sNameKLSicker, kEndungSicker, KL_SICKERFLAECHE);
    else if (!bKLSickAuto)
        sNameKLSicker = sName + kEndungSicker;
    if (pKLSicker)
        pKLSicker->setName(sNameKLSicker);
}

void CSickerBecken::SickerKennlinienName()
{
    sNameKLSicker = sName + kEndungSicker;
    if (pKLSicker)
        pKLSicker->setName(sNameKLSicker);
}

void CSickerBecken::setKennlinieSicker(CKennlinie* k)
{
    // Passing the curve already held must not delete it. Passing null drops the present curve.
    if (k != pKLSicker)
        delete pKLSicker;
    pKLSicker = k;
}

// ---- Copying and lists ----

CBecken& CSickerBecken::operator=(CBecken* quelle)
{
    // A source of this class or below goes to the full copy; another basin, or null, is left to
    // the base class.
    if (auto* s = dynamic_cast<CSickerBecken*>(quelle))
        return operator=(s);
    return CBecken::operator=(quelle);
}

CSickerBecken& CSickerBecken::operator=(CSickerBecken* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    bKLSickAuto = quelle->bKLSickAuto;
    sNameKLSicker = quelle->sNameKLSicker;
    // Copies the curve's contents, not the pointer, so both elements go on owning separate curves.
    if (pKLSicker && quelle->pKLSicker)
        *pKLSicker = quelle->pKLSicker;
    fKfWert = quelle->fKfWert;
    fSickerRate = quelle->fSickerRate;
    sNameBodenKlasse = quelle->sNameBodenKlasse;
    // The qualified call is needed: an unqualified one would dispatch to the override above, which
    // leads back here without end.
    CBecken::operator=(static_cast<CBecken*>(quelle));
    return *this;
}

void CSickerBecken::Kopiere(CObjekt* quelle)
{
    // The source must be at least of this object's runtime class, so a derived facility ignores a
    // plain basin. The virtual operator= then lets that facility copy its own fields too.
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CSickerBecken*>(quelle));
}

void CSickerBecken::EinfuegeInListe(CTarveloObjekt* model)
{
    CBecken::EinfuegeInListe(model);
    InListe(model ? model->SickerBeckenListe : nullptr, this);
}

void CSickerBecken::LoescheAusListe()
{
    CBecken::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->SickerBeckenListe)
        pTarveloObjekt->SickerBeckenListe->remove(this);
}

// Changes the name alone; pZiel keeps its former target until it is set separately.
int CSickerBecken::setNameNachSicker(UxString name)
{
    sNameZiel = name;
    return 1;
}

void CSickerBecken::Umbenennen(UxString& name)
{
    CBecken::Umbenennen(name);
    // The curve name is built from sName, so it is renewed after the base class has renamed the
    // element.
    SickerKennlinienName();
}

void CSickerBecken::Neu()
{
    CBecken::Neu();
    SickerKennlinienName();
    // Groundwater is the default target of a new basin. If the model has none, the target stays as
    // the base class left it.
    if (pTarveloObjekt)
        if (auto* gw = dynamic_cast<CAbfluss*>(pTarveloObjekt->GetEinzelsatz("CGrundwasser")))
            setZiel(gw);
    if (pZiel)
        sNameZiel = pZiel->getName();
}

void CSickerBecken::EntwurfsEingaben(std::vector<SEntwurfsEingabe>& e)
{
    CBecken::EntwurfsEingaben(e);
    e.push_back({"kf", fKfWert});
}

void CSickerBecken::Zuordnen()
{
    CBecken::Zuordnen();
    // A name that matches nothing must not keep a link to a class that may be gone.
    pBodenKlasse = nullptr;
    // Sets the link alone; fKfWert is not taken from the soil class here.
    if (pTarveloObjekt && pTarveloObjekt->BodenKlasseListe)
        pBodenKlasse = dynamic_cast<CBodenKlasse*>(pTarveloObjekt->BodenKlasseListe->find(sNameBodenKlasse));
}

// ---- Curves ----

void CSickerBecken::KennlinienZuordnen()
{
    CBecken::KennlinienZuordnen();
    if (bKLSickAuto)
        return;
    sNameKLSicker = sName + kEndungSicker;
    if (!pTarveloObjekt || !pTarveloObjekt->KennlinieListe)
        return;
    CKennlinienListe* liste = pTarveloObjekt->KennlinieListe;
    CKennlinie* gefunden = nullptr;
    // The first curve with the matching name wins. The loop is left before the list is changed, so
    // no iterator is used after the removal.
    for (CKennlinie* k : *liste)
        if (k && k->getName() == sNameKLSicker) {
            gefunden = k;
            break;
        }
    // Without a match the element keeps the curve it has, which may be none.
    if (!gefunden)
        return;
    if (!pKLSicker)
        pKLSicker = new CKennlinie(gefunden);
    *pKLSicker = gefunden;
    pKLSicker->setName(sNameKLSicker);
    // The element now has the values in its own curve, so the list entry is removed first and then
    // freed; the reverse order would leave the list pointing at freed memory.
    gefunden->LoescheAusListe(pTarveloObjekt);
    delete gefunden;
}

void CSickerBecken::EintragenKennlinie()
{
    CBecken::EintragenKennlinie();
    // The counterpart of KennlinienZuordnen: a manual curve is handed to the model's list, while
    // an automatic one stays out because it can be recalculated.
    if (!bKLSickAuto && pKLSicker && pTarveloObjekt)
        pKLSicker->EinfuegeInListe(pTarveloObjekt);
}

void CSickerBecken::KennlinienAufbauen()
{
    // The area curve comes before the base class's curves because the outflow curve is copied from
    // it. A manual curve is left as entered.
    if (bKLSickAuto)
        BerechneSickerKennlinie();
    CBecken::KennlinienAufbauen();
    SickerKennlinienName();
}

void CSickerBecken::BerechneQabKennlinie()
{
    if (!pKLQab || !pKLSicker)
        return;
    // Scaling is done on a copy, so the area curve stays in m². With kf = 0.0001 m/s, an area of
    // 10 m² becomes an outflow of 0.0005 m³/s.
    pKLQab->KopiereWerte(pKLSicker);
    pKLQab->MultipliziereY(fKfWert * 0.5);
}

// ---- CSV record ----

void CSickerBecken::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    // True for this exact class alone. A derived facility writes its own line start and end, and
    // uses this method just to add the columns in between.
    const bool eigen = GetRuntimeClass() == RUNTIME_CLASS(CSickerBecken);
    if (eigen)
        SchreibeKopfAnfang(out);
    CBecken::SchreibeObjektKopf(out, 0);
    try {
        out << UxString(1569u) << UxString(1713u);
        // The same condition guards this column in the header, the writer and the reader; changing
        // one alone would shift the columns.
        if (!CTarveloObjekt::IsPelvarBasis())
            out << UxString(1727u);
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    if (eigen) {
        SchreibeZeilenEnde(out);
        bAusgabeKopf = 0;
    }
}

void CSickerBecken::SchreibeObjekt(UxCSVOutput& out, int)
{
    const bool eigen = GetRuntimeClass() == RUNTIME_CLASS(CSickerBecken);
    if (eigen) {
        // The header clears the flag once written, so following records do not repeat it.
        if (bAusgabeKopf)
            SchreibeObjektKopf(out, 0);
        SchreibeSatzAnfang(out);
    }
    CBecken::SchreibeObjekt(out, 0);
    try {
        // A kf of 0.0001 m/s is written as 100.
        out << sNameBodenKlasse << fKfWert * 1000000.0;
        if (!CTarveloObjekt::IsPelvarBasis())
            out << bKLSickAuto;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    if (eigen)
        SchreibeZeilenEnde(out);
}

void CSickerBecken::LeseObjekt(UxCSVInput& in, double version)
{
    CBecken::LeseObjekt(in, version);
    try {
        in >> sNameBodenKlasse;
        // A kf field that fails to read keeps the value the element had.
        double kf = 0.0;
        in >> &kf;
        fKfWert = kf / 1000000.0; // the inverse of the writer: a round trip keeps the value
        if (!CTarveloObjekt::IsPelvarBasis())
            in >> &bKLSickAuto;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
    // The curve name is not in the record, so it is rebuilt from the name just read.
    sNameKLSicker = sName + kEndungSicker;
}

void CSickerBecken::LeseZuzerObjekt(UxCSVInput& in, double)
{
    try {
        in >> sName;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

// ---- Archive ----

void CSickerBecken::Serialize(CArchive& ar)
{
    CBecken::Serialize(ar);
    const double v = fVersionsNummerDatei_g;
    if (ar.IsStoring()) {
        ar << static_cast<const CString&>(sNameBodenKlasse);
        // The archive holds kf in m/s, unlike the CSV and database records. The curve follows just
        // for a manual setting, and the reader decides by the same flag whether to expect one.
        ar << fKfWert << bKLSickAuto;
        if (!bKLSickAuto)
            ar << static_cast<const CObject*>(pKLSicker);
        return;
    }
    CString s;
    ar >> s;
    sNameBodenKlasse = s;
    ar >> fKfWert >> bKLSickAuto;
    if (!bKLSickAuto) {
        // The curve read becomes the element's property, and the one it had is deleted.
        setKennlinieSicker(ReadOwned<CKennlinie>(ar));
    }
    // A few versions kept per-pollutant values here that no longer have a use.
    const bool kurzzeitig = CheckVersionsNummer(v, 3.541) && CheckVersionsNummer(3.545, v);
    if (kurzzeitig) {
        const int n = static_cast<int>(pSumFUeberlauf.size());
        double d = 0.0;
        int i = 0;
        // Five values per pollutant are read and dropped to keep the archive position right for
        // what follows. Their types and order matter, and the count relies on pSumFUeberlauf
        // having its size by now.
        for (int k = 0; k < n; ++k)
            ar >> d >> d >> i >> i >> d;
    }
    if (CheckVersionsNummer(v, 3.542) && CheckVersionsNummer(3.545, v)) {
        int i = 0;
        ar >> i;
    }
}

// ---- Database fields ----

void CSickerBecken::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    // Starts from the CObjekt fields and skips those of CBecken, which ErzeugeBodenTabellen adds
    // as a block of its own.
    CObjekt::ErzeugeDBFelder(liste);
    liste->AddFeld("Ziel", DBFELD_TEXT, 40, 0);
    liste->AddFeld("Bodenart", DBFELD_TEXT, 40, 0);
    liste->AddTail(new CDBFeldInfo(2342u, DBFELD_BOOL, 1, 0));
    liste->AddTail(new CDBFeldInfo(2343u, DBFELD_TEXT, 40, 0));
    liste->AddTail(new CDBFeldInfo(2344u, DBFELD_DOUBLE, 15, 6));
}

int CSickerBecken::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    n = CObjekt::SchreibeDBFelder(liste, n);
    if (!liste)
        return n;
    // Positions n + 1 to n + 5 follow the order in which ErzeugeDBFelder adds the fields, and
    // LeseDBFelder uses the same ones; a new field must go into all three.
    liste->SetValue(UxString("Ziel"), sNameZiel, n + 1);
    liste->SetValue(UxString("Bodenart"), sNameBodenKlasse, n + 2);
    liste->SetValue(2342u, bKLSickAuto != 0, n + 3);
    liste->SetValue(2343u, sNameKLSicker, n + 4);
    liste->SetValue(2344u, fKfWert * 1000000.0, n + 5);
    return n + 5;
}

int CSickerBecken::LeseDBFelder(CDBFeldListe* liste, int n)
{
    n = CObjekt::LeseDBFelder(liste, n);
    if (!liste)
        return n;
    liste->GetValue(UxString("Ziel"), sNameZiel, n + 1);
    liste->GetValue(UxString("Bodenart"), sNameBodenKlasse, n + 2);
    liste->GetValueb(2342u, bKLSickAuto, n + 3);
    liste->GetValue(2343u, sNameKLSicker, n + 4);
    // NaN stands for "no value delivered", since 0 could be a real entry. If it is still there
    // after the call, the old kf stays; a stored 250 gives 0.00025 m/s.
    double kf = std::numeric_limits<double>::quiet_NaN();
    liste->GetValue(2344u, kf, n + 5);
    if (!std::isnan(kf))
        fKfWert = kf * 0.000001;
    return n + 5;
}

void CSickerBecken::ErzeugeBodenTabellen(CDBFeldListe* liste)
{
    // The order soil storage, infiltration basin, basin is shared with SchreibeBodenTabellen and
    // LeseBodenTabellen, which count positions through it.
    liste->AddFeld("Untertabelle_BODENSP", DBFELD_INT, 10, 0);
    CBodenSpeicher::ErzeugeDBFelder(liste);
    liste->AddFeld("Untertabelle_SICKERBK", DBFELD_INT, 10, 0);
    CSickerBecken::ErzeugeDBFelder(liste);
    liste->AddFeld("Untertabelle_BECKEN", DBFELD_INT, 10, 0);
    CBecken::ErzeugeDBFelder(liste);
}

int CSickerBecken::SchreibeBodenTabellen(CDBFeldListe* liste, int k, CBodenSpeicher* boden)
{
    liste->SetValue(UxString("Untertabelle_BODENSP"), 2813, k);
    if (boden) {
        // The row is found by the owner's name; writing it leaves the part its own.
        UxString teilName = boden->getName();
        UxString eigenerName = sName;
        boden->setName(eigenerName);
        k = boden->SchreibeDBFelder(liste, k);
        boden->setName(teilName);
    }
    liste->SetValue(UxString("Untertabelle_SICKERBK"), 2866, k + 1);
    // The class name is needed because a derived facility's override would otherwise run here. If
    // the soil storage ended at 30, the marker sits at 31 and this block starts counting from
    // there.
    k = CSickerBecken::SchreibeDBFelder(liste, k + 1);
    liste->SetValue(UxString("Untertabelle_BECKEN"), 2808, k + 1);
    return CBecken::SchreibeDBFelder(liste, k + 1);
}

int CSickerBecken::LeseBodenTabellen(CDBFeldListe* liste, int k, CBodenSpeicher* boden)
{
    if (boden)
        k = boden->LeseDBFelder(liste, k);
    // The + 1 steps over the marker field, whose value is not read.
    k = CSickerBecken::LeseDBFelder(liste, k + 1);
    return CBecken::LeseDBFelder(liste, k + 1);
}

void CSickerBecken::InitTabellen()
{
    InitBeckenFeldListe(pDBFeldListe, ErzeugeDBFelder);
}

// ---- Display, checks and drawing ----

UxString CSickerBecken::GetTabellenText(int, int spalte)
{
    if (spalte == 0)
        return sName;
    return UxString(1161u);
}

int CSickerBecken::CheckData(int code)
{
    CBecken::CheckData(code);
    // A missing curve ends the check with an exception, before the curve is used below.
    if (!pKLSicker)
        throw CFehler(static_cast<UINT>(code), FEHLER_MODELL, 8410u, sName);
    pKLSicker->CheckData(code, 1, 1);
    return 1;
}

// The member pointer selects plan or map position for both ends of an arrow, so one routine serves
// both drawings.
void CSickerBecken::SickerPfeile(CDC* dc, CSysVarGrafik* grafik, CPoint CKoorObjekt::*punkt)
{
    if (!dc || !grafik || !pTarveloObjekt)
        return;
    if (pZiel && pZiel->GetDraw() && pTarveloObjekt->DrawSik) {
        CPoint von = this->*punkt;
        CPoint nach = pZiel->*punkt;
        DrawPfeil(dc, von, nach, grafik->fZahl[0], grafik->fZahl[1], 0, grafik->cFarbeSicker);
    }
    // An overflow that goes to the seepage target gets no arrow of its own, as it would lie on top
    // of the first.
    if (pZielQueb && pZielQueb != pZiel && pZielQueb->GetDraw() && pTarveloObjekt->DrawUeb) {
        CPoint von = this->*punkt;
        CPoint nach = pZielQueb->*punkt;
        DrawPfeil(dc, von, nach, grafik->fZahl[0], grafik->fZahl[1], 0, grafik->cFarbeUeberlauf);
    }
}

void CSickerBecken::DrawVerbindung(CDC* dc, CSysVarGrafik* grafik)
{
    SickerPfeile(dc, grafik, &CKoorObjekt::cPlanPunkt);
}

void CSickerBecken::DrawVerbindung(CDC* hdc, CMap1&, CSysVarGrafik* grafik)
{
    SickerPfeile(hdc, grafik, &CKoorObjekt::cIconPunkt);
}

std::vector<UxString> CSickerBecken::RegenUndMassFehler()
{
    std::vector<UxString> fehler = RegenFehler();
    // Dimensions are tested once the rain is in order, and one message covers all three. The
    // negated form also catches NaN, which fails every comparison.
    if (fehler.empty() && !(fBreite > 0.0 && fUeberlaufhoehe > 0.0 && fKfWert > 0.0))
        fehler.push_back(MeldungMitName(IDS_ENTWURF_EINGABEN));
    return fehler;
}

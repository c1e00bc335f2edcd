/*
 * Derives the depth, volume curve and volume of a sloped circular sewer from its diameter, slope,
 * length and crest height, and moves the data of its two tank forms between simulation, archive,
 * CSV records, database lists and tables. The volume integral feeds a ten-point curve, and the
 * storage volume is then read back from that curve at the crest. Behaviour common to both forms
 * sits in a class template instantiated here for exactly two forms, while each form adds its own
 * settings and database fields. CSV traffic passes through one intermediate record, seeded from
 * the element before reading. Curve names come from the element's name, so the name has to be set
 * before the curves are named.
 */
#include "model/network/Stauraumkanal.h"

#include "base/CDib.h"
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Kennlinie.h"

#include <algorithm>
#include <cmath>

// The runtime class information names the tank class as base because TStauraum declares none of
// its own. The last argument is the MFC schema number, which is compared with the stored one on
// loading, so raising it shuts out archives already written.
IMPLEMENT_SERIAL(CSKOE, CFangbecken, 1)
IMPLEMENT_OBJEKT_STATICS(CSKOE)
IMPLEMENT_SERIAL(CSKUE, CDurchlaufbecken, 1)
IMPLEMENT_OBJEKT_STATICS(CSKUE)

namespace {

constexpr double kPi = 3.14159265358979;

// The 19 fields of the in-sewer storage's CSV and older outside records; the values the
// record carries are kept by both classes.
struct Satz {
    UxString name, ziel, zielUeb, text;
    double laenge = 0, gefaelle = 0, dn = 0, x = 0, y = 0, konst = 0, nennwert = 0, beiwert = 0, hs = 0,
           uebLaenge = 0, uebBeiwert = 0;
    int drosTyp = 0, flagVol = 0, flagAb = 0, flagUeb = 0;
};

// The record takes the element's present values. This serves writing, and also reading: a field
// that a short record never reaches goes back into the element with the value it had before.
template <class T>
Satz AusElement(T& e)
{
    Satz s;
    s.name = e.getName();
    s.ziel = e.getNameZiel();
    s.zielUeb = e.getNameNachUeber();
    s.laenge = e.fLaenge;
    s.gefaelle = e.fGefaelle;
    s.text = e.sText;
    s.dn = e.fDN;
    s.x = e.getGKKRechts();
    s.y = e.getGKKHoch();
    s.konst = e.fKonst;
    s.nennwert = e.fNennwert;
    s.beiwert = e.fDrosselBeiwert;
    s.drosTyp = e.iDrosTyp;
    s.hs = e.fUeberlaufhoehe;
    s.uebLaenge = e.fUebLaenge;
    s.uebBeiwert = e.fUebBeiwert;
    s.flagVol = e.bKLVolAuto;
    s.flagAb = e.bKLQabAuto;
    s.flagUeb = e.bKLQuebAuto;
    return s;
}

// The order of the fields is the file format. It has to match Lies field for field, as nothing in
// the record names a field.
void Schreibe(UxCSVOutput& out, const Satz& s)
{
    out << s.name << s.ziel << s.zielUeb << s.laenge << s.gefaelle << s.text << s.dn << s.x << s.y << s.konst
        << s.nennwert << s.beiwert << s.drosTyp << s.hs << s.uebLaenge << s.uebBeiwert << s.flagVol << s.flagAb
        << s.flagUeb;
}

// Reads the fields one by one; on a failure the fields read so far stay.
void Lies(UxCSVInput& in, Satz& s)
{
    in >> s.name >> s.ziel >> s.zielUeb >> &s.laenge >> &s.gefaelle >> s.text >> &s.dn >> &s.x >> &s.y >>
        &s.konst >> &s.nennwert >> &s.beiwert >> &s.drosTyp >> &s.hs >> &s.uebLaenge >> &s.uebBeiwert >>
        &s.flagVol >> &s.flagAb >> &s.flagUeb;
}

// Counterpart of AusElement: a field added to Satz has to be carried in both, or reading a record
// would lose it.
template <class T>
void InElement(T& e, const Satz& s)
{
    UxString n = s.name;
    e.setName(n);
    e.setNameZiel(s.ziel);
    e.setNameZielQueb(s.zielUeb);
    e.fLaenge = s.laenge;
    e.fGefaelle = s.gefaelle;
    e.sText = s.text;
    e.fDN = s.dn;
    // The qualified call runs exactly CKoorObjekt's version, even if a derived class overrides
    // setGKK.
    e.CKoorObjekt::setGKK(s.x, s.y);
    e.fKonst = s.konst;
    e.fNennwert = s.nennwert;
    e.fDrosselBeiwert = s.beiwert;
    e.iDrosTyp = s.drosTyp;
    e.fUeberlaufhoehe = s.hs;
    e.fUebLaenge = s.uebLaenge;
    e.fUebBeiwert = s.uebBeiwert;
    e.bKLVolAuto = s.flagVol;
    e.bKLQabAuto = s.flagAb;
    e.bKLQuebAuto = s.flagUeb;
}

// Table 0 of both forms names the pipe's columns: name, length, diameter, slope.
void RohrSpalten(CListenInfo* info)
{
    // The second argument is the column. Columns 0 to 3 have to stay in step with cases 0 to 3 of
    // Tabelle0, which supplies the cell texts.
    info->SetTabellenFeldName(0, 0, 1780, 1094);
    info->SetTabellenFeldName(0, 1, 1739, 1754);
    info->SetTabellenFeldName(0, 2, 1586, 1774);
    info->SetTabellenFeldName(0, 3, 1743, 2149);
}

// The record's fields over `s` into the element; false when it broke off (the fields read so
// far are taken all the same).
template <class T>
bool LiesSatz(T& e, UxCSVInput& in, Satz& s)
{
    bool ganz = true;
    try {
        Lies(in, s);
    } catch (UxCSVInput::Failure&) {
        ganz = false;
    }
    InElement(e, s);
    return ganz;
}

// The record of the outside model before its version 6, with its conversions.
// True when the record broke off; the fields read so far are converted all the same.
template <class T>
bool LiesZuzerAlt(T& e, UxCSVInput& in)
{
    Satz s = AusElement(e);
    const bool fehler = !LiesSatz(e, in, s);
    // LiesSatz has already stored the raw values, and these lines replace five of them. The older
    // record's flags run the other way round: 0 there switches the automatic curve on here.
    e.bKLVolAuto = s.flagVol == 0 ? 1 : 0;
    e.bKLQabAuto = s.flagAb == 0 ? 1 : 0;
    e.bKLQuebAuto = s.flagUeb == 0 ? 1 : 0;
    // The constant is stored a thousand times larger in the older record, so 25 there becomes
    // 0.025 here. Throttle type 0 becomes 1, and every other value becomes 2.
    e.fKonst = s.konst * 0.001;
    e.iDrosTyp = s.drosTyp == 0 ? 1 : 2;
    return fehler;
}

// Both targets: the outside model's treatment-plant inlet is the sink, its stream the
// model's stream.
template <class T>
void ZieleUmsetzen(T& e, CTarveloObjekt* m)
{
    // The conversion works on copies, which are then set back, so both targets have to be read
    // into the element beforehand.
    UxString ziel = e.getNameZiel(), ueb = e.getNameNachUeber();
    for (UxString* z : {&ziel, &ueb})
        knoten::ZuzerZiel(*z, knoten::Auslass(m));
    e.setNameZiel(ziel);
    e.setNameZielQueb(ueb);
}

} // namespace

// ---- Pipe volume ----

double StauraumVolumen(double h, double R, double S, double x1, double x2)
{
    // Both values are divisors further down. A horizontal pipe therefore has to be handled by the
    // caller, as StauraumKennlinie does.
    if (S <= 0.0 || R <= 0.0)
        return 0.0;
    double T[2], W[2], Vs[2];
    const double x[2] = {x1, x2};
    for (int i = 0; i < 2; ++i) {
        // At distance x from the deep end the pipe's bottom lies a = S * x higher, and d is the
        // water level above the pipe's axis there: -R means empty, 0 half full, R full.
        const double a = S * x[i];
        const double d = h - a - R;
        // Rounding can push d / R just past 1 at the limits x1 and x2, where asin would return
        // NaN.
        const double u = std::clamp(d / R, -1.0, 1.0);
        T[i] = std::asin(u) * R * d;
        // Expanded form of R² - d², the square of half the water surface's width at x. Rounding
        // can make it slightly negative at a full or empty section, hence the test before the root
        // and the fabs below.
        W[i] = (2.0 * (a + R) - h) * h - (2.0 * R + a) * a;
        Vs[i] = W[i] > 0.0 ? R * std::sqrt(W[i]) : 0.0;
    }
    // Closed integral of the wetted circle segment, R² * asin(d / R) + d * sqrt(R² - d²) + pi * R²
    // / 2, from x1 to x2, plus the full cylinder pi * R² * x1. Since d falls by S per metre,
    // integrating over d brings in the factor 1 / S.
    return (R / S) * (T[0] - T[1] + Vs[0] - Vs[1]) - (x1 - x2) * R * R * kPi * 0.5 + R * x1 * R * kPi -
           (std::pow(std::fabs(W[0]), 1.5) - std::pow(std::fabs(W[1]), 1.5)) / (S * 3.0);
}

void StauraumKennlinie(double dn, double gefaelle, double L, double hs, double h[10], double v[10])
{
    // The factor 0.0005 turns a diameter in mm into a radius in m, and 0.001 turns per mille into
    // a gradient: DN 1000 at 10 per mille gives R = 0.5 and S = 0.01.
    const double R = dn * 0.0005, S = gefaelle * 0.001;
    const double H = S * L + 2.0 * R;
    // Ten points leave nine intervals, hence one ninth. The curve ends at the lower of the crest
    // and the crown of the upper end: with R = 0.5, S = 0.01 and L = 50, H is 1.5, and a crest at
    // 2 gives steps of about 0.167 up to 1.5.
    const double schritt = (H < hs ? H : hs) * 0.1111111111111111;
    double hh = 0.0;
    for (int k = 0; k < 10; ++k) {
        // Without a diameter all ten points are zero. The level is not advanced either, so the
        // heights are no longer increasing.
        if (R == 0.0) {
            h[k] = 0.0;
            v[k] = 0.0;
            continue;
        }
        double vol = 0.0;
        // In a horizontal pipe the level is the same everywhere, so the volume is the segment's
        // area times the length. At hh = R the arc cosine is pi / 2 and the result is half the
        // cylinder.
        if (S == 0.0) {
            if (2.0 * R <= hh) {
                vol = kPi * R * R * L;
            } else {
                const double c = std::clamp((R - hh) / R, -1.0, 1.0);
                const double w = 2.0 * R * hh - hh * hh;
                vol = L * (R * R * std::acos(c) - (R - hh) * std::sqrt(w > 0.0 ? w : 0.0));
            }
        } else if (S > 0.0) {
            // The pipe is full up to x1, where the level meets the crown, and wet up to x2, where
            // it meets the bottom or the pipe ends. For R = 0.5, S = 0.01, L = 50 and a level of
            // 1.2, x1 is 20 and x2 is 50, because 1.2 / 0.01 = 120 lies beyond the end. As the
            // level never exceeds H, x1 stays within L apart from rounding.
            const double x1 = hh - 2.0 * R >= 0.0 ? (hh - 2.0 * R) / S : 0.0;
            const double x2 = hh / S < L ? hh / S : L;
            vol = StauraumVolumen(hh, R, S, x1, x2);
        }
        // A negative slope holds nothing that this geometry describes.
        h[k] = hh;
        v[k] = vol;
        hh += schritt;
    }
}

// ---- Shared by both forms ----

void CSpeicher::RohrVolumenKennlinie(double dn, double gefaelle)
{
    // Length and crest height come from the element, so both have to be up to date before the
    // call. Without a curve object the result is dropped.
    double h[10], v[10];
    StauraumKennlinie(dn, gefaelle, fLaenge, fUeberlaufhoehe, h, v);
    if (pKLVolumen)
        pKLVolumen->UebertrageFeld(10, h, v);
}

void CSpeicher::RohrVolumen(double dn, double gefaelle)
{
    // The depth runs from the bottom at the deep end to the crown at the upper end: DN 1000, 10
    // per mille and 50 m give 1.0 + 0.5 = 1.5 m. It is set even when the curve is entered by hand.
    fTiefe = 2.0 * (dn * 0.0005) + gefaelle * 0.001 * fLaenge;
    // The volume is read from the curve of the sewer's geometry: built first when it is the
    // automatic one, so that the volume does not depend on whether the curve was built yet.
    if (bKLVolAuto && pKLVolumen)
        RohrVolumenKennlinie(dn, gefaelle);
    // A curve entered by hand is read in the same way as the automatic one. With no curve or no
    // points both volumes keep their former values.
    if (pKLVolumen && pKLVolumen->getAnzahlKennlPunkte() > 0)
        fAusbauVolumen = fSpeicherVolumen = pKLVolumen->AuswerteX(fUeberlaufhoehe);
}

void CSpeicher::SerializeRohr(CArchive& ar, double& gefaelle, UxString& text, double& dn)
{
    // Both branches have to keep the same order, since the archive stores bare values. The text
    // passes through a CString, the type the archive operators are used with here.
    if (ar.IsStoring()) {
        ar << gefaelle << static_cast<const CString&>(text) << dn;
    } else {
        CString t;
        ar >> gefaelle >> t >> dn;
        text = t;
    }
}

void CSpeicher::SchreibeRohrKopf(UxCSVOutput& out)
{
    try {
        out << UxString("REM_") + sTypName;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    // Cleared outside the try block, so a failed header is not attempted again with the next
    // element once SchreibFehler has returned.
    KopfFlag() = 0;
}

void CSpeicher::RohrKurvenNamen()
{
    // The names are built from sName, so this has to run after the name has been read.
    // InitKennlinien follows once all three names are set.
    sNameKLVol = sName + "_KLVOL";
    sNameKLQab = sName + "_KLAB";
    sNameKLQueb = sName + "_KLUEB";
    InitKennlinien();
}

namespace {

// Table 0 of both in-sewer storages; the other tables and columns are the base's.
template <class T>
bool Tabelle0(T& e, int spalte, UxString& text)
{
    auto zahl = [](double v) { return knoten::Zahl("%7.2lf", v); };
    // The connected area divides the specific values in columns 6 and 9. Those cells stay empty
    // when it is not positive, instead of showing a division by zero.
    const double au = e.getFlaecheRedRekursiv();
    switch (spalte) {
    case 0: text = e.getName(); return true;
    case 1: text = zahl(e.fLaenge); return true;
    case 2: text = zahl(e.fDN); return true;
    case 3: text = zahl(e.fGefaelle); return true;
    case 4: text = zahl(e.fUeberlaufhoehe); return true;
    case 5: text = zahl(e.fBeckenFlaeche); return true;
    case 6: text = au > 0.0 ? zahl(e.fBeckenFlaeche / au) : UxString(); return true;
    case 7: text = zahl(e.fAusbauVolumen); return true;
    case 8: text = zahl(e.fSpeicherVolumen); return true;
    case 9: text = au > 0.0 ? zahl(e.fSpeicherVolumen / au) : UxString(); return true;
    case 10: text = knoten::JaNein(e.bKLVolAuto); return true;
    // Unknown columns also count as answered, so table 0 never falls through to the base's texts.
    default: text = UxString(); return true;
    }
}

} // namespace

// ---- Shared by both forms ----

template <class B, class F, CObjektListe* CTarveloObjekt::*L>
F& TStauraum<B, F, L>::operator=(F* q)
{
    // A null source or the element itself leaves everything unchanged.
    if (!q || q == this)
        return static_cast<F&>(*this);
    TSpeicherForm<B, F, L>::operator=(q);
    fGefaelle = q->fGefaelle;
    sText = q->sText;
    fDN = q->fDN;
    return static_cast<F&>(*this);
}

template <class B, class F, CObjektListe* CTarveloObjekt::*L>
void TStauraum<B, F, L>::InitSimulation()
{
    // These values are reset before the base's initialisation, which therefore already finds them
    // at their starting state.
    this->fAnteilTW = 1.0;
    this->fQzuTW = this->fQzuFMD = 0.0;
    this->fVolTWZu = this->fVolFMDZu = 0.0;
    B::InitSimulation();
}

// A pipe that falls towards its deep end holds the volume of the geometry; any other
// holds nothing.
template <class B, class F, CObjektListe* CTarveloObjekt::*L>
double TStauraum<B, F, L>::BerechneVolumen(const double& h, const double& R, const double& S, const double&,
                                           const double& x1, const double& x2)
{
    // The unnamed fourth parameter, the length, is ignored. It acts only through the limits x1 and
    // x2, which the caller has to keep within the pipe.
    return StauraumVolumen(h, R, S, x1, x2);
}

template <class B, class F, CObjektListe* CTarveloObjekt::*L>
void TStauraum<B, F, L>::BerechneVolumenKennlinie()
{
    this->RohrVolumenKennlinie(fDN, fGefaelle);
}

template <class B, class F, CObjektListe* CTarveloObjekt::*L>
void TStauraum<B, F, L>::BerechneVolumenEtc()
{
    // The base goes first, because RohrVolumen then overwrites the depth and, if the curve has
    // points, both volumes with those of the pipe.
    B::BerechneVolumenEtc();
    this->RohrVolumen(fDN, fGefaelle);
}

template <class B, class F, CObjektListe* CTarveloObjekt::*L>
void TStauraum<B, F, L>::Serialize(CArchive& ar)
{
    // The pipe's fields follow the base's data in the archive. Swapping the two calls would make
    // existing archives unreadable.
    B::Serialize(ar);
    this->SerializeRohr(ar, fGefaelle, sText, fDN);
}

template <class B, class F, CObjektListe* CTarveloObjekt::*L>
void TStauraum<B, F, L>::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    this->SchreibeRohrKopf(out);
}

template <class B, class F, CObjektListe* CTarveloObjekt::*L>
void TStauraum<B, F, L>::SchreibeObjekt(UxCSVOutput& out, int)
{
    if (this->KopfFlag())
        SchreibeObjektKopf(out, 0);
    try {
        // The fields the reader takes, so that a record read back is the element.
        out << this->sTypName;
        // The type name written before is not part of Satz. LeseObjekt starts at the element's
        // name, so the type has to be consumed by then.
        Schreibe(out, AusElement(*this));
        // The record has no field for the treated outflow's target of the storage with a
        // treatment overflow: it follows the record's fields.
        if (this->HatNebenziel(CAbfluss::Nebenziel::Klaerung))
            out << this->getNebenziel(CAbfluss::Nebenziel::Klaerung);
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        this->SchreibFehler(out);
    }
}

template <class B, class F, CObjektListe* CTarveloObjekt::*L>
void TStauraum<B, F, L>::LeseObjekt(UxCSVInput& in, double)
{
    Satz s = AusElement(*this);
    if (!LiesSatz(*this, in, s))
        this->LeseFehler(in);
    // The extra target is optional: a record that ends after its 19 fields leaves the present
    // target as it is.
    if (this->HatNebenziel(CAbfluss::Nebenziel::Klaerung) && in.fieldFollows()) {
        UxString klaer;
        try {
            in >> klaer;
        } catch (UxCSVInput::Failure&) {
            this->LeseFehler(in);
        }
        this->setNebenziel(CAbfluss::Nebenziel::Klaerung, klaer);
    }
}

template <class B, class F, CObjektListe* CTarveloObjekt::*L>
void TStauraum<B, F, L>::LeseZuzerObjekt(UxCSVInput& in, double version)
{
    // From version 6 on the base reads the record. Older ones take the 19-field path, where the
    // curves are named before a broken record is reported. The targets are converted in both
    // cases.
    if (version >= 6.0) {
        B::LeseZuzerObjekt(in, version);
    } else {
        const bool fehler = LiesZuzerAlt(*this, in);
        this->RohrKurvenNamen();
        if (fehler)
            this->LeseFehler(in);
    }
    ZieleUmsetzen(*this, this->pTarveloObjekt);
}

template <class B, class F, CObjektListe* CTarveloObjekt::*L>
UxString TStauraum<B, F, L>::GetTabellenText(int tabelle, int spalte)
{
    UxString text;
    if (tabelle == 0 && Tabelle0(*this, spalte, text))
        return text;
    return B::GetTabellenText(tabelle, spalte);
}

template <class B, class F, CObjektListe* CTarveloObjekt::*L>
void TStauraum<B, F, L>::RohrTabellen(int tabellen, UINT typ, UINT gruppe, int bild, const char* klasse,
                                       UINT bitmap)
{
    // The list settings are shared by all elements of a form and are built once. A second call
    // returns here, so nothing is registered twice.
    if (F::pListenInfo)
        return;
    if (!F::pBitmapEinzel) {
        F::pBitmapEinzel = new CDib;
        F::pBitmapEinzel->LoadBitmapA(bitmap);
    }
    if (!F::pBitmapGruppe) {
        F::pBitmapGruppe = new CDib;
        F::pBitmapGruppe->LoadBitmapA(bitmap + 1);
    }
    F::pListenInfo = new CListenInfo(tabellen, typ, gruppe, gruppe, bild, 1);
    CTarveloObjekt::RegistriereListenInfo(F::pListenInfo, klasse);
    // The base fills its tables first, and the pipe's column names are then set over table 0.
    B::InitTabellenBasis(F::pListenInfo);
    RohrSpalten(F::pListenInfo);
    F::pListenInfo->SetOrgTabellen();
    F::pDBFeldListe = new CDBFeldListe(typ, bild);
    CTarveloObjekt::ListDBListe.push_back(F::pDBFeldListe);
    // Called through F, so that each form's own static function adds its fields.
    F::ErzeugeDBFelder(F::pDBFeldListe);
}

// The template's members are defined only in this source, and the header declares both
// instantiations extern. A further form needs a line here and one there, or linking fails.
template class TStauraum<CFangbecken, CSKOE, &CTarveloObjekt::SKOEListe>;
template class TStauraum<CDurchlaufbecken, CSKUE, &CTarveloObjekt::SKUEListe>;

// ---- CSKOE ----

void CSKOE::Init1()
{
    // The type name is also the first field of each CSV record and follows REM_ in the header
    // line, so changing it changes the files.
    sTypName = UxString(2867u);
    sKurzName = UxString(4062u);
    iTyp = TYP_SKOE;
    iImageID = 147;
    fGefaelle = 0.0;
    fDN = 0.0;
    fMaxQuebBem = 0.0;
    bMaxQuebAuto = 1;
}

void CSKOE::Neu()
{
    // The pipe's values are set ahead of the base's Neu, so they are already in place when it
    // runs.
    fDN = 1000.0;
    fGefaelle = 0.0;
    fLaenge = 50.0;
    CFangbecken::Neu();
}

void CSKOE::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    // The calls go straight to CObjekt and CSpeicher, with the pipe's four fields between them.
    // This order fixes the positions that SchreibeDBFelder and LeseDBFelder count through.
    CObjekt::ErzeugeDBFelder(liste);
    liste->AddFeld("Laenge", DBFELD_DOUBLE, 10, 3);
    liste->AddTail(new CDBFeldInfo(1586u, DBFELD_DOUBLE, 10, 3));
    liste->AddFeld("Gefaelle", DBFELD_DOUBLE, 10, 3);
    liste->AddTail(new CDBFeldInfo(1947u, DBFELD_DOUBLE, 15, 3));
    CSpeicher::ErzeugeDBFelder(liste);
}

int CSKOE::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    const int m = CObjekt::SchreibeDBFelder(liste, n);
    if (liste) {
        // The own fields take positions m + 1 to m + 4: if CObjekt returns 10, they are 11 to 14
        // and the storage's fields carry on from 14. The count advances even without a list.
        liste->SetValue(UxString("Laenge"), fLaenge, m + 1);
        liste->SetValue(1586u, fDN, m + 2);
        liste->SetValue(UxString("Gefaelle"), fGefaelle, m + 3);
        liste->SetValue(1947u, fAusbauVolumen, m + 4);
    }
    return CSpeicher::SchreibeDBFelder(liste, m + 4);
}

int CSKOE::LeseDBFelder(CDBFeldListe* liste, int n)
{
    // The type name is put back after the read, so whatever CObjekt takes from the list cannot
    // change the element's type.
    const UxString typ = sTypName;
    const int m = CObjekt::LeseDBFelder(liste, n);
    sTypName = typ;
    if (liste) {
        liste->GetValue(UxString("Laenge"), fLaenge, m + 1);
        liste->GetValue(1586u, fDN, m + 2);
        liste->GetValue(UxString("Gefaelle"), fGefaelle, m + 3);
        liste->GetValue(1947u, fAusbauVolumen, m + 4);
    }
    return CSpeicher::LeseDBFelder(liste, m + 4);
}

void CSKOE::InitTabellen()
{
    // Ten tables, numbered 0 to 9, of which the last is the one GetAktiveEinzelListe lets through.
    // The pictures are 9128 and, for the group, 9129.
    RohrTabellen(10, 2867, 1143, 65, "CSKOE", 9128);
}

// ---- CSKUE ----

void CSKUE::Init1()
{
    sTypName = UxString(2868u);
    sKurzName = UxString(4063u);
    // The clarified overflow starts at the depth as it stands at this moment. The assignment does
    // not tie it to later changes of the depth.
    fKlaerHoehe = fTiefe;
    iTyp = TYP_SKUE;
    iImageID = 148;
    fDN = 0.0;
    fGefaelle = 0.0;
}

void CSKUE::Neu()
{
    CDurchlaufbecken::Neu();
    fDN = 1000.0;
    fGefaelle = 0.0;
    // The depth and the curves follow the diameter at once.
    BerechneVolumenEtc();
    KennlinienAufbauen();
    // The second pass takes the volumes from the curves as KennlinienAufbauen has left them.
    BerechneVolumenEtc();
}

void CSKUE::InitSimulation()
{
    TStauraum::InitSimulation();
    // Abfluss adds to this total in every step, so without the reset a run would start with the
    // previous one's volume.
    fVolTWUebEigen = 0.0;
}

void CSKUE::Abfluss()
{
    // The step's increase is moved to the element's own total and the common counter is put back.
    // If FormSchritt raises it from 120 to 123.5, the own total grows by 3.5 and the counter is
    // 120 again.
    const double vorher = fVolTWUeb;
    FormSchritt();
    fVolTWUebEigen += fVolTWUeb - vorher;
    fVolTWUeb = vorher;
}

void CSKUE::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    CObjekt::ErzeugeDBFelder(liste);
    for (const char* f : {"Laenge", "DN", "Gefaelle"})
        liste->AddFeld(f, DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("Volumen", DBFELD_DOUBLE, 15, 3);
    liste->AddFeld("Flaeche", DBFELD_DOUBLE, 15, 3);
    // The clarified overflow's fields stand between the five pipe fields and those of the storage.
    // Writing and reading rely on this order.
    ErzeugeKlaerDBFelder(liste);
    CSpeicher::ErzeugeDBFelder(liste);
}

int CSKUE::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    const int m = CObjekt::SchreibeDBFelder(liste, n);
    if (liste) {
        liste->SetValue(UxString("Laenge"), fLaenge, m + 1);
        liste->SetValue(UxString("DN"), fDN, m + 2);
        liste->SetValue(UxString("Gefaelle"), fGefaelle, m + 3);
        liste->SetValue(UxString("Volumen"), fAusbauVolumen, m + 4);
        liste->SetValue(UxString("Flaeche"), fBeckenFlaeche, m + 5);
    }
    SchreibeKlaerDBFelder(liste, m + 5);
    fKlaerUebExport = fKlaerVolumen;
    // Five own fields and seven positions for the clarified overflow make the 12. With m = 10 they
    // are 11 to 15 and 16 to 22, and the storage continues from 22. A change in either block has
    // to be made here and in LeseDBFelder.
    return CSpeicher::SchreibeDBFelder(liste, m + 12);
}

int CSKUE::LeseDBFelder(CDBFeldListe* liste, int n)
{
    const UxString typ = sTypName;
    const int m = CObjekt::LeseDBFelder(liste, n);
    sTypName = typ;
    if (liste) {
        liste->GetValue(UxString("Laenge"), fLaenge, m + 1);
        liste->GetValue(UxString("DN"), fDN, m + 2);
        liste->GetValue(UxString("Gefaelle"), fGefaelle, m + 3);
        liste->GetValue(UxString("Volumen"), fAusbauVolumen, m + 4);
        liste->GetValue(UxString("Flaeche"), fBeckenFlaeche, m + 5);
    }
    LeseKlaerDBFelder(liste, m + 5);
    return CSpeicher::LeseDBFelder(liste, m + 12);
}

void CSKUE::InitTabellen()
{
    // One table more than CSKOE, so the event table is number 10 here, which GetAktiveEinzelListe
    // maps to the base's 9.
    RohrTabellen(11, 2868, 1144, 66, "CSKUE", 9130);
}

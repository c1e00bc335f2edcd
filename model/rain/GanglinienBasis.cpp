/*
 * Holds daily patterns of 24 hourly factors and builds weekly patterns from three of them, for
 * working days, Saturday and Sunday. A weekly pattern refers to its daily patterns by name:
 * Zuordnen finds them in the model's list and copies their hours, InitSimulation then interpolates
 * these to the model's step and applies the day factors, and getWochengang reads the result by
 * date and hour. The stages must run in that order, since each works on what the one before left.
 * Records, archive and database fields carry factors and names, while the check sums are
 * recomputed after loading.
 */
#include "model/rain/GanglinienBasis.h"

#include "base/UxCSV.h"
#include "base/UxDate.h"
#include "base/UxTime.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/SatzImKonstruktor.h"
#include "model/rain/GanglinienHilfen.h"
#include "platform/Number.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using ganglinie::NrText;
using ganglinie::Text;
using ganglinie::Zahl;
using ganglinie::ZeigeLeseFehler;

namespace {

constexpr UINT IDS_TOLERANZ = 5956;

} // namespace

// ---- Pattern base ----

IMPLEMENT_SERIAL(CGanglinienBasisObjekt, CObjekt, 1)

CGanglinienBasisObjekt& CGanglinienBasisObjekt::operator=(CGanglinienBasisObjekt* quelle)
{
    CObjekt::operator=(static_cast<CObjekt*>(quelle));
    return *this;
}

// GetRuntimeClass is virtual, so the source is tested against the class of the target: a daily
// pattern takes nothing from a weekly one. Null or an unsuitable source leaves the target as it
// is.
void CGanglinienBasisObjekt::Kopiere(CObjekt* quelle)
{
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CGanglinienBasisObjekt*>(quelle));
}

int CGanglinienBasisObjekt::ZeitschrittMin() const
{
    return pTarveloObjekt ? pTarveloObjekt->iZeitschrittMin : 5;
}

void CGanglinienBasisObjekt::SchreibeGangKopf(UxCSVOutput& out, int modus, const std::function<void()>& felder)
{
    try {
        out << UxString("REM_") + sTypName;
        // The qualified call writes the common fields only and cannot come back to the pattern's
        // own header writer, which called this method.
        CObjekt::SchreibeObjektKopf(out, modus);
        felder();
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CGanglinienBasisObjekt::SchreibeGangSatz(UxCSVOutput& out, int modus, const std::function<void()>& felder)
{
    try {
        out << sTypName;
        CObjekt::SchreibeObjekt(out, modus);
        felder();
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

// ---- Daily pattern ----

IMPLEMENT_SERIAL(CTagesgang, CGanglinienBasisObjekt, 1)
IMPLEMENT_OBJEKT_STATICS(CTagesgang)

CTagesgang::CTagesgang() : CInModellListe(&CTarveloObjekt::TagesgangListe)
{
    CTagesgang::Init1();
}

CTagesgang::CTagesgang(CTarveloObjekt* model, UxString name)
    : CInModellListe(&CTarveloObjekt::TagesgangListe, model, name)
{
    // Init1 fills the factors with 1, so it has to run before a constructor puts in values of its
    // own.
    CTagesgang::Init1();
}

CTagesgang::CTagesgang(CTarveloObjekt* model, UxString name, const double* faktoren) : CTagesgang(model, name)
{
    // The source must hold at least 24 values; with null the pattern keeps the factors of 1 from
    // Init1.
    if (faktoren)
        std::copy(faktoren, faktoren + 24, fFaktor.begin());
}

CTagesgang::CTagesgang(CTarveloObjekt* model, UxCSVInput& in, int format, double version)
    : CInModellListe(&CTarveloObjekt::TagesgangListe, model)
{
    CTagesgang::Init1();
    // Factors missing from a broken record keep the 1 that Init1 gave them.
    LeseSatzImKonstruktor(*this, in, format, version);
}

CTagesgang::CTagesgang(CTarveloObjekt* model, CTagesgang* quelle)
    : CInModellListe(&CTarveloObjekt::TagesgangListe, model)
{
    CTagesgang::Init1();
    operator=(quelle);
}

void CTagesgang::Init1()
{
    CGanglinienBasisObjekt::Init1();
    sTypName = Text(2875);
    sKurzName = Text(4069);
    iTyp = 8110;
    iImageID = 105;
    // Factors of 1 leave the run unchanged and add up to 24, the sum CheckData asks for.
    fFaktor.fill(1.0);
    BerechnePruefsumme();
}

void CTagesgang::Init2()
{
    CObjekt::Init2();
    BerechnePruefsumme();
}

void CTagesgang::InitSimulation()
{
    CObjekt::InitSimulation();
    iSchritteProStunde = SchritteProStunde(ZeitschrittMin());
}

CTagesgang& CTagesgang::operator=(CTagesgang* quelle)
{
    // Null and self-assignment change nothing, so the copy constructor given null yields a default
    // pattern.
    if (!quelle || quelle == this)
        return *this;
    fFaktor = quelle->fFaktor;
    BerechnePruefsumme();
    CGanglinienBasisObjekt::operator=(static_cast<CGanglinienBasisObjekt*>(quelle));
    return *this;
}

double CTagesgang::getTagesgang() const
{
    int stunde = pTarveloObjekt ? pTarveloObjekt->zeitAktuell.hour() : 0;
    return getTagesgang(stunde, ZeitschrittMin());
}

double CTagesgang::getTagesgang(int stunde, int dtMin) const
{
    // Whole hours only: 90 minutes still count as one hour, 180 minutes as three. Hour 22 with 180
    // minutes gives (f22 + 2 * f23) / 3, because hour 24 is clamped to 23.
    int n = std::max(1, dtMin / 60);
    double summe = 0.0;
    for (int i = 0; i < n; ++i)
        summe += fFaktor[static_cast<size_t>(std::clamp(stunde + i, 0, 23))];
    return summe / n;
}

double CTagesgang::MaxTGFaktor() const
{
    // Negative factors never show: the maximum is at least 0.
    return std::max(0.0, *std::max_element(fFaktor.begin(), fFaktor.end()));
}

void CTagesgang::BerechnePruefsumme()
{
    fPruefsumme = 0.0;
    for (double f : fFaktor)
        fPruefsumme += f;
}

int CTagesgang::CheckData(int code)
{
    CObjekt::CheckData(code);
    // setTGang changes a factor without touching the sum, so it is recomputed before the test.
    BerechnePruefsumme();
    // The tolerance absorbs rounding in the sum of 24 doubles. A deviation is thrown as a warning
    // that carries the pattern's name, so the caller has to catch it; 1 is returned only for a sum
    // within tolerance.
    if (std::fabs(fPruefsumme - 24.0) > 0.0001)
        throw CFehler(static_cast<UINT>(code), FEHLER_WARNUNG, 5037u, sName);
    return 1;
}

void CTagesgang::Serialize(CArchive& ar)
{
    CObjekt::Serialize(ar);
    for (double& f : fFaktor) {
        if (ar.IsStoring())
            ar << f;
        else
            ar >> f;
    }
    // The sum is not in the archive; it follows from the factors just read.
    if (ar.IsLoading())
        BerechnePruefsumme();
}

void CTagesgang::SchreibeObjektKopf(UxCSVOutput& out, int modus)
{
    SchreibeGangKopf(out, modus, [&] {
        for (int h = 0; h < 24; ++h)
            out << NrText(h);
    });
    // Cleared so that the following records come without a header; SchreibeObjekt writes one only
    // while the flag is set.
    bAusgabeKopf = 0;
}

void CTagesgang::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    SchreibeGangSatz(out, modus, [&] {
        for (double f : fFaktor)
            out << f;
    });
}

void CTagesgang::LeseObjekt(UxCSVInput& in, double version)
{
    // The two record layouts differ only in the common fields; the 24 factors behind them are read
    // the same way.
    CObjekt::LeseObjekt(in, version);
    LeseFaktoren(in);
}

void CTagesgang::LeseZuzerObjekt(UxCSVInput& in, double version)
{
    CObjekt::LeseZuzerObjekt(in, version);
    LeseFaktoren(in);
    // The prefix must match the one CWochengang::LeseZuzerObjekt puts before its references, or
    // Zuordnen finds no daily pattern for them.
    sName = UxString("TG_") + sName;
}

void CTagesgang::LeseFaktoren(UxCSVInput& in)
{
    try {
        for (double& f : fFaktor)
            in >> &f;
    } catch (UxCSVInput::Failure&) {
        // The error is reported here and not passed on. Factors read before it stay, those not
        // reached keep their former values, and the sum below covers this mixture.
        ZeigeLeseFehler(in);
    }
    BerechnePruefsumme();
}

void CTagesgang::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    CObjekt::ErzeugeDBFelder(liste);
    UxString tfak(2429u);
    // Field numbers run from 1 to 24, while the hours in the array and in the CSV header run from
    // 0 to 23.
    for (int h = 1; h <= 24; ++h)
        liste->AddTail(new CDBFeldInfo(tfak + NrText(h), DBFELD_DOUBLE, 10, 3));
}

int CTagesgang::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    n = CObjekt::SchreibeDBFelder(liste, n);
    // n is the last position taken by the common fields. With n = 5, hour 0 goes to position 6 and
    // hour 23 to position 29. Order and number of fields must agree with ErzeugeDBFelder.
    if (liste)
        for (int h = 0; h < 24; ++h)
            liste->SetValue(UxString("TFAK") + NrText(h + 1), fFaktor[static_cast<size_t>(h)], n + h + 1);
    // The count advances even without a list, so the positions of a derived class stay the same.
    return n + 24;
}

int CTagesgang::LeseDBFelder(CDBFeldListe* liste, int n)
{
    n = CObjekt::LeseDBFelder(liste, n);
    if (liste)
        for (int h = 0; h < 24; ++h)
            liste->GetValue(UxString("TFAK") + NrText(h + 1), fFaktor[static_cast<size_t>(h)], n + h + 1);
    BerechnePruefsumme();
    return n + 24;
}

void CTagesgang::InitTabellen()
{
    // The tables are shared by all objects of the class and set up once; a second call must not
    // register them again.
    if (pListenInfo)
        return;
    pListenInfo = new CListenInfo(1, 2875, 1061, 8042, 16, 0);
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CTagesgang");
    // 27 columns: name, sum, 24 hours from column 2 on, maximum. GetTabellenText and
    // SetTabellenText rely on the same numbering.
    pListenInfo->InitTabellenFelder(0, 27, 7000, 0, 1);
    CFeldInfo name(120, 0, 1780, 1094, 1);
    CFeldInfo summe(50, 1, 1819, 1094, 1);
    pListenInfo->SetTabellenFelder(0, 0, name);
    pListenInfo->SetTabellenFelder(0, 1, summe);
    for (int h = 0; h < 24; ++h) {
        CFeldInfo f(50, 1, static_cast<UINT>(1894 + h), 1094, 1);
        pListenInfo->SetTabellenFelder(0, h + 2, f);
    }
    CFeldInfo max(50, 1, 1764, 1094, 1);
    pListenInfo->SetTabellenFelder(0, 26, max);
    pListenInfo->SetOrgTabellen();
    pDBFeldListe = new CDBFeldListe(2875, 16);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

UxString CTagesgang::GetTabellenText(int, int spalte)
{
    if (spalte == 0)
        return sName;
    if (spalte == 1)
        return Zahl(fPruefsumme);
    // Column 2 is hour 0, so column 14 shows the factor of hour 12.
    if (spalte >= 2 && spalte <= 25)
        return Zahl(fFaktor[static_cast<size_t>(spalte - 2)]);
    if (spalte == 26)
        return Zahl(MaxTGFaktor());
    return Text(1161);
}

int CTagesgang::SetTabellenText(UxString text, int, int spalte)
{
    if (spalte == 0) {
        setName(text);
        return 1;
    }
    // Only the name and the hours can be edited. Sum and maximum are derived, so their columns
    // return 0 like unknown ones.
    if (spalte >= 2 && spalte <= 25) {
        auto wert = platform::ParseDouble(std::string(text.str()));
        // Text that is no number is refused and the old factor stays.
        if (!wert)
            return 0;
        fFaktor[static_cast<size_t>(spalte - 2)] = *wert;
        BerechnePruefsumme();
        return 1;
    }
    return 0;
}

// ---- Weekly pattern ----

IMPLEMENT_SERIAL(CWochengang, CGanglinienBasisObjekt, 1)
IMPLEMENT_OBJEKT_STATICS(CWochengang)

CWochengang::CWochengang() : CInModellListe(&CTarveloObjekt::WochengangListe)
{
    CWochengang::Init1();
}

CWochengang::CWochengang(CTarveloObjekt* model, UxString name)
    : CInModellListe(&CTarveloObjekt::WochengangListe, model, name)
{
    CWochengang::Init1();
    // Has to follow Init1, which empties the step fields.
    InitFelder();
}

CWochengang::CWochengang(CTarveloObjekt* model, UxString name, CTagesgang* werktag, CTagesgang* samstag,
                         CTagesgang* sonntag)
    : CWochengang(model, name)
{
    // Only pointers and names are stored here; the hourly values arrive with Zuordnen, which goes
    // by the names. A null pattern leaves its name unset.
    CTagesgang* t[3] = {werktag, samstag, sonntag};
    for (int k = 0; k < 3; ++k) {
        pTag[static_cast<size_t>(k)] = t[k];
        if (t[k])
            sName_[static_cast<size_t>(k)] = t[k]->getName();
    }
}

CWochengang::CWochengang(CTarveloObjekt* model, UxCSVInput& in, int format, double version)
    : CInModellListe(&CTarveloObjekt::WochengangListe, model)
{
    CWochengang::Init1();
    InitFelder();
    LeseSatzImKonstruktor(*this, in, format, version);
}

CWochengang::CWochengang(CTarveloObjekt* model, CWochengang* quelle)
    : CInModellListe(&CTarveloObjekt::WochengangListe, model)
{
    CWochengang::Init1();
    InitFelder();
    operator=(quelle);
}

void CWochengang::Init1()
{
    CGanglinienBasisObjekt::Init1();
    sTypName = Text(2888);
    sKurzName = Text(4082);
    iTyp = 8120;
    iImageID = 106;
    fTagFaktor.fill(1.0);
    pTag.fill(nullptr);
    iSchritteProStunde = 0;
    for (auto& s : fStunden)
        s.fill(0.0);
    for (auto& f : cFeld)
        f.clear();
    // Day factors of 1 give 5 + 1 + 1 = 7, the sum of a neutral week.
    BerechnePruefsumme();
}

void CWochengang::Init2()
{
    CObjekt::Init2();
    // Leaves fields of the right size filled with zeros; the real factors come with
    // InitSimulation.
    InitFelder();
    BerechnePruefsumme();
}

void CWochengang::InitSimulation()
{
    CObjekt::InitSimulation();
    // Needs the hours that Zuordnen copied. Without them the hours are 0, each day sums to 0 and
    // the tolerance warning appears.
    ErzeugeWochengangFeld();
}

CWochengang& CWochengang::operator=(CWochengang* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    fTagFaktor = quelle->fTagFaktor;
    iReserve = quelle->iReserve;
    iSchritteProStunde = quelle->iSchritteProStunde;
    pTag = quelle->pTag;
    sName_ = quelle->sName_;
    BerechnePruefsumme();
    CGanglinienBasisObjekt::operator=(static_cast<CGanglinienBasisObjekt*>(quelle));
    return *this;
}

// The hours are copied by value, so a later change to the daily pattern reaches the weekly one
// only through another call. art must be 0 to 2, as it indexes the arrays unchecked.
void CWochengang::Setze(int art, CTagesgang* t)
{
    pTag[static_cast<size_t>(art)] = t;
    if (t)
        for (unsigned h = 0; h < 24; ++h)
            fStunden[static_cast<size_t>(art)][h] = t->getTGang(h);
}

void CWochengang::Zuordnen()
{
    if (!pTarveloObjekt || !pTarveloObjekt->TagesgangListe)
        return;
    for (CObjekt* o : *pTarveloObjekt->TagesgangListe) {
        auto* t = static_cast<CTagesgang*>(o);
        // No early exit: one daily pattern may serve several kinds of day. If two patterns in the
        // list share a name, the later one wins; a name without a match leaves its kind unchanged.
        for (int k = 0; k < 3; ++k)
            if (t->getName() == sName_[static_cast<size_t>(k)])
                Setze(k, t);
    }
}

void CWochengang::InitFelder()
{
    InitFelder(ZeitschrittMin());
}

void CWochengang::InitFelder(int dtMin)
{
    iSchritteProStunde = SchritteProStunde(dtMin);
    // A step of 5 minutes gives 12 steps per hour and 288 entries per day, 15 minutes gives 96.
    // Steps over an hour use one entry per hour, 24 in all.
    for (auto& f : cFeld)
        f.assign(static_cast<size_t>(24 * iSchritteProStunde), 0.0);
}

void CWochengang::ErzeugeWochengangFeld()
{
    ErzeugeWochengangFeld(ZeitschrittMin());
}

void CWochengang::ErzeugeWochengangFeld(int dtMin)
{
    // Resizes the fields for this step and zeroes them, which also drops the day factors applied
    // by an earlier call.
    InitFelder(dtMin);
    const int p = iSchritteProStunde;
    static const char* const kArt[3] = {"Werktag", "Samstag", "Sonntag"};
    for (size_t k = 0; k < 3; ++k) {
        const auto& f = fStunden[k];
        auto& feld = cFeld[k];
        for (int h = 0; h < 24; ++h) {
            double f0 = f[static_cast<size_t>(h)];
            // Hour 23 runs towards hour 0 of the same kind of day, not of the next day. That
            // closes the circle, so the rises and falls cancel in the daily sum.
            double f1 = f[static_cast<size_t>((h + 1) % 24)];
            // With 15-minute steps, hour 6 at 1.0 and hour 7 at 1.4, entries 24 to 27 become 1.0,
            // 1.1, 1.2 and 1.3; entry 28 starts hour 7 with 1.4.
            for (int s = 0; s < p; ++s)
                feld[static_cast<size_t>(h * p + s)] = f0 + s * (f1 - f0) * dtMin / 60.0;
        }
        // The interpolation keeps the mean of the hours: 24 factors of 1 on average per day.
        double summe = 0.0;
        for (double v : feld)
            summe += v;
        // The sum runs over steps, so the target grows with their number: 288 for 5 minutes. A
        // single hour at 1.1 among hours of 1 adds 12 * 0.1, giving 289.2 and a warning.
        double soll = 24.0 * p;
        if (summe <= soll - 0.01 || summe > soll + 0.01) {
            CString text = Text(IDS_TOLERANZ);
            text.Replace("%1", kArt[k]);
            text.Replace("%2", sName_[k]);
            text.Replace("%3", platform::FormatDouble("%.4f", summe).c_str());
            text.Replace("%4", platform::FormatDouble("%.4f", summe - soll).c_str());
            UxString meldung(text);
            // Handled on the spot instead of thrown, so the remaining kinds of day are still
            // built.
            CFehler(0, FEHLER_WARNUNG, meldung).Behandlung();
        }
    }
    // Scaling must wait until after the check: a day factor of 0.8 would turn a correct sum of 288
    // into 230.4 and raise the warning.
    for (size_t k = 0; k < 3; ++k)
        for (double& v : cFeld[k])
            v *= fTagFaktor[k];
}

double CWochengang::getWochengang() const
{
    if (!pTarveloObjekt)
        return 0.0;
    return getWochengang(pTarveloObjekt->datAktuell, pTarveloObjekt->zeitAktuell.hour(), ZeitschrittMin());
}

double CWochengang::getWochengang(const UxDate& datum, int stunde, int dtMin) const
{
    int n = std::max(1, dtMin / 60);
    // The weekday count starts with Sunday as 0, so 6 is Saturday and 1 to 5 are working days.
    int art = datum.weekday() == 0 ? SONNTAG : (datum.weekday() == 6 ? SAMSTAG : WERKTAG);
    const auto& feld = cFeld[static_cast<size_t>(art)];
    // The fields are empty until InitFelder has run; the factor is then 0, not 1.
    if (feld.empty())
        return 0.0;
    double summe = 0.0;
    for (int i = 0; i < n; ++i) {
        // The second modulo also brings negative hours into range: -1 becomes 23.
        int h = ((stunde + i) % 24 + 24) % 24;
        // Reads the first step of the hour, which holds the uninterpolated hourly value times the
        // day factor. With 12 steps per hour, hour 6 is entry 72.
        summe += feld[static_cast<size_t>(h * iSchritteProStunde)];
    }
    return summe / n;
}

double CWochengang::MaxWTFaktor() const
{
    // The fields already contain the day factors. Before they are built the result is 0.
    double m = 0.0;
    for (const auto& f : cFeld)
        for (double v : f)
            m = std::max(m, v);
    return m;
}

void CWochengang::BerechnePruefsumme()
{
    // The working-day factor counts for five days: 1.2 with 0.5 for Saturday and Sunday gives 6 +
    // 0.5 + 0.5 = 7.
    fPruefsumme = 5.0 * fTagFaktor[WERKTAG] + fTagFaktor[SONNTAG] + fTagFaktor[SAMSTAG];
}

int CWochengang::CheckData(int code)
{
    CObjekt::CheckData(code);
    BerechnePruefsumme();
    if (fPruefsumme != 7.0)
        throw CFehler(static_cast<UINT>(code), FEHLER_WARNUNG, 5038u, sName);
    return 1;
}

void CWochengang::Serialize(CArchive& ar)
{
    CObjekt::Serialize(ar);
    if (ar.IsStoring()) {
        for (double f : fTagFaktor)
            ar << f;
        // Names are archived instead of pointers; Zuordnen restores the links after loading. All
        // three factors come first, then the three names, and loading must keep that order.
        for (const UxString& s : sName_)
            ar << static_cast<const CString&>(s);
        return;
    }
    for (double& f : fTagFaktor)
        ar >> f;
    for (UxString& s : sName_) {
        CString t;
        ar >> t;
        s = t;
    }
    BerechnePruefsumme();
}

void CWochengang::SchreibeObjektKopf(UxCSVOutput& out, int modus)
{
    SchreibeGangKopf(out, modus, [] {});
    bAusgabeKopf = 0;
}

void CWochengang::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    SchreibeGangSatz(out, modus, [&] {
        for (size_t k = 0; k < 3; ++k)
            out << fTagFaktor[k] << sName_[k];
        // A fixed closing field. LeseFelder reads it and drops the value, so the two must change
        // together.
        out << 0;
    });
}

void CWochengang::LeseFelder(UxCSVInput& in)
{
    try {
        // Each kind of day is a pair, factor before name; the database fields have the name first.
        for (size_t k = 0; k < 3; ++k) {
            in >> &fTagFaktor[k];
            in >> sName_[k];
        }
        int frei = 0;
        in >> &frei;
    } catch (UxCSVInput::Failure&) {
        ZeigeLeseFehler(in);
    }
    BerechnePruefsumme();
}

void CWochengang::LeseObjekt(UxCSVInput& in, double version)
{
    CObjekt::LeseObjekt(in, version);
    LeseFelder(in);
}

void CWochengang::LeseZuzerObjekt(UxCSVInput& in, double version)
{
    CObjekt::LeseZuzerObjekt(in, version);
    LeseFelder(in);
    sName = UxString("WG_") + sName;
    // The references get the prefix that daily patterns of this layout receive, so the names still
    // match in Zuordnen.
    for (UxString& s : sName_)
        s = UxString("TG_") + s;
}

void CWochengang::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    CObjekt::ErzeugeDBFelder(liste);
    const char* namen[3] = {"NAMETGNGWK", "NAMETGNGSA", "NAMETGNGSO"};
    const char* faktoren[3] = {"FAKTGNGWK", "FAKTGNGSA", "FAKTGNGSO"};
    for (int k = 0; k < 3; ++k) {
        // Name and factor alternate by kind of day; SchreibeDBFelder and LeseDBFelder count
        // positions by this order.
        liste->AddFeld(namen[k], DBFELD_TEXT, CObjekt::iFeldBreiteName);
        liste->AddFeld(faktoren[k], DBFELD_DOUBLE, 10, 3);
    }
}

int CWochengang::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    n = CObjekt::SchreibeDBFelder(liste, n);
    const char* namen[3] = {"NAMETGNGWK", "NAMETGNGSA", "NAMETGNGSO"};
    const char* faktoren[3] = {"FAKTGNGWK", "FAKTGNGSA", "FAKTGNGSO"};
    if (liste)
        for (int k = 0; k < 3; ++k) {
            // With n = 5, the Saturday pair (k = 1) takes position 8 for the name and 9 for the
            // factor; six positions are used in all.
            liste->SetValue(UxString(namen[k]), sName_[static_cast<size_t>(k)], n + 2 * k + 1);
            liste->SetValue(UxString(faktoren[k]), fTagFaktor[static_cast<size_t>(k)], n + 2 * k + 2);
        }
    return n + 6;
}

int CWochengang::LeseDBFelder(CDBFeldListe* liste, int n)
{
    n = CObjekt::LeseDBFelder(liste, n);
    const char* namen[3] = {"NAMETGNGWK", "NAMETGNGSA", "NAMETGNGSO"};
    const char* faktoren[3] = {"FAKTGNGWK", "FAKTGNGSA", "FAKTGNGSO"};
    if (liste)
        for (int k = 0; k < 3; ++k) {
            liste->GetValue(UxString(namen[k]), sName_[static_cast<size_t>(k)], n + 2 * k + 1);
            liste->GetValue(UxString(faktoren[k]), fTagFaktor[static_cast<size_t>(k)], n + 2 * k + 2);
        }
    BerechnePruefsumme();
    return n + 6;
}

void CWochengang::InitTabellen()
{
    if (pListenInfo)
        return;
    pListenInfo = new CListenInfo(1, 2888, 1062, 8041, 17, 0);
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CWochengang");
    pListenInfo->InitTabellenFelder(0, 8, 7000, 0, 1);
    const UINT titel[8] = {1780, 1819, 1624, 1786, 1622, 1784, 1623, 1785};
    const int breite[8] = {120, 50, 80, 120, 80, 120, 80, 120};
    for (int c = 0; c < 8; ++c) {
        // Behind name and sum, even columns hold the day factors and odd ones the names of the
        // daily patterns, in the order GetTabellenText returns them.
        bool faktor = c == 2 || c == 4 || c == 6;
        CFeldInfo f(breite[c], (c == 1 || faktor) ? 1 : 0, titel[c], faktor ? 1876 : 1094, 1);
        pListenInfo->SetTabellenFelder(0, c, f);
    }
    pListenInfo->SetOrgTabellen();
    pDBFeldListe = new CDBFeldListe(2888, 17);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

UxString CWochengang::GetTabellenText(int, int spalte)
{
    switch (spalte) {
    case 0: return sName;
    case 1: return Zahl(fPruefsumme);
    case 2: return Zahl(fTagFaktor[WERKTAG]);
    case 3: return sName_[WERKTAG];
    case 4: return Zahl(fTagFaktor[SAMSTAG]);
    case 5: return sName_[SAMSTAG];
    case 6: return Zahl(fTagFaktor[SONNTAG]);
    case 7: return sName_[SONNTAG];
    default: return Text(1161);
    }
}

namespace ganglinie {

UxString Text(UINT id)
{
    return UxString(id);
}

UxString Zahl(double wert)
{
    // For display only: two decimals, padded on the left to seven characters. CSV records write
    // the factors themselves.
    return UxString(platform::FormatDouble("%7.2lf", wert));
}

UxString NrText(int n)
{
    // Sixteen characters hold any 32-bit number with its sign and the closing zero.
    char t[16];
    std::snprintf(t, sizeof t, "%d", n);
    return UxString(t);
}

void ZeigeLeseFehler(UxCSVInput& in)
{
    UxString datei = in.getName();
    // Reports file and line and returns, so the reading methods can go on to recompute their sums.
    CFehler(0, FEHLER_LESEN, datei, static_cast<int>(in.lineNumber())).Behandlung();
}

} // namespace ganglinie

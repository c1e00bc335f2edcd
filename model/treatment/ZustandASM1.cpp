/*
 * Holds an activated-sludge state as a set of components and does the arithmetic for mixing,
 * accumulating and averaging them. Operators taking a CZustandBasis cast it to CZustandASM1 and
 * pass it to the typed form, which ignores null, so an operand of another type changes nothing.
 * The owner basin takes no part in assignment or arithmetic.
 */
#include "model/treatment/ZustandASM1.h"

#include "base/UxCSV.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/treatment/KlaerBecken.h"

IMPLEMENT_SERIAL(CZustandBasis, CObject, 1)
IMPLEMENT_SERIAL(CZustandASM1, CZustandBasis, 1)

CZustandBasis::CZustandBasis()
{
    Init(nullptr);
}

CZustandBasis::CZustandBasis(CKlaerBecken* owner)
{
    // Init clears the owner, so it has to be set afterwards.
    Init(nullptr);
    pKlaerBecken = owner;
}

int CZustandBasis::Init(CKlaerBecken* owner)
{
    pKlaerBecken = nullptr;
    if (owner)
        pKlaerBecken = owner;
    LoescheErgebnisse();
    return 1;
}

double CZustandBasis::GetZustand(int i) const
{
    return i >= 0 && i < CZustandASM1::ANZAHL ? Komponente(i) : 0.0;
}

// ---- ASM1 ----

namespace {

const char* const kKoepfe[CZustandASM1::ANZAHL] = {
    "SI [mg/l]",  "SS [mg/l]",  "XI [mg/l]",  "XS [mg/l]",  "XBH [mg/l]", "XBA [mg/l]",    "XP [mg/l]",
    "SO [mg/l]",  "SNO [mg/l]", "SNH [mg/l]", "SND [mg/l]", "XND [mg/l]", "SALK [mmol/l]", "QL [mg/l]"};

// Positions of oxygen and alkalinity in kKoepfe; SchreibeGanglinie exempts both from its factor.
constexpr int kSO = 7;
constexpr int kSALK = 12;

CZustandASM1* Als(CZustandBasis* o)
{
    return dynamic_cast<CZustandASM1*>(o);
}

} // namespace

CZustandASM1::CZustandASM1() : CZustandBasis()
{
    Init(nullptr);
}

CZustandASM1::CZustandASM1(CKlaerBecken* owner) : CZustandBasis(owner)
{
    Init(nullptr);
}

CZustandASM1::CZustandASM1(const CZustandASM1& o) : CZustandBasis()
{
    *this = o;
}

CZustandASM1& CZustandASM1::operator=(const CZustandASM1& o)
{
    for (int i = 0; i < ANZAHL; ++i)
        Feld(i) = o.Feld(i);
    fTSFaktor = o.fTSFaktor;
    return *this;
}

// Unlike the base version this keeps the present owner when given null; the constructor that takes
// an owner relies on it.
int CZustandASM1::Init(CKlaerBecken* owner)
{
    if (owner)
        pKlaerBecken = owner;
    LoescheErgebnisse();
    return 1;
}

double CZustandASM1::Komponente(int i) const
{
    return Feld(i);
}

void CZustandASM1::LoescheErgebnisse()
{
    for (int i = 0; i < ANZAHL; ++i)
        Feld(i) = 0.0;
    fTSFaktor = 1.1;
}

CZustandBasis& CZustandASM1::operator=(double v)
{
    for (int i = 0; i < ANZAHL; ++i)
        Feld(i) = v;
    return *this;
}

CZustandBasis& CZustandASM1::operator=(CZustandBasis* o)
{
    return operator=(Als(o));
}

CZustandBasis& CZustandASM1::operator+=(CZustandBasis* o)
{
    return operator+=(Als(o));
}

CZustandBasis& CZustandASM1::operator/=(CZustandBasis* o)
{
    return operator/=(Als(o));
}

void CZustandASM1::AddMult(CZustandBasis* o, double f)
{
    AddMult(Als(o), f);
}

CZustandASM1& CZustandASM1::operator=(CZustandASM1* o)
{
    if (o && o != this)
        *this = *o;
    return *this;
}

CZustandASM1& CZustandASM1::operator+=(CZustandASM1* o)
{
    if (o)
        for (int i = 0; i < ANZAHL; ++i)
            Feld(i) += o->Feld(i);
    return *this;
}

CZustandASM1& CZustandASM1::operator/=(CZustandASM1* o)
{
    if (o)
        for (int i = 0; i < ANZAHL; ++i) {
            const double d = o->Feld(i);
            // A zero divisor gives 0 for that component instead of infinity or NaN.
            Feld(i) = d != 0.0 ? Feld(i) / d : 0.0;
        }
    return *this;
}

CZustandBasis& CZustandASM1::operator*=(double f)
{
    for (int i = 0; i < ANZAHL; ++i)
        Feld(i) *= f;
    return *this;
}

void CZustandASM1::AddMult(CZustandASM1* o, double f)
{
    if (o)
        for (int i = 0; i < ANZAHL; ++i)
            Feld(i) += f * o->Feld(i);
}

double CZustandASM1::GetSummeCSBTotal()
{
    return XP + XBA + XBH + XS + XI + SS + SI;
}

double CZustandASM1::GetSummeCSBPart()
{
    return XP + XBA + XBH + XS + XI;
}

double CZustandASM1::GetSummeNTotal()
{
    return XND + SND + SNH + SNO;
}

double CZustandASM1::GetSummeNPart()
{
    return XND;
}

// Counts XND in, which the particulate COD leaves out; components adding up to 100 give 110 with
// the preset factor 1.1.
double CZustandASM1::GetTS()
{
    return (XND + XP + XBA + XBH + XS + XI) * fTSFaktor;
}

// Splits b and c by the fractions in F. F.XBA and F.XP are divided by t = b / a * 1000 to become
// shares of b, while F.XBH is the share of all three together. With a = 2, b = 1, XBA = 5, XP = 10
// and XBH = 0.1, t is 500 and the shares are 0.01, 0.02 and 0.07. Without a or b all three are 0.
void CZustandASM1::Fraktioniere(double a, double b, double c, CZustandASM1& F)
{
    double hBH = 0.0, hBA = 0.0, hP = 0.0;
    if (a > 0.0) {
        if (b > 0.0) {
            const double t = b / a * 1000.0;
            hBA = F.XBA / t;
            hP = F.XP / t;
            hBH = F.XBH - hBA - hP;
        }
        SALK = a * F.SALK;
        SO = a * F.SO;
    } else {
        SALK = 0.0;
        SO = 0.0;
    }
    SS = b * F.SS;
    SI = b * F.SI;
    XS = b * F.XS;
    XI = b * F.XI;
    XBH = hBH * b;
    XBA = hBA * b;
    XP = hP * b;
    SNO = c * F.SNO;
    // SND and XND are fractions of the SS and XS just computed, so those have to come first. SNH
    // takes the rest of c, and a rest below 1e-10 counts as 0.
    SND = F.SND * SS;
    XND = F.XND * XS;
    SNH = c - SNO - SND - XND;
    if (SNH < 1e-10)
        SNH = 0.0;
}

void CZustandASM1::SchreibeKopf(UxCSVOutput& out)
{
    for (const char* k : kKoepfe)
        out << UxString(k);
}

void CZustandASM1::SchreibeGanglinie(UxCSVOutput& out, int bMittel, int n, double f)
{
    try {
        for (int i = 0; i < ANZAHL; ++i) {
            const double faktor = i == kSO || i == kSALK ? 1.0 : f;
            double w = Feld(i);
            // The components are then sums over n values: 300 with n = 4 gives 75, and n = 0 gives
            // 0.
            if (bMittel)
                w = n != 0 ? w / n : 0.0;
            out << w * faktor;
        }
    } catch (UxCSVOutput::Failure&) {
        throw ::SchreibFehler(out);
    }
}

void CZustandASM1::Serialize(CArchive& ar)
{
    CZustandBasis::Serialize(ar);
    // This order differs from that of the headings and has to stay, or existing archives would
    // load into the wrong components.
    double* const reihe[ANZAHL] = {&SS, &SI, &XS, &XI, &XBH, &XBA, &XP, &SO, &SNO, &SNH, &SND, &XND, &SALK, &QL};
    // Writing and reading share this test, so the factor's place in the archive stays in step; a
    // file without it leaves fTSFaktor as it was.
    const bool mitFaktor = CheckVersionsNummer(fVersionsNummerDatei_g, 3.423) != 0;
    if (ar.IsStoring()) {
        for (double* w : reihe)
            ar << *w;
        if (mitFaktor)
            ar << fTSFaktor;
        return;
    }
    for (double* w : reihe)
        ar >> *w;
    if (mitFaktor)
        ar >> fTSFaktor;
}

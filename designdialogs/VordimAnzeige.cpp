/*
 * Gives design pages their shared arithmetic and window work: comparing an existing value with the
 * required one, changing dimensions, checking typed fields, colouring edits and opening the chart.
 * Calls into the design go through ImBlatt, so that they see the model as linked by the sheet.
 * Typed values pass through PruefeFeld, which takes the entry or writes the kept value back;
 * NimmFeld adds whether the value changed, and the named field helpers only supply limits to it.
 * Nothing is remembered between calls: results go back through return values, references or the
 * page's controls.
 */
#include "designdialogs/VordimAnzeige.h"

#include "base/ui/DDX.h"
#include "designdialogs/PelvarPropertySheetBasis.h"
#include "framework/MyControls.h"
#include "framework/MyDialog.h"
#include "framework/StatistikGrafikDialog.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/infiltration/Becken.h"
#include "model/infiltration/SickerBecken.h"
#include "model/objects/Global.h"
#include "platform/UiServices.h"
#include "platform/ui/Dialog.h"

#include <QAbstractButton>

#include <cmath>

namespace vordim {

namespace {
inline constexpr UINT IDS_EINHEIT_MIN = 1773;
inline constexpr UINT IDS_EINHEIT_M3 = 1756;
inline constexpr UINT IDS_EINHEIT_SPENDE = 1753;
inline constexpr UINT IDS_TIEFE_UNTER_FREIBORD = 19287;
} // namespace

// Callers pass lambdas that write to their own locals by reference and read them straight
// afterwards, so `was` has to have run by the time this returns.
void ImBlatt(CMyPropertyPage& seite, const std::function<void()>& was)
{
    // The cast gives null both for a page without a sheet and for a sheet of another kind; either
    // way `was` runs directly.
    if (auto* sheet = dynamic_cast<CPelvarPropertySheetBasis*>(seite.GetObjektSheet()))
        sheet->MitBlattVerbindungen(was);
    else
        was();
}

double AngeschlosseneFlaeche(CMyPropertyPage& seite, CBecken& becken)
{
    if (iCallingProgramm_g != 6)
        return becken.getFlaeche();
    // Starts at 0 so that a design that counts nothing falls through to the element's own area.
    // The counted area is in m² and the result in ha: 2500 becomes 0.25.
    double au = 0.0;
    ImBlatt(seite, [&] { au = becken.BemessungsFlaecheAu(); });
    // Nothing counted (no area reaches it yet): the element's own connected area.
    return au > 0.0 ? au * 0.0001 : becken.getFlaeche();
}

void Ablehnen(CMyPropertyPage& seite, int id, const UxString& text, int behalten)
{
    CDataExchange dx(&seite, true);
    // A CUserException, the usual way a dialog data exchange is abandoned, ends here, so the
    // refusal is still counted and the kept value still written back.
    try {
        dx.PrepareCtrl(id);
        UxString meldung = text;
        MyDDVErrorMessage(&dx, meldung, MB_ICONEXCLAMATION);
    } catch (const CUserException&) {
    }
    seite.Abgelehnt();
    seite.SetDlgItemText(id, DDXZahlText(behalten, "%4d"));
}

double WasAnpassenSetzt(CMyPropertyPage& seite, double wert, CBecken* b, int iWert, CBecken* teil, CBecken* lies)
{
    // A required value of 0 (none found) or NaN comes back unchanged, without running a design.
    if (!(wert > 0.0) || !b) return wert;
    double r = wert;
    ImBlatt(seite, [&] { r = CTarveloObjekt::StabilerWert(b, iWert, teil, lies); });
    return std::isfinite(r) && r > 0.0 ? r : wert;
}

// The comparison is strict and one-sided: 10.00 against 10.01 suffices at a tolerance of 0.02,
// 10.00 against 10.03 does not, and any surplus gives a negative difference and suffices.
bool Reicht(double vorhanden, double erforderlich, double toleranz)
{
    return erforderlich - vorhanden < toleranz;
}

bool ReichtFlaeche(double vorhanden, double erforderlich)
{
    return erforderlich - vorhanden <= kToleranzFlaeche;
}

COLORREF FarbeVorhanden(double vorhanden, double erforderlich, double toleranz)
{
    return Reicht(vorhanden, erforderlich, toleranz) ? kGruen : kRot;
}

bool Anpassen(double erforderlich, double& dimension)
{
    // Written as a negation so that NaN is turned away along with 0 and negative values.
    if (!(erforderlich > 0.0)) return false;
    dimension = erforderlich;
    return true;
}

bool AnpassenTiefe(double erforderlich, double& tiefe, double& ueberlauf)
{
    if (!(erforderlich > 0.0)) return false;
    // Must come before the assignment: it needs the old depth to work out the freeboard, and a
    // refusal has to leave both values as they were.
    if (!VerschiebeUeberlauf(tiefe, erforderlich, ueberlauf)) return false;
    tiefe = erforderlich;
    return true;
}

bool VerschiebeUeberlauf(double alt, double neu, double& ueberlauf)
{
    // The freeboard is what stays constant. Depth 0.50 with overflow at 0.30 has 0.20 of it, so a
    // new depth of 0.40 puts the overflow at 0.20, while 0.15 would put it at -0.05 and is
    // refused.
    const double freibord = alt - ueberlauf;
    if (!TiefeFasstFreibord(neu, freibord)) {
        MeldeFreibord(neu, freibord, alt);
        return false;
    }
    ueberlauf = neu - freibord;
    return true;
}

bool WeichtDeutlichAb(double vorhanden, double erforderlich, double prozent)
{
    // Without an existing volume there is no share to compute, so the division is skipped and the
    // page does not ask. Otherwise 20 against 20.3 is 1.5 % and asks at the default of 1 %, 20
    // against 20.1 is 0.5 % and does not.
    if (!(vorhanden > 0.0)) return false;
    return std::fabs(erforderlich - vorhanden) / vorhanden * 100.0 > prozent;
}

int ModulAnzahl(double W, double L, double H, double w, double l, double h)
{
    // The negated comparisons also catch NaN. A body dimension of 0 is let through and simply ends
    // in a count of 0.
    if (!(w > 0.0) || !(l > 0.0) || !(h > 0.0) || !(W >= 0.0) || !(L >= 0.0) || !(H >= 0.0)) return 0;
    // Whole modules only; the tolerance keeps 1.2 / 1.2 from becoming 0.999...
    const auto ganz = [](double x) { return x < 2e9 ? static_cast<int>(x) : 0; };
    // A quotient of 2e9 or more becomes 0 instead of overflowing the int conversion, and a 0 from
    // one step stays 0 through the following ones.
    int anzahl = ganz(W / w + 1e-7);
    anzahl = ganz((L / l + 1e-7) * anzahl);
    anzahl = ganz((H / h + 1e-7) * anzahl);
    return anzahl;
}

std::array<UxString, 10> EinstauTexte()
{
    const UxString titel(IDS_EINSTAUVERHALTEN);
    const UxString x = UxString(IDS_DAUER) + " " + UxString(IDS_EINHEIT_MIN);
    const UxString y = UxString(IDS_EINHEIT_M3) + "/" + UxString(IDS_EINHEIT_SPENDE);
    return {titel, UxString(IDS_REGENSPENDE), titel, titel, titel, titel, x, UxString(), y, UxString()};
}

void Faerbe(CMyEdit* vorhWert, CMyEdit* erfWert, CMyEdit* vorhVolumen, CMyEdit* erfVolumen, double wertVorh,
            double wertErf, double volVorh, double volErf, double toleranzWert, double toleranzVolumen)
{
    if (vorhVolumen) {
        vorhVolumen->SetBkColor(kGrau);
        vorhVolumen->SetTextColor(FarbeVorhanden(volVorh, volErf, toleranzVolumen));
    }
    if (erfVolumen) {
        erfVolumen->SetBkColor(kGrau);
        erfVolumen->SetTextColor(kBlau);
    }
    if (vorhWert) {
        vorhWert->SetBkColor(kGrau);
        vorhWert->SetTextColor(FarbeVorhanden(wertVorh, wertErf, toleranzWert));
    }
    if (erfWert) erfWert->SetTextColor(kBlau);
}

void FaerbeRot(std::initializer_list<CMyEdit*> edits)
{
    for (CMyEdit* e : edits)
        if (e) e->SetTextColor(kRot);
}

void MeldeFreibord(double tiefe, double freibord, double bleibt)
{
    using knoten::Zahl;
    const UxString text =
        CBecken::MeldungMit(IDS_TIEFE_UNTER_FREIBORD, {Zahl("%.2f", tiefe), Zahl("%.2f", freibord), Zahl("%.2f", bleibt)});
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

bool ZeigeEinstauGrafik(CWnd* parent, const SEinstauDaten& daten,
                        const std::function<int(CStatistikGrafikDialog&)>& zeige)
{
    const int n = daten.Punkte();
    // The element has said why there is nothing to draw.
    if (n <= 0) return false;
    const std::array<UxString, 10> t = EinstauTexte();
    const double* r = daten.spenden.data();
    // The dialog gets pointers into `daten`, which therefore has to stay alive while the chart is
    // shown. The single intensity series fills all five remaining series parameters.
    CStatistikGrafikDialog dialog(parent, n, daten.dauern.data(), daten.volumen.data(), r, r, r, r, r, t[0], t[1],
                                  t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9], 1, 2, 0);
    if (zeige) zeige(dialog);
    else dialog.DoModal();
    return true;
}

int PruefeFeld(CMyPropertyPage& seite, int id, double& wert, double min, double max, double warnMin, double warnMax,
               const char* format)
{
    if (seite.CheckDouble(id, wert, min, max, warnMin, warnMax)) return 1;
    // Relies on the check leaving `wert` at the kept value when it refuses, since that is what
    // goes back into the control.
    seite.SetDlgItemText(id, DDXZahlText(wert, format));
    return 0;
}

int PruefeFeld(CMyPropertyPage& seite, int id, int& wert, int min, int max, int warnMin, int warnMax,
               const char* format)
{
    if (seite.CheckInt(id, wert, min, max, warnMin, warnMax)) return 1;
    seite.SetDlgItemText(id, DDXZahlText(wert, format));
    return 0;
}

bool NimmFeld(CMyPropertyPage& seite, int id, double& feld, double min, double max, double warnMin, double warnMax,
              const char* format)
{
    const double alt = feld;
    // The check works on a copy, so the element's value changes only through an accepted entry. A
    // refused entry and a retyped equal number both return false.
    double wert = alt;
    if (PruefeFeld(seite, id, wert, min, max, warnMin, warnMax, format)) feld = wert;
    return feld != alt;
}

bool NimmHaeufigkeit(CMyPropertyPage& seite, int id, double& n)
{
    // The first pair are the hard limits, the second the warning range: 0.02 lies within the
    // former but below the latter.
    return NimmFeld(seite, id, n, kUeberNull, 9999.0, 0.05, 10.0);
}

bool NimmZuschlag(CMyPropertyPage& seite, int id, double& fz)
{
    return NimmFeld(seite, id, fz, kUeberNull, 9999.0, 1.0, 1.3);
}

bool NimmKf(CMyPropertyPage& seite, int id, CSickerBecken* becken)
{
    if (!becken) return false;
    // The value sits behind a getter and setter, so a local stands in and the setter runs only on
    // a real change. Scientific format is needed because 0.00001 would read as 0.00 with the
    // default two decimals.
    double kf = becken->getKfWert();
    if (!NimmFeld(seite, id, kf, kUeberNull, 1.0, kUeberNull, 1.0, "SCIENTIFIC")) return false;
    becken->setKfWert(kf);
    return true;
}

void DDX_Radio(CDataExchange* pDX, std::initializer_list<int> ids, int& index)
{
    int i = 0;
    if (pDX->m_bSaveAndValidate) {
        // Stays -1 when no button is checked. The counter also advances past ids without a button,
        // so the index remains the position in `ids`.
        int gewaehlt = -1;
        for (int id : ids) {
            auto* b = qobject_cast<QAbstractButton*>(pDX->m_pDlgWnd->GetDlgItem(id));
            if (b && b->isChecked()) gewaehlt = i;
            ++i;
        }
        index = gewaehlt;
        return;
    }
    for (int id : ids) {
        auto* b = qobject_cast<QAbstractButton*>(pDX->m_pDlgWnd->GetDlgItem(id));
        if (b) {
            // Buttons of a group are exclusive; none checked needs the exclusivity off a moment.
            const bool exklusiv = b->autoExclusive();
            b->setAutoExclusive(false);
            // With exclusivity off, checking one button does not clear the others, so each is set
            // explicitly: index 1 of three unchecks the first, checks the second and unchecks the
            // third.
            b->setChecked(i == index);
            b->setAutoExclusive(exklusiv);
        }
        ++i;
    }
}

} // namespace vordim

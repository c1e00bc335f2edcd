#pragma once
// What every design page shows and does the same way: the existing value beside the required
// one (green when it suffices within the tolerance, red otherwise, the required one blue),
// adapting a dimension to the required value (never to "none found"), the check that the
// existing volume is close enough when the page is left, and the storage-behaviour chart.
//
// The decisions are plain functions without any window; the two helpers at the end apply
// them to the page's coloured edits and open the chart.
#include "base/UxString.h"
#include "model/objects/Fehler.h"
#include "platform/Dc.h"

#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>

class CDataExchange;
class CMyEdit;
class CMyPropertyPage;
class CStatistikGrafikDialog;
class CWnd;
class CBecken;
class CSickerBecken;

// The questions on leaving a design page whose volume differs from the required one.
inline constexpr UINT IDS_VOLUMEN_MULDE_ABWEICHUNG = 19231;
inline constexpr UINT IDS_VOLUMEN_RIGOLE_ABWEICHUNG = 19232;
// A count of modules that cannot fill the trench's section.
inline constexpr UINT IDS_MODULE_FUELLEN_NICHT = 19289;

namespace vordim {

// Designs the element; a design that fails shows its message and answers false.
template <class Element>
bool Bemesse(Element* element)
{
    if (!element)
        return false;
    try {
        element->Vordimensionierung();
        return true;
    } catch (CFehler& fehler) {
        fehler.Behandlung();
        return false;
    }
}

// Runs `was`, a design of the page's element, with the model linked as the page's element
// sheet has it (the areas its areas page connected); without such a sheet as the model is.
void ImBlatt(CMyPropertyPage& seite, const std::function<void()>& was);

// Bemesse in the page's sheet.
template <class Element>
bool Bemesse(CMyPropertyPage& seite, Element* element)
{
    bool ok = false;
    ImBlatt(seite, [&] { ok = Bemesse(element); });
    return ok;
}

// The connected area [ha] a results page relates its specific values to: in the design
// host the area the design counted (A_u, also through other facilities, as the sheet links
// them) where it counted any, elsewhere the element's connected area.
double AngeschlosseneFlaeche(CMyPropertyPage& seite, CBecken& becken);

// Refuses what was typed into `id` as the field checks refuse (the box, then the field's
// kept value shown and marked for the next key); the page counts the refusal.
void Ablehnen(CMyPropertyPage& seite, int id, const UxString& text, int behalten);

// The required value a page shows is what adapting sets: for `wert`, the one dimension iWert
// the design gives at the present size, the design repeated on the adapted size until the
// size repeats, as "Anpassen" and the run do (with `teil` and `lies` as
// CTarveloObjekt::StabilerWert). A design that gives none keeps `wert`.
double WasAnpassenSetzt(CMyPropertyPage& seite, double wert, CBecken* b, int iWert, CBecken* teil = nullptr,
                        CBecken* lies = nullptr);

// The required value on the page is still the one the design computed (not one typed over it).
inline bool Berechnet(double aufDerSeite, double berechnet)
{
    return berechnet > 0.0 && std::abs(aufDerSeite - berechnet) < 0.005;
}

// A value suffices when the required one exceeds it by less than this (m, m³).
inline constexpr double kToleranz = 0.02;
// The same for areas (m²).
inline constexpr double kToleranzFlaeche = 1.0;
// Leaving a page asks when the volumes differ by more than this share of the existing (%).
inline constexpr double kAbweichungProzent = 1.0;
// Points a design chart may hold.
inline constexpr int kDiagrammPunkte = 80;

inline constexpr COLORREF kGruen = RGB(0, 128, 0);
inline constexpr COLORREF kRot = RGB(255, 0, 0);
inline constexpr COLORREF kBlau = RGB(0, 0, 255);
inline constexpr COLORREF kGrau = RGB(192, 192, 192);

// Whether the existing value meets the required one: required − existing < tolerance.
bool Reicht(double vorhanden, double erforderlich, double toleranz = kToleranz);
// Whether an existing area meets the required one: it falls short by no more than the area
// tolerance (an area exactly 1 m² short still suffices).
bool ReichtFlaeche(double vorhanden, double erforderlich);
// Text colour of an existing value or volume: green when it suffices, red otherwise.
COLORREF FarbeVorhanden(double vorhanden, double erforderlich, double toleranz = kToleranz);

// Writes the required value into the dimension when there is one (> 0); a required value of
// 0 means the design found none and leaves the dimension. True when written.
bool Anpassen(double erforderlich, double& dimension);
// Whether a depth keeps the overflow height above the bottom when the freeboard above it
// (depth − overflow height) stays, as the run's adaptation keeps it.
inline bool TiefeFasstFreibord(double tiefe, double freibord) { return tiefe - freibord > 0.0; }
// The same for a depth whose overflow height keeps its distance from the top; a depth
// smaller than that distance is refused with a message (MeldeFreibord) and nothing changes.
bool AnpassenTiefe(double erforderlich, double& tiefe, double& ueberlauf);
// A depth moving from alt to neu moves the overflow height by the same amount; a new depth
// smaller than the freeboard is refused with a message and the overflow height stays.
bool VerschiebeUeberlauf(double alt, double neu, double& ueberlauf);

// Whether leaving the page asks: an existing volume > 0 that differs from the required one
// by more than the share.
bool WeichtDeutlichAb(double vorhanden, double erforderlich, double prozent = kAbweichungProzent);

// The storage modules of w x l x h that fit whole into a body of W x L x H (width first, then
// length, then height, each with a hair of tolerance); 0 when a module size is not positive.
int ModulAnzahl(double W, double L, double H, double w, double l, double h);

// The buffers of a design chart, filled by an element's EStauVerh (durations in min, volumes
// in m³, intensities in l/(s·ha)) with the number of points.
struct SEinstauDaten {
    std::array<double, kDiagrammPunkte> dauern{};
    std::array<double, kDiagrammPunkte> volumen{};
    std::array<double, kDiagrammPunkte> spenden{};
    int n = 0;
    // n clamped to the buffers; 0 when the element gave none.
    int Punkte() const { return n < 0 ? 0 : (n > kDiagrammPunkte ? kDiagrammPunkte : n); }
};

// The ten captions of the storage-behaviour chart in the chart dialog's order: the title,
// "Regenspende", the title four times, the duration axis, "", the volume/intensity axis, "".
std::array<UxString, 10> EinstauTexte();

// ---- Window side ----

// The colours of a design page's standard edits: existing value and volume grey with green
// or red text, the required ones blue (the required volume on grey). Null edits are skipped.
void Faerbe(CMyEdit* vorhWert, CMyEdit* erfWert, CMyEdit* vorhVolumen, CMyEdit* erfVolumen, double wertVorh,
            double wertErf, double volVorh, double volErf, double toleranzWert = kToleranz,
            double toleranzVolumen = kToleranz);
// Red text on every given edit: the design gave no required volume.
void FaerbeRot(std::initializer_list<CMyEdit*> edits);
// Why a depth is refused: with the freeboard kept, the overflow would lie below the bottom;
// the depth stays `bleibt`.
void MeldeFreibord(double tiefe, double freibord, double bleibt);

// Opens the chart dialog with the data (parent the page) through `zeige` (tests look at the
// dialog there; empty: DoModal). Without points no chart opens; returns whether one did.
bool ZeigeEinstauGrafik(CWnd* parent, const SEinstauDaten& daten,
                        const std::function<int(CStatistikGrafikDialog&)>& zeige = {});

// The page's field check; a refused entry is replaced in the control by the value kept, so a
// later transfer cannot take it over after all. 1 when the value was taken.
int PruefeFeld(CMyPropertyPage& seite, int id, double& wert, double min, double max, double warnMin, double warnMax,
               const char* format = "%7.2lf");
int PruefeFeld(CMyPropertyPage& seite, int id, int& wert, int min, int max, int warnMin, int warnMax,
               const char* format = "%5d");

// PruefeFeld for a value of the element: takes what the user typed when it passes, and says
// whether the value changed, so that a page designs again only then.
bool NimmFeld(CMyPropertyPage& seite, int id, double& feld, double min, double max, double warnMin, double warnMax,
              const char* format = "%7.2lf");

// The lower limit of a value that the design divides by or needs above 0 (a frequency, a
// duration, an area, a width, a depth, a kf): 0 itself is refused as too small.
inline constexpr double kUeberNull = std::numeric_limits<double>::min();

// The frequency n [1/a] of a design page: the design rain has no intensity for n = 0.
bool NimmHaeufigkeit(CMyPropertyPage& seite, int id, double& n);
// The surcharge factor fz: with 0 the design needs no volume at all.
bool NimmZuschlag(CMyPropertyPage& seite, int id, double& fz);
// A kf value [m/s] typed for the basin on a seepage page: with 0 nothing infiltrates and the
// design has nothing to size; more than 1 m/s is no soil. True when the basin's kf changed.
bool NimmKf(CMyPropertyPage& seite, int id, CSickerBecken* becken);

// A radio group's index (the position of the checked button in ids, -1 for none) in either
// direction of the data exchange; a negative index checks none.
void DDX_Radio(CDataExchange* pDX, std::initializer_list<int> ids, int& index);

} // namespace vordim

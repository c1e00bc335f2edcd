#pragma once
// The rainfall statistics map window: the user picks the KOSTRA grid cell of a site on a map
// of Germany. The map pane scrolls and zooms (buttons, Shift-drag for a zoom rectangle,
// Ctrl-drag to move the view); a click chooses a cell and fetches its twelve depths into the
// window's own design rain, OK or a double click closes the window with that choice.
#include "framework/MyDialog.h"
#include "model/rain/Bemessungsregen.h"

#include <memory>

class QWidget;
class CKostraDialog;
class CKostraFormView;

namespace Ui {
class KostraForm;
}

inline constexpr UINT IDD_KOSTRA_DIALOG = 11007;
inline constexpr UINT IDD_KOSTRA_FORM = 11008;
inline constexpr UINT IDS_KOSTRA_PLANUNGSHINWEIS = 5507;
// Why a zoom factor or a point is refused.
inline constexpr UINT IDS_KOSTRA_ZOOM_UNGUELTIG = 1100790;
inline constexpr UINT IDS_KOSTRA_AUSSERHALB_KARTE = 1100791;

inline constexpr int KOSTRA_KARTE_BREITE = 770;  // map pixels at zoom 1: 10 per cell
inline constexpr int KOSTRA_KARTE_HOEHE = 1030;
inline constexpr double KOSTRA_ZOOM_START = 0.4;
// The view divides by the factor and sizes its canvas by it, so it stays in this range.
inline constexpr double KOSTRA_ZOOM_MIN = 0.05;
inline constexpr double KOSTRA_ZOOM_MAX = 20.0;

// Key states of a mouse message.
inline constexpr UINT MK_SHIFT = 0x0004;
inline constexpr UINT MK_CONTROL = 0x0008;

// Chooses the cell (x, y) for the design rain and fetches its depths (T2 becomes 100). A cell
// off the maps or without data is refused with the reason in a message box, and the design
// rain keeps its cell and depths (without `melden` silently). 1 when taken.
int WaehleKostraZelle(CBemessungsregen& regen, int spalte, int zeile, bool melden = true);

// The map pane: geometry and mouse handling without a window, and a scrolling widget that
// paints through OnDraw and passes its mouse events on.
class CKostraGrafikView : public CWnd {
public:
    CKostraGrafikView();
    ~CKostraGrafikView() override;

    QWidget* GetWidget() const;
    void SetForm(CKostraFormView* form) { m_pForm = form; }
    void SetDialog(CKostraDialog* dialog) { m_pDialog = dialog; }

    double GetZoom() const { return m_fZoom; }
    // A factor that is no positive number is refused (0); one beyond the range is clamped.
    // The point of the map in the middle of the view stays in the middle.
    int SetZoom(double zoom);
    // The map's size on the screen at the current factor.
    CSize GetKartenGroesse() const;
    CPoint GetScrollPosition() const { return m_ptScroll; }
    // Kept inside the range the map allows in the view's size.
    void ScrollToPosition(CPoint position);
    void SetViewSize(CSize size);
    CSize GetViewSize() const { return m_szView; }

    // Grid index of a device pixel coordinate (scroll position plus mouse point).
    int GetKoor(int pixel) const;
    // The cell under a point of the view; false when the point lies beside the map.
    bool GetZelle(CPoint punkt, int& spalte, int& zeile) const;
    // Where a town's label goes at the current factor.
    CPoint GetStadtPosition(int index) const;

    void ZoomIn();
    void ZoomOut();
    void ZoomOrg();

    // Mouse messages: point in view coordinates, flags MK_SHIFT and MK_CONTROL.
    void OnLButtonDown(UINT flags, CPoint punkt);
    void OnMouseMove(UINT flags, CPoint punkt);
    void OnLButtonUp(UINT flags, CPoint punkt);
    void OnLButtonDblClk(UINT flags, CPoint punkt);
    int GetDragModus() const { return m_iDrag; }
    // The rectangle being dragged out, in view coordinates (empty without one).
    CRect GetZoomRechteck() const;

    // The map stretched to the factor, with the town names; device coordinates of the map.
    void OnDraw(CDC* dc);
    void Invalidate();

private:
    class Widget;
    // Chooses the cell under the point, or (with `melden`) says why not; 1 when a cell was chosen.
    int WaehleZelle(CPoint punkt, bool melden);
    const std::vector<std::uint32_t>& KartenPixel();

    std::unique_ptr<Widget> m_pWidget;
    CKostraFormView* m_pForm = nullptr;
    CKostraDialog* m_pDialog = nullptr;
    double m_fZoom = KOSTRA_ZOOM_START;
    CPoint m_ptScroll;
    CSize m_szView{320, 400};
    // The drag belongs to this view; a window closed during a drag leaves none behind.
    CPoint m_ptDown;
    CPoint m_ptLast;
    int m_iDrag = 0;
    std::vector<std::uint32_t> m_pixel;
};

// The form beside the map: the cell under the mouse, the chosen cell and the zoom factor.
class CKostraFormView : public CDialogWnd {
public:
    CKostraFormView();
    ~CKostraFormView() override;

    void SetGrafik(CKostraGrafikView* grafik) { m_pGrafik = grafik; }
    void SetRegen(CBemessungsregen* regen) { m_pRegen = regen; }
    CBemessungsregen* GetRegen() const { return m_pRegen; }
    void SetMaus(int spalte, int zeile) { m_iSpalte = spalte, m_iZeile = zeile; }

    void DoDataExchange(CDataExchange* pDX) override;
    // Sets the design rain's cell and fetches its depths; 1 when the cell was taken.
    int GetKostraWerte(int spalte, int zeile, bool melden = true);

    void OnZoomin();
    void OnZoomout();
    void OnZoomorg();
    // The typed factor becomes the map's; a factor that is no positive number is refused with
    // its message, the factor kept marked in the field. False when refused.
    bool OnKillfocusEditFaktor();
    // For OK: whether the field holds a factor the map takes; a factor refused in the step
    // still running (Enter) is not asked about twice.
    bool FaktorGenommen();
    // The dialog is left without taking anything: the field is no longer checked.
    void Verwerfen() { m_bVerwerfen = true; }

private:
    std::unique_ptr<Ui::KostraForm> ui_;
    CKostraGrafikView* m_pGrafik = nullptr;
    CBemessungsregen* m_pRegen = nullptr;
    int m_iSpalte = 0;
    int m_iZeile = 0;
    bool m_bAbgelehnt = false;
    bool m_bVerwerfen = false;
    bool m_bPruefung = false;
};

class CKostraDialog : public CDialog {
public:
    explicit CKostraDialog(CWnd* parent = nullptr);
    ~CKostraDialog() override;

    bool OnInitDialog() override;
    // The planning hint, then closes with OK.
    void OnOK() override;
    void OnCancel() override;

    CBemessungsregen& GetRegen() { return m_regen; }
    CKostraGrafikView& GetGrafik() { return m_grafik; }
    CKostraFormView& GetForm() { return m_form; }

private:
    CBemessungsregen m_regen;
    CKostraGrafikView m_grafik;
    CKostraFormView m_form;
};

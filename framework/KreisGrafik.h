#pragma once
// The water-balance chart window: in single-pie mode one pie of the shares of a balance with
// its legend; in three-chart mode the pie of the undeveloped site, the pie of the developed
// site and a bar chart of both and of their difference per term. Everything is drawn through
// CDC on each paint, so a recording painter sees the geometry. The picture can be saved as
// PNG or SVG from the window's context menu.
#include "base/UxString.h"
#include "platform/Dc.h"
#include "platform/ui/Dialog.h"

#include <array>
#include <memory>
#include <vector>

class QImage;
class QString;

inline constexpr UINT IDD_KREISGRAFIK = 11638;
inline constexpr UINT IDS_EINHEIT_M3 = 1756;
inline constexpr UINT IDS_EINHEIT_MM = 1774;
inline constexpr UINT IDS_EINHEIT_PROZENT = 1816;

class CKreisGrafik : public CDialog {
public:
    explicit CKreisGrafik(CWnd* pParent = nullptr);
    // Single pie: n legend values (depths or volumes) and n shares in percent.
    CKreisGrafik(CWnd* pParent, int n, const double* pWerte, const double* pProzent);
    // Three charts: the developed site's depths followed by the precipitation depth, its
    // shares and the undeveloped site's shares (each at least four values).
    CKreisGrafik(CWnd* pParent, int n, const double* pWerte, const double* pProzent, const double* pUnbebaut);
    ~CKreisGrafik() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // A pie in the drawing rectangle, for the chart iAuswahl selects.
    void Draw(CDC* pDC);
    // The bar chart of the three-chart mode.
    void Draw2(CDC* pDC);
    // The whole picture.
    void DrawGraphic(CDC* pDC);
    // Axes of the bar chart.
    void ParaDef();
    // The picture as PNG, or as SVG when the name ends in ".svg"; false when it could not be
    // written.
    bool SpeichereBild(const QString& pfad);
    // The picture as an image of the window's size.
    QImage Bild();
    // Asks for a file name and saves the picture there.
    void OnSpeichern();

    CRect GetClientRect() const { return m_rcClient; }
    void SetDrawRect(const CRect& r) { m_rcZeichnen = r; }
    double GetYMin() const { return m_dYMin; }
    double GetYMax() const { return m_dYMax; }
    double GetXStep() const { return m_dXStep; }
    double GetYStep() const { return m_dYStep; }
    const UxString& GetTickFormat() const { return m_strFormatY; }
    const std::array<std::array<double, 4>, 3>& GetReihen() const { return m_dReihen; }

    int iDiagrammTyp = 0;
    UxString strTitel;
    std::vector<UxString> arrBeschriftung;
    int iAuswahl = 1;
    // The bar chart's title and the names of its three series, where a caller draws the chart
    // with texts of its own (the print report); empty: the window's.
    UxString strBalkenTitel;
    std::vector<UxString> arrReihenNamen;

private:
    class Flaeche;
    void Aufbau();
    void ErzeugeFonts();
    double Anteil(int k) const;
    double Wert(int k) const;

    int m_n = 0;
    int m_nKategorien = 0;
    UxString m_strXTitel;
    UxString m_strYEinheit;
    std::vector<UxString> arrReihen;
    int m_iTitelY = 0, m_iLinks = 0, m_iOben = 0, m_iXAchse = 0, m_iUnten = 0, m_iBreite = 0, m_iHoehe = 0;
    int m_bGitterX = 0, m_bGitterY = 0;
    int bDreiReihen = 0;
    double m_dXMin = 0, m_dXMax = 0, m_dYMin = 0, m_dYMax = 0, m_dXStep = 0, m_dYStep = 0;
    int m_iZeichenX = 10, m_iZeichenY = 8;
    UxString m_strFormatY;
    std::array<COLORREF, 6> m_farben{};
    COLORREF m_textFarbe = RGB(0, 0, 0);
    CFont m_fontAchse, m_fontTitel, m_fontLegende, m_fontBeschriftung;
    CRect m_rcZeichnen;
    CRect m_rcClient;
    // Copies of the caller's values, so the caller's arrays may go once the window is built.
    std::vector<double> m_werte, m_prozent, m_unbebaut;
    std::array<std::array<double, 4>, 3> m_dReihen{};
    Flaeche* m_pFlaeche = nullptr;
};

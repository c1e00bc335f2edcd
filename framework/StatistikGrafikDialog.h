#pragma once
// The statistics chart: up to six curves over one abscissa. Captions that name the storage
// behaviour ("Einstauverhalten", "Regenspende", "Einstauverhalten") or the coverage ("Deck.grad")
// give a two-curve chart under the first caption; any others six curves under the template's
// caption. The dialog copies the data, so the caller's arrays may go once it is built. The
// chart can be saved as PNG or SVG.
#include "base/UxString.h"
#include "platform/ui/Dialog.h"

#include <array>
#include <memory>
#include <vector>

class CGraphView;
class QString;

inline constexpr UINT IDD_STATISTIKGRAFIK = 11015;
inline constexpr UINT IDS_EINSTAUVERHALTEN = 2183;
inline constexpr UINT IDS_REGENSPENDE = 1844;
inline constexpr UINT IDS_DECKGRAD = 1583;
inline constexpr UINT IDS_DAUER = 1597;

class CStatistikGrafikDialog : public CDialog {
public:
    explicit CStatistikGrafikDialog(CWnd* parent = nullptr);
    // Every array holds at least n points; captions: series 1 to 6, horizontal title and unit,
    // vertical title and unit.
    CStatistikGrafikDialog(CWnd* parent, int n, const double* x, const double* y1, const double* y2, const double* y3,
                           const double* y4, const double* y5, const double* y6, const UxString& c1, const UxString& c2,
                           const UxString& c3, const UxString& c4, const UxString& c5, const UxString& c6,
                           const UxString& xTitel, const UxString& xEinheit, const UxString& yTitel,
                           const UxString& yEinheit, int xWert, int yWert, int);
    ~CStatistikGrafikDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    // Declared for adding a series; does nothing.
    void AddReihe(int, double*, double*) {}

    // Whether the captions chose the two-curve chart.
    bool IsZweiKurven() const;
    const UxString& GetCaption(int i) const { return m_caption[static_cast<size_t>(i)]; }
    CGraphView* GetView() const { return m_pView.get(); }
    bool SpeichereBild(const QString& pfad) const;
    void OnSpeichern();

private:
    std::unique_ptr<CGraphView> m_pView;
    int m_nPunkte = 0;
    int m_iXWert = 0, m_iYWert = 0;
    std::array<std::vector<double>, 7> m_daten;
    std::array<UxString, 10> m_caption;
};

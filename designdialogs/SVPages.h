#pragma once
// The pages of an infiltration shaft: its data (nominal diameter from the standard list or
// typed, storage height, pipe diameters, filter type with its layers) and its design, which
// adapts the storage height z to the required one.
#include "designdialogs/VordimSeite.h"
#include "base/ui/NumControls.h"
#include "framework/MyControls.h"
#include "framework/MyDialog.h"
#include "framework/ZielPage.h"

#include <memory>

class CSchachtVersickerung;
class CStatistikGrafikDialog;

namespace Ui {
class SVDatenPage;
class SVVordimPage;
} // namespace Ui

inline constexpr UINT IDD_SV_DATEN_PAGE = 19028;
inline constexpr UINT IDD_SV_VORDIM_PAGE = 19030;
// The sand layer a type-B shaft starts with when it had none.
inline constexpr double kSandschichtStandard = 0.5;

class CSVDatenPage : public CAbflussPage {
public:
    CSVDatenPage();
    ~CSVDatenPage() override;

    void SetObjekt(CObjekt* objekt);
    CSchachtVersickerung* GetObjekt() const { return m_pElement; }

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void UpdatePage() override;
    void DataChanged() override;
    void BerechneVolumenEtc();

    void OnSelchangeComboSchachtdurchmesser();
    void OnEditchangeComboDn();
    void OnKillfocusComboSchachtdurchmesser();
    void OnKillfocusTiefe();
    void OnKillfocusDnInnen();
    void OnKillfocusDnAussen();
    void OnKillfocusTiefezulauf();
    void OnKillfocusFilterschicht();
    void OnKillfocusSandschicht();
    void OnTypA();
    void OnTypB();

    // Whether text was typed into the nominal-diameter box since it was last taken over.
    bool GetDNGetippt() const { return m_bDNGetippt; }
    double GetSandschichtMerker() const { return m_fSandschicht; }

    CNumberComboBox m_comboDN; // 19518
    CEdit m_editInnen;         // 19524
    CEdit m_editAussen;        // 19523
    CEdit m_editSand;          // 19568

private:
    // The nominal diameter in the box becomes the shaft's diameters; false when refused.
    bool UebernimmDN();
    void SperreDurchmesser();

    std::unique_ptr<Ui::SVDatenPage> ui_;
    CSchachtVersickerung* m_pElement = nullptr;
    double m_fSandschicht = kSandschichtStandard;
    bool m_bDNGetippt = false;
    bool m_bFuellen = false;
};

// The design page adapts the shaft's depth (m).
class CSVVordimPage : public TVordimSeite<CSchachtVersickerung> {
public:
    CSVVordimPage();
    ~CSVVordimPage() override;

    void DoDataExchange(CDataExchange* pDX) override;
    void WertAnpassen(int wert) override;
    void SetColor();
    void OnAnpassen() override;
    void OnKillfocusFz();
    void OnEStauGraf() override;

    CMyEdit m_editVolumen;      // 19608
    CMyEdit m_editVolumenErf;   // 19605

private:
    std::unique_ptr<Ui::SVVordimPage> ui_;
};

extern template class TVordimSeite<CSchachtVersickerung>;

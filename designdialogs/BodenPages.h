#pragma once
// The soil pages: a soil class's kf value chosen from its proposals or typed (also in cm/d),
// and the soil page of a swale, trench or shaft, which takes over a class's kf value and
// warns when the value is too low for infiltration alone.
#include "framework/MyDialog.h"
#include "framework/MyTreeCtrl.h"
#include "base/ui/NumControls.h"

#include <memory>

class CBodenKlasse;
class CSickerBecken;

namespace Ui {
class BodenartPage;
class SickerPage;
} // namespace Ui

inline constexpr UINT IDD_BODENART_PAGE = 19006;
inline constexpr UINT IDD_SICKER_PAGE = 19027;
inline constexpr UINT IDD_PLANUNGSHINWEIS = 9600;
inline constexpr UINT IDS_KF_MULDE_GERING = 19228;
inline constexpr UINT IDS_KF_RIGOLE_GERING = 19229;
inline constexpr UINT IDS_KF_SCHACHT_GERING = 19286;
// m/s to cm/d: 100 cm per metre, 86400 s per day.
inline constexpr double kKfCmProTag = 8640000.0;

class CBodenartPage : public CMyPropertyPage {
public:
    CBodenartPage();
    ~CBodenartPage() override;

    void SetObjekt(CObjekt* objekt);
    CBodenKlasse* GetObjekt() const { return m_pBoden; }

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void UpdatePage() override;
    void OnSelchangeComboKf();
    void OnKillfocusComboKf();
    void OnKillfocusName();

    CNumberComboBox m_comboKf;
    double GetKfCmProTag() const { return m_fKfCmd; }

private:
    std::unique_ptr<Ui::BodenartPage> ui_;
    CBodenKlasse* m_pBoden = nullptr;
    double m_fKfCmd = 0.0;
};

class CSickerPage : public CMyPropertyPage {
public:
    CSickerPage();
    ~CSickerPage() override;

    void SetObjekt(CObjekt* objekt);
    CSickerBecken* GetObjekt() const { return m_pBecken; }
    // A second element some hosts hand over beside the facility; its results go too.
    void SetZweites(CObjekt* objekt) { m_pZweites = objekt; }

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void UpdatePage() override;
    void DataChanged() override;
    int CheckPage() override;
    void BerechneVolumenEtc();
    void OnSelchangedTreeBodenKlasse();
    void OnKillfocusKfWert();
    // The planning hint's text of the facility's own type.
    UINT HinweisText() const;

    CTypTreeCtrl* Baum() const;

private:
    std::unique_ptr<Ui::SickerPage> ui_;
    CSickerBecken* m_pBecken = nullptr;
    CObjekt* m_pZweites = nullptr;
    int m_bFuellen = 0;
};

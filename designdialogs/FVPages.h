#pragma once
// The pages of an area infiltration: its data (name, comment, area in mÂ² or ha), its
// infiltration (kf from a soil class or typed, joint share of the paving) and its design,
// which adapts the area itself to the required one.
#include "designdialogs/EinstauGrafik.h"
#include "designdialogs/VordimSeite.h"
#include "framework/StatistikGrafikDialog.h"
#include "framework/MyControls.h"
#include "framework/MyDialog.h"
#include "framework/MyTreeCtrl.h"
#include "framework/ZielPage.h"

#include <memory>

class CFlaechenVersickerung;

namespace Ui {
class FVDatenPage;
class FVSickerPage;
class FVVordimPage;
} // namespace Ui

inline constexpr UINT IDD_FV_DATEN_PAGE = 19008;
inline constexpr UINT IDD_FV_SICKER_PAGE = 19009;
inline constexpr UINT IDD_FV_VORDIM_PAGE = 19010;

class CFVDatenPage : public CAbflussPage {
public:
    CFVDatenPage();
    ~CFVDatenPage() override;

    void SetObjekt(CObjekt* objekt);
    CFlaechenVersickerung* GetObjekt() const { return m_pElement; }

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void UpdatePage() override;
    void DataChanged() override;
    void BerechneVolumenEtc();
    void OnKillfocusFlaeche();
    void OnKillfocusName();
    void OnUnitM2();
    void OnUnitHa();
    const UxString& GetEinheit() const { return m_strEinheit; }

private:
    std::unique_ptr<Ui::FVDatenPage> ui_;
    CFlaechenVersickerung* m_pElement = nullptr;
    UxString m_strEinheit;
};

class CFVSickerPage : public CMyPropertyPage {
public:
    CFVSickerPage();
    ~CFVSickerPage() override;

    void SetObjekt(CObjekt* objekt);
    CFlaechenVersickerung* GetObjekt() const { return m_pElement; }

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void UpdatePage() override;
    void DataChanged() override;
    void BerechneVolumenEtc();
    void OnKillfocusKfWert();
    void OnKillfocusFugenbreite();
    void OnSelchangedTreeBodenKlasse();
    CTypTreeCtrl* Baum() const;

private:
    std::unique_ptr<Ui::FVSickerPage> ui_;
    CFlaechenVersickerung* m_pElement = nullptr;
    int m_bFuellen = 0;
};

// The design page adapts the element's area (m²).
class CFVVordimPage : public TVordimSeite<CFlaechenVersickerung> {
public:
    CFVVordimPage();
    ~CFVVordimPage() override;

    void DoDataExchange(CDataExchange* pDX) override;
    void WertAnpassen(int wert) override;
    void SetColor();
    void OnAnpassen() override;
    void OnKillfocusTm();
    void OnEStauGraf() override;

    CMyEdit m_editFlaeche;     // 19608
    CMyEdit m_editFlaecheErf;  // 19605

private:
    std::unique_ptr<Ui::FVVordimPage> ui_;
};

extern template class TVordimSeite<CFlaechenVersickerung>;

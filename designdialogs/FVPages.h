#pragma once
// The pages of an area infiltration: its data (name, comment, area in m² or ha), its
// infiltration (kf from a soil class or typed, joint share of the paving) and its design,
// which adapts the area itself to the required one.
#include "designdialogs/EinstauGrafik.h"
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

class CFVVordimPage : public CMyPropertyPage {
public:
    CFVVordimPage();
    ~CFVVordimPage() override;

    void SetObjekt(CObjekt* objekt);
    CFlaechenVersickerung* GetObjekt() const { return m_pElement; }

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void UpdatePage() override;
    void DataChanged() override;
    void WertAnpassen(int wert);
    void SetColor();
    void BerechneVolumenEtc();
    void OnAnpassen();
    void OnKillfocusN();
    void OnKillfocusTm();
    void OnEStauGraf();

    double GetVorhanden() const { return m_fVorhanden; }
    double GetErforderlich() const { return m_fErforderlich; }

    CButton m_buttonAnpassen;
    CMyEdit m_editVorhanden;   // 19617
    CMyEdit m_editErforderlich; // 19618
    CMyEdit m_editFlaeche;     // 19608
    CMyEdit m_editFlaecheErf;  // 19605

protected:
    virtual int ZeigeGrafik(CStatistikGrafikDialog& grafik) { return grafik.DoModal(); }
    // The design in its guard: a design error is shown and the caller goes on.
    bool Bemesse();

private:
    std::unique_ptr<Ui::FVVordimPage> ui_;
    CFlaechenVersickerung* m_pElement = nullptr;
    double m_fVorhanden = 0.0;   // m²
    double m_fErforderlich = 0.0; // m²
};

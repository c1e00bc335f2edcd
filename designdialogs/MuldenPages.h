#pragma once
// The swale's pages: its geometry (also the swale part of a swale-trench element) and its
// design, where the existing storage is compared with the required one and one dimension
// can be adapted to it.
#include "framework/MyControls.h"
#include "framework/MyDialog.h"

#include <memory>

class CMulde;
class CMRBasisElement;
class CStatistikGrafikDialog;

namespace Ui {
class MuldenGeometriePage;
class MuldenVordimPage;
} // namespace Ui

inline constexpr UINT IDD_MULDEN_GEOMETRIE = 19016;
inline constexpr UINT IDD_MULDEN_VORDIM = 19017;

class CMuldenGeometriePage : public CMyPropertyPage {
public:
    CMuldenGeometriePage();
    ~CMuldenGeometriePage() override;

    // A swale, or a swale-trench element whose swale the page edits.
    void SetObjekt(CObjekt* objekt);
    CMulde* GetObjekt() const { return m_pMulde; }
    CMRBasisElement* GetMRElement() const { return m_pMRElement; }

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void DataChanged() override;
    void BerechneVolumenEtc();
    void OnKillfocusLaenge();
    void OnKillfocusBreite();
    void OnKillfocusNeigung();
    void OnKillfocusTiefe();

private:
    std::unique_ptr<Ui::MuldenGeometriePage> ui_;
    CMulde* m_pMulde = nullptr;
    CMRBasisElement* m_pMRElement = nullptr;
};

class CMuldenVordimPage : public CMyPropertyPage {
public:
    CMuldenVordimPage();
    ~CMuldenVordimPage() override;

    void SetObjekt(CObjekt* objekt);
    CMulde* GetObjekt() const { return m_pMulde; }

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void UpdatePage() override;
    void DataChanged() override;
    // The existing and the required value of a dimension (0 length, 1 width, 2 depth).
    void WertAnpassen(int which);
    void OnAnpassen();
    void OnKillfocusN();
    void OnKillfocusAsared();
    void OnKillfocusFz();
    void OnEStauGraf();
    void BerechneVolumenEtc();
    void SetColor();

    int GetDimension() const { return m_iDimension; }
    double GetVorhanden() const { return m_fVorhanden; }
    double GetErforderlich() const { return m_fErforderlich; }

    CMyEdit m_editVorhWert;
    CMyEdit m_editErfWert;
    CMyEdit m_editVorhVolumen;
    CMyEdit m_editErfVolumen;

protected:
    // Opens the chart dialog; tests look at it instead.
    virtual int ZeigeGrafik(CStatistikGrafikDialog& dialog);

private:
    void Vordimensionieren();
    std::unique_ptr<Ui::MuldenVordimPage> ui_;
    CMulde* m_pMulde = nullptr;
    int m_iDimension = 0;
    int m_iRadio = -1;
    double m_fVorhanden = 0.0;
    double m_fErforderlich = 0.0;
};

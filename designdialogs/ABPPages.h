#pragma once
// The pages of the runoff-parameter sets, which this program shows as area types: name and
// comment, the three water-balance shares over the yearly precipitation; and the area data
// page of a connected area with its size and the area type chosen from a tree.
#include "framework/MyDialog.h"
#include "framework/MyTreeCtrl.h"

#include <memory>

class CAbflBildParamBasis;
class CMRFlaeche;

namespace Ui {
class FlaechenABPPage;
class ABPWBNamePage;
class WasserbilanzPage;
} // namespace Ui

inline constexpr UINT IDD_FLAECHEN_ABP_PAGE = 19007;
inline constexpr UINT IDD_ABPWB_NAME_PAGE = 19251;

class CABPTreeCtrl : public CMyTreeCtrl {
public:
    explicit CABPTreeCtrl(QWidget* parent = nullptr) : CMyTreeCtrl(parent) {}

    void PopulateTree(CTarveloObjekt* model, UxString& name);
    int CheckSelection(int code) override { return code == 109 || code == 110 ? 1 : 0; }

    CTreeCursor m_root;
};

class CFlaechenABPPage : public CMyPropertyPage {
public:
    CFlaechenABPPage();
    ~CFlaechenABPPage() override;

    void SetObjekt(CObjekt* objekt);
    CMRFlaeche* GetObjekt() const { return m_pFlaeche; }

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void UpdatePage() override;
    bool OnWizardFinish() override;
    // Checks the size typed; an area of 0 is kept only when the user confirms it.
    void OnKillfocusFlaeche();
    // An area left at 0 without that confirmation is asked about when the sheet closes.
    int CheckBeimSchliessen() override;
    void OnKillfocusName();
    void OnUnitM2();
    void OnUnitHa();
    void OnSelchangedTreeAbp();

    CABPTreeCtrl* Baum() const;

private:
    std::unique_ptr<Ui::FlaechenABPPage> ui_;
    CMRFlaeche* m_pFlaeche = nullptr;
    CString m_strEinheit;
    int m_bFuellen = 0;
    bool m_bNullBestaetigt = false;
};

class CABPWBNamePage : public CMyPropertyPage {
public:
    CABPWBNamePage();
    ~CABPWBNamePage() override;

    void SetObjekt(CObjekt* objekt);
    CAbflBildParamBasis* GetObjekt() const { return m_pABP; }
    void DoDataExchange(CDataExchange* pDX) override;

private:
    std::unique_ptr<Ui::ABPWBNamePage> ui_;
    CAbflBildParamBasis* m_pABP = nullptr;
};

class CABPWBPage : public CMyPropertyPage {
public:
    CABPWBPage();
    ~CABPWBPage() override;

    void SetObjekt(CObjekt* objekt);
    CAbflBildParamBasis* GetObjekt() const { return m_pABP; }
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void ProzAktuell(int);
    void WBRechnung();
    void OnGrafik();

    // Precipitation, evaporation, infiltration, runoff (mm), share sum, sum (mm).
    struct Werte {
        double n = 0, verdunstung = 0, versickerung = 0, abfluss = 0, prozSumme = 0, summe = 0;
    };
    const Werte& GetWerte() const { return m_werte; }

private:
    std::unique_ptr<Ui::WasserbilanzPage> ui_;
    CAbflBildParamBasis* m_pABP = nullptr;
    double m_fQab = 0.0, m_fVerd = 0.0, m_fVers = 0.0;
    Werte m_werte;
};

namespace Ui {
class ABPNamePage;
class ABPBodenPage;
} // namespace Ui

inline constexpr UINT IDD_ABP_NAME_PAGE = 19003;
inline constexpr UINT IDD_ABP_BODEN_PAGE = 16003;

// The runoff coefficient of a parameter set (the family's other programs).
class CABPNamePage : public CMyPropertyPage {
public:
    CABPNamePage();
    ~CABPNamePage() override;

    void SetObjekt(CObjekt* objekt);
    CAbflBildParamBasis* GetObjekt() const { return m_pABP; }
    void DoDataExchange(CDataExchange* pDX) override;
    void OnKillfocusPsiend();

private:
    std::unique_ptr<Ui::ABPNamePage> ui_;
    CAbflBildParamBasis* m_pABP = nullptr;
};

class CAbflBildParamDurch;

// The soil class of a pervious parameter set and its Horton values. The sheet hands it no set;
// without one it only fills the tree.
class CABPBodenPage : public CMyPropertyPage {
public:
    CABPBodenPage();
    ~CABPBodenPage() override;

    void SetObjekt(CObjekt* objekt);
    CAbflBildParamDurch* GetObjekt() const { return m_pABP; }
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void UpdatePage() override;
    void OnSelchangedTreeBodenKlasse();

    CTypTreeCtrl* Baum() const;

private:
    std::unique_ptr<Ui::ABPBodenPage> ui_;
    CAbflBildParamDurch* m_pABP = nullptr;
    int m_bFuellen = 0;
};

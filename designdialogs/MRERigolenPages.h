#pragma once
// The swale-trench element's pages: name and type (which sets the water-balance shares),
// the soils of swale bottom and trench, the design of both parts with adapting either, the
// trench results, and the link page with its tree of trenches and swale-trench elements.
#include "framework/MyControls.h"
#include "framework/MyDialog.h"
#include "framework/MyTreeCtrl.h"

#include <functional>
#include <memory>

class CAbfluss;
class CMulde;
class CMRBasisElement;
class CMuldenRigolenElement;
class CStatistikGrafikDialog;
class CWarnungTarvelo;

namespace Ui {
class MRENamePage;
class MRESickerPage;
class MREVordimPage;
class MRERigolenErgebnisPage;
class MREZielPage;
} // namespace Ui

inline constexpr UINT IDD_MRE_NAME = 19247;
inline constexpr UINT IDD_MRE_SICKER = 19012;
inline constexpr UINT IDD_MRE_VORDIM = 19013;
inline constexpr UINT IDD_MRE_RIGOLEN_ERGEBNIS = 19023;
inline constexpr UINT IDD_MRE_ZIEL = 19033;

class CMRENamePage : public CMyPropertyPage {
public:
    CMRENamePage();
    ~CMRENamePage() override;

    void SetObjekt(CObjekt* objekt);
    CMuldenRigolenElement* GetObjekt() const { return m_pElement; }

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    // Type 0 unnetworked, 1 system, 2 sealed system.
    void OnTyp(int typ);
    void OnTypMRE_UNV() { OnTyp(0); }
    void OnTypMRE() { OnTyp(1); }
    void OnTypMRE_D() { OnTyp(2); }
    // The water-balance shares of the element's type; any other type has those of type 1.
    void WBProz();
    void OnKillfocusName();

private:
    std::unique_ptr<Ui::MRENamePage> ui_;
    CMuldenRigolenElement* m_pElement = nullptr;
};

class CMRESickerPage : public CMyPropertyPage {
public:
    CMRESickerPage();
    ~CMRESickerPage() override;

    void SetObjekt(CObjekt* objekt);
    CMRBasisElement* GetObjekt() const { return m_pElement; }
    CMulde* GetMulde() const { return m_pMulde; }

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void UpdatePage() override;
    void DataChanged() override;
    int CheckPage() override;
    void BerechneVolumenEtc();
    void OnSelchangedTreeBodenKlasseMulde();
    void OnSelchangedTreeBodenKlasseRigole();
    void OnKillfocusKfMulde();
    void OnKillfocusKfRigole();

    CTypTreeCtrl* BaumMulde() const;
    CTypTreeCtrl* BaumRigole() const;

private:
    void Hinweis(UINT text);
    std::unique_ptr<Ui::MRESickerPage> ui_;
    CMRBasisElement* m_pElement = nullptr;
    CMulde* m_pMulde = nullptr;
    int m_bFuellen = 0;
};

class CMREVordimPage : public CMyPropertyPage {
public:
    CMREVordimPage();
    ~CMREVordimPage() override;

    void SetObjekt(CObjekt* objekt);
    CMRBasisElement* GetObjekt() const { return m_pElement; }
    CMulde* GetMulde() const { return m_pMulde; }

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void UpdatePage() override;
    void DataChanged() override;
    int CheckPage() override;
    bool OnWizardFinish() override;
    // The existing and the required value of a dimension of the chosen part.
    void WertAnpassen(int which);
    void OnRadioMulde();
    void OnRadioRigole();
    void OnAnpassen();
    void OnKillfocusNMulde();
    void OnKillfocusNRigole();
    void OnKillfocusFz();
    void OnEStauGraf();
    void OnEStauGraf2();
    void BerechneVolumenEtc();
    void SetColor();

    int GetTeil() const { return m_iTeil; }
    int GetDimension() const { return m_iDimension; }
    double GetVorhanden() const { return m_fVorhanden; }
    double GetErforderlich() const { return m_fErforderlich; }

    CMyEdit m_editVorhWert;
    CMyEdit m_editErfWert;
    CMyEdit m_editVorhRigole;
    CMyEdit m_editVorhMulde;
    CMyEdit m_editErfRigole;
    CMyEdit m_editErfMulde;

protected:
    virtual int ZeigeGrafik(CStatistikGrafikDialog& dialog);
    virtual int ZeigeWarnung(CWarnungTarvelo& dialog);

private:
    void Vordimensionieren();
    std::unique_ptr<Ui::MREVordimPage> ui_;
    CMRBasisElement* m_pElement = nullptr;
    CMulde* m_pMulde = nullptr;
    int m_iTeil = 0;
    int m_iDimension = 0;
    int m_iRadio = -1;
    double m_fVorhanden = 0.0;
    double m_fErforderlich = 0.0;
};

class CMRERigolenErgebnisPage : public CMyPropertyPage {
public:
    CMRERigolenErgebnisPage();
    ~CMRERigolenErgebnisPage() override;

    void SetObjekt(CObjekt* objekt);
    CMRBasisElement* GetObjekt() const { return m_pElement; }
    void DoDataExchange(CDataExchange* pDX) override;

private:
    std::unique_ptr<Ui::MRERigolenErgebnisPage> ui_;
    CMRBasisElement* m_pElement = nullptr;
    CMulde* m_pMulde = nullptr;
};

// The targets of a trench or swale-trench element: the other such elements and the outlet.
class CMRZielTreeCtrl : public CMyTreeCtrl {
public:
    explicit CMRZielTreeCtrl(QWidget* parent = nullptr) : CMyTreeCtrl(parent) {}

    // Leaves out the element under its own name and under the name the model still knows it
    // by while a rename waits to be applied.
    void PopulateTree(CTarveloObjekt* model, UxString eigenerName, UxString ziel, UxString modellName = UxString());
    int CheckSelection(int image) override { return image == 129 || image == 131 || image == 154 ? 1 : 0; }

    CTreeCursor m_root;
    CTreeCursor m_mre;
    CTreeCursor m_rigolen;
};

class CMREZielPage : public CMyPropertyPage {
public:
    CMREZielPage();
    ~CMREZielPage() override;

    void SetObjekt(CObjekt* objekt);
    CAbfluss* GetObjekt() const { return m_pObjekt; }
    // The target the page shows and sets: the throttle's for trenches and swale-trench
    // elements, the outflow's for any other element. In the water-balance program the target
    // page sets where an element drains; this page shows that target and sets none.
    UxString GetZiel() const;
    static bool NurAnzeige();

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void UpdatePage() override;
    void DataChanged() override;
    void OnSelchangedTreeZiel();

    CMRZielTreeCtrl* Baum() const;

private:
    bool Drossel() const;
    std::unique_ptr<Ui::MREZielPage> ui_;
    CAbfluss* m_pObjekt = nullptr;
    UxString m_strElementName;
    int m_bFuellen = 0;
};

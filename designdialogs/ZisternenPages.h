/*
 * Lets the user edit a cistern on separate dialog pages, each with its own form and its own
 * pointer to the cistern. SetObjekt has to come before a page is initialised, since OnInitDialog
 * already works with that pointer. A change made on one page reaches another through the cistern's
 * fields, when that page next fills its controls. The pages do not delete the objects they point
 * to.
 */
#pragma once
// The pages of a rainwater-use cistern: name and use type (which presets the water-balance
// shares), the dimensions, the household and garden demand, and the storage volume the yearly
// yield and demand need, with one dimension fitted to it.
#include "framework/MyControls.h"
#include "framework/NamePages.h"

#include <memory>

class CBrauchwasserSpeicher;
class CEntnahme;

namespace Ui {
// Declaring these is enough for the unique_ptr members because the page destructors are defined in
// the source, where the full types are known. A destructor defaulted in this header would not
// compile.
class ZistNamePage;
class ZisternenGeometriePage;
class ZisternenNutzungPage;
class ZisternenVordimPage;
} // namespace Ui

inline constexpr UINT IDD_ZIST_NAME_PAGE = 19248;
inline constexpr UINT IDD_ZISTERNEN_GEOMETRIE_PAGE = 19034;
inline constexpr UINT IDD_ZISTERNEN_NUTZUNG_PAGE = 19035;
inline constexpr UINT IDD_ZISTERNEN_VORDIM_PAGE = 19036;
inline constexpr UINT IDS_UEBERLAUF_ANPASSEN = 19230;
inline constexpr UINT IDS_UEBERLAUF_ZU_HOCH = 5015;

// Adds the use type to the general name page. The typed pointer stands beside the object given to
// the base class, and SetObjekt sets both together.
class CZistNamePage : public CNamePageBasis {
public:
    CZistNamePage();
    ~CZistNamePage() override;

    void SetObjekt(CObjekt* objekt);
    CBrauchwasserSpeicher* GetObjekt() const { return m_pZisterne; }

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnTypHaus();
    void OnTypBewa();
    // The shares of the use type; another type leaves them.
    void WBProz_Zisterne();

    // The use type: 0 household, 1 irrigation.
    static int Nutzung(const CBrauchwasserSpeicher* z);

private:
    void Typ(int typ);
    std::unique_ptr<Ui::ZistNamePage> ui_;
    CBrauchwasserSpeicher* m_pZisterne = nullptr;
};

// Length, width and depth are entered; area and volume are shown. Length and width share Pruefe,
// while depth has its own handler because changing it can also move the overflow.
class CZisternenGeometriePage : public CMyPropertyPage {
public:
    CZisternenGeometriePage();
    ~CZisternenGeometriePage() override;

    void SetObjekt(CObjekt* objekt);
    CBrauchwasserSpeicher* GetObjekt() const { return m_pZisterne; }

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void DataChanged() override;
    void BerechneVolumenEtc();
    void ToggleInputData() {}
    void OnKillfocusLaenge();
    void OnKillfocusBreite();
    void OnKillfocusTiefe();

    CEdit m_edtBreite, m_edtLaenge, m_edtGrundflaeche, m_edtVolumen;

private:
    // feld is a field of the cistern itself, written in place when the entry is accepted.
    void Pruefe(int id, double& feld);
    std::unique_ptr<Ui::ZisternenGeometriePage> ui_;
    CBrauchwasserSpeicher* m_pZisterne = nullptr;
};

// The inputs go into the withdrawal record; the cistern supplies the name and has its results
// cleared on a change.
class CZisternenNutzungPage : public CMyPropertyPage {
public:
    CZisternenNutzungPage();
    ~CZisternenNutzungPage() override;

    // The cistern and with it its withdrawal record.
    void SetObjekt(CObjekt* objekt);
    // Replaces the record alone; a later SetObjekt overwrites it with the cistern's own.
    void SetEntnahme(CEntnahme* entnahme) { m_pEntnahme = entnahme; }
    CBrauchwasserSpeicher* GetObjekt() const { return m_pZisterne; }
    CEntnahme* GetEntnahme() const { return m_pEntnahme; }

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void DataChanged() override;
    void BerechneEntnahme();
    void OnEntnahmeAuto();
    void OnKillfocusEw();
    void OnKillfocusToilette();
    void OnKillfocusWaschen();
    void OnKillfocusGarten();
    void OnKillfocusBEWA();
    void OnKillfocusAgarten();
    void OnKillfocusEntnahmeHaushalt();
    void OnKillfocusEntnahmeGarten();

    CButton m_chkAuto;
    CEdit m_edtHaushalt, m_edtGarten;

private:
    // Checks a demand input; 1 when taken.
    int Pruefe(int id, double& feld, double max, double warnMax);
    void Toggle();
    std::unique_ptr<Ui::ZisternenNutzungPage> ui_;
    CBrauchwasserSpeicher* m_pZisterne = nullptr;
    CEntnahme* m_pEntnahme = nullptr;
};

class CZisternenVordimPage : public CMyPropertyPage {
public:
    CZisternenVordimPage();
    ~CZisternenVordimPage() override;

    void SetObjekt(CObjekt* objekt);
    CBrauchwasserSpeicher* GetObjekt() const { return m_pZisterne; }

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool OnSetActive() override;
    void DataChanged() override;
    // Chooses the dimension and loads its existing and required value; the dimension itself is
    // changed in OnAnpassen.
    void WertAnpassen(int which);
    void BerechneVolumenEtc();
    void OnVordim();
    void OnAnpassen();
    void OnRadioLaenge() { WertAnpassen(0); }
    void OnRadioBreite() { WertAnpassen(1); }
    void OnRadioTiefe() { WertAnpassen(2); }
    void OnKillfocusNs();
    void OnKillfocusAbw();

    int GetDimension() const { return m_iDimension; }
    double GetVorhanden() const { return m_fVorhanden; }
    double GetErforderlich() const { return m_fErforderlich; }

    CButton m_btnAnpassen;
    CMyEdit m_edtVorhWert, m_edtErfWert, m_edtVorhVolumen, m_edtErfVolumen;

private:
    // The cistern's design; false after the message of a failure, which changes nothing.
    bool Vordimensionierung();
    void SetColor();
    std::unique_ptr<Ui::ZisternenVordimPage> ui_;
    // Index of the checked button, as exchanged with the form; WertAnpassen sets it for 0 to 2
    // only.
    int m_iRadio = 0;
    CBrauchwasserSpeicher* m_pZisterne = nullptr;
    // The dimension OnAnpassen writes to; it outlasts a change of page.
    int m_iDimension = 0;
    // Existing and required value of the chosen dimension, held from the last WertAnpassen and not
    // updated by a design alone.
    double m_fVorhanden = 0.0;
    double m_fErforderlich = 0.0;
};

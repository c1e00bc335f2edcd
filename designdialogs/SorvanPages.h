#pragma once
// The pages of the Sorvan element: the planted bed on top (its parts and inner dimensions),
// the trench of storage blocks below (one or two rows, throttle) and the design of both parts,
// which adapts one dimension of the chosen part. A change of the parts layout asks whether the
// dimensions are to follow it.
#include "framework/MyControls.h"
#include "framework/MyDialog.h"

#include <memory>

class CMulde;
class CSorvan;
class CRigolenFuellkoerper;
class CStatistikGrafikDialog;

namespace Ui {
class TiefbeetGeometriePage;
class SorvanRigolenGeometriePage;
class SorvanVordimPage;
} // namespace Ui

inline constexpr UINT IDD_TIEFBEET_GEOMETRIE_PAGE = 19011;
inline constexpr UINT IDD_SORVAN_RIGOLE_PAGE = 19404;
inline constexpr UINT IDD_SORVAN_VORDIM_PAGE = 19401;
inline constexpr UINT IDS_ABMESSUNGEN_ANPASSEN = 19238;

// "Möchten Sie die Abmessungen anpassen?" from this library's own table (the main program's
// text of the same id is another); true on Yes.
bool FrageAbmessungenAnpassen();

class CTiefbeetGeometriePage : public CMyPropertyPage {
public:
    CTiefbeetGeometriePage();
    ~CTiefbeetGeometriePage() override;

    // A Sorvan element (its bed with it) or a bed alone.
    void SetObjekt(CObjekt* objekt);
    CMulde* GetMulde() const { return m_pMulde; }
    CSorvan* GetElement() const { return m_pElement; }

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void DataChanged() override;
    void ToggleInputData() {}
    void BerechneVolumenEtc();
    void OnKillfocusLaenge();
    void OnKillfocusBreite();
    void OnKillfocusTiefe();
    void OnKillfocusAnzmitte();
    void OnSeiterechts();
    void OnSeitelinks();

private:
    std::unique_ptr<Ui::TiefbeetGeometriePage> ui_;
    CMulde* m_pMulde = nullptr;
    CSorvan* m_pElement = nullptr;
};

class CSorvanRigolenGeometriePage : public CMyPropertyPage {
public:
    CSorvanRigolenGeometriePage();
    ~CSorvanRigolenGeometriePage() override;

    void SetObjekt(CObjekt* objekt);
    CSorvan* GetElement() const { return m_pElement; }

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void UpdatePage() override;
    void DataChanged() override;
    void ToggleInputData();
    void BerechneVolumenEtc();
    void OnKillfocusLaenge();
    void OnKillfocusBreite();
    void OnKillfocusTiefe();
    void OnKillfocusSohltiefe();
    void OnKillfocusSk();
    void OnKillfocusAnzspelemente();
    void OnKillfocusDrosselspende();
    void OnKillfocusQdrossel();
    void OnCheckDrosAuto();
    void OnEinreihig();
    void OnZweireihig();
    void OnButtonSpelement();

    CMyEdit m_editSk;            // 19573
    CMyEdit m_editAnzahl;        // 19594
    CButton m_buttonDetails;     // 19626
    CMyEdit m_editDrosselspende; // 19525
    CMyEdit m_editQDrossel;      // 19557

protected:
    // Shows the block record, nothing editable; IDOK or IDCANCEL.
    virtual int ZeigeBlockDaten(CRigolenFuellkoerper& satz);

private:
    void Reihen(int reihen);

    std::unique_ptr<Ui::SorvanRigolenGeometriePage> ui_;
    CSorvan* m_pElement = nullptr;
};

class CSorvanVordimPage : public CMyPropertyPage {
public:
    CSorvanVordimPage();
    ~CSorvanVordimPage() override;

    void SetObjekt(CObjekt* objekt);
    CSorvan* GetElement() const { return m_pElement; }
    CMulde* GetMulde() const { return m_pMulde; }

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void UpdatePage() override;
    void DataChanged() override;
    int CheckPage() override;
    bool OnWizardFinish() override;
    void BerechneVolumenEtc();
    void WertAnpassen(int wert);
    void SetColor();
    void OnRadioMulde();
    void OnRadioRigole();
    void OnRadioLaenge() { WertAnpassen(0); }
    void OnRadioBreite() { WertAnpassen(1); }
    void OnRadioTiefe() { WertAnpassen(2); }
    void OnAnpassen();
    void OnKillfocusNMulde();
    void OnKillfocusNRigole();
    void OnKillfocusFz();
    void OnEStauGraf();
    void OnEStauGraf2();

    // The part adapted (0 bed, 1 trench) and its dimension (0 length, 1 width, 2 depth).
    int GetTeil() const { return m_iTeil; }
    int GetWert() const { return m_iWert; }
    double GetVorhanden() const { return m_fVorhanden; }
    double GetErforderlich() const { return m_fErforderlich; }

    CButton m_buttonAnpassen;
    CMyEdit m_editVorhanden;       // 19617
    CMyEdit m_editErforderlich;    // 19618
    CMyEdit m_editVolumenRigole;   // 19610
    CMyEdit m_editVolumenMulde;    // 19609
    CMyEdit m_editErfRigole;       // 19607
    CMyEdit m_editErfMulde;        // 19606

protected:
    virtual int ZeigeGrafik(CStatistikGrafikDialog& grafik);
    virtual void ZeigeWarnung(const CString& text);

private:
    void Bemesse();

    std::unique_ptr<Ui::SorvanVordimPage> ui_;
    CSorvan* m_pElement = nullptr;
    CMulde* m_pMulde = nullptr;
    int m_iTeil = 0;
    int m_iRadio = -1;
    int m_iWert = 0;
    double m_fVorhanden = 0.0;
    double m_fErforderlich = 0.0;
};

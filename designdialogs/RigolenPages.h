#pragma once
// The trench's pages: geometry with the fill and its storage modules, the drain pipe with its
// shafts and the throttle, the results, and the design. The geometry and pipe pages also
// serve the trench part of a swale-trench element.
#include "base/ui/NumControls.h"
#include "framework/MyControls.h"
#include "framework/MyDialog.h"
#include "model/infiltration/RigolenFuellkoerper.h"

#include <functional>
#include <memory>

class CRigoleBasis;
class QLabel;
class CStatistikGrafikDialog;
class CWarnungTarvelo;

namespace Ui {
class RigolenGeometriePage;
class RigolenDrosselPage;
class RigolenErgebnisPage;
class RigolenVordimPage;
class SpeicherelementDialog;
} // namespace Ui

inline constexpr UINT IDD_RIGOLEN_GEOMETRIE = 19024;
inline constexpr UINT IDD_RIGOLEN_DROSSEL = 19019;
inline constexpr UINT IDD_RIGOLEN_ERGEBNIS = 19022;
inline constexpr UINT IDD_RIGOLEN_VORDIM = 19026;
inline constexpr UINT IDD_SPEICHERELEMENT = 19300;
// The fill table's row of the modular storage element.
inline constexpr int FUELLKOERPER_SPEICHERELEMENT = 2;

// The sizes of one storage module; editable or shown only.
class CSpeicherelementDialog : public CMyDialog {
public:
    CSpeicherelementDialog(CWnd* parent, int editierbar);
    ~CSpeicherelementDialog() override;

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

    CRigolenFuellkoerper m_cFuellkoerper;
    CMyEdit m_editBreite;
    CMyEdit m_editLaenge;
    CMyEdit m_editSpeicherKoeff;
    CMyEdit m_editHoehe;

private:
    std::unique_ptr<Ui::SpeicherelementDialog> ui_;
    int m_bEditierbar;
};

class CRigolenGeometriePage : public CMyPropertyPage {
public:
    CRigolenGeometriePage();
    ~CRigolenGeometriePage() override;

    void SetObjekt(CObjekt* objekt);
    CRigoleBasis* GetObjekt() const { return m_pRigole; }

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool OnSetActive() override;
    void UpdatePage() override;
    void DataChanged() override;
    void BerechneVolumenEtc();
    void ToggleInputData();
    void OnSelchangeComboSptyp();
    void OnButtonSpelement();
    void OnKillfocusLaenge();
    void OnKillfocusBreite();
    void OnKillfocusTiefe();
    void OnKillfocusUeberdeckung();
    void OnKillfocusSk();
    void OnKillfocusAnzspelemente();

    CComboBox m_comboSptyp;
    // Answers the storage-element dialog in place of showing it (tests); empty: shown modally.
    std::function<int(CSpeicherelementDialog&)> m_fnSpeicherelement;

protected:
    virtual int ZeigeSpeicherelement(CSpeicherelementDialog& dialog);

private:
    std::unique_ptr<Ui::RigolenGeometriePage> ui_;
    CRigoleBasis* m_pRigole = nullptr;
    int m_iFuellAlt = 0;
};

class CRigolenDrosselPage : public CMyPropertyPage {
public:
    CRigolenDrosselPage();
    ~CRigolenDrosselPage() override;

    void SetObjekt(CObjekt* objekt);
    CRigoleBasis* GetObjekt() const { return m_pRigole; }

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool OnSetActive() override;
    void UpdatePage() override;
    void DataChanged() override;
    void BerechneVolumenEtc();
    void OnCheckDrosAuto();
    void OnCheckSchachtvolumen();
    void OnKillfocusQdrossel();
    void OnKillfocusDrosselspende();
    void OnKillfocusAnzahlschaechte();
    void OnKillfocusAnzahlstraenge();
    void OnKillfocusDnAussen();
    void OnKillfocusDnInnen();
    void OnKillfocusSchachthoehe();
    void OnSelchangeComboDn();
    void OnKillfocusComboDn();
    void OnKillfocusComboSchachtdurchmesser();

    CNumberComboBox m_comboDN;
    CNumberComboBox m_comboSchachtDN;

private:
    void DurchmesserFest();
    // The throttle's fields as the element and its automatic flag allow them.
    void DrosselFelder();
    std::unique_ptr<Ui::RigolenDrosselPage> ui_;
    CRigoleBasis* m_pRigole = nullptr;
    QLabel* m_pOhneDrossel = nullptr;
};

// The trench results; the swale-trench element's results page shows the same fields. The
// figures of a design that is not one of its inputs as they are show as "–".
void RigolenErgebnisse(CMyPropertyPage& seite, CDataExchange* pDX, CRigoleBasis& rigole, double flaecheHa);

class CRigolenErgebnisPage : public CMyPropertyPage {
public:
    CRigolenErgebnisPage();
    ~CRigolenErgebnisPage() override;

    void SetObjekt(CObjekt* objekt);
    CRigoleBasis* GetObjekt() const { return m_pRigole; }
    void DoDataExchange(CDataExchange* pDX) override;

private:
    std::unique_ptr<Ui::RigolenErgebnisPage> ui_;
    CRigoleBasis* m_pRigole = nullptr;
};

class CRigolenVordimPage : public CMyPropertyPage {
public:
    CRigolenVordimPage();
    ~CRigolenVordimPage() override;

    void SetObjekt(CObjekt* objekt);
    CRigoleBasis* GetObjekt() const { return m_pRigole; }

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void UpdatePage() override;
    void DataChanged() override;
    int CheckPage() override;
    bool OnWizardFinish() override;
    void WertAnpassen(int which);
    void OnAnpassen();
    void OnKillfocusN();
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
    virtual int ZeigeGrafik(CStatistikGrafikDialog& dialog);
    virtual int ZeigeWarnung(CWarnungTarvelo& dialog);

private:
    void Vordimensionieren(bool nurEinmal);
    std::unique_ptr<Ui::RigolenVordimPage> ui_;
    CRigoleBasis* m_pRigole = nullptr;
    int m_iDimension = 0;
    int m_iRadio = -1;
    double m_fVorhanden = 0.0;
    double m_fErforderlich = 0.0;
    int m_bWarnung = 0;
};

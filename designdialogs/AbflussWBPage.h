#pragma once
// The water balance of one element: its yearly inflow split by the three shares into
// evaporation, infiltration (a cistern's withdrawal) and runoff, in m³ or in mm over its area.
// The inflow comes from a balance of the whole model computed with the sheet's entries on a
// temporary set of links; the model is left as it was, its links included.
#include "framework/MyDialog.h"

#include <memory>
#include <vector>

class CAbfluss;
class CAngeFlaechenPage;
class CKreisGrafik;
class QLabel;

namespace Ui {
class WasserbilanzPage;
}

inline constexpr UINT IDD_WASSERBILANZ_PAGE = 19245;

class CAbflussWBPage : public CMyPropertyPage {
public:
    CAbflussWBPage();
    ~CAbflussWBPage() override;

    void SetObjekt(CObjekt* objekt);
    CAbfluss* GetObjekt() const { return m_pObjekt; }
    void SetElementName(const UxString& name) { m_strElementName = name; }
    const UxString& GetElementName() const { return m_strElementName; }
    // The areas pages whose kept connections the balance is to include.
    void SetFlaechenSeiten(std::vector<CAngeFlaechenPage*> seiten) { m_flaechenSeiten = std::move(seiten); }

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool OnSetActive() override;
    void ProzAktuell(int);
    void WBRechnung();
    void OnInMM();
    void OnGrafik();

    // What the page shows: inflow, evaporation, infiltration, runoff, share sum, sum.
    struct Werte {
        double zufluss = 0, verdunstung = 0, versickerung = 0, abfluss = 0, prozSumme = 0, summe = 0;
        bool mm = false;
    };
    const Werte& GetWerte() const { return m_werte; }
    CAbfluss* GetModellElement() const { return m_pModell; }
    // The balance with the sheet's entries; the model's own balance is restored afterwards.
    void BerechneBilanz();

protected:
    virtual int ZeigeGrafik(CKreisGrafik& grafik);

private:
    void Pruefe(int id, double& wert);
    CAbfluss* SucheModellElement() const;

    std::unique_ptr<Ui::WasserbilanzPage> ui_;
    CAbfluss* m_pObjekt = nullptr;
    CAbfluss* m_pModell = nullptr;
    UxString m_strElementName;
    std::vector<CAngeFlaechenPage*> m_flaechenSeiten;
    // From the last balance: the yearly inflow (m³) and the area it falls on (ha).
    double m_fZufluss = 0.0;
    double m_fFlaeche = 0.0;
    Werte m_werte;
    QLabel* m_pHinweis = nullptr;
};

#pragma once
// The water balance of the whole developed site: precipitation, evaporation, infiltration and
// runoff in percent and as volumes per year or depths over the site. It edits nothing; on
// opening it has the model recompute its balance, and its chart sets the developed site
// against the undeveloped one of the design rain.
#include "framework/MyDialog.h"

#include <memory>

class CWasserBilanz;
class CKreisGrafik;

namespace Ui {
class GesamtWBPage;
}

inline constexpr UINT IDD_GESAMTWB = 19246;

class CGesamtWBPage : public CMyPropertyPage {
public:
    CGesamtWBPage();
    ~CGesamtWBPage() override;

    // The model's own record, not a copy; without one the page takes the model's.
    void SetWasserBilanz(CWasserBilanz* wb) { m_pWB = wb; }
    CWasserBilanz* GetWasserBilanz() const { return m_pWB; }
    int GetMM() const { return m_bMM; }

    bool OnInitDialog() override;
    // Every showing of the page opens it anew on the model as it is then.
    bool OnSetActive() override;
    // The shares of the balance as it stands; nothing without precipitation.
    void ZeigeProzente();
    void WBRechnung();
    void OnInMM();
    void OnGrafik();

protected:
    virtual int ZeigeGrafik(CKreisGrafik& grafik);

private:
    CWasserBilanz* Bilanz();
    // Recomputes the model's balance and shows it.
    void Oeffnen();
    std::unique_ptr<Ui::GesamtWBPage> ui_;
    CWasserBilanz* m_pWB = nullptr;
    int m_bMM = 0;
};

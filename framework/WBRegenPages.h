#pragma once
// The climate pages of the water balance on the design rain: the undeveloped site's yearly
// precipitation and its shares of evaporation, infiltration and runoff (in percent or as
// depths), and the climate data page (precipitation, temperature, yearly evaporation, the
// last typed in or taken from a table by soil and vegetation).
#include "framework/MyDialog.h"

#include <memory>
#include <vector>

class CBemessungsregen;
class CKreisGrafik;

namespace Ui {
class WBRegen2Page;
class WBRegenPage;
} // namespace Ui

inline constexpr UINT IDD_WBREGEN2 = 11639;
inline constexpr UINT IDD_WBREGEN = 11637;
inline constexpr UINT IDS_WB_UNBEBAUT = 2531;

// The six labels of the water-balance terms, in the order the charts take them.
std::vector<UxString> WBBeschriftungen();

// Where the design rain keeps the climate data of the water balance (its reserved fields).
double& WBVerdunstungssumme(CBemessungsregen& regen);
double& WBTemperatur(CBemessungsregen& regen);
int& WBModus(CBemessungsregen& regen);
int& WBVegetation(CBemessungsregen& regen);
int& WBBoden(CBemessungsregen& regen);

// The yearly evaporation [mm/a] of soil type (0 sandy, 1 cohesive) and vegetation type (0 bare
// to 4 coniferous forest); false for a type outside the table.
bool WBVerdunstungAusTabelle(int boden, int vegetation, double& verdunstung);

class CWBRegen2 : public CMyPropertyPage {
public:
    CWBRegen2();
    ~CWBRegen2() override;

    void SetRegen(CBemessungsregen* regen) { m_pRegen = regen; }
    CBemessungsregen* GetRegen() const { return m_pRegen; }

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool OnSetActive() override;

    void ProzAktuell(int);
    void WBRechnung();
    void WBRechnung2();

    void OnKillfocusProzQab();
    void OnKillfocusProzVerd();
    void OnKillfocusProzVers();
    void OnKillfocusPP();
    void OnEinMM();
    void OnEinPROZ();
    void OnGrafik();

    double GetQab() const { return m_fQab; }
    double GetVerd() const { return m_fVerd; }
    double GetVers() const { return m_fVers; }

protected:
    // Shows the chart modally; tests look at it instead.
    virtual int ZeigeGrafik(CKreisGrafik& grafik);

private:
    // The page's start: read-only fields and radio of the input mode, depths and sums.
    void Oeffnen();
    void Eingabemodus(int mm);
    // The kill-focus check of a field; a refused value is put back into its edit. 1 when taken.
    int Pruefe(int id, double& wert, double max, const char* format);
    std::unique_ptr<Ui::WBRegen2Page> ui_;
    CBemessungsregen* m_pRegen = nullptr;
    double m_fQab = 0.0;
    double m_fVerd = 0.0;
    double m_fVers = 0.0;
};

class CWBRegenPage : public CMyPropertyPage {
public:
    CWBRegenPage();
    ~CWBRegenPage() override;

    void SetRegen(CBemessungsregen* regen) { m_pRegen = regen; }
    CBemessungsregen* GetRegen() const { return m_pRegen; }

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool OnSetActive() override;
    void UpdatePage() override;
    void DataChanged() override;

    void BerechnenVerd();
    void OnTurk();
    void OnVegetation(int typ);
    void OnBoden(int typ);

private:
    // The page's start: the radios of soil and vegetation, the fields the table mode enables.
    void Oeffnen();
    void Freigabe();
    std::unique_ptr<Ui::WBRegenPage> ui_;
    CBemessungsregen* m_pRegen = nullptr;
};

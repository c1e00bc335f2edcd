#pragma once
// The design rain page: Reinhold (a place and its r15,1) or the heavy-rain statistics (the
// KOSTRA cell of the site and twelve depths), a cell taken over from the rainfall statistics
// map, and the chart of the depth statistics. It edits the sheet's working copy.
#include "framework/MyDialog.h"

#include <memory>

class CBemessungsregen;
class CKostraDialog;
class CStatistikGrafikDialog;

namespace Ui {
class BemessungsregenPage;
}

inline constexpr UINT IDD_BEMESSUNGSREGEN_PAGE = 11002;

class CBemessungsregenPage : public CMyPropertyPage {
public:
    CBemessungsregenPage();
    ~CBemessungsregenPage() override;

    void SetRegen(CBemessungsregen* regen) { m_pRegen = regen; }
    CBemessungsregen* GetRegen() const { return m_pRegen; }

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool OnSetActive() override;
    void UpdatePage() override;
    // The twelve depths (and the return period they belong to) into their edits.
    void UpdateDaten();

    void OnTypReinhold();
    void OnTypKostra();
    void OnKillfocusComboOrt();
    void OnSelchangeComboOrt();
    void OnKillfocusRegenspende();
    // Depth i in the design rain's order (0 = 15 min, 1 a ... 11 = 72 h, T2).
    void OnKillfocusHn(int i);
    void OnKillfocusTstuetz2();
    void OnKillfocusEditX();
    void OnKillfocusEditY();
    void OnRegengrafik();
    void OnRegenstatistik();

    // The edit of depth i.
    static int HoehenId(int i);

protected:
    // Show the windows modally; tests look at them instead.
    virtual int ZeigeKarte(CKostraDialog& dialog);
    virtual int ZeigeStatistik(CStatistikGrafikDialog& dialog);

private:
    void Zelle(int id);
    std::unique_ptr<Ui::BemessungsregenPage> ui_;
    CBemessungsregen* m_pRegen = nullptr;
};

#pragma once
// The project data, firm data and no-selection pages of the object property sheet. The first
// two edit the sheet's working copies of the model's records; every keystroke counts as a
// change, so Apply and the save question follow the user's typing.
#include "framework/MyDialog.h"

#include <memory>

class CProjektdaten;
class CFirmendaten;

namespace Ui {
class ProjektPage;
class FirmaPage;
class NoselectionPage;
} // namespace Ui

inline constexpr UINT IDD_PROJEKT_PAGE = 11013;
inline constexpr UINT IDD_FIRMA_PAGE = 11006;
inline constexpr UINT IDD_NOSELECTION_PAGE = 11011;

class CProjektPage : public CMyPropertyPage {
public:
    CProjektPage();
    ~CProjektPage() override;

    void SetDaten(CProjektdaten* daten) { m_pDaten = daten; }
    CProjektdaten* GetDaten() const { return m_pDaten; }
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnWizardFinish() override;

private:
    CProjektdaten* m_pDaten = nullptr;
    std::unique_ptr<Ui::ProjektPage> ui_;
};

class CFirmaPage : public CMyPropertyPage {
public:
    CFirmaPage();
    ~CFirmaPage() override;

    void SetDaten(CFirmendaten* daten) { m_pDaten = daten; }
    CFirmendaten* GetDaten() const { return m_pDaten; }
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnWizardFinish() override;

private:
    CFirmendaten* m_pDaten = nullptr;
    std::unique_ptr<Ui::FirmaPage> ui_;
};

class CNoselectionPage : public CMyPropertyPage {
public:
    CNoselectionPage();
    ~CNoselectionPage() override;

private:
    std::unique_ptr<Ui::NoselectionPage> ui_;
};

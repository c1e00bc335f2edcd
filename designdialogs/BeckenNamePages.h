#pragma once
// The first pages of a retention basin and of a green roof: name, comment and construction
// type, which presets the element's water-balance shares; the roof's page also takes the roof
// area in m² or ha.
#include "framework/NamePages.h"

#include <memory>

class CRHB;
class CGruendach;

namespace Ui {
class RHBNamePage;
class GDachNamePage;
} // namespace Ui

inline constexpr UINT IDD_RHB_NAME_PAGE = 19405;
inline constexpr UINT IDD_GDACH_NAME_PAGE = 19249;

class CRHBNamePage : public CNamePageBasis {
public:
    CRHBNamePage();
    ~CRHBNamePage() override;

    void SetObjekt(CObjekt* objekt);
    CRHB* GetObjekt() const { return m_pRHB; }

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnTypErde();
    void OnTypBeton();
    // The shares of the construction type; another type leaves them.
    void WBProz_RHB();

private:
    void Typ(int typ);
    std::unique_ptr<Ui::RHBNamePage> ui_;
    CRHB* m_pRHB = nullptr;
};

class CGDachNamePage : public CNamePageBasis {
public:
    CGDachNamePage();
    ~CGDachNamePage() override;

    void SetObjekt(CObjekt* objekt);
    CGruendach* GetObjekt() const { return m_pGDach; }

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnTypExt();
    void OnTypInt();
    void WBProz_GD();
    void OnUnitM2();
    void OnUnitHa();
    void OnKillfocusFlaeche();

    const CString& GetEinheit() const { return m_strEinheit; }

private:
    void Typ(int typ);
    void Einheit(int einheit);
    std::unique_ptr<Ui::GDachNamePage> ui_;
    CString m_strEinheit;
    CGruendach* m_pGDach = nullptr;
};

#pragma once
// The first page of every object property sheet: name and comment of the object, and where
// it has a place, its coordinates (and height). The pages edit the sheet's working copy; a new
// name reaches it only through the name check. In the infiltration-design host the
// coordinates are hidden.
#include "framework/MyDialog.h"

#include <memory>

class CObjekt;
class CKoorObjekt;

namespace Ui {
class NamePage;
class BeckenNamePage;
class ObjektNamePage;
} // namespace Ui

inline constexpr UINT IDD_NAME_PAGE = 11010;
inline constexpr UINT IDD_BECKEN_NAME_PAGE = 11001;
inline constexpr UINT IDD_OBJEKT_NAME_PAGE = 11012;
inline constexpr UINT IDS_GRUNDWASSER = 1067;
inline constexpr double kKoordinatenGrenze = 9.99e10;

// What the three name pages share: the object pointer, name and comment.
class CNamePageBasis : public CMyPropertyPage {
public:
    explicit CNamePageBasis(UINT templateId);

    void SetObjekt(CObjekt* objekt) { m_pObjekt = objekt; }
    CObjekt* GetObjekt() const { return m_pObjekt; }
    void DoDataExchange(CDataExchange* pDX) override;
    // The check when the name field loses the focus; 1 when the name was taken.
    virtual int OnKillfocusName();

protected:
    // Connects the notifications; derived pages call it after setting up their form.
    void Verbinde(bool koordinaten, bool hoehe);
    CObjekt* m_pObjekt = nullptr;
};

class CObjektNamePage : public CNamePageBasis {
public:
    CObjektNamePage();
    ~CObjektNamePage() override;

private:
    std::unique_ptr<Ui::ObjektNamePage> ui_;
};

class CNamePage : public CNamePageBasis {
public:
    CNamePage();
    ~CNamePage() override;

    void SetObjekt(CKoorObjekt* objekt);
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The groundwater object keeps its name.
    int OnKillfocusName() override;

private:
    std::unique_ptr<Ui::NamePage> ui_;
};

class CBeckenNamePage : public CNamePageBasis {
public:
    CBeckenNamePage();
    ~CBeckenNamePage() override;

    void SetObjekt(CKoorObjekt* objekt);
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CStatic m_txtHochM, m_txtRechtsM, m_txtRechts, m_txtHoch, m_grpKoordinaten;
    CEdit m_edtHoch, m_edtRechts;

private:
    std::unique_ptr<Ui::BeckenNamePage> ui_;
};

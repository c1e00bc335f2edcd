#pragma once
// Where an element's outflow goes: the tree of every element that may receive it, grouped by
// kind, and the page that writes the chosen target into the sheet's working copy. A target
// that already drains into the element would close a flow cycle and is refused.
#include "framework/MyDialog.h"
#include "framework/MyTreeCtrl.h"

#include <memory>

class CAbfluss;

namespace Ui {
class ZielPage;
}

inline constexpr UINT IDD_ZIEL_PAGE = 11621;
inline constexpr UINT IDS_ZIEL_ALLE_KOMPONENTEN = 5534;
// Refusal of a target that lies upstream of the element.
inline constexpr UINT IDS_ZIEL_KREISLAUF = 11625;

// Intermediate base of the data pages of area infiltration and shafts.
class CAbflussPage : public CMyPropertyPage {
public:
    CAbflussPage() = default;
    explicit CAbflussPage(UINT templateId) : CMyPropertyPage(templateId) {}
};

class CAbflussTreeCtrl : public CMyTreeCtrl {
public:
    explicit CAbflussTreeCtrl(QWidget* parent = nullptr) : CMyTreeCtrl(parent) {}

    // Leaves out the element under its own name and, when the sheet renamed it but has not
    // applied the name yet, under the name the model still knows it by.
    void PopulateTree(CTarveloObjekt* model, UxString eigenerName, UxString ziel, UxString modellName = UxString());
    int CheckSelection(int code) override;

    // The group cursors in the order of creation (root first).
    CTreeCursor m_root;
    CTreeCursor m_gruppe[14];
};

class CZielPage : public CMyPropertyPage {
public:
    CZielPage();
    ~CZielPage() override;

    void SetObjekt(CObjekt* objekt);
    CAbfluss* GetObjekt() const { return m_pObjekt; }
    // The element's name in the model when it differs from the copy's (renamed, not applied).
    void SetElementName(const UxString& name) { m_strElementName = name; }

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void UpdatePage() override;
    // A selection change of the tree; only the user's changes count.
    void OnSelchangedTreeZiel();
    // Whether the named element drains, along its targets, into this element.
    bool LiegtOberhalb(const UxString& ziel) const;

    CAbflussTreeCtrl* Baum() const;

private:
    std::unique_ptr<Ui::ZielPage> ui_;
    CAbfluss* m_pObjekt = nullptr;
    UxString m_strElementName;
    int m_bFuellen = 0;
};

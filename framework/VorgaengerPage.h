#pragma once
// What drains into an element: the reverse of the target relation, read-only, from the
// predecessor lists the model last built.
#include "framework/MyDialog.h"
#include "framework/MyTreeCtrl.h"

#include <memory>

class CAbfluss;

namespace Ui {
class VorgaengerPage;
}

inline constexpr UINT IDD_VORGAENGER_PAGE = 11019;

class CVorgaengerTreeCtrl : public CMyTreeCtrl {
public:
    explicit CVorgaengerTreeCtrl(QWidget* parent = nullptr) : CMyTreeCtrl(parent) {}

    void PopulateTree(CTarveloObjekt* model, CObjektListe* liste);

    CTreeCursor m_root;
};

class CVorgaengerPage : public CMyPropertyPage {
public:
    CVorgaengerPage();
    ~CVorgaengerPage() override;

    void SetObjekt(CObjekt* objekt);
    CAbfluss* GetObjekt() const { return m_pObjekt; }

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void UpdatePage() override;

    CVorgaengerTreeCtrl* Baum() const;

private:
    std::unique_ptr<Ui::VorgaengerPage> ui_;
    CAbfluss* m_pObjekt = nullptr;
};

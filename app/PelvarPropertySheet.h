#pragma once
// The program's element sheet: the library's sheet with the pages of the bill-of-quantities
// records. Each record class has one working copy, made on first use and kept out of the
// model's lists; Apply writes it back into the record.
#include "app/LVTextPages.h"
#include "designdialogs/PelvarPropertySheetBasis.h"

class CMassenTextTitel;
class CMassenTextAllg;
class CMassenTextFormteil;
class CMassenTextSchacht;

inline constexpr UINT IDS_MASSENERMITTLUNG = 19213;

class CPelvarPropertySheet : public CPelvarPropertySheetBasis {
public:
    explicit CPelvarPropertySheet(CWnd* parent = nullptr, int bWizard = 0);
    ~CPelvarPropertySheet() override;

    void CreatePages(int typ, UxString name) override;
    void CopyFromSystem(int typ, UxString name) override;
    int CopyToSystem() override;
    int Create(CWnd* parent, DWORD style = 0, DWORD exStyle = 0) override;
    CObjekt* GetOriginal() const override;

    // Whether a code names a bill-of-quantities record.
    static bool IstMassenCode(int typ);
    // The record of the name in the model's bill list, or null.
    CMassenTextTitel* FindeSatz(const UxString& name) const;
    // The pages a bill code shows, in order; whether a record of the name exists matters.
    std::vector<CMyPropertyPage*> MassenSeitenVon(int typ, bool satzDa);

    CMassenTextTitel* GetTitelKopie() const { return m_pTitelKopie; }
    CMassenTextAllg* GetAllgKopie() const { return m_pAllgKopie; }
    CMassenTextFormteil* GetFormteilKopie() const { return m_pFormteilKopie; }
    CMassenTextSchacht* GetSchachtKopie() const { return m_pSchachtKopie; }

    CMassenTextTitelPage m_pageMassenTextTitel;
    CMassenTextAllgPage m_pageMassenTextAllg;
    CMassenLangTextPage m_pageMassenLangText;
    CMassenTextSchachtPage m_pageMassenTextSchacht;
    CMassenTextFormteilPage m_pageMassenTextFormteil;

private:
    // The record being edited for the sheet's code, or null.
    CMassenTextTitel* Satz() const;
    void BindeSeiten(CMassenTextTitel* kopie);

    CMassenTextTitel* m_pTitelKopie = nullptr;
    CMassenTextTitel* m_pTitel = nullptr;
    CMassenTextAllg* m_pAllgKopie = nullptr;
    CMassenTextAllg* m_pAllg = nullptr;
    CMassenTextFormteil* m_pFormteilKopie = nullptr;
    CMassenTextFormteil* m_pFormteil = nullptr;
    CMassenTextSchacht* m_pSchachtKopie = nullptr;
    CMassenTextSchacht* m_pSchacht = nullptr;
};

#pragma once
// The design program's options sheet: the framework's program options and table layout pages,
// and outside this program a page with the printed report's switches (quantity take-off,
// sorted tables, empty tables), which live in the model and are saved with the project.
#include "framework/OptionenSheet.h"

#include <memory>

namespace Ui {
class BerichtOptionen1;
}

inline constexpr UINT IDD_BERICHT_OPTIONEN1 = 19005;

class CBerichtOptionen1 : public CMyPropertyPage {
public:
    CBerichtOptionen1();
    ~CBerichtOptionen1() override;

    void SetDocument(CDocumentBasis* doc) { m_pDoc = doc; }
    CDocumentBasis* GetDocument() const { return m_pDoc; }
    void CopyFromSystem();
    void CopyToSystem();
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCheckMassen() { SetModified(true); }
    void OnCheckSortiert() { SetModified(true); }
    void OnCheckLeeretabellen() { SetModified(true); }

    int m_bMassen = 0;
    int m_bLeereTabellen = 0;
    int m_bSortiert = 0;

private:
    std::unique_ptr<Ui::BerichtOptionen1> ui_;
};

class COptionenPropSheet : public COptionenPropSheetBasis {
public:
    COptionenPropSheet(UINT captionId, CWnd* parent, UINT startPage, CDocumentBasis* doc);
    ~COptionenPropSheet() override;

    void CopyToSystem() override;
    void CopyFromSystem() override;

    CBerichtOptionen1 m_pageBericht1;
};

/*
 * Carries three report switches between the model and a property page, and adds that page to the
 * options sheet. CopyFromSystem takes the flags from the model into the page's int members,
 * DoDataExchange moves them between members and check boxes, and CopyToSystem writes them back,
 * also on OK. The sheet passes its own copy calls to the page first and then to its base. With
 * iCallingProgramm_g at 6 the page is neither added nor copied. The page needs its document first:
 * without one, or without a model, both copies do nothing.
 */
#include "designdialogs/OptionenPropSheet.h"

#include "framework/DocumentBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"

#include "ui_BerichtOptionen1.h"

#include <QAbstractButton>

CBerichtOptionen1::CBerichtOptionen1()
    : CMyPropertyPage(IDD_BERICHT_OPTIONEN1), ui_(std::make_unique<Ui::BerichtOptionen1>())
{
    // This creates the check boxes that the connections below use, so it has to come first.
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    QObject::connect(ui_->id19515, &QAbstractButton::clicked, GetWidget(), [this] { OnCheckMassen(); });
    QObject::connect(ui_->id19517, &QAbstractButton::clicked, GetWidget(), [this] { OnCheckSortiert(); });
    QObject::connect(ui_->id19514, &QAbstractButton::clicked, GetWidget(), [this] { OnCheckLeeretabellen(); });
}

CBerichtOptionen1::~CBerichtOptionen1() = default;

void CBerichtOptionen1::CopyFromSystem()
{
    CTarveloObjekt* model = m_pDoc ? m_pDoc->GetTarveloObjekt() : nullptr;
    if (!model) return;
    m_bMassen = model->bBerichtMassenermittlung;
    m_bSortiert = model->bBerichtSortiert;
    m_bLeereTabellen = model->bBerichtLeereTabellen;
}

void CBerichtOptionen1::CopyToSystem()
{
    CTarveloObjekt* model = m_pDoc ? m_pDoc->GetTarveloObjekt() : nullptr;
    if (!model) return;
    model->bBerichtMassenermittlung = m_bMassen;
    model->bBerichtSortiert = m_bSortiert;
    model->bBerichtLeereTabellen = m_bLeereTabellen;
}

void CBerichtOptionen1::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, 19515, m_bMassen);
    DDX_Check(pDX, 19517, m_bSortiert);
    DDX_Check(pDX, 19514, m_bLeereTabellen);
}

bool CBerichtOptionen1::OnInitDialog()
{
    // The base looks for the active document; the sheet gave this page its own.
    CDocumentBasis* doc = m_pDoc;
    CMyPropertyPage::OnInitDialog();
    if (doc) m_pDoc = doc;
    return true;
}

void CBerichtOptionen1::OnOK()
{
    CopyToSystem();
    CMyPropertyPage::OnOK();
}

COptionenPropSheet::COptionenPropSheet(UINT captionId, CWnd* parent, UINT startPage, CDocumentBasis* doc)
    : COptionenPropSheetBasis(captionId, parent, startPage, doc)
{
    if (iCallingProgramm_g != 6) {
        AddPage(&m_pageBericht1);
        m_pageBericht1.SetDocument(doc);
    }
}

COptionenPropSheet::~COptionenPropSheet()
{
    // The page is a member and is destroyed before the base sheet's destructor runs, so it is
    // taken out while it still exists.
    RemovePage(&m_pageBericht1);
}

void COptionenPropSheet::CopyFromSystem()
{
    if (iCallingProgramm_g != 6) {
        m_pageBericht1.CopyFromSystem();
        // The copy fills members only; a page whose controls are up needs this exchange to show
        // them.
        if (m_pageBericht1.IsInitialized()) m_pageBericht1.UpdateData(false);
    }
    COptionenPropSheetBasis::CopyFromSystem();
}

void COptionenPropSheet::CopyToSystem()
{
    if (iCallingProgramm_g != 6) m_pageBericht1.CopyToSystem();
    COptionenPropSheetBasis::CopyToSystem();
}

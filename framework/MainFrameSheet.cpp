// The main frame's modeless object property sheet: made on the first request, filled for each
// object the user opens, gone when it says it is done.
#include "framework/MainFrameBasis.h"

#include "framework/PropertySheetBasis.h"

#include <QDialog>

void CMainFrameBasis::OnPSheetOpen()
{
    if (!m_pPropSheet) {
        auto* sheet = new CPropertySheetBasis(this, 0);
        sheet->Create(this);
        m_pPropSheet = sheet;
    }
    auto* sheet = dynamic_cast<CPropertySheetBasis*>(m_pPropSheet);
    if (sheet && !sheet->IsWindowVisible()) sheet->ShowWindow(true);
}

CPropertySheetBasis* CMainFrameBasis::GetModelessSheet() const
{
    return dynamic_cast<CPropertySheetBasis*>(m_pPropSheet);
}

void CMainFrameBasis::OnPSheetChanged(CTarveloObjekt* system, int typ, UxString name)
{
    auto* sheet = dynamic_cast<CPropertySheetBasis*>(m_pPropSheet);
    if (!sheet) return;
    sheet->Fuelle(system, typ, name);
}

#pragma once
// The planning document of the program: the model with the progress marks of the guide,
// item kinds of the selection, the element images, and the exchange commands (model CSV
// object archive export, new elements by command).
#include "framework/DocumentBasis.h"

#include <array>

class CPelvarTreeView;

inline constexpr UINT ID_DATEI_EXPORT_ARCHIV = 19717;
inline constexpr UINT IDS_ARCHIV_NICHT_SCHREIBBAR = 24538;  // "... kann nicht geschrieben werden"

class CPelvarDoc : public CDocumentBasis {
public:
    CPelvarDoc();

    void Serialize(CArchive& ar) override;
    bool OnNewDocument() override;
    void SetImageList() override;
    void SetItemTyp() override;
    static int ItemTypPelvar(int code);

    // The element code of a new-element command; -1 for none.
    static int ElementCodeVonBefehl(UINT id);
    void OnNeuesElement(UINT id);
    void OnDateiExportArchiv();

    bool ExportArchiv(const CString& path);

    CPelvarTreeView* GetTreeView() const;

    // Report, company, areas, bill, measures, project, undeveloped water balance.
    std::array<int, 7> m_iMarken{};
};

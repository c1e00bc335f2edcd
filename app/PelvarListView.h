#pragma once
// The element list of the program: the model list of the tree's selection as a table, or
// the water balance of the whole model.
#include "designdialogs/PelvarListViewBasis.h"

#include <memory>
#include <vector>

class CTabellenInfo;
struct SBemessungsZeile;

// The results' design table of every facility.
inline constexpr int kBemessungCode = 127;
inline constexpr UINT IDS_BEMESSUNG = 24660;

class CPelvarListView : public CPelvarListViewBasis {
public:
    CPelvarListView();
    ~CPelvarListView() override;

    CObjektListe* GetListTyp() override;
    void ShowData(int flag) override;
    void ShowDataVirtual(CDocumentBasis* document) override;

    // The name of the model list of a selected element code: the program's own groups, then
    // the design library's table; null for the framework's choice.
    static const char* ListenName(int code);

    // The texts of a design table row as the window shows them: the name, its marks ("*" when
    // the facility holds less than its design asks for, "!" when a check of its design
    // failed), the values in the table's units ("–" for a dimension the facility does not
    // have), and what the marks stand for.
    static std::vector<CString> BemessungsTexte(const SBemessungsZeile& zeile);

private:
    // The water balance of the whole model in the table of the balance class.
    void ShowWasserBilanz();
    // Every facility's design: the report's design table.
    void ShowBemessung();

    std::unique_ptr<CTabellenInfo> m_bemessung;
};

// The view class of the document template; the frame lays out its own panes.
class CPelvarView : public CView {};

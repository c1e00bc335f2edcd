#pragma once
// The element list of the program: the model list of the tree's selection as a table, or
// the water balance of the whole model.
#include "designdialogs/PelvarListViewBasis.h"

class CPelvarListView : public CPelvarListViewBasis {
public:
    CObjektListe* GetListTyp() override;
    void ShowData(int flag) override;
    void ShowDataVirtual(CDocumentBasis* document) override;

    // The name of the model list of a selected element code: the program's own groups, then
    // the design library's table; null for the framework's choice.
    static const char* ListenName(int code);

private:
    // The water balance of the whole model in the table of the balance class.
    void ShowWasserBilanz();
};

// The view class of the document template; the frame lays out its own panes.
class CPelvarView : public CView {};

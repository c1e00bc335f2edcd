#pragma once
// The element list of the design programs: the model list of the element groups selected in
// the tree, a right click that selects the row first, and a refill after popup commands.
#include "framework/ListViewBasis.h"

class CPelvarListViewBasis : public CListViewBasis {
public:
    CPelvarListViewBasis();
    CObjektListe* GetListTyp() override;
    void ShowData(int flag) override;
    void ShowDataVirtual(CDocumentBasis* doc) override;
    // The row under the point becomes the document's selection; the popup menu opens only
    // while a group is selected in the tree.
    void OnRightClick(QPoint point) override;
    // A command of the list's popup menu (0: the menu was dismissed); the list is refilled.
    void OnPopupCommand(UINT id);

    // The name of the model list of a tree-selection code; null for the base's choice.
    static const char* ListenName(int code);

protected:
    // A menu closed without a choice is command 0 and refills the list as a choice does.
    void DoPopupMenuListe(UINT id) override;
    // The document's model list of that name, made the view's current list.
    CObjektListe* WaehleListe(const char* name);
};

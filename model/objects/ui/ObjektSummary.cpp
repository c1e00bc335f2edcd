// The summary of the registered object lists in a list control.
#include "model/container/TarveloObjekt.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/ui/ListCtrlEx.h"

void CTarveloObjekt::ShowObjektSummary(CListCtrlEx& lc)
{
    // Each row is inserted at its own index, before the model's row: the model's row ends last.
    UxString zahl;
    lc.AddItem(0, 0, sName, 90);
    zahl.Format("%d", static_cast<int>(ListeMitListen.size()));
    lc.AddItem(0, 1, zahl);
    int i = 0;
    for (CObjektListe* liste : ListeMitListen) {
        if (!liste)
            continue;
        lc.AddItem(i, 0, liste->GetName(), 90);
        zahl.Format("%d", liste->GetCount());
        lc.AddItem(i, 1, zahl);
        ++i;
    }
}

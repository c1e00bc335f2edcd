#pragma once
// The design host writes the flow element's record with the element's water-balance shares;
// the flow element's own reader takes only its target, so the sewer elements whose record it
// is take the shares back themselves.
#include "model/flow/Abfluss.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"

// The flow element's record from `n` on, and in the design host the three shares with it;
// returns what the flow element's reader returns.
inline int LeseAbflussMitAnteilen(CAbfluss& e, CDBFeldListe* liste, int n)
{
    const int ende = e.CAbfluss::LeseDBFelder(liste, n);
    if (!liste || iCallingProgramm_g != 6)
        return ende;
    const int p = e.CObjekt::LeseDBFelder(nullptr, n);
    double verd = e.getProzVerd(), vers = e.getProzVers(), qab = e.getProzQab();
    liste->GetValue(UxString("ProzVerd"), verd, p + 3);
    liste->GetValue(UxString("ProzVers"), vers, p + 4);
    liste->GetValue(UxString("ProzQab"), qab, p + 5);
    e.setWBProz(verd, qab, vers);
    return ende;
}

// The basin's overflow link on the map and in the link layer.
#include "model/infiltration/Becken.h"

#include "map/Kartavo.h"
#include "model/flow/KnotenHilfen.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"
#include "model/objects/SysVarGrafik.h"

// Draws the basin's overflow link as an arrow and writes it to the link layer, in both cases from
// the basin to pZielQueb. The shape methods only pass the basin's name on to shared helpers.
void CBecken::DrawVerbindung(CDC* hdc, CMap1& map, CSysVarGrafik* grafik)
{
    CAbfluss::DrawVerbindung(hdc, map, grafik);
    // An overflow target equal to pZiel would put a second arrow between the same two points, so
    // it is left out.
    if (!hdc || !grafik || !GetDraw() || !pZielQueb || pZielQueb == pZiel || !pZielQueb->GetDraw() ||
        !pTarveloObjekt || !pTarveloObjekt->DrawUeb)
        return;
    CPoint von = cIconPunkt;
    CPoint nach = pZielQueb->cIconPunkt;
    DrawPfeil(hdc, von, nach, grafik->fZahl[0], grafik->fZahl[1], PS_SOLID, grafik->cFarbeUeberlauf);
}

void CBecken::VBDTabelle(CMoRecordset& rs)
{
    // A basin without an overflow target adds no record.
    if (!pZielQueb || !pTarveloObjekt)
        return;
    pTarveloObjekt->SchreibeShape2(sName, CString("ZielQueb"), rs, fRechts, fHoch, pZielQueb->getGKKRechts(),
                                   pZielQueb->getGKKHoch());
}

int CBecken::SchreibeShapeKopf(CMoTableDesc& desc)
{
    return knoten::NamensShapeKopf(desc);
}

int CBecken::SchreibeShape(CMoRecordset& rs, int neu)
{
    return knoten::NamensShape(sName, rs, neu);
}

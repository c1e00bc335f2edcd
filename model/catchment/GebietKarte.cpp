// The catchment on the map: its record and link lines, and one record of the NAGIS
// sub-catchment layer.
#include "model/catchment/Gebiet.h"

#include "map/Kartavo.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/ObjektListe.h"

int CGebiet::SchreibeShapeKopf(CMoTableDesc& desc)
{
    short n = desc.GetFieldCount();
    desc.SetFieldCount(static_cast<short>(n + 1));
    desc.SetFieldName(n, "Name");
    desc.SetFieldType(n, MoFieldText);
    // As long as the names it holds.
    desc.SetFieldLength(n, MoDefaultTextLength);
    return 1;
}

int CGebiet::SchreibeShape(CMoRecordset& rs, int neu)
{
    if (neu)
        rs.AddNew();
    CMoFields felder = rs.GetFields();
    // A polygon layer needs the shape: the outline when the catchment has one.
    if (cUmriss.GetAnzahlPoints() > 2) {
        CMoPoints punkte;
        for (int i = 0; i < cUmriss.GetAnzahlPoints(); ++i)
            punkte.Add(CMoPoint(cUmriss.GetPoint(i).x, cUmriss.GetPoint(i).y));
        CMoPolygon flaeche;
        flaeche.GetParts().Add(punkte);
        SetValue(felder, "Shape", flaeche);
    }
    SetValue(felder, "Name", sName.c_str());
    rs.Update();
    return 1;
}

void CGebiet::VBDTabelle(CMoRecordset& rs)
{
    if (!pTarveloObjekt)
        return;
    const std::pair<CAbfluss*, const char*> links[] = {
        {pZielNatur, "ZielNatur"}, {pZielDInter, "ZielDInter"}, {pZielInter, "ZielInter"}, {pZielBasis, "ZielBasis"}};
    for (const auto& [ziel, art] : links)
        if (ziel)
            pTarveloObjekt->SchreibeShape2(sName, CString(art), rs, fRechts, fHoch, ziel->getGKKRechts(),
                                           ziel->getGKKHoch());
}

void CGebiet::LeseNagisTG(CMoFields& felder)
{
    NeueWerte();
    CMoPolygon polygon(nullptr);
    GetValue(felder, "Shape", polygon);
    if (!polygon.IsNull()) {
        cUmriss = &polygon;
        CMoPoint c = polygon.GetCentroid();
        if (!c.IsNull())
            setGKK(c.GetX(), c.GetY());
    }
    double retob = KNATUR;
    if (!GetFieldValue(felder, "Retob").IsEmpty())
        GetValue(felder, "Retob", retob);
    KNATUR = retob;
    KDINTER = 6.0 * KNATUR;
    KINTER = 10.0 * KNATUR;
    KBASIS = 200.0 * KNATUR;
    if (!pTarveloObjekt)
        return;
    if (CObjektListe* l = pTarveloObjekt->FliessgewaesserListe; l && l->GetHead()) {
        UxString fluss = l->GetHead()->getName();
        NAMBASIS = NAMNATUR = NAMINTER = NAMDINTER = fluss;
    }
    if (CObjektListe* l = pTarveloObjekt->KlaeranlageListe; l && l->GetHead())
        sNameZiel = l->GetHead()->getName();
}

// The connected area on the map: its point record, its seepage link and one record of the
// NAGIS connected-area layer.
#include "model/retention/MRFlaeche.h"

#include "map/Kartavo.h"
#include "model/catchment/Landnutzung.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/ObjektListe.h"

#include <cmath>

// Appends one text column behind those the description already has. The count is raised first so
// that index n exists when the column is filled: with two fields present it becomes 3 and "Name"
// gets index 2.
int CMRFlaeche::SchreibeShapeKopf(CMoTableDesc& desc)
{
    short n = desc.GetFieldCount();
    desc.SetFieldCount(static_cast<short>(n + 1));
    desc.SetFieldName(n, "Name");
    desc.SetFieldType(n, MoFieldText);
    // As long as the names it holds.
    desc.SetFieldLength(n, MoDefaultTextLength);
    return 1;
}

// Writes the area's point and name as one record. A null point returns 0 before the recordset is
// touched, so no empty record is left behind. With neu set a record is added first, otherwise the
// current one is overwritten.
int CMRFlaeche::SchreibeShape(CMoRecordset& rs, int neu)
{
    CMoPoint punkt(fRechts, fHoch);
    if (punkt.IsNull())
        return 0;
    if (neu)
        rs.AddNew();
    CMoFields felder = rs.GetFields();
    SetValue(felder, "Shape", punkt);
    SetValue(felder, "Name", sName.c_str());
    rs.Update();
    return 1;
}

void CMRFlaeche::VBDTabelle(CMoRecordset& rs)
{
    auto* ziel = dynamic_cast<CKoorObjekt*>(pZielQsicker.get());
    if (!ziel || !pTarveloObjekt)
        return;
    pTarveloObjekt->SchreibeShape2(sName, CString("SickerLinie"), rs, fRechts, fHoch, ziel->getGKKRechts(),
                                   ziel->getGKKHoch());
}

namespace {

CObjekt* Erstes(CObjektListe* liste)
{
    return liste ? liste->GetHead() : nullptr;
}

UxString NameOderLeer(CObjekt* o)
{
    return o ? o->getName() : UxString();
}

} // namespace

// Fills the area from one record and splits off its sealed part. Of 10000 m² with MaxVerschl 30,
// 3000 m² are sealed and 0.7 ha stay here. The sealed part becomes an area of its own in modus 0;
// otherwise it joins the first area with URBAN 0 and the same GEBIET, in modus 2 also the same
// Boden, and only without such an area is one created.
void CMRFlaeche::LeseNagisEFL(CMoFields& felder, int, int, int modus)
{
    CTarveloObjekt* m = pTarveloObjekt;
    double flaecheM2 = 0.0;
    CString tg, boden, nutzung;
    GetValue(felder, "Area", flaecheM2);
    GetValue(felder, "Tg_ken", tg);
    GetValue(felder, "Boden_id", boden);
    GetValue(felder, "Lntz_ken", nutzung);
    GetValue(felder, "GEF_PRO", Gefaelle);
    FLAECHE = flaecheM2 * 0.0001;
    sNameZiel = UxString(tg);
    GEBIET = UxString(tg);

    CMoPolygon polygon(nullptr);
    GetValue(felder, "Shape", polygon);
    if (!polygon.IsNull()) {
        cUmriss = &polygon;
        CMoPoint c = polygon.GetCentroid();
        double x = c.IsNull() ? NAN : c.GetX(), y = c.IsNull() ? NAN : c.GetY();
        // A missing or non-finite centroid falls back to the middle of the extent; if that fails
        // too, the coordinates stay as they were.
        if (!std::isfinite(x) || !std::isfinite(y)) {
            CMoRectangle r = polygon.GetExtent();
            if (!r.IsNull()) {
                x = (r.GetLeft() + r.GetRight()) / 2.0;
                y = (r.GetBottom() + r.GetTop()) / 2.0;
            }
        }
        if (std::isfinite(x) && std::isfinite(y))
            setGKK(x, y);
    }

    URBAN = 1;
    if (!m)
        return;
    CObjekt* b = m->BodenListe ? m->BodenListe->find(UxString(boden)) : nullptr;
    if (!b)
        b = Erstes(m->BodenListe);
    Boden = NameOderLeer(b);
    auto* ln = m->Landnutzungliste ? dynamic_cast<CLandnutzung*>(m->Landnutzungliste->find(UxString(nutzung))) : nullptr;
    // An unknown land use borrows the name of the first one in the list, but ln stays null, so no
    // sealed part is split off below.
    if (ln)
        ABP = UxString(nutzung);
    else if (CObjekt* erste = Erstes(m->Landnutzungliste))
        ABP = erste->getName();
    else
        ABP = UxString(nutzung);
    Stoffpara = NameOderLeer(Erstes(m->StoffRWListe));
    SetImageID();

    if (!ln || !(ln->MaxVerschl > 0.0))
        return;
    double versiegelt = ln->MaxVerschl * flaecheM2 * 0.01;
    FLAECHE = (flaecheM2 - versiegelt) * 0.0001;
    fFlaecheM2 = flaecheM2 - versiegelt;

    CMRFlaeche* ziel = nullptr;
    UxString neuerName;
    if (modus == 0) {
        neuerName = sName + "_Vers";
    } else {
        for (CObjekt* o : *m->FlaecheListe) {
            auto* f = dynamic_cast<CMRFlaeche*>(o);
            if (!f || f == this || f->URBAN != 0 || f->GEBIET != GEBIET)
                continue;
            if (modus == 2 && f->Boden != Boden)
                continue;
            ziel = f;
            break;
        }
        neuerName = modus == 1 ? UxString(tg + "_Vers") : UxString(tg + "_" + boden + "_Vers");
    }
    // A merge adds the sizes alone; name, position and parameter sets of the area found are kept.
    if (ziel) {
        ziel->FLAECHE += versiegelt * 0.0001;
        ziel->fFlaecheM2 += versiegelt;
        return;
    }
    auto* neu = new CMRFlaeche(m, neuerName);
    neu->URBAN = 0;
    neu->FLAECHE = versiegelt * 0.0001;
    neu->fFlaecheM2 = versiegelt;
    neu->sNameZiel = UxString(tg);
    neu->GEBIET = UxString(tg);
    CObjekt* standard = m->AbflBildParamUndurchListe ? m->AbflBildParamUndurchListe->find(UxString(3016u)) : nullptr;
    neu->ABP = NameOderLeer(standard);
    neu->Stoffpara = Stoffpara;
    neu->setGKK(fRechts, fHoch);
    if (modus != 0)
        neu->Boden = Boden;
    neu->SetImageID();
}

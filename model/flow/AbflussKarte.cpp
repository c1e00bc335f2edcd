// Drawing of a flow element's links on the picture and the map, the tracker while it is
// dragged, the area to redraw, the first layout of an upstream tree and the shapefile
// records of the element and of its outflow link.
#include "model/flow/Abfluss.h"

#include "map/Kartavo.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/SysVarGrafik.h"

namespace {

// A null model counts as links switched off, so the drawing methods below pass pTarveloObjekt on
// without a check of their own.
bool ZeichneZiel(const CTarveloObjekt* model)
{
    return model && model->DrawZiel;
}

void Vereinige(CRect& u, const CRect& r)
{
    // UnionRect ignores an empty rectangle, so an element whose rectangle is still empty does not
    // stretch the area towards the origin.
    CRect neu;
    neu.UnionRect(u, r);
    u = neu;
}

// Each level of the layout goes one step upstream; a loop in the links ends at the nesting
// limit of the upstream searches.
void Auslegen(CAbfluss* element, double dx, double dy, int tiefe)
{
    // The position of element itself is not touched. It must be set beforehand, because the row
    // above it is centred on it.
    CObjektListe* vorg = element->GetVorgaenger();
    if (!vorg || vorg->IsEmpty() || tiefe >= MAX_SCHACHTELTIEFE)
        return;
    int n = vorg->GetCount();
    // The row is 0.9 * dx wide however many predecessors there are, and centred on the element.
    // With dx = 100 and three of them s is 45, so they land at -45, 0 and +45 from it. A single
    // one gets s = 0, which avoids dividing by zero and puts it in line with the element.
    double s = n == 1 ? 0.0 : 0.9 * dx / (n - 1);
    double x = element->getGKKRechts() - (n - 1) * s * 0.5;
    double y = element->getGKKHoch() + dy;
    for (CObjekt* o : *vorg) {
        auto* v = dynamic_cast<CAbfluss*>(o);
        if (!v)
            continue;
        // The position has to be set before the recursion, since the next level reads it back as
        // the centre of its own row.
        v->setGKK(x, y);
        Auslegen(v, dx, dy, tiefe + 1);
        x += s;
    }
}

void TextFeld(CMoTableDesc& desc, short i, const char* name, short laenge)
{
    desc.SetFieldName(i, name);
    desc.SetFieldType(i, MoFieldText);
    desc.SetFieldLength(i, laenge);
}

void ZahlFeld(CMoTableDesc& desc, short i, const char* name)
{
    desc.SetFieldName(i, name);
    desc.SetFieldType(i, MoFieldDouble);
    // In a dBASE numeric field the width counts the decimal point and the three decimals, which
    // leaves eight places for sign and digits.
    desc.SetFieldLength(i, 12);
    desc.SetFieldPrecision(i, 3);
}

} // namespace

// A link is drawn by its upstream end, from this element to pZiel. It is left out when either end
// is hidden or the model has links switched off.
void CAbfluss::DrawVerbindung(CDC* dc, CSysVarGrafik* grafik)
{
    if (!dc || !grafik || !GetDraw() || !pZiel || !pZiel->GetDraw() || !ZeichneZiel(pTarveloObjekt))
        return;
    CPoint von = cPlanPunkt;
    CPoint nach = pZiel->cPlanPunkt;
    DrawPfeil(dc, von, nach, grafik->fZahl[0], grafik->fZahl[1], PS_SOLID, grafik->cFarbeAbfluss);
}

// Same conditions as on the picture, but between the icon points of the map. The map argument
// merely selects this overload.
void CAbfluss::DrawVerbindung(CDC* hdc, CMap1&, CSysVarGrafik* grafik)
{
    if (!hdc || !grafik || !GetDraw() || !pZiel || !pZiel->GetDraw() || !ZeichneZiel(pTarveloObjekt))
        return;
    CPoint von = cIconPunkt;
    CPoint nach = pZiel->cIconPunkt;
    DrawPfeil(hdc, von, nach, grafik->fZahl[0], grafik->fZahl[1], PS_SOLID, grafik->cFarbeAbfluss);
}

// Draws with whatever pen and raster mode the caller has selected. DrawTracker relies on this to
// get the link in the same XOR mode as the outline.
void CAbfluss::DrawTrackerVerbindung(CDC* hdc)
{
    if (!hdc || !pZiel || !pZiel->GetDraw() || !ZeichneZiel(pTarveloObjekt))
        return;
    hdc->MoveTo(cIconPunkt);
    hdc->LineTo(pZiel->cIconPunkt);
}

void CAbfluss::DrawTracker(CDC* hdc)
{
    if (!hdc)
        return;
    CPen grau(PS_SOLID, 1, RGB(128, 128, 128));
    CPen* vorher = hdc->SelectObject(&grau);
    // In XOR mode a second call with unchanged points erases what the first one drew. The element
    // and its neighbours must therefore not move between the two calls.
    int rop = hdc->SetROP2(R2_XORPEN);
    DrawUmriss(hdc);
    // Incoming links are drawn here because the upstream elements do not take part in the drag.
    // Either list may be null.
    for (CObjektListe* liste : {pVorgaenger, pVorgaengerQueb}) {
        if (!liste)
            continue;
        for (CObjekt* o : *liste) {
            auto* v = dynamic_cast<CAbfluss*>(o);
            if (!v || !v->GetDraw())
                continue;
            hdc->MoveTo(v->cIconPunkt);
            hdc->LineTo(cIconPunkt);
        }
    }
    DrawTrackerVerbindung(hdc);
    // The old pen must be back in the device context before grau is destroyed at the end of the
    // method, as GDI cannot delete a selected pen.
    hdc->SetROP2(rop);
    hdc->SelectObject(vorher);
}

CRect CAbfluss::GetInvalidateBitmapRect()
{
    // Links to neighbours change when the element moves. The union with the rectangles at both
    // ends also covers the straight line between them, so old link lines get repainted too.
    CRect u = CKoorObjekt::GetInvalidateBitmapRect();
    for (CObjektListe* liste : {pVorgaenger, pVorgaengerQueb})
        if (liste)
            for (CObjekt* o : *liste)
                if (auto* v = dynamic_cast<CAbfluss*>(o))
                    Vereinige(u, v->cBitmapRect);
    if (pZiel)
        Vereinige(u, pZiel->cBitmapRect);
    return u;
}

CRect CAbfluss::GetInvalidateIconRect()
{
    CRect u = CKoorObjekt::GetInvalidateIconRect();
    for (CObjektListe* liste : {pVorgaenger, pVorgaengerQueb})
        if (liste)
            for (CObjekt* o : *liste)
                if (auto* v = dynamic_cast<CAbfluss*>(o))
                    Vereinige(u, v->cIconRect);
    if (pZiel)
        Vereinige(u, pZiel->cIconRect);
    return u;
}

void CAbfluss::BerechneWeltKoordinaten(double dx, double dy)
{
    Auslegen(this, dx, dy, 0);
}

// ---- Shapefile records ----

int CAbfluss::SchreibeShapeKopf(CMoTableDesc& desc)
{
    // The old field count is the index of the first new field: with two fields present the new
    // ones become 2, 3 and 4. It has to be read before the count is raised.
    short n = desc.GetFieldCount();
    desc.SetFieldCount(static_cast<short>(n + 3));
    TextFeld(desc, n, "Typ", 40);
    TextFeld(desc, static_cast<short>(n + 1), "Name", 40);
    TextFeld(desc, static_cast<short>(n + 2), "NameZiel", 40);
    return 1;
}

int CAbfluss::SchreibeShapeKopf2(CMoTableDesc& desc)
{
    short n = desc.GetFieldCount();
    // Two text fields and the coordinates of both ends of the link, appended behind the existing
    // fields.
    desc.SetFieldCount(static_cast<short>(n + 6));
    TextFeld(desc, n, "Typ", 40);
    TextFeld(desc, static_cast<short>(n + 1), "Name", 40);
    ZahlFeld(desc, static_cast<short>(n + 2), "XKoor1");
    ZahlFeld(desc, static_cast<short>(n + 3), "YKoor1");
    ZahlFeld(desc, static_cast<short>(n + 4), "XKoor2");
    ZahlFeld(desc, static_cast<short>(n + 5), "YKoor2");
    return 1;
}

int CAbfluss::SchreibeShape(CMoRecordset& rs, int neu)
{
    // The check comes before AddNew, so an element without a position leaves no half-filled record
    // behind.
    CMoPoint punkt(fRechts, fHoch);
    if (punkt.IsNull())
        return 0;
    // With neu set the method opens and closes the record itself. Otherwise it fills the current
    // record, and finishing that is left to the caller.
    if (neu)
        rs.AddNew();
    CMoFields felder = rs.GetFields();
    SetValue(felder, "Shape", punkt);
    SetValue(felder, "Typ", sTypName.c_str());
    SetValue(felder, "Name", sName.c_str());
    UxString ziel = getNameNachAblauf();
    SetValue(felder, "NameZiel", ziel.c_str());
    if (neu)
        rs.Update();
    return 1;
}

int CAbfluss::SchreibeShape2(CMoRecordset& rs, int)
{
    // An element without a target has no link line to write. The return value 0 reports that no
    // record was produced.
    if (!pZiel || !pTarveloObjekt)
        return 0;
    pTarveloObjekt->SchreibeShape2(sName, CString("ZielLinie"), rs, fRechts, fHoch, pZiel->getGKKRechts(),
                                   pZiel->getGKKHoch());
    return 1;
}

int CAbfluss::LeseShapeSatz(CMoFields& felder, int flag)
{
    // If the base class rejects the record, the method stops before the target is touched.
    if (!CKoorObjekt::LeseShapeSatz(felder, flag))
        return 0;
    WeltToBild();
    CString ziel;
    GetValue(felder, "NameZiel", ziel);
    // A target the layer holds as the element has it is no change: naming it again would move
    // the targets that follow it (a design host's trench overflows where it throttles).
    if (UxString(ziel) != getNameNachAblauf())
        setNameNachAblauf(UxString(ziel));
    return 1;
}

/*
 * Gives model objects a position in world coordinates and keeps the rectangles derived from it for
 * two views, the model picture and the map. fRechts and fHoch are the source: the two WeltToBild
 * versions compute picture and icon positions from them. Hit tests, drawing and repaint areas use
 * what was computed last, so a conversion has to come first. Moving a rectangle by setBitmapRand
 * leads back to the world point through BildToWelt. CKoorRect and CPolygon carry areas and point
 * lists, and the remaining methods take name, type and point to shapefiles, CSV files and database
 * tables.
 */
#include "model/objects/KoorObjekt.h"
#include "platform/Number.h"

#include "base/CDib.h"
#include "base/UxCSV.h"
#include "map/Kartavo.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/SysVarGrafik.h"

#include <cmath>
#include <cstdio>
#include <memory>

IMPLEMENT_SERIAL(CKoorRect, CObject, 1)
IMPLEMENT_SERIAL(CPolygon, CObject, 1)
IMPLEMENT_SERIAL(CKoorObjekt, CObjekt, 1)

CDBFeldListe* CKoorObjekt::pDBFeldListe = nullptr;
CListenInfo* CKoorObjekt::pListenInfo = nullptr;
// The addresses of the two pointers are handed over during static initialisation, when both are
// still null; InitTabellen fills them later.
static const bool bTabellenZeigerKoor =
    CObjekt::MerkeTabellenZeiger(&CKoorObjekt::pListenInfo, &CKoorObjekt::pDBFeldListe);

namespace {
void InKoorListe(CTarveloObjekt* model, CObjekt* o)
{
    // Constructors and EinfuegeInListe both come through here; the Contains test keeps an object
    // from standing in the list twice.
    if (model && model->KoorObjektListe && !model->KoorObjektListe->Contains(o))
        model->KoorObjektListe->AddTail(o);
}

// Picture coordinates are whole units, truncated toward zero.
int Ganz(double x)
{
    // Converting a double outside the int range is undefined, so infinite, NaN and huge values
    // become 0. Otherwise 3.7 gives 3 and -3.7 gives -3.
    if (!std::isfinite(x) || x > 2.0e9 || x < -2.0e9)
        return 0;
    return static_cast<int>(x);
}

// Text fields of a shapefile are as wide as the names they hold.
constexpr int iFeldBreiteName = 40;

} // namespace

// ---- CKoorRect ----

CKoorRect::CKoorRect(CMap1& map, const CRect& fenster)
{
    CMoPoint lo = ToMapPoint(map, fenster.left, fenster.top);
    CMoPoint ru = ToMapPoint(map, fenster.right, fenster.bottom);
    left = lo.GetX();
    right = ru.GetX();
    bottom = ru.GetY();
    top = lo.GetY();
}

CKoorRect& CKoorRect::operator=(const CKoorRect& r)
{
    left = r.left;
    right = r.right;
    bottom = r.bottom;
    top = r.top;
    return *this;
}

CKoorRect& CKoorRect::operator=(const CKoorRect* r)
{
    if (r)
        *this = *r;
    return *this;
}

CKoorRect& CKoorRect::operator=(const CMoRectangle* r)
{
    if (r && !r->IsNull()) {
        left = r->GetLeft();
        right = r->GetRight();
        bottom = r->GetBottom();
        top = r->GetTop();
    }
    return *this;
}

void CKoorRect::Normalize()
{
    // World heights grow upwards, so an ordered rectangle has bottom <= top, the reverse of a
    // window rectangle. IsInside and Union rely on this order.
    if (left > right)
        std::swap(left, right);
    if (bottom > top)
        std::swap(bottom, top);
}

void CKoorRect::Union(const CKoorRect& r)
{
    left = std::min(left, r.left);
    right = std::max(right, r.right);
    bottom = std::min(bottom, r.bottom);
    top = std::max(top, r.top);
}

void CKoorRect::ScaleRectangle(double f)
{
    // The centre stays fixed: left 0 and right 10 with f = 1.5 become -2.5 and 12.5. A factor of 0
    // shrinks the rectangle to its centre, a negative one swaps the sides.
    double mx = (left + right) / 2.0, my = (bottom + top) / 2.0;
    double hx = (right - left) / 2.0 * f, hy = (top - bottom) / 2.0 * f;
    left = mx - hx;
    right = mx + hx;
    bottom = my - hy;
    top = my + hy;
}

void CKoorRect::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << left << right << bottom << top;
    else
        ar >> left >> right >> bottom >> top;
}

// ---- CPolygon ----

CPolygon& CPolygon::operator=(const CPolygon& p)
{
    cPunkte = p.cPunkte;
    return *this;
}

void CPolygon::AddPoint(const CPoint* p)
{
    if (p)
        cPunkte.push_back({static_cast<double>(p->x), static_cast<double>(p->y)});
}

void CPolygon::InsertPoint(const CPoint* p, int i)
{
    if (!p)
        return;
    Punkt neu{static_cast<double>(p->x), static_cast<double>(p->y)};
    // An index outside the list appends: with three points, -1 and 3 both add at the end, while 1
    // makes the new point the second.
    if (i < 0 || static_cast<size_t>(i) >= cPunkte.size())
        cPunkte.push_back(neu);
    else
        cPunkte.insert(cPunkte.begin() + i, neu);
}

void CPolygon::DeletePoint(int i)
{
    if (i >= 0 && static_cast<size_t>(i) < cPunkte.size())
        cPunkte.erase(cPunkte.begin() + i);
}

CPolygon& CPolygon::operator=(const CPolygon* p)
{
    if (p && p != this)
        cPunkte = p->cPunkte;
    return *this;
}

CPolygon& CPolygon::operator=(const CMoPolygon* p)
{
    if (!p || p->IsNull())
        return *this;
    cPunkte.clear();
    // The points of the parts are strung together in one list; where one part ends and the next
    // begins is not kept.
    for (const MoPart& teil : p->Data()->parts)
        for (const MoXY& xy : teil)
            cPunkte.push_back({xy.x, xy.y});
    return *this;
}

void CPolygon::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(cPunkte.size());
        for (const Punkt& p : cPunkte)
            ar << p.x << p.y;
    } else {
        std::size_t n = ar.ReadCount();
        // Each point takes 16 bytes: a count beyond the file is refused by the first read
        // that runs past its end, so nothing is reserved ahead.
        std::vector<Punkt> punkte;
        for (std::size_t i = 0; i < n; ++i) {
            Punkt p;
            ar >> p.x >> p.y;
            punkte.push_back(p);
        }
        // The old points are replaced after the last read, so an exception on the way leaves the
        // polygon as it was.
        cPunkte = std::move(punkte);
    }
}

// ---- CKoorObjekt: construction ----

CKoorObjekt::CKoorObjekt()
{
    CKoorObjekt::Init1();
}

CKoorObjekt::CKoorObjekt(CTarveloObjekt* model) : CObjekt(model)
{
    InKoorListe(model, this);
    CKoorObjekt::Init1();
}

CKoorObjekt::CKoorObjekt(CTarveloObjekt* model, int) : CKoorObjekt(model) {}

CKoorObjekt::CKoorObjekt(CTarveloObjekt* model, UxString name) : CObjekt(model, name)
{
    InKoorListe(model, this);
    CKoorObjekt::Init1();
}

CKoorObjekt::CKoorObjekt(CTarveloObjekt* model, CKoorObjekt* quelle) : CObjekt(model, static_cast<CObjekt*>(quelle))
{
    InKoorListe(model, this);
    // Init1 sets the point to 0/0, so it has to run before the copy; the other way round the
    // copied position would be lost.
    CKoorObjekt::Init1();
    CKoorObjekt::operator=(quelle);
}

CKoorObjekt::~CKoorObjekt()
{
    // Takes the object out so that the list keeps no pointer to freed memory; the model must still
    // exist at this point.
    if (pTarveloObjekt && pTarveloObjekt->KoorObjektListe)
        pTarveloObjekt->KoorObjektListe->remove(this);
}

void CKoorObjekt::Init1()
{
    CObjekt::Init1();
    sTypName = UxString(2889u);
    sKurzName = UxString(4052u);
    iTyp = 8000;
    iImageID = 39;
    fRechts = fHoch = 0.0;
    bSelektiert = 0;
    cIconPunkt = cIconEcke = CPoint(0, 0);
    InitBitmapGroesse();
}

void CKoorObjekt::InitBitmapGroesse()
{
    // Without a bitmap, 16 x 16 doubles to 32 x 32. Called from a constructor, GetBitmapEinzel
    // resolves to the class under construction, so a derived class with a bitmap of another size
    // has to call this method again.
    fBitmapSkala = 2.0;
    CSize dib(16, 16); // the size of the symbols while the program has no bitmap of the class
    if (CDib* b = GetBitmapEinzel(); b && !b->IsEmpty())
        dib = b->GetDimensions();
    cBitmapGroesse = CSize(static_cast<int>(dib.cx * fBitmapSkala), static_cast<int>(dib.cy * fBitmapSkala));
    // Plan heights grow upwards: drawing starts at cBitmapEcke, the edge with the larger y, and
    // the negative height leads down to y - h.
    cDrawGroesse = CSize(cBitmapGroesse.cx, -cBitmapGroesse.cy);
}

CDib* CKoorObjekt::GetBitmapEinzel()
{
    static CDib* bitmap = nullptr;
    return KlassenBitmap(bitmap, 9002);
}

CDib* CKoorObjekt::GetBitmapGruppe()
{
    static CDib* bitmap = nullptr;
    return KlassenBitmap(bitmap, 9003);
}

CKoorObjekt& CKoorObjekt::operator=(CKoorObjekt* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    fRechts = quelle->fRechts;
    fHoch = quelle->fHoch;
    cPlanPunkt = quelle->cPlanPunkt;
    cBitmapEcke = quelle->cBitmapEcke;
    cBitmapRect = quelle->cBitmapRect;
    cIconPunkt = quelle->cIconPunkt;
    cIconEcke = quelle->cIconEcke;
    cIconRect = quelle->cIconRect;
    CObjekt::operator=(static_cast<CObjekt*>(quelle));
    return *this;
}

void CKoorObjekt::Kopiere(CObjekt* quelle)
{
    if (quelle && quelle->IsKindOf(RUNTIME_CLASS(CKoorObjekt)))
        CKoorObjekt::operator=(static_cast<CKoorObjekt*>(quelle));
}

void CKoorObjekt::EinfuegeInListe(CTarveloObjekt* model)
{
    CObjekt::EinfuegeInListe(model);
    InKoorListe(model, this);
}

void CKoorObjekt::LoescheAusListe()
{
    if (pTarveloObjekt && pTarveloObjekt->KoorObjektListe)
        pTarveloObjekt->KoorObjektListe->remove(this);
    CObjekt::LoescheAusListe();
}

void CKoorObjekt::Neu()
{
    CObjekt::Neu();
    if (!pTarveloObjekt)
        return;
    CKoorRect r = pTarveloObjekt->GetViewExtensionRect();
    // A new object lands in the middle of the view's extent: 100 to 300 gives 200. Without a model
    // the point is not set here.
    fRechts = (r.left + r.right) / 2.0;
    fHoch = (r.bottom + r.top) / 2.0;
}

UxString CKoorObjekt::NameNeu()
{
    if (pTarveloObjekt) {
        CKoorRect r = pTarveloObjekt->GetViewExtensionRect();
        // Shifts the point by a twentieth of the extent, 50 units in a width of 1000, to the right
        // and upwards; repeated calls add up.
        fRechts += (r.right - r.left) * 0.05;
        fHoch += (r.top - r.bottom) * 0.05;
    }
    return CObjekt::NameNeu();
}

// ---- World coordinates ----

double CKoorObjekt::Distanz(CKoorObjekt* anderes) const
{
    if (!anderes)
        return 0.0;
    return std::hypot(fRechts - anderes->fRechts, fHoch - anderes->fHoch);
}

int CKoorObjekt::IsInside(const CKoorRect& r) const
{
    // Points on the edges count as inside. A rectangle with left > right contains no point, so it
    // needs Normalize first.
    return r.left <= fRechts && fRechts <= r.right && r.bottom <= fHoch && fHoch <= r.top ? 1 : 0;
}

// ---- Picture ----

void CKoorObjekt::WeltToBild()
{
    if (!pTarveloObjekt)
        return;
    const CTarveloObjekt& m = *pTarveloObjekt;
    // With fRechts 1501, fWeltXMin 1000, scale 0.5 and offset 20 this is 501 * 0.5 - 20 = 230.5,
    // cut to 230. BildToWelt makes 1500 of it, so a round trip can move the point slightly.
    CPoint c(Ganz((fRechts - m.fWeltXMin) * m.fSkalaX - m.iOffsetX), Ganz((fHoch - m.fWeltYMin) * m.fSkalaY - m.iOffsetY));
    setBitmapMittelpunkt(c);
}

void CKoorObjekt::BildToWelt()
{
    if (!pTarveloObjekt)
        return;
    const CTarveloObjekt& m = *pTarveloObjekt;
    // A picture without scale keeps the world point.
    if (m.fSkalaX == 0.0 || m.fSkalaY == 0.0)
        return;
    fRechts = (m.iOffsetX + cPlanPunkt.x) / m.fSkalaX + m.fWeltXMin;
    fHoch = (m.iOffsetY + cPlanPunkt.y) / m.fSkalaY + m.fWeltYMin;
}

void CKoorObjekt::setBitmapMittelpunkt(CPoint& c)
{
    int w = cBitmapGroesse.cx, h = cBitmapGroesse.cy;
    cPlanPunkt = c;
    // For c = (100, 200) and 32 x 32 the corner is (84, 216), and the rectangle runs from 84 to
    // 116 and from 184 to 216.
    cBitmapEcke = CPoint(c.x - w / 2, c.y + h / 2);
    cBitmapRect = CRect(cBitmapEcke.x, cBitmapEcke.y - h, cBitmapEcke.x + w, cBitmapEcke.y);
    cBitmapRect.NormalizeRect();
}

void CKoorObjekt::setBitmapRand(CRect& r)
{
    int w = cBitmapGroesse.cx, h = cBitmapGroesse.cy;
    cBitmapRect = r;
    cBitmapRect.NormalizeRect();
    // Corner and centre are worked out with cBitmapGroesse, not with the size of r. cPlanPunkt
    // must be set before BildToWelt, which reads it.
    cBitmapEcke = CPoint(cBitmapRect.left, cBitmapRect.top + h);
    cPlanPunkt = CPoint(cBitmapRect.left + w / 2, cBitmapEcke.y - h / 2);
    BildToWelt();
}

int CKoorObjekt::HitTest(CPoint p, int)
{
    return cBitmapRect.PtInRect(p) ? 1 : 0;
}

int CKoorObjekt::BitmapIntersects(const CRect& r) const
{
    CRect schnitt;
    return schnitt.IntersectRect(r, cBitmapRect) ? 1 : 0;
}

CRect CKoorObjekt::GetInvalidateBitmapRect()
{
    CRect u;
    // The caption's rectangle dates from the last Draw, so a caller moving the object needs this
    // area before the move as well as after it.
    u.UnionRect(cBitmapRect, cTextRect);
    return u;
}

// ---- Map ----

void CKoorObjekt::WeltToBild(HDC, CMap1& map)
{
    CMoPoint p(fRechts, fHoch);
    long x = 0, y = 0;
    FromMapPoint(map, p, x, y);
    cIconPunkt = CPoint(static_cast<int>(x), static_cast<int>(y));
    if (pTarveloObjekt)
        cIconGroesse = CSize(pTarveloObjekt->iSymbolBreitePixel, pTarveloObjekt->iSymbolHoehePixel);
    // This corner is the one with the smaller y, unlike cBitmapEcke, which has the larger. Without
    // a model the former icon size stays in use.
    cIconEcke = CPoint(cIconPunkt.x - cIconGroesse.cx / 2, cIconPunkt.y - cIconGroesse.cy / 2);
    cIconRect = CRect(cIconEcke, cIconGroesse);
}

void CKoorObjekt::setIconPosition(CMap1&, CRect& r, double rechts, double hoch)
{
    cIconRect = r;
    cIconRect.NormalizeRect();
    cIconEcke = cIconRect.TopLeft();
    cIconGroesse = cIconRect.Size();
    cIconPunkt = cIconRect.CenterPoint();
    fRechts = rechts;
    fHoch = hoch;
}

int CKoorObjekt::HitTest(CMap1&, long x, long y, int)
{
    return GetDraw() && cIconRect.PtInRect(CPoint(static_cast<int>(x), static_cast<int>(y))) ? 1 : 0;
}

int CKoorObjekt::IconIntersects(const CRect& r) const
{
    CRect schnitt;
    return schnitt.IntersectRect(r, cIconRect) ? 1 : 0;
}

CRect CKoorObjekt::GetInvalidateIconRect()
{
    CRect u;
    u.UnionRect(cIconRect, cTextRect);
    return u;
}

// ---- Drawing ----

void CKoorObjekt::Draw(CDC* dc, CSysVarGrafik* grafik)
{
    if (!dc || !GetDraw())
        return;
    if (CDib* b = GetBitmapEinzel(); b && !b->IsEmpty()) {
        b->UsePalette(dc, 0);
        b->Draw(dc, cBitmapEcke, cDrawGroesse);
    }
    if (bSelektiert)
        DrawUmriss(dc, grafik);
    CString name = static_cast<const CString&>(sName);
    dc->TextOut(cBitmapEcke.x, cBitmapEcke.y, name);
    double faktor = grafik ? grafik->fTextFaktor : 1.0;
    CSize t = dc->GetTextExtent(name);
    // A text extent of 41 with factor 1.5 gives w = 61; the rectangle then runs from x - 30 to x +
    // 31, so an odd width is kept in full.
    int w = Ganz(t.cx * faktor), h = Ganz(t.cy * faktor);
    cTextRect = CRect(cBitmapEcke.x - w / 2, cBitmapEcke.y, cBitmapEcke.x - w / 2 + w, cBitmapEcke.y + h);
}

void CKoorObjekt::DrawUmriss(CDC* dc, CSysVarGrafik*)
{
    if (!dc)
        return;
    int x = cBitmapEcke.x, y = cBitmapEcke.y, w = cBitmapGroesse.cx, h = cBitmapGroesse.cy;
    CPoint punkte[5] = {{x, y}, {x + w, y}, {x + w, y - h}, {x, y - h}, {x, y}};
    CPen grau(PS_SOLID, 3, RGB(128, 128, 128));
    CPen* vorher = dc->SelectObject(&grau);
    dc->Polyline(punkte, 5);
    // The former pen has to be back before grau is destroyed; a pen still selected must not be
    // deleted.
    dc->SelectObject(vorher);
}

void CKoorObjekt::Draw(HDC hdc, CMap1&, CSysVarGrafik* grafik)
{
    if (!hdc || !GetDraw())
        return;
    hdc->DrawImage(cIconRect, GetIcon());
    if (bSelektiert) {
        CPen* vorher = nullptr;
        if (grafik && grafik->pSelektionsStift)
            vorher = hdc->SelectObject(grafik->pSelektionsStift);
        DrawUmriss(hdc);
        if (vorher)
            hdc->SelectObject(vorher);
    }
    hdc->TextOut(cIconEcke.x + cIconGroesse.cx / 2, cIconEcke.y, static_cast<const CString&>(sName));
}

void CKoorObjekt::DrawUmriss(HDC hdc)
{
    if (!hdc)
        return;
    int l = cIconEcke.x, t = cIconEcke.y, w = cIconGroesse.cx, h = cIconGroesse.cy;
    // One unit outside the icon: corner 10 and width 16 give 9 and 27, so the line runs around the
    // symbol.
    CPoint punkte[5] = {{l - 1, t - 1}, {l + w + 1, t - 1}, {l + w + 1, t + h + 1}, {l - 1, t + h + 1}, {l - 1, t - 1}};
    hdc->Polyline(punkte, 5);
}

void CKoorObjekt::DrawTracker(HDC hdc)
{
    if (!hdc)
        return;
    CPen grau(PS_SOLID, 1, RGB(128, 128, 128));
    CPen* vorher = hdc->SelectObject(&grau);
    // XOR drawing erases itself: a second call at the same place brings the old pixels back, so
    // the caller repeats the call before moving the icon. Mode and pen are restored because later
    // drawing in this context would otherwise inherit them.
    int rop = hdc->SetROP2(R2_XORPEN);
    DrawUmriss(hdc);
    hdc->SetROP2(rop);
    hdc->SelectObject(vorher);
}

// ---- Shapefile point record ----

int CKoorObjekt::SchreibeShapeKopf(CMoTableDesc& desc)
{
    short n = desc.GetFieldCount();
    // The fields go behind those already there: with n = 3 they get the indexes 3 and 4 of five.
    // Their names are the keys used by SchreibeShape and LeseShape.
    desc.SetFieldCount(static_cast<short>(n + 2));
    const char* namen[2] = {"Typ", "Name"};
    for (short i = 0; i < 2; ++i) {
        desc.SetFieldName(static_cast<short>(n + i), namen[i]);
        desc.SetFieldType(static_cast<short>(n + i), MoFieldText);
        desc.SetFieldLength(static_cast<short>(n + i), iFeldBreiteName);
    }
    return 1;
}

int CKoorObjekt::SchreibeShape(CMoRecordset& rs, int neu)
{
    CMoPoint punkt(fRechts, fHoch);
    // The test comes before AddNew, so a null point leaves no half-filled record.
    if (punkt.IsNull())
        return 0;
    if (neu)
        rs.AddNew();
    CMoFields felder = rs.GetFields();
    SetValue(felder, "Shape", punkt);
    SetValue(felder, "Typ", sTypName.c_str());
    SetValue(felder, "Name", sName.c_str());
    if (neu)
        rs.Update();
    return 1;
}

int CKoorObjekt::LeseShape(CMoRecordset& rs, int flag)
{
    // Searches from the first record and takes the first one whose name matches, so a second
    // record of the same name is not reached. A search without a match changes nothing in the
    // object and also returns 1.
    for (rs.MoveFirst(); !rs.GetEof(); rs.MoveNext()) {
        CMoFields felder = rs.GetFields();
        CString name;
        GetValue(felder, "Name", name);
        if (name == static_cast<const CString&>(sName))
            return LeseShapeSatz(felder, flag);
    }
    return 1;
}

int CKoorObjekt::LeseShapeSatz(CMoFields& felder, int)
{
    CMoPoint punkt;
    if (punkt.IsNull())
        return 0;
    GetValue(felder, "Shape", punkt);
    fRechts = punkt.GetX();
    fHoch = punkt.GetY();
    CString typ;
    GetValue(felder, "Typ", typ);
    if (!typ.IsEmpty())
        sTypName = UxString(typ);
    return 1;
}

// ---- Records ----

void CKoorObjekt::SchreibeObjektKopf(UxCSVOutput& out, int modus)
{
    // The base writes its columns first, then the two coordinates follow. SchreibeObjekt and
    // LeseObjekt keep this order; changing it in one place shifts the columns.
    CObjekt::SchreibeObjektKopf(out, modus);
    try {
        out << UxString(1507u) << UxString(1508u);
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CKoorObjekt::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    CObjekt::SchreibeObjekt(out, modus);
    try {
        out << fRechts << fHoch;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CKoorObjekt::LeseObjekt(UxCSVInput& in, double version)
{
    CObjekt::LeseObjekt(in, version);
    try {
        in >> &fRechts >> &fHoch;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

UxString CKoorObjekt::GetTabellenText(int tabelle, int spalte)
{
    if (tabelle != 0)
        return UxString("");
    char puffer[64];
    switch (spalte) {
    case 0:
        return sName;
    case 1:
        return UxString(platform::FormatDouble("%7.2lf", fRechts));
    case 2:
        return UxString(platform::FormatDouble("%7.2lf", fHoch));
    // Columns 3 and 4 are picture coordinates as the last WeltToBild or setBitmapRand left them,
    // not world values.
    case 3:
        std::snprintf(puffer, sizeof puffer, "%7d", cPlanPunkt.x);
        return UxString(puffer);
    case 4:
        std::snprintf(puffer, sizeof puffer, "%7d", cPlanPunkt.y);
        return UxString(puffer);
    default:
        return UxString(1161u);
    }
}

// ---- Database fields ----

void CKoorObjekt::InitTabellen()
{
    // The two lists have separate guards: with the value 6 no table description is made but the
    // database field list still is, and repeated calls create neither twice.
    if (!pListenInfo && iCallingProgramm_g != 6) {
        pListenInfo = new CListenInfo(1, 2889, 1150, 8017, 10, 1);
        CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CKoorObjekt");
        pListenInfo->InitTabellenFelder(0, 3, 7000, 0, 1);
        CFeldInfo name(120, 0, 1509, 1094, 1);
        CFeldInfo x(100, 1, 1507, 1754, 1);
        CFeldInfo y(100, 1, 1508, 1754, 1);
        pListenInfo->SetTabellenFelder(0, 0, name);
        pListenInfo->SetTabellenFelder(0, 1, x);
        pListenInfo->SetTabellenFelder(0, 2, y);
        pListenInfo->SetOrgTabellen();
    }
    if (pDBFeldListe)
        return;
    pDBFeldListe = new CDBFeldListe(2889, 10);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

void CKoorObjekt::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    // These names are the keys in SchreibeDBFelder and LeseDBFelder, and their order matches the
    // positions n + 1 to n + 4 there.
    liste->AddFeld("Typ", DBFELD_TEXT, 30);
    liste->AddFeld("Name", DBFELD_TEXT, 40);
    liste->AddFeld("X-Koor", DBFELD_DOUBLE, 15, 6);
    liste->AddFeld("Y-Koor", DBFELD_DOUBLE, 15, 6);
}

int CKoorObjekt::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    // n counts the positions already used: 10 leads to 11 to 14 and returns 14. Without a list the
    // count still advances, so fields that follow keep their positions.
    if (!liste)
        return n + 4;
    liste->SetValue(UxString("Typ"), sTypName, n + 1);
    liste->SetValue(UxString("Name"), sName, n + 2);
    liste->SetValue(UxString("X-Koor"), fRechts, n + 3);
    liste->SetValue(UxString("Y-Koor"), fHoch, n + 4);
    return n + 4;
}

int CKoorObjekt::LeseDBFelder(CDBFeldListe* liste, int n)
{
    if (!liste)
        return n + 4;
    liste->GetValue(UxString("Typ"), sTypName, n + 1);
    liste->GetValue(UxString("Name"), sName, n + 2);
    liste->GetValue(UxString("X-Koor"), fRechts, n + 3);
    liste->GetValue(UxString("Y-Koor"), fHoch, n + 4);
    return n + 4;
}

// The model's places: the first layout and the world extent, the picture transform and the
// symbol size, drawing of the picture and the map, hit tests and the view's extent.
#include "model/container/TarveloObjekt.h"

#include "map/Kartavo.h"
#include "model/flow/Abfluss.h"
#include "model/objects/KoorObjekt.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/SysVarGrafik.h"

#include <cmath>
#include <vector>

namespace {

std::vector<CObjekt*> Alle(const CObjektListe* liste)
{
    if (!liste)
        return {};
    return std::vector<CObjekt*>(liste->begin(), liste->end());
}

int Runde(double x)
{
    return static_cast<int>(x >= 0.0 ? x + 0.5 : x - 0.5);
}

// The label font of both views.
void ErzeugeSchrift(CFont& schrift)
{
    schrift.CreateFont(14, 0, 0, 0, 200, 0, 0, 0, 0, 0, 0, 0, 0x20, "MS Sans Serif");
}

// What one drawing of the model lends to the device context and to the drawing settings;
// everything is given back, and the settings keep no handle, when the drawing ends.
class Zeichnung {
public:
    Zeichnung(CDC* dc, CSysVarGrafik* g) : dc_(dc), g_(g)
    {
        textFarbe_ = dc_->SetTextColor(g_->cFarbeText);
        ErzeugeSchrift(schrift_);
        g_->pFont = &schrift_;
        if (schrift_.GetSafeHandle())
            schriftVorher_ = dc_->SelectObject(&schrift_);
        dc_->SetTextAlign(TA_CENTER | TA_BOTTOM);
        dc_->SetBkMode(TRANSPARENT);
        weiss_.CreatePen(PS_SOLID, 3, RGB(255, 255, 255));
        stiftVorher_ = dc_->SelectObject(&weiss_);
    }
    void Selektion()
    {
        selektion_.CreatePen(PS_SOLID, 3, g_->cFarbeSelektion);
        g_->pSelektionsStift = &selektion_;
        g_->bIcon = 1;
    }
    ~Zeichnung()
    {
        dc_->SelectObject(stiftVorher_);
        if (schriftVorher_)
            dc_->SelectObject(schriftVorher_);
        dc_->SetTextColor(textFarbe_);
        g_->pFont = nullptr;
        g_->pSelektionsStift = nullptr;
    }
    Zeichnung(const Zeichnung&) = delete;
    Zeichnung& operator=(const Zeichnung&) = delete;

private:
    CDC* dc_;
    CSysVarGrafik* g_;
    COLORREF textFarbe_ = 0;
    CFont schrift_;
    CFont* schriftVorher_ = nullptr;
    CPen weiss_;
    CPen selektion_;
    CPen* stiftVorher_ = nullptr;
};

} // namespace

int CTarveloObjekt::CheckKoordinaten()
{
    for (CObjekt* o : Alle(KoorObjektListe))
        if (auto* k = dynamic_cast<CKoorObjekt*>(o))
            if (k->getGKKRechts() != 0.0 || k->getGKKHoch() != 0.0)
                return 0;
    return 1;
}

int CTarveloObjekt::BerechneWeltKoordinaten(int bBerechnen)
{
    if (bBerechnen && AbflussListe && !AbflussListe->IsEmpty() && CheckKoordinaten()) {
        if (auto* auslass = dynamic_cast<CAbfluss*>(AbflussListe->GetTail())) {
            auslass->setGKK(10.0, 10.0);
            auslass->BerechneWeltKoordinaten(30.0, 20.0);
        }
    }
    fWeltXMin = fWeltYMin = 9.9e99;
    fWeltXMax = fWeltYMax = -9.6e99;
    for (CObjekt* o : Alle(AbflussListe)) {
        auto* k = dynamic_cast<CKoorObjekt*>(o);
        if (!k)
            continue;
        double x = k->getGKKRechts(), y = k->getGKKHoch();
        if (x < fWeltXMin)
            fWeltXMin = x;
        if (x > fWeltXMax)
            fWeltXMax = x;
        if (y < fWeltYMin)
            fWeltYMin = y;
        if (y > fWeltYMax)
            fWeltYMax = y;
    }
    return 1;
}

CKoorObjekt* CTarveloObjekt::FindeAbflussObjekt(CPoint& p)
{
    for (CObjekt* o : Alle(KoorObjektListe))
        if (auto* k = dynamic_cast<CKoorObjekt*>(o); k && k->HitTest(p, 1))
            return k;
    return nullptr;
}

CKoorObjekt* CTarveloObjekt::FindeAbflussObjekt(CMap1& map, long x, long y)
{
    for (CObjekt* o : Alle(KoorObjektListe))
        if (auto* k = dynamic_cast<CKoorObjekt*>(o); k && k->HitTest(map, x, y, 1))
            return k;
    return nullptr;
}

void CTarveloObjekt::Draw(CDC* dc, CSysVarGrafik* grafik)
{
    if (!dc || !grafik)
        return;
    Zeichnung z(dc, grafik);
    for (CObjekt* o : Alle(AbflussListe))
        if (auto* a = dynamic_cast<CAbfluss*>(o))
            a->DrawVerbindung(dc, grafik);
    if (KoorObjektListe)
        KoorObjektListe->Draw(dc, grafik);
}

void CTarveloObjekt::Draw(CDC* hdc, CMap1& map, CSysVarGrafik* grafik)
{
    if (!hdc || !grafik)
        return;
    Zeichnung z(hdc, grafik);
    z.Selektion();
    for (CObjekt* o : Alle(KoorObjektListe)) {
        auto* k = dynamic_cast<CKoorObjekt*>(o);
        if (!k || (k->isTypeOf() == TYP_GEBIET && !DrawGeb))
            continue;
        k->Draw(hdc, map, grafik);
    }
}

void CTarveloObjekt::DrawVerbindungen(CDC* hdc, CMap1& map, CSysVarGrafik* grafik)
{
    if (!hdc)
        return;
    BerechneSymbolPixel(hdc);
    for (CObjekt* o : Alle(AbflussListe)) {
        auto* a = dynamic_cast<CAbfluss*>(o);
        if (!a || (a->isTypeOf() == TYP_GEBIET && !DrawGeb))
            continue;
        a->DrawVerbindung(hdc, map, grafik);
    }
}

void CTarveloObjekt::BerechneSymbolPixel(CDC* hdc)
{
    if (!hdc)
        return;
    int pxH = hdc->GetDeviceCaps(HORZRES), pxV = hdc->GetDeviceCaps(VERTRES);
    double h = pxH > 0 ? hdc->GetDeviceCaps(HORZSIZE) * 95.0 / pxH : 0.0;
    double v = pxV > 0 ? hdc->GetDeviceCaps(VERTSIZE) * 95.0 / pxV : 0.0;
    double s = v >= h ? v : h;
    // A device that tells no size keeps the symbols it had.
    if (!(s > 0.0))
        return;
    iSymbolBreitePixel = Runde(iBildBreite / s);
    iSymbolHoehePixel = Runde(iBildHoehe / s);
}

int CTarveloObjekt::BerechneBildkoordinaten(CDC* hdc, CMap1& map)
{
    BerechneSymbolPixel(hdc);
    for (CObjekt* o : Alle(KoorObjektListe))
        if (auto* k = dynamic_cast<CKoorObjekt*>(o))
            k->WeltToBild(hdc, map);
    return 1;
}

int CTarveloObjekt::BerechneBildkoordinaten(CSize groesse, int)
{
    iOffsetX = groesse.cx / 2 - 40;
    iOffsetY = groesse.cy / 2 - 40;
    // An extent without width or height (one element, or all on one line) would divide by
    // zero: it is drawn in the middle at the scale of the other direction, or at 1.
    double bx = fWeltXMax - fWeltXMin, by = fWeltYMax - fWeltYMin;
    double sx = bx > 0.0 ? (groesse.cx - 80) / bx : 0.0;
    double sy = by > 0.0 ? (groesse.cy - 80) / by : 0.0;
    if (sx == 0.0)
        sx = sy != 0.0 ? sy : 1.0;
    if (sy == 0.0)
        sy = sx;
    fSkalaX = sx;
    fSkalaY = sy;
    if (!(bx > 0.0))
        iOffsetX = 0;
    if (!(by > 0.0))
        iOffsetY = 0;
    for (CObjekt* o : Alle(KoorObjektListe))
        if (auto* k = dynamic_cast<CKoorObjekt*>(o))
            k->WeltToBild();
    return 1;
}

void CTarveloObjekt::setDrawTyp(int iTyp, int bZeichnen)
{
    CObjektListe* liste = nullptr;
    if (iTyp == TYP_FLAECHE) {
        DrawFL = bZeichnen;
        liste = FlaecheListe;
    } else if (iTyp == TYP_TROCKENWETTER) {
        DrawTW = bZeichnen;
        liste = TrockenwetterListe;
    } else {
        return;
    }
    if (!KoorObjektListe)
        return;
    if (bZeichnen) {
        for (CObjekt* o : Alle(liste))
            if (!KoorObjektListe->Contains(o))
                KoorObjektListe->AddTail(o);
    } else {
        KoorObjektListe->removeTyp(iTyp);
    }
}

CKoorRect CTarveloObjekt::GetExtensionRect(CKoorObjekt* pOhne)
{
    if (!KoorObjektListe)
        return CKoorRect(9.9e99, -9.7e99, 9.9e99, -9.7e99);
    return KoorObjektListe->GetExtensionRect(pOhne);
}

CKoorRect CTarveloObjekt::GetViewExtensionRect() const
{
    return CKoorRect(fLeft, fRight, fBottom, fTop);
}

void CTarveloObjekt::SetViewExtensionRect(const CKoorRect& r)
{
    fLeft = r.left;
    fRight = r.right;
    fBottom = r.bottom;
    fTop = r.top;
}

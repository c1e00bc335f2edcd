#pragma once
// A model object with a place: Gauss-Krueger easting and northing in metres, its position
// in the schematic picture (bitmap) and on the map (icon), hit tests, drawing of the symbol,
// the selection outline and the name, its point record in a shapefile, and the two
// coordinate columns of its CSV record. CKoorRect is a rectangle in world coordinates,
// CPolygon an outline in world coordinates.
#include "model/objects/Objekt.h"
#include "platform/Dc.h"

#include <vector>

class CMap1;
class CMoTableDesc;
class CMoRecordset;
class CMoFields;
class CMoRectangle;
class CMoPolygon;
class CDib;

class CKoorRect : public CObject {
    DECLARE_SERIAL(CKoorRect)
public:
    CKoorRect() = default;
    CKoorRect(double l, double r, double b, double t) : left(l), right(r), bottom(b), top(t) {}
    // The world rectangle a window rectangle of the map covers.
    CKoorRect(CMap1& map, const CRect& fenster);
    CKoorRect(const CKoorRect& r) : CObject(), left(r.left), right(r.right), bottom(r.bottom), top(r.top) {}
    CKoorRect& operator=(const CKoorRect& r);
    CKoorRect& operator=(const CKoorRect* r);
    CKoorRect& operator=(const CMoRectangle* r);

    void Normalize();
    void Union(const CKoorRect& r);
    // Scales about the centre: each half-extent times f.
    void ScaleRectangle(double f);
    void Serialize(CArchive& ar) override;

    double left = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    double top = 0.0;
};

// An outline in world coordinates. It owns its points, copies them and keeps them in the
// archive, so an imported area outline survives a save and a copy.
class CPolygon : public CObject {
    DECLARE_SERIAL(CPolygon)
public:
    struct Punkt {
        double x = 0.0;
        double y = 0.0;
        friend bool operator==(const Punkt&, const Punkt&) = default;
    };
    CPolygon() = default;
    CPolygon(const CPolygon& p) : CObject(), cPunkte(p.cPunkte) {}
    CPolygon& operator=(const CPolygon& p);

    void AddPoint(const CPoint* p);
    void AddPoint(double x, double y) { cPunkte.push_back({x, y}); }
    int GetAnzahlPoints() const { return static_cast<int>(cPunkte.size()); }
    const Punkt& GetPoint(int i) const { return cPunkte.at(static_cast<size_t>(i)); }
    // Before index i (appended when i is beyond the end).
    void InsertPoint(const CPoint* p, int i);
    void DeletePoint(int i);
    void DeleteAllPoints() { cPunkte.clear(); }
    CPolygon& operator=(const CPolygon* p);
    // The parts of the shape one after another.
    CPolygon& operator=(const CMoPolygon* p);
    void Serialize(CArchive& ar) override;

private:
    std::vector<Punkt> cPunkte;
};

class CKoorObjekt : public CObjekt {
    DECLARE_SERIAL(CKoorObjekt)
public:
    CKoorObjekt();
    explicit CKoorObjekt(CTarveloObjekt* model);
    CKoorObjekt(CTarveloObjekt* model, int);
    CKoorObjekt(CTarveloObjekt* model, UxString name);
    CKoorObjekt(CTarveloObjekt* model, CKoorObjekt* quelle);
    ~CKoorObjekt() override;

    using CObjekt::operator=;
    virtual CKoorObjekt& operator=(CKoorObjekt* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Neu() override;
    UxString NameNeu() override;

    // ---- Shapefile point record ----
    virtual int SchreibeShapeKopf(CMoTableDesc& desc);
    virtual int SchreibeShape(CMoRecordset& rs, int neu);
    virtual int LeseShape(CMoRecordset& rs, int flag);
    // The record of the object's name, found by LeseShape or by the list's one pass.
    virtual int LeseShapeSatz(CMoFields& felder, int flag);

    // ---- World coordinates ----
    virtual void setGKK(double rechts, double hoch)
    {
        fRechts = rechts;
        fHoch = hoch;
    }
    double getGKKRechts() const { return fRechts; }
    double getGKKHoch() const { return fHoch; }
    // Moves the object so that the point getGKKRechts/getGKKHoch gives is the one given, as a
    // page that shows that point takes it; setGKK places a new object around a point instead.
    virtual void SetzeOrt(double rechts, double hoch)
    {
        fRechts = rechts;
        fHoch = hoch;
    }
    double Distanz(CKoorObjekt* anderes) const;
    int IsInside(const CKoorRect& r) const;
    virtual int GetDraw() { return 1; }

    // ---- Picture (bitmap) ----
    void WeltToBild();
    void BildToWelt();
    virtual void setBitmapMittelpunkt(CPoint& c);
    void setBitmapRand(CRect& r);
    int HitTest(CPoint p, int);
    int BitmapIntersects(const CRect& r) const;
    virtual CRect GetInvalidateBitmapRect();
    CPoint* getBitmapMittelpunkt() { return &cPlanPunkt; }
    CRect* getBitmapRand() { return &cBitmapRect; }
    CSize getBitmapGroesse() const { return cBitmapGroesse; }
    CRect getTextRand() const { return cTextRect; }
    // The class's bitmap of one object and of the group; empty when the program has none.
    CDib* GetBitmapEinzel() override;
    CDib* GetBitmapGruppe() override;

    // ---- Map (icon) ----
    void WeltToBild(HDC hdc, CMap1& map);
    void setIconPosition(CMap1& map, CRect& r, double rechts, double hoch);
    int HitTest(CMap1& map, long x, long y, int);
    int IconIntersects(const CRect& r) const;
    virtual CRect GetInvalidateIconRect();
    CPoint* getIconMittelpunkt() { return &cIconPunkt; }
    CRect* getIconRand() { return &cIconRect; }
    // The image id of the class's map icon.
    virtual UINT GetIcon() { return 9301; }

    // ---- Drawing ----
    void Draw(CDC* dc, CSysVarGrafik* grafik) override;
    virtual void Draw(HDC hdc, CMap1& map, CSysVarGrafik* grafik);
    virtual void DrawUmriss(HDC hdc);
    virtual void DrawUmriss(CDC* dc, CSysVarGrafik* grafik);
    virtual void DrawTracker(HDC hdc);
    int IsSelected() const { return bSelektiert; }
    void SetSelected(int s) { bSelektiert = s; }

    // ---- Database fields ----
    // Every object with a place shares the table of places: type keyword, name, x, y.
    static CDBFeldListe* pDBFeldListe;
    // The list of all objects with a place: name and world coordinates. Not in the main
    // program, whose layout file has no such list.
    static CListenInfo* pListenInfo;
    static void InitTabellen();
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    CDBFeldListe* GetDBFeldListe() override { return pDBFeldListe; }
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;

    // ---- Records ----
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    UxString GetTabellenText(int tabelle, int spalte) override;

    // The element's points in the picture and on the map, and the rectangles last drawn;
    // flow elements and the views use them directly.
    CPoint cPlanPunkt;  // bitmap centre
    CRect cBitmapRect;  // bitmap rectangle, normalised
    CPoint cIconPunkt;  // icon centre
    CRect cIconRect;    // icon rectangle

protected:
    // Sets the bitmap sizes from the class's bitmap; Init1 of every derived class calls it.
    void InitBitmapGroesse();

    int bSelektiert = 0;
    CPoint cIconEcke;
    CSize cIconGroesse;
    double fRechts = 0.0;
    double fHoch = 0.0;
    CPoint cBitmapEcke;
    CSize cBitmapGroesse;
    CRect cTextRect;
    CSize cDrawGroesse;
    double fBitmapSkala = 2.0;
};

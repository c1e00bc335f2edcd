#pragma once
// Links of a model object to a load pattern or a time series of its model, by name, and
// the control-parameter record of the treatment basins. A class derives from its model
// base first and from a link second, and calls the link from its own operations.
#include "base/UxString.h"
#include "platform/Object.h"

class CObjekt;
class CObjektListe;
class CTarveloObjekt;
class CDBFeldListe;
class UxCSVInput;
class UxCSVOutput;
class CArchive;
class CGanglinie;
class CZeitreihe;

// The shared part of both links: the target in one of the model's lists, by name.
class CObjektMitLink {
public:
    virtual ~CObjektMitLink() = default;

protected:
    CObjektMitLink() = default;
    // Looks the name up; a name that no longer resolves clears the pointer, so that no
    // pointer to a deleted object is kept and the check reports the name.
    void Zuordnen(CObjektListe* liste);
    void Neu(CObjektListe* liste);
    void SchreibeName(UxCSVOutput& out);
    void LeseName(UxCSVInput& in);
    int CheckLink(int code, UINT fehlerID, UxString besitzer) const;

    CObjekt* pLink = nullptr;
    UxString sNameLink;
};

class CObjektMitGanglinie : public CObjektMitLink {
public:
    CObjektMitGanglinie() = default;
    CObjektMitGanglinie(const CObjektMitGanglinie&) = default;
    CObjektMitGanglinie& operator=(const CObjektMitGanglinie&) = default;

    virtual CObjektMitGanglinie& operator=(CObjektMitGanglinie* o);
    virtual void Init1();
    // 1 when the pattern is linked; raises 5085 with the owner's name otherwise.
    virtual int CheckData(int code, UxString besitzer);
    virtual void Zuordnen(CTarveloObjekt* model);
    virtual void Neu(CTarveloObjekt* model);
    virtual int SchreibeDBFelder(CDBFeldListe* liste, int n);
    virtual int LeseDBFelder(CDBFeldListe* liste, int n);
    static void ErzeugeDBFelder(CDBFeldListe* liste);

    void SchreibeObjektKopf(UxCSVOutput& out, int modus);
    void SchreibeObjekt(UxCSVOutput& out, int modus);
    void LeseObjekt(UxCSVInput& in, double version);

    void setGang(CObjekt* gang) { pLink = gang; }
    UxString getNameGang() const { return sNameLink; }
    // The linked pattern (null when unresolved); instantiated where the pattern class is known.
    template <class T = CGanglinie>
    T* getGang() const { return static_cast<T*>(pLink); }
};

class CObjektMitZeitreihe : public CObjektMitLink {
public:
    CObjektMitZeitreihe() = default;
    CObjektMitZeitreihe(const CObjektMitZeitreihe&) = default;
    CObjektMitZeitreihe& operator=(const CObjektMitZeitreihe&) = default;

    virtual CObjektMitZeitreihe& operator=(CObjektMitZeitreihe* o);
    virtual void Init1();
    virtual void InitSimulation() {}
    // 1 when the series is linked; raises 5145 with the owner's name otherwise.
    virtual int CheckData(int code, UxString besitzer);
    virtual void Zuordnen(CTarveloObjekt* model);
    virtual void Neu(CTarveloObjekt* model);
    virtual void Serialize(CArchive& ar);
    virtual int SchreibeDBFelder(CDBFeldListe* liste, int n);
    virtual int LeseDBFelder(CDBFeldListe* liste, int n);
    static void ErzeugeDBFelder(CDBFeldListe* liste);

    void SchreibeObjektKopf(UxCSVOutput& out, int modus);
    void SchreibeObjekt(UxCSVOutput& out, int modus);
    void LeseObjekt(UxCSVInput& in, double version);

    // The pointer is set only by Neu and Zuordnen.
    void setZeitreihe(CZeitreihe*) {}
    UxString getNameZeitreihe() const { return sNameLink; }
    template <class T = CZeitreihe>
    T* getZeitreihe() const { return static_cast<T*>(pLink); }
};

class CRegelungsParameter : public CObject {
    DECLARE_SERIAL(CRegelungsParameter)
public:
    CRegelungsParameter() = default;
    virtual CRegelungsParameter& operator=(CRegelungsParameter* o);
    void Serialize(CArchive& ar) override;

    double fWert[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
};

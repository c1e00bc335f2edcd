#pragma once
// Concentration sets of rainwater runoff (CStoffRW), dry-weather flow (CStoffTW) and
// groundwater (CStoffGW): one value per pollutant slot, temperature and pH. Areas,
// catchments and dry-weather elements name a set and read it during a run.
//
// A set joins its class list ("StoffRWListe", "StoffTWListe", "StoffGWListe") and the
// model's list of all objects when it is constructed with a model, and leaves both when it
// is deleted; an owner that keeps a set of its own creates it with new (model, name) and
// deletes it with delete.
#include "model/objects/Objekt.h"
#include "model/quality/StoffG.h"

#include <array>

class CGanglinie;
class CObjektListe;

class CStoffRW : public CObjekt {
    DECLARE_SERIAL(CStoffRW)
    DECLARE_OBJEKT_STATICS()
public:
    CStoffRW();
    CStoffRW(CTarveloObjekt* model, UxString name);
    CStoffRW(CTarveloObjekt* model, UxCSVInput& in, int kosim, double version);
    CStoffRW(CTarveloObjekt* model, CStoffRW* quelle);
    ~CStoffRW() override;

    double getKonzRW(int i) const { return i >= 0 && i < MAX_STOFFE ? fKonz[static_cast<size_t>(i)] : 0.0; }
    void setKonzRW(int i, double w) { if (i >= 0 && i < MAX_STOFFE) fKonz[static_cast<size_t>(i)] = w; }
    double getTemp() const { return fTemp; }
    double getPHWert() const { return fPHWert; }
    int getSteuer() const { return iSteuer; }
    void setSteuer(int s) { iSteuer = s; }
    CGanglinie* getTempGanglinie() const { return pTempGanglinie; }
    CObjekt* getTempZeitreihe() const { return pTempZeitreihe; }

    void Init1() override;
    void Init2() override;
    void Neu() override;
    void Zuordnen() override;
    void InitSimulation() override;
    void BerechneVolumenEtc() override;
    int CheckData(int code) override;
    void KodeFelder(std::vector<SKodeFeld>& felder) override;
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    virtual CStoffRW& operator=(CStoffRW* quelle);
    virtual void SetzeStandardKonzentrationen();
    void StoffKonz();
    void BerechneSewsysParameter();
    // The load model's yearly amounts Y1..Y6: the shares of the area in % that carry the
    // road, roof and other dry deposition, the roof zinc, the roof copper and the road zinc
    // (the last three as derived by BerechneSewsysParameter).
    std::array<double, 6> getSewsysJahresMengen() const;
    // The traffic rule's R (road width, m) and F (traffic volume, cars/day).
    double getSewsysBezugswert() const { return fStrassenbreite; }
    double getSewsysVerkehrsfaktor() const { return fVerkehrsstaerke; }
    int GetEinzelAnzeige(int) override { return 0; }

    DECLARE_SATZ_OPERATIONEN()
    DECLARE_DB_OPERATIONEN()
    DECLARE_TABELLEN_OPERATIONEN()
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;

    int iSteuer = 0;
    std::array<double, MAX_STOFFE> fKonz{};
    double fTempMittel = 10.0;
    CGanglinie* pTempGanglinie = nullptr;
    CObjekt* pTempZeitreihe = nullptr;
    UxString cNameTempGanglinie;
    UxString cNameTempZeitreihe;
    double fTemp = 0.0;
    double fPHWert = 7.3;
    int bTempGanglinie = 1;
    double fVerkehrsstaerke = 0.0;
    double fStrassenbreite = 12.0;
    double fAnteilSchwerverkehr = 10.0;
    double fAnteilZinkStrasse = 2.0;
    double fAnteilKupferDach = 5.0;
    double fAnteilZinkDach = 5.0;
    double fKupferDach = 0.0;
    double fZinkDach = 0.0;
    double fZinkStrasse = 0.0;
    double fAnteilStrasse = 30.0;
    double fAnteilDach = 30.0;
    double fAnteilSonstige = 40.0;
    double fDachneigung = 15.0;
};

class CStoffTW : public CObjekt {
    DECLARE_SERIAL(CStoffTW)
    DECLARE_OBJEKT_STATICS()
public:
    CStoffTW();
    explicit CStoffTW(CTarveloObjekt* model);
    CStoffTW(CTarveloObjekt* model, UxString name);
    CStoffTW(CTarveloObjekt* model, UxString name, int);
    CStoffTW(CTarveloObjekt* model, UxCSVInput& in, int kosim, double version);
    CStoffTW(CTarveloObjekt* model, CStoffTW* quelle);
    ~CStoffTW() override;

    UxString getNameTWGang(int i) const;
    void setNameTWGang(int i, const UxString& name);
    double getKonz(int i) const { return i >= 0 && i < MAX_STOFFE ? fKonz[static_cast<size_t>(i)] : 0.0; }
    void setKonz(int i, double w) { if (i >= 0 && i < MAX_STOFFE) fKonz[static_cast<size_t>(i)] = w; }
    double getKonzTW(int i) const { return i >= 0 && i < MAX_STOFFE ? fKonzTW[static_cast<size_t>(i)] : 0.0; }
    CGanglinie* getTWGang(int i) const { return i >= 0 && i < MAX_STOFFE ? pTWGang[static_cast<size_t>(i)] : nullptr; }
    void setTWGang(CGanglinie* g, int i) { if (i >= 0 && i < MAX_STOFFE) pTWGang[static_cast<size_t>(i)] = g; }
    double getTemp() const { return fTemp; }
    double getTempMittel() const { return fTempMittel; }
    double getPHWert() const { return fPHWert; }
    int getSteuer() const { return iSteuer; }
    int IsGewaesser() const { return bGewaesser; }

    void Init1() override;
    void InitFelder();
    void Neu() override;
    void Zuordnen() override;
    int CheckData(int code) override;
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    virtual CStoffTW& operator=(CStoffTW* quelle);
    virtual void SetzeStandardKonzentrationen();
    void StoffKonz();
    int GetEinzelAnzeige(int) override { return 0; }

    DECLARE_SATZ_OPERATIONEN()
    DECLARE_DB_OPERATIONEN()
    DECLARE_TABELLEN_OPERATIONEN()
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;

    std::array<UxString, MAX_STOFFE> cNameTWGang;
    std::array<double, MAX_STOFFE> fKonz{};
    int iSteuer = 0;
    std::array<double, MAX_STOFFE> fKonzTW{};
    std::array<CGanglinie*, MAX_STOFFE> pTWGang{};
    double fTempMittel = 10.0;
    CObjekt* pTempZeitreihe = nullptr;
    CGanglinie* pTempGanglinie = nullptr;
    UxString cNameTempGanglinie;
    UxString cNameTempZeitreihe;
    double fTemp = 0.0;
    double fPHWert = 7.3;
    int bTempGanglinie = 1;
    int bGewaesser = 0;

protected:
    // The header flag of the record's class: the groundwater set has its own, or a system
    // file that holds both kinds would carry only the first kind's header line.
    virtual int& KopfFlag() { return bAusgabeKopf; }
};

class CStoffGW : public CStoffTW {
    DECLARE_SERIAL(CStoffGW)
public:
    CStoffGW();
    explicit CStoffGW(CTarveloObjekt* model);
    CStoffGW(CTarveloObjekt* model, UxString name);
    CStoffGW(CTarveloObjekt* model, UxString name, int);
    CStoffGW(CTarveloObjekt* model, UxCSVInput& in, int kosim, double version);
    CStoffGW(CTarveloObjekt* model, CStoffGW* quelle);
    ~CStoffGW() override;

    void Init1() override;
    void SetzeStandardKonzentrationen() override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    virtual CStoffGW& operator=(CStoffGW* quelle);

    static int bAusgabeKopf;
    void SetAusgabeKopf(int flag) override { bAusgabeKopf = flag; }

    // The groundwater table of the database has a field list of its own.
    static CDBFeldListe* pDBFeldListe;
    CDBFeldListe* GetDBFeldListe() override { return pDBFeldListe; }
    static void InitTabellen();

protected:
    int& KopfFlag() override { return bAusgabeKopf; }
};

#pragma once
// The through-flow tank: a storage tank whose stored water, once the tank is full, leaves
// over a second weir as clarified overflow to a target of its own, besides the throttle and
// the emergency overflow. CDBH lies on the main line (in the planning program the overflow
// basin), CDBN on a side line. The in-sewer storage with bottom overflow derives from the base.
#include "model/network/Speicher.h"
#include "model/network/SpeicherForm.h"

#include <vector>

class CMoRecordset;
class CMoTableDesc;

class CDurchlaufbecken : public CSpeicher {
    DECLARE_SERIAL(CDurchlaufbecken)
    DECLARE_OBJEKT_STATICS()
    DECLARE_ELEMENT_KONSTRUKTOREN(CDurchlaufbecken)

    // ---- Life cycle ----
    DECLARE_ELEMENT_LISTE(CDurchlaufbecken, CSpeicher)
    void LoescheVerbindungen() override;
    void Init1() override;
    void Init2() override;
    void Init3() override { CSpeicher::Init3(); }
    void InitSimulation() override;
    void InitFrachtVirtuell(int n) override;
    // The clarified-overflow load arrays for n pollutants, zeroed.
    void InitFracht(int n);
    void Zuordnen() override;
    using CBecken::Zuordnen;
    void Neu() override;
    void Umbenennen(UxString& name) override;
    using CObjekt::Umbenennen;
    // The tank's checks, then the clarified overflow's curve (5009) and target (5017).
    int CheckData(int code) override;
    void BerechneVolumenEtc() override;

    // ---- Clarified overflow ----
    void InitKennlinienKlaer();
    void KennlinienAufbauen() override;
    void KennlinienZuordnen() override;
    void EintragenKennlinie() override;
    void BerechneQklaerKennlinie();
    void BerechneZFunktion() override;
    virtual double BerechneMaxKlaerUeberlauf();
    double getVolumenMax();
    double getQklaerMax();
    double fktQklaerSonder();
    void setZielKlaer(CAbfluss* p) { pZielKlaer = p; }
    CAbfluss* getZielKlaer() const { return pZielKlaer; }
    UxString getNameZielKlaer() const { return sNameZielKlaer; }
    void setNameZielKlaer(const UxString& name) { sNameZielKlaer = name; }
    bool HatNebenziel(Nebenziel art) const override
    {
        return art == Nebenziel::Klaerung || CSpeicher::HatNebenziel(art);
    }
    UxString getNebenziel(Nebenziel art) const override
    {
        return art == Nebenziel::Klaerung ? sNameZielKlaer : CSpeicher::getNebenziel(art);
    }
    void setNebenziel(Nebenziel art, const UxString& name) override
    {
        if (art == Nebenziel::Klaerung)
            sNameZielKlaer = name;
        else
            CSpeicher::setNebenziel(art, name);
    }
    CKennlinie* getKennlinieKlaer() const { return pKLKlaer; }
    void setKennlinieKlaer(CKennlinie* k);
    UxString getNameKennlinieKlaer() const { return sNameKLKlaer; }

    // ---- Run ----
    void SimEnde() override;
    void Fehler() override;
    void LoescheErgebnisseLZS() override;
    double getQklaer() const { return fQklaer; }
    double getKlaerVolumen() const { return fKlaerVolumen; }
    int getKlaerMinuten() const { return iKlaerMinuten; }
    int getKlaerSchritte() const { return iKlaerSchritte; }
    double getQAMittel() const { return fQASumme; }
    double getTDMittel() const { return fTDSumme; }
    double getSumFKlaer(int i) const { return Wert(pSumFKlaer, i); }
    double getFrachtKlaer(int i) const { return Wert(pFrachtKlaer, i); }
    double getSumWKlaer() const { return fSumWKlaer; }

    // ---- Records ----
    DECLARE_SATZ_OPERATIONEN()
    DECLARE_DB_OPERATIONEN()
    int SchreibeShapeKopf(CMoTableDesc& desc) override;
    int SchreibeShape(CMoRecordset& rs, int neu) override;

    // ---- Drawing and map ----
    void DrawVerbindung(CDC* dc, CSysVarGrafik* grafik) override;
    void DrawVerbindung(CDC* hdc, CMap1& map, CSysVarGrafik* grafik) override;
    void DrawTrackerVerbindung(CDC* dc) override;
    void VBDTabelle(CMoRecordset& rs) override;

    // ---- Tables ----
    static void InitTabellen();
    static void InitTabellenBasis(CListenInfo* info);
    static void SetTabellenFelderFracht(CListenInfo* info, int tabelle, int);
    static void SetTabellenFeldNameFracht(CListenInfo* info, int tabelle, CTarveloObjekt* model, int konz);
    virtual void InitAnzeige(CListenInfo* info, int tabelle, CTarveloObjekt* model);
    using CSpeicher::InitAnzeige;
    int GetTabellenTyp(int tabelle) override;
    UxString GetTabellenText(int tabelle, int spalte) override;
    UxString GetTabellenTextFracht(int spalte, int konz);
    int GetEinzelAnzeige(int) override { return 0; }
    // The forms' event table.
    static constexpr int kEreignisTabelle = 10;
    // The kind of the first of the planning program's three water-balance tables.
    static constexpr int kTypWasserbilanz = 11;

    // Clarified-overflow settings.
    double fKlaerHoehe;    // h_k, m, "KUe hoehe"
    int bKKUeAuto;         // the curve is built from the weir
    double fMaxKlaer;      // Q_k,max, m³/s, "Q_KUe"
    int bMaxKUeAuto;       // Q_k,max from the weir at 0.6 m head
    double fUebHoeheKopie; // the overflow crest height, copied by BerechneVolumenEtc
    double fKlaerLaenge;   // b_k, m
    double fKlaerBeiwert;  // mu_k
    // Values of an outside model's record, kept and never used.
    int iZuzerKlaer = 0;
    double fZuzerKlaer = 0.0;

protected:
    // The planning program shows the overflow basin's water balance; the side-line tank
    // keeps the tables of its own layout there.
    virtual bool WasserbilanzTabellen() const;
    int& KopfFlag() override { return bAusgabeKopf; }
    void SetzeAbsetzWerte(double qA, double tr) override;
    double KlaerVolumen() const override { return fKlaerVolumen; }
    double KlaerFrachtSumme(int i) const override { return Wert(pSumFKlaer, i); }
    double KlaerUebHoeheExport() const override { return fKlaerHoehe; }
    double KlaerDauerExport() const override { return iKlaerMinuten * (1.0 / 1440.0); }
    // The seven database fields of the clarified overflow, behind position k.
    static void ErzeugeKlaerDBFelder(CDBFeldListe* liste);
    void SchreibeKlaerDBFelder(CDBFeldListe* liste, int k);
    void LeseKlaerDBFelder(CDBFeldListe* liste, int k);
    // A new form's settings and clarified-overflow curve, called from its constructor (Init1
    // is the form's).
    void FormEinrichten()
    {
        Init1();
        InitKennlinienKlaer();
    }
    // The step of the main-line and side-line forms.
    void FormSchritt();
    void FormFracht(bool neben);

    std::vector<double> pSumFKlaer;
    std::vector<double> pFrachtKlaer;
    int iKlaerMinuten;
    double fKlaerVolumen;
    UxString sNameZielKlaer;
    CKennlinie* pKLKlaer;
    UxString sNameKLKlaer;
    double fQklaer;
    double fSumWKlaer;
    double fWKlaer;
    TVerweis<CAbfluss> pZielKlaer;
    double fQA;
    double fQASumme;
    double fTD;
    double fTDSumme;
    int iKlaerSchritte;

private:
    void Konstruiere();
    void KonstruiereModell(CTarveloObjekt* model);
};

class CDBH : public TSpeicherForm<CDurchlaufbecken, CDBH, &CTarveloObjekt::DBHListe> {
    DECLARE_SPEICHER_FORM(CDBH, 9307)
};

class CDBN : public TSpeicherForm<CDurchlaufbecken, CDBN, &CTarveloObjekt::DBNListe, true> {
    DECLARE_SPEICHER_FORM(CDBN, 9308)

protected:
    bool WasserbilanzTabellen() const override { return false; }
};

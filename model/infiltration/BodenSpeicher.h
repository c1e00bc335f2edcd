#pragma once
// The soil storage: the soil or filter layer below a facility, an evaporating infiltrating
// basin whose storage is the usable field capacity of the layer. It takes up capillary rise
// as an extra inflow, lets water seep through its infiltration area, evaporate from a water
// surface that grows with the fill, overflow when full, and retains pollutants with a rate
// and a minimum outflow concentration per pollutant.
//
// The swale, the area infiltration and the green roof own one each and adapt it to their
// geometry with AnpassenAnMulde, AnpassenAnFV and AnpassenAnGruendach; it may also stand
// alone in a model.
#include "model/infiltration/VerdunstSickerBecken.h"

#include <array>
#include <memory>
#include <vector>

class UxFortranInput;
class CMoTableDesc;
class CMoRecordset;

inline constexpr int TYP_BODENSPEICHER = 8480;

class CBodenSpeicher : public CVerdunstSickerBecken {
    DECLARE_SERIAL(CBodenSpeicher)
    DECLARE_OBJEKT_STATICS()
public:
    static constexpr int MAX_SLOTS = 24;

    CBodenSpeicher();
    // iEigen 1: a facility created the storage as its own.
    CBodenSpeicher(CTarveloObjekt* model, UxString name, int iEigen);
    // format 1 reads a ZUZER record (the name), any other the system-file record.
    CBodenSpeicher(CTarveloObjekt* model, UxCSVInput& in, int format, double version, int);
    // One line of the older fixed-column model files.
    CBodenSpeicher(CTarveloObjekt* model, UxFortranInput& in, int);
    CBodenSpeicher(CTarveloObjekt* model, CBodenSpeicher* quelle, int);
    ~CBodenSpeicher() override;

    // ---- Life cycle ----
    using CVerdunstSickerBecken::operator=;
    CVerdunstSickerBecken& operator=(CVerdunstSickerBecken* quelle) override;
    virtual CBodenSpeicher& operator=(CBodenSpeicher* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Init2() override;
    void InitFracht(int n);
    void InitFrachtVirtuell(int n) override;
    void InitKennlinien();
    // Retention defaults for the pollutants "CSB", "AFS", "N" and "P" of the model.
    void Neu() override;
    void BerechneVolumenEtc() override;

    // ---- Adaptation to the owner (each ends with BerechneVolumenEtc) ----
    // kf value and infiltration area of the owning swale or area infiltration.
    void AnpassenAnMulde(CSickerBecken* mulde);
    void AnpassenAnFV(CSickerBecken* fv);
    // Seepage and overflow go to the roof; the infiltration area is the roof's.
    void AnpassenAnGruendach(CBecken* dach);

    // ---- Curves ----
    void KennlinienAufbauen() override;
    void BerechneVolumenKennlinie() override;
    void BerechneSickerKennlinie() override;
    void BerechneQuebKennlinie() override;
    void BerechneWasserflaeche() override;
    virtual void BerechneAblaufkonzKennlinien();
    CKennlinie* getKennlinieKonz(int i) const;

    // ---- Step ----
    double BerechneVerdunstung() override;
    void InitSimulation() override;
    void Fracht() override;
    void LoescheErgebnisse() override;
    // The balance counts the capillary rise as inflow and the evaporation volume as loss.
    void Fehler() override;
    double getSumVerdunstung() override { return fVerdunstVolumen; }
    // Adds a flow (m³/s) to this step's capillary rise.
    void setKapillarerAufstieg(const double& q) { fKapillar += q; }

    // ---- Accessors ----
    void setSickerflaeche(double a) { fSickerFlaeche = a; }
    double getKFWert() const { return fKfWert; }
    double getVerdunstVolumen() const { return fVerdunstVolumen; }
    double getKapillarVolumen() const { return fKapillarVolumen; }
    double getKapillarAktuell() const { return fKapillar; }
    double getPotVerdunstung() const { return fPotVerdunstung; }
    double getRueckhalt(int i) const { return Wert(pRueckhalt, i); }
    double getRueckhaltRate(int i) const { return Wert(pRueckhaltRate, i); }
    int GetEigen() const { return bEigen; }
    CDib* GetBitmapEinzel() override { return pBitmapEinzel; }
    CDib* GetBitmapGruppe() override { return pBitmapGruppe; }
    int GetTabellenTyp(int) override { return 0; }
    void BerechneMassen() override {}
    int CheckData(int code) override;

    // ---- Records ----
    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;
    int LeseFortranObjekt(UxFortranInput& in);
    // The presets of a swale's soil storage in the older fixed-column files.
    int LeseFortranVorbelegung(UxFortranInput& in);
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;
    int SchreibeShapeKopf(CMoTableDesc& desc);
    int SchreibeShape(CMoRecordset& rs, int neu);
    static void InitTabellen();
    UxString GetTabellenText(int tabelle, int spalte) override;
    static CDib* pBitmapEinzel;
    static CDib* pBitmapGruppe;

    double fNFK;                 // usable field capacity, fraction
    int iBodenart;               // soil type number of the fixed-column files
    int iZusatz;                 // kept and copied, read by nothing
    double fAnfangsFuellung;     // % of the usable field capacity at the start
    std::array<double, MAX_SLOTS> fWGrad{};     // retention rate
    std::array<double, MAX_SLOTS> fKonzMin{};   // minimum outflow concentration, mg/l
    std::array<int, MAX_SLOTS> bKonzKonst{};    // 1: the outflow concentration is fKonzMin
    std::array<int, MAX_SLOTS> bKLKonzAuto{};   // 1: the concentration curve is factor 1

protected:
    double ZusatzZufluss() const override { return fKapillar; }
    void GibAblauf(double q) override;
    void SummiereSchritt(double verdunstung, double dt) override;

public:
    // The storage's lines and those of its evaporation and capillary rise.
    void SchrittAdressen(SchrittAdressFeld& a) const override;

private:
    void Konstruiere();
    int AnzahlStoffeKopie() const;

    double fPotVerdunstung;
    double fKapillar;
    double fKapillarVolumen;
    double fVerdunstVolumen;
    std::vector<double> pRueckhaltRate;
    std::vector<double> pRueckhalt;
    std::array<std::unique_ptr<CKennlinie>, MAX_SLOTS> pKLKonz;
    int bEigen;
};

#pragma once
// The infiltrating basin: a basin whose regular outflow is the seepage into the ground.
// The seepage travels through the flow element's ordinary outflow channel: the outflow curve
// is the infiltration capacity (infiltration area x kf x 0.5) and the flow element's target
// is the seepage target. Every seepage accessor therefore reads the outflow fields, and every
// outflow accessor answers zero or an empty name.
//
// A derived facility supplies its infiltration-area curve through BerechneSickerKennlinie and
// keeps fSickerFlaeche (and fSickerFlaeche05, at half depth) up to date.
#include "model/infiltration/Becken.h"

class CBodenKlasse;
class CBodenSpeicher;
class CMap1;

inline constexpr int TYP_SICKERBECKEN = 8420;

class CSickerBecken : public CBecken {
    DECLARE_SERIAL(CSickerBecken)
    DECLARE_OBJEKT_STATICS()
public:
    CSickerBecken();
    explicit CSickerBecken(CTarveloObjekt* model);
    CSickerBecken(CTarveloObjekt* model, UxString name);
    CSickerBecken(CTarveloObjekt* model, CSickerBecken* quelle);
    // format 1 reads a ZUZER record (the name), any other the system-file record.
    CSickerBecken(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    ~CSickerBecken() override;

    // ---- Life cycle ----
    using CBecken::operator=;
    CBecken& operator=(CBecken* quelle) override;
    virtual CSickerBecken& operator=(CSickerBecken* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Init2() override;
    void InitKennlinien();
    void Neu() override;
    // The basin's design inputs and the kf value.
    void EntwurfsEingaben(std::vector<SEntwurfsEingabe>& e) override;
    void Umbenennen(UxString& name) override;
    using CBecken::Umbenennen;
    // Links the soil class by name; a name that matches none leaves no link.
    void Zuordnen() override;
    using CBecken::Zuordnen;

    // ---- Targets: the flow element's target is the seepage target ----
    void setZielQsicker(CAbfluss* p) override { pZiel = p; }
    void setNameZielQsicker(UxString name) override { sNameZiel = name; }
    UxString getNameNachSicker() override { return sNameZiel; }
    int setNameNachSicker(UxString name) override;
    UxString getNameNachAblauf() override { return UxString(); }
    int setNameNachAblauf(UxString) override { return 0; }
    UxString getNameKennlinieSicker() const { return sNameKLSicker; }
    virtual void setKfWert(double kf) { fKfWert = kf; }
    double getKfWert() const { return fKfWert; }
    // What keeps a storage search from running once water reaches the facility: the rain,
    // then a width, overflow height or kf of 0.
    std::vector<UxString> RegenUndMassFehler();

    // ---- Balance getters ----
    double getSumSicker() override { return fSumAblauf; }
    double getMaxSicker() override { return fMaxAblauf * 1000.0; }
    double getSumFSicker(int i) override { return Wert(pSumFAblauf, i); }
    double getSumWSicker() override { return fSumWAblauf; }
    double getSumAblauf() override { return 0.0; }
    double getMaxAblauf() override { return 0.0; }
    double getSumFAblauf(int) override { return 0.0; }
    double getSumWAblauf() override { return 0.0; }

    // ---- Curves ----
    void KennlinienZuordnen() override;
    void EintragenKennlinie() override;
    void KennlinienAufbauen() override;
    virtual void BerechneSickerKennlinie() {}
    // The outflow curve is the infiltration capacity: infiltration area x kf x 0.5.
    void BerechneQabKennlinie() override;
    CKennlinie* getKennlinieSicker() const { return pKLSicker; }
    // The basin owns the curve given here; the one it had is deleted.
    void setKennlinieSicker(CKennlinie* k);

    // ---- Records ----
    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;
    // The sub-tables that close the record of a facility with a soil body: its soil storage,
    // its infiltration basin and its basin, each behind a marker field.
    static void ErzeugeBodenTabellen(CDBFeldListe* liste);
    static void InitTabellen();

protected:
    // Writes and reads those sub-tables from position k, the soil storage's marker; the
    // storage is written under the facility's name. Both answer the last position.
    int SchreibeBodenTabellen(CDBFeldListe* liste, int k, CBodenSpeicher* boden);
    int LeseBodenTabellen(CDBFeldListe* liste, int k, CBodenSpeicher* boden);

public:
    // ---- Display, checks and drawing ----
    UxString GetTabellenText(int tabelle, int spalte) override;
    // The basin's checks, then the infiltration-area curve (present, not negative, ascending).
    int CheckData(int code) override;
    // The seepage arrow replaces the outflow arrow; the overflow arrow as the basin draws it.
    void DrawVerbindung(CDC* dc, CSysVarGrafik* grafik) override;
    // The same arrows on the map, between map positions.
    void DrawVerbindung(CDC* hdc, CMap1& map, CSysVarGrafik* grafik) override;

    double fKfWert;           // m/s
    double fSickerRate;       // m³/s
    double fSickerFlaeche;    // m²
    double fSickerFlaeche05;  // m² at half the depth
    UxString sNameBodenKlasse;
    CBodenKlasse* pBodenKlasse;
    int bKLSickAuto;

protected:
    void SickerKennlinienName();
    // Shared by the levels above: the curve of `endung` and `art`, named element name + endung.
    CKennlinie* NeueKennlinie(UxString& name, const char* endung, int art) const;

    CKennlinie* pKLSicker;
    UxString sNameKLSicker;

private:
    void Konstruiere();
    void KonstruiereModell(CTarveloObjekt* model);
    // The seepage and overflow arrows between the positions `punkt` of plan or map.
    void SickerPfeile(CDC* dc, CSysVarGrafik* grafik, CPoint CKoorObjekt::*punkt);
};

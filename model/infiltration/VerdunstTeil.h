#pragma once
// The evaporating part of a basin, below the evaporating basin (on a basin) and the
// evaporating infiltrating basin (on an infiltrating basin): the water surface over the
// level, the linked evaporation series, and the evaporation taken out in every step.
// Built for those two bases only (VerdunstTeil.cpp).
#include "base/UxString.h"

class CDBFeldListe;
class CKennlinie;
class CObjektListe;
class CTarveloObjekt;
class CVerdunstung;
class UxCSVInput;
class UxCSVOutput;

template <class Basis>
class TVerdunstTeil : public Basis {
public:
    using Basis::Basis;
    ~TVerdunstTeil() override;

    // Without an evaporation name the last evaporation object of the model is taken.
    void Init3() override;
    void Init2() override;
    void InitKennlinien();
    void Neu() override;
    void Umbenennen(UxString& name) override;
    using Basis::Umbenennen;
    void Zuordnen() override;
    using Basis::Zuordnen;

    UxString getNameVerdunstung() const { return sNameVerdunstung; }
    void setNameVerdunstung(UxString name) { sNameVerdunstung = name; }
    void setVerdunstung(CVerdunstung* v) { pVerdunstung = v; }
    CVerdunstung* getVerdunstung() const { return pVerdunstung; }
    double getSumVerdunstung() override { return fSumVerdunstung; }
    double getVerdunstungSchritt() const { return fVerdunstungSchritt; }
    CKennlinie* getKennlinieWasserflaeche() const { return pKLWasser; }
    UxString getNameKennlinieWasserflaeche() const { return sNameKLWasser; }

    void KennlinienAufbauen() override;
    // The water surface := the slope of the volume curve. A volume curve of more than 41
    // points has no room in a curve: CFehler 5051, and the surface stays as it was.
    virtual void BerechneWasserflaeche();
    // The evaporation volume of the step at the current level (m³).
    virtual double BerechneVerdunstung() = 0;
    // The basin's lines and those of the evaporation.
    void SchrittAdressen(typename Basis::SchrittAdressFeld& a) const override;

    void LoescheErgebnisseLZS() override;
    void Fehler() override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;
    void SchreibeTest1(UxCSVOutput& out) override;
    UxString GetTabellenText(int tabelle, int spalte) override;

protected:
    double EntnehmeVerdunstung() override;
    void SummiereSchritt(double verdunstung, double dt) override;
    // No evaporation linked, no surface curve, nothing summed (the kinds' Init1).
    void InitVerdunstung();
    // Takes over the evaporation's name, the surface curve and its name.
    void KopiereVerdunstung(const TVerdunstTeil& quelle);

    // What the two evaporating kinds share around their own list, record and table.
    using Liste = CObjektListe* CTarveloObjekt::*;
    void EintragenIn(CTarveloObjekt* model, Liste liste);
    void AustragenAus(Liste liste);
    // Enters the own list and sets the kind's values, the fields and the curves up.
    void KonstruiereVerdunst(CTarveloObjekt* model, Liste liste);
    // The record's tail: the evaporation's name, when mitName. kopf, the class's own head
    // flag, is given when the record is the class's own, which it then frames.
    void SchreibeVerdunstKopf(UxCSVOutput& out, int* kopf, bool mitName);
    void SchreibeVerdunstSatz(UxCSVOutput& out, int* kopf, bool mitName);
    void LeseVerdunstSatz(UxCSVInput& in, double version, bool mitName);
    // The database record leads with the number of the base's sub-table.
    static void ErzeugeUntertabelle(CDBFeldListe* liste, const char* feld);
    int SchreibeUntertabelle(CDBFeldListe* liste, int n, const char* feld, int tabelle);
    static void InitVerdunstTabellen(CDBFeldListe*& liste, void (*erzeuge)(CDBFeldListe*));

    UxString sNameKLWasser;
    UxString sNameVerdunstung;
    // The step's fields last, on a line of their own, which a facility's soil part shares
    // with its two pointers behind them.
    alignas(64) CKennlinie* pKLWasser = nullptr;
    CVerdunstung* pVerdunstung = nullptr;
    double fVerdunstungSchritt = 0.0;
    double fSumVerdunstung = 0.0;

private:
    void LetzteVerdunstung();
};

// What each of the two evaporating kinds declares on the part: runtime class, statics, the
// constructor set, the copy and its list, its values, the evaporation of a step, its records,
// tables and checks.
#define DECLARE_VERDUNST_ART(klasse, basis)                            \
    DECLARE_SERIAL(klasse)                                             \
    DECLARE_OBJEKT_STATICS()                                           \
    DECLARE_ELEMENT_KONSTRUKTOREN(klasse)                              \
    DECLARE_ELEMENT_LISTE(klasse, basis)                               \
    void Init1() override;                                             \
    double BerechneVerdunstung() override;                             \
    void Serialize(CArchive& ar) override;                             \
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;     \
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;         \
    void LeseObjekt(UxCSVInput& in, double version) override;          \
    DECLARE_DB_OPERATIONEN()                                           \
    static void InitTabellen();                                        \
    int CheckData(int code) override;

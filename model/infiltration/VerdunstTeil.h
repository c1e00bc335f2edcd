#pragma once
// The evaporating part of a basin, below the evaporating basin (on a basin) and the
// evaporating infiltrating basin (on an infiltrating basin): the water surface over the
// level, the linked evaporation series, and the evaporation taken out in every step.
// Built for those two bases only (VerdunstTeil.cpp).
#include "base/UxString.h"

class CKennlinie;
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

    CKennlinie* pKLWasser = nullptr;
    UxString sNameKLWasser;
    double fVerdunstungSchritt = 0.0;
    double fSumVerdunstung = 0.0;
    UxString sNameVerdunstung;
    CVerdunstung* pVerdunstung = nullptr;

private:
    void LetzteVerdunstung();
};

#pragma once
// The owned soil body of a facility, below the swale, the area infiltration and the green
// roof: a soil storage and, in elements read from older files, the surface "OF". Both belong
// to the facility alone: they stay out of the model's lists and are stepped, checked and
// cleared only through it. Built for the three bases of those facilities (BodenTeil.cpp).
#include "base/UxString.h"

class CAbfluss;
class CBodenSpeicher;
class CMRFlaeche;
class CTarveloObjekt;
class UxCSVOutput;

template <class Basis>
class TBodenTeil : public Basis {
public:
    using Basis::Basis;
    ~TBodenTeil() override;

    CBodenSpeicher* GetBodenSpeicher() const { return pBodenSpeicher; }
    CMRFlaeche* GetEigeneFlaeche() const { return pOberflaeche; }

    // The surface takes the model's infiltration parameters.
    void Init3() override;
    void InitFrachtVirtuell(int n) override;
    void EintragenKennlinie() override;
    void InitSimulation() override;
    // The facility's lines, then its soil body's, which steps within the facility's step.
    void SchrittAdressen(typename Basis::SchrittAdressFeld& a) const override;
    void LoescheErgebnisse() override;
    // The facility's own volume and its soil body's.
    double getAnfangsVolumen() override;
    double getEndVolumen() override;

protected:
    // The soil body ends its run before the facility's balance is closed.
    void TeileSimEnde() override;
    void SetzeBodenSpeicher(CBodenSpeicher* b);
    void SetzeOberflaeche(CMRFlaeche* f);
    // A soil storage of kind art, named after the facility (or after `name`), outside the
    // model's lists.
    void NeuerBodenSpeicher(int art);
    void NeuerBodenSpeicher(int art, const UxString& name);
    // The parts learn the model but join none of its lists.
    void TeileAnModell(CTarveloObjekt* model);

    // Shared by the swale and the area infiltration, whose soil body drains to their target.
    void InitTeile2();
    void KopiereTeile(const TBodenTeil& quelle);
    void OrdneTeileZu();
    void BodenZiel(const UxString& name);
    void BodenKennlinienZuordnen();
    void LoescheTeileLZS();
    // The infiltration goes to the soil body, which steps at once; without one, to the
    // target when zumZiel is set.
    void GibAbflussAnBoden(bool zumZiel);
    // Sums the loads of the step and hands them on without reading past either side's
    // pollutant count.
    void FrachtAnBoden(CAbfluss* ablauf);
    // The soil body's fields close the record (an empty storage's without one), then the line.
    void SchreibeBodenKopf(UxCSVOutput& out);
    void SchreibeBodenSatz(UxCSVOutput& out);

    CBodenSpeicher* pBodenSpeicher = nullptr;
    CMRFlaeche* pOberflaeche = nullptr;
};

#pragma once
// A result series of a flow element: the value of one quantity in every step of the
// element's output period, written as a UVF file "<element>_<quantity>.uvf" beside the
// element's output file (kept inside the model's or the chosen output folder).
#include "base/UxFilename.h"
#include "base/UxTime.h"
#include "model/objects/Objekt.h"

#include <memory>
#include <string>

class CAbfluss;

class CErgebnisZeitreihe : public CObjekt {
    DECLARE_SERIAL(CErgebnisZeitreihe)
public:
    // Quantity kinds of the header: 0 flow in l/s, 2 rain in mm, any other flow in m³/s.
    enum { ABFLUSS_LS = 0, ABFLUSS_M3S = 1, NIEDERSCHLAG = 2 };

    CErgebnisZeitreihe();
    CErgebnisZeitreihe(CTarveloObjekt* model, CAbfluss* element, UxString groesse, UxString einheit, int);
    CErgebnisZeitreihe(const CErgebnisZeitreihe& quelle);
    ~CErgebnisZeitreihe() override;
    CErgebnisZeitreihe& operator=(const CErgebnisZeitreihe&) = delete;

    using CObjekt::operator=;
    virtual CErgebnisZeitreihe& operator=(CErgebnisZeitreihe* quelle);
    void InitSimulation() override;
    void SimEnde() override { Schliessen(); }
    void SchreibeKopf();
    void SchreibeWert(double wert);
    void SchreibeZeileUVF(UxCSVOutput& out, const UxDateTime& zeitpunkt, double wert);
    void Schliessen();

    UxString getReihenName() const { return sReihenName; }
    UxFilename getDatei() const { return cDatei; }
    const std::string& getPfad() const { return sPfad; }
    void setGroessenArt(int art) { iGroessenArt = art; }
    void setAusgabe(int ein) { bAusgabe = ein; }
    CAbfluss* getElement() const { return pElement; }
    void setElement(CAbfluss* element) { pElement = element; }

private:
    CAbfluss* pElement = nullptr;
    UxString sReihenName;
    UxString sEinheit;
    int iGroessenArt = ABFLUSS_M3S;
    int bAusgabe = 1;
    UxFilename cDatei;
    std::unique_ptr<UxCSVDatei> pAus;
    double fSchwelle = -999.0;
    double fWert = 0.0;
    std::string sPfad;
};

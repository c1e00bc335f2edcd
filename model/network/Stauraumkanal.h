#pragma once
// The in-sewer storage: a sloped circular sewer whose own volume is the storage of a tank.
// CSKOE (overflow at the upper end) is a first-flush tank, CSKUE (overflow at the lower end)
// a through-flow tank with clarified overflow. Both derive depth and volume curve from the
// pipe's diameter, slope and length; everything else is their base's.
#include "model/network/Durchlaufbecken.h"
#include "model/network/Fangbecken.h"

#include <type_traits>

// The water volume (m³) of a circular pipe of radius R and gradient S filled to the level h
// at its deep end, full over [0, x1] and partly filled over [x1, x2]; 0 for S <= 0.
double StauraumVolumen(double h, double R, double S, double x1, double x2);
// The ten points of the volume curve of a pipe of diameter DN (mm), slope (per mille) and
// length L up to the crest height hs.
void StauraumKennlinie(double dn, double gefaelle, double L, double hs, double h[10], double v[10]);

// What both forms share around their base: the pipe's fields, depth and volume curve, the
// CSV record of 19 fields, the older outside record, the archive's pipe fields and table 0.
template <class Basis, class Form, CObjektListe* CTarveloObjekt::*Liste>
class TStauraum : public TSpeicherForm<Basis, Form, Liste> {
public:
    using TSpeicherForm<Basis, Form, Liste>::operator=;
    Form& operator=(Form* quelle) override;
    void InitSimulation() override;

    void BerechneVolumenEtc() override;
    void BerechneVolumenKennlinie() override;
    double BerechneVolumen(const double& h, const double& R, const double& S, const double& L, const double& x1,
                           const double& x2);

    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;
    int SchreibeBericht(CRtfFile*) override { return 1; }
    int SchreibeBerichtKopf(CRtfFile*) override { return 1; }
    UxString GetTabellenText(int tabelle, int spalte) override;

    double fGefaelle = 0.0;  // per mille
    UxString sText;          // kept for the outside model
    double fDN = 0.0;        // mm

protected:
    using TSpeicherForm<Basis, Form, Liste>::TSpeicherForm;
    // A new form's settings and curves; the through-flow form also its clarified overflow's.
    friend class TElementForm<Basis, Form, Liste>;
    void FormEinrichten()
    {
        this->Init1();
        this->InitKennlinien();
        if constexpr (std::is_same_v<Basis, CDurchlaufbecken>)
            this->InitKennlinienKlaer();
    }
    // The list settings, pictures (`bitmap` and the next) and database fields of the form,
    // table 0 naming the pipe's columns.
    static void RohrTabellen(int tabellen, UINT typ, UINT gruppe, int bild, const char* klasse, UINT bitmap);
};

class CSKOE : public TStauraum<CFangbecken, CSKOE, &CTarveloObjekt::SKOEListe> {
    DECLARE_SERIAL(CSKOE)
    DECLARE_OBJEKT_STATICS()
    DECLARE_FORM_KONSTRUKTOREN(CSKOE, TStauraum)

    using TStauraum::operator=;
    void Init1() override;
    void Neu() override;

    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;

    static void InitTabellen();
    // Only the event table has events.
    CEreignisListe* GetAktiveEinzelListe(int tabelle) override
    {
        return CSpeicher::GetAktiveEinzelListe(tabelle == 9 ? 9 : -1);
    }
    UINT GetIcon() override { return 9332; }
};

class CSKUE : public TStauraum<CDurchlaufbecken, CSKUE, &CTarveloObjekt::SKUEListe> {
    DECLARE_SERIAL(CSKUE)
    DECLARE_OBJEKT_STATICS()
    DECLARE_FORM_KONSTRUKTOREN(CSKUE, TStauraum)

    using TStauraum::operator=;
    void Init1() override;
    void Neu() override;
    void InitSimulation() override;
    // The through-flow tank's step; the dry-weather overflow volume is kept as the element's own.
    void Abfluss() override;
    double getVolTWUebEigen() const { return fVolTWUebEigen; }

    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;

    static void InitTabellen();
    CEreignisListe* GetAktiveEinzelListe(int tabelle) override
    {
        return CSpeicher::GetAktiveEinzelListe(tabelle == 10 ? 9 : -1);
    }
    UINT GetIcon() override { return 9333; }

private:
    double fVolTWUebEigen = 0.0;
};

extern template class TStauraum<CFangbecken, CSKOE, &CTarveloObjekt::SKOEListe>;
extern template class TStauraum<CDurchlaufbecken, CSKUE, &CTarveloObjekt::SKUEListe>;

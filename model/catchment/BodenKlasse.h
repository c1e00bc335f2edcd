#pragma once
// A named soil class: kf value, water contents, Horton infiltration parameters, the
// recommended filter fleece and typical kf values to choose from. Pervious parameter sets,
// soil layers and the facility pages refer to it by name.
#include "model/objects/Objekt.h"

class UxFortranInput;

class CBodenKlasse : public CObjekt {
    DECLARE_SERIAL(CBodenKlasse)
    DECLARE_OBJEKT_STATICS()
public:
    CBodenKlasse();
    // The name is not taken: the callers name the class afterwards.
    CBodenKlasse(CTarveloObjekt* model, UxString name);
    // A class with the presets of soil type i of the host family.
    CBodenKlasse(CTarveloObjekt* model, UxString name, int i);
    // format 1 a ZUZER record (the name only), any other the system-file record.
    CBodenKlasse(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CBodenKlasse(CTarveloObjekt* model, UxFortranInput& in);
    CBodenKlasse(CTarveloObjekt* model, CBodenKlasse* quelle);
    ~CBodenKlasse() override;

    using CObjekt::operator=;
    virtual CBodenKlasse& operator=(CBodenKlasse* quelle);
    CObjekt& operator=(CObjekt* quelle) override;
    virtual void InitWerte(int i);
    // A soil record of the NASIM import: "key;value" pairs from field position pos on.
    virtual void LeseNasim(UxString text, int pos);
    virtual void Zuordnen(CObjekt**, unsigned int) {}
    using CObjekt::Zuordnen;

    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Init2() override;
    void BerechneVolumenEtc() override { nFK = FK - WP; }
    int CheckData(int a) override;

    // One record of the older fixed-column model files; 0.
    int LeseFortranObjekt(UxFortranInput& in);
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void Serialize(CArchive& ar) override;
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;

    int GetTabellenTyp(int tabelle) override;
    UxString GetTabellenText(int tabelle, int spalte) override;
    int SetTabellenText(UxString text, int tabelle, int spalte) override;
    static void InitTabellen();

    // The default classes of the host, each only when the model has none of that name.
    static void NeuBodenKlassen(CTarveloObjekt* model);

    double getKf() const { return Kf; }
    void setKf(double kf) { Kf = kf; }
    double getnFK() const { return nFK; }
    double getMaxVerschl() const { return MaxVerschl; }
    double getFiNull() const { return FiNull; }
    double getFiEnd() const { return FiEnd; }
    double getKRueck() const { return KRueck; }
    double getKD() const { return KD; }
    int getVliess() const { return iVliess; }
    // The typical kf values, entry 0 the class's own; count = last index + 1.
    int getAnzahlKf() const { return iLetzterKf + 1; }
    double getKfListe(int i) const { return (i >= 0 && i < 4) ? fKfListe[i] : 0.0; }
    double getWP() const { return WP; }
    double getFK() const { return FK; }
    double getGPV() const { return GPV; }
    double getMaxInfilt() const { return MaxInfilt; }
    void setMaxInfilt(double m) { MaxInfilt = m; }
    void setHorton(double fiNull, double fiEnd, double kRueck, double kd)
    {
        FiNull = fiNull;
        FiEnd = fiEnd;
        KRueck = kRueck;
        KD = kd;
    }
    void setWasser(double wp, double fk, double gpv)
    {
        WP = wp;
        FK = fk;
        GPV = gpv;
    }

protected:
    double nFK;
    double Kf;
    double MaxVerschl;
    double FiNull;
    double FiEnd;
    double KRueck;
    double KD;
    int iVliess;
    int iLetzterKf;
    double fKfListe[4];
    double WP;
    double FK;
    double GPV;
    double MaxInfilt;

private:
    void Registriere();
};

#pragma once
// Climate objects of a model: the temperature station and the evaporation object. Both
// are map objects that take their values from a mean or yearly sum shaped by a load
// pattern (or, for evaporation, a sine over the year) or from a time series.
#include "model/objects/ObjektLinks.h"
#include "model/objects/InModellListe.h"
#include "model/objects/KoorObjekt.h"
#include "model/rain/Umbenennung.h"

#include <functional>

class CZeitreihe;
class UxFortranInput;

// What both climate objects share: their list, the pattern and series links, and a new name
// that their referrers of one kind follow.
class CKlimaObjekt : public CInModellListe<CKoorObjekt>, public CObjektMitGanglinie, public CObjektMitZeitreihe {
public:
    void Neu() override;

protected:
    using CInModellListe<CKoorObjekt>::CInModellListe;
    // The map object and both links of `quelle`.
    void UebernimmKlima(CKlimaObjekt* quelle);
    void Umbenennen(EKlimaBezug bezug, UxString neuerName);
    // The CSV header and record: keyword, the map object, what `nachKoor` writes, both links
    // and (record) the fields `hinten` writes behind the original ones; a failing write
    // raises the write error.
    void SchreibeKlimaKopf(UxCSVOutput& out, int modus, const std::function<void()>& nachKoor);
    void SchreibeKlimaSatz(UxCSVOutput& out, int modus, const std::function<void()>& nachKoor,
                           const std::function<void()>& hinten);
    // Reads the record in that order; a record of the original layout ends before `hinten`.
    void LeseKlimaSatz(UxCSVInput& in, double version, const std::function<void()>& nachKoor,
                       const std::function<void()>& hinten);
};

// What each climate object declares alike: made empty, under a name, from a CSV or a Fortran
// record, as a copy; copy, set-up, links and check; its archive, CSV and database records,
// its table and its bitmaps.
#define DECLARE_KLIMAOBJEKT(klasse)                                          \
    klasse();                                                                \
    klasse(CTarveloObjekt* model, UxString name);                            \
    klasse(CTarveloObjekt* model, UxCSVInput& in, int format, double version); \
    klasse(CTarveloObjekt* model, UxFortranInput& in);                       \
    klasse(CTarveloObjekt* model, klasse* quelle);                           \
    using CKoorObjekt::operator=;                                            \
    virtual klasse& operator=(klasse* quelle);                               \
    void Kopiere(CObjekt* quelle) override;                                  \
    void Init1() override;                                                   \
    void Zuordnen() override;                                                \
    void BezuegeAktualisieren(UxString neuerName) override;                  \
    int CheckData(int code) override;                                        \
    int LeseFortranObjekt(UxFortranInput& in);                               \
    void Serialize(CArchive& ar) override;                                   \
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;           \
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;               \
    void LeseObjekt(UxCSVInput& in, double version) override;                \
    DECLARE_DB_OPERATIONEN()                                                 \
    static void InitTabellen();                                              \
    UxString GetTabellenText(int tabelle, int spalte) override;          \
    int SetTabellenText(UxString text, int tabelle, int spalte) override; \
    CDib* GetBitmapEinzel() override;                                    \
    CDib* GetBitmapGruppe() override;

class CTemperatur : public CKlimaObjekt {
    DECLARE_SERIAL(CTemperatur)
    DECLARE_OBJEKT_STATICS()
public:
    DECLARE_KLIMAOBJEKT(CTemperatur)
    UINT GetIcon() override { return 9610; }

    void TempFaktorTaeglich();
    void KodeFelder(std::vector<SKodeFeld>& felder) override;
    void TempFaktorStuendlich();
    double getAktuelleTemperatur() const { return fAktTemp; }

    int iTyp2 = 1;           // 1 mean x pattern, 2 series
    double fAktTemp = 0.0;
    double fMittlTemp = 15.0;
    double fTagesTemp = 0.0;
    double fHoeheStation = -999.0;
    double fStdFaktor = 0.0;
    int bEinheitZR = 0;
    CZeitreihe* pZeitreihe = nullptr;
};

class CVerdunstung : public CKlimaObjekt {
    DECLARE_SERIAL(CVerdunstung)
    DECLARE_OBJEKT_STATICS()
public:
    DECLARE_KLIMAOBJEKT(CVerdunstung)
    UINT GetIcon() override { return 9340; }
    void InitSimulation() override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;

    void VerdunstFaktorTaeglich();
    void VerdunstFaktorStuendlich();
    double getAktuelleVerdunstung() const { return fVerdunstung; }
    double getJahresVerdunstung() const { return fJahresVerdunstung; }
    double getCHh() const { return fRelFaktor; }
    double getSummeVerdunstung() const { return fSumme; }
    // Mean of the daily profile over n hours from the given hour on, into the next day.
    static double Tagesprofil(int stunde, int n);

    int iVerdTyp = 0;        // 1 yearly sum x pattern, 2 series, other sine
    double fJahresVerdunstung = 650.0;
    double fTagesVerdunstung = 0.0;
    double fVerdunstung = 0.0;
    double fTagesFaktor = 0.0;
    double fRelFaktor = 0.0;
    double fStdFaktor = 0.0;
    double fAmplitude = 7.0 / 9.0;
    double fPeriode = 6.28318530717958;
    int bEinheitZR = 1;
    int iZeitDelta = 5;
    double fVorherWert = -999.0;
    double fSumme = 0.0;
};

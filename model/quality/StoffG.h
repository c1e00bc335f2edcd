#pragma once
// The model's pollutant definition: how many pollutants a model computes (at most 24), their
// names by slot, and the source parameter sets of the pollutant-load database.
//
// The pollutant count lives in three places: the definition, the container (iAnzStoffe, which
// every element's load loop reads) and the library-wide iAnzahlStoffe_g (the default where no
// model is at hand). They change together through CStoffG::SetzeAnzahlStoffe, which also has
// every object of the model resize its per-pollutant arrays (CObjekt::InitFrachtVirtuell).
#include "model/objects/TextElement.h"

#include <array>
#include <utility>
#include <vector>

class CStoffG;
class CDaoDatabase;
class CListCtrlEx;
class CDaoTableDef;

// Creates an index "index" on the field unless an index of the table has it.
void DaoIndexAnlegen(CDaoTableDef* tabelle, const UxString& feld);

// The pollutant count last set by a pollutant definition.
extern int iAnzahlStoffe_g;

// Number of pollutant slots of every per-pollutant array.
inline constexpr int MAX_STOFFE = 24;

// One source parameter set of the pollutant-load database: a value per pollutant slot and
// the unit it was read in. The 14 sets are members of the pollutant definition.
class CStoffSewsysParameterSet : public CObjekt {
    DECLARE_SERIAL(CStoffSewsysParameterSet)
    DECLARE_OBJEKT_STATICS()
public:
    CStoffSewsysParameterSet();
    CStoffSewsysParameterSet(CTarveloObjekt* model, UxString name);
    CStoffSewsysParameterSet(CTarveloObjekt* model, CStoffSewsysParameterSet* quelle);

    void Init1() override;
    void Serialize(CArchive& ar) override;
    void Kopiere(CObjekt* quelle) override;
    void LoescheErgebnisse() override;
    int CheckData(int code) override;
    virtual CStoffSewsysParameterSet& operator=(CStoffSewsysParameterSet* quelle);

    // Owner and model come from the definition, not from list registration.
    void SetBesitzer(CStoffG* stoffG, CTarveloObjekt* model);
    // Its two tables (no columns of their own) and its database field list of the model
    // object's fields; the sets are members of the definition, so neither is registered.
    static void InitTabellen();
    UxString GetTabellenText(int, int) override { return UxString(); }
    // The system file's record: the keyword, name and comment.
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;

    // Reads the set from its table (cTabelle) of a pollutant-load database; 1 when read.
    int LeseSewsys(CDaoDatabase* db);
    // The lines of the result file.
    void SchreibeSewsysKopf(UxCSVOutput& out);
    void SchreibeSewsys(UxCSVOutput& out);
    // The set in a two-column list: the owner's pollutant count, then one row per pollutant
    // number with an empty second column; ShowData fills a list control with these rows.
    std::vector<std::pair<UxString, UxString>> FeldWerte() const;
    void ShowData(CListCtrlEx& lc) const;

    std::array<double, MAX_STOFFE> fWert{};
    std::array<double, MAX_STOFFE> fErgebnis{};
    UxString cEinheit;
    double fEinheitFaktor = 1e-6;
    UxString cTabelle;
    int bAktiv = 1;
    CStoffG* pStoffG = nullptr;
};

class CStoffG : public CTextElement {
    DECLARE_SERIAL(CStoffG)
    DECLARE_OBJEKT_STATICS()
public:
    static constexpr int kAnzahlSewsysSets = 14;

    CStoffG();
    CStoffG(CTarveloObjekt* model, UxString name);
    // Reads the current record: the ZUZER layout when kosim is 1, else the system file's.
    CStoffG(CTarveloObjekt* model, UxCSVInput& in, int kosim, double version);
    CStoffG(CTarveloObjekt* model, CStoffG* quelle);
    ~CStoffG() override;

    // ---- Pollutant count ----
    int getAnzahlStoffe() const { return iAnzahlStoffe; }
    // Sets the count (cut to 0..24) here, in the model and library-wide.
    void SetAnzahlStoffe(int n);
    // The one place that changes the count: the model's count, its definition's count and
    // iAnzahlStoffe_g; when the model's count changes, every object of the model resizes its
    // per-pollutant arrays through InitFrachtVirtuell. A null model sets the global alone.
    static void SetzeAnzahlStoffe(CTarveloObjekt* model, int n);

    // ---- Slots ----
    UxString getNameKonz(int i) const;
    void setNameKonz(int i, const UxString& name);
    double GetAbsetzverfuegbarkeit(int i) const;
    void SetAbsetzverfuegbarkeit(int i, double wert);
    // The first of all 24 slots whose name equals `name` regardless of case; -1 when none.
    int getIndex(const UxString& name) const;
    int getIndex(UINT nameID) const;

    // Appends the names the model's modules need; raises 5055 when they do not fit.
    void ParameterAnpassen();
    // 1 when the modules' names are all there; changes nothing.
    int CheckParameter();

    CStoffSewsysParameterSet* GetSewsysSet(int i);
    // Rain concentration of pollutant i for the load model: the wet deposition's yearly load
    // per area (set 0), which the area divides by its yearly net rain; 0 while that set is off.
    double getKonzRegen(int i) const;
    // 1 when sets were read from a pollutant-load database (a read set knows its unit).
    int HatSewsysParameter() const;
    void InitSewsysNamen();
    void BerechneSewsysParameter();
    // Pollutants, sets and traffic constants of a pollutant-load database; 1 when all was
    // read. The database is only read.
    int LeseSewsys(CDaoDatabase* db);
    // Writes "<model>_SEWSYS.csv" when the run kept results; asks before replacing a file.
    void SimEnde() override;

    // ---- Object operations ----
    void Init1() override;
    void Init2() override;
    void InitFelder();
    void Neu() override;
    void InitSimulation() override;
    void LoescheErgebnisse() override;
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    int CheckData(int code) override;
    using CTextElement::operator=;
    virtual CStoffG& operator=(CStoffG* quelle);
    // The definition in the record view: the pollutant count, then the name of each pollutant.
    std::vector<std::pair<UxString, UxString>> FeldWerte() const override;

    DECLARE_SATZ_OPERATIONEN()

    static void InitTabellen();
    DECLARE_DB_OPERATIONEN()

    // Constants of the pollutant-load database, in archive order.
    double fReifenmaterial = 0.0;
    double fStrassenmaterial = 0.0;
    double fFahrleistung = 0.0;
    double fAnteilSchwerverkehr = 10.0;
    double fBeitragSchwerverkehr = 33.0;
    double fAnfangsTage = 4.0;
    double fFaktorStrasse = 0.7;
    double fAbnahme = 0.0002;
    double fAbtrag = 0.036;
    double fFaktorZinkStrasse = 1.0;
    double fFaktorDach = 0.5;
    int bSewsysAusgabe = 1;
    // Derived at run start.
    double fPKWReifen = 0.0;
    double fLKWReifen = 0.0;
    double fPKWStrasse = 0.0;
    double fLKWStrasse = 0.0;
    double fAbnahmeSek = 0.0;
    double fAbtragSchritt = 0.0;

private:
    void SetzeSewsysVorgaben();
    // The count of leading non-empty names.
    int ZaehleNamen() const;
    // Appends the missing names of the list; raises 5055 when one does not fit.
    void ErgaenzeNamen(const UINT* ids, int anzahl);
    int ZaehleTreffer(const UINT* ids, int anzahl) const;

    int iAnzahlStoffe = 0;
    std::array<UxString, MAX_STOFFE> cStoffName;
    std::array<double, MAX_STOFFE> fAbsetzverfuegbarkeit{};
    std::array<CStoffSewsysParameterSet, kAnzahlSewsysSets> cSewsysSet;
};

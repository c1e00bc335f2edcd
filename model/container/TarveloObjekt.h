#pragma once
// The model container: owns every model object of one model through its typed lists, and
// keeps the registries of lists, table descriptions and database field lists shared by all
// containers of the process.
#include "base/UxDate.h"
#include "base/UxFilename.h"
#include "base/UxString.h"
#include "base/UxTime.h"
#include "model/objects/ListenBericht.h"
#include "platform/Object.h"

#include <memory>
#include <vector>

class CObjekt;
class CObjektListe;
class CKennlinienListe;
class UxCSVInput;
class UxCSVOutput;
class UxCSVDatei;
class CListenInfo;
class CDBFeldListe;
class CWnd;
class CFile;
class CStoffG;
class CAllgemein;
class CFirmendaten;
class CProjektdaten;
class CWasserBilanz;
class CFrachtBilanz;
class CMassenErmittlung;
class CBemessungsregen;
class CKalvecontrol;
class CNirvana;
class CGrundwasser;
class CFliessgewaesser;
class CKlaeranlage;
class CAbflBildParamSicker;
class CAbflBildParamUndurch;
class CRigole;
class CAbfluss;
class CBecken;
class CGanglinie;
class CRtfFile;
class CKennlinie;
class CArchive;
class CDC;
class CDaoDatabase;
class CKoorObjekt;
class CKoorRect;
class CListCtrlEx;
class CMap1;
class CMoDataConnection;
class CMoRecordset;
class CSysVarGrafik;
class UxFortranInput;
struct CPoint;
struct CSize;

class CTarveloObjekt : public CObject {
    DECLARE_SERIAL(CTarveloObjekt)
public:
    // For archive loading: the lists exist, the notify window is the main window.
    CTarveloObjekt();
    // A new model with its single records, outlet, groundwater and default content. The
    // version is not used.
    CTarveloObjekt(CWnd* notify, UxString name, double version);
    // A model read from a text file by its kind (0 own system file, 1 ZUZER, 2 NASIM, others
    // as 0); the version is not used, the readers get fVersion.
    CTarveloObjekt(CWnd* notify, UxCSVInput& in, double version, int art);
    // The same, leaving the note on what a water-balance file did not hold in sEinleseHinweis
    // for the caller to show once it takes the model (an import cancelled before shows none).
    struct HinweisSpaeter {};
    CTarveloObjekt(CWnd* notify, UxCSVInput& in, double version, int art, HinweisSpaeter);
    // ---- Files of the older programs and of outside programs (TarveloFestFormat.cpp,
    // TarveloZuzer.cpp, TarveloNasim.cpp) ----
    // A model from a fixed-column parameter file (open in `in`) and the data file it names.
    // A read that fails leaves the model empty; it is completed all the same. The version is
    // not used.
    CTarveloObjekt(CWnd* notify, UxFortranInput& in, double version);
    UxFilename& LeseFortranParameterDatei(UxFortranInput& in, UxFilename& datei);
    int LeseFortranDatenDatei(UxFortranInput& in);
    // The outside system file: asks whether every area gets a catchment of its own, then one
    // object per record. Errors that end the import are raised as CFehler.
    int LeseZuzerDatei(UxCSVInput& in);
    // The version record's text as a number: the parts compared as whole numbers, the second
    // in tenths and the third in hundredths ("6.2.1" 6.21, "7.1" 7.1); false for no version.
    static bool ZuzerVersion(const UxString& text, double& version);
    // The outside system description: blocks of words, then the links between them. A reader
    // error ends the import with a raised CFehler.
    int LeseNasimDatei(UxCSVInput& in);
    int bTeilgebietJeFlaeche = 0; // areas of the outside system file get a catchment each
    ~CTarveloObjekt() override;
    CTarveloObjekt(const CTarveloObjekt&) = delete;
    CTarveloObjekt& operator=(const CTarveloObjekt&) = delete;

    // Moves the other model's objects over; a name that is taken asks whether to overwrite.
    virtual void operator+=(CTarveloObjekt* anderes);
    // The first set-up stage: defaults and the lists. 1 when the lists were created.
    virtual int Init1();
    virtual int Init2();
    virtual void Init3();
    // Resolves the names of every object; 0 after a reported failure.
    virtual int Zuordnen();

    // Creates the typed lists (each registers itself in ListeMitListen) and clears the
    // single-record pointers. Raises CFehler 5109 when a list cannot be created.
    int InitListen();
    // Creates the single records the model misses.
    int InitAllgemeinesEtc();
    // Ensures the outlet, the groundwater and, in the simulation hosts, stream and plant.
    int InitNirvanaEtc();
    // Completes a model after it was built, loaded or merged; every step runs, 1 when all did.
    int InitBestand();
    // ---- Flow network ----
    // Rebuilds the predecessor lists and the areas upstream: 0 (after message 5074 when
    // `meldung` is set) when the links form a loop, through outflow or overflow links.
    int SetzeVorgaenger(int meldung);
    // Puts "AbflussListe" into computation order (a new list object): every element after
    // all elements upstream of it, the sink last among those that reach it, the others
    // behind in their previous order.
    int ReihenfolgeAbfluss();
    int ReihenfolgeAbflussNeu();
    // The earlier order by target names: places an element once no unplaced element names
    // it as a target; throws (list unchanged) on an unnamed element or a loop.
    int ReihenfolgeAbflussAlt();
    // One depth-first walk from `element`; answers the number of elements placed so far.
    unsigned ReihenfolgeAbflussRekursiv(CAbfluss* element, CObjektListe* reihenfolge, unsigned nPlatziert,
                                        unsigned nGesamt);
    // Puts `reihenfolge`'s elements into a new "AbflussListe" in place of the old one.
    void ErsetzeAbflussListe(const CObjektListe& reihenfolge);
    static int isChildTyp(int iTyp);
    // Connected areas upstream of the element, summed by kind of surface.
    void AngeschlFL(CAbfluss* element, double& durchlaessig, double& undurchlaessig, double& natuerlich,
                    double& reduziert);
    // The model's flow element of a single-record class (sink, groundwater, stream, plant).
    CAbfluss* GetAbflussEinzelsatz(const char* klassenName) const;

    // ---- Water balance ----
    // Links, order and the yearly pass over every flow element; bWBBerechnet is 1 only
    // after a complete pass.
    void BerechnenWB();
    // Yearly demand in m³ of two daily demands (l/d) through an hourly reference year.
    // Gives back the clock as it was.
    double Wasserbedarf(CGanglinie* gang1, CGanglinie* gang2, double bedarf1, double bedarf2);
    int SchreibeTest(UxCSVOutput& out);
    // The period setting and the factor by which tables multiply run volumes.
    void SetzeWasserbilanzFaktor(int modus);
    // Yearly precipitation in mm of the water balance: the design rain's gross yearly
    // precipitation, fJahresNiederschlag while the model has no design rain.
    double GetJahresNiederschlag() const;
    // Area-weighted soil moisture in % of the usable field capacity over the areas that
    // have layered soils; 0 when there is nothing to weigh.
    struct SBodenSchicht {
        double fWassergehalt;
        double fWP;
        double fNFK;
        double fDicke;
    };
    struct SBodenFlaeche {
        double fFlaeche;
        std::vector<SBodenSchicht> cSchichten;
    };
    static double MittlereBodenfeuchte(const std::vector<SBodenFlaeche>& flaechen);

    // ---- Default content of a new model ----
    // Soil classes, parameter sets, patterns, treatment objects, take-off defaults, rain
    // gauge, evaporation and temperature; each generator adds only what the model misses.
    int Neu();
    int NeuBodenKlasse();
    int NeuABP();
    // Day, week, year and load patterns of every host but 2; pollutant records without a
    // temperature pattern get "GL Temp.".
    int NeuGang();
    // The patterns of host 2; an existing pattern of a default name takes the default's
    // factors and components.
    int NeuGang2();
    // Primary clarifier and activated-sludge process, linked, when the treatment module is on.
    int NeuKlaer();
    void SetzeStandardKonzentrationen();

    // ---- Checks ----
    // Every object's check, the time step and optionally the flow order; 1 when all passed.
    // An error box answered with Cancel ends the object checks.
    virtual int CheckData(int iCode, int bReihenfolge);
    // The container's limits (version, pollutants): 1 or a raised CFehler.
    virtual int Check(int);
    void CheckProg();

    // ---- Pre-dimensioning and quantities ----
    // Designs every element of "BeckenListe" and adapts dimension `iWert` by `iModus`;
    // WM_USER+10 with the percentage to `pDialog` before each element and 100 at the end.
    // An element's error is shown and the next follows; Cancel ends the run. The model is
    // marked pre-dimensioned, and 1 returned, only when every element was designed.
    int Vordimensionierung(CWnd* pDialog, int iModus, int iWert);
    // One element's design and the adaptation of dimension `iWert` by `iModus`, as the run
    // makes them: a basin whose design depends on its own size is designed and adapted again,
    // without boxes, until the size repeats, so that the same inputs give the same design
    // however often it is made. The design's error is thrown as the element throws it.
    static void BemesseElement(CAbfluss* element, int iModus, int iWert);
    // The silent part of that: the basin designed and adapted again, without boxes, until its
    // size repeats (at most 50 times); for adapting modes 0 and 1 only. With `teil` (b itself
    // or a part b owns, such as a swale-trench element's swale) only that basin's own
    // dimension is adapted, not the parts that b adapts with it.
    static void StabilerEntwurf(CBecken* b, int iModus, int iWert, CBecken* teil = nullptr);
    // The value of dimension iWert that adapting sets (StabilerEntwurf in mode 0, with
    // `teil` as there), read off `lies` (default: teil, else b); the element is left with the
    // size and design it had.
    static double StabilerWert(CBecken* b, int iWert, CBecken* teil = nullptr, CBecken* lies = nullptr);
    int BerechneMassenErmittlung(int bRunden);
    // The designs of a model file that does not keep what they were made with stand for the
    // inputs the file holds: each basin read from it keeps those inputs now.
    void UebernimmAlteEntwuerfe();

    // ---- Model files ----
    // The whole model as one archive record, every version from 3.0 on (see TarveloArchiv.cpp).
    void Serialize(CArchive& ar) override;
    // Saves into a new file beside `pfad` and renames it over `pfad` only when the whole
    // model was written; otherwise the old file stays and 0 is returned after a message.
    int SpeichereDatei(const UxString& pfad);
    // A model read from an archive file; null when the file cannot be opened or is no
    // model archive (after a message). A model whose read failed part-way has bLeseFehler.
    static CTarveloObjekt* LeseDatei(const UxString& pfad, CWnd* notify);
    // The same from an open file (a CMemFile for bytes in memory); `pfad` names it in
    // messages and becomes the model's file name.
    static CTarveloObjekt* LeseDatei(CFile& datei, const UxString& pfad, CWnd* notify);

    // The CSV system file: the general layout (all hosts but 6 write it, the single-element
    // import reads it) and the water-balance layout of host 6.
    int SchreibeObjekt(UxCSVOutput& out);
    int LeseObjekt(UxCSVInput& in, double version);
    // Reads a water-balance file into this new model. What the file does not hold goes into
    // sEinleseHinweis, shown at once unless the reader was asked to leave it to its caller.
    void LeseObjektWB(UxCSVInput& in, double version);
    void SchreibeObjektKopfWB(UxCSVOutput& out, int block);
    void SchreibeObjektWB(UxCSVOutput& out, CObjekt* objekt, int block);
    // Reads the rest of a water-balance line into `objekt` by record kind; every value is
    // read before any is taken, so a bad line changes nothing (CFehler type 5).
    void LeseWBProz(UxCSVInput& in, CObjekt* objekt, int art);
    int SchreibeAbkuerzungenKLS(UxCSVOutput& out);
    // A record keyword of the general layout and the class that reads it. Classes whose
    // record needs more than "created, entered, LeseObjekt" register a function instead.
    using CSVErzeuger = CObjekt* (*)(CTarveloObjekt* model, UxCSVInput& in, double version);
    static void RegistriereCSVLeser(const UxString& schluessel, CSVErzeuger erzeuger);
    // A keyword of the water-balance layout read into a new object of the class, with its
    // provisional name and record kind (LeseWBProz); it comes before the built-in keywords.
    // A null class removes the entry.
    static void RegistriereWBLeser(const UxString& schluessel, const char* klasse, const UxString& name, int art);

    // ---- Table layouts ("tab.ini") ----
    static void SchreibeProfileTabellen(CArchive& ar);
    static void LeseProfileTabellen(CArchive& ar);
    static void ResetTabellen();

    // ---- Report ----
    int SchreibeBericht(CRtfFile* datei);
    int SchreibeBerichtKopf(CRtfFile* datei);
    int SchreibeWasserbilanz(CRtfFile*) { return 1; }

    int KennlinienZuordnen();
    // Every object's own set-up after a read, as the archive gives it to each object it
    // reads: curves, parts and fields of a model built by any reader are those of a loaded one.
    int InitObjekte();
    int KennlinienAufbauen();
    int BerechneVolumenEtc();
    int EinlesenNachbereiten() { return 1; }
    // Deletes every object of the model; empties the curve list and the list registry.
    int LoescheListen();

    int MehrereGebiete() const;
    int MehrereTemperatur() const;
    int MehrereVerdunstung() const;

    // A list of this container by its name; null when there is none.
    CObjektListe* GetListe(const UxString& name) const;
    // All lists in creation order.
    const std::vector<CObjektListe*>& GetListen() const { return cListen; }

    // Takes the object as the single record of its class (by runtime class name); 1 when
    // the class has a single record. The classes call it when they register.
    int SetzeEinzelsatz(CObjekt* objekt);
    // The single record of that class name as a model object; null when none.
    CObjekt* GetEinzelsatz(const char* klassenName) const;
    // Sets (or with null clears) the single record of that class name.
    int SetzeEinzelsatz(const char* klassenName, CObjekt* objekt);

    // Progress to the notify window: `wert` truncated as lParam when above 0, else 0.
    void SendMessageA(unsigned message, unsigned wParam, double wert);
    void SetNotifyWnd(CWnd* wnd) { pNotifyWnd = wnd; }

    // ---- Places, drawing and map (TarveloKarte.cpp) ----
    // 1 when every object with a place lies at (0, 0), also when there is none.
    int CheckKoordinaten();
    // With `bBerechnen`, a model without any place gets a first layout from its outlet
    // upwards; then the world extent of the flow elements. Answers 1.
    int BerechneWeltKoordinaten(int bBerechnen);
    // The first drawn object whose symbol covers the point of the picture / map; null for none.
    CKoorObjekt* FindeAbflussObjekt(CPoint& p);
    CKoorObjekt* FindeAbflussObjekt(CMap1& map, long x, long y);
    void Draw(CDC* dc, CSysVarGrafik* grafik);
    void Draw(CDC* hdc, CMap1& map, CSysVarGrafik* grafik);
    void DrawVerbindungen(CDC* hdc, CMap1& map, CSysVarGrafik* grafik);
    // Symbol size in pixels of the device (iSymbolBreitePixel, iSymbolHoehePixel).
    void BerechneSymbolPixel(CDC* hdc);
    int BerechneBildkoordinaten(CDC* hdc, CMap1& map);
    // Scale and offsets for a picture of that size with a margin of 40 pixels.
    int BerechneBildkoordinaten(CSize groesse, int);
    // Connected areas (8240) and dry-weather flows (8250) in or out of the drawn set.
    void setDrawTyp(int iTyp, int bZeichnen);
    CKoorRect GetExtensionRect(CKoorObjekt* pOhne);
    CKoorRect GetViewExtensionRect() const;
    void SetViewExtensionRect(const CKoorRect& r);

    // ---- Shapefiles and GIS import (TarveloShape.cpp) ----
    int MakeShapefile(CMap1& map, UxString pfad);
    int CheckShapefile(UxString pfad);
    int SchreibeShapeDateien(UxString verzeichnis);
    // Reads places and targets of the model's objects from the shapefiles in `verzeichnis`,
    // which becomes the model's shapefile folder; 0 when the folder cannot be opened.
    int LeseShapeDateien(UxString verzeichnis, int flag);
    // Appends one link line; 0 when the record could not be written.
    int SchreibeShape2(const CString& name, const CString& typ, CMoRecordset& rs, double x1, double y1, double x2,
                       double y2);
    int LeseNagisTG(CMoRecordset& rs, int add, int modus);
    int LeseNagisEFL(CMoRecordset& rs, int add, int, int, int flag);
    // Land uses from "BD_LN.mdb" in the folder; 0 when the user keeps the present ones or
    // the database cannot be read.
    int LeseNagisLandnutz(UxString verzeichnis, int add);
    // Soil classes (table "Boart") and soils (table "Bodentyp") from "BD_LN.mdb" in the
    // folder, which must end with a separator. add 0 replaces the present ones, else only
    // new names are added. The database is read whole before the model changes: after an
    // error (reported in a message box) the model is as it was.
    void LeseNagisBodenart(UxString verzeichnis, int add);
    void LeseNagisBodentyp(UxString verzeichnis, int add);

    static int IsPelvarBasis();
    static int IsTarvBasis();
    static int IsTovra();
    static int IsTovraTemp();

    // A class's table description: entered into ListInfoListe and found again by class name
    // when the lists are created.
    static void RegistriereListenInfo(CListenInfo* info, const char* klassenName);
    static CListenInfo* GetListenInfo(const char* klassenName);
    // Builds the table descriptions of every model class once.
    static void InitTabellen();
    // Empties both descriptor registries; the next InitTabellen builds every description anew.
    static void LoescheTabellen();
    // Fills a list control with every registered object list and its object count, then the
    // model's row with the number of lists (defined with the list control, in the UI library).
    void ShowObjektSummary(CListCtrlEx& lc);

    // The readers of other programs' model files (kinds 1 and 2), installed by their formats;
    // the system file (kind 0 and above 2) is read by LeseObjekt and LeseObjektWB.
    enum ELeser { LeserZuzer, LeserNasim, AnzahlLeser };
    using LeseFunktion = int (*)(CTarveloObjekt& model, UxCSVInput& in, double version);
    static LeseFunktion SetzeLeser(ELeser art, LeseFunktion leser);

    // ---- dBase tables and Access databases (TarveloDatenbank.cpp) ----
    // Writes the model's tables into `dir`; 1, or 0 after a failure the writers reported.
    int SchreibeDBaseDateien(UxString dir);
    // Removes the table files of `dir`; 0 (after a message) at the first file that stays.
    int DBFLoeschen(UxString dir);
    int DBFName(UxString dir, UINT keywordId);
    // Reads a model's tables from `dir`; the objects are kept only when every table was read.
    // 1 when all was read, 0 when nothing was taken.
    int LeseDBaseDateien(UxString dir);
    void SchreibeJG_DBF(UxString dir);
    void LeseJG_DBF(UxString dir);
    void SchreibeJG_MDB(CDaoDatabase* db);
    void LeseJGFAK(CDaoDatabase* db);
    // The model into an open database (bDAODatabaseExist set by the caller); database
    // errors pass as CDaoException.
    // `bAustausch` 0: the report's database, which takes every element as it is; otherwise
    // an element the import would not bring back is refused by name.
    int SchreibeDAO(CDaoDatabase* db, int bAustausch = 1);
    int LeseDAO(CDaoDatabase* db);
    void SchreibeWB_GData(CDaoDatabase* db);
    // Takes the parameters of a pollutant-load database (opened read-only by the caller) into
    // the pollutant definition; 1 when they were read.
    int LeseSewsys(CDaoDatabase* db);
    UxString cSewsysGebiet; // key of the model's catchment in the pollutant-load database
    // Rebuilds "KennlinieListe" from the curves of the flow elements and soils (references;
    // the elements keep owning them).
    void EintragenKennlinien();

    // ---- Single elements and GIS time-area curves (TarveloImport.cpp, TarveloGis.cpp) ----
    // The element file: version, count, pollutant count, the elements as objects.
    int ExportObjekt(CArchive& ar, const std::vector<CObjekt*>& elemente);
    // Reads an element file; the elements join this model only when the whole file was read
    // (a taken name asks as a merge does). 1 when read, 0 after a reported failure.
    int ImportObjekt(CArchive& ar);
    // Time-area curves of the model's catchments from a NAGIS text file; 1 when the file was
    // read to its end, 0 when nothing was taken (a broken file is reported).
    int LeseNagisZFL(UxString datei);

    // The report's cell records: header cells bold, shaded 10 % and centred, value cells
    // right-aligned, italic value cells as those but italic.
    void SetzeBerichtZellen();
    // The report settings the list chapters read.
    SListenBerichtEinstellungen GetBerichtEinstellungen();

    // The typed lists, each named after its list.
    CObjektListe* Objektliste;
    CObjektListe* TextElementliste;
    CObjektListe* MassenTextListe;
    CObjektListe* KoorObjektListe;
    CObjektListe* AbflussListe;
    CObjektListe* NaturListe;
    CObjektListe* BodenKlasseListe;
    CObjektListe* GebietListe;
    CObjektListe* DezRWBGebietListe;
    CObjektListe* TransportBasisListe;
    CObjektListe* RohrleitungListe;
    CObjektListe* FlaecheListe;
    CObjektListe* Nirvanaliste;
    CObjektListe* Grundwasserliste;
    CObjektListe* Landnutzungliste;
    CObjektListe* FliessgewaesserListe;
    CObjektListe* BeckenListe;
    CObjektListe* SickerBeckenListe;
    CObjektListe* VerdunstBeckenListe;
    CObjektListe* VerdunstSickerBeckenListe;
    CObjektListe* MuldeListe;
    CObjektListe* RigoleBasisListe;
    CObjektListe* RigoleListe;
    CObjektListe* SorvanListe;
    CObjektListe* BodenSpeicherListe;
    CObjektListe* BrauchwasserSpeicherListe;
    CObjektListe* TeichListe;
    CObjektListe* RKBListe;
    CObjektListe* RHBListe;
    CObjektListe* BodenfilterbeckenListe;
    CObjektListe* MRBasisListe;
    CObjektListe* MuldenRigolenElementListe;
    CObjektListe* FlaechenVersickerungListe;
    CObjektListe* SchachtVersickerungListe;
    CObjektListe* GruendachListe;
    CObjektListe* BemessungsregenListe;
    CKennlinienListe* KennlinieListe = nullptr; // curves: registered, not owned
    std::vector<CKennlinie*> cEigeneKennlinien; // curves read from a system file, owned here
    CObjektListe* RegenMDListe;
    CObjektListe* VerdunstungListe;
    CObjektListe* TemperaturListe;
    CObjektListe* EntnahmeListe;
    CObjektListe* AbflBildParamListe;
    CObjektListe* AbflBildParamDurchListe;
    CObjektListe* AbflBildParamUndurchListe;
    CObjektListe* AbflBildParamNatuerlichListe;
    CObjektListe* AbflBildParamDezentralListe;
    CObjektListe* AbflBildParamSickerListe;
    CObjektListe* AbflBildParamListeIntern;
    CObjektListe* BodenListe;
    CObjektListe* BodenListeIntern;
    CObjektListe* AbfDokListe;
    CObjektListe* WellendateiListe;
    CObjektListe* ExtZuflussListe;
    CObjektListe* RueVerzweigungListe;
    CObjektListe* RegenueberlaufListe;
    CObjektListe* VerzweigungListe;
    CObjektListe* TrockenwetterListe;
    CObjektListe* JahresgangListe;
    CObjektListe* MonatsgangListe;
    CObjektListe* TagesgangListe;
    CObjektListe* WochengangListe;
    CObjektListe* GanglinieListe;
    CObjektListe* ZeitreihenListe;
    CObjektListe* AbflussZeitreihenListe;
    CObjektListe* ErgebnisZeitreihenListe;
    CObjektListe* StoffRWListe;
    CObjektListe* StoffTWListe;
    CObjektListe* StoffGWListe;
    CObjektListe* StoffAbsetzListe;
    CObjektListe* StoffParameterListe;
    CObjektListe* SpeicherListe;
    CObjektListe* DurchlaufbeckenListe;
    CObjektListe* FangbeckenListe;
    CObjektListe* DBHListe;
    CObjektListe* DBNListe;
    CObjektListe* FBHListe;
    CObjektListe* FBNListe;
    CObjektListe* SKOEListe;
    CObjektListe* SKUEListe;
    CObjektListe* KlaeranlageListe;
    CObjektListe* KlaerBeckenListe;
    CObjektListe* VorklaerBeckenListe;
    CObjektListe* BelebungsBeckenListe;
    CObjektListe* NachklaerBeckenListe;
    CObjektListe* BelebungsverfahrenListe;
    CObjektListe* KalvectlListe;

    // Single reservoirs: not among the lists above, but their elements register in it.
    CObjektListe* EinzelspeicherListe;

    // Single records and special elements; each names an object of "Objektliste", which
    // owns it, except the preset trench, which is kept out of the lists and owned here.
    CStoffG* pStoffG;
    CAllgemein* pAllgemein;
    CFirmendaten* pFirmendaten;
    CProjektdaten* pProjektdaten;
    CWasserBilanz* pWasserBilanz;
    CFrachtBilanz* pFrachtBilanz;
    CMassenErmittlung* pMassenErmittlung;
    CBemessungsregen* pBemessungsregen;
    CKalvecontrol* pKalvecontrol;
    CNirvana* pNirvana;
    CGrundwasser* pGrundwasser;
    CFliessgewaesser* pFliessgewaesser;
    CKlaeranlage* pKlaeranlage;
    // The set of infiltration surfaces: the one of that name, of either class.
    CAbflBildParamUndurch* pAbflBildParamSicker;
    CRigole* pRigoleVorbelegung;

    int bWBBerechnet;
    // Set while the container's destructor deletes every object: none outlives the model,
    // so links to a deleted element need not be cleared in the others.
    bool bAbbau = false;
    int iTestModus;             // 1: the diagnostic dump writes the flow elements only
    double fJahresNiederschlag; // yearly precipitation [mm] of a model without design rain
    UxString cNichtBerechnet;   // shown for a value that has not been computed

    // Clock of a run; the objects read it through the two pointers.
    UxDate datAktuell;
    UxTime zeitAktuell;
    UxDate* pAktDatum;
    UxTime* pAktZeit;
    UxTime zeitVorher;
    UxDateTime dtAktuell;
    int iZeitschritt;           // running number of the step
    int iIntervallNr;           // step of the day, from 0
    UxDateTime cBeginn;
    UxDateTime cEnde;

    int iZeitschrittMin;
    int iZeitschrittSek;
    int iAnzStoffe;
    int iAnzFrachtKomponenten;
    int iAnzTage;
    double fSimJahre;
    int iTagesschritt;
    int bErgebnisseGueltig;
    int bVordimensioniert;
    int iSchritteProTag;
    int iWBZeitraum;            // 1 values per year, 0 of the whole period
    double fWBFaktor;
    int bNurAbfluss;            // a host's run of the flows alone
    int bOnline;                // a host's live display of the documentation points
    double fVersionDatenDatei;
    double fVersionParameterDatei;

    int iHostcodeModell;
    UxString sName;             // name of the model, "Tarveloobjekt" in files before it was kept
    int bLeseFehler;            // the last archive read stopped early
    UxString sEinleseHinweis;   // what the last water-balance file read did not hold; empty if all
    bool bEinleseHinweisZeigen = true; // the reader shows sEinleseHinweis itself
    int bSpeicherFehler;        // the last archive write stopped early
    int iEinstellung;           // 1 after the fixed-column settings were read; kept by the archive
    int iGebEinstellung3;       // areal-rain settings kept by the archive
    int iGebEinstellung5;
    UxString sSewsysNA;         // name used by the pollutant-generation part
    double fVersion;            // the library's own version; files are compared with it
    UxFilename cModulDatei;
    int iEingabeArt;            // 0 system file, 1 ZUZER, 2 NASIM
    CWnd* pNotifyWnd;
    double fFortschritt;            // last progress sent
    UxString cDateiname;        // name part of cDatei
    UxFilename cDatei;

    // Report and display switches kept by the archive.
    int bBerichtSpeicherereignisse;
    int bBerichtWasserbilanz;
    int iAnzeigeSchalter3;
    int bBerichtLeereTabellen;
    int bBerichtSortiert;
    int bBerichtMassenermittlung;
    int bPlanungshinweise;      // profile "General" / "ShowPlanningTips"

    // Cells of the report tables.
    SZellAttribute cKopfZelle;
    SZellAttribute cWertZelle;
    SZellAttribute cWertZelleKursiv;

    // World extent and its mapping to the picture.
    double fWeltXMin;
    double fWeltXMax;
    double fWeltYMin;
    double fWeltYMax;
    double fSkalaX;
    double fSkalaY;
    int iOffsetX;
    int iOffsetY;
    // Symbol size in pixels of the device last drawn on (iBildBreite, iBildHoehe give it in
    // device-independent units of 1/95 mm).
    int iSymbolBreitePixel = 0;
    int iSymbolHoehePixel = 0;

    UxString cShapeLayerPunkte;
    UxString cShapeLayerLinien;
    UxString cShapeLayerFlaechen;
    UxString cShapeVerzeichnis;
    int iBildBreite;
    int iBildHoehe;
    int DrawFL;
    int DrawTW;
    int DrawBZ;
    int DrawRW;
    int DrawZiel;
    int DrawUeb;
    int DrawSik;
    int DrawNatur;
    int DrawGeb;
    UxString cDBaseVerzeichnis;
    int bAlleUeberschreiben;    // yes to all of the table writers' overwrite question
    int iZustand;               // transient state kept by the archive; Init2 clears it

    // Presets of the older fixed-column files.
    double fMuldeAsAred;
    double fMuldeAsAred2;
    double fMuldeNBem;
    double fRigoleNBem;
    int iMaxAnzahlEreignisse;   // events kept by the element event balances

    // Total-flow result files of a run; open only during it.
    UxCSVDatei* pAusgabeQNatur;
    UxCSVDatei* pAusgabeQHMP;
    UxCSVDatei* pAusgabeQInterflow;
    UxCSVDatei* pAusgabeQBasis;
    UxCSVDatei* pAusgabeQUrban;
    UxCSVDatei* pAusgabeBF;

    // ---- Hydrograph output of every flow element (TarveloAusgabe.cpp) ----
    // Switches every element's hydrograph output on (1) or off (0); 1.
    int SetzeAusgabe(int an);
    // Every element that names an output file writes it into `pfad`; 1.
    int SetzeAusgabePfad(UxString pfad);

    std::vector<UxString> cJahresgangNamen; // year patterns named by the dBase readers
    int iAnzGebRS;
    int iAnzGebVS;
    double fGebIVD;
    std::vector<UxString> cLayer;
    int iAnzLayer;
    double fLeft;
    double fRight;
    double fBottom;
    double fTop;

    static std::vector<CObjektListe*> ListeMitListen;
    static std::vector<CListenInfo*> ListInfoListe;
    static std::vector<CDBFeldListe*> ListDBListe;

    // Modules of the model and of the sibling hosts.
    static int bGuete;
    static int bKlaer;
    static int bNatur;
    static int bSewsys;
    static int bTemp;
    static int bTovraGuete;
    static int bTovraKlaer;
    static int bTovraNatur;
    static int bTovraSewsys;
    static int iASMModellTyp;
    static int iGueteModellTyp;

    // ---- Long-time simulation (TarveloSimulation.cpp, TarveloVorlauf.cpp, TarveloErgebnis.cpp) ----
    // A host calls InitSimulation (or InitSimulation2 for a further run of a series), Sim
    // once for each of the iAnzTage days and SimEnde. A failure on the way closes the result
    // files, ends the objects' runs and is passed on as the CFehler it was.
    int InitSimulation();
    int InitSimulation2();
    int Sim();
    int SimEnde();
    int SimBeginn();
    // The clock from the settings; 0 without a settings record.
    int InitZeit();
    // iSchritteProTag = 1440 / step (288 for a step of 0).
    void AnzahlIntervalle();
    long GetAnzahlZeitschritte() const;
    int NaechstesJahr();
    int SimulationStundenwechsel(int modus);
    int SimulationTageswechsel();
    int SimulationMonatswechsel();
    int SimulationJahreswechsel();
    // Positions rain gauges and time series at the start; a rain file that ends before it
    // raises the gauge's error.
    void SetzData();
    void SetzData2();
    int MehrereRegenschreiber() const;
    // Private parameter sets of the connected areas; only the simulation hosts have them.
    int RegenschreiberABP();
    int KonstruktionNachbereiten();
    int InitWellendatei();
    int GebietsniederschlagVorbereiten();
    int SimGebietsniederschlag() { return 1; }
    int SetzeAusgabeZeitraum(UxDateTime& von, UxDateTime& bis, int a, int b);
    void InitFrachtVirtuell(int n);
    int GetAnzSimJahre() const;
    // Whether the step fits the run: a whole number of minutes that divides the day.
    static bool ZeitschrittPasst(int minuten);

    // Pre-run: InitVorlauf takes the writer over (it is deleted by VorlaufEnde, by a failure
    // or with the container), then Vorlauf once per day, then VorlaufEnde.
    int VorlaufNotwendig();
    int InitVorlauf(UxCSVOutput* out);
    int Vorlauf();
    int VorlaufTageswechsel();
    int VorlaufZeitschrittwechsel();
    int VorlaufStundenwechsel();
    int VorlaufMonatswechsel();
    int VorlaufJahreswechsel();
    int VorlaufEnde();
    int VorlaufDateiChecken(UxCSVInput* in);
    int VorlaufLesen(UxCSVInput* in);
    int VorlaufLoeschen();
    // The pre-run file: the model file with the extension "vlf".
    UxString VorlaufDatei() const;

    // Result files of the whole model.
    void SchreibeKopf(UxCSVOutput* out, CString name);
    void SchreibeZeileUVF(UxCSVOutput* out, CString datum, double wert);
    // The date columns of a result line: "%4d%2d%2d%2d%2d" without the century.
    static CString UVFStempel(const UxDate& datum, const UxTime& zeit);
    // A result value: "%10.3lf" from 1.0 on, else "%10.6lf", always with '.'.
    static CString UVFWert(double wert);
    void ZusammenAdd();
    void ZusammenAdd2();
    void Schliessen(UxCSVDatei*& out);
    int SchreibeBilanz(UxCSVOutput& out);
    int LoescheErgebnisse();

    // What an online message (WM_USER+111) points to while it is sent.
    struct SOnlineWert {
        int iIndex;
        double fSchritt;
        double fWert;
    };

    UxDate datVorher;
    UxDate datJahresbeginn;
    UxDateTime dtVorher;
    int iJahr = 0;                   // year changes since the start
    int iSerienLauf = 0;             // run of a series, counted by the host; while the settings'
                                     // series switch is on, elements open their files only in run 0
    unsigned iOnlineIntervall = 1;
    int iAnzahlAbfDok = 0;
    int iAnzahlZeitschritteGesamt = 0;
    int bTrace = 0;
    int iTraceZaehler = 0;
    std::unique_ptr<UxCSVOutput> pVorlaufAusgabe;

private:
    CTarveloObjekt(CWnd* notify, UxCSVInput& in, double version, int art, bool hinweisZeigen);
    void Erstelle();
    // A new object of the registered class with that name, entered in this model; null
    // while the class is not in the program.
    CObjekt* ErzeugeObjekt(const char* klassenName, UINT nameId);
    // Reads the input by its kind; the readers come with the file formats.
    void Lese(UxCSVInput& in, int art);

    std::vector<CObjektListe*> cListen;
};

#pragma once
// Base of every model object: name, comment, type keyword and code, image number and the
// owning container, with the virtual interface that the container, lists and views call.
//
// A derived class
//  - repeats the per-class statics with DECLARE_OBJEKT_STATICS / IMPLEMENT_OBJEKT_STATICS,
//  - registers its runtime class with DECLARE_SERIAL / IMPLEMENT_SERIAL,
//  - sets its keyword, name word, type code and image number in its own Init1 (after its
//    base's Init1), which each of its constructors calls,
//  - chains Init2, Init3, operator=, Zuordnen, CheckData, Serialize, the CSV and database
//    writers and readers to its base's,
//  - enters its own list in EinfuegeInListe after its base's and leaves it in LoescheAusListe.
#include "base/UxString.h"
#include "platform/Archive.h"
#include "platform/Object.h"
#include "platform/Types.h"

#include <vector>

class CTarveloObjekt;
class CObjekt;
class CObjektListe;
class CEreignisListe;
class CListenInfo;
class CTabellenInfo;
class CFeldInfo;
class CDBFeldListe;
class CSysVarGrafik;
class CDC;
class CRtfFile;
class UxCSVInput;
class UxCSVOutput;
class UxCSVDatei;
class UxDate;
class DBDatei;
class CDaoDatabase;
class CDaoTableDef;
class CDaoRecordset;
class CDib;
struct SKodeFeld;

// Type codes of the base classes and the groups that isTypeOf(int) knows.
inline constexpr int TYP_OBJEKT = 8000;
inline constexpr int TYP_GRUPPE_ABFLUSS = 8001;
inline constexpr int TYP_GRUPPE_BECKEN = 8400;

// The statics every model class repeats under the same names, with the virtual accessors
// that reach them through an object.
#define DECLARE_OBJEKT_STATICS()                                  \
public:                                                           \
    static CListenInfo* pListenInfo;                              \
    static CDBFeldListe* pDBFeldListe;                            \
    static int bAusgabeKopf;                                      \
    static int NrElementNeu;                                      \
    CDBFeldListe* GetDBFeldListe() override { return pDBFeldListe; } \
    void SetAusgabeKopf(int flag) override { bAusgabeKopf = flag; }  \
    int GetNrElementNeu() override { return ++NrElementNeu; }

// The record operations a model class overrides as a set: archive, CSV record with its
// header line, and the CSV and ZUZER readers.
#define DECLARE_SATZ_OPERATIONEN()                                       \
    void Serialize(CArchive& ar) override;                               \
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;       \
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;           \
    void LeseObjekt(UxCSVInput& in, double version) override;            \
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;

// The database record of a class: its field list, and writing and reading one record.
#define DECLARE_DB_OPERATIONEN()                                         \
    static void ErzeugeDBFelder(CDBFeldListe* liste);                    \
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;           \
    int LeseDBFelder(CDBFeldListe* liste, int n) override;

// The class's tables: their set-up, and a cell shown and edited.
#define DECLARE_TABELLEN_OPERATIONEN()                                   \
    static void InitTabellen();                                          \
    UxString GetTabellenText(int tabelle, int spalte) override;          \
    int SetTabellenText(UxString text, int tabelle, int spalte) override;

#define IMPLEMENT_OBJEKT_STATICS(klasse)             \
    CListenInfo* klasse::pListenInfo = nullptr;      \
    CDBFeldListe* klasse::pDBFeldListe = nullptr;    \
    int klasse::bAusgabeKopf = 1;                    \
    int klasse::NrElementNeu = 0;                    \
    static const bool bTabellenZeiger_##klasse = CObjekt::MerkeTabellenZeiger(&klasse::pListenInfo, &klasse::pDBFeldListe);

// The name of a model object. However it is set (assigned, read from a file, trimmed), the
// lists that stand for the object hear of it, so that their tables of names stay true; what
// would change it unheard does not compile.
class CObjektName : public UxString {
public:
    CObjektName(CObjekt* eigner, const char* name) : UxString(name), pEigner(eigner) {}
    CObjektName(const CObjektName&) = delete;
    CObjektName& operator=(const CObjektName& name) { return Setze(name); }
    CObjektName& operator=(const CString& name) { return Setze(name); }
    CObjektName& operator=(const char* name) { return Setze(CString(name)); }
    void Empty() { Setze(CString()); }
    CObjektName& Trim();
    const std::string& str() const { return UxString::str(); }

    CObjektName& operator=(char) = delete;
    CObjektName& operator+=(const CString&) = delete;
    CObjektName& operator+=(const char*) = delete;
    CObjektName& operator+=(char) = delete;
    void SetAt(int, char) = delete;
    void MakeUpper() = delete;
    void MakeLower() = delete;
    void MakeReverse() = delete;
    CString& TrimLeft() = delete;
    CString& TrimRight() = delete;
    int Replace(const char*, const char*) = delete;
    int Remove(char) = delete;
    int Insert(int, const char*) = delete;
    int Delete(int, int) = delete;
    void Format(const char*, ...) = delete;
    void FormatV(const char*, va_list) = delete;
    char* GetBuffer(int) = delete;
    char* GetBufferSetLength(int) = delete;
    void ReleaseBuffer(int) = delete;
    bool LoadString(UINT) = delete;
    UxString LoadStringA(unsigned int) = delete;
    int AppendString(unsigned int) = delete;
    int ReplaceChar(char, char) = delete;
    void RemoveChars(const UxString&) = delete;
    void RemoveLastDigits() = delete;
    void ConvertCtrlEnterToCSV() = delete;
    void ConvertCSVToCtrlEnter() = delete;
    void ConvertDosToWindows() = delete;

private:
    CObjektName& Setze(const CString& name);
    CObjekt* pEigner;
};

// Names read from a file take the way of an assignment.
UxCSVInput& operator>>(UxCSVInput& in, CObjektName& name);
template <class Quelle>
Quelle& operator>>(Quelle& in, CObjektName& name) = delete;

class CObjekt : public CObject {
    DECLARE_SERIAL(CObjekt)
public:
    CObjekt();
    explicit CObjekt(CTarveloObjekt* model);
    CObjekt(CTarveloObjekt* model, UxString name);
    CObjekt(CTarveloObjekt* model, UxString name, int);
    CObjekt(CTarveloObjekt* model, CObjekt* quelle);
    ~CObjekt() override;
    CObjekt(const CObjekt&) = delete;
    CObjekt& operator=(const CObjekt&) = delete;

    void Serialize(CArchive& ar) override;

    UxString getName() const { return sName; }
    UxString getTypName() const { return sTypName; }
    // The object as a message names it to the user: its kind and its name.
    UxString Bezeichnung() const;
    UxString getKommentar() const { return sKommentar; }
    void setKommentar(const UxString& k) { sKommentar = k; }
    int isTypeOf() const { return iTyp; }
    int isTypeOf(int gruppe) const;
    // Whether a type code belongs to a group (8001 flow elements, 8400 basins) or equals it.
    static int isTypeOf(int typ, int gruppe);
    int GetImageID() const { return iImageID; }
    CTarveloObjekt* GetTarveloObjekt() const { return pTarveloObjekt; }
    double GetVersion() const { return fVersion; }
    int operator==(const CObjekt& o) const { return this == &o ? 1 : 0; }

    // Copying and membership
    virtual CObjekt& operator=(CObjekt* quelle);
    virtual void Kopiere(CObjekt* quelle);
    virtual void EinfuegeInListe(CTarveloObjekt* model);
    virtual void SetTarveloObjekt(CTarveloObjekt* model) { pTarveloObjekt = model; }
    virtual void LoescheAusListe();
    virtual void LoescheVerbindungen() {}

    // Set-up stages
    virtual void Init1();
    virtual void Init2();
    virtual void Init3() {}
    virtual void InitSimulation() {}
    virtual void Trace() {}
    virtual void Zuordnen() {}
    virtual void BerechneVolumenEtc() {}
    virtual void BezuegeAktualisieren(UxString) {}
    virtual void BezuegeLoeschen() {}
    virtual void LoescheErgebnisse() {}

    // CSV records
    virtual void SchreibeObjekt(UxCSVOutput& out, int modus);
    virtual void SchreibeObjektKopf(UxCSVOutput& out, int modus);
    virtual void LeseObjekt(UxCSVInput& in, double version);
    virtual void LeseZuzerObjekt(UxCSVInput& in, double version);
    virtual void SchreibeTest(UxCSVOutput& out);
    virtual void SchreibeTest1(UxCSVOutput& out);

    virtual void SimEnde() {}
    virtual void Fehler() {}
    virtual void KennlinienAufbauen() {}
    virtual void KennlinienZuordnen() {}
    virtual void InitFrachtVirtuell(int) {}
    virtual int KleinerAls(CObjekt* anderes, int schluessel);

    // Database fields
    virtual CDBFeldListe* GetDBFeldListe() { return pDBFeldListe; }
    virtual int SchreibeDBFelder(CDBFeldListe* liste, int n);
    virtual int LeseDBFelder(CDBFeldListe* liste, int n);
    // The base columns straight into an open dBase table: prefix + "TYP", "NAME", "KOMMENT"
    // in columns n, n+1, n+2; each answers n+3.
    virtual int ErzeugeDBaseFelderBasis(DBDatei* tabelle, int n, const UxString& prefix);
    virtual int SchreibeDBaseDateiBasis(DBDatei* tabelle, int n);
    virtual int LeseDBaseDateiBasis(DBDatei* tabelle, int n);

    // What the water-balance layout of the system file carries beyond name, target and
    // shares: a measure's type number (negative: none) and area [ha], a connected area's
    // runoff-parameter set. A class with such a value answers for it.
    virtual int GetWBTypNummer() { return -1; }
    virtual void SetWBTypNummer(int) {}
    virtual double GetWBFlaecheHa() { return 0.0; }
    virtual void SetWBFlaecheHa(double) {}
    virtual UxString GetWBParameterName() { return UxString(); }
    virtual void SetWBParameterName(const UxString&) {}

    virtual int isAbfluss() { return 0; }
    virtual int isBecken() { return 0; }

    // Naming
    virtual void setName(UxString& name);
    virtual int GetNrElementNeu() { return ++NrElementNeu; }
    virtual void Umbenennen(UxString& name, UxString basis, int nummer);
    virtual void Umbenennen(UxString& name);
    virtual UxString NameNeu();
    virtual void Neu();
    virtual void CheckName(int) {}
    virtual int CheckData(int code);
    // The fields that hold a code of a closed set, each with its codes: a class adds its own
    // behind its base's. Readers, tables and the data check refuse other values (Kodes.h).
    virtual void KodeFelder(std::vector<SKodeFeld>& felder) { (void)felder; }
    virtual void SetAusgabeKopf(int flag) { bAusgabeKopf = flag; }

    // Table display
    virtual void SetTabellenTyp(int tabelle);
    virtual int GetTabellenTyp(int tabelle);
    virtual int GetEinzelAnzeige(int) { return 0; }
    virtual void InitAnzeige(int, CTarveloObjekt*) {}
    // The result events the object shows in a table (its balance's kept ones), or null; the
    // balance takes them as its current list.
    virtual CEreignisListe* GetAktiveEinzelListe(int) { return nullptr; }
    virtual UxString GetTabellenText(int tabelle, int spalte);
    virtual int SetTabellenText(UxString text, int tabelle, int spalte);

    // The class's single-element and group bitmaps (9002 and 9003 in the base).
    virtual CDib* GetBitmapEinzel();
    virtual CDib* GetBitmapGruppe();
    // A class's bitmap of that id, loaded at the first call and kept for the program's run;
    // id 0, or an id without a bitmap, gives an empty one.
    static CDib* KlassenBitmap(CDib*& bitmap, UINT id);
    virtual void Draw(CDC*, CSysVarGrafik*) {}

    // Report sections of the classes that have one; the base writes nothing.
    virtual int SchreibeBericht(CRtfFile*) { return 1; }
    virtual int SchreibeBerichtKopf(CRtfFile*) { return 1; }

    // Class-level tables and fields
    static void InitTabellen();
    // Every class's table descriptions, so that they can be built anew for another host
    // (the host decides their layout). Answers true, for a static initialiser.
    static bool MerkeTabellenZeiger(CListenInfo** info, CDBFeldListe** felder);
    // Forgets every class's descriptions; the lists and models that use them keep theirs.
    static void VergissTabellen();
    static void ResetTabellen(CListenInfo* info);
    static void SchreibeProfileTabellen(CArchive& ar, UxString prefix, CListenInfo* info);
    static void LeseProfileTabellen(CArchive& ar, UxString prefix, CListenInfo* info);
    static void SchreibeProfileTabellen(CArchive& ar, UINT prefixID, CListenInfo* info);
    static void LeseProfileTabellen(CArchive& ar, UINT prefixID, CListenInfo* info);
    static UxString GetSpaltenText(CFeldInfo* felder, int i);
    static UxString GetSpaltenTextBericht(CFeldInfo* felder, int i);
    static UxString GetEinheitenText(CFeldInfo* felder, int i);
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    // Output-settings sub-table "AUSGABE": a marker and fourteen fields; both answer n + 15.
    static void ErzeugeAusG(CDBFeldListe* liste);
    static int SchreibeAusG(CDBFeldListe* liste, int n, const UxString& name, const UxString& datei,
                            const UxString& startDatum, const UxString& startZeit, const UxString& endeDatum,
                            const UxString& endeZeit, double schwelle, int ausgabe, int sumInt, int bSumInt,
                            int bAusgWel, const UxString& nameSchacht, int ausgTyp, int unit);
    static int LeseAusG(CDBFeldListe* liste, int n, UxString& name, UxString& datei, UxString& startDatum,
                        UxString& startZeit, UxString& endeDatum, UxString& endeZeit, double& schwelle,
                        int& ausgabe, int& sumInt, int& bSumInt, int& bAusgWel, UxString& nameSchacht,
                        int& ausgTyp, int& unit);
    // ---- dBase tables (ObjektDatenbank.cpp) ----
    // This object as a table of one record "<folder>/<keyword>.dbf"; 1 when written, 0 when
    // skipped. A table that could not be written is reported and raises CFehler, as does
    // cancel of the overwrite question.
    int SchreibeDBase(const UxString& verzeichnis, UINT keywordId);
    // Reads this object from its one-record table; 1 when read.
    int LeseDBase(const UxString& verzeichnis, UINT keywordId);
    static void AddFeldNameDbase(DBDatei* tabelle, int index, const UxString& name, const UxString& prefix, int typ,
                                 unsigned char breite, char nachkomma);
    // Positions are 1-based positions of the field list; columns count from 0.
    static void ErzeugeDBaseFelder(DBDatei* tabelle, CDBFeldListe* liste, const UxString& prefix);
    static void ErzeugeDBaseFelder2(DBDatei* tabelle, CDBFeldListe* liste, const UxString& prefix, int start,
                                    int anzahl);
    static void SchreibeDBaseDatei(DBDatei* tabelle, CDBFeldListe* liste);
    static void SchreibeDBaseDatei2(DBDatei* tabelle, CDBFeldListe* liste, int start, int anzahl);
    static void LeseDBaseDatei(DBDatei* tabelle, CDBFeldListe* liste);
    static void LeseDBaseDatei2(DBDatei* tabelle, CDBFeldListe* liste, int start, int anzahl);
    // The record (from 1) of a sub-table that belongs to the owner `name` of type `typ`; 0 when none.
    static unsigned long FindRec(const UxString& name, const UxString& typ, DBDatei* tabelle, CDBFeldListe* liste,
                                 int start);
    // Finds the owner's record and reads the segment from it; 1 when found.
    static int LeseDBaseDatei3(const UxString& name, const UxString& typ, DBDatei* tabelle, CDBFeldListe* liste,
                               int start, int anzahl);

    // ---- Access databases (ObjektDatenbank.cpp) ----
    // Writes this object as the one row of its table; database errors pass as CDaoException.
    int SchreibeDAO(CDaoDatabase* db, UINT keywordId);
    // Reads this object from the first row of its table; 0 when the table has no row.
    int LeseDAO(CDaoDatabase* db, UINT keywordId);
    static void ErzeugeDAOFelder(CDaoTableDef* tabelle, CDBFeldListe* liste);
    static void ErzeugeDAOFelder2(CDaoTableDef* tabelle, CDBFeldListe* liste, int start, int anzahl);
    static void SchreibeDAORecord(CDaoRecordset* rs, CDBFeldListe* liste);
    static void SchreibeDAORecord2(CDaoRecordset* rs, CDBFeldListe* liste, int start, int anzahl);
    // Sets the first bis - von fields of the list by name (the total balance's rows).
    static void SchreibeDAORecord3(CDaoRecordset* rs, CDBFeldListe* liste, int von, int bis);
    static void LeseDAORecord(CDaoRecordset* rs, CDBFeldListe* liste);
    static void LeseDAORecord2(CDaoRecordset* rs, CDBFeldListe* liste, int start, int anzahl);

    void InitFelder() {}
    void InitFracht(int) {}
    void LeseBMRegen() {}

    static CListenInfo* pListenInfo;
    static CDBFeldListe* pDBFeldListe;
    static int bAusgabeKopf;
    static int NrElementNeu;
    static BYTE iFeldBreiteName;
    static BYTE iFeldBreiteDatei;
    static UxString cFeldName[400];
    // Read failures shown by LeseFehler so far: a file reader compares it around a record
    // to drop an object whose line was bad.
    static int iAnzahlLeseFehler;

protected:
    // Raises a write failure of the CSV writer as a CFehler of type 6 with its file name.
    [[noreturn]] static void SchreibFehler(UxCSVOutput& out);
    // Shows a read failure of the CSV reader as a CFehler of type 5 with file name and line.
    static void LeseFehler(UxCSVInput& in);
    // The frame of a record whose writer other kinds build on: the kinds built on it write
    // their keyword before its fields and the line end after them, and so does the writer
    // itself when it is the element's own kind. The keyword is the record keyword unless
    // one is given.
    void SchreibeKopfAnfang(UxCSVOutput& out, const char* wort = nullptr);
    void SchreibeSatzAnfang(UxCSVOutput& out, const char* wort = nullptr);
    static void SchreibeZeilenEnde(UxCSVOutput& out);

    // The model and the type code first, beside the table of virtuals: every step of a run
    // reads them, and so they share its cache line.
    CTarveloObjekt* pTarveloObjekt;
    int iTyp;
    int iImageID;
    double fVersion;
    CObjektName sName;
    UxString sTypName;
    UxString sKurzName;
    UxString sKommentar;
};

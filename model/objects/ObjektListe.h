#pragma once
// A typed list of model objects in a container: pointers only (the container's list of all
// objects owns them), lookup by name, sorting, the archive of all objects and the display
// state of the class's tables.
#include "base/UxString.h"
#include "platform/Archive.h"
#include "platform/Object.h"

#include <functional>
#include <list>
#include <memory>
#include <memory_resource>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CObjekt;
class CTarveloObjekt;
class CListenInfo;
class CTabellenInfo;
class UxCSVOutput;
class CRtfFile;
class CDBFeldListe;
class CDC;
class CDaoDatabase;
class CKoorObjekt;
class CKoorRect;
class CMoDataConnection;
class CSysVarGrafik;
class UxFilename;

class CObjektListe {
public:
    using Liste = std::pmr::list<CObjekt*>;
    using POSITION = Liste::iterator;

    CObjektListe();
    CObjektListe(CTarveloObjekt* model, UxString name, const CRuntimeClass* klasse);
    CObjektListe(CTarveloObjekt* model, UxString name, CListenInfo* info, const CRuntimeClass* klasse);
    virtual ~CObjektListe();
    CObjektListe(const CObjektListe&) = delete;
    CObjektListe& operator=(const CObjektListe&) = delete;

    void Init();
    void SetRuntimeClass(const CRuntimeClass* klasse) { pKlasse = klasse; }
    const CRuntimeClass* GetRuntimeClass() const { return pKlasse; }
    void SetTabellenInfo(CTabellenInfo** tabellen);
    CListenInfo* GetListenInfo() const { return pListenInfo; }
    UxString GetTypName() const { return sTypName; }
    int GetTyp() const;
    UxString GetName() const { return sName; }
    CTarveloObjekt* GetTarveloObjekt() const { return pTarveloObjekt; }

    // Plain list access
    int GetCount() const { return static_cast<int>(cListe.size()); }
    bool IsEmpty() const { return cListe.empty(); }
    CObjekt* GetHead() const { return cListe.empty() ? nullptr : cListe.front(); }
    CObjekt* GetTail() const { return cListe.empty() ? nullptr : cListe.back(); }
    void AddTail(CObjekt* o);
    void AddHead(CObjekt* o);
    CObjekt* RemoveHead();
    CObjekt* RemoveTail();
    // Lets every object go at once, without taking them out one by one (the objects stay):
    // a closing model's lists that own none of theirs do so first.
    void RemoveAll();
    bool Contains(const CObjekt* o) const;
    // Object n counted from 0; null outside the list.
    CObjekt* GetAt(int n) const;
    POSITION begin() { return cListe.begin(); }
    POSITION end() { return cListe.end(); }
    Liste::const_iterator begin() const { return cListe.begin(); }
    Liste::const_iterator end() const { return cListe.end(); }

    // Lookup: the first object of the name in the list's order. Answered from a table of
    // names, made at the first lookup and kept up to date from then on, so that a model
    // resolves its names in time that grows with the model.
    CObjekt* find(UxString name) const;
    // Whether an object of the list other than `ausser` bears the name.
    bool NameVergeben(const UxString& name, const CObjekt* ausser) const;
    // A pass that resolves many names may open one; find() answers from the tables anyway.
    class NamenIndex {
    public:
        NamenIndex() {}
        ~NamenIndex() {}
        NamenIndex(const NamenIndex&) = delete;
        NamenIndex& operator=(const NamenIndex&) = delete;
    };
    // An object took another name: the tables of the lists it stands in learn it.
    static void NameGeaendert(CObjekt* o);
    // Drops the table of names; the next lookup makes it anew. A closing model drops them
    // before its objects go, which would otherwise each take its name out of them.
    void NamenVergessen() const { VergissNamen(); }
    CObjekt* findFirstToken(UxString token, UxString trenner) const;
    // Position of element n from 0: the first for n < 1, end() for n at or beyond the count.
    POSITION setTo(int n);

    // Membership (objects are not deleted unless said)
    int remove(CObject* o);
    int removeTyp(int gruppe);
    void LoescheListe();          // deletes every object, from the tail
    void LoescheListe2(int typ);  // deletes the objects of exactly this type code
    virtual CObjektListe& operator=(CObjektListe* other);
    virtual CObjektListe& operator+=(CObjektListe* other);
    void Swap(POSITION a, POSITION b);
    int EinfuegeNeu(CObjekt*) { return 0; }

    // Ascending by the objects' KleinerAls(other, key): 0 name, 1 type keyword.
    void Sort(int schluessel);

    // The list's chapter of the model report, with its container's report settings: 1 when
    // it was written or the list has no reported table, 0 when nothing was written.
    int SchreibeBericht(CRtfFile* datei);
    int SchreibeBerichtKopf(CRtfFile*) { return 1; }

    // Display tables
    int GetAktiveTabelle() const { return iAktiveTabelle; }
    int GetAnzahlTabellen() const { return iAnzahlTabellen; }
    int SetAktiveTabelle(UINT index, int);
    int SetAktiveTabelle(UxString name);
    CTabellenInfo* GetTabellenInfo() const { return GetTabellenInfo(iAktiveTabelle); }
    CTabellenInfo* GetBerichtInfo() const { return GetBerichtInfo(iAktiveTabelle); }
    CTabellenInfo* GetTabellenInfo(int i) const;
    CTabellenInfo* GetBerichtInfo(int i) const;
    void SetTabellenTyp(int t);
    int GetEinzelAnzeige();
    void InitAnzeige();

    // ---- dBase tables and Access databases (ObjektDatenbank.cpp) ----
    // One file per segment of the class's field list; 1 when every file was written. A
    // failed file is reported and raises CFehler (type 12) after the other segments.
    int SchreibeDBase(const UxString& verzeichnis, UINT keywordId);
    int SchreibeDBase1(const UxString& tabelle, const UxString& datei, CDBFeldListe* liste, int start, int anzahl,
                       UINT keywordId);
    // Reads the list's table and sub-tables and creates the objects; 1 when all was read.
    int LeseDBase(const UxString& verzeichnis, UINT keywordId);
    // The whole field list, markers included, as one file.
    int SchreibeDBase2(const UxString& verzeichnis, UINT keywordId);
    // Makes the list's tables and relations in a new database.
    int SchreibeDAO2(CDaoDatabase* db, UINT keywordId);
    int SchreibeDAO(CDaoDatabase* db, UINT keywordId);
    int SchreibeREC(CDaoDatabase* db, CDBFeldListe* liste, int start, int anzahl, UINT keywordId);
    int LeseDAO(CDaoDatabase* db, UINT keywordId);
    // The field list the exchange of this list uses; null when there is none.
    CDBFeldListe* GetExportFeldListe(UINT keywordId);

    // ---- Places (ObjektListeKarte.cpp) ----
    // Draws every object into the picture, in list order.
    void Draw(CDC* dc, CSysVarGrafik* grafik);
    // The world rectangle of the drawn objects with a place, without `pOhne`; a line of
    // points is widened by 1 % of its length.
    CKoorRect GetExtensionRect(CKoorObjekt* pOhne);
    // The list's shapefile in the folder `ordner` (with its separator at the end), named by
    // the list's group name: mode 999 the flow elements' links, 8001 the flow elements,
    // others the objects' own records. 1 when written / read.
    int SchreibeShape(const UxString& ordner, CMoDataConnection& verbindung, UINT modus);
    // `eigen`, when given, tells by a record's type keyword whether the record of an object's
    // name is the object's: one of an element of another kind is passed over. `zweitNamen`: the
    // names the tables read before held twice, in order, with the names their later elements
    // took; a layer's later record of such a name is the place of the element that took it.
    int LeseShape(const UxString& ordner, CMoDataConnection& verbindung, UINT modus, int flag,
                  const std::function<bool(CKoorObjekt&, const UxString&)>& eigen = {},
                  const std::vector<std::pair<std::string, std::string>>* zweitNamen = nullptr);
    // The shapefile's name of the list: its group name.
    UxString GetShapeName() const;

    // All objects in and out of the model archive.
    virtual void Serialize(CArchive& ar);
    void SchreibeTest(UxCSVOutput& out);
    // The dump of any register in the lists' form: its name and count, then each element
    // behind a line of its own, written by `element`.
    static void SchreibeTest(UxCSVOutput& out, const UxString& name, int anzahl,
                             const std::function<void(int)>& element);

private:
    void Registriere();
    void Fortschritt(unsigned id, double wert);
    CObjekt* LeseEinObjekt(CArchive& ar);
    void Hinzu(Liste::iterator it, bool vorn);
    void Weg(const CObject* o);
    void MitgliederNeu();
    // A list of no model (an element's predecessors, a page's choice) files each object it
    // holds under it, so that a flow element that is deleted leaves it (Verweis.h); this
    // takes them all out of the file.
    void LaesstAlleLos();
    void BaueNamen() const;
    void VergissNamen() const;

    // A model's list keeps its entries and tables in a pool of its own: they lie together
    // in memory rather than among the objects, and go in blocks when the list is emptied.
    std::unique_ptr<std::pmr::unsynchronized_pool_resource> pSpeicher;
    std::pmr::memory_resource* Speicher() const
    {
        return pSpeicher ? pSpeicher.get() : std::pmr::new_delete_resource();
    }
    Liste cListe{Speicher()};
    // The objects of each name: mostly one, the first in the list's order found by place.
    // The others are rare, and an empty vector in every entry is not free.
    struct Traeger {
        CObjekt* erster = nullptr;
        std::unique_ptr<std::vector<CObjekt*>> weitere;
        bool Allein() const { return !weitere || weitere->empty(); }
    };
    using Namen = std::pmr::unordered_map<std::string, Traeger>;
    using NamenEintrag = Namen::value_type;
    mutable Namen cNamen = Namen(Speicher());
    mutable bool bNamen = false;
    // How often each object stands in the list and, while it stands there once, where: so
    // that neither membership nor removal is a walk. While the table of names stands, also
    // the place of the object's first entry in the list's order and the entry it is filed
    // under (whose key is the name: the name is held once).
    struct Mitglied {
        int anzahl = 0;
        bool stelleGilt = false;
        Liste::iterator stelle;
        mutable long long folge = 0;
        mutable const NamenEintrag* eintrag = nullptr;
    };
    using Mitglieder = std::pmr::unordered_map<const CObject*, Mitglied>;
    Mitglieder cMitglieder = Mitglieder(Speicher());
    // Weg for an entry already found.
    void Weg(Mitglieder::iterator it);
    mutable long long iFolgeVorn = 0;
    mutable long long iFolgeHinten = 0;
    const NamenEintrag* NamenEintragen(CObjekt* o, std::string name) const;
    void NamenAustragen(const CObject* o, const NamenEintrag* eintrag) const;
    // The object LoescheListe deletes once it stands in the list no more: its own leaving
    // needs no lookup.
    const CObject* pGeht = nullptr;
    UxString sName;
    CTarveloObjekt* pTarveloObjekt;
    CListenInfo* pListenInfo;
    std::vector<CTabellenInfo*> cTabellen;
    std::vector<CTabellenInfo*> cBerichte;
    int iAktiveTabelle;
    int iAnzahlTabellen;
    UxString sTypName;
    const CRuntimeClass* pKlasse;
    CObjekt* pPrototyp;
};

#pragma once
// Descriptors of the tables that the list views and the report show for a class:
// a column (CFeldInfo), a table (CTabellenInfo) and all tables of a class (CListenInfo).
#include "base/UxString.h"
#include "platform/Archive.h"
#include "platform/Object.h"

#include <memory>
#include <vector>

struct tagFELDINFO {
    int iBreite;
    int iAusrichtung;
    UINT nTitelID;
    UINT nEinheitID;
    int bAnzeigen;
};

class CFeldInfo : public CObject {
    DECLARE_SERIAL(CFeldInfo)
public:
    CFeldInfo();
    CFeldInfo(int breite, int ausrichtung, UINT titelID, UINT einheitID, int anzeigen);
    CFeldInfo(const CFeldInfo& o);
    CFeldInfo& operator=(const CFeldInfo& o);

    virtual CFeldInfo& operator=(CFeldInfo* o);
    virtual CFeldInfo& operator=(tagFELDINFO* o);
    void Serialize(CArchive&) override {}

    // Reloads title and unit from the ids; the caption is title, blank, unit (not trimmed).
    void LadeTexte();

    int iBreite;
    int iAusrichtung;   // 0 left, 1 right, 2 centred
    UINT nTitelID;
    UINT nEinheitID;
    UxString sText;     // caption of the view column
    UxString sTitel;    // title alone: report heading and layout-file key
    UxString sEinheit;  // unit alone, e.g. "[m]"
    int bAnzeigen;
};

class CTabellenInfo : public CObject {
    DECLARE_SERIAL(CTabellenInfo)
public:
    CTabellenInfo();
    CTabellenInfo(int spalten, UINT nameID, int typ, int bericht);

    UxString GetName() const { return sName; }
    CFeldInfo* GetFeldInfo() { return pFelder->data(); }
    int* GetSpaltenInfo() { return pSpalten->data(); }
    int GetSpalten() const { return iSpalten; }
    int GetTyp() const { return iTyp; }

    // Takes over the other table's current columns and column order (shared, not copied),
    // its report flag, name and type; the restore point stays.
    virtual CTabellenInfo& operator=(CTabellenInfo* o);
    void Serialize(CArchive&) override {}

    void InitTabelle();   // current layout becomes the restore point
    void ResetTabelle();  // back to the restore point

    // Layout record in the layout file: report flag, then per column key, width, shown.
    void SchreibeProfile(CArchive& ar, UxString prefix);
    void LeseProfile(CArchive& ar, UxString prefix);

    CFeldInfo& Feld(int i) { return (*pFelder)[static_cast<size_t>(i)]; }
    const CFeldInfo& OrgFeld(int i) const { return cOrgFelder[static_cast<size_t>(i)]; }

    int bBericht;
    int bOrgBericht;

private:
    UxString Schluessel(const UxString& prefix, int spalte) const;

    std::shared_ptr<std::vector<CFeldInfo>> pFelder;
    std::shared_ptr<std::vector<int>> pSpalten;
    int iSpalten;
    std::vector<CFeldInfo> cOrgFelder;
    std::vector<int> cOrgSpalten;
    UxString sName;
    int iTyp;
};

class CListenInfo : public CObject {
    DECLARE_SERIAL(CListenInfo)
public:
    CListenInfo();
    CListenInfo(int tabellen, UINT typNameID, UINT gruppenNameID, UINT pluralNameID, int listenTyp, int flag);
    ~CListenInfo() override;
    CListenInfo(const CListenInfo&) = delete;
    CListenInfo& operator=(const CListenInfo&) = delete;

    void InitTabellenFelder(int t, int spalten, UINT nameID, int typ, int bericht);
    void SetTabellenFelder(int t, int c, CFeldInfo& f);
    void SetTabellenAnzeige(int t, int c, int anzeigen);
    void SetTabellenFeldName(int t, int c, UINT titelID, UINT einheitID);
    void SetTabellenFeldUnitWB(int t, int c, int proJahr, int inMM);
    void SetTabellenFeldNameFracht(int t, int c, UINT titelID, UxString& stoff, UINT einheitID);
    void SetBerichtFeldAusgabe();
    void SetOrgTabellen();

    int GetTyp() const { return iListenTyp; }
    int isAbflussTyp() const;
    int isShapeTyp() const;

    int GetAnzahlTabellen() const { return iAnzahlTabellen; }
    // Display and report table t; null when there is none.
    CTabellenInfo* GetTabellenInfo(int t) const;
    CTabellenInfo* GetBerichtInfo(int t) const;
    UINT GetTypNameID() const { return nTypNameID; }
    UINT GetGruppenNameID() const { return nGruppenNameID; }
    UINT GetPluralNameID() const { return nPluralNameID; }
    int GetFlag() const { return iFlag; }
    UxString GetGruppenName() const { return sGruppenName; }

    virtual CListenInfo& operator=(CListenInfo*) { return *this; }
    void Serialize(CArchive&) override {}

private:
    bool Gueltig(int t, int c) const;

    std::vector<CTabellenInfo*> cTabellen;
    std::vector<CTabellenInfo*> cBerichte;
    int iAnzahlTabellen;
    UINT nGruppenNameID;
    UINT nTypNameID;
    UINT nPluralNameID;
    int iListenTyp;
    int iFlag;
    UxString sGruppenName;
};

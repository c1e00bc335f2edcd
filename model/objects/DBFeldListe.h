#pragma once
// Database field list of a class: ordered field descriptors with one value slot per kind,
// addressed by name and 1-based position. Fields named "Untertabelle_<table>" split the
// list into the class's own table and sub-tables.
#include "base/UxDate.h"
#include "base/UxString.h"
#include "platform/Object.h"

#include <memory>
#include <vector>

class CObjektName;

// Field type codes (the database engine's numbers).
inline constexpr int DBFELD_BOOL = 1;
inline constexpr int DBFELD_INT = 3;
inline constexpr int DBFELD_DOUBLE = 7;
inline constexpr int DBFELD_DATUM = 8;
inline constexpr int DBFELD_TEXT = 10;

class CDBFeldInfo : public CObject {
    DECLARE_SERIAL(CDBFeldInfo)
public:
    CDBFeldInfo();
    CDBFeldInfo(UINT nameID, int typ, int breite, int nachkomma);
    CDBFeldInfo(UxString name, int typ, int breite, int nachkomma);
    void Serialize(CArchive&) override {}

    // Sets every value slot back to its empty value.
    void ResetWert();
    void ResetWert(const UxDate& heute);
    // A marker that begins a sub-table; its name after "Untertabelle_" names the table.
    bool isUntertabelle() const;
    UxString GetUntertabelle() const;

    int iBreite;
    int iTyp;
    // Appended behind a layout that lacked it: a table of that layout has no such column,
    // and a reader of one leaves the value empty and not held.
    bool bAnhang = false;
    // Whether a value was set or read since the last reset.
    bool bBelegt = false;
    // A record read over an object of the model that holds this value as the model has it:
    // the reader leaves the object's exact value (the getters pass the field over).
    bool bUebergehen = false;
    int iNachkomma;
    UINT nNameID;
    UxString sName;
    int iWert;
    double fWert;
    bool bWert;
    UxString sWert;
    UxDate dWert;
};

class CDBFeldListe {
public:
    CDBFeldListe();
    CDBFeldListe(UINT nameID, int typ);
    virtual ~CDBFeldListe() = default;
    CDBFeldListe(const CDBFeldListe&) = delete;
    CDBFeldListe& operator=(const CDBFeldListe&) = delete;

    virtual CDBFeldListe& operator=(CDBFeldListe*) { return *this; }
    void SetOrgTabellen() {}

    int GetTyp() const { return iTyp; }
    UINT GetNameID() const { return nNameID; }
    UxString GetName() const { return sName; }

    // Appends a field (the list owns it) and answers it.
    CDBFeldInfo* AddTail(CDBFeldInfo* f);
    CDBFeldInfo* AddFeld(const char* name, int typ, int breite, int nachkomma = 0);
    int GetCount() const { return static_cast<int>(cFelder.size()); }
    // The field at a 1-based position; null outside the list.
    CDBFeldInfo* GetFeld(int position) const;

    auto begin() const { return cFelder.begin(); }
    auto end() const { return cFelder.end(); }

    // Empties every value slot, so that a record written next carries nothing of the one before.
    void ResetWerte();

    // Each takes effect only when the field at `position` (1-based) has exactly that name.
    void SetValue(const UxString& name, int wert, int position);
    void SetValue(const UxString& name, double wert, int position);
    void SetValue(const UxString& name, bool wert, int position);
    void SetValue(const UxString& name, const UxString& wert, int position);
    void SetValue(const UxString& name, const char* wert, int position);
    void SetValue(const UxString& name, const UxDate& wert, int position);
    void SetValue(UINT nameID, int wert, int position);
    void SetValue(UINT nameID, double wert, int position);
    void SetValue(UINT nameID, bool wert, int position);
    void SetValue(UINT nameID, const UxString& wert, int position);
    void SetValue(UINT nameID, const UxDate& wert, int position);

    // Whether the field at `position` with that name holds a value set or read since the
    // last reset: a column a table lacked holds none.
    bool IstBelegt(const UxString& name, int position) const;
    void GetValue(const UxString& name, int& wert, int position) const;
    void GetValue(const UxString& name, double& wert, int position) const;
    void GetValue(const UxString& name, UxString& wert, int position) const;
    void GetValue(const UxString& name, UxDate& wert, int position) const;
    void GetValue(UINT nameID, int& wert, int position) const;
    void GetValue(UINT nameID, double& wert, int position) const;
    void GetValue(UINT nameID, UxString& wert, int position) const;
    void GetValue(UINT nameID, UxDate& wert, int position) const;
    // An object's name takes the way of an assignment.
    void GetValue(const UxString& name, CObjektName& wert, int position) const;
    void GetValue(UINT nameID, CObjektName& wert, int position) const;
    // The logical slot as 0 or 1.
    void GetValueb(const UxString& name, int& wert, int position) const;
    void GetValueb(UINT nameID, int& wert, int position) const;

private:
    CDBFeldInfo* Feld(const UxString& name, int position) const;
    // The field to read a value from: none while it is passed over.
    CDBFeldInfo* ZuLesen(const UxString& name, int position) const;
    CDBFeldInfo* Belege(const UxString& name, int position);

    UINT nNameID;
    int iTyp;
    UxString sName;
    std::vector<std::unique_ptr<CDBFeldInfo>> cFelder;
};

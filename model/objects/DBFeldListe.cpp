/*
 * Keeps a record as an ordered list of fields, each carrying one slot per kind of value. Writers
 * go through Belege, which finds the field and marks it as held; readers go through ZuLesen, which
 * also refuses a field marked to be passed over. Both rest on Feld, where position and name must
 * agree. ResetWerte has to run between records, since slots and marks otherwise carry over.
 */
#include "model/objects/DBFeldListe.h"

#include "model/objects/Objekt.h"

namespace {

// The string table supplies the name both when a field is built from an ID and when a value is
// addressed by ID, so the name comparison in Feld holds as long as both loads give the same text.
UxString Text(UINT id)
{
    CString s;
    s.LoadString(id);
    return UxString(s);
}

// Twelve characters: isUntertabelle compares that many and GetUntertabelle skips one more, so
// changing the marker means changing both numbers.
const char kMarke[] = "Untertabelle";

} // namespace

IMPLEMENT_SERIAL(CDBFeldInfo, CObject, 1)

CDBFeldInfo::CDBFeldInfo() : iBreite(10), iTyp(DBFELD_BOOL), iNachkomma(0), nNameID(0), iWert(0), fWert(0.0), bWert(false)
{
}

CDBFeldInfo::CDBFeldInfo(UINT nameID, int typ, int breite, int nachkomma)
    : iBreite(breite), iTyp(typ), iNachkomma(nachkomma), nNameID(nameID), sName(Text(nameID)), iWert(0), fWert(0.0),
      bWert(false)
{
}

CDBFeldInfo::CDBFeldInfo(UxString name, int typ, int breite, int nachkomma)
    : iBreite(breite), iTyp(typ), iNachkomma(nachkomma), nNameID(0), sName(name), iWert(0), fWert(0.0), bWert(false)
{
}

void CDBFeldInfo::ResetWert() { ResetWert(UxDate()); }

// Clears values and both marks but leaves name, type, width and bAnhang, so the layout survives.
// The date slot has no empty state here: it takes the day passed in, and only bBelegt tells it
// from a date that was set.
void CDBFeldInfo::ResetWert(const UxDate& heute)
{
    iWert = 0;
    fWert = 0.0;
    bWert = false;
    sWert.Empty();
    dWert = heute;
    bBelegt = false;
    bUebergehen = false;
}

bool CDBFeldInfo::isUntertabelle() const
{
    return sName.Left(12) == kMarke;
}

UxString CDBFeldInfo::GetUntertabelle() const
{
    // Skips the marker and its separator: "Untertabelle_Rohr" gives "Rohr". Ask isUntertabelle
    // first, as the prefix is not checked here.
    return UxString(sName.Mid(13));
}

CDBFeldListe::CDBFeldListe() : nNameID(0), iTyp(0), sName("Unbekannt") {}

CDBFeldListe::CDBFeldListe(UINT nameID, int typ) : nNameID(nameID), iTyp(typ), sName(Text(nameID)) {}

CDBFeldInfo* CDBFeldListe::AddTail(CDBFeldInfo* f)
{
    // A null pointer is not stored but handed back, so positions count real fields only. From here
    // on the list deletes the field.
    if (f)
        cFelder.emplace_back(f);
    return f;
}

CDBFeldInfo* CDBFeldListe::AddFeld(const char* name, int typ, int breite, int nachkomma)
{
    return AddTail(new CDBFeldInfo(UxString(name), typ, breite, nachkomma));
}

CDBFeldInfo* CDBFeldListe::GetFeld(int position) const
{
    // Position 1 is index 0; the check comes before the cast because 0 or a negative number would
    // turn into a huge index.
    if (position < 1 || position > static_cast<int>(cFelder.size()))
        return nullptr;
    return cFelder[static_cast<size_t>(position - 1)].get();
}

void CDBFeldListe::ResetWerte()
{
    // Today is asked once a record, not once a field: a read resets the list at every record.
    const UxDate heute;
    for (auto& f : cFelder)
        f->ResetWert(heute);
}

CDBFeldInfo* CDBFeldListe::Feld(const UxString& name, int position) const
{
    // The position finds the field and the name confirms it, so a caller whose numbering has
    // slipped gets null instead of a neighbour's value.
    CDBFeldInfo* f = GetFeld(position);
    return (f && f->sName == name) ? f : nullptr;
}

CDBFeldInfo* CDBFeldListe::ZuLesen(const UxString& name, int position) const
{
    CDBFeldInfo* f = Feld(name, position);
    return f && !f->bUebergehen ? f : nullptr;
}

CDBFeldInfo* CDBFeldListe::Belege(const UxString& name, int position)
{
    // The mark is set even when the value is 0 or empty, which is how a stored zero differs from
    // no value.
    CDBFeldInfo* f = Feld(name, position);
    if (f)
        f->bBelegt = true;
    return f;
}

bool CDBFeldListe::IstBelegt(const UxString& name, int position) const
{
    const CDBFeldInfo* f = Feld(name, position);
    return f && f->bBelegt;
}

// The overload alone picks the slot; iTyp is not consulted. A value set as int must be read as
// int, and one set as bool through GetValueb.
void CDBFeldListe::SetValue(const UxString& name, int wert, int position)
{
    if (CDBFeldInfo* f = Belege(name, position))
        f->iWert = wert;
}

void CDBFeldListe::SetValue(const UxString& name, double wert, int position)
{
    if (CDBFeldInfo* f = Belege(name, position))
        f->fWert = wert;
}

void CDBFeldListe::SetValue(const UxString& name, bool wert, int position)
{
    if (CDBFeldInfo* f = Belege(name, position))
        f->bWert = wert;
}

void CDBFeldListe::SetValue(const UxString& name, const UxString& wert, int position)
{
    // With a width of 10, a text of 12 characters keeps its first 10; a negative width switches
    // the cut off.
    if (CDBFeldInfo* f = Belege(name, position))
        f->sWert = (f->iBreite >= 0 && wert.GetLength() > f->iBreite) ? UxString(wert.Left(f->iBreite)) : wert;
}

// Without this overload a string literal would convert to bool rather than to UxString.
void CDBFeldListe::SetValue(const UxString& name, const char* wert, int position)
{
    SetValue(name, UxString(wert), position);
}

void CDBFeldListe::SetValue(const UxString& name, const UxDate& wert, int position)
{
    if (CDBFeldInfo* f = Belege(name, position))
        f->dWert = wert;
}

void CDBFeldListe::SetValue(UINT nameID, int wert, int position) { SetValue(Text(nameID), wert, position); }
void CDBFeldListe::SetValue(UINT nameID, double wert, int position) { SetValue(Text(nameID), wert, position); }
void CDBFeldListe::SetValue(UINT nameID, bool wert, int position) { SetValue(Text(nameID), wert, position); }
void CDBFeldListe::SetValue(UINT nameID, const UxString& wert, int position) { SetValue(Text(nameID), wert, position); }
void CDBFeldListe::SetValue(UINT nameID, const UxDate& wert, int position) { SetValue(Text(nameID), wert, position); }

// When ZuLesen finds nothing, `wert` stays untouched, so callers should fill it with their default
// beforehand.
void CDBFeldListe::GetValue(const UxString& name, int& wert, int position) const
{
    if (CDBFeldInfo* f = ZuLesen(name, position))
        wert = f->iWert;
}

void CDBFeldListe::GetValue(const UxString& name, double& wert, int position) const
{
    if (CDBFeldInfo* f = ZuLesen(name, position))
        wert = f->fWert;
}

void CDBFeldListe::GetValue(const UxString& name, UxString& wert, int position) const
{
    if (CDBFeldInfo* f = ZuLesen(name, position))
        wert = f->sWert;
}

void CDBFeldListe::GetValue(const UxString& name, UxDate& wert, int position) const
{
    if (CDBFeldInfo* f = ZuLesen(name, position))
        wert = f->dWert;
}

void CDBFeldListe::GetValue(UINT nameID, int& wert, int position) const { GetValue(Text(nameID), wert, position); }
void CDBFeldListe::GetValue(UINT nameID, double& wert, int position) const { GetValue(Text(nameID), wert, position); }
void CDBFeldListe::GetValue(UINT nameID, UxString& wert, int position) const { GetValue(Text(nameID), wert, position); }
void CDBFeldListe::GetValue(UINT nameID, UxDate& wert, int position) const { GetValue(Text(nameID), wert, position); }

void CDBFeldListe::GetValue(const UxString& name, CObjektName& wert, int position) const
{
    // Starts from the present name, so a field that is absent or passed over assigns that same
    // name back.
    UxString gelesen(wert);
    GetValue(name, gelesen, position);
    wert = gelesen;
}

void CDBFeldListe::GetValue(UINT nameID, CObjektName& wert, int position) const
{
    GetValue(Text(nameID), wert, position);
}

void CDBFeldListe::GetValueb(const UxString& name, int& wert, int position) const
{
    if (CDBFeldInfo* f = ZuLesen(name, position))
        wert = f->bWert ? 1 : 0;
}

void CDBFeldListe::GetValueb(UINT nameID, int& wert, int position) const { GetValueb(Text(nameID), wert, position); }

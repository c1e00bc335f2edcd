/*
 * Holds the records of a bill of quantities: a title is the base, and item, fitting and shaft each
 * extend the one before. A record enters the model's MassenTextListe when it is built for a model
 * and leaves it in its destructor. Title number and position make the order number text by which
 * the bill is sorted, while the name carries a short text and, for fittings and shafts, the first
 * choice. SetLangText fills a long-text template from choices and connection counts. Records
 * travel three ways, as a binary archive, as an object line and as a bill line, and in each a
 * derived class puts its fields behind those of its base, so reader and writer must change
 * together.
 */
#include "model/results/MassenText.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "platform/Number.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// MFC writes class name and schema number into the archive and refuses a stored number that
// differs. Fields that depend on the file version are therefore handled inside
// CMassenTextSchacht::Serialize, with the schema left at 1. The class name also opens the bill
// lines of SchreibeLV, so renaming a class touches both formats.
IMPLEMENT_SERIAL(CMassenTextTitel, CObjekt, 1)
IMPLEMENT_SERIAL(CMassenTextAllg, CMassenTextTitel, 1)
IMPLEMENT_SERIAL(CMassenTextFormteil, CMassenTextAllg, 1)
IMPLEMENT_SERIAL(CMassenTextSchacht, CMassenTextFormteil, 1)
IMPLEMENT_OBJEKT_STATICS(CMassenTextTitel)
IMPLEMENT_OBJEKT_STATICS(CMassenTextAllg)
IMPLEMENT_OBJEKT_STATICS(CMassenTextFormteil)
IMPLEMENT_OBJEKT_STATICS(CMassenTextSchacht)

namespace {

UxString Text(UINT id)
{
    // An id missing from the string resources leaves s empty, so the caller gets an empty text and
    // no error.
    CString s;
    s.LoadString(id);
    return UxString(s);
}

// Null for a record without a model; callers test the result and then skip the list work.
CObjektListe* BillListe(CTarveloObjekt* model) { return model ? model->MassenTextListe : nullptr; }

// Adds the record at the end unless it is listed already, so a constructor and a later
// EinfuegeInListe cannot enter it twice.
void InListe(CMassenTextTitel* satz, CTarveloObjekt* model)
{
    if (CObjektListe* liste = BillListe(model))
        if (!liste->Contains(satz)) liste->AddTail(satz);
}

// Leading whole number of a field as scanf "%d" reads it; 0 when none, clamped to int.
int GanzeZahl(const char* text)
{
    char* ende = nullptr;
    // Parsing stops at the first character that is no digit, so "3;12" gives 3. The 64-bit result
    // makes the clamping possible: 3000000000 becomes INT_MAX.
    const long long n = std::strtoll(text, &ende, 10);
    if (n > INT_MAX) return INT_MAX;
    if (n < INT_MIN) return INT_MIN;
    return static_cast<int>(n);
}

// A number with the program's decimal character, as the record's format gives it.
UxString Zahl(const char* format, double wert) { return UxString(platform::FormatDouble(format, wert).c_str()); }

} // namespace

// ---- Text helpers ----

UxString MassenFormatStrings(const UxString& vorlage, const std::vector<UxString>& texte)
{
    // Replaces %1 to %9 and %A, the tenth, by the entries of texte in one pass, so a percent sign
    // inside an inserted text is not expanded again. With {"DN 200"} the template "Rohr %1%2 5%"
    // gives "Rohr DN 200 5%": %2 has no entry and vanishes, and the last sign has nothing behind
    // it and stays.
    std::string aus;
    const std::string v = vorlage.c_str();
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '%' && i + 1 < v.size()) {
            const char c = v[i + 1];
            int n = -1;
            if (c >= '1' && c <= '9')
                n = c - '1';
            else if (c == 'A')
                n = 9;
            // A placeholder takes two characters, so "%10" is the first text followed by a 0. With
            // a different second character n stays -1 and the percent sign is copied as it is.
            if (n >= 0) {
                if (n < static_cast<int>(texte.size())) aus += texte[static_cast<std::size_t>(n)].c_str();
                ++i;
                continue;
            }
        }
        aus += v[i];
    }
    return UxString(aus.c_str());
}

// Puts a long text on one line. A line break (CR LF, or either alone) becomes ",_"; a comma that
// already stands before "_" or "\" gets a backslash behind it, so LangtextAusCSV can tell it from
// a break. The text "a,_b", a break and "c" become "a,\_b,_c".
UxString LangtextNachCSV(const UxString& text)
{
    const std::string t = text.c_str();
    std::string aus;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '\r' || c == '\n') {
            aus += ",_";
            if (c == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
        } else if (c == ',' && i + 1 < t.size() && (t[i + 1] == '_' || t[i + 1] == '\\')) {
            // Adds the comma and the backslash alone; the "_" or "\" behind them is copied by the
            // next pass of the loop.
            aus += ",\\";
        } else {
            aus += c;
        }
    }
    return UxString(aus.c_str());
}

// Reverses LangtextNachCSV: ",_" becomes CR LF, and ",\_" and ",\\" lose the added backslash.
// Breaks come back as CR LF even where the text had a lone CR or LF.
UxString LangtextAusCSV(const UxString& feld)
{
    const std::string t = feld.c_str();
    std::string aus;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == ',' && i + 1 < t.size()) {
            if (t[i + 1] == '_') {
                aus += "\r\n";
                ++i;
                continue;
            }
            if (t[i + 1] == '\\' && i + 2 < t.size() && (t[i + 2] == '_' || t[i + 2] == '\\')) {
                aus += ',';
                aus += t[i + 2];
                // Skips the whole three-character mark, so its "_" is not looked at again as part
                // of a break.
                i += 2;
                continue;
            }
        }
        aus += t[i];
    }
    return UxString(aus.c_str());
}

// ======================= CMassenTextTitel =======================

CMassenTextTitel::CMassenTextTitel() : iTyp(0), iTitel(0), iPos(-1) { CMassenTextTitel::Init1(); }

CMassenTextTitel::CMassenTextTitel(CTarveloObjekt* model) : CObjekt(model), iTyp(0), iTitel(0), iPos(-1)
{
    // The base constructor must have run first; the record then stands in the bill with title 0
    // and no position until its numbers are set.
    InListe(this, model);
    CMassenTextTitel::Init1();
}

// Init1 resets title and position, so the arguments are applied after it. Derived constructors
// call their InitAllg, InitFormteil or InitSchacht instead of Init1 for the same reason: a second
// Init1 would wipe these numbers.
CMassenTextTitel::CMassenTextTitel(CTarveloObjekt* model, int typ, int titel, int pos, UxString name)
    : CObjekt(model, name), iTyp(0), iTitel(0), iPos(-1)
{
    CMassenTextTitel::Init1();
    InListe(this, model);
    iTyp = typ;
    SetTitel(titel);
    SetPos(pos);
    KurztextAusName();
}

CMassenTextTitel::CMassenTextTitel(CTarveloObjekt* model, CMassenTextTitel* quelle)
    : CObjekt(model, static_cast<CObjekt*>(quelle)), iTyp(0), iTitel(0), iPos(-1)
{
    CMassenTextTitel::Init1();
    InListe(this, model);
    CMassenTextTitel::operator=(quelle);
    // The assignment has just copied the source's position as well; a new number keeps the two
    // records from sharing one order number.
    CMassenTextTitel::NeuPosZahl();
}

CMassenTextTitel::CMassenTextTitel(CTarveloObjekt* model, UxCSVInput& in, int art, double version)
    : CObjekt(model), iTyp(0), iTitel(0), iPos(-1)
{
    CMassenTextTitel::Init1();
    InListe(this, model);
    // With art 1 nothing is read here. Derived constructors pass 1 to their base and read the line
    // themselves once their own defaults are set; otherwise the base would use up fields first.
    if (art != 1) CMassenTextTitel::LeseObjekt(in, version);
}

CMassenTextTitel::~CMassenTextTitel()
{
    // Takes the record out of the bill, so the list keeps no pointer to a destroyed object.
    if (CObjektListe* liste = BillListe(pTarveloObjekt)) liste->remove(this);
}

// Copies the position too, so a copy that stays in the same bill needs NeuPosZahl afterwards, as
// the copying constructors do. Null and self-assignment change nothing.
CMassenTextTitel& CMassenTextTitel::operator=(CMassenTextTitel* quelle)
{
    if (!quelle || quelle == this) return *this;
    SetTyp(quelle->iTyp);
    SetTitel(quelle->iTitel);
    SetPos(quelle->iPos);
    strKurztext = quelle->strKurztext;
    CObjekt::operator=(static_cast<CObjekt*>(quelle));
    return *this;
}

void CMassenTextTitel::Kopiere(CObjekt* quelle)
{
    if (auto* q = dynamic_cast<CMassenTextTitel*>(quelle)) operator=(q);
}

void CMassenTextTitel::Init1()
{
    CObjekt::Init1();
    sTypName = Text(2847);
    sKurzName = Text(4044);
    // Two fields bear this name: the one in CObjekt marks the object as a bill record, the class's
    // own holds the kind of item (11, 12 and so on) and is left alone here.
    CObjekt::iTyp = TYP_MASSENTEXT;
    iImageID = 171;
    SetTitel(0);
    // A negative position marks a record without one: SetPosText then writes the title number
    // alone.
    SetPos(-1);
}

// Rebuilds the two texts derived from stored fields, the order number from title and position and
// the short text from the name.
void CMassenTextTitel::Init2()
{
    CObjekt::Init2();
    SetPosText();
    KurztextAusName();
}

void CMassenTextTitel::Neu()
{
    NeuPosZahl();
}

void CMassenTextTitel::EinfuegeInListe(CTarveloObjekt* model)
{
    CObjekt::EinfuegeInListe(model);
    InListe(this, model);
}

void CMassenTextTitel::LoescheAusListe()
{
    CObjekt::LoescheAusListe();
    if (CObjektListe* liste = BillListe(pTarveloObjekt)) liste->remove(this);
}

int CMassenTextTitel::CheckData(int code)
{
    CObjekt::CheckData(code);
    return 1;
}

// The short text is the part of the name before the first semicolon: "Bogen; 45" gives "Bogen".
// SetNameNeu puts the choice back behind it, so cutting it off here keeps a choice from being
// appended twice.
void CMassenTextTitel::KurztextAusName()
{
    const int p = sName.Find(';');
    strKurztext = p < 0 ? sName : UxString(sName.Left(p));
}

void CMassenTextTitel::SetTitel(int titel)
{
    iTitel = titel;
    SetPosText();
}

void CMassenTextTitel::SetPos(int pos)
{
    iPos = pos;
    SetPosText();
}

// Title 3 with position 7 gives "03.0007", title 3 alone "03.". The leading zeros let KleinerAls
// compare plain text and still get numeric order, up to title 99 and position 9999, and a title
// sorts before its own items because its text is their beginning.
void CMassenTextTitel::SetPosText()
{
    UxString text;
    text.Format("%02d.", iTitel);
    if (iPos >= 0) {
        UxString pos;
        pos.Format("%04d", iPos);
        text += pos;
    }
    strOrdnungszahl = text;
}

// Gives the record the number after the highest one in its title and sorts the bill. With
// positions 1, 2 and 5 in use the new one is 6; gaps are not filled. The record's own old position
// counts too, and an empty title starts at 1.
void CMassenTextTitel::NeuPosZahl()
{
    CObjekt::Neu();
    int groesste = iPos;
    if (CObjektListe* liste = BillListe(pTarveloObjekt)) {
        for (CObjekt* o : *liste) {
            auto* r = dynamic_cast<CMassenTextTitel*>(o);
            if (r && r->iTitel == iTitel && r->iPos > groesste) groesste = r->iPos;
        }
    }
    iPos = groesste > 0 ? groesste + 1 : 1;
    // The text must be rebuilt before the sort, because KleinerAls compares it for key 0.
    SetPosText();
    if (CObjektListe* liste = BillListe(pTarveloObjekt)) liste->Sort(0);
}

// Takes the wanted name if the model's object list does not hold it, otherwise tries sKurzName
// with _n, counting up from the given n. Once the number has passed 100 and the last candidate is
// taken as well, it throws. Without a model or object list the name is set unchecked.
void CMassenTextTitel::Umbenennen(UxString& name, int n)
{
    name.Trim();
    // Renaming a record to the name it bears already is no change.
    if (name == sName) return;
    UxString kandidat = name;
    if (pTarveloObjekt && pTarveloObjekt->Objektliste) {
        while (pTarveloObjekt->Objektliste->find(kandidat)) {
            if (n > 100) throw CFehler(0, FEHLER_MODELL, 5088, name);
            kandidat.Format("%s_%d", sKurzName.c_str(), n);
            ++n;
        }
    }
    setName(kandidat);
}

// Moves the record to a numbered name: "Bogen" tries "Bogen_1", then "Bogen_2" and so on.
UxString CMassenTextTitel::NameNeu()
{
    UxString neu = sName + "_1";
    // Umbenennen builds its further candidates from sKurzName, so the present name goes there
    // first; otherwise they would start with the short name of the type.
    sKurzName = sName;
    Umbenennen(neu, 1);
    return sName;
}

// Key 0 compares order numbers, other keys compare names. Equal texts also return 1. An object
// that is no bill record is left to the comparison in CObjekt.
int CMassenTextTitel::KleinerAls(CObjekt* anderes, int schluessel)
{
    auto* r = dynamic_cast<CMassenTextTitel*>(anderes);
    if (!r || anderes->isTypeOf() != TYP_MASSENTEXT) return CObjekt::KleinerAls(anderes, schluessel);
    const UxString& a = schluessel == 0 ? strOrdnungszahl : sName;
    const UxString& b = schluessel == 0 ? r->strOrdnungszahl : r->sName;
    return std::strcmp(a.c_str(), b.c_str()) <= 0 ? 1 : 0;
}

UxString CMassenTextTitel::GetTabellenText(int, int spalte)
{
    switch (spalte) {
    case 0: return strOrdnungszahl;
    case 1: return sName;
    case 2:
    case 3:
    case 4:
    case 5: return UxString();
    default: return Text(1161);
    }
}

// A title's line has three fields: class name, title number, name. The item version puts title and
// position into the second field and continues with text, unit and quantities.
void CMassenTextTitel::SchreibeLV(UxCSVOutput& out)
{
    try {
        out << GetRuntimeClass()->m_lpszClassName;
        out << iTitel;
        out << sName;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

// The heading row for the longest line, that of a shaft. Its order follows
// CMassenTextAllg::SchreibeLV and then the SchreibeLVZusatz chain: kind, four choices, throttle
// flag, connection counts, transport pipe. Lines of other records end earlier, so a new field has
// to be added here and in both the writer and the reader.
std::vector<UxString> CMassenTextTitel::LVSpalten()
{
    std::vector<UxString> spalten;
    for (const char* name : {"Typ", "Position", "Kurztitel", "Langtext", "Einheit", "Berechnet", "Gewählt",
                             "Berechnet ja/nein", "Positionsart"})
        spalten.emplace_back(name);
    for (int i = 1; i <= 4; ++i) {
        UxString name;
        name.Format("Auswahl %d", i);
        spalten.push_back(name);
    }
    spalten.emplace_back("ohne Drossel");
    for (int i = 1; i <= CMassenTextSchacht::kAnschluesse; ++i) {
        UxString name;
        name.Format("Anschluss %d", i);
        spalten.push_back(name);
    }
    spalten.emplace_back("Anschluss Transportrohr");
    return spalten;
}

// The class name that SchreibeLV puts first must have been taken from the line before this call.
// Order number and short text are not rebuilt here; Init2 does that.
void CMassenTextTitel::LeseLV(UxCSVInput& in, bool)
{
    UxString feld;
    in >> feld;
    iTitel = GanzeZahl(feld.c_str());
    in >> sName;
}

void CMassenTextTitel::Serialize(CArchive& ar)
{
    CObjekt::Serialize(ar);
    if (ar.IsStoring()) {
        ar << iTyp << iTitel << iPos;
    } else {
        ar >> iTyp >> iTitel >> iPos;
        // The derived texts are not stored in the archive, so they are formed again from the
        // numbers and the name just read.
        SetTyp(iTyp);
        SetPosText();
        KurztextAusName();
    }
}

void CMassenTextTitel::SchreibeKopfFelder(UxCSVOutput& out, int eigene)
{
    CObjekt::SchreibeObjektKopf(out, 1);
    // Four further columns for the records that carry quantities; a title passes 0 and has none.
    if (eigene) out << Text(1809) << Text(1812) << Text(1809) << Text(1809);
}

// With bInnen set the columns go into a line that the caller has begun and will end, so neither
// the marker nor the line end is written.
void CMassenTextTitel::SchreibeKopf(UxCSVOutput& out, int bInnen, int eigene, int& kopf)
{
    try {
        if (!bInnen) out << UxString("REM_") + sTypName;
        SchreibeKopfFelder(out, eigene);
        if (!bInnen) out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    // kopf refers to the caller's flag. Clearing it keeps SchreibeSatz from repeating the heading
    // before the following records until the flag is set again.
    kopf = 0;
}

void CMassenTextTitel::SchreibeObjektKopf(UxCSVOutput& out, int bInnen) { SchreibeKopf(out, bInnen, 0, bAusgabeKopf); }

// The frame shared by the object lines: heading if due, type name, fields, line end. A derived
// class calls its base's SchreibeObjekt with bInnen 1 from inside felder, and the base then adds
// its fields alone, so the whole chain lands on one line under one type name.
template <class Felder>
void CMassenTextTitel::SchreibeSatz(UxCSVOutput& out, int bInnen, int kopf, Felder felder)
{
    if (!bInnen && kopf) SchreibeObjektKopf(out, 0);
    try {
        if (!bInnen) out << sTypName;
        felder();
        if (!bInnen) out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CMassenTextTitel::SchreibeFelder(UxCSVOutput& out)
{
    CObjekt::SchreibeObjekt(out, 1);
    out << iTyp << iTitel << iPos;
}

void CMassenTextTitel::SchreibeObjekt(UxCSVOutput& out, int bInnen)
{
    SchreibeSatz(out, bInnen, bAusgabeKopf, [&] { SchreibeFelder(out); });
}

// Must read in the order in which SchreibeFelder writes. The kind is known after this call, which
// CMassenTextSchacht::LeseObjekt relies on.
void CMassenTextTitel::LeseFelder(UxCSVInput& in, double version)
{
    CObjekt::LeseObjekt(in, version);
    in >> &iTyp >> &iTitel >> &iPos;
}

void CMassenTextTitel::LeseObjekt(UxCSVInput& in, double version)
{
    LeseFelder(in, version);
    SetPosText();
    KurztextAusName();
}

// Sets up the table description once per class; a later call finds info filled and returns. The
// titel flag selects the column widths and the last flag of column 5.
void CMassenTextTitel::InitTabellenKlasse(CListenInfo*& info, UINT keyword, const char* klasse, bool titel)
{
    if (info) return;
    info = new CListenInfo(1, keyword, 1099, 1099, 86, 1);
    CTarveloObjekt::RegistriereListenInfo(info, klasse);
    info->InitTabellenFelder(0, 6, 7000, 0, 1);
    struct Spalte {
        UINT titel;
        int breiteTitel, breiteItem, ausrichtung;
    };
    // The rows stand in the order of the columns 0 to 5 that GetTabellenText answers, so the two
    // have to be changed together.
    static const Spalte spalten[] = {{1809, 60, 100, 0}, {1812, 400, 220, 0}, {1937, 60, 80, 0},
                                     {1568, 60, 100, 1}, {1686, 60, 100, 1}, {2010, 400, 400, 0}};
    for (int i = 0; i < 6; ++i) {
        const Spalte& s = spalten[i];
        CFeldInfo feld(titel ? s.breiteTitel : s.breiteItem, s.ausrichtung, s.titel, 1094, (i == 5 && titel) ? 0 : 1);
        info->SetTabellenFelder(0, i, feld);
    }
    info->SetOrgTabellen();
}

void CMassenTextTitel::InitTabellen() { InitTabellenKlasse(pListenInfo, 2847, "CMassenTextTitel", true); }

// ======================= CMassenTextAllg =======================

CMassenTextAllg::CMassenTextAllg() { CMassenTextAllg::Init1(); }

CMassenTextAllg::CMassenTextAllg(CTarveloObjekt* model) : CMassenTextTitel(model) { InitAllg(); }

CMassenTextAllg::CMassenTextAllg(CTarveloObjekt* model, int typ, int titel, int pos, UxString name)
    : CMassenTextTitel(model, typ, titel, pos, name)
{
    InitAllg();
    bBerechnet = 0;
}

CMassenTextAllg::CMassenTextAllg(CTarveloObjekt* model, int typ, int titel, int pos, UxString name,
                                 unsigned int einheitId)
    : CMassenTextAllg(model, typ, titel, pos, name)
{
    // Has to come after InitAllg, which the constructor called above runs and which sets the
    // default unit and the format with two decimals.
    SetUnit(einheitId);
}

// Starts from the plain constructor and not from the copying one of the base: the assignment
// already copies the whole chain, and the record is numbered once, at the end.
CMassenTextAllg::CMassenTextAllg(CTarveloObjekt* model, CMassenTextAllg* quelle) : CMassenTextTitel(model)
{
    InitAllg();
    CMassenTextAllg::operator=(quelle);
    NeuPosZahl();
}

CMassenTextAllg::CMassenTextAllg(CTarveloObjekt* model, UxCSVInput& in, int art, double version)
    : CMassenTextTitel(model, in, 1, version)
{
    InitAllg();
    if (art != 1) CMassenTextAllg::LeseObjekt(in, version);
}

CMassenTextAllg& CMassenTextAllg::operator=(CMassenTextAllg* quelle)
{
    if (!quelle || quelle == this) return *this;
    strLangtext = quelle->strLangtext;
    strLangtextVorlage = quelle->strLangtextVorlage;
    SetUnit(quelle->strEinheit);
    // SetUnit by text tests for two units, SetUnit by id for four, so the source's own format is
    // taken over after it.
    strFormat = quelle->strFormat;
    fBerechnet = quelle->fBerechnet;
    fGewaehlt = quelle->fGewaehlt;
    bBerechnet = quelle->bBerechnet;
    CMassenTextTitel::operator=(static_cast<CMassenTextTitel*>(quelle));
    return *this;
}

void CMassenTextAllg::Kopiere(CObjekt* quelle)
{
    if (auto* q = dynamic_cast<CMassenTextAllg*>(quelle)) operator=(q);
}

void CMassenTextAllg::Init1()
{
    CMassenTextTitel::Init1();
    InitAllg();
}

// Kept apart from Init1 so that constructors can set the item defaults without losing the title
// and position set by the base.
void CMassenTextAllg::InitAllg()
{
    sTypName = Text(2843);
    iImageID = 172;
    // No long text until one is given: a placeholder would go into the bill as its text.
    strLangtext = UxString();
    strEinheit = Text(1160);
    strFormat = "%7.2lf";
    fGewaehlt = fBerechnet = 0.0;
    bBerechnet = 0;
}

void CMassenTextAllg::Neu()
{
    CMassenTextTitel::Neu();
    bBerechnet = 0;
}

// Replaces the long text by the template as it stands; fittings and shafts override this to fill
// in the placeholders.
void CMassenTextAllg::SetLangText() { strLangtext = strLangtextVorlage; }

// A calculated quantity of zero or less is stored as 0 and marked as not calculated, and the table
// then shows a fixed text in its place. The chosen quantity changes if bGewaehlt is set:
// SetValue(12.3, 13, 0) stores 12.3 and leaves the earlier choice alone.
void CMassenTextAllg::SetValue(double berechnet, double gewaehlt, int bGewaehlt)
{
    if (berechnet > 0.0) {
        fBerechnet = berechnet;
        bBerechnet = 1;
    } else {
        fBerechnet = 0.0;
        bBerechnet = 0;
    }
    if (bGewaehlt) fGewaehlt = gewaehlt;
}

// Four units are shown as whole numbers, the others with two decimals: 12 appears as "   12" in
// the first format, 12.5 as "  12.50" in the second.
void CMassenTextAllg::SetUnit(unsigned int id)
{
    strEinheit = Text(id);
    strFormat = (id == 1876 || id == 1881 || id == 2070 || id == 2071) ? "%5.0lf" : "%7.2lf";
}

void CMassenTextAllg::SetUnit(const UxString& text)
{
    strEinheit = text;
    strFormat = (text == Text(1881) || text == Text(1876)) ? "%5.0lf" : "%7.2lf";
}

UxString CMassenTextAllg::GetTabellenText(int, int spalte)
{
    switch (spalte) {
    case 0: return strOrdnungszahl;
    case 1: return sName;
    case 2: return strEinheit;
    case 3: return bBerechnet == 1 ? Zahl(WertFormat(), fBerechnet) : Text(1094);
    case 4: return Zahl(WertFormat(), fGewaehlt);
    case 5: {
        UxString t = strLangtext;
        // For display, CR LF becomes ",_" as in the files, but without the escaping of
        // LangtextNachCSV, so this text cannot be turned back. It is cut to 255 characters.
        t.Replace('\r', ',');
        t.Replace('\n', '_');
        return t.GetLength() > 255 ? UxString(t.Left(255)) : t;
    }
    default: return Text(1161);
    }
}

void CMassenTextAllg::SchreibeLV(UxCSVOutput& out)
{
    try {
        UxString nummer;
        // Title 3 and position 12 share one field as "3,12"; LeseLV splits it again.
        nummer.Format("%d,%d", iTitel, iPos);
        out << GetRuntimeClass()->m_lpszClassName;
        out << nummer;
        out << sName;
        out << LangtextNachCSV(strLangtext);
        out << strEinheit;
        // Quantities pass through the unit's format and are therefore rounded in a bill line:
        // 12.346 is written as 12.35, or as 12 for a whole-number unit. SchreibeObjekt hands the
        // values over unformatted.
        out << Zahl(strFormat, fBerechnet);
        out << Zahl(strFormat, fGewaehlt);
        out << bBerechnet;
        SchreibeLVZusatz(out);
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CMassenTextAllg::SchreibeLVZusatz(UxCSVOutput& out) { out << iTyp; }

// Reads the kind into a local first, so a line that ends here leaves the old kind in place. The
// result tells LeseLV whether the additional fields were complete.
bool CMassenTextAllg::LeseLVZusatz(UxCSVInput& in)
{
    int typ = 0;
    try {
        in >> &typ;
    } catch (UxCSVInput::Failure&) {
        return false;
    }
    SetTyp(typ);
    return true;
}

// Reads what SchreibeLV wrote behind the class name. The quantities come before the flag here,
// while archive and object line put the flag first.
void CMassenTextAllg::LeseLV(UxCSVInput& in, bool zusatz)
{
    UxString nummer;
    in >> nummer;
    // Accepts comma and semicolon between title and position: "3,12" becomes "3;12" and gives
    // title 3, position 12. Without a separator the position is 0.
    nummer.Replace(',', ';');
    const int p = nummer.Find(';');
    iTitel = GanzeZahl(nummer.c_str());
    iPos = p < 0 ? 0 : GanzeZahl(nummer.c_str() + p + 1);
    in >> sName;
    UxString lang;
    in >> lang;
    strLangtext = LangtextAusCSV(lang);
    in >> strEinheit;
    in >> &fBerechnet >> &fGewaehlt >> &bBerechnet;
    // Must be asked before LeseLVZusatz uses up the fields. A line that ends after the flag is
    // accepted unless zusatz demands more; one that goes on but breaks off early or holds an
    // unreadable value is refused.
    const bool dahinter = in.fieldFollows();
    if (!LeseLVZusatz(in) && (zusatz || dahinter)) throw UxCSVInput::Failure();
}

void CMassenTextAllg::Serialize(CArchive& ar)
{
    CMassenTextTitel::Serialize(ar);
    if (ar.IsStoring())
        ar << strLangtext << strEinheit << bBerechnet << fBerechnet << fGewaehlt;
    else
        ar >> strLangtext >> strEinheit >> bBerechnet >> fBerechnet >> fGewaehlt;
    SetUnit(strEinheit);
}

void CMassenTextAllg::SchreibeObjektKopf(UxCSVOutput& out, int bInnen) { SchreibeKopf(out, bInnen, 1, bAusgabeKopf); }

void CMassenTextAllg::SchreibeObjekt(UxCSVOutput& out, int bInnen)
{
    SchreibeSatz(out, bInnen, bAusgabeKopf, [&] {
        SchreibeFelder(out);
        out << LangtextNachCSV(strLangtext) << strEinheit << bBerechnet << fBerechnet << fGewaehlt;
    });
}

// Shared by the object lines of items, fittings and shafts, whose own fields follow the ones read
// here. Both derived texts are rebuilt even after a read error, so they match whatever was read.
void CMassenTextAllg::LeseItemFelder(UxCSVInput& in, double version)
{
    try {
        LeseFelder(in, version);
        UxString lang;
        in >> lang;
        strLangtext = LangtextAusCSV(lang);
        in >> strEinheit;
        in >> &bBerechnet >> &fBerechnet >> &fGewaehlt;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
    SetPosText();
    KurztextAusName();
}

void CMassenTextAllg::LeseObjekt(UxCSVInput& in, double version) { LeseItemFelder(in, version); }

void CMassenTextAllg::InitTabellen() { InitTabellenKlasse(pListenInfo, 2843, "CMassenTextAllg", false); }

// ======================= CMassenTextFormteil =======================

CMassenTextFormteil::CMassenTextFormteil() { CMassenTextFormteil::Init1(); }

CMassenTextFormteil::CMassenTextFormteil(CTarveloObjekt* model) : CMassenTextAllg(model) { InitFormteil(); }

// InitFormteil sets the first choice, and SetNameNeu then puts it into the name. The short text is
// taken beforehand, so a choice already contained in the given name is dropped and not doubled.
CMassenTextFormteil::CMassenTextFormteil(CTarveloObjekt* model, int typ, int titel, int pos, UxString name)
    : CMassenTextAllg(model, typ, titel, pos, name)
{
    InitFormteil();
    KurztextAusName();
    SetNameNeu(0);
}

CMassenTextFormteil::CMassenTextFormteil(CTarveloObjekt* model, int typ, int titel, int pos, UxString name,
                                         unsigned int einheitId, UxString a1, UxString a2, UxString a3,
                                         UxString a4)
    : CMassenTextAllg(model, typ, titel, pos, name, einheitId)
{
    InitFormteil();
    strAuswahl1 = a1;
    strAuswahl2 = a2;
    strAuswahl3 = a3;
    strAuswahl4 = a4;
    KurztextAusName();
    SetNameNeu(0);
}

CMassenTextFormteil::CMassenTextFormteil(CTarveloObjekt* model, CMassenTextFormteil* quelle)
    : CMassenTextAllg(model)
{
    InitFormteil();
    CMassenTextFormteil::operator=(quelle);
    // The assignment has brought over short text and choices, from which the name is formed; the
    // number follows last because NeuPosZahl sorts the bill.
    SetNameNeu(0);
    NeuPosZahl();
}

CMassenTextFormteil::CMassenTextFormteil(CTarveloObjekt* model, UxCSVInput& in, int art, double version)
    : CMassenTextAllg(model, in, 1, version)
{
    InitFormteil();
    if (art != 1) CMassenTextFormteil::LeseObjekt(in, version);
    KurztextAusName();
}

CMassenTextFormteil& CMassenTextFormteil::operator=(CMassenTextFormteil* quelle)
{
    if (!quelle || quelle == this) return *this;
    strAuswahl1 = quelle->strAuswahl1;
    strAuswahl2 = quelle->strAuswahl2;
    strAuswahl3 = quelle->strAuswahl3;
    strAuswahl4 = quelle->strAuswahl4;
    CMassenTextAllg::operator=(static_cast<CMassenTextAllg*>(quelle));
    return *this;
}

void CMassenTextFormteil::Kopiere(CObjekt* quelle)
{
    if (auto* q = dynamic_cast<CMassenTextFormteil*>(quelle)) operator=(q);
}

void CMassenTextFormteil::Init1()
{
    CMassenTextAllg::Init1();
    InitFormteil();
}

void CMassenTextFormteil::InitFormteil()
{
    sTypName = Text(2845);
    iImageID = 173;
    strAuswahl1 = strAuswahl2 = strAuswahl3 = strAuswahl4 = Text(1094);
}

// Forms the name from short text and first choice, "Bogen" and "45" giving "Bogen; 45"; an empty
// choice leaves the short text alone. With bPruefen set, other records in the bill that bear the
// new name are renamed through NameNeu, so this one keeps it. If the name did not change, the
// others are left as they are.
int CMassenTextFormteil::SetNameNeu(int bPruefen)
{
    const UxString alt = sName;
    UxString name = strKurztext;
    if (!strAuswahl1.IsEmpty()) name += "; " + strAuswahl1;
    setName(name);
    if (bPruefen) {
        if (CObjektListe* liste = BillListe(pTarveloObjekt)) {
            for (CObjekt* o : *liste) {
                if (o != this && sName != alt && o->getName() == sName) o->NameNeu();
            }
        }
    }
    return 1;
}

// Fills the template from the four choices and replaces whatever long text stood there.
void CMassenTextFormteil::SetLangText()
{
    strLangtext = strLangtextVorlage;
    // Takes the number of the choice counted from 1 and trims the field itself, so the stored
    // choice loses its outer blanks too.
    auto a = [this](int i) -> UxString {
        UxString* f[] = {&strAuswahl1, &strAuswahl2, &strAuswahl3, &strAuswahl4};
        f[i - 1]->Trim();
        return *f[i - 1];
    };
    std::vector<UxString> t;
    // The position in t decides the placeholder. For kind 32, %1 is the second choice and %2 and
    // %3 are the first; for kind 16, %2 and %3 become empty and %4 repeats the first choice. A
    // changed order here has to match the templates.
    switch (iTyp) {
    case 14:
    case 15:
    case 33:
    case 34: t = {a(1), a(2), a(3), a(1)}; break;
    case 16: t = {a(1), UxString(), UxString(), a(1)}; break;
    case 32: t = {a(2), a(1), a(1)}; break;
    case 35: t = {a(1), a(2), a(3)}; break;
    default:
        if ((iTyp >= 17 && iTyp <= 31) || iTyp == 36 || iTyp == 37)
            t = {a(1), a(1)};
        else
            return;
    }
    strLangtext = MassenFormatStrings(strLangtextVorlage, t);
}

void CMassenTextFormteil::Serialize(CArchive& ar)
{
    CMassenTextAllg::Serialize(ar);
    if (ar.IsStoring())
        ar << strAuswahl1 << strAuswahl2 << strAuswahl3 << strAuswahl4;
    else
        ar >> strAuswahl1 >> strAuswahl2 >> strAuswahl3 >> strAuswahl4;
}

void CMassenTextFormteil::SchreibeObjektKopf(UxCSVOutput& out, int bInnen)
{
    SchreibeKopf(out, bInnen, 1, bAusgabeKopf);
}

void CMassenTextFormteil::SchreibeAuswahl(UxCSVOutput& out)
{
    out << strAuswahl1 << strAuswahl2 << strAuswahl3 << strAuswahl4;
}

void CMassenTextFormteil::SchreibeObjekt(UxCSVOutput& out, int bInnen)
{
    SchreibeSatz(out, bInnen, bAusgabeKopf, [&] {
        CMassenTextAllg::SchreibeObjekt(out, 1);
        SchreibeAuswahl(out);
    });
}

void CMassenTextFormteil::LeseAuswahl(UxCSVInput& in)
{
    in >> strAuswahl1 >> strAuswahl2 >> strAuswahl3 >> strAuswahl4;
}

void CMassenTextFormteil::SchreibeLVZusatz(UxCSVOutput& out)
{
    CMassenTextAllg::SchreibeLVZusatz(out);
    SchreibeAuswahl(out);
}

// The choices are read into locals and taken over together, so a line that breaks off among them
// leaves the old four in place; the kind has been set by then.
bool CMassenTextFormteil::LeseLVZusatz(UxCSVInput& in)
{
    if (!CMassenTextAllg::LeseLVZusatz(in)) return false;
    UxString a[4];
    try {
        in >> a[0] >> a[1] >> a[2] >> a[3];
    } catch (UxCSVInput::Failure&) {
        return false;
    }
    strAuswahl1 = a[0];
    strAuswahl2 = a[1];
    strAuswahl3 = a[2];
    strAuswahl4 = a[3];
    return true;
}

void CMassenTextFormteil::LeseObjekt(UxCSVInput& in, double version)
{
    LeseItemFelder(in, version);
    LeseAuswahl(in);
    KurztextAusName();
}

void CMassenTextFormteil::InitTabellen() { InitTabellenKlasse(pListenInfo, 2845, "CMassenTextFormteil", false); }

// ======================= CMassenTextSchacht =======================

CMassenTextSchacht::CMassenTextSchacht() { CMassenTextSchacht::Init1(); }

CMassenTextSchacht::CMassenTextSchacht(CTarveloObjekt* model) : CMassenTextFormteil(model) { InitSchacht(); }

CMassenTextSchacht::CMassenTextSchacht(CTarveloObjekt* model, int typ, int titel, int pos, UxString name)
    : CMassenTextFormteil(model, typ, titel, pos, name)
{
    InitSchacht();
}

// Passes empty choices, so the base first names the record by its short text alone; InitSchacht
// then sets the depth range and renames it.
CMassenTextSchacht::CMassenTextSchacht(CTarveloObjekt* model, int typ, int titel, int pos, UxString name,
                                       unsigned int einheitId)
    : CMassenTextFormteil(model, typ, titel, pos, name, einheitId, UxString(), UxString(), UxString(), UxString())
{
    InitSchacht();
}

CMassenTextSchacht::CMassenTextSchacht(CTarveloObjekt* model, CMassenTextSchacht* quelle)
    : CMassenTextFormteil(model)
{
    InitSchacht();
    CMassenTextSchacht::operator=(quelle);
    SetNameNeu(0);
    NeuPosZahl();
}

CMassenTextSchacht::CMassenTextSchacht(CTarveloObjekt* model, UxCSVInput& in, int art, double version)
    : CMassenTextFormteil(model, in, 1, version)
{
    InitSchacht();
    if (art != 1) CMassenTextSchacht::LeseObjekt(in, version);
    KurztextAusName();
}

CMassenTextSchacht& CMassenTextSchacht::operator=(CMassenTextSchacht* quelle)
{
    if (!quelle || quelle == this) return *this;
    bOhneDrossel = quelle->bOhneDrossel;
    for (int i = 0; i < kAnschluesse; ++i) iAnschluss[i] = quelle->iAnschluss[i];
    iAnschlussTransportrohr = quelle->iAnschlussTransportrohr;
    CMassenTextFormteil::operator=(static_cast<CMassenTextFormteil*>(quelle));
    return *this;
}

void CMassenTextSchacht::Kopiere(CObjekt* quelle)
{
    if (auto* q = dynamic_cast<CMassenTextSchacht*>(quelle)) operator=(q);
}

void CMassenTextSchacht::Init1()
{
    CMassenTextFormteil::Init1();
    InitSchacht();
}

// Depends on the kind, which the numbering constructors have set in the base before this runs.
// Kind 12 is the shaft with throttle and gets the first outflow range with its matching pipe size.
// The name is rebuilt because the first choice is part of it.
void CMassenTextSchacht::InitSchacht()
{
    sTypName = Text(2846);
    iImageID = 174;
    strAuswahl1 = "1,00-2,00 m";
    if (iTyp == 12) {
        bOhneDrossel = 0;
        strAuswahl2 = "< 2.5 l/s";
        strAuswahl3 = "DN 100";
    } else {
        bOhneDrossel = 1;
    }
    SetNameNeu(0);
    for (int& n : iAnschluss) n = 0;
    iAnschlussTransportrohr = 0;
}

// Derives the third choice, the pipe size, from the outflow range in the second: "2.5-5.5 l/s"
// gives "DN 150". The texts must match exactly; with another text the pipe size stays as it was.
void CMassenTextSchacht::SetDrosselTyp()
{
    if (strAuswahl2 == "< 2.5 l/s")
        strAuswahl3 = "DN 100";
    else if (strAuswahl2 == "2.5-5.5 l/s")
        strAuswahl3 = "DN 150";
    else if (strAuswahl2 == "5.5-26 l/s")
        strAuswahl3 = "DN 200";
}

// For kinds 11 and 12 the template takes the depth range as %1 and the connection counts from %2
// on; for other kinds the long text is the bare template.
void CMassenTextSchacht::SetLangText()
{
    strLangtext = strLangtextVorlage;
    if (iTyp != 11 && iTyp != 12) return;
    strAuswahl1.Trim();
    auto n = [this](int i) {
        UxString s;
        s.Format("%d", iAnschluss[i - 1]);
        return s;
    };
    std::vector<UxString> t = {strAuswahl1, n(1), n(2)};
    // If the name contains "400", the third count is left out and the later ones move up by one
    // placeholder. For kind 12, %4 is then the fourth count and %9 the ninth; without "400", %4 is
    // the third and %A the ninth. Kind 11 ends with the sixth count, which is %6 or %7.
    const bool mit400 = sName.Find("400") >= 0;
    const int letzte = iTyp == 11 ? 6 : 9;
    for (int i = mit400 ? 4 : 3; i <= letzte; ++i) t.push_back(n(i));
    strLangtext = MassenFormatStrings(strLangtextVorlage, t);
}

std::vector<UxString> CMassenTextSchacht::AnschlussZeilen() const
{
    // The names of the counts as the shaft page shows them, in the order of iAnschluss.
    constexpr UINT kNamen[] = {2251, 2252, 2253, 2254, 2255, 2256};
    std::vector<UxString> zeilen;
    for (std::size_t i = 0; i < std::size(kNamen); ++i) {
        // Connections with a count of zero get no line, so a shaft without connections returns an
        // empty list. The names cover the first six counts.
        if (iAnschluss[i] <= 0) continue;
        UxString zeile = Text(2250), anzahl;
        anzahl.Format("%d", iAnschluss[i]);
        zeile.Replace("%1", anzahl);
        zeile.Replace("%2", Text(kNamen[i]));
        zeilen.push_back(zeile);
    }
    return zeilen;
}

// Returns the long text for the bill. For kinds 11 and 12 with a template, SetLangText has placed
// the counts inside the text; otherwise they are appended as lines, with a break before a line
// only where text already stands.
UxString CMassenTextSchacht::GetLVLangtext() const
{
    const bool vorlageZaehlt = !strLangtextVorlage.IsEmpty() && (iTyp == 11 || iTyp == 12);
    if (vorlageZaehlt) return strLangtext;
    UxString text = strLangtext;
    for (const UxString& zeile : AnschlussZeilen()) {
        if (!text.IsEmpty()) text += "\r\n";
        text += zeile;
    }
    return text;
}

UxString CMassenTextSchacht::GetTabellenText(int tabelle, int spalte)
{
    return CMassenTextAllg::GetTabellenText(tabelle, spalte);
}

void CMassenTextSchacht::Serialize(CArchive& ar)
{
    CMassenTextFormteil::Serialize(ar);
    // The archive holds bare values without names, so loading must test the same conditions in the
    // same order as storing. The second count stands behind the transport pipe and not in its
    // numeric place, and depends on the file version; if it is not in the file, loading leaves it
    // unchanged.
    const bool mitZweitem = CheckVersionsNummer(fVersionsNummerDatei_g, 3.528);
    if (ar.IsStoring()) {
        ar << bOhneDrossel << iAnschluss[0] << iAnschluss[2] << iAnschluss[3] << iAnschluss[4] << iAnschluss[5]
           << iAnschlussTransportrohr;
        if (mitZweitem) ar << iAnschluss[1];
        // The counts 7 to 9 go into the long text of a throttle shaft: kept behind the
        // original fields.
        if (DateiHatErweiterung()) ar << iAnschluss[6] << iAnschluss[7] << iAnschluss[8];
    } else {
        ar >> bOhneDrossel >> iAnschluss[0] >> iAnschluss[2] >> iAnschluss[3] >> iAnschluss[4] >> iAnschluss[5] >>
            iAnschlussTransportrohr;
        if (mitZweitem) ar >> iAnschluss[1];
        if (DateiHatErweiterung()) ar >> iAnschluss[6] >> iAnschluss[7] >> iAnschluss[8];
    }
}

void CMassenTextSchacht::SchreibeObjekt(UxCSVOutput& out, int bInnen)
{
    SchreibeSatz(out, bInnen, bAusgabeKopf, [&] {
        CMassenTextFormteil::SchreibeObjekt(out, 1);
        // Behind the original fields: the long text and the shaft page need them after the
        // file is read back.
        SchreibeSchachtDaten(out);
    });
}

void CMassenTextSchacht::LeseObjekt(UxCSVInput& in, double version)
{
    CMassenTextFormteil::LeseObjekt(in, version);
    // The kind is known only now: a line of the original layout takes its throttle flag from it.
    bOhneDrossel = iTyp == 12 ? 0 : 1;
    // The result can be ignored: if the line ends after the choices, LeseSchachtDaten changes
    // nothing, and the throttle flag derived from the kind remains along with the present counts.
    LeseSchachtDaten(in);
}

// Shared by object line and bill line. The counts are written in numeric order here, unlike in the
// archive.
void CMassenTextSchacht::SchreibeSchachtDaten(UxCSVOutput& out)
{
    out << bOhneDrossel;
    for (int n : iAnschluss) out << n;
    out << iAnschlussTransportrohr;
}

// Reads into locals and assigns once the last field has arrived, so an incomplete line never
// leaves a mixture of old and new counts.
bool CMassenTextSchacht::LeseSchachtDaten(UxCSVInput& in)
{
    int ohne = 0;
    std::array<int, kAnschluesse> anschluss{};
    int transport = 0;
    try {
        in >> &ohne;
        for (int& n : anschluss) in >> &n;
        in >> &transport;
    } catch (UxCSVInput::Failure&) {
        return false;
    }
    bOhneDrossel = ohne;
    std::copy(anschluss.begin(), anschluss.end(), std::begin(iAnschluss));
    iAnschlussTransportrohr = transport;
    return true;
}

void CMassenTextSchacht::SchreibeLVZusatz(UxCSVOutput& out)
{
    CMassenTextFormteil::SchreibeLVZusatz(out);
    SchreibeSchachtDaten(out);
}

bool CMassenTextSchacht::LeseLVZusatz(UxCSVInput& in)
{
    const bool da = CMassenTextFormteil::LeseLVZusatz(in);
    // The base has read the kind by now, so the flag can follow from it; it stands for lines that
    // end before the shaft data and is overwritten if those are complete.
    bOhneDrossel = iTyp == 12 ? 0 : 1;
    return da && LeseSchachtDaten(in);
}

void CMassenTextSchacht::InitTabellen() { InitTabellenKlasse(pListenInfo, 2846, "CMassenTextSchacht", false); }

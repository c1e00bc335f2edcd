/*
 * Does the work that several flow node classes share: dates and numbers as text and back, database
 * fields, display tables, and the pollutant slots behind dry-weather concentrations. The functions
 * keep no state of their own; they act on the element, list or table object handed in and on the
 * host settings in CTarveloObjekt and iCallingProgramm_g. Record writers and readers take a
 * position n and return the one from which the next part continues, so their calls can be chained.
 * Tables are laid out once, adjusted to the model before display, and then asked for one cell at a
 * time.
 */
#include "model/flow/KnotenHilfen.h"

#include "base/UxCSV.h"
#include "base/UxTime.h"
#include "map/Kartavo.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/quality/StoffG.h"
#include "model/quality/StoffKonz.h"
#include "platform/MoData.h"
#include "platform/Number.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace knoten {

namespace {

// The flow element's load and concentration tables (2 and 3).
void FrachtTabellen(CListenInfo* info)
{
    // Each table gets its 49 columns laid out before the base class fills them. The info object
    // must have been created with four tables.
    info->InitTabellenFelder(2, 49, 7016, 4, 1);
    CAbfluss::SetTabellenFelderFrachtBasis(info, 2);
    info->InitTabellenFelder(3, 49, 7020, 5, 1);
    CAbfluss::SetTabellenFelderFrachtBasis(info, 3);
}

} // namespace

UxString DatumText(const UxDateTime& dt)
{
    UxDate d = dt.GetDate();
    d.setFormat(0);
    d.setSeparator('.');
    return static_cast<UxString>(d);
}

UxString ZeitText(const UxDateTime& dt)
{
    UxTime t = dt.GetTime();
    t.setFormat(0);
    return static_cast<UxString>(t);
}

UxDateTime DatumZeit(const UxString& datum, const UxString& zeit)
{
    UxDateTime dt{UxDate(datum.c_str(), 0, '.')};
    dt.SetTime(UxTime(zeit.c_str(), 0));
    return dt;
}

UxString DatumZeitText(const UxDateTime& dt)
{
    return DatumText(dt) + " " + ZeitText(dt);
}

UxDateTime AlsDatumZeit(const UxString& text)
{
    UxString t = text;
    t.Trim();
    // The first blank splits date from time: in "DD.MM.YYYY HH:MM" it sits at index 10. The second
    // Trim below copes with several blanks between the two.
    const int blank = t.Find(' ');
    if (blank < 0)
        return DatumZeit(t, UxString("00:00"));
    UxString zeit = t.Mid(blank + 1);
    zeit.Trim();
    return DatumZeit(t.Left(blank), zeit);
}

UxString Text(UINT id)
{
    return UxString(id);
}

void LeseSatz(CObjekt& e, UxCSVInput& in, int format, double version)
{
    if (format == 1)
        e.LeseZuzerObjekt(in, version);
    else
        e.LeseObjekt(in, version);
}

int SchreibeAusgabeFelder(CAbfluss& e, CDBFeldListe* liste, int n)
{
    return CObjekt::SchreibeAusG(liste, n, e.getName(), UxString(e.cAusgabeDatei), DatumText(e.dtAusgabeBeginn),
                                 ZeitText(e.dtAusgabeBeginn), DatumText(e.dtAusgabeEnde), ZeitText(e.dtAusgabeEnde),
                                 e.fAusgabeSchwelle, e.bAusgabe, e.iAusgabeIntervall, e.bAusgabeNurIntervallEnde,
                                 e.bAusgabeWelle, e.sNameSchacht, e.iAusgabeFormat, e.iAusgabeEinheit);
}

// Works on text copies, because LeseAusG fills strings while the element holds a file name type
// and date-times. The copies start from the present settings, so a field the reader leaves alone
// goes back as it was. The name only fills its column: whatever is read into it is dropped.
int LeseAusgabeFelder(CAbfluss& e, CDBFeldListe* liste, int n)
{
    UxString name = e.getName(), datei = e.cAusgabeDatei;
    UxString d1 = DatumText(e.dtAusgabeBeginn), z1 = ZeitText(e.dtAusgabeBeginn);
    UxString d2 = DatumText(e.dtAusgabeEnde), z2 = ZeitText(e.dtAusgabeEnde);
    n = CObjekt::LeseAusG(liste, n, name, datei, d1, z1, d2, z2, e.fAusgabeSchwelle, e.bAusgabe, e.iAusgabeIntervall,
                          e.bAusgabeNurIntervallEnde, e.bAusgabeWelle, e.sNameSchacht, e.iAusgabeFormat,
                          e.iAusgabeEinheit);
    e.cAusgabeDatei = UxFilename(datei);
    e.dtAusgabeBeginn = DatumZeit(d1, z1);
    e.dtAusgabeEnde = DatumZeit(d2, z2);
    return n;
}

namespace {

constexpr int kLastFelder = 6;
// Width of the block in record positions: marker, type and name, then six sums for each of the
// MAX_STOFFE slots. Writer and reader both advance by it, so it has to match the fields made in
// ErzeugeLastFelder.
constexpr int kLastBlock = 3 + kLastFelder * MAX_STOFFE;

} // namespace

// f indexes the table directly and must be 0 to 5; the callers here count stoff from 1. Column 2
// of pollutant 3 gives "Fueb,3".
UxString LastFeldName(int f, int stoff)
{
    static const char* const namen[kLastFelder] = {"Fzu,", "Fab,", "Fueb,", "Fklaer,", "Fsik,", "Fakk,"};
    char nummer[16];
    std::snprintf(nummer, sizeof nummer, "%d", stoff);
    return UxString(namen[f]) + nummer;
}

void ErzeugeLastFelder(CDBFeldListe* liste)
{
    if (!liste || !CTarveloObjekt::IsTovra())
        return;
    liste->AddFeld("Untertabelle_FBILANZ", DBFELD_INT, 10, 0);
    liste->AddFeld("Typ", DBFELD_TEXT, 30, 0);
    liste->AddFeld("Name", DBFELD_TEXT, 40, 0);
    // Pollutant outside, kind of load inside: SchreibeLastFelder computes its positions from this
    // order.
    for (int i = 1; i <= MAX_STOFFE; ++i)
        for (int f = 0; f < kLastFelder; ++f)
            liste->AddFeld(LastFeldName(f, i).c_str(), DBFELD_DOUBLE, 10, 3);
}

// Returns the position behind the block even if nothing or only the marker was written, so
// whatever follows stays aligned. A null list merely counts positions. The callback summen is
// asked once per used slot with an index from zero, while the field names count from one.
int SchreibeLastFelder(const CObjekt& e, CDBFeldListe* liste, int n, int stoffe,
                       const std::function<LastSummen(int)>& summen)
{
    if (!CTarveloObjekt::IsTovra())
        return n;
    if (!liste)
        return n + kLastBlock;
    liste->SetValue(UxString("Untertabelle_FBILANZ"), 2832, n + 1);
    if (iCallingProgramm_g == 8)
        return n + kLastBlock;
    liste->SetValue(UxString("Typ"), e.getTypName(), n + 2);
    liste->SetValue(UxString("Name"), e.getName(), n + 3);
    // Keeps the loop inside the block when there are more pollutants than MAX_STOFFE, and turns a
    // negative count into none.
    const int belegt = std::clamp(stoffe, 0, MAX_STOFFE);
    for (int i = 0; i < belegt; ++i) {
        const LastSummen werte = summen(i);
        // The sums start at n + 4. For n = 10 the second pollutant's overflow (i = 1, f = 2) lands
        // at 10 + 4 + 6 + 2 = 22, under "Fueb,2".
        for (int f = 0; f < kLastFelder; ++f)
            liste->SetValue(LastFeldName(f, i + 1), werte[static_cast<size_t>(f)], n + 4 + kLastFelder * i + f);
    }
    // The slots beyond the model's pollutants must not keep the element written before.
    for (int p = n + 4 + kLastFelder * belegt; p <= n + kLastBlock; ++p)
        if (CDBFeldInfo* f = liste->GetFeld(p))
            f->ResetWert();
    return n + kLastBlock;
}

int LeseLastFelder(CDBFeldListe*, int n)
{
    return CTarveloObjekt::IsTovra() ? n + kLastBlock : n;
}

UxString Auslass(const CTarveloObjekt* model)
{
    if (model)
        if (CObjekt* senke = model->GetEinzelsatz("CNirvana"))
            return senke->getName();
    return Text(3106);
}

// Only these two exact texts are replaced; other names stay. The umlaut is compared as the single
// byte 0xe4, so the name must arrive in that encoding.
void ZuzerZiel(UxString& name, const UxString& senke)
{
    if (name == "[Zulauf Kl\xe4ranlage]")
        name = senke;
    else if (name == "[Fliessgewaesser]")
        name = Text(3042);
}

int NamensShapeKopf(CMoTableDesc& desc)
{
    desc.SetFieldCount(1);
    desc.SetFieldName(0, "Name");
    desc.SetFieldType(0, MoFieldText);
    desc.SetFieldLength(0, 16);
    return 1;
}

// With neu a record is appended, otherwise the current one is overwritten; Update stores it in
// both cases. The table needs the field "Name" that NamensShapeKopf describes.
int NamensShape(const UxString& name, CMoRecordset& rs, int neu)
{
    if (neu)
        rs.AddNew();
    CMoFields felder = rs.GetFields();
    SetValue(felder, "Name", name.c_str());
    rs.Update();
    return 1;
}

// Tests for the field by reading it, so on success it is already consumed: the caller has to use
// erstes and must not read it again.
bool NaechstesFeld(UxCSVInput& in, UxString& erstes)
{
    try {
        in >> erstes;
    } catch (UxCSVInput::Failure&) {
        return false;
    }
    return true;
}

// Takes comma or point as the decimal character, since each comma becomes a point before parsing:
// "2,5" gives 2.5. The result is stored only after parsing has succeeded, which lets callers pass
// a member directly.
bool AlsZahl(const UxString& text, double& wert)
{
    UxString t = text;
    t.Trim();
    if (t.IsEmpty())
        return false;
    std::string s = t.c_str();
    for (char& c : s)
        if (c == ',')
            c = '.';
    const auto v = platform::ParseDouble(s, '.');
    if (!v)
        return false;
    wert = *v;
    return true;
}

bool AlsGanzzahl(const UxString& text, int& wert)
{
    UxString t = text;
    t.Trim();
    if (t.IsEmpty())
        return false;
    char* ende = nullptr;
    // strtol sets errno on overflow but does not clear it, so an older ERANGE would reject a good
    // number.
    errno = 0;
    const long v = std::strtol(t.c_str(), &ende, 10);
    // Refuses text without digits, trailing characters as in "12a", and values beyond 32 bits,
    // which a 64-bit long would still hold. The lower limit is written as a difference because
    // 2147483648 does not fit a 32-bit long.
    if (ende == t.c_str() || *ende != '\0' || errno == ERANGE || v < -2147483647L - 1 || v > 2147483647L)
        return false;
    wert = static_cast<int>(v);
    return true;
}

UxString Zahl(const char* format, double wert)
{
    return UxString(platform::FormatDouble(format, wert).c_str());
}

UxString Ganz(const char* format, int wert)
{
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, format, wert);
    return UxString(puffer);
}

UxString JaNein(int wert)
{
    UxString s;
    s.BoolFormat(wert);
    return s;
}

// The column order chosen here gives spalte its meaning in KnotenTabellenText and
// KnotenInitAnzeige, so a column added or moved here has to be changed there as well.
CListenInfo* KnotenTabellen(const char* klasse, UINT typ, UINT gruppe, int bild, int breiteFlaeche, bool frachten)
{
    auto* info = new CListenInfo(frachten ? 4 : 2, typ, gruppe, 8017, bild, 1);
    CTarveloObjekt::RegistriereListenInfo(info, klasse);
    CFeldInfo name(120, 0, 1780, 1094, 1);
    CFeldInfo ziel(120, 0, 1792, 1094, 1);
    info->InitTabellenFelder(0, 2, 7000, 0, 1);
    info->SetTabellenFelder(0, 0, name);
    info->SetTabellenFelder(0, 1, ziel);
    CFeldInfo bilanzName(100, 0, 1780, 1094, 1);
    CFeldInfo ages(breiteFlaeche, 1, 1528, 1755, 1);
    CFeldInfo au(breiteFlaeche, 1, 1548, 1755, 0);
    CFeldInfo zulauf(100, 1, 1983, 1756, 1);
    CFeldInfo ablauf(100, 1, 1514, 1756, 1);
    info->InitTabellenFelder(1, 5, 7006, 3, 1);
    info->SetTabellenFelder(1, 0, bilanzName);
    info->SetTabellenFelder(1, 1, ages);
    info->SetTabellenFelder(1, 2, au);
    info->SetTabellenFelder(1, 3, zulauf);
    info->SetTabellenFelder(1, 4, ablauf);
    if (frachten)
        FrachtTabellen(info);
    // Comes last so that the defaults it keeps include the tables filled above.
    info->SetOrgTabellen();
    return info;
}

UxString KnotenTabellenText(CAbfluss& e, int tabelle, int spalte, double flaeche, double flaecheRed, double zulauf,
                            double ablauf)
{
    CTarveloObjekt* model = e.GetTarveloObjekt();
    if (tabelle == 0) {
        switch (spalte) {
        case 0: return e.getName();
        case 1: return e.getNameZiel();
        default: return Text(1161);
        }
    }
    if (tabelle == 1) {
        // Name and areas (columns 0 to 2) do not depend on a run; only the volumes are held back
        // without results.
        if (spalte > 2 && !e.bErgebnis)
            return model ? model->cNichtBerechnet : Text(1802);
        const double f = model ? model->fWBFaktor : 1.0;
        switch (spalte) {
        case 0: return e.getName();
        // One hectare is 10000 m²: an area of 1.5 is shown as 15000.
        case 1: return Zahl("%7.0lf", flaeche * 10000.0);
        case 2: return Zahl("%7.0lf", flaecheRed * 10000.0);
        case 3: return Zahl("%7.2lf", f * zulauf);
        case 4: return Zahl("%7.2lf", f * ablauf);
        default: return UxString();
        }
    }
    if ((tabelle == 2 || tabelle == 3) && CTarveloObjekt::IsTovra())
        return e.GetTabellenTextFrachtBasis(spalte, tabelle == 3);
    return UxString();
}

void KnotenInitAnzeige(CListenInfo* info, int tabelle, CTarveloObjekt* model)
{
    if (!info || !model)
        return;
    // For the load tables the number of tables is tested too, because KnotenTabellen makes only
    // two when frachten is false.
    if (tabelle == 1) {
        info->SetTabellenFeldUnitWB(1, 3, model->iWBZeitraum == 1, 0);
        info->SetTabellenFeldUnitWB(1, 4, model->iWBZeitraum == 1, 0);
    } else if ((tabelle == 2 || tabelle == 3) && info->GetAnzahlTabellen() > tabelle) {
        CAbfluss::SetTabellenFeldNameFrachtBasis(info, tabelle, model, tabelle == 3);
    }
}

// Table 0 is left to the caller, who must have created info with four tables if frachten is set,
// since 2 and 3 are then filled too.
void ZuflussTabellen(CListenInfo* info, bool frachten)
{
    info->InitTabellenFelder(1, 2, 7006, 3, 1);
    CFeldInfo name(120, 0, 1780, 1094, 1);
    CFeldInfo ablauf(100, 1, 1514, 1756, 1);
    info->SetTabellenFelder(1, 0, name);
    info->SetTabellenFelder(1, 1, ablauf);
    if (frachten)
        FrachtTabellen(info);
}

void ZuflussInitAnzeige(CListenInfo* info, int tabelle, CTarveloObjekt* model)
{
    if (!info || !model)
        return;
    if (tabelle == 1)
        info->SetTabellenFeldUnitWB(1, 1, model->iWBZeitraum == 1, 0);
    else if (tabelle == 2 || tabelle == 3)
        CAbfluss::SetTabellenFeldNameFrachtBasis(info, tabelle, model, tabelle == 3);
}

UxString ZuflussBilanzText(CAbfluss& e, int spalte)
{
    CTarveloObjekt* model = e.GetTarveloObjekt();
    if (spalte == 0)
        return e.getName();
    if (spalte != 1)
        return Text(1161);
    if (!e.bErgebnis)
        return model ? model->cNichtBerechnet : Text(1802);
    const double f = model ? model->fWBFaktor : 1.0;
    return Zahl("%7.2lf", f * e.getSumQab());
}

// The carbonate is computed after the loop, because it needs the alkalinity stored there and
// replaces the value taken from the set. Testing the larger of the two slots against n skips the
// calculation when either would lie outside the array.
void TWKonzentrationen(CAbfluss& e, double* konz, size_t n, const CStoffTW* stoff, int alk, int ct)
{
    for (size_t i = 0; i < n; ++i)
        konz[i] = stoff ? stoff->getKonzTW(static_cast<int>(i)) : 0.0;
    if (CTarveloObjekt::bGuete && stoff && alk >= 0 && ct >= 0 && static_cast<size_t>(std::max(alk, ct)) < n)
        konz[static_cast<size_t>(ct)] = e.getKonzKarbonat(stoff->getPHWert(), konz[static_cast<size_t>(alk)]);
}

// Without the water-quality module both indices stay as the caller set them. With it, model is
// dereferenced at once and must not be null.
bool TWIndizes(CTarveloObjekt* model, int& alk, int& ct)
{
    if (!CTarveloObjekt::bGuete)
        return true;
    if (!model->pStoffG)
        return false;
    alk = model->pStoffG->getIndex(Text(4093));
    ct = model->pStoffG->getIndex(Text(4094));
    return true;
}

// Judges the indices that TWIndizes stored earlier, so the lookup has to run before this check.
// Alkalinity is tested first; if both slots are missing, only that one is reported.
bool PruefeTWIndizes(const CTarveloObjekt* model, UINT code, int alk, int ct)
{
    if (!CTarveloObjekt::bGuete)
        return true;
    if (!model || !model->pStoffG)
        return false;
    if (alk < 0)
        throw CFehler(code, FEHLER_MODELL, 5151u, UxString("ALK"));
    if (ct < 0)
        throw CFehler(code, FEHLER_MODELL, 5151u, UxString("CT"));
    return true;
}

} // namespace knoten

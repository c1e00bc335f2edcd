/*
 * Keeps the general settings of a simulation run, such as period, time step, run titles and output
 * switches, and moves them through archive, CSV, database, report and tables. The time step exists
 * twice, here and in the model: CSV, database and report output prefer the model's value, and
 * reading a CSV line copies the new step into the model. Archive and CSV carry dates as text
 * through one pair of helpers. The database record has fixed positions and also holds switches,
 * layers and drawing extent of the model. The duration methods derive days and years from the two
 * dates, counting both end days.
 */
#include "model/objects/Allgemein.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/RtfFile.h"
#include "model/objects/RtfText.h"
#include "model/rain/RegenMD.h"
#include "platform/Archive.h"

#include <algorithm>

IMPLEMENT_SERIAL(CAllgemein, CTextElement, 1)
IMPLEMENT_OBJEKT_STATICS(CAllgemein)

namespace {

UxString Text(UINT id)
{
    UxString s;
    s.LoadString(id);
    return s;
}

UxString DatumText(const UxDate& d)
{
    // Works on a copy because the format settings change the date object. Format and separator
    // have to match DatumAus, which reads these texts back.
    UxDate t = d;
    t.setFormat(0);
    t.setSeparator('.');
    return static_cast<UxString>(t);
}

UxDate DatumAus(const UxString& text)
{
    return UxDate(text, 0, '.');
}

// Report flag of table 0 of a class's report set.
int BerichtAn(CListenInfo* info)
{
    // A class without tables, or without a report set, counts as switched off.
    if (!info)
        return 0;
    CTabellenInfo* t = info->GetBerichtInfo(0);
    return t && t->bBericht ? 1 : 0;
}

} // namespace

CAllgemein::CAllgemein() { CAllgemein::Init1(); }

CAllgemein::CAllgemein(CTarveloObjekt* model, UxString name) : TModellText(model, name)
{
    CAllgemein::Init1();
}

CAllgemein::CAllgemein(CTarveloObjekt* model, UxCSVInput& in, int layout, double version) : TModellText(model)
{
    LeseSatz(nullptr, in, layout, version);
}

CAllgemein::~CAllgemein()
{
    sRechenlauf.Empty();
    sRechenlauf2.Empty();
}

void CAllgemein::Init1()
{
    sTypName = Text(2807);
    sKurzName = Text(4005);
    iTyp = 8700;
    iImageID = 92;
    sName = Text(1011);
    iFremd1 = iFremd2 = 0;
    bVerdunstung = 0;
    // In minutes, like the model's iZeitschrittMin, into which LeseObjekt copies it.
    iZeitschritt = 5;
    fReserve = 0.0;
    fKAFaktor = 2.0;
    fEinstauvolumen = 0.0;
    fFremd = 0.0;
    sRechenlauf = Text(4006);
    sRechenlauf2.Empty();
    sFremd.Empty();
    // Day, month, year. The default period covers 21 full calendar years, both end days included.
    datBeginn = UxDate(1, 1, 1960);
    datEnde = UxDate(31, 12, 1980);
    bAusgabeQNatur = bAusgabeQHMP = bAusgabeQInterflow = bAusgabeQBasis = bAusgabeQUrban = bAusgabeBF = 0;
    sSerienPfad.Empty();
    bSerienlauf = 0;
    fVorlaufzeit = 0.0;
    sAusgabeDatei.Empty();
}

CAllgemein& CAllgemein::operator=(CAllgemein* q)
{
    // Null and self-assignment change nothing.
    if (!q || q == this)
        return *this;
    iZeitschritt = q->iZeitschritt;
    fReserve = q->fReserve;
    fKAFaktor = q->fKAFaktor;
    datBeginn = q->datBeginn;
    datEnde = q->datEnde;
    sAusgabeDatei = q->sAusgabeDatei;
    fVorlaufzeit = q->fVorlaufzeit;
    bSerienlauf = q->bSerienlauf;
    iFremd1 = q->iFremd1;
    iFremd2 = q->iFremd2;
    sFremd = q->sFremd;
    fEinstauvolumen = q->fEinstauvolumen;
    sRechenlauf = q->sRechenlauf;
    sRechenlauf2 = q->sRechenlauf2;
    fFremd = q->fFremd;
    bVerdunstung = q->bVerdunstung;
    // The base part brings name and comment along, which is why Serialize saves them before it
    // assigns.
    CTextElement::operator=(static_cast<CTextElement*>(q));
    bAusgabeQNatur = q->bAusgabeQNatur;
    bAusgabeQHMP = q->bAusgabeQHMP;
    bAusgabeQInterflow = q->bAusgabeQInterflow;
    bAusgabeQBasis = q->bAusgabeQBasis;
    bAusgabeQUrban = q->bAusgabeQUrban;
    bAusgabeBF = q->bAusgabeBF;
    sSerienPfad = q->sSerienPfad;
    return *this;
}

void CAllgemein::Serialize(CArchive& ar)
{
    CObjekt::Serialize(ar);
    if (ar.IsStoring()) {
        // Storing writes the full set of fields without version tests; the tests in the loading
        // half serve files that lack the later ones. The order must be the same in both halves.
        ar << fKAFaktor;
        ar << static_cast<const CString&>(DatumText(datBeginn));
        ar << static_cast<const CString&>(DatumText(datEnde));
        ar << iFremd2 << iFremd1;
        ar << static_cast<const CString&>(sFremd);
        ar << fEinstauvolumen;
        ar << static_cast<const CString&>(sRechenlauf) << static_cast<const CString&>(sRechenlauf2);
        ar << fFremd << bVerdunstung;
        ar << iZeitschritt;
        ar << bAusgabeQNatur << bAusgabeQHMP << bAusgabeQInterflow << bAusgabeQBasis << bAusgabeQUrban;
        ar << static_cast<const CString&>(sSerienPfad);
        ar << bAusgabeBF;
        ar << static_cast<const CString&>(sAusgabeDatei);
        ar << bSerienlauf << fVorlaufzeit;
        return;
    }
    double v = fVersionsNummerDatei_g;
    CAllgemein t; // read into a copy: a short record leaves this one as it was
    CString beginn, ende, fremd, lauf, lauf2, pfad, ergebnis;
    ar >> t.fKAFaktor >> beginn >> ende >> t.iFremd2 >> t.iFremd1 >> fremd >> t.fEinstauvolumen >> lauf >> lauf2;
    ar >> t.fFremd >> t.bVerdunstung;
    if (CheckVersionsNummer(v, 3.499)) {
        ar >> t.iZeitschritt;
        // An unusable step rejects the file while the values are still in the copy, so the run
        // settings of this object have not changed yet.
        if (!ZeitschrittLesbar(t.iZeitschritt))
            throw CArchiveException(CArchiveException::badSchema, ar.m_strFileName);
    } else {
        // Older files hold no step; without this line the assignment below would replace the
        // present one by the default of the copy.
        t.iZeitschritt = iZeitschritt;
    }
    // If a file is too old for these fields, the defaults from Init1 in the copy take effect, not
    // the present values of this object.
    if (CheckVersionsNummer(v, 3.723)) {
        ar >> t.bAusgabeQNatur >> t.bAusgabeQHMP >> t.bAusgabeQInterflow >> t.bAusgabeQBasis >> t.bAusgabeQUrban >> pfad;
        t.sSerienPfad = pfad;
    }
    if (CheckVersionsNummer(v, 3.726))
        ar >> t.bAusgabeBF;
    if (CheckVersionsNummer(v, 3.734)) {
        ar >> ergebnis >> t.bSerienlauf >> t.fVorlaufzeit;
        t.sAusgabeDatei = ergebnis;
    }
    t.sFremd = fremd;
    t.sRechenlauf = lauf;
    t.sRechenlauf2 = lauf2;
    t.datBeginn = DatumAus(UxString(beginn));
    t.datEnde = DatumAus(UxString(ende));
    // These three came from the file through CObjekt::Serialize, while the copy holds just its
    // defaults. They are saved here and put back after the assignment.
    UxString name = sName, kommentar = sKommentar;
    double version = fVersion;
    operator=(&t);
    sName = name;
    sKommentar = kommentar;
    fVersion = version;
    // Constants of this class, set again whatever the base reading or the assignment has left in
    // them.
    iTyp = 8700;
    iImageID = 92;
}

void CAllgemein::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    try {
        out << UxString("REM_") + sTypName;
        // Titles for step, beginning, end and the two run texts, in the order of SchreibeObjekt;
        // both run texts share one title.
        out << Text(8033) << Text(8031) << Text(8032) << Text(8030) << Text(8030);
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    bAusgabeKopf = 0;
}

void CAllgemein::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    // The model's step goes before the own one, which serves an object without a model.
    int schritt = pTarveloObjekt ? pTarveloObjekt->iZeitschrittMin : iZeitschritt;
    try {
        out << sTypName << schritt << DatumText(datBeginn) << DatumText(datEnde) << sRechenlauf << sRechenlauf2;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CAllgemein::LeseObjekt(UxCSVInput& in, double)
{
    UxString beginn, ende;
    // Read into a local first, so that an unusable step never reaches the member.
    int schritt = iZeitschritt;
    try {
        in >> &schritt;
        // A step out of range is a bad line: the record is dropped and the model keeps its own.
        if (!ZeitschrittLesbar(schritt)) {
            LeseFehler(in);
            return;
        }
        iZeitschritt = schritt;
        in >> beginn >> ende >> sRechenlauf >> sRechenlauf2;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
        return;
    }
    // Reached only after the whole line was read, so the model's step and the dates change
    // together or not at all.
    if (pTarveloObjekt)
        pTarveloObjekt->iZeitschrittMin = iZeitschritt;
    datBeginn = DatumAus(beginn);
    datEnde = DatumAus(ende);
}

int CAllgemein::SchreibeBericht(CRtfFile* datei)
{
    if (!datei)
        return 1;
    CTarveloObjekt* m = pTarveloObjekt;
    // A section needs its report flag and, for project and company data, a model that has the
    // object.
    int projekt = BerichtAn(CProjektdaten::pListenInfo) && m && m->pProjektdaten;
    int firma = BerichtAn(CFirmendaten::pListenInfo) && m && m->pFirmendaten;
    int lauf = CTarveloObjekt::IsTarvBasis() && BerichtAn(pListenInfo);
    // Returning before the chapter counter moves keeps the numbering free of gaps.
    if (!projekt && !firma && !lauf)
        return 1;
    CRtfText text(datei);
    // The counter lives in the report file, so the chapters of other writers continue from here.
    int c = ++datei->m_nKapitel;
    UxString h;
    h.Format("%d. ", c);
    h += Text(8006);
    text.SchreibeUebText(h, 1);
    text.NeueZeile();
    // Writes a numbered heading: chapter 2 with the section counter at 0 gives "2.1. ". The
    // counter moves only for sections that are written.
    auto Abschnitt = [&](UINT titel) {
        UxString s;
        s.Format("%d.%d. ", c, ++datei->m_nAbschnitt);
        s += Text(titel);
        text.SchreibeUebText(s, 2);
        text.NeueZeile();
    };
    if (projekt) {
        Abschnitt(8008);
        m->pProjektdaten->SchreibeBericht(datei);
        text.NeueZeile();
    }
    if (firma) {
        Abschnitt(8007);
        m->pFirmendaten->SchreibeBericht(datei);
        text.NeueZeile();
    }
    if (lauf) {
        Abschnitt(8012);
        text.SetGrad(2);
        text.SetTyp(0);
        text.SetArt(0);
        UxString b = DatumText(datBeginn), e = DatumText(datEnde), ja = bVerdunstung ? UxString("Ja") : UxString("Nein");
        text.SchreibeText(8030, 1, sRechenlauf);
        text.SchreibeText(8031, 1, b);
        text.SchreibeText(8032, 1, e);
        // Passed as a floating-point number for the sake of the format, which prints it without
        // decimals.
        text.SchreibeText(8033, 1, static_cast<double>(m ? m->iZeitschrittMin : iZeitschritt), "%.0lf");
        text.SchreibeText(8066, 1, ja);
    }
    return 1;
}

std::vector<std::pair<UxString, UxString>> CAllgemein::FeldWerte() const
{
    // Shows the step of this object, not the model's.
    UxString schritt;
    schritt.Format("%4d", iZeitschritt);
    return {{Text(1529), sRechenlauf}, {Text(1531), DatumText(datBeginn)}, {Text(1532), DatumText(datEnde)},
            {Text(1530), schritt}};
}

CDib* CAllgemein::GetBitmapEinzel()
{
    // One slot for the whole class, kept between calls; the other bitmap method has its own.
    static CDib* bitmap = nullptr;
    return KlassenBitmap(bitmap, 9013);
}

CDib* CAllgemein::GetBitmapGruppe()
{
    static CDib* bitmap = nullptr;
    return KlassenBitmap(bitmap, 9014);
}

UxString CAllgemein::GetTabellenText(int, int spalte)
{
    return spalte == 0 ? sName : Text(1161);
}

void CAllgemein::InitTabellen()
{
    // Both lists are created together, so the one pointer tells that the work is done. A second
    // run would register the class again.
    if (pListenInfo)
        return;
    pListenInfo = new CListenInfo(1, 2807, 1011, 8012, 92, 1);
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CAllgemein");
    pListenInfo->InitTabellenFelder(0, 2, 7000, 0, 1);
    CFeldInfo feld(120, 0, 1639, 1094, 1);
    CFeldInfo inhalt(200, 0, 1706, 1094, 1);
    pListenInfo->SetTabellenFelder(0, 0, feld);
    pListenInfo->SetTabellenFelder(0, 1, inhalt);
    pListenInfo->SetOrgTabellen();
    pDBFeldListe = new CDBFeldListe(2807, 92);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

namespace {

// Database field names in the order of Zeichenschalter; the same index must mean the same switch
// in both arrays.
const char* const kZeichnen[9] = {"DrawFL",  "DrawTW",  "DrawBZ",    "DrawRW", "DrawZiel",
                                  "DrawUeb", "DrawSik", "DrawNatur", "DrawGeb"};
// Runs parallel to Modulschalter in the same way.
const char* const kModule[5] = {"Sewsys", "Klaer", "Natur", "Guete", "Temp"};
const char* const kAusdehnung[4] = {"Left", "Right", "Bottom", "Top"};
// Position 30 holds the layer count, so the first layer name follows at 31.
constexpr int kPosLayer = 31;
// Leaves the 20 positions 31 to 50 for layer names. A change of MAX_LAYER has to move this value
// too, because ErzeugeDBFelder places the extent directly behind the last layer.
constexpr int kPosAusdehnung = 51;

int* Zeichenschalter(CTarveloObjekt* m, int i)
{
    // Gives the address of the switch, so reading and writing can use one loop each. The index has
    // to lie between 0 and 8; it is not checked here.
    int* s[9] = {&m->DrawFL, &m->DrawTW, &m->DrawBZ, &m->DrawRW, &m->DrawZiel, &m->DrawUeb, &m->DrawSik, &m->DrawNatur, &m->DrawGeb};
    return s[i];
}

int* Modulschalter(int i)
{
    // These switches are static members, so a value read from a table applies to every model in
    // the program.
    int* s[5] = {&CTarveloObjekt::bSewsys, &CTarveloObjekt::bKlaer, &CTarveloObjekt::bNatur, &CTarveloObjekt::bGuete,
                 &CTarveloObjekt::bTemp};
    return s[i];
}

double* Ausdehnung(CTarveloObjekt* m, int i)
{
    double* a[4] = {&m->fLeft, &m->fRight, &m->fBottom, &m->fTop};
    return a[i];
}

UxString LayerFeld(int i)
{
    UxString s;
    s.Format("LAYER_%d", i);
    return s;
}

} // namespace

void CAllgemein::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    // The order of creation gives the positions used for writing and reading: 1 to 10 for the run,
    // 11 to 14 for model values, 15 to 19 for modules, 20 to 28 for drawing, then the layers and
    // the extent.
    liste->AddTail(new CDBFeldInfo(UxString("Intervall"), DBFELD_INT, 6, 0));
    liste->AddFeld("Simubeginn", DBFELD_DATUM, 10);
    liste->AddFeld("Simuende", DBFELD_DATUM, 10);
    liste->AddTail(new CDBFeldInfo(UxString("Rechenlauf"), DBFELD_TEXT, 80, 0));
    liste->AddFeld("GesJahr", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("GesTage", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("KA_Faktor", DBFELD_DOUBLE, 7, 2);
    liste->AddFeld("Serien", DBFELD_BOOL, 1);
    liste->AddFeld("ErgDatei", DBFELD_TEXT, 255);
    liste->AddFeld("VorZeit", DBFELD_DOUBLE, 7);
    liste->AddFeld("WBzeitraum", DBFELD_INT, 5);
    liste->AddFeld("AnzGebRS", DBFELD_INT, 5);
    liste->AddFeld("AnzGebVS", DBFELD_INT, 5);
    liste->AddFeld("GebIVD", DBFELD_DOUBLE, 7, 2);
    for (const char* name : kModule)
        liste->AddFeld(name, DBFELD_BOOL, 1);
    for (const char* name : kZeichnen)
        liste->AddFeld(name, DBFELD_BOOL, 1);
    liste->AddFeld("SewsysNA", DBFELD_TEXT, 20);
    liste->AddFeld("AnzLayer", DBFELD_INT, 5);
    // Creates the full number of layer fields, however few a model uses, so that the extent keeps
    // its place.
    for (int i = 0; i < MAX_LAYER; ++i)
        liste->AddTail(new CDBFeldInfo(LayerFeld(i), DBFELD_TEXT, 255, 0));
    for (const char* name : kAusdehnung)
        liste->AddFeld(name, DBFELD_DOUBLE, 15, 5);
}

int CAllgemein::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    CTarveloObjekt* m = pTarveloObjekt;
    // Without a list just the last position is reported: 54 for n = 0, as the four extent values
    // occupy 51 to 54.
    if (!liste)
        return n + kPosAusdehnung + 3;
    liste->SetValue(UxString("Intervall"), m ? m->iZeitschrittMin : iZeitschritt, n + 1);
    liste->SetValue(UxString("Simubeginn"), datBeginn, n + 2);
    liste->SetValue(UxString("Simuende"), datEnde, n + 3);
    liste->SetValue(UxString("Rechenlauf"), sRechenlauf, n + 4);
    // Years and days are derived from the dates and written for information; the reader leaves
    // them out.
    liste->SetValue(UxString("GesJahr"), m ? m->fSimJahre : BerechneSimDauerJahre(), n + 5);
    liste->SetValue(UxString("GesTage"), static_cast<double>(BerechneSimDauerTage()), n + 6);
    liste->SetValue(UxString("KA_Faktor"), fKAFaktor, n + 7);
    liste->SetValue(UxString("Serien"), bSerienlauf != 0, n + 8);
    liste->SetValue(UxString("ErgDatei"), sAusgabeDatei, n + 9);
    liste->SetValue(UxString("VorZeit"), fVorlaufzeit, n + 10);
    // The remaining fields belong to the model, so without one the record ends at position 10.
    if (!m)
        return n + 10;
    liste->SetValue(UxString("WBzeitraum"), m->iWBZeitraum, n + 11);
    liste->SetValue(UxString("AnzGebRS"), m->iAnzGebRS, n + 12);
    liste->SetValue(UxString("AnzGebVS"), m->iAnzGebVS, n + 13);
    liste->SetValue(UxString("GebIVD"), m->fGebIVD, n + 14);
    for (int i = 0; i < 5; ++i)
        liste->SetValue(UxString(kModule[i]), *Modulschalter(i) != 0, n + 15 + i);
    for (int i = 0; i < 9; ++i)
        liste->SetValue(UxString(kZeichnen[i]), *Zeichenschalter(m, i) != 0, n + 20 + i);
    liste->SetValue(UxString("SewsysNA"), m->sSewsysNA, n + 29);
    // The table has room for so many layers; more would push the extent out of its fields.
    int k = std::clamp(m->iAnzLayer, 0, MAX_LAYER);
    // The count may exceed the names at hand. With a count of 5 and three names, 3 is written and
    // the loop stays within the vector.
    k = std::min(k, static_cast<int>(m->cLayer.size()));
    liste->SetValue(UxString("AnzLayer"), k, n + 30);
    for (int i = 0; i < k; ++i)
        liste->SetValue(LayerFeld(i), m->cLayer[static_cast<size_t>(i)], n + kPosLayer + i);
    // A model without extent writes zeros.
    bool ohne = m->fLeft < -60000000000.0;
    // The left edge alone decides: below -60000000000 it marks an extent that was never set, and
    // zeros go out for all four edges.
    for (int i = 0; i < 4; ++i)
        liste->SetValue(UxString(kAusdehnung[i]), ohne ? 0.0 : *Ausdehnung(m, i), n + kPosAusdehnung + i);
    return n + kPosAusdehnung + 3;
}

// The table readers hand the filled list here; the fields stand at fixed positions.
int CAllgemein::LeseDBFelder(CDBFeldListe* liste, int n)
{
    LeseDbfelderALL(liste);
    return n + 10;
}

void CAllgemein::LeseDbfelderALL(CDBFeldListe* liste)
{
    CTarveloObjekt* m = pTarveloObjekt;
    if (!liste)
        return;
    if (m) {
        // The step is multiplied into seconds and steps per run: a table's step out of range
        // is a read error before anything of the record is taken.
        int schritt = m->iZeitschrittMin;
        // Starts from the model's present step, which is then checked like one from the table.
        liste->GetValue(UxString("Intervall"), schritt, 1);
        if (!ZeitschrittLesbar(schritt)) {
            UxString text;
            text.Format("Intervall: %d", schritt);
            throw CFehler(0, FEHLER_LESEN, text);
        }
        // Goes to the model alone; the step of this object stays as it was.
        m->iZeitschrittMin = schritt;
    }
    liste->GetValue(UxString("Simubeginn"), datBeginn, 2);
    liste->GetValue(UxString("Simuende"), datEnde, 3);
    liste->GetValue(UxString("Rechenlauf"), sRechenlauf, 4);
    // Positions 5 and 6 are skipped because years and days follow from the two dates.
    liste->GetValue(UxString("KA_Faktor"), fKAFaktor, 7);
    liste->GetValueb(UxString("Serien"), bSerienlauf, 8);
    liste->GetValue(UxString("ErgDatei"), sAusgabeDatei, 9);
    liste->GetValue(UxString("VorZeit"), fVorlaufzeit, 10);
    if (!m)
        return;
    liste->GetValue(UxString("WBzeitraum"), m->iWBZeitraum, 11);
    liste->GetValue(UxString("AnzGebRS"), m->iAnzGebRS, 12);
    liste->GetValue(UxString("AnzGebVS"), m->iAnzGebVS, 13);
    liste->GetValue(UxString("GebIVD"), m->fGebIVD, 14);
    for (int i = 0; i < 5; ++i) {
        // In this host the module switches are turned off whatever the table says.
        if (iCallingProgramm_g == 2)
            *Modulschalter(i) = 0;
        else
            liste->GetValueb(UxString(kModule[i]), *Modulschalter(i), 15 + i);
    }
    for (int i = 0; i < 9; ++i)
        liste->GetValueb(UxString(kZeichnen[i]), *Zeichenschalter(m, i), 20 + i);
    liste->GetValue(UxString("SewsysNA"), m->sSewsysNA, 29);
    liste->GetValue(UxString("AnzLayer"), m->iAnzLayer, 30);
    // A count from the table is outside input: the table holds no more layer fields.
    m->iAnzLayer = std::clamp(m->iAnzLayer, 0, MAX_LAYER);
    // Rebuilt from scratch, so the vector ends up with exactly iAnzLayer entries. A name the list
    // does not deliver still takes its place as an empty text.
    m->cLayer.clear();
    for (int i = 0; i < m->iAnzLayer; ++i) {
        UxString name;
        liste->GetValue(LayerFeld(i), name, kPosLayer + i);
        m->cLayer.push_back(name);
    }
    for (int i = 0; i < 4; ++i)
        liste->GetValue(UxString(kAusdehnung[i]), *Ausdehnung(m, i), kPosAusdehnung + i);
}

unsigned CAllgemein::getAnzahlTageSimuliert(const UxDate& von, const UxDate& bis)
{
    // Both end days count: the same date twice gives 1. A reversed period gives 0, tested before
    // the subtraction because the result is unsigned.
    long a = von.numberofdays(), b = bis.numberofdays();
    if (b < a)
        return 0;
    return static_cast<unsigned>(b - a + 1);
}

unsigned CAllgemein::BerechneSimDauerTage() const
{
    return getAnzahlTageSimuliert(datBeginn, datEnde);
}

int CAllgemein::getAnzahlTageJahr(const int& jahr)
{
    // The day number of 31 December is the length of the year, 366 in leap years.
    return UxDate(31, 12, jahr).dayInYear();
}

double CAllgemein::BerechneSimDauerJahre() const
{
    int y1 = datBeginn.year(), y2 = datEnde.year();
    if (y1 > y2)
        return 0.0;
    // Needed as a case of its own: the split below would count to the end of the year and again
    // from its start.
    if (y1 == y2)
        return static_cast<double>(BerechneSimDauerTage()) / getAnzahlTageJahr(y1);
    // Adds the share of the first year, the full years between and the share of the last. From 1
    // July 1999 to 30 June 2001 this is 184/365 + 1 + 181/365 = 2.0.
    double summe = static_cast<double>(getAnzahlTageSimuliert(datBeginn, UxDate(31, 12, y1))) / getAnzahlTageJahr(y1);
    for (int y = y1 + 1; y < y2; ++y)
        summe += 1.0;
    summe += static_cast<double>(getAnzahlTageSimuliert(UxDate(1, 1, y2), datEnde)) / getAnzahlTageJahr(y2);
    return summe;
}

void CAllgemein::SimZeitraum(const CTarveloObjekt* model, UxDate& beginn, UxDate& ende)
{
    // Without a model both dates keep what the caller put in, so they should be set beforehand.
    if (!model)
        return;
    // The period of the general settings goes before the model's own times, of which only the date
    // part is used.
    if (const CAllgemein* a = model->pAllgemein) {
        beginn = a->datBeginn;
        ende = a->datEnde;
        return;
    }
    beginn = model->cBeginn.GetDate();
    ende = model->cEnde.GetDate();
}

int CAllgemein::CheckData(int code)
{
    CTextElement::CheckData(code);
    if (!pTarveloObjekt || !pTarveloObjekt->RegenMDListe)
        return 1;
    // Each rain series is checked against the years of the period; entries of another type are
    // passed over. The result is 1 in either case, so findings do not show in the return value.
    for (CObjekt* o : *pTarveloObjekt->RegenMDListe)
        if (auto* r = dynamic_cast<CRegenMD*>(o))
            r->CheckeAlleJahre(datBeginn.year(), datEnde.year());
    return 1;
}

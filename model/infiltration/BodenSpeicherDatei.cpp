// The soil storage's records: CSV system file, fixed-column files, archive, database
// fields, map record and table texts.
#include "base/CDib.h"
#include "platform/Number.h"
#include "base/UxCSV.h"
#include "base/UxFortran.h"
#include "map/Kartavo.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/Klima.h"
#include "platform/MoData.h"

#include <cstdio>
#include <string>

// ---- CSV record ----

void CBodenSpeicher::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    // The base class writes its columns first, then come the headings for the two soil values, in
    // the order SchreibeObjekt writes them. The line is left open, so the caller has to end it, as
    // TBodenTeil does with SchreibeZeilenEnde.
    CVerdunstSickerBecken::SchreibeObjektKopf(out, 0);
    try {
        out << UxString(1550u) << UxString(1801u);
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CBodenSpeicher::SchreibeObjekt(UxCSVOutput& out, int)
{
    CVerdunstSickerBecken::SchreibeObjekt(out, 0);
    try {
        out << fSickerFlaeche << fNFK;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CBodenSpeicher::LeseObjekt(UxCSVInput& in, double version)
{
    // Reads in the order SchreibeObjekt writes: the basin's fields, then infiltration area and
    // field capacity. A column added on one side has to be added at the same place on the other.
    CVerdunstSickerBecken::LeseObjekt(in, version);
    try {
        in >> &fSickerFlaeche >> &fNFK;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

void CBodenSpeicher::LeseZuzerObjekt(UxCSVInput& in, double)
{
    try {
        in >> sName;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

// ---- Fixed-column records ----

int CBodenSpeicher::LeseFortranObjekt(UxFortranInput& in)
{
    try {
        // One record takes 33 columns: name 10, depth 6, soil type 2, field capacity 3 and kf 8,
        // with a one-column separator between neighbours. The values go into locals first, so a
        // read that fails part way leaves the members as they were.
        char trenner[2];
        UxString name;
        double tiefe = 0.0, kf = 0.0;
        int bodenart = 0, nfk = 0;
        in.readftn(name, 10);
        in.readftn(trenner, 1);
        in.readftn(&tiefe, 6, 0.0);
        in.readftn(trenner, 1);
        in.readftn(&bodenart, 2);
        in.readftn(trenner, 1);
        in.readftn(&nfk, 3);
        in.readftn(trenner, 1);
        in.readftn(&kf, 8, 0.0);
        in.nextline();
        name.Trim();
        // The name gets the same "BS_M_" prefix that TBodenTeil gives a storage it creates.
        UxString voll = UxString("BS_M_") + name;
        setName(voll);
        fTiefe = tiefe;
        iBodenart = bodenart;
        // The file holds whole percent and kf in millionths: 35 becomes a fraction of 0.35, and a
        // kf of 50 becomes 0.00005.
        fNFK = nfk * 0.01;
        fKfWert = kf * 0.000001;
    } catch (UxFortranInput::Failure&) {
        throw CFehler(0, FEHLER_LESEN, 5064u, static_cast<int>(in.lineNumber()));
    }
    // The record names no evaporation, so the first one in the model's list is taken. Pointer and
    // name are set together; with an empty list or no model both stay unchanged.
    if (pTarveloObjekt && pTarveloObjekt->VerdunstungListe && !pTarveloObjekt->VerdunstungListe->IsEmpty()) {
        pVerdunstung = dynamic_cast<CVerdunstung*>(pTarveloObjekt->VerdunstungListe->GetHead());
        if (pVerdunstung)
            sNameVerdunstung = pVerdunstung->getName();
    }
    return 0;
}

int CBodenSpeicher::LeseFortranVorbelegung(UxFortranInput& in)
{
    // Differs from LeseFortranObjekt in three ways: there is no name, kf comes before the field
    // capacity and is 6 columns wide instead of 8, and the input is not moved to the next line.
    // Advancing is left to the caller.
    try {
        char trenner[2];
        double tiefe = 0.0, kf = 0.0;
        int bodenart = 0, nfk = 0;
        in.readftn(&tiefe, 6, 0.0);
        in.readftn(trenner, 1);
        in.readftn(&bodenart, 2);
        in.readftn(trenner, 1);
        in.readftn(&kf, 6, 0.0);
        in.readftn(trenner, 1);
        in.readftn(&nfk, 3);
        fTiefe = tiefe;
        iBodenart = bodenart;
        fKfWert = kf * 0.000001;
        fNFK = nfk * 0.01;
    } catch (UxFortranInput::Failure&) {
        throw CFehler(0, FEHLER_LESEN, 5064u, static_cast<int>(in.lineNumber()));
    }
    return 0;
}

// ---- Archive ----

void CBodenSpeicher::Serialize(CArchive& ar)
{
    CVerdunstSickerBecken::Serialize(ar);
    const double v = fVersionsNummerDatei_g;
    // The file version decides which fields exist. Each condition has to be the same in the
    // storing and the loading branch, and the fields have to keep their order, because the archive
    // holds no field names and one mismatch shifts everything read after it.
    auto ab = [v](double x) { return CheckVersionsNummer(v, x) != 0; };
    if (ar.IsStoring()) {
        const int n = std::min(AnzahlStoffeModell(), static_cast<int>(MAX_SLOTS));
        if (ab(3.005))
            ar << fSickerFlaeche << fNFK;
        if (ab(3.315))
            ar << fKapillarVolumen;
        if (ab(3.544)) {
            for (int i = 0; i < n; ++i) {
                const auto k = static_cast<size_t>(i);
                ar << fWGrad[k] << Wert(pRueckhaltRate, i) << bKonzKonst[k] << bKLKonzAuto[k] << fKonzMin[k]
                   << Wert(pRueckhalt, i);
            }
            ar << iZusatz;
        }
        // One object pointer is written per pollutant, also for a slot without a curve, so that
        // the reader can fetch exactly n of them.
        if (ab(3.547))
            for (int i = 0; i < n; ++i)
                ar << static_cast<const CObject*>(pKLKonz[static_cast<size_t>(i)].get());
        // Strictly greater, unlike the other checks: a file of version 3.717 itself does not hold
        // the evaporation volume. The loading branch uses the same comparison.
        if (v > 3.717)
            ar << fVerdunstVolumen;
        if (ab(3.75))
            ar << fAnfangsFuellung;
        return;
    }
    // The basin's part has checked the count against the model and sized its arrays by it.
    const int n = std::min(static_cast<int>(pSumFUeberlauf.size()), static_cast<int>(MAX_SLOTS));
    // Has to run before the loop below, which writes pRueckhaltRate[k] and pRueckhalt[k] by plain
    // index; indexing a vector never enlarges it.
    InitFracht(n);
    if (ab(3.005))
        ar >> fSickerFlaeche >> fNFK;
    if (ab(3.315))
        ar >> fKapillarVolumen;
    if (ab(3.544)) {
        for (int i = 0; i < n; ++i) {
            const auto k = static_cast<size_t>(i);
            ar >> fWGrad[k] >> pRueckhaltRate[k] >> bKonzKonst[k] >> bKLKonzAuto[k] >> fKonzMin[k] >> pRueckhalt[k];
        }
        ar >> iZusatz;
    }
    if (ab(3.547))
        for (int i = 0; i < n; ++i) {
            // The storage takes ownership of the curve read. A null entry leaves the slot's
            // present curve in place.
            CKennlinie* k = ReadOwned<CKennlinie>(ar);
            if (k)
                pKLKonz[static_cast<size_t>(i)].reset(k);
        }
    if (v > 3.717)
        ar >> fVerdunstVolumen;
    // Files without the initial fill get 20 % of the usable field capacity.
    if (ab(3.75))
        ar >> fAnfangsFuellung;
    else
        fAnfangsFuellung = 20.0;
}

// ---- Database fields ----

namespace {

// Appends the slot number without padding: 1 is printed as " 1" and gives "WGrad1", 12 gives
// "WGrad12". Creating, writing and reading the fields all build their names here, so they agree.
std::string SlotName(const char* basis, int k)
{
    char nummer[16];
    std::snprintf(nummer, sizeof nummer, "%2d", k);
    std::string s = nummer;
    s.erase(0, s.find_first_not_of(' '));
    return basis + s;
}

// Number of own fields ahead of the pollutant slots, from 2402 to "AnfVol". It has to grow with
// each field added there, or the positions of all slots and of the outflow fields will be off.
constexpr int kFelderVorSlots = 7;

} // namespace

// The order of the calls fixes each field's position, on which SchreibeDBFelder and LeseDBFelder
// rely: the object's fields, seven own ones, three per slot, the sub-table number, then those of
// CAbfluss.
void CBodenSpeicher::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    CObjekt::ErzeugeDBFelder(liste);
    liste->AddTail(new CDBFeldInfo(2402u, DBFELD_DOUBLE, 11, 3));
    liste->AddTail(new CDBFeldInfo(2403u, DBFELD_DOUBLE, 11, 3));
    liste->AddFeld("Filtersch", DBFELD_DOUBLE, 11, 3);
    liste->AddFeld("NAMEVERD", DBFELD_TEXT, 40, 0);
    liste->AddFeld("Verdunst", DBFELD_DOUBLE, 15, 6);
    liste->AddFeld("AnfVol_Per", DBFELD_DOUBLE, 15, 6);
    liste->AddFeld("AnfVol", DBFELD_DOUBLE, 10, 3);
    // All 24 slots are created whatever the model's pollutant count, so the fields behind them
    // keep a fixed position.
    for (int k = 1; k <= MAX_SLOTS; ++k) {
        liste->AddFeld(SlotName("WGrad", k).c_str(), DBFELD_DOUBLE, 11, 3);
        liste->AddFeld(SlotName("BKONZKST", k).c_str(), DBFELD_BOOL, 1, 0);
        liste->AddFeld(SlotName("KONZMIN", k).c_str(), DBFELD_DOUBLE, 11, 3);
    }
    liste->AddFeld("Untertabelle_ABFLUSS", DBFELD_INT, 10, 0);
    CAbfluss::ErzeugeDBFelder(liste);
}

int CBodenSpeicher::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    n = CObjekt::SchreibeDBFelder(liste, n);
    if (!liste)
        return n;
    liste->SetValue(2402u, fSickerFlaeche, n + 1);
    liste->SetValue(2403u, fNFK, n + 2);
    liste->SetValue(UxString("Filtersch"), fTiefe, n + 3);
    liste->SetValue(UxString("NAMEVERD"), sNameVerdunstung, n + 4);
    liste->SetValue(UxString("Verdunst"), fVerdunstVolumen, n + 5);
    liste->SetValue(UxString("AnfVol_Per"), fAnfangsFuellung, n + 6);
    liste->SetValue(UxString("AnfVol"), fAnfangsVolumen, n + 7);
    const int stoffe = AnzahlStoffeModell();
    for (int k = 1; k <= MAX_SLOTS; ++k) {
        // Slot k starts behind the seven leading fields and the three fields of each earlier slot.
        // For k = 2 this gives n + 10, so its fields are at n + 11 to n + 13.
        const int pos = n + kFelderVorSlots + 3 * (k - 1);
        const auto i = static_cast<size_t>(k - 1);
        if (k <= stoffe) {
            liste->SetValue(UxString(SlotName("WGrad", k).c_str()), fWGrad[i], pos + 1);
            liste->SetValue(UxString(SlotName("BKONZKST", k).c_str()), bKonzKonst[i] != 0, pos + 2);
        }
        liste->SetValue(UxString(SlotName("KONZMIN", k).c_str()), fKonzMin[i], pos + 3);
    }
    // With 24 slots this is n + 7 + 72 + 1 = n + 80. The outflow fields follow directly, counted
    // from this position.
    const int link = n + kFelderVorSlots + 3 * MAX_SLOTS + 1;
    liste->SetValue(UxString("Untertabelle_ABFLUSS"), 2802, link);
    return CAbfluss::SchreibeDBFelder(liste, link);
}

int CBodenSpeicher::LeseDBFelder(CDBFeldListe* liste, int n)
{
    n = CObjekt::LeseDBFelder(liste, n);
    if (!liste)
        return n;
    liste->GetValue(2402u, fSickerFlaeche, n + 1);
    liste->GetValue(2403u, fNFK, n + 2);
    liste->GetValue(UxString("Filtersch"), fTiefe, n + 3);
    liste->GetValue(UxString("NAMEVERD"), sNameVerdunstung, n + 4);
    // Positions n + 5 and n + 7 are skipped: evaporation volume and initial volume are written to
    // the table but not taken back from it.
    liste->GetValue(UxString("AnfVol_Per"), fAnfangsFuellung, n + 6);
    // Limited to MAX_SLOTS because the loop indexes the fixed arrays directly; a model may have
    // more pollutants than slots.
    const int stoffe = std::min(AnzahlStoffeModell(), static_cast<int>(MAX_SLOTS));
    for (int k = 1; k <= stoffe; ++k) {
        const int pos = n + kFelderVorSlots + 3 * (k - 1);
        const auto i = static_cast<size_t>(k - 1);
        liste->GetValue(UxString(SlotName("WGrad", k).c_str()), fWGrad[i], pos + 1);
        liste->GetValueb(UxString(SlotName("BKONZKST", k).c_str()), bKonzKonst[i], pos + 2);
        liste->GetValue(UxString(SlotName("KONZMIN", k).c_str()), fKonzMin[i], pos + 3);
    }
    // The same position as link in SchreibeDBFelder. The sub-table number stored there is not
    // read; it only marks where the outflow fields begin, for both readers.
    const int p = n + kFelderVorSlots + 3 * MAX_SLOTS + 1;
    return iCallingProgramm_g == 6 ? LeseDBFelderWB(liste, p) : CAbfluss::LeseDBFelder(liste, p);
}

void CBodenSpeicher::InitTabellen()
{
    // The field list doubles as the mark that the set-up is done. A second call ends here, so the
    // bitmaps are not loaded again and the list is not registered twice.
    if (pDBFeldListe)
        return;
    pBitmapEinzel = new CDib;
    pBitmapEinzel->LoadBitmapA(9151);
    pBitmapGruppe = new CDib;
    pBitmapGruppe->LoadBitmapA(9047);
    pDBFeldListe = new CDBFeldListe(2813, 132);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

// ---- Map record ----

int CBodenSpeicher::SchreibeShapeKopf(CMoTableDesc& desc)
{
    desc.SetFieldCount(1);
    desc.SetFieldName(0, "Name");
    desc.SetFieldType(0, MoFieldText);
    desc.SetFieldLength(0, 16);
    return 1;
}

int CBodenSpeicher::SchreibeShape(CMoRecordset& rs, int neu)
{
    // A nonzero neu appends a record; otherwise the current record of the set is overwritten. The
    // field name has to match the one defined in SchreibeShapeKopf.
    if (neu)
        rs.AddNew();
    CMoFields felder = rs.GetFields();
    SetValue(felder, "Name", sName.c_str());
    rs.Update();
    return 1;
}

// ---- Table texts ----

UxString CBodenSpeicher::GetTabellenText(int, int spalte)
{
    auto zahl = [](double w) { return UxString(platform::FormatDouble("%7.2lf", w)); };
    auto flag = [](int w) {
        char puffer[16];
        std::snprintf(puffer, sizeof puffer, "%1d", w);
        return UxString(puffer);
    };
    // The table number is ignored; the column alone selects the text. Columns 5 to 10 come in
    // pairs for the volume, seepage and overflow curves: first the automatic flag, then the
    // curve's name.
    switch (spalte) {
    case 0:
        return sName;
    case 1:
        return getNameNachSicker();
    case 2:
        return getNameNachUeber();
    // The element's coordinates in metres, not its place on the screen.
    case 3:
        return zahl(fRechts);
    case 4:
        return zahl(fHoch);
    case 5:
        return flag(bKLVolAuto);
    case 6:
        return sNameKLVol;
    case 7:
        return flag(bKLSickAuto);
    case 8:
        return sNameKLSicker;
    case 9:
        return flag(bKLQuebAuto);
    case 10:
        return sNameKLQueb;
    case 11:
        return sNameVerdunstung;
    // kf values are too small for the two decimals of zahl: 0.00005 would appear as 0.00.
    case 12: return ExponentText(fKfWert);
    default:
        return UxString(1161u);
    }
}

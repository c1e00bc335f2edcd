// Rain-file kinds, the reading cycle and the MD layout (MD, LFU and block files).
#include "model/rain/RegenMD.h"

#include "base/UxCSV.h"
#include "base/UxFortran.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/rain/RegenDateiFelder.h"
#include "platform/UiServices.h"

#include <cmath>
#include <cstdio>

using namespace regendatei;

namespace {

// Pairs of interval width in minutes and values per record line. Up to 60 minutes a line covers
// part of the day: 5 x 12 is one hour, 2 x 10 is 20 minutes. Above 60 the two numbers multiply to
// 1440, so one line is the whole day, which LeseTagMD relies on.
constexpr int kIntervalle[][2] = {{1, 12},   {2, 10},   {3, 10},   {5, 12},   {10, 12},
                                  {15, 12},  {20, 12},  {30, 12},  {60, 12},  {120, 12},
                                  {180, 8},  {240, 6},  {360, 4},  {720, 2},  {1440, 1}};

UxString Kleinschreibung(UxString s)
{
    s.MakeLower();
    return s;
}

} // namespace

// ---- Shared helpers ----

std::string CRegenMD::PfadVon(const UxFilename& f) const
{
    return UxNativePath(f);
}

std::string CRegenMD::Pfad() const
{
    return PfadVon(cDateiname);
}

// Ends in a throw on every path, so callers put nothing behind it to leave their loop or method.
// The message text gets p1 for %1 and the current interval for %2; typ is handed on as the kind of
// the error.
void CRegenMD::DateiFehler(UINT id, const UxString& p1, UINT typ) const
{
    CString text = UxString(id);
    text.Replace("%1", p1);
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%d", iIntervall);
    text.Replace("%2", puffer);
    UxString t(text);
    throw CFehler(0, typ, t);
}

// Throws with the reader's path and current line number, so it has to be called while the reader
// still stands on the line complained of. Callers count on it not returning.
void CRegenMD::LeseFehlerZeile(const std::string& grund) const
{
    UxString text(cLeser.Pfad().c_str());
    if (!grund.empty())
        text += UxString((" (" + grund + ")").c_str());
    throw CFehler(0, FEHLER_LESEN, text, static_cast<int>(cLeser.ZeilenNummer()));
}

// Sets the end flag on every call but shows the warning once, until bEndeGemeldet is cleared. A
// cancel in the dialogue becomes a FEHLER_STILL exception that unwinds the reading.
void CRegenMD::DateiEndeMelden()
{
    bDateiEnde = 1;
    if (bEndeGemeldet)
        return;
    // Files that list only wet intervals end with their last rain: up to the last day their
    // header names, the days after it were dry, and the data have not ended.
    if (pTarveloObjekt && datLetzterSatz.year() > 0 && !(datLetzterSatz < pTarveloObjekt->datAktuell))
        return;
    // Set before the dialogue, so that a cancel, which throws, leaves the message marked as given.
    bEndeGemeldet = 1;
    CString text = UxString(5793u);
    text.Replace("%1", sName);
    UxDate d = datSatz;
    text.Replace("%2", static_cast<UxString>(d));
    UxString t(text);
    CFehler f(0, FEHLER_WARNUNG, t);
    if (f.Behandlung() == IDCANCEL)
        throw CFehler(0, FEHLER_STILL);
}

// Closes a day: the total is formed anew from the day's slots, so it also holds rain carried over
// from the day before. The date passes through unchanged, which lets the readers finish with a
// single return.
UxDate CRegenMD::TagesEnde(const UxDate& ergebnis, int addieren)
{
    fTagesRegen = 0.0;
    for (double v : fTageswerte)
        fTagesRegen += v;
    // Winding calls with 0, so the days before the period do not enter the running sum.
    if (addieren)
        fNsumme += fTagesRegen;
    return ergebnis;
}

// Slot of the day, counted from midnight and rounded down: at 5 minutes both 10:35 and 10:37 give
// 635 / 5 = 637 / 5 = 127. Without an interval it is -1, which Speichere ignores.
long CRegenMD::Index(const UxTime& t) const
{
    if (iIntervall <= 0)
        return -1;
    return (t.hour() * 60L + t.minute()) / iIntervall;
}

// The index may run past the end of the day. At 5 minutes there are 288 day slots and 12 more
// behind them, so index 290 lands in fStundenwerte[2], which is 00:10 of the next day. An index of
// 300 or more, or a negative one, is dropped.
void CRegenMD::Speichere(long index, double wert, bool addieren)
{
    if (index < 0)
        return;
    const long tag = static_cast<long>(fTageswerte.size());
    const long stunde = static_cast<long>(fStundenwerte.size());
    double* ziel = nullptr;
    if (index < tag)
        ziel = &fTageswerte[static_cast<std::size_t>(index)];
    else if (index < tag + stunde)
        ziel = &fStundenwerte[static_cast<std::size_t>(index - tag)];
    if (!ziel)
        return;
    // Adding is for sources that can have several values in one slot; otherwise a later value
    // replaces the earlier one.
    if (addieren)
        *ziel += wert;
    else
        *ziel = wert;
}

// Supplies the dry days between the last day read and the next record, one per call. With the last
// day read on the 2nd and the record on the 5th, two calls return true for the 3rd and 4th; the
// next returns false and the caller reads the 5th. Callers clear the slots first.
bool CRegenMD::TagOhneSaetze()
{
    if (!(datSatz > datLeseTag + 1))
        return false;
    datLeseTag = datLeseTag + 1;
    fTagesRegen = 0.0;
    return true;
}

// ---- Kinds, names and counts ----

void CRegenMD::SetTypFromExtension(int ausgabe)
{
    UxFilename f = ausgabe ? cDateiname2 : cDateiname;
    UxString ext = Kleinschreibung(f.GetExtension());
    // Input and output know different extensions: .reg, .md and .dfs0 count only for input, .csv,
    // .uvf, .lst and .hly only for output. The comparison is in lower case, and an unknown
    // extension gives REGEN_KEINE.
    if (!ausgabe) {
        if (ext == ".dat") iDateiTyp = REGEN_MD;
        else if (ext == ".reg") iDateiTyp = REGEN_BLOCK;
        else if (ext == ".md") iDateiTyp = REGEN_LFU;
        else if (ext == ".dfs0") iDateiTyp = REGEN_DFS0;
        else iDateiTyp = REGEN_KEINE;
        return;
    }
    if (ext == ".dat") iDateiTyp2 = REGEN_MD;
    else if (ext == ".csv") iDateiTyp2 = REGEN_CSV;
    else if (ext == ".uvf") iDateiTyp2 = REGEN_UVF;
    else if (ext == ".lst") iDateiTyp2 = REGEN_ASCII;
    else if (ext == ".hly") iDateiTyp2 = REGEN_HLY;
    else iDateiTyp2 = REGEN_KEINE;
}

void CRegenMD::SetRegenDateiName(const UxString& name)
{
    // For the MD and LFU kinds the code is cut from this name, so iDateiTyp has to be set before
    // the call for the code to follow the new file.
    cDateiname = UxFilename(name);
    SetKBZ();
}

void CRegenMD::SetRegenDateiName2(const UxString& name)
{
    cDateiname2 = UxFilename(name);
    SetKBZ();
}

void CRegenMD::SetKBZ()
{
    UxString k;
    // MD and LFU files carry the code in the four characters after the first of their name; the
    // other kinds take the first four of the station name, which must then be known already.
    if (iDateiTyp == REGEN_MD || iDateiTyp == REGEN_LFU) {
        UxFilename f = cDateiname;
        k = f.GetFilename().Mid(1, 4);
    } else {
        k = sStation.Left(4);
    }
    k.Trim();
    k.MakeUpper();
    sKBZ = k;
}

// Also serves as the test of an interval: 5 gives 12, 1440 gives 1, and a width missing from the
// table, such as 7, gives 0.
int CRegenMD::WerteProZeile(int intervall)
{
    for (const auto& z : kIntervalle)
        if (z[0] == intervall)
            return z[1];
    return 0;
}

// Derives the slot counts from iIntervall and must run after each change of it. An interval of 0
// is accepted and gets the 288 slots of a five-minute day, while iProZeile keeps its former value.
bool CRegenMD::InitFaktor()
{
    int n = WerteProZeile(iIntervall);
    if (n > 0)
        iProZeile = n;
    iAnzProTag = iIntervall > 0 ? 1440 / iIntervall : 288;
    // Whole-number division: 288 / 24 = 12 at five minutes, but 12 / 24 = 0 at 120 minutes. Above
    // 60 minutes there are therefore no slots for rain past midnight.
    iAnzProStunde = iAnzProTag / 24;
    return n > 0 || iIntervall == 0;
}

void CRegenMD::LeseKopf()
{
    // Block files share the MD header. The dfs0 branch passes 0, which looks up the dates without
    // keeping the steps for reading.
    switch (iDateiTyp) {
    case REGEN_MD:
    case REGEN_BLOCK: MDLeseKopf(); break;
    case REGEN_LFU: LFULeseKopf(); break;
    case REGEN_UVF: UVFLeseKopf(); break;
    case REGEN_CSV: CSVLeseKopf(); break;
    case REGEN_ASCII: ASCIILeseKopf(); break;
    case REGEN_HLY: HLYLeseKopf(); break;
    case REGEN_DMP: DMPLeseKopf(); break;
    case REGEN_DFS0: DHIOeffnen(0); break;
    default: break;
    }
    datDatenBeginn = datErsterSatz;
}

// Puts the two-digit year at the seventh and eighth character of the name: for 1998 both "NABCD_"
// and "NABCD_97" become "NABCD_98". Names of five characters or fewer and extensions other than
// .dat stay as they are.
void CRegenMD::MDMakeFilename(UxFilename& aus, int jahr) const
{
    UxFilename f = cDateiname;
    aus = f;
    if (Kleinschreibung(f.GetExtension()) != ".dat")
        return;
    char zz[8];
    // The double remainder keeps the number between 0 and 99 even for a negative year, so two
    // digits are enough.
    std::snprintf(zz, sizeof zz, "%02d", ((jahr % 100) + 100) % 100);
    std::string name = static_cast<const char*>(f.GetFilename());
    if (name.size() <= 5)
        return;
    if (name.size() == 6)
        name += zz;
    else if (name.size() == 7) {
        name[6] = zz[0];
        name += zz[1];
    } else {
        name[6] = zz[0];
        name[7] = zz[1];
    }
    UxString laufwerk = f.GetDrive();
    UxString ordner = f.GetDirectory();
    UxString ext = f.GetExtension();
    aus.set(laufwerk, ordner, UxString(name.c_str()), ext);
}

// Opening a year overwrites cDateiname and the header dates. The first date is therefore saved
// before the loop, the last is taken from the year opened last, and the name is put back at the
// end.
void CRegenMD::ErmittleAlleDateien()
{
    UxFilename kopie = cDateiname;
    SetKBZ();
    LeseKopf();
    datErsteDatei = datErsterSatz;
    if (iDateiTyp == REGEN_MD && datErsteDatei.year() > 0) {
        // A set runs from the first year's file to the last year whose file exists.
        for (int jahr = datErsteDatei.year(); jahr < 10000; ++jahr) {
            try {
                // A return of 0 means that the file exists but could not be opened and the user
                // has been told; the search goes on with the next year.
                if (!MDOeffnen(jahr))
                    continue;
            } catch (CFehler& f) {
                cLeser.Schliessen();
                // Rebuilds the text MDOeffnen throws for a missing year. Equal text is the normal
                // end of the set and stays silent; with files up to 2000 that is the message for
                // 2001. Any other error is shown before the loop stops, so both places must format
                // the year alike.
                CString erwartet = UxString(5095u);
                char j[16];
                std::snprintf(j, sizeof j, "%4d", jahr);
                erwartet.Replace("%1", j);
                if (f.getText() != erwartet)
                    f.Behandlung();
                break;
            }
        }
        cLeser.Schliessen();
    }
    datLetzteDatei = datLetzterSatz;
    cDateiname = kopie;
}

// Opening is the check: MDOeffnen compares the header with the first and last records of each
// year. An error is passed on, but only after the reader is closed and the name restored. Kinds
// other than MD return 1 without being opened.
int CRegenMD::CheckeAlleJahre(int erstes, int letztes)
{
    UxFilename kopie = cDateiname;
    if (iDateiTyp == REGEN_MD) {
        try {
            for (int jahr = erstes; jahr <= letztes; ++jahr)
                MDOeffnen(jahr);
        } catch (...) {
            cLeser.Schliessen();
            cDateiname = kopie;
            throw;
        }
        cLeser.Schliessen();
    }
    cDateiname = kopie;
    return 1;
}

int CRegenMD::Next(UxDate& aktuell, UxDate& ende, const unsigned& dt)
{
    // Cleared before each opening, because the ASCII and dump readers return dry days as long as
    // the flag stands.
    bDateiEnde = 0;
    switch (iDateiTyp) {
    case REGEN_MD: return MDNext(aktuell, ende, dt);
    case REGEN_BLOCK: return BLOCKNext(aktuell, ende, dt);
    case REGEN_LFU: return LFUNext(aktuell, ende, dt);
    case REGEN_UVF: return UVFNext(aktuell, ende, dt);
    case REGEN_ASCII: return ASCIINext(aktuell, ende, dt);
    case REGEN_HLY: return HLYNext(aktuell, ende, dt);
    case REGEN_CSV: return CSVNext(aktuell, ende, dt);
    case REGEN_DMP: return DMPNext(aktuell, ende, dt);
    case REGEN_DFS0: return DHIOeffnen(1);
    default: return 0;
    }
}

UxDate CRegenMD::LeseTag(int addieren)
{
    // The arrays are renewed only when the slot counts have changed. Doing it on every call would
    // wipe fStundenwerte, which still holds the rain that yesterday's last line carried past
    // midnight.
    if (fTageswerte.size() != static_cast<std::size_t>(iAnzProTag) ||
        fStundenwerte.size() != static_cast<std::size_t>(iAnzProStunde)) {
        fTageswerte.assign(static_cast<std::size_t>(iAnzProTag > 0 ? iAnzProTag : 0), 0.0);
        fStundenwerte.assign(static_cast<std::size_t>(iAnzProStunde > 0 ? iAnzProStunde : 0), 0.0);
    }
    switch (iDateiTyp) {
    case REGEN_MD:
    case REGEN_BLOCK:
    case REGEN_LFU: return LeseTagMD(addieren);
    case REGEN_UVF: return LeseTagUVF(addieren);
    case REGEN_ASCII: return LeseTagASCII(addieren);
    case REGEN_HLY: return LeseTagHLY(addieren);
    case REGEN_CSV: return LeseTagCSV(addieren);
    case REGEN_DMP: return LeseTagDMP(addieren);
    case REGEN_DFS0: return DHILeseTag(addieren);
    default: return UxDate(0, 0, 0);
    }
}

// Reads and discards days until the next day to read is ziel. For data from 1 May and a period
// from 10 May it aims at 9 May and allows at most 9 + 2 = 11 calls.
void CRegenMD::Vorspulen(const UxDate& ziel)
{
    if (!(datErsteDaten < ziel))
        return;
    const UxDate vortag = ziel - 1;
    // One call per day at most, and a reader at the end of its data returns the same day
    // again: bound the loop by the days to go.
    long grenze = ziel.numberofdays() - datErsteDaten.numberofdays() + 2;
    // Winding reads the file's days whatever day the model's clock shows.
    bSpulen = 1;
    // Both ways of arriving need the same two steps: leave winding mode, and call InitZaehler so
    // that the run does not inherit counts from the days skipped.
    auto angekommen = [&] {
        bSpulen = 0;
        InitZaehler();
    };
    for (long i = 0; i < grenze; ++i) {
        if (bSatzOffen && !(datSatz < ziel)) {
            // The next record already belongs to the period: it stays for the run, and the
            // days up to the period count as read.
            datLeseTag = vortag;
            angekommen();
            return;
        }
        UxDate d;
        // An error must not leave bSpulen set, or LeseTagMD would go on taking its day from the
        // file instead of the model.
        try {
            d = LeseTag(0);
        } catch (...) {
            bSpulen = 0;
            throw;
        }
        if (!(d < vortag)) {
            angekommen();
            return;
        }
        if (bDateiEnde) {
            // A file that lists only wet intervals ends with its last rain: up to the last day
            // its header names, the days after it are dry, not missing.
            if (datLetzterSatz.year() > 0 && !(datLetzterSatz < vortag)) {
                datLeseTag = vortag;
                angekommen();
                return;
            }
            break;
        }
    }
    // Reached when the data end before the period or the bound is used up. The flag has to be
    // cleared first because DateiFehler throws.
    bSpulen = 0;
    DateiFehler(5794, sName, 10);
}

// ---- Writing ----

int CRegenMD::MDOeffnenZumSchreiben(int jahr)
{
    pTextAus.reset();
    // MDMakeFilename works on cDateiname, so the output name takes its place for that call and the
    // input name is put back at once.
    UxFilename kopie = cDateiname;
    cDateiname = cDateiname2;
    UxFilename name;
    MDMakeFilename(name, jahr);
    cDateiname = kopie;
    pTextAus = std::make_unique<UxFortranOutput>(UxNativePath(name).c_str());
    // The year's name is kept as the new pattern; on the next call its seventh and eighth
    // characters are replaced again.
    cDateiname2 = name;
    if (!pTextAus->is_open()) {
        pTextAus.reset();
        UxString n = name;
        throw CFehler(0, FEHLER_SCHREIBEN, n);
    }
    return 1;
}

// Only the CSV branch opens its own file. MD and UVF need pTextAus to be open beforehand; without
// it nothing is written and no error is raised.
void CRegenMD::SchreibeKopf(UxDate& d1, UxTime& t1, UxDate& d2, UxTime& t2)
{
    switch (iDateiTyp2) {
    case REGEN_MD:
        if (pTextAus)
            SchreibeKopfMD(*pTextAus, d1, t1, d2, t2);
        break;
    case REGEN_CSV:
        OeffneCSV();
        if (pCSVAus)
            SchreibeKopfCSV(*pCSVAus, d1, t1, d2, t2);
        break;
    case REGEN_UVF:
        if (pTextAus)
            SchreibeKopfUVF(*pTextAus, d1, t1, d2, t2);
        break;
    default: break;
    }
}

void CRegenMD::SchreibeTag()
{
    switch (iDateiTyp2) {
    case REGEN_MD:
        if (pTextAus)
            SchreibeTagMD(*pTextAus);
        break;
    case REGEN_CSV:
        if (pCSVAus)
            SchreibeTagCSV(*pCSVAus);
        break;
    case REGEN_UVF:
        if (pTextAus)
            SchreibeTagUVF(*pTextAus);
        break;
    default: break;
    }
}

// Writes the closing part of the format and then drops the stream, so a later SchreibeTag has no
// effect until a file is opened again.
void CRegenMD::SchreibeEnde()
{
    switch (iDateiTyp2) {
    case REGEN_MD:
        if (pTextAus)
            SchreibeEndeMD(*pTextAus);
        pTextAus.reset();
        break;
    case REGEN_CSV:
        if (pCSVAus)
            SchreibeEndeCSV(*pCSVAus);
        pCSVAus.reset();
        break;
    case REGEN_UVF:
        if (pTextAus)
            SchreibeEndeUVF(*pTextAus);
        pTextAus.reset();
        break;
    default: break;
    }
}

// Closes input and output alike but writes no end record; a finished output file needs
// SchreibeEnde before this.
void CRegenMD::SchliesseDatei()
{
    cLeser.Schliessen();
    if (pTextAus)
        pTextAus->flush();
    pTextAus.reset();
    if (pCSVAus)
        pCSVAus->flush();
    pCSVAus.reset();
}

// ---- MD layout ----

void CRegenMD::MDKopfzeile1(bool lfu)
{
    if (!cLeser.Zeile(sZeile))
        LeseFehlerZeile("Kopfzeile 1 fehlt");
    std::string z = sZeile;
    // LFU header lines may be shorter than the layout. Blanks fill them to column 79, the last one
    // read below.
    if (lfu && z.size() < 79)
        z.resize(79, ' ');
    sStation = UxString(Trim(Feld(z, 21, 50)).c_str());
    double x = 0.0, y = 0.0, h = 0.0;
    if (Zahl(Feld(z, 51, 58), x))
        fDateiX = x;
    if (Zahl(Feld(z, 60, 67), y))
        fDateiY = y;
    sSystem = UxString(Feld(z, 69, 71).c_str());
    if (Zahl(Feld(z, 73, 79), h))
        fHoehe = h;
    // Zero stands for "not set": the file's coordinates fill only a gap, and a value set earlier
    // wins. fDateiX and fDateiY keep what the file says in either case.
    if (fRechts == 0.0)
        fRechts = fDateiX;
    if (fHoch == 0.0)
        fHoch = fDateiY;
}

// Reads the interval, the unit, the period and the number of comments. The column numbers count
// from 1 and match the widths SchreibeKopfMD writes.
void CRegenMD::MDKopfzeile2()
{
    if (!cLeser.Zeile(sZeile))
        LeseFehlerZeile("Kopfzeile 2 fehlt");
    const std::string& z = sZeile;
    int w = 0;
    if (Ganzzahl(Feld(z, 21, 25), w))
        iIntervall = w;
    // An exponent that does not read counts as 0; one beyond nine places is no file of rain.
    int e = 0;
    if (!Ganzzahl(Feld(z, 26, 30), e))
        e = 0;
    else if (e < -9 || e > 9) {
        CString text = UxString(5798u);
        text.Replace("%1", cLeser.Pfad().c_str());
        char zahl[16];
        std::snprintf(zahl, sizeof zahl, "%d", e);
        text.Replace("%2", zahl);
        UxString t(text);
        throw CFehler(0, 10, t);
    }
    // The file gives the unit as a power of ten in mm. An exponent of -2 means hundredths, so 1 /
    // 0.01 = 100 units make one mm and a raw 125 is read as 1.25 mm.
    fEinheitenProMM = 1.0 / std::pow(10.0, e);
    int t = 0, m = 0, j = 0, hh = 0, mm = 0;
    // An unreadable number counts as 0, so a blank date fails the Gueltig test below and becomes
    // 0.0.0, which the rest of the code treats as "no date".
    auto lies = [&](int a, int b) {
        int v = 0;
        return Ganzzahl(Feld(z, a, b), v) ? v : 0;
    };
    t = lies(31, 32), m = lies(33, 34), j = lies(35, 38), hh = lies(39, 40), mm = lies(41, 42);
    datErsterSatz = Gueltig(t, m, j) ? UxDate(t, m, j) : UxDate(0, 0, 0);
    zeitErsterSatz = UxTime(hh >= 0 && hh < 24 ? hh : 0, mm >= 0 && mm < 60 ? mm : 0, 0, 0);
    t = lies(45, 46), m = lies(47, 48), j = lies(49, 52), hh = lies(53, 54), mm = lies(55, 56);
    datLetzterSatz = Gueltig(t, m, j) ? UxDate(t, m, j) : UxDate(0, 0, 0);
    zeitLetzterSatz = UxTime(hh >= 0 && hh < 24 ? hh : 0, mm >= 0 && mm < 60 ? mm : 0, 0, 0);
    if (Ganzzahl(Feld(z, 59, 63), w))
        iAnzKommentar = w;
    std::string art = Feld(z, 64, 64);
    // The kind decides how UVF output is written: 0 gives a cumulative curve, the others plain
    // values.
    iDatenArt = art == "N" ? 0 : art == "Q" ? 1 : 2;
    datSatz = datErsterSatz;
    // An interval outside the table is refused here, since nothing would then tell how many values
    // a record line holds.
    if (WerteProZeile(iIntervall) == 0)
        DateiFehler(5792, UxString(cLeser.Pfad().c_str()), 10);
}

// Comment lines carry day 0 in columns 6 and 7, so the first line with another day is the first
// record. Its position is saved because the openers return there, and its date must equal the
// header's first date.
int CRegenMD::MDKommentarzeile()
{
    int gelesen = 0;
    for (;;) {
        long pos = cLeser.Position();
        if (!cLeser.Zeile(sZeile)) {
            // No data record at all: the header names records the file does not hold.
            DateiFehler(5096, UxString(cLeser.Pfad().c_str()), 10);
        }
        ++gelesen;
        int tag = 0;
        if (Ganzzahl(Feld(sZeile, 6, 7), tag) && tag != 0) {
            iGespeichertePos = pos;
            // One less than the current number, so that reading the record again after the jump
            // gives it the same line number in error messages.
            iGespeicherteZeile = cLeser.ZeilenNummer() - 1;
            break;
        }
        // Stops the search at the eleventh line without a record instead of scanning a whole file
        // that has none.
        if (gelesen > 10)
            DateiFehler(5090, UxString(cLeser.Pfad().c_str()), 10);
    }
    int t = 0, m = 0, j = 0;
    Ganzzahl(Feld(sZeile, 6, 7), t);
    Ganzzahl(Feld(sZeile, 8, 9), m);
    Ganzzahl(Feld(sZeile, 10, 13), j);
    if (!Gueltig(t, m, j))
        LeseFehlerZeile("Datum");
    datErsteDaten = UxDate(t, m, j);
    if (datErsteDaten != datErsterSatz)
        DateiFehler(5096, UxString(cLeser.Pfad().c_str()), 10);
    // The record itself was counted too: two comment lines give gelesen = 3, and 3 - 1 must equal
    // the header's number. More than nine comments are refused even if the numbers agree.
    if (gelesen - 1 != iAnzKommentar || iAnzKommentar > 9)
        DateiFehler(5090, UxString(cLeser.Pfad().c_str()), 10);
    return 0;
}

// Looks only at the end of the file. A full record has 20 + 12 x 5 = 80 columns, so 220 bytes have
// room for a cut line, the last record and the end record.
void CRegenMD::MDKontrolliereLetztenDS()
{
    long laenge = cLeser.Laenge();
    long start = laenge > 220 ? laenge - 220 : 0;
    cLeser.Gehe(start);
    std::string zeile, vorher;
    if (start > 0)
        cLeser.Zeile(zeile); // the rest of a line cut by the start
    while (cLeser.Zeile(zeile)) {
        std::string t = zeile;
        while (!t.empty() && t.back() == ' ')
            t.pop_back();
        if (t.empty())
            return;
        // The end record has no usable date, so the last day is taken from the line before it and
        // compared with the header.
        if (t.back() == 'E') {
            int d = 0, m = 0, j = 0;
            Ganzzahl(Feld(vorher, 6, 7), d);
            Ganzzahl(Feld(vorher, 8, 9), m);
            Ganzzahl(Feld(vorher, 10, 13), j);
            datLetzteDaten = Gueltig(d, m, j) ? UxDate(d, m, j) : UxDate(0, 0, 0);
            if (datLetzteDaten != datLetzterSatz)
                DateiFehler(5096, UxString(cLeser.Pfad().c_str()), 11);
            return;
        }
        vorher = zeile;
    }
    DateiFehler(5096, UxString(cLeser.Pfad().c_str()), 11);
}

// Reads the header for its fields only and closes the file again. Errors are handled here rather
// than passed on, so fields read before the error stay set, and InitFaktor is skipped.
void CRegenMD::MDLeseKopf()
{
    cLeser.Schliessen();
    try {
        if (cDateiname.access(0) != 0 || !cLeser.Oeffnen(Pfad()))
            throw CFehler(0, 11, 5092u);
        MDKopfzeile1(false);
        MDKopfzeile2();
        MDKommentarzeile();
        InitFaktor();
    } catch (CFehler& f) {
        f.Behandlung();
    }
    cLeser.Schliessen();
}

void CRegenMD::LFULeseKopf()
{
    cLeser.Schliessen();
    try {
        if (cDateiname.access(0) != 0 || !cLeser.Oeffnen(Pfad()))
            throw CFehler(0, 11, 5092u);
        MDKopfzeile1(true);
        MDKopfzeile2();
        MDKommentarzeile();
        InitFaktor();
    } catch (CFehler& f) {
        f.Behandlung();
    }
    cLeser.Schliessen();
}

// Opens one year's file and leaves the reader on its first record. A missing file throws 5095 with
// the year, which ErmittleAlleDateien recognises; a file that will not open gives a message box
// and 0.
int CRegenMD::MDOeffnen(int jahr)
{
    cLeser.Schliessen();
    UxFilename name;
    MDMakeFilename(name, jahr);
    if (name.access(0) != 0) {
        char j[16];
        std::snprintf(j, sizeof j, "%4d", jahr);
        throw CFehler(0, 11, 5095u, UxString(j));
    }
    if (!cLeser.Oeffnen(PfadVon(name))) {
        // Builds the message from the file name and the part of text 5092 that starts at its first
        // blank.
        CString meldung = UxString(5092u);
        int blank = meldung.Find(' ');
        CString text = CString(static_cast<const char*>(name)) + (blank >= 0 ? meldung.Mid(blank) : CString(""));
        AfxMessageBox(text, MB_OK);
        return 0;
    }
    // Taken over only once the file is open. From here on the member names this year's file, so
    // callers that go through several years save and restore it.
    cDateiname = name;
    MDKopfzeile1(false);
    MDKopfzeile2();
    MDKommentarzeile();
    MDKontrolliereLetztenDS();
    // The checks have moved the reader to the end of the file, so it must go back to the first
    // record.
    cLeser.Gehe(iGespeichertePos, iGespeicherteZeile);
    // A record or date left from the previous year would be parsed again or break the date order.
    // datUeberlauf and fStundenwerte are left alone on purpose of the turn of the year: rain past
    // midnight on 31 December still reaches 1 January.
    bSatzOffen = 0;
    datVorherSatz = UxDate(0, 0, 0);
    return 1;
}

int CRegenMD::LFUOeffnen(int)
{
    // An LFU file spans the run. If it is already open its reading position must survive, so
    // nothing is read again.
    if (LaufDateiOffen())
        return 1;
    if (cDateiname.access(0) != 0 || !cLeser.Oeffnen(Pfad()))
        throw CFehler(0, 11, 5095u, UxString(""));
    MDKopfzeile1(true);
    MDKopfzeile2();
    MDKommentarzeile();
    cLeser.Gehe(iGespeichertePos, iGespeicherteZeile);
    bSatzOffen = 0;
    datVorherSatz = UxDate(0, 0, 0);
    LaufDateiMerken();
    return 1;
}

// The openers leave the record date where the header put it, on the file's first record:
// reading starts there, and winding forward brings it to the first day of the period.

int CRegenMD::MDNext(UxDate& aktuell, UxDate&, const unsigned& dt)
{
    if (!MDOeffnen(aktuell.year()))
        return 0;
    // Checked after opening, because the interval comes from the header just read.
    if (!CheckIntervallBreite(static_cast<int>(dt)))
        throw CFehler(0, 10, 5100u, sName);
    if (aktuell < datErsteDaten)
        throw CFehler(0, 10, 5101u);
    return 0;
}

int CRegenMD::LFUNext(UxDate& aktuell, UxDate&, const unsigned& dt)
{
    const bool neu = !LaufDateiOffen();
    LFUOeffnen(aktuell.year());
    if (!CheckIntervallBreite(static_cast<int>(dt)))
        throw CFehler(0, 10, 5100u, sName);
    // The start is compared only on a fresh opening; later calls continue from the position
    // already reached.
    if (neu && aktuell < datErsteDaten)
        throw CFehler(0, 10, 5101u);
    return 0;
}

int CRegenMD::BLOCKNext(UxDate&, UxDate&, const unsigned&)
{
    // Opened again at a change of year, the file would give the new year its own first days.
    if (LaufDateiOffen())
        return 1;
    if (cDateiname.access(0) != 0)
        throw CFehler(0, 11, 5095u, UxString(cDateiname));
    cLeser.Schliessen();
    if (!cLeser.Oeffnen(Pfad())) {
        CString meldung = UxString(5092u);
        int blank = meldung.Find(' ');
        AfxMessageBox(CString(static_cast<const char*>(cDateiname)) + (blank >= 0 ? meldung.Mid(blank) : CString("")),
                      MB_OK);
        return 0;
    }
    MDKopfzeile1(false);
    MDKopfzeile2();
    MDKommentarzeile();
    MDKontrolliereLetztenDS();
    cLeser.Gehe(iGespeichertePos, iGespeicherteZeile);
    bSatzOffen = 0;
    datVorherSatz = UxDate(0, 0, 0);
    // Marked only after every header check has passed; a failed opening is therefore tried again
    // on the next call.
    LaufDateiMerken();
    return 1;
}

// Parses the line in sZeile. A result of 1 means that the record belongs to a later day: the
// caller keeps the line and has it parsed again when that day comes. An 'E' record returns before
// its date is looked at.
int CRegenMD::MDLeseDatensatz()
{
    InitRegenHilfFeld();
    const std::string& z = sZeile;
    int t = 0, m = 0, j = 0, hh = 0, mm = 0;
    std::string art = Feld(z, 20, 20);
    cSatzArt = art.empty() ? ' ' : art[0];
    if (cSatzArt == 'E')
        return 0;
    if (!Ganzzahl(Feld(z, 6, 7), t) || !Ganzzahl(Feld(z, 8, 9), m) || !Ganzzahl(Feld(z, 10, 13), j) ||
        !Gueltig(t, m, j))
        LeseFehlerZeile("Datum");
    if (!Ganzzahl(Feld(z, 14, 15), hh) || !Ganzzahl(Feld(z, 16, 17), mm) || hh < 0 || hh > 23 || mm < 0 || mm > 59)
        LeseFehlerZeile("Uhrzeit");
    const double epm = fEinheitenProMM > 0.0 ? fEinheitenProMM : 1.0;
    int zaehler = -1;
    switch (cSatzArt) {
    case ' ':
    case '-':
        for (int i = 0; i < iProZeile && i < 12; ++i) {
            int roh = 0;
            // A field that does not read keeps the value InitRegenHilfFeld left in it.
            if (Ganzzahl(Feld(z, 21 + 5 * i, 25 + 5 * i), roh))
                fZeilenwerte[i] = roh / epm;
        }
        break;
    // One value stands for every interval of the line: a raw 25 at 100 units per mm puts 0.25 mm
    // into each of them.
    case 'K': {
        int roh = 0;
        Ganzzahl(Feld(z, 21, 25), roh);
        if (roh > 0)
            for (int i = 0; i < iProZeile && i < 12; ++i)
                fZeilenwerte[i] = roh / epm;
        zaehler = 0;
        break;
    }
    case 'A': zaehler = 1; break;
    case 'S': zaehler = 2; break;
    case 'N': zaehler = 3; break;
    default: return 0; // no values, and its date is not taken
    }
    UxDate d(t, m, j);
    // Dates may repeat but not go back. A kept record passes when parsed the second time because
    // its date is then equal.
    if (datVorherSatz.year() > 0 && d < datVorherSatz)
        LeseFehlerZeile("Datum vor dem vorigen Datensatz");
    datVorherSatz = d;
    zeitSatz = UxTime(hh, mm, 0, 0);
    datSatz = d;
    if (datSatz > datLeseTag)
        return 1;
    // A record kept for the next day is parsed again then; count it once.
    if (zaehler >= 0)
        ++iZaehler[zaehler];
    return 0;
}

// Fills the slots of one day. Records are read until one has a later date; that one stays in
// sZeile with bSatzOffen set, and the next call begins with it instead of reading a line.
UxDate CRegenMD::LeseTagMD(int addieren)
{
    fTagesRegen = 0.0;
    InitRegenfeld();
    // The day filled: in a run the model's day, while winding the file's next day.
    const bool lauf = !bSpulen && pTarveloObjekt;
    const UxDate tag = lauf ? pTarveloObjekt->datAktuell : datSatz;
    // What a record ran past midnight belongs to the day after it, even a day without records.
    const bool ueberlauf = datUeberlauf == tag;
    // The first slots of the day take over what the day before stored past midnight. The carry is
    // cleared in any case, so it cannot turn up on a later day.
    for (std::size_t i = 0; i < fStundenwerte.size(); ++i) {
        if (ueberlauf && i < fTageswerte.size())
            fTageswerte[i] = fStundenwerte[i];
        fStundenwerte[i] = 0.0;
    }
    if (lauf && tag < datSatz)
        return TagesEnde(datSatz, addieren); // a day without records
    UxDate ergebnis;
    bool gelesen = false;
    do {
        datLeseTag = datSatz;
        ergebnis = datSatz;
        if (!bSatzOffen) {
            bool zeile = false;
            // Blank lines between records are skipped; only a failed read counts as the end.
            while ((zeile = cLeser.Zeile(sZeile)) && Trim(sZeile).empty()) {
            }
            if (!zeile) {
                ergebnis = datSatz + 1;
                // The end is reported only when this day found no record. If it did, the day is
                // complete and the message waits for the next call.
                if (addieren && !gelesen)
                    DateiEndeMelden();
                bDateiEnde = 1;
                break;
            }
        }
        bSatzOffen = MDLeseDatensatz();
        if (!bSatzOffen) {
            if (cSatzArt == 'E')
                break;
            gelesen = true;
            if (iIntervall > 60) {
                // A line holds the whole day, from midnight whatever time it carries.
                for (int i = 0; i < iProZeile; ++i)
                    Speichere(i, fZeilenwerte[i], false);
            } else {
                // At 5 minutes a line starting 23:30 has basis 282 and reaches 282 + 12 = 294,
                // beyond 288. Its first six values fill the day, the other six go to
                // fStundenwerte, and datUeberlauf names the day they belong to.
                const long basis = Index(zeitSatz);
                for (int i = 0; i < iProZeile; ++i)
                    Speichere(basis + i, fZeilenwerte[i], false);
                if (basis + iProZeile > iAnzProTag)
                    datUeberlauf = datLeseTag + 1;
            }
        }
    } while (datLeseTag == datSatz);
    return TagesEnde(ergebnis, addieren);
}

// The widths are the file format: the fields must fall on the columns MDKopfzeile1 and
// MDKopfzeile2 read, such as the station in 21 to 50 and the height in 73 to 79.
void CRegenMD::SchreibeKopfMD(UxFortranOutput& out, UxDate& d1, UxTime&, UxDate& d2, UxTime&)
{
    // The code's five columns hold a code of five characters whole.
    UxString kbz = sKBZ.Left(5);
    out.A(5, kbz);
    out.A(8, " 0 0   0");
    out.I(2, 1);
    out.A(5, " 0 0 ");
    out.A(30, sStation.Left(30));
    out.F(8, 0, fRechts);
    out.X(1);
    out.F(8, 0, fHoch);
    out.X(1);
    out.A(3, sSystem.Left(3));
    out.X(1);
    out.F(7, 2, fHoehe);
    out.NL();
    const double epm = fEinheitenProMM > 0.0 ? fEinheitenProMM : 100.0;
    out.A(5, kbz);
    out.A(8, " 0 0   0");
    out.I(2, 2);
    out.A(5, " 0 0 ");
    out.I(5, iIntervall);
    // Reverses the step in MDKopfzeile2: 100 units per mm give log10(0.01) = -2. Rounding guards
    // against a logarithm just beside the whole number.
    out.I(5, static_cast<int>(std::lround(std::log10(1.0 / epm))));
    out.I(2, d1.day());
    out.I(2, d1.month());
    out.I(4, d1.year());
    out.I(2, 0);
    out.I(2, 0);
    out.I(2, 0);
    out.I(2, d2.day());
    out.I(2, d2.month());
    out.I(4, d2.year());
    out.I(2, 0);
    out.I(2, 0);
    out.I(2, 0);
    // Number of comment lines; it must agree with the loop below, since MDKommentarzeile compares
    // the two.
    out.I(5, 2);
    out.A(5, sArtText.Left(5));
    out.A(11, "MM/IB      ");
    out.NL();
    for (int nr = 3; nr <= 4; ++nr) {
        out.A(5, kbz);
        out.A(8, " 0 0   0");
        out.I(2, nr);
        out.A(5, " 0 0 ");
        out.A(1, " ");
        out.NL();
    }
}

void CRegenMD::SchreibeTagMD(UxFortranOutput& out)
{
    UxString kbz = sKBZ.Left(5);
    const UxDate& d = datLeseTag;
    // The 19 columns before the record kind: code, date, hour, minute and a zero. The kind then
    // falls on column 20, where MDLeseDatensatz looks for it.
    auto kopf = [&](int stunde, int minute, const char* art) {
        out.A(5, kbz);
        out.I(2, d.day());
        out.I(2, d.month());
        out.I(4, d.year());
        out.I(2, stunde);
        out.I(2, minute);
        out.I(2, 0);
        out.A(1, art);
    };
    // A dry day is one 'N' record without values, which keeps the day present in the file.
    if (fTagesRegen == 0.0) {
        kopf(0, 0, "N");
        out.NL();
        return;
    }
    const int epm = static_cast<int>(fEinheitenProMM > 0.0 ? fEinheitenProMM : 100.0);
    const int n = iProZeile > 0 ? iProZeile : 12;
    // At 5 minutes this makes 288 / 12 = 24 lines. Line k = 5 starts at slot 60, and 60 x 5 = 300
    // minutes gives 5:00.
    for (int k = 0; k < iAnzProTag / n; ++k) {
        int j0 = k * n;
        kopf(j0 * iIntervall / 60, j0 * iIntervall % 60, " ");
        for (int i = 0; i < n; ++i) {
            std::size_t j = static_cast<std::size_t>(j0 + i);
            double v = j < fTageswerte.size() ? fTageswerte[j] : 0.0;
            out.I(5, iRound(v * epm));
        }
        out.NL();
    }
}

void CRegenMD::SchreibeEndeMD(UxFortranOutput& out)
{
    // The 'E' follows 5 + 8 + 6 = 19 columns and is the last character of the line, which is how
    // MDKontrolliereLetztenDS finds it.
    out.A(5, sKBZ.Left(5));
    out.A(8, " 0 09999");
    out.A(6, " 0 0 0");
    out.A(1, "E");
    out.NL();
    out.close();
}

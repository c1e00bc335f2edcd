// The UVF, ASCII listing, dump, hourly, CSV and dfs0 rain files of the rain gauge.
#include "model/rain/RegenMD.h"

#include "base/UxCSV.h"
#include "base/UxFortran.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Fehler.h"
#include "model/rain/RegenDateiFelder.h"
#include "platform/Dfs0.h"
#include "platform/Number.h"
#include "platform/UiServices.h"

#include <cmath>
#include <cstdio>
#include <numeric>

using namespace regendatei;

namespace {

// DD.MM.YYYY
bool DatumPunkt(const std::string& feld, UxDate& d)
{
    // Exactly ten characters after trimming, so 1.5.1998 without leading zeros is refused. The
    // result is written only when everything fits.
    std::string f = Trim(feld);
    int t = 0, m = 0, j = 0;
    if (f.size() != 10 || f[2] != '.' || f[5] != '.' || !Ganzzahl(f.substr(0, 2), t) ||
        !Ganzzahl(f.substr(3, 2), m) || !Ganzzahl(f.substr(6, 4), j) || !Gueltig(t, m, j))
        return false;
    d = UxDate(t, m, j);
    return true;
}

// HH:MM or HH:MM:SS
bool ZeitDoppelpunkt(const std::string& feld, UxTime& z)
{
    std::string f = Trim(feld);
    int h = 0, m = 0, s = 0;
    if (f.size() < 5 || f[2] != ':' || !Ganzzahl(f.substr(0, 2), h) || !Ganzzahl(f.substr(3, 2), m))
        return false;
    // Seconds are read only from eight characters on; a shorter field such as 10:35 leaves them at
    // 0.
    if (f.size() >= 8 && (f[5] != ':' || !Ganzzahl(f.substr(6, 2), s)))
        return false;
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59)
        return false;
    z = UxTime(h, m, s, 0);
    return true;
}

// Two-digit year for the UVF columns: 1998 gives 98 and 2005 gives 5.
int ZweiStellen(int jahr)
{
    if (jahr >= 2000)
        return jahr - 2000;
    if (jahr > 1900)
        return jahr - 1900;
    return jahr;
}

} // namespace

// ---- UVF ----

UINT CRegenMD::UVFLeseKopfzeile()
{
    // A header read anew says anew whether the file holds a cumulative curve.
    bSummenlinie = 0;
    // Returns 0 for a usable header, otherwise the number of the message: 2144 when no "*Z"
    // follows the '$' lines, 5099 when one of the next three lines does not fit. The reader is
    // left on the first data line.
    bool ok = cLeser.Zeile(sZeile);
    while (ok && !sZeile.empty() && sZeile[0] == '$') {
        if (sZeile.find(": Summenlinie") != std::string::npos)
            bSummenlinie = 1;
        ok = cLeser.Zeile(sZeile);
    }
    if (!ok || sZeile != "*Z")
        return 2144u;
    std::string variable, station, zeitraum;
    if (!cLeser.Zeile(variable))
        return 5099u;
    // Ten columns are compared, so the unit further right does not matter. "NIEDERSCHL" is also
    // what SchreibeKopfUVF writes for data kind 0.
    UxString v(Trim(Feld(variable, 1, 10)).c_str());
    v.MakeUpper();
    UxDate d1, d2;
    // The order of the conditions is the order of the lines in the file: each read happens only if
    // the part before it succeeded.
    if (v != "NIEDERSCHL" || !cLeser.Zeile(station) || !cLeser.Zeile(zeitraum) ||
        !DatumJJMMTT(Feld(zeitraum, 1, 6), d1))
        return 5099u;
    UxString k(Feld(station, 1, 6).c_str());
    k.MakeUpper();
    sKBZ = k;
    sStation = UxString(Feld(station, 8, 17).c_str());
    datErsterSatz = d1;
    datErsteDaten = d1;
    // The run never reads the last date; a file that lacks it ends with its last line.
    datLetzterSatz = DatumJJMMTT(Feld(zeitraum, 11, 16), d2) ? d2 : UxDate(0, 0, 0);
    return 0;
}

UxString CRegenMD::UVFKopfText(UINT fehler) const
{
    CString text = UxString(fehler);
    text.Replace("%1", cLeser.Pfad().c_str());
    return UxString(text);
}

// Reads the header and then scans all data lines, since the interval is not stated in the file and
// the last date may be missing. UVFOeffnen later relies on what is found here.
void CRegenMD::UVFLeseKopf()
{
    cLeser.Schliessen();
    try {
        if (cDateiname.access(0) != 0 || !cLeser.Oeffnen(Pfad()))
            throw CFehler(0, 11, 5092u);
        iIntervall = 5;
        if (const UINT fehler = UVFLeseKopfzeile()) {
            if (fehler == 2144u)
                AfxMessageBox(2144u, MB_OK | MB_ICONEXCLAMATION);
            else
                AfxMessageBox(UVFKopfText(fehler), MB_OK | MB_ICONEXCLAMATION);
        } else {
            // Values lie on the five-minute grid, each in its own step. A file with a stamp
            // off that grid (minute data) is read minute by minute, so that no two of its
            // values share a step.
            std::string z, letzte;
            UxTime t;
            while (cLeser.Zeile(z)) {
                if (z.size() < 10)
                    continue;
                // A stamp of 10:03 leaves 3 after division by 5 and switches to one minute. Once
                // switched, the test is skipped for the remaining lines.
                if (iIntervall == 5 && ZeitHHMM(Feld(z, 7, 10), t) && t.minute() % 5 != 0)
                    iIntervall = 1;
                // Keeps the last line long enough to hold a stamp; its date replaces a missing end
                // date below.
                letzte.swap(z);
            }
            UxDate d;
            if (datLetzterSatz.year() == 0 && DatumJJMMTT(Feld(letzte, 1, 6), d))
                datLetzterSatz = d;
        }
        // A thousand units per mm match the three decimals of a UVF value. InitFaktor must follow
        // the scan: it gives 288 slots at five minutes and 1440 at one.
        fEinheitenProMM = 1000.0;
        InitFaktor();
    } catch (CFehler& f) {
        f.Behandlung();
    }
    cLeser.Schliessen();
}

int CRegenMD::UVFOeffnen()
{
    cLeser.Schliessen();
    if (cDateiname.access(0) != 0 || !cLeser.Oeffnen(Pfad()))
        throw CFehler(0, 11, 5092u);
    // Reading the header again would overwrite these three. They are saved and put back because
    // UVFLeseKopf may have taken the last date from the last line, and the header alone would
    // reset it to 0.0.0.
    int summenlinie = bSummenlinie;
    UxDate erste = datErsterSatz, letzte = datLetzterSatz;
    const UINT fehler = UVFLeseKopfzeile();
    bSummenlinie = summenlinie;
    // Without its header the data lines cannot be placed: the run stops instead of going
    // on without rain.
    if (fehler) {
        UxString text = UVFKopfText(fehler);
        throw CFehler(0, 10, text);
    }
    if (erste.year() > 0) {
        datErsterSatz = erste;
        datLetzterSatz = letzte;
    }
    // Reading starts with no kept line and a cumulative sum of 0, so the first value of a curve
    // counts in full.
    sZeile.clear();
    bSatzOffen = 0;
    fVorherSumme = 0.0;
    datVorherSatz = UxDate(0, 0, 0);
    return 1;
}

int CRegenMD::UVFNext(UxDate& aktuell, UxDate&, const unsigned& dt)
{
    // The one file stays open through the run. Opened, it reads from its first day on; the
    // days before that are dry.
    if (!LaufDateiOffen()) {
        UVFOeffnen();
        datSatz = datErsteDaten;
        // With the day before the start as last day read, TagOhneSaetze fills the gap: for a start
        // on 1 May and a first line on 4 May it returns 1, 2 and 3 May as dry, then the file is
        // read.
        datLeseTag = aktuell - 1;
        LaufDateiMerken();
    }
    if (!CheckIntervallBreite(static_cast<int>(dt)))
        throw CFehler(0, 10, 5100u, sName);
    return 0;
}

int CRegenMD::UVFLeseDatensatz()
{
    UxDate d;
    UxTime t;
    if (!DatumJJMMTT(Feld(sZeile, 1, 6), d))
        LeseFehlerZeile("Datum");
    if (!ZeitHHMM(Feld(sZeile, 7, 10), t))
        LeseFehlerZeile("Uhrzeit");
    double v = 0.0;
    std::string wert = Feld(sZeile, 11, 21);
    // A blank value counts as 0, while text that is no number stops the reading.
    if (!Trim(wert).empty() && !Zahl(wert, v, true))
        LeseFehlerZeile("Wert");
    if (v < 0.0)
        v = 0.0;
    // A cumulative curve yields the rise since the line before: 12.5 and then 13.1 give 0.6. A
    // smaller sum than before means a restarted curve and gives 0.
    fZeilenwerte[0] = bSummenlinie ? (v < fVorherSumme ? 0.0 : v - fVorherSumme) : v;
    datSatz = d;
    zeitSatz = t;
    // Must return before fVorherSumme changes. The line is parsed again on its own day, and with
    // the sum already moved on its rise would come out as 0.
    if (datSatz > datLeseTag)
        return 1;
    fVorherSumme = v;
    return 0;
}

UxDate CRegenMD::LeseTagUVF(int addieren)
{
    InitRegenfeld();
    if (TagOhneSaetze())
        return datLeseTag;
    UxDate ergebnis;
    bool gelesen = false;
    do {
        datLeseTag = datSatz;
        ergebnis = datSatz;
        // A line kept from the call before is used first; reading another here would lose it.
        if (!(bSatzOffen && !sZeile.empty())) {
            bool ok;
            // Lines too short for a stamp and a value are skipped, not taken as the end.
            while ((ok = cLeser.Zeile(sZeile)) && sZeile.size() < 10) {
            }
            // The end of the file closes the current day: its total enters the running sum only if
            // a line was read for it, and the date returned is one day further.
            if (!ok) {
                sZeile.clear();
                bSatzOffen = 0;
                if (addieren && !gelesen)
                    DateiEndeMelden();
                bDateiEnde = 1;
                TagesEnde(ergebnis, addieren && gelesen);
                return ergebnis + 1;
            }
        }
        bSatzOffen = UVFLeseDatensatz();
        if (!bSatzOffen) {
            // Rises that fall into the same slot are added up, since each is a separate part of
            // the curve. Plain values replace one another.
            Speichere(Index(zeitSatz), fZeilenwerte[0], bSummenlinie != 0);
            gelesen = true;
        }
    } while (datLeseTag == datSatz);
    return TagesEnde(ergebnis, addieren);
}

void CRegenMD::SchreibeKopfUVF(UxFortranOutput& out, UxDate& d1, UxTime& t1, UxDate& d2, UxTime& t2)
{
    // The sum and the gap mark run on over all the days written, so they are reset here and
    // nowhere in SchreibeTagUVF.
    fUVFSumme = 0.0;
    bUVFLuecke = 0;
    out.A(2, "*Z");
    out.NL();
    const char* variable = iDatenArt == 0 ? "NIEDERSCHL              [mm]" : iDatenArt == 1 ? "PEGEL            [m³/s]"
                                                                                          : "UNBEKANNT        [-]";
    out.A(30, variable);
    out.NL();
    out.A(15, sKBZ.Left(15));
    out.I(10, static_cast<int>(fRechts));
    out.I(10, static_cast<int>(fHoch));
    out.F(10, 3, fHoehe);
    out.NL();
    // Five fields of two columns put the second date at column 11, where UVFLeseKopfzeile expects
    // it.
    out.I(2, ZweiStellen(d1.year()));
    out.I(2, d1.month());
    out.I(2, d1.day());
    out.I(2, t1.hour());
    out.I(2, t1.minute());
    out.I(2, ZweiStellen(d2.year()));
    out.I(2, d2.month());
    out.I(2, d2.day());
    out.I(2, t2.hour());
    out.I(2, t2.minute());
    out.A(13, "       [Zeit]");
    out.NL();
}

// Writes wet intervals only, for data kind 0 as a running sum. After a gap a line for the interval
// before comes first, so that the curve stays level up to there: with a sum of 3.0 and 0.5 mm at
// 10:00 it writes 3.000 at 09:55 and 3.500 at 10:00.
void CRegenMD::SchreibeTagUVF(UxFortranOutput& out)
{
    auto zeile = [&](const UxDate& d, long minuten, double wert) {
        out.I(2, ZweiStellen(d.year()));
        out.I(2, d.month());
        out.I(2, d.day());
        out.I(2, static_cast<int>(minuten / 60));
        out.I(2, static_cast<int>(minuten % 60));
        out.F(10, 3, wert);
        out.NL();
    };
    const long n = static_cast<long>(fTageswerte.size());
    for (long i = 0; i < n; ++i) {
        double v = fTageswerte[static_cast<std::size_t>(i)];
        if (v <= 0.0) {
            // The mark outlives the day, so a dry evening is still known when the next morning
            // starts wet.
            bUVFLuecke = 1;
            continue;
        }
        if (bUVFLuecke) {
            // The interval before the first one lies on the previous day: at 5 minutes (288 - 1) x
            // 5 = 1435, which is 23:55.
            if (i == 0)
                zeile(datLeseTag - 1, (n - 1) * iIntervall, iDatenArt == 0 ? fUVFSumme : v);
            else
                zeile(datLeseTag, (i - 1) * iIntervall, iDatenArt == 0 ? fUVFSumme : v);
            bUVFLuecke = 0;
        }
        fUVFSumme += v;
        zeile(datLeseTag, i * iIntervall, iDatenArt == 0 ? fUVFSumme : v);
    }
}

void CRegenMD::SchreibeEndeUVF(UxFortranOutput& out)
{
    out.close();
}

// ---- ASCII listing ----

int CRegenMD::ASCIIKopfzeilen()
{
    std::string z;
    // Reads forward until line nr is in z. It cannot go back, so the calls below must keep rising
    // line numbers. A file that ends too early throws.
    auto zeile = [&](int nr) {
        while (cLeser.ZeilenNummer() < nr)
            if (!cLeser.Zeile(z))
                LeseFehlerZeile("Kopf unvollständig");
    };
    zeile(7);
    UxString k(Trim(Feld(z, 23, 30)).c_str());
    k.MakeUpper();
    sKBZ = k;
    zeile(8);
    sStation = UxString(Trim(Feld(z, 23, 30)).c_str());
    zeile(10);
    int t = 0, m = 0, j = 0;
    Ganzzahl(Feld(z, 23, 24), t), Ganzzahl(Feld(z, 26, 27), m), Ganzzahl(Feld(z, 29, 32), j);
    datErsterSatz = Gueltig(t, m, j) ? UxDate(t, m, j) : UxDate(0, 0, 0);
    // Cleared so that no part of the first date can remain in the last one when a field does not
    // read.
    t = m = j = 0;
    Ganzzahl(Feld(z, 38, 39), t), Ganzzahl(Feld(z, 41, 42), m), Ganzzahl(Feld(z, 44, 47), j);
    datLetzterSatz = Gueltig(t, m, j) ? UxDate(t, m, j) : UxDate(0, 0, 0);
    zeile(16);
    iGespeichertePos = cLeser.Position();
    iGespeicherteZeile = cLeser.ZeilenNummer();
    zeile(18);
    t = m = j = 0;
    if (!Ganzzahl(Feld(z, 6, 7), t) || !Ganzzahl(Feld(z, 9, 10), m) || !Ganzzahl(Feld(z, 12, 15), j) ||
        !Gueltig(t, m, j))
        LeseFehlerZeile("Datum");
    datErsteDaten = UxDate(t, m, j);
    cLeser.Gehe(iGespeichertePos, iGespeicherteZeile);
    fEinheitenProMM = 100.0;
    // The listing is read as five-minute data; InitFaktor turns that into 288 slots.
    iIntervall = 5;
    InitFaktor();
    return 0;
}

void CRegenMD::ASCIILeseKopf()
{
    cLeser.Schliessen();
    try {
        if (cDateiname.access(0) != 0 || !cLeser.Oeffnen(Pfad()))
            throw CFehler(0, 11, 5092u);
        ASCIIKopfzeilen();
    } catch (CFehler& f) {
        f.Behandlung();
    }
    cLeser.Schliessen();
}

int CRegenMD::ASCIINext(UxDate& aktuell, UxDate&, const unsigned& dt)
{
    cLeser.Schliessen();
    // Holds the start day only for the comparison with the header's first date further down; after
    // that it is set to the first day with data.
    datSatz = aktuell;
    UxFilename f = cDateiname;
    std::string name = static_cast<const char*>(f.GetFilename());
    char zz[8];
    std::snprintf(zz, sizeof zz, "%02d", ((aktuell.year() % 100) + 100) % 100);
    // Places the year like MDMakeFilename, but for any extension. The result stays local, so
    // cDateiname keeps the name it was given.
    if (name.size() == 6)
        name += zz;
    else if (name.size() == 7) {
        name[6] = zz[0];
        name += zz[1];
    } else if (name.size() > 7) {
        name[6] = zz[0];
        name[7] = zz[1];
    }
    UxFilename jahr;
    jahr.set(f.GetDrive(), f.GetDirectory(), UxString(name.c_str()), f.GetExtension());
    if (jahr.access(0) != 0 || !cLeser.Oeffnen(PfadVon(jahr))) {
        char j[16];
        std::snprintf(j, sizeof j, "%4d", aktuell.year());
        throw CFehler(0, 11, 5095u, UxString(j));
    }
    ASCIIKopfzeilen();
    if (!CheckIntervallBreite(static_cast<int>(dt)))
        throw CFehler(0, 10, 5100u, sName);
    // A listing holds only the wet intervals: its first line is the year's first rain, and
    // the days before it within the year its header names are dry.
    if (datSatz < datErsterSatz)
        throw CFehler(0, 10, 5101u);
    // The year's file reads from its first day on; the days before that are dry.
    datSatz = datErsteDaten;
    // Makes TagOhneSaetze return the days from the start up to the first rain as dry days.
    datLeseTag = aktuell - 1;
    bSatzOffen = 0;
    datVorherSatz = UxDate(0, 0, 0);
    return 0;
}

int CRegenMD::ASCIILeseDatensatz()
{
    int t = 0, m = 0, j = 0, hh = 0, mm = 0;
    if (!Ganzzahl(Feld(sZeile, 6, 7), t) || !Ganzzahl(Feld(sZeile, 9, 10), m) ||
        !Ganzzahl(Feld(sZeile, 12, 15), j) || !Gueltig(t, m, j))
        LeseFehlerZeile("Datum");
    if (!Ganzzahl(Feld(sZeile, 17, 18), hh) || !Ganzzahl(Feld(sZeile, 20, 21), mm) || hh < 0 || hh > 23 || mm < 0 ||
        mm > 59)
        LeseFehlerZeile("Uhrzeit");
    double v = 0.0;
    std::string wert = Feld(sZeile, 29, 33);
    if (!Trim(wert).empty() && !Zahl(wert, v, true))
        LeseFehlerZeile("Wert");
    fZeilenwerte[0] = v;
    zeitSatz = UxTime(hh, mm, 0, 0);
    datSatz = UxDate(t, m, j);
    // 1 tells LeseTagASCII to keep the line for a later day.
    return datSatz > datLeseTag ? 1 : 0;
}

UxDate CRegenMD::LeseTagASCII(int addieren)
{
    InitRegenfeld();
    if (TagOhneSaetze())
        return datLeseTag;
    datLeseTag = datSatz;
    UxDate ergebnis = datSatz;
    // Next clears bDateiEnde, so this branch lasts until the next file is opened.
    if (bDateiEnde || !cLeser.IstOffen()) {
        // The days after the data are dry: their rain is 0, not that of the last day read.
        fTagesRegen = 0.0;
        if (addieren)
            DateiEndeMelden();
        return ergebnis + 1;
    }
    bool gelesen = false;
    for (;;) {
        if (!bSatzOffen) {
            bool ok;
            // A data line has its date in columns 6 to 15 and a '-' in column 16. The test of
            // column 13 rejects ruled lines made of dashes, and the first character rejects lines
            // beginning with a form feed or the control character 0x0F.
            auto datenzeile = [](const std::string& z) {
                return !z.empty() && z[0] != '\f' && z[0] != '\x0f' && z.size() >= 16 && z[12] != '-' && z[15] == '-';
            };
            while ((ok = cLeser.Zeile(sZeile)) && !datenzeile(sZeile)) {
            }
            if (!ok) {
                bDateiEnde = 1;
                if (addieren && !gelesen)
                    DateiEndeMelden();
                // The total is added only if the day had a line, so reaching the end on an empty
                // day leaves the running sum alone.
                TagesEnde(ergebnis, addieren && gelesen);
                return ergebnis + 1;
            }
        }
        bSatzOffen = ASCIILeseDatensatz();
        if (!bSatzOffen) {
            Speichere(Index(zeitSatz), fZeilenwerte[0], false);
            gelesen = true;
        }
        // A later date ends the day; the line that brought it waits in sZeile with bSatzOffen set.
        if (datLeseTag != datSatz)
            break;
        datLeseTag = datSatz;
        ergebnis = datSatz;
    }
    return TagesEnde(ergebnis, addieren);
}

// ---- Dump ----

void CRegenMD::DMPLeseKopfzeile()
{
    std::string z;
    // Moves forward to the given line and leaves it in z; a file that ends before it throws.
    auto zeile = [&](int nr) {
        while (cLeser.ZeilenNummer() < nr)
            if (!cLeser.Zeile(z))
                LeseFehlerZeile("Kopf unvollständig");
    };
    zeile(5);
    UxDate d;
    datErsterSatz = DatumPunkt(Feld(z, 21, 30), d) ? d : UxDate(0, 0, 0);
    datLetzterSatz = DatumPunkt(Feld(z, 32, 41), d) ? d : UxDate(0, 0, 0);
    zeile(7);
    UxString k(Trim(Feld(z, 21, 30)).c_str());
    k.MakeUpper();
    sKBZ = k;
    zeile(8);
    sStation = UxString(Trim(Feld(z, 21, 30)).c_str());
    double x = 0.0;
    zeile(10);
    // Unlike the MD header, a readable coordinate here replaces one set earlier.
    if (Zahl(Feld(z, 21, 30), x))
        fRechts = x;
    zeile(11);
    if (Zahl(Feld(z, 21, 30), x))
        fHoch = x;
    zeile(18);
    datErsteDaten = datErsterSatz;
}

void CRegenMD::DMPLeseKopf()
{
    cLeser.Schliessen();
    try {
        if (cDateiname.access(0) != 0 || !cLeser.Oeffnen(Pfad()))
            throw CFehler(0, 11, 5092u);
        DMPLeseKopfzeile();
        fEinheitenProMM = 100.0;
        // One-minute data: InitFaktor makes 1440 slots a day.
        iIntervall = 1;
        InitFaktor();
    } catch (CFehler& f) {
        f.Behandlung();
    }
    cLeser.Schliessen();
}

// Sets neither interval nor unit; they come from DMPLeseKopf, which has to run first.
int CRegenMD::DMPOeffnen()
{
    cLeser.Schliessen();
    if (cDateiname.access(0) != 0 || !cLeser.Oeffnen(Pfad()))
        throw CFehler(0, 11, 5092u);
    DMPLeseKopfzeile();
    bSatzOffen = 0;
    datVorherSatz = UxDate(0, 0, 0);
    return 1;
}

int CRegenMD::DMPNext(UxDate& aktuell, UxDate&, const unsigned& dt)
{
    // The one file stays open through the run: opened again at a change of year, it would
    // give the new year its own first days.
    const bool neu = !LaufDateiOffen();
    if (neu)
        DMPOeffnen();
    // Tested on every call, even if the file is already open, because dt may differ from one call
    // to the next.
    if (!CheckIntervallBreite(static_cast<int>(dt)))
        throw CFehler(0, 10, 5100u, sName);
    if (!neu)
        return 0;
    if (aktuell < datErsteDaten)
        throw CFehler(0, 10, 5101u);
    // It reads from its first day on.
    datSatz = datErsteDaten;
    // LaufDateiMerken comes last, so a start refused above does not mark the file as opened for
    // the run.
    datLeseTag = aktuell - 1;
    LaufDateiMerken();
    return 0;
}

// Checks date, time and value in turn and stops with the line number at the first that does not
// read. A blank value is 0; a result of 1 keeps the line for its own day.
int CRegenMD::DMPLeseDatensatz()
{
    UxDate d;
    UxTime t;
    if (!DatumPunkt(Feld(sZeile, 1, 10), d))
        LeseFehlerZeile("Datum");
    if (!ZeitDoppelpunkt(Feld(sZeile, 12, 19), t))
        LeseFehlerZeile("Uhrzeit");
    double v = 0.0;
    std::string wert = Feld(sZeile, 21, 30);
    if (!Trim(wert).empty() && !Zahl(wert, v, true))
        LeseFehlerZeile("Wert");
    fZeilenwerte[0] = v;
    datSatz = d;
    zeitSatz = t;
    return datSatz > datLeseTag ? 1 : 0;
}

UxDate CRegenMD::LeseTagDMP(int addieren)
{
    InitRegenfeld();
    if (TagOhneSaetze())
        return datLeseTag;
    UxDate ergebnis;
    bool gelesen = false;
    do {
        datLeseTag = datSatz;
        ergebnis = datSatz;
        if (bDateiEnde) {
            // The days after the data are dry: their rain is 0, not that of the last day read.
            fTagesRegen = 0.0;
            if (addieren)
                DateiEndeMelden();
            return ergebnis + 1;
        }
        if (!bSatzOffen) {
            bool ok;
            // Lines with fewer than ten characters cannot hold a date and are passed over.
            while ((ok = cLeser.Zeile(sZeile)) && sZeile.size() < 10) {
            }
            if (!ok) {
                bDateiEnde = 1;
                if (addieren && !gelesen)
                    DateiEndeMelden();
                TagesEnde(ergebnis, addieren && gelesen);
                return ergebnis;
            }
        }
        bSatzOffen = DMPLeseDatensatz();
        if (!bSatzOffen) {
            // A second value for the same minute replaces the first.
            Speichere(Index(zeitSatz), fZeilenwerte[0], false);
            gelesen = true;
        }
    } while (datLeseTag == datSatz);
    return TagesEnde(ergebnis, addieren);
}

// ---- Hourly ----

void CRegenMD::HLYLeseKopf()
{
    cLeser.Schliessen();
    try {
        if (cDateiname.access(0) != 0 || !cLeser.Oeffnen(Pfad()))
            throw CFehler(0, 11, 5092u);
        // Only the code in the first seven columns is taken from the file; unit and interval are
        // fixed. At 60 minutes the day has 24 slots and one for the hour after midnight.
        std::string z;
        if (!cLeser.Zeile(z))
            LeseFehlerZeile("Kopf unvollständig");
        UxString k(Trim(Feld(z, 1, 7)).c_str());
        k.MakeUpper();
        sKBZ = k;
        fEinheitenProMM = 100.0;
        iIntervall = 60;
        InitFaktor();
    } catch (CFehler& f) {
        f.Behandlung();
    }
    cLeser.Schliessen();
}

// ---- CSV output ----

void CRegenMD::OeffneCSV()
{
    // Releases an earlier output before the new one is created, since both may have the same name.
    pCSVAus.reset();
    pCSVAus = std::make_unique<UxCSVOutput>(UxNativePath(cDateiname2).c_str(), 0, 1, ' ', 1, ';', platform::DecimalChar());
    if (!pCSVAus->is_open()) {
        pCSVAus.reset();
        UxString n = cDateiname2;
        throw CFehler(0, FEHLER_SCHREIBEN, n);
    }
}

void CRegenMD::SchreibeTagCSV(UxCSVOutput& out)
{
    try {
        for (std::size_t i = 0; i < fTageswerte.size(); ++i) {
            // Dry intervals are left out, so a dry day adds no line at all.
            if (fTageswerte[i] <= 0.0)
                continue;
            // Start of the interval in minutes: slot 127 at 5 minutes is 635, written as 10:35.
            long minuten = static_cast<long>(i) * iIntervall;
            // A copy, so that the output format does not stick to datLeseTag.
            UxDate d = datLeseTag;
            d.setFormat(0);
            d.setSeparator('.');
            UxTime t(static_cast<int>(minuten / 60), static_cast<int>(minuten % 60), 0, 0);
            t.setFormat(1);
            out << static_cast<UxString>(d) << static_cast<UxString>(t) << fTageswerte[i];
            out.nextline();
        }
    } catch (UxCSVOutput::Failure&) {
        throw ::SchreibFehler(out);
    }
}

void CRegenMD::SchreibeEndeCSV(UxCSVOutput& out)
{
    out.close();
}

// ---- dfs0 ----

int CRegenMD::DHIOeffnen(int behalten)
{
    // Once steps have been consumed the series stays open and goes on from its index. A series
    // opened only for its head has index 0 and is opened afresh.
    if (pDfs0 && iDfs0Index != 0)
        return 1;
    // Without a component no file was opened: the run's check names that cause, a read of the
    // gauge's head says nothing of a file it never looked at.
    if (!platform::Dfs0Verfuegbar()) {
        pDfs0.reset();
        iDfs0Anzahl = 0;
        return 0;
    }
    pDfs0 = platform::ErzeugeDfs0Reihe();
    if (!pDfs0->Oeffnen(Pfad())) {
        AfxMessageBox("The Timeseries data file specified is not valid", MB_OK);
        pDfs0.reset();
        iDfs0Anzahl = 0;
        return 0;
    }
    // Time stamps are days since 30.12.1899 with the time as fraction, so 1.5 is noon on
    // 31.12.1899.
    auto datum = [](double ole) {
        double tage = std::floor(ole);
        return UxDate(30, 12, 1899) + static_cast<long>(tage);
    };
    iDfs0Anzahl = pDfs0->AnzahlSchritte();
    iDfs0Index = 0;
    if (iDfs0Anzahl > 0) {
        datErsterSatz = datum(pDfs0->Zeitpunkt(1));
        datLetzterSatz = datum(pDfs0->Zeitpunkt(iDfs0Anzahl));
        datErsteDaten = datErsterSatz;
    }
    sDfs0Einheit = pDfs0->Einheit(1);
    // A head reading keeps the dates but sets the number of steps to 0, so nothing can be read
    // until the series is opened for the run.
    if (!behalten)
        iDfs0Anzahl = 0;
    return 1;
}

UxDate CRegenMD::DHILeseTag(int addieren)
{
    auto datum = [this](int schritt) {
        return UxDate(30, 12, 1899) + static_cast<long>(std::floor(pDfs0->Zeitpunkt(schritt)));
    };
    // The day filled: in a run the model's day; while winding the day of the next step, so
    // that the steps of the period's first day stay for the run.
    UxDate tag = pTarveloObjekt ? pTarveloObjekt->datAktuell : datLeseTag;
    if (bSpulen && pDfs0 && iDfs0Index < iDfs0Anzahl)
        tag = datum(iDfs0Index + 1);
    datLeseTag = tag;
    InitRegenfeld();
    UxDate letzter = tag;
    if (pDfs0) {
        // A rate in mm/h covers one interval of the file.
        const double faktor = sDfs0Einheit == "mm/h" ? iIntervall / 60.0 : 1.0;
        for (int n = 0; n < iAnzProTag; ++n) {
            // The index names the last step consumed and steps count from 1, so it is raised
            // before reading.
            ++iDfs0Index;
            if (iDfs0Index > iDfs0Anzahl) {
                iDfs0Index = iDfs0Anzahl;
                bDateiEnde = 1;
                break;
            }
            double ole = pDfs0->Zeitpunkt(iDfs0Index);
            double tage = std::floor(ole);
            UxDate d = UxDate(30, 12, 1899) + static_cast<long>(tage);
            // The first step of a later day is handed back by lowering the index, and the next
            // call starts with it.
            if (d > tag) {
                --iDfs0Index;
                break;
            }
            letzter = d;
            // The fraction of a day is seldom exact in binary; cutting it off could turn 10:35
            // into 10:34 and shift the value by one slot.
            long minute = std::lround((ole - tage) * 1440.0);
            UxTime t(static_cast<int>(minute / 60 % 24), static_cast<int>(minute % 60), 0, 0);
            // Added rather than replaced, so several steps within one interval sum up.
            Speichere(Index(t), pDfs0->Wert(1, iDfs0Index) * faktor, true);
        }
        // The next step's day, for winding forward to stop before the period.
        bSatzOffen = iDfs0Index < iDfs0Anzahl ? 1 : 0;
        if (bSatzOffen)
            datSatz = datum(iDfs0Index + 1);
    }
    if (addieren)
        TagesEnde(letzter, addieren);
    return letzter;
}

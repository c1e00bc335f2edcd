// The hydrograph files of a flow element: a CSV table, a UVF file or a wave file, with a
// file per pollutant and one for the temperature where asked.
#include "model/flow/Abfluss.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Allgemein.h"
#include "model/objects/AusgabePfad.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/quality/StoffG.h"
#include "platform/Number.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <string>

namespace {

// InitSimulation tests the wave format by its bare value 2, so these numbers have to agree with
// it.
constexpr int FORMAT_CSV = 0;
constexpr int FORMAT_UVF = 1;
constexpr int FORMAT_WELLE = 2;

// A value without a name here, such as 1, falls to the m³/s branches below. The water level takes
// them too and differs in the heading of a UVF file.
constexpr int EINHEIT_LS = 0;
constexpr int EINHEIT_MM = 2;
constexpr int EINHEIT_WASSERSTAND = 3;

UxString Text(UINT id)
{
    UxString s;
    s.LoadString(id);
    return s;
}

UxString EinheitAbfluss(int einheit)
{
    switch (einheit) {
    case EINHEIT_LS: return Text(1752);  // [l/s]
    case EINHEIT_MM: return Text(1774);  // [mm]
    default: return Text(1760);          // [m³/s]
    }
}

// The flow's unit factor is applied to the loads as well: 1000 turns kg/s into g/s, and the depth
// factor turns kg/s over hectares into g/m².
UxString EinheitFracht(int einheit)
{
    switch (einheit) {
    case EINHEIT_LS: return UxString("[g/s]");
    case EINHEIT_MM: return UxString("[g/m2]");
    default: return UxString("[kg/s]");
    }
}

UxString EinheitKonz()
{
    return Text(1771); // [mg/l]
}

// The UVF dates carry two-digit years, which the header's century completes: 1999 is split into
// 1900 and 99.
int Jahrhundert(int jahr)
{
    return jahr < 2000 ? 1900 : 2000;
}

std::string Format(const char* muster, double wert)
{
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, muster, wert);
    std::string s = puffer;
    // snprintf uses the decimal sign of the C locale; the files made with this function take a
    // point.
    std::replace(s.begin(), s.end(), ',', '.');
    return s;
}

std::string JJMMTT(const UxDateTime& dt)
{
    char puffer[16];
    std::snprintf(puffer, sizeof puffer, "%02d%02d%02d", dt.year() % 100, dt.month(), dt.day());
    return puffer;
}

std::string HHMM(const UxDateTime& dt)
{
    char puffer[16];
    std::snprintf(puffer, sizeof puffer, "%02d%02d", dt.hour(), dt.minute());
    return puffer;
}

// A pollutant's name as part of a file name.
std::string DateiTeil(const CString& name)
{
    std::string s = name.c_str();
    // Control characters and those Windows forbids in file names become an underscore, so NH4/N
    // turns into NH4_N. The cast keeps letters above 127 from counting as negative and being
    // replaced.
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 32 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
            c = '_';
    return s;
}

// Lets file names be compared without regard to case, as Windows does. tolower needs the unsigned
// value; a negative char would be undefined behaviour.
std::string Klein(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Date and time in the library's ordinary text forms, whatever form the objects were last
// read or written in.
std::string DatumZeit(const UxDate& datum, const UxTime& zeit)
{
    // Copies, because setFormat changes the object and the callers pass the model's own date and
    // time.
    UxDate d = datum;
    UxTime t = zeit;
    d.setFormat(0);
    t.setFormat(1);
    return std::string(static_cast<UxString>(d).c_str()) + " " + static_cast<UxString>(t).c_str();
}

void Zeile(UxCSVOutput& out, const std::string& text)
{
    out << text.c_str();
    out.nextline();
}

} // namespace

// The open files and the sums of the running interval. The sums are cleared when an interval is
// full, the files stay open until Schliessen; both outlive a single step.
struct CAbfluss::SGanglinie {
    std::unique_ptr<UxCSVDatei> pAusgabe;
    std::array<std::unique_ptr<UxCSVDatei>, MAX_STOFFE> pAusgabeStoff;
    std::unique_ptr<UxCSVDatei> pAusgabeTemp;
    // Unit factor of one step; a line carries the mean of the steps summed.
    double fAusgabeFaktor = 1.0;
    int iSchrittZaehler = 0;
    double fSummeQ = 0.0;
    double fSummeTemp = 0.0;
    std::array<double, MAX_STOFFE> fSummeFracht{};
    // Pollutant columns or files and the temperature of the open output.
    int iStoffe = 0;
    bool bTemp = false;
};

// SGanglinie is complete in this source file alone, so the deletion has to be compiled here.
void CAbfluss::SGanglinieLoescher::operator()(SGanglinie* g) const
{
    delete g;
}

// The pointer is set before GanglinieStart runs, because that method returns at once without it.
// The call gives the new object its unit factor before the first value is converted.
CAbfluss::SGanglinie& CAbfluss::Ganglinie()
{
    if (!pGanglinie) {
        pGanglinie.reset(new SGanglinie);
        GanglinieStart();
    }
    return *pGanglinie;
}

void CAbfluss::GanglinieStart()
{
    // Made when a step first writes: a large model's elements mostly write none, and the
    // interval's sums of every pollutant are a few hundred bytes.
    if (!pGanglinie)
        return;
    SGanglinie& g = *pGanglinie;
    g.iSchrittZaehler = 0;
    g.fSummeQ = g.fSummeTemp = 0.0;
    g.fSummeFracht.fill(0.0);
    switch (iAusgabeEinheit) {
    case EINHEIT_LS:
        g.fAusgabeFaktor = 1000.0;
        break;
    case EINHEIT_MM: {
        // Runoff depth over the area above; without an area there is no depth to give.
        const double flaeche = getFlaecheRekursiv();
        // With 300 s and 2 ha the factor is 300 / 2 * 0.1 = 15, so 0.1 m³/s becomes 1.5 mm. A line
        // therefore gives the mean depth per step, not the depth of the interval.
        g.fAusgabeFaktor = flaeche > 0.0 ? Zeitschritt() / flaeche * 0.1 : 0.0;
        break;
    }
    default:
        g.fAusgabeFaktor = 1.0;
        break;
    }
}

UxString CAbfluss::GetAusgabeBeginn()
{
    return UxString(DatumZeit(dtAusgabeBeginn.GetDate(), dtAusgabeBeginn.GetTime()).c_str());
}

UxString CAbfluss::GetAusgabeEnde()
{
    return UxString(DatumZeit(dtAusgabeEnde.GetDate(), dtAusgabeEnde.GetTime()).c_str());
}

// ---- File names ----

UxFilename CAbfluss::TempDatei() const
{
    UxFilename datei = cAusgabeDatei;
    CString name = datei.GetFilename();
    datei.newName(name + "_Temp");
    return datei;
}

UxFilename CAbfluss::StoffDatei(int i) const
{
    // The whole pollutant name: a few letters of it are not enough to tell two pollutants
    // apart. A name still taken (by the main or temperature file or an earlier pollutant)
    // gets the pollutant's number.
    UxFilename haupt = cAusgabeDatei;
    const CString name = haupt.GetFilename();
    std::vector<std::string> vergeben{Klein(haupt.c_str()), Klein(TempDatei().c_str())};
    CStoffG* stoffe = pTarveloObjekt ? pTarveloObjekt->pStoffG : nullptr;
    UxFilename datei = cAusgabeDatei;
    // The earlier names are rebuilt on each call, so the result depends on i and not on the order
    // of calls. Pollutants CSB and csb give _CSB and _csb_2; a first pollutant called Temp gives
    // _Temp_1, as _Temp belongs to the temperature file.
    for (int k = 0; k <= i; ++k) {
        std::string teil = stoffe ? DateiTeil(stoffe->getNameKonz(k)) : std::string();
        if (teil.empty())
            teil = "Stoff" + std::to_string(k + 1);
        datei = cAusgabeDatei;
        datei.newName(name + ("_" + teil).c_str());
        if (std::find(vergeben.begin(), vergeben.end(), Klein(datei.c_str())) != vergeben.end()) {
            datei = cAusgabeDatei;
            datei.newName(name + ("_" + teil + "_" + std::to_string(k + 1)).c_str());
        }
        vergeben.push_back(Klein(datei.c_str()));
    }
    return datei;
}

// ---- Headers ----

void CAbfluss::SchreibeKopf()
{
    // In a series only the run numbered 0 gets a header. The return comes before the closing
    // below, so files open at this point stay untouched.
    if (pTarveloObjekt && pTarveloObjekt->pAllgemein && pTarveloObjekt->pAllgemein->bSerienlauf &&
        pTarveloObjekt->iSerienLauf != 0)
        return;
    // Files still open from an earlier run are closed before the same paths are opened again.
    GibLaufDateienAuf();
    // The check reports output without a file (1203); a run without a name writes nothing.
    if (!bAusgabe || cAusgabeDatei.IsEmpty())
        return;
    if (iAusgabeFormat != FORMAT_CSV && iAusgabeFormat != FORMAT_UVF && iAusgabeFormat != FORMAT_WELLE)
        return;
    SGanglinie& g = Ganglinie();
    // The fixed arrays hold MAX_STOFFE entries, so the count is limited before it serves as an
    // index.
    const int nModell = pTarveloObjekt ? std::clamp(pTarveloObjekt->iAnzStoffe, 0, MAX_STOFFE) : 0;
    CStoffG* stoffe = pTarveloObjekt ? pTarveloObjekt->pStoffG : nullptr;
    g.iStoffe = 0;
    if (bAusgabeFracht)
        g.iStoffe = iAusgabeFormat == FORMAT_CSV ? nModell : (stoffe ? nModell : 0);
    g.bTemp = CTarveloObjekt::IsTovraTemp() != 0;

    const UxString einheit = EinheitAbfluss(iAusgabeEinheit);
    const UxString stoffEinheit = bAusgabeKonz ? EinheitKonz() : EinheitFracht(iAusgabeEinheit);
    const std::string stoffArt = bAusgabeKonz ? "KONZ" : "FRACHT";
    const std::string name = sName.c_str();
    const std::string beginn = GetAusgabeBeginn().c_str();
    const std::string ende = GetAusgabeEnde().c_str();
    const int minuten = (pTarveloObjekt ? pTarveloObjekt->iZeitschrittMin : 0) * iAusgabeIntervall;

    // The file being written, for the failure report.
    UxFilename aktuell = cAusgabeDatei;
    // Stays valid after the lambda returns: the unique_ptr is moved into the struct, the file
    // object keeps its address.
    const UxCSVOutput* offen = nullptr;
    auto oeffne = [&](const UxFilename& datei, bool csv) {
        const std::string pfad = AusgabePfad(pTarveloObjekt, datei);
        // The table follows the platform's decimal character, the fixed-column formats keep the
        // point.
        auto out = csv ? std::make_unique<UxCSVDatei>(pfad.c_str(), 0, 1, ' ', 1, ';', platform::DecimalChar())
                       : std::make_unique<UxCSVDatei>(pfad.c_str(), 0, 0, ' ', 0, ';', '.');
        offen = out.get();
        return out;
    };
    auto kopfUVF = [&](UxCSVOutput& out, const std::string& art, const std::string& einheitFeld) {
        char zeile[160];
        Zeile(out, "*Z");
        std::snprintf(zeile, sizeof zeile, "%-15s%-15s%4d %4d", art.c_str(), einheitFeld.c_str(),
                      Jahrhundert(dtAusgabeBeginn.year()), Jahrhundert(dtAusgabeEnde.year()));
        Zeile(out, zeile);
        std::snprintf(zeile, sizeof zeile, "%-15s%10d%10d", name.c_str(), 0, 0);
        Zeile(out, zeile + Format("%10.3lf", 0.0));
        // A window from 1 May 2001 00:00 to 2 May 2001 23:55 gives 01050100000105022355[ZEIT].
        std::snprintf(zeile, sizeof zeile, "%s%s%s%s%-15s", JJMMTT(dtAusgabeBeginn).c_str(),
                      HHMM(dtAusgabeBeginn).c_str(), JJMMTT(dtAusgabeEnde).c_str(), HHMM(dtAusgabeEnde).c_str(),
                      "[ZEIT]");
        Zeile(out, zeile);
    };
    // Values of the window: whole days of 24 hours in intervals of the output.
    long anzahl = 0;
    // Both end days count in full: two days at 60 minutes give 2 * 1440 / 60 = 48. A last day
    // before the first one or a step of 0 minutes gives 0.
    if (minuten > 0) {
        const long tage = dtAusgabeEnde.GetDate().numberofdays() - dtAusgabeBeginn.GetDate().numberofdays() + 1;
        anzahl = std::max(0L, tage) * 1440L / minuten;
    }
    const std::string zeitreihe = " Zeitreihe von " + beginn + " bis " + ende + " dt=" + std::to_string(minuten) + " min";

    try {
        g.pAusgabe = oeffne(cAusgabeDatei, iAusgabeFormat == FORMAT_CSV);
        if (!g.pAusgabe->is_open())
            throw UxCSVOutput::Failure();
        UxCSVOutput& out = *g.pAusgabe;
        switch (iAusgabeFormat) {
        case FORMAT_CSV:
            out << sName;
            out.nextline();
            out << Text(7500) << UxString("Qab ") + einheit;
            for (int i = 0; i < g.iStoffe; ++i) {
                UxString stoff = stoffe ? stoffe->getNameKonz(i) : UxString();
                out << stoff + (bAusgabeKonz ? "-Konz  " : "-Fracht  ") + stoffEinheit;
            }
            if (g.bTemp)
                out << Text(7504);
            out.nextline();
            break;
        case FORMAT_UVF:
            kopfUVF(out, iAusgabeEinheit == EINHEIT_WASSERSTAND ? "WASSERSTAND" : "ABFLUSS",
                    iAusgabeEinheit == EINHEIT_WASSERSTAND ? std::string(" ") + Text(1754).c_str()
                                                           : std::string(" ") + einheit.c_str());
            for (int i = 0; i < g.iStoffe; ++i) {
                // Set before the file is opened, so that a failure names the pollutant's file and
                // not the main one.
                aktuell = StoffDatei(i);
                g.pAusgabeStoff[static_cast<size_t>(i)] = oeffne(aktuell, false);
                if (!g.pAusgabeStoff[static_cast<size_t>(i)]->is_open())
                    throw UxCSVOutput::Failure();
                kopfUVF(*g.pAusgabeStoff[static_cast<size_t>(i)], stoffArt, std::string(" ") + stoffEinheit.c_str());
            }
            if (g.bTemp) {
                aktuell = TempDatei();
                g.pAusgabeTemp = oeffne(aktuell, false);
                if (!g.pAusgabeTemp->is_open())
                    throw UxCSVOutput::Failure();
                kopfUVF(*g.pAusgabeTemp, "  ", " " + Text(7504).str());
            }
            break;
        case FORMAT_WELLE: {
            Zeile(out, "Abfluss aus Element: " + name + " in " + " " + einheit.c_str() + zeitreihe);
            Zeile(out, std::to_string(anzahl));
            for (int i = 0; i < g.iStoffe; ++i) {
                aktuell = StoffDatei(i);
                g.pAusgabeStoff[static_cast<size_t>(i)] = oeffne(aktuell, false);
                UxCSVOutput& s = *g.pAusgabeStoff[static_cast<size_t>(i)];
                if (!s.is_open())
                    throw UxCSVOutput::Failure();
                char feld[64];
                std::snprintf(feld, sizeof feld, "%-15s%-15s", stoffArt.c_str(),
                              (std::string(" ") + stoffEinheit.c_str()).c_str());
                Zeile(s, "Stoffeintrag aus Element: " + name + " in " + feld + zeitreihe);
                Zeile(s, std::to_string(anzahl));
            }
            break;
        }
        default:
            break;
        }
    } catch (UxCSVOutput::Failure&) {
        // The leading colons pick the global SchreibFehler; inside CAbfluss the plain name is the
        // member function. If nothing was opened, the error number is 0.
        throw ::SchreibFehler(UxString(aktuell), offen ? offen->FehlerNr() : 0);
    }
}

// ---- Lines ----

void CAbfluss::SchreibeZeileUVF(UxCSVOutput& out, UxDateTime& zeit, double wert)
{
    // The callers pass the model's own time, so its form is set to 0 again once the text is taken.
    zeit.setFormat(1);
    const std::string datum = static_cast<UxString>(zeit).c_str();
    zeit.setFormat(0);
    // Small values get six decimals in the same ten columns: 0.0123 is written as 0.012300, 12.3
    // as 12.300.
    Zeile(out, datum + Format(wert < 1.0 ? "%10.6lf" : "%10.3lf", wert));
}

// Takes one time step: adds it to the sums, writes a line if one is due and the time lies in the
// window, and clears the sums when the interval is full. With an interval of 3 and flows of 1, 2
// and 6 m³/s the lines are 1, 1.5 and 3, or just 3 if interval ends alone are asked for.
void CAbfluss::AbflussGanglinie(double fQ, double* pFracht, double fTemp)
{
    SGanglinie& g = Ganglinie();
    // SetAusgabeZeitraum can store an interval below 1 after InitSimulation has corrected it.
    const int k = std::max(1, iAusgabeIntervall);
    const int nFracht = std::min(GetAnzahlStoffe(), MAX_STOFFE);
    ++g.iSchrittZaehler;
    g.fSummeQ += fQ;
    if (pFracht)
        for (int i = 0; i < nFracht; ++i)
            g.fSummeFracht[static_cast<size_t>(i)] += pFracht[i];
    g.fSummeTemp += fTemp;
    const bool voll = g.iSchrittZaehler >= k;
    const int j = g.iSchrittZaehler;

    if (g.pAusgabe && bAusgabe && pTarveloObjekt) {
        // The threshold is a flow in m³/s, compared with the mean flow of the steps summed.
        const double mittel = g.fSummeQ / j;
        const bool faellig = (bAusgabeNurIntervallEnde == 0 || voll) && mittel > fAusgabeSchwelle;
        UxDateTime& jetzt = pTarveloObjekt->dtAktuell;
        if (faellig && dtAusgabeBeginn <= jetzt && jetzt <= dtAusgabeEnde) {
            const double q = g.fAusgabeFaktor * g.fSummeQ / j;
            std::vector<double> stoff(static_cast<size_t>(g.iStoffe), 0.0);
            for (int i = 0; i < g.iStoffe; ++i) {
                const double s = g.fSummeFracht[static_cast<size_t>(i)];
                // Total load over total flow is a mean weighted by flow: 0.002 kg/s over 0.01 m³/s
                // gives 200 mg/l. The unit factor does not enter, and without flow the division is
                // avoided and the value is 0.
                if (bAusgabeKonz)
                    stoff[static_cast<size_t>(i)] = g.fSummeQ > 0.0 ? s / g.fSummeQ * 1000.0 : 0.0;
                else
                    stoff[static_cast<size_t>(i)] = s * g.fAusgabeFaktor / j;
            }
            const double temp = g.fSummeTemp / j;
            UxCSVOutput* aktuell = g.pAusgabe.get();
            try {
                switch (iAusgabeFormat) {
                case FORMAT_CSV: {
                    UxCSVOutput& out = *g.pAusgabe;
                    out << DatumZeit(pTarveloObjekt->datAktuell, pTarveloObjekt->zeitAktuell).c_str() << q;
                    for (int i = 0; i < g.iStoffe; ++i) {
                        if (bAusgabeKonz && !(g.fSummeQ > 0.0))
                            out << 0;
                        else
                            out << stoff[static_cast<size_t>(i)];
                    }
                    if (g.bTemp)
                        out << temp;
                    out.nextline();
                    break;
                }
                case FORMAT_UVF:
                    SchreibeZeileUVF(*g.pAusgabe, jetzt, q);
                    for (int i = 0; i < g.iStoffe; ++i)
                        if (UxCSVOutput* s = g.pAusgabeStoff[static_cast<size_t>(i)].get()) {
                            aktuell = s;
                            // Negative pollutant values are cut to 0 here, while flow and
                            // temperature go out as they are; the wave file cuts the flow too.
                            SchreibeZeileUVF(*s, jetzt, std::max(0.0, stoff[static_cast<size_t>(i)]));
                        }
                    if (g.pAusgabeTemp) {
                        aktuell = g.pAusgabeTemp.get();
                        SchreibeZeileUVF(*g.pAusgabeTemp, jetzt, temp);
                    }
                    break;
                case FORMAT_WELLE: {
                    // Hours from the step number: step 18 at 5 minutes gives 1.500. The 60.0 keeps
                    // the division from dropping the fraction.
                    const std::string stunden =
                        Format("%10.3lf", pTarveloObjekt->iZeitschritt * pTarveloObjekt->iZeitschrittMin / 60.0);
                    Zeile(*g.pAusgabe, stunden + Format("%10.3lf", std::max(0.0, q)));
                    for (int i = 0; i < g.iStoffe; ++i)
                        if (UxCSVOutput* s = g.pAusgabeStoff[static_cast<size_t>(i)].get()) {
                            aktuell = s;
                            Zeile(*s, stunden + Format("%10.3lf", std::max(0.0, stoff[static_cast<size_t>(i)])));
                        }
                    break;
                }
                default:
                    break;
                }
            } catch (UxCSVOutput::Failure&) {
                throw ::SchreibFehler(*aktuell);
            }
        }
    }
    // Runs without an open file and outside the window too, so the intervals are counted from the
    // start of the run, not from the window's first step.
    if (voll) {
        g.iSchrittZaehler = 0;
        g.fSummeQ = g.fSummeTemp = 0.0;
        g.fSummeFracht.fill(0.0);
    }
}

void CAbfluss::GibLaufDateienAuf()
{
    // Has to be a named object: it lives until Schliessen has returned, whereas a temporary would
    // be gone before the first file is closed.
    const UxCSVDatei::CAufgeben aufgeben;
    Schliessen();
}

void CAbfluss::Schliessen()
{
    if (!pGanglinie)
        return;
    SGanglinie& g = *pGanglinie;
    // The failures are gathered and raised after the last file, so that one file's failure does
    // not keep the others open.
    CFehlerSammlung fehler;
    SchliesseLaufDatei(g.pAusgabe, fehler);
    for (auto& p : g.pAusgabeStoff)
        SchliesseLaufDatei(p, fehler);
    SchliesseLaufDatei(g.pAusgabeTemp, fehler);
    fehler.Wirf();
}

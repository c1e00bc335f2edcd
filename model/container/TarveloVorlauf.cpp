// The pre-run of the long-time simulation: a pass over the period with the connected areas
// alone whose yearly rain sums go into the pre-run file, and the reading of that file.
#include "model/container/TarveloObjekt.h"
#include "model/container/TarveloSimulationIntern.h"

#include "base/UxCSV.h"
#include "model/catchment/AbflBildParamBasis.h"
#include "model/catchment/Gebiet.h"
#include "model/objects/Allgemein.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffKonz.h"
#include "model/rain/Ganglinie.h"
#include "model/rain/Klima.h"
#include "model/rain/RegenMD.h"
#include "model/rain/Zeitreihe.h"
#include "model/retention/MRFlaeche.h"
#include "platform/File.h"
#include "platform/UiServices.h"

#include <cstdio>
#include <filesystem>

using simulation::Alle;

namespace {

inline constexpr UINT WM_STATUS = WM_USER + 100;
inline constexpr const char* kKopf = "Kalve VORLAUF";
// Accepted when reading only; InitVorlauf writes the spelling of kKopf.
inline constexpr const char* kKopfAlt = "KALVE VORLAUF";

// This count enters the record number in the file header and the checks on reading, so writer and
// reader have to use the same list. A model without the list counts as 0 sets.
int AnzahlPrivateSaetze(const CTarveloObjekt& m)
{
    return m.AbflBildParamListeIntern ? m.AbflBildParamListeIntern->GetCount() : 0;
}

// The records of one year: every private parameter set writes its sums with the number of
// days simulated in that year and the days of the year.
void SchreibeJahr(CTarveloObjekt& m, int tage, int jahresTage)
{
    // InitVorlauf may have been given no stream; the pass then runs through without writing
    // records.
    if (!m.pVorlaufAusgabe)
        return;
    for (CAbflBildParamBasis* p : Alle<CAbflBildParamBasis>(m.AbflBildParamListeIntern)) {
        p->SetzeVorlaufJahr(m.iJahr);
        p->SchreibeVorlauf(*m.pVorlaufAusgabe, tage, jahresTage, m.iJahr);
    }
}

} // namespace

// Returns 1 if bSewsys is set or at least one CStoffRW has control value 1, otherwise 0.
int CTarveloObjekt::VorlaufNotwendig()
{
    int noetig = bSewsys ? 1 : 0;
    for (CStoffRW* s : Alle<CStoffRW>(StoffRWListe))
        if (s->getSteuer() == 1)
            noetig = 1;
    return noetig;
}

UxString CTarveloObjekt::VorlaufDatei() const
{
    // The extension is changed on a copy, so the model's own file name in cDatei stays as it is.
    UxFilename datei = cDatei;
    datei.newExtension(".vlf");
    return UxString(platform::NativePath(static_cast<const char*>(datei)).c_str());
}

int CTarveloObjekt::VorlaufLoeschen()
{
    // The error code overload does not throw for file system errors. A file that does not exist or
    // cannot be removed is passed over, and the result is 1 in either case.
    std::error_code ec;
    std::filesystem::remove(static_cast<const char*>(VorlaufDatei()), ec);
    return 1;
}

// Takes over the stream: pVorlaufAusgabe owns it from the first line on, even if the set-up fails
// later. A null stream is allowed and leaves out the header.
int CTarveloObjekt::InitVorlauf(UxCSVOutput* out)
{
    pVorlaufAusgabe.reset(out);
    SendMessageA(WM_STATUS, 6008, 0.0);
    try {
        if (pAllgemein && !ZeitschrittPasst(pAllgemein->iZeitschritt))
            throw CFehler(0, FEHLER_MODELL, 5023);
        // Zero-based index of the simulated year; VorlaufJahreswechsel counts it up after the
        // finished year has been written.
        iJahr = 0;
        InitZeit();
        RegenschreiberABP();
        Zuordnen();
        NaechstesJahr();
        AnzahlIntervalle();
        SimBeginn();
        if (pVorlaufAusgabe) {
            UxCSVOutput& a = *pVorlaufAusgabe;
            try {
                a << kKopf;
                a.nextline();
                a << "VERSION" << fVersion;
                a.nextline();
                // One record per simulated year and private parameter set: 3 years with 4 sets
                // give 12. VorlaufDateiChecken computes the same product and refuses a file whose
                // number differs.
                a << "DATASET" << GetAnzSimJahre() * AnzahlPrivateSaetze(*this);
                a.nextline();
            } catch (UxCSVOutput::Failure&) {
                throw ::SchreibFehler(a);
            }
        }
    } catch (...) {
        // The run is ended before the error goes on, and the caller receives the original
        // exception.
        simulation::RunAbbrechen(*this);
        throw;
    }
    SendMessageA(WM_STATUS, 6009, 0.0);
    return 1;
}

// Simulates one day per call: first the change of day, then the time steps, at the end the step to
// the next day. The caller repeats it over the period between InitVorlauf and VorlaufEnde.
int CTarveloObjekt::Vorlauf()
{
    try {
        VorlaufTageswechsel();
        // The lists are collected once for the day, so the steps below must not add or remove
        // elements of them.
        const std::vector<CGanglinie*> ganglinien = Alle<CGanglinie>(GanglinieListe);
        const std::vector<CRegenMD*> regen = Alle<CRegenMD>(RegenMDListe);
        const std::vector<CGebiet*> gebiete = Alle<CGebiet>(GebietListe);
        const std::vector<CMRFlaeche*> flaechen = Alle<CMRFlaeche>(FlaecheListe);
        const bool zeitreihen = ZeitreihenListe && !ZeitreihenListe->IsEmpty();
        // A step count of zero or less gives a day without steps; the date still moves on below.
        const unsigned n = iSchritteProTag > 0 ? static_cast<unsigned>(iSchritteProTag) : 0u;
        for (unsigned i = 0; i < n; ++i) {
            iIntervallNr = static_cast<int>(i);
            iTagesschritt = iIntervallNr;
            for (CGanglinie* g : ganglinien)
                g->Gang();
            // A full hour calls the change with 2. Between the hours it is called with 1, and just
            // for models with time series: with steps of 5 minutes that is one call with 2 and
            // eleven with 1 per hour.
            if (zeitAktuell.hour() != zeitVorher.hour())
                SimulationStundenwechsel(2);
            else if (zeitreihen)
                SimulationStundenwechsel(1);
            // Within a step the rain comes first, then the precipitation of the areas, then the
            // runoff of the surfaces; a changed order would let a stage work with values of the
            // step before.
            for (CRegenMD* r : regen)
                r->setRegenBrutto(i);
            for (CGebiet* g : gebiete)
                g->Gebietsniederschlag();
            for (CMRFlaeche* f : flaechen)
                f->Abfluss();
            simulation::NaechsterSchritt(*this);
        }
        simulation::NaechsterTag(*this, n);
    } catch (...) {
        simulation::RunAbbrechen(*this);
        throw;
    }
    return 1;
}

int CTarveloObjekt::VorlaufTageswechsel()
{
    for (CGanglinie* g : Alle<CGanglinie>(GanglinieListe))
        g->FaktorJahresgang();
    // The year is tested only inside the change of month. That is enough as long as the date moves
    // day by day, since 31 December to 1 January changes the month as well.
    if (datAktuell.month() != datVorher.month()) {
        SimulationMonatswechsel();
        if (datAktuell.year() != datVorher.year())
            VorlaufJahreswechsel();
    }
    simulation::TagesEingaben(*this);
    return 1;
}

int CTarveloObjekt::VorlaufZeitschrittwechsel()
{
    if (zeitAktuell.hour() != zeitVorher.hour())
        VorlaufStundenwechsel();
    return 1;
}

int CTarveloObjekt::VorlaufStundenwechsel()
{
    for (CVerdunstung* v : Alle<CVerdunstung>(VerdunstungListe))
        v->VerdunstFaktorStuendlich();
    for (CTemperatur* t : Alle<CTemperatur>(TemperaturListe))
        t->TempFaktorStuendlich();
    return 1;
}

int CTarveloObjekt::VorlaufMonatswechsel()
{
    for (CAbflBildParamBasis* p : Alle<CAbflBildParamBasis>(AbflBildParamDurchListe))
        p->setFaktorMonatlich();
    return 1;
}

int CTarveloObjekt::VorlaufJahreswechsel()
{
    // The current date is 1 January of the new year: the finished year's records carry the
    // days simulated in it, so a year begun on its first day counts all its days.
    const UxDate letzter = datAktuell - 1;
    // Counted before NaechstesJahr starts the new year. With a year start of 1 March 2001 and a
    // current date of 1 January 2002 this gives 306 days, written next to the 365 days of the
    // year.
    const int tage = static_cast<int>(datAktuell.numberofdays() - datJahresbeginn.numberofdays());
    SchreibeJahr(*this, tage, letzter.daysInYear());
    NaechstesJahr();
    // Raised last, so that the records written above still carry the index of the finished year.
    ++iJahr;
    return 1;
}

int CTarveloObjekt::VorlaufEnde()
{
    for (CZeitreihe* z : Alle<CZeitreihe>(ZeitreihenListe))
        z->SimEnde();
    // The current date is the day after the last one: the days simulated in the last year
    // are the days from its start to the current date.
    const int tage = static_cast<int>(datAktuell.numberofdays() - datJahresbeginn.numberofdays());
    const UxDate letzter = datAktuell - 1;
    // True if the last simulated day was 31 December; the current date is then already in the next
    // year, as at a normal change of year.
    if (datAktuell.year() != letzter.year()) {
        SchreibeJahr(*this, tage, letzter.daysInYear());
    } else {
        // The records take the year before the current date's: move a year on for them.
        const UxDate aktuell = datAktuell;
        // With a last day of 30 June 2003 the current date is 1 July 2003. Moved to 1 January
        // 2004, the year before it is 2003 again. The days in tage were counted before the move
        // and are not touched by it.
        datAktuell = UxDate(1, 1, aktuell.year() + 1);
        SchreibeJahr(*this, tage, letzter.daysInYear());
        datAktuell = aktuell;
    }
    UxCSVOutput* a = pVorlaufAusgabe.get();
    if (a)
        a->close();
    pVorlaufAusgabe.reset();
    return 1;
}

// Reads the three header lines and leaves the stream at the first record, where VorlaufLesen goes
// on. A null stream, a foreign header or a read error gives 0 without a message; version and
// record number are reported to the user.
int CTarveloObjekt::VorlaufDateiChecken(UxCSVInput* in)
{
    if (!in)
        return 0;
    try {
        UxString kopf;
        *in >> kopf;
        if (kopf != kKopf && kopf != kKopfAlt)
            return 0;
        in->nextline();
        UxString marke;
        double version = 0.0;
        *in >> marke >> &version;
        if (CheckVersionsNummer(version, fVersion)) {
            AfxMessageBox(5148, MB_OK | MB_ICONWARNING);
            return 0;
        }
        in->nextline();
        int anzahl = 0;
        *in >> marke >> &anzahl;
        in->nextline();
        // If the period was extended from 3 to 4 years with 4 sets, the file's 12 records no
        // longer match the 16 expected, and the file is refused.
        if (anzahl == GetAnzSimJahre() * AnzahlPrivateSaetze(*this))
            return 1;
        AfxMessageBox(5149, MB_OK | MB_ICONWARNING);
        return 0;
    } catch (UxCSVInput::Failure&) {
        return 0;
    }
}

// Assigns the records to the parameter sets by name, so their order in the file does not matter.
// The stream stays with the caller.
int CTarveloObjekt::VorlaufLesen(UxCSVInput* in)
{
    if (!VorlaufDateiChecken(in))
        return 0;
    const int anzahl = GetAnzSimJahre() * AnzahlPrivateSaetze(*this);
    const std::vector<CAbflBildParamBasis*> saetze = Alle<CAbflBildParamBasis>(AbflBildParamListeIntern);
    try {
        for (int i = 0; i < anzahl; ++i) {
            // Fewer records than the header promised count as a failed reading; sets filled up to
            // here keep their values.
            if (in->eof())
                return 0;
            UxString marke;
            UxString name;
            *in >> marke >> name;
            CAbflBildParamBasis* ziel = nullptr;
            for (CAbflBildParamBasis* p : saetze)
                if (p->getNameIntern() == name) {
                    ziel = p;
                    break;
                }
            // LeseVorlauf has to finish its line itself, as only the line of an unknown name is
            // skipped here. Such a line still counts as one of the expected records.
            if (ziel)
                ziel->LeseVorlauf(*in);
            else
                in->nextline();
        }
    } catch (UxCSVInput::Failure&) {
        return 0;
    }
    return 1;
}

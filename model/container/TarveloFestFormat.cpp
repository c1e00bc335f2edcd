// Models of the older fixed-column programs: a parameter file (versions, rain gauge, period)
// and the data file it names (presets, parameter sets, soil classes, trenches, swales, pipes).
#include "model/container/TarveloObjekt.h"

#include "base/UxCSV.h"
#include "base/UxFortran.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/BodenKlasse.h"
#include "model/flow/Abfluss.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/Rigole.h"
#include "model/network/Rohrleitung.h"
#include "model/objects/Allgemein.h"
#include "model/objects/Fehler.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Klima.h"
#include "model/rain/RegenMD.h"
#include "platform/Wnd.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace {

inline constexpr UINT WM_EINLESEN = WM_USER + 100;
inline constexpr UINT FEHLER_FORMAT = 8;
// Ten characters, as wide as the name field of the last three sections, so a line of asterisks
// fills that field exactly and compares equal to it.
const char* const kEndeZeile = "**********";

UxString Text(UINT id)
{
    UxString s;
    s.LoadString(id);
    return s;
}

UxString Getrimmt(UxString s)
{
    s.Trim();
    return s;
}

// Turns a failed read into a CFehler that carries the reader's current line number. As it never
// returns, the code behind a handler that calls it runs only with values that were read.
[[noreturn]] void Lesefehler(UxFortranInput& in)
{
    throw CFehler(0, FEHLER_LESEN, 5064u, static_cast<int>(in.lineNumber()));
}

// The state flags are cleared before the peek, so that an earlier failed read is not taken for the
// end of the file. The caller loses those flags.
bool AmEnde(UxFortranInput& in)
{
    in.clear();
    return in.peek() == std::char_traits<char>::eof();
}

double LeseVersion(UxFortranInput& in)
{
    double v = 0.0;
    try {
        in.readftn(&v, 3, 0.0);
        in.nextline();
    } catch (UxFortranInput::Failure&) {
        Lesefehler(in);
    }
    return v;
}

// The field has two columns, so a section announces at most 99 records. A negative count takes the
// same way out as an unreadable one.
int LeseAnzahl(UxFortranInput& in)
{
    int n = 0;
    try {
        in.readftn(&n, 2);
        // A count of two columns is never negative; a sign there is a broken file.
        if (n < 0)
            throw UxFortranInput::Failure();
        in.nextline();
    } catch (UxFortranInput::Failure&) {
        Lesefehler(in);
    }
    return n;
}

// Unlike the two readers above, this one lets a read failure through: the caller has to catch it
// and turn it into a Lesefehler.
UxString LeseText(UxFortranInput& in, int breite)
{
    UxString s;
    in.readftn(s, breite);
    in.nextline();
    return s;
}

// The data file is named as the older programs stored it (backslashes, relative to the
// parameter file's folder).
std::string DatenDateiPfad(const UxString& parameterDatei, UxString datei)
{
    datei.Trim();
    std::filesystem::path p(UxNativePath(datei.c_str()));
    // An absolute name is used as it stands. A relative one such as "daten/a.dat", named in
    // "/modelle/p.par", becomes "/modelle/daten/a.dat", whatever the working directory is.
    if (p.is_relative()) {
        std::filesystem::path basis(UxNativePath(parameterDatei.c_str()));
        p = basis.parent_path() / p;
    }
    return p.string();
}

} // namespace

// Runs in two stages: both files are read, then the objects are set up. A CFehler from either
// stage is handled here and does not reach the caller, who can tell a failed read by bLeseFehler.
// The version argument is ignored, since the parameter file's own version line counts.
CTarveloObjekt::CTarveloObjekt(CWnd* notify, UxFortranInput& in, double /*version*/)
{
    Erstelle();
    bool gelesen = false;
    try {
        Init1();
        pNotifyWnd = notify;
        SendMessageA(WM_EINLESEN, 6006, 0.0);
        UxFilename datei;
        LeseFortranParameterDatei(in, datei);
        std::string pfad = DatenDateiPfad(in.getName(), datei);
        if (!std::filesystem::is_regular_file(pfad))
            throw CFehler(0, FEHLER_MODELL, 5070u, UxString(datei).Trim());
        UxFortranInput daten(pfad.c_str());
        if (!daten.is_open())
            throw CFehler(0, FEHLER_MODELL, 5070u, UxString(datei).Trim());
        LeseFortranDatenDatei(daten);
        // Reached only when both files were read to their end; a CFehler thrown anywhere before
        // leaves the flag false and leads to the reset below.
        gelesen = true;
    } catch (CFehler& f) {
        f.Behandlung();
    }
    if (!Objektliste)
        return;
    // Half a model is no model: after a failure the model starts again from nothing.
    if (!gelesen) {
        bLeseFehler = 1;
        LoescheListen();
        // The preset trench was taken out of its list when it was created, so clearing the lists
        // does not cover it. The pointer must be null afterwards, because a later read creates a
        // new trench only then.
        delete pRigoleVorbelegung;
        pRigoleVorbelegung = nullptr;
        try {
            Init1();
        } catch (CFehler& f) {
            f.Behandlung();
            return;
        }
        pNotifyWnd = notify;
        // The failed read may already have stored the versions of its files; the empty model must
        // not keep them.
        fVersionParameterDatei = 0.0;
        fVersionDatenDatei = 0.0;
        iEinstellung = 0;
    }
    try {
        InitObjekte();
        // As for every file read: the objects are set up once the default records exist.
        InitAllgemeinesEtc();
        InitNirvanaEtc();
        Init2();
        InitBestand();
        if (gelesen)
            SendMessageA(WM_EINLESEN, 6007, 0.0);
    } catch (CFehler& f) {
        f.Behandlung();
    }
}

UxFilename& CTarveloObjekt::LeseFortranParameterDatei(UxFortranInput& in, UxFilename& datei)
{
    UxString name;
    try {
        in.nextline();
        fVersionParameterDatei = LeseVersion(in);
        if (fVersionParameterDatei < 2.0)
            throw CFehler(0, FEHLER_FORMAT, 5068u);
        for (int i = 3; i <= 6; ++i)
            in.nextline();
        name = LeseText(in, 80);
    } catch (UxFortranInput::Failure&) {
        Lesefehler(in);
    }

    // The constructors take their records from the reader themselves, so the order of creation
    // here is the order of the records in the file.
    auto* regen = new CRegenMD(this, in);
    if (pAbflBildParamSicker) {
        pAbflBildParamSicker->setNameRS(regen->getName());
        pAbflBildParamSicker->setRegenMD(regen);
    }
    new CAllgemein(this, in);
    in.nextline();
    iMaxAnzahlEreignisse = LeseAnzahl(in);
    datei = UxFilename(name.Trim().c_str());
    return datei;
}

// Needs LeseFortranParameterDatei to have run before: its version is compared here, and the rain
// gauge it created is picked up as the head of RegenMDListe.
int CTarveloObjekt::LeseFortranDatenDatei(UxFortranInput& in)
{
    CRegenMD* regen = RegenMDListe && !RegenMDListe->IsEmpty() ? dynamic_cast<CRegenMD*>(RegenMDListe->GetHead()) : nullptr;
    if (!pGrundwasser) {
        if (auto* gw = dynamic_cast<CAbfluss*>(ErzeugeObjekt("CGrundwasser", 3068)))
            gw->setNameZiel(Text(3106));
    }
    if (!pFliessgewaesser) {
        if (auto* fg = dynamic_cast<CAbfluss*>(ErzeugeObjekt("CFliessgewaesser", 3042)))
            fg->setNameZiel(Text(3106));
    }

    in.nextline();
    fVersionDatenDatei = LeseVersion(in);
    if (fVersionDatenDatei < 2.0)
        throw CFehler(0, FEHLER_FORMAT, 5068u);
    // Both files must have the same version: 2.0 with 2.1 is refused. The tolerance only absorbs
    // rounding.
    if (std::fabs(fVersionDatenDatei - fVersionParameterDatei) > 1e-9)
        throw CFehler(0, FEHLER_FORMAT, 5069u);

    UxString lauf, lauf2;
    try {
        lauf = LeseText(in, 80);
        lauf2 = LeseText(in, 80);
    } catch (UxFortranInput::Failure&) {
        Lesefehler(in);
    }
    if (pAllgemein) {
        pAllgemein->sRechenlauf = lauf;
        pAllgemein->sRechenlauf2 = lauf2;
    }

    auto* verdunstung = new CVerdunstung(this, in);
    if (pAbflBildParamSicker) {
        pAbflBildParamSicker->setNameVerdunstung(verdunstung->getName());
        pAbflBildParamSicker->setVerdunstung(verdunstung);
    }

    try {
        // Four values on one line, each six columns wide with one column between them: from column
        // 1 these are columns 1-6, 8-13, 15-20 and 22-27. The order of the array is their order in
        // the file.
        double* vorgaben[] = {&fMuldeAsAred, &fMuldeAsAred2, &fMuldeNBem, &fRigoleNBem};
        for (size_t i = 0; i < std::size(vorgaben); ++i) {
            if (i > 0)
                in.X(1);
            in.readftn(vorgaben[i], 6, 0.0);
        }
        in.nextline();
        in.nextline();
    } catch (UxFortranInput::Failure&) {
        Lesefehler(in);
    }

    if (!pRigoleVorbelegung) {
        // Taken out of its list so that it does not count as a trench of the model; from then on
        // only this pointer holds it.
        auto* r = new CRigole(this, Text(3108));
        r->LoescheAusListe();
        pRigoleVorbelegung = r;
    }
    pRigoleVorbelegung->LeseFortranVorbelegung(in);
    {
        // This swale serves the reading alone: it leaves its list at once and is freed at the end
        // of the block, also when the reading throws.
        std::unique_ptr<CMulde> mulde(new CMulde(this, Text(3105)));
        mulde->LoescheAusListe();
        mulde->LeseFortranVorbelegung(in);
    }
    in.nextline();

    int n = LeseAnzahl(in);
    for (int i = 0; i < n; ++i) {
        // A count larger than the records present, say 5 with 3 in the file, ends as a read error
        // and not in objects made from nothing.
        if (AmEnde(in))
            Lesefehler(in);
        auto* satz = new CAbflBildParamUndurch(this, in);
        satz->setNameVerdunstung(verdunstung->getName());
        if (regen)
            satz->setNameRS(regen->getName());
    }
    n = LeseAnzahl(in);
    for (int i = 0; i < n; ++i) {
        if (AmEnde(in))
            Lesefehler(in);
        new CBodenKlasse(this, in);
    }
    in.nextline();

    // Trenches, swales, pipes: each record starts with its name; a line of asterisks or the
    // end of the file closes the section.
    enum { RIGOLEN, MULDEN, LEITUNGEN };
    // The sections come in this fixed order. A line of asterisks moves on to the next one; at the
    // end of the file the remaining sections are passed through empty.
    for (int abschnitt = RIGOLEN; abschnitt <= LEITUNGEN; ++abschnitt) {
        while (!AmEnde(in)) {
            const long zeile = in.lineNumber();
            UxString name;
            try {
                in.readftn(name, 10);
            } catch (UxFortranInput::Failure&) {
                Lesefehler(in);
            }
            // Compared before the name is trimmed and prefixed, while it is still the field as
            // read.
            if (name == kEndeZeile) {
                in.nextline();
                break;
            }
            // An empty line names nothing.
            if (name.IsEmpty()) {
                in.nextline();
                continue;
            }
            name.Trim();
            switch (abschnitt) {
            case RIGOLEN: {
                // The prefix keeps equal names of different sections apart: "12" becomes "R_12" as
                // a trench, "M_12" as a swale and "V_12" as a pipe.
                auto* r = new CRigole(this, Getrimmt(UxString("R_") + name));
                r->LeseFortranObjekt(in);
                break;
            }
            case MULDEN: {
                auto* m = new CMulde(this, Getrimmt(UxString("M_") + name));
                m->LeseFortranObjekt(in);
                break;
            }
            default: {
                auto* v = new CRohrleitung(this, Getrimmt(UxString("V_") + name));
                v->LeseFortranObjekt(in);
                break;
            }
            }
            // Every reader ends its record on a new line; one that did not must not loop.
            if (in.lineNumber() == zeile)
                in.nextline();
        }
    }
    return 1;
}

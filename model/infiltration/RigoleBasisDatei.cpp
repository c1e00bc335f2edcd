// The trench base's records (CSV, archive, database fields, fixed-column files), its load
// table, checks, drawing and test output.
#include "model/infiltration/RigoleBasis.h"
#include "platform/Number.h"

#include "base/UxCSV.h"
#include "base/UxFortran.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Rigole.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/GlobalKarte.h"
#include "model/objects/Kodes.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/SysVarGrafik.h"
#include "model/quality/StoffG.h"
#include "model/rain/Kennlinie.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// The error kind of a link the check cannot find: shown with OK alone.
constexpr UINT kFehlerVerbindung = 8;

// Pads to at least seven characters with two decimals, so 3.14159 becomes "   3.14". Both kinds of
// figure in GetTabellenTextFracht, loads and concentrations, go through here and line up.
UxString Zahl(double wert) { return UxString(platform::FormatDouble("%7.2lf", wert)); }

// The largest diameter the pipe page takes: 9999 mm.
constexpr double kRohrMax = 9.999;

// The DN of a record that holds the pipe's diameters but not its DN: the one whose own
// diameters they are, else the one of their inner diameter, whose value a DN outside the
// table stands for (the wall is then the one typed). Diameters the pages do not take keep
// the DN; the check of the read refuses them.
int DNDerDatei(const CRigoleBasis& r)
{
    // Written as a negated range so that a NaN, for which both comparisons are false, also takes
    // this branch and never reaches the rounding to an int. The argument is what DNDerDurchmesser
    // falls back on, here the present DN.
    if (!(r.fDNInnen >= 0.0 && r.fDNInnen <= kRohrMax))
        return r.DNDerDurchmesser(r.iDN);
    // The diameter is held in metres and a DN in millimetres: 0.15 m gives 150. It is rounded, not
    // cut off, because the product may come out a hair below the whole number.
    return r.DNDerDurchmesser(static_cast<int>(std::lround(r.fDNInnen * 1000.0)));
}

} // namespace

// ---- CSV record ----

void CRigoleBasis::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    // Only an object of exactly this class starts and ends the line itself. For a derived class
    // this level adds nothing but its captions to a line in progress.
    const bool eigen = GetRuntimeClass() == RUNTIME_CLASS(CRigoleBasis);
    if (eigen)
        SchreibeKopfAnfang(out, kSchluesselEigen);
    // The base captions go first because SchreibeObjekt writes the base values first; the two must
    // keep the same order of levels.
    CSickerBecken::SchreibeObjektKopf(out, 0);
    // One caption per value: the original captioned only the first seven of the thirteen.
    static const UINT pelvar[] = {1980, 1870, 1586, 1589, 1825, 1671, 1670, 8451, 8452, 8453, 8454, 8455, 8456};
    // These nine captions stand for the nine values in the else branch of SchreibeObjekt, in the
    // same order. A value added there needs its caption at the same place here.
    static const UINT andere[] = {1980, 1721, 1870, 1586, 1589, 1873, 1825, 1671, 1670};
    try {
        if (CTarveloObjekt::IsPelvarBasis())
            for (UINT id : pelvar)
                out << UxString(id);
        else
            for (UINT id : andere)
                out << UxString(id);
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    if (eigen) {
        SchreibeZeilenEnde(out);
        // SchreibeObjekt tests this flag before each record. Clearing it keeps the caption line
        // from being repeated until something sets the flag again.
        bAusgabeKopf = 0;
    }
}

void CRigoleBasis::SchreibeObjekt(UxCSVOutput& out, int)
{
    const bool eigen = GetRuntimeClass() == RUNTIME_CLASS(CRigoleBasis);
    if (eigen) {
        // The caption line has to be out before the record's own line is begun, otherwise the two
        // would run into each other.
        if (bAusgabeKopf)
            SchreibeObjektKopf(out, 0);
        SchreibeSatzAnfang(out, kSchluesselEigen);
    }
    CSickerBecken::SchreibeObjekt(out, 0);
    try {
        // The two layouts hold different values, not just a different order: the first leaves out
        // bKLDrosselAuto and fSohleDraen, the second the shafts, the number of pipes and the DN.
        // LeseObjekt takes the same branch, so a file is readable only under the setting it was
        // written with.
        if (CTarveloObjekt::IsPelvarBasis()) {
            out << sNameZielDrossel << fSpeicherKoeff << fDNInnen << fWandstaerke << fMaxQDrossel;
            out << bGebietsDrosselAuto << fGebietsDrossel;
            out << iAnzahlSchaechte << iAnzahlStraenge << fSchachtHoehe << fSchachtDurchmesser << iDN;
            out << bSchaechteZaehlen;
        } else {
            out << sNameZielDrossel << bKLDrosselAuto << fSpeicherKoeff << fDNInnen << fWandstaerke;
            out << fSohleDraen << fMaxQDrossel << bGebietsDrosselAuto << fGebietsDrossel;
        }
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    if (eigen)
        SchreibeZeilenEnde(out);
}

// Takes the values in exactly the order SchreibeObjekt puts them out, then rebuilds what the
// record lacks: the DN in the second layout, the throttle curve's name and the cover. The version
// matters to the base level alone.
void CRigoleBasis::LeseObjekt(UxCSVInput& in, double version)
{
    CSickerBecken::LeseObjekt(in, version);
    try {
        in >> sNameZielDrossel;
        if (CTarveloObjekt::IsPelvarBasis()) {
            in >> &fSpeicherKoeff >> &fDNInnen >> &fWandstaerke >> &fMaxQDrossel;
            in >> &bGebietsDrosselAuto >> &fGebietsDrossel;
            in >> &iAnzahlSchaechte >> &iAnzahlStraenge >> &fSchachtHoehe >> &fSchachtDurchmesser >> &iDN;
            in >> &bSchaechteZaehlen;
        } else {
            in >> &bKLDrosselAuto >> &fSpeicherKoeff >> &fDNInnen >> &fWandstaerke;
            in >> &fSohleDraen >> &fMaxQDrossel >> &bGebietsDrosselAuto >> &fGebietsDrossel;
        }
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
    // This record holds the pipe's diameters but not its DN: the DN is the one they belong to.
    if (!CTarveloObjekt::IsPelvarBasis())
        iDN = DNDerDatei(*this);
    // The record has no name for the throttle curve, so it is formed from the element's: "R1"
    // gives "R1_KLDRO". LeseFortranObjekt uses the same ending for a curve it creates.
    sNameKLDrossel = sName + "_KLDRO";
    // The cover follows from the heights the record holds, as after the archive: the bottom
    // height would otherwise be computed anew from the default cover.
    fUeberdeckung = fGOK - fSohlhoehe - fTiefe;
}

// Takes nothing but the name; the other members stay as they are.
void CRigoleBasis::LeseZuzerObjekt(UxCSVInput& in, double)
{
    try {
        in >> sName;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

// ---- Archive ----

void CRigoleBasis::Serialize(CArchive& ar)
{
    // The base part stands first in the file. Its reading also has to precede the count below,
    // which is taken from the size of pSumFUeberlauf.
    CSickerBecken::Serialize(ar);
    const double v = fVersionsNummerDatei_g;
    // Both branches below ask this for the same thresholds in the same sequence, so a field is
    // read exactly when a file of that version holds it. The sequence is that of the file and not
    // of the version numbers: 3.6 and 3.701 come before 3.518. A block moved in one branch alone
    // would shift everything behind it.
    auto ab = [v](double x) { return CheckVersionsNummer(v, x) != 0; };
    // Written with the model's pollutant count, as the basin's part is; read with the count
    // the base level checked and sized its arrays by. An element made before the model had
    // its pollutants holds shorter arrays than the file must.
    const int n = ar.IsStoring() ? AnzahlStoffeModell() : static_cast<int>(pSumFUeberlauf.size());
    if (ar.IsStoring()) {
        // Written as a CString; the reading side takes it into a local CString first and assigns
        // that to the member.
        ar << static_cast<const CString&>(sNameZielDrossel);
        ar << bKLDrosselAuto << fSumDrossel << fAnteilLeerDrossel << fSpeicherKoeff << fDNInnen << fWandstaerke;
        ar << fSohleDraen << fMaxQDrossel << fErsatzSpeicherKoeff << fSpeicherVolumen;
        ar << bGebietsDrosselAuto << fGebietsDrossel;
        if (ab(3.019))
            ar << fMaxDrossel;
        if (ab(3.299)) {
            ar << iAnzahlSchaechte << iAnzahlStraenge << fSchachtHoehe << fSchachtDurchmesser << iDN;
            // A constant in a place the file format still has. The reader takes it into a
            // throwaway variable, and dropping it on either side would shift the fields that
            // follow.
            ar << 0;
        }
        if (ab(3.506))
            ar << bSchaechteZaehlen;
        // A curve is stored only when it is not an automatic one. The flag itself was written
        // further up, so the reader already knows whether an object follows here.
        if (!bKLDrosselAuto)
            ar << static_cast<const CObject*>(pKLDrossel);
        if (ab(3.512))
            ar << 0;
        if (ab(3.517))
            ar << iFuellkoerper;
        // The number of values is not written with them; the reader relies on the count it got
        // from the base part.
        if (ab(3.546))
            for (int i = 0; i < n; ++i)
                ar << Wert(pSumFDrossel, i);
        if (ab(3.6))
            ar << iAnzahlModule;
        if (ab(3.701))
            ar << fSumWDrossel;
        if (ab(3.518))
            cFuellkoerper.Serialize(ar);
    } else {
        // The loop further down indexes pSumFDrossel directly up to n - 1, so its size has to
        // match n before any load is read.
        if (static_cast<int>(pSumFDrossel.size()) != n)
            InitFracht(n);
        CString s;
        int platzhalter = 0;
        ar >> s;
        sNameZielDrossel = s;
        ar >> bKLDrosselAuto >> fSumDrossel >> fAnteilLeerDrossel >> fSpeicherKoeff >> fDNInnen >> fWandstaerke;
        ar >> fSohleDraen >> fMaxQDrossel >> fErsatzSpeicherKoeff >> fSpeicherVolumen;
        ar >> bGebietsDrosselAuto >> fGebietsDrossel;
        // Where the file is older than a field, the member is not touched and keeps the value it
        // had before the read. This holds for each of the version tests below.
        if (ab(3.019))
            ar >> fMaxDrossel;
        if (ab(3.299)) {
            ar >> iAnzahlSchaechte >> iAnzahlStraenge >> fSchachtHoehe >> fSchachtDurchmesser >> iDN;
            ar >> platzhalter;
        }
        if (ab(3.506))
            ar >> bSchaechteZaehlen;
        // With the flag set the file has no curve at this place; trying to read one would take the
        // bytes of the next fields for an object.
        if (!bKLDrosselAuto) {
            setKennlinieDrossel(ReadOwned<CKennlinie>(ar));
        }
        if (ab(3.512))
            ar >> platzhalter;
        if (ab(3.517)) {
            // A kind outside the table is refused by the reader, naming it.
            ar >> iFuellkoerper;
        }
        if (ab(3.546))
            for (int i = 0; i < n; ++i)
                ar >> pSumFDrossel[static_cast<size_t>(i)];
        if (ab(3.6))
            ar >> iAnzahlModule;
        if (ab(3.701))
            ar >> fSumWDrossel;
        if (ab(3.518))
            cFuellkoerper.Serialize(ar);
    }
    // Runs after writing as well as after reading, since the cover itself is not in this part of
    // the archive. With ground at 100.0, bottom at 97.5 and a depth of 1.5 the cover is 1.0.
    fUeberdeckung = fGOK - fSohlhoehe - fTiefe;
}

// ---- Database fields ----

void CRigoleBasis::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    // Under this program the table consists of the CAbfluss fields alone. SchreibeDBFelder and
    // LeseDBFelder branch on the same value, and the three have to agree.
    if (iCallingProgramm_g == 6) {
        CAbfluss::ErzeugeDBFelder(liste);
        return;
    }
    CObjekt::ErzeugeDBFelder(liste);
    // From here on the order of the fields is a contract: SchreibeDBFelder and LeseDBFelder
    // address them by position, n + 1 for this one up to n + 14 for the last value of this level.
    // A field put in between moves all the later positions in both.
    liste->AddFeld("Laenge", DBFELD_DOUBLE, 10, 3);
    liste->AddTail(new CDBFeldInfo(1573u, DBFELD_DOUBLE, 10, 3));
    liste->AddTail(new CDBFeldInfo(1918u, DBFELD_DOUBLE, 10, 3));
    liste->AddTail(new CDBFeldInfo(2483u, DBFELD_TEXT, 40, 0));
    liste->AddTail(new CDBFeldInfo(2484u, DBFELD_BOOL, 1, 0));
    liste->AddTail(new CDBFeldInfo(2485u, DBFELD_TEXT, 40, 0));
    liste->AddTail(new CDBFeldInfo(2486u, DBFELD_DOUBLE, 10, 3));
    liste->AddFeld("ESK", DBFELD_DOUBLE, 10, 3);
    for (UINT id : {2487u, 2488u, 2489u, 2490u})
        liste->AddTail(new CDBFeldInfo(id, DBFELD_DOUBLE, 10, 3));
    liste->AddTail(new CDBFeldInfo(2491u, DBFELD_BOOL, 1, 0));
    liste->AddTail(new CDBFeldInfo(2492u, DBFELD_DOUBLE, 10, 3));
    // The fifteenth field of this level announces the CSickerBecken columns that follow; a second
    // one of its kind stands before those of CBecken.
    liste->AddFeld("Untertabelle_SICKERBK", DBFELD_INT, 10, 0);
    CSickerBecken::ErzeugeDBFelder(liste);
    liste->AddFeld("Untertabelle_BECKEN", DBFELD_INT, 10, 0);
    CBecken::ErzeugeDBFelder(liste);
}

// On entry n is the position of the last field already used, and the return value is the last one
// used here, so each level carries on where the one before it stopped. If CObjekt ends at 5, the
// length goes to 6 and the first subtable field to 20.
int CRigoleBasis::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    if (iCallingProgramm_g == 6)
        return CAbfluss::SchreibeDBFelder(liste, n);
    n = CObjekt::SchreibeDBFelder(liste, n);
    if (!liste)
        return n;
    liste->SetValue(UxString("Laenge"), fLaenge, n + 1);
    liste->SetValue(1573u, fBreite, n + 2);
    liste->SetValue(1918u, fTiefe, n + 3);
    liste->SetValue(2483u, sNameZielDrossel, n + 4);
    // The flags are ints in the element but BOOL fields in the table, so any value other than 0 is
    // stored as true.
    liste->SetValue(2484u, bKLDrosselAuto != 0, n + 5);
    liste->SetValue(2485u, sNameKLDrossel, n + 6);
    liste->SetValue(2486u, fSpeicherKoeff, n + 7);
    liste->SetValue(UxString("ESK"), fErsatzSpeicherKoeff, n + 8);
    liste->SetValue(2487u, fDNInnen, n + 9);
    liste->SetValue(2488u, fWandstaerke, n + 10);
    liste->SetValue(2489u, fSohleDraen, n + 11);
    liste->SetValue(2490u, fMaxQDrossel, n + 12);
    liste->SetValue(2491u, bGebietsDrosselAuto != 0, n + 13);
    liste->SetValue(2492u, fGebietsDrossel, n + 14);
    liste->SetValue(UxString("Untertabelle_SICKERBK"), 2866, n + 15);
    n = CSickerBecken::SchreibeDBFelder(liste, n + 15);
    // n is now the last position CSickerBecken used, so this field takes the next one and CBecken
    // starts behind it.
    liste->SetValue(UxString("Untertabelle_BECKEN"), 2808, n + 1);
    return CBecken::SchreibeDBFelder(liste, n + 1);
}

// The mirror image of SchreibeDBFelder, with the same positions. The two subtable fields are only
// stepped over, since their content is constant.
int CRigoleBasis::LeseDBFelder(CDBFeldListe* liste, int n)
{
    if (iCallingProgramm_g == 6)
        return LeseDBFelderWB(liste, n);
    n = CObjekt::LeseDBFelder(liste, n);
    if (!liste)
        return n;
    liste->GetValue(UxString("Laenge"), fLaenge, n + 1);
    liste->GetValue(1573u, fBreite, n + 2);
    liste->GetValue(1918u, fTiefe, n + 3);
    liste->GetValue(2483u, sNameZielDrossel, n + 4);
    // GetValueb is the form for flags: the field is a BOOL, the member an int.
    liste->GetValueb(2484u, bKLDrosselAuto, n + 5);
    liste->GetValue(2485u, sNameKLDrossel, n + 6);
    liste->GetValue(2486u, fSpeicherKoeff, n + 7);
    liste->GetValue(UxString("ESK"), fErsatzSpeicherKoeff, n + 8);
    liste->GetValue(2487u, fDNInnen, n + 9);
    liste->GetValue(2488u, fWandstaerke, n + 10);
    liste->GetValue(2489u, fSohleDraen, n + 11);
    liste->GetValue(2490u, fMaxQDrossel, n + 12);
    liste->GetValueb(2491u, bGebietsDrosselAuto, n + 13);
    liste->GetValue(2492u, fGebietsDrossel, n + 14);
    // As in the CSV record: the diameters without their DN. The table keeps them to the
    // millimetre (0.0285 m as 0.029 m): those of a DN are that DN's again.
    iDN = DNDerDatei(*this);
    // With -1 as the value to fall back on, the result equals iDN only when the diameters really
    // are those of a DN in the table. Then the table's exact diameters replace the rounded ones. A
    // pipe with a wall of its own fails the test and keeps what was read.
    if (DNDerDurchmesser(-1) == iDN)
        setDurchmesser(iDN);
    // n + 15 is the subtable field, so the CSickerBecken values are read from the position after
    // it.
    n = CSickerBecken::LeseDBFelder(liste, n + 15);
    return CBecken::LeseDBFelder(liste, n + 1);
}

// ---- Fixed-column files ----

int CRigoleBasis::LeseFortranObjekt(UxFortranInput& in)
{
    // One record is a line of dimensions, a line with name and position, and then the four curves.
    // The result is 0 for a record taken over and 1 when the end mark was found instead.
    try {
        // The columns go into locals first, because the line of dimensions is read before the name
        // shows whether this is a trench at all. Up to that point the element is unchanged.
        double laenge = 0, breite = 0, tiefe = 0, innen = 0, wand = 0, qdr = 0, sk = 0, kf = 0;
        int verworfen = 0, autoDrossel = 0;
        in.X(1);
        in.readftn(&laenge, 6, 2);
        in.X(1);
        in.readftn(&breite, 6, 2);
        in.X(1);
        in.readftn(&tiefe, 6, 2);
        in.X(1);
        // Read only to get past its two columns; the value is not used.
        in.readftn(&verworfen, 2);
        in.X(1);
        in.readftn(&innen, 6, 2);
        in.X(1);
        in.readftn(&wand, 6, 2);
        in.X(1);
        in.readftn(&autoDrossel, 1);
        in.X(1);
        in.readftn(&qdr, 6, 2);
        in.X(1);
        in.readftn(&sk, 6, 2);
        in.X(1);
        in.readftn(&kf, 8, 3);
        in.nextline();
        UxString name;
        in.readftn(name, 10);
        // Ten asterisks in the name column end the list. The line before them has already been
        // consumed, and nothing of it reaches the element.
        if (name == "**********")
            return 1;
        double gok = 0, x = 0, y = 0, weg = 0;
        in.X(1);
        in.readftn(&gok, 8, 2);
        in.X(1);
        // Also read for its place in the line alone, so that x and y are taken from the right
        // columns.
        in.readftn(&weg, 8, 2);
        in.X(1);
        in.readftn(&x, 12, 3);
        in.X(1);
        in.readftn(&y, 12, 3);
        in.nextline();
        // Trimmed only now, after the comparison with the full ten columns. A name "T12" padded
        // with blanks becomes "R_T12". It must be set before the curves below, whose names are
        // built from sName.
        name.Trim();
        UxString voll = UxString("R_") + name;
        setName(voll);
        setGKK(x, y);
        fLaenge = laenge;
        fBreite = breite;
        fTiefe = tiefe;
        // The record has a single height, which serves as the depth and as the overflow height.
        fUeberlaufhoehe = tiefe;
        // Diameter and wall stand in the file in thousandths of the member's unit: 150 becomes
        // 0.15. The throttle is scaled by the same factor, the kf value by a millionth, so 50
        // becomes 0.00005.
        fDNInnen = innen * 0.001;
        fWandstaerke = wand * 0.001;
        bGebietsDrosselAuto = autoDrossel;
        fMaxQDrossel = qdr * 0.001;
        fSpeicherKoeff = sk;
        fKfWert = kf * 0.000001;
        fGOK = gok;
        // The record has no area-related throttle, so it comes from the model's default trench,
        // which LeseFortranVorbelegung can fill. The cast is unchecked: the pointer has to lead to
        // a CRigoleBasis or a class derived from it.
        if (pTarveloObjekt && pTarveloObjekt->pRigoleVorbelegung)
            fGebietsDrossel = static_cast<CRigoleBasis*>(pTarveloObjekt->pRigoleVorbelegung)->fGebietsDrossel;

        // The first two members are references, so the loop below sets the element's own curve
        // pointers and flags. The rows stand in the order in which the curves follow each other in
        // the file.
        struct Kurve {
            CKennlinie*& kurve;
            int& automatisch;
            const char* endung;
            int art;
            double faktor;
        } kurven[] = {{pKLQueb, bKLQuebAuto, "_KLUEB", KL_QABUEBER, 0.001},
                      {pKLDrossel, bKLDrosselAuto, "_KLDRO", KL_QABDROSSEL, 0.001},
                      {pKLSicker, bKLSickAuto, "_KLSIK", KL_SICKERFLAECHE, 1.0},
                      {pKLVolumen, bKLVolAuto, "_KLVOL", KL_VOLUMEN, 1.0}};
        for (Kurve& k : kurven) {
            // A curve that exists is filled anew and keeps its identity; only a missing one is
            // created.
            if (!k.kurve)
                k.kurve = new CKennlinie(sName + k.endung, k.art);
            // The curve's reader returns whether the curve is an automatic one, and that goes
            // straight into the matching flag of the element.
            k.automatisch = k.kurve->LeseFortranObjekt(in);
            // Overflow and throttle curves need their y values in the unit of fMaxQDrossel, hence
            // the same 0.001. Seepage area and volume stay as read. The scaling has to follow the
            // read, which supplies the values.
            if (k.faktor != 1.0)
                k.kurve->MultipliziereY(k.faktor);
        }
    } catch (UxFortranInput::Failure&) {
        // The reader's failure is turned into the program's own error, which carries the line
        // number where reading stopped.
        throw CFehler(0, FEHLER_LESEN, 5064u, static_cast<int>(in.lineNumber()));
    }
    // The design frequency is not part of the record; each trench takes the model's.
    if (pTarveloObjekt)
        fNBem = pTarveloObjekt->fRigoleNBem;
    setNameZiel(UxString(3068u));
    return 0;
}

// Reads the one line of default dimensions. Its columns are in another order than those of
// LeseFortranObjekt, with the storage coefficient and kf ahead of the pipe, and its throttle goes
// into fGebietsDrossel instead of fMaxQDrossel.
int CRigoleBasis::LeseFortranVorbelegung(UxFortranInput& in)
{
    try {
        double breite = 0, tiefe = 0, sk = 0, kf = 0, innen = 0, wand = 0, qdr = 0;
        int verworfen = 0;
        in.readftn(&breite, 6, 2);
        in.X(1);
        in.readftn(&tiefe, 6, 2);
        in.X(1);
        in.readftn(&sk, 6, 2);
        in.X(1);
        in.readftn(&verworfen, 1);
        in.X(1);
        in.readftn(&kf, 8, 3);
        in.X(1);
        in.readftn(&innen, 6, 2);
        in.X(1);
        in.readftn(&wand, 6, 2);
        in.X(1);
        in.readftn(&qdr, 6, 2);
        in.nextline();
        // Members are set only once the whole line has been read, so a line that breaks off leaves
        // the defaults as they were.
        fBreite = breite;
        fTiefe = tiefe;
        fSpeicherKoeff = sk;
        fKfWert = kf * 0.000001;
        fDNInnen = innen * 0.001;
        fWandstaerke = wand * 0.001;
        fGebietsDrossel = qdr * 0.001;
    } catch (UxFortranInput::Failure&) {
        throw CFehler(0, FEHLER_LESEN, 5064u, static_cast<int>(in.lineNumber()));
    }
    return 0;
}

// ---- Tables ----

void CRigoleBasis::InitTabellen()
{
    // Does its work once. A second pass would register another list and append another field list
    // to ListDBListe.
    if (pListenInfo)
        return;
    pListenInfo = new CListenInfo(1, 2861, 1132, iCallingProgramm_g == 3 ? 8051 : 8081, 43, 1);
    pListenInfo->InitTabellenFelder(0, 2, 7000, 0, 1);
    CFeldInfo name(150, 0, 1121, 1094, 1);
    CFeldInfo typ(150, 0, 1122, 1094, 1);
    pListenInfo->SetTabellenFelder(0, 0, name);
    pListenInfo->SetTabellenFelder(0, 1, typ);
    pListenInfo->SetOrgTabellen();
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CRigoleBasis");
    pDBFeldListe = new CDBFeldListe(2861, 43);
    // The pointer is stored, not a copy, so the fields added by the next call are part of the
    // registered list too.
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

// Lays out the name column and four columns for each pollutant there can be, whatever the model
// has. The headings come from SetTabellenFeldNameFracht.
void CRigoleBasis::SetTabellenFelderFracht(CListenInfo* info, int t, int)
{
    if (!info)
        return;
    info->InitTabellenFelder(t, 1 + 4 * MAX_STOFFE, 1661, 0, 1);
    CFeldInfo name(120, 0, 1780, 1094, 1);
    info->SetTabellenFelder(t, 0, name);
    CFeldInfo fracht(90, 1, 1661, 1716, 1);
    for (int c = 1; c <= 4 * MAX_STOFFE; ++c)
        info->SetTabellenFelder(t, c, fracht);
}

// Labels the groups of four laid out above, with loads or, if konz is set, concentrations. The
// order of the titles has to match the arrays in GetTabellenTextFracht.
void CRigoleBasis::SetTabellenFeldNameFracht(CListenInfo* info, int t, CTarveloObjekt* model, int konz)
{
    if (!info)
        return;
    static const UINT titelFracht[] = {1667, 1662, 2033, 1666};
    static const UINT titelKonz[] = {1737, 1732, 2034, 1736};
    const UINT* titel = konz ? titelKonz : titelFracht;
    // Concentrations have one unit. That of the loads depends on the period the model's balance is
    // set to, and without a model the second of the two is used.
    const UINT einheit = konz ? 1771 : (model && model->iWBZeitraum == 1 ? 1717 : 1716);
    const int n = model ? model->iAnzStoffe : 0;
    // The column set has room for MAX_STOFFE pollutants; the groups behind the model's are
    // emptied and hidden.
    for (int i = 0; i < MAX_STOFFE; ++i) {
        UxString stoff;
        // If the model counts pollutants but has no pollutant data, the groups are called S1, S2
        // and so on. Beyond the model's count the name stays empty.
        if (i < n && model && model->pStoffG)
            stoff = model->pStoffG->getNameKonz(i);
        else if (i < n)
            stoff = UxString(("S" + std::to_string(i + 1)).c_str());
        // Column 0 is the element's name, so group i starts at 4 * i + 1. The third title of the
        // second pollutant lands in column 4 + 1 + 2 = 7.
        for (int j = 0; j < 4; ++j)
            info->SetTabellenFeldNameFracht(t, 4 * i + 1 + j, titel[j], stoff, einheit);
    }
}

// Turns a column back into pollutant and quantity, the reverse of the numbering in
// SetTabellenFeldNameFracht: column 7 gives i = 6 / 4 = 1 and j = 6 % 4 = 2.
UxString CRigoleBasis::GetTabellenTextFracht(int spalte, int konz)
{
    if (spalte < 0)
        return UxString();
    if (spalte == 0)
        return sName;
    const int n = AnzahlStoffeModell();
    // The columns reach to MAX_STOFFE, the loads only to the model's count. Without this test the
    // groups behind it would ask for pollutants that do not exist.
    if (spalte > 4 * n)
        return UxString();
    const int i = (spalte - 1) / 4;
    const int j = (spalte - 1) % 4;
    const double summe[] = {getSumFZulauf(i), Wert(pSumFDrossel, i), Wert(pSumFAblauf, i), Wert(pSumFUeberlauf, i)};
    // Only loads are multiplied by the model's factor; a concentration is worked out from the
    // plain sums.
    if (!konz)
        return Zahl(summe[j] * (pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0));
    const double volumen[] = {fSumZulauf, fSumDrossel, fSumAblauf, fSumUeberlauf};
    // Load over volume of the same path, times 1000: a load of 2 in a volume of 500 gives 4.00. A
    // path through which nothing flowed shows 0 instead of dividing by zero.
    return Zahl(volumen[j] > 0.0 ? summe[j] / volumen[j] * 1000.0 : 0.0);
}

UxString CRigoleBasis::GetTabellenText(int, int spalte)
{
    return spalte == 0 ? sName : UxString();
}

// ---- Check ----

void CRigoleBasis::KodeFelder(std::vector<SKodeFeld>& felder)
{
    CSickerBecken::KodeFelder(felder);
    // The filling is an index into a table counted from 0, hence the count less one as its upper
    // limit.
    felder.push_back({"iFuellkoerper", &iFuellkoerper, 0, iAnzahlFuellkoerper - 1});
    // The pipe and the shafts as the pipe page takes them: inner and outer diameter up to
    // 9999 mm, the wall what lies between them, a DN from its list up to 1200 mm. Where the
    // record holds no DN, it is the one its diameters give (their inner one in mm at most).
    const double innen = std::clamp(fDNInnen, 0.0, kRohrMax);
    felder.push_back({"DN", &fDNInnen, 0.0, kRohrMax});
    // The outer diameter is the inner one plus twice the wall and has to stay between 0 and 9.999
    // m. For an inner diameter of 0.3 m the wall may lie between -0.15 and 4.8495 m. The inner
    // diameter is clamped beforehand so that a wrong one does not distort these limits, and the
    // 1e-9 lets a wall exactly at the limit pass despite rounding.
    felder.push_back({"Wandst.", &fWandstaerke, -innen * 0.5, (kRohrMax - innen) * 0.5 + 1e-9});
    // The wider limit fits DNDerDatei, which can hand over the inner diameter in millimetres as
    // the DN, up to 9999 for 9.999 m.
    felder.push_back({"DN [mm]", &iDN, 0, CTarveloObjekt::IsPelvarBasis() ? 1200 : 9999});
    felder.push_back({"Anz.Schächte", &iAnzahlSchaechte, 0, 999});
    felder.push_back({"Anz.Stränge", &iAnzahlStraenge, 0, 999});
    felder.push_back({"Schachthöhe", &fSchachtHoehe, 1.0, 2.5});
    felder.push_back({"Schachtdurchm.", &fSchachtDurchmesser, 0.0, 5.0});
}

int CRigoleBasis::CheckData(int code)
{
    // The checks run from the base level to the links, and the first one that throws keeps the
    // later ones from running.
    CSickerBecken::CheckData(code);
    const UINT c = static_cast<UINT>(code);
    if (!pKLDrossel)
        throw CFehler(c, FEHLER_MODELL, 5016u, sName);
    pKLDrossel->CheckData(code, 1, 1);
    // This can change the element and not only test it: under program 3 a width of 1.5 m with one
    // pipe brings up a question, and a yes sets the number of pipes to 2. Its return value is
    // always 1 and is therefore ignored.
    if (CTarveloObjekt::IsPelvarBasis())
        CheckBreite(code);
    // A missing throttle target is shown with OK alone and stops the element's check.
    if (!pZielDrossel)
        throw CFehler(0, kFehlerVerbindung, 5104u, sName);
    return 1;
}

// ---- Drawing ----

void CRigoleBasis::DrawVerbindung(CDC* dc, CSysVarGrafik* grafik)
{
    if (!dc || !grafik || !pTarveloObjekt)
        return;
    // Expects a target that exists; each call below tests the pointer first.
    auto pfeil = [&](CAbfluss* ziel, COLORREF farbe) {
        CPoint von = cPlanPunkt;
        CPoint nach = ziel->cPlanPunkt;
        DrawPfeil(dc, von, nach, grafik->fZahl[0], grafik->fZahl[1], 0, farbe);
    };
    // Throttle, overflow and seepage each have their own target, display switch and colour. Where
    // two links share a target, one arrow stands for both: the throttle gives way to the seepage
    // link, the overflow to the throttle. An arrow to a target that is itself not drawn is left
    // out.
    if (pZielDrossel && pZielDrossel != pZiel && pTarveloObjekt->DrawZiel && pZielDrossel->GetDraw())
        pfeil(pZielDrossel, grafik->cFarbeAbfluss);
    if (pZielQueb && pZielQueb != pZielDrossel && pTarveloObjekt->DrawUeb && pZielQueb->GetDraw())
        pfeil(pZielQueb, grafik->cFarbeUeberlauf);
    if (pZiel && pTarveloObjekt->DrawSik && pZiel->GetDraw())
        pfeil(pZiel, grafik->cFarbeSicker);
}

// The same choice of links for the map, between the icon positions instead of the plan positions.
// A change to the conditions belongs in both, and in DrawTrackerVerbindung.
void CRigoleBasis::DrawVerbindung(CDC* hdc, CMap1& map, CSysVarGrafik* grafik)
{
    if (!hdc || !grafik || !pTarveloObjekt)
        return;
    auto pfeil = [&](CAbfluss* ziel, COLORREF farbe) {
        CPoint von = cIconPunkt;
        CPoint nach = ziel->cIconPunkt;
        DrawPfeil(hdc, map, von, nach, grafik->fZahl[0], grafik->fZahl[1], 0, farbe);
    };
    if (pZielDrossel && pZielDrossel != pZiel && pTarveloObjekt->DrawZiel && pZielDrossel->GetDraw())
        pfeil(pZielDrossel, grafik->cFarbeAbfluss);
    if (pZielQueb && pZielQueb != pZielDrossel && pTarveloObjekt->DrawUeb && pZielQueb->GetDraw())
        pfeil(pZielQueb, grafik->cFarbeUeberlauf);
    if (pZiel && pTarveloObjekt->DrawSik && pZiel->GetDraw())
        pfeil(pZiel, grafik->cFarbeSicker);
}

void CRigoleBasis::DrawTrackerVerbindung(CDC* dc)
{
    if (!dc || !pTarveloObjekt)
        return;
    // The element is dragged on the map: its lines run between the map positions.
    auto linie = [&](CAbfluss* ziel) {
        // LineTo draws from the current position, so that is set to this element again for each
        // link. The lines use whatever pen is selected in the device context.
        dc->MoveTo(cIconPunkt);
        dc->LineTo(ziel->cIconPunkt.x, ziel->cIconPunkt.y);
    };
    // Same conditions as for the arrows, so that dragging shows the links that are drawn
    // afterwards.
    if (pZielDrossel && pZielDrossel != pZiel && pTarveloObjekt->DrawZiel && pZielDrossel->GetDraw())
        linie(pZielDrossel);
    if (pZielQueb && pZielQueb != pZielDrossel && pTarveloObjekt->DrawUeb && pZielQueb->GetDraw())
        linie(pZielQueb);
    if (pZiel && pTarveloObjekt->DrawSik && pZiel->GetDraw())
        linie(pZiel);
}

// The area to repaint has to include the throttle's target, or remains of its arrow would stay
// when the element moves. The union is the smallest rectangle around both, which also covers the
// straight line between them.
CRect CRigoleBasis::GetInvalidateBitmapRect()
{
    CRect r = CSickerBecken::GetInvalidateBitmapRect();
    if (!pZielDrossel)
        return r;
    CRect u;
    u.UnionRect(r, pZielDrossel->cBitmapRect);
    return u;
}

// The counterpart for the map, with the icon rectangles.
CRect CRigoleBasis::GetInvalidateIconRect()
{
    CRect r = CSickerBecken::GetInvalidateIconRect();
    if (!pZielDrossel)
        return r;
    CRect u;
    u.UnionRect(r, pZielDrossel->cIconRect);
    return u;
}

// ---- Test output ----

void CRigoleBasis::SchreibeTest(UxCSVOutput& out)
{
    // The element's lines come from SchreibeTest1, which leaves its last one open; it is closed
    // here.
    SchreibeTest1(out);
    try {
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CRigoleBasis::SchreibeTest1(UxCSVOutput& out)
{
    CSickerBecken::SchreibeTest1(out);
    try {
        // Ends the line the base level left open, so what this level adds stands on a line of its
        // own.
        out.nextline();
        // Without a model the output is that of level 0. A negative level adds nothing more, 0
        // gives the bare name, and higher ones a labelled text.
        const int stufe = pTarveloObjekt ? pTarveloObjekt->iTestModus : 0;
        if (stufe < 0)
            return;
        if (stufe == 0) {
            // The stored name, not that of the linked element, so it appears even when the link
            // has not been resolved. The higher levels go by the pointer and say so when there is
            // none.
            out << sNameZielDrossel;
            return;
        }
        if (pZielDrossel)
            out << "3. Nachfolger:" << pZielDrossel->getName();
        else
            out << "kein 3. Nachfolger!";
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

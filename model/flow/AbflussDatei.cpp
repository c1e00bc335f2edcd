// Archive and CSV record of the part every flow element shares.
#include "model/flow/Abfluss.h"
#include "model/flow/KnotenHilfen.h"
#include "model/flow/Nirvana.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"
#include "model/quality/StoffG.h"

namespace {

UxString Text(UINT id)
{
    UxString s;
    s.LoadString(id);
    return s;
}

// An index outside the vector yields 0.0, so a vector shorter than the substance count can still
// be stored as a full set of values.
double Eintrag(const std::vector<double>& v, int i)
{
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)] : 0.0;
}

// The cast picks the archive's CString operator, which gives the same string format that L reads
// back.
void S(CArchive& ar, const UxString& s)
{
    ar << static_cast<const CString&>(s);
}

UxString L(CArchive& ar)
{
    CString s;
    ar >> s;
    return UxString(s);
}

// Works on a copy because setting format and separator changes the object. Format 0 and '.' must
// match the arguments Serialize passes to UxDate when it parses the text again.
UxString DatumText(const UxDate& d)
{
    UxDate t = d;
    t.setFormat(0);
    t.setSeparator('.');
    return static_cast<UxString>(t);
}

UxString ZeitText(const UxTime& z)
{
    UxTime t = z;
    t.setFormat(0);
    return static_cast<UxString>(t);
}

} // namespace

// The archive holds bare values without tags, so the storing and loading halves must keep the same
// order, types and version gates. One field added to only one half shifts everything read after
// it. A field whose gate is closed on loading keeps the value it had before.
void CAbfluss::Serialize(CArchive& ar)
{
    // The place of a coordinate object adds nothing to its record; the flow element keeps it.
    CKoorObjekt::Serialize(ar);
    // The file's version comes from a global, which must be set before this call in either
    // direction.
    double v = fVersionsNummerDatei_g;
    // The host-6 group depends on who wrote the file, not on who reads it.
    bool wasserbilanz = iHostcodeDatei_g == 6;
    if (ar.IsStoring()) {
        S(ar, sNameZiel);
        ar << fRechts << fHoch;
        ar << fSumZulauf << fSumAblauf << fFehlerAbs << fFehlerProz;
        if (CheckVersionsNummer(v, 3.005))
            ar << bErgebnis;
        if (CheckVersionsNummer(v, 3.019))
            ar << fMaxZulauf << fMaxAblauf;
        if (CheckVersionsNummer(v, 3.319)) {
            // The count itself is not written; loading takes it from iAnzahlStoffe_g, so that
            // global has to match by then. With n = 3 and vectors of two entries, the third pair
            // is stored as 0.0 0.0.
            int n = pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : iAnzahlStoffe_g;
            for (int i = 0; i < n; ++i)
                ar << Eintrag(pSumFZulauf, i) << Eintrag(pSumFAblauf, i);
        }
        if (CheckVersionsNummer(v, 3.414))
            ar << fSumWZulauf << fSumWAblauf;
        if (CheckVersionsNummer(v, 3.521))
            ar << fSumTW;
        // Strictly greater: a file of exactly 3.715 has no fSumFMD. The gates do not run in
        // ascending order, as 3.527 follows here; the sequence of the statements fixes the layout,
        // not the numbers.
        if (v > 3.715)
            ar << fSumFMD;
        if (CheckVersionsNummer(v, 3.527)) {
            S(ar, cAusgabeDatei);
            // Begin and end are stored as four texts: date then time, each in format 0.
            S(ar, DatumText(dtAusgabeBeginn.GetDate()));
            S(ar, ZeitText(dtAusgabeBeginn.GetTime()));
            S(ar, DatumText(dtAusgabeEnde.GetDate()));
            S(ar, ZeitText(dtAusgabeEnde.GetTime()));
            ar << fAusgabeSchwelle;
            ar << bAusgabe << iAusgabeIntervall << bAusgabeNurIntervallEnde << iKriterium << iAusgabeEinheit
               << iAusgabeFormat << bAusgabeFracht << bAusgabeKonz;
        }
        if (CheckVersionsNummer(v, 3.607))
            ar << iAusgabeUmfang << iReserviert;
        if (CheckVersionsNummer(v, 3.729))
            ar << fKoordZ;
        if (CheckVersionsNummer(v, 3.732))
            ar << bAusgabeZulauf;
        if (CheckVersionsNummer(v, 3.733))
            S(ar, sNameSchacht);
        if (wasserbilanz)
            ar << ProzQab << ProzVerd << ProzVers << fReserviert1 << fReserviert2;
        // Our own files keep the shares that every host's balance page takes, and whether it
        // shows them in mm.
        if (DateiHatErweiterung(ERWEITERUNG_ANZEIGE)) {
            // For host 6 the five values have already been written above, so only iWBinMM follows;
            // for other hosts they go here. Either way they appear once.
            if (!wasserbilanz)
                ar << ProzQab << ProzVerd << ProzVers << fReserviert1 << fReserviert2;
            ar << iWBinMM;
        }
        return;
    }
    sNameZiel = L(ar);
    ar >> fRechts >> fHoch;
    ar >> fSumZulauf >> fSumAblauf >> fFehlerAbs >> fFehlerProz;
    if (CheckVersionsNummer(v, 3.005))
        ar >> bErgebnis;
    if (CheckVersionsNummer(v, 3.019))
        ar >> fMaxZulauf >> fMaxAblauf;
    if (CheckVersionsNummer(v, 3.319)) {
        // A negative count is treated as zero, so no pairs are read.
        int n = iAnzahlStoffe_g > 0 ? iAnzahlStoffe_g : 0;
        // The vectors only grow. With five entries and n = 3, entries 0 to 2 are overwritten and 3
        // and 4 keep their old values.
        if (static_cast<int>(pSumFZulauf.size()) < n)
            pSumFZulauf.resize(static_cast<size_t>(n), 0.0);
        if (static_cast<int>(pSumFAblauf.size()) < n)
            pSumFAblauf.resize(static_cast<size_t>(n), 0.0);
        for (int i = 0; i < n; ++i)
            ar >> pSumFZulauf[static_cast<size_t>(i)] >> pSumFAblauf[static_cast<size_t>(i)];
    }
    if (CheckVersionsNummer(v, 3.414))
        ar >> fSumWZulauf >> fSumWAblauf;
    if (CheckVersionsNummer(v, 3.521))
        ar >> fSumTW;
    if (v > 3.715)
        ar >> fSumFMD;
    UxString beginnDatum, beginnZeit, endeDatum, endeZeit;
    if (CheckVersionsNummer(v, 3.527)) {
        cAusgabeDatei = UxFilename(L(ar).c_str());
        beginnDatum = L(ar);
        beginnZeit = L(ar);
        endeDatum = L(ar);
        endeZeit = L(ar);
        ar >> fAusgabeSchwelle;
        ar >> bAusgabe >> iAusgabeIntervall >> bAusgabeNurIntervallEnde >> iKriterium >> iAusgabeEinheit >>
            iAusgabeFormat >> bAusgabeFracht >> bAusgabeKonz;
        // The texts are parsed only after the whole group has been read, with the same format and
        // separator that DatumText and ZeitText use for writing.
        dtAusgabeBeginn.SetDate(UxDate(beginnDatum, 0, '.'));
        dtAusgabeBeginn.SetTime(UxTime(beginnZeit.c_str(), 0));
        dtAusgabeEnde.SetDate(UxDate(endeDatum, 0, '.'));
        dtAusgabeEnde.SetTime(UxTime(endeZeit.c_str(), 0));
    }
    if (CheckVersionsNummer(v, 3.607))
        ar >> iAusgabeUmfang >> iReserviert;
    if (CheckVersionsNummer(v, 3.729))
        ar >> fKoordZ;
    if (CheckVersionsNummer(v, 3.732))
        ar >> bAusgabeZulauf;
    if (CheckVersionsNummer(v, 3.733))
        sNameSchacht = L(ar);
    if (wasserbilanz)
        ar >> ProzQab >> ProzVerd >> ProzVers >> fReserviert1 >> fReserviert2;
    if (DateiHatErweiterung(ERWEITERUNG_ANZEIGE)) {
        if (!wasserbilanz)
            ar >> ProzQab >> ProzVerd >> ProzVers >> fReserviert1 >> fReserviert2;
        ar >> iWBinMM;
    }
}

// Adds its columns in the order in which SchreibeObjekt writes the values, and leaves the line
// open so that the derived class can end it.
void CAbfluss::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    CKoorObjekt::SchreibeObjektKopf(out, 0);
    try {
        // The title has no string of its own (1511 is the seepage target's column).
        out << UxString("Name d. Ziels") << Text(1507) << Text(1508);
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CAbfluss::SchreibeObjekt(UxCSVOutput& out, int)
{
    CKoorObjekt::SchreibeObjekt(out, 0);
    try {
        out << sNameZiel << fRechts << fHoch;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

// Reads in the order SchreibeObjekt writes. If a coordinate fails, the target name read before it
// stays changed.
void CAbfluss::LeseObjekt(UxCSVInput& in, double version)
{
    CKoorObjekt::LeseObjekt(in, version);
    try {
        in >> sNameZiel;
        // The place stands twice in the record; the second pair wins.
        in >> &fRechts >> &fHoch;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

// Unlike LeseObjekt, this does not call the base class, so reading starts directly at the target
// name. The name goes through ZuzerZiel before the coordinates are read.
void CAbfluss::LeseZuzerObjekt(UxCSVInput& in, double)
{
    try {
        in >> sNameZiel;
        knoten::ZuzerZiel(sNameZiel, Text(3106));
        in >> &fRechts >> &fHoch;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

void CNirvana::SchreibeObjektKopf(UxCSVOutput& out, int modus)
{
    try {
        out << UxString("REM_") + sTypName;
        // The qualified call adds the shared columns to the line begun with the type name;
        // nextline then ends it.
        CAbfluss::SchreibeObjektKopf(out, modus);
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    // Stands after the try block, so a write failure handled there also clears the flag and the
    // next record does not attempt the header again.
    bAusgabeKopf = 0;
}

void CNirvana::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    // The header goes out ahead of the first record only, since SchreibeObjektKopf clears the
    // flag.
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    try {
        out << sTypName;
        CAbfluss::SchreibeObjekt(out, modus);
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

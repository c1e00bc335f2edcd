// The basin's records (CSV system file, archive, database fields), its shared table
// columns, its checks and its drawing.
#include "base/CDib.h"
#include "platform/Number.h"
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Becken.h"
#include "model/flow/KnotenHilfen.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ListenBericht.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/SysVarGrafik.h"
#include "model/quality/StoffG.h"
#include "model/rain/Kennlinie.h"

#include <cstdio>
#include <string>

// Moves a basin's fields between memory and its stored forms, and turns them into report cells and
// map lines. The stored forms depend on order: writer, reader and the caption or field list walk
// the same values in step, with the CAbfluss and CObjekt parts woven in by base class calls, so a
// new value must enter all of them at the same place. In the archive, the file's version and
// extension flags also decide which values exist. Report columns for pollutants follow 1 + k *
// pollutant + part, and the text methods undo that formula. Field list and bitmaps are created
// once and shared by all basins.
CDib* CBecken::pBitmapEinzel = nullptr;
CDib* CBecken::pBitmapGruppe = nullptr;

namespace {

// Upper bound for the input count that SerializeEntwurf accepts from an archive. The loader throws
// above it, so a kind whose design stores more than 256 values needs a larger bound before its
// files can be read back.
constexpr LONG kMaxEntwurfsEingaben = 256;

// Format 0 and the dot must stay the same as in the UxDate constructor call in SetzeDatumZeit,
// which parses these texts again.
UxString DatumText(const UxDateTime& dt)
{
    UxDate d = dt.GetDate();
    d.setFormat(0);
    d.setSeparator('.');
    return static_cast<UxString>(d);
}

// Seconds are dropped, so 14:30:45 is stored as "14:30" and comes back without its seconds. The
// text needs five characters and the terminator, which fit the buffer of 8.
UxString ZeitText(const UxDateTime& dt)
{
    char puffer[8];
    std::snprintf(puffer, sizeof puffer, "%02d:%02d", dt.hour(), dt.minute());
    return UxString(puffer);
}

// Date and time texts as the records keep them; an empty or broken text leaves the part.
void SetzeDatumZeit(UxDateTime& dt, const UxString& datum, const UxString& zeit)
{
    // Date and time are set independently: a record with a date but an empty time replaces the day
    // and keeps the clock time dt already had.
    if (!datum.IsEmpty()) {
        UxDate d(datum, 0, '.');
        if (d.CheckValid())
            dt.SetDate(d);
    }
    if (!zeit.IsEmpty())
        dt.SetTime(UxTime(zeit.c_str(), 0));
}

// Two decimals, padded on the left to at least seven characters, so 3.14159 becomes "   3.14".
// Larger numbers widen the text instead of being cut.
UxString Zahl(double wert) { return UxString(platform::FormatDouble("%7.2lf", wert)); }

// Simulated days of the model's period, both ends included; 0 without a period.
double SimTage(const CTarveloObjekt* model)
{
    if (!model)
        return 0.0;
    const long a = model->cBeginn.GetDate().numberofdays();
    const long e = model->cEnde.GetDate().numberofdays();
    // Both end days count: day numbers 100 and 109 give 10, and a period within one day gives 1.
    // An end before the beginning gives 0, which Anteil then turns into a share of 0.
    return e < a ? 0.0 : static_cast<double>(e - a + 1);
}

// A denominator of zero, a negative one or NaN fails the comparison and yields 0, so callers can
// pass areas and day counts unchecked.
double Anteil(double zaehler, double nenner)
{
    return nenner > 0.0 ? zaehler / nenner : 0.0;
}

} // namespace

// ---- CSV record ----

// The kinds built on the basin write their keyword before its fields and the line end
// after them; a basin of this kind itself frames its record the same way.
void CBecken::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    // The exact runtime class is compared, not IsKindOf, so a derived kind gets false and frames
    // the record itself. A derived class without its own runtime class entry would report CBecken
    // here, and the line would be framed by both.
    const bool eigen = GetRuntimeClass() == RUNTIME_CLASS(CBecken);
    if (eigen)
        SchreibeKopfAnfang(out);
    // The inherited captions come first because SchreibeObjekt also writes the CAbfluss values
    // before the basin's own.
    CAbfluss::SchreibeObjektKopf(out, 0);
    // One caption per value: the original left the last factor without one and put "r15,1"
    // over the safety factor fZ.
    static const UINT kurz[] = {1739, 1573, 1918, 1869, 1689, 1793, 0, 8402};
    // The 22 entries stand in the order of the values in SchreibeObjekt. The 0 is the fourteenth
    // entry and falls on fFZ, the fourteenth value; the short list has its 0 in seventh place for
    // the same field.
    static const UINT lang[] = {1739, 1573, 1918, 1936, 1869, 1689, 1729, 1723, 1725, 1981, 1770,
                                1769, 1793, 0,    8402, 1504, 1503, 1503, 1502, 1502, 1506, 1501};
    // An id of 0 marks a caption without a string resource; it is written as the literal "fZ".
    auto titel = [](UINT id) { return id ? UxString(id) : UxString("fZ"); };
    try {
        if (CTarveloObjekt::IsPelvarBasis())
            for (UINT id : kurz)
                out << titel(id);
        else
            for (UINT id : lang)
                out << titel(id);
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    if (eigen) {
        SchreibeZeilenEnde(out);
        // Clearing the flag makes the header appear once: the basins written after this one go
        // straight to their data lines until the flag is set again elsewhere.
        bAusgabeKopf = 0;
    }
}

void CBecken::SchreibeObjekt(UxCSVOutput& out, int)
{
    const bool eigen = GetRuntimeClass() == RUNTIME_CLASS(CBecken);
    if (eigen) {
        // Only a plain basin triggers its header here. A derived kind must write its own before
        // calling this method, or its lines stand without captions.
        if (bAusgabeKopf)
            SchreibeObjektKopf(out, 0);
        SchreibeSatzAnfang(out);
    }
    CAbfluss::SchreibeObjekt(out, 0);
    // The short record holds eight values and the long one 22, with nothing in the line to tell
    // them apart. LeseObjekt chooses by the same query, so a file must be read in the mode in
    // which it was written.
    if (CTarveloObjekt::IsPelvarBasis()) {
        try {
            out << fLaenge << fBreite << fTiefe << fSohlhoehe << fGOK << fNBem << fFZ << fFA;
        } catch (UxCSVOutput::Failure&) {
            SchreibFehler(out);
        }
        // This branch returns early and therefore has to end the line itself; without it the next
        // basin would continue on the same line.
        if (eigen)
            SchreibeZeilenEnde(out);
        return;
    }
    try {
        out << fLaenge << fBreite << fTiefe << fUeberlaufhoehe << fSohlhoehe << fGOK;
        out << bKLVolAuto << bKLQabAuto << bKLQuebAuto;
        out << sNameZielQueb;
        out << bMaxQuebAuto;
        out << fMaxQuebBem << fNBem << fFZ << fFA;
        out << static_cast<const CString&>(cAusgabeDatei);
        // The original wrote these four empty and lost the window on the way back.
        out << DatumText(dtAusgabeBeginn) << ZeitText(dtAusgabeBeginn);
        out << DatumText(dtAusgabeEnde) << ZeitText(dtAusgabeEnde);
        out << fAusgabeSchwelle;
        out << bAusgabe;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    if (eigen)
        SchreibeZeilenEnde(out);
}

void CBecken::LeseObjekt(UxCSVInput& in, double version)
{
    CAbfluss::LeseObjekt(in, version);
    try {
        if (CTarveloObjekt::IsPelvarBasis()) {
            in >> &fLaenge >> &fBreite >> &fTiefe >> &fSohlhoehe >> &fGOK >> &fNBem >> &fFZ >> &fFA;
        } else {
            in >> &fLaenge >> &fBreite >> &fTiefe >> &fUeberlaufhoehe >> &fSohlhoehe >> &fGOK;
            in >> &bKLVolAuto >> &bKLQabAuto >> &bKLQuebAuto;
            in >> sNameZielQueb;
            in >> &bMaxQuebAuto;
            in >> &fMaxQuebBem >> &fNBem >> &fFZ >> &fFA;
            // File name and window are read as plain text first, because they need converting: the
            // four date and time texts become two UxDateTime values through SetzeDatumZeit.
            UxString datei, d1, z1, d2, z2;
            in >> datei;
            cAusgabeDatei = UxFilename(datei);
            in >> d1 >> z1 >> d2 >> z2;
            SetzeDatumZeit(dtAusgabeBeginn, d1, z1);
            SetzeDatumZeit(dtAusgabeEnde, d2, z2);
            in >> &fAusgabeSchwelle;
            in >> &bAusgabe;
        }
    } catch (UxCSVInput::Failure&) {
        // Values are stored as they are read, so after a failure the fields before the bad one
        // already hold the new record and those behind it keep their old content.
        LeseFehler(in);
    }
    KennlinienNamen();
}

// The overflow target's name is part of the long CSV record only. This must change together with
// the branches in SchreibeObjekt and LeseObjekt.
bool CBecken::UeberlaufzielImSatz() const
{
    return !CTarveloObjekt::IsPelvarBasis();
}

// Takes only the name from the record and leaves every other basin field as it was; the base class
// readers are not called.
void CBecken::LeseZuzerObjekt(UxCSVInput& in, double)
{
    try {
        in >> sName;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

// ---- Archive ----

void CBecken::Serialize(CArchive& ar)
{
    CAbfluss::Serialize(ar);
    // The global file version steers storing as well as loading. Because the writer applies the
    // same tests as the reader, it can produce the layout of an older version, and both sides must
    // always carry identical conditions.
    const double v = fVersionsNummerDatei_g;
    auto ab = [v](double x) { return CheckVersionsNummer(v, x) != 0; };
    if (ar.IsStoring()) {
        // The count is not written with the basin. The loader takes it from AnzahlStoffeLesen, so
        // the number used here has to agree with the one in the file's header. Without a model the
        // length of the load array stands in.
        const int n = pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : static_cast<int>(pSumFUeberlauf.size());
        ar << bKLVolAuto << bKLQabAuto << bKLQuebAuto;
        // Names go out as CString and are read into a plain CString before conversion, which keeps
        // the stored form the same on both sides.
        ar << static_cast<const CString&>(sNameZielQueb);
        ar << fAnfangsVolumen;
        if (ab(3.099))
            ar << fEndVolumen;
        ar << fSumUeberlauf << fAusbauVolumen << fUeberlaufhoehe << fMaxQuebBem;
        ar << fLaenge << fBreite << fTiefe << fBeckenFlaeche;
        ar << bMaxQuebAuto;
        ar << fGOK << fSohlhoehe << fNBem;
        // Holds a place in the layout: the loader reads this double into reserviert and ignores
        // it. Dropping it on one side would shift every later value.
        ar << 0.0;
        // Both flags must precede the blocks they control, since the loader needs them to know
        // whether those blocks follow. SerializeEntwurf stores part of the values for the cases
        // skipped here.
        ar << bVordimGueltig << bErgebnis;
        if (bVordimGueltig)
            ar << fDauerMass << fRegenspendeMass << fVolumenBem;
        if (bErgebnis) {
            ar << fVolumenErf << fNVorh;
            ar << static_cast<const CObject*>(pBeckenBilanz);
        }
        // Only curves entered by the user travel in the file. For an automatic curve just the flag
        // is stored, so its pointer is not touched on loading and the curve must be built
        // elsewhere before CheckData accepts the basin.
        if (!bKLVolAuto)
            ar << static_cast<const CObject*>(pKLVolumen);
        if (!bKLQabAuto)
            ar << static_cast<const CObject*>(pKLQab);
        if (!bKLQuebAuto)
            ar << static_cast<const CObject*>(pKLQueb);
        // The blocks stand in file order, not in ascending version order: 3.417 comes before
        // 3.019. Sorting them would make existing files unreadable.
        if (ab(3.004)) {
            ar << static_cast<const CString&>(cAusgabeDatei);
            ar << static_cast<const CString&>(DatumText(dtAusgabeBeginn));
            ar << static_cast<const CString&>(ZeitText(dtAusgabeBeginn));
            ar << static_cast<const CString&>(DatumText(dtAusgabeEnde));
            ar << static_cast<const CString&>(ZeitText(dtAusgabeEnde));
            ar << fAusgabeSchwelle << bAusgabe;
        }
        if (ab(3.417))
            ar << iAusgabeIntervall << bAusgabeNurIntervallEnde;
        if (ab(3.019))
            ar << fMaxUeberlauf;
        if (ab(3.299))
            ar << fEntleerungszeit;
        if (ab(3.306))
            ar << iKriterium;
        if (ab(3.316))
            ar << fDauerstau;
        if (ab(3.319))
            for (int i = 0; i < n; ++i)
                ar << Wert(pSumFUeberlauf, i);
        // Here the comparison is strict, unlike the ab tests: a file of version 3.744 itself has
        // no such values, one of 3.745 does.
        if (v > 3.744)
            for (int i = 0; i < n; ++i)
                ar << Wert(pAbgesetzt, i);
        if (ab(3.322)) {
            ar << bAbsetzen;
            ar << static_cast<const CString&>(sNameStoffAbsetz);
        }
        // One zero per pollutant keeps the layout; the loader discards the same number of values.
        if (ab(3.429))
            for (int i = 0; i < n; ++i)
                ar << 0.0;
        if (ab(3.516))
            ar << fFZ << fFA;
        if (ab(3.701))
            ar << fSumWUeberlauf;
        if (v > 3.721)
            ar << iNVorhGrenze << iVolumenErfGrenze;
        SerializeEntwurf(ar);
        return;
    }

    // The per-pollutant arrays carry no count: they are read with the count of the model
    // file's header. A basin read into a model of another count would shift every field behind.
    int n = AnzahlStoffeLesen();
    // Range and match are checked before any basin value is read. Without a model only the range 0
    // to MAX_STOFFE is tested. With a model of 3 pollutants, a file count of 4 ends the load with
    // a message naming the basin.
    if (n < 0 || n > MAX_STOFFE || (pTarveloObjekt && pTarveloObjekt->iAnzStoffe != n)) {
        UxString text(8401u);
        text.Replace("%1", sName);
        throw CArchiveException(CArchiveException::generic, CString(), text);
    }
    // The loops below index the arrays directly up to n, so the arrays must have been sized before
    // them.
    if (static_cast<int>(pSumFUeberlauf.size()) != n)
        InitFracht(n);
    CString s;
    double reserviert = 0.0;
    ar >> bKLVolAuto >> bKLQabAuto >> bKLQuebAuto;
    ar >> s;
    sNameZielQueb = s;
    ar >> fAnfangsVolumen;
    if (ab(3.099))
        ar >> fEndVolumen;
    ar >> fSumUeberlauf >> fAusbauVolumen >> fUeberlaufhoehe >> fMaxQuebBem;
    ar >> fLaenge >> fBreite >> fTiefe >> fBeckenFlaeche;
    ar >> bMaxQuebAuto;
    ar >> fGOK >> fSohlhoehe >> fNBem;
    ar >> reserviert;
    ar >> bVordimGueltig >> bErgebnis;
    if (bVordimGueltig)
        ar >> fDauerMass >> fRegenspendeMass >> fVolumenBem;
    if (bErgebnis) {
        ar >> fVolumenErf >> fNVorh;
        // The new object is read completely before the old one is deleted. If reading throws,
        // pBeckenBilanz still points to a valid balance.
        CBeckenBilanz* bilanz = ReadOwned<CBeckenBilanz>(ar);
        delete pBeckenBilanz;
        pBeckenBilanz = bilanz;
        // The balance refers back to its basin, and that link has to be set again to this object
        // after loading.
        if (pBeckenBilanz)
            pBeckenBilanz->setBecken(this);
    }
    // Reads one curve and takes ownership of it, replacing the old one only after the read
    // succeeded. The calls below must keep the writer's order of volume, Qab and Queb.
    auto lies = [&ar](CKennlinie*& ziel) {
        CKennlinie* k = ReadOwned<CKennlinie>(ar);
        delete ziel;
        ziel = k;
    };
    if (!bKLVolAuto)
        lies(pKLVolumen);
    if (!bKLQabAuto)
        lies(pKLQab);
    if (!bKLQuebAuto)
        lies(pKLQueb);
    if (ab(3.004)) {
        CString datei, d1, z1, d2, z2;
        ar >> datei >> d1 >> z1 >> d2 >> z2;
        cAusgabeDatei = UxFilename(datei);
        // An empty or invalid date text leaves the date the basin already had, so loading does not
        // always overwrite the window.
        SetzeDatumZeit(dtAusgabeBeginn, UxString(d1), UxString(z1));
        SetzeDatumZeit(dtAusgabeEnde, UxString(d2), UxString(z2));
        ar >> fAusgabeSchwelle >> bAusgabe;
    }
    if (ab(3.417))
        ar >> iAusgabeIntervall >> bAusgabeNurIntervallEnde;
    if (ab(3.019))
        ar >> fMaxUeberlauf;
    if (ab(3.299))
        ar >> fEntleerungszeit;
    if (ab(3.306))
        ar >> iKriterium;
    if (ab(3.316))
        ar >> fDauerstau;
    if (ab(3.319))
        for (int i = 0; i < n; ++i)
            ar >> pSumFUeberlauf[static_cast<size_t>(i)];
    if (v > 3.744)
        for (int i = 0; i < n; ++i)
            ar >> pAbgesetzt[static_cast<size_t>(i)];
    if (ab(3.322)) {
        ar >> bAbsetzen >> s;
        sNameStoffAbsetz = s;
    }
    if (ab(3.429))
        for (int i = 0; i < n; ++i)
            ar >> reserviert;
    if (ab(3.516))
        ar >> fFZ >> fFA;
    if (ab(3.701))
        ar >> fSumWUeberlauf;
    if (v > 3.721)
        ar >> iNVorhGrenze >> iVolumenErfGrenze;
    SerializeEntwurf(ar);
}

void CBecken::SerializeEntwurf(CArchive& ar)
{
    // The reset happens before the extension test, so a basin loaded from a file without these
    // blocks does not keep inputs or a run note from earlier. The flag bEntwurfOhneEingaben
    // records that the file could not supply the inputs.
    if (!ar.IsStoring()) {
        cEntwurfsEingaben.clear();
        bEntwurfOhneEingaben = !DateiHatErweiterung(ERWEITERUNG_ENTWURFSEINGABEN);
        sLaufHinweis = UxString();
        bLaufNichtErreicht = false;
    }
    if (!DateiHatErweiterung(ERWEITERUNG_ENTWURF))
        return;
    // A design that failed still shows its rain, and the required volume stands without
    // long-time results as well.
    if (ar.IsStoring()) {
        // The conditions are the exact opposite of those in Serialize: there the three values are
        // written when bVordimGueltig is set, here when it is not. Each value therefore stands in
        // the file once, and changing one condition requires changing the other.
        if (!bVordimGueltig)
            ar << fDauerMass << fRegenspendeMass << fVolumenBem;
        if (!bErgebnis)
            ar << fVolumenErf;
        // The extensions are nested: the run note follows only if the inputs are present too,
        // because the loader returns as soon as the inputs extension is missing.
        if (DateiHatErweiterung(ERWEITERUNG_ENTWURFSEINGABEN)) {
            ar << static_cast<LONG>(cEntwurfsEingaben.size());
            for (double w : cEntwurfsEingaben)
                ar << w;
        }
        if (DateiHatErweiterung(ERWEITERUNG_LAUF))
            ar << static_cast<const CString&>(sLaufHinweis) << static_cast<int>(bLaufNichtErreicht);
        return;
    }
    if (!bVordimGueltig)
        ar >> fDauerMass >> fRegenspendeMass >> fVolumenBem;
    if (!bErgebnis)
        ar >> fVolumenErf;
    if (!DateiHatErweiterung(ERWEITERUNG_ENTWURFSEINGABEN))
        return;
    LONG n = 0;
    ar >> n;
    // No kind's design reads more than a few dozen values.
    if (n < 0 || n > kMaxEntwurfsEingaben)
        throw CArchiveException(CArchiveException::badIndex, ar.m_strFileName, CString("design inputs"));
    cEntwurfsEingaben.resize(static_cast<size_t>(n));
    for (double& w : cEntwurfsEingaben)
        ar >> w;
    if (!DateiHatErweiterung(ERWEITERUNG_LAUF))
        return;
    CString hinweis;
    int nichtErreicht = 0;
    // The flag is stored as an int and turned back into bool by comparison with zero, so both
    // sides must stay with int.
    ar >> hinweis >> nichtErreicht;
    sLaufHinweis = hinweis;
    bLaufNichtErreicht = nichtErreicht != 0;
}

// ---- Database fields ----

void CBecken::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    CObjekt::ErzeugeDBFelder(liste);
    auto feld = [liste](UINT id, int typ, int breite, int nachkomma) {
        liste->AddTail(new CDBFeldInfo(id, typ, breite, nachkomma));
    };
    auto benannt = [liste](const char* name, int typ, int breite, int nachkomma) {
        liste->AddFeld(name, typ, breite, nachkomma);
    };
    feld(2313, DBFELD_TEXT, 40, 0);
    feld(2317, DBFELD_DOUBLE, 10, 3);
    feld(2319, DBFELD_DOUBLE, 10, 3);
    feld(2321, DBFELD_BOOL, 1, 0);
    feld(2322, DBFELD_TEXT, 40, 0);
    feld(2323, DBFELD_BOOL, 1, 0);
    feld(2324, DBFELD_TEXT, 40, 0);
    feld(2325, DBFELD_BOOL, 1, 0);
    feld(2326, DBFELD_TEXT, 40, 0);
    feld(2327, DBFELD_BOOL, 1, 0);
    feld(2328, DBFELD_DOUBLE, 10, 3);
    feld(2329, DBFELD_DOUBLE, 10, 3);
    feld(2330, DBFELD_DOUBLE, 10, 3);
    benannt("NVorh", DBFELD_DOUBLE, 10, 3);
    feld(2331, DBFELD_DOUBLE, 10, 3);
    feld(2339, DBFELD_INT, 5, 0);
    feld(2340, DBFELD_BOOL, 1, 0);
    feld(2341, DBFELD_TEXT, 40, 0);
    benannt("Ueberlauf", DBFELD_DOUBLE, 15, 3);
    feld(1798, DBFELD_INT, 10, 0);
    feld(2078, DBFELD_DOUBLE, 10, 3);
    benannt("NUeber", DBFELD_INT, 10, 0);
    feld(2079, DBFELD_DOUBLE, 10, 3);
    benannt("AnfVol", DBFELD_DOUBLE, 10, 3);
    benannt("AusVol", DBFELD_DOUBLE, 10, 3);
    benannt("Laenge", DBFELD_DOUBLE, 10, 3);
    benannt("Breite", DBFELD_DOUBLE, 10, 3);
    benannt("Tiefe", DBFELD_DOUBLE, 15, 5);
    benannt("Flaeche", DBFELD_DOUBLE, 10, 3);
    benannt("GOK", DBFELD_DOUBLE, 10, 3);
    benannt("Sohlhoehe", DBFELD_DOUBLE, 10, 3);
    benannt("Drosselabl", DBFELD_DOUBLE, 15, 6);
    // Announces the block of CAbfluss columns that follows and takes up a position itself. The
    // CObjekt block further down is introduced in the same way.
    benannt("Untertabelle_ABFLUSS", DBFELD_INT, 10, 0);
    CAbfluss::ErzeugeDBFelder(liste);
    benannt("Untertabelle_RWFLAECHE", DBFELD_INT, 10, 0);
    CObjekt::ErzeugeDBFelder(liste);
    feld(1528, DBFELD_DOUBLE, 15, 5);
    feld(1548, DBFELD_DOUBLE, 15, 5);
    benannt("spez Vol", DBFELD_DOUBLE, 15, 3);
    benannt("spez Fl", DBFELD_DOUBLE, 15, 3);
    benannt("Antl_Un", DBFELD_DOUBLE, 15, 5);
    benannt("Antl_du", DBFELD_DOUBLE, 15, 5);
    benannt("Antl_Na", DBFELD_DOUBLE, 15, 5);
}

// Takes the last position already used and returns the last one it filled, so a derived kind can
// continue at the returned value plus one. With 10 used and the base part ending at 13,
// sNameZielQueb goes to position 14.
int CBecken::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    n = CObjekt::SchreibeDBFelder(liste, n);
    if (!liste)
        return n;
    auto s = [](const char* t) { return UxString(t); };
    liste->SetValue(2313u, sNameZielQueb, n + 1);
    liste->SetValue(2317u, fUeberlaufhoehe, n + 2);
    liste->SetValue(2319u, fDauerstau, n + 3);
    liste->SetValue(2321u, bKLVolAuto != 0, n + 4);
    liste->SetValue(2322u, sNameKLVol, n + 5);
    liste->SetValue(2323u, bKLQabAuto != 0, n + 6);
    liste->SetValue(2324u, sNameKLQab, n + 7);
    liste->SetValue(2325u, bKLQuebAuto != 0, n + 8);
    liste->SetValue(2326u, sNameKLQueb, n + 9);
    liste->SetValue(2327u, bMaxQuebAuto != 0, n + 10);
    liste->SetValue(2328u, fMaxQuebBem, n + 11);
    liste->SetValue(2329u, fNBem, n + 12);
    liste->SetValue(2330u, fFZ, n + 13);
    liste->SetValue(s("NVorh"), fNVorh, n + 14);
    liste->SetValue(2331u, fFA, n + 15);
    liste->SetValue(2339u, iKriterium, n + 16);
    liste->SetValue(2340u, bAbsetzen != 0, n + 17);
    liste->SetValue(2341u, sNameStoffAbsetz, n + 18);
    liste->SetValue(s("Ueberlauf"), fSumUeberlauf, n + 19);
    // Without a simulated period there is no share of it.
    const double tage = SimTage(pTarveloObjekt);
    const SEreignisse e = DBEreignisse();
    liste->SetValue(1798u, e.iEinstau, n + 20);
    // Minutes become days through 1440 and then a percentage of the period: 7200 minutes are 5
    // days, which over 365 simulated days gives 500 / 365 = 1.37.
    liste->SetValue(2078u, Anteil(e.fEinstauMinuten * 100.0 / 1440.0, tage), n + 21);
    liste->SetValue(s("NUeber"), e.iUeberlauf, n + 22);
    liste->SetValue(2079u, Anteil(e.fUeberlaufMinuten * 100.0 / 1440.0, tage), n + 23);
    liste->SetValue(s("AnfVol"), fAnfangsVolumen, n + 24);
    liste->SetValue(s("AusVol"), fAusbauVolumen, n + 25);
    liste->SetValue(s("Laenge"), fLaenge, n + 26);
    liste->SetValue(s("Breite"), fBreite, n + 27);
    liste->SetValue(s("Tiefe"), fTiefe, n + 28);
    liste->SetValue(s("Flaeche"), fBeckenFlaeche, n + 29);
    liste->SetValue(s("GOK"), fGOK, n + 30);
    liste->SetValue(s("Sohlhoehe"), fSohlhoehe, n + 31);
    liste->SetValue(s("Drosselabl"), getDrosselAbfluss(), n + 32);
    liste->SetValue(s("Untertabelle_ABFLUSS"), 2802, n + 33);
    // n + 33 is the position of the reference field just written; the base class continues behind
    // it and returns its own last position.
    n = CAbfluss::SchreibeDBFelder(liste, n + 33);
    liste->SetValue(s("Untertabelle_RWFLAECHE"), 2901, n + 1);
    n = CObjekt::SchreibeDBFelder(liste, n + 1);
    double du = 0.0, un = 0.0, na = 0.0, red = 0.0;
    if (pTarveloObjekt)
        pTarveloObjekt->AngeschlFL(this, du, un, na, red);
    const UxString& typ = sTypName;
    const bool ohneFl = typ == "ZISTERNE" || typ == "GRUENDACH" || typ == "ROZOVAVE" || typ == "RBF" || typ == "SORVAN";
    liste->SetValue(1528u, fFlaeche, n + 1);
    liste->SetValue(1548u, red, n + 2);
    liste->SetValue(s("spez Vol"), Anteil(fSpeicherVolumen, fFlaeche), n + 3);
    // The area is kept in hectares, and m² per hectare times 0.01 is a percentage: 20 by 5 m on 2
    // ha gives 100 / 2 * 0.01 = 0.5. The five kinds named above report 0 instead.
    liste->SetValue(s("spez Fl"), ohneFl ? 0.0 : Anteil(fBreite * fLaenge, fFlaeche) * 0.01, n + 4);
    liste->SetValue(s("Antl_Un"), un, n + 5);
    liste->SetValue(s("Antl_du"), du, n + 6);
    liste->SetValue(s("Antl_Na"), na, n + 7);
    return n + 7;
}

// Without a balance the counters keep the defaults of SEreignisse, so the columns can be written
// before any simulation has run.
CBecken::SEreignisse CBecken::DBEreignisse() const
{
    SEreignisse e;
    if (pBeckenBilanz) {
        e.iEinstau = static_cast<int>(pBeckenBilanz->getAnzahlEinstau());
        e.iUeberlauf = static_cast<int>(pBeckenBilanz->getAnzahlUeberlauf());
        e.fEinstauMinuten = pBeckenBilanz->getEinstauMinuten();
        e.fUeberlaufMinuten = pBeckenBilanz->getUeberlaufMinuten();
    }
    return e;
}

int CBecken::LeseDBFelderWB(CDBFeldListe* liste, int n)
{
    const int ende = CAbfluss::LeseDBFelder(liste, n);
    if (!liste)
        return ende;
    // Called with a null list just for the position it returns, where the first block of the
    // CAbfluss part ends. The three percentages are then read at fixed distances behind it.
    const int p = CObjekt::LeseDBFelder(nullptr, n);
    liste->GetValue(UxString("ProzVerd"), ProzVerd, p + 3);
    liste->GetValue(UxString("ProzVers"), ProzVers, p + 4);
    liste->GetValue(UxString("ProzQab"), ProzQab, p + 5);
    return ende;
}

// Mirrors the positions of SchreibeDBFelder but skips the computed columns: event counts and
// shares at n + 20 to n + 23 and the throttle flow at n + 32 are not read, as they have no field
// to return to.
int CBecken::LeseDBFelder(CDBFeldListe* liste, int n)
{
    n = CObjekt::LeseDBFelder(liste, n);
    if (!liste)
        return n;
    auto s = [](const char* t) { return UxString(t); };
    liste->GetValue(2313u, sNameZielQueb, n + 1);
    liste->GetValue(2317u, fUeberlaufhoehe, n + 2);
    liste->GetValue(2319u, fDauerstau, n + 3);
    liste->GetValueb(2321u, bKLVolAuto, n + 4);
    liste->GetValue(2322u, sNameKLVol, n + 5);
    liste->GetValueb(2323u, bKLQabAuto, n + 6);
    liste->GetValue(2324u, sNameKLQab, n + 7);
    liste->GetValueb(2325u, bKLQuebAuto, n + 8);
    liste->GetValue(2326u, sNameKLQueb, n + 9);
    liste->GetValueb(2327u, bMaxQuebAuto, n + 10);
    liste->GetValue(2328u, fMaxQuebBem, n + 11);
    liste->GetValue(2329u, fNBem, n + 12);
    liste->GetValue(2330u, fFZ, n + 13);
    liste->GetValue(s("NVorh"), fNVorh, n + 14);
    liste->GetValue(2331u, fFA, n + 15);
    liste->GetValue(2339u, iKriterium, n + 16);
    liste->GetValueb(2340u, bAbsetzen, n + 17);
    liste->GetValue(2341u, sNameStoffAbsetz, n + 18);
    liste->GetValue(s("Ueberlauf"), fSumUeberlauf, n + 19);
    liste->GetValue(s("AnfVol"), fAnfangsVolumen, n + 24);
    liste->GetValue(s("AusVol"), fAusbauVolumen, n + 25);
    liste->GetValue(s("Laenge"), fLaenge, n + 26);
    liste->GetValue(s("Breite"), fBreite, n + 27);
    liste->GetValue(s("Tiefe"), fTiefe, n + 28);
    liste->GetValue(s("Flaeche"), fBeckenFlaeche, n + 29);
    liste->GetValue(s("GOK"), fGOK, n + 30);
    liste->GetValue(s("Sohlhoehe"), fSohlhoehe, n + 31);
    n = iCallingProgramm_g == 6 ? LeseDBFelderWB(liste, n + 33) : CAbfluss::LeseDBFelder(liste, n + 33);
    // The added 1 steps over the column that announces this block, which holds a fixed number and
    // is not read.
    n = CObjekt::LeseDBFelder(liste, n + 1);
    liste->GetValue(1528u, fFlaeche, n + 1);
    double red = 0.0;
    // The reduced area goes into a local and is dropped; fFlaecheRed is not changed by this read.
    liste->GetValue(1548u, red, n + 2);
    return n + 7;
}

// ---- Tables ----

void CBecken::InitTabellen()
{
    // The list pointer doubles as the mark that the setup is done, so repeated calls return
    // without registering a second list.
    if (pDBFeldListe)
        return;
    pBitmapEinzel = new CDib;
    pBitmapEinzel->LoadBitmapA(9002);
    pBitmapGruppe = new CDib;
    pBitmapGruppe->LoadBitmapA(9003);
    pDBFeldListe = new CDBFeldListe(2802, 39);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

// Gives a derived kind its own field list while sharing the basin's bitmaps. The pointer comes in
// by reference because the kind's own variable must be set, both for later use and as the guard
// against a second run; erzeuge then fills the list with that kind's fields.
void CBecken::InitBeckenFeldListe(CDBFeldListe*& liste, void (*erzeuge)(CDBFeldListe*))
{
    if (liste)
        return;
    if (!pBitmapEinzel) {
        pBitmapEinzel = new CDib;
        pBitmapEinzel->LoadBitmapA(9002);
    }
    if (!pBitmapGruppe) {
        pBitmapGruppe = new CDib;
        pBitmapGruppe->LoadBitmapA(9003);
    }
    liste = new CDBFeldListe(2802, 39);
    CTarveloObjekt::ListDBListe.push_back(liste);
    erzeuge(liste);
}

void CBecken::InitTabelleFlaeche(CListenInfo* info, int t, int hektar)
{
    if (!info)
        return;
    // Only columns 1 to 4 switch units. Basin area and volume keep theirs, which matches
    // GetTabellenTextFlaeche, where the same columns are the ones multiplied by f.
    const UINT U = hektar ? 2021 : 1755;
    info->InitTabellenFelder(t, 9, 7033, 0, 1);
    // The nine entries must stay in the order of the switch cases in GetTabellenTextFlaeche, since
    // column c is filled from case c.
    CFeldInfo spalten[] = {{100, 0, 1780, 1094, 1}, {80, 1, 1528, U, 1},    {80, 1, 1548, U, 1},
                           {80, 1, 2019, U, 1},     {80, 1, 2020, U, 1},    {80, 1, 2016, 1755, 0},
                           {80, 1, 2011, 2014, 1},  {80, 1, 1948, 1756, 0}, {80, 1, 2012, 2015, 1}};
    for (int c = 0; c < 9; ++c)
        info->SetTabellenFelder(t, c, spalten[c]);
}

namespace {

void FrachtSpalten(CListenInfo* info, int t, int k, UINT titel = 1661, int typ = 0)
{
    if (!info)
        return;
    // Columns are created for MAX_STOFFE pollutants, whatever the model has, so the table need not
    // be rebuilt when the count changes; FrachtNamen names them later.
    info->InitTabellenFelder(t, 1 + MAX_STOFFE * k, titel, typ, 1);
    CFeldInfo name(120, 0, 1780, 1094, 1);
    info->SetTabellenFelder(t, 0, name);
    CFeldInfo fracht(90, 1, 1661, 1716, 1);
    for (int c = 1; c <= MAX_STOFFE * k; ++c)
        info->SetTabellenFelder(t, c, fracht);
}

// Names the load groups of the model's pollutants; the groups behind them are emptied and hidden.
void FrachtNamen(CListenInfo* info, int t, CTarveloObjekt* model, const UINT* titel, int k, UINT einheit)
{
    if (!info)
        return;
    const int n = model ? model->iAnzStoffe : 0;
    for (int i = 0; i < MAX_STOFFE; ++i) {
        UxString name;
        // Without a pollutant table the groups are named S1, S2 and so on, so columns within the
        // model's count still get a title.
        if (i < n && model && model->pStoffG)
            name = model->pStoffG->getNameKonz(i);
        else if (i < n)
            name = UxString(("S" + std::to_string(i + 1)).c_str());
        for (int j = 0; j < k; ++j)
            info->SetTabellenFeldNameFracht(t, 1 + k * i + j, titel[j], name, einheit);
    }
}

UINT FrachtEinheit(CTarveloObjekt* model)
{
    // Chooses only the caption. The matching scaling of the numbers is fWBFaktor, applied in the
    // text methods, so the model must keep period and factor consistent.
    return model && model->iWBZeitraum == 1 ? 1717 : 1716;
}

} // namespace

// The helpers in the unnamed namespace cannot be called from other source files; this member and
// the next two pass them on.
void CBecken::SetTabellenFelderFrachtN(CListenInfo* info, int t, int k, UINT titel, int typ)
{
    FrachtSpalten(info, t, k, titel, typ);
}

void CBecken::SetTabellenFeldNameFrachtN(CListenInfo* info, int t, CTarveloObjekt* model, const UINT* titel, int k,
                                         UINT einheit)
{
    FrachtNamen(info, t, model, titel, k, einheit);
}

UINT CBecken::FrachtEinheitModell(CTarveloObjekt* model)
{
    return FrachtEinheit(model);
}

void CBecken::SetTabellenFelderFracht(CListenInfo* info, int t, int)
{
    FrachtSpalten(info, t, 3);
}

// Four columns per pollutant here, which is why GetTabellenTextFracht2 divides by 4. Using it with
// the three-column layout would show values under the wrong pollutant.
void CBecken::SetTabellenFelderFracht2(CListenInfo* info, int t, int)
{
    FrachtSpalten(info, t, 4);
}

void CBecken::SetTabellenFeldNameFracht(CListenInfo* info, int t, CTarveloObjekt* model, int konz)
{
    static const UINT titelKonz[] = {1737, 1732, 1736};
    static const UINT titelFracht[] = {1667, 1662, 1666};
    if (konz)
        FrachtNamen(info, t, model, titelKonz, 3, 1771);
    else
        FrachtNamen(info, t, model, titelFracht, 3, FrachtEinheit(model));
}

void CBecken::SetTabellenFeldNameFracht2(CListenInfo* info, int t, CTarveloObjekt* model, UINT titel2, UINT titel4)
{
    // The order inflow, second value, overflow, fourth value has to match the cases 0 to 3 in
    // GetTabellenTextFracht2.
    const UINT titel[] = {1667, titel2, 1666, titel4};
    FrachtNamen(info, t, model, titel, 4, FrachtEinheit(model));
}

void CBecken::SetTabellenFeldNameKonz(CListenInfo* info, int t, CTarveloObjekt* model)
{
    static const UINT titel[] = {1737, 2038, 1736};
    FrachtNamen(info, t, model, titel, 3, 1771);
}

UxString CBecken::GetTabellenTextFlaeche(int tabelle, int spalte, int hektar)
{
    if (tabelle != 0)
        return UxString();
    // Areas are held in hectares, so 0.25 ha is shown as 2500.00 in the m² table and as 0.25 in
    // the hectare table.
    const double f = hektar ? 1.0 : 10000.0;
    double direkt = 0.0, direktRed = 0.0;
    switch (spalte) {
    case 0:
        return sName;
    case 1:
        return Zahl(fFlaeche * f);
    case 2:
        return Zahl(fFlaecheRed * f);
    case 3:
    case 4:
        // The areas connected directly: the connected areas among the predecessors.
        if (pVorgaenger)
            for (CObjekt* o : *pVorgaenger)
                if (auto* a = dynamic_cast<CAbfluss*>(o); a && a->isTypeOf() == TYP_FLAECHE) {
                    direkt += a->getFlaeche();
                    direktRed += a->getFlaecheRed();
                }
        return Zahl((spalte == 3 ? direkt : direktRed) * f);
    case 5:
        return Zahl(fBeckenFlaeche);
    case 6:
        // Basin area in m² per hectare of reduced area: 50 m² on 0.25 ha gives 200.00. Without a
        // reduced area the cell stays empty, as a 0 would read like a result.
        return fFlaecheRed > 0.0 ? Zahl(fBeckenFlaeche / fFlaecheRed) : UxString();
    case 7:
        return Zahl(fSpeicherVolumen);
    case 8:
        return fFlaecheRed > 0.0 ? Zahl(fSpeicherVolumen / fFlaecheRed) : UxString();
    default:
        return UxString();
    }
}

namespace {

double LastFaktor(CTarveloObjekt* model)
{
    return model ? model->fWBFaktor : 1.0;
}

} // namespace

UxString CBecken::GetTabellenTextFracht(int spalte, int konz)
{
    if (spalte <= 0)
        return UxString();
    const int i = (spalte - 1) / 3;
    const int j = (spalte - 1) % 3;
    // Columns exist up to MAX_STOFFE, so those behind the model's own pollutants are asked for as
    // well and must return empty before the sums are accessed.
    if (i >= AnzahlStoffeModell())
        return UxString();
    const double sum[] = {getSumFZulauf(i), getSumFAblauf(i), getSumFUeberlauf(i)};
    if (!konz)
        return Zahl(sum[j] * LastFaktor(pTarveloObjekt));
    // Volumes stand in the same order as the loads above, so one index serves both. A load of 0.5
    // in a volume of 250 gives 0.5 / 250 * 1000 = 2.00; the period factor does not enter.
    const double vol[] = {fSumZulauf, fSumAblauf, fSumUeberlauf};
    return Zahl(vol[j] > 0.0 ? sum[j] / vol[j] * 1000.0 : 0.0);
}

UxString CBecken::GetTabellenTextFracht2(int spalte, double d1, double d2)
{
    if (spalte <= 0)
        return UxString();
    const int i = (spalte - 1) / 4;
    const int j = (spalte - 1) % 4;
    if (i >= AnzahlStoffeModell())
        return UxString();
    const double f = LastFaktor(pTarveloObjekt);
    switch (j) {
    case 0:
        return Zahl(getSumFZulauf(i) * f);
    case 1:
        // A d1 of -100 or more is shown as passed in, already scaled by the caller, since f is not
        // applied to it. Anything lower, such as -999, means no value was given and the basin's
        // own sum is used. d2 works the same way for the fourth column.
        return Zahl(d1 >= -100.0 ? d1 : getSumFAblauf(i) * f);
    case 2:
        return Zahl(getSumFUeberlauf(i) * f);
    default:
        return Zahl(d2 >= -100.0 ? d2 : getAbgesetzt(i) * f);
    }
}

// Unlike the two load methods, column 0 returns the name here. The middle value of each group
// comes ready from the caller, while inflow and overflow are computed from the sums and become 0
// without a volume.
UxString CBecken::GetTabellenTextKonz(int spalte, double d)
{
    if (spalte == 0)
        return sName;
    if (spalte < 0)
        return UxString();
    const int i = (spalte - 1) / 3;
    const int j = (spalte - 1) % 3;
    if (i >= AnzahlStoffeModell())
        return UxString();
    switch (j) {
    case 0:
        return Zahl(fSumZulauf > 0.0 ? getSumFZulauf(i) / fSumZulauf * 1000.0 : 0.0);
    case 1:
        return Zahl(d);
    default:
        return Zahl(fSumUeberlauf > 0.0 ? getSumFUeberlauf(i) / fSumUeberlauf * 1000.0 : 0.0);
    }
}

// ---- Checks ----

int CBecken::CheckData(int code)
{
    // The first violation throws and ends the check, so the user sees one error at a time. The
    // base data come first, and each curve is tested for existence before its own check is called.
    CAbfluss::CheckData(code);
    const UINT c = static_cast<UINT>(code);
    if (fTiefe < 0.0)
        throw CFehler(c, FEHLER_MODELL, 5012, sName);
    // Equality counts as an error, so under IsTarvBasis a basin with depth 0 and permanent storage
    // 0 is refused although it passes the depth test above.
    if (fDauerstau >= fTiefe && CTarveloObjekt::IsTarvBasis())
        throw CFehler(c, FEHLER_MODELL, 5047, sName);
    if (fAusbauVolumen < 0.0)
        throw CFehler(c, FEHLER_MODELL, 5013, sName);
    if (!pKLVolumen)
        throw CFehler(c, FEHLER_MODELL, 5009, sName);
    pKLVolumen->CheckData(code, 1, 1);
    if (!pKLQab)
        throw CFehler(c, FEHLER_MODELL, 5011, sName);
    pKLQab->CheckData(code, 1, 1);
    if (!pKLQueb)
        throw CFehler(c, FEHLER_MODELL, 5010, sName);
    pKLQueb->CheckData(code, 1, 1);
    // This tests the resolved pointer, not sNameZielQueb: a name that was never linked to an
    // object fails just like an empty one.
    if (!pZielQueb)
        throw CFehler(c, FEHLER_MODELL, 5014, sName);
    return 1;
}

// ---- Drawing ----

void CBecken::DrawVerbindung(CDC* dc, CSysVarGrafik* grafik)
{
    CAbfluss::DrawVerbindung(dc, grafik);
    // If overflow and outflow lead to the same object, the base class has already drawn that line
    // and a second arrow would lie on top of it. Nothing is drawn either if the target is hidden
    // or the model's DrawUeb is off.
    if (!dc || !grafik || !pZielQueb || pZielQueb == pZiel || !pZielQueb->GetDraw() || !pTarveloObjekt ||
        !pTarveloObjekt->DrawUeb)
        return;
    CPoint von = cPlanPunkt;
    CPoint nach = pZielQueb->cPlanPunkt;
    DrawPfeil(dc, von, nach, grafik->fZahl[0], grafik->fZahl[1], 0, grafik->cFarbeUeberlauf);
}

void CBecken::DrawTrackerVerbindung(CDC* dc)
{
    // The element is dragged on the map: its lines run between map positions.
    CAbfluss::DrawTrackerVerbindung(dc);
    if (!dc || !pZielQueb || pZielQueb == pZiel || !pZielQueb->GetDraw() || !pTarveloObjekt || !pTarveloObjekt->DrawUeb)
        return;
    dc->MoveTo(cIconPunkt);
    dc->LineTo(pZielQueb->cIconPunkt);
}

// The union is the smallest rectangle around both objects, so it also covers the overflow line
// between them; repainting only the basin would leave remains of that line on the plan when it
// moves.
CRect CBecken::GetInvalidateBitmapRect()
{
    CRect r = CAbfluss::GetInvalidateBitmapRect();
    if (pZielQueb) {
        CRect u;
        u.UnionRect(r, pZielQueb->cBitmapRect);
        return u;
    }
    return r;
}

// Same rule as for the plan, using the icon rectangles of the map.
CRect CBecken::GetInvalidateIconRect()
{
    CRect r = CAbfluss::GetInvalidateIconRect();
    if (pZielQueb) {
        CRect u;
        u.UnionRect(r, pZielQueb->cIconRect);
        return u;
    }
    return r;
}

UxString CBecken::UeberlaufZelle(int spalte) const
{
    auto Z = [](double w) { return knoten::Zahl("%7.2lf", w); };
    switch (spalte) {
    case 1: return sNameZielQueb;
    case 2: return Z(fTiefe);
    case 3: return Z(fUeberlaufhoehe);
    case 4: return Z(fAusbauVolumen);
    case 5: return Z(fSpeicherVolumen);
    case 6: return knoten::JaNein(bMaxQuebAuto);
    // The limit is shown a thousand times larger than it is stored, so 0.025 appears as 25.00.
    // Code that reads the cell back would have to divide.
    case 7: return Z(fMaxQuebBem * 1000.0);
    case 8: return knoten::JaNein(bKLQuebAuto);
    default: return UxString();
    }
}

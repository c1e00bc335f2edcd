// The storage tank's records: archive, its part of the CSV line and of the database record.
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/network/Speicher.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/quality/StoffG.h"
#include "model/results/BeckenBilanz.h"

#include <cstdio>

namespace {

// Moves a tank's settings and results between memory and four record forms: the binary archive,
// the CSV line, the record of an outside model and the database record. In each form the fields
// are found by their order, so a writer and its reader must change together. The database record
// is described by ErzeugeDBFelder, filled by SchreibeDBFelder with a running position and read by
// LeseDBFelder at fixed offsets. Derived tanks put their own CSV columns in through a callback,
// and their values for the database through virtual functions.
constexpr int kFBilanzFelder = 147;

// Decides whether the database record holds the load balance block. Field list, writer and reader
// all ask here, since a different answer in one of them would shift the fields behind the block.
bool MitFBilanz()
{
    return iCallingProgramm_g == 4 || iCallingProgramm_g == 7 || iCallingProgramm_g == 8;
}

} // namespace

UxString speicher::JaNein(int wert)
{
    return knoten::JaNein(wert);
}

UxString CSpeicher::Zahl(double wert, const char* format)
{
    return knoten::Zahl(format, wert);
}

// ---- Archive ----

void CSpeicher::Serialize(CArchive& ar)
{
    CBecken::Serialize(ar);
    const double v = fVersionsNummerDatei_g;
    // The file's version decides which later fields exist. Storing and loading use the same
    // thresholds in the same order, so a file written for an older version leaves out exactly what
    // its reader does not expect.
    auto ab = [v](double x) { return CheckVersionsNummer(v, x) != 0; };
    if (ar.IsStoring()) {
        ar << fUebLaenge << fUebBeiwert << fKonst << iDrosTyp << fSpende << fNennwert << fDrosselBeiwert;
        // Keeps the place of a value no longer held. The loading branch reads it into a
        // placeholder, and dropping either side would shift what follows.
        if (ab(3.429))
            ar << 0.0;
        if (ab(3.522))
            ar << fXQs << fArchivWert;
        if (ab(3.727))
            ar << fMischVerh << fKonzCSBTW;
        if (ab(3.728))
            ar << fKonzCSBRW;
        return;
    }
    double platzhalter = 0.0;
    ar >> fUebLaenge >> fUebBeiwert >> fKonst >> iDrosTyp >> fSpende >> fNennwert >> fDrosselBeiwert;
    if (ab(3.429))
        ar >> platzhalter;
    if (ab(3.522))
        ar >> fXQs >> fArchivWert;
    if (ab(3.727))
        ar >> fMischVerh >> fKonzCSBTW;
    if (ab(3.728))
        ar >> fKonzCSBRW;
    // The tank's volumes are not stored themselves; they come back from the basin's sums, into
    // which SimEnde copied them. The rain volume is again inflow minus dry-weather volume. fE0 is
    // not stored either; Init2 derives it from the sums.
    fVolTWZu = fSumTW;
    fVolFMDZu = fSumFMD;
    fSumRW = fSumZulauf - fSumTW;
}

// ---- CSV record ----

void CSpeicher::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    CBecken::SchreibeObjektKopf(out, 0);
    try {
        // The captions stand in the order in which SchreibeObjekt writes the values. A new field
        // has to go to the same place in both and in LeseObjekt.
        for (const char* titel : {"Ueb Laenge", "Ueb bwert", "Konst", "DROSTYP", "Spende", "Nennwert", "Drosslbeiwert", "xQs"})
            out << UxString(titel);
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CSpeicher::SchreibeKopfZeile(UxCSVOutput& out, const std::function<void()>& eigene)
{
    try {
        out << UxString("REM_") + sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    // The qualified call writes the tank's captions only. A virtual call would reach a derived
    // class's header method, which may be the one that called this.
    CSpeicher::SchreibeObjektKopf(out, 0);
    try {
        // The callback is optional here, and calling an empty one would throw an exception that
        // the handler below does not catch.
        if (eigene)
            eigene();
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    // Cleared even after a write error, so the header is not tried again until the flag is armed
    // anew.
    KopfFlag() = 0;
}

void CSpeicher::SchreibeTankSatz(UxCSVOutput& out, const std::function<void()>& eigene)
{
    // Both the flag and the header method are virtual, so the concrete class decides whether a
    // header is due and what it contains.
    if (KopfFlag())
        SchreibeObjektKopf(out, 0);
    try {
        out << sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    // Writes the storage part without line end. It is qualified because the derived class's own
    // SchreibeObjekt may be what called this method.
    CSpeicher::SchreibeObjekt(out, 0);
    try {
        // Unlike in the header line, the callback is not tested, so callers must pass one.
        eigene();
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CSpeicher::SchreibeObjekt(UxCSVOutput& out, int)
{
    CBecken::SchreibeObjekt(out, 0);
    try {
        out << fUebLaenge << fUebBeiwert << fKonst << iDrosTyp << fSpende << fNennwert << fDrosselBeiwert << fXQs;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CSpeicher::LeseObjekt(UxCSVInput& in, double version)
{
    // LeseObjekt returns nothing, so a changed error count is how a failure in the basin's part
    // shows.
    const int fehler = iAnzahlLeseFehler;
    CBecken::LeseObjekt(in, version);
    // The basin's part already failed and said so: the line is not read further.
    if (iAnzahlLeseFehler != fehler)
        return;
    try {
        in >> &fUebLaenge >> &fUebBeiwert >> &fKonst >> &iDrosTyp >> &fSpende >> &fNennwert >> &fDrosselBeiwert >>
            &fXQs;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

// ---- Outside model's record ----

void CSpeicher::LeseZuzerSatz(UxCSVInput& in, double version, bool klaer, double* kw, int* kf)
{
    // With klaer set, kw must have room for five values and kf must point to an integer. Without
    // it neither is touched. The dummies take up columns that are not kept, so that the following
    // fields stay in place.
    int art = 0, flagVol = 0, flagAb = 0, flagUeb = 0, flagKlaer = 0, iDummy = 0;
    double dDummy = 0.0, x = 0.0, y = 0.0;
    try {
        in >> sName >> sNameZiel >> sNameZielQueb;
        // Records from version 6.0 on use the long layout with the kept outside values and the
        // settling flag. Older ones are shorter and order some fields differently.
        if (version >= 6.0) {
            in >> &iZuzerWert;
            in >> &fLaenge >> &fBreite >> &fTiefe >> &fSpeicherVolumen;
            in >> sZuzerText2;
            for (double& w : fZuzerWerte)
                in >> &w;
            in >> sZuzerText1;
            in >> &x >> &y;
            setGKK(x, y);
            in >> &iDummy >> &iDummy >> &dDummy;
            in >> &fKonst >> &fNennwert >> &fDrosselBeiwert >> &art;
            in >> &fUeberlaufhoehe >> &fUebLaenge >> &fUebBeiwert;
            // Both branches read five columns, so the fields after them line up for either kind of
            // tank.
            if (klaer) {
                in >> &kw[0] >> &kw[1] >> &kw[2] >> kf >> &dDummy;
            } else {
                in >> &dDummy >> &dDummy >> &dDummy >> &iDummy >> &dDummy;
            }
            in >> &bAbsetzen;
            in >> &flagVol >> &flagAb >> &flagUeb;
            if (klaer)
                in >> &flagKlaer >> &iDummy >> &iDummy;
            else
                in >> &iDummy >> &iDummy >> &iDummy;
        } else {
            in >> &fLaenge >> &fBreite >> &fTiefe >> &fSpeicherVolumen;
            in >> &x >> &y;
            setGKK(x, y);
            in >> &fKonst >> &fNennwert >> &fDrosselBeiwert >> &art;
            in >> &fUeberlaufhoehe >> &fUebLaenge >> &fUebBeiwert;
            // The short layout has the weir values in another order and holds them for
            // through-flow tanks only. Other tanks have no columns here to skip.
            if (klaer)
                in >> &kw[3] >> &kw[2] >> &kw[0] >> &kw[1] >> kf;
            in >> &flagVol >> &flagAb >> &flagUeb;
            if (klaer)
                in >> &flagKlaer;
        }
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
    // The file's flags mean the opposite of the members: 0 stands for an automatic curve. These
    // lines also run after a read error, when a flag not reached is still 0 and so selects the
    // automatic curve.
    bKLVolAuto = flagVol == 0;
    bKLQabAuto = flagAb == 0;
    bKLQuebAuto = flagUeb == 0;
    // The flag travels in the array of doubles, as 1.0 for an automatic clarified-overflow curve
    // and 0.0 otherwise.
    if (klaer)
        kw[4] = flagKlaer == 0 ? 1.0 : 0.0;
    // Kind 0 becomes the constant throttle, any other the orifice. The types given by a specific
    // flow or by x·Qs do not arise from this record.
    iDrosTyp = art == 0 ? 1 : 2;
}

void CSpeicher::ZuzerUmsetzen(bool durchlauf)
{
    // The record gives the throttle flow in l/s and the model uses m³/s, so 50 becomes 0.05. The
    // value is changed in place, so this method may run only once per record.
    fKonst *= 0.001;
    // Apart from the two in-sewer types, the overflow height is set to the full depth, whatever
    // the record said.
    if (iTyp != TYP_SKOE && iTyp != TYP_SKUE)
        fUeberlaufhoehe = fTiefe;
    // A first-flush tank drains into the model's outlet, the one its set-up makes too when the
    // file is read into a new model; a through-flow tank into the outlet's default name.
    const UxString auslass = durchlauf ? UxString(3106u) : knoten::Auslass(pTarveloObjekt);
    for (UxString* ziel : {&sNameZiel, &sNameZielQueb})
        knoten::ZuzerZiel(*ziel, auslass);
    // Comes last, after throttle flow and overflow height have their converted values.
    InitKennlinien();
}

// ---- Database fields ----

void CSpeicher::ErzeugeDBFelder(CDBFeldListe* liste)
{
    // The order of the calls is the layout of the record. Throttle, overflow and area fields take
    // positions 1 to 33, the optional load balance 147 more, and the results 21. A field added or
    // removed here must also move the offsets in LeseDBFelder and the sequence in
    // SchreibeDBFelder.
    if (!liste)
        return;
    auto id = [liste](UINT t, int typ, int breite, int nk) { liste->AddTail(new CDBFeldInfo(t, typ, breite, nk)); };
    auto f = [liste](const char* name, int typ, int breite, int nk) { liste->AddFeld(name, typ, breite, nk); };
    f("Untertabelle_DROUEBL", DBFELD_INT, 10, 0);
    id(1780, DBFELD_TEXT, 40, 0);
    f("Ziel Dros", DBFELD_TEXT, 40, 0);
    for (const char* n : {"Spende", "Konst", "Nennwert", "Drosslbeiwert"})
        f(n, DBFELD_DOUBLE, 10, 3);
    id(2017, DBFELD_DOUBLE, 15, 3);
    f("DROSTYP", DBFELD_INT, 5, 0);
    f("Ziel Ueb", DBFELD_TEXT, 40, 0);
    for (const char* n : {"Ueb Laenge", "Ueb hoehe", "Q_Ueb", "Ueb bwert", "KUeb hoehe"})
        f(n, DBFELD_DOUBLE, 10, 3);
    for (const char* n : {"KLVol_Auto", "KLAb_Auto", "KLUeb_Auto"})
        f(n, DBFELD_BOOL, 1, 0);
    id(2327, DBFELD_BOOL, 1, 0);
    id(2339, DBFELD_INT, 5, 0);
    id(2340, DBFELD_BOOL, 1, 0);
    id(2341, DBFELD_TEXT, 40, 0);
    f("Untertabelle_MWFLAECHE", DBFELD_INT, 10, 0);
    id(1780, DBFELD_TEXT, 40, 0);
    id(1528, DBFELD_DOUBLE, 15, 5);
    id(1548, DBFELD_DOUBLE, 15, 5);
    f("Ages(dkt)", DBFELD_DOUBLE, 15, 5);
    f("Ared(dkt)", DBFELD_DOUBLE, 15, 5);
    f("spez Fla", DBFELD_DOUBLE, 10, 3);
    f("spez Vol", DBFELD_DOUBLE, 10, 3);
    for (const char* n : {"Antl_Un", "Antl_du", "Antl_Na"})
        f(n, DBFELD_DOUBLE, 15, 5);
    if (MitFBilanz()) {
        f("Untertabelle_FBILANZ", DBFELD_INT, 10, 0);
        id(1122, DBFELD_TEXT, 30, 0);
        f("Name", DBFELD_TEXT, 40, 0);
        // A prefix of 0 means that the name comes from the literal table instead of the text
        // table. The pollutant number is appended, so the third column of the first pollutant is
        // "Fueb,1". SchreibeDBFelder builds its names from the same two tables.
        const UINT praefix[] = {1667, 1662, 0, 0, 2033, 2027};
        const char* const literal[] = {nullptr, nullptr, "Fueb,", "Fklaer,", nullptr, nullptr};
        for (int i = 1; i <= MAX_STOFFE; ++i)
            for (int k = 0; k < 6; ++k) {
                char nummer[8];
                std::snprintf(nummer, sizeof nummer, "%d", i);
                const UxString p = praefix[k] ? UxString(praefix[k]) : UxString(literal[k]);
                liste->AddTail(new CDBFeldInfo(p + nummer, DBFELD_DOUBLE, 10, 3));
            }
    }
    f("Untertabelle_MWERGEBNISSE", DBFELD_INT, 10, 0);
    id(1780, DBFELD_TEXT, 40, 0);
    id(1798, DBFELD_INT, 15, 0);
    id(1580, DBFELD_DOUBLE, 10, 3);
    f("NUeber", DBFELD_INT, 15, 0);
    f("Ueblauf", DBFELD_DOUBLE, 10, 3);
    for (UINT t : {2001u, 1983u, 1999u, 2000u, 1514u})
        id(t, DBFELD_DOUBLE, 10, 3);
    f("KlaerUeb", DBFELD_DOUBLE, 10, 3);
    for (UINT t : {2076u, 2080u, 2077u, 2078u, 2079u})
        id(t, DBFELD_DOUBLE, 10, 3);
    for (const char* n : {"KUebDauer", "Mischverh", "KzTW_F,1", "KzRW_F,1"})
        f(n, DBFELD_DOUBLE, 10, 3);
    // The general output fields close the record; writer and reader continue there with the
    // helpers for these fields.
    CObjekt::ErzeugeAusG(liste);
}

int CSpeicher::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    if (!liste)
        return n;
    // n is the last position already used. The counter is raised before each write, so the first
    // field goes to n + 1. The result is the last position used, ready for a derived class to go
    // on from.
    int k = n;
    auto D = [&](const char* name, double w) { liste->SetValue(UxString(name), w, ++k); };
    auto DI = [&](UINT id, double w) { liste->SetValue(id, w, ++k); };
    auto B = [&](const char* name, int w) { liste->SetValue(UxString(name), w != 0, ++k); };
    // The areas summed upstream; the "(dkt)" fields hold the tank's own.
    const double Au = fFlaecheRedRekursiv, Ages = fFlaecheRekursiv;
    liste->SetValue(UxString("Untertabelle_DROUEBL"), 1034, ++k);
    liste->SetValue(1780u, sName, ++k);
    liste->SetValue(UxString("Ziel Dros"), sNameZiel, ++k);
    // Flows leave in litres and LeseDBFelder converts them back: 0.01 m³/(s·ha) is written as 10.
    D("Spende", fSpende * 1000.0);
    D("Konst", fKonst * 1000.0);
    D("Nennwert", fNennwert);
    D("Drosslbeiwert", fDrosselBeiwert);
    DI(2017, fXQs);
    liste->SetValue(UxString("DROSTYP"), iDrosTyp, ++k);
    liste->SetValue(UxString("Ziel Ueb"), sNameZielQueb, ++k);
    D("Ueb Laenge", fUebLaenge);
    D("Ueb hoehe", fUeberlaufhoehe);
    D("Q_Ueb", fMaxQuebBem * 1000.0);
    D("Ueb bwert", fUebBeiwert);
    // This base has no clarified weir and returns the KEIN_WERT marker; a derived tank that has
    // one overrides the function.
    D("KUeb hoehe", KlaerUebHoeheExport());
    B("KLVol_Auto", bKLVolAuto);
    B("KLAb_Auto", bKLQabAuto);
    B("KLUeb_Auto", bKLQuebAuto);
    liste->SetValue(2327u, bMaxQuebAuto != 0, ++k);
    liste->SetValue(2339u, iKriterium, ++k);
    liste->SetValue(2340u, bAbsetzen != 0, ++k);
    liste->SetValue(2341u, sNameStoffAbsetz, ++k);
    liste->SetValue(UxString("Untertabelle_MWFLAECHE"), 8801, ++k);
    liste->SetValue(1780u, sName, ++k);
    DI(1528, Ages);
    DI(1548, Au);
    D("Ages(dkt)", getFlaeche());
    D("Ared(dkt)", getFlaecheRed());
    // Floor area in percent of the catchment: 50 m² on 5 ha is 10 m²/ha, which is 0.1 %. Without
    // an area upstream both specific values are 0.
    D("spez Fla", Ages > 0.0 ? fBeckenFlaeche / Ages * 0.01 : 0.0);
    D("spez Vol", Ages > 0.0 ? fSpeicherVolumen / Ages : 0.0);
    double un = 0.0, du = 0.0, na = 0.0, red = 0.0;
    if (pTarveloObjekt)
        pTarveloObjekt->AngeschlFL(this, du, un, na, red);
    D("Antl_Un", un);
    D("Antl_du", du);
    D("Antl_Na", na);
    if (MitFBilanz()) {
        liste->SetValue(UxString("Untertabelle_FBILANZ"), 2832, ++k);
        liste->SetValue(1122u, sTypName, ++k);
        liste->SetValue(UxString("Name"), sName, ++k);
        const UINT praefix[] = {1667, 1662, 0, 0, 2033, 2027};
        const char* const literal[] = {nullptr, nullptr, "Fueb,", "Fklaer,", nullptr, nullptr};
        for (int i = 1; i <= MAX_STOFFE; ++i)
            for (int j = 0; j < 6; ++j) {
                char nummer[8];
                std::snprintf(nummer, sizeof nummer, "%d", i);
                const UxString p = praefix[j] ? UxString(praefix[j]) : UxString(literal[j]);
                // The values stand in the order of the prefixes; the last two columns are written
                // as 0. The names count pollutants from 1, the sums from 0, hence i - 1.
                const double w[] = {getSumFZulauf(i - 1), getSumFAblauf(i - 1), getSumFUeberlauf(i - 1),
                                    KlaerFrachtSumme(i - 1), 0.0, 0.0};
                liste->SetValue(p + nummer, w[j], ++k);
            }
    }
    const double tage = SimTage();
    const double einstauMin = pBeckenBilanz ? pBeckenBilanz->getEinstauMinuten() : 0.0;
    const double uebMin = pBeckenBilanz ? pBeckenBilanz->getUeberlaufMinuten() : 0.0;
    // Cubic metres per day to l/s: 864 m³ in 10 days is 86.4 m³ a day, or 1 l/s. A run without
    // days gives 0.
    const double mittlQtw = tage > 0.0 ? fVolTWZu / tage * (1.0 / 86.4) : 0.0;
    liste->SetValue(UxString("Untertabelle_MWERGEBNISSE"), 2899, ++k);
    liste->SetValue(1780u, sName, ++k);
    liste->SetValue(1798u, pBeckenBilanz ? static_cast<int>(pBeckenBilanz->getAnzahlEinstau()) : 0, ++k);
    // Share of the simulated time with water in the tank, in percent: 720 minutes are 0.5 days,
    // and in 10 days that is 5 %.
    DI(1580, tage > 0.0 ? einstauMin * (1.0 / 1440.0) / tage * 100.0 : 0.0);
    liste->SetValue(UxString("NUeber"), pBeckenBilanz ? static_cast<int>(pBeckenBilanz->getAnzahlUeberlauf()) : 0,
                    ++k);
    D("Ueblauf", fSumUeberlauf);
    DI(2001, fE0 * 100.0);
    DI(1983, fSumZulauf);
    DI(1999, fVolTWZu);
    DI(2000, fSumRW);
    DI(1514, fSumAblauf);
    D("KlaerUeb", fKlaerUebExport);
    DI(2076, mittlQtw);
    DI(2080, tage > 0.0 ? fVolFMDZu / tage * (1.0 / 86.4) : 0.0);
    // Throttle flow left over for rain per hectare of reduced area: (50 - 10) l/s on 5 ha is 8
    // l/(s·ha).
    DI(2077, Au > 0.0 ? (fKonst * 1000.0 - mittlQtw) / Au : 0.0);
    DI(2078, einstauMin * (1.0 / 1440.0));
    DI(2079, uebMin * (1.0 / 1440.0));
    D("KUebDauer", KlaerDauerExport());
    D("Mischverh", fMischVerh);
    // The marker is passed on unscaled. Multiplied by 1000 it would no longer be recognised as a
    // missing value.
    D("KzTW_F,1", fKonzCSBTW == KEIN_WERT ? KEIN_WERT : fKonzCSBTW * 1000.0);
    D("KzRW_F,1", fKonzCSBRW == KEIN_WERT ? KEIN_WERT : fKonzCSBRW * 1000.0);
    return knoten::SchreibeAusgabeFelder(*this, liste, k);
}

int CSpeicher::LeseDBFelder(CDBFeldListe* liste, int m)
{
    if (!liste)
        return m;
    // p is the field's place in the record, counted from 1, and m the last position before the
    // record. Only settings, names and areas are read back; the ratios and result fields are
    // skipped.
    auto D = [&](const char* name, double& w, int p) { liste->GetValue(UxString(name), w, m + p); };
    auto B = [&](const char* name, int& w, int p) { liste->GetValueb(UxString(name), w, m + p); };
    liste->GetValue(1780u, sName, m + 2);
    liste->GetValue(UxString("Ziel Dros"), sNameZiel, m + 3);
    // The locals start from the present values in record units, so one that the list leaves
    // unchanged converts back to the old setting.
    double spende = fSpende * 1000.0, konst = fKonst * 1000.0, queb = fMaxQuebBem * 1000.0;
    D("Spende", spende, 4);
    D("Konst", konst, 5);
    D("Nennwert", fNennwert, 6);
    D("Drosslbeiwert", fDrosselBeiwert, 7);
    liste->GetValue(2017u, fXQs, m + 8);
    liste->GetValue(UxString("DROSTYP"), iDrosTyp, m + 9);
    liste->GetValue(UxString("Ziel Ueb"), sNameZielQueb, m + 10);
    D("Ueb Laenge", fUebLaenge, 11);
    D("Ueb hoehe", fUeberlaufhoehe, 12);
    D("Q_Ueb", queb, 13);
    D("Ueb bwert", fUebBeiwert, 14);
    fSpende = spende * 0.001;
    fKonst = konst * 0.001;
    fMaxQuebBem = queb * 0.001;
    B("KLVol_Auto", bKLVolAuto, 16);
    B("KLAb_Auto", bKLQabAuto, 17);
    B("KLUeb_Auto", bKLQuebAuto, 18);
    liste->GetValueb(2327u, bMaxQuebAuto, m + 19);
    liste->GetValue(2339u, iKriterium, m + 20);
    liste->GetValueb(2340u, bAbsetzen, m + 21);
    liste->GetValue(2341u, sNameStoffAbsetz, m + 22);
    liste->GetValue(1528u, fFlaecheRekursiv, m + 25);
    liste->GetValue(1548u, fFlaecheRedRekursiv, m + 26);
    liste->GetValue(UxString("Ages(dkt)"), fFlaeche, m + 27);
    liste->GetValue(UxString("Ared(dkt)"), fFlaecheRed, m + 28);
    int r = m + 33;
    if (MitFBilanz()) {
        // The keyword belongs to the class; a record that names another is not taken.
        UxString typ = sTypName;
        liste->GetValue(1122u, typ, m + 35);
        // The block holds its marker, the keyword, the name and six columns for each of 24
        // pollutants: 3 + 144 = 147.
        r = m + 33 + kFBilanzFelder;
    }
    // Skips the 21 result fields. Without the balance block the output fields are thus read from m
    // + 54 on, with it from m + 201, matching the position the writer has reached.
    return knoten::LeseAusgabeFelder(*this, liste, r + 21);
}

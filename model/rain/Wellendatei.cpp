#include "model/rain/Wellendatei.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Allgemein.h"
#include "model/objects/AusgabePfad.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "platform/Dfs0.h"
#include "platform/Number.h"
#include "platform/UiServices.h"

#include <cstdio>

IMPLEMENT_SERIAL(CWellendatei, CObjekt, 1)
IMPLEMENT_OBJEKT_STATICS(CWellendatei)

namespace {

void InListe(CTarveloObjekt* model, CObjekt* o)
{
    if (model && model->WellendateiListe)
        model->WellendateiListe->AddTail(o);
}

std::string Zahl(const char* muster, double wert)
{
    return platform::FormatDouble(muster, wert, '.');
}

std::string Text(const char* muster, const char* text)
{
    char puffer[512];
    std::snprintf(puffer, sizeof puffer, muster, text);
    return puffer;
}

// Date and time texts from copies: the container's own clock keeps its formats.
std::string DatumText(const UxDate& d, int format)
{
    UxDate k = d;
    k.setFormat(format);
    k.setSeparator('.');
    return static_cast<const char*>(static_cast<UxString>(k));
}

std::string ZeitText(const UxTime& t, int format)
{
    UxTime k = t;
    k.setFormat(format);
    return static_cast<const char*>(static_cast<UxString>(k));
}

UxDateTime DatumZeit(const CString& datum, const CString& zeit)
{
    UxDateTime dt{UxDate(datum.c_str(), 0, '.')};
    dt.SetTime(UxTime(zeit.c_str(), 0));
    return dt;
}

// Whether the period spans more than one year (a year from the start, same time of day).
bool LaengerAlsEinJahr(const UxDateTime& a, const UxDateTime& b)
{
    UxDate s = a.GetDate();
    int tag = s.day();
    if (s.month() == 2 && tag == 29)
        tag = 28;
    UxDate grenze(tag, s.month(), s.year() + 1);
    UxDate e = b.GetDate();
    if (e != grenze)
        return grenze < e;
    return a.GetTime() < b.GetTime();
}

} // namespace

CWellendatei::CWellendatei()
{
    CWellendatei::Init1();
}

CWellendatei::CWellendatei(CTarveloObjekt* model, UxString name) : CObjekt(model, name)
{
    InListe(model, this);
    CWellendatei::Init1();
}

CWellendatei::CWellendatei(CTarveloObjekt* model, UxCSVInput& in, int format, double version) : CObjekt(model)
{
    InListe(model, this);
    CWellendatei::Init1();
    try {
        if (format == 1)
            CObjekt::LeseZuzerObjekt(in, version);
        else
            LeseObjekt(in, version);
    } catch (...) {
        // A throwing constructor runs no destructor of its own: the lists must not keep it.
        LoescheAusListe();
        throw;
    }
}

CWellendatei::CWellendatei(CTarveloObjekt* model, CWellendatei* quelle) : CObjekt(model, static_cast<CObjekt*>(quelle))
{
    InListe(model, this);
    CWellendatei::Init1();
    operator=(quelle);
}

CWellendatei::~CWellendatei()
{
    if (pTarveloObjekt && pTarveloObjekt->WellendateiListe)
        pTarveloObjekt->WellendateiListe->remove(this);
}

void CWellendatei::Init1()
{
    CObjekt::Init1();
    sTypName = UxString(2887u);
    sKurzName = UxString(4081u);
    iTyp = 8601;
    iImageID = 156;
    iFormat = 0;
    fSchwelle = -0.001;
    bAusgabe = 1;
    iEinheit = 1;
    iSumIntervall = 1;
    bSumme = 0;
    iAnzahl = 0;
}

CWellendatei& CWellendatei::operator=(CWellendatei* q)
{
    if (!q || q == this)
        return *this;
    cDatei = q->cDatei;
    dtBeginn = q->dtBeginn;
    dtEnde = q->dtEnde;
    fSchwelle = q->fSchwelle;
    bAusgabe = q->bAusgabe;
    iEinheit = q->iEinheit;
    iSumIntervall = q->iSumIntervall;
    bSumme = q->bSumme;
    iFormat = q->iFormat;
    CObjekt::operator=(static_cast<CObjekt*>(q));
    return *this;
}

void CWellendatei::Kopiere(CObjekt* quelle)
{
    if (quelle && quelle->IsKindOf(RUNTIME_CLASS(CWellendatei)))
        operator=(static_cast<CWellendatei*>(quelle));
}

void CWellendatei::EinfuegeInListe(CTarveloObjekt* model)
{
    CObjekt::EinfuegeInListe(model);
    InListe(model, this);
}

void CWellendatei::LoescheAusListe()
{
    CObjekt::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->WellendateiListe)
        pTarveloObjekt->WellendateiListe->remove(this);
}

void CWellendatei::Neu()
{
    CObjekt::Neu();
    cDatei = UxFilename(sName + ".wel");
    if (pTarveloObjekt) {
        UxDate beginn, ende;
        CAllgemein::SimZeitraum(pTarveloObjekt, beginn, ende);
        dtBeginn = UxDateTime(beginn);
        dtEnde = UxDateTime(ende);
        dtEnde.SetTime(UxTime(23, 55, 0, 0));
    }
}

void CWellendatei::InitSimulation()
{
    CObjekt::InitSimulation();
}

void CWellendatei::SimEnde()
{
    Schliessen();
    iAnzahl = 0;
}

int CWellendatei::CheckData(int code)
{
    UINT c = static_cast<UINT>(code);
    if (pTarveloObjekt) {
        UxDate simBeginn, simEnde;
        CAllgemein::SimZeitraum(pTarveloObjekt, simBeginn, simEnde);
        if (dtBeginn.GetDate() < simBeginn || dtEnde.GetDate() > simEnde) {
            CString frage = UxString(5001u);
            frage.Replace("%1", sName);
            if (AfxMessageBox(frage, MB_YESNO | MB_ICONQUESTION) == IDYES) {
                dtBeginn = UxDateTime(simBeginn);
                dtEnde = UxDateTime(simEnde);
                dtEnde.SetTime(UxTime(23, 55, 0, 0));
            }
        }
    }
    if (bAusgabe && UxString(cDatei).IsEmpty())
        throw CFehler(c, FEHLER_MODELL, 1203u, sName);
    if (bAusgabe && iFormat == 2 && !platform::Dfs0Verfuegbar())
        throw CFehler(c, FEHLER_MODELL, 5797u, sName);
    if (bAusgabe && LaengerAlsEinJahr(dtBeginn, dtEnde))
        throw CFehler(c, FEHLER_WARNUNG, 5000u, sName);
    return CObjekt::CheckData(code);
}

void CWellendatei::InitFelder()
{
    fWerte.assign(static_cast<std::size_t>(iAnzahl > 0 ? iAnzahl : 0), 0.0);
    sTitel.assign(static_cast<std::size_t>(iAnzahl > 0 ? iAnzahl : 0), UxString(""));
}

int CWellendatei::InkrementAnzahl()
{
    return iAnzahl++;
}

void CWellendatei::AusgabeKopf(int spalte, UxString& titel)
{
    if (spalte < 0 || static_cast<std::size_t>(spalte) >= sTitel.size())
        return;
    sTitel[static_cast<std::size_t>(spalte)] = UxString(Text("%-10s", titel).c_str());
}

void CWellendatei::AusgabeWert(int spalte, double wert)
{
    if (spalte < 0 || static_cast<std::size_t>(spalte) >= fWerte.size())
        return;
    fWerte[static_cast<std::size_t>(spalte)] = wert;
}

void CWellendatei::SetAusgabeZeitraum(UxDateTime& beginn, UxDateTime& ende, int summe, int intervall)
{
    dtBeginn = beginn;
    dtEnde = ende;
    bSumme = summe;
    iSumIntervall = intervall;
}

void CWellendatei::Zeile(const std::string& text)
{
    *pAus << text.c_str();
}

void CWellendatei::ZeilenEnde()
{
    pAus->nextline();
}

void CWellendatei::SchreibeKopf()
{
    // A file of a run that did not end is no result: it goes unclosed.
    pAus.reset();
    pDfs0.reset();
    if (!bAusgabe)
        return;
    if (iFormat == 2) {
        if (!platform::Dfs0Verfuegbar())
            throw CFehler(0, FEHLER_SCHREIBEN, 5797u, sName);
        pDfs0 = platform::ErzeugeDfs0Reihe();
        for (const UxString& t : sTitel)
            pDfs0->DefiniereItem(static_cast<const char*>(UxString(t).Trim()), "m3/s");
        return;
    }
    sPfad = AusgabePfad(pTarveloObjekt, cDatei);
    pAus = std::make_unique<UxCSVDatei>(sPfad.c_str(), 0, 0, ' ', 0, ';', '.');
    UxString name = cDatei;
    try {
        if (!pAus->is_open())
            throw UxCSVOutput::Failure();
        const std::size_t n = sTitel.size();
        if (iFormat == 0) {
            Zeile(static_cast<const char*>(sKommentar));
            ZeilenEnde();
            Zeile(std::string(static_cast<const char*>(UxString(1173u))) + ": " + static_cast<const char*>(sName));
            ZeilenEnde();
            auto stempel = [](const UxDateTime& dt) {
                return DatumText(dt.GetDate(), 9) + "    " + ZeitText(dt.GetTime(), 5);
            };
            Zeile("  " + stempel(dtBeginn) + "  " + stempel(dtEnde));
            ZeilenEnde();
            char anzahl[16];
            std::snprintf(anzahl, sizeof anzahl, "%5d", static_cast<int>(n));
            Zeile(std::string("HYSTEM BLOCK        ") + anzahl);
            ZeilenEnde();
            for (std::size_t i = 0; i < n; ++i) {
                Zeile(static_cast<const char*>(sTitel[i]));
                if ((i + 1) % 8 == 0)
                    ZeilenEnde();
            }
            if (n % 8 != 0)
                ZeilenEnde();
        } else if (iFormat == 1) {
            UxDate heute;
            UxTime jetzt;
            Zeile("*WEL " + DatumText(heute, 0) + " " + ZeitText(jetzt, 1));
            ZeilenEnde();
            std::string zeile = " " + Text("%16s", "Datum_Zeit");
            for (const UxString& t : sTitel) {
                std::string titel = static_cast<const char*>(UxString(t).Trim());
                zeile += Text("%16s", (titel + "_1AB").c_str());
            }
            Zeile(zeile);
            ZeilenEnde();
            zeile = " " + Text("%16s", "-");
            for (std::size_t i = 0; i < n; ++i)
                zeile += Text("%16s", "m3/s");
            Zeile(zeile);
            ZeilenEnde();
        }
    } catch (UxCSVOutput::Failure&) {
        const int fehlerNr = pAus->FehlerNr();
        pAus.reset();
        throw ::SchreibFehler(name, fehlerNr);
    }
}

void CWellendatei::AusgabeWerte()
{
    if ((!pAus && !pDfs0) || !bAusgabe || !pTarveloObjekt)
        return;
    UxDateTime jetzt{pTarveloObjekt->datAktuell};
    jetzt.SetTime(pTarveloObjekt->zeitAktuell);
    if (!(jetzt >= dtBeginn) || !(jetzt <= dtEnde))
        return;
    const UxDate& d = pTarveloObjekt->datAktuell;
    const UxTime& t = pTarveloObjekt->zeitAktuell;
    if (pDfs0) {
        // The series' time axis counts days since 30.12.1899, the time of day as their fraction.
        const double tage = static_cast<double>(static_cast<long>(d) - static_cast<long>(UxDate(30, 12, 1899)));
        pDfs0->NeuerSchritt(tage + static_cast<double>(t.getSeconds()) / 86400.0);
        for (std::size_t i = 0; i < fWerte.size(); ++i)
            pDfs0->SetzeWert(static_cast<int>(i) + 1, static_cast<float>(fWerte[i]));
        for (double& w : fWerte)
            w = 0.0;
        return;
    }
    try {
        if (iFormat == 0) {
            Zeile("  " + DatumText(d, 9) + "    " + ZeitText(t, 5));
            ZeilenEnde();
            for (std::size_t i = 0; i < fWerte.size(); ++i) {
                Zeile(Zahl("%10.6lf", fWerte[i]));
                if ((i + 1) % 8 == 0)
                    ZeilenEnde();
            }
            if (fWerte.size() % 8 != 0)
                ZeilenEnde();
        } else {
            std::string zeile = Text("%17s", (DatumText(d, 0) + " " + ZeitText(t, 0)).c_str());
            for (double w : fWerte)
                zeile += Zahl("%16.3lf", w);
            Zeile(zeile);
            ZeilenEnde();
        }
    } catch (UxCSVOutput::Failure&) {
        throw ::SchreibFehler(UxString(cDatei), pAus->FehlerNr());
    }
    for (double& w : fWerte)
        w = 0.0;
}

void CWellendatei::Schliessen()
{
    if (!bAusgabe)
        return;
    if (iFormat == 2 && pDfs0) {
        UxFilename f = cDatei;
        f.newExtension(".dfs0");
        const std::string pfad = AusgabePfad(pTarveloObjekt, f);
        const bool gespeichert = pDfs0->Speichern(pfad);
        pDfs0.reset();
        if (!gespeichert)
            throw ::SchreibFehler(UxString(pfad.c_str()), 0);
    }
    if (pAus && iFormat == 0) {
        try {
            Zeile("********************");
            ZeilenEnde();
            for (std::size_t i = 0; i < fWerte.size(); ++i) {
                Zeile("  0.000000");
                if ((i + 1) % 8 == 0)
                    ZeilenEnde();
            }
            ZeilenEnde();
        } catch (UxCSVOutput::Failure&) {
        }
    }
    SchliesseLaufDatei(pAus);
}

void CWellendatei::Serialize(CArchive& ar)
{
    CObjekt::Serialize(ar);
    const double v = fVersionsNummerDatei_g;
    auto datum = [](const UxDateTime& dt) {
        UxDate d = dt.GetDate();
        d.setFormat(0);
        d.setSeparator('.');
        return static_cast<UxString>(d);
    };
    auto zeit = [](const UxDateTime& dt) {
        UxTime t = dt.GetTime();
        t.setFormat(1);
        return static_cast<UxString>(t);
    };
    if (ar.IsStoring()) {
        ar << static_cast<const CString&>(UxString(cDatei)) << static_cast<const CString&>(datum(dtBeginn))
           << static_cast<const CString&>(zeit(dtBeginn)) << static_cast<const CString&>(datum(dtEnde))
           << static_cast<const CString&>(zeit(dtEnde)) << fSchwelle << bAusgabe;
        if (CheckVersionsNummer(v, 3.313))
            ar << iSumIntervall << bSumme;
        if (CheckVersionsNummer(v, 3.607))
            ar << iFormat;
        return;
    }
    CString datei, d1, z1, d2, z2;
    ar >> datei >> d1 >> z1 >> d2 >> z2 >> fSchwelle >> bAusgabe;
    cDatei = UxFilename(datei);
    dtBeginn = DatumZeit(d1, z1);
    dtEnde = DatumZeit(d2, z2);
    if (CheckVersionsNummer(v, 3.313))
        ar >> iSumIntervall >> bSumme;
    if (CheckVersionsNummer(v, 3.607))
        ar >> iFormat;
}

void CWellendatei::SchreibeObjektKopf(UxCSVOutput& out, int modus)
{
    try {
        out << UxString("REM_") + sTypName;
        CObjekt::SchreibeObjektKopf(out, modus);
        out << UxString(1504u) << UxString(1503u) << UxString(1503u) << UxString(1502u) << UxString(1502u)
            << UxString(1506u) << UxString(1501u);
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    bAusgabeKopf = 0;
}

void CWellendatei::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    try {
        out << sTypName;
        CObjekt::SchreibeObjekt(out, modus);
        out << UxString(cDatei) << UxString(DatumText(dtBeginn.GetDate(), 0).c_str())
            << UxString(ZeitText(dtBeginn.GetTime(), 1).c_str()) << UxString(DatumText(dtEnde.GetDate(), 0).c_str())
            << UxString(ZeitText(dtEnde.GetTime(), 1).c_str()) << fSchwelle << bAusgabe
            // The format follows the original fields, so that a round trip keeps it.
            << iFormat;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CWellendatei::LeseObjekt(UxCSVInput& in, double version)
{
    CObjekt::LeseObjekt(in, version);
    try {
        UxString datei, d1, z1, d2, z2;
        in >> datei >> d1 >> z1 >> d2 >> z2 >> &fSchwelle >> &bAusgabe;
        cDatei = UxFilename(datei);
        dtBeginn = DatumZeit(d1, z1);
        dtEnde = DatumZeit(d2, z2);
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
        return;
    }
    try {
        int format = iFormat;
        in >> &format;
        iFormat = format;
    } catch (UxCSVInput::Failure&) {
        // A record of the original layout ends here.
    }
}

UxString CWellendatei::GetTabellenText(int tabelle, int spalte)
{
    if (tabelle != 0)
        return UxString("");
    switch (spalte) {
    case 0: return sName;
    case 1: return UxString(cDatei);
    case 2: return UxString((DatumText(dtBeginn.GetDate(), 0) + " " + ZeitText(dtBeginn.GetTime(), 1)).c_str());
    case 3: return UxString((DatumText(dtEnde.GetDate(), 0) + " " + ZeitText(dtEnde.GetTime(), 1)).c_str());
    default: return UxString(1161u);
    }
}

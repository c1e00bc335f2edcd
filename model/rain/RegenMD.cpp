#include "model/rain/RegenMD.h"

#include "base/UxCSV.h"
#include "base/UxFortran.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Allgemein.h"
#include "model/objects/AusgabePfad.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/KlassenBild.h"
#include "model/rain/Umbenennung.h"
#include "model/results/RegenBilanz.h"
#include "platform/Archive.h"
#include "platform/Dfs0.h"
#include "platform/Number.h"

#include <cstdio>

IMPLEMENT_SERIAL(CRegenMD, CKoorObjekt, 1)
IMPLEMENT_OBJEKT_STATICS(CRegenMD)

namespace {

void InListe(CTarveloObjekt* model, CObjekt* o)
{
    if (model && model->RegenMDListe)
        model->RegenMDListe->AddTail(o);
}

UxDateTime DatumZeit(const char* datum, const char* zeit)
{
    UxDateTime dt{UxDate(datum, 0, '.')};
    dt.SetTime(UxTime(zeit, 0));
    return dt;
}

// Date and time texts of the output period as the records keep them: DD.MM.YYYY, HH:MM.
UxString DatumText(const UxDateTime& dt)
{
    UxDate d = dt.GetDate();
    d.setFormat(0);
    d.setSeparator('.');
    return static_cast<UxString>(d);
}

UxString ZeitText(const UxDateTime& dt)
{
    UxTime t = dt.GetTime();
    t.setFormat(0);
    return static_cast<UxString>(t);
}

} // namespace

CRegenMD::CRegenMD()
{
    CRegenMD::Init1();
}

CRegenMD::CRegenMD(CTarveloObjekt* model, UxString name) : CKoorObjekt(model, name)
{
    InListe(model, this);
    CRegenMD::Init1();
    InitFelder();
}

CRegenMD::CRegenMD(CTarveloObjekt* model, UxCSVInput& in, int format, double version) : CKoorObjekt(model)
{
    InListe(model, this);
    CRegenMD::Init1();
    InitFelder();
    try {
        if (format == 1)
            LeseZuzerObjekt(in, version);
        else
            LeseObjekt(in, version);
    } catch (...) {
        // A throwing constructor runs no destructor of its own: the lists must not keep it.
        LoescheAusListe();
        throw;
    }
}

CRegenMD::CRegenMD(CTarveloObjekt* model, UxFortranInput& in) : CKoorObjekt(model)
{
    InListe(model, this);
    CRegenMD::Init1();
    InitFelder();
    LeseFortranObjekt(in);
}

CRegenMD::CRegenMD(CTarveloObjekt* model, CRegenMD* quelle) : CKoorObjekt(model)
{
    InListe(model, this);
    CRegenMD::Init1();
    InitFelder();
    operator=(quelle);
}

CRegenMD::~CRegenMD()
{
    SchliesseDatei();
    if (pTarveloObjekt && pTarveloObjekt->RegenMDListe)
        pTarveloObjekt->RegenMDListe->remove(this);
}

void CRegenMD::InitLeseZustand()
{
    iDateiTyp = 0;
    iDatenArt = 0;
    fEinheitenProMM = 0.0;
    sArtText = "N    ";
    sZeile.clear();
    cSatzArt = ' ';
    bSatzOffen = 0;
    iAnzKommentar = 0;
    InitZaehler();
    bSummenlinie = 0;
    fVorherSumme = 0.0;
    bErsterAufruf = 1;
    bDateiEnde = 0;
    bEndeGemeldet = 0;
}

void CRegenMD::Init1()
{
    CKoorObjekt::Init1();
    sTypName = UxString(2858u);
    sKurzName = UxString(4054u);
    iTyp = 8040;
    iImageID = 97;
    iIntervall = 5;
    iMaxAnzEreignisse = 25;
    iTrennkrit = 240;
    fSchwelle = 0.0;
    bAusgabe = 0;
    iSortKrit = 3;
    iSumInter = 2;
    bSumInter = 0;
    dtAusgabeBeginn = DatumZeit("01.01.1972", "00:00");
    dtAusgabeEnde = DatumZeit("31.12.1973", "23:55");
    InitLeseZustand();
    LoescheErgebnisse();
}

void CRegenMD::Init2()
{
    CKoorObjekt::Init2();
    SetTypFromExtension(0);
    // Station code, header and the years of a set; the header is read there once.
    ErmittleAlleDateien();
    InitFelder();
    pRegenBilanz->Init2();
}

void CRegenMD::InitFelder()
{
    if (!pRegenBilanz) {
        pRegenBilanz = std::make_unique<CRegenBilanz>(pTarveloObjekt, this, iMaxAnzEreignisse);
    } else {
        pRegenBilanz->setRegenMD(this);
        pRegenBilanz->EinfuegeInListe(pTarveloObjekt);
        pRegenBilanz->Statistik();
    }
    BilanzEinstellen();
}

void CRegenMD::BilanzEinstellen()
{
    // Files of the original program may hold zeros here: its reset cleared the copies.
    if (iMaxAnzEreignisse <= 0)
        iMaxAnzEreignisse = 25;
    if (iTrennkrit <= 0)
        iTrennkrit = 240;
    if (!pRegenBilanz)
        return;
    pRegenBilanz->SetMaxAnzahlEreignisse(iMaxAnzEreignisse);
    pRegenBilanz->setMinTrockenzeit(iTrennkrit);
}

void CRegenMD::UebernimmBilanz(CRegenBilanz* bilanz, CArchive& ar)
{
    if (!bilanz) {
        // No events in the file: none of an earlier run stay either.
        if (pRegenBilanz)
            pRegenBilanz->LoescheErgebnisse();
        BilanzEinstellen();
        return;
    }
    // A balance already owned by another gauge is a back-reference two gauges would share.
    if (bilanz->getRegenMD() && bilanz->getRegenMD() != this)
        throw CArchiveException(CArchiveException::badIndex, ar.m_strFileName, "CRegenBilanz");
    pRegenBilanz.reset(bilanz);
    pRegenBilanz->setRegenMD(this);
    if (pTarveloObjekt)
        pRegenBilanz->EinfuegeInListe(pTarveloObjekt);
    // The balance ran with its own settings; the gauge's copies may be zeros of a reset.
    if (pRegenBilanz->GetMaxAnzahlEreignisse() > 0)
        iMaxAnzEreignisse = pRegenBilanz->GetMaxAnzahlEreignisse();
    if (pRegenBilanz->getMinTrockenzeit() > 0)
        iTrennkrit = pRegenBilanz->getMinTrockenzeit();
    BilanzEinstellen();
}

void CRegenMD::InitZaehler()
{
    for (int& z : iZaehler)
        z = 0;
}

void CRegenMD::LoescheErgebnisse()
{
    // The settings copies stay: a reset must not write zeros into the records.
    fNsumme = 0.0;
    bErsterAufruf = 1;
    if (pRegenBilanz)
        pRegenBilanz->LoescheErgebnisse();
    bErgebnis = 0;
}

void CRegenMD::EinfuegeInListe(CTarveloObjekt* model)
{
    CKoorObjekt::EinfuegeInListe(model);
    InListe(model, this);
    if (pRegenBilanz)
        pRegenBilanz->EinfuegeInListe(model);
}

void CRegenMD::LoescheAusListe()
{
    CKoorObjekt::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->RegenMDListe)
        pTarveloObjekt->RegenMDListe->remove(this);
}

CRegenMD& CRegenMD::operator=(CRegenMD* q)
{
    if (!q || q == this)
        return *this;
    iDateiTyp = q->iDateiTyp;
    cDateiname = q->cDateiname;
    sStation = q->sStation;
    sKBZ = q->sKBZ;
    fRechts = q->fRechts;
    fHoch = q->fHoch;
    sSystem = q->sSystem;
    fHoehe = q->fHoehe;
    iIntervall = q->iIntervall;
    datErsteDatei = q->datErsteDatei;
    datLetzteDatei = q->datLetzteDatei;
    // Its own balance with the source's settings; the events stay with the source.
    if (!pRegenBilanz)
        InitFelder();
    *pRegenBilanz = q->pRegenBilanz.get();
    iMaxAnzEreignisse = q->iMaxAnzEreignisse;
    iTrennkrit = q->iTrennkrit;
    cAusgabeDatei = q->cAusgabeDatei;
    dtAusgabeBeginn = q->dtAusgabeBeginn;
    dtAusgabeEnde = q->dtAusgabeEnde;
    fSchwelle = q->fSchwelle;
    bAusgabe = q->bAusgabe;
    iSumInter = q->iSumInter;
    bSumInter = q->bSumInter;
    bErgebnis = q->bErgebnis;
    iSortKrit = q->iSortKrit;
    BilanzEinstellen();
    CKoorObjekt::operator=(static_cast<CKoorObjekt*>(q));
    return *this;
}

void CRegenMD::Kopiere(CObjekt* quelle)
{
    if (quelle && quelle->IsKindOf(RUNTIME_CLASS(CRegenMD)))
        operator=(static_cast<CRegenMD*>(quelle));
}

void CRegenMD::Neu()
{
    CKoorObjekt::Neu();
    cAusgabeDatei = UxFilename(sName + ".csv");
    if (pTarveloObjekt) {
        UxDate beginn, ende;
        CAllgemein::SimZeitraum(pTarveloObjekt, beginn, ende);
        dtAusgabeBeginn = UxDateTime(beginn);
        dtAusgabeEnde = UxDateTime(ende);
        dtAusgabeEnde.SetTime(UxTime("23:55", 0));
    }
}

void CRegenMD::BezuegeAktualisieren(UxString neuerName)
{
    UxString alt = sName;
    setName(neuerName);
    KlimaUmbenennen(BEZUG_REGENSCHREIBER, pTarveloObjekt, alt, neuerName);
}

int CRegenMD::CheckIntervallBreite(int dt) const
{
    if (iIntervall == 0)
        return 0;
    if (dt == 0)
        return 1;
    return (dt % iIntervall == 0 || iIntervall % dt == 0) ? 1 : 0;
}

int CRegenMD::CheckData(int code)
{
    CKoorObjekt::CheckData(code);
    UINT c = static_cast<UINT>(code);
    if (!CTarveloObjekt::IsTarvBasis())
        return 1;
    if (UxString(cDateiname).IsEmpty())
        throw CFehler(c, FEHLER_WARNUNG, 5098u, sName);
    int dt = pTarveloObjekt ? pTarveloObjekt->iZeitschrittMin : 0;
    if (!CheckIntervallBreite(dt))
        throw CFehler(c, 10, 5100u, sName);
    if (iIntervall < 1)
        throw CFehler(c, 10, 5103u, sName);
    // Faults the run would only meet on its way, found before it.
    if (WerteProZeile(iIntervall) == 0)
        DateiFehler(5792, sName, 10);
    if (iDateiTyp == REGEN_DFS0 && !platform::Dfs0Verfuegbar())
        throw CFehler(c, 10, 5795u, sName);
    // The hourly and the CSV kind are read for nothing but their header, and a file of no
    // known kind not at all: a run would go on without rain.
    if (iDateiTyp == REGEN_KEINE || iDateiTyp == REGEN_CSV || iDateiTyp == REGEN_HLY) {
        CString text = UxString(5799u);
        text.Replace("%1", sName);
        text.Replace("%2", UxString(cDateiname));
        UxString t(text);
        throw CFehler(c, 10, t);
    }
    // A period that starts before the data is refused; one that starts on their first day is
    // read from it.
    if (pTarveloObjekt && datDatenBeginn.year() > 0) {
        UxDate beginn, ende;
        CAllgemein::SimZeitraum(pTarveloObjekt, beginn, ende);
        if (beginn < datDatenBeginn) {
            if (IstMDArt())
                throw CFehler(c, 10, 2140u);
            // The openers of these kinds refuse it too, once the run has begun.
            if (iDateiTyp == REGEN_ASCII || iDateiTyp == REGEN_DMP)
                throw CFehler(c, 10, 5101u);
        }
    }
    return 1;
}

CDib* CRegenMD::GetBitmap() KLASSEN_BILD(9115)

int CRegenMD::GetTabellenTyp(int tabelle)
{
    if (tabelle >= 0 && tabelle <= 2)
        return tabelle;
    return CTarveloObjekt::IsTarvBasis() ? -1 : tabelle;
}

void CRegenMD::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    if (GetTabellenTyp(tabelle) == 1 && pListenInfo && model)
        pListenInfo->SetTabellenFeldUnitWB(1, 2, model->iWBZeitraum == 1, 1);
}

int CRegenMD::GetDraw()
{
    return pTarveloObjekt ? pTarveloObjekt->DrawRW : 1;
}

// ---- Simulation ----

void CRegenMD::InitSimulation()
{
    CKoorObjekt::InitSimulation();
    InitFelder();
    LoescheErgebnisse();
    bSatzOffen = 0;
    bDateiEnde = 0;
    bEndeGemeldet = 0;
    int dt = pTarveloObjekt ? pTarveloObjekt->iZeitschrittMin : 0;
    if (dt == 0 || iIntervall == 0)
        return;
    if (dt % iIntervall == 0)
        iFaktor = dt / iIntervall;
    else if (iIntervall % dt == 0)
        iFaktor = -(iIntervall / dt);
    else
        throw CFehler(0, 10, 5100u, sName);
    if (!InitFaktor())
        DateiFehler(5792, sName, 10);
    fTageswerte.assign(static_cast<std::size_t>(iAnzProTag), 0.0);
    fStundenwerte.assign(static_cast<std::size_t>(iAnzProStunde), 0.0);
    fAusgabeSumme = 0.0;
    iAusgabeZaehler = 0;
    fVorherSumme = 0.0;
    iDfs0Index = 0;
    SchreibeKopf();
}

double CRegenMD::getRegenBrutto(const unsigned& schritt)
{
    if (fTageswerte.empty())
        return fRegen;
    const std::size_t n = fTageswerte.size();
    double r = 0.0;
    if (iFaktor == 1) {
        if (schritt < n)
            r = fTageswerte[schritt];
    } else if (iFaktor > 1) {
        std::size_t a = static_cast<std::size_t>(schritt) * static_cast<std::size_t>(iFaktor);
        for (int i = 0; i < iFaktor && a + static_cast<std::size_t>(i) < n; ++i)
            r += fTageswerte[a + static_cast<std::size_t>(i)];
    } else if (iFaktor < 0) {
        std::size_t k = schritt / static_cast<unsigned>(-iFaktor);
        if (k < n)
            r = fTageswerte[k] / -iFaktor;
    }
    fRegen = r;
    return r;
}

void CRegenMD::setRegenBrutto(const unsigned& schritt)
{
    if (fTageswerte.empty())
        return;
    getRegenBrutto(schritt);
    if (pRegenBilanz) {
        if (fRegen > 0.0)
            pRegenBilanz->Ereignis();
        else
            pRegenBilanz->EreignisEnde(iSortKrit);
    }
    if (bAusgabe)
        SchreibeGanglinie();
}

void CRegenMD::SimEnde()
{
    cLeser.Schliessen();
    if (pRegenBilanz)
        pRegenBilanz->SimEnde(iSortKrit);
    iDfs0Index = 0;
    pDfs0.reset();
    Schliessen();
    bErgebnis = 1;
}

void CRegenMD::UpdateSimParam()
{
    if (!pTarveloObjekt || !pTarveloObjekt->pAllgemein)
        return;
    pTarveloObjekt->pAllgemein->setSimDatBeginn(datErsteDatei);
    pTarveloObjekt->pAllgemein->setSimDatEnde(datLetzteDatei);
}

void CRegenMD::SetAusgabeZeitraum(UxDateTime& beginn, UxDateTime& ende, int summe, int schritte)
{
    dtAusgabeBeginn = beginn;
    dtAusgabeEnde = ende;
    bSumInter = summe;
    iSumInter = schritte;
}

void CRegenMD::SchreibeKopf()
{
    // A file of a run that did not end is no result: it goes unclosed.
    pAusgabe.reset();
    if (!bAusgabe)
        return;
    std::string pfad = AusgabePfad(pTarveloObjekt, cAusgabeDatei);
    pAusgabe = std::make_unique<UxCSVDatei>(pfad.c_str(), 0, 1, ' ', 1, ';', platform::DecimalChar());
    try {
        if (!pAusgabe->is_open())
            throw UxCSVOutput::Failure();
        *pAusgabe << sName;
        pAusgabe->nextline();
        *pAusgabe << UxString(7500u) << UxString(7503u) + " " + UxString(1754u);
        pAusgabe->nextline();
    } catch (UxCSVOutput::Failure&) {
        const int fehlerNr = pAusgabe->FehlerNr();
        pAusgabe.reset();
        UxString name = cAusgabeDatei;
        throw ::SchreibFehler(name, fehlerNr);
    }
}

void CRegenMD::SchreibeGanglinie()
{
    if (!pAusgabe || !pTarveloObjekt)
        return;
    ++iAusgabeZaehler;
    if (bSumInter)
        fAusgabeSumme += fRegen;
    else
        fAusgabeSumme = fRegen;
    const int n = iSumInter > 0 ? iSumInter : 1;
    bool schreiben = bSumInter ? (iAusgabeZaehler >= n && fAusgabeSumme >= n * fSchwelle) : fAusgabeSumme >= fSchwelle;
    if (schreiben) {
        UxDateTime jetzt{pTarveloObjekt->datAktuell};
        jetzt.SetTime(pTarveloObjekt->zeitAktuell);
        if (jetzt >= dtAusgabeBeginn && jetzt <= dtAusgabeEnde) {
            UxDate d = pTarveloObjekt->datAktuell;
            UxTime t = pTarveloObjekt->zeitAktuell;
            try {
                *pAusgabe << static_cast<UxString>(d) + " " + static_cast<UxString>(t);
                *pAusgabe << (bSumInter ? fAusgabeSumme / n : fAusgabeSumme);
                pAusgabe->nextline();
            } catch (UxCSVOutput::Failure&) {
                throw ::SchreibFehler(*pAusgabe);
            }
        }
    }
    if (iAusgabeZaehler >= n) {
        fAusgabeSumme = 0.0;
        iAusgabeZaehler = 0;
    }
}

void CRegenMD::Schliessen()
{
    SchliesseLaufDatei(pAusgabe);
}

void CRegenMD::InitRegenfeld()
{
    for (double& v : fTageswerte)
        v = 0.0;
}

void CRegenMD::InitRegenHilfFeld()
{
    for (double& v : fZeilenwerte)
        v = 0.0;
}

// ---- Records ----

void CRegenMD::Serialize(CArchive& ar)
{
    CKoorObjekt::Serialize(ar);
    const double v = fVersionsNummerDatei_g;
    if (ar.IsStoring()) {
        ar << static_cast<const CString&>(UxString(cDateiname)) << static_cast<const CString&>(sStation)
           << static_cast<const CString&>(sKBZ) << fRechts << fHoch << static_cast<const CString&>(sSystem) << fHoehe
           << iIntervall << iMaxAnzEreignisse << fNsumme << iTrennkrit;
        if (CheckVersionsNummer(v, 3.307))
            ar << static_cast<const CObject*>(pRegenBilanz.get());
        if (CheckVersionsNummer(v, 3.308))
            ar << static_cast<const CString&>(UxString(cAusgabeDatei)) << static_cast<const CString&>(DatumText(dtAusgabeBeginn))
               << static_cast<const CString&>(ZeitText(dtAusgabeBeginn)) << static_cast<const CString&>(DatumText(dtAusgabeEnde))
               << static_cast<const CString&>(ZeitText(dtAusgabeEnde)) << fSchwelle << bAusgabe << iSortKrit;
        if (CheckVersionsNummer(v, 3.326))
            ar << iSumInter << bSumInter;
        if (CheckVersionsNummer(v, 3.407))
            ar << bErgebnis;
        return;
    }
    CString datei, station, kbz, system;
    ar >> datei >> station >> kbz >> fRechts >> fHoch >> system >> fHoehe >> iIntervall >> iMaxAnzEreignisse >> fNsumme >>
        iTrennkrit;
    cDateiname = UxFilename(datei);
    sStation = station;
    sKBZ = kbz;
    sSystem = system;
    if (CheckVersionsNummer(v, 3.307)) {
        UebernimmBilanz(ReadOwned<CRegenBilanz>(ar), ar);
    } else {
        UebernimmBilanz(nullptr, ar);
    }
    if (CheckVersionsNummer(v, 3.308)) {
        CString aus, d1, z1, d2, z2;
        ar >> aus >> d1 >> z1 >> d2 >> z2 >> fSchwelle >> bAusgabe >> iSortKrit;
        cAusgabeDatei = UxFilename(aus);
        dtAusgabeBeginn = DatumZeit(d1, z1);
        dtAusgabeEnde = DatumZeit(d2, z2);
        if (v < 3.745 && iSortKrit == 2)
            iSortKrit = 3;
    }
    if (CheckVersionsNummer(v, 3.326))
        ar >> iSumInter >> bSumInter;
    if (CheckVersionsNummer(v, 3.407))
        ar >> bErgebnis;
}

void CRegenMD::SchreibeObjektKopf(UxCSVOutput& out, int modus)
{
    try {
        out << UxString("REM_") + sTypName;
        CKoorObjekt::SchreibeObjektKopf(out, modus);
        out << UxString(1841u) << UxString(1687u) << UxString(1688u);
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    bAusgabeKopf = 0;
}

void CRegenMD::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    try {
        out << sTypName;
        CKoorObjekt::SchreibeObjekt(out, modus);
        out << UxString(cDateiname) << sStation << sKBZ << fRechts << fHoch << sSystem << fHoehe << iIntervall
            << iMaxAnzEreignisse << fNsumme << iTrennkrit << UxString(cAusgabeDatei) << DatumText(dtAusgabeBeginn)
            << ZeitText(dtAusgabeBeginn) << DatumText(dtAusgabeEnde) << ZeitText(dtAusgabeEnde) << fSchwelle << bAusgabe
            << iSortKrit << iSumInter << bSumInter;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CRegenMD::LeseObjekt(UxCSVInput& in, double version)
{
    CKoorObjekt::LeseObjekt(in, version);
    try {
        UxString datei, aus, d1, z1, d2, z2;
        in >> datei >> sStation >> sKBZ >> &fRechts >> &fHoch >> sSystem >> &fHoehe >> &iIntervall >>
            &iMaxAnzEreignisse >> &fNsumme >> &iTrennkrit >> aus >> d1 >> z1 >> d2 >> z2 >> &fSchwelle >> &bAusgabe >>
            &iSortKrit >> &iSumInter >> &bSumInter;
        cDateiname = UxFilename(datei);
        cAusgabeDatei = UxFilename(aus);
        dtAusgabeBeginn = DatumZeit(d1, z1);
        dtAusgabeEnde = DatumZeit(d2, z2);
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
    InitFelder();
    SetTypFromExtension(0);
    SetKBZ();
    LeseKopf();
}

void CRegenMD::LeseZuzerObjekt(UxCSVInput& in, double)
{
    try {
        UxString datei;
        in >> datei;
        cDateiname = UxFilename(datei);
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
    SetTypFromExtension(0);
    SetKBZ();
    LeseKopf();
    setName(sKBZ);
}

int CRegenMD::LeseFortranObjekt(UxFortranInput& in)
{
    try {
        in.nextline();
        UxString datei;
        in.readftn(datei, 80);
        in.nextline();
        cDateiname = UxFilename(datei.Trim());
    } catch (UxFortranInput::Failure&) {
        throw CFehler(0, FEHLER_LESEN, 5064u, static_cast<int>(in.lineNumber()));
    }
    SetTypFromExtension(0);
    SetKBZ();
    setName(sKBZ);
    return 0;
}

CEreignisListe* CRegenMD::GetAktiveEinzelListe(int tabelle)
{
    if (!pRegenBilanz)
        return nullptr;
    return pRegenBilanz->ZeigeListe(tabelle == 2 ? pRegenBilanz->GetEreignisse() : nullptr);
}

UxString CRegenMD::GetTabellenText(int tabelle, int spalte)
{
    char puffer[64];
    if (tabelle == 0) {
        switch (spalte) {
        case 0: return sName;
        case 1: return sKBZ;
        case 2: return sStation;
        case 3: return UxString(cDateiname);
        case 4:
            std::snprintf(puffer, sizeof puffer, "%4.0d", iIntervall);
            return UxString(puffer);
        case 5: return static_cast<UxString>(datErsteDatei);
        case 6: return static_cast<UxString>(datLetzteDatei);
        default: return UxString(1161u);
        }
    }
    if (tabelle == 1) {
        switch (spalte) {
        case 0: return sName;
        case 1: return sKBZ;
        case 2:
            if (!bErgebnis)
                return pTarveloObjekt ? pTarveloObjekt->cNichtBerechnet : UxString("");
            return UxString(platform::FormatDouble("%7.2lf", fNsumme * (pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0)));
        case 3:
            if (!bErgebnis)
                return pTarveloObjekt ? pTarveloObjekt->cNichtBerechnet : UxString("");
            std::snprintf(puffer, sizeof puffer, "%5d", pRegenBilanz ? pRegenBilanz->getAnzahlEreignisse() : 0);
            return UxString(puffer);
        default: return UxString(1161u);
        }
    }
    return UxString("");
}

int CRegenMD::SetTabellenText(UxString text, int tabelle, int spalte)
{
    if (tabelle == 0 && spalte == 3) {
        cDateiname = UxFilename(text);
        return 1;
    }
    return 0;
}

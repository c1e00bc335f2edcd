// The green roof's records (CSV, archive, database fields) and its tables.
#include "base/CDib.h"
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/retention/Gruendach.h"
#include "model/retention/MRFlaeche.h"
#include "model/retention/RetentionHilfen.h"

// ---- CSV record ----

void CGruendach::SchreibeObjektKopf(UxCSVOutput& out, int modus)
{
    try {
        out << UxString("REM_") + sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    CVerdunstBecken::SchreibeObjektKopf(out, modus);
    try {
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    bAusgabeKopf = 0;
}

void CGruendach::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    try {
        out << sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    CVerdunstBecken::SchreibeObjekt(out, modus);
    try {
        out << fNBem << bDrosAuto << GebDros << MaxDros;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    if (pBodenSpeicher)
        pBodenSpeicher->SchreibeObjekt(out, 0);
    try {
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CGruendach::LeseObjekt(UxCSVInput& in, double version)
{
    CVerdunstBecken::LeseObjekt(in, version);
    try {
        in >> &fNBem >> &bDrosAuto >> &GebDros >> &MaxDros;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
    // A roof read again keeps its layer and surface objects and refills them.
    if (!pBodenSpeicher) {
        pBodenSpeicher = new CBodenSpeicher(pTarveloObjekt, UxString("GD"), 3);
        pBodenSpeicher->LoescheAusListe();
    }
    if (!pOberflaeche) {
        pOberflaeche = new CMRFlaeche(pTarveloObjekt, UxString("OF"));
        pOberflaeche->LoescheAusListe();
    } else {
        UxString n("OF");
        pOberflaeche->setName(n);
    }
    pBodenSpeicher->LeseObjekt(in, version);
    // The layer takes the roof's name at the next curve build; until then it is "GD".
    UxString n("GD");
    pBodenSpeicher->setName(n);
}

// ---- Archive ----

void CGruendach::Serialize(CArchive& ar)
{
    CVerdunstBecken::Serialize(ar);
    SerializeBlock(ar);
}

void CGruendach::SerializeBlock(CArchive& ar)
{
    const double v = fVersionsNummerDatei_g;
    const bool mitFlaeche = v < 3.76 && CheckVersionsNummer(v, 3.548);
    const bool mitKf = CheckVersionsNummer(v, 3.711) != 0;
    const bool mitSummen = CheckVersionsNummer(v, 3.715) != 0;
    if (ar.IsStoring()) {
        ar << fNBem << 0.0 << bDrosAuto << GebDros << MaxDros;
        ar << static_cast<const CObject*>(pBodenSpeicher);
        if (mitFlaeche)
            ar << static_cast<const CObject*>(pOberflaeche);
        if (mitKf)
            ar << fKfWertVS;
        if (mitSummen)
            ar << fSumZulauf << fSumAblauf << fSumKapAufstieg << fSumUeberlauf;
        // Our files carry the main program's block whoever writes them.
        ar << iTypGruendach << iEinheitFlaeche << fFlaecheWB;
        return;
    }
    double reserviert = 0.0;
    ar >> fNBem >> reserviert >> bDrosAuto >> GebDros >> MaxDros;
    CBodenSpeicher* schicht = ReadOwned<CBodenSpeicher>(ar);
    if (schicht) {
        delete pBodenSpeicher;
        pBodenSpeicher = schicht;
    }
    if (mitFlaeche) {
        CMRFlaeche* flaeche = ReadOwned<CMRFlaeche>(ar);
        if (flaeche) {
            delete pOberflaeche;
            pOberflaeche = flaeche;
        }
    } else if (v < 3.76 && !pOberflaeche) {
        pOberflaeche = new CMRFlaeche(pTarveloObjekt, UxString("OF"));
        pOberflaeche->LoescheAusListe();
    }
    if (mitKf)
        ar >> fKfWertVS;
    else
        fKfWertVS = 0.001;
    if (mitSummen)
        ar >> fSumZulauf >> fSumAblauf >> fSumKapAufstieg >> fSumUeberlauf;
    // Files of the original program hold this block when the main program wrote them,
    // whichever program reads them.
    const int schreiber = iHostcodeDatei >= 0 ? iHostcodeDatei : iHostcodeDatei_g;
    if (DateiHatErweiterung() || schreiber == 6)
        ar >> iTypGruendach >> iEinheitFlaeche >> fFlaecheWB;
}

// ---- Database fields ----

void CGruendach::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    if (CTarveloObjekt::IsPelvarBasis()) {
        CAbfluss::ErzeugeDBFelder(liste);
        return;
    }
    // The roof's own fields make its main table; without them the table could not be
    // written, and the roofs would not come back.
    CObjekt::ErzeugeDBFelder(liste);
    liste->AddFeld("GEBDROSAUT", DBFELD_BOOL, 1, 0);
    liste->AddFeld("GEBDROS", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("MAXDROS", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("Untertabelle_BODENSP", DBFELD_INT, 10, 0);
    CBodenSpeicher::ErzeugeDBFelder(liste);
    CVerdunstBecken::ErzeugeDBFelder(liste);
}

int CGruendach::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    if (CTarveloObjekt::IsPelvarBasis())
        return CAbfluss::SchreibeDBFelder(liste, n);
    int k = CObjekt::SchreibeDBFelder(liste, n);
    if (liste) {
        liste->SetValue(UxString("GEBDROSAUT"), bDrosAuto != 0, k + 1);
        liste->SetValue(UxString("GEBDROS"), GebDros, k + 2);
        liste->SetValue(UxString("MAXDROS"), MaxDros, k + 3);
        liste->SetValue(UxString("Untertabelle_BODENSP"), 2813, k + 4);
    }
    k += 4;
    // Every roof has its vegetation layer; its rows are found by the roof's name.
    if (pBodenSpeicher) {
        UxString eigener = pBodenSpeicher->getName();
        UxString name = sName;
        pBodenSpeicher->setName(name);
        k = pBodenSpeicher->SchreibeDBFelder(liste, k);
        pBodenSpeicher->setName(eigener);
    }
    return CVerdunstBecken::SchreibeDBFelder(liste, k);
}

int CGruendach::LeseDBFelder(CDBFeldListe* liste, int n)
{
    if (CTarveloObjekt::IsPelvarBasis())
        return CAbfluss::LeseDBFelder(liste, n);
    int k = CObjekt::LeseDBFelder(liste, n);
    if (liste) {
        liste->GetValueb(UxString("GEBDROSAUT"), bDrosAuto, k + 1);
        liste->GetValue(UxString("GEBDROS"), GebDros, k + 2);
        liste->GetValue(UxString("MAXDROS"), MaxDros, k + 3);
    }
    k += 4;
    if (pBodenSpeicher) {
        UxString eigener = pBodenSpeicher->getName();
        k = pBodenSpeicher->LeseDBFelder(liste, k);
        pBodenSpeicher->setName(eigener);
    }
    return CVerdunstBecken::LeseDBFelder(liste, k);
}

// ---- Tables ----

void CGruendach::InitTabellen()
{
    if (pListenInfo)
        return;
    if (!pBitmapEinzel) {
        pBitmapEinzel = new CDib;
        pBitmapEinzel->LoadBitmapA(9067);
    }
    if (!pBitmapGruppe) {
        pBitmapGruppe = new CDib;
        pBitmapGruppe->LoadBitmapA(9068);
    }
    pListenInfo = new CListenInfo(3, 2835, 1066, 8052, 48, 1);
    SetzeWasserbilanzTabellen(pListenInfo, 0);
    pListenInfo->SetOrgTabellen();
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CGruendach");
    pDBFeldListe = new CDBFeldListe(2835, 48);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

int CGruendach::GetTabellenTyp(int tabelle)
{
    return tabelle >= 0 && tabelle <= 2 ? TABELLE_WB_M3 + tabelle : -1;
}

UxString CGruendach::GetTabellenText(int tabelle, int spalte)
{
    if (!CTarveloObjekt::IsPelvarBasis())
        return spalte == 0 ? sName : UxString();
    const double flaeche = (fFlaecheWB + fFlaecheRekursiv) * 10000.0;
    return WasserbilanzText(this, GetTabellenTyp(tabelle), spalte, flaeche);
}

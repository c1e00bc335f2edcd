// The retention basin's records (archive, CSV, database fields) and its tables.
#include "base/CDib.h"
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/rain/Kennlinie.h"
#include "model/retention/RHB.h"
#include "model/retention/RetentionHilfen.h"

void CRHB::Serialize(CArchive& ar)
{
    CVerdunstBecken::Serialize(ar);
    const double v = fVersionsNummerDatei_g;
    const bool mitTF = CheckVersionsNummer(v, 3.001) != 0;
    const bool mitTyp = v > 3.756;
    if (ar.IsStoring()) {
        ar << Slaenge << Sbreite << Sflaeche << NEIGUNG << GEBDROSAUT << GEBDROS << MinQdr << MaxQdr;
        if (mitTF)
            ar << TF << BR << fEntleerungszeit;
        if (mitTyp)
            ar << iBeckenTyp;
        return;
    }
    ar >> Slaenge >> Sbreite >> Sflaeche >> NEIGUNG >> GEBDROSAUT >> GEBDROS >> MinQdr >> MaxQdr;
    if (mitTF)
        ar >> TF >> BR >> fEntleerungszeit;
    if (mitTyp)
        ar >> iBeckenTyp;
}

// ---- CSV record ----

void CRHB::SchreibeObjektKopf(UxCSVOutput& out, int modus)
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

void CRHB::SchreibeObjekt(UxCSVOutput& out, int modus)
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
        // The basin's own values behind the original record, which lacked them.
        out << NEIGUNG << GEBDROSAUT << GEBDROS << MinQdr << MaxQdr << TF << BR << fEntleerungszeit << iBeckenTyp;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    if (!bKLVolAuto && pKLVolumen)
        pKLVolumen->SchreibeObjekt(out, 0);
    if (!bKLQabAuto && pKLQab)
        pKLQab->SchreibeObjekt(out, 0);
    if (!bKLQuebAuto && pKLQueb)
        pKLQueb->SchreibeObjekt(out, 0);
}

void CRHB::LeseObjekt(UxCSVInput& in, double version)
{
    CVerdunstBecken::LeseObjekt(in, version);
    // Lines of the original layout end here; each value present on the line is taken.
    auto feld = [&in](auto* ziel) {
        try {
            in >> ziel;
            return true;
        } catch (UxCSVInput::Failure&) {
            return false;
        }
    };
    feld(&NEIGUNG) && feld(&GEBDROSAUT) && feld(&GEBDROS) && feld(&MinQdr) && feld(&MaxQdr) && feld(&TF) &&
        feld(&BR) && feld(&fEntleerungszeit) && feld(&iBeckenTyp);
}

void CRHB::LeseZuzerObjekt(UxCSVInput& in, double)
{
    try {
        in >> sName;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

// ---- Database fields ----

void CRHB::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    if (CTarveloObjekt::IsPelvarBasis()) {
        CAbfluss::ErzeugeDBFelder(liste);
        return;
    }
    CVerdunstBecken::ErzeugeDBFelder(liste);
}

int CRHB::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    if (CTarveloObjekt::IsPelvarBasis())
        return CAbfluss::SchreibeDBFelder(liste, n);
    return CVerdunstBecken::SchreibeDBFelder(liste, n);
}

int CRHB::LeseDBFelder(CDBFeldListe* liste, int n)
{
    if (CTarveloObjekt::IsPelvarBasis())
        return CAbfluss::LeseDBFelder(liste, n);
    return CVerdunstBecken::LeseDBFelder(liste, n);
}

// ---- Tables ----

void CRHB::InitTabellen()
{
    if (pListenInfo)
        return;
    if (!pBitmapEinzel) {
        pBitmapEinzel = new CDib;
        pBitmapEinzel->LoadBitmapA(9116);
    }
    if (!pBitmapGruppe) {
        pBitmapGruppe = new CDib;
        pBitmapGruppe->LoadBitmapA(9117);
    }
    pListenInfo = new CListenInfo(3, 2860, 1129, 8027, 53, 1);
    SetzeWasserbilanzTabellen(pListenInfo, 0);
    pListenInfo->SetOrgTabellen();
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CRHB");
    pDBFeldListe = new CDBFeldListe(2860, 53);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

int CRHB::GetTabellenTyp(int tabelle)
{
    return tabelle >= 0 && tabelle <= 2 ? TABELLE_WB_M3 + tabelle : -1;
}

UxString CRHB::GetTabellenText(int tabelle, int spalte)
{
    if (!CTarveloObjekt::IsPelvarBasis())
        return spalte == 0 ? sName : UxString();
    return WasserbilanzText(this, GetTabellenTyp(tabelle), spalte, fFlaeche * 10000.0);
}

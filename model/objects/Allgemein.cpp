#include "model/objects/Allgemein.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/RtfFile.h"
#include "model/objects/RtfText.h"

IMPLEMENT_SERIAL(CAllgemein, CTextElement, 1)
IMPLEMENT_OBJEKT_STATICS(CAllgemein)

namespace {

UxString Text(UINT id)
{
    UxString s;
    s.LoadString(id);
    return s;
}

UxString DatumText(const UxDate& d)
{
    UxDate t = d;
    t.setFormat(0);
    t.setSeparator('.');
    return static_cast<UxString>(t);
}

UxDate DatumAus(const UxString& text)
{
    return UxDate(text, 0, '.');
}

// Report flag of table 0 of a class's report set.
int BerichtAn(CListenInfo* info)
{
    if (!info)
        return 0;
    CTabellenInfo* t = info->GetBerichtInfo(0);
    return t && t->bBericht ? 1 : 0;
}

} // namespace

CAllgemein::CAllgemein() { CAllgemein::Init1(); }

CAllgemein::CAllgemein(CTarveloObjekt* model, UxString name) : CTextElement(model, name)
{
    CAllgemein::Init1();
}

CAllgemein::CAllgemein(CTarveloObjekt* model, UxCSVInput& in, int layout, double version) : CTextElement(model)
{
    if (model)
        model->pAllgemein = this;
    CAllgemein::Init1();
    if (layout == 1)
        LeseZuzerObjekt(in, version);
    else
        LeseObjekt(in, version);
}

CAllgemein::~CAllgemein()
{
    sRechenlauf.Empty();
    sRechenlauf2.Empty();
}

void CAllgemein::Init1()
{
    sTypName = Text(2807);
    sKurzName = Text(4005);
    iTyp = 8700;
    iImageID = 92;
    sName = Text(1011);
    iFremd1 = iFremd2 = 0;
    bVerdunstung = 0;
    iZeitschritt = 5;
    fReserve = 0.0;
    fKAFaktor = 2.0;
    fEinstauvolumen = 0.0;
    fFremd = 0.0;
    sRechenlauf = Text(4006);
    sRechenlauf2.Empty();
    sFremd.Empty();
    datBeginn = UxDate(1, 1, 1960);
    datEnde = UxDate(31, 12, 1980);
    bSerieNatur = bSerieHMP = bSerieInterflow = bSerieBasis = bSerieUrban = bSerieBodenfeuchte = 0;
    sSerienPfad.Empty();
    bSerienlauf = 0;
    fVorlaufzeit = 0.0;
    sErgebnisDatei.Empty();
}

void CAllgemein::Init2()
{
    CTextElement::Init2();
    if (pTarveloObjekt)
        pTarveloObjekt->pAllgemein = this;
}

void CAllgemein::EinfuegeInListe(CTarveloObjekt* model)
{
    CTextElement::EinfuegeInListe(model);
    if (model)
        model->pAllgemein = this;
}

CAllgemein& CAllgemein::operator=(CAllgemein* q)
{
    if (!q || q == this)
        return *this;
    iZeitschritt = q->iZeitschritt;
    fReserve = q->fReserve;
    fKAFaktor = q->fKAFaktor;
    datBeginn = q->datBeginn;
    datEnde = q->datEnde;
    sErgebnisDatei = q->sErgebnisDatei;
    fVorlaufzeit = q->fVorlaufzeit;
    bSerienlauf = q->bSerienlauf;
    iFremd1 = q->iFremd1;
    iFremd2 = q->iFremd2;
    sFremd = q->sFremd;
    fEinstauvolumen = q->fEinstauvolumen;
    sRechenlauf = q->sRechenlauf;
    sRechenlauf2 = q->sRechenlauf2;
    fFremd = q->fFremd;
    bVerdunstung = q->bVerdunstung;
    CTextElement::operator=(static_cast<CTextElement*>(q));
    bSerieNatur = q->bSerieNatur;
    bSerieHMP = q->bSerieHMP;
    bSerieInterflow = q->bSerieInterflow;
    bSerieBasis = q->bSerieBasis;
    bSerieUrban = q->bSerieUrban;
    bSerieBodenfeuchte = q->bSerieBodenfeuchte;
    sSerienPfad = q->sSerienPfad;
    return *this;
}

void CAllgemein::Kopiere(CObjekt* quelle)
{
    if (auto* a = dynamic_cast<CAllgemein*>(quelle))
        operator=(a);
}

void CAllgemein::Serialize(CArchive& ar)
{
    CObjekt::Serialize(ar);
    if (ar.IsStoring()) {
        ar << fKAFaktor;
        ar << static_cast<const CString&>(DatumText(datBeginn));
        ar << static_cast<const CString&>(DatumText(datEnde));
        ar << iFremd2 << iFremd1;
        ar << static_cast<const CString&>(sFremd);
        ar << fEinstauvolumen;
        ar << static_cast<const CString&>(sRechenlauf) << static_cast<const CString&>(sRechenlauf2);
        ar << fFremd << bVerdunstung;
        ar << iZeitschritt;
        ar << bSerieNatur << bSerieHMP << bSerieInterflow << bSerieBasis << bSerieUrban;
        ar << static_cast<const CString&>(sSerienPfad);
        ar << bSerieBodenfeuchte;
        ar << static_cast<const CString&>(sErgebnisDatei);
        ar << bSerienlauf << fVorlaufzeit;
        return;
    }
    double v = fVersionsNummerDatei_g;
    CAllgemein t; // read into a copy: a short record leaves this one as it was
    CString beginn, ende, fremd, lauf, lauf2, pfad, ergebnis;
    ar >> t.fKAFaktor >> beginn >> ende >> t.iFremd2 >> t.iFremd1 >> fremd >> t.fEinstauvolumen >> lauf >> lauf2;
    ar >> t.fFremd >> t.bVerdunstung;
    if (CheckVersionsNummer(v, 3.499))
        ar >> t.iZeitschritt;
    else
        t.iZeitschritt = iZeitschritt;
    if (CheckVersionsNummer(v, 3.723)) {
        ar >> t.bSerieNatur >> t.bSerieHMP >> t.bSerieInterflow >> t.bSerieBasis >> t.bSerieUrban >> pfad;
        t.sSerienPfad = pfad;
    }
    if (CheckVersionsNummer(v, 3.726))
        ar >> t.bSerieBodenfeuchte;
    if (CheckVersionsNummer(v, 3.734)) {
        ar >> ergebnis >> t.bSerienlauf >> t.fVorlaufzeit;
        t.sErgebnisDatei = ergebnis;
    }
    t.sFremd = fremd;
    t.sRechenlauf = lauf;
    t.sRechenlauf2 = lauf2;
    t.datBeginn = DatumAus(UxString(beginn));
    t.datEnde = DatumAus(UxString(ende));
    UxString name = sName, kommentar = sKommentar;
    double version = fVersion;
    operator=(&t);
    sName = name;
    sKommentar = kommentar;
    fVersion = version;
    iTyp = 8700;
    iImageID = 92;
}

void CAllgemein::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    try {
        out << UxString("REM_") + sTypName;
        out << Text(8033) << Text(8031) << Text(8032) << Text(8030) << Text(8030);
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    bAusgabeKopf = 0;
}

void CAllgemein::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    int schritt = pTarveloObjekt ? pTarveloObjekt->iZeitschrittMin : iZeitschritt;
    try {
        out << sTypName << schritt << DatumText(datBeginn) << DatumText(datEnde) << sRechenlauf << sRechenlauf2;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CAllgemein::LeseObjekt(UxCSVInput& in, double)
{
    UxString beginn, ende;
    try {
        in >> &iZeitschritt;
        in >> beginn >> ende >> sRechenlauf >> sRechenlauf2;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
    if (pTarveloObjekt)
        pTarveloObjekt->iZeitschrittMin = iZeitschritt;
    datBeginn = DatumAus(beginn);
    datEnde = DatumAus(ende);
}

int CAllgemein::SchreibeBericht(CRtfFile* datei)
{
    if (!datei)
        return 1;
    CTarveloObjekt* m = pTarveloObjekt;
    int projekt = BerichtAn(CProjektdaten::pListenInfo) && m && m->pProjektdaten;
    int firma = BerichtAn(CFirmendaten::pListenInfo) && m && m->pFirmendaten;
    int lauf = CTarveloObjekt::IsTarvBasis() && BerichtAn(pListenInfo);
    if (!projekt && !firma && !lauf)
        return 1;
    CRtfText text(datei);
    int c = ++datei->m_nKapitel;
    UxString h;
    h.Format("%d. ", c);
    h += Text(8006);
    text.SchreibeUebText(h, 1);
    text.NeueZeile();
    auto Abschnitt = [&](UINT titel) {
        UxString s;
        s.Format("%d.%d. ", c, ++datei->m_nAbschnitt);
        s += Text(titel);
        text.SchreibeUebText(s, 2);
        text.NeueZeile();
    };
    if (projekt) {
        Abschnitt(8008);
        m->pProjektdaten->SchreibeBericht(datei);
        text.NeueZeile();
    }
    if (firma) {
        Abschnitt(8007);
        m->pFirmendaten->SchreibeBericht(datei);
        text.NeueZeile();
    }
    if (lauf) {
        Abschnitt(8012);
        text.SetGrad(2);
        text.SetTyp(0);
        text.SetArt(0);
        UxString b = DatumText(datBeginn), e = DatumText(datEnde), ja = bVerdunstung ? UxString("Ja") : UxString("Nein");
        text.SchreibeText(8030, 1, sRechenlauf);
        text.SchreibeText(8031, 1, b);
        text.SchreibeText(8032, 1, e);
        text.SchreibeText(8033, 1, static_cast<double>(m ? m->iZeitschrittMin : iZeitschritt), "%.0lf");
        text.SchreibeText(8066, 1, ja);
    }
    return 1;
}

UxString CAllgemein::GetTabellenText(int, int spalte)
{
    return spalte == 0 ? sName : Text(1161);
}

void CAllgemein::InitTabellen()
{
    if (pListenInfo)
        return;
    pListenInfo = new CListenInfo(1, 2807, 1011, 8012, 92, 1);
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CAllgemein");
    pListenInfo->InitTabellenFelder(0, 2, 7000, 0, 1);
    CFeldInfo feld(120, 0, 1639, 1094, 1);
    CFeldInfo inhalt(200, 0, 1706, 1094, 1);
    pListenInfo->SetTabellenFelder(0, 0, feld);
    pListenInfo->SetTabellenFelder(0, 1, inhalt);
    pListenInfo->SetOrgTabellen();
    pDBFeldListe = new CDBFeldListe(2807, 92);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
}

unsigned CAllgemein::getAnzahlTageSimuliert(const UxDate& von, const UxDate& bis)
{
    long a = von.numberofdays(), b = bis.numberofdays();
    if (b < a)
        return 0;
    return static_cast<unsigned>(b - a + 1);
}

unsigned CAllgemein::BerechneSimDauerTage() const
{
    return getAnzahlTageSimuliert(datBeginn, datEnde);
}

int CAllgemein::getAnzahlTageJahr(const int& jahr)
{
    return UxDate(31, 12, jahr).dayInYear();
}

double CAllgemein::BerechneSimDauerJahre() const
{
    int y1 = datBeginn.year(), y2 = datEnde.year();
    if (y1 > y2)
        return 0.0;
    if (y1 == y2)
        return static_cast<double>(BerechneSimDauerTage()) / getAnzahlTageJahr(y1);
    double summe = static_cast<double>(getAnzahlTageSimuliert(datBeginn, UxDate(31, 12, y1))) / getAnzahlTageJahr(y1);
    for (int y = y1 + 1; y < y2; ++y)
        summe += 1.0;
    summe += static_cast<double>(getAnzahlTageSimuliert(UxDate(1, 1, y2), datEnde)) / getAnzahlTageJahr(y2);
    return summe;
}

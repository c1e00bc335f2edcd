#include "model/results/EinstauBilanz.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/ListenInfo.h"

CEinstauBilanz::~CEinstauBilanz() { delete pAktEreignis; }

void CEinstauBilanz::InitEreignisse()
{
    bAktiv = 1;
    LoescheErgebnisse();
}

void CEinstauBilanz::ZaehlerLoeschen() { iEinstauStatus = iAnzahlEinstau = iEinstauMinuten = 0; }

void CEinstauBilanz::LoescheErgebnisse()
{
    cEinstauListe.RemoveAll();
    ZaehlerLoeschen();
    delete pAktEreignis;
    pAktEreignis = NeuesEreignis();
}

void CEinstauBilanz::Init2()
{
    pEreignisListe = &cEinstauListe;
    CBilanz::Init2();
}

void CEinstauBilanz::EinfuegeInListe(CTarveloObjekt* model)
{
    CBilanz::EinfuegeInListe(model);
    if (pAktEreignis) pAktEreignis->EinfuegeInListe(model);
}

unsigned int CEinstauBilanz::SetAktiveTabelle(unsigned int i)
{
    iAktiveTabelle = i;
    pEreignisListe = &cEinstauListe;
    return i;
}

void CEinstauBilanz::UebernimmEinstellungen(const CEinstauBilanz& quelle)
{
    iMaxAnzahlEreignisse = quelle.iMaxAnzahlEreignisse;
    bAktiv = quelle.bAktiv;
}

void CEinstauBilanz::AddEinstau() { iEinstauMinuten += static_cast<unsigned int>(Zeitschritt()); }

bool CEinstauBilanz::OeffneEreignis()
{
    if (iEinstauStatus != 0) return false;
    iEinstauStatus = 1;
    ++iAnzahlEinstau;
    SetzeBeginn(*pAktEreignis);
    return true;
}

void CEinstauBilanz::EinstauEnde(int kriterium)
{
    if (iEinstauStatus == 0) return;
    iEinstauStatus = 0;
    SetzeEnde(*pAktEreignis);
    pAktEreignis->BerechneDauer();
    iEinstauMinuten += pAktEreignis->getDauer();
    EreignisAbschliessen();
    AddEreignis(kriterium);
    pAktEreignis->Clear();
}

void CEinstauBilanz::AddEreignis(int kriterium) { CBilanz::AddEreignis(cEinstauListe, *pAktEreignis, kriterium); }

void CEinstauBilanz::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    try {
        out << "";
    } catch (UxCSVOutput::Failure&) {
        CEreignis::SchreibFehler(out);
    }
}

int CEinstauBilanz::SchreibeBericht(CRtfFile* datei) { return SchreibeEreignisBericht(datei, ListenInfo(), Eigner()); }

UxString CEinstauBilanz::GetTabellenEinzelText()
{
    CEreignisListe* aktuell = pEreignisListe;
    pEreignisListe = &cEinstauListe;
    UxString text = EreignisTabellenText(ListenInfo());
    pEreignisListe = aktuell;
    return text;
}

void CEinstauBilanz::SchreibeEinstauZeilen(UxCSVOutput& out, const char* wort, EinstauWerte werte)
{
    CBilanzEigner* eigner = Eigner();
    UxString name = eigner ? eigner->getBilanzName() : UxString();
    try {
        for (CEreignis* e : cEinstauListe) {
            e->BerechneDauer();
            out << wort << name << e->BeginnText() << e->EndeText() << e->getDauer();
            for (double w : werte(*e)) out << w;
            out.nextline();
        }
    } catch (UxCSVOutput::Failure&) {
        CEreignis::SchreibFehler(out);
    }
}

void CEinstauBilanz::InitEreignisTabelle(CListenInfo*& info, UINT typName, UINT gruppenName, UINT pluralName,
                                         const char* klasse, int spalten, void (*felder)(int, CListenInfo*))
{
    if (info) return;
    info = new CListenInfo(1, typName, gruppenName, pluralName, 0, 0);
    CTarveloObjekt::RegistriereListenInfo(info, klasse);
    info->InitTabellenFelder(0, spalten, 7007, 7, 1);
    felder(0, info);
    info->SetOrgTabellen();
}

void CEinstauBilanz::SerializeEreignisse(CArchive& ar, const CRuntimeClass* art)
{
    CBilanz::Serialize(ar);
    if (ar.IsLoading()) cEinstauListe.RemoveAll();
    cEinstauListe.Serialize(ar, art);
    pEreignisListe = &cEinstauListe;
    SerializeZaehler(ar);
}

void CEinstauBilanz::SerializeZaehler(CArchive& ar)
{
    if (ar.IsStoring())
        ar << iMaxAnzahlEreignisse << bAktiv << iAnzahlEinstau << iEinstauMinuten;
    else
        ar >> iMaxAnzahlEreignisse >> bAktiv >> iAnzahlEinstau >> iEinstauMinuten;
}

// ---------------------------------------------------------------------------------------

void CUeberlaufBilanz::ZaehlerLoeschen()
{
    CEinstauBilanz::ZaehlerLoeschen();
    iUeberlaufStatus = iAnzahlUeberlauf = iUeberlaufMinuten = 0;
}

void CUeberlaufBilanz::SerializeZaehler(CArchive& ar)
{
    CEinstauBilanz::SerializeZaehler(ar);
    if (ar.IsStoring())
        ar << iAnzahlUeberlauf << iUeberlaufMinuten;
    else
        ar >> iAnzahlUeberlauf >> iUeberlaufMinuten;
}

void CUeberlaufBilanz::OeffneEreignis()
{
    if (CEinstauBilanz::OeffneEreignis()) iUeberlaufStatus = 0;
}

void CUeberlaufBilanz::EreignisAbschliessen() { iUeberlaufStatus = 0; }

void CUeberlaufBilanz::ZaehleUeberlauf(int dt)
{
    iUeberlaufMinuten += static_cast<unsigned int>(dt);
    if (iUeberlaufStatus == 0) {
        iUeberlaufStatus = 1;
        ++iAnzahlUeberlauf;
    }
}

void CUeberlaufBilanz::SchreibeObjekt(UxCSVOutput& out, int)
{
    try {
        out << iAnzahlEinstau << iEinstauMinuten / 1440.0 << iAnzahlUeberlauf << iUeberlaufMinuten / 60.0;
    } catch (UxCSVOutput::Failure&) {
        CEreignis::SchreibFehler(out);
    }
    Statistik();
}

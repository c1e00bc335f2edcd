// The model report: title page, header and footer, one section per kind of object and the
// closing notes.
#include "model/container/TarveloObjekt.h"

#include "model/flow/Abfluss.h"
#include "model/infiltration/Becken.h"
#include "model/objects/Allgemein.h"
#include "model/objects/Global.h"
#include "model/objects/ListenBericht.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/RtfFile.h"
#include "model/objects/RtfText.h"
#include "model/objects/TextElement.h"
#include "model/rain/Bemessungsregen.h"
#include "model/rain/RegenMD.h"
#include "model/results/AbflussBilanz.h"
#include "model/results/BeckenBilanz.h"
#include "model/results/RegenBilanz.h"
#include "model/retention/BrauchwasserSpeicher.h"

#include <initializer_list>

namespace {

UxString Text(UINT id)
{
    UxString s;
    s.LoadString(id);
    return s;
}

void Absaetze(CRtfText& text, int n)
{
    for (int i = 0; i < n; ++i)
        text.NeueZeile();
}

// The balance sections of the tables shown object by object. An object without the balance
// (not yet set up, or of another class than its type code says) writes nothing.
void SchreibeBilanzBericht(CObjekt* objekt, EBilanz art, CRtfFile* datei, int tabelle)
{
    switch (art) {
    case EBilanz::Zisterne:
        if (auto* zisterne = dynamic_cast<CBrauchwasserSpeicher*>(objekt))
            zisterne->SchreibeBilanzBericht(datei, tabelle);
        break;
    case EBilanz::Becken:
        if (auto* becken = dynamic_cast<CBecken*>(objekt); becken && becken->GetBeckenBilanz()) {
            // The kept events are the balance's one list; a balance that was never read from a
            // file (a run in this session) has not made it current yet.
            CBeckenBilanz* bilanz = becken->GetBeckenBilanz();
            bilanz->setEreignisListe(bilanz->GetEinstauListe());
            bilanz->SchreibeBericht(datei);
        }
        break;
    case EBilanz::Abfluss:
        if (auto* abfluss = dynamic_cast<CAbfluss*>(objekt); abfluss && abfluss->GetAbflussBilanz()) {
            CAbflussBilanz* bilanz = abfluss->GetAbflussBilanz();
            bilanz->setEreignisListe(bilanz->GetEinstauListe());
            bilanz->SchreibeBericht(datei);
        }
        break;
    case EBilanz::Regen:
        if (auto* regen = dynamic_cast<CRegenMD*>(objekt); regen && regen->GetRegenBilanz())
            regen->GetRegenBilanz()->SchreibeBericht(datei);
        break;
    }
}

} // namespace

SListenBerichtEinstellungen CTarveloObjekt::GetBerichtEinstellungen()
{
    SListenBerichtEinstellungen e;
    e.bLeereTabellen = bBerichtLeereTabellen;
    e.bWasserbilanz = bBerichtWasserbilanz;
    e.bSpeicherereignisse = bBerichtSpeicherereignisse;
    e.pKopfZelle = &cKopfZelle;
    e.pWertZelle = &cWertZelle;
    e.fBilanzen = SchreibeBilanzBericht;
    return e;
}

int CTarveloObjekt::SchreibeBericht(CRtfFile* datei)
{
    if (!datei)
        return 1;
    SetzeBerichtZellen();
    SchreibeBerichtKopf(datei);
    CRtfText text(datei);
    if (pAllgemein)
        pAllgemein->SchreibeBericht(datei);
    datei->NeueSeite();

    // A list section ends with a page break only when it wrote something.
    auto Liste = [&](CObjektListe* liste, bool seite = true) {
        if (!liste || !liste->GetListenInfo())
            return false;
        bool geschrieben = liste->SchreibeBericht(datei) != 0 && (!liste->IsEmpty() || bBerichtLeereTabellen);
        if (geschrieben && seite)
            datei->NeueSeite();
        return geschrieben;
    };

    int host = iCallingProgramm_g;
    bool simulation = IsTarvBasis() != 0;
    bool tovra = host == 4 || host == 7 || host == 8;
    if (!simulation) {
        Liste(BemessungsregenListe, false);
        text.NeueZeile();
        // Which rain the designs of this report come from.
        if (pBemessungsregen) {
            UxString regen = pBemessungsregen->GetBeschreibung();
            text.SchreibeTextZeilen(regen);
            text.NeueZeile();
        }
        Liste(AbflBildParamUndurchListe, false);
        text.NeueZeile();
        Liste(FlaecheListe, false);
        datei->NeueSeite();
    } else {
        Liste(RegenMDListe, false);
        Liste(VerdunstungListe, false);
        datei->NeueSeite();
        Liste(AbflBildParamUndurchListe, false);
        Liste(AbflBildParamDurchListe, false);
        if (tovra)
            Liste(AbflBildParamDezentralListe, false);
        datei->NeueSeite();
        Liste(FlaecheListe);
    }
    if (simulation)
        Liste(GebietListe);
    if (host != 3)
        for (CObjektListe* l : {BrauchwasserSpeicherListe, FlaechenVersickerungListe, MuldeListe, SchachtVersickerungListe})
            Liste(l);
    if (simulation)
        Liste(GruendachListe);
    for (CObjektListe* l : {MuldenRigolenElementListe, SorvanListe, RigoleListe})
        Liste(l);
    if (simulation) {
        Liste(RohrleitungListe);
        Liste(RHBListe);
    }
    if (tovra)
        for (CObjektListe* l : {RKBListe, BodenfilterbeckenListe, FBHListe, FBNListe, DBHListe, DBNListe, SKOEListe,
                                SKUEListe, RegenueberlaufListe})
            Liste(l);
    if (simulation) {
        Liste(AbfDokListe);
        if (CObjekt* bilanz = GetEinzelsatz("CWasserBilanz")) {
            bilanz->SchreibeBericht(datei);
            datei->NeueSeite();
        }
    }
    if (GetEinzelsatz("CMassenErmittlung") && bBerichtMassenermittlung)
        Liste(MassenTextListe, false);

    datei->Schreibe("{\\fs24\\par\\par\\par\\par\\par\\par\\par\\par\\par}");
    text.SetFarbe(0);
    text.SetGrad(0);
    text.SetTyp(2);
    text.SetArt(6);
    datei->Schreibe("\\qj \\li0 ");
    for (UINT id : {2546u, 2547u, 2548u}) {
        UxString absatz = Text(id);
        text.SchreibeTextZeilen(absatz);
    }
    return 1;
}

int CTarveloObjekt::SchreibeBerichtKopf(CRtfFile* datei)
{
    if (!datei)
        return 1;
    int host = iCallingProgramm_g;
    CRtfText text(datei);
    Absaetze(text, 3);

    UINT titelId = host == 3 ? 8047 : host == 4 ? 8079 : host == 5 ? 8078 : 8028;
    UxString titel = Text(titelId);
    text.SetGrad(6);
    text.SetTyp(1);
    text.SetArt(0);
    text.SchreibeText(titel);
    Absaetze(text, 2);

    UxString unter = Text(8029);
    text.SetGrad(5);
    text.SetTyp(2);
    text.SchreibeText(unter);
    Absaetze(text, 5);

    auto Feld = [&](UINT label, const UxString& wert) {
        UxString l = Text(label);
        text.SetGrad(4);
        text.SetTyp(0);
        text.SchreibeText(l);
        Absaetze(text, 2);
        UxString w = wert;
        text.SetGrad(5);
        text.SetTyp(1);
        text.SchreibeTextZeilen(w);
        Absaetze(text, 1);
    };
    Feld(8010, pProjektdaten ? pProjektdaten->sAuftraggeber : UxString());
    Feld(8009, pProjektdaten ? pProjektdaten->sProjekt : UxString());
    if (host != 1 && host != 3 && host != 5)
        datei->NeueSeite();

    CRtfHeader kopf(datei);
    kopf.StartHeader();
    kopf.SetGrad(2);
    kopf.SetTyp(0);
    kopf.SetArt(0);
    UxString firma = pFirmendaten ? pFirmendaten->sFirma : UxString();
    firma.Replace("\r\n", ",");
    firma.Replace('\n', ',');
    firma.Replace('\r', ',');
    kopf.SchreibeHeaderText(firma);
    kopf.SeitenZahl();
    kopf.NeueZeile();
    UxString adresse;
    if (pFirmendaten)
        adresse = pFirmendaten->sStrasse + ", " + pFirmendaten->sOrt;
    kopf.SchreibeHeaderText(adresse);
    kopf.NeueZeile();
    kopf.Linie(1, 5);
    kopf.StopHeader();

    // The footer names the firm; it was left empty before.
    CRtfFooter fuss(datei);
    fuss.StartFooter();
    fuss.SetGrad(0);
    fuss.SetTyp(2);
    fuss.SetArt(0);
    UxString zeile = Text(8014);
    fuss.SchreibeFooterText(zeile);
    fuss.StopFooter();
    return 1;
}

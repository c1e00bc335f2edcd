// The treatment basin's hydrograph file, records and tables.
#include "model/treatment/KlaerBecken.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/objects/AusgabePfad.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/quality/StoffG.h"
#include "model/rain/Kennlinie.h"
#include "model/treatment/TreatmentHilfen.h"

#include <algorithm>

using treatment::Text;

namespace {

constexpr int kStoffSlots = 24;

UxString StoffName(CTarveloObjekt* model, int i)
{
    if (model && model->pStoffG)
        return model->pStoffG->getNameKonz(i);
    return UxString();
}

UxString Zahl(double w)
{
    return knoten::Zahl("%7.2lf", w);
}

const UINT kArtText[5] = {0, 7505, 7509, 7510, 7511};

} // namespace

// ---- Output settings and hydrograph ----

void CKlaerBecken::SetAusgabeZeitraum(const UxDateTime& beginn, const UxDateTime& ende, int bMittel, int iSchritte)
{
    dtAusgabeBeginn = beginn;
    dtAusgabeEnde = ende;
    bAusgabeMittel = bMittel;
    iAusgabeSchritte = iSchritte;
}

void CKlaerBecken::setGanglinienAusgabe(CKlaerBecken* quelle)
{
    if (!quelle)
        return;
    dtAusgabeBeginn = quelle->dtAusgabeBeginn;
    dtAusgabeEnde = quelle->dtAusgabeEnde;
    fAusgabeSchwelle = quelle->fAusgabeSchwelle;
    bAusgabe = quelle->bAusgabe;
    iAusgabeSchritte = quelle->iAusgabeSchritte;
    bAusgabeMittel = quelle->bAusgabeMittel;
    iAusgabeKonz = quelle->iAusgabeKonz;
}

void CKlaerBecken::SchreibeKopf()
{
    GibLaufDateienAuf();
    if (!bAusgabe)
        return;
    // The name comes from a model file: it is written inside the output folder only.
    const std::string pfad = AusgabePfad(pTarveloObjekt, cAusgabeDatei);
    pAusgabeKB = std::make_unique<UxCSVDatei>(pfad.c_str(), 0, 1, 0, 1, 0, 0);
    UxCSVOutput& out = *pAusgabeKB;
    try {
        out << sName;
        out.nextline();
        out << Text(7500);
        const UxString einheit = UxString(" ") + Text(1760);
        for (UINT id : {7506u, 7502u, 7507u, 7508u})
            out << (Text(id) + einheit);
        const UxString art = iAusgabeKonz >= 1 && iAusgabeKonz <= 4 ? Text(kArtText[iAusgabeKonz]) : UxString();
        for (int i = 0; i < AnzahlStoffe(); ++i)
            out << (StoffName(pTarveloObjekt, i) + "-" + art + " " + Text(1771));
        if (CTarveloObjekt::IsTovraTemp()) {
            out << Text(7504);
            if (Zustand(AUSGABE))
                Zustand(AUSGABE)->SchreibeKopf(out);
        }
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        const CFehler fehler = ::SchreibFehler(out);
        pAusgabeKB.reset();
        throw fehler;
    }
}

void CKlaerBecken::Schliessen()
{
    SchliesseLaufDatei(pAusgabeKB);
}

const std::vector<double>* CKlaerBecken::AusgabeKonz(int art) const
{
    switch (art) {
    case 0:
        return &pKonz;
    case 1:
        return &pKonzBecken;
    case 2:
        return &pKonzAb;
    case 3:
        return &pKonzRueck;
    case 4:
        return &pKonzAbzug;
    default:
        return nullptr;
    }
}

double CKlaerBecken::AusgabeTemp(int art) const
{
    const double t[5] = {fTemp, fTempKB, fTempAb, fTempRueck, fTempAbzug};
    return art >= 0 && art <= 4 ? t[art] : 0.0;
}

CZustandASM1* CKlaerBecken::AusgabeZustand(int art) const
{
    const int z[5] = {ZU, BECKEN, AB, RUECK, ABZUG};
    return art >= 0 && art <= 4 ? Zustand(z[art]) : nullptr;
}

void CKlaerBecken::SchreibeGanglinie()
{
    ++iAusgabeZaehler;
    const std::vector<double>* konz = AusgabeKonz(iAusgabeKonz);
    const int n = std::min(AnzahlStoffe(), kStoffSlots);
    CZustandASM1* ausgabe = Zustand(AUSGABE);
    CZustandASM1* art = AusgabeZustand(iAusgabeKonz);
    const double q[4] = {fQzu, fQab, fQrueck, fQabzug};
    if (konz) {
        for (int k = 0; k < 4; ++k)
            fAusQ[k] = bAusgabeMittel ? fAusQ[k] + q[k] : q[k];
        for (int i = 0; i < n && static_cast<size_t>(i) < konz->size(); ++i)
            fAusKonz[i] = bAusgabeMittel ? fAusKonz[i] + (*konz)[i] : (*konz)[i];
        fAusTemp = bAusgabeMittel ? fAusTemp + AusgabeTemp(iAusgabeKonz) : AusgabeTemp(iAusgabeKonz);
        if (ausgabe && art) {
            if (bAusgabeMittel)
                *ausgabe += art;
            else
                *ausgabe = art;
        }
    }
    const int schritte = std::max(iAusgabeSchritte, 1);
    bool faellig = pAusgabeKB && bAusgabe;
    if (faellig) {
        if (bAusgabeMittel)
            faellig = iAusgabeZaehler >= schritte &&
                      fAusQ[0] >= static_cast<double>(Dt()) * schritte * fAusgabeSchwelle;
        else
            faellig = fAusQ[0] >= fAusgabeSchwelle;
    }
    if (faellig && pTarveloObjekt) {
        const UxDateTime& jetzt = pTarveloObjekt->dtAktuell;
        faellig = dtAusgabeBeginn <= jetzt && jetzt <= dtAusgabeEnde;
    }
    if (faellig) {
        UxCSVOutput& out = *pAusgabeKB;
        const double teiler = bAusgabeMittel ? schritte : 1.0;
        try {
            UxString zeit = pTarveloObjekt ? knoten::DatumZeitText(pTarveloObjekt->dtAktuell) : UxString();
            out << zeit;
            for (double w : fAusQ)
                out << w / teiler;
            for (int i = 0; i < n; ++i)
                out << fAusKonz[i] * 1000.0 / teiler;
            if (CTarveloObjekt::IsTovraTemp()) {
                out << fAusTemp / teiler;
                if (ausgabe)
                    ausgabe->SchreibeGanglinie(out, bAusgabeMittel, schritte, 1000.0);
            }
            out.nextline();
        } catch (UxCSVOutput::Failure&) {
            throw ::SchreibFehler(out);
        }
    }
    if (iAusgabeZaehler >= schritte) {
        fAusQ.fill(0.0);
        fAusKonz.fill(0.0);
        fAusTemp = 0.0;
        iAusgabeZaehler = 0;
        if (ausgabe)
            ausgabe->LoescheErgebnisse();
    }
}

// ---- CSV ----

void CKlaerBecken::SchreibeFelder(UxCSVOutput& out)
{
    out << fVolumen << UxString(cAusgabeDatei) << knoten::DatumText(dtAusgabeBeginn)
        << knoten::ZeitText(dtAusgabeBeginn) << knoten::DatumText(dtAusgabeEnde) << knoten::ZeitText(dtAusgabeEnde)
        << fAusgabeSchwelle << bAusgabe;
}

void CKlaerBecken::SchreibeFelderKopf(UxCSVOutput& out)
{
    out << UxString("Volumen");
    for (UINT id : {1504u, 1503u, 1503u, 1502u, 1502u, 1506u, 1501u})
        out << UxString(id);
}

void CKlaerBecken::LeseFelder(UxCSVInput& in)
{
    UxString datei, d1, z1, d2, z2;
    in >> &fVolumen >> datei >> d1 >> z1 >> d2 >> z2 >> &fAusgabeSchwelle >> &bAusgabe;
    cAusgabeDatei = UxFilename(datei.c_str());
    dtAusgabeBeginn = knoten::DatumZeit(d1, z1);
    dtAusgabeEnde = knoten::DatumZeit(d2, z2);
}

void CKlaerBecken::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    CAbfluss::SchreibeObjektKopf(out, 0);
    // One caption over each of the basin's values (the original wrote a single empty one).
    try {
        SchreibeFelderKopf(out);
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CKlaerBecken::SchreibeObjekt(UxCSVOutput& out, int)
{
    CAbfluss::SchreibeObjekt(out, 0);
    try {
        SchreibeFelder(out);
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CKlaerBecken::LeseObjekt(UxCSVInput& in, double version)
{
    CAbfluss::LeseObjekt(in, version);
    LeseFelder(in);
}

void CKlaerBecken::SchreibeTest(UxCSVOutput& out)
{
    SchreibeTest1(out);
    out.nextline();
}

void CKlaerBecken::SchreibeTest1(UxCSVOutput& out)
{
    CAbfluss::SchreibeTest1(out);
    if (pTarveloObjekt && pTarveloObjekt->iTestModus >= 1)
        out.nextline();
}

// ---- Archive ----

void CKlaerBecken::LeseRegelung(CArchive& ar, CRegelungsParameter& regel)
{
    // The values are taken over; the record itself goes.
    if (auto* p = ReadOwned<CRegelungsParameter>(ar)) {
        regel = p;
        ar.DiscardObject(p);
    }
}

void CKlaerBecken::Serialize(CArchive& ar)
{
    CAbfluss::Serialize(ar);
    const double v = fVersionsNummerDatei_g;
    auto ab = [v](double x) { return CheckVersionsNummer(v, x) != 0; };
    const int nSchreiben = pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : iAnzahlStoffe_g;
    if (ar.IsStoring()) {
        // Items of 3.419 on are written only for files that read them back.
        if (ab(3.418))
            ar << bKlaerModul;
        ar << fVolumen;
        if (ab(3.418)) {
            ar << bKLRueckAuto;
            treatment::SchreibeText(ar, cNameKLRueck);
            ar << fRuecklaufFaktor << fQrueckKonst << iRuecklaufTyp << fQabzugMax;
            if (!bKLRueckAuto)
                ar.WriteObject(pKLRueck);
        }
        treatment::SchreibeText(ar, cAusgabeDatei);
        treatment::SchreibeText(ar, knoten::DatumText(dtAusgabeBeginn));
        treatment::SchreibeText(ar, knoten::ZeitText(dtAusgabeBeginn));
        treatment::SchreibeText(ar, knoten::DatumText(dtAusgabeEnde));
        treatment::SchreibeText(ar, knoten::ZeitText(dtAusgabeEnde));
        ar << fAusgabeSchwelle << bAusgabe;
        if (ab(3.417))
            ar << iAusgabeSchritte << bAusgabeMittel;
        // A basin without states writes none.
        auto zustand = [&](int i) { ar.WriteObject(Zustand(i)); };
        if (ab(3.418)) {
            zustand(SUM_ZU);
            zustand(SUM_AB);
        }
        if (ab(3.421)) {
            zustand(SUM_RUECK);
            zustand(SUM_ABZUG);
            ar << fSumQrueck << fSumQabzug;
            for (int i = 0; i < nSchreiben; ++i)
                ar << Wert(pSumFrachtRueck, i) << Wert(pSumFrachtAbzug, i);
        }
        if (ab(3.422))
            ar << iAusgabeKonz;
        return;
    }
    if (ab(3.418))
        ar >> bKlaerModul;
    ar >> fVolumen;
    if (ab(3.418)) {
        ar >> bKLRueckAuto;
        cNameKLRueck = treatment::LeseText(ar);
        ar >> fRuecklaufFaktor >> fQrueckKonst >> iRuecklaufTyp >> fQabzugMax;
        if (!bKLRueckAuto)
            treatment::LeseKurve(ar, pKLRueck);
    }
    cAusgabeDatei = UxFilename(treatment::LeseText(ar).c_str());
    const UxString d1 = treatment::LeseText(ar), z1 = treatment::LeseText(ar);
    const UxString d2 = treatment::LeseText(ar), z2 = treatment::LeseText(ar);
    dtAusgabeBeginn = knoten::DatumZeit(d1, z1);
    dtAusgabeEnde = knoten::DatumZeit(d2, z2);
    ar >> fAusgabeSchwelle >> bAusgabe;
    if (ab(3.417))
        ar >> iAusgabeSchritte >> bAusgabeMittel;
    auto zustand = [&](int i) {
        CZustandBasis* o = ReadOwned<CZustandBasis>(ar);
        auto* z = dynamic_cast<CZustandASM1*>(o);
        if (!z) {
            // A base vector holds nothing.
            ar.DiscardObject(o);
            return;
        }
        z->SetKlaerBecken(this);
        SetzeZustand(i, z);
    };
    if (ab(3.418)) {
        zustand(SUM_ZU);
        zustand(SUM_AB);
    }
    if (ab(3.421)) {
        zustand(SUM_RUECK);
        zustand(SUM_ABZUG);
        ar >> fSumQrueck >> fSumQabzug;
        const int n = std::max(iAnzahlStoffe_g, 0);
        if (static_cast<int>(pSumFrachtRueck.size()) < n)
            pSumFrachtRueck.resize(static_cast<size_t>(n), 0.0);
        if (static_cast<int>(pSumFrachtAbzug.size()) < n)
            pSumFrachtAbzug.resize(static_cast<size_t>(n), 0.0);
        for (int i = 0; i < n; ++i)
            ar >> pSumFrachtRueck[static_cast<size_t>(i)] >> pSumFrachtAbzug[static_cast<size_t>(i)];
    }
    if (ab(3.422))
        ar >> iAusgabeKonz;
}

// ---- Database ----

void CKlaerBecken::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    liste->AddFeld("Untertabelle_ABFLUSS", DBFELD_INT, 10, 0);
    CAbfluss::ErzeugeDBFelder(liste);
}

int CKlaerBecken::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    if (liste)
        liste->SetValue(UxString("Untertabelle_ABFLUSS"), 2802, n + 1);
    return CAbfluss::SchreibeDBFelder(liste, n + 1);
}

int CKlaerBecken::LeseDBFelder(CDBFeldListe* liste, int n)
{
    return CAbfluss::LeseDBFelder(liste, n + 1);
}

// ---- Tables ----

void CKlaerBecken::SetTabellenFelderFracht(CListenInfo* info, int tabelle, int)
{
    if (!info)
        return;
    CFeldInfo name(120, 0, 1780, 1094, 1);
    info->SetTabellenFelder(tabelle, 0, name);
    for (int c = 1; c <= 4 * kStoffSlots; ++c) {
        CFeldInfo f(90, 1, 1661, 1716, 1);
        info->SetTabellenFelder(tabelle, c, f);
    }
}

void CKlaerBecken::SetTabellenFeldNameFracht(CListenInfo* info, int tabelle, CTarveloObjekt* model, int bKonz)
{
    if (!info)
        return;
    static const UINT fracht[4] = {1667, 1662, 1665, 1663};
    static const UINT konz[4] = {1737, 1732, 1735, 1733};
    const UINT einheit = bKonz ? 1771u : (model && model->iWBZeitraum == 1 ? 1717u : 1716u);
    const int n = model ? std::min(model->iAnzStoffe, kStoffSlots) : 0;
    for (int i = 0; i < kStoffSlots; ++i) {
        UxString name = i < n ? StoffName(model, i) : UxString();
        for (int j = 0; j < 4; ++j)
            info->SetTabellenFeldNameFracht(tabelle, 4 * i + j + 1, bKonz ? konz[j] : fracht[j], name, einheit);
    }
}

void CKlaerBecken::SetTabellenFelderFrachtASM(CListenInfo* info, int tabelle)
{
    if (!info)
        return;
    CFeldInfo name(120, 0, 1780, 1094, 1);
    info->SetTabellenFelder(tabelle, 0, name);
    if (CTarveloObjekt::iASMModellTyp != 1)
        return;
    static const UINT titel[12] = {1555, 1560, 1563, 1566, 1562, 1561, 1565, 1559, 1558, 1557, 1556, 1564};
    for (int c = 0; c < 12; ++c) {
        CFeldInfo f(80, 1, titel[c], 1716, 1);
        info->SetTabellenFelder(tabelle, c + 1, f);
    }
}

void CKlaerBecken::SetTabellenFeldNameFrachtASM(CListenInfo* info, int tabelle, int bKonz, int proJahr)
{
    if (!info)
        return;
    static const UINT titel[12] = {1555, 1560, 1563, 1566, 1562, 1561, 1565, 1559, 1558, 1557, 1556, 1564};
    const UINT einheit = bKonz ? 1771u : (proJahr ? 1717u : 1716u);
    for (int c = 0; c < 12; ++c)
        info->SetTabellenFeldName(tabelle, c + 1, titel[c], einheit);
}

UxString CKlaerBecken::GetTabellenTextFrachtASM(int spalte)
{
    if (spalte == 0)
        return sName;
    if (spalte == 1 || spalte == 2)
        return Zahl(0.0);
    return UxString();
}

void CKlaerBecken::InitTabellen()
{
    if (pListenInfo)
        return;
    pListenInfo = new CListenInfo(4, 2841, 1092, 1092, 76, 1);
    pListenInfo->InitTabellenFelder(0, 4, 7000, 0, 1);
    pListenInfo->InitTabellenFelder(1, 11, 7006, 3, 1);
    pListenInfo->InitTabellenFelder(2, 97, 7016, 4, 1);
    pListenInfo->InitTabellenFelder(3, 97, 7020, 5, 1);
    treatment::SetzeSpalten(pListenInfo, {
        {0, 0, 120, 0, 1509, 1094, 1}, {0, 1, 120, 0, 1510, 1094, 1}, {0, 2, 100, 1, 1507, 1754, 1},
        {0, 3, 100, 1, 1508, 1754, 1}, {1, 0, 100, 0, 1780, 1094, 1}, {1, 1, 80, 1, 1528, 1755, 1},
        {1, 2, 80, 1, 1548, 1755, 0},  {1, 3, 100, 1, 1983, 1756, 1}, {1, 4, 100, 1, 1514, 1756, 1},
        {1, 5, 100, 1, 1848, 1756, 1}, {1, 6, 100, 1, 1524, 1756, 1}, {1, 7, 80, 1, 1768, 1752, 0},
        {1, 8, 80, 1, 1765, 1752, 0},  {1, 9, 80, 1, 1637, 1756, 0},  {1, 10, 80, 1, 1638, 1752, 0},
    });
    SetTabellenFelderFracht(pListenInfo, 2, 0);
    SetTabellenFelderFracht(pListenInfo, 3, 0);
    pDBFeldListe = treatment::Registriere(pListenInfo, "CKlaerBecken", 2841, 76);
    ErzeugeDBFelder(pDBFeldListe);
}

int CKlaerBecken::GetTabellenTyp(int t)
{
    const int host = iCallingProgramm_g;
    if (host == 1 || host == 3 || host == 5 || host == 6)
        return -1;
    if (host == 2)
        return t == 0 ? 0 : t == 1 ? 1 : -1;
    if (CTarveloObjekt::IsTovra())
        return t >= 0 && t <= 3 ? t : -1;
    return t;
}

void CKlaerBecken::InitAnzeige(int t, CTarveloObjekt* model)
{
    switch (GetTabellenTyp(t)) {
    case 1:
        if (pListenInfo)
            for (int c = 2; c <= 6; ++c)
                pListenInfo->SetTabellenFeldUnitWB(1, c, model ? model->iWBZeitraum : 0, 0);
        break;
    case 2:
        SetTabellenFeldNameFracht(pListenInfo, 2, model, 0);
        break;
    case 3:
        SetTabellenFeldNameFracht(pListenInfo, 3, model, 1);
        break;
    default:
        CAbfluss::InitAnzeige(t, model);
        break;
    }
}

UxString CKlaerBecken::NichtBerechnet() const
{
    return pTarveloObjekt ? pTarveloObjekt->cNichtBerechnet : UxString("n. b.");
}

UxString CKlaerBecken::NamensZelle(int spalte, bool mitLage) const
{
    switch (spalte) {
    case 0:
        return sName;
    case 1:
        return sNameZiel;
    case 2:
        return mitLage ? Zahl(fRechts) : Text(1161);
    case 3:
        return mitLage ? Zahl(fHoch) : Text(1161);
    default:
        return Text(1161);
    }
}

UxString CKlaerBecken::BilanzZelle(int spalte, bool mitFlaechen, int werte)
{
    if (spalte == 0)
        return sName;
    if (mitFlaechen && spalte <= 2)
        return knoten::Zahl("%7.0lf", (spalte == 1 ? getFlaeche() : getFlaecheRed()) * 10000.0);
    const int i = spalte - (mitFlaechen ? 3 : 1);
    if (i < 0 || i >= werte || i >= 6)
        return UxString();
    const double wb = pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0;
    const double w[] = {getSumZulauf() * wb, getSumAblauf() * wb, getMaxZulauf(), getMaxAblauf(), getFehlerAbs(),
                        getFehlerProz()};
    return knoten::Zahl("%7.2lf", w[i]);
}

UxString CKlaerBecken::GetTabellenText(int t, int spalte)
{
    const double wb = pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0;
    switch (GetTabellenTyp(t)) {
    case 0:
        return NamensZelle(spalte, true);
    case 1: {
        if (spalte >= 2 && !bErgebnis)
            return NichtBerechnet();
        switch (spalte) {
        case 0:
            return sName;
        case 1:
            return knoten::Zahl("%7.0lf", getFlaeche() * 10000.0);
        case 2:
            return knoten::Zahl("%7.0lf", getFlaecheRed() * 10000.0);
        case 3:
            return Zahl(getSumZulauf() * wb);
        case 4:
            return Zahl(getSumAblauf() * wb);
        case 5:
            return Zahl(fSumQrueck * wb);
        case 6:
            return Zahl(fSumQabzug * wb);
        case 7:
            return Zahl(getMaxZulauf() * wb);
        case 8:
            return Zahl(getMaxAblauf() * wb);
        case 9:
            return Zahl(getFehlerAbs());
        case 10:
            return Zahl(getFehlerProz());
        default:
            return UxString();
        }
    }
    case 2:
        return GetTabellenTextFracht(spalte, 0);
    case 3:
        return GetTabellenTextFracht(spalte, 1);
    default:
        return UxString();
    }
}

UxString CKlaerBecken::GetTabellenTextFracht(int spalte, int bKonz)
{
    const int n = AnzahlStoffe();
    if (spalte < 0 || spalte > 4 * n)
        return UxString();
    if (spalte == 0)
        return sName;
    const int i = (spalte - 1) / 4;
    const int k = (spalte - 1) % 4;
    const double fracht[4] = {Wert(pSumFZulauf, i), Wert(pSumFAblauf, i), Wert(pSumFrachtRueck, i),
                              Wert(pSumFrachtAbzug, i)};
    if (!bKonz)
        return Zahl(fracht[k] * (pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0));
    const double volumen[4] = {fSumZulauf, fSumAblauf, fSumQrueck, fSumQabzug};
    return Zahl(volumen[k] > 0.0 ? fracht[k] / volumen[k] * 1000.0 : 0.0);
}

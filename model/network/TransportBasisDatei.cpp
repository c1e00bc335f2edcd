// The transport element's archive, CSV, database and shapefile records and its tables.
#include "model/network/TransportBasis.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Kennlinie.h"
#include "model/results/AbflussBilanz.h"

using knoten::Ganz;
using knoten::JaNein;
using knoten::Text;
using knoten::Zahl;

namespace {

// Reads into a CString first and converts it; Schreib writes through the same type, so both
// directions share one string format.
UxString Lies(CArchive& ar)
{
    CString s;
    ar >> s;
    return UxString(s);
}

void Schreib(CArchive& ar, const UxString& s)
{
    ar << static_cast<const CString&>(s);
}

} // namespace

// ---- Archive ----

void CTransportBasis::Serialize(CArchive& ar)
{
    // The field order is the file format. Storing and loading have to list the same fields in the
    // same order under the same version tests, otherwise everything behind the first difference is
    // read from the wrong place.
    CAbfluss::Serialize(ar);
    // The version number steers storing as well as loading, so the number in force while writing
    // decides which of the later fields go into the file.
    const double v = fVersionsNummerDatei_g;
    const int modus[3] = {iKLRhModus, iKLAhModus, iKLQhModus};
    if (ar.IsStoring()) {
        ar << fEndeRechts << fEndeHoch << fSohleOben << fSohleUnten << fGOKOben << fGOKUnten << fLaenge << fQVoll;
        ar << bFliesszeitAuto << fFliesszeit << bQVorhAuto << fQVorh << iLeitungsTyp;
        ar << pAbflussBilanz;
        ar << bRetentionAuto << iAnzSpeicher << fSpeicherKonst << fVmin << fSohlbreite << fProfilTiefe;
        if (CheckVersionsNummer(v, 3.709))
            ar << fGefaelle;
        ar << fKSt;
        if (CheckVersionsNummer(v, 3.749))
            ar << modus[0] << modus[1] << modus[2];
        if (CheckVersionsNummer(v, 3.751)) {
            Schreib(ar, sNameKLRh);
            Schreib(ar, sNameKLAh);
            Schreib(ar, sNameKLQh);
        }
        if (CheckVersionsNummer(v, 3.709))
            ar << iReserviert2;
        if (CheckVersionsNummer(v, 3.749)) {
            // A curve is stored only for mode 0. The loader decides by the modes it has read, so
            // these must stand ahead of the curves.
            if (iKLRhModus == 0)
                ar << pKLRh;
            if (iKLAhModus == 0)
                ar << pKLAh;
            if (iKLQhModus == 0)
                ar << pKLQh;
        }
        if (CheckVersionsNummer(v, 3.73))
            ar << fBoeschung;
        return;
    }
    ar >> fEndeRechts >> fEndeHoch >> fSohleOben >> fSohleUnten >> fGOKOben >> fGOKUnten >> fLaenge >> fQVoll;
    ar >> bFliesszeitAuto >> fFliesszeit >> bQVorhAuto >> fQVorh >> iLeitungsTyp;
    // Without a balance in the file the present one stays. Otherwise the old one is deleted before
    // its pointer is overwritten, since nothing else here would free it.
    if (CAbflussBilanz* bilanz = ReadOwned<CAbflussBilanz>(ar)) {
        delete pAbflussBilanz;
        pAbflussBilanz = bilanz;
        // The balance refers back to its flow element, and one fresh from the archive has to be
        // tied to this one.
        pAbflussBilanz->setAbfluss(Eigner());
    }
    ar >> bRetentionAuto >> iAnzSpeicher >> fSpeicherKonst >> fVmin >> fSohlbreite >> fProfilTiefe;
    if (CheckVersionsNummer(v, 3.709))
        ar >> fGefaelle;
    ar >> fKSt;
    if (CheckVersionsNummer(v, 3.749)) {
        ar >> iKLRhModus >> iKLAhModus >> iKLQhModus;
    } else {
        // Any mode but 0 means that no curve is stored with the element, which suits files from
        // before the modes.
        iKLRhModus = iKLAhModus = iKLQhModus = 1;
    }
    if (CheckVersionsNummer(v, 3.751)) {
        sNameKLRh = Lies(ar);
        sNameKLAh = Lies(ar);
        sNameKLQh = Lies(ar);
    }
    if (CheckVersionsNummer(v, 3.709))
        ar >> iReserviert2;
    if (CheckVersionsNummer(v, 3.749)) {
        // Ties a mode to the address of its curve pointer, so that one loop can replace the
        // pointers in the element itself. The names stand ahead of the curves in the file and are
        // already read.
        struct Slot {
            int modus;
            CKennlinie** kurve;
            const UxString* name;
        };
        // The order has to be the one used for storing: KLRh, KLAh, KLQh.
        for (const Slot& s : {Slot{iKLRhModus, &pKLRh, &sNameKLRh}, Slot{iKLAhModus, &pKLAh, &sNameKLAh},
                              Slot{iKLQhModus, &pKLQh, &sNameKLQh}}) {
            if (s.modus != 0)
                continue;
            if (CKennlinie* k = ReadOwned<CKennlinie>(ar)) {
                delete *s.kurve;
                *s.kurve = k;
            }
            // Also renames a curve that was there before and got no replacement from the file.
            if (*s.kurve)
                (*s.kurve)->setName(*s.name);
        }
    }
    if (CheckVersionsNummer(v, 3.73))
        ar >> fBoeschung;
}

// ---- CSV ----

void CTransportBasis::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    // The base titles come first because SchreibeTransportSpalten writes the base record ahead of
    // its own columns.
    CAbfluss::SchreibeObjektKopf(out, 0);
    try {
        // Nine titles for the nine columns of SchreibeTransportSpalten, in the same order; a new
        // column needs its title at the same place.
        for (UINT id : {1742u, 1741u, 1749u, 1750u, 1744u, 1745u, 1739u, 1507u, 1508u})
            out << Text(id);
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    CTransportBasis::bAusgabeKopf = 0;
}

void CTransportBasis::SchreibeObjekt(UxCSVOutput& out, int)
{
    // The class name in front keeps the call from reaching an override in a derived class and
    // tests this class's own flag.
    if (CTransportBasis::bAusgabeKopf)
        CTransportBasis::SchreibeObjektKopf(out, 0);
    SchreibeTransportSpalten(out);
}

// Writes the columns without looking at the header flag, so a caller can deal with the titles in
// its own way. No line end is written after the last column.
void CTransportBasis::SchreibeTransportSpalten(UxCSVOutput& out)
{
    CAbfluss::SchreibeObjekt(out, 0);
    try {
        out << bFliesszeitAuto << fFliesszeitMin << fSohleOben << fSohleUnten << fGOKOben << fGOKUnten << fLaenge
            << fEndeRechts << fEndeHoch;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CTransportBasis::LeseObjekt(UxCSVInput& in, double version)
{
    CAbfluss::LeseObjekt(in, version);
    // Reads the columns in the order in which they are written. A failure skips the conversion to
    // seconds but leaves the fields already read changed. A flow time of 2.5 minutes becomes 150
    // seconds.
    try {
        in >> &bFliesszeitAuto >> &fFliesszeitMin >> &fSohleOben >> &fSohleUnten >> &fGOKOben >> &fGOKUnten >>
            &fLaenge >> &fEndeRechts >> &fEndeHoch;
        // The record carries the flow time in minutes only.
        fFliesszeit = fFliesszeitMin * 60.0;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
    InitFliesszeitFeld();
}

void CTransportBasis::LeseNasim(UxString satz, int pos)
{
    // The base keeps nothing; the words are only walked to the end of the record.
    (void)satz;
    (void)pos;
}

// ---- Database ----

void CTransportBasis::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    // The order of creation fixes the positions that SchreibeDBFelder and LeseDBFelder count:
    // object fields, one sub-table number, then the flow element's fields.
    CObjekt::ErzeugeDBFelder(liste);
    liste->AddFeld("Untertabelle_ABFLUSS", DBFELD_INT, 10);
    CAbfluss::ErzeugeDBFelder(liste);
}

int CTransportBasis::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    // The position passed in and the one returned are both the last one used. If the object's
    // fields end at 5, the sub-table number goes to 6 and the flow element starts behind it. With
    // a null list only the positions are counted.
    const int p = CObjekt::SchreibeDBFelder(liste, n);
    if (liste)
        liste->SetValue(UxString("Untertabelle_ABFLUSS"), 2802, p + 1);
    return CAbfluss::SchreibeDBFelder(liste, p + 1);
}

int CTransportBasis::LeseDBFelder(CDBFeldListe* liste, int n)
{
    const int p = CObjekt::LeseDBFelder(liste, n);
    // The sub-table number is stepped over by the + 1 and not read.
    return CAbfluss::LeseDBFelder(liste, p + 1);
}

// ---- Shapefile ----

int CTransportBasis::SchreibeShapeKopf(CMoTableDesc& desc)
{
    return knoten::NamensShapeKopf(desc);
}

int CTransportBasis::SchreibeShape(CMoRecordset& rs, int neu)
{
    return knoten::NamensShape(sName, rs, neu);
}

// ---- Tables ----

namespace {

// Kinds of table, not table indices: the events have index 5 in the full set but index 3 in the
// short one. GetTabellenTyp translates.
enum { T_ABMESSUNG = 0, T_HYDRAULIK = 1, T_WB = 2, T_FRACHT = 3, T_KONZ = 4, T_EREIGNIS = 5 };

namespace {

// The simulation hosts without the pollutant tables get four tables, the events the fourth.
bool OhneStoffTabellen()
{
    // Evaluated anew at each call. The switch must not change once InitTabellen has run, or the
    // index translation no longer fits the tables that were built.
    return iCallingProgramm_g == 2 && !CTarveloObjekt::bTovraNatur;
}

} // namespace

} // namespace

void CTransportBasis::InitTabellen()
{
    // The field list marks that the work is done, because it is built for every host. pListenInfo
    // is built for some hosts only and would let the others add a new field list at each call.
    if (pDBFeldListe)
        return;
    const int host = iCallingProgramm_g;
    // Other hosts get no display tables here, which is why InitAnzeige checks pListenInfo.
    if (host == 2 || host == 4 || host == 7 || host == 8) {
        const int anzahl = OhneStoffTabellen() ? 4 : 6;
        pListenInfo = new CListenInfo(anzahl, 2880, 1095, 8035, 56, 1);
        pListenInfo->InitTabellenFelder(0, 9, 7001, T_ABMESSUNG, 1);
        // The column order is bound to the case numbers in GetTabellenText; this holds for the two
        // arrays below as well.
        const CFeldInfo abm[9] = {{100, 0, 1780, 1094, 1}, {100, 0, 1660, 1094, 1}, {70, 1, 1744, 1754, 1},
                                  {70, 1, 1749, 1754, 1},  {70, 1, 1745, 1754, 1},  {70, 1, 1750, 1754, 1},
                                  {80, 1, 1739, 1754, 1},  {80, 1, 1743, 1816, 1},  {80, 1, 1586, 1754, 1}};
        for (int c = 0; c < 9; ++c) {
            CFeldInfo f = abm[c];
            pListenInfo->SetTabellenFelder(0, c, f);
        }
        pListenInfo->InitTabellenFelder(1, 11, 7410, T_HYDRAULIK, 1);
        const CFeldInfo hyd[11] = {{100, 0, 1780, 1094, 1}, {100, 0, 1660, 1094, 1}, {80, 1, 1739, 1754, 1},
                                   {80, 1, 1743, 1816, 1},  {80, 1, 1586, 1754, 1},  {80, 1, 1741, 1773, 1},
                                   {80, 1, 5990, 7924, 1},  {80, 0, 5988, 1094, 1},  {80, 1, 6302, 1876, 1},
                                   {80, 1, 6303, 1773, 1},  {80, 0, 6306, 1709, 1}};
        for (int c = 0; c < 11; ++c) {
            CFeldInfo f = hyd[c];
            pListenInfo->SetTabellenFelder(1, c, f);
        }
        pListenInfo->InitTabellenFelder(2, 5, 7006, T_WB, 1);
        const CFeldInfo wb[5] = {{100, 0, 1780, 1094, 1}, {80, 1, 1528, 2021, 1}, {80, 1, 1548, 2021, 0},
                                 {100, 1, 1983, 1756, 1}, {100, 1, 1514, 1756, 1}};
        for (int c = 0; c < 5; ++c) {
            CFeldInfo f = wb[c];
            pListenInfo->SetTabellenFelder(2, c, f);
        }
        // Loads and concentrations share one set of 49 columns; InitAnzeige later names them
        // apart. The events always take the last index.
        if (anzahl > 4) {
            pListenInfo->InitTabellenFelder(3, 49, 7016, T_FRACHT, 1);
            SetTabellenFelderFrachtBasis(pListenInfo, 3);
            pListenInfo->InitTabellenFelder(4, 49, 7020, T_KONZ, 1);
            SetTabellenFelderFrachtBasis(pListenInfo, 4);
            pListenInfo->InitTabellenFelder(5, 10, 7024, T_EREIGNIS, 1);
            CAbflussBilanz::SetTabellenFelder(5, pListenInfo);
        } else {
            pListenInfo->InitTabellenFelder(3, 10, 7024, T_EREIGNIS, 1);
            CAbflussBilanz::SetTabellenFelder(3, pListenInfo);
        }
        CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CTransportBasis");
        pListenInfo->SetOrgTabellen();
    }
    pDBFeldListe = new CDBFeldListe(2897, 56);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

int CTransportBasis::GetTabellenTyp(int tabelle)
{
    // In the short set index 3 becomes T_EREIGNIS, elsewhere it stays T_FRACHT. An index such as 6
    // gives -1, which ends in the default branch of the callers.
    if (OhneStoffTabellen() && tabelle == 3)
        return T_EREIGNIS;
    return tabelle >= 0 && tabelle <= 5 ? tabelle : -1;
}

int CTransportBasis::GetEinzelAnzeige(int tabelle)
{
    return GetTabellenTyp(tabelle) == T_EREIGNIS ? 1 : 0;
}

void CTransportBasis::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    if (!pListenInfo || !model)
        return;
    switch (GetTabellenTyp(tabelle)) {
    case T_WB:
        // Columns 3 and 4 hold the inflow and outflow sums, whose unit depends on the period
        // chosen in the model.
        for (int c = 3; c <= 4; ++c)
            pListenInfo->SetTabellenFeldUnitWB(tabelle, c, model->iWBZeitraum == 1, 0);
        break;
    case T_FRACHT:
        SetTabellenFeldNameFrachtBasis(pListenInfo, tabelle, model, 0);
        break;
    case T_KONZ:
        SetTabellenFeldNameFrachtBasis(pListenInfo, tabelle, model, 1);
        break;
    default:
        break;
    }
}

CEreignisListe* CTransportBasis::GetAktiveEinzelListe(int tabelle)
{
    return EreignisTabelle(pAbflussBilanz, GetEinzelAnzeige(tabelle) != 0);
}

UxString CTransportBasis::LeitungsTypText(int typ)
{
    // An unknown type gives an empty text.
    switch (typ) {
    case TRANSPORT_TRANSLATION: return Text(1046);
    case TRANSPORT_KASKADE: return Text(1047);
    case TRANSPORT_DRUCK: return Text(1052);
    default: return UxString();
    }
}

int CTransportBasis::LeitungsTypAusText(const UxString& text)
{
    // Only the input is trimmed and put in capitals; the resource texts are compared as they
    // stand. Without a match the result is -1.
    UxString t = text;
    t.Trim();
    t.MakeUpper();
    for (int typ : {TRANSPORT_TRANSLATION, TRANSPORT_KASKADE, TRANSPORT_DRUCK})
        if (t == LeitungsTypText(typ))
            return typ;
    return -1;
}

UxString CTransportBasis::GetTabellenText(int tabelle, int spalte)
{
    // The model's own wording for a missing result goes before the general one.
    const UxString nichtBerechnet = pTarveloObjekt ? pTarveloObjekt->cNichtBerechnet : Text(1802);
    switch (GetTabellenTyp(tabelle)) {
    case T_ABMESSUNG:
        switch (spalte) {
        case 0: return sName;
        case 1: return sNameZiel;
        case 2: return Zahl("%7.2lf", fGOKOben);
        case 3: return Zahl("%7.2lf", fSohleOben);
        case 4: return Zahl("%7.2lf", fGOKUnten);
        case 5: return Zahl("%7.2lf", fSohleUnten);
        case 6: return Zahl("%7.2lf", fLaenge);
        // The gradient is kept as a fraction and shown in percent: 0.0125 appears as 1.25.
        case 7: return Zahl("%7.2lf", fGefaelle * 100.0);
        case 8: return Zahl("%7.0lf", fProfilTiefe);
        default: return UxString();
        }
    case T_HYDRAULIK:
        switch (spalte) {
        case 0: return sName;
        case 1: return sNameZiel;
        case 2: return Zahl("%7.2lf", fLaenge);
        case 3: return Zahl("%7.2lf", fGefaelle * 100.0);
        case 4: return Zahl("%7.0lf", fProfilTiefe);
        // Kept in seconds, shown in minutes: 90 appears as 1.50.
        case 5: return Zahl("%7.2lf", fFliesszeit / 60.0);
        case 6: return Zahl("%7.2lf", fQVoll);
        case 7: return LeitungsTypText(iLeitungsTyp);
        case 8: return Ganz("%5d", iAnzSpeicher);
        case 9: return Zahl("%7.2lf", fSpeicherKonst);
        case 10: return JaNein(bRetentionAuto);
        default: return UxString();
        }
    case T_WB: {
        if (spalte == 0)
            return sName;
        // Before a calculation the two sums say that they are not computed, while the area columns
        // stay empty.
        if (!bErgebnis)
            return spalte >= 3 ? nichtBerechnet : UxString();
        // Without a model the sums are shown unscaled.
        const double F = pTarveloObjekt ? pTarveloObjekt->fWBFaktor : 1.0;
        switch (spalte) {
        case 1: return Zahl("%7.0lf", getFlaecheRekursiv());
        case 2: return Zahl("%7.0lf", getFlaecheRedRekursiv());
        case 3: return Zahl("%7.2lf", F * fSumZulauf);
        case 4: return Zahl("%7.2lf", F * fSumAblauf);
        default: return UxString();
        }
    }
    // The last argument selects loads with 0 and concentrations with 1, as in InitAnzeige.
    case T_FRACHT: return GetTabellenTextFrachtBasis(spalte, 0);
    case T_KONZ: return GetTabellenTextFrachtBasis(spalte, 1);
    case T_EREIGNIS: return spalte == 0 ? sName : UxString();
    default: return UxString();
    }
}

// The model archive: one record of the container, versioned item by item, followed by the
// list of all objects; saving goes to a new file that replaces the old one only when whole.
#include "model/container/TarveloObjekt.h"

#include "model/container/LeseZustand.h"
#include "model/container/TarveloLeserIntern.h"
#include "model/flow/Abfluss.h"
#include "model/infiltration/Becken.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/Kodes.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"
#include "model/results/AbflussBilanz.h"
#include "platform/DateiDaneben.h"
#include "platform/File.h"
#include "platform/UiServices.h"
#include "platform/Wnd.h"

#include <memory>
#include <system_error>
#include <unordered_set>
#include <vector>

namespace {

inline constexpr UINT WM_EINLESEN = WM_USER + 100;

UxString Text(UINT id)
{
    UxString s;
    s.LoadString(id);
    return s;
}

// The items of the record in file order and the version from which each is present
// (above that version by more than 0.0001).
inline constexpr double AB_HOSTCODE = 3.412;
inline constexpr double AB_BERICHT1 = 3.1;
inline constexpr double AB_BERICHT2 = 3.199;
inline constexpr double AB_VORDIM = 3.301;
inline constexpr double AB_WBZEITRAUM = 3.32;
inline constexpr double AB_ZEICHNEN1 = 3.403;
inline constexpr double AB_ZEICHNEN_RW = 3.509;
inline constexpr double AB_GEBIETSREGEN = 3.501;
inline constexpr double AB_SEWSYS = 3.604;
inline constexpr double AB_ZEICHNEN2 = 3.605;
inline constexpr double AB_SEWSYS_NA = 3.608;
inline constexpr double AB_NAME = 3.609;
inline constexpr double AB_MODULE = 3.7;
inline constexpr double AB_WB_BERECHNET = 3.756; // plain comparison

// The longest time step a file may give: one day.
inline constexpr int MAX_ZEITSCHRITT_MIN = 1440;

// Only writers between 3.5 and 3.6 put an integer after the rain-gauge switch.
bool MitAltemSchalter(double v)
{
    return v > 3.5 && v < 3.6;
}

int LeseInt(CArchive& ar)
{
    int v = 0;
    ar >> v;
    return v;
}

double LeseDouble(CArchive& ar)
{
    double v = 0.0;
    ar >> v;
    return v;
}

// The revision of the appended fields stands in the second reserved double, which the
// original program writes as 0.0 and skips. Earlier versions of this program put it above
// the host code's low 16 bits instead; such files still read.
inline constexpr int HOSTCODE_MASKE = 0xFFFF;
inline constexpr int ERWEITERUNG_SCHIEBEN = 16;

int ErweiterungAusReserve(double wert)
{
    return wert >= 1.0 && wert <= HOSTCODE_MASKE && wert == static_cast<double>(static_cast<int>(wert))
               ? static_cast<int>(wert)
               : 0;
}

// The basins read their per-pollutant arrays with the count of the file being loaded;
// outside a load the count is unknown again.
struct StoffanzahlDerDatei {
    StoffanzahlDerDatei() = default;
    StoffanzahlDerDatei(const StoffanzahlDerDatei&) = delete;
    StoffanzahlDerDatei& operator=(const StoffanzahlDerDatei&) = delete;
    ~StoffanzahlDerDatei() { CBecken::iAnzStoffeDatei = -1; }
    void Setze(int n) { CBecken::iAnzStoffeDatei = n; }
};

// Loading derives the sizes, the automatic curves and what follows from them (the automatic
// maximum overflow) from the geometry and the connections: the file gets them as loading
// will find them, so that a reopened model writes the same bytes. A facility that cannot
// derive them keeps what it has.
void Ableitungen(CTarveloObjekt& model)
{
    try {
        model.BerechneVolumenEtc();
        model.KennlinienAufbauen();
    } catch (CFehler&) {
    }
}

// The flood values of the flow elements' event balances are not stored: they come again
// from the kept events. Documentation points, pipes and stream reaches show them, and so do
// the collectors, which are pipes too; catchments and areas recompute theirs in their own
// set-up, and once more changes nothing.
void Flutstatistik(CTarveloObjekt& model)
{
    if (!model.AbflussListe)
        return;
    for (CObjekt* o : *model.AbflussListe)
        if (auto* element = dynamic_cast<CAbfluss*>(o))
            if (CAbflussBilanz* bilanz = element->GetAbflussBilanz())
                bilanz->Statistik();
}

} // namespace

void CTarveloObjekt::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        bSpeicherFehler = 0;
        SendMessageA(WM_EINLESEN, 6014, 0.0);
        Ableitungen(*this);
        try {
            double v = fVersion;
            fVersionsNummerDatei_g = v;
            iHostcodeDatei_g = iCallingProgramm_g;
            // A file for the original programs (before the host code) keeps their layout.
            const int erweiterung = CheckVersionsNummer(v, AB_HOSTCODE) ? ERWEITERUNG_AKTUELL : 0;
            iErweiterungDatei_g = erweiterung;
            ar << v;
            if (CheckVersionsNummer(v, AB_HOSTCODE))
                ar << iCallingProgramm_g;
            ar << iZeitschrittMin << iZeitschrittSek << iAnzStoffe << fSimJahre << 0.0 << static_cast<double>(erweiterung);
            ar << iEinstellung << iZustand << bErgebnisseGueltig;
            if (CheckVersionsNummer(v, AB_BERICHT1))
                ar << bBerichtSpeicherereignisse << bBerichtWasserbilanz << iAnzeigeSchalter3 << bBerichtLeereTabellen;
            if (CheckVersionsNummer(v, AB_BERICHT2))
                ar << bBerichtSortiert << bBerichtMassenermittlung;
            if (CheckVersionsNummer(v, AB_VORDIM))
                ar << bVordimensioniert;
            if (CheckVersionsNummer(v, AB_WBZEITRAUM))
                ar << iWBZeitraum;
            if (CheckVersionsNummer(v, AB_ZEICHNEN1))
                ar << DrawFL << DrawTW << DrawBZ;
            if (CheckVersionsNummer(v, AB_ZEICHNEN_RW))
                ar << DrawRW;
            if (MitAltemSchalter(v))
                ar << 1;
            if (CheckVersionsNummer(v, AB_GEBIETSREGEN))
                ar << iAnzGebRS << iAnzGebVS << iGebEinstellung3 << fGebIVD << iGebEinstellung5;
            if (CheckVersionsNummer(v, AB_SEWSYS))
                ar << bSewsys;
            if (CheckVersionsNummer(v, AB_ZEICHNEN2))
                ar << DrawZiel << DrawUeb << DrawSik << DrawNatur << DrawGeb;
            if (CheckVersionsNummer(v, AB_SEWSYS_NA))
                ar << static_cast<const CString&>(sSewsysNA);
            if (CheckVersionsNummer(v, AB_NAME))
                ar << static_cast<const CString&>(sName);
            if (CheckVersionsNummer(v, AB_MODULE))
                ar << bKlaer << bNatur << bGuete << bTemp << bSewsys;
            // Whether the water balance has run since the last change says nothing of the model,
            // and every reader computes it again: the file holds it as reading will find it, so
            // that the same model saves to the same bytes however it was used before.
            if (v > AB_WB_BERECHNET)
                ar << 0;
            Check(0);
            Objektliste->Serialize(ar);
        } catch (CFehler& f) {
            // The file is incomplete: the caller must not take it for the model.
            bSpeicherFehler = 1;
            f.Behandlung();
            return;
        }
        SendMessageA(WM_EINLESEN, 6015, 0.0);
        return;
    }

    bLeseFehler = 0;
    SendMessageA(WM_EINLESEN, 6006, 0.0);
    StoffanzahlDerDatei stoffanzahl;
    std::vector<CObjekt*> verweise;
    try {
        double v = LeseDouble(ar);
        fVersionsNummerDatei_g = v;
        if (v < 3.0)
            throw CFehler(0, FEHLER_MODELL, 5076);
        if (CheckVersionsNummer(v, fVersion))
            throw CFehler(0, FEHLER_MODELL, 5073);
        iHostcodeDatei_g = iCallingProgramm_g;
        // Files without the host code come from the original program.
        iErweiterungDatei_g = 0;
        if (CheckVersionsNummer(v, AB_HOSTCODE)) {
            const unsigned kode = static_cast<unsigned>(LeseInt(ar));
            iHostcodeModell = static_cast<int>(kode & HOSTCODE_MASKE);
            iErweiterungDatei_g = static_cast<int>(kode >> ERWEITERUNG_SCHIEBEN);
            iHostcodeDatei_g = iHostcodeModell;
            int host = iCallingProgramm_g;
            if (iHostcodeModell != host) {
                if (host == 8 && (iHostcodeModell == 7 || iHostcodeModell == 4))
                    AfxMessageBox(Text(2549), MB_OK);
                else if (host == 7 && (iHostcodeModell == 8 || iHostcodeModell == 4))
                    AfxMessageBox(Text(2550), MB_OK);
            }
        }
        // The time step is multiplied and the pollutant count sizes the arrays of every
        // element: both are checked before the model keeps them.
        const int minuten = LeseInt(ar);
        const int sekunden = LeseInt(ar);
        const int stoffe = LeseInt(ar);
        if (minuten < 0 || minuten > MAX_ZEITSCHRITT_MIN || sekunden < 0 || sekunden > MAX_ZEITSCHRITT_MIN * 60 ||
            stoffe < 0)
            throw CArchiveException(CArchiveException::badSchema, ar.m_strFileName);
        // A model of more pollutants than the program computes is refused with its reason.
        if (stoffe > MAX_STOFFE)
            throw CFehler(0, FEHLER_MODELL, 5055);
        iZeitschrittMin = minuten;
        iZeitschrittSek = sekunden;
        iAnzStoffe = stoffe;
        fSimJahre = LeseDouble(ar);
        LeseDouble(ar);
        const double reserviert2 = LeseDouble(ar);
        if (iErweiterungDatei_g == 0 && CheckVersionsNummer(v, AB_HOSTCODE))
            iErweiterungDatei_g = ErweiterungAusReserve(reserviert2);
        iEinstellung = LeseInt(ar);
        iZustand = LeseInt(ar);
        bErgebnisseGueltig = LeseInt(ar);
        iAnzahlStoffe_g = iAnzStoffe;
        stoffanzahl.Setze(iAnzStoffe);
        if (CheckVersionsNummer(v, AB_BERICHT1)) {
            bBerichtSpeicherereignisse = LeseInt(ar);
            bBerichtWasserbilanz = LeseInt(ar);
            iAnzeigeSchalter3 = LeseInt(ar);
            bBerichtLeereTabellen = LeseInt(ar);
        }
        if (CheckVersionsNummer(v, AB_BERICHT2)) {
            bBerichtSortiert = LeseInt(ar);
            bBerichtMassenermittlung = LeseInt(ar);
        }
        if (CheckVersionsNummer(v, AB_VORDIM))
            bVordimensioniert = LeseInt(ar);
        if (CheckVersionsNummer(v, AB_WBZEITRAUM))
            iWBZeitraum = LeseInt(ar);
        if (CheckVersionsNummer(v, AB_ZEICHNEN1)) {
            DrawFL = LeseInt(ar);
            DrawTW = LeseInt(ar);
            DrawBZ = LeseInt(ar);
        }
        if (CheckVersionsNummer(v, AB_ZEICHNEN_RW))
            DrawRW = LeseInt(ar);
        if (MitAltemSchalter(v))
            LeseInt(ar);
        if (CheckVersionsNummer(v, AB_GEBIETSREGEN)) {
            iAnzGebRS = LeseInt(ar);
            iAnzGebVS = LeseInt(ar);
            iGebEinstellung3 = LeseInt(ar);
            fGebIVD = LeseDouble(ar);
            iGebEinstellung5 = LeseInt(ar);
        }
        if (CheckVersionsNummer(v, AB_SEWSYS))
            bSewsys = LeseInt(ar);
        if (CheckVersionsNummer(v, AB_ZEICHNEN2)) {
            DrawZiel = LeseInt(ar);
            DrawUeb = LeseInt(ar);
            DrawSik = LeseInt(ar);
            DrawNatur = LeseInt(ar);
            DrawGeb = LeseInt(ar);
        }
        if (CheckVersionsNummer(v, AB_SEWSYS_NA)) {
            CString s;
            ar >> s;
            sSewsysNA = s;
        }
        if (CheckVersionsNummer(v, AB_NAME)) {
            CString s;
            ar >> s;
            sName = s;
        } else {
            sName = "Tarveloobjekt";
        }
        if (CheckVersionsNummer(v, AB_MODULE)) {
            bKlaer = LeseInt(ar);
            bNatur = LeseInt(ar);
            bGuete = LeseInt(ar);
            bTemp = LeseInt(ar);
            bSewsys = LeseInt(ar);
        } else {
            bKlaer = 0;
            bGuete = 0;
            bTemp = 1;
            bSewsys = 0;
        }
        if (v > AB_WB_BERECHNET)
            LeseInt(ar);
        bWBBerechnet = 0;
        Check(0);
        lesen::VergissDoppelte(*this);
        std::unordered_set<const CObjekt*> vorher(Objektliste->begin(), Objektliste->end());
        Objektliste->Serialize(ar);
        // A record the file holds only where another object refers to it is owned by the
        // list of its kind, as the list would own it had the file held it there.
        UxString ohneListe;
        verweise = lesen::NimmVerweise(*this, ar, true, ohneListe);
        if (!ohneListe.IsEmpty()) {
            UxString text = Text(6065);
            text.Replace("%1", ohneListe);
            throw CFehler(0, FEHLER_LESEN, text);
        }
        // Names identify objects: a second element of a name takes another before its links
        // are resolved by name.
        std::vector<CObjekt*> gelesen;
        for (CObjekt* o : *Objektliste)
            if (!vorher.count(o))
                gelesen.push_back(o);
        lesen::DoppelteUmbenennen(*this, gelesen);
    } catch (CFehler& f) {
        bLeseFehler = 1;
        f.Behandlung();
    } catch (CArchiveException&) {
        bLeseFehler = 1;
    }
    if (bLeseFehler) {
        // What the refused model holds of the file goes with it.
        UxString ohneListe;
        lesen::NimmVerweise(*this, ar, false, ohneListe);
        // A refused file is named, and what was read of it is not completed into a model.
        UxString name = ar.m_strFileName;
        CFehler(0, FEHLER_LESEN, name).Behandlung();
        return;
    }
    Flutstatistik(*this);
    try {
        CheckProg();
        Init2();
        InitAllgemeinesEtc();
        InitNirvanaEtc();
        InitBestand();
        UebernimmAlteEntwuerfe();
    } catch (CFehler& f) {
        bLeseFehler = 1;
        f.Behandlung();
    }
    if (!bLeseFehler && (!lesen::Doppelte(*this).empty() || !verweise.empty())) {
        UxString text = ar.m_strFileName;
        text += lesen::DoppelteNamen(lesen::Doppelte(*this));
        text += lesen::VerweiseNotiz(verweise);
        AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
    }
    lesen::VergissDoppelte(*this);
    SendMessageA(WM_EINLESEN, 6007, 0.0);
}

int CTarveloObjekt::SpeichereDatei(const UxString& pfad)
{
    platform::CDateiDaneben datei(pfad.str());
    CString grund;
    try {
        CFile ausgabe(datei.Neu().c_str(), CFile::modeCreate | CFile::modeWrite);
        {
            CArchive ar(&ausgabe, CArchive::store);
            ar.m_strFileName = pfad;
            ar.WriteObject(this);
            ar.Close();
        }
        ausgabe.Close();
    } catch (const CFileException& e) {
        datei.Verwerfen(e.m_lOsError > 0 ? static_cast<int>(e.m_lOsError) : 0);
    } catch (CException& e) {
        datei.Verwerfen();
        grund = e.GetErrorMessage();
    }
    // A model whose store stopped has said why; a part of it is no file of it.
    if (bSpeicherFehler) {
        datei.Verwerfen();
        return 0;
    }
    if (datei.Uebernehmen())
        return 1;
    UxString text = pfad;
    if (grund.IsEmpty())
        grund = datei.Grund();
    if (!grund.IsEmpty())
        text += "\n" + UxString(grund);
    CFehler(0, FEHLER_SCHREIBEN, text).Behandlung();
    return 0;
}

std::vector<CObjekt*> lesen::NimmVerweise(CTarveloObjekt& m, CArchive& ar, bool einrichten, UxString& ohneListe)
{
    std::vector<CObjekt*> genommen;
    for (CObject* c : ar.UnclaimedObjects()) {
        auto* o = dynamic_cast<CObjekt*>(c);
        if (o && m.Objektliste) {
            o->EinfuegeInListe(&m);
            if (m.Objektliste->Contains(o)) {
                ar.Claim(o);
                genommen.push_back(o);
                continue;
            }
            o->LoescheAusListe();
        }
        UxString name = o ? o->getTypName() + " (" + o->Bezeichnung() + ")" : UxString(c->GetRuntimeClass()->m_lpszClassName);
        ohneListe += (ohneListe.IsEmpty() ? "" : ", ") + name;
        ar.DiscardObject(c);
    }
    if (einrichten)
        for (CObjekt* o : genommen) {
            PruefeKodes(*o, FEHLER_LESEN, ar.m_strFileName);
            o->Init2();
        }
    return genommen;
}

UxString lesen::VerweiseNotiz(const std::vector<CObjekt*>& genommen)
{
    if (genommen.empty())
        return {};
    std::string liste;
    for (const CObjekt* o : genommen)
        liste += (liste.empty() ? "\x84" : ", \x84") + o->getName().str() + "\x93 (" + ArtVon(o) + ")";
    UxString text = Text(6064);
    text.Replace("%1", UxString(liste.c_str()));
    return text;
}

CTarveloObjekt* CTarveloObjekt::LeseDatei(const UxString& pfad, CWnd* notify)
{
    std::unique_ptr<CFile> datei;
    try {
        datei = std::make_unique<CFile>(pfad.c_str(), CFile::modeRead);
    } catch (CException& e) {
        AfxMessageBox(e.GetErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    return LeseDatei(*datei, pfad, notify);
}

CTarveloObjekt* CTarveloObjekt::LeseDatei(CFile& datei, const UxString& pfad, CWnd* notify)
{
    // Declared first: a refused file's state goes back after what was read of it is gone.
    CLeseZustand zustand;
    std::unique_ptr<CObject> gelesen;
    try {
        CArchive ar(&datei, CArchive::load);
        ar.m_strFileName = pfad;
        // The container is created by its runtime class and fills itself in Serialize.
        gelesen.reset(ar.ReadOwnedObject(RUNTIME_CLASS(CTarveloObjekt)));
    } catch (CException& e) {
        AfxMessageBox(e.GetErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    auto* model = dynamic_cast<CTarveloObjekt*>(gelesen.get());
    if (!model || model->bLeseFehler)
        return nullptr;
    gelesen.release();
    zustand.Gelungen();
    model->SetNotifyWnd(notify);
    model->cDatei = UxFilename(pfad.c_str());
    return model;
}

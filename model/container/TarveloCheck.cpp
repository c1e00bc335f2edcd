// Checks of the whole model, the pre-dimensioning run over the basins and the quantity
// take-off.
#include "model/container/TarveloObjekt.h"

#include "model/flow/Abfluss.h"
#include "model/infiltration/Becken.h"
#include "model/infiltration/Bemessungstabelle.h"
#include "model/infiltration/MRBasisElement.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/Sorvan.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/JaAlleFrage.h"
#include "model/objects/Kodes.h"
#include "model/objects/ObjektListe.h"
#include "model/flow/KnotenHilfen.h"
#include "model/results/MassenErmittlung.h"
#include "platform/UiServices.h"
#include "platform/Wnd.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

inline constexpr UINT WM_EINLESEN = WM_USER + 100;
inline constexpr UINT WM_VORDIM = WM_USER + 10;
// The closing message of a run and the notes it leaves in the rows.
inline constexpr UINT IDS_LAUF_BEMESSEN = 8653;
inline constexpr UINT IDS_LAUF_NICHT_ERREICHT = 8654;
inline constexpr UINT IDS_LAUF_ABGEBROCHEN = 8655;
inline constexpr UINT IDS_LAUF_NICHT_ANGEPASST_KOPF = 8656;
inline constexpr UINT IDS_LAUF_SEITE_FRAGT = 8657;
inline constexpr UINT IDS_LAUF_SEITE_LEHNT_AB = 8658;
inline constexpr UINT IDS_LAUF_WEITERE = 8659;
inline constexpr UINT IDS_LAUF_SEITE_KOPF = 8660;
inline constexpr UINT IDS_LAUF_MELDUNGEN_KOPF = 8661;
inline constexpr UINT IDS_LAUF_BEHALTEN_KOPF = 8662;
inline constexpr UINT IDS_LAUF_ANLAGEN = 8663;
// The closing message names the facilities of each part, and gives what they reported only
// for a few: it has to fit a screen, and the design table's notes hold every text.
constexpr size_t kMaxNamenJeTeil = 12;
constexpr size_t kMaxTexteJeTeil = 8;

std::vector<CObjekt*> Momentaufnahme(const CObjektListe* liste)
{
    if (!liste)
        return {};
    return std::vector<CObjekt*>(liste->begin(), liste->end());
}

} // namespace

int CTarveloObjekt::CheckData(int iCode, int bReihenfolge)
{
    std::vector<CObjekt*> objekte = Momentaufnahme(Objektliste);
    const double n = static_cast<double>(objekte.size());
    int ergebnis = 1;
    SendMessageA(WM_EINLESEN, 6002, 0.0);

    if (iCallingProgramm_g == 2 && (!GebietListe || GebietListe->IsEmpty())) {
        AfxMessageBox(2143, MB_OK);
        return 0;
    }

    // A model whose names do not resolve or whose step does not fit the day and the hour
    // cannot be computed: the errors are shown and the check fails.
    try {
        if (!Zuordnen()) {
            ergebnis = 0;
        } else {
            const int dt = iZeitschrittMin;
            if (dt <= 0 || 1440 % dt != 0)
                throw CFehler(0, FEHLER_MODELL, 5023);
            if (dt <= 60 ? 60 % dt != 0 : dt % 60 != 0)
                throw CFehler(0, FEHLER_MODELL, 1207);
        }
    } catch (CFehler& f) {
        f.Behandlung();
        ergebnis = 0;
    }

    int index = 0;
    for (CObjekt* o : objekte) {
        bool abbruch = false;
        try {
            // A code no part of the program computes with would drop what depends on it.
            PruefeKodes(*o, FEHLER_MODELL, UxString(), static_cast<UINT>(iCode));
            if (!o->CheckData(iCode))
                ergebnis = 0;
        } catch (CFehler& f) {
            if (f.isSerious())
                ergebnis = 0;
            if ((f.isSerious() || iCode != 1) && f.Behandlung() == IDCANCEL)
                abbruch = true;
        }
        // The objects after a Cancel are not checked: the model has not passed.
        if (abbruch) {
            ergebnis = 0;
            break;
        }
        fFortschritt = index / n * 100.0;
        ++index;
        SendMessageA(WM_EINLESEN, 6002, fFortschritt);
    }

    if (bReihenfolge && !ReihenfolgeAbfluss())
        ergebnis = 0;
    SendMessageA(WM_EINLESEN, 6003, 0.0);
    return ergebnis;
}

int CTarveloObjekt::Check(int)
{
    if (fVersion < 3.0) {
        UxString version;
        version.Format("%d", static_cast<int>(fVersion));
        throw CFehler(0, FEHLER_MODELL, 5122, version);
    }
    if (iAnzStoffe > 24)
        throw CFehler(0, FEHLER_MODELL, 5055);
    return 1;
}

void CTarveloObjekt::CheckProg()
{
    // This program reads every class it writes; the sibling hosts drop the classes of
    // another sibling here.
}

namespace {

// The hint that a networked trench's design is only a first one; the other warnings speak
// of the element itself and are each shown.
bool NetzHinweis(const CFehler& f)
{
    if (f.getTyp() != FEHLER_WARNUNG)
        return false;
    const std::string muster = UxString(5520u).str();
    const size_t n = std::min(muster.find("%1"), muster.size());
    return f.getText().str().compare(0, n, muster, 0, n) == 0;
}

// One facility's design and the adaptation of its dimension. The hint on networked
// facilities comes with a complete design, and only once per facility: the dimension is
// adapted all the same, or the first run would leave it and the second adapt it.
// With `teil`, only that basin's own dimension is adapted.
void Bemesse(CAbfluss* element, int iModus, int iWert, CBecken* teil = nullptr)
{
    const auto anpassen = [&] {
        if (teil)
            teil->CBecken::WertAnpassen(iModus, iWert);
        else
            element->WertAnpassen(iModus, iWert);
    };
    try {
        element->Vordimensionierung();
    } catch (CFehler& f) {
        if (NetzHinweis(f))
            anpassen();
        throw;
    }
    anpassen();
}

// Boxes of the passes that look for the sizes a design keeps: answered without a word; the
// run's own pass shows them.
class CStilleUi : public platform::UiServices {
public:
    CStilleUi() : vorher_(platform::SetUiServices(this)) {}
    ~CStilleUi() override { platform::SetUiServices(vorher_); }
    CStilleUi(const CStilleUi&) = delete;
    CStilleUi& operator=(const CStilleUi&) = delete;

    int MessageBox(const platform::MessageBoxRequest& r) override { return platform::CautiousAnswer(r.style); }
    platform::HintBoxResult HintBox(const platform::HintBoxRequest& r) override
    {
        return {platform::CautiousAnswer(r.style), r.dontShowAgain};
    }
    CWnd* MainWindow() override { return vorher_ ? vorher_->MainWindow() : nullptr; }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    bool SetClipboard(const std::vector<platform::ClipboardItem>&) override { return false; }
    bool GetClipboard(const std::string&, std::string&) override { return false; }
    void MessagePosted(HWND h, UINT m, WPARAM w, LPARAM l) override
    {
        if (vorher_)
            vorher_->MessagePosted(h, m, w, l);
    }

private:
    platform::UiServices* vorher_;
};

// The boxes a design shows only to inform (an OK button alone), held back until the run knows
// whether the design stands: a design that stands shows them as they came; one that fails
// shows them in the one box that says the facility keeps its size. Other boxes pass.
class CMeldungenZurueck : public platform::UiServices {
public:
    CMeldungenZurueck() : vorher_(platform::SetUiServices(this)) {}
    ~CMeldungenZurueck() override { Ende(); }
    CMeldungenZurueck(const CMeldungenZurueck&) = delete;
    CMeldungenZurueck& operator=(const CMeldungenZurueck&) = delete;

    // The services as they were; the boxes held back stay in `boxen`.
    void Ende()
    {
        if (aktiv_)
            platform::SetUiServices(vorher_);
        aktiv_ = false;
    }
    void ZeigeAlle() const
    {
        for (const platform::MessageBoxRequest& r : boxen)
            platform::ShowMessageBox(r);
    }

    int MessageBox(const platform::MessageBoxRequest& r) override
    {
        if ((r.style & MB_TYPEMASK) == MB_OK) {
            boxen.push_back(r);
            return IDOK;
        }
        return vorher_ ? vorher_->MessageBox(r) : platform::CautiousAnswer(r.style);
    }
    platform::HintBoxResult HintBox(const platform::HintBoxRequest& r) override
    {
        if (vorher_)
            return vorher_->HintBox(r);
        return {platform::CautiousAnswer(r.style), r.dontShowAgain};
    }
    CWnd* MainWindow() override { return vorher_ ? vorher_->MainWindow() : nullptr; }
    void BeginWaitCursor() override
    {
        if (vorher_)
            vorher_->BeginWaitCursor();
    }
    void EndWaitCursor() override
    {
        if (vorher_)
            vorher_->EndWaitCursor();
    }
    bool SetClipboard(const std::vector<platform::ClipboardItem>& items) override
    {
        return vorher_ && vorher_->SetClipboard(items);
    }
    bool GetClipboard(const std::string& format, std::string& data) override
    {
        return vorher_ && vorher_->GetClipboard(format, data);
    }
    void MessagePosted(HWND h, UINT m, WPARAM w, LPARAM l) override
    {
        if (vorher_)
            vorher_->MessagePosted(h, m, w, l);
    }

    std::vector<platform::MessageBoxRequest> boxen;

private:
    platform::UiServices* vorher_;
    bool aktiv_ = true;
};

// Every box a run's designs raise, collected instead of shown: a run over many elements asks
// nothing, and what the designs said stands at the run's end and in the rows. Answers are
// the cautious ones, as without a user.
class CLaufMeldungen : public CStilleUi {
public:
    int MessageBox(const platform::MessageBoxRequest& r) override
    {
        texte.emplace_back(r.text);
        return CStilleUi::MessageBox(r);
    }
    platform::HintBoxResult HintBox(const platform::HintBoxRequest& r) override
    {
        texte.emplace_back(r.text);
        return CStilleUi::HintBox(r);
    }

    std::vector<UxString> texte;
};

// Why the design table marks the facility "!": its design cannot run, or its stored design
// fails a check. Empty for a design that stands.
std::vector<UxString> Gruende(CBecken& b)
{
    std::vector<UxString> g = b.BemessungsFehler();
    for (const UxString& t : b.BemessungsHinweisTexte())
        if (std::find(g.begin(), g.end(), t) == g.end())
            g.push_back(t);
    return g;
}

// The sizes the adaptation writes: the basin's, and a swale-trench element's swale's.
std::vector<double> Abmessungen(const CBecken* b)
{
    std::vector<double> a = {b->fLaenge, b->fBreite, b->fTiefe, b->fUeberlaufhoehe, b->fBeckenFlaeche};
    if (auto* mr = dynamic_cast<const CMRBasisElement*>(b); mr && mr->GetMulde()) {
        const CMulde* m = mr->GetMulde();
        a.insert(a.end(), {m->fLaenge, m->fBreite, m->fTiefe, m->fUeberlaufhoehe, m->fBeckenFlaeche});
    }
    return a;
}

// The sizes the adaptation writes, of the basin and of a swale-trench element's swale, to be
// set back.
struct SMasse {
    CBecken* b;
    double fLaenge, fBreite, fTiefe, fUeberlaufhoehe, fBeckenFlaeche;
    // A Sorvan element's parts, which make its lengths.
    int iMitTeil = -1, iAnzahlModule = -1;
    // What its parts set besides: the blocks' storage coefficient and the bed's slope.
    double fSpeicherKoeff = 0.0, fNeigung = 0.0;
};

std::vector<SMasse> Masse(CBecken* b)
{
    std::vector<SMasse> m;
    if (!b)
        return m;
    if (auto* mr = dynamic_cast<CMRBasisElement*>(b); mr && mr->GetMulde()) {
        CMulde* mulde = mr->GetMulde();
        m.push_back({mulde, mulde->fLaenge, mulde->fBreite, mulde->fTiefe, mulde->fUeberlaufhoehe, mulde->fBeckenFlaeche});
    }
    // An area infiltration's size is its area.
    m.push_back({b, b->fLaenge, b->fBreite, b->fTiefe, b->fUeberlaufhoehe, b->fBeckenFlaeche});
    if (auto* s = dynamic_cast<CSorvan*>(b)) {
        m.back().iMitTeil = s->iMitTeil;
        m.back().iAnzahlModule = s->iAnzahlModule;
        m.back().fSpeicherKoeff = s->fSpeicherKoeff;
        m.back().fNeigung = s->GetMulde()->fNeigung;
    }
    return m;
}

void Setze(CBecken* b, const std::vector<SMasse>& masse)
{
    if (!b || masse.empty())
        return;
    for (const SMasse& m : masse) {
        m.b->fLaenge = m.fLaenge;
        m.b->fBreite = m.fBreite;
        m.b->fTiefe = m.fTiefe;
        m.b->fUeberlaufhoehe = m.fUeberlaufhoehe;
        m.b->fBeckenFlaeche = m.fBeckenFlaeche;
        if (auto* s = dynamic_cast<CSorvan*>(m.b); s && m.iMitTeil >= 0) {
            s->iMitTeil = m.iMitTeil;
            s->iAnzahlModule = m.iAnzahlModule;
            s->fSpeicherKoeff = m.fSpeicherKoeff;
            s->GetMulde()->fNeigung = m.fNeigung;
        }
    }
    // The element's own computes its parts' first.
    b->BerechneVolumenEtc();
}

// The name of dimension i as the run's options and the design pages call it, with the unit
// of its values.
std::pair<UxString, const char*> AbmessungsName(int i)
{
    switch (i) {
    case 0: return {UxString("L\xe4nge"), " m"};
    case 1: return {UxString("Breite"), " m"};
    case 2: return {UxString("Tiefe"), " m"};
    default: return {UxString("Fl\xe4" "che"), " m\xb2"};
    }
}

// Why a run that was to adapt the facility left it smaller than its design: its design gives
// no value for the dimension, a depth would put the overflow below the bottom, or the value
// adapted does not hold the volume. Empty where it holds what its design asks for, and where
// the run was told to adapt only dimensions that are 0 and this one is not.
UxString NichtAngepasst(CBecken& b, int iModus, int iWert)
{
    if (!b.IstZuKlein())
        return UxString();
    // The part that is too small is the one to speak of.
    CBecken* teil = &b;
    if (auto* mr = dynamic_cast<CMRBasisElement*>(&b); mr && mr->GetMulde() && mr->GetMulde()->IstZuKlein())
        teil = mr->GetMulde();
    const int i = teil->AngepassteAbmessung(iWert);
    if (i < 0 || (iModus == 1 && teil->Abmessung(i) != 0.0))
        return UxString();
    double r = 0.0;
    {
        // A value the design does not find is reported here, not by its own box.
        CStilleUi stille;
        r = teil->WertAnpassen(i);
    }
    const auto [name, einheit] = AbmessungsName(i);
    auto zahl = [](double x) { return knoten::Zahl("%.2f", x); };
    if (!(std::isfinite(r) && r > 0.0))
        return CBecken::MeldungMit(IDS_NICHT_ANGEPASST_KEIN_WERT, {b.getName(), name});
    const double freibord = teil->fTiefe - teil->fUeberlaufhoehe;
    if (i == 2 && r - freibord <= 0.0)
        return CBecken::MeldungMit(IDS_NICHT_ANGEPASST_FREIBORD, {b.getName(), zahl(r), zahl(freibord)});
    return CBecken::MeldungMit(IDS_NICHT_ANGEPASST_REICHT_NICHT, {b.getName(), name, zahl(r) + einheit});
}

// The values the run wrote outside what their page takes without a question, each named
// with the page's range; `vorher` the sizes before the run (Abmessungen).
std::vector<UxString> AusserhalbDerSeite(CBecken& b, const std::vector<double>& vorher)
{
    std::vector<UxString> texte;
    const std::vector<double> jetzt = Abmessungen(&b);
    std::vector<std::pair<CBecken*, UxString>> teile = {{&b, b.getName()}};
    if (auto* mr = dynamic_cast<CMRBasisElement*>(&b); mr && mr->GetMulde()) {
        teile[0].second = b.getName() + " (" + CBecken::MeldungMit(mr->TeilWort(false), {b.getName()}) + ")";
        teile.emplace_back(mr->GetMulde(), b.getName() + " (" + CBecken::MeldungMit(mr->TeilWort(true), {b.getName()}) + ")");
    }
    auto zahl = [](double x) { return knoten::Zahl("%.2f", x); };
    // Abmessungen holds length, width, depth, overflow height and area of each part in turn.
    constexpr size_t kJeTeil = 5;
    for (size_t t = 0; t < teile.size(); ++t) {
        CBecken* teil = teile[t].first;
        // Dimension i as Abmessung counts them, and its place in a part's sizes.
        static constexpr std::pair<int, size_t> kStellen[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}};
        for (const auto& [i, stelle] : kStellen) {
            const size_t k = t * kJeTeil + stelle;
            if (k >= vorher.size() || k >= jetzt.size() || vorher[k] == jetzt[k])
                continue;
            CBecken::SBereich bereich{};
            if (!b.SeitenBereich(teil, i, bereich))
                continue;
            const double wert = teil->Abmessung(i);
            const int urteil = bereich.Urteil(wert);
            if (urteil == 0)
                continue;
            const auto [name, einheit] = AbmessungsName(i);
            const bool fragt = urteil == 1;
            const double von = fragt ? bereich.fUeblichMin : bereich.fMin;
            const double bis = fragt ? bereich.fUeblichMax : bereich.fMax;
            texte.push_back(CBecken::MeldungMit(fragt ? IDS_LAUF_SEITE_FRAGT : IDS_LAUF_SEITE_LEHNT_AB,
                                                {teile[t].second, name, zahl(wert) + einheit,
                                                 bereich.bUeberNull && !fragt ? UxString("\xfc" "ber 0") : zahl(von),
                                                 zahl(bis) + einheit}));
        }
    }
    return texte;
}

} // namespace

// Designs that start from the facility's present size (the rain on a swale's own top, the
// swale's prism of a swale-trench element, a trench whose width or depth the design's
// storage search holds fixed) give another size when they run again on the size they gave.
// They are repeated, without boxes, until the size repeats, so that a design gives the same
// size however often and from wherever it is made; the caller's own design then shows its
// boxes and hints.
void CTarveloObjekt::StabilerEntwurf(CBecken* b, int iModus, int iWert, CBecken* teil)
{
    if (!b || (iModus != 0 && iModus != 1))
        return;
    constexpr int kMaxLaeufe = 50;
    const int hinweis = b->bHinweisVernetzt;
    {
        CStilleUi stille;
        std::vector<double> vorher = Abmessungen(b);
        for (int lauf = 0; lauf < kMaxLaeufe; ++lauf) {
            try {
                Bemesse(b, iModus, iWert, teil);
            } catch (CFehler&) {
                // Shown by the caller's own design; a failed check leaves the size, as there.
            }
            std::vector<double> jetzt = Abmessungen(b);
            if (jetzt == vorher)
                break;
            vorher = std::move(jetzt);
        }
    }
    // The hint is the run's to show.
    b->bHinweisVernetzt = hinweis;
}

double CTarveloObjekt::StabilerWert(CBecken* b, int iWert, CBecken* teil, CBecken* lies)
{
    if (!b)
        return NAN;
    if (!lies)
        lies = teil ? teil : b;
    const std::vector<SMasse> vorher = Masse(b);
    const int hinweis = b->bHinweisVernetzt;
    // As "Anpassen" does: the value the present design gives is written first, then designed
    // again from there, so that a design failing only at the present size still moves.
    {
        CStilleUi stille;
        if (teil)
            teil->CBecken::WertAnpassen(0, iWert);
        else
            b->WertAnpassen(0, iWert);
    }
    StabilerEntwurf(b, 0, iWert, teil);
    const double wert = lies->Abmessung(lies->AngepassteAbmessung(iWert));
    Setze(b, vorher);
    {
        CStilleUi stille;
        try {
            b->Vordimensionierung();
        } catch (CFehler&) {
            // The page's own design has shown it.
        }
    }
    b->bHinweisVernetzt = hinweis;
    return wert;
}

void CTarveloObjekt::BemesseElement(CAbfluss* element, int iModus, int iWert)
{
    if (!element)
        return;
    auto* b = dynamic_cast<CBecken*>(element);
    const bool anpassen = iModus == 0 || iModus == 1;
    const std::vector<SMasse> vorher = Masse(b);
    const std::vector<double> groesse = b ? Abmessungen(b) : std::vector<double>();
    const int hinweisVernetzt = b ? b->bHinweisVernetzt : 0;
    if (b)
        b->sLaufHinweis = UxString();
    StabilerEntwurf(b, iModus, iWert);

    CMeldungenZurueck meldungen;
    std::optional<CFehler> fehler;
    try {
        element->Vordimensionierung();
    } catch (CFehler& f) {
        fehler = f;
    }
    meldungen.Ende();
    const bool netz = fehler && NetzHinweis(*fehler);
    // Whatever its kind, a facility whose design fails or cannot run keeps its size: the
    // design table marks it "!" for the reasons its design gave or the checks it failed.
    std::vector<UxString> gruende;
    if (fehler && !netz)
        gruende.push_back(UxString(fehler->getText()));
    for (const platform::MessageBoxRequest& r : meldungen.boxen)
        if (std::find(gruende.begin(), gruende.end(), UxString(r.text)) == gruende.end())
            gruende.push_back(UxString(r.text));
    const std::vector<UxString> zeile = b ? Gruende(*b) : std::vector<UxString>();
    const bool versagt = (fehler && !netz) || !zeile.empty();
    if (!anpassen || !versagt) {
        if (anpassen) {
            element->WertAnpassen(iModus, iWert);
            // What the run left too small without a word from the design is said at its end
            // and in the row.
            if (b)
                b->sLaufHinweis = NichtAngepasst(*b, iModus, iWert);
        }
        meldungen.ZeigeAlle();
        if (fehler)
            throw *fehler;
        return;
    }
    for (const UxString& t : zeile)
        if (std::find(gruende.begin(), gruende.end(), t) == gruende.end())
            gruende.push_back(t);
    // Nothing adapted: also not in the silent passes before, whose adaptation may be what
    // made the design fail. The design then stands for the size it keeps.
    if (b && Abmessungen(b) != groesse) {
        Setze(b, vorher);
        CStilleUi stille;
        try {
            b->Vordimensionierung();
        } catch (CFehler&) {
            // Its reasons are the ones shown below.
        }
    }
    // The hint on networked facilities comes with a design that stands.
    if (b)
        b->bHinweisVernetzt = hinweisVernetzt;
    UxString text;
    for (const UxString& g : gruende)
        text += g + "\n\n";
    // A design that stands at the size kept and failed only at the one it asked for: the
    // design table's row says why the size was kept.
    if (b && Gruende(*b).empty())
        b->sLaufHinweis = CBecken::MeldungMit(IDS_LAUF_HAT_BEHALTEN, {element->getName(), text});
    text += CBecken::MeldungMit(IDS_NICHT_ANGEPASST, {element->getName()});
    throw CFehler(0, fehler && !netz ? fehler->getTyp() : FEHLER_WARNUNG, text);
}

namespace {

void Anhaengen(UxString& hinweis, const UxString& text)
{
    if (text.IsEmpty() || hinweis.str().find(text.str()) != std::string::npos)
        return;
    if (!hinweis.IsEmpty())
        hinweis += " ";
    hinweis += text;
}

// What one facility reported, for the closing message.
struct SEintrag {
    CBecken* b = nullptr;
    UxString name;
    UxString text;
};

// One part of the closing message: its heading, the facilities by name (each once, in the
// run's order), and for a few of them what they reported.
void Teil(UxString& text, const UxString& kopf, const std::vector<SEintrag>& eintraege)
{
    if (eintraege.empty())
        return;
    text += UxString("\n\n") + HinweisZeile(kopf);
    std::vector<UxString> namen;
    std::unordered_set<std::string> gesehen;
    for (const SEintrag& e : eintraege)
        if (gesehen.insert(e.name.str()).second)
            namen.push_back(e.name);
    UxString liste;
    for (size_t i = 0; i < namen.size() && i < kMaxNamenJeTeil; ++i)
        liste += (i ? UxString(", ") : UxString()) + namen[i];
    text += UxString("\n") + CBecken::MeldungMit(IDS_LAUF_ANLAGEN, {UxString(std::to_string(namen.size()).c_str()), liste});
    if (namen.size() > kMaxNamenJeTeil)
        text += UxString("\n") + CBecken::MeldungMit(IDS_LAUF_WEITERE, {UxString(std::to_string(namen.size() - kMaxNamenJeTeil).c_str())});
    std::vector<UxString> texte;
    for (size_t i = 0; i < eintraege.size() && texte.size() <= kMaxTexteJeTeil; ++i)
        if (std::find(texte.begin(), texte.end(), eintraege[i].text) == texte.end())
            texte.push_back(eintraege[i].text);
    if (texte.size() > kMaxTexteJeTeil)
        return;
    for (const UxString& t : texte)
        text += UxString("\n") + HinweisZeile(t);
}

// Whether the facility's row in the design table carries the mark.
bool TraegtMarke(CBecken* b, char marke)
{
    if (!b)
        return false;
    const std::string m = BemessungsZeile(b).sMarke.str();
    return m.find(marke) != std::string::npos;
}

} // namespace

int CTarveloObjekt::Vordimensionierung(CWnd* pDialog, int iModus, int iWert)
{
    std::vector<CObjekt*> becken = Momentaufnahme(BeckenListe);
    const double n = static_cast<double>(becken.size());
    bool alle = true;
    bool gestoppt = false;
    size_t bemessen = 0;
    // What the run has to say at its end, by kind.
    std::vector<SEintrag> versagt, nichtAngepasst, seite, meldungen;
    {
        CLaufMeldungen lauf;
        size_t index = 0;
        for (; index < becken.size(); ++index) {
            fFortschritt = static_cast<double>(index) / n * 100.0;
            // The progress window answers non-zero when the user stopped the run.
            if (pDialog && pDialog->SendMessage(WM_VORDIM, static_cast<WPARAM>(fFortschritt), 0) != 0) {
                gestoppt = true;
                break;
            }
            auto* element = dynamic_cast<CAbfluss*>(becken[index]);
            if (!element)
                continue;
            auto* b = dynamic_cast<CBecken*>(element);
            const std::vector<double> vorher = b ? Abmessungen(b) : std::vector<double>();
            if (b)
                b->bLaufNichtErreicht = false;
            lauf.texte.clear();
            std::optional<CFehler> fehler;
            try {
                BemesseElement(element, iModus, iWert);
            } catch (CFehler& f) {
                alle = false;
                fehler = f;
            }
            ++bemessen;
            if (fehler) {
                const bool netz = NetzHinweis(*fehler);
                (netz ? meldungen : versagt).push_back({b, element->getName(), UxString(fehler->getText())});
                // A kept size's own note already gives the reasons.
                if (b && (netz || b->sLaufHinweis.IsEmpty()))
                    Anhaengen(b->sLaufHinweis, HinweisZeile(UxString(fehler->getText())));
            }
            if (!b)
                continue;
            if (!b->sLaufHinweis.IsEmpty() && !fehler)
                nichtAngepasst.push_back({b, b->getName(), b->sLaufHinweis});
            for (const UxString& t : AusserhalbDerSeite(*b, vorher)) {
                seite.push_back({b, b->getName(), t});
                Anhaengen(b->sLaufHinweis, t);
            }
            // A trench's own hints on a size its page gives when one is typed there.
            if (auto* r = dynamic_cast<CRigoleBasis*>(b); r && !fehler) {
                const std::vector<double> jetzt = Abmessungen(b);
                CBecken::SBereich bereich{};
                const auto geaendert = [&](int i) {
                    return b->SeitenBereich(r, i, bereich) && jetzt[static_cast<size_t>(i)] != vorher[static_cast<size_t>(i)];
                };
                if (geaendert(0))
                    r->CheckLaenge(0);
                if (geaendert(1))
                    r->CheckBreite(0);
                if (geaendert(2))
                    r->CheckTiefe(0);
            }
            // What a design that stands reported, in its row and at the end.
            for (const UxString& t : lauf.texte) {
                meldungen.push_back({b, b->getName(), t});
                Anhaengen(b->sLaufHinweis, HinweisZeile(t));
            }
        }
        // The facilities the run did not reach keep what they had, and their rows say so.
        for (size_t i = index; gestoppt && i < becken.size(); ++i)
            if (auto* b = dynamic_cast<CBecken*>(becken[i]); b && b->HatBemessung()) {
                b->sLaufHinweis = CBecken::MeldungMit(IDS_LAUF_NICHT_ERREICHT, {b->getName()});
                b->bLaufNichtErreicht = true;
            }
    }
    if (pDialog && !gestoppt)
        pDialog->SendMessage(WM_VORDIM, 100, 0);

    // One message at the end of the run, with what each facility reported.
    UxString text;
    if (gestoppt)
        text = CBecken::MeldungMit(IDS_LAUF_ABGEBROCHEN, {UxString(std::to_string(bemessen).c_str()),
                                                          UxString(std::to_string(becken.size()).c_str())});
    // A facility is listed under a heading only where its row shows what the heading says of
    // it: one kept at a size whose design stands carries no "!", one adapted enough no "*".
    std::vector<SEintrag> ausruf, behalten, stern;
    for (SEintrag& e : versagt) {
        if (TraegtMarke(e.b, '!'))
            ausruf.push_back(std::move(e));
        else if (e.b)
            behalten.push_back(std::move(e));
        else
            meldungen.push_back(std::move(e));
    }
    for (SEintrag& e : nichtAngepasst)
        (TraegtMarke(e.b, '*') ? stern : meldungen).push_back(std::move(e));
    Teil(text, UxString(IDS_LAUF_NICHT_ANGEPASST_KOPF), ausruf);
    Teil(text, UxString(IDS_LAUF_BEHALTEN_KOPF), behalten);
    Teil(text, CBecken::MeldungMit(IDS_LAUF_NICHT_ANGEPASST, {UxString()}), stern);
    Teil(text, UxString(IDS_LAUF_SEITE_KOPF), seite);
    Teil(text, UxString(IDS_LAUF_MELDUNGEN_KOPF), meldungen);
    if (!text.IsEmpty()) {
        if (!gestoppt)
            text = CBecken::MeldungMit(IDS_LAUF_BEMESSEN, {UxString(std::to_string(bemessen).c_str())}) + text;
        AfxMessageBox(text.c_str(), MB_OK | (ausruf.empty() && !gestoppt ? MB_ICONINFORMATION : MB_ICONWARNING));
    }
    // The designs mark the model themselves; only a complete run leaves it marked.
    bVordimensioniert = alle && !gestoppt ? 1 : 0;
    return alle && !gestoppt ? 1 : 0;
}

void CTarveloObjekt::UebernimmAlteEntwuerfe()
{
    for (CObjekt* o : Momentaufnahme(BeckenListe))
        if (auto* b = dynamic_cast<CBecken*>(o))
            b->UebernimmAltenEntwurf();
}

int CTarveloObjekt::BerechneMassenErmittlung(int bRunden)
{
    if (MassenTextListe)
        MassenTextListe->Sort(0);
    if (pMassenErmittlung)
        pMassenErmittlung->Berechne(bRunden);
    return 1;
}

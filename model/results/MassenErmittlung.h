#pragma once
// The quantity take-off of a model: one record per model, registered with the container.
// It links the items of the standard bill (built only for host code 3) and fills their
// long texts from GAEB files. With any other host the user builds the bill by hand, and
// the take-off fills those of its positions whose short text names a standard item.
#include "base/UxFilename.h"
#include "model/results/Einzelsatz.h"

#include <array>
#include <vector>

class CMassenTextTitel;
class CMassenTextAllg;

// What the take-off reads of one trench or swale-trench element, after the element has
// recomputed its derived values. Lengths in m, the throttle outflow in l/s.
struct SMassenElement {
    UxString name;
    bool mulde = false;      // a swale-trench element
    bool nurMulde = false;   // a swale alone, its figures those of a swale-trench element's swale
    double L = 0, W = 0, D = 0, V = 0;
    double hG = 0, hS = 0;
    double d = 0;   // outer pipe diameter, 0 without pipe
    double Q = 0;   // throttle outflow
    int nS = 0;     // shafts
    int n = 0;      // pipe strands
    double dS = 0;  // shaft diameter
    int DN = 0;     // nominal pipe size in mm
    int k = 0;      // filling kind, 2 without gravel
    int nK = 0;     // fill bodies
    double a = 0, b = 0, c = 0;
    // Swale-trench elements and swales.
    double bed = 0, Lm = 0, Wm = 0, Dm = 0, Db = 0;
};

// Implemented by the trench, swale-trench element and swale classes.
class CMassenQuelle {
public:
    virtual ~CMassenQuelle() = default;
    virtual void GetMassenDaten(SMassenElement& daten) = 0;
};

// The sums of one take-off.
struct SMassenSummen {
    static constexpr int kRohrGroessen = 9; // 200 250 300 355 500 630 800 1000 1200
    double aushub = 0, kies = 0, sauberkeit = 0, verfuellen = 0, humus = 0;
    double muldenflaeche = 0, muldenmatte = 0, vlies = 0;
    double rohr[kRohrGroessen] = {}, rohrGerundet[kRohrGroessen] = {};
    double rohrSonst = 0, rohrGesamt = 0;
    int objekt400 = 0, objekt500 = 0, objekt800 = 0, objekt1000 = 0, objekt1200 = 0, objekt1500 = 0;
    // Throttle shafts of 1200 and 1500 have no item of their own; they count in the total only.
    int drossel400 = 0, drossel500 = 0, drossel800 = 0, drossel1000 = 0, drossel1200 = 0, drossel1500 = 0;
    int boxMitRohr = 0, boxOhneRohr = 0;
    int kappen = 0, boegen = 0, tStuecke = 0, drosseln = 0, mulden = 0;
};

// The chosen quantity of a volume or area: rounded up to a multiple of a tenth of itself.
double fRoundSinnvoll(double x);

inline constexpr int TYP_MASSENERMITTLUNG = 8751;

class CMassenErmittlung : public TEinzelsatz<CMassenErmittlung> {
    DECLARE_EINZELSATZ(CMassenErmittlung)
public:
    // Titles and items of the standard tree, then the pipe items DN 250, DN 300 and of
    // other sizes that the tree never fills.
    static constexpr int kStandardEintraege = 49;
    static constexpr int kLinks = kStandardEintraege + 3;

    void Zuordnen() override { Neu(); }
    // Builds or re-links the standard tree (host code 3 only).
    void Neu() override;
    int GetEinzelAnzeige(int) override { return 0; }

    // Quantities into the linked standard items; links whose item left the bill are
    // cleared first.
    virtual void Berechne(int bGewaehlt);
    virtual int BerechneAnzahlTitel();

    // Long-text templates (bNeu 0) or a whole bill (bNeu not 0) from a GAEB file; 0 when
    // the file cannot be read.
    int LeseGaebLangTexte(UxFilename datei, int bNeu);
    // The message for a GAEB file that cannot be read: the file and the reader's reason.
    static UxString GaebFehler(const UxString& datei, const std::string& grund);

    // The positions of the bill the take-off fills, once each, in the order of the standard
    // bill; where the user builds the bill, linked afresh.
    std::vector<CMassenTextAllg*> BerechnetePositionen();
    // The short texts of the standard items that receive a quantity.
    static std::vector<UxString> StandardTexte();
    // Links the positions of a bill the user built to the standard items whose texts they
    // bear; creates none.
    void Verknuepfe();

    // The linked record, null when there is none or it left the bill.
    CMassenTextTitel* GetLink(int i) const;
    // One element into the sums; false when its strand count leaves shafts and fittings
    // uncounted.
    static bool Addiere(const SMassenElement& e, SMassenSummen& s);
    // The sums into the linked items.
    void Speichere(const SMassenSummen& s, int bGewaehlt);
    // Clears every link whose record is no longer in the bill list.
    void PruefeLinks();

    UxString GetTabellenText(int tabelle, int spalte) override;
    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;

    static void InitTabellen();

private:
    std::array<CMassenTextTitel*, kLinks> pLinks{};
};

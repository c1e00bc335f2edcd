#pragma once
// The design rain of a model: rain intensity r(D, n) for a duration D [min] and a frequency
// n [1/a], from a depth-duration-frequency fit to twelve depths of the site (KOSTRA class
// maps, regional presets or the user) or by Reinhold from the r15,1 of a place. Also keeps
// the site's yearly gross precipitation and the water-balance shares of the undeveloped site.
#include "model/objects/Objekt.h"

#include <array>
#include <list>
#include <memory>

class CDaoDatabase;
class CDaoTableDef;

class CRegenspende : public CObject {
    DECLARE_SERIAL(CRegenspende)
public:
    CRegenspende() = default;
    CRegenspende(UxString name, double r151, int benutzer) : sOrt(name), fR151(r151), bBenutzer(benutzer) {}
    virtual CRegenspende& operator=(CRegenspende* quelle);
    void Kopiere(CObject* quelle);
    void Serialize(CArchive& ar) override;

    UxString sOrt;
    double fR151 = 0.0; // l/(s ha), duration 15 min, frequency 1/a
    int bBenutzer = 0;  // 1: added by the user
};

// Index of the twelve depths: duration 15 min, 60 min, 12 h, 24 h, 48 h, 72 h, each for T = 1 a
// and T = N.
inline constexpr int BR_ANZ_HOEHEN = 12;
inline constexpr int BR_ANZ_DAUERN = 17;
inline constexpr int BR_ANZ_JAEHRL = 6;
inline constexpr int BR_STATISTIK = 1;
inline constexpr int BR_REINHOLD = 0;
// What the design rain's sheet takes, and so every file: r15,1 [l/(s ha)], a depth [mm] and
// the upper support return period N [a].
inline constexpr double BR_R151_MIN = 0.01;
inline constexpr double BR_R151_MAX = 9999.0;
inline constexpr double BR_HOEHE_MAX = 9999.0;
inline constexpr int BR_TSTUETZ_MIN = 1;
inline constexpr int BR_TSTUETZ_MAX = 9999;

class CBemessungsregen : public CObjekt {
    DECLARE_SERIAL(CBemessungsregen)
    DECLARE_OBJEKT_STATICS()
public:
    CBemessungsregen();
    CBemessungsregen(CTarveloObjekt* model, UxString name);
    CBemessungsregen(CTarveloObjekt* model, UxCSVInput& in, int modus, double version);
    CBemessungsregen(CTarveloObjekt* model, CBemessungsregen* quelle);
    ~CBemessungsregen() override;

    // Rain intensity in l/(s ha). D and n must be positive; statistics durations above
    // 4320 min raise CFehler 5953 (type 1).
    double GetRegenspende(double D, double n);
    // Depth in mm for duration D [min] and return period T [a] from the current fit.
    double StatistikAuswerten(double D, double T);
    // Fits the coefficients to the twelve depths and N and fills the depth table. Depths
    // that allow no fit (not positive, not rising with T, N below 2) raise CFehler 5951
    // (type 1) and leave the fit as it was.
    void StarkregenStatistik();
    // Selects the place of that exact name; appends a user place when there is none.
    void SetRegenspende(UxString name, double r151);
    void RegionReg(CString region);
    int GetRegenTyp() const { return iRegenTyp; }
    void SetRegenTyp(int typ) { iRegenTyp = typ; }
    // The twelve class values of the KOSTRA cell: all twelve and N = 100, or, when the cell
    // is refused, a message and no change.
    void GetKostraDaten();

    // Place list and selection
    const std::list<std::unique_ptr<CRegenspende>>& GetOrte() const { return cOrte; }
    CRegenspende* GetAuswahl() const { return pAuswahl; }
    double GetR151() const { return pAuswahl ? pAuswahl->fR151 : 0.0; }
    UxString GetOrt() const { return pAuswahl ? pAuswahl->sOrt : UxString(); }

    // The rain a design uses, in a sentence for the report: the place and its r15,1, or the
    // statistics' grid cell (the preset depths when no cell was chosen).
    UxString GetBeschreibung() const;

    // Depths and fit
    double GetHoehe(int i) const { return (i >= 0 && i < BR_ANZ_HOEHEN) ? fHoehe[i] : 0.0; }
    void SetHoehe(int i, double h) { if (i >= 0 && i < BR_ANZ_HOEHEN) fHoehe[i] = h; }
    int GetTStuetz() const { return iTStuetz; }
    void SetTStuetz(int n) { iTStuetz = n; }
    int GetKostraX() const { return iKostraX; }
    int GetKostraY() const { return iKostraY; }
    void SetKostraZelle(int x, int y) { iKostraX = x; iKostraY = y; }
    // The 17 table durations [min], the 6 return periods [a] and the depth table [mm],
    // as the last StarkregenStatistik left them.
    double GetTabellenDauer(int d) const { return (d >= 0 && d < BR_ANZ_DAUERN) ? fDauer[d] : 0.0; }
    double GetTabellenJaehrlichkeit(int t) const { return (t >= 0 && t < BR_ANZ_JAEHRL) ? fJaehrl[t] : 0.0; }
    double GetTabellenHoehe(int t, int d) const;
    // The depth table as "REGENSP_DATA" of an open database (BemessungsregenMDB.cpp).
    void SchreibeMDBData(CDaoDatabase* db);
    static void ErzeugeMDBFelder(CDaoTableDef* tabelle);

    double NBrutto = 0.0;   // mm/a
    double ProzQab = 0.0;   // % of the undeveloped site
    double ProzVerd = 0.0;
    double ProzVers = 0.0;

    // CObjekt
    using CObjekt::operator=;
    virtual CBemessungsregen& operator=(CBemessungsregen* quelle);
    void Kopiere(CObjekt* quelle) override;
    void Init1() override;
    void Init2() override;
    int CheckData(int code) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    DECLARE_DB_OPERATIONEN()
    UxString GetTabellenText(int tabelle, int spalte) override;
    int GetEinzelAnzeige(int) override { return 0; }
    static void InitTabellen();
    int SchreibeBericht() { return 1; }
    int SchreibeBerichtKopf() { return 1; }

    void LeseProfile();
    // Only the model's own design rain remembers its place for the next program run, and
    // only a place the user chose (OrtGewaehlt) with an r15,1 its sheet takes: a place a
    // file brought is no choice of the user's.
    void SchreibeProfile();
    // The user chose the selected place, or typed its r15,1; a copy passes it on.
    void OrtGewaehlt() { bOrtGewaehlt = true; }

    // Reserved values: kept, copied and stored; nothing reads them.
    double fReserve1 = 650.0;
    double fReserve2 = 15.0;
    int iReserve1 = 1;
    int iReserve2 = 0;
    int iReserve3 = 0;

private:
    // Selects the place of that name, taking the value and flag given, or appends it.
    void WaehleOrt(const UxString& name, double r151, int benutzer);
    CRegenspende* FindeOrt(const UxString& name) const;
    void LeseErweiterung(UxCSVInput& in);

    int iRegenTyp = BR_STATISTIK;
    bool bOrtGewaehlt = false;
    std::list<std::unique_ptr<CRegenspende>> cOrte;
    CRegenspende* pAuswahl = nullptr;
    int iKostraX = 0;
    int iKostraY = 0;
    std::array<double, BR_ANZ_HOEHEN> fHoehe{};
    int iTStuetz = 100;
    double fAu1 = 0, fAw1 = 0, fBu1 = 0, fBw1 = 0;
    double fAu2 = 0, fAw2 = 0, fBu2 = 0, fBw2 = 0;
    std::array<double, BR_ANZ_DAUERN> fDauer{};
    std::array<double, BR_ANZ_JAEHRL> fJaehrl{};
    std::array<std::array<double, BR_ANZ_DAUERN>, BR_ANZ_JAEHRL> fTabelle{};
};

#pragma once
// The characteristic curve: a named table of at most 80 (x, y) points with a kind code,
// evaluated by linear interpolation in both directions. Not a model object: it has no
// container, type code or comment; its owners name, store and link it.
#include "base/UxString.h"
#include "platform/Archive.h"
#include "platform/Object.h"

#include <algorithm>
#include <cstdint>
#include <vector>

class CTarveloObjekt;
class CDBFeldListe;
class CDib;
class CListenInfo;
class CObjekt;
class UxCSVInput;
class UxCSVOutput;
class UxFortranInput;

// Kind codes.
inline constexpr int KL_VOLUMEN = 0;
inline constexpr int KL_QABDROSSEL = 1;
inline constexpr int KL_QABBECKEN = 2;
inline constexpr int KL_QABKLAER = 3;
inline constexpr int KL_QABUEBER = 4;
inline constexpr int KL_QAB = 5;
inline constexpr int KL_SICKERFLAECHE = 6;
inline constexpr int KL_FAKTOR = 7;
inline constexpr int KL_DIVERSE = 8;

// On a line of its own: a lookup at the start of the curve then reads that one line.
class alignas(64) CKennlinie : public CObject {
    DECLARE_SERIAL(CKennlinie)
public:
    static constexpr int MAX_PUNKTE = 80;

    CKennlinie();
    CKennlinie(UxString name, int art);
    CKennlinie(UxCSVInput& in, int format, double version);
    CKennlinie(UxString name, int art, int n, const double* x, const double* y);
    CKennlinie(UxString name, int art, int n, double x, double y);
    CKennlinie(UxString name, CKennlinie* a, CKennlinie* b, double f, double c);
    CKennlinie(UxString name, CKennlinie* quelle, int ordnung);
    explicit CKennlinie(CKennlinie* quelle);
    ~CKennlinie() override;
    CKennlinie(const CKennlinie&) = delete;
    CKennlinie& operator=(const CKennlinie&) = delete;

    virtual CKennlinie& operator=(CKennlinie* quelle);
    virtual void Init1();
    virtual void Init2() {}
    virtual void Init3() {}
    virtual void LoescheAusListe(CTarveloObjekt* model);
    virtual void EinfuegeInListe(CTarveloObjekt* model);
    virtual int CheckData(int code, int monotonie, int vorzeichen);
    virtual UxString GetTabellenText(int tabelle, int spalte);
    virtual CDBFeldListe* GetDBFeldListe() { return pDBFeldListe; }
    virtual int SchreibeDBFelder(CDBFeldListe* liste, int n);
    virtual int LeseDBFelder(CDBFeldListe* liste, int n);
    void Serialize(CArchive& ar) override;
    virtual CDib* GetBitmapEinzel();
    virtual CDib* GetBitmapGruppe();
    virtual UINT GetIcon() { return 9318; }

    // Lookups share one search cursor, so that a caller stepping through time pays O(1).
    // A curve of one point is constant; an empty one gives 0.
    double AuswerteX(double x);
    double AuswerteY(double y);

    // Point i := (x, y) and one point more. Beyond the capacity raises 5051.
    void AddWerte(int i, double x, double y);
    void LoescheWerte();
    // Count := n and the n points; more than the capacity raises 5051 and changes nothing.
    void UebertrageFeld(int n, const double* x, const double* y);
    void KopiereWerte(CKennlinie* quelle);
    void Sortieren();
    int TesteObSortiert();
    int TesteObStetig();
    void MultipliziereX(double f);
    void MultipliziereY(double f);
    void AddiereY(double c);
    // This := the step-function derivative of the source; more than 41 source points
    // raise 5051 and change nothing.
    void BerechneAbleitung(CKennlinie* quelle);
    // This := a + f * b + c on the union of both grids; a union beyond the capacity raises
    // 5051 and changes nothing.
    void LineareKombination(CKennlinie* a, CKennlinie* b, double f, double c);

    double getXMin() const;
    double getXMax() const;
    double getYMin() const;
    double getYMax() const;
    double getMaxWert() const { return getYMax(); }
    double getXWert(int i) const;
    double getYWert(int i) const;
    void setXWert(int i, double x);
    void setYWert(int i, double y);
    UxString getName() const { return sName; }
    void setName(const UxString& name);
    int getAnzahlKennlPunkte() const { return iAnzahl; }
    int getKennlinienArt() const { return iArt; }
    void setKennlinienArt(int art) { iArt = art; }
    int getSuchIndex() const { return iSuch; }
    // The lines the next lookup reads if it stays at the cursor's segment, into a[0..2]: for
    // a caller that asks the memory for them ahead of the step.
    static constexpr int kSchrittAdressen = 3;
    void SchrittAdressen(const void* (&a)[kSchrittAdressen]) const;

    // The display keyword of a kind ("VOLUMEN" ... "UNBEKANNT").
    static const char* ArtText(int art);

    static void InitTabellen();
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    void SchreibeObjektKopf(UxCSVOutput& out, int modus);
    void SchreibeObjekt(UxCSVOutput& out, int modus);
    void LeseObjekt(UxCSVInput& in, double version);
    void LeseZuzerObjekt(UxCSVInput& in, double version);
    // The point table of the older fixed-column model files; name and kind stay to the
    // owner. Answers the integer of the head line.
    int LeseFortranObjekt(UxFortranInput& in);
    void SchreibeTest1(UxCSVOutput& out);
    void SchreibeTest(UxCSVOutput& out);

    static CListenInfo* pListenInfo;
    static CDBFeldListe* pDBFeldListe;
    static int bAusgabeKopf;

    // Counts the renames of curves that have stood in a register: a register's name index
    // built at another count may be stale.
    static std::uint64_t NamensStand();

private:
    friend class CKennlinienListe;
    // Whatever a scope does to the name, a rename counts when it leaves.
    class Umbenennung;
    // Finite x-values, none below the one before.
    bool XGeordnet(int n) const;
    // The x- (0) or y-values (1) of the points, and the first smallest or largest of them.
    std::vector<double> Spalte(int achse) const;
    double Extrem(int achse, bool kleinstes) const;
    // Writing a point beyond the storage first grows it; reading there gives 0, as an
    // unwritten point always did.
    double& X(int i) { return Platz(i)[0]; }
    double& Y(int i) { return Platz(i)[1]; }
    double X(int i) const { return i < iKapazitaet ? fP[2 * i] : 0.0; }
    double Y(int i) const { return i < iKapazitaet ? fP[2 * i + 1] : 0.0; }
    double* Platz(int i)
    {
        if (i >= iKapazitaet)
            Reserviere(i + 1);
        iSegment = -1;
        return fP + 2 * i;
    }
    // Room for n points (at most MAX_PUNKTE), the new ones 0.
    void Reserviere(int n);
    static std::size_t Bytes(int punkte) { return 2 * sizeof(double) * static_cast<std::size_t>(punkte); }
    // Every stored point := (0, 0).
    void Nullen();
    void Leeren();
    void SetzeAnzahl(int n);
    [[noreturn]] void ZuVielePunkte() const;
    void LeseCSV(UxCSVInput& in, int zuzer);
    double Auswerte(int ia, int ib, double wert);
    static double Interpoliere(const double* a, const double* b, double wert);
    bool AufHalde() const { return fP != fInnen; }
    // The segment's copy after a lookup found segment c on the heap.
    void MerkeSegment(int c)
    {
        std::copy(fP + 2 * c, fP + 2 * c + 4, fInnen);
        iSegment = c;
    }

    // Count, cursor and the points' place first, each point's x and y side by side: a lookup
    // reads the first line and the points' line. A model holds dozens of curves per facility,
    // most of them empty or of a few points, so the points live beside the first line while
    // two fit there and on the heap beyond: a curve is two lines, not the 21 the largest
    // needs, and a large model's curves stay in far fewer pages.
    // A curve on the heap keeps a copy of the two points of its cursor's segment in the first
    // line instead: a lookup that stays in that segment, as most in a long run do, then reads
    // that one line.
    static constexpr int kInnen = 2;
    int iAnzahl;
    int iSegment; // the segment whose points fInnen holds a copy of; -1: none
    int iSuch;
    int iKapazitaet;
    double* fP;
    double fInnen[2 * kInnen];
    UxString sName;
    int iArt;
    bool bImRegister = false; // once entered in a register, for good
};

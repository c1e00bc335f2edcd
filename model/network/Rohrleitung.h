#pragma once
// The circular pipe of the sewer network: a transport element whose section is a full
// circle of diameter DN and whose full-pipe discharge follows Prandtl-Colebrook. It can
// size itself (the smallest standard DN, or the lowest end invert, that carries the design
// inflow). The two collectors are pipes under other keywords that come only from archives.
#include "model/network/TransportBasis.h"

class UxFortranInput;

inline constexpr int TYP_ROHRLEITUNG = TYP_TRANSPORT;
inline constexpr int TYP_TRANSLATIONSSAMMLER = 8610;
inline constexpr int TYP_RETENTIONSSAMMLER = 8620;

class CRohrleitung : public CTransportBasis {
    DECLARE_SERIAL(CRohrleitung)
    DECLARE_OBJEKT_STATICS()
public:
    CRohrleitung();
    CRohrleitung(CTarveloObjekt* model, UxString name);
    CRohrleitung(CTarveloObjekt* model, CRohrleitung* quelle);
    // art 1: the outside system file's record; any other: the own CSV record.
    CRohrleitung(CTarveloObjekt* model, UxCSVInput& in, int art, double version, int leitungsTyp);
    ~CRohrleitung() override;

    using CTransportBasis::operator=;
    virtual CRohrleitung& operator=(CRohrleitung* quelle);
    CTransportBasis& operator=(CTransportBasis* quelle) override;
    void Kopiere(CObjekt* quelle) override;
    void Init1() override;
    void Init2() override { CTransportBasis::Init2(); }
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    int CheckData(int code) override;

    // The inner diameter in m.
    virtual double GetDN() { return fDN; }
    void SetDN(double dn) { fDN = dn; }
    // The full circle of the profile (m²), whatever the depth h.
    double GetQuerschnitt(double h) override;
    // Prandtl-Colebrook full-pipe discharge for diameter D and slope I; 0 for D or I <= 0.
    double GetKapazitaet(double D, double I) override;
    void BerechneVolumenEtc() override;

    // ---- Design ----
    void Vordimensionierung() override;
    using CAbfluss::WertAnpassen;
    // 0: the smallest standard DN, 1: the end invert, whose capacity exceeds the design
    // inflow; 0 when none does. The value is not stored.
    virtual double WertAnpassen(int welcher);
    int IsVordimensioniert() const { return bVordimensioniert; }

    // ---- Records ----
    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;

    // ---- Records of older and outside files (RohrleitungFremd.cpp) ----
    // One line of the fixed-column data file, after the name columns; 0.
    int LeseFortranObjekt(UxFortranInput& in);
    // The key/value words of an outside system description from `pos` on.
    void LeseNasim(UxString satz, int pos) override;

    // ---- Tables (RohrleitungTabellen.cpp) ----
    static void InitTabellen();
    int GetTabellenTyp(int tabelle) override;
    int GetEinzelAnzeige(int tabelle) override;
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    CEreignisListe* GetAktiveEinzelListe(int tabelle) override;
    UxString GetTabellenText(int tabelle, int spalte) override;
    int SetTabellenText(UxString text, int tabelle, int spalte) override;
    UINT GetIcon() override { return 9321; }

    double fDN;              // m
    double fKB;              // wall roughness, m
    double fReserviertRohr;  // kept in the archive and copied
    int bVordimensioniert;
    double fNBem;            // design frequency, 1/a

protected:
    void ListeEintragen(CTarveloObjekt* model);
};

// Pipes under the collectors' keywords; only archives bring them back as collectors, the
// CSV readers make pipes of them.
class CTranslationssammler : public CRohrleitung {
    DECLARE_SERIAL(CTranslationssammler)
public:
    CTranslationssammler();
    void Init1() override;
    // The original layout holds the flow element's part alone; files of revision 1 on hold
    // the pipe's whole record.
    void Serialize(CArchive& ar) override;
};

class CRetentionssammler : public CRohrleitung {
    DECLARE_SERIAL(CRetentionssammler)
public:
    CRetentionssammler();
    void Init1() override;
};

/*
 * Holds a plant's settings per pollutant in parallel arrays, so one index means the same pollutant
 * in each of them. The record methods move these arrays, the fractionation state and the curves
 * through the archive, the CSV line and the database fields, and each route has its own field
 * order. An automatic discharge curve stays out of the archive, while the slot curves are stored
 * there whatever their flag says. The shape methods and the column texts draw on the base classes
 * for their contents.
 */
#pragma once
// The treatment plant as one element of the network. Without the model's treatment flag a
// black box with a removal efficiency, minimum concentration, factor curve and load pattern
// per pollutant; with it the inflow node of a modelled plant that splits COD and nitrogen
// into ASM1 components with its fractionation coefficients.
#include "model/treatment/KlaerBecken.h"

#include <array>

class CGanglinie;

inline constexpr int TYP_KLAERANLAGE = 8004;

class CKlaeranlage : public CKlaerBecken {
    DECLARE_SERIAL(CKlaeranlage)
    DECLARE_OBJEKT_STATICS()
    UINT GetIcon() override { return 9319; }
public:
    // Sets the array lengths and also the database layout: six fields are declared for each of the
    // 24 slots, 144 in total, so a change here moves the fields that follow them.
    static constexpr int SLOTS = 24;

    CKlaeranlage();
    explicit CKlaeranlage(CTarveloObjekt* model);
    CKlaeranlage(CTarveloObjekt* model, UxString name);
    CKlaeranlage(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CKlaeranlage(CTarveloObjekt* model, UxString name, CKlaeranlage* quelle);
    ~CKlaeranlage() override;

    using CKlaerBecken::operator=;
    // Takes a pointer, so assigning a plant pointer to a plant object copies settings and does not
    // redirect a reference.
    virtual CKlaeranlage& operator=(CKlaeranlage* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Init2() override;
    void InitSimulation() override;
    void BerechneVolumenEtc() override;
    void Zuordnen() override;
    void Neu() override;
    int CheckData(int code) override;
    void Fracht() override;

    void InitKennlinien() override;
    void KennlinienAufbauen() override;
    virtual void BerechneSchwerKennlinien();
    virtual void BerechneAblaufkonzKennlinien();
    void KennlinienZuordnen() override;
    void EintragenKennlinie() override;
    void UmbenennenKL();
    int GetDraw();

    // ---- Records and tables (KlaeranlageDatei.cpp) ----
    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;
    static void InitTabellen();
    int GetTabellenTyp(int t) override;
    void InitAnzeige(int t, CTarveloObjekt* model) override;
    UxString GetTabellenText(int t, int spalte) override;
    int SchreibeShapeKopf(CMoTableDesc& desc) override;
    int SchreibeShape(CMoRecordset& rs, int neu) override;

    CZustandASM1 cFraktionierung;
    double fSummeCSBFraktionen = 0.0;
    // Nonzero keeps pKLQ out of the archive; zero stores the curve with the plant. The database
    // field BSchwAbb carries this flag.
    int bKLQAuto = 1;
    UxString cNameKLQ;
    CKennlinie* pKLQ = nullptr;
    std::array<int, SLOTS> bAbKonzKonst{};
    std::array<double, SLOTS> fWirkungsgrad{};
    std::array<double, SLOTS> fAbKonzMin{};
    std::array<UxString, SLOTS> cNameGanglinie;
    std::array<CGanglinie*, SLOTS> pGanglinie{};
    std::array<int, SLOTS> bKLKAuto{};
    // Entries may be null; the database writer then puts an empty curve name.
    std::array<CKennlinie*, SLOTS> pKLK{};

private:
    void Listen(CTarveloObjekt* model, bool natur);
    void FrachtOhneKlaer();
    void FrachtKlaer();
    UxString NameKLK(int i) const;
};

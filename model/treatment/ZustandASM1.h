#pragma once
// The state vector of the Activated Sludge Model No. 1 that the treatment basins carry for
// their inflow, content, outflow, return flow and withdrawal, as concentrations, loads and
// load sums. CZustandBasis is the interface the basins work through; CZustandASM1 the one
// model behind it. Plain values: no heap, so the load steps may copy them every step.
#include "platform/Archive.h"
#include "platform/Object.h"

class CKlaerBecken;
class CZustandASM1;
class UxCSVOutput;

class CZustandBasis : public CObject {
    DECLARE_SERIAL(CZustandBasis)
public:
    CZustandBasis();
    explicit CZustandBasis(CKlaerBecken* owner);
    ~CZustandBasis() override = default;
    CZustandBasis(const CZustandBasis&) = delete;
    CZustandBasis& operator=(const CZustandBasis&) = delete;

    void Serialize(CArchive&) override {}

    virtual CZustandBasis& operator=(double) { return *this; }
    virtual CZustandBasis& operator=(CZustandBasis*) { return *this; }
    virtual CZustandBasis& operator+=(CZustandBasis*) { return *this; }
    virtual CZustandBasis& operator/=(CZustandBasis*) { return *this; }
    virtual CZustandBasis& operator*=(double) { return *this; }
    virtual void AddMult(CZustandBasis*, double) {}
    virtual void LoescheErgebnisse() {}
    virtual void Fraktioniere(double, double, double, CZustandASM1&) {}
    virtual double GetSummeCSBTotal() { return 0.0; }
    virtual double GetSummeCSBPart() { return 0.0; }
    virtual double GetSummeNTotal() { return 0.0; }
    virtual double GetSummeNPart() { return 0.0; }
    virtual double GetTS() { return 0.0; }
    virtual void SchreibeGanglinie(UxCSVOutput&, int, int, double) {}
    virtual void SchreibeKopf(UxCSVOutput&) {}

    int Init(CKlaerBecken* owner);
    double GetZustand(int i) const;
    CKlaerBecken* GetKlaerBecken() const { return pKlaerBecken; }
    void SetKlaerBecken(CKlaerBecken* owner) { pKlaerBecken = owner; }

protected:
    virtual double Komponente(int) const { return 0.0; }
    CKlaerBecken* pKlaerBecken = nullptr;
};

class CZustandASM1 : public CZustandBasis {
    DECLARE_SERIAL(CZustandASM1)
public:
    static constexpr int ANZAHL = 14;

    CZustandASM1();
    explicit CZustandASM1(CKlaerBecken* owner);
    // A copy with the same components and factor, owned by nobody.
    CZustandASM1(const CZustandASM1& o);
    CZustandASM1& operator=(const CZustandASM1& o);
    ~CZustandASM1() override = default;

    void Serialize(CArchive& ar) override;

    CZustandBasis& operator=(double v) override;
    CZustandBasis& operator=(CZustandBasis* o) override;
    CZustandBasis& operator+=(CZustandBasis* o) override;
    CZustandBasis& operator/=(CZustandBasis* o) override;
    CZustandBasis& operator*=(double f) override;
    void AddMult(CZustandBasis* o, double f) override;
    void LoescheErgebnisse() override;
    // Splits bulk values into components: a = 1000 for a concentration (else the flow of a
    // load), b the COD, c the total nitrogen, F the fractions and fixed amounts.
    void Fraktioniere(double a, double b, double c, CZustandASM1& F) override;
    double GetSummeCSBTotal() override;
    double GetSummeCSBPart() override;
    double GetSummeNTotal() override;
    double GetSummeNPart() override;
    double GetTS() override;
    // SO and SALK keep their units; the rest is scaled by f (and divided by n when averaged).
    void SchreibeGanglinie(UxCSVOutput& out, int bMittel, int n, double f) override;
    void SchreibeKopf(UxCSVOutput& out) override;

    virtual CZustandASM1& operator=(CZustandASM1* o);
    virtual CZustandASM1& operator+=(CZustandASM1* o);
    virtual CZustandASM1& operator/=(CZustandASM1* o);
    virtual void AddMult(CZustandASM1* o, double f);

    int Init(CKlaerBecken* owner);
    double& operator[](int i) { return Feld(i); }

    double SI = 0.0, SS = 0.0, XI = 0.0, XS = 0.0, XBH = 0.0, XBA = 0.0, XP = 0.0;
    double SO = 0.0, SNO = 0.0, SNH = 0.0, SND = 0.0, XND = 0.0, SALK = 0.0, QL = 0.0;
    double fTSFaktor = 1.1;

protected:
    double Komponente(int i) const override;

private:
    // A table of members, not of addresses built afresh: the steps of every basin run this.
    double& Feld(int i)
    {
        static constexpr double CZustandASM1::*felder[ANZAHL] = {
            &CZustandASM1::SI,  &CZustandASM1::SS,  &CZustandASM1::XI,   &CZustandASM1::XS,  &CZustandASM1::XBH,
            &CZustandASM1::XBA, &CZustandASM1::XP,  &CZustandASM1::SO,   &CZustandASM1::SNO, &CZustandASM1::SNH,
            &CZustandASM1::SND, &CZustandASM1::XND, &CZustandASM1::SALK, &CZustandASM1::QL};
        return this->*felder[i];
    }
    double Feld(int i) const { return const_cast<CZustandASM1*>(this)->Feld(i); }
};

#pragma once
// The annual pattern (a factor for every day of a 365-day year) and its twelve monthly
// patterns, which it owns: the year is always the concatenation of the months' days.
#include "model/rain/GanglinienBasis.h"

#include <array>

class CJahresgang;

class CMonatsgang : public CGanglinienBasisObjekt {
    DECLARE_SERIAL(CMonatsgang)
    DECLARE_OBJEKT_STATICS()
public:
    CMonatsgang();
    CMonatsgang(CTarveloObjekt* model, int monat, UxString name);
    CMonatsgang(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CMonatsgang(CTarveloObjekt* model, CMonatsgang* quelle);
    ~CMonatsgang() override;

    using CGanglinienBasisObjekt::operator=;
    virtual CMonatsgang& operator=(CMonatsgang* quelle);
    void Init1() override;
    void Init2() override;
    void Zuordnen() override;
    int CheckData(int code) override;
    void LoescheAusListe() override;

    // Lays the month out: days, first day of the year, month text; slots beyond the month 0.
    void MonatsfeldErstellen(unsigned monat);
    // With the constant flag every day takes the monthly factor.
    void SetMonatsgang();
    void BerechneMonatsfaktor(CJahresgang* = nullptr);
    void BerechnePruefsumme();
    void setJahresgangWerte(CJahresgang* jahr);

    int getMonat() const { return iMonat; }
    int getAnzahlTage() const { return iAnzTage; }
    int getErsterTag() const { return iErsterTag; }
    double getMonatsfaktor() const { return fMonatsfaktor; }
    void setMonatsfaktor(double f) { fMonatsfaktor = f; }
    int getKonstant() const { return bKonstant; }
    void setKonstant(int k) { bKonstant = k; }
    double getWert(int tag) const { return tag >= 0 && tag < 31 ? fWert[static_cast<size_t>(tag)] : 0.0; }
    void setWert(int tag, double f) { if (tag >= 0 && tag < 31) fWert[static_cast<size_t>(tag)] = f; }
    const double* getWerte() const { return fWert.data(); }
    UxString getNameJahresgang() const { return sNameJahresgang; }
    void setNameJahresgang(const UxString& n) { sNameJahresgang = n; }
    UxString getMonatsText() const { return sMonatsText; }
    // The annual pattern that owns this month, if any.
    void setBesitzer(CJahresgang* jahr) { pBesitzer = jahr; }

    DECLARE_SATZ_OPERATIONEN()
    UxString GetTabellenText(int tabelle, int spalte) override;
    static void InitTabellen();
    static void ErzeugeDBFelder(CDBFeldListe* liste);

    // Month layout of the 365-day year (February always 28 days).
    static int TageImMonat(int monat);
    static int ErsterTagImMonat(int monat);
    static UINT MonatsTextID(int monat);

private:
    void LeseTage(UxCSVInput& in);

    std::array<double, 31> fWert{};
    double fMonatsfaktor = 1.0;
    int bKonstant = 1;
    int iAnzTage = 0;
    int iErsterTag = 0;
    UxString sMonatsText;
    UxString sNameJahresgang;
    int iMonat = 0;
    CJahresgang* pBesitzer = nullptr;
};

class CJahresgang : public CInModellListe<CGanglinienBasisObjekt> {
    DECLARE_SERIAL(CJahresgang)
    DECLARE_OBJEKT_STATICS()
public:
    CJahresgang();
    CJahresgang(CTarveloObjekt* model, UxString name);
    // The given factors are kept: they are pushed into the months.
    CJahresgang(CTarveloObjekt* model, UxString name, const double* faktoren);
    CJahresgang(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CJahresgang(CTarveloObjekt* model, CJahresgang* quelle);
    ~CJahresgang() override;

    using CGanglinienBasisObjekt::operator=;
    virtual CJahresgang& operator=(CJahresgang* quelle);
    void Init1() override;
    void Init2() override;
    void Zuordnen() override;
    int CheckData(int code) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void Umbenennen(UxString& name) override;
    using CObjekt::Umbenennen;

    void InitFelder();
    void InitMonatsFelder(CTarveloObjekt*) {}
    // Months -> year.
    void BerechneJahresgang();
    // Year -> months, each month's factor the mean of its days.
    void setJahrToMonat();
    void BerechnePruefsumme();
    // Factor of the model's current day (31 December of a leap year takes day 365).
    double getJahresgang() const;
    double getJahresgang(const UxDate& datum) const;
    double getJahresgang(int i) const { return i >= 0 && i < 365 ? fFaktor[static_cast<size_t>(i)] : 0.0; }
    void setJahresgang(int i, double f) { if (i >= 0 && i < 365) fFaktor[static_cast<size_t>(i)] = f; }
    void setJahresgangSinus(double amplitude);
    void setJahresgangKonst(double f);
    double MaxJFaktor() const;
    UxString GetMonatsgangName(unsigned textID) const;
    UxString GetMonatsgangName(unsigned textID, const UxString& name) const;
    void setMonatToJahr(unsigned first, unsigned count, const double* werte);
    CMonatsgang* getMonat(int monat) const { return monat >= 1 && monat <= 12 ? pMonat[static_cast<size_t>(monat - 1)] : nullptr; }
    double getMonatsPruefsumme() const { return fMonatsPruefsumme; }
    // A month deleted on its own leaves the pattern.
    void MonatEntfernt(CMonatsgang* monat);

    // The 365-day exchange file: the keyword line, then day index and factor per line.
    void CSVExport(UxCSVOutput& out);
    // Reads it back into the year and the months; a wrong keyword or day index shows a
    // warning and stops (factors read so far stay, the months follow them).
    void CSVImport(UxCSVInput& in);
    void LeseNasim(UxString satz, int start);

    DECLARE_SATZ_OPERATIONEN()
    DECLARE_DB_OPERATIONEN()
    UxString GetTabellenText(int tabelle, int spalte) override;
    static void InitTabellen();

private:
    // The months take the names of this pattern.
    void BenenneMonate();

    std::array<double, 365> fFaktor{};
    std::array<CMonatsgang*, 12> pMonat{};
    double fMonatsPruefsumme = 0.0;
};

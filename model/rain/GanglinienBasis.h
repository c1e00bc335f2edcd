#pragma once
// The pattern base with its check sum, the daily pattern (24 hourly factors) and the weekly
// pattern (three daily patterns for working days, Saturday and Sunday with day factors).
#include "model/objects/InModellListe.h"
#include "model/objects/Objekt.h"

#include <array>
#include <functional>
#include <vector>

class CGanglinienBasisObjekt : public CObjekt {
    DECLARE_SERIAL(CGanglinienBasisObjekt)
public:
    CGanglinienBasisObjekt() = default;
    explicit CGanglinienBasisObjekt(CTarveloObjekt* model) : CObjekt(model) {}
    CGanglinienBasisObjekt(CTarveloObjekt* model, UxString name) : CObjekt(model, name) {}
    CGanglinienBasisObjekt(CTarveloObjekt* model, CGanglinienBasisObjekt* quelle) : CObjekt(model, quelle) {}

    using CObjekt::operator=;
    virtual CGanglinienBasisObjekt& operator=(CGanglinienBasisObjekt* quelle);
    void Kopiere(CObjekt* quelle) override;
    void setTyp(int typ) { iGangTyp = typ; }
    int getTyp() const { return iGangTyp; }
    double getPruefsumme() const { return fPruefsumme; }

protected:
    // The model's step in minutes (5 without a model) and its steps per hour.
    int ZeitschrittMin() const;
    static int SchritteProStunde(int dtMin) { return dtMin > 0 && dtMin <= 60 ? 60 / dtMin : 1; }
    // The CSV header and record of a pattern: keyword and the object's own fields, then what
    // `felder` writes, then the line end; a failing write raises the write error.
    void SchreibeGangKopf(UxCSVOutput& out, int modus, const std::function<void()>& felder);
    void SchreibeGangSatz(UxCSVOutput& out, int modus, const std::function<void()>& felder);

    int iGangTyp = 0;
    double fPruefsumme = 0.0;
};

class CTagesgang : public CInModellListe<CGanglinienBasisObjekt> {
    DECLARE_SERIAL(CTagesgang)
    DECLARE_OBJEKT_STATICS()
public:
    CTagesgang();
    CTagesgang(CTarveloObjekt* model, UxString name);
    CTagesgang(CTarveloObjekt* model, UxString name, const double* faktoren);
    CTagesgang(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CTagesgang(CTarveloObjekt* model, CTagesgang* quelle);

    using CGanglinienBasisObjekt::operator=;
    virtual CTagesgang& operator=(CTagesgang* quelle);
    void Init1() override;
    void Init2() override;
    void InitSimulation() override;
    int CheckData(int code) override;

    // Factor of the model's current hour; for steps over an hour the mean of the hours the
    // step covers (hours past 23 count as 23).
    double getTagesgang() const;
    double getTagesgang(int stunde, int dtMin) const;
    double getTGang(unsigned h) const { return h < 24 ? fFaktor[h] : 0.0; }
    void setTGang(unsigned h, double f) { if (h < 24) fFaktor[h] = f; }
    double MaxTGFaktor() const;
    void BerechnePruefsumme();

    DECLARE_SATZ_OPERATIONEN()
    DECLARE_DB_OPERATIONEN()
    DECLARE_TABELLEN_OPERATIONEN()

private:
    // The 24 factors behind the object's fields in both record layouts.
    void LeseFaktoren(UxCSVInput& in);

    std::array<double, 24> fFaktor{};
    int iSchritteProStunde = 0;
};

class CWochengang : public CInModellListe<CGanglinienBasisObjekt> {
    DECLARE_SERIAL(CWochengang)
    DECLARE_OBJEKT_STATICS()
public:
    enum Tagesart { WERKTAG = 0, SAMSTAG = 1, SONNTAG = 2 };

    CWochengang();
    CWochengang(CTarveloObjekt* model, UxString name);
    CWochengang(CTarveloObjekt* model, UxString name, CTagesgang* werktag, CTagesgang* samstag, CTagesgang* sonntag);
    CWochengang(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CWochengang(CTarveloObjekt* model, CWochengang* quelle);

    using CGanglinienBasisObjekt::operator=;
    virtual CWochengang& operator=(CWochengang* quelle);
    void Init1() override;
    void Init2() override;
    void InitSimulation() override;
    void Zuordnen() override;
    int CheckData(int code) override;

    // Steps per hour from the model's step; fresh zeroed step fields.
    void InitFelder();
    void InitFelder(int dtMin);
    // The per-step factors of one day of each kind, interpolated between the hours, checked
    // against 24 factors per hour on average (a warning otherwise), then scaled by the day
    // factors.
    void ErzeugeWochengangFeld();
    void ErzeugeWochengangFeld(int dtMin);
    // Factor of the current hour by weekday; for steps over an hour the mean of the hours
    // the step covers, past hour 23 wrapping onto the same day.
    double getWochengang() const;
    double getWochengang(const UxDate& datum, int stunde, int dtMin) const;
    double MaxWTFaktor() const;
    void BerechnePruefsumme();

    void setTGangWerk(CTagesgang* t) { Setze(WERKTAG, t); }
    void setTGangSams(CTagesgang* t) { Setze(SAMSTAG, t); }
    void setTGangSonn(CTagesgang* t) { Setze(SONNTAG, t); }
    UxString getNameTagesgangWerktag() const { return sName_[WERKTAG]; }
    UxString getNameTagesgangSamstag() const { return sName_[SAMSTAG]; }
    UxString getNameTagesgangSonntag() const { return sName_[SONNTAG]; }
    void setNameTagesgang(int art, const UxString& name) { sName_[art] = name; }
    double getTagesFaktor(int art) const { return fTagFaktor[art]; }
    void setTagesFaktor(int art, double f) { fTagFaktor[art] = f; }
    const std::vector<double>& getSchrittFeld(int art) const { return cFeld[art]; }
    int getSchritteProStunde() const { return iSchritteProStunde; }

    DECLARE_SATZ_OPERATIONEN()
    DECLARE_DB_OPERATIONEN()
    UxString GetTabellenText(int tabelle, int spalte) override;
    static void InitTabellen();

private:
    void Setze(int art, CTagesgang* t);
    void LeseFelder(UxCSVInput& in);

    std::array<UxString, 3> sName_;
    std::array<double, 3> fTagFaktor{};
    std::array<std::array<double, 24>, 3> fStunden{};
    std::array<CTagesgang*, 3> pTag{};
    int iReserve = 0;
    int iSchritteProStunde = 0;
    std::array<std::vector<double>, 3> cFeld;
};

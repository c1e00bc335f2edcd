#pragma once
// The load pattern: turns the calendar position of a run into one factor per step, the
// annual factor of the day times the daily factor (or the weekly factor) of the hour. The
// patterns it combines are found by name in the container's lists.
#include "base/UxFilename.h"
#include "model/objects/InModellListe.h"
#include "model/objects/Objekt.h"

class CJahresgang;
class CWochengang;
class CTagesgang;

class CGanglinie : public CInModellListe<CObjekt> {
    DECLARE_SERIAL(CGanglinie)
    DECLARE_OBJEKT_STATICS()
public:
    CGanglinie();
    CGanglinie(CTarveloObjekt* model, UxString name, int woche, int relativ);
    CGanglinie(CTarveloObjekt* model, UxString name, CJahresgang* jahr, CWochengang* woche);
    CGanglinie(CTarveloObjekt* model, UxString name, CJahresgang* jahr, CTagesgang* tag);
    CGanglinie(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CGanglinie(CTarveloObjekt* model, CGanglinie* quelle);

    using CObjekt::operator=;
    virtual CGanglinie& operator=(CGanglinie* quelle);
    void Kopiere(CObjekt* quelle) override;
    void Init1() override;
    // Set-up always leaves the file mode.
    void Init2() override;
    void Zuordnen() override;
    // Also refuses the file mode (5958): a pattern file yields no factors.
    int CheckData(int code) override;

    void setJahresgang(CJahresgang* j) { pJahresgang = j; }
    void setWochengang(CWochengang* w) { pWochengang = w; }
    void setTagesgang(CTagesgang* t) { pTagesgang = t; }
    CJahresgang* getJahresgangObjekt() const { return pJahresgang; }
    CWochengang* getWochengangObjekt() const { return pWochengang; }
    CTagesgang* getTagesgangObjekt() const { return pTagesgang; }
    // Usable for a run: the annual pattern and, by kind, the weekly or the daily one.
    bool IstVollstaendig() const { return pJahresgang && (bWoche ? pWochengang != nullptr : pTagesgang != nullptr); }
    UxString getNameJahresgang() const { return sNameJahresgang; }
    UxString getNameWochengang() const { return sNameWochengang; }
    UxString getNameTagesgang() const { return sNameTagesgang; }
    int getWochenFlag() const { return bWoche; }
    void setWochenFlag(int w) { bWoche = w; }
    int getRelativ() const { return bRelativ; }
    int getDateiFlag() const { return bDatei; }
    void setDateiFlag(int d) { bDatei = d; }
    void SetDateiTyp(int t) { iDateiTyp = t; }
    int iGetDateiTyp() const { return iDateiTyp; }
    void SetGangTyp(int t) { iGangTyp = t; }
    int iGetGangTyp() const { return iGangTyp; }
    void setDateiName(const UxString& n) { cDatei = UxFilename(n); }

    // At a change of day, of hour, and every step of a run.
    void FaktorJahresgang();
    void FaktorTagesgang();
    void FaktorWochengang() {}
    void Gang();
    void MaxFaktorJahresgang();
    void MaxFaktorWochengang();
    void MaxFaktorTagesgang();
    double getMaxFaktorGang() const;
    double getFaktorGang() const { return fFaktor; }
    double getFaktorJahresGang() const { return fJahr; }
    double getFaktorWochenGang() const { return fWoche; }
    double getFaktorTagesGang() const { return fTag; }

    DECLARE_SATZ_OPERATIONEN()
    DECLARE_DB_OPERATIONEN()
    UxString GetTabellenText(int tabelle, int spalte) override;
    static void InitTabellen();

private:
    UxString sNameJahresgang;
    UxString sNameWochengang;
    UxString sNameTagesgang;
    double fFaktor = 0.0;
    double fJahr = 0.0;
    double fWoche = 0.0;
    double fTag = 0.0;
    double fMaxJahr = 0.0;
    double fMaxWoche = 0.0;
    double fMaxTag = 0.0;
    CTagesgang* pTagesgang = nullptr;
    CWochengang* pWochengang = nullptr;
    CJahresgang* pJahresgang = nullptr;
    int bWoche = 0;
    int bRelativ = 1;
    UxFilename cDatei;
    int bDatei = 0;
    int iDateiTyp = 0;
    int iGangTyp = 0;
    UxString sStationNr;
    UxString sStationName;
};

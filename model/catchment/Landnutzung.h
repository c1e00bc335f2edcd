/*
 * Declares the land-use parameters as public fields, open to editing and file code, and keeps the
 * results of the name lookup and of the running step private behind getters. Parameters hold the
 * full values; the private day values derived from them drive the simulation. After a change to a
 * name or a full value, Zuordnen and setFaktorTaeglich have to run before the change takes effect.
 */
#pragma once
// Land use: a runoff-formation parameter set with an interception store in the canopy,
// root depth and degree of cover driven by annual patterns, vertical macropores, silting
// and a follow-up land use. A connected area hands its net rain and the demand the canopy
// left over to its soil column.
#include "model/catchment/AbflBildParamBasis.h"

class CJahresgang;

class CLandnutzung : public CAbflBildParamBasis {
    DECLARE_SERIAL(CLandnutzung)
    DECLARE_OBJEKT_STATICS()
public:
    CLandnutzung();
    CLandnutzung(CTarveloObjekt* model, UxString name);
    CLandnutzung(CTarveloObjekt* model, UxString name, double maxI, UxString nameI, double wz, UxString nameW,
                 UxString nameB);
    CLandnutzung(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    // With flag 0 the copy joins the model's list; any other value makes an internal copy outside
    // it.
    CLandnutzung(CTarveloObjekt* model, CLandnutzung* quelle, int flag);
    ~CLandnutzung() override;

    using CAbflBildParamBasis::operator=;
    virtual CLandnutzung& operator=(CLandnutzung* quelle);
    CObjekt& operator=(CObjekt* quelle) override;
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;

    void Init1() override;
    void Init2() override;
    void Init3() override {}
    void InitFelder() {}
    void Neu() override;
    void NeueWerte() {}
    void Zuordnen() override;
    void setFaktorTaeglich() override;
    void AbflWirksNieder(double N, double E, double f) override;
    void InitSimulation() override;
    void SimEnde() override;
    void Fehler() override;
    void InitFrachtVirtuell(int n) override { InitFracht(n); }
    virtual void Fracht() {}
    // The base check always; the cover pattern only in the sibling hosts' natural module.
    int CheckData(int a) override;
    virtual void LeseNasim(UxString text, int pos);
    virtual int GetDraw();
    virtual UINT GetIcon() { return 9320; }

    // Records: the CSV record appends every parameter behind the name.
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void LeseObjekt(UxCSVInput& in, double version) override;
    void LeseZuzerObjekt(UxCSVInput& in, double version) override;
    void Serialize(CArchive& ar) override;
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;
    // Table 0 is the only one; -1 makes the text methods turn away every other number.
    int GetTabellenTyp(int tabelle) override { return tabelle == 0 ? 0 : -1; }
    UxString GetTabellenText(int tabelle, int spalte) override;
    CDib* GetBitmapEinzel() override;
    CDib* GetBitmapGruppe() override;
    int SetTabellenText(UxString text, int tabelle, int spalte) override;
    void InitAnzeige(int, CTarveloObjekt*) override {}
    static void InitTabellen();

    // Differs from the next getter only in the case of its first letter: this one gives the amount
    // evaporated in the last step, the other the day's capacity of the store.
    double getAktuelleInterzeption() const { return fInterzeptionVerdunstung; }
    double GetAktuelleInterzeption() const { return fAktInterzeption; }
    double GetAktuelleWurzeltiefe() const { return fAktWurzeltiefe; }
    // The demand the store could not meet in the last step; 0 when it was met in full.
    double GetRestVerdunstung() const { return fRestVerdunstung; }
    double getSpeicher() const { return fBenetz; }

    double MaxIntcept;
    UxString NAMINTC;
    double WZTiefe;
    UxString NAMWURZ;
    UxString NAMBEDE;
    UxString sNameWeiterer;
    double MaxVMacro;
    double MaxVerschl;
    // Flags are ints because the archive stores them as such; the database and the table treat
    // them as yes or no.
    int BVMacro;
    int BVerschl;
    double fBedeckung;
    // Independent of the name below: Zuordnen looks up the follow-up use whether or not this is
    // set.
    int bFolge;
    UxString sNameFolge;

    CJahresgang* getJGInterzeption() const { return pJGInterzeption; }
    CJahresgang* getJGWurzel() const { return pJGWurzel; }
    CJahresgang* getJGBedeckung() const { return pJGBedeckung; }
    CJahresgang* getJGWeiterer() const { return pJGWeiterer; }
    CLandnutzung* getFolge() const { return pFolge; }

private:
    double fRestVerdunstung;
    // Takes no part in the calculation; it is copied and archived so that the file layout keeps
    // its place, as is fReserviert2.
    double fReserviert;
    // This and the other pointers are not owned; they are null until Zuordnen finds the name.
    CJahresgang* pJGInterzeption;
    double fAktInterzeption;
    CJahresgang* pJGWurzel;
    double fAktWurzeltiefe;
    CJahresgang* pJGBedeckung;
    CJahresgang* pJGWeiterer;
    double fReserviert2;
    CLandnutzung* pFolge;
    double fInterzeptionVerdunstung;
    double fSumInterzeption;
};

#pragma once
// The model container: owns every model object of one model through its typed lists, and
// keeps the registries of lists, table descriptions and database field lists shared by all
// containers of the process.
#include "base/UxString.h"
#include "platform/Object.h"

#include <vector>

class CObjektListe;
class CListenInfo;
class CDBFeldListe;
class CWnd;
class CStoffG;
class CAllgemein;
class CFirmendaten;
class CProjektdaten;
class CWasserBilanz;
class CFrachtBilanz;
class CMassenErmittlung;
class CBemessungsregen;
class CKalvecontrol;
class CNirvana;
class CGrundwasser;
class CFliessgewaesser;
class CKlaeranlage;
class CAbflBildParamSicker;
class CRigole;

class CTarveloObjekt : public CObject {
    DECLARE_SERIAL(CTarveloObjekt)
public:
    // An empty model: its lists exist, nothing else is set up.
    CTarveloObjekt();
    ~CTarveloObjekt() override;
    CTarveloObjekt(const CTarveloObjekt&) = delete;
    CTarveloObjekt& operator=(const CTarveloObjekt&) = delete;

    virtual int Init1();
    // Creates the 86 typed lists (each registers itself in ListeMitListen) and clears the
    // single-record pointers.
    int InitListen();
    // Deletes every object of the model; empties the curve list and the list registry.
    int LoescheListen();

    // A list of this container by its name; null when there is none.
    CObjektListe* GetListe(const UxString& name) const;
    // All 86 lists in creation order.
    const std::vector<CObjektListe*>& GetListen() const { return cListen; }

    // Progress to the notify window: `wert` truncated as lParam when above 0, else 0.
    void SendMessageA(unsigned message, unsigned wParam, double wert);
    void SetNotifyWnd(CWnd* wnd) { pNotifyWnd = wnd; }

    static int IsPelvarBasis();
    static int IsTovra();

    // A class's table description: entered into ListInfoListe and found again by class name
    // when the lists are created.
    static void RegistriereListenInfo(CListenInfo* info, const char* klassenName);
    static CListenInfo* GetListenInfo(const char* klassenName);
    // Builds the table descriptions of every model class once.
    static void InitTabellen();

    // The typed lists, each named after its list.
    CObjektListe* Objektliste;
    CObjektListe* TextElementliste;
    CObjektListe* MassenTextListe;
    CObjektListe* KoorObjektListe;
    CObjektListe* AbflussListe;
    CObjektListe* NaturListe;
    CObjektListe* BodenKlasseListe;
    CObjektListe* GebietListe;
    CObjektListe* DezRWBGebietListe;
    CObjektListe* TransportBasisListe;
    CObjektListe* RohrleitungListe;
    CObjektListe* FlaecheListe;
    CObjektListe* Nirvanaliste;
    CObjektListe* Grundwasserliste;
    CObjektListe* Landnutzungliste;
    CObjektListe* FliessgewaesserListe;
    CObjektListe* BeckenListe;
    CObjektListe* SickerBeckenListe;
    CObjektListe* VerdunstBeckenListe;
    CObjektListe* VerdunstSickerBeckenListe;
    CObjektListe* MuldeListe;
    CObjektListe* RigoleBasisListe;
    CObjektListe* RigoleListe;
    CObjektListe* SorvanListe;
    CObjektListe* BodenSpeicherListe;
    CObjektListe* BrauchwasserSpeicherListe;
    CObjektListe* TeichListe;
    CObjektListe* RKBListe;
    CObjektListe* RHBListe;
    CObjektListe* BodenfilterbeckenListe;
    CObjektListe* MRBasisListe;
    CObjektListe* MuldenRigolenElementListe;
    CObjektListe* FlaechenVersickerungListe;
    CObjektListe* SchachtVersickerungListe;
    CObjektListe* GruendachListe;
    CObjektListe* BemessungsregenListe;
    CObjektListe* KennlinieListe;
    CObjektListe* RegenMDListe;
    CObjektListe* VerdunstungListe;
    CObjektListe* TemperaturListe;
    CObjektListe* EntnahmeListe;
    CObjektListe* AbflBildParamListe;
    CObjektListe* AbflBildParamDurchListe;
    CObjektListe* AbflBildParamUndurchListe;
    CObjektListe* AbflBildParamNatuerlichListe;
    CObjektListe* AbflBildParamDezentralListe;
    CObjektListe* AbflBildParamSickerListe;
    CObjektListe* AbflBildParamListeIntern;
    CObjektListe* BodenListe;
    CObjektListe* BodenListeIntern;
    CObjektListe* AbfDokListe;
    CObjektListe* WellendateiListe;
    CObjektListe* ExtZuflussListe;
    CObjektListe* RueVerzweigungListe;
    CObjektListe* RegenueberlaufListe;
    CObjektListe* VerzweigungListe;
    CObjektListe* TrockenwetterListe;
    CObjektListe* JahresgangListe;
    CObjektListe* MonatsgangListe;
    CObjektListe* TagesgangListe;
    CObjektListe* WochengangListe;
    CObjektListe* GanglinieListe;
    CObjektListe* ZeitreihenListe;
    CObjektListe* AbflussZeitreihenListe;
    CObjektListe* ErgebnisZeitreihenListe;
    CObjektListe* StoffRWListe;
    CObjektListe* StoffTWListe;
    CObjektListe* StoffGWListe;
    CObjektListe* StoffAbsetzListe;
    CObjektListe* StoffParameterListe;
    CObjektListe* SpeicherListe;
    CObjektListe* DurchlaufbeckenListe;
    CObjektListe* FangbeckenListe;
    CObjektListe* DBHListe;
    CObjektListe* DBNListe;
    CObjektListe* FBHListe;
    CObjektListe* FBNListe;
    CObjektListe* SKOEListe;
    CObjektListe* SKUEListe;
    CObjektListe* KlaeranlageListe;
    CObjektListe* KlaerBeckenListe;
    CObjektListe* VorklaerBeckenListe;
    CObjektListe* BelebungsBeckenListe;
    CObjektListe* NachklaerBeckenListe;
    CObjektListe* BelebungsverfahrenListe;
    CObjektListe* KalvectlListe;

    // Single records and special elements (not owned, except the preset trench).
    CStoffG* pStoffG;
    CAllgemein* pAllgemein;
    CFirmendaten* pFirmendaten;
    CProjektdaten* pProjektdaten;
    CWasserBilanz* pWasserBilanz;
    CFrachtBilanz* pFrachtBilanz;
    CMassenErmittlung* pMassenErmittlung;
    CBemessungsregen* pBemessungsregen;
    CKalvecontrol* pKalvecontrol;
    CNirvana* pNirvana;
    CGrundwasser* pGrundwasser;
    CFliessgewaesser* pFliessgewaesser;
    CKlaeranlage* pKlaeranlage;
    CAbflBildParamSicker* pABPSicker;
    CRigole* pRigolenvorbelegung;

    double fVersion;        // the library's own version; files are compared with it
    int iHostcodeModell;
    CWnd* pNotifyWnd;
    double fProzent;

    static std::vector<CObjektListe*> ListeMitListen;
    static std::vector<CListenInfo*> ListInfoListe;
    static std::vector<CDBFeldListe*> ListDBListe;

private:
    std::vector<CObjektListe*> cListen;
};

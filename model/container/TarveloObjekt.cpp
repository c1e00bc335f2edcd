#include "model/container/TarveloObjekt.h"

#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "platform/Version.h"
#include "platform/Wnd.h"

#include <map>
#include <string>

IMPLEMENT_SERIAL(CTarveloObjekt, CObject, 1)

std::vector<CObjektListe*> CTarveloObjekt::ListeMitListen;
std::vector<CListenInfo*> CTarveloObjekt::ListInfoListe;
std::vector<CDBFeldListe*> CTarveloObjekt::ListDBListe;

namespace {

struct ListenZeile {
    CObjektListe* CTarveloObjekt::*member;
    const char* name;
    const char* elementKlasse;
    const char* beschreibungsKlasse;
};

// The lists in creation order: name, class of the elements, class whose table description
// the list shows. A class not yet in the program leaves its list without element class and
// description; the list stays empty.
const ListenZeile kListen[] = {
    {&CTarveloObjekt::Objektliste, "Objektliste", "CObjekt", "CObjekt"},
    {&CTarveloObjekt::TextElementliste, "TextElementliste", "CTextElement", "CTextElement"},
    {&CTarveloObjekt::MassenTextListe, "MassenTextListe", "CMassenTextTitel", "CMassenTextTitel"},
    {&CTarveloObjekt::AbflussListe, "AbflussListe", "CAbfluss", "CAbfluss"},
    {&CTarveloObjekt::KoorObjektListe, "KoorObjektListe", "CKoorObjekt", "CKoorObjekt"},
    {&CTarveloObjekt::NaturListe, "NaturListe", "CAbfluss", "CAbfluss"},
    {&CTarveloObjekt::KennlinieListe, "KennlinieListe", "CKennlinie", "CKennlinie"},
    {&CTarveloObjekt::BodenKlasseListe, "BodenKlasseListe", "CBodenKlasse", "CBodenKlasse"},
    {&CTarveloObjekt::RegenMDListe, "RegenMDListe", "CRegenMD", "CRegenMD"},
    {&CTarveloObjekt::VerdunstungListe, "VerdunstungListe", "CVerdunstung", "CVerdunstung"},
    {&CTarveloObjekt::TemperaturListe, "TemperaturListe", "CTemperatur", "CTemperatur"},
    {&CTarveloObjekt::ZeitreihenListe, "ZeitreihenListe", "CZeitreihe", "CZeitreihe"},
    {&CTarveloObjekt::AbflussZeitreihenListe, "AbflussZeitreihenListe", "CAbflussZeitreihe", "CAbflussZeitreihe"},
    {&CTarveloObjekt::ErgebnisZeitreihenListe, "ErgebnisZeitreihenListe", "CErgebnisZeitreihe", "CErgebnisZeitreihe"},
    {&CTarveloObjekt::JahresgangListe, "JahresgangListe", "CJahresgang", "CJahresgang"},
    {&CTarveloObjekt::MonatsgangListe, "MonatsgangListe", "CMonatsgang", "CMonatsgang"},
    {&CTarveloObjekt::TagesgangListe, "TagesgangListe", "CTagesgang", "CTagesgang"},
    {&CTarveloObjekt::WochengangListe, "WochengangListe", "CWochengang", "CWochengang"},
    {&CTarveloObjekt::GanglinieListe, "GanglinieListe", "CGanglinie", "CGanglinie"},
    {&CTarveloObjekt::BemessungsregenListe, "BemessungsregenListe", "CBemessungsregen", "CBemessungsregen"},
    {&CTarveloObjekt::AbflBildParamListe, "AbflBildParamListe", "CAbflBildParamBasis", "CAbflBildParamBasis"},
    {&CTarveloObjekt::AbflBildParamDurchListe, "AbflBildParamDurchListe", "CAbflBildParamDurch", "CAbflBildParamDurch"},
    {&CTarveloObjekt::AbflBildParamUndurchListe, "AbflBildParamUndurchListe", "CAbflBildParamUndurch", "CAbflBildParamUndurch"},
    {&CTarveloObjekt::AbflBildParamNatuerlichListe, "AbflBildParamNatuerlichListe", "CAbflBildParamNatuerlich", "CAbflBildParamNatuerlich"},
    {&CTarveloObjekt::AbflBildParamDezentralListe, "AbflBildParamDezentralListe", "CAbflBildParamDezRWB", "CAbflBildParamDezRWB"},
    {&CTarveloObjekt::AbflBildParamSickerListe, "AbflBildParamSickerListe", "CAbflBildParamSicker", "CAbflBildParamUndurch"},
    {&CTarveloObjekt::AbflBildParamListeIntern, "AbflBildParamListeIntern", "CAbflBildParamBasis", "CAbflBildParamBasis"},
    {&CTarveloObjekt::BodenListe, "BodenListe", "CBoden", "CBoden"},
    {&CTarveloObjekt::BodenListeIntern, "BodenListeIntern", "CBoden", "CBoden"},
    {&CTarveloObjekt::GebietListe, "GebietListe", "CGebiet", "CGebiet"},
    {&CTarveloObjekt::DezRWBGebietListe, "DezRWBGebietListe", "CDezRWBGebiet", "CAbfluss"},
    {&CTarveloObjekt::FlaecheListe, "FlaecheListe", "CMRFlaeche", "CMRFlaeche"},
    {&CTarveloObjekt::TrockenwetterListe, "TrockenwetterListe", "CTrockenwetter", "CTrockenwetter"},
    {&CTarveloObjekt::BeckenListe, "BeckenListe", "CBecken", "CBecken"},
    {&CTarveloObjekt::SickerBeckenListe, "SickerBeckenListe", "CSickerBecken", "CSickerBecken"},
    {&CTarveloObjekt::VerdunstBeckenListe, "VerdunstBeckenListe", "CVerdunstBecken", "CVerdunstBecken"},
    {&CTarveloObjekt::VerdunstSickerBeckenListe, "VerdunstSickerBeckenListe", "CVerdunstSickerBecken", "CVerdunstSickerBecken"},
    {&CTarveloObjekt::TransportBasisListe, "TransportBasisListe", "CTransportBasis", "CTransportBasis"},
    {&CTarveloObjekt::RohrleitungListe, "RohrleitungListe", "CRohrleitung", "CRohrleitung"},
    {&CTarveloObjekt::Grundwasserliste, "Grundwasserliste", "CGrundwasser", "CGrundwasser"},
    {&CTarveloObjekt::Landnutzungliste, "Landnutzungliste", "CLandnutzung", "CLandnutzung"},
    {&CTarveloObjekt::FliessgewaesserListe, "FliessgewaesserListe", "CFliessgewaesser", "CFliessgewaesser"},
    {&CTarveloObjekt::Nirvanaliste, "Nirvanaliste", "CNirvana", "CNirvana"},
    {&CTarveloObjekt::AbfDokListe, "AbfDokListe", "CAbfDok", "CAbfDok"},
    {&CTarveloObjekt::ExtZuflussListe, "ExtZuflussListe", "CExternerZufluss", "CExternerZufluss"},
    {&CTarveloObjekt::WellendateiListe, "WellendateiListe", "CWellendatei", "CWellendatei"},
    {&CTarveloObjekt::MuldeListe, "MuldeListe", "CMulde", "CMulde"},
    {&CTarveloObjekt::RigoleBasisListe, "RigoleBasisListe", "CRigoleBasis", "CRigoleBasis"},
    {&CTarveloObjekt::RigoleListe, "RigoleListe", "CRigole", "CRigole"},
    {&CTarveloObjekt::SorvanListe, "SorvanListe", "CSorvan", "CSorvan"},
    {&CTarveloObjekt::BodenSpeicherListe, "BodenSpeicherListe", "CBodenSpeicher", "CBodenSpeicher"},
    {&CTarveloObjekt::BrauchwasserSpeicherListe, "BrauchwasserSpeicherListe", "CBrauchwasserSpeicher", "CBrauchwasserSpeicher"},
    {&CTarveloObjekt::EntnahmeListe, "EntnahmeListe", "CEntnahme", "CEntnahme"},
    {&CTarveloObjekt::RKBListe, "RKBListe", "CRegenKlaerBecken", "CRegenKlaerBecken"},
    {&CTarveloObjekt::RHBListe, "RHBListe", "CRHB", "CRHB"},
    {&CTarveloObjekt::BodenfilterbeckenListe, "BodenfilterbeckenListe", "CBodenfilterbecken", "CBodenfilterbecken"},
    {&CTarveloObjekt::TeichListe, "TeichListe", "CTeich", "CTeich"},
    {&CTarveloObjekt::MRBasisListe, "MRBasisListe", "CMRBasisElement", "CMRBasisElement"},
    {&CTarveloObjekt::MuldenRigolenElementListe, "MuldenRigolenElementListe", "CMuldenRigolenElement", "CMuldenRigolenElement"},
    {&CTarveloObjekt::FlaechenVersickerungListe, "FlaechenVersickerungListe", "CFlaechenVersickerung", "CFlaechenVersickerung"},
    {&CTarveloObjekt::SchachtVersickerungListe, "SchachtVersickerungListe", "CSchachtVersickerung", "CSchachtVersickerung"},
    {&CTarveloObjekt::GruendachListe, "GruendachListe", "CGruendach", "CGruendach"},
    {&CTarveloObjekt::SpeicherListe, "SpeicherListe", "CSpeicher", "CSpeicher"},
    {&CTarveloObjekt::DurchlaufbeckenListe, "DurchlaufbeckenListe", "CDurchlaufbecken", "CDurchlaufbecken"},
    {&CTarveloObjekt::FangbeckenListe, "FangbeckenListe", "CFangbecken", "CFangbecken"},
    {&CTarveloObjekt::DBHListe, "DBHListe", "CDBH", "CDBH"},
    {&CTarveloObjekt::DBNListe, "DBNListe", "CDBN", "CDBN"},
    {&CTarveloObjekt::FBHListe, "FBHListe", "CFBH", "CFBH"},
    {&CTarveloObjekt::FBNListe, "FBNListe", "CFBN", "CFBN"},
    {&CTarveloObjekt::SKOEListe, "SKOEListe", "CSKOE", "CSKOE"},
    {&CTarveloObjekt::SKUEListe, "SKUEListe", "CSKUE", "CSKUE"},
    {&CTarveloObjekt::RueVerzweigungListe, "RueVerzweigungListe", "CRueVerzweigung", "CRueVerzweigung"},
    {&CTarveloObjekt::RegenueberlaufListe, "RegenueberlaufListe", "CRegenueberlauf", "CRegenueberlauf"},
    {&CTarveloObjekt::VerzweigungListe, "VerzweigungListe", "CVerzweigung", "CVerzweigung"},
    {&CTarveloObjekt::KlaeranlageListe, "KlaeranlageListe", "CKlaeranlage", "CKlaeranlage"},
    {&CTarveloObjekt::StoffAbsetzListe, "StoffAbsetzListe", "CStoffAbsetz", "CStoffAbsetz"},
    {&CTarveloObjekt::StoffParameterListe, "StoffParameterListe", "CStoffSewsysParameterSet", "CStoffSewsysParameterSet"},
    {&CTarveloObjekt::StoffRWListe, "StoffRWListe", "CStoffRW", "CStoffRW"},
    {&CTarveloObjekt::StoffTWListe, "StoffTWListe", "CStoffTW", "CStoffTW"},
    {&CTarveloObjekt::StoffGWListe, "StoffGWListe", "CStoffGW", "CStoffTW"},
    {&CTarveloObjekt::KlaerBeckenListe, "KlaerBeckenListe", "CKlaerBecken", "CKlaerBecken"},
    {&CTarveloObjekt::VorklaerBeckenListe, "VorklaerBeckenListe", "CVorklaerBecken", "CVorklaerBecken"},
    {&CTarveloObjekt::BelebungsBeckenListe, "BelebungsBeckenListe", "CBelebungsBecken", "CBelebungsBecken"},
    {&CTarveloObjekt::NachklaerBeckenListe, "NachklaerBeckenListe", "CNachklaerBecken", "CNachklaerBecken"},
    {&CTarveloObjekt::BelebungsverfahrenListe, "BelebungsverfahrenListe", "CBelebungsverfahren", "CBelebungsverfahren"},
    {&CTarveloObjekt::KalvectlListe, "KalvectlListe", "CKalvecontrol", "CKalvecontrol"},
};

std::map<std::string, CListenInfo*>& ListenInfoVonKlasse()
{
    static std::map<std::string, CListenInfo*> m;
    return m;
}

double BibliotheksVersion()
{
    return platform::kVersionMajor + platform::kVersionMinor / 10.0 + platform::kVersionThird / 100.0 +
           platform::kVersionFourth / 1000.0;
}

} // namespace

CTarveloObjekt::CTarveloObjekt()
{
    for (const ListenZeile& z : kListen)
        this->*z.member = nullptr;
    pNotifyWnd = nullptr;
    fProzent = 0.0;
    Init1();
}

CTarveloObjekt::~CTarveloObjekt()
{
    LoescheListen();
    for (const ListenZeile& z : kListen) {
        delete (this->*z.member);
        this->*z.member = nullptr;
    }
    cListen.clear();
}

int CTarveloObjekt::Init1()
{
    fVersion = BibliotheksVersion();
    fVersionsNummerDatei_g = fVersion;
    iHostcodeModell = iCallingProgramm_g;
    pNotifyWnd = nullptr;
    return InitListen();
}

int CTarveloObjekt::InitListen()
{
    cListen.clear();
    for (const ListenZeile& z : kListen) {
        const CRuntimeClass* klasse = CRuntimeClass::FromName(z.elementKlasse);
        CListenInfo* info = GetListenInfo(z.beschreibungsKlasse);
        CObjektListe* liste = new CObjektListe(this, UxString(z.name), info, klasse);
        delete (this->*z.member);
        this->*z.member = liste;
        cListen.push_back(liste);
    }
    pStoffG = nullptr;
    pAllgemein = nullptr;
    pFirmendaten = nullptr;
    pProjektdaten = nullptr;
    pWasserBilanz = nullptr;
    pFrachtBilanz = nullptr;
    pMassenErmittlung = nullptr;
    pBemessungsregen = nullptr;
    pKalvecontrol = nullptr;
    pNirvana = nullptr;
    pGrundwasser = nullptr;
    pFliessgewaesser = nullptr;
    pKlaeranlage = nullptr;
    pABPSicker = nullptr;
    pRigolenvorbelegung = nullptr;
    return 1;
}

int CTarveloObjekt::LoescheListen()
{
    if (AbflBildParamListeIntern)
        AbflBildParamListeIntern->LoescheListe();
    if (BodenListeIntern)
        BodenListeIntern->LoescheListe();
    if (Objektliste)
        Objektliste->LoescheListe();
    if (KennlinieListe)
        KennlinieListe->RemoveAll();
    ListeMitListen.clear();
    return 1;
}

CObjektListe* CTarveloObjekt::GetListe(const UxString& name) const
{
    for (CObjektListe* l : cListen)
        if (l && l->GetName() == name)
            return l;
    return nullptr;
}

void CTarveloObjekt::SendMessageA(unsigned message, unsigned wParam, double wert)
{
    fProzent = wert;
    if (!pNotifyWnd)
        return;
    LPARAM lParam = wert > 0.0 ? static_cast<LPARAM>(wert) : 0;
    pNotifyWnd->SendMessage(message, wParam, lParam);
}

int CTarveloObjekt::IsPelvarBasis()
{
    int h = iCallingProgramm_g;
    return (h == 1 || h == 3 || h == 5 || h == 6) ? 1 : 0;
}

int CTarveloObjekt::IsTovra()
{
    int h = iCallingProgramm_g;
    return (h == 4 || h == 7 || h == 8) ? 1 : 0;
}

void CTarveloObjekt::RegistriereListenInfo(CListenInfo* info, const char* klassenName)
{
    if (!info)
        return;
    ListInfoListe.push_back(info);
    if (klassenName)
        ListenInfoVonKlasse()[klassenName] = info;
}

CListenInfo* CTarveloObjekt::GetListenInfo(const char* klassenName)
{
    if (!klassenName)
        return nullptr;
    auto& m = ListenInfoVonKlasse();
    auto it = m.find(klassenName);
    return it == m.end() ? nullptr : it->second;
}

void CTarveloObjekt::InitTabellen()
{
    CObjekt::InitTabellen();
}

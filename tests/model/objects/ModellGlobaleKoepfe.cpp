// The header switches of every record class (also linked into the fuzz harnesses, which
// put the state back after every input).
#include "ModellGlobale.h"

#include "model/catchment/AbflBildParamBasis.h"
#include "model/catchment/AbflBildParamDezRWB.h"
#include "model/catchment/AbflBildParamDurch.h"
#include "model/catchment/AbflBildParamNatuerlich.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/Boden.h"
#include "model/catchment/BodenKlasse.h"
#include "model/catchment/DezRWBGebiet.h"
#include "model/catchment/Gebiet.h"
#include "model/catchment/Grundwasser.h"
#include "model/catchment/Landnutzung.h"
#include "model/flow/AbfDok.h"
#include "model/flow/Abfluss.h"
#include "model/flow/Einzelspeicher.h"
#include "model/flow/Entnahme.h"
#include "model/flow/ExternerZufluss.h"
#include "model/flow/Nirvana.h"
#include "model/flow/Trockenwetter.h"
#include "model/infiltration/Becken.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/infiltration/Bodenfilterbecken.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/MRBasisElement.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Rigole.h"
#include "model/infiltration/RigoleBasis.h"
#include "model/infiltration/SchachtVersickerung.h"
#include "model/infiltration/SickerBecken.h"
#include "model/infiltration/Sorvan.h"
#include "model/infiltration/VerdunstBecken.h"
#include "model/infiltration/VerdunstSickerBecken.h"
#include "model/network/Rohrleitung.h"
#include "model/network/Stauraumkanal.h"
#include "model/objects/Allgemein.h"
#include "model/objects/Kalvecontrol.h"
#include "model/objects/Objekt.h"
#include "model/objects/TextElement.h"
#include "model/quality/StoffAbsetz.h"
#include "model/quality/StoffG.h"
#include "model/quality/StoffKonz.h"
#include "model/rain/Bemessungsregen.h"
#include "model/rain/Ganglinie.h"
#include "model/rain/GanglinienBasis.h"
#include "model/rain/Jahresgang.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/Klima.h"
#include "model/rain/RegenMD.h"
#include "model/rain/Wellendatei.h"
#include "model/rain/Zeitreihe.h"
#include "model/results/AbflussBilanz.h"
#include "model/results/BeckenBilanz.h"
#include "model/results/BrauchwasserBilanz.h"
#include "model/results/FrachtBilanz.h"
#include "model/results/GueteBilanz.h"
#include "model/results/MassenErmittlung.h"
#include "model/results/MassenText.h"
#include "model/results/RegenBilanz.h"
#include "model/network/Durchlaufbecken.h"
#include "model/network/Fangbecken.h"
#include "model/network/RegenKlaerBecken.h"
#include "model/results/RueBilanz.h"
#include "model/results/WasserBilanz.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/Gruendach.h"
#include "model/retention/MRFlaeche.h"
#include "model/retention/RHB.h"
#include "model/retention/Teich.h"

#include "model/treatment/Belebungsverfahren.h"
#include "model/treatment/Klaeranlage.h"
#include "model/treatment/NachklaerBecken.h"
#include "model/treatment/VorklaerBecken.h"

// Gives the addresses of the switches, not their values, so that one list serves both directions:
// a ModellGlobale reads through it when it is built and writes through it when it goes. The saved
// values are matched to the switches by position alone, so two calls must return the same classes
// in the same order. Defined here and not in the header, it spares users of ModellGlobale the
// includes of the record classes.
std::vector<int*> ModellGlobale::AusgabeKoepfe()
{
    // A new record class with a switch of its own needs its include above and an entry here.
    // Without the entry nothing fails at once: the first test that writes such a record clears the
    // switch, it stays cleared, and a later test in the same process finds its output without the
    // header, depending on the order of the tests. With the entry, a switch that was 1 at the
    // start and 0 after writing is 1 again for the next test. The place of an entry in the list is
    // free, because saving and restoring both go through this same list.
    return {
        &CAbfDok::bAusgabeKopf,
        &CAbflBildParamBasis::bAusgabeKopf,
        &CAbflBildParamDurch::bAusgabeKopf,
        &CAbflBildParamNatuerlich::bAusgabeKopf,
        &CAbflBildParamSicker::bAusgabeKopf,
        &CAbflBildParamUndurch::bAusgabeKopf,
        &CAbfluss::bAusgabeKopf,
        &CAbflussBilanz::bAusgabeKopf,
        &CAbflussZeitreihe::bAusgabeKopf,
        &CAllgemein::bAusgabeKopf,
        &CBecken::bAusgabeKopf,
        &CSpeicher::bAusgabeKopf,
        &CFangbecken::bAusgabeKopf,
        &CFBH::bAusgabeKopf,
        &CFBN::bAusgabeKopf,
        &CDurchlaufbecken::bAusgabeKopf,
        &CDBH::bAusgabeKopf,
        &CDBN::bAusgabeKopf,
        &CRegenKlaerBecken::bAusgabeKopf,
        &CSKOE::bAusgabeKopf,
        &CSKUE::bAusgabeKopf,
        &CTransportBasis::bAusgabeKopf,
        &CAbflBildParamDezRWB::bAusgabeKopf,
        &CDezRWBGebiet::bAusgabeKopf,
        &CBeckenBilanz::bAusgabeKopf,
        &CBemessungsregen::bAusgabeKopf,
        &CBoden::bAusgabeKopf,
        &CBodenKlasse::bAusgabeKopf,
        &CBodenSpeicher::bAusgabeKopf,
        &CBodenfilterbecken::bAusgabeKopf,
        &CBrauchwasserBilanz::bAusgabeKopf,
        &CBrauchwasserSpeicher::bAusgabeKopf,
        &CEinzelspeicher::bAusgabeKopf,
        &CEntnahme::bAusgabeKopf,
        &CExternerZufluss::bAusgabeKopf,
        &CFirmendaten::bAusgabeKopf,
        &CFlaechenVersickerung::bAusgabeKopf,
        &CFrachtBilanz::bAusgabeKopf,
        &CGanglinie::bAusgabeKopf,
        &CGebiet::bAusgabeKopf,
        &CGruendach::bAusgabeKopf,
        &CGrundwasser::bAusgabeKopf,
        &CGueteBilanz::bAusgabeKopf,
        &CJahresgang::bAusgabeKopf,
        &CKalvecontrol::bAusgabeKopf,
        &CKennlinie::bAusgabeKopf,
        &CLandnutzung::bAusgabeKopf,
        &CMRBasisElement::bAusgabeKopf,
        &CMRFlaeche::bAusgabeKopf,
        &CMassenErmittlung::bAusgabeKopf,
        &CMassenTextAllg::bAusgabeKopf,
        &CMassenTextFormteil::bAusgabeKopf,
        &CMassenTextSchacht::bAusgabeKopf,
        &CMassenTextTitel::bAusgabeKopf,
        &CMonatsgang::bAusgabeKopf,
        &CMulde::bAusgabeKopf,
        &CMuldenRigolenElement::bAusgabeKopf,
        &CNirvana::bAusgabeKopf,
        &CObjekt::bAusgabeKopf,
        &CProjektdaten::bAusgabeKopf,
        &CRHB::bAusgabeKopf,
        &CRegenBilanz::bAusgabeKopf,
        &CRegenMD::bAusgabeKopf,
        &CRigole::bAusgabeKopf,
        &CRigoleBasis::bAusgabeKopf,
        &CRohrleitung::bAusgabeKopf,
        &CRueBilanz::bAusgabeKopf,
        &CSchachtVersickerung::bAusgabeKopf,
        &CSickerBecken::bAusgabeKopf,
        &CSorvan::bAusgabeKopf,
        &CStoffAbsetz::bAusgabeKopf,
        &CStoffG::bAusgabeKopf,
        &CStoffRW::bAusgabeKopf,
        &CStoffSewsysParameterSet::bAusgabeKopf,
        &CStoffTW::bAusgabeKopf,
        &CTagesgang::bAusgabeKopf,
        &CTeich::bAusgabeKopf,
        &CTemperatur::bAusgabeKopf,
        &CTextElement::bAusgabeKopf,
        &CTrockenwetter::bAusgabeKopf,
        &CVerdunstBecken::bAusgabeKopf,
        &CVerdunstSickerBecken::bAusgabeKopf,
        &CVerdunstung::bAusgabeKopf,
        &CWasserBilanz::bAusgabeKopf,
        &CWellendatei::bAusgabeKopf,
        &CWochengang::bAusgabeKopf,
        &CZeitreihe::bAusgabeKopf,
        &CKlaerBecken::bAusgabeKopf,
        &CVorklaerBecken::bAusgabeKopf,
        &CNachklaerBecken::bAusgabeKopf,
        &CKlaeranlage::bAusgabeKopf,
        &CBelebungsBecken::bAusgabeKopf,
        &CBelebungsverfahren::bAusgabeKopf,
    };
}


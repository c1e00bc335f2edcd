// Every sewer element's database record in every host: written, read into a new element and
// written again, the second record equals the first.
#include "model/container/TarveloObjekt.h"
#include "model/network/Durchlaufbecken.h"
#include "model/network/Fangbecken.h"
#include "model/network/Fliessgewaesser.h"
#include "model/network/RegenKlaerBecken.h"
#include "model/network/Regenueberlauf.h"
#include "model/network/Rohrleitung.h"
#include "model/network/Stauraumkanal.h"
#include "model/network/Verzweigung.h"
#include "model/objects/DBFeldListe.h"
#include "../objects/DBRundreise.h"
#include "model/objects/Global.h"
#include "../objects/ModellGlobale.h"
#include "platform/FakeUiServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using dbrundreise::K;
using dbrundreise::Klasse;

// Runs 11 classes in 8 hosts, 88 round trips, each with a new model.
TEST(NetworkDatenbank, RecordReadBackIsWrittenAlikeInEveryHost)
{
    ModellGlobale globale;
    platform::ScopedFakeUi ui;
    const Klasse klassen[] = {
        K<CFBH>("CFBH"), K<CFBN>("CFBN"), K<CDBH>("CDBH"), K<CDBN>("CDBN"), K<CSKOE>("CSKOE"), K<CSKUE>("CSKUE"),
        K<CRegenKlaerBecken>("CRegenKlaerBecken"), K<CRegenueberlauf>("CRegenueberlauf"),
        K<CVerzweigung>("CVerzweigung"), K<CFliessgewaesser>("CFliessgewaesser"), K<CRohrleitung>("CRohrleitung"),
    };
    for (const Klasse& k : klassen)
        for (int host = 1; host <= 8; ++host) {
            SCOPED_TRACE(std::string(k.name) + " host " + std::to_string(host));
            // The host decides which fields a record has, so it is set before the model and the
            // field lists are made.
            iCallingProgramm_g = host;
            CTarveloObjekt model;
            CDBFeldListe erste(2802, 39), zweite(2802, 39);
            k.erzeuge(&erste);
            k.erzeuge(&zweite);
            // Both elements are declared after the model and so are destroyed before it.
            std::unique_ptr<CAbfluss> a(k.neu(&model, "A1"));
            a->setKommentar(UxString("Kommentar A"));
            a->setNameZiel(UxString("Kläranlage"));
            a->setNameZielQueb(UxString("Bach"));
            // The order is evaporation, outflow, infiltration. Three different values make a swap
            // between fields visible.
            a->setWBProz(11.0, 22.0, 67.0);
            const int ende = a->SchreibeDBFelder(&erste, 0);
            // Starts under another name and without the settings of the first, so a written field
            // that is not read back shows up as a difference in the second record.
            std::unique_ptr<CAbfluss> b(k.neu(&model, "B1"));
            // Reading must stop at the position where writing stopped; otherwise fields that
            // follow in the same list would be shifted.
            EXPECT_EQ(b->LeseDBFelder(&erste, 0), ende);
            EXPECT_EQ(b->SchreibeDBFelder(&zweite, 0), ende);
            dbrundreise::GleicheFelder(erste, zweite);
            // The design host's record carries the water-balance shares: they come back.
            bool mitAnteilen = false;
            // Fields count from 1 up to and including GetCount(). Looking for the field itself
            // avoids tying the check to a host number.
            for (int p = 1; p <= erste.GetCount(); ++p)
                mitAnteilen = mitAnteilen || erste.GetFeld(p)->sName == "ProzQab";
            if (mitAnteilen) {
                EXPECT_DOUBLE_EQ(b->getProzVerd(), 11.0);
                EXPECT_DOUBLE_EQ(b->getProzQab(), 22.0);
                EXPECT_DOUBLE_EQ(b->getProzVers(), 67.0);
            }
        }
}

} // namespace

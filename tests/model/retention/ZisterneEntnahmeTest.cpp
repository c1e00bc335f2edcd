// A cistern's withdrawal in the yearly water balance is its share of what reaches it, not
// its demand: where that share books more than the yearly demand, its balance row says so
// beside the figure, in the unit of each table, and its note names the shares it comes from.
#include "../container/JedeAntwortUi.h"
#include "../objects/ModellGlobale.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Entnahme.h"
#include "model/objects/Global.h"
#include "model/rain/Bemessungsregen.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/MRFlaeche.h"
#include "tests/common/Dezimal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class RetentionZisterneEntnahme : public ::testing::Test {
protected:
    void SetUp() override
    {
        iCallingProgramm_g = 6;
        CTarveloObjekt::InitTabellen();
        model = std::make_unique<CTarveloObjekt>(nullptr, UxString("Tarveloobjekt"), 0.0);
        model->pBemessungsregen->NBrutto = 650.0;
        // The trial's hall roof to a cistern for toilet flushing: 300 l a day, 109.5 m³ a year.
        zisterne = new CBrauchwasserSpeicher(model.get(), UxString("Zisterne1"));
        zisterne->Neu();
        CEntnahme* e = zisterne->GetEntnahme();
        e->bAuto = 0;
        e->fEntnahmeHaushalt = 300.0;
        e->fEntnahmeGarten = 0.0;
        auto* dach = new CMRFlaeche(model.get(), UxString("Halle"));
        dach->Neu();
        dach->setFlaeche(0.24);
        dach->setNameABP(UxString(3023u));
        dach->setNameZiel(zisterne->getName());
        model->InitBestand();
        zisterne->BerechneVolumenEtc();
        model->BerechnenWB();
    }

    std::string Zelle(int tabelle, int spalte) { return zisterne->GetTabellenText(tabelle, spalte).Trim().str(); }

    testhilfe::Dezimal dezimal{','};
    ModellGlobale globale;
    JedeAntwortUi ui;
    std::unique_ptr<CTarveloObjekt> model;
    CBrauchwasserSpeicher* zisterne = nullptr;
};

std::string Zahl(const char* format, double v) { return platform::FormatDouble(format, v); }

TEST_F(RetentionZisterneEntnahme, AWithdrawalAboveTheDemandIsSaidInTheRowAndTheNoteNamesTheShares)
{
    ASSERT_NEAR(zisterne->GetEntnahme()->fBedarfRW, 109.5, 1e-9);
    const double Q = zisterne->getQzuWB();
    ASSERT_GT(Q * 0.88, 109.5 * 5.0) << "the roof brings far more than the cistern's users take";
    // The preset shares stay: the balance books 88 % of the inflow as withdrawal.
    EXPECT_DOUBLE_EQ(zisterne->getProzVers(), 88.0);
    EXPECT_DOUBLE_EQ(zisterne->getProzQab(), 12.0);

    const double A = zisterne->getWBFlaecheGesamt() * 10000.0;
    ASSERT_GT(A, 0.0);
    EXPECT_EQ(Zelle(0, 5), Zahl("%.1f", Q * 0.88) + " > Bedarf 109,5");
    EXPECT_EQ(Zelle(1, 5), Zahl("%.0f", Q * 0.88 * 1000.0 / A) + " > Bedarf " + Zahl("%.0f", 109.5 * 1000.0 / A));
    EXPECT_EQ(Zelle(2, 5), "88,0 > Bedarf " + Zahl("%.1f", 109.5 * 100.0 / Q));
    for (int t = 0; t < 3; ++t)
        for (int spalte : {3, 4, 6})
            EXPECT_EQ(Zelle(t, spalte).find("Bedarf"), std::string::npos) << t << " " << spalte;

    const std::string hinweis = zisterne->EntnahmeHinweis(Q).str();
    const std::initializer_list<std::string> teile = {
        "Zisterne Zisterne1",
        "Entnahme von " + Zahl("%.1f", Q * 0.88) + " m\xb3/a",
        "(88,0 % ihres Zuflusses von " + Zahl("%.1f", Q) + " m\xb3/a)",
        "Jahresbedarf von 109,5 m\xb3/a",
        "Entnahme 88,0 %, Abfluss 12,0 %",
        "88 % Entnahme und 12 % \xdc" "berlauf",
        "Seite \x84Wasserbilanz\x93"};
    for (const std::string& teil : teile)
        EXPECT_NE(hinweis.find(teil), std::string::npos) << teil << "\n" << hinweis;
}

TEST_F(RetentionZisterneEntnahme, AWithdrawalTheDemandTakesWholeIsNotMarked)
{
    const double Q = zisterne->getQzuWB();
    // A demand a little above what the shares book, and one just below it.
    zisterne->GetEntnahme()->fBedarfRW = Q * 0.88 + 0.01;
    EXPECT_TRUE(zisterne->EntnahmeHinweis(Q).IsEmpty());
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ(Zelle(t, 5).find("Bedarf"), std::string::npos) << t;
    zisterne->GetEntnahme()->fBedarfRW = Q * 0.88 - 0.1;
    EXPECT_FALSE(zisterne->EntnahmeHinweis(Q).IsEmpty());
    // Shares the user lowered below the demand: nothing to say.
    zisterne->GetEntnahme()->fBedarfRW = 109.5;
    zisterne->setWBProz(0.0, 95.0, 5.0);
    EXPECT_TRUE(zisterne->EntnahmeHinweis(Q).IsEmpty());
}

} // namespace

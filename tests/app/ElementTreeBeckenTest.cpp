// The element chooser's sewer tanks: the rainwater settling tank and the overflow basin.
#include "app/MainFrm.h"
#include "app/PelvarApp.h"
#include "app/PelvarDoc.h"
#include "app/PelvarTreeView.h"
#include "model/container/TarveloObjekt.h"
#include "model/network/Durchlaufbecken.h"
#include "model/network/RegenKlaerBecken.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Kennlinie.h"
#include "platform/FakeUiServices.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Starts the program under a fake user interface and inserts two sewer tanks through the tree
// view, code 140 for the settling tank and 143 for the overflow basin. Each insert must return an
// object of the right class that also stands in the model's lists. A third insert names an
// existing basin, which turns it into a copy under a new name.
TEST(ElementTreeBecken, ChooserCreatesSettlingTankAndOverflowBasin)
{
    // Declared before the program, so it is destroyed after it and still stands in for the real
    // boxes while the program closes.
    platform::ScopedFakeUi ui;
    auto app = std::make_unique<CPelvarApp>();
    app->m_bSplash = false;
    app->SetCommandLine({});
    ASSERT_TRUE(app->InitInstance());
    auto* frame = dynamic_cast<CMainFrame*>(app->m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    auto* doc = dynamic_cast<CPelvarDoc*>(app->GetDocTemplate()->GetDocument());
    auto* tree = dynamic_cast<CPelvarTreeView*>(frame->GetTreeView());
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(tree, nullptr);
    doc->m_bPropertyDialogAuto = 0;
    CTarveloObjekt* model = doc->GetTarveloObjekt();

    auto* rkb = dynamic_cast<CRegenKlaerBecken*>(tree->InsertObjekt(140, UxString("RKB1")));
    ASSERT_NE(rkb, nullptr);
    EXPECT_TRUE(model->RKBListe->Contains(rkb));
    EXPECT_EQ(rkb->getTypName(), "RKB");
    EXPECT_FALSE(rkb->getNameZiel().IsEmpty()) << "a new element flows to the outlet";
    ASSERT_NE(rkb->getKennlinieQab(), nullptr);

    auto* rue = dynamic_cast<CDBH*>(tree->InsertObjekt(143, UxString("RUEB1")));
    ASSERT_NE(rue, nullptr);
    EXPECT_TRUE(model->DBHListe->Contains(rue));
    // The overflow basin belongs to two lists at once, its own and the storage list.
    EXPECT_TRUE(model->SpeicherListe->Contains(rue));

    // A second one from the first takes its data under a new name.
    rue->fKlaerLaenge = 3.5;
    auto* kopie = dynamic_cast<CDBH*>(tree->InsertObjekt(143, rue->getName()));
    ASSERT_NE(kopie, nullptr);
    EXPECT_NE(kopie->getName(), rue->getName());
    EXPECT_DOUBLE_EQ(kopie->fKlaerLaenge, 3.5);
}

} // namespace

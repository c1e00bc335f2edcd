// The swale-trench element's throttle page in the sheet follows the type chosen on its name
// page: the unnetworked element has no throttle, and the page says so.
#include "designdialogs/MRERigolenPages.h"
#include "designdialogs/PelvarPropertySheetBasis.h"
#include "designdialogs/RigolenPages.h"

#include "model/container/TarveloObjekt.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/rain/Bemessungsregen.h"
#include "platform/FakeUiServices.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "AnlagenTestModell.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The base class supplies the model and the sheet; the element is not kept here, as the test
// reaches it by its name MR1.
class MRETypDrossel : public anlagen::Modell {
protected:
    void SetUp() override
    {
        anlagen::Modell::SetUp();
        CRigoleBasis::InitFuellkoerper();
        auto* mr = new CMuldenRigolenElement(&model, UxString("MR1"));
        mr->Neu();
    }

    anlagen::Host host{6};
};

TEST_F(MRETypDrossel, TheThrottleOfAnUnnetworkedElementCannotBeSetAndThePageSaysWhy)
{
    auto sheet = Sheet(131, "MR1");
    CRigolenDrosselPage& drossel = sheet->m_pageRigolenDrossel;
    const int seite = sheet->GetPageIndex(&drossel);
    ASSERT_GE(seite, 0);
    auto* hinweis = drossel.GetWidget()->findChild<QLabel*>(QStringLiteral("ohneDrossel"));
    ASSERT_NE(hinweis, nullptr);
    auto frei = [&](int id) { return drossel.GetDlgItem(id)->isEnabled(); };

    // Ends on 0 again, so the way back from a networked type is covered as well as the first
    // display.
    for (int typ : {0, 1, 2, 0}) {
        SCOPED_TRACE(typ);
        ASSERT_TRUE(sheet->SetActivePage(0));
        sheet->m_pageMREName.OnTyp(typ);
        // The type is set on the name page and the throttle page is then activated with no other
        // call, so it must pick up the change by itself.
        ASSERT_TRUE(sheet->SetActivePage(seite));
        const bool ohne = typ == 0;
        // isVisibleTo asks about the label relative to its page, so the answer does not depend on
        // the window being on screen.
        EXPECT_EQ(hinweis->isVisibleTo(drossel.GetWidget()), ohne);
        EXPECT_EQ(frei(19513), !ohne) << "the automatic flag";
        EXPECT_EQ(frei(19525), !ohne) << "the yield per hectare, automatic";
        // Stays disabled for every type, since the automatic flag remains set throughout.
        EXPECT_FALSE(frei(19557)) << "the throttle, computed while automatic";
    }
    EXPECT_NE(hinweis->text().indexOf(QStringLiteral("unvernetzt")), -1);
    drossel.GetWidget()->resize(460, 480);
    anlagen::Bildschirmfoto(drossel, "mre_unvernetzt_drossel");
}

} // namespace

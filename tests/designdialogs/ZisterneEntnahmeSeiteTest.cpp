// The cistern's water-balance page says under its figures when the shares book a withdrawal
// above the yearly demand, and stops saying it once the shares typed there stay below it.
#include "designdialogs/PelvarPropertySheetBasis.h"

#include "model/catchment/AbflBildParamUndurch.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Entnahme.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/MRFlaeche.h"
#include "platform/FakeUiServices.h"
#include "tests/common/Dezimal.h"
#include "tests/common/Host.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Builds a roof area that drains into a cistern, computes the water balance and opens the sheet on
// the cistern. The note must first appear with its figures and then vanish after a smaller share
// is typed.
TEST(ZisterneEntnahmeSeite, TheBalancePageSaysWhenTheSharesWithdrawMoreThanTheDemand)
{
    testhilfe::Host host{6};
    // The decimal comma has to be set before the page writes its note, since the expected parts
    // read "1372,8" and "88,0 %".
    testhilfe::Dezimal dezimal{','};
    platform::ScopedFakeUi ui;
    platform::CFakeWnd fenster;
    CTarveloObjekt model;
    model.InitNirvanaEtc();
    model.fJahresNiederschlag = 650.0;
    auto* dach = new CAbflBildParamUndurch(&model, UxString("Dach"));
    // The second share is the runoff: at 100 % nothing is lost on the roof and the full 1,560 m³
    // reach the cistern.
    dach->setWBProz(0.0, 100.0, 0.0, 0);
    auto* z = new CBrauchwasserSpeicher(&model, UxString("Zisterne1"));
    z->Neu();
    CEntnahme* e = z->GetEntnahme();
    // With the automatic off, the typed 300 per day stays as it is and makes a yearly demand of
    // 300 x 0.365 = 109.5 m³.
    e->bAuto = 0;
    e->fEntnahmeHaushalt = 300.0;
    e->fEntnahmeGarten = 0.0;
    z->BerechneVolumenEtc();
    auto* halle = new CMRFlaeche(&model, UxString("Halle"));
    halle->setFlaeche(0.24);
    halle->setNameABP(UxString("Dach"));
    halle->setNameZiel(UxString("Zisterne1"));
    // The area refers to roof and cistern by name, so all three exist and carry their names before
    // Zuordnen, and the balance is computed last.
    model.Zuordnen();
    model.SetzeVorgaenger(0);
    model.BerechnenWB();

    auto sheet = std::make_unique<CPelvarPropertySheetBasis>(&fenster, 0);
    sheet->Create(&fenster);
    sheet->Fuelle(&model, 133, UxString("Zisterne1"));
    CAbflussWBPage& p = sheet->m_pageAbflussWB;
    ASSERT_TRUE(sheet->SetActivePage(sheet->GetPageIndex(&p)));
    auto* hinweis = p.GetWidget()->findChild<QLabel*>(QStringLiteral("entnahmeHinweis"));
    ASSERT_NE(hinweis, nullptr);
    // 2,400 m² under 650 mm, all to the cistern: 1,560 m³, of which 88 % is booked as withdrawal.
    EXPECT_NEAR(p.GetWerte().versickerung, 1560.0 * 0.88, 1e-6);
    // The sheet has not been shown yet, so isVisible() would be false in any case. isVisibleTo
    // asks whether the label would appear once the page does.
    EXPECT_TRUE(hinweis->isVisibleTo(p.GetWidget()));
    const QString text = hinweis->text();
    for (const char16_t* teil :
         {u"Entnahme von 1372,8 m³/a", u"Jahresbedarf von 109,5 m³/a", u"Entnahme 88,0 %, Abfluss 12,0 %"})
        EXPECT_TRUE(text.contains(QString::fromUtf16(teil)))
            << QString::fromUtf16(teil).toStdString() << "\n" << text.toStdString();
    p.GetWidget()->resize(520, 520);
    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(p.Grab().save(dir + QStringLiteral("/zisterne_wasserbilanz_entnahme.png")));

    // A withdrawal share typed on the page that stays below the demand: the note goes.
    QWidget* blatt = sheet->GetDialog();
    blatt->show();
    // Qt gives keyboard focus only within the active window. The loop waits at most 20 x 20 ms for
    // that and then goes on regardless.
    for (int i = 0; i < 20 && QApplication::activeWindow() != blatt; ++i) {
        blatt->activateWindow();
        QTest::qWait(20);
    }
    auto* feld = qobject_cast<QLineEdit*>(p.GetDlgItem(19638));
    ASSERT_NE(feld, nullptr);
    feld->setFocus(Qt::MouseFocusReason);
    // With everything selected, the typed 5 replaces the old share instead of being added to it.
    feld->selectAll();
    QTest::keyClicks(feld, QStringLiteral("5"));
    // Leaving the field by Tab is what makes the page take the value over.
    QTest::keyClick(feld, Qt::Key_Tab);
    QApplication::processEvents();
    // 5 % of 1,560 m³ is 78 m³, below the demand of 109.5 m³, so the note has no more reason to
    // show.
    EXPECT_DOUBLE_EQ(p.GetObjekt()->getProzVers(), 5.0);
    EXPECT_FALSE(hinweis->isVisibleTo(p.GetWidget())) << hinweis->text().toStdString();
}

} // namespace

// What the element sheet tells the main window by posted messages arrives whole, also when the
// sheet is gone before the messages are delivered: a wizard started over a sheet with unsaved
// input saves that input on "Ja", closes the sheet and runs its own event loop, which delivers
// the sheet's messages. Built once more under both sanitizers (tests/CMakeLists.txt).
#include "TestProgramm.h"
#include "app/StepByStepDialog.h"
#include "framework/PropertySheetBasis.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/ObjektListe.h"
#include "platform/FakeUiServices.h"
#include "platform/Wnd.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/QtText.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Qt::Literals::StringLiterals;
using platform::ScopedFakeUi;

namespace {

// Acts in the first modal dialog that opens, from inside its event loop, and closes it.
void ImAssistenten(std::function<void(QDialog*)> tun)
{
    QTimer::singleShot(5, [tun = std::move(tun)]() mutable {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!w) return ImAssistenten(std::move(tun));
        tun(w);
        if (QApplication::activeModalWidget() == w) w->reject();
    });
}

bool ImBaum(const testapp::Programm& p, const QString& text)
{
    return !p.tree()->GetTreeCtrl().findItems(text, Qt::MatchExactly | Qt::MatchRecursive).isEmpty();
}

} // namespace

TEST(SheetNachrichten, InputSavedWhenAWizardStartsReachesTheTreeAfterTheSheetHasGone)
{
    struct Fall {
        const char* weg;
        std::function<void(testapp::Programm&, ScopedFakeUi&)> starte;
    };
    const Fall faelle[] = {
        {"guide step 1", [](testapp::Programm& p, ScopedFakeUi&) {
             auto* knopf = qobject_cast<QPushButton*>(p.frame()->GetStepByStepDialog()->GetDlgItem(24010));
             ASSERT_NE(knopf, nullptr);
             knopf->click();
         }},
        {"guide step 4", [](testapp::Programm& p, ScopedFakeUi& ui) {
             p.doc()->m_iMarken[CStepByStepDialogBasis::Wasserbilanz] = 1;
             ui.QueueMessageBoxAnswer(IDNO, "weitere Fläche");
             auto* knopf = qobject_cast<QPushButton*>(p.frame()->GetStepByStepDialog()->GetDlgItem(24011));
             ASSERT_NE(knopf, nullptr);
             knopf->click();
         }},
        {"guide step 5", [](testapp::Programm& p, ScopedFakeUi& ui) {
             p.doc()->m_iMarken[CStepByStepDialogBasis::Flaechen] = 1;
             // The chooser's answer: a trench.
             p.frame()->GetStepByStepDialog()->m_waehleTyp = [] { return 4; };
             ui.QueueMessageBoxAnswer(IDNO, "Bewirtschaftungsmaßnahme");
             auto* knopf = qobject_cast<QPushButton*>(p.frame()->GetStepByStepDialog()->GetDlgItem(24013));
             ASSERT_NE(knopf, nullptr);
             knopf->click();
         }},
        {"new swale command", [](testapp::Programm& p, ScopedFakeUi&) { ASSERT_TRUE(p.frame()->SendCommand(19708)); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.weg);
        ScopedFakeUi ui;
        testapp::Programm p;
        ASSERT_TRUE(p.started);
        new CMulde(p.model(), UxString("Mulde 1"));
        p.model()->Zuordnen();
        p.tree()->PopulateTree();
        ASSERT_TRUE(p.frame()->SendCommand(19724));

        // The swale's sheet with a new name typed and not applied.
        testapp::DoppelklickImBaum(p, u"Mulde 1"_s);
        CPropertySheetBasis* sheet = p.frame()->GetModelessSheet();
        ASSERT_NE(sheet, nullptr);
        QPointer<QWidget> fenster = sheet->GetWidget();
        QLineEdit* name = nullptr;
        for (QLineEdit* e : fenster->findChildren<QLineEdit*>(DlgItemName(10058)))
            if (e->isVisible()) name = e;
        ASSERT_NE(name, nullptr);
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, u"Mulde Nord"_s);
        emit name->editingFinished();
        ASSERT_TRUE(sheet->GetDatenGeaendert());

        ui.QueueMessageBoxAnswer(IDYES, "Möchten Sie die Änderungen speichern?");
        int zugestellt = -1;
        bool imBaum = false;
        ImAssistenten([&](QDialog*) {
            // What the program's event loop does while the wizard runs.
            zugestellt = platform::DispatchPostedMessages();
            QApplication::processEvents();
            imBaum = ImBaum(p, u"Mulde Nord"_s);
        });
        fall.starte(p, ui);
        platform::DispatchPostedMessages();
        QApplication::processEvents();

        // The sheet went before the wizard ran; its messages were delivered in the wizard.
        EXPECT_TRUE(fenster.isNull());
        EXPECT_EQ(p.frame()->GetModelessSheet(), nullptr);
        EXPECT_GE(zugestellt, 1);
        EXPECT_TRUE(imBaum);
        // The input was saved, and the tree names the swale by it.
        EXPECT_NE(p.model()->Objektliste->find(UxString("Mulde Nord")), nullptr);
        EXPECT_EQ(p.model()->Objektliste->find(UxString("Mulde 1")), nullptr);
        EXPECT_TRUE(ImBaum(p, u"Mulde Nord"_s));
        EXPECT_FALSE(ImBaum(p, u"Mulde 1"_s));
        EXPECT_EQ(ui.PendingAnswers(), 0);
        EXPECT_TRUE(ui.Failures().empty());
    }
}

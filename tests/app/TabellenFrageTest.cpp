// The table's questions and menu as a user closes them: the question of a paste about a missing
// object, closed with Escape or the close box, gives that row the answer the row before got (at
// first: skip) and asks about the next; so closed, the delete question keeps that object and asks
// about the next; the context menu closed without a choice shows the model anew.
#include "TestProgramm.h"
#include "app/MainFrm.h"
#include "app/PelvarListView.h"
#include "app/PelvarTreeView.h"
#include "framework/ListViewBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "platform/FakeUiServices.h"
#include "platform/ui/QtText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using platform::ScopedFakeUi;

namespace {

CListCtrlEx& Tabelle(CMainFrame* frame) { return dynamic_cast<CListViewBasis*>(frame->GetListView())->GetListCtrl(); }

int ZeileMit(CMainFrame* frame, const QString& text)
{
    CListCtrlEx& t = Tabelle(frame);
    for (int i = 0; i < t.GetItemCount(); ++i)
        if (ToQString(t.GetItemText(i, 0)) == text) return i;
    return -1;
}

void KlickeZeile(CMainFrame* frame, int zeile, Qt::KeyboardModifiers mod = {})
{
    CListCtrlEx& t = Tabelle(frame);
    QTest::mouseClick(t.viewport(), Qt::LeftButton, mod, t.visualRect(t.model()->index(zeile, 0)).center());
    QApplication::processEvents();
}

// How the question dialog is closed.
enum class Schluss { Escape, Schliessfeld, Ja, Nein };

// Answers each question dialog ("Ja", "Ja, alle", "Nein", "Abbrechen") as it comes, in turn.
struct Antworten {
    std::vector<Schluss> reihe;
    std::vector<QString> fragen;
    QTimer uhr;

    explicit Antworten(std::vector<Schluss> r) : reihe(std::move(r))
    {
        uhr.setInterval(5);
        QObject::connect(&uhr, &QTimer::timeout, [this] {
            auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!w || !w->isVisible() || !w->findChild<QAbstractButton*>(u"id923"_s) || w->property("beantwortet").toBool()) return;
            w->setProperty("beantwortet", true);
            auto* text = w->findChild<QLabel*>(u"id925"_s);
            fragen.push_back(text ? text->text() : QString());
            const Schluss s = fragen.size() <= reihe.size() ? reihe[fragen.size() - 1] : Schluss::Escape;
            QTimer::singleShot(0, w, [w, s] {
                switch (s) {
                case Schluss::Escape: QTest::keyClick(w, Qt::Key_Escape); break;
                case Schluss::Schliessfeld: w->close(); break;
                case Schluss::Ja: w->findChild<QAbstractButton*>(u"id920"_s)->click(); break;
                case Schluss::Nein: w->findChild<QAbstractButton*>(u"id922"_s)->click(); break;
                }
            });
        });
        uhr.start();
    }
};

struct Plan {
    ScopedFakeUi ui;
    testapp::Programm p;
    CMainFrame* frame = nullptr;
    Plan()
    {
        frame = p.frame();
        frame->GetWidget()->resize(1280, 800);
        frame->GetWidget()->show();
        for (const char* name : {"Mulde1", "Mulde2", "Mulde3"}) new CMulde(p.model(), UxString(name));
        p.model()->Zuordnen();
        p.tree()->PopulateTree();
        QApplication::processEvents();
    }
    bool Da(const char* name) const { return p.model()->Objektliste->find(UxString(name)) != nullptr; }
};

} // namespace

TEST(TabellenFrage, EscapeOrTheCloseBoxOnTheQuestionOfAPasteKeepsTheAnswerOfTheRowBeforeAndGoesOn)
{
    Plan plan;
    ASSERT_TRUE(plan.p.started);
    testapp::KlickImBaum(plan.frame, u"Mulden"_s);
    auto* liste = dynamic_cast<CListViewBasis*>(plan.frame->GetListView());
    ASSERT_NE(liste->GetTabelle(), nullptr);
    const CString titel = liste->GetTabelle()->GetFeldInfo()[0].sText;
    // At first closing skips; after "Ja" it creates, after "Nein" it skips again.
    Antworten antworten({Schluss::Escape, Schluss::Ja, Schluss::Schliessfeld, Schluss::Escape, Schluss::Nein,
                         Schluss::Schliessfeld, Schluss::Escape});
    liste->TabelleEinfuegen(titel + ";\nNeu1;\nNeu2;\nNeu3;\nNeu4;\nNeu5;\nNeu6;\nNeu7;\n");
    QApplication::processEvents();
    EXPECT_EQ(antworten.fragen.size(), 7u) << "one question per missing row";
    const bool erwartet[] = {false, true, true, true, false, false, false};
    for (int i = 0; i < 7; ++i) {
        const std::string name = "Neu" + std::to_string(i + 1);
        EXPECT_EQ(plan.Da(name.c_str()), erwartet[i]) << name;
    }
    // The paste went to its end: the table shows the new rows.
    EXPECT_GE(ZeileMit(plan.frame, u"Neu4"_s), 0);
}

TEST(TabellenFrage, EscapeOrTheCloseBoxOnTheDeleteQuestionKeepsThatObjectAndAsksAboutTheNext)
{
    Plan plan;
    ASSERT_TRUE(plan.p.started);
    testapp::KlickImBaum(plan.frame, u"Mulden"_s);
    for (const QString& name : {u"Mulde1"_s, u"Mulde2"_s, u"Mulde3"_s}) {
        const int zeile = ZeileMit(plan.frame, name);
        ASSERT_GE(zeile, 0);
        KlickeZeile(plan.frame, zeile, name == u"Mulde1"_s ? Qt::KeyboardModifiers{} : Qt::ControlModifier);
    }
    // The last marked first: Mulde3 (Escape), Mulde2 (close box), Mulde1 ("Ja").
    Antworten antworten({Schluss::Escape, Schluss::Schliessfeld, Schluss::Ja});
    QTest::keyClick(&Tabelle(plan.frame), Qt::Key_Delete);
    QApplication::processEvents();
    ASSERT_EQ(antworten.fragen.size(), 3u) << "one question per marked object";
    EXPECT_TRUE(antworten.fragen[0].contains(u"Mulde3"_s)) << antworten.fragen[0].toStdString();
    EXPECT_TRUE(plan.Da("Mulde3"));
    EXPECT_TRUE(plan.Da("Mulde2"));
    EXPECT_FALSE(plan.Da("Mulde1"));
}

TEST(TabellenFrage, TheDesignTablesContextMenuClosedWithoutAChoiceShowsTheModelAnew)
{
    Plan plan;
    ASSERT_TRUE(plan.p.started);
    testapp::KlickImBaum(plan.frame, u"Bemessung"_s);
    const int zeile = ZeileMit(plan.frame, u"Mulde1"_s);
    ASSERT_GE(zeile, 0);
    KlickeZeile(plan.frame, zeile);
    // A facility that joined the model behind the table's back.
    new CMulde(plan.p.model(), UxString("Mulde4"));
    ASSERT_LT(ZeileMit(plan.frame, u"Mulde4"_s), 0);
    bool menue = false;
    QTimer::singleShot(0, [&menue] {
        if (QWidget* w = QApplication::activePopupWidget()) {
            menue = true;
            QTest::keyClick(w, Qt::Key_Escape);
        }
    });
    CListCtrlEx& t = Tabelle(plan.frame);
    const QPoint punkt = t.visualRect(t.model()->index(ZeileMit(plan.frame, u"Mulde1"_s), 0)).center();
    QContextMenuEvent klick(QContextMenuEvent::Mouse, punkt, t.viewport()->mapToGlobal(punkt));
    QApplication::sendEvent(t.viewport(), &klick);
    QApplication::processEvents();
    EXPECT_TRUE(menue);
    EXPECT_GE(ZeileMit(plan.frame, u"Mulde4"_s), 0);
    EXPECT_TRUE(plan.ui.Failures().empty());
}

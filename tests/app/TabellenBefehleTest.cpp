// The table's controls as a user reaches them: the view toolbar's options and copy buttons,
// the options sheet's table page, the context menu's options, the view box beside the
// buttons, the field/value tables of the firm and project data; the delete question that
// names who will drain to the outlet; and the warning for an area of 0 m².
#include "TestProgramm.h"
#include "app/MainFrm.h"
#include "app/PelvarDoc.h"
#include "app/PelvarListView.h"
#include "app/PelvarPropertySheet.h"
#include "app/PelvarTreeView.h"
#include "framework/ListViewBasis.h"
#include "framework/OptionenSheet.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/AbfDok.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/TextElement.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/MRFlaeche.h"
#include "platform/FakeUiServices.h"
#include "platform/ui/QtText.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using platform::ScopedFakeUi;
using platform::UiCall;

namespace {

// Looks for the exact text at any depth and returns the first match, or null. Exact matching
// matters: "Flächen" must not find "befestigte Flächen".
QTreeWidgetItem* finde(QTreeWidget* baum, const QString& text)
{
    const auto treffer = baum->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return treffer.isEmpty() ? nullptr : treffer.front();
}

// A click on a row of the table.
void klickeZeile(CMainFrame* frame, int zeile)
{
    // A failed ASSERT leaves only this helper; the calling test goes on. The same holds for the
    // other void helpers here.
    auto* liste = dynamic_cast<CListViewBasis*>(frame->GetListView());
    ASSERT_NE(liste, nullptr);
    CListCtrlEx& tabelle = liste->GetListCtrl();
    // The rectangle is in viewport coordinates and depends on the current scroll position and
    // layout. The row has to be in view for the click to hit it, which is why the tests enlarge
    // the window first.
    const QRect r = tabelle.visualRect(tabelle.model()->index(zeile, 0));
    QTest::mouseClick(tabelle.viewport(), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
}

// The toolbar with id 59414 must exist, since its widget is fetched without a check. Both the
// button clicks and the position measurements go through here.
QToolBar* ansichtsLeiste(CMainFrame* frame) { return frame->GetToolBar(59414)->GetWidget(); }

void klickeKnopf(CMainFrame* frame, UINT befehl)
{
    // The buttons' states are brought up to date first, so the enabled check below sees the state
    // that fits the current view and selection.
    frame->UpdateCommandUI();
    // widgetForAction gives null when the action is not on this toolbar, so the check below also
    // proves that the button sits there.
    QWidget* knopf = ansichtsLeiste(frame)->widgetForAction(frame->FindCommandAction(befehl));
    ASSERT_NE(knopf, nullptr) << befehl;
    ASSERT_TRUE(knopf->isEnabled()) << befehl;
    QTest::mouseClick(knopf, Qt::LeftButton);
}

// Copies the text of each cell, row by row, so a snapshot taken before a command can be compared
// with one taken after it. The current list view must be a CListViewBasis.
std::vector<std::vector<QString>> zeilen(CMainFrame* frame)
{
    std::vector<std::vector<QString>> r;
    auto* liste = dynamic_cast<CListViewBasis*>(frame->GetListView());
    CListCtrlEx& tabelle = liste->GetListCtrl();
    for (int i = 0; i < tabelle.GetItemCount(); ++i) {
        std::vector<QString> zeile;
        for (int s = 0; s < tabelle.GetColumnCount(); ++s) zeile.push_back(ToQString(tabelle.GetItemText(i, s)));
        r.push_back(zeile);
    }
    return r;
}

// The options sheet that a command opens: what its table page shows, then OK or Cancel.
struct OptionenBlick {
    // Stays false when no modal dialog was up at the moment the timer fired, so a test can tell a
    // missing sheet from a wrong one.
    bool gesehen = false;
    // Title of the page in front at the time of reading, after the preparing step has run.
    QString seite;
    // Number of rows in the page's column list. -1 means that no such list was found, 0 that it
    // was empty.
    int spalten = -1;
};

// Call this before the command that opens the sheet. A modal sheet holds the caller until it
// closes, so the work is put on a timer that fires inside the sheet's own event loop. The result
// object is captured by reference and must outlive the timer; the preparing step is copied.
void imOptionsSheet(OptionenBlick& blick, std::function<void(QDialog*)> vorher, bool ok)
{
    QTimer::singleShot(0, [&blick, vorher, ok] {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!w) return;
        blick.gesehen = true;
        // The preparing step may change the page or click a table. Its events are handled before
        // anything is read, so the values describe the sheet after that step.
        if (vorher) vorher(w);
        QApplication::processEvents();
        if (auto* reiter = w->findChild<QTabWidget*>()) blick.seite = reiter->tabText(reiter->currentIndex());
        for (auto* l : w->findChildren<CListCtrlEx*>(u"id10056"_s)) blick.spalten = l->GetItemCount();
        // Button texts may carry a mnemonic sign, so "&OK" is compared as "OK". The function
        // returns right after the click, because the click may close the dialog whose children are
        // being walked.
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->isVisible() && b->text().remove(u'&') == (ok ? u"OK"_s : u"Abbrechen"_s)) return b->click();
        // Reached only when no visible button has the wanted text. Closing the dialog here ends
        // its modal loop, which would otherwise keep the test waiting.
        w->reject();
    });
}


// The row of the table whose first column holds the text; -1 when there is none.
int zeileMit(CMainFrame* frame, const QString& text)
{
    // Reads the table afresh on each call, so the index fits the table as it is now. It is no
    // longer reliable after a refill or a sort, which is why the tests look rows up again by name.
    const auto z = zeilen(frame);
    for (size_t i = 0; i < z.size(); ++i)
        if (!z[i].empty() && z[i].front() == text) return static_cast<int>(i);
    return -1;
}

// A right click on a row of the table; the context menu's "Ansicht › Optionen" is chosen and
// the options sheet cancelled. What the menu offered under "Ansicht" is kept.
void optionenAusKontextmenue(CMainFrame* frame, int zeile, OptionenBlick& blick, QStringList& ansicht)
{
    auto* liste = dynamic_cast<CListViewBasis*>(frame->GetListView());
    ASSERT_NE(liste, nullptr);
    CListCtrlEx& tabelle = liste->GetListCtrl();
    const QPoint punkt = tabelle.visualRect(tabelle.model()->index(zeile, 0)).center();
    // Armed before the event is sent, so that it fires while the menu is open. The menu takes over
    // event handling, and nothing after sendEvent could reach it in time.
    QTimer::singleShot(0, [&blick, &ansicht] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        QAction* optionen = nullptr;
        // Gathers the entries of each submenu; top-level entries without a submenu are passed
        // over. Mnemonic signs are removed, so "&Optionen" is found as "Optionen".
        for (QAction* a : menu->actions())
            if (a->menu())
                for (QAction* b : a->menu()->actions()) {
                    ansicht << b->text().remove(u'&');
                    if (b->text().remove(u'&') == u"Optionen"_s) optionen = b;
                }
        if (optionen) {
            // A second timer is armed inside the first, for the sheet that the next line opens.
            // trigger() comes back only after that sheet has closed, so the order of these two
            // lines matters.
            imOptionsSheet(blick, nullptr, false);
            optionen->trigger();
        }
        // Also runs when "Optionen" was not found, so the popup does not stay open and block the
        // test.
        menu->close();
    });
    // The event carries the same point twice, in viewport and in screen coordinates: the first
    // finds the row, the second can place the menu.
    QContextMenuEvent klick(QContextMenuEvent::Mouse, punkt, tabelle.viewport()->mapToGlobal(punkt));
    QApplication::sendEvent(tabelle.viewport(), &klick);
    QApplication::processEvents();
}

// The main window large enough for the tree and every table column.
CMainFrame* grossesFenster(const testapp::Programm& p)
{
    CMainFrame* frame = p.frame();
    // The layout must be finished before row rectangles are measured, so the resize events are
    // handled before the frame is returned.
    frame->GetWidget()->resize(1280, 800);
    QApplication::processEvents();
    return frame;
}

} // namespace

TEST(TabellenBefehle, ToolbarCopyAndOptionsActOnTheTableTheUserClickedInto)
{
    // Declared before the program here and in the tests below, so it is destroyed after it and
    // stays in place while the program shuts down.
    ScopedFakeUi ui;
    testapp::Programm p;
    ASSERT_TRUE(p.started);
    CMainFrame* frame = grossesFenster(p);
    testapp::KlickImBaum(frame, u"befestigte Flächen"_s);
    // Row 0 is clicked and the first cell is read further down, so an empty table has to stop the
    // test here.
    ASSERT_FALSE(zeilen(frame).empty());
    klickeZeile(frame, 0);
    // The click alone must make the list the active view; the toolbar commands that follow are
    // meant for the table the user clicked into.
    EXPECT_EQ(frame->GetActiveView(), frame->GetListView());

    // "Tabelle kopieren": the table with its title line on the clipboard.
    klickeKnopf(frame, 11707);
    const auto ablage = ui.CallsOf(UiCall::Kind::SetClipboard);
    ASSERT_EQ(ablage.size(), 1u);
    std::string csv;
    // One clipboard call can hold several formats, and only the "Csv" one is read. If it is
    // missing, the text stays empty and the line count below fails.
    for (const auto& item : ablage.front().clipboard)
        if (item.format == "Csv") csv = item.data;
    const auto tabelle = zeilen(frame);
    // Each row ends in a line break, the last one included, and the title line adds one more: a
    // table of 3 rows gives 4 line breaks.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), static_cast<long>(tabelle.size()) + 1);
    EXPECT_NE(csv.find(FromQString(tabelle.front().front()).str()), std::string::npos);

    // "Tabellenoptionen": the options sheet on its table page with this table's columns; OK
    // marks the document changed.
    p.doc()->SetModifiedFlag(false);
    OptionenBlick blick;
    // Armed before the button is clicked, because the click returns only after the sheet has been
    // closed.
    imOptionsSheet(blick, nullptr, true);
    klickeKnopf(frame, 11708);
    EXPECT_TRUE(blick.gesehen);
    EXPECT_EQ(blick.seite, u"Tabellen"_s);
    // The page lists one row per column of the table, so its row count is compared with the cell
    // count of the first table row.
    EXPECT_EQ(blick.spalten, static_cast<int>(tabelle.front().size()));
    // The flag was cleared just before, so a set flag here comes from confirming the sheet.
    EXPECT_TRUE(p.doc()->IsModified());

    // The context menu's "Optionen" reaches the same handler.
    auto* liste = dynamic_cast<CListViewBasis*>(frame->GetListView());
    // The menu is built but not popped up, so its action can be triggered directly, without a
    // timer to reach an open popup. The pointer must stay alive until the trigger below is done.
    auto menu = liste->BaueMenuListe(IDR_LISTE_ELEMENT);
    ASSERT_NE(menu, nullptr);
    QAction* optionen = nullptr;
    for (QAction* a : menu->actions())
        if (a->menu())
            for (QAction* b : a->menu()->actions())
                if (b->text().remove(u'&') == u"Optionen"_s) optionen = b;
    ASSERT_NE(optionen, nullptr);
    OptionenBlick ausMenu;
    imOptionsSheet(ausMenu, nullptr, false);
    optionen->trigger();
    EXPECT_TRUE(ausMenu.gesehen);
    EXPECT_EQ(ausMenu.spalten, static_cast<int>(tabelle.front().size()));
    EXPECT_TRUE(ui.Failures().empty());
}

TEST(TabellenBefehle, TheOptionsTablePageListsTheColumnsOfTheTableClicked)
{
    ScopedFakeUi ui;
    testapp::Programm p;
    ASSERT_TRUE(p.started);
    OptionenBlick blick;
    // No table has been clicked in the main window here, so the page is reached and a table chosen
    // inside the sheet, in the preparing step.
    imOptionsSheet(
        blick,
        [](QDialog* w) {
            auto* reiter = w->findChild<QTabWidget*>();
            // A failed ASSERT leaves only this lambda; imOptionsSheet then goes on and still
            // closes the sheet.
            ASSERT_NE(reiter, nullptr);
            // The page is found by its title, so the test does not depend on the order of the
            // pages.
            for (int i = 0; i < reiter->count(); ++i)
                if (reiter->tabText(i) == u"Tabellen"_s) reiter->setCurrentIndex(i);
            auto* baum = w->findChild<QTreeWidget*>(u"id10095"_s);
            ASSERT_NE(baum, nullptr);
            // The first table of the first class, clicked.
            QTreeWidgetItem* klasse = baum->topLevelItem(0)->child(0);
            ASSERT_NE(klasse, nullptr);
            // An item under a collapsed parent has no rectangle to click, so the class is opened
            // first; scrolling to the table then brings that rectangle into the viewport.
            klasse->setExpanded(true);
            ASSERT_GT(klasse->childCount(), 0);
            QTreeWidgetItem* tabelle = klasse->child(0);
            baum->scrollToItem(tabelle);
            QTest::mouseClick(baum->viewport(), Qt::LeftButton, {}, baum->visualItemRect(tabelle).center());
        },
        false);
    p.frame()->SendCommand(11760);
    EXPECT_TRUE(blick.gesehen);
    // Rules out both -1, no column list found, and 0, a list left empty by the click.
    EXPECT_GT(blick.spalten, 0);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST(TabellenBefehle, TheToolbarButtonsStayWhereTheyAreWhenTheViewBoxChangesItsEntries)
{
    ScopedFakeUi ui;
    testapp::Programm p;
    ASSERT_TRUE(p.started);
    CMainFrame* frame = grossesFenster(p);
    QToolBar* leiste = ansichtsLeiste(frame);
    // Gives the left edges of three buttons within the toolbar. Pending events are handled first,
    // since a change of the box's width moves the buttons only once the layout has run.
    auto lage = [&] {
        QApplication::processEvents();
        std::vector<int> x;
        for (UINT id : {11709u, 11708u, 11707u}) x.push_back(leiste->widgetForAction(frame->FindCommandAction(id))->x());
        return x;
    };
    std::vector<int> erste;
    std::vector<QString> eintraege;
    for (const QString& knoten : {u"befestigte Flächen"_s, u"Firmendaten"_s, u"Flächen"_s, u"Mulden"_s}) {
        // A node that the model does not have is skipped. The check for at least 3 entries below
        // keeps the test from passing with too few nodes: of the four listed, one may be missing.
        if (!finde(qobject_cast<QTreeWidget*>(frame->GetTreeView()->GetWidget()), knoten)) continue;
        testapp::KlickImBaum(frame, knoten);
        if (QComboBox* box = frame->GetAnsichtBox()) eintraege.push_back(box->currentText());
        const auto x = lage();
        // The first node found sets the reference, and the later ones are measured against it.
        if (erste.empty()) erste = x;
        EXPECT_EQ(x, erste) << knoten.toStdString();
    }
    EXPECT_GE(eintraege.size(), 3u);
    // The box held entries of different lengths on the way.
    std::sort(eintraege.begin(), eintraege.end(), [](const QString& a, const QString& b) { return a.size() < b.size(); });
    // Strictly shorter: had the entries all been equally long, unmoved buttons would prove
    // nothing.
    EXPECT_LT(eintraege.front().size(), eintraege.back().size());
}

TEST(TabellenBefehle, FirmAndProjectDataShowFieldAndContentRows)
{
    ScopedFakeUi ui;
    testapp::Programm p;
    ASSERT_TRUE(p.started);
    CTarveloObjekt* m = p.model();
    // Written straight into the model before the node is clicked; the click then fills the table
    // from these values.
    m->pFirmendaten->sFirma = UxString("Ingenieurbüro Nord");
    m->pFirmendaten->sStrasse = UxString("Hafenstraße 3");
    // The line break is there on purpose: a table cell shows one line, so "Neubau\r\nHaus am Hang"
    // has to appear as "Neubau, Haus am Hang".
    m->pProjektdaten->sProjekt = UxString("Neubau\r\nHaus am Hang");
    m->pProjektdaten->sAuftraggeber = UxString("Familie Berg");
    struct Fall {
        QString knoten;
        // The complete table in order, two cells per row. A field without a value still has its
        // row, with an empty second cell.
        std::vector<std::vector<QString>> erwartet;
    };
    const std::vector<Fall> faelle = {
        {u"Firmendaten"_s,
         {{u"Firmenbezeichnung"_s, u"Ingenieurbüro Nord"_s},
          {u"Strasse"_s, u"Hafenstraße 3"_s},
          {u"Ort"_s, QString()},
          {u"Telefonnummer"_s, QString()},
          {u"FaxNr"_s, QString()},
          {u"Bearbeiter"_s, QString()}}},
        {u"Projektdaten"_s,
         {{u"Projektbezeichnung"_s, u"Neubau, Haus am Hang"_s},
          {u"Auftraggeber"_s, u"Familie Berg"_s},
          {u"Anmerkungen"_s, QString()}}},
    };
    for (const Fall& fall : faelle) {
        testapp::KlickImBaum(p.frame(), fall.knoten);
        auto* liste = dynamic_cast<CListViewBasis*>(p.frame()->GetListView());
        CListCtrlEx& tabelle = liste->GetListCtrl();
        // Fatal, because the title of column 1 is read below.
        ASSERT_EQ(tabelle.GetColumnCount(), 2) << fall.knoten.toStdString();
        EXPECT_EQ(ToQString(tabelle.GetColumnText(0)).trimmed(), u"Feld"_s);
        EXPECT_EQ(ToQString(tabelle.GetColumnText(1)).trimmed(), u"Inhalt"_s);
        // Comparing the whole table also catches extra, missing or reordered rows.
        EXPECT_EQ(zeilen(p.frame()), fall.erwartet) << fall.knoten.toStdString();
    }
    EXPECT_TRUE(ui.Failures().empty());
}

TEST(TabellenBefehle, TheDeleteQuestionNamesWhoWillDrainToTheOutlet)
{
    struct Fall {
        const char* geloescht;
        // Null when nothing drains into the element; the question then ends after its first
        // sentence.
        const char* frage; // what the question says beyond "Soll das Element ... gelöscht werden?"
    };
    // The model built below drains Hof to Zisterne1, Zisterne1 and Dach to Mulde1, and Mulde1 to
    // the outlet. Only direct inflows are named: deleting Mulde1 names Zisterne1 and Dach but not
    // Hof, and nothing drains into Dach.
    const std::vector<Fall> faelle = {
        {"Mulde1", "Danach fließt das Wasser von Zisterne1, Dach in den Auslass \"Auslass\"."},
        {"Zisterne1", "Danach fließt das Wasser von Hof in den Auslass \"Auslass\"."},
        {"Dach", nullptr},
    };
    for (const Fall& fall : faelle) {
        ScopedFakeUi ui;
        testapp::Programm p;
        ASSERT_TRUE(p.started);
        CTarveloObjekt* m = p.model();
        const UxString auslass = m->pNirvana->getName();
        // The expected questions contain this name as fixed text, so a different outlet name stops
        // the test here.
        ASSERT_EQ(auslass, UxString("Auslass"));
        // The constructor takes the model, and the element is later found in the model's
        // Objektliste; so nothing here deletes it.
        auto* mulde = new CMulde(m, UxString("Mulde1"));
        mulde->setNameZiel(auslass);
        auto* zisterne = new CBrauchwasserSpeicher(m, UxString("Zisterne1"));
        zisterne->setNameZiel(UxString("Mulde1"));
        auto* dach = new CMRFlaeche(m, UxString("Dach"));
        dach->setNameZiel(UxString("Mulde1"));
        auto* hof = new CMRFlaeche(m, UxString("Hof"));
        hof->setNameZiel(UxString("Zisterne1"));
        // Targets are given by name, so this runs only after all four elements exist.
        // SetzeVorgaenger comes next and the tree is filled last, so that the delete command meets
        // a connected model.
        m->Zuordnen();
        m->SetzeVorgaenger(1);
        p.tree()->PopulateTree();
        QApplication::processEvents();

        testapp::KlickImBaum(p.frame(), QString::fromLatin1(fall.geloescht));
        CString frage("Soll das Element ");
        frage += fall.geloescht;
        frage += " wirklich gelöscht werden?";
        if (fall.frage) {
            frage += "\n\n";
            frage += fall.frage;
        }
        // Queued before the key press, because the question is asked and answered while the key is
        // being handled. The answer is tied to the expected text.
        ui.QueueMessageBoxAnswer(IDNO, frage.str());
        QTest::keyClick(p.frame()->GetTreeView()->GetWidget(), Qt::Key_Delete);
        ASSERT_EQ(ui.CallsOf(UiCall::Kind::MessageBox).size(), 1u) << fall.geloescht;
        EXPECT_EQ(ui.CallsOf(UiCall::Kind::MessageBox).front().text, frage) << fall.geloescht;
        // The answer was No, so the element must still be in the model.
        EXPECT_NE(m->Objektliste->find(UxString(fall.geloescht)), nullptr);
        EXPECT_TRUE(ui.Failures().empty()) << fall.geloescht;
    }
}

TEST(TabellenBefehle, AnAreaOfZeroIsKeptOnlyWhenTheUserConfirmsIt)
{
    struct Fall {
        // Typed in m², while the model keeps hectares: 250 m² / 10000 = 0.025 ha.
        const char* eingabe;
        int antwort;       // to the question, 0: no question expected
        double erwartetHa; // the area's size after OK
    };
    // Cancel brings back the old size, OK lets the zero stand, and an ordinary size is taken
    // without a question.
    const std::vector<Fall> faelle = {
        {"0", IDCANCEL, 0.012},
        {"0", IDOK, 0.0},
        {"250", 0, 0.025},
    };
    for (const Fall& fall : faelle) {
        ScopedFakeUi ui;
        testapp::Programm p;
        ASSERT_TRUE(p.started);
        CTarveloObjekt* m = p.model();
        auto* dach = new CMRFlaeche(m, UxString("Dach"));
        // 0.012 ha is 120 m², which matches neither typed value, so a restored size can be told
        // from an accepted one.
        dach->setFlaeche(0.012);
        dach->setNameZiel(m->pNirvana->getName());
        m->Zuordnen();
        p.tree()->PopulateTree();
        p.frame()->OpenPropertyDialog(m, dach->GetImageID(), UxString("Dach"));
        QApplication::processEvents();
        QLineEdit* feld = nullptr;
        // More than one field may carry this object name, so the visible one is taken.
        for (QLineEdit* e : p.frame()->GetWidget()->findChildren<QLineEdit*>(u"id19532"_s))
            if (e->isVisible()) feld = e;
        ASSERT_NE(feld, nullptr);
        // The user clicks into the sheet (the window system may still be activating others).
        for (int i = 0; i < 20 && QApplication::activeWindow() != feld->window(); ++i) {
            // Asked again in each round, as the window system may grant it late. 20 rounds of 20
            // ms limit the wait to about 0.4 s, and qWait handles events meanwhile.
            feld->window()->activateWindow();
            QTest::qWait(20);
        }
        ASSERT_EQ(QApplication::activeWindow(), feld->window());
        feld->setFocus();
        // With the old text selected, typing replaces it; otherwise the digits would be added to
        // the existing number.
        feld->selectAll();
        QTest::keyClicks(feld, QString::fromLatin1(fall.eingabe));
        // An answer is queued only where a question is expected, and it must be there before the
        // Tab key, which sets off the check. Only a part of the question's text is given.
        if (fall.antwort) ui.QueueMessageBoxAnswer(fall.antwort, "kleiner als im allgemeinen üblich");
        // Leaving the field checks it.
        QTest::keyClick(feld, Qt::Key_Tab);
        QApplication::processEvents();
        // Read before OK is clicked, so a used-up answer shows that leaving the field asked the
        // question, not OK.
        EXPECT_EQ(ui.PendingAnswers(), 0) << fall.eingabe;
        // OK asks nothing more.
        QPushButton* ok = nullptr;
        for (QPushButton* b : p.frame()->GetWidget()->findChildren<QPushButton*>(u"id10069"_s))
            if (b->isVisible()) ok = b;
        ASSERT_NE(ok, nullptr);
        ok->click();
        // Messages that were posted and not yet handled are delivered here, before the area is
        // read back.
        platform::DispatchPostedMessages();
        EXPECT_NEAR(dach->getFlaeche(), fall.erwartetHa, 1e-9) << fall.eingabe;
        // Counted after OK, so a second question asked by OK would show up here.
        EXPECT_EQ(ui.CallsOf(UiCall::Kind::MessageBox).size(), fall.antwort ? 1u : 0u) << fall.eingabe;
        EXPECT_TRUE(ui.Failures().empty()) << fall.eingabe;
    }
}

// The table menu's options end in a refill of the list of the tree's group, also when the row
// clicked is of a kind that has no list of its own (a documentation point of a model made
// in another program of the family, under "Maßnahmen").
TEST(TabellenBefehle, TheContextMenusOptionsRefillTheGroupsListAfterARowOfAnyKind)
{
    ScopedFakeUi ui;
    testapp::Programm p;
    ASSERT_TRUE(p.started);
    CMainFrame* frame = p.frame();
    frame->GetWidget()->resize(1280, 800);
    CTarveloObjekt* m = p.model();
    new CMulde(m, UxString("Mulde1"));
    auto* punkt = new CAbfDok(m, UxString("Messpunkt"));
    punkt->setNameZiel(m->pNirvana->getName());
    m->Zuordnen();
    p.tree()->PopulateTree();
    QApplication::processEvents();

    testapp::KlickImBaum(frame, u"Maßnahmen"_s);
    // The row is found by name, so the test does not depend on the order of the group's list.
    const int zeile = zeileMit(frame, u"Messpunkt"_s);
    ASSERT_GE(zeile, 0);
    ASSERT_GE(zeileMit(frame, u"Mulde1"_s), 0);
    klickeZeile(frame, zeile);
    // The type of the selected row and the type of the list are kept apart: the click gives 155
    // for the row, while the list stays with the group's 39. The refill below depends on this
    // difference.
    EXPECT_EQ(p.doc()->GetSelectedTyp(), 155);
    EXPECT_EQ(p.doc()->GetListTyp(), 39);

    // A facility that joined the model behind the table's back is there after the command.
    new CMulde(m, UxString("Mulde2"));
    OptionenBlick blick;
    QStringList ansicht;
    // Mulde2 is in the model but not yet in the table, so the row index is taken from the old
    // contents, which are what the right click meets.
    optionenAusKontextmenue(frame, zeileMit(frame, u"Messpunkt"_s), blick, ansicht);
    EXPECT_TRUE(ansicht.contains(u"Optionen"_s)) << ansicht.join(u", "_s).toStdString();
    EXPECT_TRUE(blick.gesehen);
    // All three rows together show that the group's list was filled again: a list chosen by the
    // clicked row's own type would not bring back the two Mulde rows.
    EXPECT_GE(zeileMit(frame, u"Messpunkt"_s), 0);
    EXPECT_GE(zeileMit(frame, u"Mulde1"_s), 0);
    EXPECT_GE(zeileMit(frame, u"Mulde2"_s), 0);
    EXPECT_TRUE(ui.Failures().empty());
}

// The other commands of the table menu's range only refill the list, along the route every
// menu item, button and key of the window takes.
TEST(TabellenBefehle, TheTableMenusOtherCommandsRefillTheList)
{
    for (UINT befehl : {11741u, 11746u, 11753u}) {
        // Each command gets a program of its own, so the list starts without Mulde2 and an earlier
        // refill cannot hide a command that does nothing.
        ScopedFakeUi ui;
        testapp::Programm p;
        ASSERT_TRUE(p.started);
        CMainFrame* frame = p.frame();
        frame->GetWidget()->resize(1280, 800);
        CTarveloObjekt* m = p.model();
        new CMulde(m, UxString("Mulde1"));
        p.tree()->PopulateTree();
        QApplication::processEvents();
        testapp::KlickImBaum(frame, u"Mulden"_s);
        ASSERT_GE(zeileMit(frame, u"Mulde1"_s), 0);
        klickeZeile(frame, zeileMit(frame, u"Mulde1"_s));
        // The command is to take the route through the active view, so the list has to be that
        // view before it is sent.
        ASSERT_EQ(frame->GetActiveView(), frame->GetListView());

        new CMulde(m, UxString("Mulde2"));
        // Adding to the model does not touch the table. Without this check the row found after the
        // command would not prove a refill.
        EXPECT_LT(zeileMit(frame, u"Mulde2"_s), 0);
        p.doc()->SetModifiedFlag(false);
        // The return value says whether some handler took the command.
        EXPECT_TRUE(frame->SendCommand(befehl)) << befehl;
        EXPECT_GE(zeileMit(frame, u"Mulde2"_s), 0) << befehl;
        EXPECT_EQ(ui.CallsOf(UiCall::Kind::MessageBox).size(), 0u) << befehl;
        // A plain refill leaves the document unmodified, unlike the options sheet confirmed with
        // OK in the first test.
        EXPECT_FALSE(p.doc()->IsModified()) << befehl;
    }
}

// A right click on a row under a group selects it as a click does: the open sheet shows it.
TEST(TabellenBefehle, ARightClickedRowIsShownInTheOpenSheet)
{
    ScopedFakeUi ui;
    testapp::Programm p;
    ASSERT_TRUE(p.started);
    CMainFrame* frame = p.frame();
    frame->GetWidget()->resize(1280, 800);
    CTarveloObjekt* m = p.model();
    for (const char* name : {"Mulde1", "Mulde2"}) new CMulde(m, UxString(name));
    p.tree()->PopulateTree();
    QApplication::processEvents();
    testapp::KlickImBaum(frame, u"Mulden"_s);
    auto* liste = dynamic_cast<CListViewBasis*>(frame->GetListView());
    CListCtrlEx& tabelle = liste->GetListCtrl();
    const int erste = zeileMit(frame, u"Mulde1"_s);
    ASSERT_GE(erste, 0);
    klickeZeile(frame, erste);
    // The Return key on the table opens the sheet for the row selected by the click before it.
    QTest::keyClick(&tabelle, Qt::Key_Return);
    QApplication::processEvents();
    CPelvarPropertySheet* sheet = frame->GetPropertySheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->IsWindowVisible());
    EXPECT_EQ(CString(sheet->GetName()), CString("Mulde1"));
    // The sheet is asked again only while its window lives.
    QPointer<QDialog> fenster = sheet->GetDialog();

    const int zweite = zeileMit(frame, u"Mulde2"_s);
    ASSERT_GE(zweite, 0);
    bool menue = false;
    // Set before the event, so that it runs while the context menu is open. It only notes that a
    // popup came up and closes it, as the menu would otherwise wait for a choice.
    QTimer::singleShot(0, [&menue] {
        if (QWidget* w = QApplication::activePopupWidget()) {
            menue = true;
            w->close();
        }
    });
    const QPoint punkt = tabelle.visualRect(tabelle.model()->index(zweite, 0)).center();
    QContextMenuEvent klick(QContextMenuEvent::Mouse, punkt, tabelle.viewport()->mapToGlobal(punkt));
    QApplication::sendEvent(tabelle.viewport(), &klick);
    QApplication::processEvents();
    EXPECT_TRUE(menue);
    EXPECT_EQ(CString(p.doc()->GetSelectedName()), CString("Mulde2"));
    // The guarded pointer turns null when the dialog is deleted. This has to be checked before the
    // sheet is used again below.
    ASSERT_FALSE(fenster.isNull()) << "the sheet closed";
    // The same sheet object must have moved on to the new row, not been replaced by a second one.
    ASSERT_EQ(frame->GetPropertySheet(), sheet);
    EXPECT_EQ(CString(sheet->GetName()), CString("Mulde2"));
    EXPECT_TRUE(ui.Failures().empty());
}

// Tables whose rows are text alone (the water balance, the design table) keep their rows when
// a column title is clicked; a table of objects is sorted by the clicked column.
TEST(TabellenBefehle, AClickOnAColumnTitleSortsObjectsAndLeavesTextTablesAsTheyAre)
{
    ScopedFakeUi ui;
    testapp::Programm p;
    ASSERT_TRUE(p.started);
    CMainFrame* frame = grossesFenster(p);
    CTarveloObjekt* m = p.model();
    // Created in the order B, A, C, which is neither ascending nor descending, so a sort by name
    // must change it.
    for (const char* name : {"Mulde B", "Mulde A", "Mulde C"}) new CMulde(m, UxString(name));
    m->Zuordnen();
    p.tree()->PopulateTree();
    QApplication::processEvents();
    auto* liste = dynamic_cast<CListViewBasis*>(frame->GetListView());
    ASSERT_NE(liste, nullptr);
    CListCtrlEx& tabelle = liste->GetListCtrl();
    // Clicks the middle of a title. The section position already allows for horizontal scrolling:
    // a section at 100 that is 80 wide is hit at x = 140. The click goes to the header's viewport,
    // to which these coordinates belong.
    auto klickeTitel = [&](int spalte) {
        QHeaderView* kopf = tabelle.header();
        const QPoint punkt(kopf->sectionViewportPosition(spalte) + kopf->sectionSize(spalte) / 2, kopf->height() / 2);
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {}, punkt);
        QApplication::processEvents();
    };
    // The second node's name comes from the program's string resource, so the test follows that
    // text if it changes.
    for (const QString& knoten : {u"Gesamtwasserbilanz"_s, ToQString(UxString(IDS_BEMESSUNG))}) {
        SCOPED_TRACE(knoten.toStdString());
        testapp::KlickImBaum(frame, knoten);
        const auto vorher = zeilen(frame);
        ASSERT_FALSE(vorher.empty());
        // Each title is clicked once with no reset between, so a change made by any of the columns
        // shows in the comparison after the loop.
        for (int s = 0; s < tabelle.GetColumnCount(); ++s) klickeTitel(s);
        EXPECT_EQ(zeilen(frame), vorher);
    }
    // Selecting one element in the tree fills the table with all three of its kind, as the next
    // check confirms before rows 0 to 2 are read.
    testapp::KlickImBaum(frame, u"Mulde B"_s);
    ASSERT_EQ(zeilen(frame).size(), 3u);
    // Column 0 holds the names, and a single click sorts ascending.
    klickeTitel(0);
    const auto sortiert = zeilen(frame);
    EXPECT_EQ(sortiert[0][0], u"Mulde A"_s);
    EXPECT_EQ(sortiert[1][0], u"Mulde B"_s);
    EXPECT_EQ(sortiert[2][0], u"Mulde C"_s);
    EXPECT_TRUE(ui.Failures().empty());
}

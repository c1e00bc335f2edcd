// Opening an element from the tree: its sheet shows the name page; Apply renames it in tree
// and table, Cancel leaves everything as it was.
#include "TestProgramm.h"
#include "tests/common/Dezimal.h"
#include "tests/common/TempDir.h"
#include "app/MainFrm.h"
#include "app/PelvarApp.h"
#include "app/PelvarDoc.h"
#include "app/PelvarListView.h"
#include "app/PelvarTreeView.h"
#include "framework/PropertySheetBasis.h"
#include "framework/WBRegenPages.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Mulde.h"
#include "model/retention/MRFlaeche.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Bemessungsregen.h"
#include "model/results/WasserBilanz.h"
#include "platform/FakeUiServices.h"
#include "platform/Wnd.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/QtText.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using platform::ScopedFakeUi;

namespace {

using testapp::Programm;

// Compares the text of column 0 exactly and goes through direct children only, never
// grandchildren. A null item ends the loop before it starts, so calls can be nested one per tree
// level: a missing level comes out as null at the end of the chain, and one check after it is
// enough.
QTreeWidgetItem* kind(QTreeWidgetItem* item, const QString& text)
{
    for (int i = 0; item && i < item->childCount(); ++i)
        if (item->child(i)->text(0) == text) return item->child(i);
    return nullptr;
}

// Reads what the table holds at this moment, column 0 row by row. The caller has to select the
// node and let the table refill first, or the names are those of the earlier selection.
QStringList tabellenNamen(CPelvarListView* list)
{
    QStringList namen;
    CListCtrlEx& tabelle = list->GetListCtrl();
    for (int i = 0; i < tabelle.GetItemCount(); ++i) namen << ToQString(tabelle.GetItemText(i, 0));
    return namen;
}

// Clears the field and sends one key press per character, so the text passes through the line
// edit's own input handling as typed text, which setText would bypass. It does not end the input:
// callers emit editingFinished themselves where they need it. The assertion leaves just this
// helper, so after a wrong control the calling test still runs on.
void Tippe(QWidget* control, const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(control);
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    edit->del();
    for (QChar c : text) {
        // The key code stays 0 because the line edit inserts the text carried by the event;
        // letters such as ä or ü need no key of their own this way.
        QKeyEvent taste(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &taste);
    }
}

// The name field of the page on show; the sheet's other pages may have one too.
QLineEdit* namensFeld(QDialog* fenster)
{
    // Several pages can hold a field with this id at the same time, so the first hit may belong to
    // a hidden page; visibility decides which one the user would see.
    for (QLineEdit* e : fenster->findChildren<QLineEdit*>(u"id10058"_s))
        if (e->isVisible()) return e;
    return nullptr;
}

// The open sheet with a name page: a dialog of the main window.
QDialog* offenesSheet(const Programm& p)
{
    // Hidden dialogs are passed over, so a sheet that was closed but still exists does not count
    // as open. The name field itself need not be visible here: a sheet showing another page is
    // returned too, and namensFeld then gives null.
    for (QDialog* d : p.frame()->GetWidget()->findChildren<QDialog*>())
        if (d->isVisible() && d->findChild<QWidget*>(u"id10058"_s)) return d;
    return nullptr;
}

} // namespace

// Goes through three showings of the same element: cancelled, applied, and closed with the button
// that takes the change. The order matters, since each showing expects the name the one before it
// left behind, and IsModified may be tested for false only before the first rename.
TEST(ElementSheet, DoubleClickOpensTheNamePageApplyRenamesCancelKeeps)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    CTarveloObjekt* model = p.doc()->GetTarveloObjekt();
    CTreeCtrlEx& baum = p.tree()->GetTreeCtrl();
    QTreeWidgetItem* befestigt =
        kind(kind(kind(baum.topLevelItem(0), u"Eingabedaten"_s), u"Flächentyp"_s), u"befestigte Flächen"_s);
    ASSERT_NE(befestigt, nullptr);
    ASSERT_GT(befestigt->childCount(), 0);
    // The table shows the group, the tree the element.
    p.tree()->GetTreeCtrl().setCurrentItem(befestigt);
    QTreeWidgetItem* element = befestigt->child(0);
    const QString alt = element->text(0);
    // The object is looked up once, under the old name, and the pointer is kept: later checks read
    // the new name from the same object, not from one found under the new name.
    CObjekt* objekt = model->Objektliste->find(UxString(FromQString(alt)));
    ASSERT_NE(objekt, nullptr);

    p.tree()->OnDoubleClick(element);
    // A QPointer turns null when the dialog is destroyed, so the variable cannot dangle between
    // showings.
    QPointer<QDialog> fenster = offenesSheet(p);
    ASSERT_NE(fenster, nullptr) << "no sheet with a name page opened";
    auto* name = namensFeld(fenster);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), alt);
    fenster->resize(520, 420);
    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    // Saving an image does not create missing directories, so the folder has to exist before the
    // picture is written.
    QDir().mkpath(dir);
    EXPECT_TRUE(fenster->grab().save(dir + u"/sheet-element-name.png"_s));

    // Cancel: nothing changes anywhere.
    Tippe(name, u"Dachflächen Nord"_s);
    // Key events sent straight to the field never move the focus away, so the signal that marks
    // the end of the input has to be emitted by hand.
    emit name->editingFinished();
    auto* abbruch = fenster->findChild<QPushButton*>(u"id10068"_s);
    ASSERT_NE(abbruch, nullptr);
    abbruch->click();
    // Posted messages and queued Qt events are both drained before the model is looked at; work
    // that the click merely queued would otherwise still be outstanding when the checks run.
    platform::DispatchPostedMessages();
    QApplication::processEvents();
    EXPECT_EQ(ToQString(objekt->getName()), alt);
    EXPECT_EQ(element->text(0), alt);
    EXPECT_FALSE(p.doc()->IsModified());

    // Opened again, Apply renames it in the model, the tree and the table.
    p.tree()->OnDoubleClick(element);
    // Sheet and name field are both looked up again for this showing, because pointers from the
    // cancelled one need not be those of the page now on show.
    fenster = offenesSheet(p);
    ASSERT_NE(fenster, nullptr);
    name = namensFeld(fenster);
    EXPECT_EQ(name->text(), alt);
    Tippe(name, u"Dachflächen Nord"_s);
    emit name->editingFinished();
    auto* uebernehmen = fenster->findChild<QPushButton*>(u"id10067"_s);
    ASSERT_NE(uebernehmen, nullptr);
    // A click() on a disabled button does nothing, so this check tells a button that never woke up
    // apart from a rename that failed.
    EXPECT_TRUE(uebernehmen->isEnabled());
    uebernehmen->click();
    platform::DispatchPostedMessages();
    QApplication::processEvents();
    EXPECT_EQ(ToQString(objekt->getName()), u"Dachflächen Nord"_s);
    EXPECT_EQ(element->text(0), u"Dachflächen Nord"_s);
    // With the change taken over nothing is left to apply, so the button must be disabled again
    // while the sheet stays open.
    EXPECT_FALSE(uebernehmen->isEnabled());
    p.tree()->GetTreeCtrl().setCurrentItem(befestigt);
    // The group was made the current item before, and selecting it again need not signal a change,
    // so the handler is called directly before the table is read.
    p.tree()->OnNodeSelect();
    EXPECT_TRUE(tabellenNamen(p.list()).contains(u"Dachflächen Nord"_s)) << tabellenNamen(p.list()).join(u", "_s).toStdString();
    EXPECT_FALSE(tabellenNamen(p.list()).contains(alt));

    // A second rename while the sheet stays open reaches the tree too.
    p.tree()->OnDoubleClick(element);
    fenster = offenesSheet(p);
    ASSERT_NE(fenster, nullptr);
    name = namensFeld(fenster);
    EXPECT_EQ(name->text(), u"Dachflächen Nord"_s);
    Tippe(name, u"Dachflächen Süd"_s);
    emit name->editingFinished();
    // This button takes the change and closes the sheet in one step: the new name is expected in
    // model and tree, and offenesSheet must find nothing afterwards.
    fenster->findChild<QPushButton*>(u"id10069"_s)->click();
    platform::DispatchPostedMessages();
    QApplication::processEvents();
    EXPECT_EQ(ToQString(objekt->getName()), u"Dachflächen Süd"_s);
    EXPECT_EQ(element->text(0), u"Dachflächen Süd"_s);
    EXPECT_EQ(offenesSheet(p), nullptr);
    EXPECT_TRUE(p.doc()->IsModified());

    // No object in the model's lists may be left with "_Kopie" in its name. The array of lists can
    // hold null entries, which are skipped. Find returns a position, so 0 would be a hit at the
    // very start of the name and just a negative value means that the text is absent.
    for (CObjektListe* liste : model->GetListen()) {
        if (!liste) continue;
        for (CObjekt* o : *liste) EXPECT_LT(o->getName().Find("_Kopie"), 0);
    }
    EXPECT_TRUE(ui.Failures().empty());
}

// The surface is tied to its swale by name twice: its target is "Mulde 1" and its own name is that
// name plus "_OF". Renaming the swale through the sheet has to carry the surface along, in the
// model and in the tree.
TEST(ElementSheet, RenamingASwaleRenamesItsSurfaceInTheTree)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    CTarveloObjekt* model = p.doc()->GetTarveloObjekt();
    // The result is not kept, since the surface below refers to this object by its name "Sicker".
    new CAbflBildParamSicker(model, UxString("Sicker"));
    auto* mulde = new CMulde(model, UxString("Mulde 1"));
    // Length and width are in metres: 10 × 3 gives 30 m², which is 0.003 ha, the area expected of
    // the surface at the end.
    mulde->fLaenge = 10.0;
    mulde->fBreite = 3.0;
    auto* oberflaeche = new CMRFlaeche(model, UxString("Mulde 1_OF"));
    oberflaeche->setNameABP("Sicker");
    oberflaeche->setNameZiel("Mulde 1");
    // Names are set before the objects are linked, and the tree is built last, because these
    // objects were created in the model directly and the tree has no nodes for them until then.
    model->Zuordnen();
    model->SetzeVorgaenger(0);
    p.tree()->PopulateTree();

    CTreeCtrlEx& baum = p.tree()->GetTreeCtrl();
    // Taken after PopulateTree and still used after the rename, so the test also relies on the
    // rename leaving this group node in place and changing the entry below it.
    QTreeWidgetItem* flaechen = kind(kind(baum.topLevelItem(0), u"Eingabedaten"_s), u"Flächen"_s);
    ASSERT_NE(kind(flaechen, u"Mulde 1_OF"_s), nullptr);
    CTreeCursor knoten = p.tree()->FindeKnoten(UxString("Mulde 1"));
    ASSERT_TRUE(knoten.IsValid());
    p.tree()->OnDoubleClick(knoten);
    QPointer<QDialog> fenster = offenesSheet(p);
    ASSERT_NE(fenster, nullptr);
    auto* name = namensFeld(fenster);
    Tippe(name, u"Mulde West"_s);
    emit name->editingFinished();
    fenster->findChild<QPushButton*>(u"id10069"_s)->click();
    platform::DispatchPostedMessages();
    QApplication::processEvents();
    EXPECT_EQ(CString(mulde->getName()), CString("Mulde West"));
    EXPECT_EQ(CString(oberflaeche->getName()), CString("Mulde West_OF"));
    // The surface was never given an area by the test; the 0.003 ha come from the swale's 10 m × 3
    // m and must still hold after the rename.
    EXPECT_NEAR(oberflaeche->getFlaeche(), 0.003, 1e-12);
    EXPECT_NE(kind(flaechen, u"Mulde West_OF"_s), nullptr);
    EXPECT_EQ(kind(flaechen, u"Mulde 1_OF"_s), nullptr);
    EXPECT_TRUE(p.tree()->FindeKnoten(UxString("Mulde West")).IsValid());
    EXPECT_TRUE(ui.Failures().empty());
}

// An area knows its type both by name and by pointer. The rename has to update the name and keep
// the pointer, and after saving and opening the link has to come back under the new name; an old
// name left in the area would find no type then.
TEST(ElementSheet, ARenamedAreaTypeStaysOnItsAreasThroughSaveAndOpen)
{
    ScopedFakeUi ui;
    testhilfe::TempDir dir;
    Programm p;
    ASSERT_TRUE(p.started);
    CTarveloObjekt* model = p.doc()->GetTarveloObjekt();
    CTreeCtrlEx& baum = p.tree()->GetTreeCtrl();
    // Used just until PopulateTree below; after that, nodes are looked up afresh with FindeKnoten
    // instead of through this pointer.
    QTreeWidgetItem* eingabe = kind(baum.topLevelItem(0), u"Eingabedaten"_s);
    // One area of a paved type and one of a pervious type.
    struct Fall {
        QString gruppe;
        QString flaeche;
        QString neu;
        // Empty in the table below and filled by the first loop with the name of the group's first
        // type. Once the second loop has renamed that type, this is its old name and no longer fit
        // for a lookup.
        QString typ;
    };
    std::vector<Fall> faelle{{u"befestigte Flächen"_s, u"Hof"_s, u"Pflaster neu"_s, {}},
                             {u"durchlässige Flächen"_s, u"Garten"_s, u"Rasen neu"_s, {}}};
    // Taken by reference and not const, because the type name found here is written back for the
    // loop that renames.
    for (Fall& f : faelle) {
        QTreeWidgetItem* gruppe = kind(kind(eingabe, u"Flächentyp"_s), f.gruppe);
        ASSERT_NE(gruppe, nullptr) << f.gruppe.toStdString();
        ASSERT_GT(gruppe->childCount(), 0) << f.gruppe.toStdString();
        f.typ = gruppe->child(0)->text(0);
        auto* flaeche = new CMRFlaeche(model, UxString(FromQString(f.flaeche)));
        flaeche->setNameABP(UxString(FromQString(f.typ)));
        flaeche->setFlaeche(0.01);
    }
    // The areas got their types by name, so the links are made once all areas exist, and the tree
    // is rebuilt after that.
    model->Zuordnen();
    model->SetzeVorgaenger(0);
    p.tree()->PopulateTree();

    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gruppe.toStdString());
        // Found under the old name before the sheet opens; the pointer then serves to show that
        // the area still refers to this very object after the rename.
        CObjekt* typ = model->Objektliste->find(UxString(FromQString(f.typ)));
        ASSERT_NE(typ, nullptr);
        CTreeCursor knoten = p.tree()->FindeKnoten(UxString(FromQString(f.typ)));
        ASSERT_TRUE(knoten.IsValid());
        p.tree()->OnDoubleClick(knoten);
        QPointer<QDialog> fenster = offenesSheet(p);
        ASSERT_NE(fenster, nullptr);
        auto* name = namensFeld(fenster);
        ASSERT_NE(name, nullptr);
        Tippe(name, f.neu);
        emit name->editingFinished();
        fenster->findChild<QPushButton*>(u"id10069"_s)->click();
        platform::DispatchPostedMessages();
        QApplication::processEvents();
        EXPECT_EQ(CString(typ->getName()), FromQString(f.neu));
        auto* flaeche = dynamic_cast<CMRFlaeche*>(model->FlaecheListe->find(UxString(FromQString(f.flaeche))));
        ASSERT_NE(flaeche, nullptr);
        // Both sides are compared as CObjekt pointers, so this tests identity: an equally named
        // copy of the type would fail.
        EXPECT_EQ(static_cast<CObjekt*>(flaeche->getAbflBildParamBasis()), typ);
        EXPECT_EQ(CString(flaeche->getNameABP()), FromQString(f.neu));
    }

    const std::string datei = dir.file("flaechentypen.qxd");
    ASSERT_TRUE(p.doc()->OnSaveDocument(datei.c_str()));
    ASSERT_TRUE(p.doc()->OnOpenDocument(datei.c_str()));
    // Opening replaces the document's content, so the model is fetched again and none of the
    // objects from before the save is used from here on.
    model = p.doc()->GetTarveloObjekt();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gruppe.toStdString());
        auto* flaeche = dynamic_cast<CMRFlaeche*>(model->FlaecheListe->find(UxString(FromQString(f.flaeche))));
        ASSERT_NE(flaeche, nullptr);
        ASSERT_NE(flaeche->getAbflBildParamBasis(), nullptr);
        // The type objects of the first model are no measure any more, so the link is judged by
        // the name of the type it leads to.
        EXPECT_EQ(CString(flaeche->getAbflBildParamBasis()->getName()), FromQString(f.neu));
        EXPECT_EQ(CString(flaeche->getNameABP()), FromQString(f.neu));
    }
    EXPECT_TRUE(ui.Failures().empty());
}

namespace {

// The sheet on show that holds the control: a dialog of the main window.
QDialog* sheetMit(const Programm& p, int id)
{
    // Controls carry their number in the object name, 19556 as "id19556"; the search goes by that
    // name.
    const QString name = DlgItemName(id);
    for (QDialog* d : p.frame()->GetWidget()->findChildren<QDialog*>())
        if (d->isVisible())
            for (QWidget* w : d->findChildren<QWidget*>(name))
                if (w->isVisible()) return d;
    return nullptr;
}

// A double click on the tree's node of that name, as a user opens an object.
void oeffne(const Programm& p, const QString& text) { testapp::DoppelklickImBaum(p, text); }

// A null sheet or a missing control yields the text "(no field)" instead of a crash, so the failed
// comparison says what was wrong. Blanks around the value are cut off. The field is taken whether
// visible or not.
QString feld(QDialog* sheet, int id)
{
    auto* edit = sheet ? sheet->findChild<QLineEdit*>(DlgItemName(id)) : nullptr;
    return edit ? edit->text().trimmed() : u"(no field)"_s;
}

} // namespace

// The sheet and its pages outlive each showing: the balance pages must open on the model as
// it is then, not as they were left.
TEST(ElementSheet, TheBalancePagesOpenOnTheModelAsItIsEachTime)
{
    ScopedFakeUi ui;
    // Lives as long as the test, because fields are compared as text and the expected values are
    // written with a decimal point, such as "400.0".
    testhilfe::Dezimal punkt;
    Programm p;
    ASSERT_TRUE(p.started);
    p.doc()->m_bPropertyDialogAuto = 0;
    p.frame()->SendCommand(19704);
    CTarveloObjekt* model = p.model();
    // The rest of the test counts on the single area the command above leaves in the model, so the
    // site's area is exactly what is set on it.
    ASSERT_EQ(model->FlaecheListe->GetCount(), 1);
    auto* flaeche = dynamic_cast<CMRFlaeche*>(model->FlaecheListe->GetHead());
    ASSERT_NE(flaeche, nullptr);
    // Areas are held in hectares: 0.05 ha is 500 m².
    flaeche->FLAECHE = 0.05;
    CBemessungsregen* regen = model->pBemessungsregen;
    ASSERT_NE(regen, nullptr);
    regen->NBrutto = 800.0;
    regen->ProzVerd = 50.0;
    regen->ProzVers = 30.0;
    regen->ProzQab = 20.0;
    // Mode 0 is input in percent: further down the reopened page must show the percent button
    // checked while this value is 0.
    WBModus(*regen) = 0;

    // The site's balance: 800 mm on 500 m².
    oeffne(p, u"Gesamtwasserbilanz"_s);
    QPointer<QDialog> sheet = sheetMit(p, 19247);
    ASSERT_NE(sheet, nullptr) << "no sheet with the total water balance";
    // 800 mm × 50 % = 400.0 mm, and the shares 50 + 30 + 20 give the 100.0 in the next check.
    EXPECT_EQ(feld(sheet, 19247), u"400.0"_s);
    EXPECT_EQ(feld(sheet, 19240), u"100.0"_s);

    // 600 mm typed on the undeveloped balance and applied.
    oeffne(p, u"Wasserbilanz unbebaut"_s);
    sheet = sheetMit(p, 22081);
    ASSERT_NE(sheet, nullptr) << "no sheet with the undeveloped balance";
    auto* niederschlag = sheet->findChild<QLineEdit*>(DlgItemName(22081));
    Tippe(niederschlag, u"600"_s);
    emit niederschlag->editingFinished();
    auto* uebernehmen = sheet->findChild<QPushButton*>(u"id10067"_s);
    ASSERT_NE(uebernehmen, nullptr);
    uebernehmen->click();
    platform::DispatchPostedMessages();
    QApplication::processEvents();
    ASSERT_DOUBLE_EQ(regen->NBrutto, 600.0);

    // The site's balance opened again shows the 600 mm.
    oeffne(p, u"Gesamtwasserbilanz"_s);
    sheet = sheetMit(p, 19247);
    ASSERT_NE(sheet, nullptr);
    // Only the depth was changed, the 50 % stayed: 600 mm × 50 % = 300.0 mm. A page left as it was
    // would still read 400.0.
    EXPECT_EQ(feld(sheet, 19247), u"300.0"_s);

    // Input in mm chosen, then left without applying: opened again, the page is in percent
    // input as the design rain is, its depths those of the 600 mm.
    oeffne(p, u"Wasserbilanz unbebaut"_s);
    sheet = sheetMit(p, 22081);
    ASSERT_NE(sheet, nullptr);
    auto* inMM = sheet->findChild<QRadioButton*>(DlgItemName(22110));
    ASSERT_NE(inMM, nullptr);
    // A real mouse click and not setChecked, which would switch the button without the clicked
    // signal.
    QTest::mouseClick(inMM, Qt::LeftButton);
    EXPECT_TRUE(sheet->findChild<QLineEdit*>(DlgItemName(19237))->isReadOnly());
    // Queued before the next double click, because leaving the changed page brings up the question
    // about the changes. The answer No drops the chosen mm input, so the mode in the model must
    // still be 0 afterwards.
    ui.QueueMessageBoxAnswer(IDNO, "nderungen");
    oeffne(p, u"Gesamtwasserbilanz"_s);
    EXPECT_EQ(WBModus(*regen), 0);
    // Written to the model past the sheet, so the page can show 500 only by reading the model anew
    // when it opens.
    regen->NBrutto = 500.0;
    oeffne(p, u"Wasserbilanz unbebaut"_s);
    sheet = sheetMit(p, 22081);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->findChild<QRadioButton*>(DlgItemName(22111))->isChecked());
    // In percent input the three shares can be edited and the three depths are derived, hence
    // read-only; in mm input it is the other way round.
    for (int id : {19237, 19238, 19239})
        EXPECT_FALSE(sheet->findChild<QLineEdit*>(DlgItemName(id))->isReadOnly()) << id;
    for (int id : {19242, 19244, 19245})
        EXPECT_TRUE(sheet->findChild<QLineEdit*>(DlgItemName(id))->isReadOnly()) << id;
    EXPECT_EQ(feld(sheet, 22081), u"500"_s);
    EXPECT_EQ(feld(sheet, 19246), u"500"_s);
    // 500 mm × 50 % = 250 mm.
    EXPECT_EQ(feld(sheet, 19242), u"250"_s);
    // Nothing left in the queue proves that the question about the changes was really asked.
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_TRUE(ui.Failures().empty());
}

// 720 mm typed as 430 / 230 / 60 mm on the undeveloped balance come back as typed after save
// and open; the area type of the undeveloped site takes shares that add up to 100 %, so that
// the gardens give out what they take in and the site's runoff is what its elements pass on.
TEST(ElementSheet, TheUndevelopedBalanceComesBackAsTypedAndEveryElementCloses)
{
    ScopedFakeUi ui;
    testhilfe::Dezimal punkt;
    testhilfe::TempDir dir;
    Programm p;
    ASSERT_TRUE(p.started);
    p.doc()->m_bPropertyDialogAuto = 0;
    CTarveloObjekt* model = p.model();
    const UxString unbebaut(2545u);
    ASSERT_NE(model->AbflBildParamDurchListe->find(unbebaut), nullptr);
    ASSERT_NE(model->pNirvana, nullptr);
    // Any type from the impervious list will do for the roofs; the head is taken, and its name
    // links it to the area below.
    auto* dachTyp = dynamic_cast<CAbflBildParamBasis*>(model->AbflBildParamUndurchListe->GetHead());
    ASSERT_NE(dachTyp, nullptr);
    struct Teil {
        const char* name;
        double ha;
        UxString typ;
    };
    // 600 m² of gardens of the undeveloped type and 333 m² of roofs, both draining straight to the
    // outlet, so what the two pass on is all that can arrive there.
    for (const Teil& t : {Teil{"Gärten", 0.06, unbebaut}, Teil{"Dächer", 0.0333, dachTyp->getName()}}) {
        auto* f = new CMRFlaeche(model, UxString(t.name));
        f->setFlaeche(t.ha);
        f->setNameABP(t.typ);
        f->setNameZiel(model->pNirvana->getName());
    }
    model->Zuordnen();
    p.tree()->PopulateTree();

    oeffne(p, u"Wasserbilanz unbebaut"_s);
    QPointer<QDialog> sheet = sheetMit(p, 22081);
    ASSERT_NE(sheet, nullptr);
    // Switched to mm first: in percent input the depth fields are read-only and would ignore the
    // typed keys.
    QTest::mouseClick(sheet->findChild<QRadioButton*>(DlgItemName(22110)), Qt::LeftButton);
    const std::pair<int, QString> tiefen[] = {{19242, u"430"_s}, {19244, u"230"_s}, {19245, u"60"_s}};
    for (const auto& [id, text] : tiefen) {
        auto* edit = sheet->findChild<QLineEdit*>(DlgItemName(id));
        Tippe(edit, text);
        emit edit->editingFinished();
    }
    // The total follows from the parts: 430 + 230 + 60 = 720 mm, without being typed.
    EXPECT_EQ(feld(sheet, 22081), u"720"_s);
    sheet->findChild<QPushButton*>(u"id10067"_s)->click();
    platform::DispatchPostedMessages();
    QApplication::processEvents();
    ASSERT_DOUBLE_EQ(model->pBemessungsregen->NBrutto, 720.0);

    const std::string datei = dir.file("unbebaut.qxd");
    ASSERT_TRUE(p.doc()->OnSaveDocument(datei.c_str()));
    ASSERT_TRUE(p.doc()->OnOpenDocument(datei.c_str()));
    model = p.model();
    CBemessungsregen* regen = model->pBemessungsregen;
    ASSERT_NE(regen, nullptr);
    EXPECT_EQ(regen->NBrutto, 720.0);
    // 430 of 720 mm is 59.7222… %, which has no finite decimal form. Stored as 59.72 % it would
    // come back as 429.984 mm, so the tolerance of 1e-9 demands the share in full precision.
    EXPECT_NEAR(regen->NBrutto * regen->ProzVerd * 0.01, 430.0, 1e-9);
    EXPECT_NEAR(regen->NBrutto * regen->ProzVers * 0.01, 230.0, 1e-9);
    EXPECT_NEAR(regen->NBrutto * regen->ProzQab * 0.01, 60.0, 1e-9);
    auto* typ = dynamic_cast<CAbflBildParamBasis*>(model->AbflBildParamDurchListe->find(unbebaut));
    ASSERT_NE(typ, nullptr);
    EXPECT_NEAR(typ->getProzVerd() + typ->getProzVers() + typ->getProzQab(), 100.0, 1e-9);
    // Compared exactly: the type must hold the same share as the design rain, not one rounded on
    // the way.
    EXPECT_EQ(typ->getProzVerd(), regen->ProzVerd);

    // The page shows what was typed, and taking it again changes nothing.
    const double verd = regen->ProzVerd, vers = regen->ProzVers, qab = regen->ProzQab;
    // The shares are remembered as they stand before this showing, for the exact comparison after
    // the second Apply.
    oeffne(p, u"Wasserbilanz unbebaut"_s);
    sheet = sheetMit(p, 22081);
    ASSERT_NE(sheet, nullptr);
    const std::pair<int, QString> gezeigt[] = {
        {19242, u"430"_s}, {19244, u"230"_s}, {19245, u"60"_s}, {19246, u"720"_s}, {22081, u"720"_s}};
    for (const auto& [id, text] : gezeigt) EXPECT_EQ(feld(sheet, id), text) << id;
    const QString bilder = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(bilder);
    EXPECT_TRUE(sheet->grab().save(bilder + u"/sheet-wasserbilanz-unbebaut-wieder-geoeffnet.png"_s));
    // Ends the input in each depth field without typing, as when passing through the page. If the
    // shares were worked out anew from rounded figures, they would drift here.
    for (int id : {19242, 19244, 19245}) emit sheet->findChild<QLineEdit*>(DlgItemName(id))->editingFinished();
    sheet->findChild<QPushButton*>(u"id10067"_s)->click();
    platform::DispatchPostedMessages();
    QApplication::processEvents();
    EXPECT_EQ(regen->ProzVerd, verd);
    EXPECT_EQ(regen->ProzVers, vers);
    EXPECT_EQ(regen->ProzQab, qab);

    // Each element gives out what it takes in; the site's runoff is what reached the outlet.
    CWasserBilanz* wb = model->pWasserBilanz;
    ASSERT_NE(wb, nullptr);
    // The three steps run in this order: the areas first, then the model's water balance, then the
    // site's totals, and all results are read after the last one.
    wb->BerechneFlaechen();
    model->BerechnenWB();
    wb->BerechneWBPelvar();
    auto* gaerten = dynamic_cast<CMRFlaeche*>(model->FlaecheListe->find(UxString("Gärten")));
    ASSERT_NE(gaerten, nullptr);
    // 600 m² × 720 mm = 432 m³ a year reach the gardens.
    EXPECT_NEAR(gaerten->getQzuWB(), 432.0, 1e-9);
    double verdunstung = 0.0, versickerung = 0.0;
    for (CObjekt* o : *model->FlaecheListe) {
        auto* f = dynamic_cast<CMRFlaeche*>(o);
        const double q = f->getQzuWB();
        // For an area that takes in water this holds just when its shares add up to 100 %; with
        // 99.9 % a thousandth of the inflow would be missing.
        EXPECT_NEAR(q * (f->getProzVerd() + f->getProzVers() + f->getProzQab()) * 0.01, q, 1e-9) << f->getName().c_str();
        // Weighted with the area's own inflow, so the sums can be set against the site's totals
        // below even though gardens and roofs have different shares.
        verdunstung += q * f->getProzVerd() * 0.01;
        versickerung += q * f->getProzVers() * 0.01;
    }
    EXPECT_NEAR(wb->VerdDezSys, verdunstung, 1e-9);
    EXPECT_NEAR(wb->VersObfl, versickerung, 1e-9);
    EXPECT_NEAR(wb->AblaufSys, model->pNirvana->getQzuWB(), 1e-9);

    // The site's page shows the balance closed.
    oeffne(p, u"Gesamtwasserbilanz"_s);
    sheet = sheetMit(p, 19247);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(feld(sheet, 19240), u"100.0"_s);
    EXPECT_TRUE(ui.Failures().empty());
}

// Each area type's sheet shows the runoff coefficient the design takes the connected area A_u
// by, as the model holds it.
TEST(ElementSheet, AnAreaTypesSheetShowsTheRunoffCoefficientTheDesignReads)
{
    ScopedFakeUi ui;
    testhilfe::Dezimal punkt;
    Programm p;
    ASSERT_TRUE(p.started);
    p.doc()->m_bPropertyDialogAuto = 0;
    CTarveloObjekt* model = p.model();
    QTreeWidgetItem* typen =
        kind(kind(p.tree()->GetTreeCtrl().topLevelItem(0), u"Eingabedaten"_s), u"Flächentyp"_s);
    ASSERT_NE(typen, nullptr);
    for (const QString& gruppe : {u"befestigte Flächen"_s, u"durchlässige Flächen"_s}) {
        SCOPED_TRACE(gruppe.toStdString());
        QTreeWidgetItem* knoten = kind(typen, gruppe);
        ASSERT_NE(knoten, nullptr);
        ASSERT_GT(knoten->childCount(), 0);
        const QString name = knoten->child(0)->text(0);
        auto* typ = dynamic_cast<CAbflBildParamBasis*>(model->Objektliste->find(UxString(FromQString(name))));
        ASSERT_NE(typ, nullptr);
        // A coefficient no area type has by default.
        typ->setParameter(typ->getPsiA(), 0.37, typ->getVMuld(), typ->getVBen());
        // Four values are set in one call and the other three are handed back as read; this
        // confirms that the second one is what getPsiE returns.
        ASSERT_DOUBLE_EQ(typ->getPsiE(), 0.37);
        // The type's node lies below this group and is not on show while the group is collapsed,
        // so it is opened before the double click.
        knoten->setExpanded(true);
        oeffne(p, name);
        QDialog* sheet = sheetMit(p, 10058);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(feld(sheet, 19556), u"0.37"_s) << "the sheet shows no runoff coefficient of the area type";
        // Named as what the design reads: the mean coefficient A_u rests on, not the peak one.
        QLabel* beschriftung = nullptr;
        // The label is found through its buddy, the field it belongs to, so the check does not
        // depend on the label's own id or place.
        for (QLabel* l : sheet->findChildren<QLabel*>())
            if (l->isVisible() && l->buddy() && l->buddy()->objectName() == u"id19556"_s) beschriftung = l;
        ASSERT_NE(beschriftung, nullptr);
        // The ampersand marks the shortcut letter and is no part of the words; left in, neither
        // the comparison nor the search in the help page would match.
        const QString text = beschriftung->text().remove(u'&');
        EXPECT_TRUE(text.startsWith(u"mittlerer Abflussbeiwert"_s)) << text.toStdString();
        auto* rahmen = qobject_cast<QGroupBox*>(beschriftung->parentWidget());
        ASSERT_NE(rahmen, nullptr);
        EXPECT_FALSE(rahmen->title().contains(u"Spitzen"_s)) << rahmen->title().toStdString();
        // An area of 1000 m² of this type drains 370 m² into the design.
        auto* flaeche = new CMRFlaeche(model, UxString(FromQString(u"Probe "_s + gruppe)));
        flaeche->setNameABP(UxString(FromQString(name)));
        flaeche->Zuordnen();
        flaeche->setFlaeche(0.1);
        // 0.1 ha × 0.37 = 0.037 ha, and times 10000 that is 370 m².
        EXPECT_NEAR(flaeche->getFlaecheRed() * 10000.0, 370.0, 1e-9);
        // The help says which coefficient it is, in the page's words.
        std::ifstream hilfe(std::string(KALVENA_SOURCE_DIR) + "/resources/help/flaechen.htm");
        // A help file that cannot be opened gives an empty text, so the checks below fail instead
        // of passing unnoticed.
        const QString seite = QString::fromStdString(std::string(std::istreambuf_iterator<char>(hilfe), {}));
        EXPECT_TRUE(seite.contains(u"<b>"_s + text + u"</b>"_s)) << text.toStdString();
        EXPECT_TRUE(seite.contains(u"DWA-A 138"_s));
        // Hidden before the next group, so that sheetMit cannot pick up this sheet in place of the
        // next type's.
        p.frame()->HideModelessPropSheet();
    }
    EXPECT_TRUE(ui.Failures().empty());
}

// 150 % typed as a share of the undeveloped balance, and "Übernehmen": the message refuses it,
// the model keeps its shares and the main window's title does not call the model changed.
TEST(ElementSheet, ARefusedShareOfTheUndevelopedBalanceLeavesTheModelUnchanged)
{
    ScopedFakeUi ui;
    testhilfe::Dezimal punkt;
    Programm p;
    ASSERT_TRUE(p.started);
    p.doc()->m_bPropertyDialogAuto = 0;
    CBemessungsregen* regen = p.model()->pBemessungsregen;
    ASSERT_NE(regen, nullptr);
    const double verd = regen->ProzVerd, vers = regen->ProzVers, qab = regen->ProzQab;
    // Cleared before the page opens, so a set flag at the end can come only from what happens on
    // the page.
    p.doc()->SetModifiedFlag(false);
    QWidget* haupt = p.frame()->GetWidget();
    ASSERT_FALSE(haupt->windowTitle().contains(u"(geändert)"_s));

    oeffne(p, u"Wasserbilanz unbebaut"_s);
    QPointer<QDialog> sheet = sheetMit(p, 22081);
    ASSERT_NE(sheet, nullptr);
    auto* prozent = sheet->findChild<QRadioButton*>(DlgItemName(22111));
    ASSERT_NE(prozent, nullptr);
    // Makes sure of percent input, since the share field typed into next is read-only in mm input.
    QTest::mouseClick(prozent, Qt::LeftButton);
    auto* anteil = sheet->findChild<QLineEdit*>(DlgItemName(19237));
    ASSERT_NE(anteil, nullptr);
    // No editingFinished follows here: the 150 stands in the field alone when the button is
    // clicked, so Apply itself has to fetch and check it.
    Tippe(anteil, u"150"_s);
    auto* uebernehmen = sheet->findChild<QPushButton*>(u"id10067"_s);
    ASSERT_NE(uebernehmen, nullptr);
    ASSERT_TRUE(uebernehmen->isEnabled());
    // Must be queued before the click, as the message appears while the click is handled; an
    // answer still pending afterwards would mean that no message came.
    ui.QueueMessageBoxAnswer(IDOK);
    uebernehmen->click();
    platform::DispatchPostedMessages();
    QApplication::processEvents();
    EXPECT_EQ(ui.PendingAnswers(), 0) << "no message refused the 150 %";
    // Compared exactly with the values read at the start, so even a share written and then
    // recalculated with a rounding error would show.
    EXPECT_EQ(regen->ProzVerd, verd);
    EXPECT_EQ(regen->ProzVers, vers);
    EXPECT_EQ(regen->ProzQab, qab);
    EXPECT_FALSE(p.doc()->IsModified());
    EXPECT_FALSE(haupt->windowTitle().contains(u"(geändert)"_s)) << haupt->windowTitle().toStdString();
    // After the refusal the sheet may still be open with the 150 in it; it is hidden before the
    // test ends, unless it is already gone and the QPointer null.
    if (sheet) p.frame()->HideModelessPropSheet();
}

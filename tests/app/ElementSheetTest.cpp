// Opening an element from the tree: its sheet shows the name page; Apply renames it in tree
// and table, Cancel leaves everything as it was.
#include "TestProgramm.h"
#include "tests/common/TempDir.h"
#include "app/MainFrm.h"
#include "app/PelvarApp.h"
#include "app/PelvarDoc.h"
#include "app/PelvarListView.h"
#include "app/PelvarTreeView.h"
#include "framework/PropertySheetBasis.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Mulde.h"
#include "model/retention/MRFlaeche.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "platform/FakeUiServices.h"
#include "platform/ui/QtText.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using platform::ScopedFakeUi;

namespace {

using testapp::Programm;

QTreeWidgetItem* kind(QTreeWidgetItem* item, const QString& text)
{
    for (int i = 0; item && i < item->childCount(); ++i)
        if (item->child(i)->text(0) == text) return item->child(i);
    return nullptr;
}

QStringList tabellenNamen(CPelvarListView* list)
{
    QStringList namen;
    CListCtrlEx& tabelle = list->GetListCtrl();
    for (int i = 0; i < tabelle.GetItemCount(); ++i) namen << ToQString(tabelle.GetItemText(i, 0));
    return namen;
}

void Tippe(QWidget* control, const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(control);
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    edit->del();
    for (QChar c : text) {
        QKeyEvent taste(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &taste);
    }
}

// The name field of the page on show; the sheet's other pages may have one too.
QLineEdit* namensFeld(QDialog* fenster)
{
    for (QLineEdit* e : fenster->findChildren<QLineEdit*>(u"id10058"_s))
        if (e->isVisible()) return e;
    return nullptr;
}

// The open sheet with a name page: a dialog of the main window.
QDialog* offenesSheet(const Programm& p)
{
    for (QDialog* d : p.frame()->GetWidget()->findChildren<QDialog*>())
        if (d->isVisible() && d->findChild<QWidget*>(u"id10058"_s)) return d;
    return nullptr;
}

} // namespace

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
    CObjekt* objekt = model->Objektliste->find(UxString(FromQString(alt)));
    ASSERT_NE(objekt, nullptr);

    p.tree()->OnDoubleClick(element);
    QDialog* fenster = offenesSheet(p);
    ASSERT_NE(fenster, nullptr) << "no sheet with a name page opened";
    auto* name = namensFeld(fenster);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), alt);
    fenster->resize(520, 420);
    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(fenster->grab().save(dir + u"/sheet-element-name.png"_s));

    // Cancel: nothing changes anywhere.
    Tippe(name, u"Dachflächen Nord"_s);
    emit name->editingFinished();
    auto* abbruch = fenster->findChild<QPushButton*>(u"id10068"_s);
    ASSERT_NE(abbruch, nullptr);
    abbruch->click();
    platform::DispatchPostedMessages();
    QApplication::processEvents();
    EXPECT_EQ(ToQString(objekt->getName()), alt);
    EXPECT_EQ(element->text(0), alt);
    EXPECT_FALSE(p.doc()->IsModified());

    // Opened again, Apply renames it in the model, the tree and the table.
    p.tree()->OnDoubleClick(element);
    fenster = offenesSheet(p);
    ASSERT_NE(fenster, nullptr);
    name = namensFeld(fenster);
    EXPECT_EQ(name->text(), alt);
    Tippe(name, u"Dachflächen Nord"_s);
    emit name->editingFinished();
    auto* uebernehmen = fenster->findChild<QPushButton*>(u"id10067"_s);
    ASSERT_NE(uebernehmen, nullptr);
    EXPECT_TRUE(uebernehmen->isEnabled());
    uebernehmen->click();
    platform::DispatchPostedMessages();
    QApplication::processEvents();
    EXPECT_EQ(ToQString(objekt->getName()), u"Dachflächen Nord"_s);
    EXPECT_EQ(element->text(0), u"Dachflächen Nord"_s);
    EXPECT_FALSE(uebernehmen->isEnabled());
    p.tree()->GetTreeCtrl().setCurrentItem(befestigt);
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
    fenster->findChild<QPushButton*>(u"id10069"_s)->click();
    platform::DispatchPostedMessages();
    QApplication::processEvents();
    EXPECT_EQ(ToQString(objekt->getName()), u"Dachflächen Süd"_s);
    EXPECT_EQ(element->text(0), u"Dachflächen Süd"_s);
    EXPECT_EQ(offenesSheet(p), nullptr);
    EXPECT_TRUE(p.doc()->IsModified());

    for (CObjektListe* liste : model->GetListen()) {
        if (!liste) continue;
        for (CObjekt* o : *liste) EXPECT_LT(o->getName().Find("_Kopie"), 0);
    }
    EXPECT_TRUE(ui.Failures().empty());
}

TEST(ElementSheet, RenamingASwaleRenamesItsSurfaceInTheTree)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    CTarveloObjekt* model = p.doc()->GetTarveloObjekt();
    new CAbflBildParamSicker(model, UxString("Sicker"));
    auto* mulde = new CMulde(model, UxString("Mulde 1"));
    mulde->fLaenge = 10.0;
    mulde->fBreite = 3.0;
    auto* oberflaeche = new CMRFlaeche(model, UxString("Mulde 1_OF"));
    oberflaeche->setNameABP("Sicker");
    oberflaeche->setNameZiel("Mulde 1");
    model->Zuordnen();
    model->SetzeVorgaenger(0);
    p.tree()->PopulateTree();

    CTreeCtrlEx& baum = p.tree()->GetTreeCtrl();
    QTreeWidgetItem* flaechen = kind(kind(baum.topLevelItem(0), u"Eingabedaten"_s), u"Flächen"_s);
    ASSERT_NE(kind(flaechen, u"Mulde 1_OF"_s), nullptr);
    CTreeCursor knoten = p.tree()->FindeKnoten(UxString("Mulde 1"));
    ASSERT_TRUE(knoten.IsValid());
    p.tree()->OnDoubleClick(knoten);
    QDialog* fenster = offenesSheet(p);
    ASSERT_NE(fenster, nullptr);
    auto* name = namensFeld(fenster);
    Tippe(name, u"Mulde West"_s);
    emit name->editingFinished();
    fenster->findChild<QPushButton*>(u"id10069"_s)->click();
    platform::DispatchPostedMessages();
    QApplication::processEvents();
    EXPECT_EQ(CString(mulde->getName()), CString("Mulde West"));
    EXPECT_EQ(CString(oberflaeche->getName()), CString("Mulde West_OF"));
    EXPECT_NEAR(oberflaeche->getFlaeche(), 0.003, 1e-12);
    EXPECT_NE(kind(flaechen, u"Mulde West_OF"_s), nullptr);
    EXPECT_EQ(kind(flaechen, u"Mulde 1_OF"_s), nullptr);
    EXPECT_TRUE(p.tree()->FindeKnoten(UxString("Mulde West")).IsValid());
    EXPECT_TRUE(ui.Failures().empty());
}

TEST(ElementSheet, ARenamedAreaTypeStaysOnItsAreasThroughSaveAndOpen)
{
    ScopedFakeUi ui;
    testhilfe::TempDir dir;
    Programm p;
    ASSERT_TRUE(p.started);
    CTarveloObjekt* model = p.doc()->GetTarveloObjekt();
    CTreeCtrlEx& baum = p.tree()->GetTreeCtrl();
    QTreeWidgetItem* eingabe = kind(baum.topLevelItem(0), u"Eingabedaten"_s);
    // One area of a paved type and one of a pervious type.
    struct Fall {
        QString gruppe;
        QString flaeche;
        QString neu;
        QString typ;
    };
    std::vector<Fall> faelle{{u"befestigte Flächen"_s, u"Hof"_s, u"Pflaster neu"_s, {}},
                             {u"durchlässige Flächen"_s, u"Garten"_s, u"Rasen neu"_s, {}}};
    for (Fall& f : faelle) {
        QTreeWidgetItem* gruppe = kind(kind(eingabe, u"Flächentyp"_s), f.gruppe);
        ASSERT_NE(gruppe, nullptr) << f.gruppe.toStdString();
        ASSERT_GT(gruppe->childCount(), 0) << f.gruppe.toStdString();
        f.typ = gruppe->child(0)->text(0);
        auto* flaeche = new CMRFlaeche(model, UxString(FromQString(f.flaeche)));
        flaeche->setNameABP(UxString(FromQString(f.typ)));
        flaeche->setFlaeche(0.01);
    }
    model->Zuordnen();
    model->SetzeVorgaenger(0);
    p.tree()->PopulateTree();

    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gruppe.toStdString());
        CObjekt* typ = model->Objektliste->find(UxString(FromQString(f.typ)));
        ASSERT_NE(typ, nullptr);
        CTreeCursor knoten = p.tree()->FindeKnoten(UxString(FromQString(f.typ)));
        ASSERT_TRUE(knoten.IsValid());
        p.tree()->OnDoubleClick(knoten);
        QDialog* fenster = offenesSheet(p);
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
        EXPECT_EQ(static_cast<CObjekt*>(flaeche->getAbflBildParamBasis()), typ);
        EXPECT_EQ(CString(flaeche->getNameABP()), FromQString(f.neu));
    }

    const std::string datei = dir.file("flaechentypen.qxd");
    ASSERT_TRUE(p.doc()->OnSaveDocument(datei.c_str()));
    ASSERT_TRUE(p.doc()->OnOpenDocument(datei.c_str()));
    model = p.doc()->GetTarveloObjekt();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gruppe.toStdString());
        auto* flaeche = dynamic_cast<CMRFlaeche*>(model->FlaecheListe->find(UxString(FromQString(f.flaeche))));
        ASSERT_NE(flaeche, nullptr);
        ASSERT_NE(flaeche->getAbflBildParamBasis(), nullptr);
        EXPECT_EQ(CString(flaeche->getAbflBildParamBasis()->getName()), FromQString(f.neu));
        EXPECT_EQ(CString(flaeche->getNameABP()), FromQString(f.neu));
    }
    EXPECT_TRUE(ui.Failures().empty());
}

#include "app/MainFrm.h"
#include "app/PelvarApp.h"
#include "app/PelvarDoc.h"
#include "app/PelvarListView.h"
#include "app/PelvarTreeView.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/flow/Nirvana.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/results/WasserBilanz.h"
#include "platform/FakeUiServices.h"
#include "platform/ui/QtText.h"

#include <QApplication>
#include <QHeaderView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using platform::ScopedFakeUi;

namespace {

struct Programm {
    Programm()
    {
        app = std::make_unique<CPelvarApp>();
        app->m_bSplash = false;
        app->SetCommandLine({});
        started = app->InitInstance();
    }
    CMainFrame* frame() const { return dynamic_cast<CMainFrame*>(app->m_pMainWnd); }
    CPelvarDoc* doc() const { return dynamic_cast<CPelvarDoc*>(app->GetDocTemplate()->GetDocument()); }
    CPelvarTreeView* tree() const { return dynamic_cast<CPelvarTreeView*>(frame()->GetTreeView()); }
    CPelvarListView* list() const { return dynamic_cast<CPelvarListView*>(frame()->GetListView()); }
    CTarveloObjekt* model() const { return doc()->GetTarveloObjekt(); }
    std::unique_ptr<CPelvarApp> app;
    bool started = false;
};

// A new-element command, its model list, the tree group it lands in and its item code.
struct Neu {
    UINT befehl;
    const char* liste;
    const char16_t* gruppe;
    int bild;
};

const Neu kNeu[] = {
    {19702, "AbflBildParamUndurchListe", u"befestigte Flächen", 109},
    {19701, "AbflBildParamDurchListe", u"durchlässige Flächen", 110},
    {19704, "FlaecheListe", u"Flächen", 122},
    {19714, "BrauchwasserSpeicherListe", u"Zisternen", 133},
    {19705, "FlaechenVersickerungListe", u"Flächenversickerung", 135},
    {19713, "SchachtVersickerungListe", u"Schachtversickerung", 136},
    {19708, "MuldeListe", u"Mulden", 128},
    {19709, "MuldenRigolenElementListe", u"Mulden-Rigolen-Elemente", 131},
    {19712, "RigoleListe", u"Rigolen", 129},
    {19706, "SorvanListe", u"Sorvan®", 130},
    {19731, "GruendachListe", u"Gründächer", 134},
    {19728, "RohrleitungListe", u"Kanalisation", 141},
    {19727, "BodenfilterbeckenListe", u"Bodenfilterbecken", 139},
    {19729, "RHBListe", u"Regenrückhaltebecken", 138},
};

QTreeWidgetItem* suche(QTreeWidgetItem* item, const QString& text)
{
    if (!item) return nullptr;
    if (item->text(0) == text) return item;
    for (int i = 0; i < item->childCount(); ++i)
        if (QTreeWidgetItem* f = suche(item->child(i), text)) return f;
    return nullptr;
}

void waehle(CPelvarTreeView* tree, QTreeWidgetItem* item)
{
    tree->GetTreeCtrl().setCurrentItem(item);
    QApplication::processEvents();
}

} // namespace

TEST(NewElements, EveryCommandCreatesItsElementDrainingToTheOutletWithNodeAndRow)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    p.doc()->m_bPropertyDialogAuto = 0;
    CTarveloObjekt* model = p.model();
    ASSERT_NE(model->pNirvana, nullptr);
    QTreeWidgetItem* root = p.tree()->GetTreeCtrl().topLevelItem(0);
    for (const Neu& n : kNeu) {
        SCOPED_TRACE(n.liste);
        CObjektListe* liste = model->GetListe(UxString(n.liste));
        ASSERT_NE(liste, nullptr);
        const int vorher = liste->GetCount();
        p.frame()->SendCommand(n.befehl);
        ASSERT_EQ(liste->GetCount(), vorher + 1);
        CObjekt* neu = liste->GetTail();
        // "?" became the type's new name.
        const QString name = ToQString(neu->getName());
        EXPECT_FALSE(name.contains(u'?'));
        EXPECT_FALSE(name.startsWith(u"Objekt"_s)) << name.toStdString();
        EXPECT_TRUE(name.back().isDigit()) << name.toStdString();
        if (auto* element = dynamic_cast<CAbfluss*>(neu)) {
            // Facilities that seep keep the groundwater as target; their outflow goes to the outlet.
            const UxString auslass = model->pNirvana->getName();
            EXPECT_TRUE(element->getNameZiel() == auslass || element->getNameNachUeber() == auslass)
                << ToQString(element->getNameZiel()).toStdString();
        } else {
            EXPECT_TRUE(n.bild == 109 || n.bild == 110);
        }
        QTreeWidgetItem* gruppe = suche(root, QString::fromUtf16(n.gruppe));
        ASSERT_NE(gruppe, nullptr);
        ASSERT_GT(gruppe->childCount(), 0);
        QTreeWidgetItem* knoten = gruppe->child(gruppe->childCount() - 1);
        EXPECT_EQ(knoten->text(0), name);
        EXPECT_EQ(CTreeCtrlEx::ItemImage(knoten), n.bild);
        // The group's table has a row for it, under its class's captions; the pipe's tables
        // come with the network elements.
        if (n.bild == 141) continue;
        waehle(p.tree(), gruppe);
        CListCtrlEx& tabelle = p.list()->GetListCtrl();
        EXPECT_GT(tabelle.GetColumnCount(), 1);
        for (int c = 0; c < tabelle.GetColumnCount(); ++c)
            EXPECT_FALSE(ToQString(tabelle.GetColumnText(c)).trimmed().isEmpty()) << c;
        EXPECT_GT(tabelle.FindItem(neu->getName()), -1);
    }
    // Codes without a class in this program create nothing.
    for (UINT code : {140u, 143u, 153u}) EXPECT_EQ(p.tree()->InsertObjekt(code, UxString("?")), nullptr);
}

TEST(NewElements, TotalWaterBalanceShowsTheAreasRain)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    p.doc()->m_bPropertyDialogAuto = 0;
    p.frame()->SendCommand(19704);
    p.frame()->SendCommand(19708);
    CTarveloObjekt* model = p.model();
    ASSERT_EQ(model->FlaecheListe->GetCount(), 1);
    p.frame()->SendCommand(ID_WASSERBILANZ_BERECHNEN);
    EXPECT_EQ(model->bWBBerechnet, 1);
    QTreeWidgetItem* gesamt = suche(p.tree()->GetTreeCtrl().topLevelItem(0), u"Gesamtwasserbilanz"_s);
    ASSERT_NE(gesamt, nullptr);
    waehle(p.tree(), gesamt);
    EXPECT_EQ(p.doc()->GetSelectedTyp(), 168);
    CListCtrlEx& tabelle = p.list()->GetListCtrl();
    ASSERT_EQ(tabelle.GetColumnCount(), 4);
    ASSERT_GT(tabelle.GetItemCount(), 5);
    for (int r = 0; r < tabelle.GetItemCount(); ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NE(ToQString(tabelle.GetItemText(r, c)), u"Unbekannt"_s);
    for (int r = 0; r < tabelle.GetItemCount(); ++r) {
        QStringList zeile;
        for (int c = 0; c < 4; ++c) zeile << ToQString(tabelle.GetItemText(r, c));
        std::printf("%s\n", zeile.join(u" | "_s).toStdString().c_str());
    }
}

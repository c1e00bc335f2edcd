// The object table of the framework as the other hosts' programs use it: the model summary at
// the root, the texts of lists whose rows a base class describes, and the column widths a user
// sets.
#include "framework/DocumentBasis.h"
#include "framework/ListViewBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/network/Durchlaufbecken.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/treatment/VorklaerBecken.h"
#include "platform/FakeUiServices.h"
#include "platform/ui/QtText.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A program's table: the list of the tree group, or the base's choice when none is set.
class GruppenTabelle : public CListViewBasis {
public:
    CObjektListe* GetListTyp() override
    {
        if (!pGezeigt) return CListViewBasis::GetListTyp();
        m_pListe = pGezeigt;
        return m_pListe;
    }
    CObjektListe* pGezeigt = nullptr;
};

class Objekttabelle : public ::testing::Test {
protected:
    void Starte(int host)
    {
        alterHost = iCallingProgramm_g;
        iCallingProgramm_g = host;
        CTarveloObjekt::InitTabellen();
        doc = std::make_unique<CDocumentBasis>();
        doc->m_pSystem = new CTarveloObjekt(nullptr, UxString("Modell"), 0.0);
        CCreateContext ctx;
        ctx.m_pCurrentDoc = doc.get();
        ASSERT_TRUE(tabelle.Create(&eltern, nullptr, &ctx));
        eltern.resize(700, 300);
        tabelle.GetWidget()->resize(700, 300);
        eltern.show();
    }
    void TearDown() override
    {
        tabelle.DestroyWindow();
        doc.reset();
        iCallingProgramm_g = alterHost;
        CTarveloObjekt::InitTabellen();
    }
    CTarveloObjekt* Modell() const { return doc->m_pSystem; }
    std::vector<std::string> Zeile(int r)
    {
        std::vector<std::string> z;
        CListCtrlEx& liste = tabelle.GetListCtrl();
        for (int c = 0; c < liste.GetColumnCount(); ++c) z.push_back(liste.GetItemText(r, c).str());
        return z;
    }
    // The table's context menu, "Ansicht" and the entry of that name chosen.
    void WaehleImKontextmenue(const QString& eintrag)
    {
        auto menu = tabelle.BaueMenuListe(IDR_LISTE_GRUPPE);
        ASSERT_NE(menu, nullptr);
        QAction* gefunden = nullptr;
        for (QAction* a : menu->actions())
            if (a->menu())
                for (QAction* b : a->menu()->actions())
                    if (b->text() == eintrag) gefunden = b;
        ASSERT_NE(gefunden, nullptr) << eintrag.toStdString();
        gefunden->trigger();
    }

    platform::ScopedFakeUi ui;
    int alterHost = 6;
    QWidget eltern;
    std::unique_ptr<CDocumentBasis> doc;
    GruppenTabelle tabelle;
};

} // namespace

TEST_F(Objekttabelle, TheRootsSecondTableListsEveryRegisteredListWithItsCountAndTheModelLast)
{
    Starte(2);
    doc->m_iSelectedTyp = 0;
    doc->m_iListTyp = 0;
    tabelle.ShowData(0);
    ASSERT_NE(tabelle.GetListe(), nullptr);
    ASSERT_GE(tabelle.GetListe()->GetAnzahlTabellen(), 2);
    CTabellenInfo* zweite = CObjekt::pListenInfo->GetTabellenInfo(1);
    ASSERT_NE(zweite, nullptr);
    WaehleImKontextmenue(ToQString(zweite->GetName()));

    CListCtrlEx& liste = tabelle.GetListCtrl();
    std::vector<std::string> titel;
    for (int i = 0; i < zweite->GetSpalten(); ++i)
        if (zweite->GetFeldInfo()[i].bAnzeigen) titel.push_back(zweite->GetFeldInfo()[i].sText.str());
    ASSERT_EQ(liste.GetColumnCount(), static_cast<int>(titel.size()));
    for (int c = 0; c < liste.GetColumnCount(); ++c) EXPECT_EQ(liste.GetColumnText(c).str(), titel[static_cast<size_t>(c)]);

    std::vector<CObjektListe*> listen;
    for (CObjektListe* l : CTarveloObjekt::ListeMitListen)
        if (l) listen.push_back(l);
    ASSERT_EQ(liste.GetItemCount(), static_cast<int>(listen.size()) + 1);
    for (size_t i = 0; i < listen.size(); ++i)
        EXPECT_EQ(Zeile(static_cast<int>(i)), (std::vector<std::string>{listen[i]->GetName().str(),
                                                                         std::to_string(listen[i]->GetCount())}))
            << i;
    EXPECT_EQ(Zeile(static_cast<int>(listen.size())),
              (std::vector<std::string>{"Modell", std::to_string(CTarveloObjekt::ListeMitListen.size())}));
    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(tabelle.GetWidget()->grab().save(dir + u"/modell_uebersicht.png"_s));
    // Its rows carry no object: a click on a column title leaves them as they are.
    const std::vector<std::string> erste = Zeile(0);
    tabelle.OnColumnclick(0);
    EXPECT_EQ(Zeile(0), erste);

    // Back to the first table: the objects again.
    WaehleImKontextmenue(ToQString(CObjekt::pListenInfo->GetTabellenInfo(0)->GetName()));
    EXPECT_EQ(liste.GetItemCount(), tabelle.GetListe()->GetCount());
    EXPECT_TRUE(ui.Failures().empty());
}

// The lists of storage tanks (58) and treatment basins (76) show what the base class of their
// rows gives, whatever kind each row is.
TEST_F(Objekttabelle, StorageTankAndTreatmentListsShowTheTextsOfTheirBaseClass)
{
    Starte(2);
    auto* rueb = new CDurchlaufbecken(Modell(), UxString("RUEB1"));
    rueb->fBreite = 3.0;
    rueb->fUeberlaufhoehe = 7.0;
    auto* vkb = new CVorklaerBecken(Modell(), UxString("VKB1"));
    using Text = std::function<UxString(int tabelle, int feld)>;
    struct Fall {
        int listenTyp;
        CObjektListe* liste;
        CObjekt* objekt;
        Text basis;
    } faelle[] = {
        {58, Modell()->DurchlaufbeckenListe, rueb, [rueb](int t, int f) { return rueb->CSpeicher::GetTabellenText(t, f); }},
        {76, Modell()->VorklaerBeckenListe, vkb, [vkb](int t, int f) { return vkb->CKlaerBecken::GetTabellenText(t, f); }},
    };
    // The treatment basins show their tables with the treatment module.
    struct Klaermodul {
        bool alt = CTarveloObjekt::bTovraKlaer;
        Klaermodul() { CTarveloObjekt::bTovraKlaer = true; }
        ~Klaermodul() { CTarveloObjekt::bTovraKlaer = alt; }
    } klaermodul;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.listenTyp);
        ASSERT_NE(f.liste, nullptr);
        tabelle.pGezeigt = f.liste;
        doc->m_iSelectedTyp = f.objekt->GetImageID();
        doc->m_iListTyp = f.listenTyp;
        int unterschiede = 0;
        for (int t = 0; t < f.liste->GetAnzahlTabellen(); ++t) {
            SCOPED_TRACE(t);
            // Each table with every field shown, as the view box and the table options let a
            // user choose.
            f.liste->SetAktiveTabelle(static_cast<UINT>(t), 1);
            // A table of single results shows events, not the objects.
            if (f.liste->GetEinzelAnzeige()) continue;
            CTabellenInfo* info = f.liste->GetTabellenInfo();
            ASSERT_NE(info, nullptr);
            std::vector<int> gezeigt;
            for (int i = 0; i < info->GetSpalten(); ++i) {
                gezeigt.push_back(info->GetFeldInfo()[i].bAnzeigen);
                info->GetFeldInfo()[i].bAnzeigen = 1;
            }
            tabelle.ShowData(0);
            ASSERT_EQ(tabelle.GetTabelle(), info);
            CListCtrlEx& liste = tabelle.GetListCtrl();
            int zeile = -1;
            for (int r = 0; r < liste.GetItemCount(); ++r)
                if (liste.GetItemObjekt(r) == f.objekt) zeile = r;
            ASSERT_GE(zeile, 0);
            for (int i = 0; i < info->GetSpalten(); ++i) {
                EXPECT_EQ(liste.GetItemText(zeile, i), f.basis(t, i)) << "field " << i;
                if (f.basis(t, i) != f.objekt->GetTabellenText(t, i)) ++unterschiede;
            }
            for (int i = 0; i < info->GetSpalten(); ++i) info->GetFeldInfo()[i].bAnzeigen = gezeigt[static_cast<size_t>(i)];
        }
        f.liste->SetAktiveTabelle(0u, 1);
        EXPECT_GT(unterschiede, 0) << "the case would not tell the two classes apart";
    }
    tabelle.pGezeigt = nullptr;
    EXPECT_TRUE(ui.Failures().empty());
}

// A width the user drags stays with the table's description, at once and when the table loses
// the focus, so it is kept when the table is filled again and when the layout is saved.
TEST_F(Objekttabelle, AColumnWidthTheUserSetIsKeptWhenTheTableLosesTheFocus)
{
    Starte(6);
    doc->m_iSelectedTyp = 0;
    doc->m_iListTyp = 0;
    tabelle.ShowData(0);
    CTabellenInfo* info = tabelle.GetTabelle();
    ASSERT_NE(info, nullptr);
    int feld = -1;
    for (int i = 0; i < info->GetSpalten() && feld < 0; ++i)
        if (info->GetFeldInfo()[i].bAnzeigen) feld = i;
    ASSERT_GE(feld, 0);
    const int alt = info->GetFeldInfo()[feld].iBreite;
    const int neu = alt + 57;
    QLineEdit anderes(&eltern);
    anderes.show();
    CListCtrlEx& liste = tabelle.GetListCtrl();
    liste.setFocus();
    QApplication::processEvents();
    liste.header()->resizeSection(0, neu);
    EXPECT_EQ(info->GetFeldInfo()[feld].iBreite, neu);
    tabelle.ShowData(0);
    EXPECT_EQ(liste.header()->sectionSize(0), neu) << "filled again";
    anderes.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(info->GetFeldInfo()[feld].iBreite, neu);
    info->GetFeldInfo()[feld].iBreite = alt;
}

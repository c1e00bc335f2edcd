// The event tables of the list view after a long-time run of a simulation host: a transport
// element, an overflow and a storage sewer each show the events their balance kept, ranked,
// with the balance's columns.
#include "../model/container/ContainerSimulationHilfen.h"
#include "../model/network/NetzHilfen.h"

#include "framework/DocumentBasis.h"
#include "framework/ListViewBasis.h"
#include "model/flow/Nirvana.h"
#include "model/network/Regenueberlauf.h"
#include "model/network/Stauraumkanal.h"
#include "model/network/TransportBasis.h"
#include "model/objects/ListenInfo.h"
#include "model/results/AbflussBilanz.h"
#include "model/results/BeckenBilanz.h"
#include "model/results/Ereignis.h"
#include "model/results/RueBilanz.h"

#include <QDir>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// The table of one model list, as a program's list view shows the list of a tree group.
class ListenTabelle : public CListViewBasis {
public:
    CObjektListe* GetListTyp() override
    {
        m_pListe = pGezeigt;
        return m_pListe;
    }
    CObjektListe* pGezeigt = nullptr;
};

// A sewer inflow with a four-hour storm every fourth afternoon and nothing between.
class CSturm : public netz_test::CQuelle {
public:
    CSturm(CTarveloObjekt* m) : CQuelle(m, "Zulauf") {}
    void Abfluss() override
    {
        CTarveloObjekt* m = GetTarveloObjekt();
        const int tag = m->datAktuell.day();
        const int stunde = m->zeitAktuell.hour();
        q = tag % 4 == 1 && stunde >= 14 && stunde < 18 ? 0.05 * (1 + stunde - 14) * (1 + tag % 3) : 0.0;
        CQuelle::Abfluss();
    }
};

class EreignisTabelle : public sim_test::ContainerSimulation {
protected:
    // The host's tables are built before the model takes them into its lists.
    void SetUp() override
    {
        alterHost = iCallingProgramm_g;
        iCallingProgramm_g = 2;
        CTarveloObjekt::InitTabellen();
        ContainerSimulation::SetUp();
    }
    void TearDown() override
    {
        tabelle.DestroyWindow();
        doc.reset();
        ContainerSimulation::TearDown();
        iCallingProgramm_g = alterHost;
        CTarveloObjekt::InitTabellen();
    }

    // A month of storms through a transport element into an overflow, whose throttle feeds
    // a storage sewer and whose overflow reaches the outlet.
    void Netz()
    {
        Zeitraum(UxDate(1, 6, 1971), UxDate(30, 6, 1971));
        auto* auslass = new CNirvana(model.get(), UxString("Auslass"));
        model->pNirvana = auslass;
        (new CSturm(model.get()))->setNameZiel(UxString("L1"));
        leitung = new CTransportBasis(model.get(), UxString("L1"));
        leitung->Neu();
        leitung->iLeitungsTyp = TRANSPORT_TRANSLATION;
        leitung->setNameZiel(UxString("RUE"));
        rue = new CRegenueberlauf(model.get(), UxString("RUE"));
        rue->iDrosselTyp = 1;
        rue->fQDrossel = 0.08;
        rue->setNameZiel(UxString("S"));
        rue->setNameZielQueb(auslass->getName());
        speicher = new CSKOE(model.get(), UxString("S"));
        speicher->Neu();
        speicher->fUeberlaufhoehe = 0.8;
        speicher->iDrosTyp = 1;
        speicher->fKonst = 0.02;
        speicher->setNameZiel(auslass->getName());
        speicher->setNameZielQueb(auslass->getName());
    }

    // The list view of a document that holds the model.
    void Ansicht()
    {
        doc = std::make_unique<CDocumentBasis>();
        doc->m_pSystem = model.release();
        doc->m_iListTyp = 1000;
        doc->m_iSelectedTyp = 1000;
        CCreateContext ctx;
        ctx.m_pCurrentDoc = doc.get();
        ASSERT_TRUE(tabelle.Create(&eltern, nullptr, &ctx));
        eltern.resize(900, 400);
        tabelle.GetWidget()->resize(900, 400);
    }

    // Shows the element's table `t` of `liste`.
    void Zeige(CObjektListe* liste, const char* name, int t)
    {
        liste->SetAktiveTabelle(static_cast<UINT>(t), 1);
        doc->m_strSelectedName = UxString(name);
        tabelle.pGezeigt = liste;
        tabelle.ShowData(0);
    }

    int alterHost = 6;
    QWidget eltern;
    std::unique_ptr<CDocumentBasis> doc;
    ListenTabelle tabelle;
    CTransportBasis* leitung = nullptr;
    CRegenueberlauf* rue = nullptr;
    CSKOE* speicher = nullptr;
};

TEST_F(EreignisTabelle, EachElementListsTheEventsItsBalanceKeptInTheirOrder)
{
    Netz();
    Lauf();
    CTarveloObjekt* m = model.get();
    Ansicht();
    ASSERT_FALSE(HasFatalFailure());
    struct Fall {
        const char* name;
        CObjektListe* liste;
        int tabelle;
        CEreignisListe* ereignisse;
        CListenInfo* spalten; // the balance's display columns
        const char* shot;
    };
    // The transport element without the pollutant tables has its events in its fourth table.
    const Fall faelle[] = {
        {"L1", m->TransportBasisListe, 3, leitung->GetAbflussBilanz()->GetEinstauListe(), CAbflussBilanz::pListenInfo,
         "ereignisse_leitung"},
        {"RUE", m->RegenueberlaufListe, 6, rue->GetRueBilanz()->GetEinstauListe(), CRueBilanz::pListenInfo,
         "ereignisse_ueberlauf"},
        {"S", m->SpeicherListe, 9, speicher->GetBeckenBilanz()->GetEinstauListe(), CBeckenBilanz::pListenInfo,
         "ereignisse_speicher"},
    };
    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_NE(f.spalten, nullptr);
        Zeige(f.liste, f.name, f.tabelle);
        CListCtrlEx& liste = tabelle.GetListCtrl();
        ASSERT_GE(f.ereignisse->GetCount(), 2) << "a month of storms gives events";
        ASSERT_EQ(liste.GetItemCount(), f.ereignisse->GetCount());
        // The columns: the shown ones of the balance's own event table.
        CTabellenInfo* eigene = f.spalten->GetTabellenInfo(0);
        std::vector<int> felder;
        for (int i = 0; i < eigene->GetSpalten(); ++i)
            if (eigene->GetFeldInfo()[i].bAnzeigen)
                felder.push_back(i);
        ASSERT_EQ(liste.GetColumnCount(), static_cast<int>(felder.size()));
        for (int c = 0; c < liste.GetColumnCount(); ++c)
            EXPECT_EQ(tabelle.GetTabelle()->GetFeldInfo()[felder[static_cast<size_t>(c)]].sText,
                      eigene->GetFeldInfo()[felder[static_cast<size_t>(c)]].sText);
        // One row per kept event, in the balance's order, ranked 1, 2, ...
        for (int r = 0; r < liste.GetItemCount(); ++r) {
            CEreignis* e = f.ereignisse->GetAt(r);
            EXPECT_EQ(liste.GetItemEreignis(r), e) << r;
            EXPECT_EQ(e->GetNummer(), r + 1);
            for (int c = 0; c < liste.GetColumnCount(); ++c)
                EXPECT_EQ(tabelle.OnGetDispInfo(r, c), e->GetTabellenText(felder[static_cast<size_t>(c)])) << r << "/" << c;
        }
        EXPECT_EQ(tabelle.OnGetDispInfo(0, 0), UxString("  1"));
        EXPECT_TRUE(tabelle.GetWidget()->grab().save(dir + u'/' + QString::fromLatin1(f.shot) + u".png"_s));

        // Another table of the element lists the elements again, not events.
        Zeige(f.liste, f.name, 0);
        EXPECT_EQ(liste.GetItemEreignis(0), nullptr);
        EXPECT_NE(liste.GetItemObjekt(0), nullptr);
    }
}

} // namespace

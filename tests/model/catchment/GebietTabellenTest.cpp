// Catchment list tables (layout per host, cell texts and edits) and its link drawing.
#include "model/catchment/Gebiet.h"

#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/SysVarGrafik.h"
#include "platform/Dc.h"
#include "platform/FakeUiServices.h"

#include <gtest/gtest.h>

#include <map>

namespace {

class CatchmentTabellen : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = iCallingProgramm_g;
        natur = CTarveloObjekt::bNatur;
        tovraNatur = CTarveloObjekt::bTovraNatur;
        iCallingProgramm_g = 4;
        CTarveloObjekt::bNatur = 0;
        CTarveloObjekt::bTovraNatur = 0;
    }
    void TearDown() override
    {
        iCallingProgramm_g = host;
        CTarveloObjekt::bNatur = natur;
        CTarveloObjekt::bTovraNatur = tovraNatur;
    }
    // A fresh list description for the host set; the one of the program run stays registered.
    CListenInfo* NeuesLayout()
    {
        CListenInfo* alt = CGebiet::pListenInfo;
        CGebiet::pListenInfo = nullptr;
        CGebiet::InitTabellen();
        CListenInfo* neu = CGebiet::pListenInfo;
        CGebiet::pListenInfo = alt;
        return neu;
    }

    platform::FakeUiServices ui;
    platform::ScopedUiServices scoped{ui};
    CTarveloObjekt model;
    int host = 0, natur = 0, tovraNatur = 0;
};

TEST_F(CatchmentTabellen, TableKindsAndLayoutFollowTheHost)
{
    CGebiet g(&model, UxString("G"));
    struct Fall {
        int host, tovraNatur;
        std::vector<int> arten;       // kinds of table indices 0 .. 6
        std::vector<int> spalten;     // columns of each table
    };
    const Fall faelle[] = {
        {6, 0, {-1, -1, -1, -1, -1, -1, -1}, {}},
        {2, 0, {0, 2, 5, -1, -1, -1, -1}, {23, 9, 10}},
        {4, 0, {0, 2, 3, 4, 5, -1, -1}, {25, 11, 49, 49, 10}},
        {8, 0, {0, 2, 3, 4, 5, -1, -1}, {23, 11, 49, 49, 10}},
        {7, 1, {0, 1, 2, 3, 4, 5, -1}, {25, 24, 19, 49, 49, 10}},
    };
    for (const Fall& f : faelle) {
        iCallingProgramm_g = f.host;
        CTarveloObjekt::bTovraNatur = f.tovraNatur;
        for (int t = 0; t < 7; ++t)
            EXPECT_EQ(g.GetTabellenTyp(t), f.arten[static_cast<size_t>(t)]) << f.host << " table " << t;
        CListenInfo* info = NeuesLayout();
        if (f.spalten.empty()) {
            EXPECT_EQ(info, nullptr) << f.host;
            continue;
        }
        ASSERT_NE(info, nullptr) << f.host;
        ASSERT_EQ(info->GetAnzahlTabellen(), static_cast<int>(f.spalten.size())) << f.host;
        for (size_t t = 0; t < f.spalten.size(); ++t)
            EXPECT_EQ(info->GetTabellenInfo(static_cast<int>(t))->GetSpalten(), f.spalten[t]) << f.host << " " << t;
        EXPECT_EQ(info->GetTabellenInfo(0)->Feld(1).sTitel, "Ziel (Urban)");
    }
    // The database field list exists in every host.
    iCallingProgramm_g = 6;
    NeuesLayout();
    EXPECT_NE(CGebiet::pDBFeldListe, nullptr);
}

TEST_F(CatchmentTabellen, DataCellsAndEdits)
{
    CGebiet g(&model, UxString("G"));
    g.bAusgabe = 1;
    g.iAusgabeFormat = 0;
    struct Fall {
        int spalte;
        const char* eingabe;
        int ergebnis;
        const char* danach;
    };
    const Fall faelle[] = {
        {17, "gln", 0, "GLN"},
        {17, "txt", 0, "GLN"},  // an unknown type is refused
        {17, "wel", 0, "WEL"},
        {17, " Csv ", 0, "CSV"},
        {18, "M³/S", 0, "m³/s"},
        {18, "MM", 0, "mm"},
        {18, "cfs", 0, "l/s"},
        {5, "4", 1, "    4"},
        {5, "vier", 0, "    4"},
        {5, "", -1, "    4"},
        {6, "2.5", 1, "   2.50"},
        {9, "nein", 1, "Nein"},
        {20, "abc", 1, " 15"},
        {21, "0.125", 1, "  0.125"},
        {23, "ja", 1, "Ja"},
    };
    g.iAusgabeIntervall = 15;
    for (const Fall& f : faelle) {
        EXPECT_EQ(g.SetTabellenText(UxString(f.eingabe), 0, f.spalte), f.ergebnis) << f.spalte << " " << f.eingabe;
        EXPECT_EQ(g.GetTabellenText(0, f.spalte), f.danach) << f.spalte << " " << f.eingabe;
    }
    EXPECT_EQ(g.iAusgabeFormat, 0);
    EXPECT_EQ(g.iAusgabeEinheit, 0);
    // With the output off its settings show nothing although they are kept.
    g.bAusgabe = 0;
    for (int c = 14; c <= 24; ++c)
        EXPECT_EQ(g.GetTabellenText(0, c), "") << c;
    EXPECT_EQ(g.bAusgabeFracht, 1);
    // Columns 23 and 24 belong to hosts 4 and 7 only.
    iCallingProgramm_g = 8;
    g.bAusgabe = 1;
    EXPECT_EQ(g.GetTabellenText(0, 23), "Unbekannt");
    EXPECT_EQ(g.SetTabellenText(UxString("nein"), 0, 23), 0);
    EXPECT_EQ(g.bAusgabeFracht, 1);
    EXPECT_EQ(g.GetTabellenText(0, 99), "Unbekannt");
}

TEST_F(CatchmentTabellen, NaturalAreaTableShowsWithoutChangingTheModel)
{
    CTarveloObjekt::bTovraNatur = 1;
    CGebiet g(&model, UxString("G"));
    g.setNaturFlaeche(7.0);
    g.setFlaecheRekursiv(0.0);
    EXPECT_EQ(g.GetTabellenText(1, 5), "");  // no area above: no degree of sealing
    EXPECT_EQ(g.GetTabellenText(1, 2), "   0.00");
    EXPECT_DOUBLE_EQ(g.getNaturFlaeche(), 7.0);
    g.setFlaecheRekursiv(2.0);
    EXPECT_EQ(g.GetTabellenText(1, 1), "   2.00");
    EXPECT_EQ(g.GetTabellenText(1, 5), "   0.00");
    EXPECT_DOUBLE_EQ(g.getNaturFlaeche(), 7.0);

    EXPECT_EQ(g.SetTabellenText(UxString("3"), 1, 16), 1);
    EXPECT_EQ(g.MAXANZRS, 3);
    EXPECT_EQ(g.SetTabellenText(UxString("9"), 1, 16), 0);  // five gauge slots at most
    EXPECT_EQ(g.MAXANZRS, 3);
    EXPECT_EQ(g.SetTabellenText(UxString("2"), 1, 23), 1);
    EXPECT_EQ(g.BSchnee, 1);
    EXPECT_EQ(g.SetTabellenText(UxString("x"), 1, 23), 0);
    EXPECT_EQ(g.BSchnee, 1);
    EXPECT_EQ(g.SetTabellenText(UxString("TS"), 1, 21), 0);
    EXPECT_EQ(g.getNameTemperatur(), "TS");
    EXPECT_EQ(g.SetTabellenText(UxString("Bach"), 1, 14), 1);
    EXPECT_EQ(g.getNameBasisabfluss(), "Bach");
}

TEST_F(CatchmentTabellen, WaterBalanceColumnsShowWhatTheirTitlesName)
{
    model.cNichtBerechnet = UxString("n.b.");
    model.fWBFaktor = 2.0;
    CGebiet g(&model, UxString("G"));
    g.SUMQABNAT = 1.5;
    EXPECT_EQ(g.GetTabellenText(1, 2), "n.b.");
    EXPECT_EQ(g.GetTabellenText(1, 0), "G");
    g.bErgebnis = 1;
    // Host 4 with the natural module: Name, Fläche, Zulauf, Zulauf TW, Zulauf RW, Ablauf,
    // Qzu(Natur), Qab(Natur), ...
    CTarveloObjekt::bTovraNatur = 1;
    EXPECT_EQ(g.GetTabellenText(2, 7), "   3.00");
    EXPECT_EQ(g.GetTabellenText(2, 19), "Unbekannt");
    // Without it the same column is "Max Qab".
    CTarveloObjekt::bTovraNatur = 0;
    EXPECT_EQ(g.GetTabellenText(1, 7), "   0.00");
    EXPECT_EQ(g.SetTabellenText(UxString("5"), 1, 7), 0);
}

TEST_F(CatchmentTabellen, LinksAreDrawnOnceEachInTheirColours)
{
    model.DrawZiel = 1;
    model.DrawNatur = 1;
    CTarveloObjekt::bNatur = 1;
    CGebiet g(&model, UxString("G"));
    CAbfluss bach(&model, UxString("Bach")), gw(&model, UxString("GW"));
    g.setZiel(&bach);
    g.setZielBasisabfluss(&bach);
    g.setZielInterflow(&gw);
    std::map<CAbfluss*, CPoint> punkte = {{&g, CPoint(0, 0)}, {&bach, CPoint(100, 0)}, {&gw, CPoint(0, 100)}};
    auto punkt = [&](CAbfluss* a, CPoint& p) {
        auto it = punkte.find(a);
        if (it == punkte.end())
            return false;
        p = it->second;
        return true;
    };
    CSysVarGrafik grafik;
    auto farben = [](const CRecordingDC& dc) {
        std::vector<COLORREF> f;
        for (const auto& r : dc.RecordsOf(CDC::Op::Line))
            f.push_back(r.state.pen.color);
        return f;
    };
    // No natural area: only the outflow link.
    CRecordingDC dc;
    g.DrawVerbindung(&dc, &grafik, punkt);
    EXPECT_EQ(farben(dc), (std::vector<COLORREF>{grafik.cFarbeAbfluss}));
    // With one, the baseflow link to the outflow target is not drawn twice; interflow is.
    g.setNaturFlaeche(1.0);
    CRecordingDC plan, karte;
    g.DrawVerbindung(&plan, &grafik, punkt);
    EXPECT_EQ(farben(plan), (std::vector<COLORREF>{grafik.cFarbeAbfluss, RGB(0, 0, 0)}));
    g.DrawVerbindungKarte(&karte, &grafik, punkt);
    EXPECT_EQ(farben(karte), (std::vector<COLORREF>{grafik.cFarbeAbfluss, RGB(238, 157, 0)}));
    // A target that is not drawn gets no link; the switch for component links hides them.
    g.setZielBasisabfluss(&gw);
    punkte.erase(&gw);
    CRecordingDC ohne;
    g.DrawVerbindung(&ohne, &grafik, punkt);
    EXPECT_EQ(farben(ohne), (std::vector<COLORREF>{grafik.cFarbeAbfluss}));
    punkte[&gw] = CPoint(0, 100);
    model.DrawNatur = 0;
    CRecordingDC aus;
    g.DrawVerbindung(&aus, &grafik, punkt);
    EXPECT_EQ(farben(aus), (std::vector<COLORREF>{grafik.cFarbeAbfluss}));
    // The tracker draws plain lines, without the natural-area condition.
    model.DrawNatur = 1;
    g.setNaturFlaeche(0.0);
    CRecordingDC tracker;
    g.DrawTrackerVerbindung(&tracker, punkt);
    // Outflow to the stream, baseflow and interflow both to the groundwater.
    EXPECT_EQ(tracker.RecordsOf(CDC::Op::Line).size(), 3u);
    EXPECT_TRUE(tracker.RecordsOf(CDC::Op::Polygon).empty());
}

} // namespace

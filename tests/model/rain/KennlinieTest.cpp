// The characteristic curve: lookups with the cursor, point operations, capacity, checks and
// the records.
#include "model/rain/Kennlinie.h"
#include "model/rain/KennlinienListe.h"
#include "model/rain/VolumenFunktionen.h"

#include "base/UxCSV.h"
#include "base/UxDate.h"
#include "base/UxFortran.h"
#include "base/UxTime.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/ObjektListe.h"
#include "platform/File.h"
#include "platform/FakeUiServices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <limits>
#include <vector>
#include <utility>
#include <filesystem>
#include <fstream>
#include <limits>
#include <unistd.h>

namespace {

CKennlinie Kurve(std::initializer_list<std::pair<double, double>> punkte, int art = KL_DIVERSE)
{
    CKennlinie k(UxString("K"), art);
    int i = 0;
    for (auto [x, y] : punkte)
        k.AddWerte(i++, x, y);
    return CKennlinie(&k);
}

void ErwartePunkte(CKennlinie& k, std::initializer_list<std::pair<double, double>> punkte)
{
    ASSERT_EQ(k.getAnzahlKennlPunkte(), static_cast<int>(punkte.size()));
    int i = 0;
    for (auto [x, y] : punkte) {
        EXPECT_DOUBLE_EQ(k.getXWert(i), x) << "point " << i;
        EXPECT_DOUBLE_EQ(k.getYWert(i), y) << "point " << i;
        ++i;
    }
}

// The message id of the error raised (its text with %1 = the curve's name), 1 for another
// error, 0 for none.
UINT FehlerID(const std::function<void()>& f, UINT* typ = nullptr)
{
    try {
        f();
    } catch (CFehler& e) {
        if (typ)
            *typ = e.getTyp();
        for (UINT id : {5048u, 5049u, 5050u, 5051u}) {
            CString muster = UxString(id);
            int p = muster.Find("%1");
            if (p >= 0 && e.getText().Find(muster.Left(p)) == 0 && e.getText().Find(muster.Mid(p + 2)) >= 0)
                return id;
        }
        return 1;
    }
    return 0;
}

class RainCurveFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() / ("kalvena-rain-curve-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        datei = (dir / "k.csv").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void Schreibe(const std::string& text)
    {
        std::ofstream f(datei, std::ios::binary);
        f << text;
    }

    platform::FakeUiServices ui;
    platform::ScopedUiServices scoped{ui};
    std::filesystem::path dir;
    std::string datei;
};

} // namespace

TEST(RainCurve, LookupInsideOutsideAndInverse)
{
    CKennlinie k = Kurve({{0, 0}, {1, 10}, {2, 10}});
    struct Fall {
        double x, y;
    } faelle[] = {{0.5, 5}, {3, 10}, {-1, -10}, {1, 10}, {0, 0}, {2, 10}};
    for (const Fall& f : faelle)
        EXPECT_DOUBLE_EQ(k.AuswerteX(f.x), f.y) << "x = " << f.x;
    EXPECT_DOUBLE_EQ(k.AuswerteY(5), 0.5);
    CKennlinie frisch = Kurve({{0, 0}, {1, 10}, {2, 10}});
    EXPECT_DOUBLE_EQ(frisch.AuswerteY(10), 1); // left point of the flat segment
}

TEST(RainCurve, StepDependsOnTheCursor)
{
    CKennlinie k = Kurve({{0, 0}, {1, 1}, {1, 3}, {2, 3}});
    EXPECT_DOUBLE_EQ(k.AuswerteX(1), 1);
    EXPECT_DOUBLE_EQ(k.AuswerteX(1.5), 3);
    EXPECT_EQ(k.getSuchIndex(), 2);
    EXPECT_DOUBLE_EQ(k.AuswerteX(1), 3);
    EXPECT_EQ(k.TesteObStetig(), 0);
}

// On a point the lookup gives what the interpolation gives, to the bit: the sign of a zero
// and a value that is not a number included.
TEST(RainCurve, LookupOnAPointIsTheInterpolationToTheBit)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::vector<std::pair<double, double>>> kurven = {
        {{0, 0}, {0.3, 2.5}, {0.6, 7}},     {{0, -0.0}, {1, 3}},          {{-0.0, 4}, {1, -2}},
        {{0, 1}, {1, inf}},                 {{0, 1}, {1, nan}},           {{0, 0}, {inf, 1}},
        {{0, 2}, {2, 2}, {2, 5}, {3, -0.0}}, {{0, -0.0}, {1, -0.0}},      {{1, 3}, {0, 1}}};
    for (const auto& punkte : kurven) {
        CKennlinie k(UxString("K"), KL_DIVERSE);
        for (std::size_t i = 0; i < punkte.size(); ++i)
            k.AddWerte(static_cast<int>(i), punkte[i].first, punkte[i].second);
        for (std::size_t i = 0; i + 1 < punkte.size(); ++i)
            // The point itself, and on a zero the other zero.
            for (double x : {punkte[i].first, -punkte[i].first}) {
                if (x != punkte[i].first)
                    continue;
                k.AuswerteX(punkte[i].first + 0.5); // the cursor comes from elsewhere
                const double ist = k.AuswerteX(x);
                const int c = k.getSuchIndex();
                const double a0 = k.getXWert(c), b0 = k.getYWert(c), da = k.getXWert(c + 1) - a0;
                const double soll = da == 0.0 ? b0 : b0 + (k.getYWert(c + 1) - b0) * (x - a0) / da;
                EXPECT_EQ(std::memcmp(&ist, &soll, sizeof ist), 0)
                    << "point " << i << " x " << x << ": " << ist << " against " << soll;
            }
    }
}

TEST(RainCurve, CursorWalksOneSegmentAtATime)
{
    CKennlinie k = Kurve({{0, 0}, {1, 1}, {2, 4}, {3, 9}, {4, 16}});
    for (int s = 0; s < 4; ++s) {
        k.AuswerteX(s + 0.5);
        EXPECT_EQ(k.getSuchIndex(), s);
    }
    EXPECT_DOUBLE_EQ(k.AuswerteX(-5), -5); // first segment extrapolated
    EXPECT_EQ(k.getSuchIndex(), 0);
}

TEST(RainCurve, FewerThanTwoPointsAndShortenedCurve)
{
    CKennlinie leer;
    EXPECT_DOUBLE_EQ(leer.AuswerteX(3), 0.0);
    EXPECT_DOUBLE_EQ(leer.getYMin(), 9.9e99);
    EXPECT_DOUBLE_EQ(leer.getYMax(), -9.9e99);
    EXPECT_DOUBLE_EQ(leer.getMaxWert(), -9.9e99);
    EXPECT_EQ(FehlerID([&] { leer.CheckData(0, 1, 1); }), 5048u);

    CKennlinie eins = Kurve({{2, 7}});
    EXPECT_DOUBLE_EQ(eins.AuswerteX(0), 7);
    EXPECT_DOUBLE_EQ(eins.AuswerteX(5), 7);

    // A cursor left at the end of a long curve stays inside a shortened one.
    CKennlinie k = Kurve({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}});
    k.AuswerteX(10);
    double x[2] = {0, 10}, y[2] = {0, 100};
    k.UebertrageFeld(2, x, y);
    EXPECT_EQ(k.getSuchIndex(), 0);
    EXPECT_DOUBLE_EQ(k.AuswerteX(5), 50);
}

TEST(RainCurve, SortDerivativeAndCombinationTables)
{
    CKennlinie s = Kurve({{3, 30}, {1, 10}, {2, 20}});
    s.Sortieren();
    ErwartePunkte(s, {{1, 10}, {2, 20}, {3, 30}});
    EXPECT_EQ(s.TesteObSortiert(), 1);

    CKennlinie q = Kurve({{0, 0}, {1, 2}, {3, 2}, {3, 5}});
    CKennlinie d(UxString("D"), &q, 1);
    ErwartePunkte(d, {{0, 2}, {1, 2}, {1, 0}, {3, 0}, {3, 0}, {3, 0}});

    CKennlinie a = Kurve({{0, 0}, {2, 2}});
    CKennlinie b = Kurve({{1, 10}, {3, 10}});
    CKennlinie c(UxString("C"), &a, &b, 1.0, 0.0);
    ErwartePunkte(c, {{0, 10}, {1, 11}, {2, 12}, {3, 13}});

    CKennlinie a2 = Kurve({{0, 0}, {1, 1}});
    CKennlinie b2 = Kurve({{1, 5}, {2, 5}});
    CKennlinie c2(UxString("C2"), &a2, &b2, 1.0, 0.0);
    ErwartePunkte(c2, {{0, 5}, {1, 6}, {2, 7}});

    // A combination into one of its own operands.
    a2.LineareKombination(&a2, &b2, 2.0, 1.0);
    ErwartePunkte(a2, {{0, 11}, {1, 12}, {2, 13}});
}

TEST(RainCurve, CapacityIsRefusedWithMessage5051)
{
    CKennlinie voll(UxString("V"), KL_VOLUMEN, 80, 1.0, 2.0);
    EXPECT_EQ(FehlerID([&] { voll.AddWerte(80, 5, 5); }), 5051u);
    EXPECT_EQ(voll.getAnzahlKennlPunkte(), 80);

    std::vector<double> x(81), y(81);
    for (int i = 0; i < 81; ++i)
        x[static_cast<size_t>(i)] = i;
    CKennlinie k;
    EXPECT_EQ(FehlerID([&] { k.UebertrageFeld(81, x.data(), y.data()); }), 5051u);
    EXPECT_EQ(FehlerID([&] { CKennlinie z(UxString("Z"), 0, 81, x.data(), y.data()); }), 5051u);

    CKennlinie q42(UxString("Q"), 0, 42, x.data(), y.data());
    CKennlinie abl = Kurve({{0, 1}, {1, 1}});
    EXPECT_EQ(FehlerID([&] { abl.BerechneAbleitung(&q42); }), 5051u);
    ErwartePunkte(abl, {{0, 1}, {1, 1}}); // unchanged
    CKennlinie q41(UxString("Q"), 0, 41, x.data(), y.data());
    abl.BerechneAbleitung(&q41);
    EXPECT_EQ(abl.getAnzahlKennlPunkte(), 80);

    std::vector<double> xb(41);
    for (int i = 0; i < 41; ++i)
        xb[static_cast<size_t>(i)] = i + 0.5;
    CKennlinie a(UxString("A"), 0, 40, x.data(), y.data());
    CKennlinie b(UxString("B"), 0, 41, xb.data(), y.data());
    CKennlinie c = Kurve({{0, 3}, {1, 3}});
    EXPECT_EQ(FehlerID([&] { c.LineareKombination(&a, &b, 1, 0); }), 5051u);
    ErwartePunkte(c, {{0, 3}, {1, 3}});

    EXPECT_EQ(FehlerID([&] { CKennlinie h(UxString("H"), &q41, 2); }), 1u);
}

TEST(RainCurve, CheckDataMessages)
{
    struct Fall {
        int art;
        std::initializer_list<std::pair<double, double>> punkte;
        UINT id;
        UINT typ;
    };
    const Fall faelle[] = {
        {KL_DIVERSE, {{0, 5}, {1, 2}}, 0, 0},
        {KL_VOLUMEN, {{0, 5}, {1, 2}}, 5050, FEHLER_WARNUNG},
        {KL_VOLUMEN, {{0, 0}, {0, 2}}, 5050, FEHLER_WARNUNG},
        {KL_VOLUMEN, {{0, -1}, {1, 2}}, 5049, FEHLER_MODELL},
        {KL_VOLUMEN, {{0, 0}, {1, 2}}, 0, 0},
    };
    for (const Fall& f : faelle) {
        CKennlinie k = Kurve(f.punkte, f.art);
        k.setKennlinienArt(f.art);
        UINT typ = 99;
        EXPECT_EQ(FehlerID([&] { k.CheckData(0, 1, 1); }, &typ), f.id);
        if (f.id) {
            EXPECT_EQ(typ, f.typ);
        }
    }
}

TEST(RainCurve, ArchiveAndDatabaseRoundTrip)
{
    CKennlinie k = Kurve({{0, 0}, {1.5, 2.25}, {3, 7}});
    k.AuswerteX(10);
    CMemFile datei;
    {
        CArchive ar(&datei, CArchive::store);
        k.Serialize(ar);
    }
    std::vector<BYTE> bytes(datei.GetLength());
    datei.Seek(0, CFile::begin);
    datei.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    EXPECT_EQ(bytes.size(), 4u + 3 * 16);
    CMemFile lesen(bytes);
    CKennlinie l;
    {
        CArchive ar(&lesen, CArchive::load);
        l.Serialize(ar);
    }
    ErwartePunkte(l, {{0, 0}, {1.5, 2.25}, {3, 7}});
    EXPECT_EQ(l.getSuchIndex(), 0);

    // A count beyond the capacity is an archive error, not an overrun.
    std::vector<BYTE> boese = {81, 0, 0, 0};
    CMemFile b(boese);
    CArchive ar(&b, CArchive::load);
    CKennlinie m;
    EXPECT_THROW(m.Serialize(ar), CArchiveException);

    CDBFeldListe liste(2839, 0);
    CKennlinie::ErzeugeDBFelder(&liste);
    EXPECT_EQ(liste.GetCount(), 162);
    k.setName(UxString("KL1"));
    EXPECT_EQ(k.SchreibeDBFelder(&liste, 0), 162);
    CKennlinie d;
    EXPECT_EQ(d.LeseDBFelder(&liste, 0), 162);
    EXPECT_EQ(d.getName(), "KL1");
    ErwartePunkte(d, {{0, 0}, {1.5, 2.25}, {3, 7}});
    liste.SetValue(2036u, 81, 2);
    EXPECT_EQ(FehlerID([&] { d.LeseDBFelder(&liste, 0); }), 5051u);
}

TEST(RainCurve, ContainerCurveList)
{
    CTarveloObjekt model;
    CKennlinie k(UxString("K"), KL_VOLUMEN);
    k.EinfuegeInListe(&model);
    ASSERT_EQ(model.KennlinieListe->GetCount(), 1);
    EXPECT_EQ(model.KennlinieListe->GetHead(), &k);
    k.LoescheAusListe(&model);
    EXPECT_EQ(model.KennlinieListe->GetCount(), 0);
}

TEST(RainCurve, RegisterFindsTheFirstOfANameThroughRenamesAndRemovals)
{
    // Curves a, b, c stand in the register in that order, named "A", "K", "K"; the register
    // has answered a find for the name before the step, so a stale answer would show.
    struct Fall {
        const char* was;
        std::function<void(CKennlinienListe&, CKennlinie*[3])> schritt;
        const char* name;
        int erwartet; // index of the curve found, -1: none
    };
    const std::vector<Fall> faelle = {
        {"first of two of a name", [](auto&, auto) {}, "K", 1},
        {"renamed into a name", [](auto&, auto k) { k[0]->setName(UxString("K")); }, "K", 0},
        {"renamed away from a name", [](auto&, auto k) { k[1]->setName(UxString("Z")); }, "K", 2},
        {"found under its new name", [](auto&, auto k) { k[1]->setName(UxString("Z")); }, "Z", 1},
        {"not under its old name", [](auto&, auto k) { k[0]->setName(UxString("Z")); }, "A", -1},
        {"named by a copy", [](auto&, auto k) { *k[0] = k[1]; }, "K", 0},
        {"removed, the next of the name", [](auto& l, auto k) { l.remove(k[1]); }, "K", 2},
        {"both removed", [](auto& l, auto k) { l.remove(k[1]); l.remove(k[2]); }, "K", -1},
        {"entered again at the end",
         [](auto& l, auto k) {
             k[0]->setName(UxString("K"));
             l.remove(k[0]);
             l.AddTail(k[0]);
         },
         "K", 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        CKennlinie a(UxString("A"), KL_DIVERSE), b(UxString("K"), KL_DIVERSE), c(UxString("K"), KL_DIVERSE);
        CKennlinie* k[3] = {&a, &b, &c};
        CKennlinienListe liste;
        for (CKennlinie* x : k)
            liste.AddTail(x);
        liste.find(UxString(f.name));
        f.schritt(liste, k);
        EXPECT_EQ(liste.find(UxString(f.name)), f.erwartet < 0 ? nullptr : k[f.erwartet]);
    }

    // A curve entered twice stands in the register until it is removed twice; the order
    // stays the order of entry.
    CKennlinie a(UxString("A"), KL_DIVERSE), b(UxString("B"), KL_DIVERSE);
    CKennlinienListe liste;
    liste.AddTail(&a);
    liste.AddTail(&b);
    liste.AddTail(&a);
    EXPECT_EQ(liste.remove(&a), 1);
    EXPECT_TRUE(liste.Contains(&a));
    EXPECT_EQ(std::vector<CKennlinie*>(liste.begin(), liste.end()), (std::vector<CKennlinie*>{&b, &a}));
    EXPECT_EQ(liste.find(UxString("A")), &a);
    EXPECT_EQ(liste.remove(&a), 1);
    EXPECT_FALSE(liste.Contains(&a));
    EXPECT_EQ(liste.remove(&a), 0);
    EXPECT_EQ(liste.find(UxString("A")), nullptr);
    EXPECT_TRUE(liste.Contains(&b));
    EXPECT_EQ(liste.GetCount(), 1);
}

TEST_F(RainCurveFiles, CsvRoundTripAndZuzerSuffix)
{
    CKennlinie k = Kurve({{0, 0}, {0.5, 1.25}});
    k.setName(UxString("B1"));
    k.setKennlinienArt(KL_QABUEBER);
    {
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, 0, '.');
        k.SchreibeObjekt(out, 0);
    }
    for (int format : {0, 1}) {
        UxCSVInput in(datei.c_str(), 0, 1, 0, 0, '.');
        UxString wort;
        in >> wort;
        EXPECT_EQ(wort, "KENNLALLG");
        CKennlinie l(in, format, 3.761);
        EXPECT_EQ(l.getName(), format ? "B1_KLUEB" : "B1");
        EXPECT_EQ(l.getKennlinienArt(), KL_QABUEBER);
        ErwartePunkte(l, {{0, 0}, {0.5, 1.25}});
    }
    Schreibe("KENNLALLG;B1;3;1;0;0;\r\n");
    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, '.');
    UxString wort;
    in >> wort;
    CKennlinie l(in, 1, 3.761);
    EXPECT_EQ(l.getName(), "B1");
}

TEST_F(RainCurveFiles, CsvWith81PointsIsRefused)
{
    std::string text = "KENNLALLG;Gross;0;81";
    for (int i = 0; i < 81; ++i)
        text += ";" + std::to_string(i) + ";" + std::to_string(i);
    Schreibe(text + ";\r\n");
    // The count is refused at its field.
    ui.QueueMessageBoxAnswer(IDOK, "Feld 4");
    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, '.');
    UxString wort;
    in >> wort;
    CKennlinie k(in, 0, 3.761);
    EXPECT_EQ(k.getAnzahlKennlPunkte(), 0);
    EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 1u);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(RainCurveFiles, FixedColumnTable)
{
    // Head: text 10, skip 1, count 3, skip 1, integer 1; points: text 10, skip, x 10, skip, y 10.
    Schreibe("KOPF         3 7\r\n"
             "P1                0.0        1.5\r\n"
             "P2                2.0           \r\n"
             "P3                4.0        9.5\r\n");
    UxFortranInput in(datei.c_str());
    CKennlinie k;
    EXPECT_EQ(k.LeseFortranObjekt(in), 7);
    ErwartePunkte(k, {{0, 1.5}, {2, 0}, {4, 9.5}});

    Schreibe("KOPF        81 1\r\n");
    UxFortranInput gross(datei.c_str());
    CKennlinie g;
    EXPECT_EQ(FehlerID([&] { g.LeseFortranObjekt(gross); }), 5051u);

    Schreibe("KOPF         3 1\r\nP1                1.0        1.0\r\n");
    UxFortranInput kurz(datei.c_str());
    CKennlinie h;
    UINT typ = 0;
    EXPECT_EQ(FehlerID([&] { h.LeseFortranObjekt(kurz); }, &typ), 1u);
    EXPECT_EQ(typ, FEHLER_LESEN);
}

TEST(RainVolume, PrismoidAndBottomCheck)
{
    EXPECT_DOUBLE_EQ(fPrismatoidVolumen(10, 4, 1, 0), 40.0);
    EXPECT_NEAR(fPrismatoidVolumen(10, 4, 1, 1), 164.0 / 6.0, 1e-12);
    EXPECT_NEAR(fPrismatoidVolumen(10, 4, 1, 1), 27.333, 0.0005);
    EXPECT_NEAR(fPrismatoidVolumen(10, 4, 1, 2), 1.0 / 6.0 * (40 + 4 * 16 + 0), 1e-12); // bottom of width 0
    EXPECT_THROW(fPrismatoidVolumen(10, 4, 1, 2.5), CFehler); // slopes meet above the bottom
    EXPECT_THROW(fPrismatoidVolumen(10, 4, -1, 0), CFehler);
    EXPECT_EQ(fPrismatoidSohleGueltig(10, 4, 1, 2), 1);
    EXPECT_EQ(fPrismatoidSohleGueltig(10, 4, 1, 2.01), 0);
}

TEST(RainVolume, MinuteDifferenceByCalendarDays)
{
    struct Fall {
        UxDate d1;
        UxTime t1;
        UxDate d2;
        UxTime t2;
        int minuten;
    } faelle[] = {
        {UxDate(31, 12, 2003), UxTime(23, 0, 0, 0), UxDate(1, 1, 2004), UxTime(1, 0, 0, 0), 120},
        {UxDate(28, 2, 2004), UxTime(0, 0, 0, 0), UxDate(1, 3, 2004), UxTime(0, 0, 0, 0), 2 * 1440},
        {UxDate(31, 12, 2004), UxTime(0, 0, 0, 0), UxDate(1, 1, 2005), UxTime(0, 0, 0, 0), 1440},
        {UxDate(1, 1, 2004), UxTime(0, 0, 0, 0), UxDate(1, 1, 2005), UxTime(0, 0, 0, 0), 366 * 1440},
        {UxDate(1, 1, 2005), UxTime(0, 30, 59, 0), UxDate(31, 12, 2004), UxTime(0, 0, 0, 0), -1470},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(iMinutenDifferenz(f.d1, f.t1, f.d2, f.t2), f.minuten);
}

TEST(RainCurve, XValuesThatAreNoNumbersOrOutOfOrderAreRefusedWhenRead)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Fall {
        std::vector<double> x;
        bool gelesen;
    } faelle[] = {
        {{0, 1, 2}, true}, {{}, true}, {{5}, true}, {{1e300, 2e300}, true},
        {{0, 1, 1}, true}, {{0, nan, 2}, false}, {{0, inf}, false}, {{0, 2, 1}, false}, {{0, 1, 1, 0.5}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::PrintToString(f.x));
        std::vector<BYTE> bytes;
        auto put = [&](const void* p, std::size_t n) {
            bytes.insert(bytes.end(), static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + n);
        };
        const int n = static_cast<int>(f.x.size());
        put(&n, 4);
        for (double x : f.x) {
            const double y = 1.0;
            put(&x, 8);
            put(&y, 8);
        }
        CMemFile datei(bytes);
        CArchive ar(&datei, CArchive::load);
        CKennlinie k;
        if (f.gelesen) {
            k.Serialize(ar);
            EXPECT_EQ(k.getAnzahlKennlPunkte(), n);
        } else {
            EXPECT_THROW(k.Serialize(ar), CArchiveException);
            EXPECT_EQ(k.getAnzahlKennlPunkte(), 0) << "no half-read curve is kept";
        }
    }
}

TEST_F(RainCurveFiles, StepCurveSurvivesArchiveAndCsv)
{
    // The derivative of a curve of three points has a vertical step at the inner point.
    CKennlinie quelle = Kurve({{0, 0}, {1, 1}, {2, 5}});
    CKennlinie stufe(UxString("S"), &quelle, 1);
    ErwartePunkte(stufe, {{0, 1}, {1, 1}, {1, 4}, {2, 4}});

    CMemFile speicher;
    {
        CArchive ar(&speicher, CArchive::store);
        stufe.Serialize(ar);
    }
    std::vector<BYTE> bytes(speicher.GetLength());
    speicher.Seek(0, CFile::begin);
    speicher.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    CMemFile lesen(bytes);
    CKennlinie archiv;
    {
        CArchive ar(&lesen, CArchive::load);
        archiv.Serialize(ar);
    }
    ErwartePunkte(archiv, {{0, 1}, {1, 1}, {1, 4}, {2, 4}});

    {
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, 0, '.');
        stufe.SchreibeObjekt(out, 0);
    }
    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, '.');
    UxString wort;
    in >> wort;
    CKennlinie csv(in, 0, 3.761);
    ErwartePunkte(csv, {{0, 1}, {1, 1}, {1, 4}, {2, 4}});
    EXPECT_TRUE(ui.Calls().empty()) << "no read error shown";
    // The step is kept: left of it the first value, right of it the second.
    EXPECT_DOUBLE_EQ(csv.AuswerteX(0.5), 1.0);
    EXPECT_DOUBLE_EQ(csv.AuswerteX(1.5), 4.0);
}

namespace {

CKennlinie KurveAus(const std::vector<std::pair<double, double>>& punkte)
{
    CKennlinie k(UxString("K"), KL_DIVERSE);
    std::vector<double> x, y;
    for (const auto& [px, py] : punkte) {
        x.push_back(px);
        y.push_back(py);
    }
    k.UebertrageFeld(static_cast<int>(x.size()), x.data(), y.data());
    return CKennlinie(&k);
}

} // namespace

TEST(RainCurve, LinearCombinationOfEmptyOnePointAndFarApartCurves)
{
    struct Fall {
        std::vector<std::pair<double, double>> a, b;
        std::vector<std::pair<double, double>> summe; // a + 2 b
    } faelle[] = {
        {{}, {}, {}},
        {{}, {{1, 1}}, {{1, 2}}},
        {{{1, 1}}, {}, {{1, 1}}},
        {{{1, 1}}, {{1, 3}}, {{1, 7}}},
        {{{0, 0}, {2, 2}}, {{1, 1}}, {{0, 2}, {1, 3}, {2, 4}}},
        // x + 1 == x here: the merge must not count on stepping past a value.
        {{{1e300, 1}, {2e300, 1}}, {{1.5e300, 1}}, {{1e300, 3}, {1.5e300, 3}, {2e300, 3}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::PrintToString(f.a) + " + 2 * " + testing::PrintToString(f.b));
        CKennlinie a = KurveAus(f.a), b = KurveAus(f.b), r;
        r.LineareKombination(&a, &b, 2.0, 0.0);
        ASSERT_EQ(r.getAnzahlKennlPunkte(), static_cast<int>(f.summe.size()));
        for (int i = 0; i < r.getAnzahlKennlPunkte(); ++i) {
            EXPECT_DOUBLE_EQ(r.getXWert(i), f.summe[static_cast<size_t>(i)].first);
            EXPECT_DOUBLE_EQ(r.getYWert(i), f.summe[static_cast<size_t>(i)].second);
        }
    }
}

// A curve keeps few points in itself and the rest on the heap; growing across that border
// and beyond keeps every point, and the database record still carries all 80 places.
TEST(RainCurve, PointsSurviveTheStorageGrowingAndShrinkingCurves)
{
    CKennlinie k(UxString("K"), KL_VOLUMEN);
    for (int i = 0; i < CKennlinie::MAX_PUNKTE; ++i) {
        k.AddWerte(i, i, i * i);
        // A lookup between the last two points after each growth.
        if (i > 0) {
            EXPECT_DOUBLE_EQ(k.AuswerteX(i - 0.5), (i - 1) * (i - 1) + 0.5 * (2 * i - 1)) << i;
        }
    }
    for (int i = 0; i < CKennlinie::MAX_PUNKTE; ++i)
        ASSERT_DOUBLE_EQ(k.getYWert(i), i * i) << i;
    EXPECT_EQ(FehlerID([&] { k.AddWerte(80, 80, 0); }), 5051u);

    // Copies and derivatives into curves that start small.
    CKennlinie kopie(&k);
    CKennlinie werte;
    werte.KopiereWerte(&k);
    for (CKennlinie* c : {&kopie, &werte}) {
        ASSERT_EQ(c->getAnzahlKennlPunkte(), 80);
        EXPECT_DOUBLE_EQ(c->getXWert(79), 79);
        EXPECT_DOUBLE_EQ(c->AuswerteY(60.5 * 60.5), 60.0 + (60.5 * 60.5 - 3600.0) / 121.0);
    }
    CKennlinie ableitung = Kurve({{0, 0}, {1, 1}, {2, 4}, {3, 9}, {4, 16}});
    ableitung.BerechneAbleitung(&ableitung);
    ErwartePunkte(ableitung, {{0, 1}, {1, 1}, {1, 3}, {2, 3}, {2, 5}, {3, 5}, {3, 7}, {4, 7}});

    // A shortened curve keeps its old points behind the count in the record; places never
    // written are 0, and a record's points behind its count come back as they were.
    double x[2] = {0, 1}, y[2] = {5, 6};
    CKennlinie kurz = Kurve({{0, 0}, {1, 1}, {2, 2}, {3, 3}});
    kurz.UebertrageFeld(2, x, y);
    CDBFeldListe liste(2839, 0);
    CKennlinie::ErzeugeDBFelder(&liste);
    kurz.SchreibeDBFelder(&liste, 0);
    double wert = -1;
    liste.GetValue(UxString("X4"), wert, 2 * 4 + 1);
    EXPECT_DOUBLE_EQ(wert, 3);
    liste.GetValue(UxString("Y80"), wert, 2 * 80 + 2);
    EXPECT_DOUBLE_EQ(wert, 0);
    liste.SetValue(UxString("X70"), 7.5, 2 * 70 + 1);
    CKennlinie gelesen;
    gelesen.LeseDBFelder(&liste, 0);
    ErwartePunkte(gelesen, {{0, 5}, {1, 6}});
    CDBFeldListe zurueck(2839, 0);
    CKennlinie::ErzeugeDBFelder(&zurueck);
    gelesen.SchreibeDBFelder(&zurueck, 0);
    for (auto [feld, soll] : {std::pair{70, 7.5}, {4, 3.0}, {69, 0.0}, {80, 0.0}}) {
        zurueck.GetValue(UxString(("X" + std::to_string(feld)).c_str()), wert, 2 * feld + 1);
        EXPECT_DOUBLE_EQ(wert, soll) << feld;
    }
}

// A curve read in step after step answers from a copy of its cursor's segment. Whatever the
// points (ties, values that are no numbers, a column that falls) and however they change
// between lookups, each lookup gives to the bit what a fresh copy of the curve gives, and
// moves the cursor alike.
TEST(RainCurve, LookupsInARowAnswerAsAFreshCurve)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::mt19937 zufall(138);
    auto wuerfel = [&](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };
    auto wert = [&](const CKennlinie& k) {
        const int n = k.getAnzahlKennlPunkte();
        switch (wuerfel(8)) {
        case 0: return nan;
        case 1: return wuerfel(2) ? inf : -inf;
        case 2: return -0.0;
        case 3: return n > 0 ? k.getXWert(wuerfel(n)) : 0.0;
        case 4: return n > 0 ? k.getYWert(wuerfel(n)) : 0.0;
        default: return 0.25 * (wuerfel(48) - 8);
        }
    };
    for (int fall = 0; fall < 200; ++fall) {
        SCOPED_TRACE(::testing::Message() << "case " << fall);
        CKennlinie k(UxString("K"), KL_VOLUMEN);
        const int n = 1 + wuerfel(8);
        for (int i = 0; i < n; ++i)
            k.AddWerte(i, 0.5 * (i + wuerfel(3) - 1), fall % 4 == 3 ? -0.5 * i : 0.25 * wuerfel(12));
        for (int schritt = 0; schritt < 300; ++schritt) {
            if (wuerfel(25) == 0) {
                // A change between two lookups.
                const int m = k.getAnzahlKennlPunkte();
                switch (wuerfel(5)) {
                case 0: k.setYWert(wuerfel(m), 0.25 * wuerfel(12)); break;
                case 1: k.setXWert(wuerfel(m), 0.5 * wuerfel(10)); break;
                case 2: k.MultipliziereY(wuerfel(2) ? 2.0 : -1.0); break;
                case 3:
                    if (m < 12)
                        k.AddWerte(m, 0.5 * (m + 1), 0.25 * wuerfel(12));
                    break;
                default: k.Sortieren(); break;
                }
            }
            CKennlinie frisch(&k);
            ASSERT_EQ(frisch.getSuchIndex(), k.getSuchIndex());
            const double v = wert(k);
            const bool x = wuerfel(2) == 0;
            const double ist = x ? k.AuswerteX(v) : k.AuswerteY(v);
            const double soll = x ? frisch.AuswerteX(v) : frisch.AuswerteY(v);
            ASSERT_EQ(std::memcmp(&ist, &soll, sizeof ist), 0)
                << "step " << schritt << (x ? " x " : " y ") << v << ": " << ist << " against " << soll;
            ASSERT_EQ(k.getSuchIndex(), frisch.getSuchIndex()) << "step " << schritt;
        }
    }
}

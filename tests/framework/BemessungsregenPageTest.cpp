// The design rain page (places, field limits, KOSTRA cells typed or taken from the map, the
// chart of the depth statistics) and the statistics chart dialog.
#include "tests/common/Dezimal.h"
#include "base/ui/DDX.h"
#include "framework/BemessungsregenPage.h"
#include "framework/KostraDialog.h"
#include "framework/StatistikGrafikDialog.h"
#include "model/container/TarveloObjekt.h"
#include "model/rain/Bemessungsregen.h"
#include "platform/FakeUiServices.h"
#include "platform/Number.h"
#include "platform/Profile.h"
#include "platform/ui/GraphView.h"
#include "platform/ui/QtText.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace platform;

namespace {

using testhilfe::Dezimal;

// Overrides the two calls that get the page's finished map and chart dialogs, so a test can answer
// them without a user. Each one initialises the dialog, copies what the test wants to check into
// the public fields and returns a button code. The copies are needed because the page owns the
// course of the call and the test sees only what is left afterwards.
class Seite : public CBemessungsregenPage {
public:
    int ZeigeKarte(CKostraDialog& dialog) override
    {
        dialog.InitDialog();
        // Read before the next line picks a cell, so startX holds the cell the map opened with and
        // not 48.
        startX = dialog.GetRegen().GetKostraX();
        dialog.GetForm().GetKostraWerte(48, 91);
        // The page takes the picked cell over on IDOK and drops it on IDCANCEL, so one field
        // covers both ways out of the map.
        return kartenAntwort;
    }
    int ZeigeStatistik(CStatistikGrafikDialog& dialog) override
    {
        dialog.InitDialog();
        CGraphView* v = dialog.GetView();
        kurven = v->GetGraphCount();
        // Titles are appended, never cleared: a second chart on the same Seite would leave twelve
        // entries instead of six.
        for (int i = 0; i < kurven; ++i) titel.push_back(v->GetGraphCaption(i));
        v->GetWorld(xMin, xMax, yMin, yMax);
        punkte = v->GetPointCount(0);
        xAchse = v->GetAxisText(false);
        const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
        QDir().mkpath(dir);
        dialog.GetWidget()->resize(700, 460);
        EXPECT_TRUE(dialog.Grab().save(dir + QStringLiteral("/statistik_grafik.png")));
        return IDOK;
    }
    // Trimmed, so that the padding of a fixed width format such as %7.2lf does not decide a
    // comparison.
    CString Feld(int id) const
    {
        CString t = GetDlgItemText(id);
        return t.Trim();
    }
    QComboBox* Combo() const { return qobject_cast<QComboBox*>(GetDlgItem(10006)); }

    int kartenAntwort = IDOK;
    // Stays -1 until the map has been opened, which keeps "not opened" apart from a real column.
    int startX = -1;
    int kurven = 0, punkte = 0;
    std::vector<CString> titel;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    CString xAchse;
};

} // namespace

// Walks one page through the ways a place can be chosen: typed, picked from the list, typed in
// other letters, left empty, and finally locked by the change to statistics. The steps build on
// each other, since each new name lengthens the same list of places.
TEST(BemessungsregenPage, TypedPlacesGetTheirOwnEditableIntensity)
{
    ScopedFakeUi ui;
    // The texts typed and expected here use a decimal point, so the decimal character is set for
    // the test.
    Dezimal punkt;
    CBemessungsregen regen;
    regen.SetRegenTyp(BR_REINHOLD);
    ASSERT_FALSE(regen.GetOrte().empty());
    Seite seite;
    seite.SetRegen(&regen);
    seite.InitDialog();
    seite.UpdatePage();
    // Later sizes are checked relative to this one, so the test does not depend on how many places
    // are built in.
    const size_t vorher = regen.GetOrte().size();
    EXPECT_EQ(seite.Combo()->count(), static_cast<int>(vorher));
    EXPECT_FALSE(seite.GetDlgItem(10036)->isEnabled());
    EXPECT_FALSE(seite.GetDlgItem(10076)->isEnabled());
    EXPECT_TRUE(seite.Combo()->isEnabled());

    seite.Combo()->setEditText(QStringLiteral("Neuort"));
    // Setting the text alone commits nothing; the handler for leaving the field does. A name not
    // in the list becomes a new place with an intensity of 100 and the user mark, and is selected
    // at once.
    seite.OnKillfocusComboOrt();
    ASSERT_NE(regen.GetAuswahl(), nullptr);
    EXPECT_EQ(regen.GetAuswahl()->sOrt, "Neuort");
    EXPECT_DOUBLE_EQ(regen.GetAuswahl()->fR151, 100.0);
    EXPECT_EQ(regen.GetAuswahl()->bBenutzer, 1);
    EXPECT_EQ(regen.GetOrte().size(), vorher + 1);
    EXPECT_EQ(seite.Feld(10077), "100.00");
    EXPECT_TRUE(seite.GetDlgItem(10077)->isEnabled());
    EXPECT_EQ(seite.GetPageChanged(), 1);

    // A built-in place keeps its intensity locked; the same name in other letters is new.
    const UxString erster = regen.GetOrte().front()->sOrt;
    // The search must respect case, because the page treats names that differ only in case as
    // different places.
    const int index = seite.Combo()->findText(ToQString(erster), Qt::MatchExactly | Qt::MatchCaseSensitive);
    ASSERT_GE(index, 0);
    seite.Combo()->setCurrentIndex(index);
    seite.OnSelchangeComboOrt();
    EXPECT_EQ(regen.GetAuswahl()->sOrt, erster);
    EXPECT_FALSE(seite.GetDlgItem(10077)->isEnabled());
    UxString anders = erster;
    anders.MakeUpper();
    // If the first place were already in capitals, the next step would type an existing name and
    // prove nothing.
    ASSERT_NE(anders, erster);
    seite.Combo()->setEditText(ToQString(anders));
    seite.OnKillfocusComboOrt();
    EXPECT_EQ(regen.GetOrte().size(), vorher + 2);
    EXPECT_EQ(regen.GetAuswahl()->sOrt, anders);

    // An empty name selects nothing new.
    seite.Combo()->setEditText(QString());
    seite.OnKillfocusComboOrt();
    EXPECT_EQ(regen.GetOrte().size(), vorher + 2);
    EXPECT_EQ(regen.GetAuswahl()->sOrt, anders);

    // The statistics enable the table and lock the place.
    seite.OnTypKostra();
    EXPECT_EQ(regen.GetRegenTyp(), BR_STATISTIK);
    EXPECT_TRUE(seite.GetDlgItem(10036)->isEnabled());
    EXPECT_TRUE(seite.GetDlgItem(10078)->isEnabled());
    EXPECT_FALSE(seite.Combo()->isEnabled());
    // The selected place is one typed by hand, whose intensity could be edited before, so this
    // lock comes from the rain type and not from the place.
    EXPECT_FALSE(seite.GetDlgItem(10077)->isEnabled());
    EXPECT_TRUE(ui.Calls().empty());
}

TEST(BemessungsregenPage, FieldLimitsOfDepthsReturnPeriodAndIntensity)
{
    ScopedFakeUi ui;
    Dezimal punkt;
    CBemessungsregen regen;
    // A starting value that none of the cases types, so a value that was taken can be told from
    // the old one.
    regen.SetTStuetz(50);
    Seite seite;
    seite.SetRegen(&regen);
    seite.InitDialog();
    seite.UpdatePage();
    // The cases run in order on one page, each starting from what the last one left. Some values
    // are taken silently, some are taken after a message, and some are refused despite the message
    // being answered. For 10079 the upper warning starts between 101, which passes, and 102, which
    // does not.
    const struct {
        int id;
        const char* text;
        const char* meldung; // nullptr: taken without a question
        // Whether the typed number must be in the model afterwards. A refused one is only required
        // not to be there; what stands in its place is left open.
        bool behalten;
    } faelle[] = {
        {10079, "4", "kleiner als im allgemeinen", true},
        {10079, "0", "zu klein", false},
        {10079, "101", nullptr, true},
        {10079, "102", "größer als im allgemeinen", true},
        {10034, "120", "größer als im allgemeinen", true},
        {10034, "10000", "zu groß", false},
        {10036, "20", nullptr, true},
        {10036, "-1", "zu klein", false},
    };
    for (const auto& f : faelle) {
        seite.SetDlgItemText(f.id, f.text);
        // The answer has to wait in the queue before the handler runs. IDOK is queued for refused
        // values too: it confirms an unusual number such as 102 but does not let an impossible one
        // such as 0 through.
        if (f.meldung) ui.QueueMessageBoxAnswer(IDOK, f.meldung);
        // The depth handler wants the index of the depth, not the control's id, so the loop looks
        // for the index whose HoehenId matches. The line that reads the value back uses the same
        // pairs: 10034 is depth 4 and 10036 is depth 0.
        if (f.id == 10079) seite.OnKillfocusTstuetz2();
        else for (int i = 0; i < BR_ANZ_HOEHEN; ++i)
                if (CBemessungsregenPage::HoehenId(i) == f.id) seite.OnKillfocusHn(i);
        const double wert = f.id == 10079 ? regen.GetTStuetz() : regen.GetHoehe(f.id == 10034 ? 4 : 0);
        if (f.behalten) EXPECT_DOUBLE_EQ(wert, std::atof(f.text)) << f.id << " " << f.text;
        else EXPECT_NE(wert, std::atof(f.text)) << f.id << " " << f.text;
        // An answer still waiting would mean that the expected message never came.
        EXPECT_EQ(ui.PendingAnswers(), 0) << f.text;
    }
    EXPECT_TRUE(ui.Failures().empty());
}

TEST(BemessungsregenPage, ACellTypedOrTakenFromTheMapFetchesItsDepths)
{
    ScopedFakeUi ui;
    Dezimal punkt;
    CBemessungsregen regen;
    regen.SetRegenTyp(BR_STATISTIK);
    // Fetching a cell sets the return period to 100, as checked further down, so a 20 that is
    // still there shows that nothing was fetched.
    regen.SetTStuetz(20);
    Seite seite;
    seite.SetRegen(&regen);
    seite.InitDialog();
    seite.UpdatePage();

    // Typing the column first passes a cell without data: it is said, and the column stays.
    seite.SetDlgItemText(10054, "35");
    ui.QueueMessageBoxAnswer(IDOK, "Datengebiets");
    seite.OnKillfocusEditX();
    EXPECT_EQ(regen.GetKostraX(), 35);
    EXPECT_EQ(regen.GetTStuetz(), 20);
    seite.SetDlgItemText(10055, "10");
    // Now 35 and 10 together name a cell with data, so the depths arrive and the return period
    // jumps from 20 to 100.
    seite.OnKillfocusEditY();
    EXPECT_EQ(regen.GetKostraX(), 35);
    EXPECT_EQ(regen.GetKostraY(), 10);
    EXPECT_EQ(regen.GetTStuetz(), 100);
    EXPECT_EQ(seite.Feld(10079), "100");
    for (int i = 0; i < BR_ANZ_HOEHEN; ++i) {
        EXPECT_GT(regen.GetHoehe(i), 0.0) << i;
        // The expected text is made from the model's value with the same format, so this checks
        // that the page shows the fetched depths and not older ones.
        EXPECT_EQ(seite.Feld(CBemessungsregenPage::HoehenId(i)), DDXZahlText(regen.GetHoehe(i), "%7.2lf"));
    }
    const double h15 = regen.GetHoehe(0);

    // A cell off the maps is refused with the reason; the cell and the depths stay.
    seite.SetDlgItemText(10054, "200");
    ui.QueueMessageBoxAnswer(IDOK, "außerhalb der Karten");
    seite.OnKillfocusEditX();
    EXPECT_EQ(regen.GetKostraX(), 35);
    // The field has to fall back as well as the model; otherwise the refused 200 would be read
    // again the next time the field is left.
    EXPECT_EQ(seite.Feld(10054), "35");
    EXPECT_DOUBLE_EQ(regen.GetHoehe(0), h15);
    EXPECT_EQ(ui.PendingAnswers(), 0);

    // Tab through both coordinates unchanged: nothing is fetched, nothing said.
    regen.SetTStuetz(30);
    seite.OnKillfocusEditX();
    seite.OnKillfocusEditY();
    EXPECT_EQ(regen.GetTStuetz(), 30);
    // The two are the cell without data and the cell off the maps; leaving unchanged fields adds
    // none.
    EXPECT_TRUE(ui.CallsOf(platform::UiCall::Kind::MessageBox).size() == 2u);

    // Cancel in the map leaves the working copy; OK takes the chosen cell over.
    seite.kartenAntwort = IDCANCEL;
    seite.OnRegengrafik();
    EXPECT_EQ(seite.startX, 35);
    EXPECT_EQ(regen.GetKostraX(), 35);
    // Set once more, so the 100 expected below can only come from the map closed with OK.
    regen.SetTStuetz(30);
    seite.kartenAntwort = IDOK;
    seite.OnRegengrafik();
    EXPECT_EQ(regen.GetKostraX(), 48);
    EXPECT_EQ(regen.GetKostraY(), 91);
    EXPECT_EQ(regen.GetTStuetz(), 100);
    EXPECT_EQ(seite.Feld(10054), "48");

    {
        const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
        QDir().mkpath(dir);
        EXPECT_TRUE(seite.Grab().save(dir + QStringLiteral("/bemessungsregen.png")));
    }

    // The chart: six curves for the return periods over 5 to 4320 min.
    seite.OnRegenstatistik();
    EXPECT_EQ(seite.kurven, 6);
    ASSERT_EQ(seite.titel.size(), 6u);
    EXPECT_EQ(seite.titel[0], "hN(D;T=1)");
    EXPECT_EQ(seite.titel[2], "hN(D;T=5)");
    EXPECT_EQ(seite.titel[5], "hN(D;T=100)");
    EXPECT_EQ(seite.punkte, 17);
    // The axis starts at 0, although the shortest duration is 5 min.
    EXPECT_DOUBLE_EQ(seite.xMin, 0.0);
    EXPECT_DOUBLE_EQ(seite.xMax, 4320.0);
    // The top lies a tenth above the depth for the last return period (index 5 of six) and the
    // longest duration (index 16 of 17).
    EXPECT_NEAR(seite.yMax, 1.1 * regen.GetTabellenHoehe(5, 16), 1e-6);
    EXPECT_EQ(seite.xAchse, "Dauer [min]");
    EXPECT_TRUE(ui.Failures().empty());
}

namespace {

struct Daten {
    double x[3] = {5, 10, 20};
    // The 90 in the third row tells the layouts apart: with two curves the axis ends at 1.1 * 6 =
    // 6.6, with all six at 1.1 * 90 = 99.
    double y[6][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 90}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
};

// Builds a chart of three points per curve, leaving open only the captions that matter to the
// tests: c1 decides the layout, c2 and c3 name the curves when there are two.
std::unique_ptr<CStatistikGrafikDialog> Dialog(Daten& d, const char* c1, const char* c2, const char* c3,
                                               const char* yEinheit = "[mm]")
{
    return std::make_unique<CStatistikGrafikDialog>(nullptr, 3, d.x, d.y[0], d.y[1], d.y[2], d.y[3], d.y[4], d.y[5], c1,
                                                    c2, c3, "c4", "c5", "c6", "Dauer [x]", "[min]", "V", yEinheit, 0, 3, 1);
}

} // namespace

// What the user picks or types on the page is remembered for the next new model; a page only
// looked at remembers nothing, nor does a place the model brought from a file. An r15,1 the
// page refuses (0 among them: no rain) is not taken.
TEST(BemessungsregenPage, OnlyAPlaceTheUserChoseIsRememberedForTheNextModel)
{
    ScopedFakeUi ui;
    Dezimal punkt;
    QTemporaryDir ordner;
    // The profile is shared by the whole program, so its path is kept here and put back at the
    // end; otherwise later tests would write to a folder that is gone.
    const std::filesystem::path vorher = AppProfile().Path();
    SetProfilePath(std::filesystem::path(ordner.path().toStdString()) / "Kalvena.ini");
    AppProfile().WriteProfileString("Regenspende2", "Ort", "Kiel");
    // Reads the entry afresh on each call, so it can be asked after every step.
    auto gemerkt = [] { return std::string(AppProfile().GetProfileString("Regenspende2", "Ort", "").str()); };
    // A page on the design rain of a model, as a model's set-up makes it.
    auto seite = [](CTarveloObjekt& model) {
        (new CBemessungsregen())->EinfuegeInListe(&model);
        auto s = std::make_unique<Seite>();
        model.pBemessungsregen->SetRegenTyp(BR_REINHOLD);
        s->SetRegen(model.pBemessungsregen);
        s->InitDialog();
        s->UpdatePage();
        return s;
    };
    {
        // Declared before the page and so destroyed after it, because the page works on the
        // model's rain through a pointer. The other blocks keep the same order.
        CTarveloObjekt model;
        auto s = seite(model);
        // The place goes straight into the model, as a file would bring it. Both fields are then
        // left without a change, and the remembered Kiel must survive.
        model.pBemessungsregen->SetRegenspende(UxString("Aus der Datei"), 80.0);
        s->UpdatePage();
        s->OnKillfocusComboOrt();
        s->OnKillfocusRegenspende();
    }
    EXPECT_EQ(gemerkt(), "Kiel");
    {
        CTarveloObjekt model;
        auto s = seite(model);
        const int berlin = s->Combo()->findText(QStringLiteral("Berlin"), Qt::MatchExactly);
        ASSERT_GE(berlin, 0);
        s->Combo()->setCurrentIndex(berlin);
        s->OnSelchangeComboOrt();
    }
    EXPECT_EQ(gemerkt(), "Berlin");
    {
        CTarveloObjekt model;
        auto s = seite(model);
        s->Combo()->setEditText(QStringLiteral("Neuort"));
        s->OnKillfocusComboOrt();
        // Neuort was already remembered when its name was typed. Putting Kiel back means the final
        // Neuort has to come from the accepted intensity.
        AppProfile().WriteProfileString("Regenspende2", "Ort", "Kiel");
        s->SetDlgItemText(10077, "0");
        ui.QueueMessageBoxAnswer(IDOK, "zu klein");
        s->OnKillfocusRegenspende();
        EXPECT_EQ(ui.PendingAnswers(), 0);
        // Still the 100 a typed place starts with: the refused 0 has not reached the model.
        EXPECT_DOUBLE_EQ(model.pBemessungsregen->GetR151(), 100.0);
        s->SetDlgItemText(10077, "123.45");
        s->OnKillfocusRegenspende();
        EXPECT_DOUBLE_EQ(model.pBemessungsregen->GetR151(), 123.45);
    }
    EXPECT_EQ(gemerkt(), "Neuort");
    // The intensity is stored as a whole number of hundredths, so 123.45 becomes 12345.
    EXPECT_EQ(AppProfile().GetProfileInt("Regenspende2", "Wert", 0), 12345);
    SetProfilePath(vorher);
}

TEST(StatistikGrafik, CaptionsChooseTheLayout)
{
    Daten d;
    auto zwei = Dialog(d, "Einstauverhalten", "Regenspende", "Einstauverhalten");
    // The chart keeps its own copy of the data.
    d.y[0][2] = 1000;
    d.y[2][2] = 1000;
    zwei->InitDialog();
    ASSERT_TRUE(zwei->IsZweiKurven());
    EXPECT_EQ(zwei->GetWindowText(), "Einstauverhalten");
    CGraphView* v = zwei->GetView();
    ASSERT_EQ(v->GetGraphCount(), 2);
    // The captions shift by one in this layout: the first names the window, the second and third
    // name the curves.
    EXPECT_EQ(v->GetGraphCaption(0), "Regenspende");
    EXPECT_EQ(v->GetGraphColor(0), RGB(0, 255, 0));
    EXPECT_EQ(v->GetGraphCaption(1), "Einstauverhalten");
    EXPECT_EQ(v->GetGraphColor(1), RGB(255, 0, 0));
    double x0, x1, y0, y1;
    v->GetWorld(x0, x1, y0, y1);
    EXPECT_DOUBLE_EQ(x0, 0);
    EXPECT_DOUBLE_EQ(x1, 20);
    // Only the curves on show count: 6 comes from the second row, while the 90 given in the third
    // plays no part.
    EXPECT_DOUBLE_EQ(y1, 1.1 * 6);
    // Brackets leave the units, not the titles.
    EXPECT_EQ(v->GetAxisText(false), "Dauer [x] [min]");
    EXPECT_EQ(v->GetAxisText(true), "V [mm]");
    // Captions count from c1 at 0, so 9 is the vertical unit, kept without its brackets.
    EXPECT_EQ(zwei->GetCaption(9), "mm");

    // Fresh data, since d now holds the 1000s.
    Daten e;
    auto deck = Dialog(e, "Deck.grad", "a", "b");
    deck->InitDialog();
    EXPECT_TRUE(deck->IsZweiKurven());
    EXPECT_EQ(deck->GetView()->GetGraphCount(), 2);

    // Same curve captions as the first chart, but a small first letter in c1: the match is exact,
    // and any such miss gives six curves.
    auto sechs = Dialog(e, "einstauverhalten", "Regenspende", "Einstauverhalten");
    sechs->InitDialog();
    EXPECT_FALSE(sechs->IsZweiKurven());
    EXPECT_EQ(sechs->GetWindowText(), "Niederschlagsstatistik");
    CGraphView* s = sechs->GetView();
    ASSERT_EQ(s->GetGraphCount(), 6);
    const COLORREF farben[6] = {RGB(255, 0, 0), RGB(125, 125, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 0, 255),
                                RGB(0, 255, 255)};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(s->GetGraphColor(i), farben[i]);
        EXPECT_EQ(s->GetPointCount(i), 3);
    }
    s->GetWorld(x0, x1, y0, y1);
    EXPECT_DOUBLE_EQ(y1, 1.1 * 90);

    // Nothing above 0: the vertical range is 0 to 0.
    Daten n;
    // The largest value is now -1, which would put the top at -1.1 if the range were not held at
    // 0.
    for (auto& reihe : n.y)
        for (double& w : reihe) w = -w;
    auto negativ = Dialog(n, "a", "b", "c");
    negativ->InitDialog();
    negativ->GetView()->GetWorld(x0, x1, y0, y1);
    EXPECT_DOUBLE_EQ(y0, 0);
    EXPECT_DOUBLE_EQ(y1, 0);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file name's ending chooses the format: the same call writes a bitmap for .png and a
    // drawing for .svg.
    EXPECT_TRUE(sechs->SpeichereBild(dir.filePath(QStringLiteral("s.png"))));
    EXPECT_TRUE(sechs->SpeichereBild(dir.filePath(QStringLiteral("s.svg"))));
    EXPECT_FALSE(QImage(dir.filePath(QStringLiteral("s.png"))).isNull());
    QFile svg(dir.filePath(QStringLiteral("s.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("<svg"));
}

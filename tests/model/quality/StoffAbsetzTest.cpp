// Settling parameter sets: default curves by host, records in CSV (with name, kinds and
// curves behind the original fields), database and archive, and the table columns.
#include "QualityTestSupport.h"
#include "platform/FakeUiServices.h"

#include "base/UxCSV.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffAbsetz.h"

namespace {

using QualityStoffAbsetz = QualityTest;

void Definition(CTarveloObjekt& model, std::vector<const char*> namen)
{
    auto* g = new CStoffG(&model, UxString("Stoffparameter"));
    model.SetzeEinzelsatz(g);
    for (int i = 0; i < static_cast<int>(namen.size()); ++i)
        g->setNameKonz(i, namen[static_cast<size_t>(i)]);
    g->SetAnzahlStoffe(static_cast<int>(namen.size()));
}

TEST_F(QualityStoffAbsetz, DefaultCurvesOnlyInTheSimulationHosts)
{
    for (int host : {6, 2, 4, 7, 8}) {
        SCOPED_TRACE(host);
        iCallingProgramm_g = host;
        CTarveloObjekt model;
        Definition(model, {"CSB", "AFS"});
        auto* s = new CStoffAbsetz(&model, UxString("RKB"));
        const double x[] = {0.0, 5.0};
        const double y[] = {0.5, 0.1};
        s->GetKennlinie(1)->UebertrageFeld(2, x, y);
        s->SetKennlinienTyp(1, 1);
        s->Neu();
        const bool simulation = host == 4 || host == 7 || host == 8;
        EXPECT_EQ(s->GetKennlinie(0)->getAnzahlKennlPunkte(), simulation ? 4 : 0);
        EXPECT_EQ(s->GetKennlinienTyp(0), 0);
        if (simulation) {
            EXPECT_EQ(s->GetKennlinie(0)->getName(), "RKB_CSB_KLABSETZ");
            EXPECT_DOUBLE_EQ(s->GetKennlinie(0)->AuswerteX(0.0), 1.0);
            EXPECT_DOUBLE_EQ(s->GetKennlinie(0)->AuswerteX(10.0), 0.2);
            EXPECT_DOUBLE_EQ(s->GetKennlinie(0)->AuswerteX(50.0), 0.0);
        }
        EXPECT_EQ(s->GetKennlinie(1)->getAnzahlKennlPunkte(), 2) << "a curve with points keeps them";
        EXPECT_EQ(s->GetKennlinienTyp(1), 1);
        EXPECT_EQ(s->GetKennlinie(2)->getAnzahlKennlPunkte(), 0) << "beyond the model's pollutants";
        EXPECT_TRUE(model.StoffAbsetzListe->Contains(s));
        s->UmbenennenKL();
        EXPECT_EQ(s->GetKennlinie(1)->getName(), "RKB_AFS");
    }
}

TEST_F(QualityStoffAbsetz, CSVKeepsFractionsInPercentAndTheCurvesThatTanksNeed)
{
    iCallingProgramm_g = 4;
    CTarveloObjekt model;
    Definition(model, {"CSB", "AFS"});
    auto* s = new CStoffAbsetz(&model, UxString("Absetz"));
    s->Neu();
    s->SetFiltrationBodenfilter(0, 0.5);
    s->SetFiltrationBodenfilter(23, 0.25);
    s->SetKennlinienTyp(1, 1);
    const std::string datei = Datei("absetz.csv");
    {
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, 0, '.');
        s->SetAusgabeKopf(1);
        s->SchreibeObjekt(out, 0);
    }
    const std::string text = Lies(datei);
    EXPECT_EQ(text.rfind("REM_ABSETZ;\r\nABSETZ;50.;0.;", 0), 0u) << text;
    EXPECT_NE(text.find(";25.;Absetz;0;4;0.;1.;10.;0.2;20.;0.;100.;0.;1;4;"), std::string::npos) << text;

    CTarveloObjekt anderes;
    Definition(anderes, {"CSB", "AFS"});
    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
    in.nextline();
    in.nextline();
    UxString typ;
    in >> typ;
    auto* g = new CStoffAbsetz(&anderes, in, 0, 3.761);
    EXPECT_EQ(g->getName(), "Absetz") << "a tank finds the set by this name";
    EXPECT_EQ(anderes.StoffAbsetzListe->find(UxString("Absetz")), g);
    EXPECT_DOUBLE_EQ(g->GetFiltrationBodenfilter(0), 0.5);
    EXPECT_DOUBLE_EQ(g->GetFiltrationBodenfilter(23), 0.25);
    EXPECT_EQ(g->GetKennlinienTyp(1), 1);
    EXPECT_EQ(g->GetKennlinie(1)->getAnzahlKennlPunkte(), 4);
    EXPECT_DOUBLE_EQ(g->GetKennlinie(1)->AuswerteX(10.0), 0.2);
    EXPECT_EQ(g->GetKennlinie(1)->getName(), "Absetz_AFS_KLABSETZ");

    // A record of the original layout: the fractions alone, read without a message.
    std::string alt = "ABSETZ";
    for (int i = 0; i < 24; ++i)
        alt += i == 2 ? ";10" : ";0";
    Schreibe(datei, alt + ";\r\n");
    UxCSVInput ain(datei.c_str(), 0, 1, 0, 0, 0);
    ain.nextline();
    ain >> typ;
    CStoffAbsetz a;
    a.LeseObjekt(ain, 3.761);
    EXPECT_DOUBLE_EQ(a.GetFiltrationBodenfilter(2), 0.1);
    EXPECT_EQ(a.getName(), "Stoffabsetzparameter");

    // A curve with an impossible point count is a read error, not an overrun.
    Schreibe(datei, alt + ";X;0;500;\r\n");
    UxCSVInput bin(datei.c_str(), 0, 1, 0, 0, 0);
    bin.nextline();
    bin >> typ;
    CStoffAbsetz b;
    EXPECT_THROW(b.LeseObjekt(bin, 3.761), CFehler);
    EXPECT_EQ(b.GetKennlinie(0)->getAnzahlKennlPunkte(), 0);

    // Read into a model, the failed record leaves no set behind in any of its lists.
    UxCSVInput cin(datei.c_str(), 0, 1, 0, 0, 0);
    cin.nextline();
    cin >> typ;
    const int objekte = anderes.Objektliste->GetCount();
    const int saetze = anderes.StoffAbsetzListe->GetCount();
    EXPECT_THROW(new CStoffAbsetz(&anderes, cin, 0, 3.761), CFehler);
    EXPECT_EQ(anderes.Objektliste->GetCount(), objekte);
    EXPECT_EQ(anderes.StoffAbsetzListe->GetCount(), saetze);
}

TEST_F(QualityStoffAbsetz, DatabaseRecordHas24PairsAndGivesTheKindsBack)
{
    CStoffAbsetz::InitTabellen();
    CTarveloObjekt model;
    Definition(model, {"CSB", "N", "P"});
    auto* s = new CStoffAbsetz(&model, UxString("S"));
    CDBFeldListe* liste = s->GetDBFeldListe();
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->GetCount(), 3 + 48);
    EXPECT_EQ(liste->GetFeld(50)->sName, "KLName_P24");
    EXPECT_EQ(liste->GetFeld(51)->sName, "AbSetz_P24");
    s->SetKennlinienTyp(2, 1);
    liste->ResetWerte();
    EXPECT_EQ(s->SchreibeDBFelder(liste, 0), 51);
    EXPECT_EQ(liste->GetFeld(4)->sWert, "S_CSB_KLABSETZ");
    EXPECT_EQ(liste->GetFeld(8)->sWert, "S_P_KLABSETZ");
    EXPECT_EQ(liste->GetFeld(9)->iWert, 1);

    CStoffAbsetz ohneModell;
    EXPECT_EQ(ohneModell.SchreibeDBFelder(liste, 0), 0) << "a set without a model writes nothing";

    auto* gelesen = new CStoffAbsetz(&model, UxString("T"));
    EXPECT_EQ(gelesen->LeseDBFelder(liste, 0), 51);
    EXPECT_EQ(gelesen->getName(), "S");
    EXPECT_EQ(gelesen->GetKennlinienTyp(2), 1);
}

TEST_F(QualityStoffAbsetz, ArchiveRoundTripsByVersion)
{
    iCallingProgramm_g = 4;
    CTarveloObjekt model;
    Definition(model, {"CSB", "N"});
    auto* s = new CStoffAbsetz(&model, UxString("S"));
    s->Neu();
    s->SetKennlinienTyp(1, 1);
    struct Fall {
        double version;
        bool kurve, typ;
    } faelle[] = {{3.322, false, false}, {3.323, true, false}, {3.761, true, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.version);
        auto bytes = Archiviere(*s, f.version);
        iAnzahlStoffe_g = 2;
        CStoffAbsetz gelesen;
        LiesArchiv(gelesen, bytes, f.version);
        EXPECT_EQ(gelesen.getName(), "S");
        EXPECT_EQ(gelesen.GetKennlinie(1)->getAnzahlKennlPunkte(), f.kurve ? 4 : 0);
        EXPECT_EQ(gelesen.GetKennlinienTyp(1), f.typ ? 1 : 0);
    }
}

TEST_F(QualityStoffAbsetz, ElementFileKeepsTheKindsItCarries)
{
    // The import completes each element it reads; that must not set the kinds back to 0.
    iCallingProgramm_g = 4;
    CMemFile datei;
    {
        CTarveloObjekt a;
        Definition(a, {"CSB", "AFS"});
        auto* s = new CStoffAbsetz(&a, UxString("RKB"));
        s->Neu();
        s->SetKennlinienTyp(1, 1);
        CArchive ar(&datei, CArchive::store);
        ASSERT_EQ(a.ExportObjekt(ar, {s}), 1);
        ar.Close();
    }
    CMemFile gelesen(datei.Detach());
    CArchive ar(&gelesen, CArchive::load);
    CTarveloObjekt b;
    Definition(b, {"CSB", "AFS"});
    platform::ScopedFakeUi ui;
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
    ASSERT_EQ(b.ImportObjekt(ar), 1);
    auto* s = dynamic_cast<CStoffAbsetz*>(b.StoffAbsetzListe->find(UxString("RKB")));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetKennlinienTyp(1), 1);
    EXPECT_EQ(s->GetKennlinienTyp(0), 0);
    EXPECT_EQ(s->GetKennlinie(1)->getAnzahlKennlPunkte(), 4);
}

TEST_F(QualityStoffAbsetz, TableShowsOneColumnPerPollutant)
{
    CStoffAbsetz::InitTabellen();
    CTarveloObjekt model;
    Definition(model, {"CSB", "N", "P"});
    auto* s = new CStoffAbsetz(&model, UxString("S"));
    s->SetKennlinienTyp(0, 1);
    s->InitAnzeige(0, &model);
    CTabellenInfo* t = CStoffAbsetz::pListenInfo->GetTabellenInfo(0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetSpalten(), 25);
    EXPECT_EQ(t->Feld(1).sTitel, "cab,CSB");
    EXPECT_EQ(t->Feld(3).sTitel, "cab,P");
    EXPECT_EQ(t->Feld(3).bAnzeigen, 1);
    EXPECT_EQ(t->Feld(4).bAnzeigen, 0);
    EXPECT_EQ(t->Feld(24).bAnzeigen, 0);
    EXPECT_EQ(s->GetTabellenText(0, 0), "S");
    EXPECT_EQ(s->GetTabellenText(0, 1), "1");
}

} // namespace

// Records of the parameter sets: system file, database fields and archive in the planning
// host 6 and the simulation host 2, the fixed-column reader, the pre-run record, the
// inventory line and the pollutant records a set leaves behind.
#include "model/catchment/AbflBildParamDezRWB.h"
#include "model/catchment/AbflBildParamDurch.h"
#include "model/catchment/AbflBildParamNatuerlich.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/Abflussbildung.h"
#include "model/catchment/Gebiet.h"
#include "model/catchment/Grundwasser.h"
#include "model/catchment/Landnutzung.h"

#include "base/CDib.h"
#include "base/UxCSV.h"
#include "base/UxFortran.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/RegenMD.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/FakeUiServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

std::string Lies(const std::string& datei)
{
    std::ifstream in(datei, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class CatchmentRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = iCallingProgramm_g;
        version = fVersionsNummerDatei_g;
        iCallingProgramm_g = 6;
        dir = std::filesystem::temp_directory_path() / ("kalvena-abp-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        datei = (dir / "abp.csv").string();
    }
    void TearDown() override
    {
        iCallingProgramm_g = host;
        fVersionsNummerDatei_g = version;
        std::filesystem::remove_all(dir);
    }
    // The record after its keyword, as the container hands it over.
    UxString Oeffne(UxCSVInput& in, int zeile)
    {
        for (int i = 0; i < zeile; ++i)
            in.nextline();
        UxString typ;
        in >> typ;
        return typ;
    }

    platform::FakeUiServices ui;
    platform::ScopedUiServices scoped{ui};
    int host = 0;
    double version = 0.0;
    std::filesystem::path dir;
    std::string datei;
};

TEST_F(CatchmentRecords, PerviousSetKeepsEveryCoefficientThroughThePlanningFile)
{
    CTarveloObjekt model;
    CAbflBildParamDurch a(&model, "Garten");
    a.setParameter(0.1, 0.35, 3.0, 4.5);
    a.setEreignis(1);
    a.setHorton(1.5, 0.06, 60.0, 0.5);
    a.setNameBodenKlasse("Sand");
    {
        UxCSVOutput out(datei.c_str(), 0, 1, 0, 1, ';', '.');
        a.SetAusgabeKopf(1);
        a.SchreibeObjekt(out, 0);
    }
    std::string text = Lies(datei);
    // One caption over each value, the coefficients behind the set's own fields too.
    EXPECT_EQ(text.substr(0, text.find("\r\n")),
              "\"REM_ABPDURCH\";\"Name d.Elementes\";\"Kommentar\";\"PsiE\";\"FiNull\";\"FiEnd\";\"KRueck\";\"KD\";"
              "\"Boden\";\"PsiA\";\"Vmuld\";\"Vben\";\"Ereignis\";");
    EXPECT_NE(text.find("\"ABPDURCH\";\"Garten\";\"\";0.35;1.5;0.06;60.;0.5;\"Sand\";0.1;3.;4.5;1;\r\n"),
              std::string::npos)
        << text;
    UxCSVInput in(datei.c_str(), 0, 1, 0, ';', '.');
    EXPECT_EQ(Oeffne(in, 2), "ABPDURCH");
    CAbflBildParamDurch b(&model, in, 0, 3.761);
    EXPECT_DOUBLE_EQ(b.getPsiA(), 0.1);
    EXPECT_DOUBLE_EQ(b.getPsiE(), 0.35);
    EXPECT_DOUBLE_EQ(b.getVMuld(), 3.0);
    EXPECT_DOUBLE_EQ(b.getVBen(), 4.5);
    EXPECT_EQ(b.getEreignis(), 1);
    EXPECT_DOUBLE_EQ(b.getFiNull(), 1.5);
    EXPECT_DOUBLE_EQ(b.getKD(), 0.5);
    EXPECT_EQ(b.getNameBodenKlasse(), "Sand");
    EXPECT_EQ(b.getNameStoffRW(), "Garten");
    EXPECT_DOUBLE_EQ(b.getK(), 0.9 / 3.0);
    EXPECT_TRUE(ui.Calls().empty());
}

TEST_F(CatchmentRecords, OriginalPlanningRecordStillReads)
{
    {
        std::ofstream f(datei, std::ios::binary);
        f << "ABPUND;Dach;;0.9;\r\nABPDURCH;Rasen;;0.2;1.;0.05;72.;0.4;\"Schluff\";\r\n";
    }
    CTarveloObjekt model;
    UxCSVInput in(datei.c_str(), 0, 1, 0, ';', '.');
    Oeffne(in, 1);
    CAbflBildParamUndurch u(&model, in, 0, 3.7);
    EXPECT_DOUBLE_EQ(u.getPsiE(), 0.9);
    EXPECT_DOUBLE_EQ(u.getPsiA(), 0.25);
    EXPECT_DOUBLE_EQ(u.getVMuld(), 1.8);
    Oeffne(in, 1);
    CAbflBildParamDurch d(&model, in, 0, 3.7);
    EXPECT_DOUBLE_EQ(d.getPsiE(), 0.2);
    EXPECT_DOUBLE_EQ(d.getVBen(), 5.0);
    EXPECT_DOUBLE_EQ(d.getKD(), 0.4);
    EXPECT_TRUE(ui.Calls().empty());
}

// Lines of an outside model: the name and the four coefficients (the pervious set also its
// Horton values and a field it drops); the pollutant record is named after the set.
TEST_F(CatchmentRecords, OutsideModelLineOfEachSet)
{
    {
        std::ofstream f(datei, std::ios::binary);
        f << "U;Dach;0.2;0.8;1.5;0.7\r\n"
             "N;Wald;0.1;0.6;2.5;1.2\r\n"
             "D;Rasen;0.15;0.3;3.5;2.2;1.4;0.07;48;0.45;9\r\n"
             "U;Kurz;0.4\r\n";
    }
    CTarveloObjekt model;
    UxCSVInput in(datei.c_str(), 0, 1, 0, ';', '.');
    Oeffne(in, 1);
    CAbflBildParamUndurch u(&model, in, 1, 3.761);
    Oeffne(in, 1);
    CAbflBildParamNatuerlich n(&model, in, 1, 3.761);
    Oeffne(in, 1);
    CAbflBildParamDurch d(&model, in, 1, 3.761);
    CAbflBildParamUndurch uVonHand(&model, "U", 0.2, 0.8, 1.5, 0.7);
    CAbflBildParamNatuerlich nVonHand(&model, "N", 0.1, 0.6, 2.5, 1.2);
    CAbflBildParamDurch dVonHand(&model, "D", 0.15, 0.3, 3.5, 2.2, nullptr);
    dVonHand.setHorton(1.4, 0.07, 48.0, 0.45);
    struct Fall {
        CAbflBildParamBasis* satz;
        CAbflBildParamBasis* vonHand;
        const char* name;
        double psiA, psiE, vMuld, vBen;
    };
    for (const Fall& f : {Fall{&u, &uVonHand, "Dach", 0.2, 0.8, 1.5, 0.7}, Fall{&n, &nVonHand, "Wald", 0.1, 0.6, 2.5, 1.2},
                          Fall{&d, &dVonHand, "Rasen", 0.15, 0.3, 3.5, 2.2}}) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.satz->getName(), f.name);
        EXPECT_DOUBLE_EQ(f.satz->getPsiA(), f.psiA);
        EXPECT_DOUBLE_EQ(f.satz->getPsiE(), f.psiE);
        EXPECT_DOUBLE_EQ(f.satz->getVMuld(), f.vMuld);
        EXPECT_DOUBLE_EQ(f.satz->getVBen(), f.vBen);
        EXPECT_EQ(f.satz->getNameStoffRW(), UxString("STOFFRW_") + f.name);
        // The coefficients follow the values read.
        EXPECT_DOUBLE_EQ(f.satz->getK(), f.vonHand->getK());
    }
    EXPECT_DOUBLE_EQ(n.getKNatur(), nVonHand.getKNatur());
    EXPECT_DOUBLE_EQ(d.getFiNull(), 1.4);
    EXPECT_DOUBLE_EQ(d.getFiEnd(), 0.07);
    EXPECT_DOUBLE_EQ(d.getKRueck(), 48.0);
    EXPECT_DOUBLE_EQ(d.getKD(), 0.45);
    EXPECT_TRUE(ui.Calls().empty());
    // A line that ends early: one message with its line, the values read so far stay.
    Oeffne(in, 1);
    ui.QueueMessageBoxAnswer(IDOK, " in Zeile 4");
    CAbflBildParamUndurch k(&model, in, 1, 3.761);
    EXPECT_EQ(ui.Calls().size(), 1u);
    EXPECT_EQ(k.getName(), "Kurz");
    EXPECT_DOUBLE_EQ(k.getPsiA(), 0.4);
    EXPECT_EQ(k.getNameStoffRW(), "STOFFRW_Kurz");
}

// The data table of the simulation hosts takes the name, the coefficients and (pervious set)
// the Horton values and soil class typed into its cells; the planning host shows only the
// water-balance tables and takes nothing typed.
TEST_F(CatchmentRecords, DataTableCellsOfEachSet)
{
    iCallingProgramm_g = 2;
    CTarveloObjekt model;
    CAbflBildParamUndurch u(&model, "U1", 0.3, 0.8, 1.2, 1.0);
    CAbflBildParamDurch d(&model, "D1");
    struct Zelle {
        CAbflBildParamBasis* satz;
        int spalte;
        const char* text;
        const char* gezeigt;
    };
    for (const Zelle& z : {Zelle{&u, 0, "Neu", "Neu"}, Zelle{&u, 1, "1.5", "   1.50"}, Zelle{&u, 4, "0.75", "   0.75"},
                           Zelle{&d, 2, "2.5", "  2.500"}, Zelle{&d, 8, "0.4", "  0.400"}, Zelle{&d, 9, "Lehm", "Lehm"}}) {
        SCOPED_TRACE(z.spalte);
        EXPECT_EQ(z.satz->SetTabellenText(z.text, 0, z.spalte), 1);
        EXPECT_EQ(z.satz->GetTabellenText(0, z.spalte), z.gezeigt);
    }
    EXPECT_DOUBLE_EQ(d.getVMuld(), 2.5);
    EXPECT_DOUBLE_EQ(d.getKD(), 0.4);
    // Typed coefficients give the coefficients of a set made with them.
    CAbflBildParamUndurch vonHand(&model, "V", 0.3, 0.75, 1.2, 1.5);
    EXPECT_DOUBLE_EQ(u.getK(), vonHand.getK());
    // No number, a column without a value: refused, the value stays.
    EXPECT_EQ(u.SetTabellenText("x", 0, 1), 0);
    EXPECT_EQ(u.GetTabellenText(0, 1), "   1.50");
    EXPECT_EQ(u.SetTabellenText("1", 0, 5), 0);
    EXPECT_EQ(d.SetTabellenText("1", 0, 10), 0);

    iCallingProgramm_g = 6;
    for (CAbflBildParamBasis* s : {static_cast<CAbflBildParamBasis*>(&u), static_cast<CAbflBildParamBasis*>(&d)}) {
        EXPECT_EQ(s->GetTabellenTyp(0), 2);
        EXPECT_EQ(s->GetTabellenTyp(1), 3);
        EXPECT_EQ(s->GetTabellenTyp(2), -1);
        EXPECT_EQ(s->SetTabellenText("1", 0, 1), 0);
    }
    EXPECT_DOUBLE_EQ(u.getVBen(), 1.5);
}

TEST_F(CatchmentRecords, SimulationHostRecordAndShortLine)
{
    iCallingProgramm_g = 2;
    CTarveloObjekt model;
    CAbflBildParamUndurch a(&model, "Strasse", 0.3, 0.8, 1.2, 1.0);
    a.setNameVerdunstung("V1");
    a.setNameRS("RS1");
    a.setEreignis(1);
    {
        UxCSVOutput out(datei.c_str(), 0, 1, 0, 1, ';', '.');
        a.SetAusgabeKopf(0);
        a.SchreibeObjekt(out, 0);
        out << "ABPUND" << "Kurz" << "" << "V2";
        out.nextline();
    }
    EXPECT_EQ(Lies(datei).substr(0, Lies(datei).find("\r\n")),
              "\"ABPUND\";\"Strasse\";\"\";\"V1\";\"RS1\";\"\";1.;1.2;0.3;0.8;1;");
    UxCSVInput in(datei.c_str(), 0, 1, 0, ';', '.');
    Oeffne(in, 1);
    CAbflBildParamUndurch b(&model, in, 0, 3.761);
    EXPECT_EQ(b.getNameVerdunstung(), "V1");
    EXPECT_EQ(b.getNameRS(), "RS1");
    EXPECT_DOUBLE_EQ(b.getPsiA(), 0.3);
    EXPECT_DOUBLE_EQ(b.getVMuld(), 1.2);
    EXPECT_EQ(b.getEreignis(), 1);
    EXPECT_TRUE(ui.Calls().empty());
    // A line that ends early: one message with its line, the rest keeps its values.
    Oeffne(in, 1);
    ui.QueueMessageBoxAnswer(IDOK, " in Zeile 2");
    CAbflBildParamUndurch c(&model, in, 0, 3.761);
    EXPECT_EQ(ui.Calls().size(), 1u);
    EXPECT_EQ(c.getName(), "Kurz");
    EXPECT_EQ(c.getNameVerdunstung(), "V2");
    EXPECT_DOUBLE_EQ(c.getPsiE(), 0.85);
    EXPECT_EQ(c.getNameStoffRW(), "Kurz");
}

TEST_F(CatchmentRecords, InfiltrationSetHasAKeywordOfItsOwn)
{
    for (int h : {6, 2}) {
        SCOPED_TRACE(h);
        iCallingProgramm_g = h;
        CTarveloObjekt model;
        CAbflBildParamSicker a(&model, "Mulde");
        a.setParameter(1.0, 1.0, 0.0, 0.7);
        {
            UxCSVOutput out(datei.c_str(), 0, 1, 0, 1, ';', '.');
            a.SetAusgabeKopf(1);
            a.SchreibeObjekt(out, 0);
        }
        EXPECT_EQ(Lies(datei).rfind("\"REM_ABPSICK\";", 0), 0u);
        UxCSVInput in(datei.c_str(), 0, 1, 0, ';', '.');
        EXPECT_EQ(Oeffne(in, 2), "ABPSICK");
        CAbflBildParamSicker b(&model, in, 0, 3.761);
        EXPECT_EQ(b.isTypeOf(), 8027);
        EXPECT_DOUBLE_EQ(b.getVBen(), 0.7);
        EXPECT_DOUBLE_EQ(b.getPsiA(), 1.0);
        EXPECT_TRUE(model.AbflBildParamSickerListe->Contains(&b));
        EXPECT_FALSE(model.AbflBildParamUndurchListe->Contains(&b));
    }
}

TEST_F(CatchmentRecords, DatabaseFieldsByHost)
{
    for (int h : {6, 2}) {
        SCOPED_TRACE(h);
        iCallingProgramm_g = h;
        CTarveloObjekt model;
        CAbflBildParamDurch a(&model, "DB");
        a.setParameter(0.2, 0.4, 2.0, 3.0);
        a.setEreignis(1);
        a.setHorton(1.1, 0.07, 50.0, 0.6);
        a.setWBProz(11.0, 22.0, 67.0, 0);
        CDBFeldListe liste(2801, 22);
        CAbflBildParamDurch::ErzeugeDBFelder(&liste);
        int n = liste.GetCount();
        EXPECT_EQ(n, h == 6 ? 15 : 17);
        EXPECT_EQ(liste.GetFeld(9)->sName, "Untertabelle_ABP");
        EXPECT_EQ(a.SchreibeDBFelder(&liste, 0), n);
        int marke = 0;
        liste.GetValue(UxString("Untertabelle_ABP"), marke, 9);
        EXPECT_EQ(marke, 2806);
        CAbflBildParamDurch b(&model, "leer");
        EXPECT_EQ(b.LeseDBFelder(&liste, 0), n);
        EXPECT_EQ(b.getName(), "DB");
        EXPECT_DOUBLE_EQ(b.getFiNull(), 1.1);
        if (h == 6) {
            // What host 6 writes it reads back: the shares.
            EXPECT_DOUBLE_EQ(b.getProzVerd(), 11.0);
            EXPECT_DOUBLE_EQ(b.getProzQab(), 22.0);
            EXPECT_DOUBLE_EQ(b.getProzVers(), 67.0);
            EXPECT_DOUBLE_EQ(b.getPsiE(), 0.3);
        } else {
            EXPECT_DOUBLE_EQ(b.getPsiA(), 0.2);
            EXPECT_DOUBLE_EQ(b.getPsiE(), 0.4);
            EXPECT_DOUBLE_EQ(b.getVBen(), 3.0);
            EXPECT_EQ(b.getEreignis(), 1);
            EXPECT_DOUBLE_EQ(b.getProzQab(), 12.0);
        }
    }
}

TEST_F(CatchmentRecords, ArchiveAtTheCurrentAndOlderVersions)
{
    CTarveloObjekt model;
    CAbflBildParamDurch a(&model, "Arch");
    a.setParameter(0.1, 0.5, 2.5, 3.5);
    a.setHorton(1.3, 0.04, 80.0, 0.3);
    a.setNameBodenKlasse("Kies");
    a.setWBProz(5.0, 25.0, 70.0, 0);
    a.InitSimulation();
    a.AbflWirksNieder(30.0, 0.0, 1.0);
    a.SimEnde();
    struct Fall {
        double version;
        bool ergebnis, dauer, anteile;
    };
    for (Fall c : {Fall{3.761, true, true, true}, Fall{3.40, true, false, false}, Fall{3.0, false, false, false}}) {
        SCOPED_TRACE(c.version);
        fVersionsNummerDatei_g = c.version;
        CMemFile datei;
        {
            CArchive ar(&datei, CArchive::store);
            a.Serialize(ar);
        }
        CMemFile lesen(datei.Detach());
        CArchive ar(&lesen, CArchive::load);
        CAbflBildParamDurch b;
        b.Serialize(ar);
        EXPECT_EQ(lesen.GetPosition(), lesen.GetLength());
        EXPECT_EQ(b.getName(), "Arch");
        EXPECT_DOUBLE_EQ(b.getPsiA(), 0.1);
        EXPECT_DOUBLE_EQ(b.getVBen(), 3.5);
        EXPECT_DOUBLE_EQ(b.getKRueck(), 80.0);
        EXPECT_EQ(b.getNameBodenKlasse(), "Kies");
        EXPECT_DOUBLE_EQ(b.getSumRegenBrutto(), 30.0);
        EXPECT_EQ(b.getErgebnisse(), c.ergebnis ? 1 : 0);
        EXPECT_DOUBLE_EQ(b.getSumVDauer(), c.dauer ? a.getSumVDauer() : 0.0);
        EXPECT_DOUBLE_EQ(b.getSumSicker(), c.dauer ? a.getSumSicker() : 0.0);
        EXPECT_DOUBLE_EQ(b.getProzQab(), c.anteile ? 25.0 : 12.0);
        EXPECT_DOUBLE_EQ(b.getSkalierung(), 1.0);
    }
}

TEST_F(CatchmentRecords, CopyTakesThePollutantNameWhateverTheFileVersion)
{
    CTarveloObjekt model;
    CAbflBildParamUndurch a(&model, "Quelle");
    for (double v : {3.5, 3.761}) {
        fVersionsNummerDatei_g = v;
        {
            std::ofstream f(datei, std::ios::binary);
            f << "Quelle;0.2;0.9;1.0;1.0;\r\n";
        }
        UxCSVInput in(datei.c_str(), 0, 1, 0, ';', '.');
        in.nextline();
        CAbflBildParamUndurch z(&model, in, 1, v);
        EXPECT_EQ(z.getNameStoffRW(), "STOFFRW_Quelle");
        CAbflBildParamUndurch kopie(&model, &z, 1);
        EXPECT_EQ(kopie.getNameStoffRW(), "STOFFRW_Quelle");
    }
}

TEST_F(CatchmentRecords, ImperviousSetDeletesOnlyItsOwnPollutantRecord)
{
    CTarveloObjekt model;
    auto* set = new CAbflBildParamUndurch(&model, "Dach");
    auto* stoff = new CObjekt(&model, UxString("Stoff"));
    UxString dach("Dach");
    stoff->setName(dach);
    model.StoffRWListe->AddTail(stoff);
    auto* fremd = new CObjekt(&model, UxString("Hof"));
    model.StoffRWListe->AddTail(fremd);
    // A working copy of the same name leaves it.
    delete new CAbflBildParamUndurch(&model, set, 1);
    delete new CAbflBildParamUndurch(&model, set, 0);
    EXPECT_EQ(model.StoffRWListe->GetCount(), 2);
    delete set;
    EXPECT_EQ(model.StoffRWListe->GetCount(), 1);
    EXPECT_TRUE(model.StoffRWListe->Contains(fremd));
    EXPECT_FALSE(model.Objektliste->find("Dach"));
}

TEST_F(CatchmentRecords, FixedColumnParameterFile)
{
    CTarveloObjekt model;
    UxFortranInput in((std::string(KALVENA_FIXTURES) + "/catchment/abp_fest.txt").c_str());
    CAbflBildParamUndurch strasse(&model, in);
    CAbflBildParamUndurch leer(&model, in);
    CAbflBildParamUndurch dach(&model, in);
    CAbflBildParamUndurch eigen(&model, in);
    EXPECT_EQ(strasse.getName(), "Stra\xdf" "e");
    EXPECT_DOUBLE_EQ(strasse.getVBen(), 1.5);
    EXPECT_DOUBLE_EQ(strasse.getPsiA(), 0.3);
    EXPECT_DOUBLE_EQ(strasse.getPsiE(), 0.9);
    EXPECT_DOUBLE_EQ(strasse.getVMuld(), 2.0);
    EXPECT_EQ(leer.getName(), "Benutzdefiniert");
    EXPECT_EQ(dach.getName(), "Schr\xe4gdach");
    EXPECT_EQ(eigen.getName(), "Eigene Flaeche");
}

TEST_F(CatchmentRecords, PreRunRecord)
{
    iCallingProgramm_g = 2;
    CTarveloObjekt model;
    model.cBeginn.SetDate(UxDate(1, 1, 2001));
    model.cEnde.SetDate(UxDate(31, 12, 2003));
    model.datAktuell = UxDate(1, 1, 2003);
    CAbflBildParamUndurch a(&model, "V");
    UxString intern("V_Flaeche1");
    a.UmbenennenIntern(intern);
    a.InitSimulation();
    ASSERT_EQ(a.getJahrNetto().size(), 3u);
    a.AbflWirksNieder(10.0, 0.0, 1.0);
    a.SetzeVorlaufJahr(1);
    {
        UxCSVOutput out(datei.c_str(), 0, 1, 0, 1, ';', '.');
        a.SchreibeVorlauf(out, 2, 1, 1);
        out << "ABFUN_VORLAUF" << "V_Flaeche1" << 2003 << 0 << 1 << 5.0 << 2.0;
        out.nextline();
        out << "ABFUN_VORLAUF" << "V_Flaeche1" << 2001 << 1 << 1 << 5.0 << 0.0;
        out.nextline();
    }
    EXPECT_DOUBLE_EQ(a.getVorlaufBrutto(), 0.0);
    EXPECT_EQ(Lies(datei).substr(0, 35), "\"ABFUN_VORLAUF\";\"V_Flaeche1\";2002;2") << Lies(datei);
    CAbflBildParamUndurch b(&model, "W");
    b.InitSimulation();
    UxCSVInput in(datei.c_str(), 0, 1, 0, ';', '.');
    in.nextline();
    for (int i = 0; i < 3; ++i) {
        // The reader ends the record's line itself.
        UxString s;
        in >> s >> s;
        if (i == 2)
            ui.QueueMessageBoxAnswer(IDOK);
        b.LeseVorlauf(in);
    }
    EXPECT_DOUBLE_EQ(b.getJahrBrutto()[1], 5.0);
    EXPECT_NEAR(b.getJahrNetto()[1], a.getJahrNetto()[1] / 2.0, 1e-12);
    EXPECT_DOUBLE_EQ(b.getJahrNetto()[2], 500.0); // p = 0 changes nothing
    EXPECT_DOUBLE_EQ(b.getJahrBrutto()[0], 5.0);
    EXPECT_DOUBLE_EQ(b.getJahrNetto()[0], 500.0); // not positive: replaced, with a message
    EXPECT_EQ(ui.Calls().size(), 1u);
}

TEST_F(CatchmentRecords, NaturalSetHasTablesFieldsAndAnInventoryLine)
{
    InitTabellenAbflussbildung();
    ASSERT_NE(CAbflBildParamNatuerlich::pListenInfo, nullptr);
    ASSERT_NE(CAbflBildParamNatuerlich::pDBFeldListe, nullptr);
    EXPECT_EQ(CTarveloObjekt::GetListenInfo("CAbflBildParamNatuerlich"), CAbflBildParamNatuerlich::pListenInfo);
    CTarveloObjekt model;
    EXPECT_EQ(model.AbflBildParamNatuerlichListe->GetListenInfo(), CAbflBildParamNatuerlich::pListenInfo);
    model.iAnzStoffe = 3;
    CAbflBildParamNatuerlich n(&model, "Wald", 0.1, 0.9, 2.0, 1.0);
    EXPECT_EQ(n.GetTabellenText(0, 4), "   0.90");
    EXPECT_EQ(n.GetTabellenTyp(1), -1);
    {
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, ';', '.');
        n.SchreibeBestand(out);
    }
    std::string zeile = Lies(datei);
    EXPECT_EQ(zeile.rfind("ABFBLD_BESTAND;Wald;nat;;1.;2.;0.1;0.9;0;0;0;0;0.;0;0.;0;0.;0;", 0), 0u) << zeile;
    EXPECT_EQ(std::count(zeile.begin(), zeile.end(), ';'), 12 + 48);
    // A copy with flag 1 stays out of the natural list.
    CAbflBildParamNatuerlich kopie(&model, &n, 1);
    EXPECT_FALSE(model.AbflBildParamNatuerlichListe->Contains(&kopie));
    EXPECT_DOUBLE_EQ(kopie.getKNatur(), n.getKNatur());
}

} // namespace

namespace {

TEST_F(CatchmentRecords, EveryParameterSetListHasItsGroupAndPluralName)
{
    CTarveloObjekt::InitTabellen();
    struct Fall {
        CListenInfo* info;
        const char* gruppe;
    };
    const Fall faelle[] = {
        {CAbflBildParamDezRWB::pListenInfo, "ABP für Flächen mit dezentraler RWB"},
        {CAbflBildParamDurch::pListenInfo, "Flächentyp für durchlässige Flächen"},
        {CAbflBildParamUndurch::pListenInfo, "Flächentyp für befestigte Flächen"},
    };
    for (const Fall& f : faelle) {
        ASSERT_NE(f.info, nullptr) << f.gruppe;
        EXPECT_EQ(f.info->GetGruppenName(), UxString(f.gruppe));
        UxString plural;
        plural.LoadString(f.info->GetPluralNameID());
        EXPECT_FALSE(plural.IsEmpty()) << f.gruppe;
    }
    UxString plural;
    plural.LoadString(CAbflBildParamDezRWB::pListenInfo->GetPluralNameID());
    EXPECT_EQ(plural, UxString("Abflussbildungsparameter für Flächen mit dezentraler RWB"));
}

} // namespace

// Each parameter set, land use, catchment and groundwater element lists and draws with bitmaps
// of its class: the same ones at every call, the single one apart from the group one, and none
// shared with another class.
TEST_F(CatchmentRecords, EachClassAnswersItsOwnBitmaps)
{
    CTarveloObjekt model;
    CAbflBildParamBasis basis(&model, UxString("B"));
    CAbflBildParamUndurch undurch(&model, UxString("U"));
    CAbflBildParamDurch durch(&model, UxString("D"));
    CAbflBildParamDezRWB dez(&model, UxString("Z"));
    CLandnutzung land(&model, UxString("L"));
    CGebiet gebiet(&model, UxString("G"));
    CGrundwasser grund(&model, UxString("GW"));
    CKoorObjekt ort;
    struct Fall {
        const char* klasse;
        std::function<CDib*()> einzel, gruppe;
    };
    const Fall faelle[] = {
        {"Basis", [&] { return basis.GetBitmapEinzel(); }, [&] { return basis.GetBitmapGruppe(); }},
        {"Undurch", [&] { return undurch.GetBitmapEinzel(); }, [&] { return undurch.GetBitmapGruppe(); }},
        {"Durch", [&] { return durch.GetBitmapEinzel(); }, [&] { return durch.GetBitmapGruppe(); }},
        {"DezRWB", [&] { return dez.GetBitmapEinzel(); }, [&] { return dez.GetBitmapGruppe(); }},
        {"Landnutzung", [&] { return land.GetBitmapEinzel(); }, [&] { return land.GetBitmapGruppe(); }},
        {"Gebiet", [&] { return gebiet.GetBitmapEinzel(); }, [&] { return gebiet.GetBitmapGruppe(); }},
        {"Grundwasser", [&] { return grund.GetBitmapEinzel(); }, [&] { return grund.GetBitmapGruppe(); }},
    };
    std::set<CDib*> gesehen{ort.GetBitmapEinzel(), ort.GetBitmapGruppe()};
    for (const Fall& f : faelle) {
        CDib* e = f.einzel();
        CDib* g = f.gruppe();
        ASSERT_NE(e, nullptr) << f.klasse;
        ASSERT_NE(g, nullptr) << f.klasse;
        EXPECT_EQ(e, f.einzel()) << f.klasse;
        EXPECT_EQ(g, f.gruppe()) << f.klasse;
        EXPECT_TRUE(gesehen.insert(e).second) << f.klasse;
        EXPECT_TRUE(gesehen.insert(g).second) << f.klasse;
    }
}

// KBZ takes the station code and the name of the set's gauge; without a gauge both stay.
TEST_F(CatchmentRecords, KbzTakesTheGaugesCodeAndName)
{
    CTarveloObjekt model;
    CAbflBildParamUndurch u(&model, UxString("U"));
    u.setNameKBZ(UxString("ALT"));
    u.KBZ();
    EXPECT_EQ(u.getNameKBZ(), UxString("ALT"));
    EXPECT_TRUE(u.getNameRS().IsEmpty());
    CRegenMD r(&model, UxString("Regen Nord"));
    r.sKBZ = UxString("RNRD");
    u.setRegenMD(&r);
    u.KBZ();
    EXPECT_EQ(u.getNameKBZ(), UxString("RNRD"));
    EXPECT_EQ(u.getNameRS(), UxString("Regen Nord"));
}

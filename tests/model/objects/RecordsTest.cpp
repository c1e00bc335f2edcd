// The title and settings records of a model: project, company, general settings.
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Allgemein.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Kalvecontrol.h"
#include "model/objects/Global.h"
#include "model/objects/RtfFile.h"
#include "model/objects/TextElement.h"
#include "platform/FakeUiServices.h"
#include "platform/File.h"
#include "platform/Profile.h"
#include "RtfTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ObjectsRecords : public rtftest::TempFolder {
protected:
    platform::ScopedFakeUi ui;
};

TEST_F(ObjectsRecords, ProjectTextsTravelThroughTheCsvLineAndKeepTheirLineBreaks)
{
    CProjektdaten p;
    p.sProjekt = "A\r\nB";
    p.sAuftraggeber = "Stadt";
    p.sAnmerkungen = "x\r\ny\r\nz";
    p.sProjekt2 = "nur Archiv";
    std::string datei = (dir / "p.csv").string();
    {
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, ';', '.');
        CProjektdaten::bAusgabeKopf = 1;
        p.SchreibeObjekt(out, 0);
        p.SchreibeObjekt(out, 0);
    }
    std::string text = rtftest::ReadAll(datei);
    EXPECT_EQ(rtftest::Count(text, "REM_PROJEKT"), 1) << "one title line before the first record";
    EXPECT_NE(text.find("PROJEKT;A,_B;Stadt;x,_y,_z;\r\n"), std::string::npos) << text;

    UxCSVInput in(datei.c_str(), 0, 0, 0, ';', 0);
    in.nextline();
    in.nextline();
    UxString wort;
    in >> wort;
    CProjektdaten q(nullptr, in, 0, 3.761);
    EXPECT_EQ(q.sProjekt, "A\r\nB");
    EXPECT_EQ(q.sAnmerkungen, "x\r\ny\r\nz");
    EXPECT_EQ(q.sProjekt2, "") << "the second texts stay in the archive";
    EXPECT_EQ(q.getName(), "Projektdaten");
}

TEST_F(ObjectsRecords, ShortProjectLineShowsTheErrorAndKeepsTheRest)
{
    std::string datei = (dir / "kurz.csv").string();
    std::ofstream(datei, std::ios::binary) << "PROJEKT;Halle;Stadt;\r\n";
    UxCSVInput in(datei.c_str(), 0, 0, 0, ';', 0);
    UxString wort;
    in >> wort;
    ui.QueueMessageBoxAnswer(IDOK, "in Zeile 1");
    CProjektdaten p(nullptr, in, 0, 3.761);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_EQ(p.sProjekt, "Halle");
    EXPECT_EQ(p.sAuftraggeber, "Stadt");
    EXPECT_EQ(p.sAnmerkungen, "");
}

TEST_F(ObjectsRecords, CompanyProfileIsReadOnCreationAndWrittenOnlyWhenAsked)
{
    platform::CProfile& profil = platform::AppProfile();
    profil.WriteProfileString("Company", "Company1", "B\xfcro Nord");
    profil.WriteProfileString("Company", "City", "Kiel");
    {
        CFirmendaten f;
        EXPECT_EQ(f.sFirma, "B\xfcro Nord");
        EXPECT_EQ(f.sOrt, "Kiel");
        CFirmendaten kopie;
        kopie = &f;
        kopie.sFirma = "Entwurf einer Kopie";
    }
    EXPECT_EQ(profil.GetProfileString("Company", "Company1", ""), "B\xfcro Nord")
        << "destroying a record, a copy included, leaves the profile";
    CFirmendaten f;
    f.sFirma = "B\xfcro S\xfc" "d";
    f.sFirma2 = "zweite";
    f.SchreibeProfile();
    EXPECT_EQ(profil.GetProfileString("Company", "Company1", ""), "B\xfcro S\xfc" "d");
    EXPECT_EQ(profil.GetProfileString("Company", "Company2", ""), "zweite");
}

TEST_F(ObjectsRecords, GeneralSettingsDefaultsAndPeriods)
{
    CAllgemein a;
    EXPECT_EQ(a.getName(), "Simulationsparameter");
    EXPECT_EQ(a.iZeitschritt, 5);
    EXPECT_DOUBLE_EQ(a.fKAFaktor, 2.0);
    EXPECT_EQ(a.sRechenlauf, "Simulation Nr. ?");
    EXPECT_EQ(a.BerechneSimDauerTage(), 7671u);
    EXPECT_DOUBLE_EQ(a.BerechneSimDauerJahre(), 21.0);
    a.datBeginn = UxDate(1, 7, 2001);
    a.datEnde = UxDate(30, 6, 2002);
    EXPECT_DOUBLE_EQ(a.BerechneSimDauerJahre(), 184.0 / 365 + 181.0 / 365);
    a.datEnde = a.datBeginn;
    EXPECT_EQ(a.BerechneSimDauerTage(), 1u);
    a.datEnde = UxDate(30, 6, 2001);
    EXPECT_EQ(a.BerechneSimDauerTage(), 0u);
    EXPECT_DOUBLE_EQ(a.BerechneSimDauerJahre(), 0.0);
}

TEST_F(ObjectsRecords, GeneralSettingsArchiveByVersion)
{
    CAllgemein a;
    a.iZeitschritt = 15;
    a.sAusgabeDatei = "erg.csv";
    a.bSerienlauf = 1;
    a.datBeginn = UxDate(2, 3, 1999);
    std::string datei = (dir / "a.bin").string();
    double vorher = fVersionsNummerDatei_g;
    fVersionsNummerDatei_g = 3.761;
    {
        CFile f(datei.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&f, CArchive::store);
        a.Serialize(ar);
        ar.Close();
    }
    for (double v : {3.761, 3.499}) {
        SCOPED_TRACE(v);
        fVersionsNummerDatei_g = v;
        CAllgemein b;
        CFile f(datei.c_str(), CFile::modeRead);
        CArchive ar(&f, CArchive::load);
        b.Serialize(ar);
        EXPECT_EQ(b.datBeginn, UxDate(2, 3, 1999));
        // An archive of 3.499 has no time step: the old layout ends before it.
        EXPECT_EQ(b.iZeitschritt, v > 3.5 ? 15 : 5);
        EXPECT_EQ(b.sAusgabeDatei, v > 3.5 ? "erg.csv" : "");
    }
    fVersionsNummerDatei_g = vorher;
}

TEST_F(ObjectsRecords, ProjectReportPrintsMultiLineTextsOnOneLine)
{
    CProjektdaten p;
    p.sProjekt = "A\r\nB";
    std::filesystem::path rtf = dir / "p.rtf";
    UxString name = rtf.string().c_str();
    CRtfFile datei(name);
    ASSERT_EQ(datei.OeffneDatei(), 1);
    EXPECT_EQ(p.SchreibeBericht(&datei), 1);
    datei.SchliesseDatei();
    std::string text = rtftest::ReadAll(rtf);
    EXPECT_NE(text.find("A, B"), std::string::npos);
    EXPECT_NE(text.find("Projekt: "), std::string::npos);
}

} // namespace

namespace {

// A title record and a second one of the same kind, made in the model; `setze` marks a record.
template <class T>
void PruefeModellSatz(CTarveloObjekt& model, T* CTarveloObjekt::*platz, void (*setze)(T&, const char*),
                      bool (*hat)(const T&, const char*))
{
    auto* a = new T(&model, UxString("A"));
    auto* b = new T(&model, UxString("B"));
    a->EinfuegeInListe(&model);
    EXPECT_EQ(model.*platz, a) << "entering the lists makes it the model's record";
    b->Init2();
    EXPECT_EQ(model.*platz, b) << "so does its set-up";
    model.*platz = nullptr;
    b->EinfuegeInListe(nullptr);
    EXPECT_EQ(model.*platz, nullptr) << "no model, no slot";

    setze(*a, "kopiert");
    b->Kopiere(a);
    EXPECT_TRUE(hat(*b, "kopiert")) << "a record of its own kind is copied";
    CTextElement fremd(&model, UxString("F"));
    setze(*b, "bleibt");
    b->Kopiere(&fremd);
    b->Kopiere(nullptr);
    EXPECT_TRUE(hat(*b, "bleibt")) << "another kind copies nothing";
    model.*platz = b;
}

} // namespace

TEST_F(ObjectsRecords, EachTitleRecordIsTheModelsRecordOfItsKind)
{
    CTarveloObjekt model;
    PruefeModellSatz<CProjektdaten>(
        model, &CTarveloObjekt::pProjektdaten, [](CProjektdaten& p, const char* s) { p.sProjekt = s; },
        [](const CProjektdaten& p, const char* s) { return p.sProjekt == s; });
    PruefeModellSatz<CFirmendaten>(
        model, &CTarveloObjekt::pFirmendaten, [](CFirmendaten& f, const char* s) { f.sFirma = s; },
        [](const CFirmendaten& f, const char* s) { return f.sFirma == s; });
    PruefeModellSatz<CAllgemein>(
        model, &CTarveloObjekt::pAllgemein, [](CAllgemein& a, const char* s) { a.sRechenlauf = s; },
        [](const CAllgemein& a, const char* s) { return a.sRechenlauf == s; });
}

namespace {

using Zeilen = std::vector<std::pair<UxString, UxString>>;

Zeilen ZeilenVon(CTextElement& satz) { return satz.FeldWerte(); }

} // namespace

TEST_F(ObjectsRecords, EachRecordFillsItsFieldValueRows)
{
    CTarveloObjekt model;
    CProjektdaten projekt(&model, UxString("Projektdaten"));
    projekt.sProjekt = "Neubau\r\nHalle 3";
    projekt.sAuftraggeber = "Stadt";
    projekt.sAnmerkungen = "a\r\nb\r\nc";
    CFirmendaten firma(&model, UxString("Firmendaten"));
    firma.sFirma = "B\xfcro\r\nNord";
    firma.sStrasse = "Weg 1";
    firma.sOrt = "Ort";
    firma.sTelefon = "01";
    firma.sFax = "02";
    firma.sBearbeiter = "Frau X";
    CAllgemein allgemein(&model, UxString("Allgemeines"));
    allgemein.sRechenlauf = "Lauf 7";
    allgemein.datBeginn = UxDate(5, 3, 2001);
    allgemein.iZeitschritt = 15;
    CTextElement text(&model, UxString("Notiz"));

    struct Fall {
        CTextElement* satz;
        Zeilen erwartet;
    } faelle[] = {
        {&projekt,
         {{"Projektbezeichnung", "Neubau, Halle 3"}, {"Auftraggeber", "Stadt"}, {"Anmerkungen", "a, b, c"}}},
        {&firma,
         {{"Firmenbezeichnung", "B\xfcro, Nord"},
          {"Strasse", "Weg 1"},
          {"Ort", "Ort"},
          {"Telefonnummer", "01"},
          {"FaxNr", "02"},
          {"Bearbeiter", "Frau X"}}},
        {&allgemein,
         {{"Rechenlauf", "Lauf 7"},
          {"Simulationsbeginn", "05.03.2001"},
          {"Simulationsende", "31.12.1980"},
          {"Intervall", "  15"}}},
        {&text, {{"Name", "Notiz"}}},
    };
    for (const Fall& f : faelle) {
        Zeilen z = ZeilenVon(*f.satz);
        ASSERT_EQ(z.size(), f.erwartet.size()) << f.satz->getTypName();
        for (size_t i = 0; i < z.size(); ++i)
            EXPECT_EQ(z[i], f.erwartet[i]) << f.satz->getTypName() << " row " << i;
    }
}

TEST_F(ObjectsRecords, TheControlRecordHasNoFieldsToWriteOrShow)
{
    CTarveloObjekt model;
    CKalvecontrol k(&model, UxString("Kaltreno"));
    CDBFeldListe liste(2905, 176);
    EXPECT_EQ(k.SchreibeDBFelder(&liste, 5), 0);
    EXPECT_EQ(liste.GetCount(), 0);
    EXPECT_TRUE(k.FeldWerte().empty());
}

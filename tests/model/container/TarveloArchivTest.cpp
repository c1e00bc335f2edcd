// The model archive with files of older versions written item by item, the table layouts
// of "tab.ini" and the model report.
#include "DateiTestElemente.h"

#include "../objects/ModellGlobale.h"
#include "../objects/RtfTestSupport.h"
#include "model/catchment/Grundwasser.h"
#include "model/flow/AbfDok.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Becken.h"
#include "model/network/Fliessgewaesser.h"
#include "model/network/Rohrleitung.h"
#include "model/objects/Allgemein.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/Kalvecontrol.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/RtfFile.h"
#include "model/objects/TextElement.h"
#include "model/quality/StoffG.h"
#include "model/rain/Bemessungsregen.h"
#include "model/results/AbflussBilanz.h"
#include "platform/FakeUiServices.h"
#include "platform/File.h"
#include "platform/Wnd.h"
#include "tests/common/SchreibBedingungen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

using rtftest::ReadAll;

namespace {

// Checks that models, table layouts and reports survive being written and read again, and that
// files the program cannot take are refused with the expected message. Older or foreign files are
// built here item by item with a CArchive, while current ones come from SpeichereDatei; both are
// loaded through Lade and compared by value or byte by byte. The file's version, host and revision
// and the pollutant counts live in globals and static members, so tests set them before writing
// and often spoil them before reading to prove that the file decides. Message boxes are answered
// from a queue filled beforehand, and an empty queue afterwards shows that each expected box
// appeared. A second fixture covers the layout file, and the report tests reuse the first one.
class ContainerArchive : public rtftest::TempFolder {
protected:
    // The base class comes first because the tests build their paths from its folder. The test
    // element classes must be registered before a model holding them is loaded, and host 6 decides
    // which groups the element records get.
    void SetUp() override
    {
        rtftest::TempFolder::SetUp();
        RegistriereTestWB();
        iCallingProgramm_g = 6;
    }
    // Undoes SetUp in reverse order: the test classes are taken out again while the folder still
    // exists, then the folder goes.
    void TearDown() override
    {
        EntferneTestWB();
        rtftest::TempFolder::TearDown();
    }
    // Reading and writing leave the file's version, revision, host and pollutant count.
    ModellGlobale globale;

    // A file holding the container record of version v: the items as `items` writes
    // them, then an empty object list.
    std::string AlteDatei(const std::function<void(CArchive&)>& items)
    {
        std::string p = (dir / "alt.qxd").string();
        CFile datei(p.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&datei, CArchive::store);
        // This is the class tag MFC writes for the first object of a class: 0xFFFF, the schema
        // number, the length of the class name, then the name without a terminating zero. With the
        // 14 characters of "CTarveloObjekt" it takes 2 + 2 + 2 + 14 = 20 bytes, which the byte
        // offsets in later tests build on.
        ar << static_cast<WORD>(0xFFFF) << static_cast<WORD>(1) << static_cast<WORD>(14);
        ar.Write("CTarveloObjekt", 14);
        items(ar);
        ar.WriteCount(0);
        // The archive is closed before the file because closing it flushes its buffer; the other
        // way round the last items would have no open file to go to.
        ar.Close();
        datei.Close();
        return p;
    }

    // A model file as the original program writes it (version 3.761, host 6, no revision of
    // ours), holding the one object given.
    static void SchreibeOriginalArchiv(const std::string& p, CObject* objekt)
    {
        CFile datei(p.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&datei, CArchive::store);
        ar << static_cast<WORD>(0xFFFF) << static_cast<WORD>(1) << static_cast<WORD>(14);
        ar.Write("CTarveloObjekt", 14);
        Grundteil(ar, 3.761, true);
        // Twelve integers: four and two report options, the pre-dimensioned flag, the
        // water-balance mode, three drawing switches and the rain-gauge switch. Unlike a 3.55
        // file, this version has no further integer behind the rain-gauge switch.
        for (int i = 0; i < 4 + 2 + 1 + 1 + 3 + 1; ++i) ar << 1;
        // Each literal's type fixes its width in the file: 4 bytes for an integer, 8 for 2.0.
        // Writing 2 instead would shift everything behind it by four bytes. Of the two strings
        // that follow, the second is the model's name.
        ar << 4 << 4 << 0 << 2.0 << 1 << 0;
        for (int i = 0; i < 5; ++i) ar << 1;
        ar << CString("") << CString("Original");
        for (int i = 0; i < 5; ++i) ar << 0;
        ar << 1;
        // The element's own record depends on these globals, so they must be set before the object
        // is written. Revision 0 keeps out the fields appended later, such as the groundwater
        // level or a collector's pipe fields. They stay set afterwards, so tests change the
        // revision before they load.
        fVersionsNummerDatei_g = 3.761;
        iHostcodeDatei_g = 6;
        iErweiterungDatei_g = 0;
        ar.WriteCount(1);
        ar << objekt;
        ar.Close();
        datei.Close();
    }

    // Items 1 to 11 with recognisable values.
    static void Grundteil(CArchive& ar, double v, bool hostcode)
    {
        // Version 3.0 files have no host code: the time step follows the version directly. Passing
        // true for such a version would make the reader take the 6 for the time step.
        ar << v;
        if (hostcode) ar << 6;
        // In order: time step in minutes and in seconds, pollutant count, simulated years, two
        // reserved doubles, the settings number and two switches. The second reserved double is
        // where the program's own files carry their revision; 0.0 there marks a file without one.
        ar << 10 << 600 << 0 << 21.0 << 0.0 << 0.0 << 7 << 1 << 1;
    }

    // LeseDatei hands over a raw pointer that the caller owns, and null when the file is refused.
    // A non-null model can still carry a read error, which is why the tests look at bLeseFehler as
    // well.
    std::unique_ptr<CTarveloObjekt> Lade(const std::string& p)
    {
        return std::unique_ptr<CTarveloObjekt>(CTarveloObjekt::LeseDatei(p.c_str(), &fenster));
    }

    // Each expected box needs its answer queued before the call that raises it, with the text the
    // box should show. PendingAnswers() returning 0 then proves that the box really came.
    platform::ScopedFakeUi ui;
    platform::CFakeWnd fenster;
};

// Comparing the second file with the first byte by byte catches any item that is written but not
// read, or read into the wrong member, without listing them all. The single checks below name the
// member when something differs.
TEST_F(ContainerArchive, ModelRoundTripsByteStably)
{
    auto a = BeispielModell();
    a->pProjektdaten->sProjekt2 = "nur im Archiv";
    a->pFirmendaten->sFirma2 = "zweite Zeile";
    a->bVordimensioniert = 1;
    a->sSewsysNA = "NA";
    a->pKalvecontrol->sServer = "regen.example";
    a->pKalvecontrol->sBenutzer = "planer";
    std::string eins = (dir / "eins.qxd").string(), zwei = (dir / "zwei.qxd").string();
    ASSERT_EQ(a->SpeichereDatei(eins.c_str()), 1);
    auto b = Lade(eins);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->bLeseFehler, 0);
    ASSERT_EQ(b->SpeichereDatei(zwei.c_str()), 1);
    EXPECT_EQ(ReadAll(zwei), ReadAll(eins));

    EXPECT_EQ(b->sName, "Neu");
    EXPECT_EQ(b->bVordimensioniert, 1);
    // Set only after the two files have been compared, so it cannot disturb them. The third file
    // is saved from a model with the flag on, and the loaded copy must still have it off.
    b->bWBBerechnet = 1;
    std::string drei = (dir / "drei.qxd").string();
    ASSERT_EQ(b->SpeichereDatei(drei.c_str()), 1);
    EXPECT_EQ(Lade(drei)->bWBBerechnet, 0) << "the water balance is computed again after loading";
    EXPECT_EQ(b->sSewsysNA, "NA");
    EXPECT_EQ(b->pProjektdaten->sProjekt, "Neubau\r\nHalle 3");
    EXPECT_EQ(b->pProjektdaten->sProjekt2, "nur im Archiv");
    EXPECT_EQ(b->pFirmendaten->sFirma2, "zweite Zeile");
    EXPECT_EQ(b->pKalvecontrol->sServer, "regen.example");
    EXPECT_EQ(b->pKalvecontrol->sBenutzer, "planer");
    // Names are held in code page 1252, where \xfc is the u with umlaut. The cast gives null if
    // the element came back as another class, so it checks the class registration along with the
    // name.
    auto* dach = dynamic_cast<CTestGruendach*>(b->Objektliste->find("Gr\xfcndach 1"));
    ASSERT_NE(dach, nullptr);
    EXPECT_EQ(dach->iTypNummer, 3);
    EXPECT_EQ(dach->getNameZiel(), "Mulde A");
    auto* mulde = dynamic_cast<CTestMuldeWB*>(b->Objektliste->find("Mulde A"));
    ASSERT_NE(mulde, nullptr);
    EXPECT_DOUBLE_EQ(mulde->getProzQab(), 25.0) << "host 6 keeps the shares in the element record";
    EXPECT_EQ(mulde->getAbfluss(), b->Objektliste->find("Mulde B")) << "names are resolved after loading";
    // The last WM_USER + 100 message must carry 6015. FailedSaveLeavesTheOldFile relies on the
    // same number by requiring that it does not appear after a refused save.
    auto m = fenster.MessagesOf(WM_USER + 100);
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m.back().wParam, 6015u);
}

TEST_F(ContainerArchive, FilesOfOlderVersionsLoadItemByItem)
{
    // 3.0: no host code, no settings of later versions; temperature on, the rest off.
    CTarveloObjekt::bKlaer = CTarveloObjekt::bGuete = CTarveloObjekt::bSewsys = 1;
    // The four static switches start with the opposite of what the file should give: this one goes
    // from 0 to 1, the other three from 1 to 0. Values left from an earlier model would fail the
    // checks.
    CTarveloObjekt::bTemp = 0;
    auto alt = Lade(AlteDatei([](CArchive& ar) { Grundteil(ar, 3.0, false); }));
    ASSERT_NE(alt, nullptr);
    EXPECT_EQ(alt->bLeseFehler, 0);
    // A 3.0 record ends before the name, so the name must be the default and not something read
    // from the bytes of the object list.
    EXPECT_EQ(alt->sName, "Tarveloobjekt");
    EXPECT_EQ(alt->iZeitschrittMin, 10);
    EXPECT_EQ(alt->iZeitschrittSek, 600);
    EXPECT_DOUBLE_EQ(alt->fSimJahre, 21.0);
    EXPECT_EQ(alt->iEinstellung, 7);
    EXPECT_EQ(alt->bErgebnisseGueltig, 1);
    EXPECT_EQ(alt->bBerichtWasserbilanz, 1) << "defaults for the items the file lacks";
    EXPECT_EQ(CTarveloObjekt::bTemp, 1);
    EXPECT_EQ(CTarveloObjekt::bKlaer, 0);
    EXPECT_EQ(CTarveloObjekt::bGuete, 0);
    EXPECT_EQ(CTarveloObjekt::bSewsys, 0);
    EXPECT_NE(alt->pAllgemein, nullptr) << "the single records are made after loading";

    // 3.55: an integer after the rain-gauge switch that only writers of 3.5x put there.
    auto mitte = Lade(AlteDatei([](CArchive& ar) {
        Grundteil(ar, 3.55, true);
        ar << 0 << 0 << 0 << 0; // group 1 of the report options
        ar << 0 << 0;           // group 2
        ar << 1;                // pre-dimensioned
        ar << 1;                // water-balance mode
        ar << 0 << 1 << 1;      // drawing switches
        ar << 0;                // rain gauges
        ar << 77;               // the obsolete integer
        ar << 9 << 8 << 0 << 3.5 << 1;
    }));
    ASSERT_NE(mitte, nullptr);
    EXPECT_EQ(mitte->bLeseFehler, 0);
    // The 77 before these items must be read and dropped. If the reader took it for a value, the
    // count here would be 77 instead of 9 and each later item would come from the wrong place.
    EXPECT_EQ(mitte->iAnzGebRS, 9);
    EXPECT_EQ(mitte->iAnzGebVS, 8);
    EXPECT_DOUBLE_EQ(mitte->fGebIVD, 3.5);
    EXPECT_EQ(mitte->DrawRW, 0);
    EXPECT_EQ(mitte->bBerichtSortiert, 0);
    EXPECT_EQ(mitte->iWBZeitraum, 1);
    EXPECT_EQ(mitte->sName, "Tarveloobjekt");
}

TEST_F(ContainerArchive, VersionsAroundTheProgramsAreTakenOrRefused)
{
    // A non-zero text is the string resource holding the reason for the refusal. The cases put the
    // upper limit between 3.76105, still read, and 3.7612, refused; at the lower end 2.99 is
    // refused while 3.0 loads in the test above.
    struct Fall {
        double version;
        int text; // 0: read
    } faelle[] = {{3.76105, 0}, {3.7612, 5073}, {2.99, 5076}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.version);
        std::string p = AlteDatei([&](CArchive& ar) {
            // A whole record of the program's layout behind the version.
            Grundteil(ar, f.version, true);
            // This tail has the same layout as the one in SchreibeOriginalArchiv, so a change to
            // the record of this version has to be made in both places. Without it the accepted
            // version would run out of data and fail for the wrong reason.
            for (int i = 0; i < 4 + 2 + 1 + 1 + 3 + 1; ++i) ar << 1;
            ar << 4 << 4 << 0 << 2.0 << 1 << 0;
            for (int i = 0; i < 5; ++i) ar << 1;
            ar << CString("") << CString("Modell X");
            for (int i = 0; i < 5; ++i) ar << 0;
            ar << 1;
        });
        // A refusal raises two boxes, first the reason and then one naming the file. The answers
        // are queued in that order, and an accepted file queues none.
        if (f.text) {
            UxString text;
            text.LoadString(static_cast<UINT>(f.text));
            ui.QueueMessageBoxAnswer(IDOK, text.Left(20).c_str());
            ui.QueueMessageBoxAnswer(IDOK, "alt.qxd");
        }
        auto m = Lade(p);
        EXPECT_EQ(ui.PendingAnswers(), 0);
        if (f.text) {
            EXPECT_EQ(m, nullptr) << "a refused file gives no model";
            continue;
        }
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->bLeseFehler, 0);
        EXPECT_EQ(m->sName, "Modell X");
        EXPECT_NE(m->pNirvana, nullptr);
    }
}

TEST_F(ContainerArchive, ExtensionRevisionTravelsInTheReservedItemAndTheHostCodeStaysPlain)
{
    // The original program's layout: a plain host code and a groundwater record without
    // the level our files append. Read as one of ours it would run past the record.
    CTarveloObjekt quelle;
    // With no pollutants the element records carry no pollutant values, in agreement with the
    // count of 0 that Grundteil writes into the file.
    quelle.iAnzStoffe = 0;
    CGrundwasser alt(&quelle, UxString("GW"));
    // The level is deliberately not zero. The record written at revision 0 leaves it out, so
    // reading 0.0 back shows that neither the writer nor the reader touched the appended field.
    alt.setGrundwasserstand(7.0);
    std::string p = (dir / "original.qxd").string();
    SchreibeOriginalArchiv(p, &alt);
    // Left at the current revision on purpose. If loading did not set it back from the file, the
    // reader would look for a level that the record does not have.
    iErweiterungDatei_g = ERWEITERUNG_AKTUELL;
    auto original = Lade(p);
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->bLeseFehler, 0);
    EXPECT_EQ(iErweiterungDatei_g, 0);
    EXPECT_EQ(original->iHostcodeModell, 6);
    auto* gw = dynamic_cast<CGrundwasser*>(original->Objektliste->find("GW"));
    ASSERT_NE(gw, nullptr);
    EXPECT_DOUBLE_EQ(gw->getGrundwasserstand(), 0.0) << "the original record has no level";

    // Our own files keep the host code as the layout gives it (a sibling program reads it)
    // and carry the revision in the second reserved double, which the original skips.
    gw->setGrundwasserstand(12.5);
    std::string eigen = (dir / "eigen.qxd").string();
    ASSERT_EQ(original->SpeichereDatei(eigen.c_str()), 1);
    std::string bytes = ReadAll(eigen);
    // Byte offsets into the file. The host code follows the 20-byte class tag and the 8-byte
    // version, so it starts at 28. Host code, both time steps and the pollutant count take 16
    // bytes, the simulated years and the first reserved double another 16, which puts the second
    // reserved double at 60.
    constexpr size_t kKode = 2 + 2 + 2 + 14 + 8, kReserviert2 = kKode + 4 + 4 + 4 + 4 + 8 + 8;
    ASSERT_GT(bytes.size(), kReserviert2 + 8);
    int kode = 0;
    double reserviert2 = 0.0;
    // The values are copied out because the string's bytes are no int or double objects, and
    // offset 60 is not a multiple of eight, so reading through a cast pointer would not be
    // allowed.
    std::memcpy(&kode, bytes.data() + kKode, sizeof kode);
    std::memcpy(&reserviert2, bytes.data() + kReserviert2, sizeof reserviert2);
    EXPECT_EQ(kode, 6);
    EXPECT_DOUBLE_EQ(reserviert2, ERWEITERUNG_AKTUELL);

    // Read back; and as the earlier versions of this program wrote it (the revision above the
    // host code, the reserved double 0.0), which still reads with its appended fields.
    std::string frueher = bytes;
    // The older form packs both numbers into one integer: the host in the low 16 bits, the
    // revision above them. A revision of 1, for example, would give 65536 + 6 = 65542. Loading
    // must split this again, since iHostcodeModell is expected to be a plain 6 for both files.
    const int alterKode = 6 | (ERWEITERUNG_AKTUELL << 16);
    const double null = 0.0;
    std::memcpy(frueher.data() + kKode, &alterKode, sizeof alterKode);
    std::memcpy(frueher.data() + kReserviert2, &null, sizeof null);
    const std::string frueherPfad = (dir / "frueher.qxd").string();
    {
        std::ofstream aus(frueherPfad, std::ios::binary);
        aus << frueher;
    }
    for (const std::string& datei : {eigen, frueherPfad}) {
        SCOPED_TRACE(datei);
        // Cleared before each load so that the current revision can only have come from the file
        // just read, not from the previous pass or from the save.
        iErweiterungDatei_g = 0;
        auto wieder = Lade(datei);
        ASSERT_NE(wieder, nullptr);
        EXPECT_EQ(wieder->bLeseFehler, 0);
        EXPECT_EQ(iErweiterungDatei_g, ERWEITERUNG_AKTUELL);
        EXPECT_EQ(wieder->iHostcodeModell, 6);
        auto* gw2 = dynamic_cast<CGrundwasser*>(wieder->Objektliste->find("GW"));
        ASSERT_NE(gw2, nullptr);
        EXPECT_DOUBLE_EQ(gw2->getGrundwasserstand(), 12.5);
    }
}

// The export for the original programs (version 3.0) has their layout: no revision, none of
// the appended fields; it reads back whole, with the original record's defaults.
TEST_F(ContainerArchive, TheArchiveOfVersion3HasTheOriginalLayoutAndReadsBack)
{
    auto m = std::make_unique<CTarveloObjekt>();
    m->iAnzStoffe = 0;
    auto* gw = new CGrundwasser(m.get(), UxString("GW"));
    gw->setGrundwasserstand(12.5);
    // The second element guards the end of the first record. A reader that expected a level there
    // would eat into the next object's bytes, and GW2 would be lost or damaged.
    auto* gw2 = new CGrundwasser(m.get(), UxString("GW2"));
    gw2->setGrundwasserstand(3.0);
    const double version = m->fVersion;
    // SpeichereDatei writes the layout of the version the model carries, so lowering it for one
    // save makes the export. It is put back right after, because the model itself has not become
    // an older one.
    m->fVersion = 3.0;
    const std::string p = (dir / "v30.qxs").string();
    ASSERT_EQ(m->SpeichereDatei(p.c_str()), 1);
    m->fVersion = version;
    iErweiterungDatei_g = ERWEITERUNG_AKTUELL;
    auto b = Lade(p);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->bLeseFehler, 0);
    EXPECT_EQ(iErweiterungDatei_g, 0);
    for (const char* name : {"GW", "GW2"}) {
        auto* g = dynamic_cast<CGrundwasser*>(b->Objektliste->find(name));
        ASSERT_NE(g, nullptr) << name;
        EXPECT_DOUBLE_EQ(g->getGrundwasserstand(), 0.0) << name << ": the original record has no level";
    }
}

// A translation collector in a file of the original program holds the flow element's part
// alone: it comes back as a collector with the pipe's defaults. Saved by us, it keeps its
// pipe fields, and a second load brings back the collector, not a pipe.
TEST_F(ContainerArchive, TranslationCollectorComesBackAsItselfWithItsPipeFields)
{
    CTarveloObjekt quelle;
    quelle.iAnzStoffe = 0;
    // Created without a model and then entered into the source model's list, unlike the elements
    // that get their model in the constructor. The pipe values set below do not reach the
    // original-format file; the later check for 0.5 shows the default in place of 0.9.
    auto* sammler = new CTranslationssammler();
    sammler->EinfuegeInListe(&quelle);
    UxString name("TS 1");
    sammler->setName(name);
    sammler->fDN = 0.9;
    sammler->fLaenge = 77.0;
    std::string p = (dir / "original.qxd").string();
    SchreibeOriginalArchiv(p, sammler);
    iErweiterungDatei_g = ERWEITERUNG_AKTUELL;
    auto original = Lade(p);
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->bLeseFehler, 0);
    auto* alt = dynamic_cast<CTranslationssammler*>(original->Objektliste->find("TS 1"));
    ASSERT_NE(alt, nullptr) << "read back as a plain pipe";
    EXPECT_EQ(alt->getTypName(), "TRS");
    EXPECT_TRUE(original->RohrleitungListe->Contains(alt));
    EXPECT_DOUBLE_EQ(alt->fDN, 0.5) << "the original record has no pipe fields";

    // The values are set again because the first load gave defaults. Now they go through our own
    // layout, and both must come back from the second file.
    alt->fDN = 0.9;
    alt->fLaenge = 77.0;
    std::string eigen = (dir / "eigen.qxd").string();
    ASSERT_EQ(original->SpeichereDatei(eigen.c_str()), 1);
    auto wieder = Lade(eigen);
    ASSERT_NE(wieder, nullptr);
    EXPECT_EQ(wieder->bLeseFehler, 0);
    auto* neu = dynamic_cast<CTranslationssammler*>(wieder->Objektliste->find("TS 1"));
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(neu->isTypeOf(), TYP_TRANSLATIONSSAMMLER);
    EXPECT_DOUBLE_EQ(neu->fDN, 0.9);
    EXPECT_DOUBLE_EQ(neu->fLaenge, 77.0);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(ui.Calls().empty()) << ui.Calls().front().text.str();
}

// The size of a basin's record depends on the number of pollutants, here 2. The static count that
// the reader uses is spoiled with 5 before loading, so a clean read with the right length proves
// that it was taken from the model's own record.
TEST_F(ContainerArchive, BasinLoadsWithThePollutantCountOfTheFile)
{
    auto m = BeispielModell();
    m->iAnzStoffe = 2;
    auto* b = new CBecken(m.get(), UxString("Becken 1"));
    b->fLaenge = 12.0;
    std::string p = (dir / "becken.qxd").string();
    ASSERT_EQ(m->SpeichereDatei(p.c_str()), 1);
    // A count left over from elsewhere must not decide.
    CBecken::iAnzStoffeDatei = 5;
    auto geladen = Lade(p);
    ASSERT_NE(geladen, nullptr);
    EXPECT_EQ(geladen->bLeseFehler, 0);
    auto* gelesen = dynamic_cast<CBecken*>(geladen->Objektliste->find("Becken 1"));
    ASSERT_NE(gelesen, nullptr);
    EXPECT_DOUBLE_EQ(gelesen->fLaenge, 12.0);
    EXPECT_EQ(CBecken::iAnzStoffeDatei, -1) << "the file's count holds only while it is read";
}

TEST_F(ContainerArchive, AModelOfMoreThan24PollutantsIsRefusedWithTheReason)
{
    auto m = BeispielModell();
    auto* stoffe = new CStoffG(m.get(), UxString("Stoffe"));
    // Fills every slot with a name, S01 to S24. The first name later helps to find the
    // definition's count in the file, and the last one shows that the open model was left alone.
    for (int i = 0; i < MAX_STOFFE; ++i) {
        UxString name;
        name.Format("S%02d", i + 1);
        stoffe->setNameKonz(i, name);
    }
    stoffe->SetAnzahlStoffe(MAX_STOFFE);
    ASSERT_EQ(m->iAnzStoffe, 24);
    std::string p = (dir / "stoffe.qxd").string();
    ASSERT_EQ(m->SpeichereDatei(p.c_str()), 1);
    const std::string bytes = ReadAll(p);
    ASSERT_NE(Lade(p), nullptr) << "24 pollutants are a model";

    // The count of the container's record (behind the class tag, the version, the host
    // code and the time step) and that of the pollutant definition before its first name.
    const std::string vierundzwanzig("\x18\0\0\0", 4);
    struct Fall {
        const char* wo;
        size_t stelle;
    };
    // The model's count sits at 20 + 8 + 4 + 4 + 4 = 40. The definition's position is searched:
    // its count is followed directly by the first name, stored as a length byte of 3 and "S01". A
    // search without a hit gives npos, which the size check in the loop catches.
    const Fall faelle[] = {
        {"model", 20 + 8 + 4 + 4 + 4},
        {"definition", bytes.find(vierundzwanzig + "\x03S01")},
    };
    const int global = iAnzahlStoffe_g;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wo);
        ASSERT_LT(f.stelle, bytes.size());
        ASSERT_EQ(bytes.substr(f.stelle, 4), vierundzwanzig);
        std::string kaputt = bytes;
        // Changing the lowest byte is enough: the count is stored with its low byte first, so 24
        // becomes 25 and the other three bytes stay zero. Nothing else in the file is touched, so
        // the refusal can only be due to the count.
        kaputt[f.stelle] = 25;
        const std::string q = (dir / "fuenfundzwanzig.qxd").string();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // Lade opens it.
        std::ofstream(q, std::ios::binary) << kaputt;
        ui.ClearCalls();
        ui.QueueMessageBoxAnswer(IDOK, "Max. 24 Stoffparameter erlaubt!");
        ui.QueueMessageBoxAnswer(IDOK, "fuenfundzwanzig.qxd");
        EXPECT_EQ(Lade(q), nullptr);
        EXPECT_EQ(ui.PendingAnswers(), 0);
        EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 2u);
        // A refused load must leave the program as it was, since another model may be open. The
        // global count and the names of the model still in memory are therefore checked as well.
        EXPECT_EQ(iAnzahlStoffe_g, global) << "the open model's count stays the library's";
        EXPECT_EQ(m->iAnzStoffe, 24);
        EXPECT_EQ(stoffe->getNameKonz(23), "S24");
    }
}

TEST_F(ContainerArchive, FloodValuesComeBackFromTheEventsRead)
{
    // A year of results: a documentation point with five events, a pipe and a stream reach.
    CTarveloObjekt m(nullptr, "Neu", 0.0);
    m.pAllgemein->setSimDatBeginn(UxDate(1, 1, 2000));
    m.pAllgemein->setSimDatEnde(UxDate(31, 12, 2000));
    struct Fall {
        CAbfluss* element;
        std::vector<double> spitzen; // m³/s, largest first
    };
    // The three elements have different numbers of events, so a list read with the wrong length
    // would show. The documentation point has its largest peak twice, which makes its HQ1 and HQ2
    // both 0.5.
    std::vector<Fall> faelle = {
        {new CAbfDok(&m, UxString("Pegel")), {0.5, 0.5, 0.3, 0.2, 0.1}},
        {new CRohrleitung(&m, UxString("Kanal")), {0.8, 0.4, 0.25}},
        {new CFliessgewaesser(&m, UxString("Bach")), {2.0, 1.2, 0.9, 0.6}},
    };
    for (Fall& f : faelle) {
        f.element->setNameZiel(m.pNirvana->getName());
        f.element->bErgebnis = 1;
    }
    // Comes after the targets and the result switch are set and before the balances are fetched;
    // the loop below requires each element to have one.
    m.InitBestand();
    std::vector<std::vector<double>> hq(faelle.size());
    for (size_t i = 0; i < faelle.size(); ++i) {
        CAbflussBilanz* b = faelle[i].element->GetAbflussBilanz();
        ASSERT_NE(b, nullptr) << faelle[i].element->getName();
        ASSERT_EQ(faelle[i].element->iKriterium, 1);
        // The current event serves as a work record: the peak is put in, AddEreignis enters it in
        // the list, and Clear empties the record for the next. Statistik runs once after the last
        // event, because the flood values rest on the whole list.
        for (double q : faelle[i].spitzen) {
            b->GetAktEreignis()->fMaxQzu = q;
            b->AddEreignis(1);
            b->GetAktEreignis()->Clear();
        }
        b->Statistik();
        // Value and limit are stored in turn, so getHQ(j) stands at 2 * j and getHQGrenze(j) at 2
        // * j + 1. The two loops that read them back must keep this order.
        for (int j = 0; j < ANZAHL_HQ; ++j) {
            hq[i].push_back(b->getHQ(j));
            hq[i].push_back(b->getHQGrenze(j));
        }
    }
    ASSERT_DOUBLE_EQ(hq[0][2 * 1], 0.5) << "HQ1 of the documentation point";
    ASSERT_DOUBLE_EQ(hq[0][2 * 2], 0.5) << "HQ2 of the documentation point";

    std::string p = (dir / "ergebnisse.qxd").string();
    ASSERT_EQ(m.SpeichereDatei(p.c_str()), 1);
    auto gelesen = Lade(p);
    ASSERT_NE(gelesen, nullptr);
    EXPECT_EQ(gelesen->bLeseFehler, 0);
    for (size_t i = 0; i < faelle.size(); ++i) {
        const UxString name = faelle[i].element->getName();
        SCOPED_TRACE(name.str());
        auto* e = dynamic_cast<CAbfluss*>(gelesen->AbflussListe->find(name));
        ASSERT_NE(e, nullptr);
        // Statistik is not called here: the flood values must be ready as soon as the model is
        // loaded. They are compared for exact equality, without a tolerance.
        CAbflussBilanz* b = e->GetAbflussBilanz();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetEinstauListe()->GetCount(), static_cast<int>(faelle[i].spitzen.size()));
        std::vector<double> wieder;
        for (int j = 0; j < ANZAHL_HQ; ++j) {
            wieder.push_back(b->getHQ(j));
            wieder.push_back(b->getHQGrenze(j));
        }
        EXPECT_EQ(wieder, hq[i]);
    }

    // The same elements exported into an element file and imported into another model.
    const std::string qxe = (dir / "ergebnisse.qxe").string();
    {
        // The list only borrows the elements, which still belong to m. The block makes sure that
        // archive and file are closed before the import opens the same path.
        std::vector<CObjekt*> elemente;
        for (Fall& f : faelle) elemente.push_back(f.element);
        CFile f(qxe.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&f, CArchive::store);
        ASSERT_EQ(m.ExportObjekt(ar, elemente), 1);
        ar.Close();
        f.Close();
    }
    // The flood values count the years of the model the elements join.
    CTarveloObjekt ziel(nullptr, "Ziel", 0.0);
    // The same year as in the exporting model. With another period the flood values would be
    // worked out for a different number of years and could not be compared with hq.
    ziel.pAllgemein->setSimDatBeginn(UxDate(1, 1, 2000));
    ziel.pAllgemein->setSimDatEnde(UxDate(31, 12, 2000));
    {
        CFile f(qxe.c_str(), CFile::modeRead);
        CArchive ar(&f, CArchive::load);
        ar.m_strFileName = qxe.c_str();
        ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
        ASSERT_EQ(ziel.ImportObjekt(ar), 1);
    }
    for (size_t i = 0; i < faelle.size(); ++i) {
        const UxString name = faelle[i].element->getName();
        SCOPED_TRACE("imported " + name.str());
        auto* e = dynamic_cast<CAbfluss*>(ziel.AbflussListe->find(name));
        ASSERT_NE(e, nullptr);
        CAbflussBilanz* b = e->GetAbflussBilanz();
        ASSERT_NE(b, nullptr);
        std::vector<double> wieder;
        for (int j = 0; j < ANZAHL_HQ; ++j) {
            wieder.push_back(b->getHQ(j));
            wieder.push_back(b->getHQGrenze(j));
        }
        EXPECT_EQ(wieder, hq[i]);
    }
}

TEST_F(ContainerArchive, FailedSaveLeavesTheOldFile)
{
    auto m = BeispielModell();
    std::string p = (dir / "modell.qxd").string();
    ASSERT_EQ(m->SpeichereDatei(p.c_str()), 1);
    std::string vorher = ReadAll(p);
    // One pollutant over the limit makes the save fail by the model's own check. The window is
    // registered first so that a message about a finished save would be seen.
    m->iAnzStoffe = 25;
    m->SetNotifyWnd(&fenster);
    ui.QueueMessageBoxAnswer(IDOK, "Max. 24 Stoffparameter");
    EXPECT_EQ(m->SpeichereDatei(p.c_str()), 0);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_EQ(ReadAll(p), vorher);
    int dateien = 0;
    for (auto& e : std::filesystem::directory_iterator(dir)) dateien += e.is_regular_file();
    EXPECT_EQ(dateien, 1) << "no half-written file is left beside it";
    for (auto& msg : fenster.MessagesOf(WM_USER + 100)) EXPECT_NE(msg.wParam, 6015u) << "nothing was saved";

    // A file that cannot be created is reported the same way.
    ui.QueueMessageBoxAnswer(IDOK, "");
    // Back within the limit, so the second failure comes from the missing folder and not from the
    // pollutant count again.
    m->iAnzStoffe = 0;
    EXPECT_EQ(m->SpeichereDatei((dir / "fehlt" / "x.qxd").string().c_str()), 0);
}

// What the file system refuses leaves the old file too; the one box names the file the
// caller gave and the system's reason, never the file written beside it.
TEST_F(ContainerArchive, ASaveTheFileSystemRefusesLeavesTheOldFileAndSaysWhy)
{
    auto m = BeispielModell();
    // Each row makes one kind of failure: ordner puts a folder at the file's path, unveraenderlich
    // locks the saved file, and grenze limits the size a file may reach, with 0 for no limit. The
    // reason is the text that the single box must end with, in code page 1252.
    struct Fall {
        const char* name;
        bool ordner;
        bool unveraenderlich;
        rlim_t grenze;
        const char* grund;
    };
    const Fall faelle[] = {
        {"a folder in its place", true, false, 0, "An der Stelle der Datei steht ein Ordner."},
        {"an immutable file", false, true, 0, "Zugriff auf die Datei verweigert."},
        {"a full disk", false, false, 200, "Der Datentr\xe4ger ist voll."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::filesystem::path ordner = dir / f.name;
        // Each case gets its own folder, so the comparison of its state before and after the save
        // sees nothing of the other cases.
        std::filesystem::create_directories(ordner);
        const std::filesystem::path p = ordner / "modell.qxd";
        if (f.ordner) {
            std::filesystem::create_directories(p / "darin");
        } else {
            ASSERT_EQ(m->SpeichereDatei(p.string().c_str()), 1);
        }
        std::unique_ptr<testhilfe::Unveraenderlich> sperre;
        if (f.unveraenderlich) {
            sperre = std::make_unique<testhilfe::Unveraenderlich>(p);
            if (!sperre->gesetzt) continue; // this file system allows no immutable file
        }
        const auto vorher = testhilfe::Stand(ordner);
        ui.ClearCalls();
        ui.QueueMessageBoxAnswer(IDOK, "Fehler beim Schreiben auf Datei: " + p.string() + "\n" + f.grund);
        {
            // The limit holds only inside this block. Outside it, later saves and the comparison
            // of the folder would run under it too.
            std::unique_ptr<testhilfe::Dateigrenze> grenze;
            if (f.grenze) grenze = std::make_unique<testhilfe::Dateigrenze>(f.grenze);
            EXPECT_EQ(m->SpeichereDatei(p.string().c_str()), 0);
        }
        // The lock is lifted before the folder is compared and well before TearDown, as a file
        // that is still immutable could not be deleted with the temporary folder.
        sperre.reset();
        EXPECT_EQ(ui.PendingAnswers(), 0);
        EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 1u);
        EXPECT_EQ(testhilfe::Stand(ordner), vorher);
    }
}

TEST_F(ContainerArchive, ModelReadsFromBytesInMemoryAsFromItsFile)
{
    std::string p = (dir / "modell.qxd").string();
    ASSERT_EQ(BeispielModell()->SpeichereDatei(p.c_str()), 1);
    const std::string bytes = ReadAll(p);

    CMemFile ganz(std::vector<BYTE>(bytes.begin(), bytes.end()));
    // The name passed in stands in for a path: it becomes the model's cDatei, and it is what the
    // refusal further down must show, since a memory file has no path of its own.
    std::unique_ptr<CTarveloObjekt> m(CTarveloObjekt::LeseDatei(ganz, "speicher.qxd", &fenster));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(std::string(m->cDatei.c_str()), "speicher.qxd");
    std::string zwei = (dir / "zwei.qxd").string();
    ASSERT_EQ(m->SpeichereDatei(zwei.c_str()), 1);
    EXPECT_EQ(ReadAll(zwei), bytes);

    // Cut short in the header, the bytes are refused with the name given in the message.
    ui.QueueMessageBoxAnswer(IDOK, "speicher.qxd");
    // Six bytes hold just the three words of the class tag; the class name they announce is
    // missing.
    CMemFile halb(std::vector<BYTE>(bytes.begin(), bytes.begin() + 6));
    EXPECT_EQ(CTarveloObjekt::LeseDatei(halb, "speicher.qxd", &fenster), nullptr);
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST_F(ContainerArchive, WaterBalanceGroupFollowsTheWritersHost)
{
    auto m = BeispielModell();
    std::string sechs = (dir / "sechs.qxd").string();
    ASSERT_EQ(m->SpeichereDatei(sechs.c_str()), 1);
    // Host 2 reads what host 6 wrote, with the water-balance group.
    iCallingProgramm_g = 2;
    auto b = Lade(sechs);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->bLeseFehler, 0);
    EXPECT_EQ(b->iHostcodeModell, 6);
    auto* mulde = dynamic_cast<CTestMuldeWB*>(b->Objektliste->find("Mulde B"));
    ASSERT_NE(mulde, nullptr);
    EXPECT_DOUBLE_EQ(mulde->getProzVers(), 70.0);
    EXPECT_EQ(mulde->getNameZiel(), "Auslass");
    // And host 6 reads what host 2 wrote, without it.
    std::string zwei = (dir / "zwei.qxd").string();
    // The model now goes out under host 2, whose records lack the water-balance group, and is read
    // back under host 6. The reader therefore has to follow the host stored in the file and not
    // iCallingProgramm_g. Only the element's presence is checked, as its water-balance values were
    // not written.
    ASSERT_EQ(b->SpeichereDatei(zwei.c_str()), 1);
    iCallingProgramm_g = 6;
    auto c = Lade(zwei);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->bLeseFehler, 0);
    EXPECT_NE(c->Objektliste->find("Mulde B"), nullptr);
}

TEST_F(ContainerArchive, ControlRecordOfOldFilesKeepsItsDefaultsAndHoldsNoPassword)
{
    CKalvecontrol k;
    EXPECT_EQ(k.sServer, "") << "no built-in server";
    k.sServer = "a";
    k.iVorlauf = 12;
    std::string p = (dir / "k.bin").string();
    {
        CFile f(p.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&f, CArchive::store);
        // The record has no version of its own: Serialize goes by the global file version, when
        // reading as well as when writing. It has to be set before each call, and the reading
        // further down relies on the 3.761 still being in place.
        fVersionsNummerDatei_g = 3.743;
        k.Serialize(ar);
        ar.Close();
    }
    EXPECT_EQ(std::filesystem::file_size(p), 0u) << "below 3.744 the record holds nothing";
    fVersionsNummerDatei_g = 3.761;
    {
        CFile f(p.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&f, CArchive::store);
        k.Serialize(ar);
        ar.Close();
    }
    CKalvecontrol gelesen;
    {
        CFile f(p.c_str(), CFile::modeRead);
        CArchive ar(&f, CArchive::load);
        gelesen.Serialize(ar);
    }
    EXPECT_EQ(gelesen.sServer, "a");
    EXPECT_EQ(gelesen.iVorlauf, 12);
    EXPECT_EQ(gelesen.tStart, k.tStart);
    // Assigning leaves the display name and the run start of the target.
    gelesen.sAnzeigeName = "Ziel";
    gelesen.tStart = 5;
    // The assignment operator takes a pointer. Two members of the target are given their own
    // values first, so that the checks can tell whether they were kept or copied.
    gelesen = &k;
    EXPECT_EQ(gelesen.sAnzeigeName, "Ziel");
    EXPECT_EQ(gelesen.tStart, 5);
}

// ---- Table layouts ----

class ContainerLayout : public rtftest::TempFolder {
protected:
    void SetUp() override
    {
        rtftest::TempFolder::SetUp();
        host = iCallingProgramm_g;
        iCallingProgramm_g = 6;
        CTarveloObjekt::InitTabellen();
    }
    void TearDown() override
    {
        CTarveloObjekt::ResetTabellen();
        iCallingProgramm_g = host;
        rtftest::TempFolder::TearDown();
    }
    void Schreibe(const std::string& p)
    {
        CFile f(p.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&f, CArchive::store);
        CTarveloObjekt::SchreibeProfileTabellen(ar);
        ar.Close();
    }
    void Lies(const std::string& p)
    {
        CFile f(p.c_str(), CFile::modeRead);
        CArchive ar(&f, CArchive::load);
        CTarveloObjekt::LeseProfileTabellen(ar);
    }
    int host = 6;
};

TEST_F(ContainerLayout, LayoutFileIsWrittenAndReadBackWithSaneWidths)
{
    CTabellenInfo* firma = CFirmendaten::pListenInfo->GetTabellenInfo(0);
    CTabellenInfo* projekt = CProjektdaten::pListenInfo->GetBerichtInfo(0);
    ASSERT_NE(firma, nullptr);
    ASSERT_NE(projekt, nullptr);
    // The values lie on both sides of the limit: 1000 is the largest width kept, 1001 and -5 fall
    // back to the default of the column. They are written as they are; the check takes place on
    // reading.
    firma->Feld(0).iBreite = 1001;
    firma->Feld(1).iBreite = 1000;
    firma->Feld(1).bAnzeigen = 0;
    projekt->Feld(0).iBreite = -5;
    projekt->Feld(1).iBreite = 333;
    projekt->bBericht = 0;
    std::string p = (dir / "tab.ini").string();
    Schreibe(p);

    CTarveloObjekt::ResetTabellen();
    // Proves that the reset worked. Otherwise the values found after reading could simply be the
    // ones still in memory.
    EXPECT_EQ(firma->Feld(1).iBreite, 200);
    EXPECT_EQ(firma->Feld(1).bAnzeigen, 1);
    EXPECT_EQ(projekt->bBericht, 1);

    Lies(p);
    EXPECT_EQ(firma->Feld(0).iBreite, 120) << "1001 is no width: the default";
    EXPECT_EQ(firma->Feld(1).iBreite, 1000);
    EXPECT_EQ(firma->Feld(1).bAnzeigen, 0);
    EXPECT_EQ(projekt->Feld(0).iBreite, 120) << "nor is a negative one";
    EXPECT_EQ(projekt->Feld(1).iBreite, 333);
    EXPECT_EQ(projekt->bBericht, 0);

    // Host 6: the registered sets, then exactly company and project.
    std::string inhalt = ReadAll(p);
    size_t firmaPos = inhalt.rfind("TAB_FIRMA");
    size_t projektPos = inhalt.rfind("TAB_PROJEKT");
    ASSERT_NE(firmaPos, std::string::npos);
    ASSERT_NE(projektPos, std::string::npos);
    EXPECT_LT(firmaPos, projektPos);
    // projektPos is the last "TAB_PROJEKT", so the search on the right finds nothing and gives
    // npos. The check thus requires that no key of any kind follows the project table.
    EXPECT_EQ(inhalt.find("TAB_", projektPos + 4), inhalt.find("TAB_PROJEKT", projektPos + 4));
}

TEST_F(ContainerLayout, TheMainProgramsLayoutFileHoldsItsTablesInItsOrder)
{
    // The main program's layout file is read record by record: its registry holds the
    // tables of these classes and no other, in this order.
    const char* const klassen[] = {
        "CTextElement",      "CFirmendaten",          "CProjektdaten",         "CBemessungsregen",
        "CAbflBildParamUndurch", "CMRFlaeche",        "CAbfluss",              "CAbflBildParamDurch",
        "CGruendach",        "CFliessgewaesser",      "CRohrleitung",          "CRHB",
        "CBodenfilterbecken", "CDurchlaufbecken",     "CDBH",                  "CRegenKlaerBecken",
        "CBrauchwasserSpeicher", "CFlaechenVersickerung", "CMulde",            "CMuldenRigolenElement",
        "CRigole",           "CSchachtVersickerung",  "CSorvan",               "CWasserBilanz",
    };
    std::vector<CListenInfo*> erwartet;
    for (const char* k : klassen) {
        CListenInfo* info = CTarveloObjekt::GetListenInfo(k);
        ASSERT_NE(info, nullptr) << k;
        erwartet.push_back(info);
    }
    // Compares the pointers in order, so a missing, an extra or a moved description fails the
    // test. Layout files already on disk depend on this order.
    EXPECT_EQ(CTarveloObjekt::ListInfoListe, erwartet);
    // The other classes keep their descriptions for their lists.
    EXPECT_NE(CTarveloObjekt::GetListenInfo("CRegenMD"), nullptr);
    EXPECT_NE(CObjekt::pListenInfo, nullptr);

    // In the file: one record per registered description, then company and project.
    std::string p = (dir / "tab.ini").string();
    Schreibe(p);
    std::string inhalt = ReadAll(p);
    EXPECT_EQ(inhalt.find("TAB_"), inhalt.find("TAB_Projektdaten")) << "the text elements' description first";
    EXPECT_EQ(inhalt.find("TAB_Niederschlags"), std::string::npos) << "no table of the object base";
    EXPECT_EQ(inhalt.find("TAB_Regendaten"), std::string::npos) << "no table of the rain gauges";
}

TEST_F(ContainerLayout, ColumnsAreFoundByKeyAndTheRestByPosition)
{
    CTabellenInfo t(3, 7000, 0, 1);
    // The default widths are 50, 51 and 52, and the title numbers 67 apart, so each column can be
    // told by its width and its key. LadeTexte must run before the keys are built, because they
    // contain the titles.
    for (int c = 0; c < 3; ++c) t.Feld(c) = CFeldInfo(50 + c, 0, 1639 + static_cast<UINT>(c) * 67, 1094, 1);
    t.Feld(0).LadeTexte();
    t.Feld(1).LadeTexte();
    t.Feld(2).LadeTexte();
    t.InitTabelle();
    UxString k0 = UxString("TAB_XDaten") + t.Feld(0).sTitel, k2 = UxString("TAB_XDaten") + t.Feld(2).sTitel;
    std::string p = (dir / "t.bin").string();
    {
        CFile f(p.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&f, CArchive::store);
        // The table's record starts with its report switch, then come key, width and visibility of
        // each column. Here 302 must go to column 2 and 300 to column 0 by their keys, while 301
        // has an unknown key and lands in column 1, which is both its place in the file and the
        // one left over.
        ar << 1;
        ar << static_cast<const CString&>(k2) << 302 << 0; // the third column, written first
        ar << CString("TAB_XDatenFremd") << 301 << 1;      // a key of another language
        ar << static_cast<const CString&>(k0) << 300 << 1;
        ar.Close();
    }
    {
        // Broken off in the last column: nothing of the table is taken.
        std::string kurz = (dir / "kurz.bin").string();
        std::filesystem::copy_file(p, kurz);
        // Two bytes less cut the last integer in half. The columns before it are complete in the
        // file, yet column 2 must keep its 52 and the report switch its 0, so the reader may apply
        // values only once the whole table has been read.
        std::filesystem::resize_file(kurz, std::filesystem::file_size(kurz) - 2);
        CFile f(kurz.c_str(), CFile::modeRead);
        CArchive ar(&f, CArchive::load);
        t.bBericht = 0;
        EXPECT_THROW(t.LeseProfile(ar, "X"), CArchiveException);
        EXPECT_EQ(t.Feld(2).iBreite, 52);
        EXPECT_EQ(t.Feld(2).bAnzeigen, 1);
        EXPECT_EQ(t.bBericht, 0);
    }
    CFile f(p.c_str(), CFile::modeRead);
    CArchive ar(&f, CArchive::load);
    t.LeseProfile(ar, "X");
    EXPECT_EQ(t.bBericht, 1);
    EXPECT_EQ(t.Feld(0).iBreite, 300);
    EXPECT_EQ(t.Feld(1).iBreite, 301);
    EXPECT_EQ(t.Feld(2).iBreite, 302);
    EXPECT_EQ(t.Feld(2).bAnzeigen, 0);
}

TEST_F(ContainerLayout, ShortLayoutFileChangesNoHalfTable)
{
    CTabellenInfo* firma = CFirmendaten::pListenInfo->GetTabellenInfo(0);
    std::string p = (dir / "kurz.ini").string();
    Schreibe(p);
    std::string inhalt = ReadAll(p);
    std::filesystem::resize_file(p, inhalt.size() - 3); // inside the last table
    CTarveloObjekt::ResetTabellen();
    // 99 is neither the default nor what the file holds. Finding 120 after the exception shows
    // that the company table was read and applied before the break in the last table.
    firma->Feld(0).iBreite = 99;
    EXPECT_THROW(Lies(p), CArchiveException);
    EXPECT_EQ(firma->Feld(0).iBreite, 120) << "the tables before the break are read";
}

// ---- Report ----

class ContainerModelReport : public ContainerArchive {};

TEST_F(ContainerModelReport, HostSixReportHasItsSectionsInOrderAndOpens)
{
    // The archive fixture does not set up the table descriptions, so the report tests do it
    // themselves before writing.
    CTarveloObjekt::InitTabellen();
    auto m = BeispielModell();
    m->pProjektdaten->sAuftraggeber = "Stadt M\xfchlbach\r\nTiefbauamt";
    std::filesystem::path rtf = dir / "bericht.rtf";
    UxString name = rtf.string().c_str();
    CRtfFile datei(name);
    ASSERT_EQ(datei.OeffneDatei(), 1);
    EXPECT_EQ(m->SchreibeBericht(&datei), 1);
    datei.SchliesseDatei();
    std::string inhalt = ReadAll(rtf);
    ASSERT_TRUE(rtftest::GroupsBalanced(inhalt));
    EXPECT_EQ(rtftest::Count(inhalt, "{\\header"), 1);
    EXPECT_EQ(rtftest::Count(inhalt, "{\\footer"), 1);
    size_t fuss = inhalt.find("{\\footer");
    EXPECT_NE(inhalt.find("Kalvena", fuss), std::string::npos) << "the footer is no longer empty";

    std::string warum;
    bool fehlt = false;
    std::string seiten = rtftest::AlsPdfText(rtf, warum, fehlt);
    // Without the converter only the page text goes unchecked; the checks on the RTF source above
    // have already run. A converter that is there but gives no text is a failure, not a skip.
    if (fehlt) GTEST_SKIP() << warum;
    ASSERT_FALSE(seiten.empty()) << warum;
    // The program's texts are in code page 1252, the text taken from the pages is in UTF-8, so
    // each expected text is converted before the search.
    auto Utf8 = [](const UxString& s) { return Cp1252ToUtf8(s.c_str()); };
    auto Text = [](UINT id) {
        UxString s;
        s.LoadString(id);
        return s;
    };
    // Title page, general chapter, design rain and parameter sets, closing notes.
    const std::vector<std::string> reihe = {
        Utf8(Text(8028)),
        Utf8(Text(8029)),
        "Stadt M\xc3\xbchlbach",
        "Tiefbauamt",
        "1. Allgemeines",
        "1.1. Projekt",
        "1.2. Auftragnehmer",
        "2. " + Utf8(m->BemessungsregenListe->GetTypName()),
        "3. " + Utf8(m->AbflBildParamUndurchListe->GetTypName()),
        "Bitte pr\xc3\xbc" "fen Sie nach",
        "Gew\xc3\xa4hrleistung",
    };
    // Each search starts behind the previous hit, so the list checks the order as well as the
    // presence of the texts. A heading that turns up too early counts as missing.
    size_t pos = 0;
    for (const std::string& t : reihe) {
        size_t p = seiten.find(t, pos);
        ASSERT_NE(p, std::string::npos) << t << " is missing or out of order in:\n" << seiten;
        pos = p + t.size();
    }
    EXPECT_NE(seiten.find("Ingenieurb\xc3\xbcro S\xc3\xbc" "d"), std::string::npos) << "header";
    EXPECT_NE(seiten.find(Utf8(Text(8014))), std::string::npos) << "footer";
    // The test swales have no report table; "Mulde A" stands only as the connected area's target.
    EXPECT_EQ(seiten.find("Mulde B"), std::string::npos) << "the test swales have no report table";
    EXPECT_NE(seiten.find("Mulde A"), std::string::npos) << "the area's row names its target";
}

// A report file depends on the model alone: the second report of one run is the first byte for
// byte, its contents entries naming the bookmarks of its own headings.
TEST_F(ContainerModelReport, TwoReportsOfOneModelInOneRunAreTheSameFile)
{
    CTarveloObjekt::InitTabellen();
    auto m = BeispielModell();
    // Each call uses its own CRtfFile and closes it before the file is read, so the last bytes are
    // included. The checks inside are EXPECT because the ASSERT macros return without a value and
    // cannot stand in a lambda that returns a string.
    auto bericht = [&](const char* datei) {
        UxString name = (dir / datei).string().c_str();
        CRtfFile rtf(name);
        EXPECT_EQ(rtf.OeffneDatei(), 1);
        EXPECT_EQ(m->SchreibeBericht(&rtf), 1);
        rtf.SchliesseDatei();
        return ReadAll(dir / datei);
    };
    const std::string eins = bericht("eins.rtf"), zwei = bericht("zwei.rtf");
    ASSERT_NE(eins.find("{\\*\\bkmkstart bkm0}"), std::string::npos);
    EXPECT_EQ(eins, zwei);
    // Takes the number out of each contents entry: "PAGEREF bkm" has 11 characters, and the number
    // runs to the next backslash. From "PAGEREF bkm12\" this gives 12, for which a bookmark start
    // named bkm12 must exist.
    for (size_t i = zwei.find("PAGEREF bkm"); i != std::string::npos; i = zwei.find("PAGEREF bkm", i + 1)) {
        const std::string n = zwei.substr(i + 11, zwei.find('\\', i) - i - 11);
        EXPECT_NE(zwei.find("{\\*\\bkmkstart bkm" + n + "}"), std::string::npos) << "entry bkm" << n << " has no heading";
    }
}

} // namespace

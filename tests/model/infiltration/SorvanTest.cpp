// The prefabricated swale-trench element: geometry from the parts list, the new element,
// copies, archives by version, the CSV line, database fields and the design host's tables.
#include "MuldeTestSupport.h"

#include "base/UxCSV.h"
#include "model/infiltration/Bodenfilterbecken.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Sorvan.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/ListenInfo.h"
#include "platform/File.h"
#include "platform/Number.h"

#include <cstring>

namespace {

using InfiltrationSorvan = MuldeTest;

// Both end parts alone give a swale of 3.4 m and each middle part adds 2.0 m; one end with two
// middle parts gives 1.7 + 4.0 = 5.7. A row of the trench holds five modules of 0.8 m for up to
// one middle part and two more for each further one, so three middle parts give nine modules, or
// 7.2 m.
TEST_F(InfiltrationSorvan, PartsGiveSwaleAndTrench)
{
    struct Fall {
        int links, rechts, mitte, reihe;
        double mulde;  // swale length
        int module;    // -1: the trench stays as it was
        double laenge, breite;
    };
    // An iRlTyp of 0 lays a single row of modules and 1 lays two. With one middle part the second
    // row doubles the count from 5 to 10 and the width from 0.8 to 1.6, while the length stays
    // 4.0.
    const Fall faelle[] = {
        {1, 1, 1, 1, 5.4, 10, 4.0, 1.6},
        {1, 1, 3, 0, 9.4, 9, 7.2, 0.8},
        {1, 1, 3, 1, 9.4, 18, 7.2, 1.6},
        // None and one middle part: the same trench, swales 2 m apart.
        {1, 1, 0, 0, 3.4, 5, 4.0, 0.8},
        {1, 1, 1, 0, 5.4, 5, 4.0, 0.8},
        {0, 0, 0, 1, 0.0, 10, 4.0, 1.6},
        {1, 0, 2, 1, 5.7, 14, 5.6, 1.6},
        // A negative count is none, for the swale as for the modules.
        {1, 1, -2, 1, 3.4, 10, 4.0, 1.6},
        {0, 0, -3, 0, 0.0, 5, 4.0, 0.8},
        // Any other layout leaves the trench to the user.
        {1, 1, 3, 2, 9.4, -1, 0.0, 0.0},
    };
    for (const Fall& f : faelle) {
        CSorvan s(&model, UxString("S1"));
        s.Neu();
        // None of these start values equals a result expected for a known layout, so the checks
        // can tell a field that was written from one that was left alone.
        s.fLaenge = 3.0;
        s.fBreite = 2.5;
        s.fTiefe = 1.1;
        s.iAnzahlModule = 77;
        s.fSpeicherKoeff = 0.3;
        CMulde* m = s.GetMulde();
        // Neu has already set the slope to 0, so it is moved away here; otherwise the check for 0
        // below would pass even if SetMuldenParameter did not touch it.
        m->fNeigung = 2.0;
        s.bSLinks = f.links;
        s.bSRechts = f.rechts;
        s.iMitTeil = f.mitte;
        s.iRlTyp = f.reihe;
        // The parts are plain fields, and assigning them changes no dimension. The geometry
        // follows only with this call, which therefore comes after the last of them is set.
        s.SetMuldenParameter();
        const auto fall = ::testing::Message() << f.links << f.rechts << " mitte " << f.mitte << " reihe " << f.reihe;
        // The swale is computed from its parts even where the trench is left alone: the case with
        // iRlTyp 2 still expects 2 * 1.7 + 3 * 2.0 = 9.4. Length is compared with a tolerance
        // because such sums of decimal fractions need not be exact in binary.
        EXPECT_NEAR(m->fLaenge, f.mulde, 1e-12) << fall;
        EXPECT_DOUBLE_EQ(m->fBreite, 1.5) << fall;
        EXPECT_DOUBLE_EQ(m->fTiefe, 0.25) << fall;
        EXPECT_DOUBLE_EQ(m->fNeigung, 0.0) << fall;
        // For a layout without a known trench the five trench values must still be the start
        // values from above. The zeros in that table row are placeholders, so the loop moves on
        // before they are compared.
        if (f.module < 0) {
            EXPECT_EQ(s.iAnzahlModule, 77) << fall;
            EXPECT_DOUBLE_EQ(s.fLaenge, 3.0) << fall;
            EXPECT_DOUBLE_EQ(s.fBreite, 2.5) << fall;
            EXPECT_DOUBLE_EQ(s.fTiefe, 1.1) << fall;
            EXPECT_DOUBLE_EQ(s.fSpeicherKoeff, 0.3) << fall;
            continue;
        }
        EXPECT_EQ(s.iAnzahlModule, f.module) << fall;
        EXPECT_NEAR(s.fLaenge, f.laenge, 1e-12) << fall;
        EXPECT_NEAR(s.fBreite, f.breite, 1e-12) << fall;
        EXPECT_DOUBLE_EQ(s.fTiefe, 0.6) << fall;
        EXPECT_DOUBLE_EQ(s.fSpeicherKoeff, 0.96) << fall;
    }
}

// The constructor alone registers the element with the model and creates its swale; Neu then names
// the swale after the element and fills in the default geometry. The checks before and after that
// call keep the two stages apart.
TEST_F(InfiltrationSorvan, NewElement)
{
    CSorvan s(&model, UxString("S1"));
    EXPECT_TRUE(InListe(model.SorvanListe, &s));
    EXPECT_TRUE(InListe(model.MRBasisListe, &s));
    EXPECT_EQ(s.isTypeOf(), 8451);
    EXPECT_EQ(s.getTypName(), "SORVAN");
    // The three shares divide the inflow completely, 0 + 5 + 95 = 100. A change to one default has
    // to be made up for in another.
    EXPECT_DOUBLE_EQ(s.getProzQab(), 0.0);
    EXPECT_DOUBLE_EQ(s.getProzVerd(), 5.0);
    EXPECT_DOUBLE_EQ(s.getProzVers(), 95.0);
    // Until Neu runs, the swale carries a provisional name, of which only the prefix is fixed
    // here.
    EXPECT_EQ(s.GetMulde()->getName().Left(6), "MULDE_");

    s.Neu();
    CMulde* m = s.GetMulde();
    EXPECT_EQ(m->getName(), "S1_MULDE");
    // The swale drains into the element that owns it, so its outflow target is the trench.
    EXPECT_EQ(m->getAbfluss(), &s);
    // The defaults are the parts of the first table row above, two ends, one middle part and two
    // rows: 1.7 + 2.0 + 1.7 = 5.4 for the swale and 2 * 5 = 10 modules for the trench.
    EXPECT_DOUBLE_EQ(m->fLaenge, 5.4);
    EXPECT_DOUBLE_EQ(m->fBreite, 1.5);
    EXPECT_DOUBLE_EQ(m->fTiefe, 0.25);
    EXPECT_DOUBLE_EQ(m->fNeigung, 0.0);
    EXPECT_EQ(s.iAnzahlModule, 10);
    EXPECT_DOUBLE_EQ(s.fLaenge, 4.0);
    EXPECT_DOUBLE_EQ(s.fBreite, 1.6);
    EXPECT_DOUBLE_EQ(s.fTiefe, 0.6);
    EXPECT_DOUBLE_EQ(s.fSpeicherKoeff, 0.96);
    const CRigolenFuellkoerper& modul = s.GetFuellkoerper();
    // Ten of these modules in two rows make the trench: five by 0.8 gives the length 4.0, two by
    // 0.8 the width 1.6, and a single layer the depth 0.6.
    EXPECT_DOUBLE_EQ(modul.fBreite, 0.8);
    EXPECT_DOUBLE_EQ(modul.fLaenge, 0.8);
    EXPECT_DOUBLE_EQ(modul.fHoehe, 0.6);
    EXPECT_EQ(modul.iArt, 0);
    EXPECT_DOUBLE_EQ(m->fNBem, 3.0) << "the swale's design frequency";
    EXPECT_DOUBLE_EQ(s.fNBem, 0.2) << "the trench's";

    // The container's set-up recomputes the volumes; the count from the parts stays.
    s.Init2();
    s.BerechneVolumenEtc();
    EXPECT_EQ(s.iAnzahlModule, 10);
}

TEST_F(InfiltrationSorvan, CopiesCarryThePartsAndOwnTheirSwale)
{
    // Declared before the elements that will drain into it, the target is destroyed after them, so
    // no link outlives it.
    CAbfluss gw(&model, UxString("GW"));
    CSorvan a(&model, UxString("S1"));
    a.Neu();
    // The right end keeps its default of 1 while the other parts move away from theirs, so a copy
    // that merely started from defaults would be noticed. The swale becomes 1.7 + 4 * 2.0 = 9.7 m
    // long.
    a.bSLinks = 0;
    a.iMitTeil = 4;
    a.iRlTyp = 0;
    a.iZuTyp = 3;
    a.iGlTyp = 2;
    a.SetMuldenParameter();
    CSorvan b(&model, &a);
    EXPECT_EQ(b.bSLinks, 0);
    EXPECT_EQ(b.bSRechts, 1);
    EXPECT_EQ(b.iMitTeil, 4);
    EXPECT_EQ(b.iRlTyp, 0) << "a duplicate keeps the single row";
    EXPECT_EQ(b.iZuTyp, 3);
    EXPECT_EQ(b.iGlTyp, 2);
    EXPECT_EQ(b.iAnzahlModule, a.iAnzahlModule);
    ASSERT_NE(b.GetMulde(), nullptr);
    // The duplicate must get a swale of its own with equal values. With a shared pointer, an edit
    // in one element would show up in the other.
    EXPECT_NE(b.GetMulde(), a.GetMulde());
    EXPECT_DOUBLE_EQ(b.GetMulde()->fLaenge, a.GetMulde()->fLaenge);

    // The design pages edit a working copy and assign it back.
    b.iMitTeil = 7;
    b.iRlTyp = 1;
    // Here an existing element takes over the parts of another, in contrast to the constructor
    // above, which builds a new one.
    a.Kopiere(&b);
    EXPECT_EQ(a.iMitTeil, 7);
    EXPECT_EQ(a.iRlTyp, 1);
    CMuldenRigolenElement fremd(&model, UxString("MR1"));
    a.Kopiere(&fremd);
    EXPECT_EQ(a.iMitTeil, 7) << "another class changes nothing";
    EXPECT_EQ(a.getName(), "S1");

    // Deleting a linked element clears links only; the owned swale stays in use.
    CMulde* m = a.GetMulde();
    // Only the name of the target is set here; Zuordnen turns it into a link to the object of that
    // name in the model.
    a.setNameZiel(UxString("GW"));
    a.Zuordnen();
    a.KennlinienAufbauen();
    a.InitSimulation();
    a.LoescheVerbindungen();
    ASSERT_EQ(a.GetMulde(), m);
    // The links were cleared, so they are resolved again by name before the step. Curves and
    // simulation state are not rebuilt, which means the swale must still have what it was given
    // before the links were deleted.
    a.Zuordnen();
    a.setQzu(0.001);
    EXPECT_NO_THROW(a.Abfluss());
    // The inflow was given to the element but arrives in its swale: 0.001 over one step adds 0.3
    // to the sum, a factor of 300.
    EXPECT_NEAR(m->getSumZulauf(), 0.3, 1e-12);
}

// Serialize takes the layout from the global version number, which is set here and stays set after
// the return. The load in the test below relies on that and reads with the version just written.
std::vector<BYTE> Archiviere(CSorvan& s, double v)
{
    fVersionsNummerDatei_g = v;
    CMemFile datei;
    {
        CArchive ar(&datei, CArchive::store);
        s.Serialize(ar);
        // Closing flushes what the archive still buffers; only then does the memory file hold the
        // complete record that Detach hands over.
        ar.Close();
    }
    return datei.Detach();
}

// Reads the last n 32-bit integers of a record, so six values come from its final 24 bytes. If the
// record is shorter than that the result stays all zeros, and the comparison fails instead of
// reading out of bounds.
std::vector<int32_t> Schluss(const std::vector<BYTE>& bytes, size_t n)
{
    std::vector<int32_t> werte(n);
    if (bytes.size() >= 4 * n)
        std::memcpy(werte.data(), bytes.data() + bytes.size() - 4 * n, 4 * n);
    return werte;
}

TEST_F(InfiltrationSorvan, ArchivesByVersion)
{
    model.iAnzStoffe = 0;
    CBecken::iAnzStoffeDatei = 0;
    CSorvan a(&model, UxString("S1"));
    a.Neu();
    // No layout of 0.8 m modules gives 17.0, and the parts are changed without SetMuldenParameter.
    // If loading recomputed the geometry from the parts, this length would be lost.
    a.fLaenge = 17.0;
    a.bSLinks = 0;
    a.bSRechts = 0;
    a.iMitTeil = 4;
    a.iZuTyp = 7;
    a.iGlTyp = 8;
    a.iRlTyp = 0;
    const std::vector<int32_t> teile = {0, 0, 4, 7, 8};
    struct Fall {
        double version;
        bool teile, reihe;
    };
    // The versions sit on both sides of two limits: from 3.524 on the record holds five parts, and
    // from 3.551 on the row type as well.
    for (const Fall& f : {Fall{3.52, false, false}, Fall{3.523, false, false}, Fall{3.524, true, false},
                          Fall{3.55, true, false}, Fall{3.551, true, true},
                          Fall{3.6, true, true}, Fall{3.761, true, true}}) {
        const auto bytes = Archiviere(a, f.version);
        // The row type stands behind the other five parts, so the end of the record is either five
        // or six integers long. Below 3.524 there is no such tail to look at.
        if (f.reihe) {
            EXPECT_EQ(Schluss(bytes, 6), (std::vector<int32_t>{0, 0, 4, 7, 8, 0})) << "field order at " << f.version;
        } else if (f.teile) {
            EXPECT_EQ(Schluss(bytes, 5), teile) << "field order at " << f.version;
        }
        CSorvan b;
        CMemFile quelle(bytes);
        CArchive ar(&quelle, CArchive::load);
        b.Serialize(ar);
        // The reader must stop exactly where the writer did. One field too many or too few would
        // shift everything stored behind this element.
        EXPECT_EQ(quelle.GetPosition(), bytes.size()) << "read whole at " << f.version;
        EXPECT_EQ(b.getName(), "S1") << f.version;
        EXPECT_DOUBLE_EQ(b.fLaenge, 17.0) << f.version;
        ASSERT_NE(b.GetMulde(), nullptr);
        EXPECT_DOUBLE_EQ(b.GetMulde()->fLaenge, a.GetMulde()->fLaenge) << f.version;
        // Parts that the version does not hold keep the constructor's values 1, 1, 1, 0, 0 and 1.
        // The element was stored with a different value for each of them, so a default cannot pass
        // for a value that was read.
        EXPECT_EQ(b.bSLinks, f.teile ? 0 : 1) << f.version;
        EXPECT_EQ(b.bSRechts, f.teile ? 0 : 1) << f.version;
        EXPECT_EQ(b.iMitTeil, f.teile ? 4 : 1) << f.version;
        EXPECT_EQ(b.iZuTyp, f.teile ? 7 : 0) << f.version;
        EXPECT_EQ(b.iGlTyp, f.teile ? 8 : 0) << f.version;
        EXPECT_EQ(b.iRlTyp, f.reihe ? 0 : 1) << f.version;
    }
}

TEST_F(InfiltrationSorvan, CsvLine)
{
    const std::string datei = (dir / "s.csv").string();
    CSorvan a(&model, UxString("S1"));
    a.Neu();
    a.iMitTeil = 5;
    a.GetMulde()->fSohlLaenge = 11.0;
    // The flag is static and shared by all elements of the class. The first record writes the
    // header and the second does not, so it has to be raised again before each new file.
    CSorvan::bAusgabeKopf = 1;
    {
        UxCSVOutput out(datei.c_str(), 0, 1, ' ', 1, ';', '.');
        a.SchreibeObjekt(out, 0);
        a.SchreibeObjekt(out, 0);
    }
    const auto zeilen = Zeilen(Lies(datei));
    ASSERT_EQ(zeilen.size(), 3u) << "one header line, then the records";
    EXPECT_EQ(Felder(zeilen[0])[0].find("REM_SORVAN"), 1u);
    EXPECT_EQ(Felder(zeilen[0]).size(), Felder(zeilen[1]).size());
    const auto felder = Felder(zeilen[1]);
    EXPECT_NE(felder[0].find("SORVAN"), std::string::npos);
    EXPECT_NE(felder[1].find("S1"), std::string::npos);
    // The search starts at position 10, behind the keyword that opens the line, and would find a
    // second one written along with the swale or trench part.
    EXPECT_EQ(zeilen[1].find("SORVAN", 10), std::string::npos) << "the keyword once";

    UxCSVInput in(datei.c_str(), 0, 1, ' ', ';', '.');
    UxString kennung;
    in >> kennung;
    // The first keyword read is that of the header, whose remainder is skipped here. The
    // constructor expects the keyword of its record to be consumed already and starts at the field
    // behind it.
    in.nextline();
    in >> kennung;
    CSorvan c(&model, in, 0, 3.761);
    EXPECT_TRUE(ui.Calls().empty());
    EXPECT_TRUE(InListe(model.SorvanListe, &c));
    EXPECT_EQ(c.getName(), "S1");
    EXPECT_DOUBLE_EQ(c.fLaenge, 4.0);
    ASSERT_NE(c.GetMulde(), nullptr);
    EXPECT_EQ(c.GetMulde()->getName(), "S1_MULDE");
    EXPECT_DOUBLE_EQ(c.GetMulde()->fSohlLaenge, 11.0);
    EXPECT_EQ(c.iMitTeil, 1) << "the line carries none of the parts";

    // A line cut short in the trench part is shown (each part that misses its values says
    // so, naming the file) and the element is built from what was read; nothing escapes.
    {
        std::ofstream out(datei, std::ios::binary);
        out << "SORVAN;\"S2\";\"\";1.5;\r\n";
    }
    UxCSVInput kurz(datei.c_str(), 0, 1, ' ', ';', '.');
    kurz >> kennung;
    // The error counter is static and may already have counted in other tests, so only its
    // increase is checked.
    const int vorher = CObjekt::iAnzahlLeseFehler;
    // How many boxes appear is left open, so more answers are queued than should be needed. Fewer
    // than 100 remaining proves that at least one was shown.
    for (int i = 0; i < 100; ++i)
        ui.QueueMessageBoxAnswer(IDOK, "s.csv in Zeile 1");
    std::unique_ptr<CSorvan> d;
    EXPECT_NO_THROW(d = std::make_unique<CSorvan>(&model, kurz, 0, 3.761));
    EXPECT_GT(CObjekt::iAnzahlLeseFehler, vorher);
    EXPECT_LT(ui.PendingAnswers(), 100);
    EXPECT_EQ(d->getName(), "S2");
    EXPECT_NE(d->GetMulde(), nullptr);

    // A ZUZER record gives nothing to read; the element keeps its defaults and its swale.
    UxCSVInput zuzer(datei.c_str(), 0, 1, ' ', ';', '.');
    CSorvan z(&model, zuzer, 1, 3.761);
    EXPECT_NE(z.GetMulde(), nullptr);
    EXPECT_EQ(z.iMitTeil, 1);
    EXPECT_EQ(z.getName(), "");
}

TEST_F(InfiltrationSorvan, DatabaseFields)
{
    CSorvan a(&model, UxString("S1"));
    a.Neu();
    a.bSRechts = 0;
    a.iMitTeil = 6;
    a.iZuTyp = 2;
    a.iGlTyp = 9;
    a.iRlTyp = 0;

    // The design host writes the flow element's record alone; reading it leaves the parts.
    CDBFeldListe nur(2837, 44);
    CSorvan::ErzeugeDBFelder(&nur);
    CDBFeldListe abfluss(2802, 39);
    CAbfluss::ErzeugeDBFelder(&abfluss);
    // Equal field counts show that this host gets no columns for the parts. Accordingly b keeps
    // its defaults of 1 below, although a was written with 0 and 6.
    EXPECT_EQ(nur.GetCount(), abfluss.GetCount());
    a.SchreibeDBFelder(&nur, 0);
    CSorvan b(&model, UxString("S2"));
    b.Neu();
    b.LeseDBFelder(&nur, 0);
    EXPECT_EQ(b.bSRechts, 1);
    EXPECT_EQ(b.iMitTeil, 1);
    EXPECT_EQ(b.iRlTyp, 1);

    // Other hosts: object fields, the six parts, then the swale-trench record.
    iCallingProgramm_g = 1;
    CDBFeldListe voll(2837, 44);
    CSorvan::ErzeugeDBFelder(&voll);
    CDBFeldListe objekt(2837, 44);
    CObjekt::ErzeugeDBFelder(&objekt);
    const int m = objekt.GetCount();
    const char* namen[] = {"SLinks", "SRechts", "MitTeil", "ZuTyp", "GlTyp", "RlTyp", "Untertabelle_RIGOLE"};
    for (int i = 0; i < 7; ++i) {
        // One further field stands at index m, between the object's own fields and the parts. The
        // parts therefore take m + 1 to m + 6, and the subtable follows at m + 7.
        ASSERT_NE(voll.GetFeld(m + 1 + i), nullptr);
        EXPECT_EQ(voll.GetFeld(m + 1 + i)->sName, namen[i]) << i;
    }
    a.SchreibeDBFelder(&voll, 0);
    CSorvan c(&model, UxString("S3"));
    c.Neu();
    c.LeseDBFelder(&voll, 0);
    EXPECT_EQ(c.bSLinks, 1);
    EXPECT_EQ(c.bSRechts, 0);
    EXPECT_EQ(c.iMitTeil, 6);
    EXPECT_EQ(c.iZuTyp, 2);
    EXPECT_EQ(c.iGlTyp, 9);
    EXPECT_EQ(c.iRlTyp, 0);
}

TEST_F(InfiltrationSorvan, WaterBalanceTablesOfTheDesignHost)
{
    // The table descriptions are static and depend on the host at the time of the call, so they
    // are built before anything is asked of them.
    CSorvan::InitTabellen();
    ASSERT_NE(CSorvan::pListenInfo, nullptr);
    EXPECT_EQ(CSorvan::pListenInfo->GetAnzahlTabellen(), 3);
    CSorvan s(&model, UxString("S1"));
    s.setNameZiel(UxString("GW"));
    s.setFlaecheRekursiv(0.1);
    s.setQzuWB(500.0);
    // Index 3 is the first one past the three tables; it yields -1 as its type and an empty text
    // further down.
    for (auto [tabelle, typ] : {std::pair{0, 12}, std::pair{1, 13}, std::pair{2, 14}, std::pair{3, -1}})
        EXPECT_EQ(s.GetTabellenTyp(tabelle), typ) << tabelle;
    EXPECT_EQ(s.GetTabellenText(0, 0), "S1");
    // Numbers are right-aligned to ten characters. The area of 0.1 appears as 1000.0, ten thousand
    // times as much, and 95 % of the 500.0 flowing in gives the 475.0 below.
    EXPECT_EQ(s.GetTabellenText(0, 2), "    1000.0");
    EXPECT_EQ(s.GetTabellenText(0, 5), "     475.0") << "95 % of the inflow infiltrates";
    EXPECT_EQ(s.GetTabellenText(2, 4), "       5.0");
    EXPECT_EQ(s.GetTabellenText(3, 0), "");
    EXPECT_EQ(s.SetTabellenText(UxString("X"), 0, 0), 0);
    EXPECT_EQ(s.GetEinzelAnzeige(0), 0);
}

} // namespace

namespace {

// Both owned-swale elements of this folder through the model's CSV file: the water-balance
// layout of the design host and the general layout of the others.
TEST(InfiltrationSorvanModell, ModelFileBringsBackElementAndSwale)
{
    platform::ScopedFakeUi ui;
    // This test runs without the fixture, so it keeps the host and the decimal character itself
    // and puts them back at the end.
    const int host = iCallingProgramm_g;
    const char dezimal = platform::DecimalChar();
    platform::SetDecimalChar('.');
    const auto dir = std::filesystem::temp_directory_path() / ("kalvena-sorvan-modell-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto datei = dir / "m.csv";
    for (int h : {6, 1}) {
        SCOPED_TRACE(h);
        iCallingProgramm_g = h;
        // Both flags are static, and writing the first file uses them up; the second round needs
        // them raised again.
        CSorvan::bAusgabeKopf = 1;
        CBodenfilterbecken::bAusgabeKopf = 1;
        auto a = std::make_unique<CTarveloObjekt>(nullptr, UxString("Neu"), 0.0);
        (new CSorvan(a.get(), UxString("S1")))->Neu();
        (new CBodenfilterbecken(a.get(), UxString("F1")))->Neu();
        {
            UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, ';', 0);
            a->SchreibeObjekt(out);
        }
        // The first model is gone before the file is read, so whatever the second one contains can
        // only come from the file.
        a.reset();
        // The water-balance layout of host 6 names what it does not hold.
        if (h == 6)
            ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
        // The temporary reader lives until the end of this statement, which is long enough for the
        // constructor. The check after it shows that host 6 consumed its one queued message.
        auto b = std::make_unique<CTarveloObjekt>(nullptr, *std::make_unique<UxCSVInput>(datei.c_str(), 0, 0, 0, ';', 0), 0.0, 0);
        EXPECT_EQ(ui.PendingAnswers(), 0);
        auto* s = dynamic_cast<CSorvan*>(b->SorvanListe->find(UxString("S1")));
        auto* f = dynamic_cast<CBodenfilterbecken*>(b->BodenfilterbeckenListe->find(UxString("F1")));
        ASSERT_NE(s, nullptr);
        ASSERT_NE(f, nullptr);
        for (CMRBasisElement* e : {static_cast<CMRBasisElement*>(s), static_cast<CMRBasisElement*>(f)}) {
            ASSERT_NE(e->GetMulde(), nullptr);
            // An owned swale is reached only through its element. In the model's lists it would
            // stand beside that element as a facility in its own right.
            EXPECT_FALSE(b->Objektliste->Contains(e->GetMulde()));
            EXPECT_FALSE(b->MuldeListe->Contains(e->GetMulde()));
            EXPECT_TRUE(b->MRBasisListe->Contains(e));
        }
        b.reset();
    }
    iCallingProgramm_g = host;
    platform::SetDecimalChar(dezimal);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

} // namespace

// The other design hosts show the bed and the trench in the swale-trench element's six
// tables, the bed's two under its own titles.
TEST_F(InfiltrationSorvan, SixTablesOfTheOtherDesignHosts)
{
    CTarveloObjekt::InitTabellen();
    iCallingProgramm_g = 1;
    // The descriptions do not follow a change of host by themselves, so they are built again, here
    // on top of those from the first call.
    CTarveloObjekt::InitTabellen();
    CListenInfo* info = CSorvan::pListenInfo;
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->GetAnzahlTabellen(), 6);
    EXPECT_EQ(info->GetTabellenInfo(0)->GetName().str(), "Tiefbeetabmessungen");
    EXPECT_EQ(info->GetTabellenInfo(1)->GetName().str(), "Rigolenabmessungen");
    EXPECT_EQ(info->GetTabellenInfo(4)->GetName().str(), "Tiefbeetdimensionierung");
    CSorvan s(&model, UxString("S1"));
    EXPECT_EQ(s.GetTabellenTyp(4), 5);
    EXPECT_EQ(s.GetTabellenTyp(6), -1);
    EXPECT_EQ(s.GetTabellenText(1, 0), "S1");
    EXPECT_FALSE(s.GetTabellenText(1, 1).IsEmpty()) << "the trench's length";
    EXPECT_EQ(s.SetTabellenText(UxString("1"), 1, 1), 0);

    // Going back must give three tables again. The static pointer is read afresh because the
    // rebuild may have replaced the object that info points to.
    iCallingProgramm_g = 6;
    CTarveloObjekt::InitTabellen();
    EXPECT_EQ(CSorvan::pListenInfo->GetAnzahlTabellen(), 3);
}

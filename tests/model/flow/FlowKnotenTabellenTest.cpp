// Display tables of the sink and the single reservoir in every host, and the icons of the
// simple nodes.
#include "FlowTestSupport.h"

#include "model/flow/AbfDok.h"
#include "model/flow/Einzelspeicher.h"
#include "model/flow/ExternerZufluss.h"
#include "model/flow/Nirvana.h"
#include "model/flow/Trockenwetter.h"
#include "model/objects/ListenInfo.h"
#include "model/rain/Kennlinie.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

// A fresh descriptor set of class T for the current host; the one of the program run stays
// registered under the class name.
template <class T>
CListenInfo* FrischesLayout(const char* klasse)
{
    // Both statics of T are saved here and put back at the end, so the swap leaves no trace for
    // tests that use the layout built at program start.
    CListenInfo* info = T::pListenInfo;
    CDBFeldListe* felder = T::pDBFeldListe;
    CListenInfo* registriert = CTarveloObjekt::GetListenInfo(klasse);
    // The pointers are cleared so that InitTabellen builds from nothing for the host now in
    // iCallingProgramm_g; the caller must set that host first.
    T::pListenInfo = nullptr;
    T::pDBFeldListe = nullptr;
    T::InitTabellen();
    CListenInfo* neu = T::pListenInfo;
    // The fresh layout stays allocated: lists made from the registry may still point at it.
    if (registriert) {
        // Building may have put the new layout under the class name, so the earlier one is
        // registered again. The pop_back then drops the last list entry, so the repeated
        // registration does not lengthen ListInfoListe.
        CTarveloObjekt::RegistriereListenInfo(registriert, klasse);
        CTarveloObjekt::ListInfoListe.pop_back();
    }
    T::pListenInfo = info;
    T::pDBFeldListe = felder;
    return neu;
}

// Supplies a model with a 5 minute step, given in both minutes and seconds, which must agree. The
// volume factor of 0.5 makes a cell that skips the scaling stand out: 300 has to show as 150.00.
class FlowKnotenTabellen : public FlowKnotenTest {
protected:
    void SetUp() override
    {
        FlowKnotenTest::SetUp();
        model.iZeitschrittMin = 5;
        model.iZeitschrittSek = 300;
        model.fWBFaktor = 0.5;
    }
    CTarveloObjekt model;
};

// A sink and a single reservoir with the sums of a finished run.
class CLaufSenke : public CNirvana {
public:
    using CNirvana::CNirvana;
    // Sets the inherited sums directly in place of a simulation. Areas are in hectares, so 0.25
    // shows as 2500 m². bErgebnis switches the cells from the placeholder to numbers.
    void Lauf(double zu)
    {
        fSumZulauf = zu;
        fFlaecheRekursiv = 0.25;
        fFlaecheRedRekursiv = 0.125;
        bErgebnis = 1;
    }
};
class CLaufSpeicher : public CEinzelspeicher {
public:
    using CEinzelspeicher::CEinzelspeicher;
    // The recursive area of 9.0 is a decoy: the table must show the reservoir's own 0.5 ha as
    // 5000, and reading the wrong field would give 90000.
    void Lauf(double zu, double ab)
    {
        fSumZulauf = zu;
        fSumAblauf = ab;
        fFlaeche = 0.5;
        fFlaecheRed = 0.2;
        fFlaecheRekursiv = 9.0;
        bErgebnis = 1;
    }
};

TEST_F(FlowKnotenTabellen, SinkAndReservoirHaveDataAndBalanceTablesInEveryHost)
{
    struct Fall {
        int host;
        int tabellenSenke;
    };
    // Hosts 6 and 2 give the sink two tables; hosts 4, 7 and 8 give it four. The reservoir has two
    // in all five cases.
    for (Fall f : {Fall{6, 2}, Fall{2, 2}, Fall{4, 4}, Fall{7, 4}, Fall{8, 4}}) {
        iCallingProgramm_g = f.host;
        auto senke = FrischesLayout<CNirvana>("CNirvana");
        ASSERT_TRUE(senke) << f.host;
        EXPECT_EQ(senke->GetAnzahlTabellen(), f.tabellenSenke) << f.host;
        EXPECT_EQ(senke->GetGruppenNameID(), 1118u);
        auto speicher = FrischesLayout<CEinzelspeicher>(nullptr);
        ASSERT_TRUE(speicher) << f.host;
        EXPECT_EQ(speicher->GetAnzahlTabellen(), 2) << f.host;
        EXPECT_EQ(speicher->GetGruppenNameID(), 1071u);
        for (CListenInfo* info : {senke, speicher}) {
            CTabellenInfo* bilanz = info->GetTabellenInfo(1);
            // An ASSERT, because the Feld calls below index columns up to 4.
            ASSERT_EQ(bilanz->GetSpalten(), 5);
            EXPECT_EQ(bilanz->Feld(3).nTitelID, 1983u); // "Zulauf"
            EXPECT_EQ(bilanz->Feld(4).nTitelID, 1514u); // "Ablauf"
            EXPECT_EQ(bilanz->Feld(2).bAnzeigen, 0);    // "Au" starts hidden
            EXPECT_EQ(info->GetTabellenInfo(0)->Feld(1).nTitelID, 1792u);
        }
        EXPECT_EQ(senke->GetTabellenInfo(1)->Feld(1).iBreite, 80);
        EXPECT_EQ(speicher->GetTabellenInfo(1)->Feld(1).iBreite, 100);
        // The expected count doubles as the switch: tables 2 and 3 may be asked for only where
        // four exist.
        if (f.tabellenSenke == 4) {
            EXPECT_EQ(senke->GetTabellenInfo(2)->GetSpalten(), 49);
            EXPECT_EQ(senke->GetTabellenInfo(3)->GetTyp(), 5);
        }
    }
}

TEST_F(FlowKnotenTabellen, BalanceCellsShowAreasInSquareMetresAndVolumesTimesTheFactor)
{
    CLaufSenke senke(&model, UxString("Ende"));
    CLaufSpeicher speicher(&model, UxString("ES1"));
    // Only the reservoir gets a target, so column 1 of table 0 reads "Ende" for it and stays empty
    // for the sink.
    speicher.setNameZiel(UxString("Ende"));
    // Before a run the volumes are not computed; name and areas show.
    EXPECT_EQ(senke.GetTabellenText(1, 3), model.cNichtBerechnet);
    EXPECT_EQ(speicher.GetTabellenText(1, 4), model.cNichtBerechnet);
    EXPECT_EQ(speicher.GetTabellenText(1, 0), UxString("ES1"));

    senke.Lauf(300.0);
    speicher.Lauf(40.0, 30.0);
    struct Zelle {
        CAbfluss* e;
        int tabelle, spalte;
        const char* text;
    };
    // Volumes are scaled by 0.5: the sink's 300 becomes 150.00, the reservoir's 40 and 30 become
    // 20.00 and 15.00. The sink sets no outflow, yet column 4 repeats its inflow. Table 2 lies
    // past the reservoir's last table and yields an empty text.
    const Zelle zellen[] = {
        {&senke, 0, 0, "Ende"},      {&senke, 0, 1, ""},          {&speicher, 0, 1, "Ende"},
        {&senke, 1, 1, "   2500"},   {&senke, 1, 2, "   1250"},   {&senke, 1, 3, " 150.00"},
        {&senke, 1, 4, " 150.00"},   {&speicher, 1, 1, "   5000"}, {&speicher, 1, 2, "   2000"},
        {&speicher, 1, 3, "  20.00"}, {&speicher, 1, 4, "  15.00"}, {&speicher, 2, 1, ""},
    };
    // The cell is turned into a std::string so that the comparison with z.text goes by content and
    // the padding blanks count too.
    for (const Zelle& z : zellen)
        EXPECT_EQ(std::string(z.e->GetTabellenText(z.tabelle, z.spalte).c_str()), z.text)
            << z.e->getName().c_str() << " " << z.tabelle << "/" << z.spalte;
}

TEST_F(FlowKnotenTabellen, IconsOfTheSimpleNodes)
{
    CNirvana senke(&model, UxString("Ende"));
    CEinzelspeicher speicher(&model, UxString("ES1"));
    CAbfDok dok(&model, UxString("D1"));
    CTrockenwetter tw(&model, UxString("TW1"));
    CExternerZufluss ext(&model, UxString("EZ1"));
    struct Fall {
        CKoorObjekt* o;
        UINT icon;
    };
    // Going through the common base pointer checks that each type answers with its own icon
    // number.
    for (Fall f : {Fall{&senke, 9325}, Fall{&speicher, 9316}, Fall{&dok, 9300}, Fall{&tw, 9336}, Fall{&ext, 9608}})
        EXPECT_EQ(f.o->GetIcon(), f.icon) << f.o->getName().c_str();
}

} // namespace

namespace {

TEST_F(FlowKnotenTabellen, CurveNamedAfterTheElementWithItsSuffix)
{
    CNirvana senke(&model, UxString("  Ende "));
    UxString s1(" S1 ");
    senke.setName(s1);
    // Starts with a different text to prove that the call overwrites it: the composed name comes
    // back both here and in the curve.
    UxString name("alt");
    // The caller owns the returned curve, hence the unique_ptr. The blanks around " S1 " must be
    // gone before the suffix is added, giving "S1_KL"; the last argument comes back as the curve's
    // kind.
    std::unique_ptr<CKennlinie> k(senke.InitKennlinienName(name, UxString("_KL"), 8));
    ASSERT_TRUE(k);
    EXPECT_EQ(name, UxString("S1_KL"));
    EXPECT_EQ(k->getName(), UxString("S1_KL"));
    EXPECT_EQ(k->getKennlinienArt(), 8);
}

} // namespace

// The in-sewer storages: the pipe's volume and curve, the new element, the outside and CSV
// records, the settling of the clarified overflow and the table cells.
#include "SpeicherTestSupport.h"

#include "base/UxCSV.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "model/network/Stauraumkanal.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffAbsetz.h"

#include <cmath>
#include <type_traits>

namespace {

using namespace speichertest;

constexpr double kPi = 3.14159265358979;

class NetworkStauraum : public SpeicherTest {};

TEST(NetworkStauraumGeometrie, TenPointVolumeCurve)
{
    double h[10], v[10];
    // The diameter is in millimetres and the slope in per mille. The crest of 10 m lies above the
    // pipe, so the top level is the crown at the upper end, 1.0 + 0.005 * 50 = 1.25 m, divided
    // into nine equal steps. The last volume is the full pipe, pi / 4 * 50 = 39.27 m³.
    StauraumKennlinie(1000.0, 5.0, 50.0, 10.0, h, v);
    const double erwartet[10] = {0, 0.74, 4.06, 9.65, 16.21, 23.06, 29.62, 35.21, 38.53, 39.27};
    for (int k = 0; k < 10; ++k) {
        EXPECT_NEAR(h[k], k * 1.25 / 9.0, 1e-12) << k;
        EXPECT_NEAR(v[k], erwartet[k], 0.005) << k;
    }
    // The crest below the crown limits the levels.
    StauraumKennlinie(1000.0, 5.0, 50.0, 0.9, h, v);
    EXPECT_NEAR(h[9], 0.9, 1e-12);
    EXPECT_LT(v[9], 39.27);
}

TEST(NetworkStauraumGeometrie, SlopedPipeVolumesByHand)
{
    // The fourth argument is the length that runs full, the fifth the length the water reaches.
    // Here the pipe is half full at the lower end and the water ends after 0.5 / 0.001 = 500 m, a
    // wedge of 2/3 * R² * 500 = 83.33. In the next case (1.2 - 1.0) / 0.002 = 100 m run full. In
    // the last one both lengths are equal, which leaves a plain cylinder.
    EXPECT_NEAR(StauraumVolumen(0.5, 0.5, 0.001, 0.0, 500.0), 83.333, 1e-3);
    EXPECT_NEAR(StauraumVolumen(1.2, 0.5, 0.002, 100.0, 300.0), 211.10, 0.005);
    EXPECT_NEAR(StauraumVolumen(1.0, 0.5, 0.005, 0.0, 50.0), 36.12, 0.005);
    EXPECT_NEAR(StauraumVolumen(1.25, 0.5, 0.005, 50.0, 50.0), kPi * 0.25 * 50.0, 1e-9);
}

TEST(NetworkStauraumGeometrie, HorizontalZeroDiameterNegativeSlopeAndNoCrest)
{
    double h[10], v[10];
    // Horizontal, R = 0.5, L = 100; levels of 1/16 m.
    StauraumKennlinie(1000.0, 0.0, 100.0, 0.5625, h, v);
    EXPECT_DOUBLE_EQ(v[0], 0.0);
    EXPECT_NEAR(h[4], 0.25, 1e-12);
    EXPECT_NEAR(v[4], 15.35, 0.005);
    EXPECT_NEAR(h[8], 0.5, 1e-12);
    EXPECT_NEAR(v[8], kPi * 0.25 / 2 * 100, 1e-9);
    for (int k = 1; k < 10; ++k)
        EXPECT_GT(v[k], v[k - 1]);
    // A crest far above a horizontal pipe adds no volume; the curve must stop at the crown with
    // 78.54 m³.
    StauraumKennlinie(1000.0, 0.0, 100.0, 5.0, h, v);
    EXPECT_NEAR(v[9], kPi * 0.25 * 100, 1e-9) << "full at the crown";

    struct Fall {
        const char* was;
        double dn, gefaelle, hs;
    } faelle[] = {{"DN 0", 0.0, 5.0, 2.0}, {"negative slope", 1000.0, -2.0, 2.0}, {"crest 0", 1000.0, 5.0, 0.0}};
    for (const Fall& f : faelle) {
        // Input without a usable pipe must still fill all ten volumes with 0, because h and v
        // still hold the values of the case before.
        StauraumKennlinie(f.dn, f.gefaelle, 100.0, f.hs, h, v);
        for (int k = 0; k < 10; ++k)
            EXPECT_DOUBLE_EQ(v[k], 0.0) << f.was << " " << k;
    }
    CSKOE o;
    // The elements' own volume method answers 0 for the negative slope and, in the other form, for
    // slope 0 as well, although the curve function above does handle a horizontal pipe.
    EXPECT_DOUBLE_EQ(o.BerechneVolumen(1.0, 0.5, -0.001, 100.0, 0.0, 50.0), 0.0);
    CSKUE u;
    EXPECT_DOUBLE_EQ(u.BerechneVolumen(1.0, 0.5, 0.0, 100.0, 0.0, 50.0), 0.0);
}

TEST_F(NetworkStauraum, NewElementsTakeThePipe)
{
    CSKOE o(&model, UxString("O"));
    EXPECT_TRUE(model.SKOEListe->Contains(&o));
    EXPECT_EQ(o.isTypeOf(), TYP_SKOE);
    o.Neu();
    EXPECT_DOUBLE_EQ(o.fDN, 1000.0);
    EXPECT_DOUBLE_EQ(o.fLaenge, 50.0);
    EXPECT_DOUBLE_EQ(o.fTiefe, 1.0);
    // The crest is set before the curve is built, since it limits the highest level. At 1 m it
    // meets the crown, so the storage volume is the full pipe of 39.27 m³.
    o.fUeberlaufhoehe = 1.0;
    o.KennlinienAufbauen();
    o.BerechneVolumenEtc();
    CKennlinie* k = o.getKennlinieVolumen();
    ASSERT_NE(k, nullptr);
    ASSERT_EQ(k->getAnzahlKennlPunkte(), 10);
    EXPECT_NEAR(k->getXWert(9), 1.0, 1e-12);
    EXPECT_NEAR(k->getYWert(9), kPi * 0.25 * 50.0, 1e-9);
    EXPECT_NEAR(o.fSpeicherVolumen, kPi * 0.25 * 50.0, 1e-9);

    CSKUE u(&model, UxString("U"));
    EXPECT_TRUE(model.SKUEListe->Contains(&u));
    u.Neu();
    EXPECT_DOUBLE_EQ(u.fDN, 1000.0);
    EXPECT_DOUBLE_EQ(u.fTiefe, 1.0) << "the depth follows the diameter";

    // DN 0: depth S L, ten zero points.
    o.fDN = 0.0;
    // Without a diameter only the rise of the pipe is left as depth: 0.004 * 50 m = 0.2 m. The
    // curve is read through the pointer fetched earlier, so rebuilding has to refill the same
    // object.
    o.fGefaelle = 4.0;
    o.KennlinienAufbauen();
    o.BerechneVolumenEtc();
    EXPECT_DOUBLE_EQ(o.fTiefe, 0.2);
    for (int i = 0; i < 10; ++i)
        EXPECT_DOUBLE_EQ(k->getYWert(i), 0.0);
}

TEST_F(NetworkStauraum, OutsideRecordsOfVersionFiveAndSix)
{
    // The two records differ in names, in the thirteenth field and in the closing flags, which
    // lets the checks below see the throttle type and the curve flags change.
    auto p = Datei("z.csv", "K1;[Fliessgewaesser];Ueb;120;3;frei;800;10;20;20;150;0.7;0;1.2;4;0.6;0;1;0\r\n"
                            "K2;A;B;120;3;frei;800;10;20;20;150;0.7;3;1.2;4;0.6;1;1;1\r\n");
    UxCSVInput in(p.c_str(), 0, 0, 0, ';', '.');
    in.nextline();
    CSKOE a(&model, in, 1, 5.0);
    EXPECT_EQ(a.getName(), "K1");
    // The bracketed name in plain letters is turned into the river's proper name with sharp s and
    // umlaut, each as a single Latin-1 byte.
    EXPECT_EQ(a.getNameZiel(), "Flie\xdfgew\xe4sser");
    EXPECT_DOUBLE_EQ(a.fLaenge, 120.0);
    EXPECT_DOUBLE_EQ(a.fGefaelle, 3.0);
    EXPECT_EQ(a.sText, "frei");
    EXPECT_DOUBLE_EQ(a.fDN, 800.0);
    EXPECT_EQ(a.iDrosTyp, 1);
    // The record gives the throttle flow as 20, a thousand times the model's 0.02.
    EXPECT_DOUBLE_EQ(a.fKonst, 0.02);
    EXPECT_DOUBLE_EQ(a.fUeberlaufhoehe, 1.2);
    // The flags arrive with the opposite meaning: 0;1;0 in the first record makes the volume curve
    // automatic and the throttle curve not, and 1;1;1 in the second switches the automatic volume
    // curve off.
    EXPECT_EQ(a.bKLVolAuto, 1);
    EXPECT_EQ(a.bKLQabAuto, 0);
    EXPECT_EQ(a.getNameKennlinieVolumen(), "K1_KLVOL");
    in.nextline();
    CSKUE b(&model, in, 1, 5.0);
    EXPECT_EQ(b.iDrosTyp, 2);
    EXPECT_EQ(b.bKLVolAuto, 0);
    EXPECT_DOUBLE_EQ(b.fDN, 800.0);
}

TEST_F(NetworkStauraum, CsvRecordOfNineteenFieldsRoundTrips)
{
    CSKOE o(&model, UxString("O1"));
    o.Neu();
    o.setNameZiel(UxString("Z"));
    o.setNameZielQueb(UxString("U"));
    o.fGefaelle = 2.5;
    o.sText = "t";
    o.fDN = 1200.0;
    o.fKonst = 0.03;
    o.iDrosTyp = 2;
    o.fUeberlaufhoehe = 1.4;
    o.bKLQabAuto = 0;
    CSKUE u(&model, UxString("U1"));
    u.Neu();
    u.fDN = 900.0;
    u.fLaenge = 70.0;
    // The heading switches are static, one for each class, and may have been changed by an earlier
    // test. Set to 1, they put a REM line before each of the two records, which makes four lines.
    CSKOE::bAusgabeKopf = 1;
    CSKUE::bAusgabeKopf = 1;
    auto p = dir / "s.csv";
    {
        // The block ends the output object before the file is read back.
        UxCSVOutput out(p.c_str(), 0, 0, 0, 1, ';', 0);
        o.SchreibeObjekt(out, 0);
        u.SchreibeObjekt(out, 0);
    }
    const auto z = Zeilen(Lies(p));
    ASSERT_EQ(z.size(), 4u);
    EXPECT_EQ(z[0], "REM_SKOE;");
    EXPECT_EQ(z[2], "REM_SKUE;");
    // A second model receives the elements, so nothing can be answered from the originals.
    CTarveloObjekt anderes;
    UxCSVInput in(p.c_str(), 0, 0, 0, ';', 0);
    // The first call reaches the heading, the second the record. The keyword is read here because
    // the constructor starts at the name that follows it.
    in.nextline();
    in.nextline();
    UxString wort;
    in >> wort;
    EXPECT_EQ(wort, "SKOE");
    CSKOE g(&anderes, in, 0, 3.761);
    EXPECT_EQ(g.getName(), "O1");
    EXPECT_EQ(g.getNameZiel(), "Z");
    EXPECT_EQ(g.getNameNachUeber(), "U");
    EXPECT_DOUBLE_EQ(g.fLaenge, 50.0);
    EXPECT_DOUBLE_EQ(g.fGefaelle, 2.5);
    EXPECT_EQ(g.sText, "t");
    EXPECT_DOUBLE_EQ(g.fDN, 1200.0);
    EXPECT_DOUBLE_EQ(g.fKonst, 0.03);
    EXPECT_EQ(g.iDrosTyp, 2);
    EXPECT_DOUBLE_EQ(g.fUeberlaufhoehe, 1.4);
    EXPECT_EQ(g.bKLQabAuto, 0);
    in.nextline();
    in.nextline();
    in >> wort;
    CSKUE h(&anderes, in, 0, 3.761);
    EXPECT_DOUBLE_EQ(h.fDN, 900.0);
    EXPECT_DOUBLE_EQ(h.fLaenge, 70.0);

    // The archive carries slope, text and diameter behind the tank.
    fVersionsNummerDatei_g = 3.761;
    CMemFile datei;
    {
        // The archive is closed and gone before Detach takes the buffer, so no bytes are left
        // waiting in it.
        CArchive ar(&datei, CArchive::store);
        o.Serialize(ar);
        ar.Close();
    }
    CMemFile lesen(datei.Detach());
    CArchive ar(&lesen, CArchive::load);
    CSKOE a;
    a.Serialize(ar);
    EXPECT_DOUBLE_EQ(a.fDN, 1200.0);
    EXPECT_DOUBLE_EQ(a.fGefaelle, 2.5);
    EXPECT_EQ(a.sText, "t");
}

TEST_F(NetworkStauraum, ClarifiedOverflowSettlesByTheCurve)
{
    model.iAnzStoffe = 2;
    CStoffAbsetz absetz(&model, UxString("A"));
    absetz.SetKennlinienTyp(0, 0);
    // The two ends of the curve's range: with 0 the whole clarified load leaves over the crest,
    // with 1 it all moves to the throttle. The mixed concentration is 150 / 190 = 0.79, so the
    // throttle carries 0.079 in the first pass and 0.237 in the second.
    for (double eta : {0.0, 1.0}) {
        SCOPED_TRACE(eta);
        absetz.GetKennlinie(0)->UebertrageFeld(2, std::vector<double>{0.0, 100.0}.data(),
                                               std::vector<double>{eta, eta}.data());
        CZugriff<CSKUE> d(&model, UxString("D"));
        CEmpfaenger ab(&model, "Ab"), ueb(&model, "Ueb"), kl(&model, "Kl");
        d.setZiel(&ab);
        d.setZielQueb(&ueb);
        d.setZielKlaer(&kl);
        d.InitSimulation();
        d.fBeckenFlaeche = 100.0;
        d.Absetzen(&absetz);
        d.setFracht(std::vector<double>{0.5, 0.0}.data(), 0.0);
        d.Zustand(100.0, 100.0, 2.0, 0.5, 0.1, 0.0);
        d.Klaer(0.2);
        d.Fracht();
        const double c = 300.0 * 0.5 / (100.0 + 300.0 * (0.1 + 0.2));
        EXPECT_NEAR(kl.fracht[0], (1.0 - eta) * 0.2 * c, 1e-12);
        EXPECT_NEAR(ab.fracht[0], 0.1 * c + eta * 0.2 * c, 1e-12);
    }
}

TEST_F(NetworkStauraum, TableCellsOfThePipe)
{
    iCallingProgramm_g = 4;
    CSKOE o(&model, UxString("O"));
    o.Neu();
    o.fUeberlaufhoehe = 1.0;
    o.KennlinienAufbauen();
    o.BerechneVolumenEtc();
    EXPECT_EQ(o.GetTabellenText(0, 0), "O");
    EXPECT_EQ(o.GetTabellenText(0, 2), "1000.00");
    EXPECT_EQ(o.GetTabellenText(0, 6), "") << "no impervious area, no specific area";
    EXPECT_EQ(o.GetTabellenText(0, 9), "");
    // The full pipe of pi / 4 * 50 m³, with two decimals and padded on the left to seven
    // characters.
    EXPECT_EQ(o.GetTabellenText(0, 8), "  39.27");
    EXPECT_EQ(o.GetEinzelAnzeige(9), 1);
    CSKUE u(&model, UxString("U"));
    EXPECT_EQ(u.GetTabellenText(0, 6), "");
    EXPECT_EQ(u.GetEinzelAnzeige(10), 1);
}

// Both forms copy only from their own kind, the pipe's fields with the tank's, and carry the
// pipe (and the through-flow form its clarified overflow) through their database record,
// also through a model that was never told of the element.
TEST_F(NetworkStauraum, CopiesAndDatabaseRecordsCarryThePipe)
{
    iCallingProgramm_g = 2;
    // Runs the same checks for both forms. kopie takes the values by Kopiere, gebaut by the copy
    // constructor and leer through the database record, while fremd is of the other form and must
    // stay unchanged. The caller has to set the length of fremd to 0 beforehand, because that
    // value is what shows nothing was copied.
    auto pruefe = [this](auto* quelle, auto* kopie, auto* leer, auto* fremd, CObjektListe* liste) {
        using T = std::remove_pointer_t<decltype(quelle)>;
        quelle->fDN = 700.0;
        quelle->fGefaelle = 1.5;
        quelle->sText = "frei";
        quelle->fLaenge = 80.0;
        quelle->iDrosTyp = 1;
        quelle->fKonst = 0.04;
        kopie->Kopiere(quelle);
        fremd->Kopiere(quelle);
        T gebaut(&model, quelle);
        for (T* t : {kopie, &gebaut}) {
            EXPECT_DOUBLE_EQ(t->fDN, 700.0);
            EXPECT_DOUBLE_EQ(t->fGefaelle, 1.5);
            EXPECT_EQ(t->sText, "frei");
            EXPECT_DOUBLE_EQ(t->fLaenge, 80.0);
            EXPECT_EQ(t->iDrosTyp, 1);
            EXPECT_DOUBLE_EQ(t->fKonst, 0.04);
        }
        EXPECT_TRUE(liste->Contains(&gebaut));
        EXPECT_DOUBLE_EQ(fremd->fLaenge, 0.0) << "another kind is no source";

        CDBFeldListe felder(1, 1);
        T::ErzeugeDBFelder(&felder);
        // Writing returns the index behind the last field used. It must equal the number of fields
        // the class created, and reading must stop at the same index, otherwise the layout and the
        // two directions have drifted apart.
        const int ende = quelle->SchreibeDBFelder(&felder, 0);
        EXPECT_EQ(ende, felder.GetCount());
        EXPECT_EQ(leer->LeseDBFelder(&felder, 0), ende);
        EXPECT_EQ(leer->getName(), quelle->getName());
        EXPECT_EQ(leer->getTypName(), quelle->getTypName());
        EXPECT_DOUBLE_EQ(leer->fDN, 700.0);
        EXPECT_DOUBLE_EQ(leer->fGefaelle, 1.5);
        EXPECT_DOUBLE_EQ(leer->fLaenge, 80.0);
        EXPECT_DOUBLE_EQ(leer->fKonst, 0.04);
        // leer is taken out and put back by hand, which shows that the element still finds its
        // list after its fields came from a record.
        leer->LoescheAusListe();
        EXPECT_FALSE(liste->Contains(leer));
        leer->EinfuegeInListe(&model);
        EXPECT_TRUE(liste->Contains(leer));
    };
    CSKOE o(&model, UxString("O")), o2(&model, UxString("O2")), o3(&model, UxString("O3"));
    CSKUE u(&model, UxString("U")), u2(&model, UxString("U2")), u3(&model, UxString("U3"));
    o.Neu();
    u.Neu();
    o2.fLaenge = u2.fLaenge = 0.0;
    pruefe(&o, &o2, &o3, &u2, model.SKOEListe);

    // o2 was the copy in the first run and now has length 80; as the foreign element of the second
    // run it has to start from 0 again.
    o2.fLaenge = 0.0;
    u.fKlaerLaenge = 3.5;
    u.fKlaerHoehe = 1.3;
    u.fMaxKlaer = 0.045;
    u.bMaxKUeAuto = 0;
    u.setNameZielKlaer(UxString("Kl"));
    pruefe(&u, &u2, &u3, &o2, model.SKUEListe);
    // u2 received these fields through Kopiere and u3 through the record, so both ways are checked
    // for the part that only the through-flow form has.
    for (CSKUE* t : {&u2, &u3}) {
        EXPECT_DOUBLE_EQ(t->fKlaerLaenge, 3.5);
        EXPECT_DOUBLE_EQ(t->fKlaerHoehe, 1.3);
        EXPECT_DOUBLE_EQ(t->fMaxKlaer, 0.045);
        EXPECT_EQ(t->bMaxKUeAuto, 0);
        EXPECT_EQ(t->getNameZielKlaer(), "Kl");
    }
}

} // namespace

// The rainwater settling tank: box volumes, throttle, curves and maximum overflow, its
// design entry, load step, archive by version and database records.
#include "SpeicherTestSupport.h"

#include "model/network/Rohrleitung.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffAbsetz.h"
#include "platform/File.h"

#include <cmath>

namespace {

using namespace speichertest;
using NetworkRegenKlaerBecken = SpeicherTest;

// Serializes an object as file version v and returns the bytes. The version is a global that keeps
// this value after the call, so a test that reads must set it for itself. The block closes the
// archive before the memory file gives up its buffer; bytes still held by the archive would be
// missing otherwise.
std::vector<BYTE> Archiviere(CObject& o, double v)
{
    fVersionsNummerDatei_g = v;
    CMemFile datei;
    {
        CArchive ar(&datei, CArchive::store);
        o.Serialize(ar);
        ar.Close();
    }
    return datei.Detach();
}

TEST_F(NetworkRegenKlaerBecken, NewTankBoxVolumesAndThrottle)
{
    CRegenKlaerBecken r(&model, UxString("R1"));
    EXPECT_EQ(r.getTypName(), "RKB");
    EXPECT_EQ(r.isTypeOf(), 8471);
    EXPECT_TRUE(model.RKBListe->Contains(&r));
    EXPECT_EQ(r.qDrosAuto, 1);
    EXPECT_DOUBLE_EQ(r.qDrossel, 0.01);
    // A box of 20 by 5 has 100 m² of surface. The full depth of 2 gives 200 m³, while storage
    // counts up to the overflow height of 1.8, which makes 180 m³.
    r.fLaenge = 20.0;
    r.fBreite = 5.0;
    r.fTiefe = 2.0;
    r.fUeberlaufhoehe = 1.8;
    r.setFlaecheRed(3.0);
    r.BerechneVolumenEtc();
    EXPECT_DOUBLE_EQ(r.fBeckenFlaeche, 100.0);
    EXPECT_DOUBLE_EQ(r.fAusbauVolumen, 200.0);
    EXPECT_DOUBLE_EQ(r.fSpeicherVolumen, 180.0);
    // In automatic mode the flow follows from the rate and the reduced area: 0.01 * 3 = 0.03.
    EXPECT_DOUBLE_EQ(r.QDrossel, 0.03) << "q times Au";
    EXPECT_DOUBLE_EQ(r.MinQdr, 0.03);

    // With a given flow the relation is reversed: 0.06 / 3 = 0.02. An area of zero yields a rate
    // of 0 and no division.
    r.qDrosAuto = 0;
    r.QDrossel = 0.06;
    r.BerechneMaxDrossel();
    EXPECT_DOUBLE_EQ(r.qDrossel, 0.02);
    r.setFlaecheRed(0.0);
    r.BerechneMaxDrossel();
    EXPECT_DOUBLE_EQ(r.qDrossel, 0.0);

    r.LoescheAusListe();
    EXPECT_FALSE(model.RKBListe->Contains(&r));
    EXPECT_FALSE(model.BeckenListe->Contains(&r));
}

TEST_F(NetworkRegenKlaerBecken, OverflowCurveAndMaximumOverflow)
{
    CRegenKlaerBecken r(&model, UxString("R1"));
    r.fTiefe = 2.0;
    r.fUeberlaufhoehe = 2.0;
    r.BerechneQuebKennlinie();
    EXPECT_DOUBLE_EQ(r.fMaxQuebBem, 0.0) << "no outflow target";
    // The third point lies 0.1 above the overflow height of 2.0.
    EXPECT_DOUBLE_EQ(r.getKennlinieQueb()->getXWert(2), 2.1);
    EXPECT_DOUBLE_EQ(r.getKennlinieQueb()->getYWert(3), 0.0);

    CRohrleitung rohr(&model, UxString("L1"));
    rohr.SetDN(0.3);
    r.setZiel(&rohr);
    r.QDrossel = 0.05;
    const double A = 3.14159265358979 * 0.25 * 0.09;
    // The maximum is what the outflow pipe can carry at this depth less the throttle flow, about
    // 0.3176 - 0.05 = 0.2676.
    EXPECT_NEAR(r.BerechneMaxUeberlauf(), 0.7 * A * std::sqrt(2.0 * 1.05 * 19.62) - 0.05, 1e-12);
    r.QDrossel = 10.0;
    EXPECT_DOUBLE_EQ(r.BerechneMaxUeberlauf(), 0.0) << "never negative";
    // When the target is not a pipe, the maximum equals the reduced area times 1. The throttle
    // flow, still 10 here, is not subtracted.
    CEmpfaenger ab(&model, "Ab");
    r.setZiel(&ab);
    r.setFlaecheRed(1.5);
    EXPECT_DOUBLE_EQ(r.BerechneMaxUeberlauf(), 1.5);
    // Without automatic mode the curve takes the given 0.4 as its top value and starts from zero
    // at the overflow height.
    r.bMaxQuebAuto = 0;
    r.fMaxQuebBem = 0.4;
    r.fUeberlaufhoehe = 1.0;
    r.BerechneQuebKennlinie();
    EXPECT_DOUBLE_EQ(r.getKennlinieQueb()->AuswerteX(2.0), 0.4);
    EXPECT_DOUBLE_EQ(r.getKennlinieQueb()->AuswerteX(1.0), 0.0);
}

TEST_F(NetworkRegenKlaerBecken, DesignClaimsNoVolumeAndIsDone)
{
    CRegenKlaerBecken r(&model, UxString("R1"));
    r.fVolumenBem = 55.0;
    r.fVolumenErf = 40.0;
    // Both flags are cleared first, so that a value of 1 afterwards must come from the design
    // call.
    r.bVordimGueltig = 0;
    model.bVordimensioniert = 0;
    r.Vordimensionierung();
    EXPECT_DOUBLE_EQ(r.fVolumenBem, 0.0);
    EXPECT_DOUBLE_EQ(r.fVolumenErf, 0.0);
    EXPECT_EQ(r.bVordimGueltig, 1) << "nothing to design is a finished design";
    EXPECT_EQ(model.bVordimensioniert, 1);
}

TEST_F(NetworkRegenKlaerBecken, OverflowWithSettlingMixesThenSettles)
{
    model.iAnzStoffe = 2;
    CStoffAbsetz absetz(&model, UxString("A"));
    // The curve yields 0.25 over its whole range for pollutant 0. Pollutant 1 gets no curve and
    // spills unreduced.
    absetz.GetKennlinie(0)->UebertrageFeld(2, std::vector<double>{0.0, 100.0}.data(),
                                           std::vector<double>{0.25, 0.25}.data());
    absetz.SetKennlinienTyp(0, 1);
    CZugriff<CRegenKlaerBecken> r(&model, UxString("R1"));
    CEmpfaenger ab(&model, "Ab"), ueb(&model, "Ueb");
    r.setZiel(&ab);
    r.setZielQueb(&ueb);
    r.InitSimulation();
    r.Absetzen(&absetz);
    r.KonzAlt(0, 1.0);
    r.setFracht(std::vector<double>{1.0, 0.5}.data(), 0.0);
    r.Zustand(100.0, 120.0, 1.2, 0.5, 0.1, 0.2);
    r.Fracht();
    // Old content plus the load of the 300 s step, divided by the volume that leaves and the
    // volume that stays: (100 + 300) / (90 + 120) = 1.905. The second pollutant starts from zero
    // and gives 150 / 210 = 0.714.
    const double c0 = (100.0 + 300.0 * 1.0) / (300.0 * 0.3 + 120.0);
    const double c1 = 300.0 * 0.5 / (300.0 * 0.3 + 120.0);
    EXPECT_NEAR(ab.fracht[0], 0.1 * c0, 1e-12);
    EXPECT_NEAR(ueb.fracht[0], 0.75 * 0.2 * c0, 1e-12) << "a quarter of the spill settles";
    EXPECT_NEAR(ueb.fracht[1], 0.2 * c1, 1e-12) << "the previous step's loads are not passed on";
    EXPECT_NEAR(r.getAbgesetzt(0), 0.25 * 0.2 * c0, 1e-12);
    EXPECT_DOUBLE_EQ(ab.waerme, 0.0);

    iCallingProgramm_g = 8;
    ab.Schritt();
    // Host 8 skips the load step, so the receiver's call count must not move.
    const int aufrufe = ab.frachtAufrufe;
    r.Fracht();
    EXPECT_EQ(ab.frachtAufrufe, aufrufe);
}

TEST_F(NetworkRegenKlaerBecken, ArchiveFieldsFrom341)
{
    model.iAnzStoffe = 2;
    CRegenKlaerBecken r(&model, UxString("R1"));
    r.qDrosAuto = 0;
    r.qDrossel = 0.02;
    r.QDrossel = 0.07;
    r.MinQdr = 0.01;
    r.setFrachtWert(1, 4.5);
    // Version 3.41 adds one 4-byte flag, three doubles and one double for each of the two
    // pollutants, 44 bytes together.
    EXPECT_EQ(Archiviere(r, 3.41).size() - Archiviere(r, 3.405).size(), 4u + 3 * 8 + 2 * 8);
    for (double v : {3.405, 3.41}) {
        SCOPED_TRACE(v);
        CRegenKlaerBecken s(&model, UxString("S"));
        const auto bytes = Archiviere(r, v);
        // The number of pollutants in the file is static and decides how many loads are read; it
        // has to be set before loading and is put back to -1 afterwards.
        CBecken::iAnzStoffeDatei = 2;
        iAnzahlStoffe_g = 2;
        fVersionsNummerDatei_g = v;
        CMemFile datei(bytes);
        CArchive ar(&datei, CArchive::load);
        s.Serialize(ar);
        // A record read too short or too long would shift whatever follows it in a model file.
        EXPECT_EQ(datei.GetPosition(), bytes.size());
        // The limit lies between the two tested versions, which avoids comparing doubles for
        // equality. The older record lacks these fields, so the tank keeps its initial values.
        const bool neu = v > 3.4051;
        EXPECT_EQ(s.qDrosAuto, neu ? 0 : 1);
        EXPECT_DOUBLE_EQ(s.QDrossel, neu ? 0.07 : 0.0);
        EXPECT_DOUBLE_EQ(s.MinQdr, neu ? 0.01 : 0.0);
        EXPECT_DOUBLE_EQ(s.getFrachtWert(1), neu ? 4.5 : 0.0);
        CBecken::iAnzStoffeDatei = -1;
    }
}

TEST_F(NetworkRegenKlaerBecken, DatabaseRecordReadsWhatItWrites)
{
    for (int host : {6, 2, 7}) {
        SCOPED_TRACE(host);
        iCallingProgramm_g = host;
        CDBFeldListe liste(2862, 55);
        // The fields depend on the host, so the list is created after the host number is set.
        CRegenKlaerBecken::ErzeugeDBFelder(&liste);
        CRegenKlaerBecken r(&model, UxString("R1"));
        CEmpfaenger ab(&model, "Ab");
        r.setNameZiel(UxString("Ab"));
        r.qDrosAuto = 0;
        r.qDrossel = 0.015;
        r.QDrossel = 0.045;
        r.MinQdr = 0.005;
        r.fLaenge = 14.0;
        const int ende = r.SchreibeDBFelder(&liste, 0);
        // The writer returns the position it reached; equality with the count shows that no field
        // was skipped or added.
        EXPECT_EQ(ende, liste.GetCount()) << "every field written";
        CRegenKlaerBecken s(&model, UxString("S"));
        EXPECT_EQ(s.LeseDBFelder(&liste, 0), ende) << "read as written";
        EXPECT_EQ(s.getName(), "R1");
        EXPECT_EQ(s.getNameZiel(), "Ab");
        EXPECT_EQ(s.getTypName(), "RKB");
        if (host != 6) {
            EXPECT_EQ(s.qDrosAuto, 0);
            EXPECT_DOUBLE_EQ(s.qDrossel, 0.015);
            EXPECT_DOUBLE_EQ(s.QDrossel, 0.045);
            EXPECT_DOUBLE_EQ(s.MinQdr, 0.005);
            EXPECT_DOUBLE_EQ(s.fLaenge, 14.0);
            double w = 0.0;
            liste.GetValue(UxString("maxDrossel"), w, 3 + 5);
            // The database holds l/s: 0.045 * 1000 = 45.
            EXPECT_DOUBLE_EQ(w, 45.0);
        }
    }
}

} // namespace

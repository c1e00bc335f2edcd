// The evaporating basins: water surface from the volume curve, evaporation in the routing
// step, the evaporation check and the archive by version.
#include "BeckenTestSupport.h"

#include "base/UxCSV.h"
#include "model/infiltration/VerdunstBecken.h"
#include "model/infiltration/VerdunstSickerBecken.h"
#include "model/objects/Fehler.h"
#include "model/rain/Klima.h"
#include "platform/File.h"

namespace {

using InfiltrationVerdunstBecken = BeckenTest;

// A missing curve gives an empty list, so a comparison with expected points fails instead of
// following a null pointer.
std::vector<std::pair<double, double>> Punkte(CKennlinie* k)
{
    std::vector<std::pair<double, double>> p;
    for (int i = 0; k && i < k->getAnzahlKennlPunkte(); ++i)
        p.emplace_back(k->getXWert(i), k->getYWert(i));
    return p;
}

// Fixed curves without outflow: 150 m² of water surface at every level.
template <class B>
void OhneAbfluss(B& b, double anfang)
{
    // With the automatic flags off, KennlinienAufbauen works with the curves given here. The
    // volume rises by 300 over 2 m, which is the 150 m² of surface, and both outflow curves stay
    // at zero so that only evaporation can change the volume.
    b.bKLVolAuto = b.bKLQabAuto = b.bKLQuebAuto = 0;
    b.setKennlinieVolumen(Kurve("v", KL_VOLUMEN, {{0, 0}, {2, 300}}));
    b.setKennlinieQab(Kurve("a", KL_QABDROSSEL, {{0, 0}, {2, 0}}));
    b.setKennlinieQueb(Kurve("u", KL_QABUEBER, {{0, 0}, {2, 0}}));
    b.fAnfangsVolumen = anfang;
    b.KennlinienAufbauen();
}

TEST_F(InfiltrationVerdunstBecken, WaterSurfaceIsTheSlopeOfTheVolumeCurve)
{
    CVerdunstBecken a(&model, UxString("V1"));
    CVerdunstSickerBecken b(&model, UxString("VS1"));
    // Every segment of the volume curve gives two points with its slope as the surface: 100 / 1 up
    // to level 1, then (300 - 100) / 1 = 200. Level 1 appears twice because the surface jumps
    // there.
    const std::vector<std::pair<double, double>> erwartet = {{0, 100}, {1, 100}, {1, 200}, {2, 200}};
    a.setKennlinieVolumen(Kurve("v", KL_VOLUMEN, {{0, 0}, {1, 100}, {2, 300}}));
    a.BerechneWasserflaeche();
    EXPECT_EQ(Punkte(a.getKennlinieWasserflaeche()), erwartet);
    EXPECT_EQ(a.getKennlinieWasserflaeche()->getName(), "V1_KLWAS");
    b.setKennlinieVolumen(Kurve("v", KL_VOLUMEN, {{0, 0}, {1, 100}, {2, 300}}));
    b.BerechneWasserflaeche();
    EXPECT_EQ(Punkte(b.getKennlinieWasserflaeche()), erwartet);

    // 42 volume points would give 82 surface points: refused, the surface stays.
    std::vector<std::pair<double, double>> viele;
    for (int i = 0; i < 42; ++i)
        viele.emplace_back(i, i * i);
    for (CBecken* becken : std::initializer_list<CBecken*>{&a, &b}) {
        becken->setKennlinieVolumen(Kurve("v", KL_VOLUMEN, viele));
        try {
            // The method is reached through the concrete class, so each basin is cast to its own
            // type before the call.
            if (auto* v = dynamic_cast<CVerdunstBecken*>(becken))
                v->BerechneWasserflaeche();
            else
                dynamic_cast<CVerdunstSickerBecken*>(becken)->BerechneWasserflaeche();
            FAIL() << "a volume curve of 42 points must be refused";
        } catch (CFehler& e) {
            EXPECT_NE(std::string(e.getText()).find("zu gross"), std::string::npos);
        }
    }
    // The refusal has to come before the old points are touched; a half-built surface would show
    // here.
    EXPECT_EQ(Punkte(a.getKennlinieWasserflaeche()), erwartet);
    EXPECT_EQ(Punkte(b.getKennlinieWasserflaeche()), erwartet);
}

TEST_F(InfiltrationVerdunstBecken, EvaporationIsCappedByTheStoredVolume)
{
    auto* verd = new CVerdunstung(&model, UxString("Verd"));
    // 2 mm over 150 m² ask for 0.3 m³. From 30.0 this leaves 29.7, but a basin holding 0.2 can
    // lose only 0.2 and ends empty, not below zero.
    verd->fVerdunstung = 2.0; // mm in the step
    struct Fall {
        double anfang, volumen, verdunstet;
    };
    for (const Fall& f : {Fall{30.0, 29.7, 0.3}, Fall{0.2, 0.0, 0.2}}) {
        CVerdunstBecken a(&model, UxString("V1"));
        CVerdunstSickerBecken b(&model, UxString("VS1"));
        OhneAbfluss(a, f.anfang);
        OhneAbfluss(b, f.anfang);
        a.setVerdunstung(verd);
        b.setVerdunstung(verd);
        a.Abfluss();
        b.Abfluss();
        EXPECT_NEAR(a.getVolumenAktuell(), f.volumen, 1e-12);
        EXPECT_NEAR(b.getVolumenAktuell(), f.volumen, 1e-12);
        EXPECT_NEAR(a.getSumVerdunstung(), f.verdunstet, 1e-12);
        EXPECT_NEAR(b.getSumVerdunstung(), f.verdunstet, 1e-12);
        // After a single step, the amount of the step and the running sum must agree.
        EXPECT_NEAR(a.getVerdunstungSchritt(), f.verdunstet, 1e-12);
        EXPECT_NEAR(b.getVerdunstungSchritt(), f.verdunstet, 1e-12);
        // The balance counts the evaporation.
        a.SimEnde();
        b.SimEnde();
        // The initial volume equals what is left plus what evaporated, 30.0 = 29.7 + 0.3, so no
        // balance error remains.
        EXPECT_NEAR(a.getFehlerAbs(), 0.0, 1e-12);
        EXPECT_NEAR(b.getFehlerAbs(), 0.0, 1e-12);
    }

    // Switched off, or without an evaporation object, nothing evaporates.
    CVerdunstBecken aus(&model, UxString("V2"));
    OhneAbfluss(aus, 30.0);
    aus.setVerdunstung(verd);
    aus.bVerdunstung = 0;
    aus.Abfluss();
    EXPECT_DOUBLE_EQ(aus.getVolumenAktuell(), 30.0);
    CVerdunstSickerBecken ohne(&model, UxString("VS2"));
    OhneAbfluss(ohne, 30.0);
    ohne.Abfluss();
    EXPECT_DOUBLE_EQ(ohne.getVolumenAktuell(), 30.0);
}

TEST_F(InfiltrationVerdunstBecken, EvaporationLinksAndCheckPerLevelAndHost)
{
    CVerdunstBecken ziel(&model, UxString("Z"));
    CVerdunstBecken a(&model, UxString("V1"));
    CVerdunstSickerBecken b(&model, UxString("VS1"));
    for (CBecken* x : std::initializer_list<CBecken*>{&a, &b}) {
        FesteKurven(*x);
        x->setZiel(&ziel);
        x->setNameZiel(UxString("Z"));
        x->setZielQueb(&ziel);
    }
    // The infiltrating basin has one more curve, which is fixed here as well.
    b.bKLSickAuto = 0;
    b.setKennlinieSicker(Kurve("s", KL_SICKERFLAECHE, {{0, 0}, {1, 5}}));

    // Without evaporation objects Init3 links nothing.
    a.Init3();
    b.Init3();
    EXPECT_EQ(a.getVerdunstung(), nullptr);
    EXPECT_EQ(b.getVerdunstung(), nullptr);
    try {
        a.CheckData(0);
        FAIL() << "an evaporating basin with evaporation on wants an evaporation object";
    } catch (CFehler& e) {
        EXPECT_EQ(std::string(e.getText()), "Element V1 ist keine Verdunstung zugeordnet!");
    }
    EXPECT_EQ(b.CheckData(0), 1) << "host 6 asks no evaporation of an infiltrating basin";
    // Host 2 demands the evaporation object that host 6 did not ask for; the same basin now fails
    // the check.
    iCallingProgramm_g = 2;
    EXPECT_THROW(b.CheckData(0), CFehler);
    iCallingProgramm_g = 6;
    // With evaporation switched off, the basin passes although it still has no evaporation object.
    a.bVerdunstung = 0;
    EXPECT_EQ(a.CheckData(0), 1);

    // Neu and Init3 take the last evaporation object; Zuordnen the named one or none.
    auto* erste = new CVerdunstung(&model, UxString("E1"));
    auto* letzte = new CVerdunstung(&model, UxString("E2"));
    a.Neu();
    EXPECT_EQ(a.getVerdunstung(), letzte);
    EXPECT_EQ(a.getNameVerdunstung(), "E2");
    b.Init3();
    EXPECT_EQ(b.getVerdunstung(), letzte);
    // Setting the name leaves the link as it is until Zuordnen resolves it.
    b.setNameVerdunstung(UxString("E1"));
    b.Zuordnen();
    EXPECT_EQ(b.getVerdunstung(), erste);
    b.setNameVerdunstung(UxString("e1"));
    b.Zuordnen();
    // A name without a match clears the link; the object found before must not stay attached.
    EXPECT_EQ(b.getVerdunstung(), nullptr) << "names compare case-sensitively";
}

template <class B>
std::vector<BYTE> Archiviere(B& b, double v)
{
    fVersionsNummerDatei_g = v;
    CMemFile datei;
    {
        CArchive ar(&datei, CArchive::store);
        b.Serialize(ar);
        ar.Close();
    }
    return datei.Detach();
}

template <class B>
void LiesArchiv(B& b, const std::vector<BYTE>& bytes, double v)
{
    // The version decides which fields are read, so it must be the one used for writing. A
    // mismatch would leave the reader at the wrong position, which the check below reports.
    fVersionsNummerDatei_g = v;
    CMemFile datei(bytes);
    CArchive ar(&datei, CArchive::load);
    b.Serialize(ar);
    EXPECT_EQ(datei.GetPosition(), bytes.size()) << "read whole at version " << v;
}

TEST_F(InfiltrationVerdunstBecken, ArchivesByVersion)
{
    CBecken::iAnzStoffeDatei = 0;
    CVerdunstBecken a(&model, UxString("V1"));
    a.setNameVerdunstung(UxString("E1"));
    // The switch is 1 by default. Storing 0 makes it visible whether the value was read or left
    // from the constructor.
    a.bVerdunstung = 0;
    {
        CVerdunstBecken b;
        LiesArchiv(b, Archiviere(a, 3.312), 3.312);
        EXPECT_EQ(b.bVerdunstung, 1) << "3.312 holds none of the evaporation items";
        EXPECT_EQ(b.getNameVerdunstung(), "");
    }
    {
        CVerdunstBecken b;
        LiesArchiv(b, Archiviere(a, 3.313), 3.313);
        EXPECT_EQ(b.bVerdunstung, 0);
        EXPECT_EQ(b.getNameVerdunstung(), "E1");
        EXPECT_EQ(b.getNameKennlinieWasserflaeche(), "V1_KLWAS");
    }
    CVerdunstSickerBecken s(&model, UxString("VS1"));
    s.setNameVerdunstung(UxString("E2"));
    // The infiltrating basin writes the name without regard to the version, so an early and a late
    // one must both bring it back.
    for (double v : {3.0, 3.761}) {
        CVerdunstSickerBecken t;
        LiesArchiv(t, Archiviere(s, v), v);
        EXPECT_EQ(t.getNameVerdunstung(), "E2") << "always stored, version " << v;
    }
}

TEST_F(InfiltrationVerdunstBecken, CsvColumnPerLevelAndHost)
{
    const std::string datei = (dir / "verd.csv").string();
    for (int host : {6, 2}) {
        iCallingProgramm_g = host;
        CVerdunstBecken a(&model, UxString("V1"));
        CVerdunstSickerBecken b(&model, UxString("VS1"));
        a.setNameVerdunstung(UxString("E1"));
        b.setNameVerdunstung(UxString("E1"));
        CBecken basis(&model, UxString("B"));
        CSickerBecken sicker(&model, UxString("S"));
        // Each of these kinds frames its own record: keyword, fields, line end.
        auto felder = [&](CBecken& x) {
            UxCSVOutput out(datei.c_str(), 0, 1, ' ', 1, ';', '.');
            x.SetAusgabeKopf(0);
            x.SchreibeObjekt(out, 0);
            out.close();
            return Felder(Zeilen(Lies(datei))[0]);
        };
        const auto fa = felder(a);
        const auto fb = felder(b);
        // The plain basins serve as the measure: the evaporating basin adds its column except
        // under host 6, the infiltrating one under both hosts and as the last field.
        EXPECT_EQ(fa.size(), felder(basis).size() + (host == 6 ? 0u : 1u));
        EXPECT_EQ(fb.size(), felder(sicker).size() + 1u);
        EXPECT_EQ(fb.back(), "\"E1\"");

        // The file still holds the record of the plain infiltrating basin from the comparison
        // above, so the one to be read is written again.
        felder(b);
        UxCSVInput in(datei.c_str(), 0, 1, ' ', ';', '.');
        UxString wort;
        in >> wort; // the reader of the file takes the keyword
        EXPECT_EQ(wort, "VSBECK");
        CVerdunstSickerBecken c(&model, in, 0, 3.761);
        EXPECT_EQ(c.getNameVerdunstung(), "E1");
        EXPECT_EQ(c.getNameKennlinieWasserflaeche(), "VS1_KLWAS");
    }
}

} // namespace

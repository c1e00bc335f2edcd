/*
 * Checks the links a model object holds to other objects: to a time series, to a pattern and to a
 * surface. The first two are kept as a name plus a pointer; Neu takes the first entry of the
 * model's list, Zuordnen looks the pointer up again by name, and CheckData raises CFehler when
 * there is none. Files, database fields and copies carry just the name, so Zuordnen has to run
 * after them. The surface link forwards calls to its target, and the control parameters are
 * checked for their archive form.
 */
#include "TestMulde.h"

#include "model/catchment/Gebiet.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/MitOberflaeche.h"
#include "model/objects/ObjektLinks.h"
#include "model/objects/ObjektListe.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "model/retention/MRFlaeche.h"

#include <gtest/gtest.h>

namespace {

// A model object with both links, as the temperature and evaporation classes have them.
class CTestStation : public CObjekt, public CObjektMitZeitreihe, public CObjektMitGanglinie {
public:
    // Both link bases have members of the same names as CObjekt, such as Neu and CheckData. The
    // using lines below make the plain names mean CObjekt's versions; the link versions must be
    // called with their class in front.
    explicit CTestStation(CTarveloObjekt* m) : CObjekt(m, UxString("Station")) {}
    void Zuordnen() override
    {
        // Each base resolves only its own link, so leaving out one call would leave that pointer
        // stale.
        CObjektMitZeitreihe::Zuordnen(pTarveloObjekt);
        CObjektMitGanglinie::Zuordnen(pTarveloObjekt);
    }
    using CObjekt::CheckData;
    using CObjekt::Init1;
    using CObjekt::InitSimulation;
    using CObjekt::LeseDBFelder;
    using CObjekt::LeseObjekt;
    using CObjekt::Neu;
    using CObjekt::SchreibeDBFelder;
    using CObjekt::SchreibeObjekt;
    using CObjekt::SchreibeObjektKopf;
    using CObjekt::Serialize;
    using CObjekt::operator=;
};

TEST(ObjectsLinks, NewObjectTakesTheFirstSeriesAndPattern)
{
    CTarveloObjekt model;
    CTestStation leer(&model);
    // With no series in the model, Neu leaves a null pointer and an empty name instead of failing.
    leer.CObjektMitZeitreihe::Neu(&model);
    EXPECT_EQ(leer.getZeitreihe<CObjekt>(), nullptr);
    EXPECT_EQ(leer.getNameZeitreihe(), "");

    auto* ts1 = new CTestMulde(&model, "TS1");
    auto* ts2 = new CTestMulde(&model, "TS2");
    auto* gl1 = new CTestMulde(&model, "GL1");
    model.ZeitreihenListe->AddTail(ts1);
    model.ZeitreihenListe->AddTail(ts2);
    model.GanglinieListe->AddTail(gl1);
    CTestStation s(&model);
    // Two series are in the list, and TS1 is taken because it was added first.
    s.CObjektMitZeitreihe::Neu(&model);
    s.CObjektMitGanglinie::Neu(&model);
    EXPECT_EQ(s.getNameZeitreihe(), "TS1");
    EXPECT_EQ(s.getZeitreihe<CObjekt>(), ts1);
    EXPECT_EQ(s.getNameGang(), "GL1");
    EXPECT_EQ(s.getGang<CObjekt>(), gl1);
}

TEST(ObjectsLinks, LostTargetClearsThePointerAndTheCheckNamesIt)
{
    CTarveloObjekt model;
    auto* gl = new CTestMulde(&model, "GL1");
    model.GanglinieListe->AddTail(gl);
    CTestStation s(&model);
    s.CObjektMitGanglinie::Neu(&model);
    s.Zuordnen();
    EXPECT_EQ(s.getGang<CObjekt>(), gl);
    EXPECT_EQ(s.CObjektMitGanglinie::CheckData(0, s.getName()), 1);

    // The pattern is deleted; resolving again must not keep a pointer to it.
    model.GanglinieListe->remove(gl);
    // remove only unlinks the object, so deleting it is left to the caller. Between this line and
    // the next Zuordnen the pointer in s must not be used.
    delete gl;
    s.Zuordnen();
    EXPECT_EQ(s.getGang<CObjekt>(), nullptr);
    try {
        s.CObjektMitGanglinie::CheckData(0, s.getName());
        FAIL() << "no error raised";
    } catch (CFehler& f) {
        EXPECT_EQ(f.getTyp(), 1u);
        EXPECT_EQ(f.getText(), "Objekt Station ist keine Ganglinie zugeordnet!");
    }
    try {
        // This object was never given a series, so the check fails here without any deletion
        // before it.
        s.CObjektMitZeitreihe::CheckData(0, s.getName());
        FAIL() << "no error raised";
    } catch (CFehler& f) {
        EXPECT_EQ(f.getText(), "Keine Zeitreihe zugeordnet für die Objekt Station!");
    }
}

TEST(ObjectsLinks, DatabaseArchiveAndCopy)
{
    CTarveloObjekt model;
    auto* ts = new CTestMulde(&model, "TS1");
    model.ZeitreihenListe->AddTail(ts);
    CTestStation s(&model);
    s.CObjektMitZeitreihe::Neu(&model);

    CDBFeldListe liste;
    CObjekt::ErzeugeDBFelder(&liste);
    CObjektMitZeitreihe::ErzeugeDBFelder(&liste);
    CObjektMitGanglinie::ErzeugeDBFelder(&liste);
    // Fields are counted from 1: the base creates three, so the series name is field 4 and the
    // pattern name field 5. Creating them in another order would shift these numbers.
    EXPECT_EQ(liste.GetFeld(4)->sName, "NAMZEIT");
    EXPECT_EQ(liste.GetFeld(5)->sName, "NAMGANG");
    // Each call returns the number of the last field it filled, and the next one continues from
    // there: 0, 3, 4, 5.
    int n = s.CObjekt::SchreibeDBFelder(&liste, 0);
    n = s.CObjektMitZeitreihe::SchreibeDBFelder(&liste, n);
    EXPECT_EQ(s.CObjektMitGanglinie::SchreibeDBFelder(&liste, n), 5);
    EXPECT_EQ(liste.GetFeld(4)->sWert, "TS1");

    CMemFile datei;
    {
        CArchive ar(&datei, CArchive::store);
        s.CObjektMitZeitreihe::Serialize(ar);
        // The archive is closed before Detach takes the bytes out of the file.
        ar.Close();
    }
    CTestStation t(&model);
    CMemFile lesen(datei.Detach());
    CArchive ar(&lesen, CArchive::load);
    t.CObjektMitZeitreihe::Serialize(ar);
    EXPECT_EQ(t.getNameZeitreihe(), "TS1");
    EXPECT_EQ(t.getZeitreihe<CObjekt>(), nullptr);  // resolved by Zuordnen, not by reading
    t.Zuordnen();
    EXPECT_EQ(t.getZeitreihe<CObjekt>(), ts);

    CTestStation u(&model);
    // The assignment takes a pointer, so the cast picks the link part of s. Like reading, it
    // copies the name and leaves the pointer null.
    u.CObjektMitZeitreihe::operator=(static_cast<CObjektMitZeitreihe*>(&s));
    EXPECT_EQ(u.getNameZeitreihe(), "TS1");
    EXPECT_EQ(u.getZeitreihe<CObjekt>(), nullptr);
}

TEST(ObjectsLinks, ControlParameters)
{
    CRegelungsParameter p;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(p.fWert[i], 0.0);
    p.fWert[2] = 1.5;
    p.fWert[4] = -2.0;
    CMemFile datei;
    {
        CArchive ar(&datei, CArchive::store);
        p.Serialize(ar);
        ar.Close();
    }
    // Five values of eight bytes each, with no count or header in front.
    EXPECT_EQ(datei.Data().size(), 40u);
    CRegelungsParameter q;
    CMemFile lesen(datei.Detach());
    CArchive ar(&lesen, CArchive::load);
    q.Serialize(ar);
    EXPECT_EQ(q.fWert[2], 1.5);
    CRegelungsParameter r;
    // Assignment from a pointer copies the values of the object behind it.
    r = &q;
    EXPECT_EQ(r.fWert[4], -2.0);
}

TEST(ObjectsLinks, AnElementWithASurfaceAsksTheSurface)
{
    CTarveloObjekt model;
    auto* gebiet = new CGebiet(&model, UxString("G"));
    auto* flaeche = new CMRFlaeche(&model, UxString("F"));
    flaeche->setFlaeche(0.5);
    CMitOberflaeche ohne;
    EXPECT_EQ(ohne.GetOberflaeche(), nullptr);
    EXPECT_EQ(ohne.getOberflaeche(), 0.0);
    EXPECT_EQ(ohne.getSumRegenBrutto(), 0.0);
    // Without a surface the setter has nothing to pass the catchment to, so flaeche must stay
    // without one.
    ohne.setGebiet(gebiet);
    EXPECT_EQ(flaeche->getGebiet(), nullptr);

    CMitOberflaeche mit;
    mit.SetOberflaeche(flaeche);
    EXPECT_EQ(mit.GetOberflaeche(), flaeche);
    // The area set as 0.5 is answered as 5000, a factor of 10000.
    EXPECT_DOUBLE_EQ(mit.getOberflaeche(), 5000.0);
    mit.setGebiet(gebiet);
    EXPECT_EQ(flaeche->getGebiet(), gebiet);
    EXPECT_EQ(mit.getSumRegenNetto(), flaeche->getSumRegenNetto());
    // Setting null detaches the surface, and the area falls back to 0 as for an element that never
    // had one.
    mit.SetOberflaeche(nullptr);
    EXPECT_EQ(mit.getOberflaeche(), 0.0);
}

} // namespace

// A model with a treatment plant, clarifiers, a tank and a process goes through the
// system file, the archive and a ZUZER file and comes back whole.
#include "TreatmentTestSupport.h"

#include "model/objects/DBFeldListe.h"
#include "model/treatment/Belebungsverfahren.h"
#include "model/treatment/Klaeranlage.h"
#include "model/treatment/VorklaerBecken.h"

namespace {

using TreatmentDatei = TreatmentTest;

// Builds one small treatment model and sends it through the CSV system file, the archive, a ZUZER
// file, the database field lists and the dBase tables. Anlage creates the elements with a few
// values to recognise them by and links them by name, and Pruefe looks them up again in a model
// that was read and compares those values. The exchange depends on the global iCallingProgramm_g,
// and the field lists have to be rebuilt with InitTabellen after it changes. Message boxes are
// answered from a queue that is filled before the call that asks.
std::unique_ptr<CTarveloObjekt> Anlage()
{
    auto m = std::make_unique<CTarveloObjekt>(nullptr, UxString("Neu"), 0.0);
    auto* g = m->pStoffG;
    // A model that already has a pollutant set keeps it, and the names below go into that one.
    if (!g) {
        g = new CStoffG(m.get(), UxString("Stoffparameter"));
        m->SetzeEinzelsatz(g);
    }
    g->setNameKonz(0, "CSB");
    g->setNameKonz(1, "N");
    g->setNameKonz(2, "P");
    g->SetAnzahlStoffe(3);
    auto* ka = new CKlaeranlage(m.get(), UxString("KA"));
    ka->Neu();
    // A fresh plant has 0.9 here, so 0.6 can only come from a record.
    ka->fWirkungsgrad[2] = 0.6;
    auto* vkb = new CVorklaerBecken(m.get(), UxString("VKB"));
    vkb->Neu();
    vkb->fVolumen = 250.0;
    auto* nkb = new CNachklaerBecken(m.get(), UxString("NKB"));
    nkb->Neu();
    nkb->fOberflaeche = 90.0;
    auto* bb = new CBelebungsBecken(m.get(), UxString("BB"));
    bb->Neu();
    bb->fKNH = 0.9;
    auto* bv = new CBelebungsverfahren(m.get(), UxString("BV"));
    // The type is set before Neu, and Nitri() is used only after it.
    bv->iVerfahrensTyp = 1;
    bv->Neu();
    bv->Nitri()->fMueA = 0.85;
    // The chain runs KA, VKB, BV, NKB, BB and then the sink. Targets are given by name, not by
    // pointer, so they can be written to a file as text.
    ka->setNameZiel(vkb->getName());
    vkb->setNameZiel(bv->getName());
    bv->setNameZiel(nkb->getName());
    nkb->setNameZiel(bb->getName());
    bb->setNameZiel(m->pNirvana ? m->pNirvana->getName() : UxString("Auslass"));
    return m;
}

// A failing ASSERT ends only this function, and the calling test goes on. A lookup that finds
// nothing stays null through the dynamic_cast, so the checks below cover a missing element as well
// as one of the wrong class.
void Pruefe(CTarveloObjekt& m, bool mitParametern)
{
    auto* vkb = dynamic_cast<CVorklaerBecken*>(m.VorklaerBeckenListe->find(UxString("VKB")));
    auto* nkb = dynamic_cast<CNachklaerBecken*>(m.NachklaerBeckenListe->find(UxString("NKB")));
    auto* bb = dynamic_cast<CBelebungsBecken*>(m.BelebungsBeckenListe->find(UxString("BB")));
    auto* bv = dynamic_cast<CBelebungsverfahren*>(m.BelebungsverfahrenListe->find(UxString("BV")));
    ASSERT_NE(vkb, nullptr);
    ASSERT_NE(nkb, nullptr);
    ASSERT_NE(bb, nullptr);
    ASSERT_NE(bv, nullptr);
    ASSERT_NE(m.pKlaeranlage, nullptr);
    EXPECT_EQ(vkb->fVolumen, 250.0);
    EXPECT_EQ(nkb->fOberflaeche, 90.0);
    EXPECT_EQ(bb->fKNH, 0.9);
    EXPECT_EQ(bv->iVerfahrensTyp, 1);
    ASSERT_NE(bv->Nitri(), nullptr);
    EXPECT_EQ(bv->Nitri()->fMueA, 0.85);
    auto* ka = dynamic_cast<CKlaeranlage*>(m.KlaeranlageListe->find(UxString("KA")));
    ASSERT_NE(ka, nullptr);
    if (mitParametern) {
        EXPECT_EQ(ka->fWirkungsgrad[2], 0.6);
    }
    EXPECT_EQ(m.KlaerBeckenListe->find(UxString("NITRI_BV")), nullptr) << "the process's tanks are not the model's";
    EXPECT_EQ(m.AbflussListe->find(UxString("DNZ_BV")), nullptr);
}

TEST_F(TreatmentDatei, SystemFileAndArchiveKeepEveryTreatmentElement)
{
    auto m = Anlage();
    const std::string csv = (dir / "anlage.csv").string();
    {
        // The writer's block ends before the file is opened for reading, so its contents are
        // complete by then.
        UxCSVOutput out(csv.c_str(), 0, 0, 0, 1, ';', 0);
        m->SchreibeObjekt(out);
    }
    {
        CTarveloObjekt neu(nullptr, UxString("Neu"), 0.0);
        UxCSVInput in(csv.c_str(), 0, 0, 0, ';', 0);
        EXPECT_EQ(neu.LeseObjekt(in, neu.fVersion), 1);
        Pruefe(neu, true);
    }
    const std::string qxd = (dir / "anlage.qxd").string();
    ASSERT_EQ(m->SpeichereDatei(UxString(qxd.c_str())), 1);
    // The caller owns the model that LeseDatei returns.
    std::unique_ptr<CTarveloObjekt> gelesen(CTarveloObjekt::LeseDatei(UxString(qxd.c_str()), nullptr));
    ASSERT_NE(gelesen, nullptr);
    Pruefe(*gelesen, true);
    // Covers both round trips, since no message box was expected in either.
    EXPECT_EQ(ui.Calls().size(), 0u) << "nothing to report";
}

TEST_F(TreatmentDatei, ZuzerFileReadsTheTreatmentRecords)
{
    auto m = Anlage();
    const std::string csv = (dir / "anlage.csv").string();
    {
        UxCSVOutput out(csv.c_str(), 0, 0, 0, 1, ';', 0);
        m->SchreibeObjekt(out);
    }
    // The treatment records of the system file, in a ZUZER file of its own.
    std::string zuzer = "ITWH ZUZER\r\nVERSION;ZUZER;6.2.1\r\n";
    // rfind at position 0 tests whether the line starts with the word, so header lines, which
    // begin with REM_, drop out. Zeilen has stripped the carriage returns, so the line ends are
    // added again. Plant and process records are not copied, and the checks below leave them out
    // too.
    for (const std::string& z : Zeilen(Lies(csv)))
        for (const char* wort : {"VKBECKEN;", "NKBECKEN;", "BBBECKEN;"})
            if (z.rfind(wort, 0) == 0)
                zuzer += z + "\r\n";
    // The temporary stream closes at the end of this statement, before the reader opens the file.
    std::ofstream(dir / "anlage.zuz", std::ios::binary) << zuzer;
    CTarveloObjekt neu;
    // The read asks a question about the Teilgebiet, which is answered with No.
    ui.QueueMessageBoxAnswer(IDNO, "Teilgebiet");
    UxCSVInput in((dir / "anlage.zuz").string().c_str(), 0, 0, 0, ';', '.');
    EXPECT_EQ(neu.LeseZuzerDatei(in), 1);
    auto* vkb = dynamic_cast<CVorklaerBecken*>(neu.VorklaerBeckenListe->find(UxString("VKB")));
    auto* nkb = dynamic_cast<CNachklaerBecken*>(neu.NachklaerBeckenListe->find(UxString("NKB")));
    auto* bb = dynamic_cast<CBelebungsBecken*>(neu.BelebungsBeckenListe->find(UxString("BB")));
    ASSERT_NE(vkb, nullptr);
    ASSERT_NE(nkb, nullptr);
    ASSERT_NE(bb, nullptr);
    EXPECT_EQ(vkb->fVolumen, 250.0);
    EXPECT_EQ(nkb->fOberflaeche, 90.0);
    EXPECT_EQ(bb->fKNH, 0.9);
}

TEST_F(TreatmentDatei, DatabaseFieldsReadBackWhatIsWritten)
{
    auto m = Anlage();
    auto* ka = dynamic_cast<CKlaeranlage*>(m->KlaeranlageListe->find(UxString("KA")));
    ASSERT_NE(ka, nullptr);
    // These values differ from what a new plant holds, so the checks show whether a field was
    // exchanged or left at its default.
    ka->bAbKonzKonst[1] = 1;
    ka->cNameGanglinie[2] = "Muster";
    ka->iAusgabeKonz = 3;
    ka->bAusgabe = 1;
    for (int host : {4, 6}) {
        SCOPED_TRACE(host);
        iCallingProgramm_g = host;
        // The host decides the field lists.
        CTarveloObjekt::InitTabellen();
        CDBFeldListe* l = ka->GetDBFeldListe();
        ASSERT_NE(l, nullptr);
        // Old values are cleared, so a field that is not written cannot pass with what an earlier
        // round left in the list.
        l->ResetWerte();
        const int ende = ka->SchreibeDBFelder(l, 0);
        CKlaeranlage neu(m.get(), UxString("Neu"));
        // Writer and reader both return the position after their last field. Equal ends mean that
        // they went through the same number of fields.
        EXPECT_EQ(neu.LeseDBFelder(l, 0), ende);
        EXPECT_EQ(neu.getName(), "KA");
        EXPECT_EQ(neu.getNameZiel(), "VKB");
        EXPECT_EQ(neu.iAusgabeKonz, 3);
        // Under host 6 the new plant keeps its 0.9 because the field is not in the list.
        EXPECT_EQ(neu.fWirkungsgrad[2], host == 4 ? 0.6 : 0.9) << "the per-pollutant fields only in hosts 4 and 7";
        EXPECT_EQ(neu.bAbKonzKonst[1], host == 4 ? 1 : 0);
        EXPECT_EQ(neu.cNameGanglinie[2], host == 4 ? "Muster" : "");
    }
    // Back to host 4, with the lists rebuilt, before the basins are exchanged.
    iCallingProgramm_g = 4;
    CTarveloObjekt::InitTabellen();
    for (const char* name : {"VKB", "NKB", "BB", "BV"}) {
        SCOPED_TRACE(name);
        auto* b = dynamic_cast<CKlaerBecken*>(m->KlaerBeckenListe->find(UxString(name)));
        ASSERT_NE(b, nullptr);
        CDBFeldListe* l = b->GetDBFeldListe();
        ASSERT_NE(l, nullptr);
        l->ResetWerte();
        const int ende = b->SchreibeDBFelder(l, 0);
        // The copy is made from the runtime class without a model, so each basin is read back by
        // its own class. The unique_ptr frees it.
        std::unique_ptr<CObject> o(b->GetRuntimeClass()->CreateObject());
        auto* kopie = dynamic_cast<CKlaerBecken*>(o.get());
        ASSERT_NE(kopie, nullptr);
        EXPECT_EQ(kopie->LeseDBFelder(l, 0), ende);
        EXPECT_EQ(kopie->getName(), name);
        EXPECT_EQ(kopie->getNameZiel(), b->getNameZiel());
    }
}

TEST_F(TreatmentDatei, PlantGoesThroughTheDBaseTables)
{
    // The program builds every class's field list for its host before any exchange.
    CTarveloObjekt::InitTabellen();
    const UxString ordner((dir.string() + "/").c_str());
    // The tables hold the plant, none of its basins: a model with them is refused by the
    // first basin's name before any table is written, as the file would lose them.
    auto m = Anlage();
    ui.QueueMessageBoxAnswer(IDOK, "VKB (CVorklaerBecken)");
    EXPECT_EQ(m->SchreibeDBaseDateien(ordner), 0);
    // The refusal has to come before the first table is opened, so not even an empty file may
    // remain.
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    for (const char* name : {"VKB", "NKB", "BB", "BV"}) {
        CObjekt* b = m->Objektliste->find(UxString(name));
        ASSERT_NE(b, nullptr) << name;
        // The element leaves the lists before it is deleted, or the model would keep a pointer to
        // freed memory.
        b->LoescheAusListe();
        delete b;
    }
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Export abgeschlossen");
    ASSERT_EQ(m->SchreibeDBaseDateien(ordner), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "KLAERANL.dbf"));
    CTarveloObjekt neu(nullptr, UxString("Neu"), 0.0);
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
    ASSERT_EQ(neu.LeseDBaseDateien(ordner), 1);
    auto* ka = dynamic_cast<CKlaeranlage*>(neu.KlaeranlageListe->find(UxString("KA")));
    ASSERT_NE(ka, nullptr);
    // The name of the target survives although the basin itself was removed before the export.
    EXPECT_EQ(ka->getNameZiel(), "VKB");
    EXPECT_EQ(ka->fWirkungsgrad[2], 0.6) << "host 4 exchanges the per-pollutant fields";
}

} // namespace

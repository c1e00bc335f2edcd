#include "ResultsTestSupport.h"

#include "base/UxCSV.h"
#include "platform/File.h"

#include <memory>

using resultstest::ResultsTest;
using resultstest::Rue;

namespace {

class ResultsRue : public ResultsTest {
protected:
    // One step of a combined-sewer overflow: its event condition is its overflow.
    void Schritt(CRueBilanz& b, double qzu, double qab, double queb)
    {
        rue.qzu = qzu;
        rue.qab = qab;
        rue.queb = queb;
        if (queb > 0.0)
            b.Einstau();
        else
            b.EinstauEnde(rue.sortKrit);
        ResultsTest::Schritt();
    }
    Rue rue;
};

} // namespace

TEST_F(ResultsRue, EveryOverflowEventCountsInBothCounters)
{
    CRueBilanz b(&model, &rue, 30);
    Uhr(5, 7, 2000, 14, 0);
    Schritt(b, 0.2, 0.1, 0.1);
    Schritt(b, 0.5, 0.1, 0.4);
    Schritt(b, 0.1, 0.1, 0.0);
    Schritt(b, 0.3, 0.1, 0.2);
    b.EinstauEnde(rue.sortKrit);
    b.Statistik();
    EXPECT_EQ(b.getAnzahlEinstau(), 2u);
    EXPECT_EQ(b.getAnzahlUeberlauf(), 2u);
    EXPECT_EQ(b.getUeberlaufMinuten(), 15u);
    EXPECT_EQ(b.getEinstauMinuten(), 15u);
    ASSERT_EQ(b.GetEinstauListe()->GetCount(), 2);
    auto* e = static_cast<CRueEreignis*>(b.GetEinstauListe()->GetHead());
    EXPECT_DOUBLE_EQ(e->fMaxQueb, 0.4);
    EXPECT_DOUBLE_EQ(e->fMaxQzu, 0.5);
    EXPECT_NEAR(e->fSumQueb, 300.0 * 0.5, 1e-9);
    for (CEreignis* x : *b.GetEinstauListe()) EXPECT_EQ(x->GetImage(), EREIGNIS_IMAGE_UEBERLAUF);
}

TEST_F(ResultsRue, EqualOverflowVolumesKeepTheirOrder)
{
    rue.sortKrit = 1;
    CRueBilanz b(&model, &rue, 30);
    for (int tag : {1, 2, 3}) {
        Uhr(tag, 7, 2000, 8, 0);
        Schritt(b, 0.2, 0.1, tag == 2 ? 0.3 : 0.1);
        Schritt(b, 0.0, 0.0, 0.0);
    }
    ASSERT_EQ(b.GetEinstauListe()->GetCount(), 3);
    EXPECT_EQ(b.GetEinstauListe()->GetAt(0)->BeginnText(), "02.07.2000 08:00:00");
    EXPECT_EQ(b.GetEinstauListe()->GetAt(1)->BeginnText(), "01.07.2000 08:00:00");
    EXPECT_EQ(b.GetEinstauListe()->GetAt(2)->BeginnText(), "03.07.2000 08:00:00");
}

TEST_F(ResultsRue, CsvLine)
{
    CRueBilanz b(&model, &rue, 30);
    Uhr(5, 7, 2000, 14, 0);
    Schritt(b, 0.5, 0.1, 0.25);
    Schritt(b, 0.0, 0.0, 0.0);
    b.Statistik();
    std::string pfad = Datei("rue.csv");
    {
        UxCSVOutput out(pfad.c_str(), 0, 0, 0, 1, ';', '.');
        b.SchreibeEinstau(out);
        b.SchreibeObjekt(out, 0);
        out.nextline();
    }
    EXPECT_EQ(Lies(pfad), "RUE_EINSTAU;RUE1;05.07.2000 14:00:00;05.07.2000 14:05:00;5;0.5;0.25;150.;30.;75.;0.5;\r\n"
                          "1;0.003472222222222222;1;0.08333333333333333;\r\n");
}

TEST_F(ResultsRue, ArchiveKeepsTheLargestOutflowInNewerFiles)
{
    CRueBilanz b(&model, &rue, 12);
    Uhr(5, 7, 2000, 14, 0);
    Schritt(b, 0.5, 0.125, 0.25);
    Schritt(b, 0.0, 0.0, 0.0);
    b.Statistik();

    // Files of the original layout carry no largest outflow; our own files do.
    for (int revision : {0, ERWEITERUNG_AKTUELL}) {
        SCOPED_TRACE(revision);
        iErweiterungDatei_g = revision;
        CMemFile datei;
        {
            CArchive ar(&datei, CArchive::store);
            ar << static_cast<const CObject*>(&b);
        }
        CMemFile lesen(datei.Detach());
        CArchive ar(&lesen, CArchive::load);
        CRueBilanz* g = ReadOwned<CRueBilanz>(ar);
        ASSERT_NE(g, nullptr);
        std::unique_ptr<CRueBilanz> gelesen(g);
        EXPECT_EQ(lesen.GetPosition(), lesen.GetLength());
        EXPECT_EQ(g->GetMaxAnzahlEreignisse(), 12);
        EXPECT_EQ(g->getAnzahlUeberlauf(), 1u);
        EXPECT_EQ(g->getUeberlaufMinuten(), 5u);
        ASSERT_EQ(g->GetEinstauListe()->GetCount(), 1);
        auto* e = static_cast<CRueEreignis*>(g->GetEinstauListe()->GetHead());
        EXPECT_DOUBLE_EQ(e->fMaxQueb, 0.25);
        EXPECT_DOUBLE_EQ(e->fSumQab, 37.5);
        EXPECT_DOUBLE_EQ(e->fNVorh, 0.5);
        EXPECT_EQ(e->fTVorh, 0.0);
        EXPECT_DOUBLE_EQ(e->fMaxQab, revision > 0 ? 0.125 : 0.0);
        g->setRue(&rue);
        g->EinfuegeInListe(&model);
        g->Statistik();
        EXPECT_DOUBLE_EQ(e->fTVorh, 2.0);
        EXPECT_EQ(e->GetImage(), EREIGNIS_IMAGE_UEBERLAUF);
    }
    iErweiterungDatei_g = ERWEITERUNG_AKTUELL;
}

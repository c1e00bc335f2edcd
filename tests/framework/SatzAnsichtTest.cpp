// The list view of a title record: the company and the project record fill its field/value
// rows themselves.
#include "framework/DocumentBasis.h"
#include "framework/ListViewBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"
#include "model/objects/TextElement.h"
#include "platform/FakeUiServices.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QWidget>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Shows a record kind in a list view under a plain parent widget and compares the filled rows with
// what the record itself reports. SetUp sets the global host number before it builds the tables
// and the model, then hands the document to the view through the create context. The test picks
// the record by the type number in the document, and ShowData refills the same list for each case.
class SatzAnsicht : public ::testing::Test {
protected:
    void SetUp() override
    {
        alterHost = iCallingProgramm_g;
        iCallingProgramm_g = 6;
        CTarveloObjekt::InitTabellen();
        doc = std::make_unique<CDocumentBasis>();
        doc->m_pSystem = new CTarveloObjekt(nullptr, UxString("Neu"), 0.0);
        CCreateContext ctx;
        ctx.m_pCurrentDoc = doc.get();
        ASSERT_TRUE(ansicht.Create(&eltern, nullptr, &ctx));
        eltern.resize(600, 300);
        ansicht.GetWidget()->resize(600, 300);
    }
    void TearDown() override
    {
        // The view was created with a pointer to the document, so its window goes before the
        // document does.
        ansicht.DestroyWindow();
        doc.reset();
        iCallingProgramm_g = alterHost;
    }

    // Declared first and so destroyed last, after the view and its parent widget.
    platform::ScopedFakeUi ui;
    int alterHost = 6;
    QWidget eltern;
    std::unique_ptr<CDocumentBasis> doc;
    CListViewBasis ansicht;
};

TEST_F(SatzAnsicht, TheRecordFillsOneRowPerFieldWithItsImage)
{
    CTarveloObjekt* m = doc->m_pSystem;
    ASSERT_NE(m->pFirmendaten, nullptr);
    ASSERT_NE(m->pProjektdaten, nullptr);
    // The literal is split before the d because a hex escape takes every hex digit after it: \xfcd
    // would be one number too large for a char.
    m->pFirmendaten->sFirma = "Ingenieurb\xfcro\r\nS\xfc" "d";
    m->pFirmendaten->sOrt = "Halle";
    m->pProjektdaten->sProjekt = "Neubau";
    struct Fall {
        int typ;
        CTextElement* satz;
        const char* bild;
    } faelle[] = {{93, m->pFirmendaten, "satz_firma"}, {94, m->pProjektdaten, "satz_projekt"}};
    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.typ);
        doc->m_iSelectedTyp = f.typ;
        ansicht.ShowData(0);
        const auto zeilen = f.satz->FeldWerte();
        CListCtrlEx& liste = ansicht.GetListCtrl();
        // Fatal on a mismatch, since the loop below uses the list's row numbers as indices into
        // zeilen.
        ASSERT_EQ(liste.GetItemCount(), static_cast<int>(zeilen.size()));
        ASSERT_EQ(liste.GetColumnCount(), 2);
        for (int r = 0; r < liste.GetItemCount(); ++r) {
            EXPECT_EQ(liste.GetItemText(r, 0), zeilen[static_cast<size_t>(r)].first) << r;
            EXPECT_EQ(liste.GetItemText(r, 1), zeilen[static_cast<size_t>(r)].second) << r;
            EXPECT_EQ(liste.GetImageID(r), f.satz->GetImageID()) << r;
        }
        // Every field's name stands whole, beside its image where it has one.
        EXPECT_GE(liste.GetColumnWidth(0), static_cast<QAbstractItemView&>(liste).sizeHintForColumn(0));
        EXPECT_TRUE(ansicht.GetWidget()->grab().save(dir + u'/' + QString::fromLatin1(f.bild) + u".png"_s));
    }
    // The list still holds the last case, 94, so its first value is checked against the literal
    // set above, independently of FeldWerte.
    EXPECT_EQ(ansicht.GetListCtrl().GetItemText(0, 1), "Neubau");
}

} // namespace

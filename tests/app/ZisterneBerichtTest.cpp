// The print report says under the elements' water balance which cistern's shares book a
// withdrawal above its yearly demand, as its row and page do.
#include "app/DruckberichtDialog.h"
#include "TestProgramm.h"
#include "tests/common/Dezimal.h"
#include "tests/common/Programm.h"
#include "tests/common/TempDir.h"

#include "model/container/TarveloObjekt.h"
#include "model/flow/Entnahme.h"
#include "model/flow/Nirvana.h"
#include "model/rain/Bemessungsregen.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/MRFlaeche.h"
#include "platform/Dao.h"
#include "platform/FakeUiServices.h"
#include "platform/ui/BerichtVorschau.h"
#include "platform/ui/Druckbericht.h"

#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Two cisterns go into one model and only Halle may earn a hint; that hint is then followed
// through the report's table, its HTML and the printed PDF.
TEST(ZisterneBericht, TheReportNamesAWithdrawalAboveTheDemandUnderTheElementsBalance)
{
    platform::ScopedFakeUi ui;
    // The figure searched for below, 109,5, is written with a decimal comma.
    testhilfe::Dezimal dezimal{','};
    testapp::EigenesProgramm p;
    ASSERT_TRUE(p.started);
    CTarveloObjekt* m = p.model();
    m->pBemessungsregen->NBrutto = 650.0;
    // The trial's cistern: 300 l a day of toilet flushing under a 2,400 m² roof, and a
    // second one whose garden takes more than its share books.
    auto zisterne = [&](const char* name, double ha, double haushalt, double garten) {
        auto* z = new CBrauchwasserSpeicher(m, UxString(name));
        z->Neu();
        z->setNameZiel(m->pNirvana->getName());
        CEntnahme* e = z->GetEntnahme();
        e->bAuto = 0;
        e->fEntnahmeHaushalt = haushalt;
        e->fEntnahmeGarten = garten;
        z->BerechneVolumenEtc();
        auto* dach = new CMRFlaeche(m, UxString((std::string("Dach ") + name).c_str()));
        // The roof names its cistern by text, so this must be the very name the cistern was made
        // with.
        dach->setNameZiel(UxString(name));
        dach->setNameABP("Steildach");
        dach->setFlaeche(ha);
        return z;
    };
    // 300 l a day over 365 days make 109,500 l, which is the yearly demand of 109,5 m³ looked for
    // further down.
    CBrauchwasserSpeicher* halle = zisterne("Halle", 0.24, 300.0, 0.0);
    zisterne("Garten", 0.01, 0.0, 20000.0);
    m->InitBestand();

    testhilfe::TempDir dir;
    const CString pfad(dir.file("zisterne.mdb").c_str());
    CDruckberichtDialog dialog(nullptr, pfad, m);
    dialog.InitDialog();
    ASSERT_TRUE(dialog.BerichtSichtbar());

    CDaoDatabase db;
    db.Open(CDaoDatabase::WritablePath(pfad), 0, 1);
    const auto zeilen = db.Query("SELECT Name, Hinweis FROM BILANZHINWEISE ORDER BY rowid");
    db.Close();
    // The count is asserted because the next lines index row 0; a second row would mean that
    // Garten was named too.
    ASSERT_EQ(zeilen.size(), 1u) << "the garden's demand takes its whole share";
    EXPECT_EQ(zeilen[0][0].ToString(), CString("Halle"));
    // The model supplies the whole sentence, so its wording is not repeated here; the next check
    // pins the number on its own.
    EXPECT_EQ(zeilen[0][1].ToString(), CString(halle->EntnahmeHinweis(halle->getQzuWB())));
    EXPECT_NE(zeilen[0][1].ToString().Find("Jahresbedarf von 109,5"), -1);

    const QString html = dialog.Bericht()->Html();
    const qsizetype bilanz = html.indexOf(u"Wasserbilanz der einzelnen Elemente"_s);
    const qsizetype hinweis = html.indexOf(u"Die Wasserbilanz bucht für Zisterne Halle"_s);
    ASSERT_GE(bilanz, 0);
    // A missing hint gives -1, which fails here as well because bilanz is at least 0.
    EXPECT_GT(hinweis, bilanz) << "under the elements' balance";
    EXPECT_TRUE(html.contains(u"Versickerung<br>(Zisterne: Entnahme)"_s));
    EXPECT_FALSE(html.contains(u"Zisterne Garten eine Entnahme"_s));

    // On its page, as a user reads it.
    const std::string pdf = dir.file("zisterne.pdf");
    ASSERT_TRUE(dialog.SpeicherePdf(CString(pdf.c_str())));
    const QStringList seiten =
        testhilfe::Ausgabe(u"pdftotext"_s, {u"-layout"_s, QString::fromStdString(pdf), u"-"_s}).split(u'\f');
    // pdftotext ends a page with a form feed, so entry n of the list is page n + 1 in the count
    // the tools use.
    qsizetype seite = 0;
    while (seite < seiten.size() && !seiten[seite].contains(u"Jahresbedarf von 109,5"_s))
        ++seite;
    // Without a hit seite equals the size of the list, and the failure prints the whole text.
    ASSERT_LT(seite, seiten.size()) << seiten.join(u"\n"_s).toStdString();
    const QString nr = QString::number(seite + 1);
    // The same number for -f and -l renders just that page, and -singlefile keeps the page number
    // out of the file name, which the check below relies on.
    testhilfe::Ausgabe(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"80"_s, u"-f"_s, nr, u"-l"_s, nr, u"-singlefile"_s,
                                       QString::fromStdString(pdf),
                                       QStringLiteral(KALVENA_BUILD_DIR) + u"/druckbericht_zisterne_entnahme"_s});
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral(KALVENA_BUILD_DIR) + u"/druckbericht_zisterne_entnahme.png"_s));
}

} // namespace
